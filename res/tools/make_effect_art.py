#!/usr/bin/env python3
"""Writes the stand-in frames of the level-up effect "a_0" (atlases/level_up.*): a golden ring
that grows and fades around a rising arrow, ten frames of 80 by 80; and the campaign map's effects
(atlases/campaign_effects.*).

Run from the repository root:
    python3 res/tools/make_effect_art.py
"""
from make_sample_art import canvas, rect, write_atlas

FRAMES = 10
SIZE = 80
GOLD = (250, 210, 60)
ARROW = (255, 245, 200)


def frame(i):
    img = canvas(SIZE, SIZE)
    t = i / (FRAMES - 1)
    radius = 8 + t * 30
    alpha = int(255 * (1 - 0.8 * t))
    c = SIZE / 2
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2) ** 0.5
            if radius - 4 <= d <= radius:
                img[y][x] = GOLD + (alpha,)
    # The arrow climbs as the ring grows.
    top = int(46 - t * 20)
    for row in range(12):
        half = row
        for x in range(int(c) - half, int(c) + half + 1):
            img[top + row][x] = ARROW + (255,)
    for y in range(top + 12, top + 26):
        for x in range(int(c) - 4, int(c) + 4):
            img[y][x] = ARROW + (255,)
    return img


def glow_frame(i, frames=8, size=96):
    """The claimable box's glow: a soft golden halo breathing in and out."""
    img = canvas(size, size)
    t = abs((i / (frames - 1)) * 2 - 1)  # 1 -> 0 -> 1
    strength = 0.45 + 0.55 * (1 - t)
    c = size / 2
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2) ** 0.5
            if d <= c:
                a = int(200 * strength * (1 - d / c) ** 1.5)
                if a > 0:
                    img[y][x] = GOLD + (a,)
    return img


def burst_frame(i, frames=6, size=96):
    """The box opening: rays that shoot out and fade."""
    img = canvas(size, size)
    t = i / (frames - 1)
    c = size / 2
    inner, outer = 6 + t * 30, 16 + t * 30
    alpha = int(255 * (1 - 0.85 * t))
    for ray in range(8):
        dx, dy = [(1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7)][ray]
        r = inner
        while r <= outer:
            for w in (-1, 0, 1):
                x, y = int(c + dx * r - dy * w), int(c + dy * r + dx * w)
                if 0 <= x < size and 0 <= y < size:
                    img[y][x] = ARROW + (alpha,)
            r += 0.5
    return img


def hand_frame(i, frames=8, w=48, h=80):
    """The guide's pointing hand: a finger on a fist, tapping down along its length and back."""
    img = canvas(w, h)
    t = abs((i / (frames - 1)) * 2 - 1)
    top = int(4 + (1 - t) * 12)
    skin, edge = (255, 236, 200, 255), (150, 110, 70, 255)
    rect(img, 19, top, 10, 30, edge)
    rect(img, 20, top + 1, 8, 29, skin)
    rect(img, 10, top + 28, 28, 30, edge)
    rect(img, 11, top + 29, 26, 28, skin)
    return img


def make_campaign_effects():
    """The campaign map's stand-ins: the award box's glow ("box_glow_") and its opening
    ("box_open_"), and the guide's pointing hand ("guide_hand_")."""
    frames = [(f"box_glow_{n:04d}.png", glow_frame(n - 1)) for n in range(1, 9)]
    frames += [(f"box_open_{n:04d}.png", burst_frame(n - 1)) for n in range(1, 7)]
    frames += [(f"guide_hand_{n:04d}.png", hand_frame(n - 1)) for n in range(1, 9)]
    write_atlas("campaign_effects", frames)


def main():
    write_atlas("level_up", [(f"a_0{n:04d}.png", frame(n - 1)) for n in range(1, FRAMES + 1)])
    make_campaign_effects()


if __name__ == "__main__":
    main()
