"""The object templates of the "daoju" folder, their collision templates and materials.

Each object is described once by its shape; the render template (what the level places) and,
for the codes that swap their collider, the collision template are both made from it, so the
collision shape always matches what is drawn. Sizes are metres, x across the track, y up,
z along the track.
"""
import math

MATERIALS = {
    # name: (kind, colour 0..1, texture or None)
    "port/dock": ("lightmapped", [0.62, 0.6, 0.56, 1], "Texture/cheku"),
    "port/asphalt": ("lightmapped", [0.42, 0.42, 0.44, 1], "Texture/cheku"),
    "port/wood": ("lightmapped", [0.58, 0.42, 0.26, 1], "Texture/daoju2"),
    "port/steel": ("lightmapped", [0.55, 0.58, 0.62, 1], "Texture/daoju1"),
    "port/rust": ("lightmapped", [0.6, 0.33, 0.2, 1], "Texture/daoju1"),
    "port/containerRed": ("lightmapped", [0.72, 0.2, 0.16, 1], "Texture/jizhuangxiang"),
    "port/containerBlue": ("lightmapped", [0.16, 0.34, 0.64, 1], "Texture/jizhuangxiang"),
    "port/containerGreen": ("lightmapped", [0.2, 0.5, 0.3, 1], "Texture/jizhuangxiang"),
    "port/containerYellow": ("lightmapped", [0.85, 0.66, 0.16, 1], "Texture/jizhuangxiang"),
    "port/crate": ("lightmapped", [0.7, 0.55, 0.32, 1], "Texture/daoju2"),
    "port/drum": ("lit", [0.2, 0.45, 0.7, 1], "Texture/daoju4"),
    "port/drumRed": ("lit", [0.75, 0.22, 0.15, 1], "Texture/daoju4"),
    "port/tyre": ("lightmapped", [0.12, 0.12, 0.13, 1], None),
    "port/carBody": ("lightmapped", [0.85, 0.85, 0.8, 1], "Texture/car1"),
    "port/carBody2": ("lightmapped", [0.25, 0.3, 0.35, 1], "Texture/car2"),
    "port/glass": ("lit", [0.25, 0.32, 0.4, 1], None),
    "port/warehouse": ("lit", [0.7, 0.68, 0.62, 1], "Texture/cheku"),
    "port/roof": ("lit", [0.45, 0.5, 0.55, 1], "Texture/daoju1"),
    "port/crane": ("lit", [0.9, 0.62, 0.12, 1], "Texture/daoju5"),
    "port/concrete": ("lightmapped", [0.7, 0.7, 0.68, 1], "Texture/cheku"),
    "port/sea": ("transparent", [0.16, 0.36, 0.5, 0.85], None),
    "port/sky": ("unlit", [1, 1, 1, 1], "Texture/skyPort"),
    # The desert's colours are in its textures: the game tints these four near grey by terrain
    # base (these colours are its midday tints).
    "desert/sky": ("unlit", [0.53, 0.52, 0.51, 1], "Texture/skyDesert"),
    "desert/road": ("lightmapped", [0.745, 0.706, 0.667, 1], "Texture/desertTrack"),
    "desert/road1": ("lightmapped", [0.745, 0.706, 0.667, 1], "Texture/desertTrack"),
    "desert/rock": ("lightmapped", [0.725, 0.725, 0.725, 1], "Texture/desertStrata"),
    # The gorge and the snow mountain share a sky (the game tints it per big map).
    "snow/sky": ("unlit", [1, 1, 1, 1], "Texture/skyMountain"),
    "coin/gold": ("lit", [1.0, 0.78, 0.15, 1], None),
    "coin/spark": ("additive", [1.0, 0.85, 0.3, 1], None),
    "huoyan": ("additive", [1.0, 0.55, 0.15, 1], None),
    "port/bomb": ("lit", [0.15, 0.15, 0.15, 1], "Texture/daoju4"),
    "effect/splinter": ("transparent", [0.6, 0.42, 0.25, 1], None),
    "effect/smoke": ("transparent", [0.6, 0.58, 0.55, 0.6], None),
    "effect/wind": ("additive", [0.9, 0.95, 1.0, 0.4], None),
    "effect/dust": ("transparent", [0.74, 0.62, 0.44, 0.6], None),
    "effect/sand": ("transparent", [0.9, 0.76, 0.54, 0.55], None),
    "port/stripe": ("lightmapped", [0.95, 0.8, 0.1, 1], "Texture/daoju5"),
    "signal/lamp": ("unlit", [1, 1, 1, 1], "Texture/signalLamp"),
    "signal/frame": ("lit", [0.2, 0.2, 0.22, 1], None),
    "signal/banner": ("lit", [0.85, 0.15, 0.12, 1], None),
    # The gorge's track and its moving timber, iron and stone.
    "gorge/road": ("lightmapped", [0.62, 0.5, 0.37, 1], "Texture/dirtTrack"),
    "gorge/deck": ("lightmapped", [0.6, 0.45, 0.3, 1], "Texture/daoju2"),
    "gorge/roadSide": ("lightmapped", [0.55, 0.43, 0.34, 1], "Texture/rockStrata"),
    "gorge/plank": ("lit", [0.64, 0.48, 0.3, 1], "Texture/daoju2"),
    "gorge/log": ("lit", [0.46, 0.33, 0.21, 1], "Texture/daoju2"),
    "gorge/iron": ("lit", [0.38, 0.36, 0.35, 1], "Texture/daoju1"),
    "gorge/drumGreen": ("lit", [0.22, 0.4, 0.24, 1], "Texture/daoju4"),
    "gorge/drumRed": ("lit", [0.72, 0.26, 0.14, 1], "Texture/daoju4"),
    "gorge/stone": ("lit", [0.58, 0.52, 0.46, 1], "Texture/rockGrain"),
    "gorge/rope": ("lit", [0.62, 0.52, 0.36, 1], None),
    # The snow mountain's track: packed snow, blue ice, frost-shattered rock sides, meltwater.
    "snow/road": ("lightmapped", [0.8, 0.83, 0.88, 1], "Texture/snowTrack"),
    "snow/iceRoad": ("lightmapped", [0.62, 0.8, 0.94, 1], "Texture/iceCracks"),
    "snow/roadSide": ("lightmapped", [0.5, 0.53, 0.58, 1], "Texture/rockStrata"),
    "snow/meltwater": ("transparent", [0.2, 0.3, 0.4, 0.88], None),
    # The desert's ruins on the track.
    "desert/sandstone": ("lightmapped", [0.9, 0.79, 0.6, 1], "Texture/sandstone"),
    "desert/sandstoneWorn": ("lightmapped", [0.8, 0.64, 0.47, 1], "Texture/sandstone"),
}


def box(size):
    return {"shape": "box", "size": list(size)}


def wedge(size):
    return {"shape": "wedge", "size": list(size)}


def cylinder(radius, height, segments=20):
    return {"shape": "cylinder", "radius": radius, "height": height, "segments": segments}


def renderer(mesh, material):
    return {"type": "MeshRenderer", "mesh": mesh, "materials": ["Scene/Materials/" + material]}


def euler_x(deg):
    return [deg, 0, 0]


def part(name, mesh, material, position=(0, 0, 0), euler=None):
    obj = {"name": name, "position": list(position), "components": [renderer(mesh, material)]}
    if euler is not None:
        obj["euler"] = list(euler)
    return obj


# ---- shapes: (render parts, collision boxes) ----------------------------------------------
# Collision boxes are (centre, size, euler) in the object's local frame.

def shape_container(length, colour):
    w, h = 2.44, 2.6
    body = {"mesh": box((w, h, length)), "material": colour}
    ribs = [part("rib%d" % i, box((w + 0.04, h + 0.04, 0.12)), "port/steel",
                 (0, 0, -length / 2 + 0.06 + i * (length - 0.12) / 3)) for i in range(4)]
    return body, ribs, [((0, 0, 0), (w, h, length), None)]


def shape_crate(size):
    body = {"mesh": box(size), "material": "port/crate"}
    band = [part("band", box((size[0] + 0.02, 0.12, size[2] + 0.02)), "port/wood", (0, 0, 0))]
    return body, band, [((0, 0, 0), size, None)]


def shape_ramp(size):
    w, h, l = size
    body = {"mesh": wedge(size), "material": "port/wood"}
    stripe = [part("edge", box((w, 0.05, 0.3)), "port/stripe", (0, h / 2 - 0.02, l / 2 - 0.15))]
    angle = math.degrees(math.atan2(h, l))
    slope = math.hypot(h, l)
    return body, stripe, [((0, 0, 0), (w, 0.2, slope), (-angle, 0, 0)), ((0, -h / 4, l / 4), (w, h / 2, l / 2), None)]


def shape_drum(radius, length, colour):
    # Lying across the track.
    body = {"mesh": cylinder(radius, length), "material": colour, "euler": (0, 0, 90)}
    rims = [part("rim%d" % i, cylinder(radius + 0.02, 0.06), "port/steel", (x, 0, 0), (0, 0, 90))
            for i, x in enumerate((-length / 2 + 0.1, length / 2 - 0.1))]
    return body, rims, [((0, 0, 0), (length, radius * 1.8, radius * 1.8), None)]


def shape_tyre(radius, width):
    body = {"mesh": cylinder(radius, width), "material": "port/tyre", "euler": (0, 0, 90)}
    return body, [], [((0, 0, 0), (width, radius * 1.9, radius * 1.9), None)]


def shape_car(length, colour):
    body = {"mesh": box((1.8, 0.8, length)), "material": colour}
    cab = [part("cab", box((1.6, 0.7, length * 0.5)), "port/glass", (0, 0.75, -0.1 * length))]
    return body, cab, [((0, 0, 0), (1.8, 0.8, length), None), ((0, 0.75, -0.1 * length), (1.6, 0.7, length * 0.5), None)]


def shape_block(size, material):
    body = {"mesh": box(size), "material": material}
    return body, [], [((0, 0, 0), size, None)]


def shape_warehouse(size):
    w, h, l = size
    body = {"mesh": box(size), "material": "port/warehouse"}
    roof = [part("roof", wedge((w, h * 0.25, l)), "port/roof", (0, h * 0.625, 0), (0, 90, 0))]
    door = [part("door", box((0.1, h * 0.6, l * 0.3)), "port/steel", (w / 2 + 0.05, -h * 0.2, 0))]
    return body, roof + door, [((0, 0, 0), size, None)]


def shape_crane(height):
    body = {"mesh": box((1.2, height, 1.2)), "material": "port/crane"}
    jib = [part("jib", box((1.0, 1.0, height * 0.9)), "port/crane", (0, height / 2 + 0.5, height * 0.25)),
           part("cab", box((1.6, 1.6, 1.6)), "port/glass", (0, height / 2 - 1.0, 0.9)),
           part("legL", box((0.6, height * 0.3, 0.6)), "port/crane", (0, -height / 2 + height * 0.15, -2.5))]
    return body, jib, [((0, 0, 0), (1.2, height, 1.2), None)]


def shape_pipe(radius, length):
    body = {"mesh": cylinder(radius, length), "material": "port/concrete", "euler": (90, 0, 0)}
    return body, [], [((0, -radius * 0.9, 0), (radius * 2, radius * 0.2, length), None)]


def prism(outline, width):
    """An outline of [z, y] points extruded across the track (its caps face the camera)."""
    return {"shape": "extrude", "profile": [[round(y, 3), round(z, 3)] for z, y in outline], "width": round(width, 3)}


def circle(radius, count=18, wobble=()):
    """A round outline; wobble scales the radius point by point (a rough rock, a paddle wheel)."""
    out = []
    for i in range(count):
        a = 2 * math.pi * i / count
        r = radius * (wobble[i % len(wobble)] if wobble else 1.0)
        out.append((r * math.sin(a), r * math.cos(a)))
    return out


def shape_round(radius, length, material, hoop="gorge/iron"):
    """A drum, roller or log lying across the track, drawn by its root (a burning drum's flames
    rise off that mesh) and colliding as a capsule across the track."""
    body = {"mesh": prism(circle(radius), length), "material": material, "drum": (radius, length),
            "size": (length, 2 * radius, 2 * radius)}
    hoops = [part("hoop%d" % i, prism(circle(radius + 0.025), 0.07), hoop, (x, 0, 0))
             for i, x in enumerate((-length / 2 + 0.12, length / 2 - 0.12))] if hoop else []
    return body, hoops, [((0, 0, 0), (length, radius * 1.8, radius * 1.8), None)]


def shape_wheel(radius, width, material, paddles=0):
    """A wheel or reel across the track that collides as the sphere around it (a circle in the
    riding plane): its width stays within its diameter."""
    wobble = [1.0, 1.0, 0.78, 0.78] if paddles else ()
    body = {"mesh": prism(circle(radius, paddles * 4 if paddles else 20, wobble), width), "material": material,
            "size": (width, 2 * radius, 2 * radius)}
    flanges = [] if paddles else [part("flange%d" % i, prism(circle(radius * 1.08), 0.08), "gorge/plank", (x, 0, 0))
                                  for i, x in enumerate((-width / 2, width / 2))]
    hub = [part("axle", prism(circle(0.18, 10), width + 0.3), "gorge/iron")]
    return body, flanges + hub, [((0, 0, 0), (width, radius * 2, radius * 2), None)]


def shape_rock(radius, width, seed):
    body = {"mesh": prism(circle(radius, 9, [0.85 + 0.3 * ((seed * 7 + k * 5) % 11) / 10 for k in range(9)]), width),
            "material": "gorge/stone", "size": (width, 2.3 * radius, 2.3 * radius)}
    return body, [], [((0, 0, 0), (width, 2 * radius, 2 * radius), None)]


def shape_boulder(radius):
    body = {"mesh": {"shape": "sphere", "radius": radius, "segments": 8, "rings": 5}, "material": "gorge/stone",
            "size": (2 * radius, 2 * radius, 2 * radius)}
    return body, [], [((0, 0, 0), (2 * radius,) * 3, None)]


def shape_plank(size, material, battens=2):
    """A board deck with battens underneath across the track."""
    w, h, l = size
    body = {"mesh": box(size), "material": material}
    under = [part("batten%d" % i, box((w, 0.12, 0.25)), "gorge/log",
                  (0, -h / 2 - 0.06, round(-l / 2 + 0.4 + i * (l - 0.8) / max(1, battens - 1), 4))) for i in range(battens)]
    return body, under, [((0, 0, 0), size, None)]


def pipe_staves(radius, length, from_deg, to_deg, count, material):
    """Boxes around the z axis between two angles (0 is +y, 90 is +x): a pipe wall."""
    out = []
    width = 2 * math.pi * radius / 14
    for i in range(count):
        a = from_deg + (to_deg - from_deg) * i / max(1, count - 1)
        r = math.radians(a)
        out.append(part("stave%d" % i, box((width, 0.25, length)), material,
                        (round(radius * math.sin(r), 4), round(radius * math.cos(r), 4), 0), (0, 0, round(-a, 4))))
    return out


def pipe_floor(radius, length):
    """What a pipe collides as: its floor and its roof."""
    return (None, [], [((0, -radius, 0), (radius * 1.6, 0.3, length), None), ((0, radius, 0), (radius * 1.6, 0.3, length), None)])


def cut_away_pipe(radius, length):
    """The pipe's far half, seen from the camera side while the rider is inside."""
    return {"name": "shuiniguan", "children": pipe_staves(radius, length, 180, 360, 8, "port/concrete")}


def shape_bomb():
    body = {"mesh": cylinder(0.42, 0.9), "material": "port/bomb"}
    band = [part("band", cylinder(0.44, 0.12), "port/stripe", (0, 0.2, 0))]
    return body, band, [((0, 0, 0), (0.84, 0.9, 0.84), None)]


def bridge_planks(half, spacing=1.3):
    """Numbered planks: "1".."half" before the middle, "-1".."-half" after it, "0" the middle."""
    out = [part("0", box((3.0, 0.15, 1.25)), "port/wood", (0, 0, 0))]
    for k in range(1, half + 1):
        out.append(part(str(k), box((3.0, 0.15, 1.25)), "port/wood", (0, 0, round(-spacing * k, 4))))
        out.append(part(str(-k), box((3.0, 0.15, 1.25)), "port/wood", (0, 0, round(spacing * k, 4))))
    return out


def bounce_pad():
    pad = part("sjt-c_pad", box((2.3, 0.15, 2.3)), "port/stripe", (0, 0.17, 0))
    # Stepped with the physics: the pad is solid, so where it is must not depend on the frame rate.
    pad["components"].append({"type": "Animation", "clips": ["Scene/Anim/bounce"], "playAutomatically": False,
                              "updateMode": "animatePhysics"})
    return pad


def catapult():
    plate = part("cf-ttd_plate", box((3.0, 0.2, 9.0)), "port/wood", (0, 0.6, 0))
    plate["components"].append({"type": "BoxCollider", "size": [3.0, 0.2, 9.0]})
    weight = part("cf-sna_weight", box((1.6, 1.6, 1.6)), "port/rust", (0, 6.0, 3.6))
    fulcrum = part("fulcrum", wedge((3.2, 0.5, 1.2)), "port/steel", (0, 0.25, 0))
    return [fulcrum, plate, weight]


# ---- lifts ---------------------------------------------------------------------------------
# A lift's moving part is a kinematic body whose clip plays with the physics steps, so what
# stands on it is carried. Every lift's origin is its deck top at rest unless it says otherwise.

LIFT_RISE = 6.0     # how far the cage lifts travel, metres
LIFT_TIME = 4.0     # seconds each way
LIFT_PAUSE = 1.0    # at the far end before returning


def lift_body(clips=()):
    """The components that make a piece a lift's moving part (clips played by the Lift)."""
    return [{"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 500,
             "interpolation": "Interpolate"},
            {"type": "Animation", "clips": ["Scene/Anim/" + c for c in clips], "playAutomatically": False,
             "updateMode": "animatePhysics"}]


def lift_clip(name, y0, travel):
    # There and back with a pause: a one-way clip played again while the motorcycle still
    # stands on the deck would start from its first key, snapping the deck back.
    keys = [[0, y0], [LIFT_TIME, y0 + travel], [LIFT_TIME + LIFT_PAUSE, y0 + travel], [2 * LIFT_TIME + LIFT_PAUSE, y0]]
    return {"name": name, "wrapMode": "once",
            "curves": [{"path": "", "type": "Transform", "property": "localPosition.y",
                        "keys": [[t, round(v, 4)] for t, v in keys], "tangents": "flat"}]}


# Cage platforms: the level builder gives each "sjt-b" piece a back panel (box, in the piece's
# frame: centre, size) and a copy of the floor template. The piece is turned a quarter about y
# so that the panel stands on the far side of the track and the floor's long side runs across
# it; stretched twice along the track so that the motorcycle's wheelbase fits on the floor.
CAGE_FLOOR = (2.247, 0.2, 3.9)
CAGE_STRETCH = 2.0
CAGE_DECK_Y = -0.1   # floor top at the cage's origin
CAGE_PANELS = {"cf-sjtb": ((0, 0, -1.17), (2.247, 3.9, 0.3)), "cf-sjtc": ((0, 0, -1.25), (2.247, 3.9, 0.5))}


def lift_cage(code, clip, travel):
    centre, size = CAGE_PANELS[code]
    platform = part("sjt-b_platform", box(CAGE_FLOOR), "port/steel", (0, CAGE_DECK_Y, 0), (0, 90, 0))
    platform["scale"] = [CAGE_STRETCH, 1, 1]
    platform["components"] += [{"type": "BoxCollider", "size": list(CAGE_FLOOR)}] + lift_body([clip])
    platform["children"] = [part("panel", box(size), "port/stripe", centre)]
    # The shaft: corner posts and side rails clear of the floor, from the lower stop to above
    # the upper one, never over the track.
    low, high = min(0.0, travel) - 0.2, max(0.0, travel) + 2.6
    x, z = CAGE_FLOOR[2] / 2 + 0.3, CAGE_FLOOR[0] * CAGE_STRETCH / 2 + 0.2
    frame = [part("post%d" % i, box((0.25, high - low, 0.25)), "port/crane",
                  (sx * x, round((high + low) / 2, 4), round(sz * z, 4)))
             for i, (sx, sz) in enumerate(((-1, -1), (-1, 1), (1, -1), (1, 1)))]
    frame += [part("rail%d" % i, box((0.2, 0.2, round(2 * z + 0.25, 4))), "port/crane", (sx * x, high, 0))
              for i, sx in enumerate((-1, 1))]
    return frame + [platform]


# "cf-sjta" lies on its back: placed with pitch −90 its local z is up, and the builder gives it
# its deck (centre, size) as a box. Carried along the track by the record's travel length.
FERRY_DECK = ((0, 0, -0.4), (2.85, 3.38, 0.22))


def lift_ferry():
    centre, size = FERRY_DECK
    pieces = [part("deck", box(size), "port/steel", centre),
              part("edge", box((size[0], 0.08, size[2] + 0.02)), "port/stripe", (0, -size[1] / 2 + 0.04, centre[2]))]
    root = [{"type": "BoxCollider", "center": list(centre), "size": list(size)}] + lift_body()
    # Resting with its deck top on the ground once pitched.
    return "cf-sjta_ferry", pieces, 2 * (-centre[2] - size[2] / 2), root


# "cf-sjtz": an open platform raised (or lowered) by the record's travel length.
RAISER_DECK = (3.0, 0.3, 5.0)


def lift_raiser():
    w, h, l = RAISER_DECK
    pieces = [part("deck", box(RAISER_DECK), "port/steel", (0, -h / 2, 0))]
    pieces += [part("rim%d" % i, box((w, 0.06, 0.3)), "port/stripe", (0, 0, sz * (l / 2 - 0.15)))
               for i, sz in enumerate((-1, 1))]
    root = [{"type": "BoxCollider", "center": [0, -h / 2, 0], "size": list(RAISER_DECK)}] + lift_body()
    return "cf-sjtz_raiser", pieces, 0.0, root


# "cf-jzx": a hoist crib hung from its hook. The object's origin is the hook block; the crib the
# motorcycle rides onto hangs 25.7 m below it (the builder gives it that deck as a fixed box).
# Placed with pitch -90 like the ferry, its local z is up and local -y runs along the track, so
# the hook sits over the crib's middle and the lift starts once the front wheel passes it; the
# record's travel length raises (or lowers) the crib.
HOIST_CRIB = ((0, 0, -25.7), (6.4, 14.2, 6.0))


def lift_hoist():
    (cx, cy, cz), (w, l, h) = HOIST_CRIB
    top = cz + h / 2
    pieces = [part("crib", box((w, l, h)), "gorge/log", (cx, cy, cz)),
              part("deck", box((w + 0.1, l + 0.1, 0.2)), "gorge/plank", (cx, cy, round(top - 0.08, 4)))]
    pieces += [part("band%d" % i, box((w + 0.06, 0.3, h - 0.4)), "gorge/iron", (cx, round(cy + y, 4), cz))
               for i, y in enumerate((-l / 2 + 0.4, 0.0, l / 2 - 0.4))]
    # Cables on the far side of the track only, up to the hook block.
    pieces += [part("cable%d" % i, box((0.08, 0.08, round(-top, 4))), "gorge/rope",
                    (-w / 2 + 0.1, round(y, 4), round(top / 2, 4))) for i, y in enumerate((-l / 2 + 0.5, l / 2 - 0.5))]
    pieces.append(part("hook", box((1.2, l - 0.6, 0.6)), "gorge/iron", (-w / 2 + 0.1, 0, 0.3)))
    root = [{"type": "BoxCollider", "center": [cx, cy, cz], "size": [w, l, h]}] + lift_body()
    return "cf-jzx_hoist", pieces, h, root


CLIPS = {
    "liftUp": lift_clip("liftUp", CAGE_DECK_Y, LIFT_RISE),
    "liftDown": lift_clip("liftDown", CAGE_DECK_Y, -LIFT_RISE),
}

# Assemblies of moving pieces: no renderer of their own, the pieces carry it. Entries are
# (base name, pieces, resting height[, components of the root]).
ASSEMBLIES = {
    # plank bridge of nine planks over a gap (record parameter 9)
    "cf-tqa": ("cf-tqa_bridge", bridge_planks(4), 0.15),
    # seesaw catapult: plate on a fulcrum, weight above its far end
    "cf-sntt": ("cf-sntt_catapult", catapult(), 1.4),
    # bounce pad: the pad ("sjt-c") on its frame
    "cf-sjtcd": ("cf-sjtcd_pad", [part("frame", box((2.6, 0.3, 2.6)), "port/steel", (0, -0.05, 0)),
                                  bounce_pad()], 0.5),
    # concrete pipe to ride through, drawn by its staves all round
    "sn-a": ("sn-a_pipe", pipe_staves(1.6, 8.0, 0, 334.3, 14, "port/concrete"), 3.5),
    # fan: blades ("fs-b") facing along z on a stand
    "cf-fsab": ("cf-fsab_fan", [part("fs-a_stand", box((0.3, 2.2, 0.3)), "port/steel", (0, -1.1, 0)),
                                part("fs-b_blades", cylinder(1.0, 0.12, 12), "port/steel", (0, 0.2, 0), (90, 0, 0))], 2.4),
    # lifts: cages up and down, the ferry along the track, the raiser
    "cf-sjtc": ("cf-sjtc_lift", lift_cage("cf-sjtc", "liftUp", LIFT_RISE), 0.0),
    "cf-sjtb": ("cf-sjtb_lift", lift_cage("cf-sjtb", "liftDown", -LIFT_RISE), 0.0),
    "cf-sjta": lift_ferry(),
    "cf-sjtz": lift_raiser(),
    "cf-jzx": lift_hoist(),
}

# Object code -> (base name of its template, shape). Base names carry collider suffixes where
# the template wants colliders built from its mesh.
OBJECTS = {
    # containers
    "jzx-a": ("jzx-a_20ft", shape_container(6.06, "port/containerRed")),
    "jzx-c": ("jzx-c_40ft_boxCollider", shape_container(12.19, "port/containerBlue")),
    "jzx-h": ("jzx-h_20ft_boxCollider", shape_container(6.06, "port/containerGreen")),
    "jzx-z": ("jzx-z_40ft_boxCollider", shape_container(12.19, "port/containerYellow")),
    # crates
    "xz-a": ("xz-a_1", shape_crate((1.6, 1.2, 1.2))),
    "xz-b": ("xz-b_1_boxCollider", shape_crate((1.4, 1.4, 1.4))),
    "xz-c": ("xz-c_1", shape_crate((2.0, 0.8, 2.4))),
    # ramps
    "tt-a": ("tt-a_kicker_meshCollider", shape_ramp((4.0, 1.2, 4.0))),
    "tt-b": ("tt-b_ramp_meshCollider", shape_ramp((4.0, 2.4, 7.0))),
    "tt-c": ("tt-c_bigRamp_meshCollider", shape_ramp((4.0, 4.0, 10.0))),
    "tt-d": ("tt-d_lowRamp_meshCollider", shape_ramp((4.0, 0.8, 5.0))),
    "tt-h": ("tt-h_steelRamp", shape_ramp((4.0, 3.0, 6.0))),
    # drums, tyres
    "gt-b": ("gt-b_lying", shape_drum(0.45, 3.0, "port/drum")),
    "gt-f": ("gt-f_lying", shape_drum(0.6, 3.2, "port/drumRed")),
    "lt-a": ("lt-a_1", shape_tyre(0.55, 0.4)),
    "lt-b": ("lt-b_1", shape_tyre(0.9, 0.7)),
    # vehicles
    "car-a": ("car-a_1", shape_car(4.2, "port/carBody")),
    "car-b": ("car-b_1", shape_car(4.6, "port/carBody2")),
    # dock and concrete
    "mt-a": ("mt-a_block_boxCollider", shape_block((5.0, 1.0, 8.0), "port/dock")),
    "mt-b": ("mt-b_step_boxCollider", shape_block((5.0, 0.5, 3.0), "port/dock")),
    "tb-a": ("tb-a_1", shape_block((4.0, 1.5, 3.0), "port/concrete")),
    "tb-b": ("tb-b_1", shape_block((4.0, 3.0, 3.0), "port/concrete")),
    "tb-c": ("tb-c_1", shape_block((4.0, 0.6, 6.0), "port/steel")),
    "hb-a": ("hb-a_plank", shape_block((3.0, 0.15, 6.0), "port/wood")),
    "sn-c": ("sn-c_1", shape_pipe(1.4, 5.0)),
    # background (across the track, on the far side)
    "w-b": ("w-b_warehouse", shape_warehouse((14.0, 9.0, 30.0))),
    "w-c": ("w-c_shed", shape_warehouse((10.0, 6.0, 16.0))),
    "ds-a": ("ds-a_crane", shape_crane(22.0)),
    # with behaviour
    "cf-hbe": ("cf-hbe_plank_boxCollider", shape_block((3.0, 0.2, 7.0), "port/wood")),
    "cf-zd": ("cf-zd_bomb_boxCollider", shape_bomb()),
    "cf-xza": ("cf-xza_crate_boxCollider", shape_crate((1.4, 1.4, 1.4))),
    "cf-dlmb": ("cf-dlmb_plank_boxCollider", shape_block((3.0, 0.3, 4.2), "port/wood")),
    "cf-ttb": ("cf-ttb_plank_boxCollider", shape_block((3.0, 0.2, 7.0), "port/wood")),
    "cf-gtb": ("cf-gtb_roller", shape_drum(0.45, 3.0, "port/drumRed")),
    # blocks that hang until the motorcycle comes, then drop (the red drum burns)
    "cf-yta": ("cf-yta_oilDrum", shape_round(0.45, 1.2, "gorge/drumRed")),
    "cf-ytb": ("cf-ytb_oilDrum", shape_round(0.45, 1.2, "gorge/drumGreen")),
    "cf-gte": ("cf-gte_drum", shape_round(0.5, 1.2, "gorge/drumRed")),
    "cf-snc": ("cf-snc_rock_meshCollider", shape_rock(1.0, 1.8, 3)),
    # blocks that drop once touched (the plank one after a moment)
    "cf-xzb": ("cf-xzb_crate_boxCollider", shape_crate((1.4, 1.4, 1.4))),
    "cf-xze": ("cf-xze_crate_meshCollider", shape_crate((2.0, 1.0, 2.0))),
    "cf-gtaa": ("cf-gtaa_boulder", shape_boulder(1.1)),
    # rolling drums and rollers: turning as the motorcycle nears, when touched, or free and light
    "cf-yh": ("cf-yh_log", shape_round(0.8, 3.0, "gorge/log", hoop=None)),
    "cf-hqa": ("cf-hqa_drum", shape_round(0.45, 1.0, "gorge/drumRed")),
    "cf-tbca": ("cf-tbca_paddleWheel_sphereCollider", shape_wheel(1.2, 2.0, "gorge/plank", paddles=8)),
    "cf-gtab": ("cf-gtab_spool", shape_wheel(0.9, 1.6, "gorge/log")),
    "cf-gtd": ("cf-gtd_roller", shape_round(0.7, 3.5, "gorge/iron", hoop="gorge/drumRed")),
    "cf-gtg": ("cf-gtg_drum", shape_round(0.5, 1.2, "gorge/iron")),
    "cf-gtda": ("cf-gtda_roller", shape_round(0.7, 3.5, "gorge/log")),
    "cf-gtea": ("cf-gtea_drum", shape_round(0.5, 1.2, "gorge/drumGreen")),
    # hinged plates that tip when hit (the hinge is the plate's middle)
    "cf-gtf": ("cf-gtf_plate", shape_plank((4.0, 0.25, 6.0), "gorge/iron")),
    "cf-dsb": ("cf-dsb_deck", shape_plank((4.0, 0.3, 5.0), "gorge/plank")),
    "cf-dsbb": ("cf-dsbb_deck", shape_plank((4.0, 0.3, 8.0), "gorge/plank", battens=3)),
    "cf-ttf": ("cf-ttf_plank_boxCollider", shape_block((3.0, 0.2, 5.0), "gorge/plank")),
    "cf-tgb": ("cf-tgb_boards", shape_plank((4.0, 0.3, 6.0), "gorge/log")),
    "cf-tbc": ("cf-tbc_beam_meshCollider", shape_block((3.0, 0.4, 7.0), "gorge/log")),
    "cf-tbb": ("cf-tbb_plank_boxCollider", shape_block((3.0, 0.2, 6.0), "gorge/plank")),
    "cf-ttd": ("cf-ttd_seesaw_boxCollider", shape_block((3.0, 0.25, 9.0), "gorge/plank")),
    "cf-hba": ("cf-hba_plank_boxCollider", shape_block((3.0, 0.15, 6.0), "gorge/log")),
    "cf-tbd": ("cf-tbd_beam_meshCollider", shape_block((3.0, 0.35, 8.0), "gorge/iron")),
    "cf-tbe": ("cf-tbe_trapdoor_boxCollider", shape_block((3.0, 0.2, 4.0), "gorge/plank")),
    # the plate that swings by itself while the rider comes (its angle limit as parameter 3)
    "cf-jzxb": ("cf-jzxb_swing", shape_plank((3.0, 0.3, 6.0), "gorge/plank")),
    # a standing drum that burns
    "yt-a": ("yt-a_oilDrum", shape_round(0.45, 1.0, "gorge/drumRed")),
    # a drum on fire: flames rise off its surface
    "cf-hq": ("cf-hq_burningDrum", shape_round(0.45, 1.0, "gorge/drumRed")),
}

def shape_column(radius, length):
    """A fallen column lying across the track: a ten-sided drum of stone."""
    body = {"mesh": prism(circle(radius, 10), length), "material": "desert/sandstone", "size": (length, 2 * radius, 2 * radius)}
    bands = [part("band%d" % i, prism(circle(radius + 0.04, 10), 0.2), "desert/sandstoneWorn", (x, 0, 0))
             for i, x in enumerate((-length / 2 + 0.3, length / 2 - 0.3))]
    return body, bands, [((0, 0, 0), (length, 2 * radius, 2 * radius), None)]


def shape_rubble(width, height, base, top):
    """A fallen block with rubble heaped against both faces: ridden over as a hump."""
    outline = [(-base / 2, -height / 2), (-top / 2, height / 2), (top / 2, height / 2), (base / 2, -height / 2)]
    body = {"mesh": prism(outline, width), "material": "desert/sandstone", "size": (width, height, base)}
    return body, [], [((0, 0, 0), (width, height, base), None)]


def shape_arch(span, height):
    """An arch standing over the track: its piers clear of the riding line, drawn only."""
    lintel = (span + 1.6, 1.0, 1.4)
    body = {"mesh": box(lintel), "material": "desert/sandstone"}
    piers = [part("pier%d" % i, box((0.8, height, 1.2)), "desert/sandstoneWorn", (sx * span / 2, -height / 2 - 0.5, 0))
             for i, sx in enumerate((-1, 1))]
    return body, piers, []


OBJECTS.update({
    # the desert's ruins: blocks and plinths to ride over, fallen columns to hop, arches over the way
    "sm-a": ("sm-a_rubble_meshCollider", shape_rubble(3.0, 0.7, 3.4, 1.4)),
    "sm-b": ("sm-b_plinth_boxCollider", shape_block((3.2, 2.4, 5.0), "desert/sandstoneWorn")),
    "sm-c": ("sm-c_arch", shape_arch(7.0, 7.0)),
    "sm-e": ("sm-e_column_meshCollider", shape_column(0.36, 3.2)),
})

# Codes whose instances swap their first collider for a collision template: code -> template.
CONVERTED = {
    "car-a": "car_a_collider", "car-b": "car_b_collider", "xz-a": "xz_a_collider", "xz-c": "xz_c_collider",
    "ds-a": "ds_a_collider", "sn-a": "sn_a_collider", "sn-c": "sn_c_collider", "yt-a": "yt_a_collider",
    "yt-b": "yt_b_collider", "cf-yta": "cf_yta_collider", "cf-ytb": "cf_ytb_collider",
    "tb-a": "tb_a_collider", "tb-b": "tb_b_collider", "tb-c": "tb_c_collider", "tb-d": "tb_d_collider",
    "tb-g": "tb_g_collider", "lt-a": "lt_a_collider", "lt-b": "lt_b_collider", "w-b": "w_b_collider",
    "w-c": "w_c_collider", "w-d": "w_d_collider", "w-e": "w_e_collider", "w-i": "w_i_collider",
    "cf-dsb": "cf_dsb_collider", "cf-dsbb": "cf_dsbb_collider", "cf-gtb": "cf_gtb_collider",
    "gt-b": "cf_gtb_collider", "cf-gtf": "cf_gtf_collider", "gt-f": "gt_f_collider",
    "jzx-a": "jzx_a_collider", "tt-h": "tt_h_collider", "hb-a": "hb_a_collider",
    "cf-jzxb": "cf_jzxb_collider", "cf-gtd": "cf_gtd_collider", "cf-gtda": "cf_gtd_collider",
    "cf-gte": "cf_gte_collider", "cf-gtea": "cf_gte_collider", "cf-gtg": "cf_gte_collider",
    "cf-hq": "cf_hq_collider", "cf-hqa": "cf_hq_collider", "cf-tgb": "cf_tgb_collider",
    "cf-yh": "cf_yh_collider",
}

# Collision templates whose objects are not placed by any level yet: their shapes, so that
# every template the converter holds exists and matches the object it will serve.
UNPLACED_COLLIDER_SHAPES = {
    "sn_a_collider": pipe_floor(1.6, 8.0),
    "yt_b_collider": shape_drum(0.45, 1.0, "port/drum"),
    "tb_d_collider": shape_block((4.0, 2.0, 2.0), "port/concrete"),
    "tb_g_collider": shape_block((4.0, 1.0, 8.0), "port/concrete"),
    "w_d_collider": shape_warehouse((12.0, 8.0, 20.0)),
    "w_e_collider": shape_warehouse((8.0, 5.0, 12.0)),
    "w_i_collider": shape_warehouse((20.0, 12.0, 40.0)),
    "cf_gtb_collider": shape_drum(0.45, 3.0, "port/drum"),
    "cf_sjtb_collider": shape_block((2.247, 0.2, 3.9), "port/steel"),
    "cf_sjtc_collider": shape_block((2.247, 0.2, 3.9), "port/steel"),
    "cf_sntt_collider": shape_block((3.0, 0.3, 9.0), "port/wood"),
}

ALL_COLLIDER_TEMPLATES = [
    "car_a_collider", "car_b_collider", "cf_dsb_collider", "cf_dsbb_collider", "cf_gtf_collider",
    "cf_sntt_collider", "cf_jzxb_collider", "cf_gtb_collider", "cf_sjtb_collider", "cf_sjtc_collider",
    "cf_yta_collider", "cf_ytb_collider", "gt_f_collider", "hb_a_collider", "jzx_a_collider",
    "tt_h_collider", "lt_a_collider", "lt_b_collider", "w_b_collider", "w_c_collider", "w_e_collider",
    "w_d_collider", "w_i_collider", "tb_a_collider", "tb_b_collider", "tb_c_collider", "tb_d_collider",
    "tb_g_collider", "sn_c_collider", "yt_a_collider", "yt_b_collider", "sn_a_collider", "xz_c_collider",
    "ds_a_collider", "xz_a_collider", "cf_gtd_collider", "cf_gte_collider", "cf_hq_collider",
    "cf_tgb_collider", "cf_yh_collider",
]


def object_template(code):
    if code in ASSEMBLIES:
        base, pieces, _, *components = ASSEMBLIES[code]
        tpl = {"name": base, "children": pieces}
        if components:
            tpl["components"] = components[0]
        return base, tpl
    base, (body, parts, boxes) = OBJECTS[code]
    root = {"name": base, "components": []}
    if "euler" in body:
        # The root keeps the placement frame; a turned body is a first child instead.
        root["children"] = [part("body", body["mesh"], body["material"], euler=body["euler"])] + parts
    else:
        root["components"].append(renderer(body["mesh"], body["material"]))
        root["children"] = parts
    if code in CONVERTED:
        # The rough collider the converter replaces by the collision template.
        root["components"].append({"type": "BoxCollider", "center": [0, 0, 0], "size": render_size(code)})
    if not root["children"]:
        del root["children"]
    return base, root


def render_size(code):
    """Size of the drawn body in the object's frame (what rests on the ground)."""
    if code in ASSEMBLIES:
        return [3.5, ASSEMBLIES[code][2], 3.5]
    body = OBJECTS[code][1][0]
    if "size" in body:
        return list(body["size"])
    mesh = body["mesh"]
    if mesh["shape"] in ("box", "wedge"):
        return list(mesh["size"])
    r, h = mesh["radius"], mesh["height"]
    turned = body.get("euler")
    if turned == (0, 0, 90):
        return [h, 2 * r, 2 * r]
    if turned == (90, 0, 0):
        return [2 * r, 2 * r, h]
    return [2 * r, h, 2 * r]


def collider_template(name):
    shape = None
    for code, tpl in CONVERTED.items():
        if tpl == name and code in OBJECTS:
            shape = OBJECTS[code][1]
            break
    if shape is None:
        shape = UNPLACED_COLLIDER_SHAPES[name]
    boxes = shape[2]
    body = shape[0]
    drum = body.get("drum") if body else None
    if drum or (body and body["mesh"]["shape"] == "cylinder" and body.get("euler") == (0, 0, 90)):
        r, h = drum or (body["mesh"]["radius"], body["mesh"]["height"])
        return {"name": name, "children": [{"name": name + "_0", "components": [
            {"type": "CapsuleCollider", "radius": r, "height": h, "direction": "X"}]}]}
    children = []
    for i, (centre, size, euler) in enumerate(boxes):
        child = {"name": "%s_%d" % (name, i), "position": [round(v, 4) for v in centre],
                 "components": [{"type": "BoxCollider", "center": [0, 0, 0], "size": [round(v, 4) for v in size]}]}
        if euler is not None:
            child["euler"] = [round(v, 4) for v in euler]
        children.append(child)
    return {"name": name, "children": children}


def has_root_renderer(template):
    return any(c.get("type") == "MeshRenderer" for c in template.get("components", []))
