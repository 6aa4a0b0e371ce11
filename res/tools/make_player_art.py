#!/usr/bin/env python3
"""Writes the stand-in pictures of the player's own windows under res/: the avatars and frames
the avatar tables name, the bag's selection mark and separator line, and a padlock.

Drawn from flat colours like the sample art. Run from the repository root:
    python3 res/tools/make_player_art.py
"""
import json

from make_sample_art import RES, canvas, frame_picture, panel, portrait, rect, save

TABLES = RES.parent / "src" / "data" / "tables"


def rows(table):
    data = json.loads((TABLES / f"{table}.json").read_text(encoding="utf-8"))
    keys = data["keys"]
    return [dict(zip(keys, row)) for row in data["rows"]]


def shade(index):
    """A colour of its own for each picture, spread round the wheel."""
    h = (index * 47) % 360
    c, x = 170, int(170 * (1 - abs((h / 60) % 2 - 1)))
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][h // 60]
    return (r + 60, g + 60, b + 60, 255)


def padlock():
    img = canvas(36, 44)
    dark = (40, 36, 30, 255)
    gold = (230, 190, 70, 255)
    rect(img, 8, 0, 20, 6, dark)
    rect(img, 8, 0, 5, 22, dark)
    rect(img, 23, 0, 5, 22, dark)
    rect(img, 2, 20, 32, 24, dark)
    rect(img, 4, 22, 28, 20, gold)
    rect(img, 16, 28, 4, 8, dark)
    return img


def main():
    for i, row in enumerate(rows("avatar")):
        path = row["icon_locate"]
        if path and not (RES / path).exists():
            face = (240, 210, 180, 255)
            save(path, portrait(shade(i), face))
    for i, row in enumerate(rows("avatar_frame")):
        path = row["icon_locate"]
        if path and not (RES / path).exists():
            save(path, frame_picture(124, 124, 8 + i % 3 * 2, shade(i * 3 + 1)))
    save("images/quality/icon_selected.png", frame_picture(104, 104, 5, (120, 240, 90, 255)))
    line = canvas(280, 4)
    rect(line, 0, 1, 280, 2, (200, 170, 110, 255))
    save("images/common/line_disp_edge.png", line)
    save("images/common/padlock.png", padlock())
    save("windows/main_top/person_display/change_name/name_bg.png",
         panel(60, 30, (250, 246, 236, 255), (150, 120, 80, 255), 3))


if __name__ == "__main__":
    main()
