"""The new-year monster event: the hub's two stage backgrounds, its award boxes, attack progress bar
and buttons, and the boss details' top and bottom backgrounds."""
import math

from . import draw as d
from .charge import box
from .controls import button
from .shops import panel

HUB = "windows/new_year/new_year_monster/"


def night(w, h, sky, glow):
    """A festival night: a graded sky, a low moon-like glow and lantern dots along the top."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 2, 2, w - 4, h - 4, 20)
    d.vgrad(ctx, 0, h, sky, d.darker(sky, 0.35))
    ctx.fill_preserve()
    ctx.set_source_rgb(0.85, 0.66, 0.32)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.arc(w * 0.82, h * 0.62, h * 0.22, 0, 2 * math.pi)
    ctx.set_source_rgba(*glow, 0.35)
    ctx.fill()
    for k in range(9):
        x = w * (0.08 + 0.105 * k)
        ctx.arc(x, 20 + 4 * math.sin(k), 8, 0, 2 * math.pi)
        d.fill_stroke(ctx, (0.9, 0.2, 0.15), (0.98, 0.8, 0.3), 2)
    return d.png(surf)


def bar(w, h, rgb):
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 1, 1, w - 2, h - 2, h / 2 - 1)
    d.vgrad(ctx, 0, h, d.lighter(rgb, 0.3), rgb)
    ctx.fill()
    return d.png(surf)


def plus(size, rgb=(0.25, 0.65, 0.3), minus=False):
    """A round plus (or minus) button."""
    surf, ctx = d.canvas(size, size)
    ctx.arc(size / 2, size / 2, size / 2 - 2, 0, 2 * math.pi)
    d.fill_stroke(ctx, rgb, d.darker(rgb, 0.5), 2)
    ctx.set_source_rgb(1, 1, 1)
    ctx.rectangle(size * 0.24, size * 0.44, size * 0.52, size * 0.12)
    if not minus:
        ctx.rectangle(size * 0.44, size * 0.24, size * 0.12, size * 0.52)
    ctx.fill()
    return d.png(surf)


def arrow(w, h, rgb=(0.85, 0.45, 0.12)):
    surf, ctx = d.canvas(w, h)
    d.polygon(ctx, [(2, h * 0.3), (w * 0.6, h * 0.3), (w * 0.6, 2), (w - 2, h / 2), (w * 0.6, h - 2),
                    (w * 0.6, h * 0.7), (2, h * 0.7)])
    d.fill_stroke(ctx, rgb, d.darker(rgb, 0.5), 2)
    return d.png(surf)


def make(tables, out):
    out.put("images/background/new_year_monster_bg2.png", night(1000, 600, (0.45, 0.12, 0.12), (1.0, 0.6, 0.3)))
    out.put("images/background/new_year_monster_bg.png", night(1000, 600, (0.14, 0.22, 0.42), (0.6, 0.9, 1.0)))
    out.put("images/background/predict_bg.png",
            panel(1280, 420, (0.36, 0.12, 0.1), (0.22, 0.08, 0.07), (0.85, 0.66, 0.32), 0, 4))
    out.put("images/background/predict_bottom_bg.png",
            panel(1280, 300, (0.2, 0.1, 0.08), (0.12, 0.06, 0.05), (0.85, 0.66, 0.32), 0, 4))
    out.put(HUB + "box_close.png", box(96, 96, "closed", (0.78, 0.2, 0.16)))
    out.put(HUB + "box_open.png", box(96, 96, "open", (0.78, 0.2, 0.16)))
    out.put(HUB + "progress_bg.png", bar(640, 28, (0.2, 0.14, 0.12)))
    out.put(HUB + "progress_bar.png", bar(640, 28, (0.95, 0.45, 0.15)))
    out.put(HUB + "btn-normal.png", button(220, 70, (0.95, 0.62, 0.18)))
    out.put(HUB + "btn-pressed.png", button(220, 70, (0.95, 0.62, 0.18), "pressed"))
    out.put("windows/new_year/new_year_details/plus.png", plus(48))
    out.put("windows/new_year/new_year_exchange/panel.png",
            panel(960, 600, (0.42, 0.14, 0.12), (0.26, 0.09, 0.08), (0.85, 0.66, 0.32), 22, 5))
    cell = "windows/main_bottom/activity/new_year_monster/exchange_award/"
    out.put(cell + "cell_bg.png", panel(900, 110, (0.34, 0.2, 0.16), (0.24, 0.14, 0.11), (0.62, 0.48, 0.3), 14, 3))
    out.put(cell + "arrow.png", arrow(60, 40))
    out.put(cell + "btn-disabled.png", button(180, 64, (0.95, 0.62, 0.18), "disabled"))
    end = "windows/new_year/new_year_boss_end/"
    out.put(end + "end_bg.png", panel(860, 560, (0.4, 0.13, 0.11), (0.22, 0.07, 0.06), (0.85, 0.66, 0.32), 22, 5))
    out.put(end + "target_bg.png", panel(340, 200, (0.3, 0.16, 0.12), (0.2, 0.1, 0.08), (0.62, 0.48, 0.3), 14, 3))
    buffs = "windows/new_year/new_year_buffs/"
    out.put(buffs + "panel.png", panel(900, 520, (0.42, 0.14, 0.12), (0.26, 0.09, 0.08), (0.85, 0.66, 0.32), 22, 5))
    out.put(buffs + "plus.png", plus(48))
    out.put(buffs + "plus-disabled.png", plus(48, (0.45, 0.45, 0.45)))
    out.put(buffs + "minus.png", plus(48, (0.75, 0.3, 0.2), True))
    out.put(buffs + "minus-disabled.png", plus(48, (0.45, 0.45, 0.45), True))
