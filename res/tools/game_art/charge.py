"""The recharge rewards' screens: the first-charge and one-charge panels, their hero figures and
background, and the backing strip of the city's activity buttons."""
import json
import math

import cairo

from . import draw as d
from .shops import panel

ATLAS = "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"


def figure(w, h, coat, hair):
    """A standing survivor seen from the front: legs, coat, arms, head and hair."""
    surf, ctx = d.canvas(w, h)
    cx = w / 2
    for side in (-1, 1):
        ctx.rectangle(cx + side * w * 0.09 - w * 0.06, h * 0.6, w * 0.12, h * 0.38)
        d.fill_stroke(ctx, (0.22, 0.22, 0.28), (0.1, 0.1, 0.12), 2)
    d.polygon(ctx, [(cx - w * 0.22, h * 0.25), (cx + w * 0.22, h * 0.25), (cx + w * 0.26, h * 0.64),
                    (cx - w * 0.26, h * 0.64)])
    d.fill_stroke(ctx, coat, d.darker(coat, 0.5), 3)
    for side in (-1, 1):
        d.polygon(ctx, [(cx + side * w * 0.22, h * 0.26), (cx + side * w * 0.34, h * 0.5),
                        (cx + side * w * 0.28, h * 0.56), (cx + side * w * 0.18, h * 0.34)])
        d.fill_stroke(ctx, d.darker(coat, 0.8), d.darker(coat, 0.5), 2)
    ctx.arc(cx, h * 0.16, w * 0.12, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.93, 0.78, 0.62), (0.45, 0.3, 0.2), 2)
    ctx.arc(cx, h * 0.13, w * 0.125, math.pi, 2 * math.pi)
    d.fill_stroke(ctx, hair, d.darker(hair, 0.5), 2)
    return d.png(surf)


def strip(w, h):
    """The dark rounded band the activity buttons sit on."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 1, 1, w - 2, h - 2, 18)
    ctx.set_source_rgba(0.08, 0.07, 0.1, 0.65)
    ctx.fill_preserve()
    ctx.set_source_rgba(0.75, 0.62, 0.35, 0.9)
    ctx.set_line_width(2)
    ctx.stroke()
    return d.png(surf)


def clear_mask(w, h):
    """The opaque rounded shape the function guide's dim is cut by."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 0, 0, w, h, 24)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    return d.png(surf)


def glow(w, h, rgb):
    """The light of a ring cell: a bright frame round the cell."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 3, 3, w - 6, h - 6, 14)
    ctx.set_source_rgba(*rgb, 0.9)
    ctx.set_line_width(6)
    ctx.stroke()
    d.rounded(ctx, 8, 8, w - 16, h - 16, 10)
    ctx.set_source_rgba(*rgb, 0.25)
    ctx.fill()
    return d.png(surf)


def box(w, h, lid, body):
    """A treasure box: body, band and lid."""
    surf, ctx = d.canvas(w, h)
    ctx.rectangle(w * 0.12, h * 0.42, w * 0.76, h * 0.5)
    d.fill_stroke(ctx, body, d.darker(body, 0.5), 2)
    if lid == "open":
        d.polygon(ctx, [(w * 0.12, h * 0.42), (w * 0.88, h * 0.42), (w * 0.98, h * 0.12), (w * 0.22, h * 0.08)])
    else:
        ctx.rectangle(w * 0.08, h * 0.24, w * 0.84, h * 0.2)
    d.fill_stroke(ctx, d.lighter(body, 0.2), d.darker(body, 0.5), 2)
    ctx.rectangle(w * 0.44, h * 0.4, w * 0.12, h * 0.18)
    d.fill_stroke(ctx, (0.98, 0.82, 0.3), (0.5, 0.35, 0.05), 1.5)
    return d.png(surf)


def halo(size, rgb):
    """A soft round light, brightest in the middle: the boxes' glow and burst."""
    surf, ctx = d.canvas(size, size)
    r = size / 2
    grad = cairo.RadialGradient(r, r, 0, r, r, r)
    grad.add_color_stop_rgba(0, *rgb, 0.6)
    grad.add_color_stop_rgba(0.6, *rgb, 0.25)
    grad.add_color_stop_rgba(1, *rgb, 0)
    ctx.set_source(grad)
    ctx.paint()
    return d.png(surf)


def put_skeleton(out, base, data, size, clip, more=None):
    """A one-picture skeleton whose clip "texiao01" poses it as [time, x, y, turn, sx, sy, alpha];
    `more` adds clips under other names."""
    out.put(base + ".png", data)
    body = {"animations": {"texiao01": clip, "animation": clip, **(more or {})},
            "figure": {"image": base + ".png", "size": list(size), "anchor": [size[0] / 2, size[1] / 2]}}
    out.put(base + ".json", json.dumps(body, sort_keys=True, separators=(",", ":")) + "\n")
    out.put(base + ".atlas", base.rsplit("/", 1)[-1] + ".png" + ATLAS)


def ring_effects(out):
    """The ring's lights: a cell's flash as the light passes, the valuable cell's own colour, the
    ready box's pulsing glow and the burst of a box that opens."""
    flash = {"duration": 0.2, "loop": False,
             "poses": [[0, 0, 0, 0, 1, 1, 1], [0.1, 0, 0, 0, 1.04, 1.04, 0.55], [0.2, 0, 0, 0, 1, 1, 1]]}
    put_skeleton(out, "skeletons/common/fx_ui_choujiang_guangquan001", glow(104, 104, (1.0, 0.9, 0.4)),
                 (104, 104), flash)
    put_skeleton(out, "skeletons/common/fx_ui_choujiang_guangquan002", glow(104, 104, (1.0, 0.45, 0.8)),
                 (104, 104), flash)
    pulse = {"duration": 1.2, "loop": True,
             "poses": [[0, 0, 0, 0, 0.85, 0.85, 0.55], [0.6, 0, 0, 0, 1.05, 1.05, 1], [1.2, 0, 0, 0, 0.85, 0.85, 0.55]]}
    put_skeleton(out, "skeletons/common/fx_ui_nbox001", halo(80, (1.0, 0.85, 0.35)), (80, 80), pulse)
    burst = {"duration": 0.5, "loop": False,
             "poses": [[0, 0, 0, 0, 0.4, 0.4, 1], [0.5, 0, 0, 0, 1.8, 1.8, 0]]}
    put_skeleton(out, "skeletons/common/fx_ui_gbox002", halo(80, (1.0, 0.95, 0.7)), (80, 80), burst)


def pointer(w, h):
    """The skill bubble's pointer: a dark triangle pointing down at the icon."""
    surf, ctx = d.canvas(w, h)
    d.polygon(ctx, [(0, 0), (w, 0), (w / 2, h)])
    ctx.set_source_rgba(34 / 255, 28 / 255, 24 / 255, 235 / 255)
    ctx.fill()
    return d.png(surf)


def make(tables, out):
    ring_effects(out)
    out.put("windows/main_bottom/activity/first_charge/float_tri.png", pointer(24, 12))
    lc = "windows/activities/lucky_crystal/"
    out.put(lc + "panel.png", panel(1120, 640, (0.24, 0.18, 0.36), (0.14, 0.1, 0.22), (0.85, 0.66, 0.32), 22, 6))
    out.put(lc + "panel_2.png", panel(1120, 640, (0.18, 0.28, 0.36), (0.1, 0.16, 0.22), (0.85, 0.66, 0.32), 22, 6))
    out.put(lc + "bar.png", panel(300, 24, (0.98, 0.8, 0.3), (0.9, 0.55, 0.15), (0.5, 0.3, 0.05), 10, 2))
    out.put(lc + "light.png", glow(104, 104, (1.0, 0.9, 0.4)))
    out.put(lc + "super_light.png", glow(104, 104, (1.0, 0.45, 0.8)))
    out.put(lc + "box_dark.png", box(64, 56, "shut", (0.35, 0.33, 0.32)))
    out.put(lc + "box_close.png", box(64, 56, "shut", (0.75, 0.42, 0.18)))
    out.put(lc + "box_open.png", box(64, 56, "open", (0.75, 0.42, 0.18)))
    # A ring cell: its blue ground, the valuable cell's mask, and the two corner tabs.
    out.put(lc + "item_bg_blue.png", panel(84, 84, (0.3, 0.5, 0.8), (0.16, 0.28, 0.52), (0.6, 0.75, 0.95), 10, 2))
    out.put(lc + "super_mask.png", glow(84, 84, (1.0, 0.45, 0.8)))
    out.put(lc + "tab_green.png", panel(56, 22, (0.35, 0.75, 0.35), (0.18, 0.5, 0.2), (0.1, 0.3, 0.1), 8, 2))
    out.put(lc + "tab_pink.png", panel(56, 22, (0.95, 0.45, 0.7), (0.7, 0.2, 0.45), (0.4, 0.1, 0.25), 8, 2))
    out.put("images/icon_mask/function_guide_mask.png", clear_mask(96, 96))
    out.put("images/common/bg_mainscene_icon.png", strip(40, 86))
    out.put("windows/activities/first_charge/panel.png",
            panel(960, 600, (0.45, 0.3, 0.2), (0.3, 0.2, 0.14), (0.85, 0.66, 0.32), 22, 6))
    out.put("windows/activities/one_charge/panel.png",
            panel(900, 520, (0.36, 0.22, 0.3), (0.22, 0.14, 0.2), (0.85, 0.66, 0.32), 22, 6))
    out.put("images/background/first_charge_bg.png",
            panel(900, 540, (0.62, 0.5, 0.36), (0.5, 0.38, 0.26), (0.62, 0.5, 0.36), 16, 1))
    out.put("images/first_charge/hero1.png", figure(260, 420, (0.75, 0.2, 0.2), (0.15, 0.1, 0.08)))
    out.put("images/first_charge/hero2.png", figure(260, 420, (0.2, 0.4, 0.75), (0.55, 0.4, 0.2)))
    out.put("images/time_limited_980/10001038.png", figure(240, 400, (0.3, 0.55, 0.3), (0.1, 0.1, 0.1)))
