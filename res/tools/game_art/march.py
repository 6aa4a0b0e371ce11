"""The march map: the two halves of the escape route's ground with the road through the fifteen
stages, the group buildings, the boxes, the signs, the clouds over the unreached parts, the
commando grade letters and the stage marker's glow."""
import json
import math
import random

from . import draw as d
from .base import seed_of

MARCH = "windows/main_bottom/march"
HALF_W, MAP_H = 1050, 600
# Where the clouds lie over the map, by the group of three they cover (groups 2 to 5).
CLOUDS = [(380, 680), (680, 1180), (1180, 1520), (1520, 2100)]


def stage_points(tables):
    pts = []
    for row in tables.rows("march_stage"):
        try:
            pts.append((float(row["x"]) + 28, float(row["y"]) + 63))
        except (KeyError, ValueError):
            continue
    return pts


def ground_half(tables, left):
    """Half of the ruined route: cracked tarmac and rubble, with the road joining the stages."""
    surf, ctx = d.canvas(HALF_W, MAP_H)
    d.vgrad(ctx, 0, MAP_H, (0.36, 0.34, 0.28), (0.24, 0.23, 0.2))
    ctx.rectangle(0, 0, HALF_W, MAP_H)
    ctx.fill()
    rng = random.Random(seed_of("march", "left" if left else "right"))
    for _ in range(60):
        x, y = rng.uniform(0, HALF_W), rng.uniform(0, MAP_H)
        ctx.rectangle(x, y, rng.uniform(30, 100), rng.uniform(20, 70))
        ctx.set_source_rgba(0.15, 0.14, 0.12, rng.uniform(0.15, 0.35))
        ctx.fill()
    off = 0 if left else HALF_W
    pts = [(x - off, y) for x, y in stage_points(tables)]
    if pts:
        ctx.set_line_cap(1)
        ctx.set_line_join(1)
        for width, colour in ((30, (0.5, 0.45, 0.36)), (4, (0.85, 0.78, 0.5))):
            ctx.set_line_width(width)
            ctx.move_to(*pts[0])
            for p in pts[1:]:
                ctx.line_to(*p)
            if width == 4:
                ctx.set_dash([16, 14])
            ctx.set_source_rgb(*colour)
            ctx.stroke()
        ctx.set_dash([])
    return d.png(surf)


def building(group, w=120, h=110):
    """A fortified stop: bigger and redder the further along the route."""
    surf, ctx = d.canvas(w, h)
    heat = (group - 1) / 4
    body = (0.45 + 0.35 * heat, 0.4 - 0.15 * heat, 0.32 - 0.12 * heat)
    d.rounded(ctx, 14, 30, w - 28, h - 36, 8)
    d.fill_stroke(ctx, body, d.darker(body), 3)
    d.polygon(ctx, [(8, 34), (w / 2, 4), (w - 8, 34)])
    d.fill_stroke(ctx, d.darker(body, 0.75), d.darker(body), 3)
    for k in range(3):
        ctx.rectangle(26 + k * 24, 54, 14, 18)
        ctx.set_source_rgb(0.95, 0.85, 0.45)
        ctx.fill()
    d.glyph(ctx, str(group), w / 2, h - 18, 20)
    return d.png(surf)


def box(high, opened, w=64, h=54):
    surf, ctx = d.canvas(w, h)
    wood = (0.75, 0.5, 0.2) if high else (0.55, 0.42, 0.28)
    trim = (0.95, 0.8, 0.3) if high else (0.6, 0.6, 0.62)
    d.rounded(ctx, 6, 20, w - 12, h - 24, 5)
    d.fill_stroke(ctx, wood, d.darker(wood), 2)
    if opened:
        d.polygon(ctx, [(6, 20), (12, 2), (w - 12, 2), (w - 6, 20)])
        d.fill_stroke(ctx, d.darker(wood, 0.5), d.darker(wood), 2)
    else:
        d.rounded(ctx, 4, 10, w - 8, 14, 4)
        d.fill_stroke(ctx, d.lighter(wood, 0.2), d.darker(wood), 2)
        ctx.rectangle(w / 2 - 5, 14, 10, 14)
        ctx.set_source_rgb(*trim)
        ctx.fill()
    return d.png(surf)


def sign(w=56, h=70, colour=(0.9, 0.25, 0.2)):
    """A flag on a pole; its base point is the pole's foot."""
    surf, ctx = d.canvas(w, h)
    ctx.rectangle(w / 2 - 3, 8, 6, h - 8)
    ctx.set_source_rgb(0.3, 0.25, 0.2)
    ctx.fill()
    d.polygon(ctx, [(w / 2 + 3, 8), (w - 2, 20), (w / 2 + 3, 32)])
    d.fill_stroke(ctx, colour, d.darker(colour), 2)
    return d.png(surf)


def award_sign(w=60, h=60):
    surf, ctx = d.canvas(w, h)
    d.star(ctx, w / 2, h / 2, w / 2 - 4)
    d.fill_stroke(ctx, (1.0, 0.85, 0.25), (0.55, 0.35, 0.05), 3)
    d.glyph(ctx, "!", w / 2, h / 2 + 2, 26, (0.5, 0.2, 0.05), (1, 1, 1))
    return d.png(surf)


def cloud(w, h, seed):
    surf, ctx = d.canvas(w, h)
    rng = random.Random(seed_of("march", "cloud", seed))
    for _ in range(26):
        cx, cy = rng.uniform(0.1, 0.9) * w, rng.uniform(0.1, 0.9) * h
        ctx.arc(cx, cy, rng.uniform(0.15, 0.3) * min(w, h) + 60, 0, 2 * math.pi)
        ctx.set_source_rgba(0.86, 0.87, 0.9, 0.55)
        ctx.fill()
    return d.png(surf)


def letter(ch, w=64, h=64):
    colours = {"s": (0.95, 0.75, 0.15), "a": (0.85, 0.3, 0.25), "b": (0.6, 0.35, 0.8), "c": (0.3, 0.55, 0.85),
               "d": (0.5, 0.55, 0.5)}
    surf, ctx = d.canvas(w, h)
    ctx.arc(w / 2, h / 2, w / 2 - 3, 0, 2 * math.pi)
    d.fill_stroke(ctx, colours[ch], d.darker(colours[ch]), 3)
    d.glyph(ctx, ch.upper(), w / 2, h / 2, h * 0.6)
    return d.png(surf)


def glow(w=90, h=90):
    surf, ctx = d.canvas(w, h)
    for k in range(6, 0, -1):
        ctx.arc(w / 2, h / 2, w / 2 * k / 6, 0, 2 * math.pi)
        ctx.set_source_rgba(1.0, 0.9, 0.4, 0.08 * (7 - k))
        ctx.fill()
    return d.png(surf)


def effect(image, size):
    poses = [[0, 0, 0, 0, 0.9, 0.9, 0.9], [0.5, 0, 0, 0, 1.15, 1.15, 0.5], [1.0, 0, 0, 0, 0.9, 0.9, 0.9]]
    anims = {name: {"duration": 1.0, "loop": True, "poses": poses} for name in ("texiao01", "texiao02")}
    body = {"animations": anims, "figure": {"image": image, "size": list(size), "anchor": [size[0] / 2, size[1] / 2]}}
    return json.dumps(body, sort_keys=True, separators=(",", ":")) + "\n"


def make(tables, out):
    out.put("images/march_web/map_left.png", ground_half(tables, True))
    out.put("images/march_web/map_right.png", ground_half(tables, False))
    for g in range(1, 6):
        out.put(f"{MARCH}/build_{g}.png", building(g))
    for high in (False, True):
        for opened in (False, True):
            out.put(f"{MARCH}/{'high' if high else 'low'}_bag_{'open' if opened else 'close'}.png", box(high, opened))
    out.put(f"{MARCH}/sign.png", sign())
    out.put(f"{MARCH}/award_sign.png", award_sign())
    for k, (x0, x1) in enumerate(CLOUDS, start=1):
        out.put(f"{MARCH}/cloud_{k}.png", cloud(x1 - x0, MAP_H, k))
    for ch in "dcbas":
        out.put(f"{MARCH}/letter_{ch}.png", letter(ch))
    out.put(f"{MARCH}/stage_glow.png", glow())
    out.put("skeletons/common/fx_ui_button002.json", effect(f"{MARCH}/stage_glow.png", (90, 90)))
    out.put("skeletons/common/fx_ui_button002.atlas", "stage_glow.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n")
