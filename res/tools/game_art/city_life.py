"""The city's life: the glowing ground under a tappable zombie, the fall of a figure, the rewards
that fly to the counters, the online reward's horn and tip, and the siege show's plane, soldier,
strikes, radar and horde."""
import json
import math

import cairo

from . import draw as d
from .figures import figure_picture, npc_descriptor
from .looks import Look

ATLAS = "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"


def descriptor(image, size, anims, anchor):
    body = {"animations": anims, "figure": {"image": image, "size": list(size), "anchor": list(anchor)}}
    return json.dumps(body, sort_keys=True, separators=(",", ":")) + "\n"


def put_skeleton(out, base, data, size, anims, anchor):
    out.put(base + ".png", data)
    out.put(base + ".json", descriptor(base + ".png", size, anims, anchor))
    out.put(base + ".atlas", base.rsplit("/", 1)[-1] + ".png" + ATLAS)


def halo():
    """A flat ellipse of green light on the ground."""
    w, h = 160, 64
    surf, ctx = d.canvas(w, h)
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(1, h / w)
    grad = cairo.RadialGradient(0, 0, 0, 0, 0, w / 2)
    grad.add_color_stop_rgba(0, 0.6, 1.0, 0.3, 0.95)
    grad.add_color_stop_rgba(0.6, 0.35, 0.95, 0.2, 0.6)
    grad.add_color_stop_rgba(1, 0.2, 0.8, 0.1, 0)
    ctx.set_source(grad)
    ctx.arc(0, 0, w / 2, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()
    return d.png(surf), (w, h)


def splash():
    """A dark red splash with a few drops."""
    s = 96
    surf, ctx = d.canvas(s, s)
    c = s / 2
    pts = []
    for i in range(14):
        a = i * 2 * math.pi / 14
        r = s * (0.42 if i % 2 == 0 else 0.22)
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    d.polygon(ctx, pts)
    d.fill_stroke(ctx, (0.62, 0.05, 0.05), (0.3, 0.0, 0.0), 2)
    for dx, dy, r in ((-30, -32, 5), (34, -20, 4), (28, 34, 6), (-36, 26, 3)):
        ctx.arc(c + dx, c + dy, r, 0, 2 * math.pi)
        ctx.set_source_rgb(0.55, 0.04, 0.04)
        ctx.fill()
    return d.png(surf), (s, s)


def token(fill, stroke, mark):
    """A round token: a mana drop or a crystal."""
    s = 48
    surf, ctx = d.canvas(s, s)
    ctx.arc(s / 2, s / 2, s / 2 - 3, 0, 2 * math.pi)
    d.fill_stroke(ctx, fill, stroke, 3)
    if mark == "drop":
        d.polygon(ctx, [(s / 2, 9), (s * 0.7, s * 0.55), (s / 2, s - 10), (s * 0.3, s * 0.55)])
        d.fill_stroke(ctx, (0.85, 0.95, 1.0), None)
    else:
        d.polygon(ctx, [(s / 2, 8), (s - 12, s / 2), (s / 2, s - 8), (12, s / 2)])
        d.fill_stroke(ctx, (1.0, 0.98, 0.85), (0.5, 0.4, 0.1), 1.5)
    return d.png(surf), (s, s)


def horn():
    """A loudspeaker on a short pole, low enough for the tip bubble to sit over it."""
    w, h = 90, 70
    surf, ctx = d.canvas(w, h)
    ctx.rectangle(w * 0.45, h * 0.42, w * 0.1, h * 0.58)
    d.fill_stroke(ctx, (0.45, 0.45, 0.5), (0.2, 0.2, 0.25), 2)
    d.polygon(ctx, [(w * 0.3, h * 0.16), (w * 0.3, h * 0.4), (w * 0.92, h * 0.52), (w * 0.92, h * 0.04)])
    d.fill_stroke(ctx, (0.92, 0.75, 0.25), (0.45, 0.3, 0.05), 2.5)
    ctx.rectangle(w * 0.16, h * 0.16, w * 0.15, h * 0.24)
    d.fill_stroke(ctx, (0.55, 0.4, 0.15), (0.3, 0.2, 0.05), 2)
    for i in range(3):
        ctx.arc(w * 0.92, h * 0.28, 6 + i * 5, -0.6, 0.6)
        ctx.set_source_rgba(1, 1, 1, 0.7 - i * 0.2)
        ctx.set_line_width(2)
        ctx.stroke()
    return d.png(surf), (w, h)


def bubble():
    """A speech bubble the horn's tip sits in."""
    w, h = 110, 80
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 4, 4, w - 8, h - 24, 14)
    d.fill_stroke(ctx, (1.0, 0.97, 0.85), (0.55, 0.35, 0.1), 3)
    d.polygon(ctx, [(w * 0.42, h - 22), (w * 0.5, h - 4), (w * 0.6, h - 22)])
    d.fill_stroke(ctx, (1.0, 0.97, 0.85), None)
    return d.png(surf)


def gift():
    """A small gift box: the reward waits."""
    s = 44
    surf, ctx = d.canvas(s, s)
    ctx.rectangle(6, 16, s - 12, s - 20)
    d.fill_stroke(ctx, (0.9, 0.2, 0.25), (0.4, 0.05, 0.05), 2)
    ctx.rectangle(3, 10, s - 6, 9)
    d.fill_stroke(ctx, (0.95, 0.3, 0.3), (0.4, 0.05, 0.05), 2)
    ctx.rectangle(s / 2 - 4, 10, 8, s - 14)
    ctx.set_source_rgb(1.0, 0.85, 0.2)
    ctx.fill()
    return d.png(surf)


def plane():
    w, h = 180, 90
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 10, 36, w - 30, 20, 10)
    d.fill_stroke(ctx, (0.55, 0.6, 0.5), (0.2, 0.25, 0.2), 2)
    d.polygon(ctx, [(70, 40), (110, 40), (90, 4)])
    d.fill_stroke(ctx, (0.45, 0.5, 0.4), (0.2, 0.25, 0.2), 2)
    d.polygon(ctx, [(70, 52), (110, 52), (90, 86)])
    d.fill_stroke(ctx, (0.45, 0.5, 0.4), (0.2, 0.25, 0.2), 2)
    d.polygon(ctx, [(14, 40), (30, 40), (18, 18)])
    d.fill_stroke(ctx, (0.45, 0.5, 0.4), (0.2, 0.25, 0.2), 2)
    return d.png(surf), (w, h)


def parachute():
    w, h = 90, 130
    surf, ctx = d.canvas(w, h)
    ctx.arc(w / 2, 46, 42, math.pi, 2 * math.pi)
    d.fill_stroke(ctx, (0.95, 0.95, 0.9), (0.4, 0.4, 0.35), 2)
    ctx.set_source_rgb(0.3, 0.3, 0.3)
    ctx.set_line_width(1.5)
    for x in (6, 30, 60, 84):
        ctx.move_to(x, 46)
        ctx.line_to(w / 2, 100)
    ctx.stroke()
    d.rounded(ctx, w / 2 - 9, 96, 18, 30, 6)
    d.fill_stroke(ctx, (0.3, 0.4, 0.25), (0.15, 0.2, 0.1), 2)
    return d.png(surf), (w, h)


def blast(core, rim, size=140):
    surf, ctx = d.canvas(size, size)
    c = size / 2
    grad = cairo.RadialGradient(c, c, 0, c, c, c)
    grad.add_color_stop_rgba(0, *core, 1)
    grad.add_color_stop_rgba(0.5, *rim, 0.85)
    grad.add_color_stop_rgba(1, *rim, 0)
    ctx.set_source(grad)
    d.star(ctx, c, c, c - 2, points=9, inner=0.55)
    ctx.fill()
    return d.png(surf), (size, size)


def radar():
    s = 150
    surf, ctx = d.canvas(s, s)
    c = s / 2
    for r in (c - 4, c * 0.66, c * 0.33):
        ctx.arc(c, c, r, 0, 2 * math.pi)
        ctx.set_source_rgba(0.3, 1.0, 0.5, 0.7)
        ctx.set_line_width(2)
        ctx.stroke()
    ctx.move_to(c, c)
    ctx.arc(c, c, c - 4, -math.pi / 2, -math.pi / 2 + 0.9)
    ctx.close_path()
    ctx.set_source_rgba(0.3, 1.0, 0.5, 0.45)
    ctx.fill()
    return d.png(surf), (s, s)


def pulse(secs, loop, low=0.85, high=1.1):
    poses = [[0, 0, 0, 0, low, low, 0.8], [secs / 2, 0, 0, 0, high, high, 1], [secs, 0, 0, 0, low, low, 0.8]]
    return {"duration": secs, "loop": loop, "poses": poses}


def flare(secs):
    return {"duration": secs, "loop": False,
            "poses": [[0, 0, 0, 0, 0.3, 0.3, 1], [secs * 0.4, 0, 0, 0, 1.2, 1.2, 1], [secs, 0, 0, 0, 1.4, 1.4, 0]]}


def sway(secs, loop, dx=0, dy=4, turn=0):
    return {"duration": secs, "loop": loop,
            "poses": [[0, 0, 0, 0], [secs / 2, dx, dy, turn], [secs, 0, 0, 0]]}


HORDE = ("141a", "141b", "142a", "142b", "15a", "15b", "21")
SOLDIER_LOOKS = (("bing1", 0), ("bing2", 1), ("bing3", 2), ("bing4", 3))


def make(tables, out):
    data, size = halo()
    put_skeleton(out, "skeletons/effect/fx_sangshi_jiaodi", data, size, {"texiao01": pulse(1.2, True)},
                 (size[0] / 2, size[1] / 2))
    data, size = splash()
    put_skeleton(out, "skeletons/online_reward/fx_changjing_jsx", data, size, {"texiao01": flare(1.0)},
                 (size[0] / 2, size[1] * 0.3))
    for name, fill, stroke, mark in (("fx_ui_danyao", (0.25, 0.55, 0.95), (0.1, 0.2, 0.45), "drop"),
                                     ("fx_ui_jinbi", (0.95, 0.8, 0.25), (0.5, 0.35, 0.05), "gem"),
                                     ("fx_ui_gold001", (1.0, 0.85, 0.3), (0.55, 0.4, 0.05), "gem")):
        data, size = token(fill, stroke, mark)
        put_skeleton(out, "skeletons/common/" + name, data, size, {"texiao01": pulse(0.6, True, 0.9, 1.05)},
                     (size[0] / 2, size[1] / 2))
    data, size = horn()
    put_skeleton(out, "skeletons/online_reward/fx_changjing_laba", data, size,
                 {"idle": sway(2.0, True, 0, 2), "texiao01": sway(0.3, True, 3, 0, 6)}, (size[0] / 2, 0))
    out.put("images/picture_text/go/ui_labadi.png", bubble())
    out.put("images/picture_text/go/ui_laba.png", gift())
    put_skeleton(out, "skeletons/online_reward/cjdonghua2", gift(), (44, 44), {"texiao02": sway(1.2, True, 0, 6)},
                 (22, 0))
    data, size = plane()
    put_skeleton(out, "skeletons/online_reward/cjdonghua3", data, size, {"fly": sway(0.6, True, 0, 5)},
                 (size[0] / 2, size[1] / 2))
    data, size = parachute()
    put_skeleton(out, "skeletons/online_reward/cjdonghua4", data, size, {"texiao01": sway(1.0, True, 4, 0, 5)},
                 (size[0] / 2, 0))
    data, size = blast((1.0, 0.95, 0.6), (1.0, 0.45, 0.1))
    put_skeleton(out, "skeletons/online_reward/fx_changjing_huojianpao", data, size, {"texiao01": flare(1.5)},
                 (size[0] / 2, size[1] / 2))
    data, size = blast((1.0, 1.0, 0.8), (1.0, 0.7, 0.2), 80)
    put_skeleton(out, "skeletons/online_reward/fx_changjing_talou", data, size, {"texiao01": pulse(0.25, True, 0.6, 1.2)},
                 (size[0] / 2, size[1] / 2))
    data, size = radar()
    put_skeleton(out, "skeletons/online_reward/leida", data, size,
                 {"texiao01": {"duration": 2.0, "loop": False,
                               "poses": [[0, 0, 0, 0], [1.0, 0, 0, 180], [2.0, 0, 0, 360]]}},
                 (size[0] / 2, size[1] / 2))
    for stem, seed in SOLDIER_LOOKS:
        base = "skeletons/online_reward/" + stem
        look = Look(stem, "", "hero", "gunner", 1, 7000 + seed)
        out.put(base + ".png", figure_picture(look, 56, 96))
        out.put(base + ".json", npc_descriptor(base + ".png", ["attack", "run"]))
        out.put(base + ".atlas", stem + ".png" + ATLAS)
    for i, stem in enumerate(HORDE):
        base = f"skeletons/npc/main_scene/{stem}/{stem}"
        look = Look("zombie" + stem, "", "monster", "walker", 0, 8000 + i)
        out.put(base + ".png", figure_picture(look, 56, 96))
        out.put(base + ".json", npc_descriptor(base + ".png", ["walk"]))
        out.put(base + ".atlas", stem + ".png" + ATLAS)
