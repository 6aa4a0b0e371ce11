#!/usr/bin/env python3
"""Writes the stand-in pictures of the hero roster and the hero detail window under res/: the
class icons, a drawing of every shown hero, the name plates of the colour bands, the slot marks,
the summon badge and the windows' buttons.

Drawn from flat colours like the sample art. Run from the repository root:
    python3 res/tools/make_hero_art.py
"""

from make_player_art import rows
from make_sample_art import RES, canvas, disc, frame_picture, panel, rect, save

BANDS = {"white": (210, 210, 210, 255), "green": (90, 190, 90, 255), "blue": (80, 140, 230, 255),
         "purple": (170, 90, 210, 255)}


def shade(index):
    h = (index * 53) % 360
    c, x = 150, int(150 * (1 - abs((h / 60) % 2 - 1)))
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][h // 60]
    return (r + 50, g + 50, b + 50, 255)


def drawing(bg):
    """A standing figure on a coloured ground, 240 by 340."""
    img = canvas(240, 340, bg)
    dark = tuple(max(0, c - 70) for c in bg[:3]) + (255,)
    skin = (232, 196, 160, 255)
    for y in range(340):
        for x in range(240):
            if (x - 120) ** 2 + (y - 80) ** 2 <= 38 ** 2:
                img[y][x] = skin
    rect(img, 70, 125, 100, 130, dark)
    rect(img, 40, 130, 28, 100, dark)
    rect(img, 172, 130, 28, 100, dark)
    rect(img, 78, 255, 34, 80, (60, 50, 40, 255))
    rect(img, 128, 255, 34, 80, (60, 50, 40, 255))
    return img


def plus(color):
    img = canvas(30, 30)
    rect(img, 12, 3, 6, 24, color)
    rect(img, 3, 12, 24, 6, color)
    return img


def arrow(left):
    img = canvas(44, 70)
    for y in range(70):
        span = 35 - abs(y - 35)
        for x in range(min(span, 40)):
            img[y][x if not left else 43 - x] = (240, 200, 90, 255)
    return img


def main():
    for i, row in enumerate(rows("partner")):
        if row.get("is_show") != "1":
            continue
        path = RES / "images" / "draw" / f"{row['id']}.png"
        if not path.exists():
            save(f"images/draw/{row['id']}.png", drawing(shade(i)))
    save("images/icon/hero_kind/icon_strength.png", disc(36, (220, 80, 60, 255), (60, 30, 20, 255)))
    save("images/icon/hero_kind/icon_wise.png", disc(36, (80, 120, 230, 255), (20, 30, 60, 255)))
    save("images/icon/hero_kind/icon_defence.png", disc(36, (90, 200, 90, 255), (20, 60, 20, 255)))
    for band, color in BANDS.items():
        save(f"images/common/hero_name_bg_{band}.png", panel(260, 40, (30, 26, 20, 230), color, 3))
    save("images/common/plus_green.png", plus((90, 230, 90, 255)))
    save("images/common/plus_grey.png", plus((150, 150, 150, 255)))
    save("images/common/red_point.png", disc(18, (230, 40, 40, 255), (120, 0, 0, 255)))
    save("images/picture_text/hero_collect/summon.png", frame_picture(150, 44, 4, (250, 210, 80, 255),
                                                                      (200, 120, 40, 230)))
    save("button/hero_plain-normal.png", panel(130, 52, (150, 110, 60, 255), (240, 200, 120, 255), 3))
    save("button/hero_preload-normal.png", panel(110, 90, (80, 110, 150, 255), (200, 220, 250, 255), 4))
    save("button/hero_prev-normal.png", arrow(True))
    save("button/hero_next-normal.png", arrow(False))


if __name__ == "__main__":
    main()
