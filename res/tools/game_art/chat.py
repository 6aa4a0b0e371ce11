"""The chat screens: the channel tabs and their light, the send buttons, the speech bubbles, the
game-master and guide badges beside a speaker's name and the underline of a guild's name."""
import math

from . import draw as d
from .controls import button

CHAT = "windows/main_bottom/chat_window"
BADGES = "images/picture_text/chat_window"


def tab(w, h, on):
    """A channel tab: a slate strip, lit teal with a bright edge when it is the channel shown."""
    surf, ctx = d.canvas(w, h)
    colour = (0.2, 0.62, 0.66) if on else (0.24, 0.27, 0.32)
    d.rounded(ctx, 3, 3, w - 6, h - 6, 12)
    d.fill_stroke(ctx, colour, d.lighter(colour, 0.5) if on else d.darker(colour, 0.5), 3)
    d.rounded(ctx, 8, 8, w - 16, (h - 16) * 0.45, 8)
    ctx.set_source_rgba(1, 1, 1, 0.2 if on else 0.06)
    ctx.fill()
    if on:
        ctx.rectangle(3, 10, 6, h - 20)
        ctx.set_source_rgb(0.95, 0.88, 0.45)
        ctx.fill()
    return d.png(surf)


def bubble(own, w=48, h=40):
    """A speech bubble stretched around a line: green for the player's own, slate for the others."""
    surf, ctx = d.canvas(w, h)
    colour = (0.2, 0.4, 0.34) if own else (0.27, 0.3, 0.37)
    d.rounded(ctx, 1.5, 1.5, w - 3, h - 3, 12)
    d.fill_stroke(ctx, colour, d.darker(colour, 0.55), 2)
    return d.png(surf)


def gm_badge(w=44, h=24):
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 1, 1, w - 2, h - 2, 7)
    d.fill_stroke(ctx, (0.85, 0.22, 0.2), (0.4, 0.06, 0.05), 2)
    d.glyph(ctx, "GM", w / 2, h / 2, 15, (1, 0.95, 0.8), (0.35, 0.05, 0.05))
    return d.png(surf)


def guide_badge(w=24, h=24):
    """The guide's badge: a compass rose on green."""
    surf, ctx = d.canvas(w, h)
    ctx.arc(w / 2, h / 2, w / 2 - 1.5, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.25, 0.65, 0.35), (0.08, 0.3, 0.12), 2)
    d.star(ctx, w / 2, h / 2, w / 2 - 5, points=4, inner=0.3)
    ctx.set_source_rgb(1, 1, 0.9)
    ctx.fill()
    return d.png(surf)


def underline(w=16, h=4):
    surf, ctx = d.canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    return d.png(surf)


def banner(w=56, h=44):
    """The broadcast banner's ground: a dark band fading at both ends, with a thin gold rule."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 1, 3, w - 2, h - 6, 10)
    ctx.set_source_rgba(0.07, 0.06, 0.05, 0.82)
    ctx.fill()
    for y in (5, h - 6):
        ctx.rectangle(12, y, w - 24, 1)
        ctx.set_source_rgba(0.95, 0.8, 0.4, 0.7)
        ctx.fill()
    return d.png(surf)


def chip(w=48, h=49):
    """The named thing in a broadcast line: a pale tag with rounded ends."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 1.5, 6, w - 3, h - 12, 12)
    d.fill_stroke(ctx, (0.93, 0.89, 0.76), (0.55, 0.45, 0.25), 2)
    return d.png(surf)


def strip_bg(w=40, h=40):
    """The chat strip's ground on the city: a dark glassy panel with a faint rim."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 1, 1, w - 2, h - 2, 9)
    ctx.set_source_rgba(0.06, 0.07, 0.09, 0.86)
    ctx.fill_preserve()
    ctx.set_source_rgba(0.6, 0.7, 0.75, 0.35)
    ctx.set_line_width(1.5)
    ctx.stroke()
    return d.png(surf)


def isolate_bubble(w=48, h=40):
    """The speech bubble beside the quarantine button, its tail pointing left at the button."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 10, 2, w - 12, h - 4, 9)
    ctx.move_to(11, h / 2 - 6)
    ctx.line_to(1, h / 2)
    ctx.line_to(11, h / 2 + 6)
    ctx.close_path()
    d.fill_stroke(ctx, (0.18, 0.2, 0.24), (0.85, 0.75, 0.4), 1.5)
    return d.png(surf)


def message_box(w=44, h=40):
    """The chat bar's message box: a dark rounded strip, its left end under the icon."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 1, 1, w - 2, h - 2, 12)
    d.fill_stroke(ctx, (0.1, 0.11, 0.14), (0.45, 0.55, 0.6), 1.5)
    return d.png(surf)


def chat_icon(w=52, h=52):
    """The chat bar's icon: a speech balloon with three dots."""
    surf, ctx = d.canvas(w, h)
    ctx.arc(w / 2, h / 2 - 2, w / 2 - 4, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.22, 0.6, 0.66), (0.07, 0.25, 0.3), 2.5)
    ctx.move_to(w * 0.3, h - 10)
    ctx.line_to(w * 0.22, h - 2)
    ctx.line_to(w * 0.45, h - 9)
    ctx.close_path()
    d.fill_stroke(ctx, (0.22, 0.6, 0.66), (0.07, 0.25, 0.3), 2)
    for k in range(3):
        ctx.arc(w * (0.32 + 0.18 * k), h / 2 - 2, 3.2, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 1, 0.95)
        ctx.fill()
    return d.png(surf)


def make(tables, out):
    out.put("button/chat_tab-normal.png", tab(160, 72, False))
    out.put("button/chat_tab_on-normal.png", tab(160, 72, True))
    out.put("button/chat_send-normal.png", button(220, 64, (0.25, 0.6, 0.35)))
    out.put("button/chat_send_id-normal.png", button(220, 64, (0.25, 0.45, 0.75)))
    out.put(f"{CHAT}/bubble_own.png", bubble(True))
    out.put(f"{CHAT}/bubble_other.png", bubble(False))
    out.put(f"{BADGES}/gm_icon.png", gm_badge())
    out.put(f"{BADGES}/guider_icon.png", guide_badge())
    out.put("images/common/underline.png", underline())
    out.put("windows/others/broadcast_window/top_word_bg.png", banner())
    out.put("images/chat_item_background.png", chip())
    out.put("windows/chat/chat_out_window/strip_bg.png", strip_bg())
    out.put("windows/chat/chat_out_window/isolate_bubble.png", isolate_bubble())
    out.put("images/chat_message_background.png", message_box())
    out.put("images/chat_icon.png", chat_icon())
