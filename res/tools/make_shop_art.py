#!/usr/bin/env python3
"""Writes the stand-in pictures of the VIP windows and the golden hand under res/: the panels,
tiles, bars and buttons of their layouts, the crystal packs and the month card the charge table
names, and the digit fonts of the VIP level and the lucky ring's draw count.

Drawn from flat colours like the sample art. Run from the repository root:
    python3 res/tools/make_shop_art.py
"""
import json

from make_sample_art import DIGITS, RES, canvas, diamond, disc, panel, rect, rounded, save, write_png

TABLES = RES.parent / "src" / "data" / "tables"

GOLD = (238, 196, 72, 255)
GOLD_DARK = (150, 104, 30, 255)
PURPLE = (58, 36, 74, 255)
PURPLE_EDGE = (150, 110, 190, 255)
NIGHT = (30, 24, 40, 255)
BROWN = (66, 50, 36, 255)
BROWN_EDGE = (170, 130, 70, 255)
CLEAR = (0, 0, 0, 0)

# Letters of the VIP mark on a 5 x 7 grid.
LETTERS = {
    "V": ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
    "I": ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "XXXXX"],
    "P": ["XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."],
}


def rows(table):
    data = json.loads((TABLES / f"{table}.json").read_text(encoding="utf-8"))
    keys = data["keys"]
    return [dict(zip(keys, row)) for row in data["rows"]]


def word(img, text, x, y, cell, color):
    for i, ch in enumerate(text):
        for r, line in enumerate(LETTERS[ch]):
            for c, mark in enumerate(line):
                if mark == "X":
                    rect(img, x + (i * 6 + c) * cell, y + r * cell, cell, cell, color)


def vip_mark(width, height, cell, back):
    img = rounded(width, height, 0, height // 4, back, CLEAR) if back else canvas(width, height)
    text_w, text_h = 17 * cell, 7 * cell
    word(img, "VIP", (width - text_w) // 2, (height - text_h) // 2, cell, GOLD)
    return img


def gradient(width, height, top, bottom, edge=None, thick=3):
    img = canvas(width, height)
    for y in range(height):
        t = y / max(1, height - 1)
        color = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        for x in range(width):
            img[y][x] = color
    if edge:
        rect(img, 0, 0, width, thick, edge)
        rect(img, 0, height - thick, width, thick, edge)
        rect(img, 0, 0, thick, height, edge)
        rect(img, width - thick, 0, thick, height, edge)
    return img


def arrow(width, height, color, left):
    """A triangle whose tip points left or right."""
    img = canvas(width, height)
    for y in range(height):
        reach = int(width * (1 - abs(y - height / 2) / (height / 2)))
        for x in range(reach):
            img[y][x if not left else width - 1 - x] = color
    return img


def crystal_pack(index, month_card):
    """A pile of crystals, more for the bigger packs; the month card a calendar with one."""
    img = rounded(120, 96, 0, 14, (48, 38, 70, 255) if not month_card else (40, 70, 90, 255), CLEAR)
    if month_card:
        rect(img, 24, 20, 72, 60, (235, 235, 240, 255))
        rect(img, 24, 20, 72, 14, (200, 60, 60, 255))
        for k in range(3):
            for j in range(4):
                rect(img, 30 + j * 17, 40 + k * 13, 10, 8, (120, 130, 150, 255))
        gem = diamond(26, (110, 200, 250, 255))
        for y in range(26):
            for x in range(26):
                if gem[y][x][3]:
                    img[50 + y - 10][70 + x] = gem[y][x]
        return img
    count = 1 + index
    for k in range(count):
        size = 30 if k == 0 else 22
        gem = diamond(size, (90 + 20 * (k % 3), 180 + 10 * (k % 2), 250, 255))
        ox = 60 - size // 2 + ((k * 23) % 60) - 30 + (15 if k == 0 else 0)
        oy = 60 - size // 2 - (k // 3) * 14
        for y in range(size):
            for x in range(size):
                if gem[y][x][3] and 0 <= oy + y < 96 and 0 <= ox + x < 120:
                    img[oy + y][ox + x] = gem[y][x]
    return img


def digit_font(name, color):
    """The digits 0 to 9 as seven segments, a bitmap font of its own."""
    cell_w, cell_h, w, h, t = 30, 44, 24, 38, 6
    chars = [str(d) for d in range(10)]
    img = canvas(cell_w * len(chars), cell_h)
    boxes = {"a": (0, 0, w, t), "d": (0, h - t, w, t), "g": (0, h // 2 - t // 2, w, t),
             "f": (0, 0, t, h // 2 + 1), "b": (w - t, 0, t, h // 2 + 1),
             "e": (0, h // 2, t, h // 2), "c": (w - t, h // 2, t, h // 2)}
    lines = [f'info face="{name}" size=44 bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=1 '
             'padding=0,0,0,0 spacing=0,0',
             f"common lineHeight=48 base=44 scaleW={cell_w * len(chars)} scaleH={cell_h} pages=1 packed=0",
             f'page id=0 file="{name}_0.png"', f"chars count={len(chars)}"]
    for i, ch in enumerate(chars):
        ox = i * cell_w + 3
        for s in DIGITS[ch]:
            x, y, bw, bh = boxes[s]
            rect(img, ox + x, 3 + y, bw, bh, color)
        lines.append(f"char id={ord(ch)} x={i * cell_w} y=0 width={cell_w} height={cell_h} xoffset=0 yoffset=2 "
                     f"xadvance={cell_w + 2} page=0 chnl=15")
    write_png(RES / "fonts" / f"{name}_0.png", cell_w * len(chars), cell_h, img)
    (RES / "fonts" / f"{name}.fnt").write_text("\n".join(lines) + "\n")


def golden_hand():
    """An open hand of gold over a coin."""
    img = canvas(170, 200)
    coin = disc(120, (250, 210, 80, 255), GOLD_DARK)
    for y in range(120):
        for x in range(120):
            if coin[y][x][3]:
                img[70 + y][25 + x] = coin[y][x]
    palm = (246, 200, 90, 255)
    rect(img, 45, 70, 80, 70, palm)
    for k, (x, top) in enumerate([(45, 20), (65, 8), (85, 4), (105, 14)]):
        rect(img, x, top, 16, 70 - top, palm)
        rect(img, x, top, 16, 3, GOLD_DARK)
    rect(img, 125, 86, 36, 16, palm)
    rect(img, 45, 138, 80, 4, GOLD_DARK)
    return img


def main():
    v = "windows/vip/"
    save(v + "vip_badge.png", vip_mark(96, 48, 3, (120, 40, 120, 255)))
    save(v + "vip_word.png", vip_mark(54, 26, 2, None))
    save(v + "bar_bg.png", panel(80, 28, NIGHT, GOLD_DARK, 3))
    save(v + "bar_fill.png", gradient(80, 20, (255, 220, 110), (210, 150, 40)))
    save(v + "tile_bg.png", gradient(250, 190, (96, 70, 120), (54, 38, 70), PURPLE_EDGE))
    save(v + "extra_bg.png", rounded(150, 32, 0, 10, (190, 60, 60, 255), CLEAR))
    save(v + "price_bg.png", rounded(210, 28, 0, 10, (36, 26, 46, 255), CLEAR))
    save(v + "screen_bg.png", gradient(1280, 720, (46, 30, 62), (22, 16, 30), PURPLE_EDGE, 4))
    save(v + "dialog_bg.png", gradient(1084, 570, (52, 36, 68), (26, 18, 36), PURPLE_EDGE, 4))
    save(v + "page_bg.png", gradient(560, 470, (70, 52, 90), (40, 30, 54), GOLD_DARK))
    save(v + "switch_btn.png", gradient(200, 64, (220, 170, 60), (160, 110, 30), (110, 70, 20, 255)))
    save(v + "arrow_left.png", arrow(52, 80, GOLD, True))
    save(v + "arrow_right.png", arrow(52, 80, GOLD, False))
    for i, row in enumerate(rows("charge")):
        path = row["icon"]
        if path:
            save(path, crystal_pack(len(rows("charge")) - 1 - i, row["month_card"] == "1"))
    digit_font("vip_new", GOLD)
    digit_font("lucky_value", GOLD)

    g = "windows/golden_hand/"
    save(g + "panel.png", gradient(780, 600, (84, 62, 42), (46, 34, 24), BROWN_EDGE, 4))
    save(g + "dialog_bg.png", gradient(560, 330, (84, 62, 42), (46, 34, 24), BROWN_EDGE, 4))
    save(g + "title_bg.png", rounded(320, 50, 0, 20, (120, 80, 30, 255), CLEAR))
    save(g + "line_bg.png", rounded(500, 60, 0, 16, BROWN, CLEAR))
    save(g + "log_bg.png", panel(720, 220, (40, 30, 22, 255), BROWN_EDGE, 2))
    save(g + "arrow.png", arrow(48, 32, GOLD, False))
    save(g + "hand.png", golden_hand())
    save(g + "button_once.png", gradient(210, 70, (90, 170, 80), (50, 110, 40), (30, 70, 25, 255)))
    save(g + "button_run.png", gradient(210, 70, (220, 160, 60), (160, 100, 30), (100, 60, 20, 255)))
    save(g + "button_cancel.png", gradient(180, 64, (170, 80, 60), (110, 50, 36), (70, 30, 20, 255)))


if __name__ == "__main__":
    main()
