"""Shared scene models: light rigs, the coin, the trigger templates and physics materials."""
from catalogue import cylinder, renderer

# Per terrain base: sun direction (degrees about x, y), sun colour and intensity, lamps along
# the track (night bases) as (x, y, z, colour, range).
LIGHT_RIGS = {
    0: {"sun": (38, -60), "color": [1.0, 0.82, 0.6, 1], "intensity": 1.05, "lamps": []},
    1: {"sun": (55, -35), "color": [1.0, 0.98, 0.92, 1], "intensity": 1.1, "lamps": []},
    2: {"sun": (30, -40), "color": [0.45, 0.55, 0.8, 1], "intensity": 0.5,
        "lamps": [(4, 7, z, [1.0, 0.8, 0.5, 1], 22) for z in range(0, 600, 40)]},
}


def light_rig(number):
    rig = LIGHT_RIGS[number]
    children = [{"name": "sun", "euler": [rig["sun"][0], rig["sun"][1], 0],
                 "components": [{"type": "Light", "kind": "directional", "color": rig["color"],
                                 "intensity": rig["intensity"]}]}]
    for i, (x, y, z, colour, reach) in enumerate(rig["lamps"]):
        children.append({"name": "lamp_%d" % i, "position": [x, y, z],
                         "components": [{"type": "Light", "kind": "point", "color": colour, "intensity": 1.2,
                                         "range": reach}]})
    return {"name": "light_%d" % number, "children": children}


def coin():
    return {"name": "gold",
            "components": [{"type": "Coin", "gold": "goldModel", "particle": "pickUp"},
                           {"type": "SphereCollider", "radius": 0.7, "isTrigger": True}],
            "children": [
                {"name": "goldModel", "euler": [0, 0, 90],
                 "components": [renderer(cylinder(0.45, 0.08, 24), "coin/gold")]},
                {"name": "pickUp", "active": False,
                 "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.4, "rate": 0,
                                 "lifetime": [0.3, 0.6], "size": [0.15, 0.3], "speed": [2, 4],
                                 "startColor": [1, 0.85, 0.3, 1], "shape": "sphere", "radius": 0.3,
                                 "maxParticles": 40, "material": "Scene/Materials/coin/spark"}]}]}


def trigger_box(name):
    # A unit box scaled across (x) and along (z); triggers stretch its height to their reach,
    # the solid walls at the start and the goal keep its 60 m.
    return {"name": name, "scale": [10, 60, 1],
            "components": [{"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": True}]}


def glow(name, colour):
    return {"name": name, "components": [{"type": "LensFlare", "brightness": 0.5, "color": colour, "size": 0.12}]}


GLOWS = {"RedFlare": [1.0, 0.2, 0.12, 1], "GreenFlare": [0.25, 1.0, 0.3, 1]}

PHYSICS_MATERIALS = {
    # Ground and scenery: grippy, no bounce.
    "Physics/sceneNormal": {"dynamicFriction": 0.8, "staticFriction": 0.9, "bounciness": 0,
                            "frictionCombine": "Average", "bounceCombine": "Average"},
    # Converted obstacles: a little slicker, so a wheel slides off a drum or a car roof.
    "Collider/sceneMaterial": {"dynamicFriction": 0.55, "staticFriction": 0.6, "bounciness": 0.05,
                               "frictionCombine": "Average", "bounceCombine": "Average"},
}
