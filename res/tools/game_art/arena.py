"""The arena: the empty defence slot, the opponent card and record row backgrounds, the best-rank
banner, the attack and defence markers, the win and loss flags, and the digits of the rank (the
bitmap font "rank_num")."""
import math

from . import draw as d
from .mission_bars import digits_font

SCREEN = "windows/main_bottom/exercise_window"
HISTORY = "windows/main_margin/peak/history_win"


def empty_slot(w=105, h=105):
    """A dark socket with a dashed rim: a defence place nobody holds."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 4, 4, w - 8, h - 8, 12)
    ctx.set_source_rgba(0.12, 0.11, 0.1, 0.85)
    ctx.fill_preserve()
    ctx.set_dash([8, 6])
    ctx.set_line_width(3)
    ctx.set_source_rgb(0.55, 0.5, 0.42)
    ctx.stroke()
    ctx.set_dash([])
    ctx.set_line_width(6)
    ctx.set_line_cap(1)
    for x0, y0, x1, y1 in ((w / 2, h * 0.34, w / 2, h * 0.66), (w * 0.34, h / 2, w * 0.66, h / 2)):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
    ctx.set_source_rgba(0.6, 0.55, 0.45, 0.7)
    ctx.stroke()
    return d.png(surf)


def plate(w, h, top, bottom, rim):
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 2, 2, w - 4, h - 4, 10)
    d.vgrad(ctx, 0, h, top, bottom)
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgb(*rim)
    ctx.stroke()
    return d.png(surf)


def banner(w=300, h=80):
    """A golden ribbon under a star: the new best rank's title."""
    surf, ctx = d.canvas(w, h)
    gold, deep = (0.98, 0.78, 0.25), (0.6, 0.38, 0.08)
    d.polygon(ctx, [(10, 30), (50, 22), (50, 70), (10, 62), (24, 46)])
    d.fill_stroke(ctx, d.darker(gold, 0.75), deep, 2)
    d.polygon(ctx, [(w - 10, 30), (w - 50, 22), (w - 50, 70), (w - 10, 62), (w - 24, 46)])
    d.fill_stroke(ctx, d.darker(gold, 0.75), deep, 2)
    d.rounded(ctx, 40, 18, w - 80, 44, 8)
    d.fill_stroke(ctx, gold, deep, 3)
    for k in range(3):
        d.star(ctx, w / 2 + (k - 1) * 60, 40, 14 if k == 1 else 10)
        d.fill_stroke(ctx, (1, 0.95, 0.7), deep, 2)
    return d.png(surf)


def sword(w=56, h=56):
    surf, ctx = d.canvas(w, h)
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-math.pi / 4)
    d.polygon(ctx, [(-4, -22), (4, -22), (4, 10), (0, 16), (-4, 10)])
    ctx.restore()
    d.fill_stroke(ctx, (0.85, 0.87, 0.92), (0.25, 0.25, 0.3), 2)
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-math.pi / 4)
    ctx.rectangle(-12, 10, 24, 5)
    ctx.rectangle(-3, 15, 6, 10)
    ctx.restore()
    d.fill_stroke(ctx, (0.85, 0.6, 0.2), (0.35, 0.2, 0.05), 2)
    return d.png(surf)


def shield(w=56, h=56):
    surf, ctx = d.canvas(w, h)
    d.polygon(ctx, [(w / 2, 4), (w - 8, 12), (w - 10, 32), (w / 2, h - 4), (10, 32), (8, 12)])
    d.fill_stroke(ctx, (0.3, 0.5, 0.85), (0.1, 0.18, 0.35), 3)
    d.polygon(ctx, [(w / 2, 12), (w - 16, 17), (w / 2, h - 14)])
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()
    return d.png(surf)


def flag(won, w=60, h=60):
    """A pennant: green with a tick for a win, grey-red with a cross for a loss."""
    surf, ctx = d.canvas(w, h)
    colour = (0.3, 0.72, 0.35) if won else (0.62, 0.3, 0.28)
    d.polygon(ctx, [(8, 6), (w - 8, 6), (w - 8, h - 6), (w / 2, h - 18), (8, h - 6)])
    d.fill_stroke(ctx, colour, d.darker(colour, 0.5), 3)
    ctx.set_line_width(6)
    ctx.set_line_cap(1)
    ctx.set_source_rgb(1, 1, 1)
    if won:
        ctx.move_to(18, 26)
        ctx.line_to(27, 36)
        ctx.line_to(43, 18)
    else:
        ctx.move_to(20, 16)
        ctx.line_to(40, 36)
        ctx.move_to(40, 16)
        ctx.line_to(20, 36)
    ctx.stroke()
    return d.png(surf)


def make(tables, out):
    out.put(f"{SCREEN}/unselect.png", empty_slot())
    out.put(f"{SCREEN}/enemy_card_bg.png", plate(760, 100, (0.34, 0.29, 0.23), (0.22, 0.19, 0.15), (0.62, 0.5, 0.32)))
    out.put(f"{HISTORY}/item_bg.png", plate(850, 112, (0.3, 0.27, 0.23), (0.2, 0.18, 0.15), (0.55, 0.46, 0.32)))
    out.put(f"{HISTORY}/attack.png", sword())
    out.put(f"{HISTORY}/defence.png", shield())
    out.put(f"{HISTORY}/win_flag.png", flag(True))
    out.put(f"{HISTORY}/lose_flag.png", flag(False))
    out.put("images/picture_text/peak/history_high.png", banner())
    text, picture = digits_font("rank_num", (1.0, 0.86, 0.4))
    out.put("fonts/rank_num.fnt", text)
    out.put("fonts/rank_num_0.png", picture)
