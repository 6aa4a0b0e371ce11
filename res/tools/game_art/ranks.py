"""The rank boards and the world boss: the board window's panels, rows, headers, arrows and bars,
the place medals, the boss coin, and the world boss screens' backdrop, panels, hit-point bar and
the killed and ended marks."""
import math

import cairo

from . import draw as d
from .arena import plate
from .peak import skyline

R = "windows/main_margin/rank_window"
W = "windows/main_margin/world_boss"
WARM = ((0.3, 0.27, 0.23), (0.2, 0.18, 0.15), (0.55, 0.46, 0.32))
DARK = ((0.16, 0.15, 0.14), (0.1, 0.09, 0.09), (0.4, 0.34, 0.26))
LIT = ((0.62, 0.46, 0.2), (0.42, 0.3, 0.12), (0.95, 0.8, 0.4))


def bar(w, h, top, bottom):
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 0, 0, w, h, h / 2)
    d.vgrad(ctx, 0, h, top, bottom)
    ctx.fill()
    return d.png(surf)


def arrow(w, h, down):
    surf, ctx = d.canvas(w, h)
    if down:
        d.polygon(ctx, [(2, 2), (w - 2, 2), (w / 2, h - 2)])
    else:
        d.polygon(ctx, [(2, 2), (w - 2, h / 2), (2, h - 2)])
    d.fill_stroke(ctx, (0.95, 0.8, 0.4), (0.4, 0.28, 0.1), 2)
    return d.png(surf)


def medal(place, size=64):
    """A round medal with a ribbon: gold, silver and bronze, its place in the middle."""
    colour = {1: (0.98, 0.78, 0.25), 2: (0.78, 0.8, 0.84), 3: (0.8, 0.5, 0.28)}[place]
    surf, ctx = d.canvas(size, size)
    d.polygon(ctx, [(size * 0.3, 0), (size * 0.45, 0), (size * 0.5, size * 0.4), (size * 0.2, size * 0.3)])
    d.fill_stroke(ctx, (0.75, 0.2, 0.2), (0.4, 0.1, 0.1), 1)
    d.polygon(ctx, [(size * 0.7, 0), (size * 0.55, 0), (size * 0.5, size * 0.4), (size * 0.8, size * 0.3)])
    d.fill_stroke(ctx, (0.2, 0.35, 0.75), (0.1, 0.15, 0.4), 1)
    ctx.arc(size / 2, size * 0.6, size * 0.36, 0, 2 * math.pi)
    d.fill_stroke(ctx, colour, d.darker(colour, 0.5), 3)
    d.glyph(ctx, str(place), size / 2, size * 0.6, size * 0.38, (1, 1, 1), d.darker(colour, 0.4))
    return d.png(surf)


def coin(size=56):
    """The boss coin: a dark coin with a horned skull."""
    surf, ctx = d.canvas(size, size)
    ctx.arc(size / 2, size / 2, size / 2 - 3, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.55, 0.2, 0.55), (0.25, 0.08, 0.25), 3)
    ctx.arc(size / 2, size / 2, size * 0.3, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.85, 0.7, 0.9), (0.3, 0.1, 0.3), 2)
    for x in (0.4, 0.6):
        ctx.arc(size * x, size * 0.47, size * 0.06, 0, 2 * math.pi)
        ctx.set_source_rgb(0.25, 0.08, 0.25)
        ctx.fill()
    d.polygon(ctx, [(size * 0.25, size * 0.3), (size * 0.15, size * 0.1), (size * 0.35, size * 0.25)])
    d.polygon(ctx, [(size * 0.75, size * 0.3), (size * 0.85, size * 0.1), (size * 0.65, size * 0.25)])
    ctx.set_source_rgb(0.95, 0.85, 0.6)
    ctx.fill()
    return d.png(surf)


def star(size=40):
    surf, ctx = d.canvas(size, size)
    d.star(ctx, size / 2, size / 2, size / 2 - 2)
    d.fill_stroke(ctx, (1, 0.82, 0.2), (0.5, 0.32, 0.05), 2)
    return d.png(surf)


def stamp(w, h, colour, crossed):
    """A slanted stamp: a cross through it for a killed boss, a bar for an ended one."""
    surf, ctx = d.canvas(w, h)
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-0.18)
    d.rounded(ctx, -w * 0.42, -h * 0.36, w * 0.84, h * 0.72, 12)
    ctx.set_source_rgba(*colour, 0.25)
    ctx.fill_preserve()
    ctx.set_line_width(6)
    ctx.set_source_rgb(*colour)
    ctx.stroke()
    ctx.set_line_width(10)
    if crossed:
        ctx.move_to(-w * 0.3, -h * 0.24)
        ctx.line_to(w * 0.3, h * 0.24)
        ctx.move_to(w * 0.3, -h * 0.24)
        ctx.line_to(-w * 0.3, h * 0.24)
    else:
        ctx.move_to(-w * 0.3, 0)
        ctx.line_to(w * 0.3, 0)
    ctx.stroke()
    return d.png(surf)


def silhouette(w, h, horned):
    """The boss before it comes: a dark figure in a red haze, a blade or horns against the sky."""
    surf, ctx = d.canvas(w, h)
    halo = cairo.RadialGradient(w / 2, h * 0.45, 10, w / 2, h * 0.45, w * 0.6)
    halo.add_color_stop_rgba(0, 0.7, 0.12, 0.08, 0.55)
    halo.add_color_stop_rgba(1, 0.3, 0.05, 0.05, 0)
    ctx.set_source(halo)
    ctx.paint()
    body = (0.05, 0.04, 0.05)
    ctx.arc(w / 2, h * 0.2, w * 0.11, 0, 2 * math.pi)
    ctx.set_source_rgb(*body)
    ctx.fill()
    d.polygon(ctx, [(w * 0.3, h * 0.3), (w * 0.7, h * 0.3), (w * 0.78, h * 0.62), (w * 0.64, h * 0.62),
                    (w * 0.62, h * 0.95), (w * 0.52, h * 0.95), (w * 0.5, h * 0.66), (w * 0.48, h * 0.95),
                    (w * 0.38, h * 0.95), (w * 0.36, h * 0.62), (w * 0.22, h * 0.62)])
    ctx.set_source_rgb(*body)
    ctx.fill()
    if horned:
        for side in (-1, 1):
            d.polygon(ctx, [(w / 2 + side * w * 0.06, h * 0.13), (w / 2 + side * w * 0.2, h * 0.02),
                            (w / 2 + side * w * 0.11, h * 0.17)])
            ctx.fill()
    else:
        d.polygon(ctx, [(w * 0.76, h * 0.6), (w * 0.92, h * 0.08), (w * 0.95, h * 0.1), (w * 0.8, h * 0.62)])
        ctx.fill()
    for x in (0.46, 0.54):
        ctx.arc(w * x, h * 0.2, w * 0.015, 0, 2 * math.pi)
        ctx.set_source_rgb(0.95, 0.2, 0.1)
        ctx.fill()
    return d.png(surf)


def make(tables, out):
    out.put(f"{R}/bg.png", skyline(1280, 720, 21, (0.07, 0.08, 0.12), (0.18, 0.14, 0.12), 0.08))
    out.put(f"{R}/side_bg.png", plate(300, 620, *DARK))
    out.put(f"{R}/list_bg.png", plate(820, 520, *DARK))
    out.put(f"{R}/self_bg.png", plate(820, 100, *LIT))
    out.put(f"{R}/item_bg.png", plate(796, 96, *WARM))
    out.put(f"{R}/type_bg.png", plate(276, 60, *WARM))
    out.put(f"{R}/type_light.png", plate(276, 60, *LIT))
    out.put(f"{R}/board_bg.png", plate(250, 48, *DARK))
    out.put(f"{R}/board_light.png", plate(250, 48, (0.5, 0.38, 0.18), (0.35, 0.25, 0.1), (0.95, 0.8, 0.4)))
    out.put(f"{R}/level_bg.png", plate(44, 26, (0.25, 0.4, 0.6), (0.15, 0.25, 0.4), (0.5, 0.7, 0.9)))
    out.put(f"{R}/name_bg.png", plate(200, 36, *DARK))
    out.put(f"{R}/force_bg.png", plate(340, 44, *DARK))
    out.put(f"{R}/star.png", star())
    out.put(f"{R}/damage_bar.png", bar(260, 20, (0.95, 0.45, 0.2), (0.7, 0.2, 0.1)))
    out.put(f"{R}/arrow_open.png", arrow(28, 20, True))
    out.put(f"{R}/arrow_closed.png", arrow(20, 28, False))
    for place in (1, 2, 3):
        out.put(f"images/common/rank_{place}.png", medal(place))
    out.put("images/icon/eco/boss_coin_1.png", coin())
    out.put(f"{W}/boss_shadow.png", silhouette(360, 420, False))
    out.put(f"{W}/boss_wushi.png", silhouette(360, 420, True))
    out.put(f"{W}/bg.png", skyline(1280, 720, 33, (0.12, 0.05, 0.06), (0.3, 0.12, 0.08), 0.05))
    out.put(f"{W}/panel_bg.png", plate(380, 420, *DARK))
    out.put(f"{W}/detail_bg.png", plate(720, 600, *DARK))
    out.put(f"{W}/notice_bg.png", plate(520, 56, (0.35, 0.12, 0.1), (0.2, 0.06, 0.05), (0.8, 0.4, 0.25)))
    out.put(f"{W}/hp_bar.png", bar(360, 24, (0.9, 0.2, 0.15), (0.55, 0.08, 0.06)))
    out.put(f"{W}/killed_mark.png", stamp(260, 120, (0.85, 0.15, 0.12), True))
    out.put(f"{W}/ended_mark.png", stamp(260, 120, (0.6, 0.6, 0.62), False))
    out.put(f"{W}/award_bg.png", plate(80, 80, *WARM))
    out.put(f"{W}/end_bg.png", plate(860, 560, *DARK))
    out.put(f"{W}/target_bg.png", plate(340, 200, *WARM))
    out.put(f"{W}/rule_bg.png", plate(860, 600, *DARK))
