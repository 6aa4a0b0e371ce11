"""The hero detail's glows, the advance result's and the award window's titles and the star effects:
skeleton descriptors over small drawn pictures (a soft ring, a burst of rays, a banner, a star)."""
import json
import math

from . import draw as d

ART = "skeletons/common/art/hero_"


def ring(w, h, rgb):
    """A soft glowing frame for a button or a slot."""
    surf, ctx = d.canvas(w, h)
    for k, a in ((0, 0.25), (4, 0.45), (8, 0.8)):
        d.rounded(ctx, k, k, w - 2 * k, h - 2 * k, min(w, h) * 0.25)
        ctx.set_line_width(5)
        ctx.set_source_rgba(*rgb, a)
        ctx.stroke()
    return d.png(surf)


def burst(s, rgb):
    surf, ctx = d.canvas(s, s)
    c = s / 2
    for i in range(12):
        a = i * math.pi / 6
        ctx.move_to(c, c)
        ctx.line_to(c + math.cos(a - 0.12) * c, c + math.sin(a - 0.12) * c)
        ctx.line_to(c + math.cos(a + 0.12) * c, c + math.sin(a + 0.12) * c)
        ctx.close_path()
        ctx.set_source_rgba(*rgb, 0.55)
        ctx.fill()
    ctx.arc(c, c, s * 0.22, 0, 2 * math.pi)
    ctx.set_source_rgba(*d.lighter(rgb, 0.6), 0.9)
    ctx.fill()
    return d.png(surf)


def ribbon(ctx, w, h, inset, fill, edge):
    """A ribbon across the picture with notched ends, `inset` of the height clear above and below."""
    ctx.move_to(0, h * inset)
    ctx.line_to(w, h * inset)
    ctx.line_to(w - h * 0.3, h * 0.5)
    ctx.line_to(w, h * (1 - inset))
    ctx.line_to(0, h * (1 - inset))
    ctx.line_to(h * 0.3, h * 0.5)
    ctx.close_path()
    d.fill_stroke(ctx, fill, edge, 3)


def banner(w, h, rgb, mark):
    """The result's title: a ribbon with a rising arrow (advance) or a star (evolution)."""
    surf, ctx = d.canvas(w, h)
    ribbon(ctx, w, h, 0.2, rgb, d.lighter(rgb, 0.5))
    cx, cy = w / 2, h / 2
    if mark == "arrow":
        ctx.move_to(cx, cy - h * 0.26)
        ctx.line_to(cx + h * 0.24, cy + h * 0.02)
        ctx.line_to(cx + h * 0.1, cy + h * 0.02)
        ctx.line_to(cx + h * 0.1, cy + h * 0.26)
        ctx.line_to(cx - h * 0.1, cy + h * 0.26)
        ctx.line_to(cx - h * 0.1, cy + h * 0.02)
        ctx.line_to(cx - h * 0.24, cy + h * 0.02)
        ctx.close_path()
    else:
        d.star(ctx, cx, cy, h * 0.28)
    d.fill_stroke(ctx, (1.0, 0.92, 0.5), (0.45, 0.3, 0.05), 2)
    return d.png(surf)


def award_title(w, h, words):
    """The award window's title over its plate: a ribbon with the title's words along it."""
    surf, ctx = d.canvas(w, h)
    ribbon(ctx, w, h, 0.15, (0.85, 0.55, 0.12), (1.0, 0.85, 0.45))
    step = h * 0.62
    for i, ch in enumerate(words):
        d.glyph(ctx, ch, w / 2 + (i - (len(words) - 1) / 2) * step, h / 2, h * 0.5, (1.0, 0.96, 0.8), (0.4, 0.2, 0.02))
    return d.png(surf)


def star_glow(s):
    surf, ctx = d.canvas(s, s)
    c = s / 2
    for r, a in ((0.48, 0.3), (0.34, 0.55)):
        ctx.arc(c, c, s * r, 0, 2 * math.pi)
        ctx.set_source_rgba(1.0, 0.85, 0.3, a)
        ctx.fill()
    d.star(ctx, c, c, s * 0.3)
    d.fill_stroke(ctx, (1.0, 0.95, 0.6), (0.6, 0.4, 0.05), 1.5)
    return d.png(surf)


def descriptor(image, size, clips):
    body = {"animations": clips, "figure": {"image": image, "size": list(size),
                                             "anchor": [size[0] / 2, size[1] / 2]}}
    return json.dumps(body, sort_keys=True, separators=(",", ":")) + "\n"


def put_effect(out, path, image, size, clips):
    out.put(path + ".json", descriptor(image, size, clips))
    out.put(path + ".atlas", image.rsplit("/", 1)[-1] + "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n")


def poster_toggle(s):
    """A round dark button with four arrows to its corners: it shows the hero's poster full size."""
    surf, ctx = d.canvas(s, s)
    c, r = s / 2, s / 2 - 2
    ctx.arc(c, c, r, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.2, 0.17, 0.14), (0.85, 0.7, 0.4), 2.5)
    ctx.set_source_rgb(1.0, 0.88, 0.55)
    for sx, sy in ((1, 1), (1, -1), (-1, 1), (-1, -1)):
        tip = (c + sx * r * 0.62, c + sy * r * 0.62)
        ctx.move_to(c + sx * r * 0.18, c + sy * r * 0.18)
        ctx.line_to(*tip)
        ctx.set_line_width(s * 0.07)
        ctx.stroke()
        d.polygon(ctx, [tip, (tip[0] - sx * r * 0.32, tip[1]), (tip[0], tip[1] - sy * r * 0.32)])
        ctx.fill()
    return d.png(surf)


def make(tables, out):
    out.put("button/poster_view-normal.png", poster_toggle(56))
    gold = (1.0, 0.82, 0.3)
    pulse = [[0, 0, 0, 0, 1, 1, 0.5], [0.6, 0, 0, 0, 1.06, 1.06, 1], [1.2, 0, 0, 0, 1, 1, 0.5]]
    out.put(ART + "button_glow.png", ring(200, 76, gold))
    put_effect(out, "skeletons/common/fx_ui_levelup002", ART + "button_glow.png", (200, 76),
               {"texiao01": {"duration": 1.2, "loop": True, "poses": pulse}})
    out.put(ART + "slot_glow.png", burst(130, gold))
    put_effect(out, "skeletons/common/fx_ui_levelup004", ART + "slot_glow.png", (130, 130),
               {"texiao01": {"duration": 0.6, "poses": [[0, 0, 0, 0, 0.4, 0.4, 1], [0.3, 0, 0, 30, 1.1, 1.1, 0.9],
                                                        [0.6, 0, 0, 60, 1.3, 1.3, 0]]}})
    for n, (rgb, mark) in ((1, ((0.75, 0.25, 0.2), "arrow")), (2, ((0.55, 0.3, 0.7), "star"))):
        image = ART + f"title_{n}.png"
        out.put(image, banner(420, 64, rgb, mark))
        put_effect(out, f"skeletons/effect/fx_ui_upgrade00{n}", image, (420, 64),
                   {"texiao01": {"duration": 0.5, "poses": [[0, 0, 0, 0, 0.2, 0.2, 0], [0.3, 0, 0, 0, 1.15, 1.15, 1],
                                                            [0.5, 0, 0, 0, 1, 1, 1]]},
                    "texiao02": {"duration": 1.6, "loop": True,
                                 "poses": [[0, 0, 0, 0, 1, 1, 1], [0.8, 0, 3, 0, 1.03, 1.03, 0.9], [1.6, 0, 0, 0, 1, 1, 1]]}})
    # The award window's title, played over its plate.
    out.put(ART + "award_title.png", award_title(460, 64, tables.text("GAIN_AWARD_TITLE")))
    put_effect(out, "skeletons/effect/fx_ui_upgrade004", ART + "award_title.png", (460, 64),
               {"texiao01": {"duration": 0.5, "poses": [[0, 0, 0, 0, 0.2, 0.2, 0], [0.3, 0, 0, 0, 1.1, 1.1, 1],
                                                        [0.5, 0, 0, 0, 1, 1, 1]]},
                "texiao02": {"duration": 1.6, "loop": True,
                             "poses": [[0, 0, 0, 0, 1, 1, 1], [0.8, 0, 0, 0, 1.03, 1.03, 0.92], [1.6, 0, 0, 0, 1, 1, 1]]}})
    out.put(ART + "star_glow.png", star_glow(60))
    put_effect(out, "skeletons/common/fx_ui_levelupstar_001", ART + "star_glow.png", (60, 60),
               {"texiao01": {"duration": 0.5, "poses": [[0, 0, 0, 0, 2.5, 2.5, 0], [0.5, 0, 0, 180, 1, 1, 1]]}})
    put_effect(out, "skeletons/common/fx_ui_levelupstar_002", ART + "star_glow.png", (60, 60),
               {"texiao01": {"duration": 1.4, "loop": True,
                             "poses": [[0, 0, 0, 0, 1, 1, 1], [0.7, 0, 0, 20, 1.15, 1.15, 0.7], [1.4, 0, 0, 0, 1, 1, 1]]}})
