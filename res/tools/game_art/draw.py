"""Cairo helpers: canvases, colours from seeds, shapes and the emblem glyph."""
import colorsys
import io
import math
import struct
from pathlib import Path

import cairo

from .base import RES, seed_of

GLYPH_FONT = "Noto Sans CJK TC"
QUALITY = {
    0: (0.80, 0.80, 0.80), 1: (0.35, 0.80, 0.30), 2: (0.25, 0.55, 0.95),
    3: (0.70, 0.35, 0.90), 4: (0.98, 0.60, 0.15), 5: (0.92, 0.22, 0.22),
}


def canvas(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    return surf, cairo.Context(surf)


def png(surf):
    buf = io.BytesIO()
    surf.write_to_png(buf)
    return buf.getvalue()


def size_of(rel, default):
    """The size of a shipped picture, so a redrawn one keeps the layouts' proportions."""
    path = RES / rel
    try:
        head = path.read_bytes()[:24]
        if head[:8] == b"\x89PNG\r\n\x1a\n":
            return struct.unpack(">II", head[16:24])
    except OSError:
        pass
    return default


def hsv(h, s, v):
    return colorsys.hsv_to_rgb(h % 1.0, max(0, min(1, s)), max(0, min(1, v)))


def palette(seed):
    """Main, second and light colour of a look, from its seed."""
    hue = (seed % 360) / 360
    return hsv(hue, 0.65, 0.85), hsv(hue + 0.45, 0.55, 0.55), hsv(hue, 0.25, 1.0)


def darker(c, k=0.6):
    return tuple(v * k for v in c)


def lighter(c, k=0.4):
    return tuple(v + (1 - v) * k for v in c)


def rounded(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def vgrad(ctx, y0, y1, top, bottom):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    ctx.set_source(g)


def fill_stroke(ctx, fill, stroke=None, width=2):
    ctx.set_source_rgb(*fill)
    if stroke is None:
        ctx.fill()
        return
    ctx.fill_preserve()
    ctx.set_source_rgb(*stroke)
    ctx.set_line_width(width)
    ctx.stroke()


def polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star(ctx, cx, cy, r, points=5, inner=0.45, turn=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = turn + i * math.pi / points
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    polygon(ctx, pts)


def glyph(ctx, text, cx, cy, size, color=(1, 1, 1), outline=(0, 0, 0)):
    """One character centred on a point, outlined so it reads on any colour."""
    if not text:
        return
    ctx.save()
    ctx.select_font_face(GLYPH_FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    ext = ctx.text_extents(text)
    ctx.move_to(cx - ext.x_bearing - ext.width / 2, cy - ext.y_bearing - ext.height / 2)
    ctx.text_path(text)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*outline)
    ctx.set_line_width(max(2, size / 8))
    ctx.stroke_preserve()
    ctx.set_source_rgb(*color)
    ctx.fill()
    ctx.restore()


def emblem(ctx, cx, cy, r, seed, char, rarity=0):
    """A hero's badge: a shape by seed in its palette, rarity rings, the name's first character."""
    main, second, light = palette(seed)
    shape = seed // 360 % 4
    ctx.save()
    if shape == 0:
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
    elif shape == 1:
        polygon(ctx, [(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)])
    elif shape == 2:
        polygon(ctx, [(cx - r * 0.85, cy - r * 0.8), (cx + r * 0.85, cy - r * 0.8), (cx + r * 0.85, cy + r * 0.1),
                      (cx, cy + r), (cx - r * 0.85, cy + r * 0.1)])
    else:
        polygon(ctx, [(cx + r * math.cos(a), cy + r * math.sin(a))
                      for a in (math.pi / 6 + k * math.pi / 3 for k in range(6))])
    fill_stroke(ctx, main, QUALITY.get(rarity, (1, 1, 1)), max(2, r / 6))
    ctx.restore()
    glyph(ctx, char, cx, cy, r * 1.05, light, darker(second, 0.5))


def badge(rel):
    """A plain round badge in a colour of its name: something to look at, never text."""
    w, h = size_of(rel, (96, 96))
    surf, ctx = canvas(w, h)
    seed = seed_of("picture", rel)
    main, second, light = palette(seed)
    rounded(ctx, 2, 2, w - 4, h - 4, min(w, h) * 0.18)
    ctx.set_source_rgb(*darker(main, 0.45))
    ctx.fill_preserve()
    ctx.set_source_rgb(*light)
    ctx.set_line_width(3)
    ctx.stroke()
    r = min(w, h) * 0.3
    star(ctx, w / 2, h / 2, r, points=4 + seed % 4, inner=0.5)
    fill_stroke(ctx, main, darker(main, 0.5), 2)
    return png(surf)
