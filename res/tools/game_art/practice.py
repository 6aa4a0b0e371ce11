"""The daily practice map: its ground with roads between the trial places, the difficulty cards'
pictures and numbers, and the world boss's hit-point fill."""
import math
import random

from . import draw as d
from .base import seed_of


def ground(tables, w=1600, h=720):
    """A ruined town seen from above, with a road linking the trial places."""
    surf, ctx = d.canvas(w, h)
    d.vgrad(ctx, 0, h, (0.42, 0.46, 0.36), (0.30, 0.33, 0.26))
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    rng = random.Random(seed_of("practice", "ground"))
    for _ in range(70):
        x, y, bw, bh = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(40, 110), rng.uniform(30, 80)
        ctx.rectangle(x, y, bw, bh)
        ctx.set_source_rgba(0.2, 0.2, 0.18, rng.uniform(0.15, 0.35))
        ctx.fill()
    places = []
    for row in tables.rows("trial_config"):
        try:
            places.append((float(row["pos_x"]), h - float(row["pos_y"])))
        except (KeyError, ValueError):
            continue
    if places:
        ctx.set_line_width(26)
        ctx.set_line_cap(1)
        ctx.set_line_join(1)
        ctx.move_to(*places[0])
        for p in places[1:]:
            ctx.line_to(*p)
        ctx.set_source_rgb(0.55, 0.5, 0.4)
        ctx.stroke_preserve()
        ctx.set_line_width(4)
        ctx.set_dash([18, 16])
        ctx.set_source_rgb(0.85, 0.8, 0.55)
        ctx.stroke()
        ctx.set_dash([])
    return d.png(surf)


def card_picture(n, w=200, h=220):
    """A difficulty card's scene: the more difficult, the darker the sky and the more skulls."""
    surf, ctx = d.canvas(w, h)
    dark = 1 - 0.15 * (n - 1)
    d.vgrad(ctx, 0, h, (0.45 * dark, 0.5 * dark, 0.62 * dark), (0.7 * dark, 0.45 * dark, 0.3 * dark))
    d.rounded(ctx, 0, 0, w, h, 14)
    ctx.fill()
    for k in range(n):
        cx = w * (k + 1) / (n + 1)
        ctx.arc(cx, h * 0.55, 18, 0, 2 * math.pi)
        d.fill_stroke(ctx, (0.92, 0.9, 0.82), (0.2, 0.15, 0.1), 2)
        for dx in (-6, 6):
            ctx.arc(cx + dx, h * 0.53, 4, 0, 2 * math.pi)
            ctx.set_source_rgb(0.15, 0.1, 0.08)
            ctx.fill()
    return d.png(surf)


def number(n, w=80, h=40):
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 2, 2, w - 4, h - 4, 12)
    d.fill_stroke(ctx, (0.85, 0.62, 0.2), (0.35, 0.22, 0.05), 2)
    d.glyph(ctx, str(n), w / 2, h / 2, h * 0.7)
    return d.png(surf)


def hp_fill(w=176, h=10):
    surf, ctx = d.canvas(w, h)
    d.vgrad(ctx, 0, h, (1.0, 0.45, 0.35), (0.7, 0.1, 0.08))
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    return d.png(surf)


def make(tables, out):
    out.put("images/map/daily_practise_map_RGB.png", ground(tables))
    for n in range(1, 6):
        out.put("images/icon/challenge/challenge_icon_%d.png" % n, card_picture(n))
        out.put("images/common/challenge_num_%d.png" % n, number(n))
    out.put("images/daily_practise/boss_hp_bar.png", hp_fill())
