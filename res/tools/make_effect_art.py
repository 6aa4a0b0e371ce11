#!/usr/bin/env python3
"""Writes the stand-in frames of the level-up effect "a_0" (atlases/level_up.*): a golden ring
that grows and fades around a rising arrow, ten frames of 80 by 80.

Run from the repository root:
    python3 res/tools/make_effect_art.py
"""
from make_sample_art import canvas, write_atlas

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


def main():
    write_atlas("level_up", [(f"a_0{n:04d}.png", frame(n - 1)) for n in range(1, FRAMES + 1)])


if __name__ == "__main__":
    main()
