"""The achievement page and the window of achievements just reached: panels, medals and stage
stars, and one medal per achievement with the first character of its name."""
import math

import cairo

from . import draw as d

PAGE = "windows/mission/achievement/"
GET = "windows/mission/achievement_get/"
BRONZE, GOLD, NIGHT = (0.72, 0.45, 0.22), (0.98, 0.78, 0.28), (0.13, 0.15, 0.2)


def panel(w, h, fill, edge, r=18, alpha=0.94):
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 2, 2, w - 4, h - 4, r)
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, *d.lighter(fill, 0.12), alpha)
    g.add_color_stop_rgba(1, *d.darker(fill, 0.8), alpha)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*edge)
    ctx.set_line_width(3)
    ctx.stroke()
    d.rounded(ctx, 8, 8, w - 16, h - 16, max(2, r - 6))
    ctx.set_source_rgba(*d.lighter(edge, 0.3), 0.35)
    ctx.set_line_width(1.5)
    ctx.stroke()
    return d.png(surf)


def page_background(w, h):
    surf, ctx = d.canvas(w, h)
    d.vgrad(ctx, 0, h, (0.2, 0.19, 0.22), (0.08, 0.08, 0.1))
    ctx.paint()
    # Faint laurel arcs behind the panels.
    ctx.set_source_rgba(*GOLD, 0.05)
    ctx.set_line_width(26)
    for k in range(5):
        ctx.arc(w * 0.62, h * 1.25, 300 + k * 120, math.pi * 1.1, math.pi * 1.9)
        ctx.stroke()
    ctx.set_source_rgba(*BRONZE, 0.5)
    ctx.rectangle(0, h - 74, w, 3)
    ctx.fill()
    return d.png(surf)


def medal(size, main, char=""):
    surf, ctx = d.canvas(size, size)
    cx, cy, r = size / 2, size * 0.56, size * 0.36
    # Ribbon tails above the disc.
    for side in (-1, 1):
        d.polygon(ctx, [(cx + side * r * 0.15, cy - r * 0.4), (cx + side * r * 0.95, cy - r * 1.5),
                        (cx + side * r * 0.45, cy - r * 1.5), (cx - side * r * 0.1, cy - r * 0.6)])
        d.fill_stroke(ctx, (0.75, 0.2, 0.2) if side < 0 else (0.2, 0.35, 0.75), (0.1, 0.08, 0.08), 1.5)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    g = cairo.RadialGradient(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r)
    g.add_color_stop_rgb(0, *d.lighter(main, 0.5))
    g.add_color_stop_rgb(1, *d.darker(main, 0.7))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*d.darker(main, 0.4))
    ctx.set_line_width(max(2, size / 30))
    ctx.stroke()
    ctx.arc(cx, cy, r * 0.78, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.set_line_width(1.5)
    ctx.stroke()
    if char:
        d.glyph(ctx, char, cx, cy, r * 0.95, (1, 0.97, 0.85), d.darker(main, 0.35))
    else:
        d.star(ctx, cx, cy, r * 0.6)
        d.fill_stroke(ctx, (1, 0.95, 0.7), d.darker(main, 0.45), 2)
    return d.png(surf)


def stage_star(size, lit):
    surf, ctx = d.canvas(size, size)
    d.star(ctx, size / 2, size / 2 + 1, size / 2 - 2)
    if lit:
        d.fill_stroke(ctx, GOLD, d.darker(GOLD, 0.45), 2)
    else:
        d.fill_stroke(ctx, (0.3, 0.3, 0.32), (0.16, 0.16, 0.18), 2)
    return d.png(surf)


def make(tables, out):
    out.put(PAGE + "page_bg.png", page_background(1280, 720))
    out.put(PAGE + "summary_bg.png", panel(360, 620, (0.28, 0.22, 0.17), BRONZE))
    out.put(PAGE + "award_frame.png", panel(320, 230, (0.2, 0.16, 0.13), GOLD, r=14))
    out.put(PAGE + "cell_bg.png", panel(808, 128, (0.26, 0.21, 0.17), BRONZE, r=14))
    out.put(PAGE + "point_medal.png", medal(150, GOLD))
    out.put(PAGE + "stage_on.png", stage_star(36, True))
    out.put(PAGE + "stage_off.png", stage_star(36, False))
    for row in tables.rows("achievement"):
        name = tables.text(row["name"])
        seed = int(row["id"]) * 97
        out.put(PAGE + f"icon_{row['id']}.png", medal(100, d.palette(seed)[0], name[:1]))
    out.put(GET + "get_bg.png", panel(620, 440, (0.25, 0.2, 0.16), GOLD, r=20, alpha=0.97))
    out.put(GET + "get_cell_bg.png", panel(552, 78, NIGHT, BRONZE, r=12))
