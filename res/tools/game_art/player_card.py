"""The player card: the empty defence slot, the settings switch's two faces and the rename pen."""
import math

from . import draw as d

CARD = "windows/player/person_display"


def empty_slot(w=130, h=170):
    """A dim card frame with a faint plus, where no defence hero stands."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 3, 3, w - 6, h - 6, 10)
    d.fill_stroke(ctx, (0.2, 0.18, 0.15), (0.5, 0.44, 0.34), 3)
    ctx.set_dash([8, 6])
    d.rounded(ctx, 12, 12, w - 24, h - 24, 6)
    ctx.set_source_rgba(0.7, 0.62, 0.48, 0.5)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.set_dash([])
    ctx.set_source_rgba(0.7, 0.62, 0.48, 0.55)
    ctx.set_line_width(6)
    ctx.move_to(w / 2, h / 2 - 20)
    ctx.line_to(w / 2, h / 2 + 20)
    ctx.move_to(w / 2 - 20, h / 2)
    ctx.line_to(w / 2 + 20, h / 2)
    ctx.stroke()
    return d.png(surf)


def switch_face(on, w=96, h=44):
    """A rounded track with its knob at the right (on, green) or at the left (off, grey)."""
    surf, ctx = d.canvas(w, h)
    track = (0.25, 0.62, 0.3) if on else (0.4, 0.38, 0.36)
    d.rounded(ctx, 2, 2, w - 4, h - 4, h / 2 - 2)
    d.fill_stroke(ctx, track, d.darker(track, 0.5), 2)
    r = h / 2 - 6
    cx = w - h / 2 if on else h / 2
    ctx.arc(cx, h / 2, r, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.96, 0.95, 0.92), (0.35, 0.33, 0.3), 2)
    return d.png(surf)


def pen(s=48):
    """A pencil lying across a round yellow button."""
    surf, ctx = d.canvas(s, s)
    ctx.arc(s / 2, s / 2, s / 2 - 2, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.91, 0.7, 0.24), (0.45, 0.3, 0.1), 2)
    ctx.save()
    ctx.translate(s / 2, s / 2)
    ctx.rotate(-math.pi / 4)
    ctx.rectangle(-s * 0.26, -s * 0.07, s * 0.4, s * 0.14)
    d.fill_stroke(ctx, (0.95, 0.95, 0.92), (0.3, 0.22, 0.1), 1.5)
    d.polygon(ctx, [(s * 0.14, -s * 0.07), (s * 0.28, 0), (s * 0.14, s * 0.07)])
    d.fill_stroke(ctx, (0.35, 0.25, 0.15), (0.3, 0.22, 0.1), 1.5)
    ctx.restore()
    return d.png(surf)


def make(tables, out):
    out.put(f"{CARD}/empty_card.png", empty_slot())
    out.put(f"{CARD}/switch_on.png", switch_face(True))
    out.put(f"{CARD}/switch_off.png", switch_face(False))
    out.put(f"{CARD}/rename.png", pen())
