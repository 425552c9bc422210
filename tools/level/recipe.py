"""A level recipe (content/levels/motorB_S.json) turned into the level description text, the
terrain template and the ground light-map pieces.

Recipe fields:
  name        "motor0_3"
  ground      list of pieces, each a list of [z, y] points; gaps between pieces are open
              (water at the port)
  start, end  z of the start and of the goal (standing on the ground there)
  checkpoints list of z
  coins       list of [z, height above the ground (over a gap: above the line across it)]
  teach       {"brake": z, "handle": z, "titl": z, "nitro": z}
  objects     list of [code, z, options]; options: "y" (height of the object's centre,
              default resting on the ground), "x", "yaw" (degrees about y), "pitch" (degrees
              about x), "scale" [x, y, z], "params" (record name parameters), "variant"
  sea         true where water lies under the track (the port's sea, the gorge's river); the
              ground must then stay above the water's surface (terrain.SEA_TOP)
  trestles    indices of ground pieces that are timber trestles (a plank deck on posts)
  ice         indices of ground pieces that are ice (the snow mountain: slippery under the wheels)
  wind        list of [z start, z end, "+" tail wind or "-" head wind]
  smoke       list of [x, y, z] chimney spots
  lamps       spacing in metres of lamp posts along the far side of the track (night levels)
"""
import math

import catalogue
import terrain


def fmt(v):
    v = round(float(v), 4)
    if v == 0:
        v = 0.0
    s = ("%.4f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


def quat_from_euler(pitch, yaw):
    # Rotation about x by pitch, then about y by yaw (degrees): q = qy * qx.
    px, py = math.radians(pitch) / 2, math.radians(yaw) / 2
    qx = (math.sin(px), 0.0, 0.0, math.cos(px))
    qy = (0.0, math.sin(py), 0.0, math.cos(py))
    x = qy[3] * qx[0] + qy[0] * qx[3] + qy[1] * qx[2] - qy[2] * qx[1]
    y = qy[3] * qx[1] - qy[0] * qx[2] + qy[1] * qx[3] + qy[2] * qx[0]
    z = qy[3] * qx[2] + qy[0] * qx[1] - qy[1] * qx[0] + qy[2] * qx[3]
    w = qy[3] * qx[3] - qy[0] * qx[0] - qy[1] * qx[1] - qy[2] * qx[2]
    return (x, y, z, w)


class Level:
    def __init__(self, recipe):
        self.recipe = recipe
        self.name = recipe["name"]
        big, small = self.name[len("motor"):].split("_")
        self.big, self.small = int(big), int(small)
        self.pieces = recipe["ground"]
        for p in self.pieces:
            if any(b[0] <= a[0] for a, b in zip(p, p[1:])):
                raise ValueError("%s: ground points must rise in z" % self.name)
        if recipe.get("sea"):
            z, y = min((q for p in self.pieces for q in p), key=lambda q: q[1])
            if y <= terrain.SEA_TOP:
                raise ValueError("%s: the ground at z %.1f (y %.2f) lies under the water's surface (y %.1f): a ride "
                                 "there drowns" % (self.name, z, y, terrain.SEA_TOP))

    def ground_y(self, z):
        for p in self.pieces:
            if p[0][0] <= z <= p[-1][0]:
                for (z0, y0), (z1, y1) in zip(p, p[1:]):
                    if z0 <= z <= z1:
                        return y0 + (y1 - y0) * (z - z0) / (z1 - z0)
        raise ValueError("%s: z %.2f is over a gap in the ground" % (self.name, z))

    def span_y(self, z):
        """The ground height, or over a gap the line between the two piece ends."""
        for a, b in zip(self.pieces, self.pieces[1:]):
            (z0, y0), (z1, y1) = a[-1], b[0]
            if z0 < z < z1:
                return y0 + (y1 - y0) * (z - z0) / (z1 - z0)
        return self.ground_y(z)

    def z_range(self):
        return self.pieces[0][0][0], self.pieces[-1][-1][0]

    # ---- level description -----------------------------------------------------------------
    def records(self):
        """(record name, [groups]) in file order; each group a list of 10 numbers (the light-map
        part is added by the packer)."""
        grouped = {}
        order = []
        for entry in self.recipe.get("objects", []):
            code, z = entry[0], entry[1]
            opts = entry[2] if len(entry) > 2 else {}
            base, template = catalogue.object_template(code)
            name = base + "".join("|" + fmt(p) for p in opts.get("params", []))
            size = catalogue.render_size(code)
            scale = opts.get("scale", [1, 1, 1])
            pitch, yaw = opts.get("pitch", 0), opts.get("yaw", 0)
            y = opts["y"] if "y" in opts else self.ground_y(z) + size[1] * scale[1] / 2
            q = quat_from_euler(pitch, yaw)
            group = [opts.get("x", 0), y, z, q[0], q[1], q[2], q[3], scale[0], scale[1], scale[2]]
            if name not in grouped:
                grouped[name] = (template, [])
                order.append(name)
            grouped[name][1].append(group)
        return [(name, grouped[name][0], grouped[name][1]) for name in order]

    # ---- terrain -----------------------------------------------------------------------------
    def terrain(self):
        r = self.recipe
        z_min, z_max = self.z_range()
        children = []
        look = terrain.look(self.big)
        trestles, ice = set(r.get("trestles", [])), set(r.get("ice", []))
        if ice and "ice" not in look:
            raise ValueError("%s: big map %d has no ice" % (self.name, self.big))

        def top(i):
            return "gorge/deck" if i in trestles else look["ice"] if i in ice else look["road"]
        ground = {"name": "dimian", "children": [terrain.ground_piece(i, p, top(i), i in ice) for i, p in enumerate(self.pieces)]}
        children.append(ground)
        for i, p in enumerate(self.pieces):
            if i in trestles:
                children.append(terrain.trestle(i, p, terrain.SEA_Y - 3))
            else:
                children.append(terrain.ground_side(i, p, terrain.SEA_Y - 3, look["side"]))
        children.append(terrain.sky((z_min + z_max) / 2, look["sky"], (z_max - z_min) / 2 if look.get("stretchSky") else 0.0))
        if r.get("sea"):
            children.append(terrain.sea(z_min, z_max, look["water"]))
        start_z, end_z = r["start"], r["end"]
        children.append(terrain.marker("start", (0, self.ground_y(start_z), start_z),
                                       terrain.gantry(6.0) + [terrain.signal("startLight")]))
        children.append(terrain.marker("end", (0, self.ground_y(end_z), end_z), terrain.gantry(6.0)))
        for i, z in enumerate(r.get("checkpoints", [])):
            children.append(terrain.marker("sign_%d" % i, (0, self.ground_y(z), z),
                                           terrain.gantry(5.0) + [terrain.signal("checkLight")]))
        for z, h in r.get("coins", []):
            children.append(terrain.marker("coin", (0, self.span_y(z) + h, z)))
        names = {"brake": "brakeTrigger", "handle": "handleTrigger", "titl": "titlTrigger", "nitro": "notirTrigger"}
        for lesson, z in r.get("teach", {}).items():
            children.append(terrain.marker(names[lesson], (0, self.ground_y(z), z)))
        for z0, z1, sign in r.get("wind", []):
            y0 = self.span_y(z0)
            children.append(terrain.marker("wind", (0, y0, z0), [
                terrain.marker("gust%swindStart" % sign, (0, 0, 0)),
                terrain.marker("gust%swindEnd" % sign, (0, self.span_y(z1) - y0, z1 - z0))]))
        if r.get("lamps"):
            children.append(self.lamp_posts(r["lamps"]))
        for i, (x, y, z) in enumerate(r.get("smoke", [])):
            children.append(terrain.marker("houseSmoke", (x, y, z)))
        return {"name": self.name, "children": children}

    def lamp_posts(self, spacing):
        """Posts on the far edge of the track with a glowing head over it, where there is ground
        (the night rig's lamps light the track at the same spacing)."""
        posts = []
        z0, z1 = self.z_range()
        z = 0.0
        while z < z1:
            try:
                y = self.ground_y(z)
            except ValueError:
                z += 5   # over a gap: the next post stands on the far side
                continue
            posts.append(terrain.lamp_post(len(posts), (terrain.LAMP_X, y, z)))
            z += spacing
        return {"name": "lampPosts", "children": posts}

    def ground_areas(self):
        """Per ground piece: (length along the track, width) in metres."""
        out = []
        for p in self.pieces:
            length = sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(p, p[1:]))
            out.append((length, terrain.GROUND_WIDTH))
        return out
