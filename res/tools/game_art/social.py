"""The friends screen: the friend row's round buttons (delete, chat, gift, fight) and the time
tag behind a private conversation's date."""
import math

from . import draw as d

CHAT = "windows/main_bottom/chat_window"


def round_button(s, colour, draw_icon):
    surf, ctx = d.canvas(s, s)
    ctx.arc(s / 2, s / 2, s / 2 - 3, 0, 2 * math.pi)
    d.fill_stroke(ctx, colour, d.darker(colour, 0.5), 3)
    ctx.arc(s / 2, s * 0.42, s * 0.3, math.pi, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.15)
    ctx.fill()
    draw_icon(ctx, s)
    return d.png(surf)


def cross(ctx, s):
    ctx.set_source_rgb(1, 0.95, 0.9)
    ctx.set_line_width(s * 0.1)
    for a, b in (((0.33, 0.33), (0.67, 0.67)), ((0.67, 0.33), (0.33, 0.67))):
        ctx.move_to(s * a[0], s * a[1])
        ctx.line_to(s * b[0], s * b[1])
    ctx.stroke()


def speech(ctx, s):
    d.rounded(ctx, s * 0.24, s * 0.28, s * 0.52, s * 0.36, s * 0.08)
    ctx.set_source_rgb(1, 1, 0.95)
    ctx.fill()
    d.polygon(ctx, [(s * 0.34, s * 0.62), (s * 0.3, s * 0.76), (s * 0.46, s * 0.62)])
    ctx.fill()
    ctx.set_source_rgb(0.2, 0.4, 0.55)
    for k in range(3):
        ctx.arc(s * (0.38 + 0.12 * k), s * 0.46, s * 0.035, 0, 2 * math.pi)
        ctx.fill()


def gift(ctx, s):
    ctx.rectangle(s * 0.27, s * 0.42, s * 0.46, s * 0.32)
    d.fill_stroke(ctx, (0.95, 0.85, 0.4), (0.45, 0.3, 0.05), 2)
    ctx.rectangle(s * 0.23, s * 0.32, s * 0.54, s * 0.12)
    d.fill_stroke(ctx, (1, 0.9, 0.5), (0.45, 0.3, 0.05), 2)
    ctx.rectangle(s * 0.46, s * 0.32, s * 0.08, s * 0.42)
    ctx.set_source_rgb(0.8, 0.2, 0.2)
    ctx.fill()


def swords(ctx, s):
    ctx.set_source_rgb(0.92, 0.92, 0.96)
    ctx.set_line_width(s * 0.07)
    for a, b in (((0.28, 0.72), (0.7, 0.28)), ((0.72, 0.72), (0.3, 0.28))):
        ctx.move_to(s * a[0], s * a[1])
        ctx.line_to(s * b[0], s * b[1])
    ctx.stroke()
    ctx.set_source_rgb(0.6, 0.4, 0.2)
    ctx.set_line_width(s * 0.1)
    for a, b in (((0.22, 0.62), (0.38, 0.78)), ((0.78, 0.62), (0.62, 0.78))):
        ctx.move_to(s * a[0], s * a[1])
        ctx.line_to(s * b[0], s * b[1])
    ctx.stroke()


def time_tag(w=260, h=36):
    """A dark rounded strip the date of a conversation stands on."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 1, 1, w - 2, h - 2, h / 2 - 1)
    ctx.set_source_rgba(0.05, 0.05, 0.07, 0.55)
    ctx.fill()
    return d.png(surf)


def make(tables, out):
    out.put("button/friend_del-normal.png", round_button(72, (0.7, 0.25, 0.22), cross))
    out.put("button/friend_chat-normal.png", round_button(72, (0.25, 0.5, 0.7), speech))
    out.put("button/friend_gift-normal.png", round_button(72, (0.3, 0.6, 0.35), gift))
    out.put("button/friend_fight-normal.png", round_button(72, (0.55, 0.4, 0.65), swords))
    out.put(f"{CHAT}/f.png", time_tag())
