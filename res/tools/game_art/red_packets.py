"""The red packet screens: the screen's panel, closed and open packets, the big packet to tap
open, the dialog and record panels, the luckiest mark, and the two effects (the grab prompt's
pulse and the packet bursting open)."""
import json
import math

from . import draw as d
from .charge import ATLAS, glow, put_skeleton
from .shops import panel

BASE = "windows/red_packet/"
RED = (0.78, 0.12, 0.12)
GOLD = (0.98, 0.8, 0.3)


def packet(w, h, opened):
    """A red envelope with a gold seal; an opened one shows its flap lifted and a coin inside."""
    surf, ctx = d.canvas(w, h)
    body = (0.55, 0.1, 0.1) if opened else RED
    d.rounded(ctx, 2, 2, w - 4, h - 4, w * 0.12)
    d.fill_stroke(ctx, body, d.darker(body, 0.55), 2)
    if opened:
        d.polygon(ctx, [(2, h * 0.3), (w / 2, 2), (w - 2, h * 0.3)])
        d.fill_stroke(ctx, d.lighter(body, 0.2), d.darker(body, 0.55), 2)
        ctx.arc(w / 2, h * 0.52, w * 0.2, 0, 2 * math.pi)
        d.fill_stroke(ctx, GOLD, (0.6, 0.4, 0.1), 2)
    else:
        ctx.move_to(2, h * 0.3)
        ctx.curve_to(w * 0.3, h * 0.48, w * 0.7, h * 0.48, w - 2, h * 0.3)
        ctx.set_source_rgb(*d.darker(body, 0.7))
        ctx.set_line_width(2)
        ctx.stroke()
        ctx.arc(w / 2, h * 0.42, w * 0.16, 0, 2 * math.pi)
        d.fill_stroke(ctx, GOLD, (0.6, 0.4, 0.1), 2)
    return d.png(surf)


def tap_area(w, h, rgb, alpha):
    """A soft round patch a button sits on."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 4, 4, w - 8, h - 8, min(w, h) * 0.3)
    ctx.set_source_rgba(*rgb, alpha)
    ctx.fill()
    return d.png(surf)


def seal(s):
    """The big packet's round gold button."""
    surf, ctx = d.canvas(s, s)
    ctx.arc(s / 2, s / 2, s / 2 - 4, 0, 2 * math.pi)
    d.fill_stroke(ctx, GOLD, (0.62, 0.4, 0.08), 5)
    ctx.arc(s / 2, s / 2, s * 0.3, 0, 2 * math.pi)
    ctx.set_source_rgb(0.9, 0.62, 0.15)
    ctx.fill()
    return d.png(surf)


def ribbon(w, h):
    """The luckiest grabber's mark."""
    surf, ctx = d.canvas(w, h)
    d.polygon(ctx, [(0, 0), (w, 0), (w - h * 0.4, h / 2), (w, h), (0, h), (h * 0.4, h / 2)])
    d.fill_stroke(ctx, GOLD, (0.6, 0.35, 0.05), 2)
    return d.png(surf)


def make(tables, out):
    out.put(BASE + "red_packet/panel.png", panel(1000, 580, (0.62, 0.12, 0.12), (0.42, 0.07, 0.07), GOLD, 24, 6))
    out.put(BASE + "red_packet/packet_closed.png", packet(64, 80, False))
    out.put(BASE + "red_packet/packet_open.png", packet(64, 80, True))
    out.put(BASE + "red_packet/grab_area.png", tap_area(110, 80, (1.0, 0.85, 0.4), 0.35))
    out.put(BASE + "grab_red_packet/grab_bg.png", panel(420, 580, (0.85, 0.15, 0.14), (0.6, 0.08, 0.08), GOLD, 30, 6))
    out.put(BASE + "grab_red_packet/open_btn.png", seal(200))
    out.put(BASE + "grab_red_packet/result_area.png", tap_area(300, 260, (1.0, 0.9, 0.6), 0.2))
    out.put(BASE + "red_packet_dialog/dialog_bg.png",
            panel(600, 380, (0.62, 0.14, 0.12), (0.42, 0.08, 0.07), GOLD, 20, 5))
    out.put(BASE + "red_packet_dialog/input_bg.png",
            panel(520, 100, (0.98, 0.94, 0.84), (0.92, 0.86, 0.72), (0.62, 0.48, 0.3), 12, 3))
    out.put(BASE + "red_packet_record/record_bg.png",
            panel(640, 600, (0.62, 0.14, 0.12), (0.4, 0.08, 0.07), GOLD, 24, 6))
    out.put(BASE + "red_packet_record/lucky.png", ribbon(80, 32))
    pulse = {"duration": 1.0, "loop": True,
             "poses": [[0, 0, 0, 0, 0.9, 0.9, 0.7], [0.5, 0, 0, 0, 1.1, 1.1, 1], [1.0, 0, 0, 0, 0.9, 0.9, 0.7]]}
    put_skeleton(out, "skeletons/common/fx_ui_qianghongbao_donghua001", glow(100, 60, GOLD), (100, 60), pulse)
    burst = {"duration": 1.2, "loop": False,
             "poses": [[0, 0, 0, 0, 0.5, 0.5, 1], [0.6, 0, 0, 0, 1.4, 1.4, 1], [1.2, 0, 0, 0, 1.8, 1.8, 0]]}
    # The opening plays "texiao02".
    base = "skeletons/common/hongbao"
    out.put(base + ".png", packet(200, 250, True))
    clip = {"animations": {"texiao01": burst, "texiao02": burst, "animation": burst},
            "figure": {"image": base + ".png", "size": [200, 250], "anchor": [100, 125]}}
    out.put(base + ".json", json.dumps(clip, sort_keys=True, separators=(",", ":")) + "\n")
    out.put(base + ".atlas", "hongbao.png" + ATLAS)
