"""Skeletons the client names in its code rather than in a table: the city's online-reward
rocket and the veil of a scene change."""
import json
import math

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
