"""Terrains (one per level: ground, sky, sea and the level markers) and the twelve shared
terrain bases (background scenery and the boundary flare)."""
import math

from catalogue import box, cylinder, part, prism, renderer, wedge

GROUND_WIDTH = 8.0
SEA_Y = -3.0
SEA_TOP = SEA_Y + 1.0   # the sea box is 1 unit high, scaled 2 about its centre


def lamp(name, y):
    # A thin box: its first face (four vertices) faces the camera side (+x), and those are the
    # coordinates the signal rewrites.
    return {"name": name, "position": [0.16, y, 0],
            "components": [renderer(box((0.06, 0.6, 0.6)), "signal/lamp")]}


def signal(name):
    return {"name": name, "position": [0, 4.2, 0],
            "components": [renderer(box((0.3, 1.5, 0.8)), "signal/frame")],
            "children": [lamp("shang", 0.35), lamp("xia", -0.35)]}


LAMP_X = -GROUND_WIDTH / 2 - 0.5


def lamp_post(index, base):
    # A pole at the track's far edge, its arm reaching over the track to a glowing head. None
    # of it collides (its names carry no ground marker).
    x, y, z = base
    h = 6.5
    return {"name": "lampPost_%d" % index, "position": [round(x, 3), round(y, 3), round(z, 3)],
            "children": [part("pole", box((0.18, h, 0.18)), "snow/lampPole", (0, h / 2, 0)),
                         part("arm", box((1.6, 0.12, 0.12)), "snow/lampPole", (0.8, h - 0.1, 0)),
                         part("head", box((0.5, 0.18, 0.4)), "snow/lampGlow", (1.5, h - 0.25, 0))]}


def gantry(width):
    h = 5.0
    return [part("postL", box((0.3, h, 0.3)), "signal/frame", (-width / 2, h / 2, 0)),
            part("postR", box((0.3, h, 0.3)), "signal/frame", (width / 2, h / 2, 0)),
            part("banner", box((width, 0.8, 0.15)), "signal/banner", (0, h - 0.4, 0))]


# Per big map: the track's top, its sides, the sky and the water under the gaps (the port's sea,
# the gorge's river, the desert's quicksand). Big maps without their own look yet use the port's.
LOOKS = {
    0: {"road": "port/asphalt", "side": "port/dock", "sky": "port/sky", "water": "port/sea"},
    1: {"road": "gorge/road", "side": "gorge/roadSide", "sky": "snow/sky", "water": "gorge/river"},
    # The desert's gaps fall into quicksand.
    2: {"road": "desert/road", "side": "desert/rock", "sky": "desert/sky", "water": "desert/quicksand"},
    3: {"road": "snow/road", "side": "snow/roadSide", "sky": "snow/sky", "water": "snow/meltwater", "ice": "snow/iceRoad",
        "stretchSky": True},
}


def look(big):
    return LOOKS.get(big, LOOKS[0])


SKY_RADIUS = 450


def sky(centre_z, material, half_length=0.0):
    # The camera must stay inside the sky: with a half length given, a level longer than its
    # sphere stretches it along the track (the camera looks across the track, where the sky
    # stays 450 m away).
    sphere = {"name": "tiankong", "position": [0, 0, centre_z],
              "components": [renderer({"shape": "sphere", "radius": SKY_RADIUS, "segments": 32, "rings": 16}, material)]}
    if half_length > SKY_RADIUS:
        sphere["scale"] = [1, 1, round((half_length + 40) / SKY_RADIUS, 3)]
    return sphere


def sea(z_min, z_max, material):
    # The sea trigger covers the 20 local units behind the sea's origin, so the origin sits at
    # the far end and the scale along z stretches those units over the whole level.
    length = 2 * (z_max - z_min + 80)
    return {"name": "dahai 1", "position": [0, SEA_Y, z_max + 40],
            "scale": [20, 2, round(length / 20, 4)],
            "components": [renderer(box((20, 1, 20)), material)]}


def ground_piece(index, points, material, ice=False):
    # An ice piece's name carries "bingmian": the level builder gives it the ice's physics material.
    return {"name": ("dimian_bingmian_%d" if ice else "dimian_%d") % index,
            "components": [renderer({"shape": "groundStrip", "points": [[y, z] for z, y in points],
                                     "width": GROUND_WIDTH, "uvTile": 4}, material)]}


def ground_side(index, points, depth, material):
    top = [[y, z] for z, y in points]
    bottom = [[depth, z] for z, _ in reversed(points)]
    return {"name": "dimianSide_%d" % index, "position": [0, -0.02, 0],
            "components": [renderer({"shape": "extrude", "profile": top + bottom, "width": GROUND_WIDTH - 0.02},
                                    material)]}


def trestle(index, points, depth):
    """A timber trestle under a plank deck: a fascia beam along the deck's edge, bents of posts
    down to the water, cross bracing on the far side. Named so that none of it collides."""
    parts = [{"name": "trestleBeam_%d" % index, "position": [0, -0.02, 0],
              "components": [renderer({"shape": "extrude", "width": GROUND_WIDTH + 0.3,
                                       "profile": [[y, z] for z, y in points] + [[y - 0.7, z] for z, y in reversed(points)]},
                                      "gorge/timber")]}]
    z0, z1 = points[0][0], points[-1][0]
    bents = max(1, int((z1 - z0) / 5))
    for b in range(bents + 1):
        z = z0 + 0.4 + (z1 - z0 - 0.8) * b / bents
        top = _height(points, z) - 0.7
        for side in (-1, 1):
            parts.append(part("trestlePost_%d_%d_%d" % (index, b, side + 1), box((0.4, top - depth, 0.4)), "gorge/timber",
                              (side * (GROUND_WIDTH / 2 - 0.4), round((top + depth) / 2, 3), round(z, 3))))
        if b < bents:
            zn = z0 + 0.4 + (z1 - z0 - 0.8) * (b + 1) / bents
            span, rise = zn - z, top - depth
            angle = math.degrees(math.atan2(rise, span)) * (1 if b % 2 else -1)
            parts.append(part("trestleBrace_%d_%d" % (index, b), box((0.2, 0.25, round(math.hypot(span, rise), 3))), "gorge/timber",
                              (-(GROUND_WIDTH / 2 - 0.2), round((top + depth) / 2, 3), round((z + zn) / 2, 3)), (round(angle, 3), 0, 0)))
    return {"name": "trestle_%d" % index, "children": parts}


def _height(points, z):
    for (za, ya), (zb, yb) in zip(points, points[1:]):
        if za <= z <= zb:
            return ya + (yb - ya) * (z - za) / (zb - za)
    return points[-1][1]


def marker(name, position, children=None):
    m = {"name": name, "position": [round(v, 4) for v in position]}
    if children:
        m["children"] = children
    return m


# Terrain bases: per theme a set of background pieces along the far side (negative x), from
# behind the start to beyond the longest level. Themes other than the port stand on a floor just
# below the ground pieces' sides, so the track reads as a raised causeway over the land.
BASE_THEMES = {0: "port", 1: "port", 2: "port", 3: "gorge", 4: "gorge", 5: "gorge",
               6: "desert", 7: "desert", 8: "desert", 9: "snow", 10: "snow", 11: "snow"}
SCENERY_Z = (-150.0, 1300.0)
FLOOR_Y = SEA_Y - 3.5

# Materials of the background scenery: name: (kind, colour 0..1, texture or None).
BASE_MATERIALS = {
    "gorge/cliff": ("lit", [0.56, 0.43, 0.33, 1], "Texture/rockGrain"),
    "gorge/cliffRed": ("lit", [0.62, 0.37, 0.25, 1], "Texture/rockGrain"),
    "gorge/cliffFar": ("lit", [0.6, 0.52, 0.44, 1], "Texture/rockGrain"),
    "gorge/meadow": ("lit", [0.34, 0.44, 0.2, 1], "Texture/foliage"),
    "gorge/river": ("transparent", [0.18, 0.38, 0.4, 0.85], None),
    "gorge/bark": ("lit", [0.36, 0.25, 0.16, 1], "Texture/daoju2"),
    "gorge/leaves": ("lit", [0.26, 0.46, 0.18, 1], "Texture/foliage"),
    "gorge/leavesAutumn": ("lit", [0.66, 0.44, 0.16, 1], "Texture/foliage"),
    "gorge/pine": ("lit", [0.15, 0.32, 0.17, 1], "Texture/foliage"),
    "gorge/timber": ("lit", [0.52, 0.37, 0.22, 1], "Texture/daoju2"),
    "gorge/roof": ("lit", [0.32, 0.25, 0.2, 1], "Texture/daoju2"),
    "desert/sand": ("lit", [0.87, 0.72, 0.5, 1], "Texture/sandRipples"),
    "desert/duneLight": ("lit", [0.93, 0.79, 0.56, 1], "Texture/sandRipples"),
    "desert/duneShade": ("lit", [0.8, 0.62, 0.42, 1], "Texture/sandRipples"),
    "desert/mesa": ("lit", [0.72, 0.43, 0.28, 1], "Texture/rockGrain"),
    "desert/caprock": ("lit", [0.5, 0.32, 0.24, 1], "Texture/rockGrain"),
    "desert/ruin": ("lit", [0.86, 0.75, 0.57, 1], "Texture/sandstone"),
    "desert/boulder": ("lit", [0.62, 0.46, 0.35, 1], "Texture/rockGrain"),
    "desert/quicksand": ("lit", [0.72, 0.56, 0.38, 1], "Texture/sandRipples"),
    "snow/snow": ("lit", [0.93, 0.95, 0.98, 1], "Texture/snowCrust"),
    "snow/rock": ("lit", [0.42, 0.45, 0.5, 1], "Texture/rockGrain"),
    "snow/ice": ("lit", [0.68, 0.85, 0.95, 1], "Texture/iceCracks"),
    "snow/iceSheet": ("transparent", [0.7, 0.86, 0.96, 0.75], None),
    "snow/pine": ("lit", [0.12, 0.27, 0.19, 1], "Texture/foliage"),
    "snow/bark": ("lit", [0.3, 0.22, 0.16, 1], "Texture/daoju2"),
    "snow/timber": ("lit", [0.46, 0.33, 0.21, 1], "Texture/daoju2"),
    "snow/window": ("unlit", [1.0, 0.78, 0.42, 1], None),
    "snow/lampPole": ("lit", [0.22, 0.23, 0.26, 1], None),
    "snow/lampGlow": ("unlit", [1.0, 0.86, 0.6, 1], None),
}


def base_template(number):
    rng = _Random(1000 + number)
    children = []
    SCENERY[BASE_THEMES[number]](rng, number, children)
    bounds = {"name": "bounds", "position": [0, 0, 0],
              "children": [{"name": "flare", "position": [-60, 60, 400], "active": False,
                            "components": [{"type": "LensFlare", "brightness": 0.8, "color": [1, 0.4, 0.3, 1]}]}]}
    children.append(bounds)
    return {"name": "base_%d" % number, "children": children}


def _port(rng, number, children):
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


# ---- shape helpers -------------------------------------------------------------------------
# Extruded profiles show their outline to the chase camera (their caps face +x), so the
# scenery's silhouettes are drawn as [z, y] outlines.

def ridge_line(length, low, high, step, rng):
    """A jagged top edge from z = -length/2 to +length/2, heights between low and high."""
    n = max(2, int(length / step))
    return [(-length / 2 + length * k / n, rng.uniform(low, high)) for k in range(n + 1)]


def solid(top, bottom):
    """The outline under a top edge (rising z) down to the height bottom."""
    return [(top[0][0], bottom)] + top + [(top[-1][0], bottom)]


def cap_above(top, line, rng):
    """Outlines of the parts of a top edge that stand above a height (snow caps); the lower edge
    is ragged but stays inside the shape."""
    caps, run = [], []
    for (z0, y0), (z1, y1) in zip(top, top[1:]):
        if y0 >= line and not run:
            run = [(z0, line), (z0, y0)]
        if (y0 >= line) != (y1 >= line):
            zc = z0 + (z1 - z0) * (line - y0) / (y1 - y0)
            if y0 < line:
                run = [(zc, line)]
            else:
                caps.append(_ragged(run + [(zc, line)], line, rng))
                run = []
        if run and y1 >= line:
            run.append((z1, y1))
    if len(run) > 2:
        caps.append(_ragged(run + [(run[-1][0], line)], line, rng))
    return [c for c in caps if max(z for z, _ in c) - min(z for z, _ in c) > 1.0]


def _ragged(outline, line, rng):
    # outline runs from its lower left corner over the top to its lower right corner. The top
    # is lifted a little so the cap's upper faces cover the rock's instead of flickering with
    # them; the bottom edge back is drawn as tongues just below the line.
    z0, z1 = outline[0][0], outline[-1][0]
    top = [outline[0]] + [(z, y + 0.3) for z, y in outline[1:-1]] + [outline[-1]]
    tongues = int((z1 - z0) / 4)
    back = [(z1 - (z1 - z0) * (k + 0.5) / (tongues + 1), line - rng.uniform(0.5, 2.0)) for k in range(tongues)]
    return top + back


def dune(length, height, rng):
    """A rounded dune outline: a long windward slope and a steeper slip face."""
    crest = rng.uniform(0.55, 0.7)
    top = []
    for k in range(13):
        t = k / 12
        s = t / crest if t <= crest else 1 + (t - crest) / (1 - crest)
        y = height * (math.sin(s * math.pi / 2) ** 2 if s <= 1 else math.cos((s - 1) * math.pi / 2) ** 1.5)
        top.append((-length / 2 + length * t, y))
    return solid(top, -1.0)


def dune_row(prefix, x, heights, lengths, widths, material, rng, children):
    """Overlapping dunes along the whole scenery around x, each turned a little; a dune's near
    end never comes closer to the track than x = -9."""
    z, k = SCENERY_Z[0] + rng.uniform(0, 30), 0
    while z < SCENERY_Z[1]:
        length, height, width = rng.uniform(*lengths), rng.uniform(*heights), rng.uniform(*widths)
        yaw = rng.uniform(-12, 12)
        a = math.radians(yaw)
        reach = width / 2 * math.cos(a) + length / 2 * abs(math.sin(a))
        children.append(part("%s_%d" % (prefix, k), prism(dune(length, height, rng), width), material,
                             (min(x + rng.uniform(-4, 4), -9 - reach), FLOOR_Y, z), (0, yaw, 0)))
        z += length * rng.uniform(0.55, 0.9)
        k += 1


def cone(name, radius, height, material, position):
    """A cone as thin triangular fins turned about the upright axis: side-on it shows the
    triangle, at an angle the fins in front of it shade its flanks."""
    outline = [(-radius, -height / 2), (radius, -height / 2), (0, height / 2)]
    fin = prism(outline, radius * 0.15)
    p = part(name, fin, material, position)
    p["children"] = [part("%sFin%d" % (name, k), fin, material, (0, 0, 0), (0, 60 * k, 0)) for k in (1, 2)]
    return p


def boulder(name, size, material, position, yaw):
    # A coarse sphere squashed to the size: faceted like broken rock.
    p = part(name, {"shape": "sphere", "radius": 0.5, "segments": 7, "rings": 4}, material, position, (0, yaw, 0))
    p["scale"] = [round(v, 3) for v in size]
    return p


def pine(name, x, z, height, rng, materials, children):
    bark, needles = materials
    children.append(part(name + "Trunk", cylinder(0.25 + height * 0.015, height * 0.35, 6), bark,
                         (x, FLOOR_Y + height * 0.175, z)))
    for t in range(3):
        h = height * (0.5 - 0.1 * t)
        r = height * (0.22 - 0.05 * t) * rng.uniform(0.9, 1.1)
        children.append(cone("%sTier%d" % (name, t), r, h, needles, (x, FLOOR_Y + height * (0.2 + 0.22 * t) + h / 2, z)))


def leafy_tree(name, x, z, height, rng, leaves, children):
    children.append(part(name + "Trunk", cylinder(0.3, height * 0.6, 6), "gorge/bark", (x, FLOOR_Y + height * 0.3, z)))
    for c in range(rng.randint(2, 3)):
        r = height * rng.uniform(0.18, 0.26)
        children.append(part("%sCrown%d" % (name, c), {"shape": "sphere", "radius": round(r, 3), "segments": 8, "rings": 5},
                             leaves, (x + rng.uniform(-1, 1), FLOOR_Y + height * rng.uniform(0.62, 0.8),
                                      z + rng.uniform(-1.5, 1.5))))


def floor(material):
    return part("floor", box((900, 1, 2000)), material, (-200, FLOOR_Y - 0.5, 500))


def cliff_wall(prefix, x, depth, low, high, seg, rng, materials, children, gaps=0.0):
    """A row of overlapping cliff segments along the whole scenery; gaps is the chance a
    segment is left out (the wall behind shows through)."""
    z, i = SCENERY_Z[0], 0
    while z < SCENERY_Z[1]:
        length = rng.uniform(*seg)
        if rng.next() >= gaps:
            top = ridge_line(length, low, high, rng.uniform(5, 9), rng)
            children.append(part("%s_%d" % (prefix, i), prism(solid(top, FLOOR_Y - 1), depth), rng.choice(materials),
                                 (x + rng.uniform(-3, 3), 0, z + length / 2)))
        z += length * rng.uniform(0.8, 0.95)
        i += 1


# ---- gorge: rock walls, wooden structures, trees ----------------------------------------

def _gorge(rng, number, children):
    children.append(floor("gorge/meadow"))
    children.append(part("river", box((6, 0.4, 2000)), "gorge/river", (-37, FLOOR_Y + 0.1, 500)))
    cliff_wall("farWall", -88, 30, 10, 24, (60, 110), rng, ("gorge/cliffFar",), children)
    cliff_wall("nearWall", -50, 20, 3, 12, (35, 70), rng, ("gorge/cliff", "gorge/cliffRed"), children, gaps=0.3)
    groves = {3: 0.55, 4: 0.45, 5: 0.8}[number]
    leaves = ("gorge/leaves", "gorge/leaves", "gorge/leavesAutumn")
    z, i = SCENERY_Z[0], 0
    while z < SCENERY_Z[1]:
        roll = rng.next()
        if roll < groves:
            for t in range(rng.randint(3, 7)):
                x, tz, h = rng.uniform(-32, -17), z + rng.uniform(-8, 8), rng.uniform(8, 13)
                if rng.next() < 0.4:
                    pine("pine_%d_%d" % (i, t), x, tz, h, rng, ("gorge/bark", "gorge/pine"), children)
                else:
                    leafy_tree("tree_%d_%d" % (i, t), x, tz, h, rng, rng.choice(leaves), children)
            z += rng.uniform(20, 40)
        elif roll < groves + (1 - groves) * 0.5:
            _trestle("trestle_%d" % i, rng.uniform(-24, -16), z, rng.uniform(9, 14), rng.randint(4, 8), children)
            z += rng.uniform(45, 70)
        else:
            _cabin("cabin_%d" % i, rng.uniform(-26, -16), z, rng, ("gorge/timber", "gorge/roof"), children)
            z += rng.uniform(25, 40)
        i += 1


def _trestle(name, x, z, height, bays, children):
    """A timber trestle along the gorge: bents of posts, a deck and cross bracing in each bay."""
    bay = 5.0
    top = FLOOR_Y + height
    children.append(part(name + "Deck", box((2.6, 0.6, bay * bays + 1)), "gorge/timber", (x, top + 0.3, z + bay * bays / 2)))
    angle = math.degrees(math.atan2(height, bay))
    brace = math.hypot(height, bay)
    for b in range(bays + 1):
        bz = z + b * bay
        for side in (-1, 1):
            children.append(part("%sPost%d_%d" % (name, b, side + 1), box((0.35, height, 0.35)), "gorge/timber",
                                 (x + side * 1.1, FLOOR_Y + height / 2, bz)))
        if b < bays:
            children.append(part("%sBrace%d" % (name, b), box((0.2, 0.22, brace)), "gorge/timber",
                                 (x + 1.3, FLOOR_Y + height / 2, bz + bay / 2), (-angle if b % 2 else angle, 0, 0)))


def _cabin(name, x, z, rng, materials, children, windows=False):
    # Raised on posts above the floor so that it stands clear of the track's edge.
    wall, roof = materials
    w, h, l = rng.uniform(5, 7), rng.uniform(3.5, 4.5), rng.uniform(6, 9)
    stilts = rng.uniform(4.5, 6)
    children.append(part(name, box((w, h, l)), wall, (x, FLOOR_Y + stilts + h / 2, z)))
    children.append(part(name + "Roof", wedge((l + 0.6, 1.8, w + 0.8)), roof,
                         (x, FLOOR_Y + stilts + h + 0.9, z), (0, -90, 0)))   # sloping down towards the camera
    for k in range(4):
        px, pz = x + (w / 2 - 0.3) * (1 if k % 2 else -1), z + (l / 2 - 0.3) * (1 if k // 2 else -1)
        children.append(part("%sPost%d" % (name, k), box((0.4, stilts, 0.4)), wall, (px, FLOOR_Y + stilts / 2, pz)))
    if windows:
        for k, dz in enumerate((-l / 4, l / 4)):
            children.append(part("%sWindow%d" % (name, k), box((0.05, 1.0, 1.2)), "snow/window",
                                 (x + w / 2 + 0.03, FLOOR_Y + stilts + h * 0.55, z + dz)))


# ---- desert: dunes, rocks, ruins -----------------------------------------------------------

def _desert(rng, number, children):
    children.append(floor("desert/sand"))
    z, i = SCENERY_Z[0], 0
    while z < SCENERY_Z[1]:
        length, height = rng.uniform(60, 120), rng.uniform(12, 24)
        # A mesa: steep flanks up to a flat top under a darker cap rock.
        a, b = -length / 2 + rng.uniform(3, 8), length / 2 - rng.uniform(3, 8)
        top = [(-length / 2, FLOOR_Y), (a, FLOOR_Y + height), (b, FLOOR_Y + height), (length / 2, FLOOR_Y)]
        x = -90 + rng.uniform(-6, 6)
        children.append(part("mesa_%d" % i, prism(solid(top, FLOOR_Y - 1), 30), "desert/mesa", (x, 0, z + length / 2)))
        cap = [(a - 1.0, FLOOR_Y + height - 3), (a, FLOOR_Y + height + 0.4), (b, FLOOR_Y + height + 0.4),
               (b + 1.0, FLOOR_Y + height - 3)]
        children.append(part("caprock_%d" % i, prism(cap, 31), "desert/caprock", (x, 0, z + length / 2)))
        z += length + rng.uniform(-20, 40)
        i += 1
    for row, (x0, heights, lengths, mat) in enumerate(((-62, (9, 17), (50, 90), "desert/duneShade"),
                                                       (-40, (5, 11), (35, 65), "desert/duneLight"),
                                                       (-24, (3, 7), (25, 45), "desert/sand"))):
        dune_row("dune_%d" % row, x0, heights, lengths, (18, 30), mat, rng, children)
    z, i = SCENERY_Z[0], 0
    ruins = {6: 0.45, 7: 0.6, 8: 0.4}[number]
    while z < SCENERY_Z[1]:
        if rng.next() < ruins:
            rng.choice((_ruin_wall, _colonnade, _arch))("ruin_%d" % i, rng.uniform(-30, -14), z, rng, children)
        else:
            for b in range(rng.randint(2, 5)):
                s = rng.uniform(1.5, 5)
                children.append(boulder("rock_%d_%d" % (i, b), (s * rng.uniform(1, 1.6), s * rng.uniform(0.6, 1), s), "desert/boulder",
                                        (rng.uniform(-34, -12), FLOOR_Y + s * 0.3, z + rng.uniform(-6, 6)), rng.uniform(0, 180)))
        z += rng.uniform(30, 60)
        i += 1


def _ruin_wall(name, x, z, rng, children):
    # A wall broken down to uneven courses, with fallen blocks at its foot.
    for k in range(rng.randint(3, 6)):
        h = rng.uniform(2, 9)
        children.append(part("%sWall%d" % (name, k), box((1.4, h, 3.0)), "desert/ruin", (x, FLOOR_Y + h / 2, z + k * 3.0)))
    for k in range(rng.randint(1, 3)):
        children.append(part("%sBlock%d" % (name, k), box((1.2, 0.9, 1.5)), "desert/ruin",
                             (x + rng.uniform(1.5, 4), FLOOR_Y + 0.45, z + rng.uniform(0, 12)), (0, rng.uniform(0, 90), 0)))


def _colonnade(name, x, z, rng, children):
    children.append(part(name + "Plinth", box((5, 1, 22)), "desert/ruin", (x, FLOOR_Y + 0.5, z + 9)))
    for k in range(5):
        h = 9 if rng.next() < 0.6 else rng.uniform(2, 6)   # some columns stand whole, some broken
        children.append(part("%sColumn%d" % (name, k), cylinder(0.7, h, 10), "desert/ruin", (x, FLOOR_Y + 1 + h / 2, z + k * 4.5)))
        if h == 9:
            children.append(part("%sCapital%d" % (name, k), box((1.8, 0.6, 1.8)), "desert/ruin", (x, FLOOR_Y + 10.3, z + k * 4.5)))
    children.append(part(name + "Fallen", cylinder(0.7, 7, 10), "desert/ruin", (x + 3.5, FLOOR_Y + 0.7, z + 12), (90, 20, 0)))


def _arch(name, x, z, rng, children):
    span, h = rng.uniform(5, 8), rng.uniform(7, 10)
    for k, dz in enumerate((0, span + 1.6)):
        children.append(part("%sPier%d" % (name, k), box((2, h, 1.6)), "desert/ruin", (x, FLOOR_Y + h / 2, z + dz)))
    children.append(part(name + "Lintel", box((2, 1.4, span + 3.6)), "desert/ruin", (x, FLOOR_Y + h + 0.7, z + span / 2 + 0.8)))


# ---- snow mountain: snow, ice, pines -------------------------------------------------------

def _snow(rng, number, children):
    children.append(floor("snow/snow"))
    z, i = SCENERY_Z[0], 0
    while z < SCENERY_Z[1]:
        length, height = rng.uniform(80, 150), rng.uniform(18, 34)
        peak = rng.uniform(-0.2, 0.2) * length
        top = [(-length / 2, FLOOR_Y), (-length / 4 + peak / 2, FLOOR_Y + height * rng.uniform(0.35, 0.6)),
               (peak, FLOOR_Y + height), (length / 4 + peak / 2, FLOOR_Y + height * rng.uniform(0.35, 0.6)),
               (length / 2, FLOOR_Y)]
        x = -120 + rng.uniform(-8, 8)
        children.append(part("mountain_%d" % i, prism(solid(top, FLOOR_Y - 1), 40), "snow/rock", (x, 0, z + length / 2)))
        for c, cap in enumerate(cap_above(top, FLOOR_Y + height * rng.uniform(0.55, 0.7), rng)):
            children.append(part("snowCap_%d_%d" % (i, c), prism(cap, 42), "snow/snow", (x, 0, z + length / 2)))
        z += length * rng.uniform(0.5, 0.8)
        i += 1
    dune_row("drift", -52, (6, 14), (40, 80), (25, 25), "snow/snow", rng, children)
    z, i = SCENERY_Z[0], 0
    while z < SCENERY_Z[1]:
        roll = rng.next()
        if roll < 0.6:
            for t in range(rng.randint(3, 7)):
                pine("pine_%d_%d" % (i, t), rng.uniform(-36, -16), z + rng.uniform(-10, 10), rng.uniform(8, 14), rng,
                     ("snow/bark", "snow/pine"), children)
            z += rng.uniform(22, 40)
        elif roll < 0.8:
            _ice_field("ice_%d" % i, rng.uniform(-30, -18), z, rng, children)
            z += rng.uniform(30, 45)
        else:
            _cabin("cabin_%d" % i, rng.uniform(-26, -16), z, rng, ("snow/timber", "snow/snow"), children, windows=number == 10)
            z += rng.uniform(25, 40)
        i += 1


def _ice_field(name, x, z, rng, children):
    # A frozen pond with ice slabs pushed up at its edge.
    children.append(part(name + "Pond", box((12, 0.3, 20)), "snow/iceSheet", (x, FLOOR_Y + 0.15, z)))
    for k in range(rng.randint(3, 6)):
        h = rng.uniform(2, 6)
        children.append(part("%sSlab%d" % (name, k), box((rng.uniform(1, 2.5), h, rng.uniform(1.5, 3.5))), "snow/ice",
                             (x - rng.uniform(2, 6), FLOOR_Y + h / 2 - 0.3, z + rng.uniform(-9, 9)),
                             (rng.uniform(-20, 20), rng.uniform(0, 90), rng.uniform(-15, 15))))


SCENERY = {"port": _port, "gorge": _gorge, "desert": _desert, "snow": _snow}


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
