"""Terrains (one per level: ground, sky, sea and the level markers) and the twelve shared
terrain bases (background scenery and the boundary flare)."""
import math

from catalogue import box, cylinder, part, renderer, wedge

GROUND_WIDTH = 8.0
SEA_Y = -3.0


def lamp(name, y):
    # A thin box: its first face (four vertices) faces the camera side (+x), and those are the
    # coordinates the signal rewrites.
    return {"name": name, "position": [0.16, y, 0],
            "components": [renderer(box((0.06, 0.6, 0.6)), "signal/lamp")]}


def signal(name):
    return {"name": name, "position": [0, 4.2, 0],
            "components": [renderer(box((0.3, 1.5, 0.8)), "signal/frame")],
            "children": [lamp("shang", 0.35), lamp("xia", -0.35)]}


def gantry(width):
    h = 5.0
    return [part("postL", box((0.3, h, 0.3)), "signal/frame", (-width / 2, h / 2, 0)),
            part("postR", box((0.3, h, 0.3)), "signal/frame", (width / 2, h / 2, 0)),
            part("banner", box((width, 0.8, 0.15)), "signal/banner", (0, h - 0.4, 0))]


def sky(centre_z):
    return {"name": "tiankong", "position": [0, 0, centre_z],
            "components": [renderer({"shape": "sphere", "radius": 450, "segments": 32, "rings": 16}, "port/sky")]}


def sea(z_min, z_max):
    # The sea trigger covers the 20 local units behind the sea's origin, so the origin sits at
    # the far end and the scale along z stretches those units over the whole level.
    length = 2 * (z_max - z_min + 80)
    return {"name": "dahai 1", "position": [0, SEA_Y, z_max + 40],
            "scale": [20, 2, round(length / 20, 4)],
            "components": [renderer(box((20, 1, 20)), "port/sea")]}


def ground_piece(index, points, material):
    return {"name": "dimian_%d" % index,
            "components": [renderer({"shape": "groundStrip", "points": [[y, z] for z, y in points],
                                     "width": GROUND_WIDTH, "uvTile": 4}, material)]}


def ground_side(index, points, depth, material):
    top = [[y, z] for z, y in points]
    bottom = [[depth, z] for z, _ in reversed(points)]
    return {"name": "dimianSide_%d" % index, "position": [0, -0.02, 0],
            "components": [renderer({"shape": "extrude", "profile": top + bottom, "width": GROUND_WIDTH - 0.02},
                                    material)]}


def marker(name, position, children=None):
    m = {"name": name, "position": [round(v, 4) for v in position]}
    if children:
        m["children"] = children
    return m


# Terrain bases: per theme a set of background pieces along the far side (negative x).
BASE_THEMES = {0: "port", 1: "port", 2: "port"}


def base_template(number):
    rng = _Random(1000 + number)
    children = []
    if BASE_THEMES.get(number, "port") == "port":
        z = -150.0
        i = 0
        while z < 1300:
            kind = rng.choice(("warehouse", "crane", "stack", "warehouse"))
            x = -28 - rng.uniform(0, 30)
            if kind == "warehouse":
                w, h, l = rng.uniform(14, 22), rng.uniform(8, 14), rng.uniform(25, 45)
                children.append(part("warehouse_%d" % i, box((w, h, l)), "port/warehouse", (x, h / 2 - 1, z + l / 2)))
                children.append(part("roof_%d" % i, wedge((w, 2.5, l)), "port/roof", (x, h + 0.25, z + l / 2), (0, 90, 0)))
                z += l + rng.uniform(6, 20)
            elif kind == "crane":
                h = rng.uniform(24, 34)
                children.append(part("craneTower_%d" % i, box((1.6, h, 1.6)), "port/crane", (x + 10, h / 2 - 1, z)))
                children.append(part("craneJib_%d" % i, box((1.2, 1.2, h)), "port/crane", (x + 10, h, z + h * 0.3)))
                z += rng.uniform(25, 40)
            else:
                for s in range(rng.randint(2, 4)):
                    colour = rng.choice(("port/containerRed", "port/containerBlue", "port/containerGreen", "port/containerYellow"))
                    children.append(part("stack_%d_%d" % (i, s), box((2.44, 2.6, 12.19)), colour,
                                         (x + 14, 0.3 + 2.6 * s, z)))
                z += rng.uniform(18, 30)
            i += 1
        children.append(part("farSea", box((900, 1, 2000)), "port/sea", (-200, SEA_Y - 0.5, 500)))
    bounds = {"name": "bounds", "position": [0, 0, 0],
              "children": [{"name": "flare", "position": [-60, 60, 400], "active": False,
                            "components": [{"type": "LensFlare", "brightness": 0.8, "color": [1, 0.4, 0.3, 1]}]}]}
    children.append(bounds)
    return {"name": "base_%d" % number, "children": children}


class _Random:
    """Small deterministic generator (the same sequence on every machine and Python)."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 4294967296.0

    def uniform(self, a, b):
        return round(a + (b - a) * self.next(), 3)

    def randint(self, a, b):
        return a + int(self.next() * (b - a + 1))

    def choice(self, items):
        return items[int(self.next() * len(items))]
