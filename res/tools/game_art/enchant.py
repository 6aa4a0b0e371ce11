"""The enchanting workshop's and the quarantine room's pictures: the infected hero's figure alive and
dead, the full-enchant mask, the star marks, the bars and the room's marks."""
import math

import cairo

from . import draw as d
from .extras import bar
from .figures import humanoid
from .looks import looks

INFECTED = "10001006"


def infected(look, w, h, dead):
    surf, ctx = d.canvas(w, h)
    if dead:
        # Lying along the floor: the standing figure turned a quarter, head to the left.
        ctx.save()
        ctx.translate(0, h)
        ctx.rotate(-math.pi / 2)
        lying = int(h * 0.3)
        sub, sctx = d.canvas(lying, w)
        humanoid(sctx, lying, w, look)
        ctx.set_source_surface(sub, 0, 0)
        ctx.paint()
        ctx.restore()
        ctx.set_source_rgba(0.15, 0.15, 0.15, 0.55)
    else:
        sub, sctx = d.canvas(w, h)
        humanoid(sctx, w, h, look)
        ctx.set_source_surface(sub, 0, 0)
        ctx.paint()
        # The infection shows as a green haze over the figure.
        ctx.set_source_rgba(0.35, 0.8, 0.3, 0.28)
    # Only over the figure itself.
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    return d.png(surf)


def star_mark(size, lit):
    surf, ctx = d.canvas(size, size)
    d.star(ctx, size / 2, size / 2, size / 2 - 1)
    fill = (1, 0.82, 0.25) if lit else (0.45, 0.45, 0.45)
    d.fill_stroke(ctx, fill, d.darker(fill, 0.5), 1.5)
    return d.png(surf)


def mask(size):
    surf, ctx = d.canvas(size, size)
    d.rounded(ctx, 0, 0, size, size, size * 0.08)
    ctx.set_source_rgba(0, 0, 0, 0.55)
    ctx.fill()
    return d.png(surf)


def exclamation(size):
    surf, ctx = d.canvas(size, size)
    ctx.arc(size / 2, size / 2, size / 2 - 1, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.9, 0.2, 0.15), (0.4, 0.05, 0.05), 1.5)
    d.glyph(ctx, "!", size / 2, size / 2, size * 0.7)
    return d.png(surf)


def stage_mark(size):
    surf, ctx = d.canvas(size, size)
    d.polygon(ctx, [(size / 2, 1), (size - 1, size / 2), (size / 2, size - 1), (1, size / 2)])
    d.fill_stroke(ctx, (0.4, 0.9, 0.5), (0.1, 0.35, 0.15), 1.5)
    return d.png(surf)


def bubble(w, h):
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 1, 1, w - 2, h - 2, 12)
    d.fill_stroke(ctx, (0.98, 0.96, 0.9), (0.45, 0.38, 0.3), 2)
    return d.png(surf)


def make(tables, out):
    look = looks(tables).get(INFECTED)
    if look:
        out.put("images/sign_hero/isolate_jingjihua.png", infected(look, 260, 360, False))
        out.put("images/sign_hero/isolate_jingjihua_die.png", infected(look, 260, 360, True))
    out.put("windows/main_building/fumo_window/avatar_mask.png", mask(110))
    out.put("images/fumo/light_star.png", star_mark(26, True))
    out.put("images/fumo/gray_star.png", star_mark(26, False))
    out.put("images/fumo/speech_bubble.png", bubble(300, 90))
    out.put("images/isolate_room/cure_bar.png", bar(560, 20, (0.45, 0.9, 0.5), (0.15, 0.5, 0.2)))
    out.put("images/isolate_room/fragment_bar.png", bar(360, 24, (0.95, 0.8, 0.35), (0.6, 0.4, 0.1)))
    out.put("images/fumo/progress_bar.png", bar(420, 22, (0.55, 0.7, 1.0), (0.2, 0.3, 0.7)))
    out.put("images/isolate_room/stage_mark.png", stage_mark(22))
    out.put("images/isolate_room/exclamation.png", exclamation(36))
