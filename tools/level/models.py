"""Shared scene models: light rigs, the coin, the chimney smoke, the trigger templates and physics
materials."""
from catalogue import cylinder, renderer

# Per terrain base: sun direction (degrees about x, y), sun colour and intensity, lamps along
# the track (night bases) as (x, y, z, colour, range).
LIGHT_RIGS = {
    0: {"sun": (38, -60), "color": [1.0, 0.82, 0.6, 1], "intensity": 1.05, "lamps": []},
    1: {"sun": (55, -35), "color": [1.0, 0.98, 0.92, 1], "intensity": 1.1, "lamps": []},
    2: {"sun": (30, -40), "color": [0.45, 0.55, 0.8, 1], "intensity": 0.5,
        "lamps": [(4, 7, z, [1.0, 0.8, 0.5, 1], 22) for z in range(0, 600, 40)]},
    # Gorge: a low amber sun into the haze, a clear noon, a green-shaded forest gorge.
    3: {"sun": (22, -50), "color": [1.0, 0.72, 0.48, 1], "intensity": 1.0, "lamps": []},
    4: {"sun": (58, -30), "color": [1.0, 0.97, 0.9, 1], "intensity": 1.12, "lamps": []},
    5: {"sun": (48, -55), "color": [0.86, 0.92, 0.8, 1], "intensity": 0.95, "lamps": []},
    # Desert: a hard white-gold sun; at dusk (7) a red sun on the horizon and torches along the way.
    6: {"sun": (62, -40), "color": [1.0, 0.93, 0.78, 1], "intensity": 1.2, "lamps": []},
    7: {"sun": (24, -65), "color": [1.0, 0.64, 0.4, 1], "intensity": 1.05,
        "lamps": [(4, 5, z, [1.0, 0.55, 0.25, 1], 16) for z in range(20, 600, 60)]},
    8: {"sun": (50, -25), "color": [1.0, 0.9, 0.74, 1], "intensity": 1.15, "lamps": []},
    # Snow mountain: a pale, high winter sun; a blue moonlit night with warm lamps; bright glare.
    9: {"sun": (34, -45), "color": [0.92, 0.95, 1.0, 1], "intensity": 1.05, "lamps": []},
    # The night's lamps hang over the track from the posts of its levels (every 40 m, heads at
    # x -3); high enough to light the track at the heights its levels climb to.
    10: {"sun": (40, -35), "color": [0.5, 0.6, 0.85, 1], "intensity": 0.45,
         "lamps": [(-3, 9, z, [1.0, 0.82, 0.55, 1], 26) for z in range(0, 1320, 40)]},
    11: {"sun": (45, -60), "color": [1.0, 0.98, 0.95, 1], "intensity": 1.15, "lamps": []},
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
                 "components": [renderer(cylinder(0.45, 0.08, 24), "coin/gold"),
                                {"type": "Animation", "clips": ["Scene/Anim/CoinModelAnimation"],
                                 "playAutomatically": False}]},
                {"name": "pickUp", "active": False,
                 "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.4, "rate": 0,
                                 "lifetime": [0.3, 0.6], "size": [0.15, 0.3], "speed": [2, 4],
                                 "startColor": [1, 0.85, 0.3, 1], "shape": "sphere", "radius": 0.3,
                                 "maxParticles": 40, "material": "Scene/Materials/coin/spark"}]}]}


# Clips of level objects: the coin's bob while the motorcycle is near, the bounce pad's kick.
CLIPS = {
    "CoinModelAnimation": {"name": "CoinModelAnimation", "wrapMode": "once", "curves": [
        {"path": "", "type": "Transform", "property": "localPosition.y", "keys": [[0, 0], [0.4, 0.15], [0.8, 0]]}]},
    "bounce": {"name": "bounce", "wrapMode": "once", "curves": [
        {"path": "", "type": "Transform", "property": "localPosition.y", "keys": [[0, 0.17], [0.06, 0.42], [0.2, 0.17]],
         "tangents": "linear"}]},
}


def trigger_box(name):
    # A unit box scaled across (x) and along (z); triggers stretch its height to their reach,
    # the solid walls at the start and the goal keep its 60 m.
    return {"name": name, "scale": [10, 60, 1],
            "components": [{"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": True}]}


def glow(name, colour):
    return {"name": name, "components": [{"type": "LensFlare", "brightness": 0.5, "color": colour, "size": 0.12}]}


GLOWS = {"RedFlare": [1.0, 0.2, 0.12, 1], "GreenFlare": [0.25, 1.0, 0.3, 1]}

def particles(name, settings, material):
    ps = {"type": "ParticleSystem", "material": "Scene/Materials/" + material}
    ps.update(settings)
    return {"name": name, "components": [ps]}


GORGE_WIND = {"looping": True, "playOnAwake": True, "rate": 140, "lifetime": [1.2, 1.8], "size": [0.08, 0.3],
              "speed": 0, "startColor": [0.78, 0.66, 0.46, 0.7], "randomVelocity": [0.8, 1.2, 3],
              "randomForce": [1.0, 0.8, 1.5], "space": "world", "shape": "box", "boxSize": [14, 5, 4],
              "colorOverLifetime": [[0, 1, 1, 1, 0], [0.2, 1, 1, 1, 1], [0.8, 1, 1, 1, 1], [1, 1, 1, 1, 0]],
              "maxParticles": 300}

DESERT_WIND = dict(GORGE_WIND, rate=220, lifetime=[0.8, 1.4], size=[0.05, 0.18], startColor=[0.93, 0.8, 0.58, 0.65],
                   randomVelocity=[0.6, 0.5, 3], boxSize=[14, 2.5, 4], maxParticles=360)

# Effects of the level objects: burning drums, breaking plates, bombs, fan wind.
EFFECTS = {
    "Fire": ({"looping": True, "rate": [30, 40], "lifetime": [0.5, 0.8], "size": [0.5, 0.9], "speed": [0.5, 1.2],
              "startColor": [1, 0.6, 0.2, 1], "force": [0, 0.8, 0], "shape": "sphere", "radius": 0.3,
              "colorOverLifetime": [[0, 1, 0.8, 0.3, 1], [1, 0.6, 0.1, 0, 0]], "maxParticles": 60}, "huoyan"),
    "muban": ({"looping": False, "duration": 0.3, "rate": 120, "lifetime": [0.6, 1.2], "size": [0.2, 0.5],
               "speed": [3, 6], "startColor": [0.6, 0.42, 0.25, 1], "force": [0, -9, 0], "shape": "box",
               "boxSize": [2, 0.2, 3], "maxParticles": 60, "playOnAwake": False}, "effect/splinter"),
    "yanwu": ({"looping": False, "duration": 0.5, "rate": 60, "lifetime": [1, 2], "size": [1, 2.5], "speed": [0.5, 1.5],
               "startColor": [0.55, 0.52, 0.5, 0.7], "shape": "sphere", "radius": 1, "maxParticles": 50,
               "colorOverLifetime": [[0, 1, 1, 1, 0.7], [1, 1, 1, 1, 0]], "playOnAwake": False}, "effect/smoke"),
    "explosion": ({"looping": False, "duration": 0.25, "rate": 400, "lifetime": [0.4, 0.9], "size": [1, 2.5],
                   "speed": [5, 12], "startColor": [1, 0.7, 0.25, 1], "shape": "sphere", "radius": 0.5,
                   "colorOverLifetime": [[0, 1, 1, 0.6, 1], [0.5, 1, 0.35, 0.05, 0.8], [1, 0.2, 0.2, 0.2, 0]],
                   "maxParticles": 120, "playOnAwake": False}, "huoyan"),
    # The gorge's wind zones: dust and torn leaves driven along the track, from behind (forward)
    # or from ahead; shown and played by their zone.
    "forwardGorgeWind": (dict(GORGE_WIND, worldVelocity=[0, -1.2, 14]), "effect/dust"),
    "negativeGorgeWind": (dict(GORGE_WIND, worldVelocity=[0, -1.2, -14]), "effect/dust"),
    # The desert's wind zones: sand blown low along the track.
    "forwardDesertWind": (dict(DESERT_WIND, worldVelocity=[0, -0.6, 16]), "effect/sand"),
    "negativeDesertWind": (dict(DESERT_WIND, worldVelocity=[0, -0.6, -16]), "effect/sand"),
    "feng": ({"looping": True, "rate": 30, "lifetime": 0.8, "size": [0.15, 0.3], "speed": 13,
              "startColor": [1, 1, 1, 0.35], "shape": "cone", "coneAngle": 12, "maxParticles": 60}, "effect/wind"),
}


def smoke():
    """Chimney smoke: the builder draws each chimney's start size, speed and lifetime and plays
    it. The emitter sits on a child turned so that its cone points up, because the builder
    places the template's root unrotated."""
    plume = particles("smokePlume", {
        "looping": True, "playOnAwake": False, "rate": 6, "lifetime": [2, 5], "size": [0.8, 1.4], "speed": [1, 4],
        "startColor": [0.82, 0.82, 0.85, 0.6], "shape": "cone", "coneAngle": 10, "radius": 0.2,
        "force": [0, 0.2, -0.35], "space": "world", "maxParticles": 40,
        "colorOverLifetime": [[0, 1, 1, 1, 0], [0.15, 1, 1, 1, 0.6], [1, 1, 1, 1, 0]]}, "effect/smoke")
    plume["euler"] = [-90, 0, 0]
    return {"name": "smoke", "children": [plume]}


PHYSICS_MATERIALS = {
    # Ground and scenery: grippy, no bounce.
    "Physics/sceneNormal": {"dynamicFriction": 0.8, "staticFriction": 0.9, "bounciness": 0,
                            "frictionCombine": "Average", "bounceCombine": "Average"},
    # Converted obstacles: a little slicker, so a wheel slides off a drum or a car roof.
    # The snow mountain's ice: the wheels take it where they touch it (see Wheel), so its own
    # low friction is what they grip with.
    "Physics/ice": {"dynamicFriction": 0.09, "staticFriction": 0.12, "bounciness": 0,
                    "frictionCombine": "Minimum", "bounceCombine": "Average"},
    "Collider/sceneMaterial": {"dynamicFriction": 0.55, "staticFriction": 0.6, "bounciness": 0.05,
                               "frictionCombine": "Average", "bounceCombine": "Average"},
}
