"""Skill, hit, projectile, ground and buff effects the battle tables name: skeleton descriptors
whose figure is a small shared picture (flash, bolt, slash, ring, sparks) in the skill's colour."""
import json
import math
import random

from . import draw as d
from .base import paths_of, seed_of

HUES = 12
ART = "skill/common/art"
# Column pairs (json, atlas) of each table and the kind of effect they hold.
COLUMNS = {
    "skill_model": [("json_shifa", "atlas_shifa", "cast"), ("json_dandao", "atlas_dandao", "bolt"),
                    ("json_shouji", "atlas_shouji", "hit"), ("ground_json_shouji", "ground_atlas_shouji", "ground"),
                    ("ground_json_chixu", "ground_atlas_chixu", "lasting"),
                    ("ground_json_chixushouji", "ground_atlas_chixushouji", "hit"),
                    ("json_xiaoshi", "atlas_xiaoshi", "cast")],
    "model": [("death_json", "death_atlas", "blood"), ("mp_json_1", "mp_atlas_1", "cast"),
              ("mp_json_2", "mp_atlas_2", "lasting")],
    "buff_view": [("json", "atlas", "sparks")],
    "map_effect_sound": [("effect_json", "effect_atlas", "bolt")],
}
SIZES = {"cast": 64, "bolt": 48, "hit": 56, "ground": 64, "lasting": 64, "sparks": 48, "blood": 48}


def picture(kind, hue):
    s = SIZES[kind]
    w, h = (s * 2, s // 2) if kind == "bolt" else (s, s)
    surf, ctx = d.canvas(w, h)
    col = d.hsv(hue / HUES, 0.75, 1.0) if kind != "blood" else (0.7, 0.05, 0.05)
    light = d.lighter(col, 0.6)
    rng = random.Random(seed_of("effect", kind, hue))
    if kind == "cast":
        for r, a in ((0.48, 0.35), (0.36, 0.6), (0.2, 0.95)):
            ctx.arc(w / 2, h / 2, s * r, 0, 2 * math.pi)
            ctx.set_source_rgba(*(light if r < 0.3 else col), a)
            ctx.fill()
        d.star(ctx, w / 2, h / 2, s * 0.46, points=8, inner=0.3)
        ctx.set_source_rgba(*light, 0.8)
        ctx.fill()
    elif kind == "bolt":
        ctx.move_to(4, h / 2)
        for i in range(1, 8):
            ctx.line_to(4 + i * (w - 8) / 7, h / 2 + (rng.random() - 0.5) * h * 0.7 * (i < 7))
        ctx.set_line_cap(1)
        ctx.set_source_rgba(*col, 0.6)
        ctx.set_line_width(h * 0.45)
        ctx.stroke_preserve()
        ctx.set_source_rgba(*light, 1)
        ctx.set_line_width(h * 0.15)
        ctx.stroke()
        ctx.arc(w - h / 2, h / 2, h * 0.42, 0, 2 * math.pi)
        ctx.set_source_rgba(*light, 1)
        ctx.fill()
    elif kind == "hit":
        d.star(ctx, w / 2, h / 2, s * 0.48, points=6, inner=0.35, turn=rng.random())
        ctx.set_source_rgba(*col, 0.85)
        ctx.fill()
        ctx.set_line_cap(1)
        ctx.set_line_width(s * 0.08)
        ctx.set_source_rgba(*light, 1)
        ctx.move_to(s * 0.15, s * 0.85)
        ctx.line_to(s * 0.85, s * 0.15)
        ctx.stroke()
    elif kind in ("ground", "lasting"):
        for r, a in ((0.46, 0.9), (0.32, 0.5)):
            ctx.arc(w / 2, h / 2, s * r, 0, 2 * math.pi)
            ctx.set_line_width(s * 0.07)
            ctx.set_source_rgba(*col, a)
            ctx.stroke()
        if kind == "lasting":
            ctx.arc(w / 2, h / 2, s * 0.3, 0, 2 * math.pi)
            ctx.set_source_rgba(*col, 0.3)
            ctx.fill()
    else:  # sparks and blood: a few dots
        for _ in range(9):
            x, y, r = rng.random() * w * 0.8 + w * 0.1, rng.random() * h * 0.8 + h * 0.1, s * (0.04 + rng.random() * 0.06)
            ctx.arc(x, y, r, 0, 2 * math.pi)
            ctx.set_source_rgba(*(col if rng.random() < 0.6 else light), 0.9)
            ctx.fill()
    return d.png(surf), (w, h)


def clip_poses(kind):
    if kind == "bolt":
        return 0.6, True, [[0, 0, 0, 0, 1, 1, 1], [0.3, 0, 0, 0, 1.1, 0.9, 1], [0.6, 0, 0, 0, 1, 1, 1]]
    if kind == "cast":
        return 0.6, False, [[0, 0, 0, 0, 0.4, 0.4, 1], [0.3, 0, 0, 40, 1.2, 1.2, 0.9], [0.6, 0, 0, 80, 1.4, 1.4, 0]]
    if kind == "hit":
        return 0.4, False, [[0, 0, 0, 0, 0.5, 0.5, 1], [0.15, 0, 0, 15, 1.2, 1.2, 1], [0.4, 0, 0, 30, 1.3, 1.3, 0]]
    if kind == "ground":
        return 0.8, False, [[0, 0, 0, 0, 0.3, 0.12, 1], [0.8, 0, 0, 0, 1.6, 0.6, 0]]
    if kind == "lasting":
        return 1.0, True, [[0, 0, 0, 0, 1.2, 0.45, 0.9], [0.5, 0, 0, 0, 1.35, 0.5, 0.6], [1.0, 0, 0, 0, 1.2, 0.45, 0.9]]
    if kind == "blood":
        return 0.8, False, [[0, 0, 0, 0, 0.5, 0.5, 1], [0.8, 0, -10, 0, 1.4, 1.1, 0]]
    return 1.0, True, [[0, 0, 0, 0, 1, 1, 1], [0.5, 0, 12, 0, 1, 1, 0.7], [1.0, 0, 0, 0, 1, 1, 1]]


def descriptor(image, size, kind):
    secs, loop, poses = clip_poses(kind)
    anims = {f"texiao0{i}": {"duration": secs, "loop": loop, "poses": poses} for i in range(1, 7)}
    anims["animation"] = {"duration": secs, "loop": loop, "poses": poses}
    body = {"animations": anims, "figure": {"image": image, "size": list(size),
                                             "anchor": [size[0] / 2, size[1] / 2] if kind != "bolt" else
                                             [size[0] * 0.8, size[1] / 2]}}
    return json.dumps(body, sort_keys=True, separators=(",", ":")) + "\n"


def effect_files(tables):
    """(json, atlas, kind, colour seed) for every effect a table names, each once."""
    seen = {}
    for table, cols in COLUMNS.items():
        for row in tables.rows(table):
            owner = row.get("model_id") or row.get("id") or ""
            for jcol, acol, kind in cols:
                jsons, atlases = paths_of(row.get(jcol, "")), paths_of(row.get(acol, ""))
                for i, j in enumerate(jsons):
                    if j not in seen:
                        seen[j] = (atlases[i] if i < len(atlases) else "", kind, seed_of("fx", owner, j))
                for a in atlases[len(jsons):]:
                    seen.setdefault(a.rsplit(".", 1)[0] + ".json", (a, kind, seed_of("fx", owner, a)))
    return [(j, a, k, s) for j, (a, k, s) in sorted(seen.items())]


def make(tables, out):
    made = {}
    for json_path, atlas, kind, seed in effect_files(tables):
        hue = seed % HUES
        image = f"{ART}/{kind}_{hue:02d}.png"
        if image not in made:
            data, size = picture(kind, hue)
            out.put(image, data)
            made[image] = size
        if not out.has(json_path):
            out.put(json_path, descriptor(image, made[image], kind))
        if atlas and not out.has(atlas):
            out.put(atlas, image.rsplit("/", 1)[-1] + "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n")
