"""The peak arena: the screen's night city and the opponent map, the first-win box shut and open
with its glow, the defence-team plate, the opponent card with its point and the mask that slides
off it, the search and target effects, the report row, the team flags and the team markers of
team selection, and the arrows."""
import json
import math
import random

import cairo

from . import draw as d
from .arena import plate
from .charge import halo, put_skeleton

SCREEN = "windows/sin_city/sin_city"
PEAK = "windows/main_margin/peak"
# One colour per team, the same on the screen, the flags and the markers.
TEAM_COLOURS = [(0.85, 0.3, 0.25), (0.25, 0.55, 0.9), (0.35, 0.75, 0.35)]


def skyline(w, h, seed, top, bottom, lights):
    """Rows of dark towers against a gradient sky, a few windows lit."""
    surf, ctx = d.canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    d.vgrad(ctx, 0, h, top, bottom)
    ctx.fill()
    rng = random.Random(seed)
    for row, shade in ((0.55, 0.16), (0.7, 0.1)):
        x = 0
        while x < w:
            bw = rng.randint(40, 110)
            bh = h * row * (0.5 + rng.random() * 0.7)
            ctx.rectangle(x, h - bh, bw - 4, bh)
            ctx.set_source_rgb(shade, shade * 0.95, shade * 1.1)
            ctx.fill()
            for wy in range(int(h - bh + 10), h - 10, 18):
                for wx in range(x + 6, x + bw - 12, 14):
                    if rng.random() < lights:
                        ctx.rectangle(wx, wy, 6, 8)
                        ctx.set_source_rgba(1, 0.85, 0.45, 0.8)
                        ctx.fill()
            x += bw
    return d.png(surf)


def city_map(w=1100, h=620, seed=11):
    """A ruined city seen from above: blocks, two avenues and a river, for the opponents' points."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 2, 2, w - 4, h - 4, 16)
    ctx.set_source_rgb(0.2, 0.21, 0.19)
    ctx.fill_preserve()
    ctx.set_line_width(4)
    ctx.set_source_rgb(0.55, 0.48, 0.32)
    ctx.stroke()
    rng = random.Random(seed)
    for by in range(100, h - 60, 70):
        for bx in range(30, w - 60, 90):
            ctx.rectangle(bx + rng.randint(0, 10), by + rng.randint(0, 10), 60 + rng.randint(-12, 12),
                          44 + rng.randint(-8, 8))
            g = 0.28 + rng.random() * 0.1
            ctx.set_source_rgb(g, g * 0.97, g * 0.9)
            ctx.fill()
    ctx.set_line_width(22)
    ctx.set_source_rgba(0.42, 0.4, 0.36, 0.9)
    ctx.move_to(0, h * 0.45)
    ctx.line_to(w, h * 0.55)
    ctx.move_to(w * 0.52, 90)
    ctx.line_to(w * 0.46, h)
    ctx.stroke()
    ctx.set_line_width(30)
    ctx.set_source_rgba(0.2, 0.35, 0.5, 0.85)
    ctx.move_to(0, h * 0.85)
    ctx.curve_to(w * 0.3, h * 0.7, w * 0.6, h * 0.98, w, h * 0.8)
    ctx.stroke()
    return d.png(surf)


def box(w=120, h=100, opened=False):
    """A supply chest: shut with a lock, or open with its lid back and gold inside."""
    surf, ctx = d.canvas(w, h)
    wood, rim = (0.6, 0.38, 0.18), (0.3, 0.18, 0.08)
    ctx.rectangle(14, 40, w - 28, h - 50)
    d.fill_stroke(ctx, wood, rim, 3)
    if opened:
        d.polygon(ctx, [(14, 40), (w - 14, 40), (w - 24, 10), (24, 10)])
        d.fill_stroke(ctx, d.darker(wood, 0.7), rim, 3)
        for k in range(5):
            ctx.arc(34 + k * 13, 42, 9, 0, 2 * math.pi)
            d.fill_stroke(ctx, (0.98, 0.8, 0.25), (0.6, 0.4, 0.05), 2)
    else:
        d.rounded(ctx, 14, 24, w - 28, 22, 8)
        d.fill_stroke(ctx, d.lighter(wood, 0.15), rim, 3)
        ctx.rectangle(w / 2 - 8, 38, 16, 18)
        d.fill_stroke(ctx, (0.95, 0.78, 0.3), rim, 2)
    return d.png(surf)


def dot(size, colour):
    surf, ctx = d.canvas(size, size)
    ctx.arc(size / 2, size / 2, size / 2 - 2, 0, 2 * math.pi)
    d.fill_stroke(ctx, colour, d.darker(colour, 0.5), 2)
    return d.png(surf)


def team_flag(n, lit, w=50, h=60):
    """The team's pennant on a pole; the dark one stands for a team not being edited."""
    surf, ctx = d.canvas(w, h)
    colour = TEAM_COLOURS[n - 1] if lit else d.darker(TEAM_COLOURS[n - 1], 0.45)
    ctx.rectangle(6, 4, 4, h - 8)
    ctx.set_source_rgb(0.7, 0.65, 0.55)
    ctx.fill()
    d.polygon(ctx, [(10, 6), (w - 4, 14), (w - 10, 30), (w - 4, 46), (10, 48)])
    d.fill_stroke(ctx, colour, d.darker(colour, 0.5), 2)
    return d.png(surf)


def team_mark(n, size=30):
    """A card's team marker: a shield of the team's colour with one pip per team number."""
    surf, ctx = d.canvas(size, size)
    colour = TEAM_COLOURS[n - 1]
    d.polygon(ctx, [(3, 3), (size - 3, 3), (size - 3, size * 0.55), (size / 2, size - 2), (3, size * 0.55)])
    d.fill_stroke(ctx, colour, d.darker(colour, 0.5), 2)
    for k in range(n):
        ctx.arc(size / 2 + (k - (n - 1) / 2) * 7, size * 0.42, 2.6, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    return d.png(surf)


def arrow(w, h, left, colour=(0.95, 0.75, 0.25)):
    surf, ctx = d.canvas(w, h)
    pts = [(w - 8, 8), (10, h / 2), (w - 8, h - 8), (w - 20, h / 2)] if left else \
        [(8, 8), (w - 10, h / 2), (8, h - 8), (20, h / 2)]
    d.polygon(ctx, pts)
    d.fill_stroke(ctx, colour, d.darker(colour, 0.5), 3)
    return d.png(surf)


def swap_arrow(w=70, h=70, colour=(0.95, 0.75, 0.25)):
    """Two arrows chasing round: the team that trades places."""
    surf, ctx = d.canvas(w, h)
    ctx.set_line_width(8)
    ctx.set_source_rgb(*colour)
    ctx.arc(w / 2, h / 2, w * 0.3, math.pi * 0.1, math.pi * 0.9)
    ctx.stroke()
    ctx.arc(w / 2, h / 2, w * 0.3, math.pi * 1.1, math.pi * 1.9)
    ctx.stroke()
    for ang in (math.pi * 0.1, math.pi * 1.1):
        x, y = w / 2 + w * 0.3 * math.cos(ang), h / 2 + h * 0.3 * math.sin(ang)
        d.polygon(ctx, [(x - 10, y), (x + 10, y), (x, y - 12 if ang < 1 else y + 12)])
        d.fill_stroke(ctx, colour, d.darker(colour, 0.5), 2)
    return d.png(surf)


def laurel(w=64, h=32):
    """Two sprigs under a star: the battle's winner."""
    surf, ctx = d.canvas(w, h)
    gold = (0.98, 0.8, 0.3)
    for side in (-1, 1):
        for k in range(4):
            cx = w / 2 + side * (8 + k * 6)
            cy = h - 8 - k * 4
            ctx.save()
            ctx.translate(cx, cy)
            ctx.rotate(side * 0.6)
            ctx.scale(1, 0.5)
            ctx.arc(0, 0, 5, 0, 2 * math.pi)
            ctx.restore()
            d.fill_stroke(ctx, (0.45, 0.7, 0.3), (0.2, 0.35, 0.1), 1)
    d.star(ctx, w / 2, 12, 10)
    d.fill_stroke(ctx, gold, (0.55, 0.35, 0.05), 2)
    return d.png(surf)


def shadow(w=200, h=100):
    """The soft shade that covers a card until it is revealed."""
    surf, ctx = d.canvas(w, h)
    grad = cairo.LinearGradient(0, 0, w, 0)
    grad.add_color_stop_rgba(0, 0.05, 0.05, 0.06, 1)
    grad.add_color_stop_rgba(0.85, 0.05, 0.05, 0.06, 1)
    grad.add_color_stop_rgba(1, 0.05, 0.05, 0.06, 0.6)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(grad)
    ctx.fill()
    return d.png(surf)


def ring(size, rgb, width):
    surf, ctx = d.canvas(size, size)
    ctx.arc(size / 2, size / 2, size / 2 - width, 0, 2 * math.pi)
    ctx.set_line_width(width)
    ctx.set_source_rgba(*rgb, 0.9)
    ctx.stroke()
    ctx.arc(size / 2, size / 2, size * 0.12, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb, 0.9)
    ctx.fill()
    return d.png(surf)


def sweep(size=260):
    """A radar's sweep: a wedge of pale green fading round the circle."""
    surf, ctx = d.canvas(size, size)
    r = size / 2
    for k in range(24):
        ctx.move_to(r, r)
        ctx.arc(r, r, r - 2, -math.pi / 2 + k * math.pi / 48, -math.pi / 2 + (k + 1) * math.pi / 48)
        ctx.close_path()
        ctx.set_source_rgba(0.5, 1.0, 0.6, 0.02 + 0.012 * k)
        ctx.fill()
    ctx.arc(r, r, r - 2, 0, 2 * math.pi)
    ctx.set_line_width(2)
    ctx.set_source_rgba(0.5, 1.0, 0.6, 0.4)
    ctx.stroke()
    return d.png(surf)


def line(w, h, colour):
    surf, ctx = d.canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgb(*colour)
    ctx.fill()
    return d.png(surf)


def effects(out):
    glow = {"duration": 1.2, "loop": True,
            "poses": [[0, 0, 0, 0, 0.9, 0.9, 0.5], [0.6, 0, 0, 0, 1.1, 1.1, 1], [1.2, 0, 0, 0, 0.9, 0.9, 0.5]]}
    # The box's glow while it waits, and its burst once as it opens.
    burst = {"duration": 0.6, "loop": False,
             "poses": [[0, 0, 0, 0, 1, 1, 1], [0.3, 0, 0, 0, 1.8, 1.8, 0.8], [0.6, 0, 0, 0, 2.4, 2.4, 0]]}
    put_skeleton(out, "skeletons/common/fx_ui_box002", halo(100, (1.0, 0.88, 0.4)), (100, 100), glow,
                 {"texiao02": burst})
    target = {"duration": 1.0, "loop": False,
              "poses": [[0, 0, 0, 0, 2.2, 2.2, 0], [0.5, 0, 0, 0, 1.2, 1.2, 1], [1.0, 0, 0, 0, 1, 1, 1]]}
    put_skeleton(out, "skeletons/common/fx_ui_seach001", ring(64, (1.0, 0.35, 0.25), 5), (64, 64), target)
    scan = {"duration": 2.0, "loop": True, "poses": [[0, 0, 0, 0, 1, 1, 1], [2.0, 0, 0, 360, 1, 1, 1]]}
    put_skeleton(out, "skeletons/common/fx_ui_seach002", sweep(), (260, 260), scan)


def make(tables, out):
    out.put(f"{SCREEN}/bg.png", skyline(1280, 720, 7, (0.08, 0.07, 0.14), (0.25, 0.13, 0.12), 0.12))
    out.put(f"{SCREEN}/map_bg.png", city_map())
    out.put(f"{SCREEN}/red_point.png", dot(22, (0.9, 0.15, 0.12)))
    out.put(f"{SCREEN}/box_close.png", box())
    out.put(f"{SCREEN}/box_open.png", box(opened=True))
    out.put(f"{PEAK}/defend_bg.png", plate(590, 150, (0.3, 0.27, 0.23), (0.2, 0.18, 0.15), (0.55, 0.46, 0.32)))
    out.put(f"{PEAK}/enemy_frame.png", plate(280, 130, (0.36, 0.22, 0.2), (0.2, 0.12, 0.11), (0.8, 0.42, 0.3)))
    out.put(f"{PEAK}/enemy_point.png", dot(28, (1.0, 0.35, 0.25)))
    out.put(f"{PEAK}/result/item_bg.png", plate(920, 150, (0.3, 0.27, 0.23), (0.2, 0.18, 0.15), (0.55, 0.46, 0.32)))
    out.put(f"{PEAK}/result/win_mark.png", laurel())
    out.put(f"{PEAK}/rule/rule_line.png", line(760, 4, (0.6, 0.5, 0.3)))
    for n in (1, 2, 3):
        out.put(f"{PEAK}/flag_{n}.png", team_flag(n, True))
        out.put(f"{PEAK}/flag_an_{n}.png", team_flag(n, False))
        out.put(f"{PEAK}/team_mark_{n}.png", team_mark(n))
    out.put("images/icon_mask/news_shadow.png", shadow())
    out.put("button/peak_left_arrow-normal.png", arrow(60, 90, True))
    out.put("button/peak_next_arrow-normal.png", arrow(60, 90, False))
    out.put("button/peak_swap_arrow-normal.png", swap_arrow())
    effects(out)
