"""Battle backdrops by stage family, and a plain picture for any other file a table names."""
import math
import random

from . import draw as d
from .base import RES, paths_of, seed_of
from .draw import badge

STAGE_FAMILIES = {
    # prefix: (sky top, sky bottom, ground, what stands on the horizon)
    "wq": ((0.45, 0.58, 0.75), (0.78, 0.80, 0.78), (0.43, 0.37, 0.31), "houses"),
    "jy": ((0.30, 0.45, 0.55), (0.70, 0.72, 0.62), (0.32, 0.42, 0.26), "trees"),
    "jyz": ((0.22, 0.30, 0.38), (0.55, 0.58, 0.55), (0.34, 0.36, 0.30), "fences"),
    "fmc": ((0.50, 0.35, 0.30), (0.85, 0.62, 0.45), (0.45, 0.33, 0.25), "factory"),
    "glq": ((0.25, 0.28, 0.38), (0.60, 0.58, 0.62), (0.36, 0.34, 0.36), "towers"),
    "jt": ((0.40, 0.50, 0.62), (0.75, 0.75, 0.72), (0.30, 0.30, 0.32), "cars"),
    "mc": ((0.55, 0.62, 0.70), (0.88, 0.85, 0.70), (0.50, 0.45, 0.28), "barns"),
    "nc": ((0.45, 0.60, 0.70), (0.85, 0.86, 0.72), (0.40, 0.48, 0.25), "barns"),
    "wdbl": ((0.15, 0.18, 0.30), (0.40, 0.38, 0.48), (0.25, 0.24, 0.28), "towers"),
    "zdz": ((0.35, 0.22, 0.22), (0.70, 0.45, 0.35), (0.35, 0.28, 0.24), "factory"),
    "default": ((0.35, 0.40, 0.45), (0.62, 0.62, 0.62), (0.37, 0.35, 0.33), "houses"),
}
PICTURE_COLUMNS = {
    "battle": ["map"], "map_sound": ["map"], "map_effect_sound": ["map"],
}
# Other pictures the tables name, drawn as a plain badge when no maker has drawn them.
OTHER_COLUMNS = {
    "activity_new_levelup": ["icon"], "activity_week": ["gift_icon"], "campaign": ["icon"],
    "challenge_config": ["icon"], "function": ["images"], "hero_get_way": ["icon"], "mail": ["icon"],
    "misc": ["value"], "mission": ["icon"], "monster_boss": ["skill_icon"], "shop_config": ["shop_icon", "shop_image",
                                                                                          "shop_change"],
    "skill": ["skill_icon"], "summon": ["name_pic"], "trial": ["icon"],
    "trial_config": ["card_icon", "icon", "name_bg", "text_icon"], "world_boss": ["pic_address"],
}


def backdrop(name, w=320, h=180, k=4):
    stem = name.rsplit("/", 1)[-1].rsplit(".", 1)[0]
    prefix, _, wave = stem.partition("_")
    sky_top, sky_bottom, ground, skyline = STAGE_FAMILIES.get(prefix, STAGE_FAMILIES["default"])
    rng = random.Random(seed_of("stage", stem))
    # Drawn at the size the fight shows it (the whole screen), so it is copied, not scaled.
    surf, ctx = d.canvas(w * k, h * k)
    ctx.scale(k, k)
    horizon = h * 0.42
    # Sky in four flat bands.
    for i in range(4):
        k = i / 3
        ctx.set_source_rgb(*(a + (b - a) * k for a, b in zip(sky_top, sky_bottom)))
        ctx.rectangle(0, horizon * i / 4, w, horizon / 4 + 1)
        ctx.fill()
    far = d.darker(sky_bottom, 0.55)
    x = -10
    while x < w:
        bw = rng.uniform(18, 46)
        if skyline in ("houses", "barns"):
            bh = rng.uniform(16, 34)
            ctx.rectangle(x, horizon - bh, bw, bh + 2)
            d.polygon(ctx, [(x - 3, horizon - bh), (x + bw / 2, horizon - bh - bw * 0.4), (x + bw + 3, horizon - bh)])
        elif skyline == "trees":
            r = rng.uniform(8, 16)
            ctx.arc(x + r, horizon - r, r, 0, 2 * math.pi)
            ctx.rectangle(x + r - 2, horizon - r, 4, r + 2)
            bw = r * 2 + rng.uniform(0, 8)
        elif skyline in ("towers", "factory"):
            bh = rng.uniform(30, 70)
            ctx.rectangle(x, horizon - bh, bw * 0.7, bh + 2)
            if skyline == "factory" and rng.random() < 0.5:
                ctx.rectangle(x + bw * 0.5, horizon - bh - 25, 6, 25)
        elif skyline == "cars":
            ctx.rectangle(x, horizon - 10, bw * 0.8, 10)
            ctx.rectangle(x + bw * 0.15, horizon - 17, bw * 0.45, 8)
        else:  # fences
            for k in range(int(bw // 8)):
                ctx.rectangle(x + k * 8, horizon - 14, 3, 16)
            ctx.rectangle(x, horizon - 11, bw, 2)
        x += bw + rng.uniform(2, 14)
    ctx.set_source_rgb(*far)
    ctx.fill()
    # Ground: the lanes the fight stands on, with a few stones and cracks.
    ctx.rectangle(0, horizon, w, h - horizon)
    ctx.set_source_rgb(*ground)
    ctx.fill()
    for i in range(3):
        y = horizon + (h - horizon) * (0.25 + i * 0.25)
        ctx.rectangle(0, y, w, 1.5)
        ctx.set_source_rgb(*d.darker(ground, 0.85))
        ctx.fill()
    for _ in range(14 + (int(wave) * 3 if wave.isdigit() else 0)):
        sx, sy = rng.uniform(0, w), rng.uniform(horizon + 6, h - 4)
        ctx.save()
        ctx.translate(sx, sy)
        ctx.scale(rng.uniform(3, 7), rng.uniform(1.5, 3))
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgb(*d.darker(ground, 0.7))
        ctx.fill()
    if prefix == "default" and stem.endswith("jjc"):  # the arena: a ring on the ground
        ctx.save()
        ctx.translate(w / 2, horizon + (h - horizon) * 0.55)
        ctx.scale(w * 0.4, (h - horizon) * 0.35)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgb(0.85, 0.7, 0.3)
        ctx.set_line_width(2)
        ctx.stroke()
    return d.png(surf)


# The summon cards' title words: the result window's title of that kind without its count.
SUMMON_TITLES = {"normal": "SUMMON_NORMAL_AWARD_TITLE", "high": "SUMMON_HIGH_AWARD_TITLE",
                 "special": "SUMMON_SPECIAL_AWARD_TITLE"}


def summon_title(words, w=240, h=40):
    """A summon card's title: its words in light gold, drawn to lie in the card's title bar."""
    surf, ctx = d.canvas(w, h)
    step = min(h * 0.8, (w - 16) / max(1, len(words)))
    for i, ch in enumerate(words):
        d.glyph(ctx, ch, w / 2 + (i - (len(words) - 1) / 2) * step, h / 2, step * 0.9, (1.0, 0.95, 0.75),
                (0.2, 0.15, 0.05))
    return d.png(surf)


def make(tables, out):
    out.put("images/campaign/world.png", world())
    for row in tables.rows("summon"):
        rel, key = row.get("name_pic", ""), SUMMON_TITLES.get(row.get("summon_name", ""))
        words = tables.text(key).split("%")[0] if key else ""
        if rel.endswith(".png") and words and not out.has(rel):
            out.put(rel, summon_title(words))
    for table, cols in PICTURE_COLUMNS.items():
        for row in tables.rows(table):
            for col in cols:
                for rel in paths_of(row[col]):
                    if rel.endswith(".png") and not out.has(rel):
                        out.put(rel, backdrop(rel))
    for table, cols in OTHER_COLUMNS.items():
        for row in tables.rows(table):
            for col in cols:
                for rel in paths_of(row.get(col, "")):
                    if not rel.endswith(".png") or "\\" in rel or out.has(rel):
                        continue
                    # Pictures drawn by hand or by another maker stay as they are.
                    if (RES / rel).exists() and not out.check_owned(rel):
                        continue
                    out.put(rel, badge(rel))


def world(w=1300, h=1150):
    """The campaign map (shown at twice this size): fields, woods, hills, a river, roads and the
    ruins of towns the chapters pass through."""
    rng = random.Random(seed_of("world"))
    surf, ctx = d.canvas(w, h)
    ctx.set_source_rgb(0.45, 0.52, 0.34)
    ctx.paint()
    for _ in range(40):  # fields and meadows
        ctx.save()
        ctx.translate(rng.uniform(0, w), rng.uniform(0, h))
        ctx.rotate(rng.uniform(0, math.pi))
        ctx.scale(rng.uniform(60, 160), rng.uniform(40, 100))
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgb(*d.hsv(rng.uniform(0.18, 0.26), rng.uniform(0.3, 0.45), rng.uniform(0.45, 0.6)))
        ctx.fill()
    # Roads of dust between the towns.
    towns = [(rng.uniform(80, w - 80), rng.uniform(80, h - 80)) for _ in range(9)]
    towns.sort()
    ctx.set_line_cap(1)
    ctx.set_line_width(10)
    ctx.set_source_rgb(0.66, 0.6, 0.46)
    ctx.move_to(*towns[0])
    for x, y in towns[1:]:
        ctx.line_to(x, y)
    ctx.stroke()
    # The river.
    ctx.move_to(-20, h * 0.55)
    ctx.curve_to(w * 0.3, h * 0.35, w * 0.55, h * 0.8, w + 20, h * 0.45)
    ctx.set_line_width(34)
    ctx.set_source_rgb(0.55, 0.7, 0.8)
    ctx.stroke_preserve()
    ctx.set_line_width(24)
    ctx.set_source_rgb(0.29, 0.47, 0.66)
    ctx.stroke()
    # Woods.
    for _ in range(22):
        cx, cy = rng.uniform(0, w), rng.uniform(0, h)
        for _ in range(rng.randrange(6, 14)):
            x, y, r = cx + rng.gauss(0, 30), cy + rng.gauss(0, 22), rng.uniform(7, 13)
            ctx.arc(x, y, r, 0, 2 * math.pi)
            ctx.set_source_rgb(*d.hsv(0.3, 0.5, rng.uniform(0.3, 0.42)))
            ctx.fill()
    # Hills with a lit and a shaded side and snow on the high ones.
    for _ in range(16):
        x, y, s = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(30, 70)
        d.polygon(ctx, [(x - s, y), (x, y - s * 1.1), (x + s, y)])
        ctx.set_source_rgb(0.55, 0.5, 0.42)
        ctx.fill()
        d.polygon(ctx, [(x, y - s * 1.1), (x + s, y), (x + s * 0.2, y)])
        ctx.set_source_rgb(0.42, 0.38, 0.32)
        ctx.fill()
        if s > 50:
            d.polygon(ctx, [(x - s * 0.3, y - s * 0.78), (x, y - s * 1.1), (x + s * 0.3, y - s * 0.78)])
            ctx.set_source_rgb(0.95, 0.95, 0.93)
            ctx.fill()
    # Ruined towns: grey blocks, some roofless.
    for tx, ty in towns:
        for _ in range(rng.randrange(5, 10)):
            x, y = tx + rng.gauss(0, 26), ty + rng.gauss(0, 18)
            bw, bh = rng.uniform(10, 22), rng.uniform(8, 16)
            ctx.rectangle(x, y, bw, bh)
            d.fill_stroke(ctx, d.hsv(0.08, 0.1, rng.uniform(0.5, 0.7)), (0.25, 0.24, 0.22), 1.2)
    return d.png(surf)
