"""The update screen's pictures: it runs before the atlases are loaded, so each is a file of its own."""
import math

from . import draw as d
from .controls import button


def background(w, h):
    """Dusk over a walled city: the first thing a player sees while files arrive."""
    surf, ctx = d.canvas(w, h)
    d.vgrad(ctx, 0, h, (0.12, 0.1, 0.2), (0.55, 0.32, 0.22))
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    ctx.arc(w * 0.72, h * 0.38, 70, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 0.78, 0.45, 0.85)
    ctx.fill()
    # Skyline: fixed heights so the picture is the same on every run.
    heights = [0.42, 0.55, 0.38, 0.62, 0.47, 0.7, 0.5, 0.58, 0.36, 0.66, 0.44, 0.52, 0.4, 0.6, 0.48, 0.56]
    step = w / len(heights)
    for i, k in enumerate(heights):
        top = h - h * k * 0.55
        ctx.rectangle(i * step, top, step * 0.92, h - top)
        ctx.set_source_rgb(0.08, 0.07, 0.1)
        ctx.fill()
        for row in range(3):
            ctx.rectangle(i * step + step * 0.3, top + 20 + row * 28, 10, 12)
            ctx.set_source_rgba(1, 0.85, 0.4, 0.35 if (i + row) % 3 else 0.8)
            ctx.fill()
    ctx.rectangle(0, h * 0.86, w, h * 0.14)
    ctx.set_source_rgb(0.05, 0.05, 0.06)
    ctx.fill()
    return d.png(surf)


def bar(w, h, fill, edge):
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 1, 1, w - 2, h - 2, h / 2 - 1)
    d.fill_stroke(ctx, fill, edge, 2)
    return d.png(surf)


def panel(w, h):
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 2, 2, w - 4, h - 4, 18)
    d.fill_stroke(ctx, (0.93, 0.86, 0.72), (0.42, 0.28, 0.16), 4)
    d.rounded(ctx, 12, 12, w - 24, h - 24, 12)
    ctx.set_source_rgba(0.42, 0.28, 0.16, 0.25)
    ctx.set_line_width(2)
    ctx.stroke()
    return d.png(surf)


def make(tables, out):
    out.put("images/startup_RGB.png", background(1280, 720))
    out.put("button/update_progress_bg.png", bar(96, 30, (0.16, 0.14, 0.14), (0.55, 0.45, 0.35)))
    # The fill is cut, not stretched, so it is drawn at the bar's full length.
    out.put("button/update_progress.png", bar(780, 30, (0.95, 0.7, 0.2), (0.7, 0.45, 0.1)))
    out.put("button/update_alert_bg.png", panel(150, 120))
    out.put("button/yellew_small_btn1.png", button(124, 61, (0.95, 0.72, 0.2)))
    out.put("button/yellew_small_btn2.png", button(124, 61, (0.95, 0.72, 0.2), "pressed"))
    out.put("button/btn_blue_short.png", button(124, 61, (0.25, 0.5, 0.85)))
    out.put("button/btn_blue_short_an.png", button(124, 61, (0.25, 0.5, 0.85), "pressed"))
