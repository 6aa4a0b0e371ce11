#!/usr/bin/env python3
"""Writes the stand-in frames and skeleton descriptors of the battle's interface effects: the
victory title and its glow, the defeat title, the avatar glows, flash and charge ring, and the
aiming pointer, glow and line. Each effect gets one atlas (atlases/<effect>.*) holding the frames
"<effect>_<clip>_0001.png" onward of each of its clips, and a descriptor giving each clip the
length its frames take (src/app/ui/battle_effect_rows.cpp registers the same rows).

Run from the repository root:
    python3 res/tools/make_battle_effect_art.py
"""
import json
import math

from make_sample_art import RES, canvas, write_atlas

GOLD = (250, 205, 60)
GOLD_DARK = (190, 120, 20)
RIBBON = (200, 40, 40)
RIBBON_DARK = (120, 20, 25)
GREY = (150, 150, 160)
GREY_DARK = (70, 70, 80)
EMPTY_STAR = (90, 80, 70)
WHITE = (255, 255, 255)
RED = (235, 60, 50)
CYAN = (90, 200, 255)


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def blend(img, x, y, rgb, alpha):
    """Paints rgb at coverage alpha (0..1) over the pixel."""
    if alpha <= 0 or not (0 <= y < len(img) and 0 <= x < len(img[0])):
        return
    r0, g0, b0, a0 = img[y][x]
    a0 /= 255.0
    a = alpha + a0 * (1 - alpha)
    if a <= 0:
        return
    mix = [(c * alpha + c0 * a0 * (1 - alpha)) / a for c, c0 in zip(rgb, (r0, g0, b0))]
    img[y][x] = (int(mix[0] + 0.5), int(mix[1] + 0.5), int(mix[2] + 0.5), int(a * 255 + 0.5))


def fill(img, box, coverage, rgb, alpha=1.0):
    """coverage(px, py) -> 0..1 for pixel centres inside box (x0, y0, x1, y1); y grows downwards."""
    x0, y0, x1, y1 = (int(math.floor(v)) for v in box)
    for y in range(max(y0, 0), min(y1 + 1, len(img))):
        for x in range(max(x0, 0), min(x1 + 1, len(img[0]))):
            c = coverage(x + 0.5, y + 0.5)
            if c > 0:
                blend(img, x, y, rgb, c * alpha)


def polygon(points):
    """Coverage of a polygon, its edge smoothed over a pixel."""
    edges = list(zip(points, points[1:] + points[:1]))

    def cover(px, py):
        inside = False
        best = 1e9
        for (ax, ay), (bx, by) in edges:
            if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
                inside = not inside
            dx, dy = bx - ax, by - ay
            t = clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy or 1))
            best = min(best, math.hypot(px - ax - t * dx, py - ay - t * dy))
        return clamp01(0.5 + best) if inside else clamp01(0.5 - best)

    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return cover, (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1)


def star_points(cx, cy, outer, inner, turn=0.0):
    pts = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + turn + k * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def draw_star(img, cx, cy, size, rgb, edge, alpha=1.0):
    if size < 1:
        return
    cover, box = polygon(star_points(cx, cy, size + 3, (size + 3) * 0.45))
    fill(img, box, cover, edge, alpha)
    cover, box = polygon(star_points(cx, cy, size, size * 0.45))
    fill(img, box, cover, rgb, alpha)


def ring(cx, cy, radius, width, sx=1.0, sy=1.0):
    """An elliptical ring of the given radius and width (before the x and y stretch)."""

    def cover(px, py):
        d = math.hypot((px - cx) / sx, (py - cy) / sy)
        return clamp01(width / 2 + 0.5 - abs(d - radius))

    reach = radius + width
    return cover, (cx - reach * sx, cy - reach * sy, cx + reach * sx, cy + reach * sy)


def soft_disc(cx, cy, rx, ry):
    def cover(px, py):
        d = math.hypot((px - cx) / rx, (py - cy) / ry)
        return clamp01(1 - d) ** 1.5

    return cover, (cx - rx, cy - ry, cx + rx, cy + ry)


def square_ring(c, half, width):
    """The outline of a square centred at (c, c): a band `width` wide just outside `half`."""

    def cover(px, py):
        d = max(abs(px - c), abs(py - c))
        return clamp01(width / 2 + 0.5 - abs(d - half - width / 2))

    reach = half + width + 1
    return cover, (c - reach, c - reach, c + reach, c + reach)


def ease_out(t):
    return 1 - (1 - clamp01(t)) ** 3


# The victory title: a ribbon over which the won stars stand, grey sockets for the rest. The
# content sits in the upper part of the frame, so the title stays clear of the lines under it.

TITLE_W, TITLE_H = 440, 200


def ribbon(img, cx, cy, width, height, body, dark, alpha=1.0):
    half_w, half_h = width / 2, height / 2
    # Tails behind the band, notched at their ends.
    for side in (-1, 1):
        x_in = cx + side * (half_w - 20)
        x_out = cx + side * (half_w + 34)
        tail = [(x_in, cy - half_h + 12), (x_out, cy - half_h + 12), (x_out - side * 16, cy + 6),
                (x_out, cy + half_h + 12), (x_in, cy + half_h + 12)]
        cover, box = polygon(tail)
        fill(img, box, cover, dark, alpha)
    band = [(cx - half_w, cy - half_h), (cx + half_w, cy - half_h), (cx + half_w - 10, cy + half_h),
            (cx - half_w + 10, cy + half_h)]
    cover, box = polygon(band)
    fill(img, box, cover, body, alpha)
    trim = [(cx - half_w + 8, cy - half_h + 6), (cx + half_w - 8, cy - half_h + 6),
            (cx + half_w - 9, cy - half_h + 10), (cx - half_w + 9, cy - half_h + 10)]
    cover, box = polygon(trim)
    fill(img, box, cover, GOLD, alpha)


def title_frame(won, t, looping, colours=(RIBBON, RIBBON_DARK)):
    """t runs 0..1 over the clip."""
    img = canvas(TITLE_W, TITLE_H)
    cx, band_y = TITLE_W / 2, 78
    grow = 1.0 if looping else ease_out(t / 0.4)
    if grow > 0.02:
        ribbon(img, cx, band_y, 300 * grow, 40, colours[0], colours[1], min(1.0, grow * 1.5))
    if looping:
        # A light sweeps along the band.
        sweep = cx - 170 + 340 * t
        cover, box = soft_disc(sweep, band_y, 26, 20)
        fill(img, box, cover, WHITE, 0.55)
    for k in range(3):
        x = cx + (k - 1) * 70
        y = 34 if k == 1 else 42
        size = 27 if k == 1 else 22
        if k >= won:
            draw_star(img, x, y, size * grow, EMPTY_STAR, GREY_DARK)
            continue
        if looping:
            pulse = 1 + 0.08 * math.sin(2 * math.pi * (t + k / 3))
            cover, box = soft_disc(x, y, size * 1.9, size * 1.9)
            fill(img, box, cover, GOLD, 0.35)
            draw_star(img, x, y, size * pulse, GOLD, GOLD_DARK)
        else:
            # Each won star pops in after the one before it, a little too big, then settles.
            start = 0.35 + 0.18 * k
            u = (t - start) / 0.25
            if u <= 0:
                continue
            scale = ease_out(u) * (1.25 - 0.25 * clamp01((u - 0.6) / 0.4))
            draw_star(img, x, y, size * scale, GOLD, GOLD_DARK)
    return img


def defeat_frame(t):
    img = canvas(TITLE_W, 160)
    cx = TITLE_W / 2
    drop = ease_out(t / 0.5)
    y = -30 + (80 + 30) * drop
    ribbon(img, cx, y, 300, 40, GREY, GREY_DARK, clamp01(t / 0.2))
    if t > 0.45:
        # A crack runs down the band once it has landed.
        u = clamp01((t - 0.45) / 0.3)
        crack = [(cx - 4, y - 20), (cx + 6, y - 6), (cx - 5, y + 4), (cx + 4, y + 20 * u)]
        for (ax, ay), (bx, by) in zip(crack, crack[1:]):
            def cover(px, py, ax=ax, ay=ay, bx=bx, by=by):
                dx, dy = bx - ax, by - ay
                s = clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy or 1))
                return clamp01(2 - math.hypot(px - ax - s * dx, py - ay - s * dy))
            fill(img, (min(ax, bx) - 3, min(ay, by) - 3, max(ax, bx) + 3, max(ay, by) + 3), cover,
                 (40, 40, 45))
    draw_star(img, cx, y - 46, 22 * drop, EMPTY_STAR, GREY_DARK)
    return img


def victory_glow_frame(t):
    img = canvas(640, 200)
    strength = 0.45 + 0.2 * math.sin(2 * math.pi * t)
    cover, box = soft_disc(320, 100, 310, 95)
    fill(img, box, cover, GOLD, strength)
    cover, box = soft_disc(320, 100, 160, 50)
    fill(img, box, cover, (255, 240, 190), strength * 0.6)
    return img


# Avatar effects, drawn over a 100-pixel portrait at twice their size: frames of 240 with the
# portrait's edge at 100 from the centre. The glows and the flash are shown at scale 1, so their
# frames are halved to 120; the charge ring is shown at half size.

AVATAR = 240
EDGE = 100


def halved(img):
    """The picture at half its size, each pixel the mean of four (colours weighted by alpha)."""
    out = canvas(len(img[0]) // 2, len(img) // 2)
    for y in range(len(out)):
        for x in range(len(out[0])):
            quad = [img[2 * y + dy][2 * x + dx] for dy in (0, 1) for dx in (0, 1)]
            alpha = sum(p[3] for p in quad)
            if alpha == 0:
                continue
            rgb = [int(sum(p[i] * p[3] for p in quad) / alpha + 0.5) for i in range(3)]
            out[y][x] = (rgb[0], rgb[1], rgb[2], int(alpha / 4 + 0.5))
    return out


def flare_frame(t):
    img = canvas(AVATAR, AVATAR)
    c = AVATAR / 2
    cover, box = square_ring(c, EDGE + 16 * t, 8)
    fill(img, box, cover, (255, 235, 150), 1 - t)
    cover, box = square_ring(c, EDGE, 6)
    fill(img, box, cover, GOLD, 0.9)
    for sx in (-1, 1):
        for sy in (-1, 1):
            draw_star(img, c + sx * (EDGE + 4), c + sy * (EDGE + 4), 10 * (1 - t) + 2, WHITE, GOLD)
    return img


def glow_frame(t, rgb):
    img = canvas(AVATAR, AVATAR)
    c = AVATAR / 2
    pulse = 0.55 + 0.45 * math.sin(2 * math.pi * t)
    cover, box = square_ring(c, EDGE, 14)
    fill(img, box, cover, rgb, 0.35 + 0.4 * pulse)
    cover, box = square_ring(c, EDGE, 5)
    fill(img, box, cover, rgb, 1.0)
    return img


def flash_frame(t):
    img = canvas(AVATAR, AVATAR)
    c = AVATAR / 2
    size = EDGE * (0.6 + 0.5 * t)
    cover = lambda px, py: 1.0 if max(abs(px - c), abs(py - c)) <= size else 0.0
    fill(img, (c - size - 1, c - size - 1, c + size + 1, c + size + 1), cover, WHITE, 0.8 * (1 - t))
    return img


def charge_frame(t):
    img = canvas(AVATAR, AVATAR)
    c = AVATAR / 2
    head = 2 * math.pi * t
    cover, box = ring(c, c, 96, 4)
    fill(img, box, cover, (60, 120, 200), 0.6)
    # A comet runs round the ring, its tail fading behind it.
    for k in range(18):
        a = head - k * 0.12
        cover, box = soft_disc(c + 96 * math.cos(a), c + 96 * math.sin(a), 12 - k * 0.5, 12 - k * 0.5)
        fill(img, box, cover, CYAN if k else WHITE, 1 - k / 18)
    return img


# Aiming: the pointer is the reach itself (|dx| + 2 |dy| within 128 at scale 1), the glow an ellipse
# on the ground, the line a dashed band 120 long that is stretched to its length.

def pointer_frame(t, rgb):
    img = canvas(256, 128)
    pulse = 0.5 + 0.5 * math.sin(2 * math.pi * t)

    def inside(px, py):
        return abs(px - 128) + 2 * abs(py - 64)

    def area(px, py):
        return 1.0 if inside(px, py) <= 124 else 0.0

    def edge(px, py):
        return clamp01(3.5 - abs(inside(px, py) - 120) / 1.5)

    fill(img, (0, 0, 255, 127), area, rgb, 0.18 + 0.12 * pulse)
    fill(img, (0, 0, 255, 127), edge, rgb, 1.0)
    cover, box = soft_disc(128, 64, 20, 10)
    fill(img, box, cover, WHITE, 0.8)
    return img


def ground_glow_frame(t):
    img = canvas(160, 80)
    pulse = 0.5 + 0.5 * math.sin(2 * math.pi * t)
    cover, box = soft_disc(80, 40, 76, 36)
    fill(img, box, cover, GOLD, 0.25 + 0.2 * pulse)
    cover, box = ring(80, 40, 60 + 6 * pulse, 5, 1.0, 0.5)
    fill(img, box, cover, GOLD, 0.95)
    return img


def line_frame(t):
    img = canvas(120, 24)
    for x in range(120):
        phase = (x / 20.0 - t) % 1.0
        on = phase < 0.6
        for y in range(24):
            core = clamp01(1 - abs(y - 12) / 4.0)
            glow = clamp01(1 - abs(y - 12) / 11.0) * 0.35
            if on:
                blend(img, x, y, (255, 240, 170), max(core, glow))
            else:
                blend(img, x, y, GOLD, glow)
    return img


# Each effect: its skeleton file, and per clip (frames, seconds per frame, loops, draw(t)).
EFFECTS = {
    "common/fx_ui_victory003": {
        "texiao01": (10, 0.1, False, lambda t: title_frame(3, t, False)),
        "texiao02": (8, 0.15, True, lambda t: title_frame(3, t, True)),
        "texiao03": (10, 0.1, False, lambda t: title_frame(2, t, False)),
        "texiao05": (8, 0.15, True, lambda t: title_frame(2, t, True)),
        "texiao04": (10, 0.1, False, lambda t: title_frame(1, t, False)),
        "texiao06": (8, 0.15, True, lambda t: title_frame(1, t, True)),
    },
    "common/fx_ui_victory002": {"texiao01": (6, 0.2, True, victory_glow_frame)},
    "common/fx_ui_defeat002": {"texiao01": (12, 0.15, False, defeat_frame)},
    "common/fx_ui_iconskill001": {
        "texiao01": (6, 0.08, False, lambda t: halved(flare_frame(t))),
        "texiao02": (8, 0.1, True, lambda t: halved(glow_frame(t, GOLD))),
        "texiao03": (8, 0.1, True, lambda t: halved(glow_frame(t, RED))),
    },
    "common/fx_ui_iconskill002": {"texiao01": (5, 0.08, False, lambda t: halved(flash_frame(t)))},
    "common/fx_ui_zhuanquan001": {"texiao01": (8, 0.1, True, charge_frame)},
    "effect/fx_ui_pointer001": {
        "texiao01": (6, 0.15, True, lambda t: pointer_frame(t, CYAN)),
        "texiao02": (6, 0.15, True, lambda t: pointer_frame(t, RED)),
    },
    "common/fx_ui_cglow001": {"texiao01": (6, 0.15, True, ground_glow_frame)},
    "common/fx_ui_cglow002": {"texiao01": (4, 0.1, True, line_frame)},
}


def main():
    for skeleton, clips in EFFECTS.items():
        stem = skeleton.split("/")[-1]
        frames = []
        animations = {}
        for clip, (count, delay, loop, draw) in clips.items():
            for n in range(count):
                frames.append((f"{stem}_{clip}_{n + 1:04d}.png", draw(n / count)))
            animations[clip] = {"duration": round(count * delay, 4), "loop": loop}
        write_atlas(stem, frames, columns=8)
        descriptor = RES / "skeletons" / f"{skeleton}.json"
        descriptor.parent.mkdir(parents=True, exist_ok=True)
        descriptor.write_text(json.dumps({"animations": animations}, indent=2) + "\n")


if __name__ == "__main__":
    main()
