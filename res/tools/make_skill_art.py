#!/usr/bin/env python3
"""Writes the stand-in pictures of the hero skills and attribute tabs under res/: a default icon
for each of the four skill rows and the point marker of the role chart.

Run from the repository root:
    python3 res/tools/make_skill_art.py
"""

from make_sample_art import disc, panel, rect, save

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
    save("windows/main_building/summon/summon_hero/six_attr_point.png",
         disc(12, (250, 220, 120, 255), (120, 60, 20, 255)))


if __name__ == "__main__":
    main()
