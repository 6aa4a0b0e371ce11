"""Item icons: a symbol by item type inside a frame of the item's quality colour."""
import math

from . import draw as d
from .base import seed_of
from .looks import looks

SLOTS = ["weapon", "armor", "helmet", "accessory", "boots", "badge"]
CONSUMABLE = {"1": "potion", "2": "food", "4": "gear", "5": "crate", "6": "ammo", "7": "ticket", "8": "ticket",
              "9": "kite", "10": "firecracker", "11": "ring", "12": "medicine", "13": "chest"}


def frame(ctx, s, quality):
    q = d.QUALITY.get(quality, d.QUALITY[0])
    d.rounded(ctx, 2, 2, s - 4, s - 4, s * 0.14)
    ctx.set_source_rgb(*d.darker(q, 0.28))
    ctx.fill_preserve()
    ctx.set_source_rgb(*q)
    ctx.set_line_width(max(3, s * 0.06))
    ctx.stroke()


def symbol(ctx, kind, s, color):
    c, k = s / 2, s / 80
    dark = d.darker(color, 0.45)
    light = d.lighter(color, 0.45)
    ctx.save()
    ctx.set_line_join(1)
    if kind == "weapon":
        d.polygon(ctx, [(c - 4 * k, 58 * k), (c + 14 * k, 16 * k), (c + 20 * k, 12 * k), (c + 18 * k, 20 * k),
                        (c + 2 * k, 62 * k)])
        d.fill_stroke(ctx, (0.86, 0.88, 0.95), dark)
        ctx.set_line_width(7 * k)
        ctx.set_source_rgb(*color)
        ctx.move_to(c - 14 * k, 52 * k)
        ctx.line_to(c + 6 * k, 64 * k)
        ctx.stroke()
        ctx.set_line_width(6 * k)
        ctx.move_to(c - 4 * k, 60 * k)
        ctx.line_to(c - 12 * k, 70 * k)
        ctx.stroke()
    elif kind == "armor":
        d.polygon(ctx, [(c - 22 * k, 20 * k), (c - 8 * k, 16 * k), (c, 24 * k), (c + 8 * k, 16 * k), (c + 22 * k, 20 * k),
                        (c + 18 * k, 62 * k), (c - 18 * k, 62 * k)])
        d.fill_stroke(ctx, color, dark, 3 * k)
        ctx.set_source_rgb(*light)
        ctx.rectangle(c - 2 * k, 28 * k, 4 * k, 30 * k)
        ctx.fill()
    elif kind == "helmet":
        ctx.arc(c, 44 * k, 22 * k, math.pi, 2 * math.pi)
        ctx.line_to(c + 22 * k, 56 * k)
        ctx.line_to(c - 22 * k, 56 * k)
        ctx.close_path()
        d.fill_stroke(ctx, color, dark, 3 * k)
        ctx.set_source_rgb(0.15, 0.15, 0.2)
        ctx.rectangle(c - 14 * k, 42 * k, 28 * k, 6 * k)
        ctx.fill()
    elif kind in ("accessory", "ring"):
        ctx.arc(c, 46 * k, 16 * k, 0, 2 * math.pi)
        ctx.set_line_width(7 * k)
        ctx.set_source_rgb(*color)
        ctx.stroke()
        d.polygon(ctx, [(c, 16 * k), (c + 9 * k, 26 * k), (c, 34 * k), (c - 9 * k, 26 * k)])
        d.fill_stroke(ctx, light, dark, 2 * k)
    elif kind == "boots":
        d.polygon(ctx, [(c - 16 * k, 16 * k), (c, 16 * k), (c + 2 * k, 48 * k), (c + 22 * k, 54 * k), (c + 22 * k, 64 * k),
                        (c - 16 * k, 64 * k)])
        d.fill_stroke(ctx, color, dark, 3 * k)
    elif kind == "badge":
        d.star(ctx, c, 40 * k, 24 * k)
        d.fill_stroke(ctx, color, dark, 3 * k)
    elif kind == "potion":
        ctx.rectangle(c - 5 * k, 14 * k, 10 * k, 12 * k)
        d.fill_stroke(ctx, (0.7, 0.55, 0.4), dark, 2 * k)
        ctx.arc(c, 48 * k, 18 * k, 0, 2 * math.pi)
        d.fill_stroke(ctx, (0.85, 0.9, 0.95), dark, 2 * k)
        ctx.arc(c, 50 * k, 14 * k, 0, math.pi)
        ctx.close_path()
        d.fill_stroke(ctx, color)
    elif kind == "food":
        d.rounded(ctx, c - 16 * k, 22 * k, 32 * k, 40 * k, 5 * k)
        d.fill_stroke(ctx, (0.7, 0.72, 0.75), dark, 2 * k)
        ctx.rectangle(c - 16 * k, 32 * k, 32 * k, 18 * k)
        d.fill_stroke(ctx, color)
    elif kind == "gear":
        d.star(ctx, c, 40 * k, 24 * k, points=8, inner=0.75, turn=0)
        d.fill_stroke(ctx, color, dark, 2 * k)
        ctx.arc(c, 40 * k, 8 * k, 0, 2 * math.pi)
        d.fill_stroke(ctx, dark)
    elif kind == "crate":
        ctx.rectangle(c - 20 * k, 22 * k, 40 * k, 38 * k)
        d.fill_stroke(ctx, (0.65, 0.45, 0.25), (0.35, 0.22, 0.1), 3 * k)
        ctx.set_source_rgb(*color)
        ctx.rectangle(c - 20 * k, 36 * k, 40 * k, 8 * k)
        ctx.fill()
    elif kind == "ammo":
        for i in range(3):
            x = c - 16 * k + i * 12 * k
            d.rounded(ctx, x, 22 * k, 9 * k, 36 * k, 4 * k)
            d.fill_stroke(ctx, (0.85, 0.65, 0.25), dark, 1.5 * k)
            ctx.rectangle(x, 48 * k, 9 * k, 10 * k)
            d.fill_stroke(ctx, color)
    elif kind == "ticket":
        d.rounded(ctx, c - 24 * k, 26 * k, 48 * k, 30 * k, 4 * k)
        d.fill_stroke(ctx, color, dark, 2 * k)
        d.star(ctx, c, 41 * k, 9 * k)
        d.fill_stroke(ctx, light)
    elif kind == "kite":
        d.polygon(ctx, [(c, 12 * k), (c + 18 * k, 36 * k), (c, 60 * k), (c - 18 * k, 36 * k)])
        d.fill_stroke(ctx, color, dark, 2 * k)
        ctx.move_to(c, 60 * k)
        ctx.curve_to(c + 10 * k, 66 * k, c - 8 * k, 70 * k, c + 4 * k, 74 * k)
        ctx.set_source_rgb(*dark)
        ctx.set_line_width(2 * k)
        ctx.stroke()
    elif kind == "firecracker":
        for i in range(3):
            ctx.rectangle(c - 18 * k + i * 13 * k, 26 * k, 10 * k, 32 * k)
            d.fill_stroke(ctx, (0.9, 0.15, 0.1), (0.5, 0.05, 0.05), 1.5 * k)
    elif kind == "medicine":
        d.rounded(ctx, c - 22 * k, 30 * k, 44 * k, 20 * k, 10 * k)
        d.fill_stroke(ctx, (0.95, 0.95, 0.95), dark, 2 * k)
        ctx.rectangle(c, 30 * k, 22 * k, 20 * k)
        ctx.set_source_rgb(*color)
        ctx.fill()
    elif kind == "chest":
        ctx.rectangle(c - 22 * k, 34 * k, 44 * k, 28 * k)
        d.fill_stroke(ctx, (0.6, 0.38, 0.18), (0.3, 0.18, 0.08), 3 * k)
        ctx.arc(c, 34 * k, 22 * k, math.pi, 2 * math.pi)
        ctx.close_path()
        d.fill_stroke(ctx, (0.7, 0.45, 0.2), (0.3, 0.18, 0.08), 3 * k)
        ctx.rectangle(c - 22 * k, 32 * k, 44 * k, 5 * k)
        d.fill_stroke(ctx, color)
        ctx.rectangle(c - 5 * k, 38 * k, 10 * k, 10 * k)
        d.fill_stroke(ctx, (0.95, 0.85, 0.3), dark, 1.5 * k)
    elif kind == "scroll":
        d.rounded(ctx, c - 18 * k, 18 * k, 36 * k, 46 * k, 3 * k)
        d.fill_stroke(ctx, (0.93, 0.86, 0.68), (0.45, 0.35, 0.2), 2 * k)
        for y in (18, 64):
            d.rounded(ctx, c - 22 * k, (y - 4) * k, 44 * k, 8 * k, 4 * k)
            d.fill_stroke(ctx, (0.55, 0.35, 0.2))
    ctx.restore()


def fragment_mark(ctx, s):
    """A torn corner and a small puzzle piece: the item is a part of a whole."""
    k = s / 80
    ctx.save()
    ctx.set_source_rgba(0, 0, 0, 0.55)
    d.polygon(ctx, [(s - 4, 4), (s - 4, s * 0.45), (s * 0.82, s * 0.35), (s * 0.7, s * 0.22), (s * 0.55, 4)])
    ctx.fill()
    ctx.rectangle(s - 26 * k, s - 26 * k, 14 * k, 14 * k)
    ctx.arc(s - 19 * k, s - 28 * k, 4 * k, 0, 2 * math.pi)
    ctx.arc(s - 10 * k, s - 19 * k, 4 * k, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.98, 0.9, 0.4), (0.4, 0.3, 0.05), 1.5 * k)
    ctx.restore()


def head_frame(row, s):
    """A head frame is itself a frame: the ring a portrait sits in, with studs at its corners, on
    nothing, so that no quality rim is taken for it."""
    surf, ctx = d.canvas(s, s)
    tint = d.hsv(seed_of("item", row["id"]) % 360 / 360, 0.6, 0.9)
    w = s * 0.16
    d.rounded(ctx, s * 0.1, s * 0.1, s * 0.8, s * 0.8, s * 0.12)
    d.rounded(ctx, s * 0.1 + w, s * 0.1 + w, s * 0.8 - 2 * w, s * 0.8 - 2 * w, s * 0.06)
    ctx.set_fill_rule(1)  # even-odd: the inner square stays empty
    d.fill_stroke(ctx, tint, d.darker(tint, 0.5), max(1.5, s * 0.025))
    for x, y in ((0.18, 0.18), (0.82, 0.18), (0.18, 0.82), (0.82, 0.82)):
        ctx.arc(s * x, s * y, s * 0.07, 0, 2 * math.pi)
        d.fill_stroke(ctx, d.lighter(tint, 0.5), d.darker(tint, 0.5), max(1, s * 0.02))
    return d.png(surf)


def icon(row, s, hero_looks):
    if row["type"] == "11" and row["sub_type"] == "11":
        return head_frame(row, s)
    surf, ctx = d.canvas(s, s)
    quality = int(row["quality"] or 0)
    frame(ctx, s, quality)
    kind_type = row["type"]
    num = int(row["id"]) % 1000
    series_color = d.hsv(((num - 1) // 6) * 0.13 + 0.05, 0.55, 0.9)
    if kind_type == "1":
        symbol(ctx, SLOTS[(num - 1) % 6], s, series_color)
    elif kind_type in ("2", "5", "4"):
        symbol(ctx, "scroll", s, series_color)
        ctx.save()
        ctx.translate(s * 0.3, s * 0.3)
        ctx.scale(0.4, 0.4)
        symbol(ctx, SLOTS[(num - 1) % 6], s, series_color)
        ctx.restore()
    elif kind_type in ("3", "14"):
        look = hero_looks.get(row["partner_id"])
        d.polygon(ctx, [(s / 2, s * 0.12), (s * 0.84, s * 0.38), (s * 0.7, s * 0.86), (s * 0.3, s * 0.86),
                        (s * 0.16, s * 0.38)])
        d.fill_stroke(ctx, d.lighter(d.QUALITY.get(quality, (0.8, 0.8, 0.8)), 0.3), (0.2, 0.2, 0.25), 2)
        if look:
            d.emblem(ctx, s / 2, s * 0.52, s * 0.24, look.seed, look.char, look.rarity)
    else:
        kind = "chest" if row.get("gifts", "") not in ("", "0") else CONSUMABLE.get(row["sub_type"], "crate")
        tint = d.hsv(seed_of("item", row["id"]) % 360 / 360, 0.6, 0.9)
        symbol(ctx, kind, s, tint)
    if kind_type in ("4", "5", "6") or row["type"] == "14":
        fragment_mark(ctx, s)
    return d.png(surf)


def make(tables, out):
    hero_looks = looks(tables)
    for row in tables.rows("item"):
        path = row["icon"]
        if not path or row["type"] == "-1" or out.has(path):
            continue
        s = d.size_of(path, (80, 80))[0]
        out.put(path, icon(row, s, hero_looks))
