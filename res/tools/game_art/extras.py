"""Files the client names in its code rather than in a table: the city's online-reward rocket,
the veil of a scene change, the battle's drop bag with its glow and burst, and the boss bar's
fill and portrait mask."""
import json
import math

import cairo

from . import draw as d


def rocket():
    w, h = 48, 96
    surf, ctx = d.canvas(w, h)
    d.polygon(ctx, [(w * 0.5, 2), (w * 0.8, h * 0.3), (w * 0.8, h * 0.72), (w * 0.2, h * 0.72), (w * 0.2, h * 0.3)])
    d.fill_stroke(ctx, (0.92, 0.92, 0.95), (0.3, 0.3, 0.35), 2)
    ctx.arc(w * 0.5, h * 0.38, w * 0.14, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.35, 0.7, 0.95), (0.2, 0.3, 0.4), 2)
    for side in (-1, 1):
        d.polygon(ctx, [(w * (0.5 + side * 0.3), h * 0.55), (w * (0.5 + side * 0.48), h * 0.8),
                        (w * (0.5 + side * 0.3), h * 0.75)])
        d.fill_stroke(ctx, (0.9, 0.25, 0.2), (0.4, 0.1, 0.1), 1.5)
    d.polygon(ctx, [(w * 0.3, h * 0.74), (w * 0.5, h - 2), (w * 0.7, h * 0.74)])
    ctx.set_source_rgb(1.0, 0.65, 0.15)
    ctx.fill()
    return d.png(surf), (w, h)


def veil():
    """A dark band with a bright edge that sweeps across the screen."""
    w, h = 64, 32
    surf, ctx = d.canvas(w, h)
    ctx.rectangle(0, 0, w * 0.8, h)
    ctx.set_source_rgba(0.05, 0.05, 0.08, 0.9)
    ctx.fill()
    ctx.rectangle(w * 0.8, 0, w * 0.2, h)
    ctx.set_source_rgba(0.95, 0.85, 0.5, 0.8)
    ctx.fill()
    return d.png(surf), (w, h)


def bag():
    """A tied cloth bag with a gold clasp."""
    w, h = 40, 44
    surf, ctx = d.canvas(w, h)
    d.polygon(ctx, [(w * 0.3, h * 0.3), (w * 0.7, h * 0.3), (w * 0.95, h * 0.8), (w * 0.8, h - 2),
                    (w * 0.2, h - 2), (w * 0.05, h * 0.8)])
    d.fill_stroke(ctx, (0.62, 0.42, 0.22), (0.3, 0.18, 0.08), 2)
    d.polygon(ctx, [(w * 0.3, h * 0.3), (w * 0.18, 3), (w * 0.5, h * 0.18), (w * 0.82, 3), (w * 0.7, h * 0.3)])
    d.fill_stroke(ctx, (0.7, 0.5, 0.28), (0.3, 0.18, 0.08), 2)
    ctx.arc(w * 0.5, h * 0.32, w * 0.09, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.98, 0.82, 0.3), (0.5, 0.35, 0.05), 1.5)
    return d.png(surf)


def glow(rgb, size):
    """A soft round light, brightest in the middle."""
    surf, ctx = d.canvas(size, size)
    r = size / 2
    grad = cairo.RadialGradient(r, r, 0, r, r, r)
    grad.add_color_stop_rgba(0, *rgb, 0.9)
    grad.add_color_stop_rgba(1, *rgb, 0)
    ctx.set_source(grad)
    ctx.arc(r, r, r, 0, 2 * math.pi)
    ctx.fill()
    return d.png(surf)


def bar(w, h, top, bottom):
    surf, ctx = d.canvas(w, h)
    grad = cairo.LinearGradient(0, 0, 0, h)
    grad.add_color_stop_rgb(0, *top)
    grad.add_color_stop_rgb(1, *bottom)
    ctx.set_source(grad)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    return d.png(surf)


def disc(size):
    surf, ctx = d.canvas(size, size)
    ctx.arc(size / 2, size / 2, size / 2, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    return d.png(surf)


def descriptor(image, size, anims, anchor):
    body = {"animations": anims, "figure": {"image": image, "size": list(size), "anchor": list(anchor)}}
    return json.dumps(body, sort_keys=True, separators=(",", ":")) + "\n"


def make(tables, out):
    data, (w, h) = rocket()
    base = "skeletons/online_reward/cjdonghua1"
    out.put(base + ".png", data)
    bob = [[0, 0, 0, 0], [0.6, 0, 6, 0], [1.2, 0, 0, 0]]
    launch = [[0, 0, 0, 0], [0.4, 0, 40, 0, 1, 1, 1], [1.0, 0, 260, 0, 0.8, 0.8, 0]]
    out.put(base + ".json", descriptor(base + ".png", (w, h), {
        "idle": {"duration": 1.2, "loop": True, "poses": bob},
        "animation": {"duration": 1.0, "loop": False, "poses": launch}}, (w / 2, 0)))
    out.put(base + ".atlas", "cjdonghua1.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n")
    data, (w, h) = veil()
    base = "skeletons/common/fx_ui_changescence001"
    out.put(base + ".png", data)
    # Stretched over the screen (1280 x 720 from 64 x 32), it sweeps from the left past the right edge.
    sweep = [[0, -1300, 0, 0, 22, 23, 1], [0.5, 0, 0, 0, 22, 23, 1], [1.0, 1400, 0, 0, 22, 23, 1]]
    out.put(base + ".json", descriptor(base + ".png", (w, h), {
        "texiao01": {"duration": 1.0, "loop": False, "poses": sweep}}, (w / 2, h / 2)))
    out.put(base + ".atlas", "fx_ui_changescence001.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n")

    out.put("windows/main_bottom/the_world/battle_window/drop_bag.png", bag())
    # The bag's glow pulses while it lies; its burst flares once as it lands.
    pulse = [[0, 0, 0, 0, 0.8, 0.8, 0.6], [0.6, 0, 0, 0, 1.1, 1.1, 1], [1.2, 0, 0, 0, 0.8, 0.8, 0.6]]
    flare = [[0, 0, 0, 0, 0.3, 0.3, 1], [0.35, 0, 0, 0, 1.6, 1.6, 0]]
    for name, rgb, clip in (("fx_ui_bag003", (1.0, 0.85, 0.35), {"duration": 1.2, "loop": True, "poses": pulse}),
                            ("fx_ui_bag001", (1.0, 0.95, 0.7), {"duration": 0.35, "loop": False, "poses": flare})):
        base = "skeletons/common/" + name
        out.put(base + ".png", glow(rgb, 64))
        out.put(base + ".json", descriptor(base + ".png", (64, 64), {"animation": clip}, (32, 32)))
        out.put(base + ".atlas", name + ".png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n")
    out.put("images/common/progress_boss_1.png", bar(280, 13, (0.95, 0.3, 0.25), (0.6, 0.08, 0.08)))
    out.put("images/icon_mask/avatar_circle.png", disc(64))
