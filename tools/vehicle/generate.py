#!/usr/bin/env python3
"""Writes the ride's content into assets/: the five motorcycle models and their traits, the rider
rag doll, the motorcycle particle effects, the physics materials, the ride's curves and the
tuning table.

Every motorcycle shares one chassis layout (wheelbase 1.4 m, wheels of 0.33 m radius) so that
the tuning table means the same on each; they differ in frame, tank, seat, fairings, exhausts
and colours. The output is deterministic: running it again changes nothing.

Usage: tools/vehicle/generate.py [--check]   (--check: fail when a file would change)
"""
import json
import math
import os
import sys

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

# ---------------------------------------------------------------- small maths


def quat_x(deg):
    h = math.radians(deg) / 2
    return (math.sin(h), 0.0, 0.0, math.cos(h))  # x, y, z, w


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def quat_inv(q):
    return (-q[0], -q[1], -q[2], q[3])


def rotate(q, v):
    p = quat_mul(quat_mul(q, (v[0], v[1], v[2], 0.0)), quat_inv(q))
    return (p[0], p[1], p[2])


def quat_from_basis(x, y, z):
    """Rotation whose columns are the given unit axes."""
    m00, m11, m22 = x[0], y[1], z[2]
    tr = m00 + m11 + m22
    if tr > 0:
        s = math.sqrt(tr + 1.0) * 2
        return ((y[2] - z[1]) / s, (z[0] - x[2]) / s, (x[1] - y[0]) / s, 0.25 * s)
    if m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        return (0.25 * s, (y[0] + x[1]) / s, (z[0] + x[2]) / s, (y[2] - z[1]) / s)
    if m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        return ((y[0] + x[1]) / s, 0.25 * s, (z[1] + y[2]) / s, (z[0] - x[2]) / s)
    s = math.sqrt(1.0 + m22 - m00 - m11) * 2
    return ((z[0] + x[2]) / s, (z[1] + y[2]) / s, 0.25 * s, (x[1] - y[0]) / s)


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def scale(a, k):
    return tuple(x * k for x in a)


def length(a):
    return math.sqrt(sum(x * x for x in a))


def r(v, n=4):
    """Rounded for stable, readable files."""
    if isinstance(v, (list, tuple)):
        return [r(x, n) for x in v]
    v = round(v, n)
    return 0.0 if v == 0 else v


# ---------------------------------------------------------------- template pieces


def node(name, position=(0, 0, 0), rotation=None, components=None, children=None, active=True):
    n = {"name": name, "position": r(position)}
    if rotation is not None and tuple(rotation) != (0.0, 0.0, 0.0, 1.0):
        n["rotation"] = r(rotation, 6)
    if not active:
        n["active"] = False
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def material(color, kind="lit"):
    return {"kind": kind, "color": r(list(color) + ([1.0] if len(color) == 3 else []), 3)}


def renderer(mesh, color, kind="lit", shadows=True):
    c = {"type": "MeshRenderer", "mesh": mesh, "material": material(color, kind)}
    if not shadows:
        c["castShadows"] = False
    return c


def box(size):
    return {"shape": "box", "size": r(size)}


def cylinder(radius, height, segments=16):
    return {"shape": "cylinder", "radius": r(radius), "height": r(height), "segments": segments}


def sphere(radius, segments=16, rings=10):
    return {"shape": "sphere", "radius": r(radius), "segments": segments, "rings": rings}


def capsule(radius, height, segments=12):
    return {"shape": "capsule", "radius": r(radius), "height": r(height), "segments": segments}


def extrude(profile, width):
    return {"shape": "extrude", "profile": [r(p) for p in profile], "width": r(width)}


def circle(radius, points=20, centre=(0.0, 0.0)):
    return [(centre[0] + radius * math.cos(2 * math.pi * i / points),
             centre[1] + radius * math.sin(2 * math.pi * i / points)) for i in range(points)]


def along(p0, p1):
    """Position and rotation (about x) of a piece lying from p0 to p1 along its local z."""
    d = sub(p1, p0)
    angle = math.degrees(math.atan2(-d[1], d[2]))
    return scale(add(p0, p1), 0.5), quat_x(angle), length(d)


def beam(name, p0, p1, thickness, color, width=None):
    centre, q, n = along(p0, p1)
    return node(name, centre, q, [renderer(box((width or thickness, thickness, n)), color)])


def tube(name, p0, p1, radius, color):
    """A cylinder from p0 to p1 (cylinders stand along y: turn y onto the segment)."""
    centre, q, n = along(p0, p1)
    q = quat_mul(q, quat_x(90))
    return node(name, centre, q, [renderer(cylinder(radius, n, 12), color)])


def crossbar(name, centre, length_x, radius, color):
    """A cylinder across x (handlebars, axles)."""
    h = math.radians(45)
    q = (0.0, 0.0, math.sin(h), math.cos(h))  # 90 degrees about z: y onto x
    return node(name, centre, q, [renderer(cylinder(radius, length_x, 12), color)])


def marker(name, position, rotation=None):
    return node(name, position, rotation)


# ---------------------------------------------------------------- the motorcycles

WHEEL_RADIUS = 0.33
AXLE_Y = 0.34
BACK_Z, FRONT_Z = -0.7, 0.7
HEAD = (0.0, 1.02, 0.46)          # steering head (top of the fork's travel)
RAKE = 24.0                        # fork rake, degrees
PIVOT = (0.0, 0.47, -0.1)          # swing arm pivot
DARK = (0.08, 0.08, 0.09)
STEEL = (0.62, 0.63, 0.66)
RUBBER = (0.05, 0.05, 0.05)
SWING_ARM_DRAG = 20.0   # angular drag of the swing arm

# Rider set-up points on the frame (the rider stands on the pegs, hips over the seat).
HIPS = (0.0, 0.95, -0.18)
ANKLE_L, ANKLE_R = (0.13, 0.42, -0.06), (-0.13, 0.42, -0.06)
GRIP_L, GRIP_R = (0.3, 1.1, 0.4), (-0.3, 1.1, 0.4)

BIKES = [
    dict(name="motor0", main=(0.85, 0.12, 0.1), second=(0.95, 0.95, 0.95), frame=(0.2, 0.2, 0.22),
         seat=(0.1, 0.1, 0.1), rim=(0.75, 0.75, 0.78), spokes=6, tank="round", fairing=None,
         exhaust="low", crashbars=False, headlight="round"),
    dict(name="motor1", main=(0.15, 0.7, 0.2), second=(0.1, 0.1, 0.1), frame=(0.12, 0.12, 0.12),
         seat=(0.12, 0.35, 0.12), rim=(0.15, 0.15, 0.15), spokes=8, tank="slim", fairing=None,
         exhaust="high", crashbars=False, headlight="plate"),
    dict(name="motor2", main=(0.12, 0.3, 0.85), second=(1.0, 0.82, 0.1), frame=(0.75, 0.75, 0.78),
         seat=(0.08, 0.08, 0.12), rim=(1.0, 0.82, 0.1), spokes=8, tank="slim", fairing="enduro",
         exhaust="twin", crashbars=False, headlight="plate"),
    dict(name="motor3", main=(0.95, 0.45, 0.05), second=(0.3, 0.3, 0.32), frame=(0.25, 0.25, 0.27),
         seat=(0.2, 0.12, 0.06), rim=(0.3, 0.3, 0.32), spokes=5, tank="big", fairing=None,
         exhaust="fat", crashbars=True, headlight="round"),
    dict(name="motor4", main=(0.45, 0.12, 0.65), second=(0.8, 0.8, 0.85), frame=(0.1, 0.1, 0.12),
         seat=(0.05, 0.05, 0.05), rim=(0.8, 0.8, 0.85), spokes=10, tank="sport", fairing="full",
         exhaust="upswept", crashbars=False, headlight="twin"),
]
SPEED_LEVELS = [4, 5, 6, 7, 8]   # the speed steps of each motorcycle's cost file

# "Motor/Data/<n>Traits": what sets each motorcycle apart beyond its tuning range and its model.
# The light first bike sheds a little stability torque; the heavier ones lock the back wheel
# under braking (from the second bike with both wheels down, from the third on the back wheel
# alone); levelling and the revs before the start follow each engine's character.
TRAITS = [
    dict(retryCount=4, stabiltyCurve="stabiltyCurve1", stabilityCut=0.022, autoAddQue=0.1,
         brakeLocksBackWheel=0, backBrakeLocksBackWheel=0, motorBoomInvokeTime=0.4, boomMax=1),
    dict(retryCount=5, stabiltyCurve="stabiltyCurve2", stabilityCut=0, autoAddQue=0.08,
         brakeLocksBackWheel=1, backBrakeLocksBackWheel=0, motorBoomInvokeTime=0.4, boomMax=1),
    dict(retryCount=6, stabiltyCurve="stabiltyCurve1", stabilityCut=0, autoAddQue=0.1,
         brakeLocksBackWheel=1, backBrakeLocksBackWheel=1, motorBoomInvokeTime=0.5, boomMax=1),
    dict(retryCount=7, stabiltyCurve="stabiltyCurve3", stabilityCut=0, autoAddQue=0.15,
         brakeLocksBackWheel=1, backBrakeLocksBackWheel=1, motorBoomInvokeTime=0.4, boomMax=1),
    dict(retryCount=8, stabiltyCurve="stabiltyCurve1", stabilityCut=0, autoAddQue=0.1,
         brakeLocksBackWheel=1, backBrakeLocksBackWheel=1, motorBoomInvokeTime=0.9, boomMax=0),
]


def traits(t):
    return ";".join("%s:%s" % (k, v) for k, v in t.items()) + "\n"


def wheel(name, z, bike):
    tyre = circle(WHEEL_RADIUS, 24)
    children = [
        node("rim", components=[renderer(extrude(circle(0.25, 24), 0.115), bike["rim"])]),
        node("hubDisc", components=[renderer(extrude(circle(0.215, 24), 0.12), DARK)]),
        node("hub", components=[renderer(extrude(circle(0.055, 12), 0.16), STEEL)]),
    ]
    for i in range(bike["spokes"]):
        angle = 180.0 * i / bike["spokes"]
        children.append(node("spoke%d" % i, (0, 0, 0), quat_x(angle),
                             [renderer(box((0.125, 0.018, 0.42)), bike["rim"])]))
    return node(name, (0, AXLE_Y, z), components=[renderer(extrude(tyre, 0.11), RUBBER)], children=children)


def fork_axis():
    return (0.0, math.cos(math.radians(RAKE)), -math.sin(math.radians(RAKE)))


def front_fork(bike):
    # The sliders and the front fender move with the wheel; the origin is the front axle.
    legs = [(-0.04, -0.035), (-0.04, 0.035), (0.44, 0.03), (0.44, -0.03)]
    fender = [(0.36, -0.05), (0.4, 0.3), (0.43, 0.28), (0.41, -0.08), (0.39, -0.3), (0.36, -0.28)]
    return node("frontFork", (0, AXLE_Y, FRONT_Z), quat_x(-RAKE),
                [renderer(extrude(legs, 0.2), STEEL)],
                [node("fender", components=[renderer(extrude(fender, 0.13), bike["second"])])])


def prism_collider(profile, width):
    """A convex collider for a y-z outline extruded across x."""
    h = width / 2
    vertices = []
    for x in (-h, h):
        for (y, z) in profile:
            vertices += [x, y, z]
    n = len(profile)
    indices = []
    for i in range(1, n - 1):   # both caps as fans
        indices += [0, i, i + 1, n, n + i + 1, n + i]
    for i in range(n):          # the sides
        j = (i + 1) % n
        indices += [i, j, n + j, i, n + j, n + i]
    return {"type": "MeshCollider", "convex": True, "vertices": r(vertices), "indices": indices}


def swing_arm(bike):
    # Origin at the rear axle, reaching forward to the pivot. The arm comes with its own body:
    # the rear spring has no damper of its own, so the arm's turning is damped instead, which
    # keeps the rear from bouncing on from one bump to the next.
    p = sub(PIVOT, (0, AXLE_Y, BACK_Z))
    arm = [(-0.035, -0.06), (0.035, -0.06), (p[1] + 0.035, p[2]), (p[1] - 0.035, p[2] + 0.02)]
    body = {"type": "Rigidbody", "mass": 1.0, "angularDrag": SWING_ARM_DRAG, "interpolation": "Interpolate",
            "collisionDetection": "Continuous"}
    return node("motorSupport", (0, AXLE_Y, BACK_Z),
                components=[renderer(extrude(arm, 0.2), bike["frame"]), body, prism_collider(arm, 0.2)])


def tank_profile(kind):
    if kind == "round":
        return [(0.86, -0.02), (0.98, 0.04), (1.04, 0.18), (1.02, 0.34), (0.92, 0.4), (0.82, 0.3), (0.8, 0.08)]
    if kind == "slim":
        return [(0.88, -0.04), (0.99, 0.02), (1.05, 0.2), (1.03, 0.36), (0.93, 0.4), (0.85, 0.16)]
    if kind == "big":
        return [(0.8, -0.06), (0.98, -0.02), (1.1, 0.12), (1.1, 0.34), (0.96, 0.44), (0.78, 0.32), (0.74, 0.06)]
    return [(0.88, -0.08), (1.02, 0.0), (1.08, 0.16), (1.04, 0.34), (0.92, 0.42), (0.84, 0.2)]  # sport


def exhausts(bike):
    kind, pipe = bike["exhaust"], STEEL
    parts = []
    if kind == "low":
        parts += [tube("pipeHeader", (0.1, 0.6, 0.22), (0.12, 0.42, 0.0), 0.025, pipe),
                  tube("pipe", (0.12, 0.42, 0.0), (0.14, 0.5, -0.52), 0.025, pipe),
                  tube("muffler", (0.14, 0.5, -0.42), (0.15, 0.56, -0.82), 0.055, DARK),
                  marker("exhaust", (0.15, 0.56, -0.84))]
    elif kind == "high":
        parts += [tube("pipeHeader", (0.1, 0.62, 0.22), (0.13, 0.72, -0.1), 0.025, pipe),
                  tube("muffler", (0.14, 0.74, -0.2), (0.15, 0.86, -0.72), 0.05, bike["second"]),
                  marker("exhaust", (0.15, 0.87, -0.74))]
    elif kind == "twin":
        for side, x in (("L", 0.13), ("R", -0.13)):
            parts += [tube("pipe" + side, (x * 0.7, 0.6, 0.2), (x, 0.7, -0.3), 0.022, pipe),
                      tube("muffler" + side, (x, 0.7, -0.3), (x, 0.8, -0.7), 0.045, DARK)]
        parts.append(marker("exhaust", (0.13, 0.8, -0.72)))
    elif kind == "fat":
        parts += [tube("pipeHeader", (0.1, 0.58, 0.22), (0.14, 0.44, -0.05), 0.03, pipe),
                  tube("muffler", (0.15, 0.46, -0.2), (0.16, 0.58, -0.8), 0.075, STEEL),
                  marker("exhaust", (0.16, 0.58, -0.84))]
    else:  # upswept
        for side, x in (("L", 0.12), ("R", -0.12)):
            parts += [tube("muffler" + side, (x, 0.62, -0.25), (x, 0.92, -0.7), 0.045, STEEL)]
        parts.append(marker("exhaust", (0.12, 0.93, -0.73)))
    return parts


def body_visuals(bike):
    f = bike["frame"]
    top = (0.0, 0.9, -0.1)
    parts = [
        beam("frameTop", HEAD, top, 0.05, f),
        beam("frameDown", (0, 0.98, 0.44), (0, 0.42, 0.24), 0.05, f),
        beam("frameRear", top, PIVOT, 0.05, f),
        beam("frameBottom", (0, 0.42, 0.24), (0, 0.42, -0.06), 0.045, f),
        beam("subframe", top, (0, 0.86, -0.66), 0.035, f),
        beam("backFork", (0.0, 0.5, -0.12), (0.0, 0.42, -0.62), 0.06, DARK, width=0.24),
        node("engine", (0, 0.56, 0.07), components=[renderer(box((0.24, 0.3, 0.32)), STEEL)]),
        node("cylinderHead", (0, 0.78, 0.16), quat_x(-18), [renderer(box((0.2, 0.16, 0.18)), DARK)]),
        node("sump", (0, 0.45, 0.05), components=[renderer(box((0.26, 0.08, 0.36)), DARK)]),
        tube("forkTubeL", add(HEAD, (0.08, 0, 0)), add((0.08, AXLE_Y, FRONT_Z), scale(fork_axis(), 0.42)), 0.022, STEEL),
        tube("forkTubeR", add(HEAD, (-0.08, 0, 0)), add((-0.08, AXLE_Y, FRONT_Z), scale(fork_axis(), 0.42)), 0.022, STEEL),
        node("tripleClamp", add(HEAD, (0, 0.02, 0)), quat_x(-RAKE), [renderer(box((0.22, 0.04, 0.08)), DARK)]),
        crossbar("handlebar", (0, 1.1, 0.4), 0.66, 0.014, DARK),
        crossbar("gripL", GRIP_L, 0.1, 0.02, RUBBER),
        crossbar("gripR", GRIP_R, 0.1, 0.02, RUBBER),
        node("tank", components=[renderer(extrude(tank_profile(bike["tank"]), 0.28), bike["main"])]),
        node("tankStripe", components=[renderer(extrude([(0.95, 0.06), (1.0, 0.1), (0.99, 0.3), (0.94, 0.3)], 0.29),
                                                bike["second"])]),
        node("seat", components=[renderer(extrude([(0.86, 0.0), (0.93, -0.02), (0.94, -0.6), (0.88, -0.66),
                                                   (0.84, -0.6)], 0.22), bike["seat"])]),
        node("sidePanel", components=[renderer(extrude([(0.66, -0.12), (0.86, -0.04), (0.86, -0.42), (0.72, -0.38)],
                                                       0.26), bike["second"])]),
        node("rearFender", components=[renderer(extrude([(0.84, -0.5), (0.88, -0.56), (0.82, -1.02), (0.78, -1.0)],
                                                        0.14), bike["main"])]),
        node("chainGuard", (0.11, 0.45, -0.4), quat_x(8), [renderer(box((0.02, 0.06, 0.5)), DARK)]),
        node("footPegL", add(ANKLE_L, (0.03, -0.05, -0.02)), components=[renderer(box((0.08, 0.025, 0.04)), STEEL)]),
        node("footPegR", add(ANKLE_R, (-0.03, -0.05, -0.02)), components=[renderer(box((0.08, 0.025, 0.04)), STEEL)]),
    ]
    light = bike["headlight"]
    if light == "round":
        parts.append(node("headlight", (0, 0.95, 0.58), quat_x(90), [renderer(cylinder(0.08, 0.06, 16), STEEL)]))
        parts.append(node("headlightLens", (0, 0.95, 0.612), quat_x(90),
                          [renderer(cylinder(0.065, 0.01, 16), (1.0, 0.97, 0.8), "unlit")]))
    elif light == "plate":
        parts.append(node("numberPlate", components=[renderer(extrude([(0.82, 0.56), (1.06, 0.5), (1.04, 0.6),
                                                                       (0.84, 0.66)], 0.24), bike["second"])]))
        parts.append(node("headlightLens", (0, 0.9, 0.64), quat_x(22),
                          [renderer(box((0.1, 0.06, 0.01)), (1.0, 0.97, 0.8), "unlit")]))
    else:  # twin
        for side, x in (("L", 0.05), ("R", -0.05)):
            parts.append(node("headlightLens" + side, (x, 0.93, 0.66), quat_x(90),
                              [renderer(cylinder(0.035, 0.012, 12), (1.0, 0.97, 0.8), "unlit")]))
    if bike["fairing"] == "enduro":
        parts.append(node("fairing", components=[renderer(extrude([(0.78, 0.5), (1.12, 0.48), (1.18, 0.56), (0.84, 0.7)],
                                                                   0.3), bike["main"])]))
        parts.append(node("radiatorShroud", components=[renderer(extrude([(0.62, 0.2), (0.9, 0.32), (0.94, 0.12),
                                                                          (0.7, 0.04)], 0.32), bike["second"])]))
    elif bike["fairing"] == "full":
        parts.append(node("fairing", components=[renderer(extrude([(0.56, 0.3), (0.76, 0.62), (1.06, 0.62), (1.22, 0.48),
                                                                   (1.0, 0.26), (0.7, 0.1)], 0.34), bike["main"])]))
        parts.append(node("windscreen", components=[renderer(extrude([(1.06, 0.5), (1.26, 0.4), (1.22, 0.46), (1.1, 0.56)],
                                                                     0.24), (0.6, 0.75, 0.9, 0.6), "transparent")]))
        parts.append(node("bellyPan", components=[renderer(extrude([(0.4, 0.3), (0.5, 0.38), (0.5, -0.1), (0.4, -0.06)],
                                                                   0.3), bike["second"])]))
    if bike["crashbars"]:
        parts.append(tube("crashBarL", (0.16, 0.9, 0.38), (0.18, 0.5, 0.3), 0.018, STEEL))
        parts.append(tube("crashBarR", (-0.16, 0.9, 0.38), (-0.18, 0.5, 0.3), 0.018, STEEL))
        parts.append(node("skidPlate", (0, 0.4, 0.08), components=[renderer(box((0.28, 0.02, 0.42)), STEEL)]))
    return parts + exhausts(bike)


def body_colliders():
    # The frame's own outline: engine and frame block, seat and tank. Kept inside the wheels'
    # reach so that only the wheels touch on ordinary riding.
    return [
        node("frameCollider", (0, 0.6, 0.04), components=[{"type": "BoxCollider", "size": [0.3, 0.36, 0.56]}]),
        node("seatCollider", (0, 0.9, -0.28), components=[{"type": "BoxCollider", "size": [0.26, 0.14, 0.62]}]),
        node("tankCollider", (0, 0.96, 0.2), components=[{"type": "BoxCollider", "size": [0.28, 0.16, 0.44]}]),
    ]


def rider_mass(name, axis):
    motion = {"xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked"}
    motion[axis] = "Limited"
    joint = {"type": "ConfigurableJoint", "angularXMotion": "Locked", "angularYMotion": "Locked",
             "angularZMotion": "Locked", "linearLimit": {"limit": 0.0}}
    joint.update(motion)
    return node(name, HIPS, components=[
        {"type": "Rigidbody", "mass": 1.0, "inertiaTensor": [0.05, 0.05, 0.05], "angularDrag": 0.05}, joint])


def motorcycle(bike, speed_levels):
    pivot_local = sub(PIVOT, (0, AXLE_Y, BACK_Z))
    markers = [
        marker("frontWheelTransform", (0, AXLE_Y, FRONT_Z)),
        marker("backWheelTransform", (0, AXLE_Y, BACK_Z)),
        marker("frontForkTransform", (0, AXLE_Y, FRONT_Z), quat_x(-RAKE)),
        marker("motorSupportTransform", (0, AXLE_Y, BACK_Z)),
        marker("leftFoot", ANKLE_L), marker("rightFoot", ANKLE_R),
        marker("leftHand", GRIP_L), marker("rightHand", GRIP_R),
        marker("hipsBody", HIPS),
        marker("head", (0, 3.05, 0.55)),
        marker("pitchUp", (0, 0.88, -0.5)),
        marker("pitchDown", (0, 1.1, 0.1)),
        marker("hipsYCloneDown", (0, 0.8, HIPS[2])),
        marker("hipsYCloneUp", (0, 1.06, HIPS[2])),
        marker("hipsZCloneBack", (0, HIPS[1], -0.44)),
        marker("hipsZCloneFront", (0, HIPS[1], 0.04)),
        marker("hipsOrg", HIPS),
        marker("BackDirt", (0, 0.05, BACK_Z - 0.3)),
        marker("FrontDirt", (0, 0.05, FRONT_Z - 0.25)),
    ]
    # The centre of mass moves a little forward and down with each speed step: more power needs
    # more weight on the front to keep the front wheel down.
    for level in range(speed_levels + 1):
        markers.append(marker("center%d" % level, (0, 0.56 - 0.006 * level, 0.1 + 0.012 * level)))
    body = node("motorBody", children=body_colliders() + body_visuals(bike) + markers)
    # The outline of the whole motorcycle, from just above the tyres' ground line to the seat:
    # it meets the ground on a hard landing or when the frame comes down.
    box_trigger = node("motorBox", components=[
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.54, 0], "size": [0.32, 0.84, 2.0]}])
    assert length(sub(pivot_local, (0, 0.13, 0.6))) < 0.01  # the data's swing arm anchor sits at the pivot
    return node(bike["name"], children=[
        body, box_trigger,
        wheel("frontWheel", FRONT_Z, bike), wheel("backWheel", BACK_Z, bike),
        front_fork(bike), swing_arm(bike),
        rider_mass("hipsY", "yMotion"), rider_mass("hipsZ", "zMotion"),
    ])


# ---------------------------------------------------------------- the rider

SUIT = (0.95, 0.85, 0.1)
SUIT_DARK = (0.12, 0.12, 0.15)
SKIN_GLOVE = (0.1, 0.1, 0.1)
HELMET = (0.9, 0.15, 0.1)
VISOR = (0.1, 0.12, 0.2)
BOOT = (0.15, 0.15, 0.15)

# Riding pose (world, motorcycle at the origin): joint centres.
SHOULDER_L, SHOULDER_R = (0.19, 1.44, 0.1), (-0.19, 1.44, 0.1)
ELBOW_L, ELBOW_R = (0.24, 1.2, 0.29), (-0.24, 1.2, 0.29)
HIP_L, HIP_R = (0.1, 0.92, -0.18), (-0.1, 0.92, -0.18)
KNEE_L, KNEE_R = (0.13, 0.8, 0.22), (-0.13, 0.8, 0.22)
SPINE_BASE = (0.0, 1.03, -0.14)
NECK = (0.0, 1.52, 0.17)
HEAD_CENTRE = (0.0, 1.64, 0.22)
LOOK_AT = (0.0, 3.05, 0.55)


def limb_rotation(p0, p1):
    """Rotation about x turning the bone's −y onto the segment p0 → p1."""
    d = sub(p1, p0)
    return quat_x(math.degrees(math.atan2(-d[2], -d[1])))


def head_rotation():
    up = sub(LOOK_AT, HEAD_CENTRE)
    up = scale(up, 1 / length(up))
    f = (-1.0, 0.0, 0.0)
    rx = (up[1] * f[2] - up[2] * f[1], up[2] * f[0] - up[0] * f[2], up[0] * f[1] - up[1] * f[0])
    rx = scale(rx, 1 / length(rx))
    uy = (f[1] * rx[2] - f[2] * rx[1], f[2] * rx[0] - f[0] * rx[2], f[0] * rx[1] - f[1] * rx[0])
    return quat_from_basis(rx, uy, f)


def limb_visual(name, bone_length, radius, color):
    return node(name, (0, -bone_length / 2, 0), components=[renderer(capsule(radius, max(bone_length + radius, 2 * radius + 0.01)),
                                                                      color)])


# name, parent, position, rotation, length (for limbs), collider, mass (riding; the loose body
# has a thousand times as much), limits (lowX, highX, y, z) in degrees. Every bone is kinematic
# while the rider sits on the motorcycle (the ride poses them); the loose body is dynamic.
def rider_bones():
    bones = []

    def limb(name, parent, p0, p1, radius, mass, limits, color):
        q = limb_rotation(p0, p1)
        n = length(sub(p1, p0))
        bones.append(dict(name=name, parent=parent, position=p0, rotation=q, mass=mass,
                          limits=limits,
                          collider={"type": "CapsuleCollider", "radius": radius, "height": max(n + radius, 2 * radius + 0.01),
                                    "direction": "Y", "center": [0, r(-n / 2), 0]},
                          visuals=[limb_visual("mesh", n, radius, color)]))

    bones.append(dict(name="Bip02", parent=None, position=HIPS, rotation=(0, 0, 0, 1), mass=0.011,
                      limits=None, collider={"type": "BoxCollider", "size": [0.32, 0.2, 0.24]},
                      visuals=[node("mesh", components=[renderer(box((0.33, 0.21, 0.25)), SUIT_DARK)])]))
    spine_q = limb_rotation(NECK, SPINE_BASE)  # −y points down the back: +y up the spine
    spine_len = length(sub(NECK, SPINE_BASE))
    bones.append(dict(name="Bip02 Spine", parent="Bip02", position=SPINE_BASE, rotation=spine_q, mass=0.022,
                      limits=(-25, 30, 10, 10),
                      collider={"type": "BoxCollider", "size": [0.34, r(spine_len * 0.9), 0.22],
                                "center": [0, r(spine_len * 0.5), 0]},
                      visuals=[node("torso", (0, spine_len * 0.5, 0), components=[renderer(box((0.36, spine_len * 0.95, 0.24)), SUIT)]),
                               node("stripe", (0, spine_len * 0.5, 0), components=[renderer(box((0.37, 0.07, 0.245)), SUIT_DARK)]),
                               node("chestPlate", (0, spine_len * 0.7, 0.09), components=[renderer(box((0.3, spine_len * 0.4, 0.08)),
                                                                                                    SUIT_DARK)])]))
    hq = head_rotation()
    bones.append(dict(name="Bip02 Head", parent="Bip02 Spine", position=HEAD_CENTRE, rotation=hq, mass=0.005,
                      limits=(-35, 35, 25, 20), anchor=rotate(quat_inv(hq), sub(NECK, HEAD_CENTRE)),
                      collider={"type": "SphereCollider", "radius": 0.15},
                      visuals=[node("helmet", components=[renderer(sphere(0.15), HELMET)]),
                               node("visor", (0.1, 0.01, 0), components=[renderer(box((0.1, 0.07, 0.2)), VISOR)]),
                               node("chinGuard", (0.09, -0.09, 0), components=[renderer(box((0.1, 0.06, 0.16)), HELMET)]),
                               node("peak", (0.12, 0.11, 0), components=[renderer(box((0.14, 0.02, 0.2)), SUIT)])]))
    for side, sh, el, grip, hip, knee, ankle in (("L", SHOULDER_L, ELBOW_L, GRIP_L, HIP_L, KNEE_L, ANKLE_L),
                                                 ("R", SHOULDER_R, ELBOW_R, GRIP_R, HIP_R, KNEE_R, ANKLE_R)):
        limb("Bip02 %s UpperArm" % side, "Bip02 Spine", sh, el, 0.05, 0.0025, (-100, 80, 40, 40), SUIT)
        limb("Bip02 %s Forearm" % side, "Bip02 %s UpperArm" % side, el, grip, 0.042, 0.0016, (-140, 10, 5, 20), SUIT)
        bones.append(dict(name="Bip02 %s Finger1" % side, parent="Bip02 %s Forearm" % side, position=grip,
                          rotation=limb_rotation(el, grip), mass=0.0005, limits=(-45, 45, 20, 20),
                          collider={"type": "BoxCollider", "size": [0.08, 0.1, 0.06], "center": [0, -0.03, 0]},
                          visuals=[node("glove", (0, -0.03, 0), components=[renderer(box((0.085, 0.1, 0.07)), SKIN_GLOVE)])]))
        limb("Bip02 %s Thigh" % side, "Bip02", hip, knee, 0.075, 0.007, (-110, 40, 20, 20), SUIT_DARK)
        limb("Bip02 %s Calf" % side, "Bip02 %s Thigh" % side, knee, ankle, 0.06, 0.004, (-10, 150, 5, 5), SUIT_DARK)
        bones.append(dict(name="Bip02 %s Foot" % side, parent="Bip02 %s Calf" % side, position=ankle,
                          rotation=(0, 0, 0, 1), mass=0.0012, limits=(-35, 35, 10, 10),
                          collider={"type": "BoxCollider", "size": [0.1, 0.1, 0.26], "center": [0, -0.04, 0.06]},
                          visuals=[node("boot", (0, -0.04, 0.06), components=[renderer(box((0.11, 0.11, 0.27)), BOOT)])]))
    return bones


def mass_properties(collider, mass):
    """Centre and diagonal inertia of a solid collider shape."""
    centre = tuple(collider.get("center", (0, 0, 0)))
    kind = collider["type"]
    if kind == "BoxCollider":
        x, y, z = collider["size"]
        return centre, (mass * (y * y + z * z) / 12, mass * (x * x + z * z) / 12, mass * (x * x + y * y) / 12)
    if kind == "SphereCollider":
        i = 0.4 * mass * collider["radius"] ** 2
        return centre, (i, i, i)
    rad, h = collider["radius"], collider["height"]   # capsule along y, as a cylinder
    side = mass * (3 * rad * rad + h * h) / 12
    return centre, (side, 0.5 * mass * rad * rad, side)


def biker():
    """The rag doll as a tree of bones under the pelvis ("Bip02"): moving the pelvis carries the
    whole body, the ride bends legs and arms to the pinned hands and feet, and the joints hold
    the loose body together after a crash."""
    bones = rider_bones()
    by_name = {b["name"]: b for b in bones}

    def local_pose(parent, position, rotation):
        inv = quat_inv(parent["rotation"])
        return rotate(inv, sub(position, parent["position"])), quat_mul(inv, rotation)

    def path(b):
        return b["name"] if not b["parent"] else path(by_name[b["parent"]]) + "/" + b["name"]

    def build(b):
        # Mass properties stated with the body, so that they stay the same whether or not its
        # collider takes part (the limbs' colliders join in when the body comes loose).
        centre, inertia = mass_properties(b["collider"], b["mass"])
        comps = [{"type": "Rigidbody", "mass": b["mass"], "isKinematic": True, "useGravity": False,
                  "interpolation": "Interpolate", "angularDrag": 2.0, "drag": 1.0,
                  "centerOfMass": r(list(centre)), "inertiaTensor": r(list(inertia), 8)}, b["collider"]]
        if b["parent"]:
            lo, hi, ly, lz = b["limits"]
            comps.append({"type": "ConfigurableJoint", "connectedBody": path(by_name[b["parent"]]),
                          "anchor": r(list(b.get("anchor", (0, 0, 0)))),
                          "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked",
                          "angularXMotion": "Limited", "angularYMotion": "Limited", "angularZMotion": "Limited",
                          "lowAngularXLimit": {"limit": lo}, "highAngularXLimit": {"limit": hi},
                          "angularYLimit": {"limit": ly}, "angularZLimit": {"limit": lz}})
        children = list(b["visuals"])
        for c in bones:
            if c["parent"] == b["name"]:
                # The pose copy marks where the child bone sits in the rest pose.
                p, q = local_pose(b, c["position"], c["rotation"])
                children.append(node(c["name"] + "_Copy", p, q))
                children.append(build(c))
        if b["name"] == "Bip02 Spine":
            p, q = local_pose(b, by_name["Bip02 Head"]["position"], by_name["Bip02 Head"]["rotation"])
            children.append(node("headCopy", p, q))
        if b["parent"]:
            p, q = local_pose(by_name[b["parent"]], b["position"], b["rotation"])
        else:
            p, q = b["position"], b["rotation"]
        return node(b["name"], p, q, comps, children)

    return node("biker0", children=[build(by_name["Bip02"])])


# ---------------------------------------------------------------- effects

def particles():
    smoke = {"type": "ParticleSystem", "rate": 18, "lifetime": [0.6, 1.0], "size": [0.08, 0.18], "speed": [0.4, 0.8],
             "startColor": [0.55, 0.55, 0.58, 0.55], "localVelocity": [0, 0.2, -1.0], "randomVelocity": [0.1, 0.1, 0.1],
             "force": [0, 0.6, 0], "colorOverLifetime": [[0, 1, 1, 1, 0.8], [1, 1, 1, 1, 0]], "maxParticles": 60,
             "space": "world", "shape": "cone", "radius": 0.03, "coneAngle": 12, "playOnAwake": False,
             "material": {"kind": "transparent", "color": [1, 1, 1, 1]}}
    flame = {"type": "ParticleSystem", "rate": 90, "lifetime": [0.12, 0.22], "size": [0.12, 0.3], "speed": [3.0, 5.0],
             "startColor": [1.0, 0.55, 0.15, 1.0], "colorOverLifetime": [[0, 1, 1, 0.8, 1], [0.5, 1, 0.5, 0.1, 0.8], [1, 0.6, 0.1, 0.05, 0]],
             "maxParticles": 80, "space": "local", "shape": "cone", "radius": 0.03, "coneAngle": 8,
             "playOnAwake": False, "material": {"kind": "additive", "color": [1, 1, 1, 1]}}
    dirt = {"type": "ParticleSystem", "rate": 40, "lifetime": [0.3, 0.6], "size": [0.04, 0.1], "speed": [2.0, 3.5],
            "startColor": [0.42, 0.32, 0.2, 1.0], "randomVelocity": [0.4, 0.6, 0.4], "force": [0, -9.81, 0],
            "colorOverLifetime": [[0, 1, 1, 1, 1], [1, 1, 1, 1, 0]], "maxParticles": 60, "space": "world",
            "shape": "cone", "radius": 0.05, "coneAngle": 30, "playOnAwake": False,
            "material": {"kind": "transparent", "color": [1, 1, 1, 1]}}
    # The flame points backwards out of the exhaust (its cone runs along +z: turn it round).
    back = (0.0, 1.0, 0.0, 0.0)
    return {
        "motorGas": node("motorGas", components=[smoke]),
        "motorFlamePush": node("motorFlamePush", rotation=back, components=[flame]),
        "frontDirt": node("frontDirt", components=[dirt]),
    }


# ---------------------------------------------------------------- tuning data

def curve(keys):
    return {"keys": [r(list(k), 5) for k in keys]}


CURVES = {
    # Stability torque share by 1 − speed / top speed: little when pulling away, most at speed,
    # where it holds the front up over bumps and off the lips of kickers.
    "stabiltyCurve1": curve([(0.0, 1.0, 0.0, -0.6), (0.6, 0.6, -0.9, -0.9), (1.0, 0.35, -0.4, 0.0)]),
    "stabiltyCurve2": curve([(0.0, 1.0, 0.0, -0.4), (0.5, 0.75, -0.7, -0.7), (1.0, 0.45, -0.6, 0.0)]),
    "stabiltyCurve3": curve([(0.0, 0.9, 0.0, -0.6), (0.7, 0.5, -0.8, -0.8), (1.0, 0.3, -0.3, 0.0)]),
    # Burnt share of the tank by elapsed share of the burn: a strong first kick, then even.
    "flushPushCuve": curve([(0.0, 0.0, 1.6, 1.6), (0.25, 0.34, 1.0, 1.0), (1.0, 1.0, 0.8, 0.8)]),
    # Lean strength by tilt: a soft centre, full strength from about half a g sideways.
    "titleCuve": curve([(0.0, 0.0, 0.0, 0.0), (0.15, 0.12, 1.6, 1.6), (0.55, 1.0, 1.2, 0.0), (1.0, 1.0, 0.0, 0.0)]),
}

# "Motor/data/motorProperty": field, bottom of the scale (row 0), top (row 1), meaning.
PROPERTY = [
    (0, 12.0, 12.0, "angular drag of the frame"),
    (1, 6.0, 6.0, "frame mass, kg"),
    (2, 1.2, 1.2, "wheel mass"),
    (3, 1.5, 1.5, "fork and swing arm mass"),
    (4, 2500.0, 2500.0, "front suspension spring, N/m"),
    (5, 100.0, 100.0, "front suspension damper"),
    (6, 0.0, 0.0, "-"),
    (7, 0.0, 0.0, "-"),
    (8, 3.0, 3.0, "rider mass standing for the vertical weight"),
    (9, 1500.0, 1500.0, "its spring"),
    (10, 100.0, 100.0, "its damper"),
    (11, 3.0, 3.0, "rider mass standing for the fore-aft weight"),
    (12, 1200.0, 1200.0, "its spring"),
    (13, 90.0, 90.0, "its damper"),
    (14, 46.0, 62.0, "wheel spin limit, rad/s (speed)"),
    (15, 0.65, 0.9, "drive torque share (acceleration)"),
    (16, 0.25, 0.35, "back lean on the ground (handling)"),
    (17, 0.2, 0.3, "forward lean on the ground"),
    (18, 0.025, 0.032, "back lean in the air, first"),
    (19, 0.07, 0.095, "back lean in the air, after a second"),
    (20, 0.025, 0.032, "forward lean in the air, first"),
    (21, 0.07, 0.095, "forward lean in the air, after a second"),
    (22, 0.03, 0.045, "brake nose-down share"),
    (23, 2.2, 2.9, "raise lift on the ground"),
    (24, 1.0, 1.5, "raise lift in the air"),
    (25, 0.0, 0.0, "-"),
    (26, 1.0, 1.4, "raise nose-down share in the air"),
    (27, 14.0, 22.0, "top speed for the stability curve, m/s (speed)"),
    (28, 0.05, 0.08, "stability torque (stability)"),
    (29, 3.0, 3.0, "ground press, m/s2"),
    (30, 5.0, 5.0, "spin damping on the ground"),
    (31, 0.05, 0.05, "climb slow-down in the air"),
    (32, -0.03, -0.03, "climb torque in the air (nose up)"),
    (33, 0.0, 0.0, "-"),
    (34, 300.0, 300.0, "raise slider angle, degrees"),
    (35, 0.13, 0.13, "swing arm pivot above the axle (handling)"),
    (36, 0.6, 0.6, "swing arm pivot ahead of the axle"),
    (37, 3000.0, 3000.0, "rear suspension spring, N m/rad"),
    (38, 0.0, 0.0, "fork drag"),
    (39, 4.5, 3.6, "brake strength divisor (handling): smaller brakes harder"),
]


def motor_property():
    assert [p[0] for p in PROPERTY] == list(range(40))
    fmt = lambda v: ("%.4f" % v).rstrip("0").rstrip(".")
    row0 = ";".join(fmt(p[1]) for p in PROPERTY)
    row1 = ";".join(fmt(p[2]) for p in PROPERTY)
    return row0 + "|" + row1 + "\n"


PHYSICS_MATERIALS = {
    # Tyres grip by their own rubber on any ground (the larger friction wins).
    "MotorFrontWheel": {"dynamicFriction": 1.6, "staticFriction": 1.6, "bounciness": 0.0,
                        "frictionCombine": "Maximum", "bounceCombine": "Minimum"},
    "MotorNormal": {"dynamicFriction": 2.0, "staticFriction": 10.0, "bounciness": 0.0,
                    "frictionCombine": "Maximum", "bounceCombine": "Minimum"},
    # The loose rider slides and tumbles rather than sticking.
    "biker": {"dynamicFriction": 0.5, "staticFriction": 0.6, "bounciness": 0.05,
              "frictionCombine": "Average", "bounceCombine": "Average"},
}


# ---------------------------------------------------------------- output

def outputs():
    files = {}

    def put(path, data):
        files[path] = json.dumps(data, indent=1, sort_keys=False) + "\n"

    for i, (bike, levels) in enumerate(zip(BIKES, SPEED_LEVELS)):
        put("Motor/%s.prefab.json" % bike["name"], motorcycle(bike, levels))
        files["Motor/Data/%dTraits.txt" % i] = traits(TRAITS[i])
    put("Biker/biker0.prefab.json", biker())
    for name, n in particles().items():
        put("Motor/MotorParticle/%s.prefab.json" % name, n)
    for name, c in CURVES.items():
        put("Curve/%s.curve.json" % name, c)
    for name, m in PHYSICS_MATERIALS.items():
        put("Scene/Physics/%s.physmat.json" % name, m)
    files["Motor/data/motorProperty.txt"] = motor_property()
    return files


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for rel, text in sorted(outputs().items()):
        path = os.path.normpath(os.path.join(ASSETS, rel))
        old = open(path).read() if os.path.exists(path) else None
        if old == text:
            continue
        stale.append(rel)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
    if check and stale:
        print("out of date (run tools/vehicle/generate.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
