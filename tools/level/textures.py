"""Procedural textures of the level objects, the background scenery, the signal lamps and the skies
(deterministic)."""
import math

from pngfile import png_bytes


def _noise(x, y, seed):
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def _smooth_noise(x, y, scale, seed):
    fx, fy = x / scale, y / scale
    x0, y0 = int(math.floor(fx)), int(math.floor(fy))
    tx, ty = fx - x0, fy - y0
    tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
    a, b = _noise(x0, y0, seed), _noise(x0 + 1, y0, seed)
    c, d = _noise(x0, y0 + 1, seed), _noise(x0 + 1, y0 + 1, seed)
    return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty


def _image(size, shade):
    px = bytearray()
    for y in range(size):
        for x in range(size):
            v = max(0.0, min(1.0, shade(x, y)))
            g = int(round(v * 255))
            px += bytes((g, g, g))
    return px


def _grain(x, y, seed):
    return 0.82 + 0.12 * _smooth_noise(x, y, 16, seed) + 0.06 * _noise(x, y, seed + 1)


SHADERS = {
    # metal: brushed with panel lines
    "daoju1": lambda x, y: _grain(x, y, 1) - (0.25 if x % 32 == 0 or y % 64 == 0 else 0),
    # wood: planks with grain
    "daoju2": lambda x, y: 0.78 + 0.14 * math.sin(y * 0.35 + 4 * _smooth_noise(x, y, 24, 2)) * 0.5
    - (0.3 if x % 21 == 0 else 0),
    # painted drums: rings
    "daoju4": lambda x, y: _grain(x, y, 4) - (0.3 if y % 43 in (0, 1) else 0),
    # hazard paint: worn
    "daoju5": lambda x, y: 0.75 + 0.25 * _smooth_noise(x, y, 8, 5) - (0.35 if (x + y) % 32 < 3 else 0),
    # car paint with a door line
    "car1": lambda x, y: 0.92 - (0.4 if x in (42, 86) else 0) + 0.04 * _noise(x, y, 6),
    "car2": lambda x, y: 0.9 - (0.4 if x in (50, 100) or y == 64 else 0) + 0.05 * _noise(x, y, 7),
    # corrugated container walls
    "jizhuangxiang": lambda x, y: 0.8 + 0.18 * math.sin(x * 0.8) - (0.25 if y < 3 or y > 124 else 0)
    + 0.04 * _noise(x, y, 8),
    # concrete / asphalt: speckled with cracks
    "cheku": lambda x, y: 0.78 + 0.16 * _smooth_noise(x, y, 10, 9) + 0.06 * _noise(x, y, 10)
    - (0.2 if abs(_smooth_noise(x, y, 40, 11) - 0.5) < 0.01 else 0),
    # rock: blotchy grain with a few cracks (scenery of every theme but the port)
    "rockGrain": lambda x, y: 0.7 + 0.2 * _smooth_noise(x, y, 20, 12) + 0.1 * _noise(x, y, 13)
    - (0.25 if abs(_smooth_noise(x, y, 32, 14) - 0.5) < 0.012 else 0),
    # leaves and needles: dense clumps
    "foliage": lambda x, y: 0.6 + 0.3 * _smooth_noise(x, y, 5, 15) + 0.1 * _noise(x, y, 16),
    # packed earth of the gorge track: gravel specks, two worn wheel lines along it
    "dirtTrack": lambda x, y: 0.8 + 0.1 * _smooth_noise(x, y, 14, 26) + 0.1 * (_noise(x, y, 27) - 0.5)
    - (0.22 if _noise(x // 2, y // 2, 28) > 0.93 else 0) - (0.08 if 40 <= x % 64 < 50 else 0),
    # layered cliff rock: bedding lines that wander, cracks across them
    "rockStrata": lambda x, y: 0.72 + 0.12 * math.sin(y * 0.3 + 3 * _smooth_noise(x, y, 30, 29))
    + 0.08 * _noise(x, y, 30) - (0.2 if abs(_smooth_noise(x, y, 36, 31) - 0.5) < 0.012 else 0),
    # wind ripples across sand
    "sandRipples": lambda x, y: 0.84 + 0.08 * math.sin(y * 0.4 + 3 * _smooth_noise(x, y, 32, 17)) + 0.05 * _noise(x, y, 18),
    # laid sandstone blocks, every other course offset by half a block
    "sandstone": lambda x, y: 0.8 + 0.12 * _smooth_noise(x, y, 12, 19) + 0.05 * _noise(x, y, 20)
    - (0.3 if y % 32 < 2 or (x + (16 if (y // 32) % 2 else 0)) % 48 < 2 else 0),
    # wind-packed snow: nearly white with faint drifts
    "snowCrust": lambda x, y: 0.9 + 0.06 * _smooth_noise(x, y, 24, 21) + 0.02 * _smooth_noise(x, y, 6, 22),
    # the snow mountain's track: packed snow, two tyre ruts along it, a few icy glints
    "snowTrack": lambda x, y: 0.88 + 0.06 * _smooth_noise(x, y, 20, 32) + 0.03 * _noise(x, y, 33)
    - (0.1 if 38 <= x % 64 < 47 else 0) + (0.08 if _noise(x // 2, y // 2, 34) > 0.97 else 0),
    # ice: smooth with long pale fractures
    "iceCracks": lambda x, y: 0.85 + 0.08 * _smooth_noise(x, y, 40, 23)
    + (0.12 if abs(_smooth_noise(x, y, 48, 24) - 0.5) < 0.015 or abs(_smooth_noise(y, x, 28, 25) - 0.5) < 0.01 else 0),
}


def _colour_image(size, shade):
    px = bytearray()
    for y in range(size):
        for x in range(size):
            px += bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in shade(x, y))
    return px


def _blend(a, b, t):
    return [p * (1 - t) + q * t for p, q in zip(a, b)]


def _desert_track(x, y):
    # Packed sand: wind-laid grain, scattered pebbles, two darker tyre lines along the track.
    v = 0.86 + 0.08 * _smooth_noise(x, y, 12, 32) + 0.06 * (_noise(x, y, 33) - 0.5)
    v -= 0.2 if _noise(x // 2, y // 2, 34) > 0.95 else 0
    v -= 0.07 if 36 <= x % 64 < 46 else 0
    sand = _blend((1.0, 0.86, 0.62), (0.94, 0.74, 0.48), _smooth_noise(x, y, 40, 35))
    return [c * v for c in sand]


def _desert_strata(x, y):
    # Red sandstone in wandering beds of rust and ochre, cracks across them.
    bed = 0.5 + 0.5 * math.sin(y * 0.22 + 3 * _smooth_noise(x, y, 34, 36))
    rock = _blend((0.8, 0.5, 0.36), (0.93, 0.72, 0.52), bed)
    v = 0.88 + 0.08 * _noise(x, y, 37) - (0.22 if abs(_smooth_noise(x, y, 30, 38) - 0.5) < 0.012 else 0)
    return [c * v for c in rock]


# Coloured textures: their colour is the surface's own, so that the near-grey tints the game puts
# on the desert's road and rock keep them sand and red rock.
COLOUR_SHADERS = {
    "desertTrack": _desert_track,
    "desertStrata": _desert_strata,
}


def signal_lamp():
    """The lamp states' regions: waiting (red) upper left, go (green) lower left, off (white)
    right. The lamp's coordinate names call the upper left region green; it shows the red
    waiting light, as its glow does."""
    w = h = 128
    px = bytearray()
    regions = [((0.016, 0.439, 0.462, 0.872), (235, 40, 30)),
               ((0.016, 0.439, 0.0066, 0.462), (40, 230, 70)),
               ((0.617, 0.987, 0.174, 0.572), (235, 235, 225))]
    for row in range(h):
        v = 1 - (row + 0.5) / h
        for col in range(w):
            u = (col + 0.5) / w
            colour = (18, 18, 20)
            for (u0, u1, v0, v1), c in regions:
                if u0 <= u <= u1 and v0 <= v <= v1:
                    cu, cv = (u0 + u1) / 2, (v0 + v1) / 2
                    r = min(u1 - u0, v1 - v0) / 2
                    d = math.hypot(u - cu, v - cv) / r
                    k = max(0.0, 1 - d * d) ** 0.5 if d < 1 else 0.15
                    colour = tuple(int(a * k + 18 * (1 - k)) for a in c)
            px += bytes(colour)
    return png_bytes(w, h, px)


def sky(top, horizon):
    w, h = 8, 128
    px = bytearray()
    for row in range(h):
        t = row / (h - 1)   # top of the picture is up
        k = min(1.0, t * 2)
        c = [int(a * (1 - k) + b * k) for a, b in zip(top, horizon)]
        px += bytes(c) * w
    return png_bytes(w, h, px)


def all_textures():
    """{resource name under Texture/: PNG bytes}"""
    out = {name: png_bytes(128, 128, _image(128, shade)) for name, shade in sorted(SHADERS.items())}
    out.update({name: png_bytes(128, 128, _colour_image(128, shade)) for name, shade in sorted(COLOUR_SHADERS.items())})
    out["signalLamp"] = signal_lamp()
    out["skyPort"] = sky((120, 160, 215), (240, 236, 220))
    # Mountain air: a deeper blue overhead, a pale cool haze at the horizon.
    out["skyMountain"] = sky((88, 136, 196), (222, 230, 232))
    # Desert air: a pale, dusty blue overhead over a hot, sand-coloured haze (bright, for the
    # game's dim sky tints of the desert).
    out["skyDesert"] = sky((170, 196, 228), (255, 226, 178))
    return out
