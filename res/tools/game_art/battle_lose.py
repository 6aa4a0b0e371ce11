"""The defeat window's four advice pictures: level up, skills, advancement and recruiting."""
import math

from . import draw as d

FOLDER = "images/picture_text/battle_lose"
W, H = 320, 232


def scene(top, bottom):
    surf, ctx = d.canvas(W, H)
    d.rounded(ctx, 2, 2, W - 4, H - 4, 16)
    d.vgrad(ctx, 0, H, top, bottom)
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.set_line_width(3)
    ctx.stroke()
    # A glow behind the sign of the card.
    glow = __import__("cairo").RadialGradient(W / 2, H / 2, 10, W / 2, H / 2, H * 0.55)
    glow.add_color_stop_rgba(0, 1, 1, 0.9, 0.45)
    glow.add_color_stop_rgba(1, 1, 1, 0.9, 0)
    ctx.set_source(glow)
    ctx.paint()
    return surf, ctx


def figure(ctx, cx, base, h, rgb):
    """A survivor's silhouette standing on `base`."""
    r = h * 0.16
    ctx.arc(cx, base - h + r, r, 0, 2 * math.pi)
    d.fill_stroke(ctx, rgb, d.darker(rgb, 0.45), 3)
    d.polygon(ctx, [(cx - h * 0.26, base), (cx - h * 0.2, base - h * 0.62), (cx + h * 0.2, base - h * 0.62),
                    (cx + h * 0.26, base)])
    d.fill_stroke(ctx, rgb, d.darker(rgb, 0.45), 3)


def arrow_up(ctx, cx, cy, s, rgb):
    d.polygon(ctx, [(cx, cy - s), (cx + s * 0.8, cy), (cx + s * 0.3, cy), (cx + s * 0.3, cy + s),
                    (cx - s * 0.3, cy + s), (cx - s * 0.3, cy), (cx - s * 0.8, cy)])
    d.fill_stroke(ctx, rgb, d.darker(rgb, 0.5), 3)


def level_up():
    surf, ctx = scene((0.36, 0.62, 0.32), (0.16, 0.3, 0.16))
    figure(ctx, W * 0.4, H - 30, 150, (0.86, 0.78, 0.6))
    arrow_up(ctx, W * 0.72, H * 0.46, 52, (0.5, 0.95, 0.35))
    return d.png(surf)


def skills():
    surf, ctx = scene((0.3, 0.42, 0.78), (0.12, 0.16, 0.36))
    d.star(ctx, W / 2, H / 2 + 4, 84, points=8, inner=0.42)
    d.fill_stroke(ctx, (1.0, 0.82, 0.3), (0.62, 0.4, 0.1), 4)
    d.star(ctx, W / 2, H / 2 + 4, 38, points=5)
    d.fill_stroke(ctx, (1.0, 0.97, 0.8), (0.7, 0.5, 0.15), 3)
    return d.png(surf)


def advance():
    surf, ctx = scene((0.62, 0.36, 0.78), (0.26, 0.12, 0.34))
    cx, cy = W / 2, H / 2 + 6
    # A shield with a plus: the gathered equipment.
    d.polygon(ctx, [(cx - 70, cy - 80), (cx + 70, cy - 80), (cx + 62, cy + 10), (cx, cy + 86), (cx - 62, cy + 10)])
    d.fill_stroke(ctx, (0.78, 0.8, 0.86), (0.3, 0.3, 0.4), 5)
    for dx, dy, w, h in ((-12, -52, 24, 104), (-52, -12, 104, 24)):
        ctx.rectangle(cx + dx, cy + dy - 6, w, h)
    d.fill_stroke(ctx, (0.98, 0.62, 0.16), (0.55, 0.3, 0.05), 3)
    return d.png(surf)


def recruit():
    surf, ctx = scene((0.86, 0.52, 0.2), (0.4, 0.2, 0.06))
    for k, (dx, turn) in enumerate(((-70, -0.22), (70, 0.22), (0, 0))):
        ctx.save()
        ctx.translate(W / 2 + dx, H / 2 + 10)
        ctx.rotate(turn)
        d.rounded(ctx, -50, -72, 100, 144, 10)
        d.fill_stroke(ctx, (0.96, 0.9, 0.76) if k == 2 else (0.7, 0.62, 0.5), (0.4, 0.28, 0.12), 4)
        ctx.restore()
    figure(ctx, W / 2, H / 2 + 66, 110, (0.55, 0.4, 0.85))
    return d.png(surf)


def recommend():
    """The tag on the advice the defeat window recommends: a ribbon with a gold star."""
    w, h = 60, 28
    surf, ctx = d.canvas(w, h)
    d.polygon(ctx, [(2, 2), (w - 2, 2), (w - 10, h / 2), (w - 2, h - 2), (2, h - 2)])
    d.fill_stroke(ctx, (0.86, 0.26, 0.2), (0.45, 0.1, 0.08), 2)
    d.star(ctx, 24, h / 2 + 1, 10)
    d.fill_stroke(ctx, (1.0, 0.84, 0.3), (0.55, 0.35, 0.05), 1.5)
    return d.png(surf)


def make(tables, out):
    out.put("images/battle/recommend.png", recommend())
    for n, picture in ((1, level_up), (2, skills), (3, advance), (4, recruit)):
        out.put(f"{FOLDER}/pic_{n}.png", picture())
