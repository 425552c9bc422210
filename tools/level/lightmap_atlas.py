"""Places every light-mapped surface of the levels sharing a terrain base into that base's two
light-map textures: shelves of rectangles, tallest first, with a texel of padding."""
import math

ATLAS = 512          # texels per side of each light-map texture
GROUND_ACROSS = 16   # texels across the road
TEXELS_PER_METRE = 1.0
PAD = 1


class AtlasFull(Exception):
    pass


def object_side(size, scale):
    w, h, l = (abs(a * b) for a, b in zip(size, scale))
    area = 2 * (w * h + w * l + h * l)
    return max(8, min(64, int(round(math.sqrt(area) * 1.5))))


def ground_rect(length):
    return GROUND_ACROSS, max(16, min(ATLAS - 2 * PAD, int(round(length * TEXELS_PER_METRE))))


def pack(items):
    """items: list of (key, width, height). Returns {key: (index, scale x, scale y, offset x,
    offset y)} in 0..1 units of the texture."""
    order = sorted(items, key=lambda it: (-it[2], -it[1], it[0]))
    placed = {}
    atlas, x, y, shelf = 0, PAD, PAD, 0
    for key, w, h in order:
        if x + w + PAD > ATLAS:
            x, y, shelf = PAD, y + shelf + PAD, 0
        if y + h + PAD > ATLAS:
            atlas, x, y, shelf = atlas + 1, PAD, PAD, 0
            if atlas > 1:
                raise AtlasFull("the light maps of this terrain base are full")
        placed[key] = (atlas, w / ATLAS, h / ATLAS, x / ATLAS, y / ATLAS)
        x += w + PAD
        shelf = max(shelf, h)
    return placed
