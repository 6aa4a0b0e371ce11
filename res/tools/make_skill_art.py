#!/usr/bin/env python3
"""Writes the stand-in pictures of the hero skills and attribute tabs under res/: a default icon
for each of the four skill rows. The role chart's point marker is the summon reveal's radar dot.

Run from the repository root:
    python3 res/tools/make_skill_art.py
"""

from make_sample_art import panel, rect, save

ROW_COLORS = [(210, 210, 210, 255), (90, 190, 90, 255), (80, 140, 230, 255), (170, 90, 210, 255)]


def skill_icon(color):
    img = panel(90, 90, (40, 34, 28, 255), color, 4)
    # A blade across the square: the row's colour marks which slot it is.
    for i in range(50):
        rect(img, 20 + i, 68 - i, 5, 5, color)
    return img


def main():
    for row, color in enumerate(ROW_COLORS, start=1):
        save(f"images/icon/skills/default_skill{row}.png", skill_icon(color))


if __name__ == "__main__":
    main()
