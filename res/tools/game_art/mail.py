"""The mailbox: the opened envelope a read mail shows, and the field behind the invite code."""
from . import draw as d

PAPER = (0.93, 0.88, 0.76)
EDGE = (0.45, 0.33, 0.2)


def open_envelope(s=96):
    """An envelope with its flap up and a letter standing out of it."""
    surf, ctx = d.canvas(s, s)
    m = s * 0.12
    body_top = s * 0.45
    # The flap, open behind the letter.
    d.polygon(ctx, [(m, body_top), (s / 2, s * 0.12), (s - m, body_top)])
    d.fill_stroke(ctx, d.darker(PAPER, 0.8), EDGE, 2)
    # The letter, with its lines.
    d.rounded(ctx, s * 0.24, s * 0.22, s * 0.52, s * 0.5, 3)
    d.fill_stroke(ctx, (1, 1, 0.97), EDGE, 1.5)
    ctx.set_source_rgb(*d.lighter(EDGE, 0.3))
    ctx.set_line_width(2)
    for k in range(3):
        y = s * (0.32 + 0.09 * k)
        ctx.move_to(s * 0.32, y)
        ctx.line_to(s * 0.68, y)
    ctx.stroke()
    # The pocket in front.
    d.polygon(ctx, [(m, body_top), (s / 2, s * 0.66), (s - m, body_top), (s - m, s - m), (m, s - m)])
    d.fill_stroke(ctx, PAPER, EDGE, 2)
    ctx.move_to(m, s - m)
    ctx.line_to(s / 2, s * 0.62)
    ctx.line_to(s - m, s - m)
    ctx.set_source_rgb(*EDGE)
    ctx.set_line_width(1.5)
    ctx.stroke()
    return d.png(surf)


def input_field(w=360, h=56):
    """A dark sunken field with a light rim, for a line of typed text."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 1, 1, w - 2, h - 2, 10)
    d.fill_stroke(ctx, (0.16, 0.14, 0.12), (0.62, 0.52, 0.38), 2)
    d.rounded(ctx, 5, 5, w - 10, h * 0.3, 6)
    ctx.set_source_rgba(1, 1, 1, 0.06)
    ctx.fill()
    return d.png(surf)


def make(tables, out):
    out.put("images/common/mail_open_img.png", open_envelope())
    out.put("windows/main_bottom/invite/input_bg.png", input_field())
