"""The festival models' pictures: the dragon boats (one per boat id) and the boat's three race
effects (cruising ripple, moving wake, accelerating spray)."""
import math

import cairo

from . import draw as d
from .charge import put_skeleton

BOATS = {1: (0.82, 0.18, 0.16), 2: (0.16, 0.5, 0.82), 3: (0.2, 0.62, 0.3)}
EFFECTS = "skeletons/ui_effect/activity_dragonboat/"


def boat(rgb, w=460, h=150):
    """A long boat seen from the side, a dragon's head at the bow and its tail at the stern."""
    surf, ctx = d.canvas(w, h)
    dark = tuple(c * 0.55 for c in rgb)
    # Hull.
    ctx.move_to(20, 70)
    ctx.curve_to(80, 140, w - 100, 140, w - 40, 70)
    ctx.line_to(20, 70)
    ctx.close_path()
    d.fill_stroke(ctx, rgb, dark, 4)
    # Gold band along the gunwale.
    ctx.move_to(30, 78)
    ctx.curve_to(90, 118, w - 110, 118, w - 50, 78)
    ctx.set_source_rgb(0.95, 0.78, 0.25)
    ctx.set_line_width(6)
    ctx.stroke()
    # Scales.
    for i in range(8):
        x = 90 + i * (w - 200) / 7
        ctx.arc(x, 96, 9, 0, math.pi)
        ctx.set_source_rgba(*dark, 0.8)
        ctx.set_line_width(2)
        ctx.stroke()
    # Head at the bow (right).
    ctx.move_to(w - 48, 72)
    ctx.curve_to(w - 30, 30, w - 10, 20, w - 4, 10)
    ctx.curve_to(w - 30, 12, w - 60, 30, w - 70, 70)
    ctx.close_path()
    d.fill_stroke(ctx, rgb, dark, 3)
    ctx.arc(w - 22, 22, 4, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    # Tail at the stern (left).
    ctx.move_to(26, 72)
    ctx.curve_to(14, 50, 6, 30, 10, 14)
    ctx.curve_to(24, 34, 38, 50, 44, 70)
    ctx.close_path()
    d.fill_stroke(ctx, rgb, dark, 3)
    return d.png(surf)


def water(w, h, rgb, streaks):
    """White water: soft arcs of foam."""
    surf, ctx = d.canvas(w, h)
    grad = cairo.LinearGradient(0, 0, w, 0)
    grad.add_color_stop_rgba(0, *rgb, 0)
    grad.add_color_stop_rgba(0.5, *rgb, 0.8)
    grad.add_color_stop_rgba(1, *rgb, 0)
    ctx.set_source(grad)
    ctx.set_line_cap(1)
    for i in range(streaks):
        y = h * (i + 1) / (streaks + 1)
        ctx.set_line_width(max(2.0, h / (streaks * 3)))
        ctx.move_to(w * 0.08, y)
        ctx.curve_to(w * 0.35, y - h * 0.12, w * 0.65, y + h * 0.12, w * 0.92, y)
        ctx.stroke()
    return d.png(surf)


def make(tables, out):
    for boat_id, rgb in BOATS.items():
        out.put(f"windows/activities/1060/boat{boat_id}.png", boat(rgb))
    ripple = {"duration": 1.0, "loop": True,
              "poses": [[0, 0, 0, 0, 1, 1, 0.7], [0.5, 0, 0, 0, 1.05, 1, 1], [1.0, 0, 0, 0, 1, 1, 0.7]]}
    put_skeleton(out, EFFECTS + "dragonboat_normal", water(420, 40, (0.85, 0.95, 1.0), 2), (420, 40), ripple)
    wake = {"duration": 0.6, "loop": True,
            "poses": [[0, 0, 0, 0, 0.9, 1, 1], [0.6, -30, 0, 0, 1.2, 1, 0.4]]}
    put_skeleton(out, EFFECTS + "dragonboat_move", water(240, 70, (1.0, 1.0, 1.0), 3), (240, 70), wake)
    spray = {"duration": 0.4, "loop": True,
             "poses": [[0, 0, 0, 0, 0.8, 0.8, 1], [0.2, 0, 6, 0, 1.1, 1.1, 0.8], [0.4, 0, 0, 0, 0.8, 0.8, 1]]}
    put_skeleton(out, EFFECTS + "dragonboat_accelerate", water(300, 90, (1.0, 0.95, 0.7), 4), (300, 90), spray)
