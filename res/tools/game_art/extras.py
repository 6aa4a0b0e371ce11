"""Files the client names in its code rather than in a table: the city's online-reward rocket,
the veil of a scene change, the battle's drop bag with its glow and burst, the boss bar's fill and
portrait mask, the boss entrance's warning, band and aim, the tower's building effect, the page
backdrop, the fallback avatar and skill icon, and the inscription materials' stars."""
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


def band(w, h):
    """The boss entrance's band: a dark strip with red edges across the screen."""
    surf, ctx = d.canvas(w, h)
    ctx.rectangle(0, h * 0.15, w, h * 0.7)
    ctx.set_source_rgba(0.08, 0.02, 0.02, 0.85)
    ctx.fill()
    for y in (h * 0.15, h * 0.85 - 4):
        ctx.rectangle(0, y, w, 4)
        ctx.set_source_rgba(0.9, 0.15, 0.1, 0.9)
        ctx.fill()
    return d.png(surf)


def warning(w, h):
    """A red glow around the screen's edge while a boss comes."""
    surf, ctx = d.canvas(w, h)
    for k, a in ((0, 0.5), (10, 0.3), (20, 0.15)):
        ctx.rectangle(k, k, w - 2 * k, h - 2 * k)
        ctx.set_line_width(12)
        ctx.set_source_rgba(0.95, 0.1, 0.05, a)
        ctx.stroke()
    return d.png(surf)


def crosshair(s):
    """The mark over the boss: a ring with four ticks."""
    surf, ctx = d.canvas(s, s)
    c = s / 2
    ctx.arc(c, c, s * 0.36, 0, 2 * math.pi)
    ctx.set_line_width(4)
    ctx.set_source_rgba(0.95, 0.2, 0.15, 0.9)
    ctx.stroke()
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        ctx.move_to(c + dx * s * 0.2, c + dy * s * 0.2)
        ctx.line_to(c + dx * s * 0.48, c + dy * s * 0.48)
    ctx.stroke()
    return d.png(surf)


def dust(s):
    """The tower's building effect: a puff of dust with sparks."""
    surf, ctx = d.canvas(s, s)
    c = s / 2
    for dx, dy, r in ((0, 0.1, 0.3), (-0.18, 0.2, 0.2), (0.18, 0.22, 0.22), (0, 0.3, 0.18)):
        ctx.arc(c + dx * s, c + dy * s, r * s, 0, 2 * math.pi)
        ctx.set_source_rgba(0.75, 0.68, 0.55, 0.55)
        ctx.fill()
    for i in range(6):
        d.star(ctx, c + math.cos(i) * s * 0.3, c - math.sin(i * 1.7) * s * 0.25, s * 0.05)
        d.fill_stroke(ctx, (1.0, 0.85, 0.35))
    return d.png(surf)


def backdrop(w, h):
    """A full-screen page's backdrop behind its panels."""
    surf, ctx = d.canvas(w, h)
    grad = cairo.LinearGradient(0, 0, 0, h)
    grad.add_color_stop_rgb(0, 0.16, 0.14, 0.12)
    grad.add_color_stop_rgb(1, 0.08, 0.07, 0.06)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(grad)
    ctx.fill()
    return d.png(surf)


def plain_icon(s, rgb, mark):
    """A square icon: a framed tile with a mark (a star, or a question mark)."""
    surf, ctx = d.canvas(s, s)
    d.rounded(ctx, 2, 2, s - 4, s - 4, s * 0.15)
    d.fill_stroke(ctx, d.darker(rgb, 0.5), d.lighter(rgb, 0.3), 2)
    if mark == "?":
        d.glyph(ctx, "?", s / 2, s / 2, s * 0.6)
    else:
        d.star(ctx, s / 2, s / 2, s * 0.34)
        d.fill_stroke(ctx, rgb, d.darker(rgb), 2)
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
    once = [[0, 0, 0, 0, 0.6, 0.6, 0], [0.3, 0, 0, 0, 1.05, 1.05, 1], [1.2, 0, 0, 0, 1, 1, 0]]
    blink = [[0, 0, 0, 0, 1, 1, 0.4], [0.5, 0, 0, 0, 1, 1, 1], [1.0, 0, 0, 0, 1, 1, 0.4]]
    spin = [[0, 0, 0, 0, 1, 1, 1], [0.6, 0, 0, 45, 0.9, 0.9, 1], [1.2, 0, 0, 90, 1, 1, 1]]
    for name, data, size, clips in (
            ("boss_xinxi", band(1280, 200), (1280, 200), {"texiao01": {"duration": 1.0, "poses": once},
                                                            "texiao02": {"duration": 2.0, "poses": once}}),
            ("fx_ui_red001", warning(1024, 576), (1024, 576), {"texiao01": {"duration": 1.0, "loop": True,
                                                                             "poses": blink}}),
            ("boss_biaoji", crosshair(120), (120, 120), {"texiao01": {"duration": 1.2, "loop": True, "poses": spin}}),
            ("fx_ui_jianzao", dust(200), (200, 200), {"texiao01": {"duration": 1.2, "poses": once}})):
        base = "skeletons/common/" + name
        out.put(base + ".png", data)
        out.put(base + ".json", descriptor(base + ".png", size, clips, (size[0] / 2, size[1] / 2)))
        out.put(base + ".atlas", name + ".png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n")
    out.put("images/background/background_RGB.png", backdrop(1280, 720))
    out.put("images/common/default_icon.png", plain_icon(96, (0.6, 0.6, 0.65), "?"))
    out.put("images/battle_avatar/10001001.png", plain_icon(96, (0.45, 0.55, 0.7), "?"))
    for name, rgb in (("erudition_star", (0.4, 0.6, 1.0)), ("model_star", (1.0, 0.75, 0.25)),
                      ("green_star", (0.4, 0.85, 0.4))):
        out.put(f"images/icon/eco/{name}.png", plain_icon(64, rgb, "star"))
    out.put("images/common/progress_boss_1.png", bar(280, 13, (0.95, 0.3, 0.25), (0.6, 0.08, 0.08)))
    out.put("images/icon_mask/avatar_circle.png", disc(64))
