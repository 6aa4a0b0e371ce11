"""The simple building windows' own pictures: the count stepper's minus and plus, the bars' knob, the
number box and the magic energy's small icon."""
import math

from . import draw as d


def stepper(sign, w=48, h=48):
    """A round key with a bold minus or plus."""
    surf, ctx = d.canvas(w, h)
    ctx.arc(w / 2, h / 2, min(w, h) / 2 - 3, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.85, 0.62, 0.22), (0.35, 0.22, 0.08), 3)
    ctx.set_source_rgb(1, 0.97, 0.9)
    ctx.rectangle(w * 0.25, h * 0.44, w * 0.5, h * 0.12)
    if sign > 0:
        ctx.rectangle(w * 0.44, h * 0.25, w * 0.12, h * 0.5)
    ctx.fill()
    return d.png(surf)


def number_box(w=100, h=40):
    """A light field a typed number stands on."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 1, 1, w - 2, h - 2, 8)
    d.fill_stroke(ctx, (0.96, 0.94, 0.88), (0.45, 0.4, 0.32), 2)
    return d.png(surf)


def energy_drop(w=28, h=28):
    """A violet flame for the magic energy."""
    surf, ctx = d.canvas(w, h)
    ctx.move_to(w / 2, 2)
    ctx.curve_to(w * 0.95, h * 0.5, w * 0.85, h - 2, w / 2, h - 2)
    ctx.curve_to(w * 0.15, h - 2, w * 0.05, h * 0.5, w / 2, 2)
    d.fill_stroke(ctx, (0.62, 0.35, 0.9), (0.25, 0.1, 0.4), 2)
    return d.png(surf)


def knob(w=24, h=24):
    """The round handle on a count bar."""
    surf, ctx = d.canvas(w, h)
    ctx.arc(w / 2, h / 2, min(w, h) / 2 - 2, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.98, 0.9, 0.6), (0.4, 0.28, 0.1), 2)
    return d.png(surf)


def make(tables, out):
    out.put("images/common/empty_dis.png", stepper(-1))
    out.put("images/common/empty_plus.png", stepper(1))
    out.put("windows/main_bottom/chat_window/input_contain.png", number_box())
    out.put("images/icon/eco/magic_energy_small.png", energy_drop())
    out.put("images/common/slider_knob.png", knob())
