#!/usr/bin/env python3
"""Generates the level content from content/levels/*.json into assets/:

  Scene/DecomposeScene/txt/motorB_S.txt             level description
  Scene/DecomposeScene/prefabs/scene/motorB_S.*      terrain
  Scene/DecomposeScene/prefabs/scene/base_N.*        terrain bases
  Scene/DecomposeScene/prefabs/daoju/daoju/*         object templates
  Scene/Collider/*                                   collision templates
  Scene/Anim/*                                       clips of the coin and the level objects
  Scene/Materials/*                                  materials
  Scene/LightMap/Ground/B_S_txt.txt                  ground light-map pieces

  levelgen.py [--root DIR]          write everything
  levelgen.py --check [--root DIR]  exit 1 (listing the files) when a file would change
"""
import argparse
import glob
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalogue  # noqa: E402
import lightmap_atlas  # noqa: E402
import models  # noqa: E402
import textures  # noqa: E402
import terrain  # noqa: E402
from recipe import Level, fmt  # noqa: E402

# Terrain base of each level (big map rows, small maps 0..14); the teaching level uses 0.
MAP_INDEX = [
    [0, 1, 2, 0, 1, 0, 1, 2, 2, 0, 1, 0, 1, 2, 2],
    [3, 4, 5, 3, 3, 5, 3, 4, 4, 5, 4, 3, 5, 4, 5],
    [6, 8, 6, 7, 8, 8, 6, 8, 7, 7, 6, 7, 6, 7, 8],
    [9, 10, 9, 11, 10, 11, 9, 10, 11, 9, 10, 9, 11, 10, 11],
]


def map_index(big, small):
    return MAP_INDEX[big][small] if 0 <= big < 4 and 0 <= small < 15 else 0


def dump_json(obj):
    return json.dumps(obj, indent=1, sort_keys=False) + "\n"


def generate(source_root):
    """Returns {relative path under assets/: text or bytes}."""
    out = {}
    scene = "Scene/DecomposeScene/"
    clash = set(catalogue.MATERIALS) & set(terrain.BASE_MATERIALS)
    if clash:
        raise ValueError("materials defined twice: %s" % ", ".join(sorted(clash)))
    for name, (kind, colour, texture) in sorted({**catalogue.MATERIALS, **terrain.BASE_MATERIALS}.items()):
        mat = {"kind": kind, "color": colour}
        if texture:
            mat["texture"] = texture
        if name.endswith("/sky"):
            mat["doubleSided"] = True
        out["Scene/Materials/%s.mat.json" % name] = dump_json(mat)
    templates = {}
    for code in sorted(list(catalogue.OBJECTS) + list(catalogue.ASSEMBLIES)):
        base, tpl = catalogue.object_template(code)
        templates[base] = tpl
        out[scene + "prefabs/daoju/daoju/%s.prefab.json" % base] = dump_json(tpl)
    out[scene + "prefabs/daoju/teshu/shuiniguan.prefab.json"] = dump_json(catalogue.cut_away_pipe(1.6, 8.0))
    for name in catalogue.ALL_COLLIDER_TEMPLATES:
        out["Scene/Collider/%s.prefab.json" % name] = dump_json(catalogue.collider_template(name))
    for name, png in textures.all_textures().items():
        out["Texture/%s.png" % name] = png
    for name, mat in sorted(models.PHYSICS_MATERIALS.items()):
        out["Scene/%s.physmat.json" % name] = dump_json(mat)
    for n in sorted(models.LIGHT_RIGS):
        out["Scene/Light/%d.prefab.json" % n] = dump_json(models.light_rig(n))
    out["Scene/Model/gold.prefab.json"] = dump_json(models.coin())
    out["Scene/Model/smoke.prefab.json"] = dump_json(models.smoke())
    for name, clip in sorted({**models.CLIPS, **catalogue.CLIPS}.items()):
        out["Scene/Anim/%s.clip.json" % name] = dump_json(clip)
    for name, (settings, material) in sorted(models.EFFECTS.items()):
        out["Scene/Particle/%s.prefab.json" % name] = dump_json(models.particles(name, settings, material))
    for name, colour in sorted(models.GLOWS.items()):
        out["Scene/Particle/%s.prefab.json" % name] = dump_json(models.glow(name, colour))
    out["Scene/Model/baseCubeTrigger.prefab.json"] = dump_json(models.trigger_box("baseCubeTrigger"))
    out["Scene/Model/basePipeTrigger.prefab.json"] = dump_json(models.trigger_box("basePipeTrigger"))
    for n in sorted(terrain.BASE_THEMES):
        out[scene + "prefabs/scene/base_%d.prefab.json" % n] = dump_json(terrain.base_template(n))

    levels = []
    for path in sorted(glob.glob(os.path.join(source_root, "content/levels/motor*.json"))):
        with open(path) as f:
            levels.append(Level(json.load(f)))

    by_base = {}
    for lv in levels:
        by_base.setdefault(map_index(lv.big, lv.small), []).append(lv)
    for base, group in sorted(by_base.items()):
        items = []
        level_records = {}
        for lv in group:
            recs = lv.records()
            level_records[lv.name] = recs
            for name, tpl, groups in recs:
                if not (catalogue.has_root_renderer(tpl) and "cf" not in name.split("|")[0]):
                    continue
                code = name.split("_")[0]
                size = catalogue.render_size(code)
                for i, g in enumerate(groups):
                    side = lightmap_atlas.object_side(size, g[7:10])
                    items.append(((lv.name, name, i), side, side))
            for i, (length, _) in enumerate(lv.ground_areas()):
                w, h = lightmap_atlas.ground_rect(length)
                items.append(((lv.name, "dimian", i), w, h))
        placed = lightmap_atlas.pack(items)
        for lv in group:
            text = ""
            for name, tpl, groups in level_records[lv.name]:
                values = []
                for i, g in enumerate(groups):
                    values += g
                    if (lv.name, name, i) in placed:
                        values += list(placed[(lv.name, name, i)])
                text += name + ":" + "".join(fmt(v) + ";" for v in values) + "^"
            out[scene + "txt/%s.txt" % lv.name] = text
            out[scene + "prefabs/scene/%s.prefab.json" % lv.name] = dump_json(lv.terrain())
            pieces = [placed[(lv.name, "dimian", i)] for i in range(len(lv.pieces))]
            out["Scene/LightMap/Ground/%d_%d_txt.txt" % (lv.big, lv.small)] = "".join(
                ":".join([str(p[0])] + [fmt(v) for v in p[1:]]) + ";" for p in pieces)
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="Generate level content from content/levels.")
    ap.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")), help="repository root")
    ap.add_argument("--check", action="store_true", help="report files that regenerating would change")
    args = ap.parse_args()
    try:
        files = generate(args.root)
    except (ValueError, KeyError, lightmap_atlas.AtlasFull) as e:
        print("levelgen: %s" % e, file=sys.stderr)
        return 2
    changed = []
    for rel, text in sorted(files.items()):
        path = os.path.join(args.root, "assets", rel)
        data = text if isinstance(text, bytes) else text.encode()
        old = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                old = f.read()
        if old == data:
            continue
        changed.append(rel)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    if args.check and changed:
        print("levelgen: regenerating would change:\n  " + "\n  ".join(changed), file=sys.stderr)
        return 1
    if not args.check:
        print("levelgen: %d files, %d written" % (len(files), len(changed)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
