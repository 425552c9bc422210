#!/usr/bin/env python3
"""Writes the finish area's templates: the finish line, the arch, the firework launcher and
the ten side pieces ("Race/End/..."), with their materials ("Race/Materials/...").

The arch is modelled standing along +z (the finish area turns it up with a -90 degree pitch);
everything else stands along +y. Run from the repository root: tools/race/finish_area.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Race")

MATERIALS = {
    "white": ("lit", [0.95, 0.95, 0.95, 1]),
    "black": ("lit", [0.08, 0.08, 0.08, 1]),
    "red": ("lit", [0.85, 0.12, 0.1, 1]),
    "yellow": ("lit", [1.0, 0.8, 0.1, 1]),
    "blue": ("lit", [0.12, 0.3, 0.8, 1]),
    "steel": ("lit", [0.55, 0.57, 0.6, 1]),
    "rocket": ("additive", [1.0, 0.7, 0.3, 1]),
    "spark": ("additive", [1.0, 0.95, 0.7, 1]),
}


def mat(name):
    return "Race/Materials/" + name


def part(name, shape, material, position=(0, 0, 0), euler=None):
    node = {"name": name, "position": list(position),
            "components": [{"type": "MeshRenderer", "mesh": shape, "material": mat(material)}]}
    if euler:
        node["euler"] = list(euler)
    return node


def box(x, y, z):
    return {"shape": "box", "size": [x, y, z]}


def cylinder(r, h):
    return {"shape": "cylinder", "radius": r, "height": h, "segments": 16}


def finish_line():
    # A chequered band across the track, two squares deep.
    squares = []
    n, side = 13, 0.4
    for i in range(n):
        for j in range(2):
            colour = "white" if (i + j) % 2 == 0 else "black"
            x = (i - (n - 1) / 2) * side
            squares.append(part("square_%d_%d" % (i, j), box(side, 0.02, side), colour, (x, 0.01, (j - 0.5) * side)))
    return {"name": "line", "children": squares}


def arch():
    # Up is +z here: two posts and a banner across the top.
    return {"name": "door", "children": [
        part("postLeft", box(0.3, 0.3, 4.2), "steel", (2.6, 0, 2.1)),
        part("postRight", box(0.3, 0.3, 4.2), "steel", (-2.6, 0, 2.1)),
        part("banner", box(5.5, 0.15, 0.9), "red", (0, 0, 3.9)),
        part("bannerStripe", box(5.5, 0.17, 0.2), "white", (0, 0, 3.9)),
    ]}


def launcher():
    rocket = {"type": "ParticleSystem", "looping": False, "playOnAwake": False, "duration": 0.25, "rate": 60,
              "lifetime": [0.8, 1.1], "size": [0.15, 0.25], "speed": [9, 12], "startColor": [1, 0.7, 0.3, 1],
              "shape": "cone", "coneAngle": 6, "radius": 0.05, "force": [0, -4, 0], "maxParticles": 40,
              "material": mat("rocket")}
    spark = {"type": "ParticleSystem", "looping": False, "playOnAwake": False, "duration": 0.15, "rate": 400,
             "lifetime": [0.6, 1.0], "size": [0.1, 0.2], "speed": [2, 5], "startColor": [1, 0.95, 0.7, 1],
             "shape": "sphere", "radius": 0.3, "localVelocity": [0, 6, 0], "force": [0, -3, 0],
             "maxParticles": 80, "material": mat("spark")}
    return {"name": "lanucher",
            "components": [{"type": "OverParticle", "myParticleSystem": "rocket", "spark": "spark"}],
            "children": [
                part("base", box(0.5, 0.3, 0.5), "black", (0, 0.15, 0)),
                part("tube", cylinder(0.12, 0.6), "steel", (0, 0.6, 0)),
                {"name": "rocket", "position": [0, 0.9, 0], "euler": [-90, 0, 0], "components": [rocket]},
                {"name": "spark", "position": [0, 0.9, 0], "components": [spark]},
            ]}


def side_piece(k):
    colour = ["red", "yellow", "blue", "white", "red"][k // 2]
    kind = k % 5
    if kind == 0:   # flag on a pole
        children = [part("pole", cylinder(0.04, 2.4), "steel", (0, 1.2, 0)),
                    part("flag", box(0.03, 0.5, 0.8), colour, (0, 2.1, 0.4))]
    elif kind == 1:  # barrier block
        children = [part("block", box(0.4, 0.8, 1.6), colour, (0, 0.4, 0)),
                    part("stripe", box(0.42, 0.15, 1.62), "white", (0, 0.55, 0))]
    elif kind == 2:  # cone
        children = [part("cone", cylinder(0.18, 0.7), colour, (0, 0.35, 0)),
                    part("band", cylinder(0.19, 0.1), "white", (0, 0.45, 0))]
    elif kind == 3:  # banner stand
        children = [part("legFront", box(0.06, 1.6, 0.06), "steel", (0, 0.8, 0.9)),
                    part("legBack", box(0.06, 1.6, 0.06), "steel", (0, 0.8, -0.9)),
                    part("cloth", box(0.03, 0.7, 1.8), colour, (0, 1.2, 0))]
    else:            # tyre stack
        children = [part("tyre%d" % i, cylinder(0.35, 0.22), "black", (0, 0.11 + 0.22 * i, 0)) for i in range(3)]
    return {"name": "lanuchSide%d" % k, "children": children}


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    for name, (kind, colour) in MATERIALS.items():
        write("Materials/%s.mat.json" % name, {"kind": kind, "color": colour})
    write("End/line.prefab.json", finish_line())
    write("End/door.prefab.json", arch())
    write("End/lanucher.prefab.json", launcher())
    for k in range(10):
        write("End/lanuchSide%d.prefab.json" % k, side_piece(k))


if __name__ == "__main__":
    main()
