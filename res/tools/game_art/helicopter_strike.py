"""The battles' helicopter, its missile and the missile's blast: skeleton descriptors over drawn
pictures. The helicopter and the missile face +x, the way both fly in the scenes."""
import json
import math

import cairo

from . import draw as d

ART = "skeletons/effect/art/strike_"
HULL = (0.33, 0.40, 0.24)
HULL_EDGE = (0.13, 0.16, 0.09)


def helicopter(w, h):
    """Side view: tail boom left, cabin and glass right, skids below, a blurred rotor on top."""
    surf, ctx = d.canvas(w, h)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    # Tail boom, fin and the tail rotor's blur.
    d.polygon(ctx, [(w * 0.06, h * 0.40), (w * 0.50, h * 0.47), (w * 0.50, h * 0.62), (w * 0.08, h * 0.50)])
    d.fill_stroke(ctx, HULL, HULL_EDGE, 3)
    d.polygon(ctx, [(w * 0.03, h * 0.22), (w * 0.10, h * 0.22), (w * 0.13, h * 0.46), (w * 0.06, h * 0.48)])
    d.fill_stroke(ctx, d.darker(HULL, 0.85), HULL_EDGE, 3)
    ctx.arc(w * 0.08, h * 0.44, h * 0.13, 0, 2 * math.pi)
    ctx.set_source_rgba(0.85, 0.85, 0.8, 0.35)
    ctx.fill()
    # Skids on their struts.
    ctx.set_line_width(5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgb(*HULL_EDGE)
    for x in (0.48, 0.74):
        ctx.move_to(w * x, h * 0.74)
        ctx.line_to(w * (x - 0.03), h * 0.90)
        ctx.stroke()
    ctx.move_to(w * 0.36, h * 0.90)
    ctx.line_to(w * 0.84, h * 0.90)
    ctx.curve_to(w * 0.88, h * 0.90, w * 0.90, h * 0.86, w * 0.90, h * 0.83)
    ctx.stroke()
    # Cabin with a lighter belly.
    ctx.save()
    ctx.translate(w * 0.64, h * 0.57)
    ctx.scale(w * 0.30, h * 0.22)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    d.vgrad(ctx, h * 0.35, h * 0.79, d.lighter(HULL, 0.15), d.darker(HULL, 0.7))
    ctx.fill_preserve()
    ctx.set_source_rgb(*HULL_EDGE)
    ctx.set_line_width(3)
    ctx.stroke()
    # Glass at the nose, a side door, a star on the flank.
    ctx.move_to(w * 0.78, h * 0.38)
    ctx.curve_to(w * 0.88, h * 0.40, w * 0.94, h * 0.50, w * 0.94, h * 0.58)
    ctx.line_to(w * 0.80, h * 0.58)
    ctx.close_path()
    d.vgrad(ctx, h * 0.38, h * 0.58, (0.75, 0.9, 0.98), (0.25, 0.45, 0.6))
    ctx.fill_preserve()
    ctx.set_source_rgb(*HULL_EDGE)
    ctx.stroke()
    d.rounded(ctx, w * 0.55, h * 0.44, w * 0.13, h * 0.22, 4)
    ctx.set_source_rgba(*HULL_EDGE, 0.8)
    ctx.set_line_width(2)
    ctx.stroke()
    d.star(ctx, w * 0.44, h * 0.55, h * 0.06)
    d.fill_stroke(ctx, (0.95, 0.92, 0.8))
    # Missile pods under the cabin.
    d.rounded(ctx, w * 0.50, h * 0.72, w * 0.22, h * 0.06, h * 0.03)
    d.fill_stroke(ctx, (0.25, 0.25, 0.22), HULL_EDGE, 2)
    # Rotor mast and the main rotor's blur.
    ctx.rectangle(w * 0.62, h * 0.22, w * 0.03, h * 0.14)
    d.fill_stroke(ctx, HULL_EDGE)
    ctx.save()
    ctx.translate(w * 0.635, h * 0.20)
    ctx.scale(w * 0.47, h * 0.05)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(0.8, 0.8, 0.75, 0.4)
    ctx.fill()
    ctx.set_line_width(4)
    ctx.set_source_rgba(*HULL_EDGE, 0.9)
    ctx.move_to(w * 0.30, h * 0.19)
    ctx.line_to(w * 0.97, h * 0.21)
    ctx.stroke()
    return d.png(surf)


def missile(w, h):
    """A finned rocket, nose right, with its flame behind."""
    surf, ctx = d.canvas(w, h)
    body_l, body_r = w * 0.30, w * 0.88
    for r, a, col in ((0.48, 0.45, (1.0, 0.45, 0.1)), (0.30, 0.9, (1.0, 0.85, 0.35))):
        ctx.move_to(body_l, h * (0.5 - r * 0.8))
        ctx.line_to(0, h * 0.5)
        ctx.line_to(body_l, h * (0.5 + r * 0.8))
        ctx.close_path()
        ctx.set_source_rgba(*col, a)
        ctx.fill()
    d.polygon(ctx, [(body_l, h * 0.15), (body_l + w * 0.12, h * 0.36), (body_l + w * 0.12, h * 0.64),
                    (body_l, h * 0.85)])
    d.fill_stroke(ctx, (0.55, 0.1, 0.08), (0.2, 0.05, 0.03), 2)
    ctx.move_to(body_l, h * 0.34)
    ctx.line_to(body_r, h * 0.34)
    ctx.curve_to(w * 0.96, h * 0.36, w, h * 0.46, w, h * 0.5)
    ctx.curve_to(w, h * 0.54, w * 0.96, h * 0.64, body_r, h * 0.66)
    ctx.line_to(body_l, h * 0.66)
    ctx.close_path()
    d.vgrad(ctx, h * 0.34, h * 0.66, (0.92, 0.92, 0.88), (0.5, 0.52, 0.5))
    ctx.fill_preserve()
    ctx.set_source_rgb(0.2, 0.2, 0.2)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.rectangle(w * 0.72, h * 0.34, w * 0.05, h * 0.32)
    d.fill_stroke(ctx, (0.8, 0.15, 0.1))
    return d.png(surf)


def blast(s):
    """A fireball: smoke ring, flame star and a white core."""
    surf, ctx = d.canvas(s, s)
    c = s / 2
    for r, col, a in ((0.48, (0.3, 0.28, 0.26), 0.55), (0.40, (0.95, 0.35, 0.08), 0.85)):
        ctx.arc(c, c, s * r, 0, 2 * math.pi)
        ctx.set_source_rgba(*col, a)
        ctx.fill()
    d.star(ctx, c, c, s * 0.42, points=9, inner=0.6, turn=0.3)
    ctx.set_source_rgba(1.0, 0.7, 0.15, 0.95)
    ctx.fill()
    g = cairo.RadialGradient(c, c, 0, c, c, s * 0.24)
    g.add_color_stop_rgba(0, 1, 1, 0.95, 1)
    g.add_color_stop_rgba(1, 1, 0.9, 0.4, 0)
    ctx.arc(c, c, s * 0.24, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    return d.png(surf)


def put_effect(out, path, image, size, clip):
    body = {"animations": {"texiao01": clip},
            "figure": {"image": image, "size": list(size), "anchor": [size[0] / 2, size[1] / 2]}}
    out.put(path + ".json", json.dumps(body, sort_keys=True, separators=(",", ":")) + "\n")
    out.put(path + ".atlas", image.rsplit("/", 1)[-1] + "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n")


def make(tables, out):
    # The scenes draw the helicopter at half size; it hovers nose down, bobbing.
    out.put(ART + "helicopter.png", helicopter(520, 240))
    put_effect(out, "skeletons/effect/zsjyz", ART + "helicopter.png", (520, 240),
               {"duration": 0.8, "loop": True,
                "poses": [[0, 0, 0, 4, 1, 1, 1], [0.4, 0, 8, 6, 1, 1, 1], [0.8, 0, 0, 4, 1, 1, 1]]})
    out.put(ART + "missile.png", missile(150, 40))
    put_effect(out, "skeletons/effect/fx_bullet_missile001", ART + "missile.png", (150, 40),
               {"duration": 0.2, "loop": True,
                "poses": [[0, 0, 0, 0, 1, 1, 1], [0.1, 0, 0, 0, 1.04, 0.96, 1], [0.2, 0, 0, 0, 1, 1, 1]]})
    out.put(ART + "blast.png", blast(200))
    put_effect(out, "skeletons/effect/fx_hit_missile001", ART + "blast.png", (200, 200),
               {"duration": 0.6, "poses": [[0, 0, 0, 0, 0.3, 0.3, 1], [0.25, 0, 0, 20, 1.15, 1.15, 1],
                                           [0.6, 0, 0, 40, 1.35, 1.35, 0]]})
