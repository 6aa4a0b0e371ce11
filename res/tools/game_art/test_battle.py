"""The developer's battle avatar row: its hp and energy bars, the dark track under them and the
energy circle that pulses round a ready hero."""
import math

from . import draw as d
from .extras import bar

BAR_W, BAR_H = 90, 8
CIRCLE = 104


def ring(size):
    surf, ctx = d.canvas(size, size)
    c = size / 2
    for width, alpha in ((9, 0.25), (5, 0.55), (2.5, 1.0)):
        ctx.arc(c, c, c - 6, 0, 2 * math.pi)
        ctx.set_line_width(width)
        ctx.set_source_rgba(1.0, 0.86, 0.3, alpha)
        ctx.stroke()
    return d.png(surf)


def make(tables, out):
    out.put("windows/battle_window/hp.png", bar(BAR_W, BAR_H, (0.45, 0.92, 0.35), (0.12, 0.55, 0.12)))
    out.put("windows/battle_window/mp.png", bar(BAR_W, BAR_H, (0.4, 0.75, 1.0), (0.1, 0.3, 0.75)))
    out.put("windows/battle_window/bar_track.png", bar(BAR_W, BAR_H, (0.12, 0.12, 0.15), (0.06, 0.06, 0.08)))
    out.put("windows/main_bottom/the_world/battle_window/light_circle.png", ring(CIRCLE))
