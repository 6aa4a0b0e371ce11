"""The city's buildings, each a shape of its own from what it is for, at the size its picture has."""
import math
import random

from . import draw as d
from .base import RES, seed_of

WALL = (0.80, 0.74, 0.64)
DARK = (0.25, 0.22, 0.2)
WINDOW = (0.98, 0.88, 0.55)


def block(ctx, x, y, w, h, colour, roof=None, roof_h=0):
    ctx.rectangle(x, y, w, h)
    d.fill_stroke(ctx, colour, d.darker(colour, 0.5), 2)
    ctx.rectangle(x, y, w * 0.12, h)
    ctx.set_source_rgba(0, 0, 0, 0.15)
    ctx.fill()
    if roof:
        d.polygon(ctx, [(x - 4, y), (x + w / 2, y - roof_h), (x + w + 4, y)])
        d.fill_stroke(ctx, roof, d.darker(roof, 0.5), 2)


def windows(ctx, x, y, w, h, cols, rows):
    for c in range(cols):
        for r in range(rows):
            ww, wh = w / cols * 0.45, h / rows * 0.45
            ctx.rectangle(x + (c + 0.28) * w / cols, y + (r + 0.25) * h / rows, ww, wh)
            ctx.set_source_rgb(*WINDOW)
            ctx.fill()


def door(ctx, cx, bottom, w, h):
    ctx.rectangle(cx - w / 2, bottom - h, w, h)
    d.fill_stroke(ctx, (0.35, 0.25, 0.18), DARK, 1.5)


def awning(ctx, x, y, w, colour):
    n = max(4, int(w // 14))
    for i in range(n):
        ctx.move_to(x + i * w / n, y)
        ctx.line_to(x + (i + 1) * w / n, y)
        ctx.line_to(x + (i + 0.5) * w / n, y + 12)
        ctx.close_path()
        ctx.set_source_rgb(*(colour if i % 2 == 0 else (0.96, 0.94, 0.9)))
        ctx.fill()


def flag(ctx, x, top, colour):
    ctx.rectangle(x, top, 2.5, 34)
    ctx.set_source_rgb(*DARK)
    ctx.fill()
    d.polygon(ctx, [(x + 2.5, top), (x + 24, top + 6), (x + 2.5, top + 13)])
    ctx.set_source_rgb(*colour)
    ctx.fill()


def tent(ctx, cx, bottom, w, h, colour):
    d.polygon(ctx, [(cx - w / 2, bottom), (cx, bottom - h), (cx + w / 2, bottom)])
    d.fill_stroke(ctx, colour, d.darker(colour, 0.5), 2)
    d.polygon(ctx, [(cx - w * 0.1, bottom), (cx, bottom - h * 0.45), (cx + w * 0.1, bottom)])
    ctx.set_source_rgb(*d.darker(colour, 0.4))
    ctx.fill()


def building(bid, w, h):
    surf, ctx = d.canvas(w, h)
    rng = random.Random(seed_of("building", bid))
    b = h - 3  # ground line
    cx = w / 2
    if bid == 1:  # guild hall: columns under a pediment, a banner
        block(ctx, w * 0.12, h * 0.42, w * 0.76, b - h * 0.42, (0.85, 0.82, 0.75), (0.45, 0.3, 0.55), h * 0.2)
        for i in range(4):
            ctx.rectangle(w * (0.2 + i * 0.18), h * 0.48, w * 0.06, b - h * 0.48)
            ctx.set_source_rgb(0.95, 0.93, 0.88)
            ctx.fill()
        flag(ctx, cx - 1, 2, (0.55, 0.3, 0.75))
    elif bid == 3:  # food store: a low shop with a red awning and a can on its sign
        block(ctx, w * 0.1, h * 0.35, w * 0.8, b - h * 0.35, (0.9, 0.85, 0.72))
        awning(ctx, w * 0.08, h * 0.35, w * 0.84, (0.85, 0.2, 0.2))
        windows(ctx, w * 0.12, h * 0.55, w * 0.76, h * 0.25, 3, 1)
        door(ctx, cx, b, w * 0.14, h * 0.3)
    elif bid == 4:  # supply station: a tent and stacked crates
        tent(ctx, w * 0.38, b, w * 0.62, h * 0.7, (0.45, 0.55, 0.35))
        for i, (x, y) in enumerate([(0.66, 0), (0.8, 0), (0.73, 1)]):
            s = w * 0.14
            ctx.rectangle(w * x, b - s * (y + 1), s, s)
            d.fill_stroke(ctx, (0.7, 0.5, 0.28), (0.35, 0.22, 0.1), 1.5)
    elif bid == 5:  # recycling: a shed with a crane arm and bins
        block(ctx, w * 0.08, h * 0.45, w * 0.55, b - h * 0.45, (0.6, 0.65, 0.6), (0.35, 0.45, 0.4), h * 0.12)
        ctx.set_line_width(4)
        ctx.set_source_rgb(0.9, 0.7, 0.15)
        ctx.move_to(w * 0.75, b)
        ctx.line_to(w * 0.75, h * 0.12)
        ctx.line_to(w * 0.95, h * 0.25)
        ctx.stroke()
        for i in range(2):
            ctx.rectangle(w * (0.66 + i * 0.14), b - h * 0.18, w * 0.11, h * 0.18)
            d.fill_stroke(ctx, (0.25, 0.55, 0.3), DARK, 1.5)
    elif bid == 6:  # black market: a striped dark tent with lanterns
        tent(ctx, cx, b, w * 0.86, h * 0.85, (0.3, 0.2, 0.35))
        for x in (0.25, 0.75):
            ctx.arc(w * x, h * 0.55, 5, 0, 2 * math.pi)
            ctx.set_source_rgb(1, 0.6, 0.2)
            ctx.fill()
    elif bid == 7:  # shop: a bright front, blue awning, a bag on the sign
        block(ctx, w * 0.1, h * 0.25, w * 0.8, b - h * 0.25, (0.95, 0.9, 0.8))
        awning(ctx, w * 0.08, h * 0.45, w * 0.84, (0.2, 0.45, 0.85))
        ctx.rectangle(cx - w * 0.2, h * 0.27, w * 0.4, h * 0.14)
        d.fill_stroke(ctx, (0.95, 0.75, 0.2), DARK, 1.5)
        door(ctx, cx, b, w * 0.16, h * 0.32)
    elif bid == 8:  # city hall: a dome over a broad front
        block(ctx, w * 0.08, h * 0.45, w * 0.84, b - h * 0.45, (0.88, 0.86, 0.8))
        ctx.arc(cx, h * 0.45, w * 0.2, math.pi, 2 * math.pi)
        d.fill_stroke(ctx, (0.55, 0.65, 0.75), DARK, 2)
        windows(ctx, w * 0.1, h * 0.5, w * 0.8, h * 0.35, 5, 1)
        flag(ctx, cx - 1, h * 0.45 - w * 0.2 - 32, (0.85, 0.2, 0.2))
    elif bid == 9:  # institute: a glass block and a round lab
        block(ctx, w * 0.08, h * 0.3, w * 0.5, b - h * 0.3, (0.7, 0.8, 0.88))
        windows(ctx, w * 0.1, h * 0.34, w * 0.46, b - h * 0.38, 3, 3)
        ctx.arc(w * 0.76, b - h * 0.22, w * 0.18, math.pi, 2 * math.pi)
        ctx.line_to(w * 0.94, b)
        ctx.line_to(w * 0.58, b)
        ctx.close_path()
        d.fill_stroke(ctx, (0.92, 0.92, 0.95), DARK, 2)
    elif bid == 10:  # activity centre: a big striped marquee with pennants
        tent(ctx, cx, b, w * 0.95, h * 0.8, (0.9, 0.55, 0.2))
        ctx.set_line_width(1.5)
        for i in range(6):
            ctx.arc(w * (0.12 + i * 0.15), h * 0.15, 3, 0, 2 * math.pi)
            ctx.set_source_rgb(*d.hsv(i / 6, 0.7, 1))
            ctx.fill()
    elif bid == 11:  # consulate: a tall block with a flag on each side
        block(ctx, w * 0.22, h * 0.3, w * 0.56, b - h * 0.3, (0.82, 0.8, 0.85), (0.3, 0.35, 0.6), h * 0.12)
        windows(ctx, w * 0.24, h * 0.34, w * 0.52, b - h * 0.4, 3, 2)
        flag(ctx, w * 0.08, h * 0.35, (0.2, 0.4, 0.85))
        flag(ctx, w * 0.86, h * 0.35, (0.85, 0.25, 0.25))
    elif bid == 12:  # survivors' camp: three tents and a fire
        for i, (x, s) in enumerate([(0.25, 0.55), (0.6, 0.5), (0.82, 0.35)]):
            tent(ctx, w * x, b, w * s, h * (0.75 - i * 0.12), d.hsv(0.08 + i * 0.1, 0.45, 0.7))
        ctx.arc(w * 0.45, b - 6, 6, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 0.55, 0.15)
        ctx.fill()
    elif bid == 13:  # farm: a red barn and a field
        block(ctx, w * 0.08, h * 0.35, w * 0.5, b - h * 0.35, (0.75, 0.2, 0.15), (0.5, 0.15, 0.1), h * 0.22)
        ctx.rectangle(w * 0.24, b - h * 0.3, w * 0.18, h * 0.3)
        d.fill_stroke(ctx, (0.95, 0.9, 0.85), DARK, 1.5)
        for i in range(4):
            ctx.rectangle(w * 0.62, b - 6 - i * 10, w * 0.34, 5)
            ctx.set_source_rgb(0.45, 0.65, 0.25)
            ctx.fill()
    elif bid == 14:  # training ground: a fence, a target and a dummy
        ctx.set_source_rgb(0.55, 0.4, 0.25)
        for i in range(9):
            ctx.rectangle(w * (0.04 + i * 0.115), b - h * 0.25, 4, h * 0.25)
            ctx.fill()
        ctx.rectangle(w * 0.02, b - h * 0.2, w * 0.96, 3)
        ctx.fill()
        for r, c in ((0.22, (0.9, 0.2, 0.2)), (0.15, (1, 1, 1)), (0.08, (0.9, 0.2, 0.2))):
            ctx.arc(w * 0.7, h * 0.4, h * r, 0, 2 * math.pi)
            ctx.set_source_rgb(*c)
            ctx.fill()
        ctx.rectangle(w * 0.28, h * 0.3, 5, b - h * 0.3)
        ctx.rectangle(w * 0.2, h * 0.42, w * 0.2, 5)
        ctx.set_source_rgb(0.7, 0.55, 0.35)
        ctx.fill()
    elif bid == 15:  # radar: a lattice tower under a dish
        ctx.set_line_width(3)
        ctx.set_source_rgb(0.5, 0.55, 0.6)
        ctx.move_to(w * 0.3, b)
        ctx.line_to(cx, h * 0.4)
        ctx.line_to(w * 0.7, b)
        ctx.stroke()
        ctx.move_to(w * 0.38, b - h * 0.2)
        ctx.line_to(w * 0.62, b - h * 0.2)
        ctx.stroke()
        ctx.save()
        ctx.translate(cx, h * 0.3)
        ctx.rotate(-0.4)
        ctx.scale(w * 0.3, h * 0.14)
        ctx.arc(0, 0, 1, 0, math.pi)
        ctx.restore()
        d.fill_stroke(ctx, (0.88, 0.9, 0.92), DARK, 2)
    elif bid == 16:  # arsenal: a steel hall, a chimney and a shell on the door
        block(ctx, w * 0.08, h * 0.35, w * 0.7, b - h * 0.35, (0.5, 0.52, 0.55), (0.35, 0.35, 0.38), h * 0.1)
        ctx.rectangle(w * 0.8, h * 0.1, w * 0.1, b - h * 0.1)
        d.fill_stroke(ctx, (0.55, 0.35, 0.3), DARK, 1.5)
        door(ctx, w * 0.43, b, w * 0.3, h * 0.35)
        d.star(ctx, w * 0.43, h * 0.48, h * 0.07)
        ctx.set_source_rgb(0.95, 0.8, 0.2)
        ctx.fill()
    elif bid == 17:  # factory: a saw-tooth roof
        ctx.rectangle(w * 0.06, h * 0.45, w * 0.88, b - h * 0.45)
        d.fill_stroke(ctx, (0.7, 0.6, 0.5), DARK, 2)
        for i in range(4):
            x = w * (0.06 + i * 0.22)
            d.polygon(ctx, [(x, h * 0.45), (x, h * 0.22), (x + w * 0.22, h * 0.45)])
            d.fill_stroke(ctx, (0.55, 0.6, 0.68), DARK, 1.5)
        windows(ctx, w * 0.08, h * 0.55, w * 0.84, h * 0.25, 4, 1)
    elif bid == 18:  # bus stop: a shelter and a bus
        d.rounded(ctx, w * 0.05, h * 0.4, w * 0.62, h * 0.42, 8)
        d.fill_stroke(ctx, (0.95, 0.75, 0.2), DARK, 2)
        windows(ctx, w * 0.07, h * 0.44, w * 0.58, h * 0.2, 4, 1)
        for x in (0.18, 0.54):
            ctx.arc(w * x, h * 0.84, h * 0.08, 0, 2 * math.pi)
            d.fill_stroke(ctx, (0.15, 0.15, 0.15))
        ctx.rectangle(w * 0.74, h * 0.35, w * 0.22, 5)
        ctx.rectangle(w * 0.78, h * 0.35, 3, b - h * 0.35)
        ctx.rectangle(w * 0.92, h * 0.35, 3, b - h * 0.35)
        ctx.set_source_rgb(0.3, 0.5, 0.6)
        ctx.fill()
    elif bid == 19:  # scavengers' camp: leaning shacks of scrap
        for i in range(3):
            x = w * (0.05 + i * 0.31)
            sh = h * rng.uniform(0.35, 0.55)
            d.polygon(ctx, [(x, b), (x, b - sh), (x + w * 0.28, b - sh * 0.85), (x + w * 0.28, b)])
            d.fill_stroke(ctx, d.hsv(0.07 + i * 0.04, 0.35, 0.6), DARK, 1.5)
            ctx.rectangle(x + w * 0.08, b - sh * 0.45, w * 0.1, sh * 0.45)
            ctx.set_source_rgb(0.2, 0.18, 0.15)
            ctx.fill()
    elif bid == 20:  # road of survival: a gate with a signpost
        ctx.rectangle(w * 0.15, h * 0.25, w * 0.08, b - h * 0.25)
        ctx.rectangle(w * 0.77, h * 0.25, w * 0.08, b - h * 0.25)
        ctx.rectangle(w * 0.1, h * 0.2, w * 0.8, h * 0.1)
        d.fill_stroke(ctx, (0.5, 0.38, 0.25), DARK, 1.5)
        d.polygon(ctx, [(w * 0.35, h * 0.5), (w * 0.62, h * 0.5), (w * 0.68, h * 0.57), (w * 0.62, h * 0.64),
                        (w * 0.35, h * 0.64)])
        d.fill_stroke(ctx, (0.9, 0.75, 0.35), DARK, 1.5)
    elif bid == 21:  # command post: sandbags, a tent and a flag
        tent(ctx, cx, b - h * 0.1, w * 0.7, h * 0.62, (0.4, 0.45, 0.3))
        for i in range(7):
            d.rounded(ctx, w * (0.05 + i * 0.13), b - h * 0.12, w * 0.13, h * 0.12, 5)
            d.fill_stroke(ctx, (0.75, 0.68, 0.5), (0.4, 0.35, 0.25), 1.5)
        flag(ctx, w * 0.82, h * 0.12, (0.85, 0.2, 0.2))
    elif bid == 22:  # arena: an oval of tiers with pennants
        ctx.save()
        ctx.translate(cx, h * 0.62)
        ctx.scale(w * 0.46, h * 0.3)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        d.fill_stroke(ctx, (0.85, 0.75, 0.6), DARK, 2)
        for i in range(7):
            ctx.rectangle(w * (0.12 + i * 0.11), h * 0.5, w * 0.05, h * 0.2)
            ctx.set_source_rgb(0.55, 0.42, 0.3)
            ctx.fill()
        for x in (0.2, 0.5, 0.8):
            flag(ctx, w * x, h * 0.12, (0.85, 0.25, 0.2))
    elif bid == 24:  # defence tower: a tall tower with a lookout
        ctx.rectangle(w * 0.35, h * 0.25, w * 0.3, b - h * 0.25)
        d.fill_stroke(ctx, (0.6, 0.6, 0.62), DARK, 2)
        ctx.rectangle(w * 0.25, h * 0.15, w * 0.5, h * 0.12)
        d.fill_stroke(ctx, (0.5, 0.5, 0.52), DARK, 2)
        for i in range(4):
            ctx.rectangle(w * (0.26 + i * 0.13), h * 0.07, w * 0.07, h * 0.08)
            d.fill_stroke(ctx, (0.5, 0.5, 0.52))
    else:  # a plain house in a colour of its id
        colour = d.hsv(rng.random(), 0.3, 0.8)
        block(ctx, w * 0.1, h * 0.4, w * 0.8, b - h * 0.4, colour, d.darker(colour, 0.6), h * 0.25)
        windows(ctx, w * 0.1, h * 0.45, w * 0.8, h * 0.3, 3, 1)
        door(ctx, cx, b, w * 0.14, h * 0.28)
    return d.png(surf)


def ground():
    """The city's ground at the size it is shown: the map's own ground, each texel doubled, so
    the renderer copies it row by row instead of scaling it every frame."""
    import io
    import sys
    from pathlib import Path

    import cairo
    sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
    import make_city_art
    img = make_city_art.ground()
    w, h = len(img[0]), len(img)
    data = bytearray(b"".join(bytes((b, g, r, a)) for row in img for (r, g, b, a) in row))
    src = cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, w, h, w * 4)
    surf, ctx = d.canvas(w * 2, h * 2)
    ctx.scale(2, 2)
    ctx.set_source_surface(src, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_NEAREST)
    ctx.paint()
    return d.png(surf)


BLACK_SHOP = 6


def make(tables, out):
    out.put("images/city/ground.png", ground())
    for row in tables.rows("building_function"):
        if row["is_show"] != "1":
            continue
        bid = int(row["id"])
        rel = f"images/buildings/build_{bid}.png"
        w, h = d.size_of(rel, (150, 120))
        out.put(rel, footprint(building(bid, w, h), w, h))
        # The second look of a building (before it is restored): the same shape, worn and dark.
        second = f"images/buildings/build_{bid}_2.png"
        if (RES / second).exists():
            w, h = d.size_of(second, (w, h))
            out.put(second, worn(footprint(building(bid, w, h), w, h), w, h))
        # The black market shows whether it trades: open (_1) or shut (_2).
        if bid == BLACK_SHOP:
            out.put(f"images/buildings/build_{bid}_1.png", footprint(building(bid, w, h), w, h))


def footprint(data, w, h):
    """A faint shadow behind the middle of a building: its buttons take taps by the picture's alpha,
    and an open shape (a dish on legs, a yard) would otherwise let a tap on its middle fall through."""
    import io
    import cairo
    surf, ctx = d.canvas(w, h)
    ctx.set_source_surface(cairo.ImageSurface.create_from_png(io.BytesIO(data)), 0, 0)
    ctx.paint()
    ctx.set_operator(cairo.OPERATOR_DEST_OVER)
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(w * 0.32, h * 0.32)
    grad = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    grad.add_color_stop_rgba(0, 0.1, 0.1, 0.1, 0.18)
    grad.add_color_stop_rgba(1, 0.1, 0.1, 0.1, 0)
    ctx.set_source(grad)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()
    return d.png(surf)


def worn(data, w, h):
    import io
    import cairo
    surf, ctx = d.canvas(w, h)
    ctx.set_source_surface(cairo.ImageSurface.create_from_png(io.BytesIO(data)), 0, 0)
    ctx.paint()
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.set_source_rgba(0.2, 0.18, 0.16, 0.55)
    ctx.paint()
    return d.png(surf)
