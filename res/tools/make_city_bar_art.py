#!/usr/bin/env python3
"""Writes the pictures of the city's bars and building screens under res/.

Flat shapes drawn here so the pictures are ours. Run from the repository root:
    python3 res/tools/make_city_bar_art.py
"""
from make_city_art import triangle
from make_sample_art import canvas, disc, panel, rect, save


def arrow(size, color, pointing_right):
    img = canvas(size, size)
    for y in range(size):
        half = size / 2 - abs(y + 0.5 - size / 2)
        for x in range(int(size * 0.25), int(size * 0.25 + half)):
            img[y][x if pointing_right else size - 1 - x] = color
    return img


def plus_button(size):
    img = panel(size, size, (88, 160, 72, 255), (30, 60, 24, 255), 2)
    # The white cross is what says "add": a bare green square reads as a status light.
    bar, arm = max(4, size // 7), size * 5 // 8
    lo = (size - arm) // 2
    rect(img, lo, (size - bar) // 2, arm, bar, (255, 255, 255, 255))
    rect(img, (size - bar) // 2, lo, bar, arm, (255, 255, 255, 255))
    return img


def main():
    save("button/main_bottom-normal.png", panel(110, 90, (74, 86, 104, 255), (28, 32, 40, 255), 3))
    save("button/main_bottom_fold-normal.png", panel(84, 84, (104, 80, 54, 255), (40, 30, 20, 255), 3))
    save("button/plus-normal.png", plus_button(36))
    save("button/common_btn-normal.png", panel(160, 56, (196, 140, 52, 255), (90, 60, 20, 255), 3))
    save("images/common/fold_out.png", arrow(40, (250, 230, 180, 255), True))
    save("images/common/fold_in.png", arrow(40, (250, 230, 180, 255), False))
    save("images/common/red_point.png", disc(24, (222, 36, 36, 255), (255, 255, 255, 255)))
    square = panel(34, 34, (222, 36, 36, 255), (255, 255, 255, 255), 2)
    save("images/common/red_point_square.png", square)
    save("images/common/red_cross.png", cross(30, (222, 36, 36, 255)))
    save("images/common/bg_desc_black.png", panel(40, 40, (20, 20, 24, 200), (20, 20, 24, 200), 1))
    save("images/icon/eco/food_img.png", disc(40, (214, 170, 70, 255), (120, 90, 30, 255)))
    save("images/icon/eco/wood_img.png", panel(40, 40, (140, 92, 50, 255), (80, 50, 24, 255), 3))
    hall = canvas(64, 64)
    rect(hall, 10, 26, 44, 34, (210, 200, 180, 255))
    triangle(hall, 4, 60, 6, 26, (170, 60, 50, 255))
    save("images/icon/building_icon/icon_cityhall.png", hall)
    save("windows/building/common/panel_bg.png", panel(64, 64, (48, 44, 40, 255), (120, 100, 70, 255), 3))


def cross(size, color):
    img = canvas(size, size)
    for i in range(size):
        for w in range(-2, 3):
            for x in (i + w, size - 1 - i + w):
                if 0 <= x < size:
                    img[i][x] = color
    return img


if __name__ == "__main__":
    main()
