#!/usr/bin/env python3
"""Writes the battle's stand-in pictures under res/: the enemy and shield bars, the floating-text
pictures, the four floating-number fonts and the backdrops of the first stages.

Drawn from flat colours like the sample art. Run from the repository root:
    python3 res/tools/make_battle_art.py
"""
from make_sample_art import DIGITS, RES, canvas, rect, save, write_png

BAR_RED = (220, 50, 40, 255)
BAR_SHIELD = (120, 200, 250, 255)

FLOAT_TEXTS = {
    "head_shot.png": (230, 70, 40, 255), "crit.png": (250, 150, 30, 255), "dodge.png": (90, 200, 240, 255),
    "miss.png": (200, 200, 200, 255), "kill_bonus.png": (240, 210, 60, 255), "ap_immortal.png": (170, 90, 230, 255),
    "ad_immortal.png": (230, 90, 150, 255), "break.png": (120, 230, 110, 255), "immortal.png": (250, 250, 250, 255),
}

FONTS = {
    "battle_float_harm": ("battle_float_harm_0.png", (235, 60, 50, 255)),
    "battle_float_green": ("battle_float_green_0.png", (80, 230, 90, 255)),
    "battle_float_yellow": ("battle_float_yellow.png", (245, 220, 60, 255)),
    "battle_float_orange": ("battle_float_orange_0.png", (250, 150, 30, 255)),
}


def badge(width, height, color):
    """A rounded plate with a dark rim and three bars across it, so it reads as a word."""
    img = canvas(width, height)
    rim = (30, 20, 20, 255)
    rect(img, 2, 0, width - 4, height, rim)
    rect(img, 0, 2, width, height - 4, rim)
    rect(img, 3, 3, width - 6, height - 6, color)
    for i in range(3):
        x = 8 + i * (width - 16) // 3
        rect(img, x, height // 2 - 3, (width - 16) // 3 - 4, 6, rim)
    return img


def seven_segment_font(name, image, color):
    w, h, t = 20, 30, 4
    cell_w, cell_h = w + 4, h + 4
    chars = list(DIGITS) + ["+"]
    img = canvas(cell_w * len(chars), cell_h)
    edge = (20, 10, 10, 255)
    boxes = {"a": (0, 0, w, t), "d": (0, h - t, w, t), "g": (0, h // 2 - 2, w, t),
             "f": (0, 0, t, h // 2 + 1), "b": (w - t, 0, t, h // 2 + 1),
             "e": (0, h // 2, t, h // 2), "c": (w - t, h // 2, t, h // 2)}
    lines = [f'info face="{name}" size={cell_h} bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=1 '
             'padding=0,0,0,0 spacing=0,0',
             f"common lineHeight={cell_h + 2} base={cell_h} scaleW={cell_w * len(chars)} scaleH={cell_h} pages=1 packed=0",
             f'page id=0 file="{image}"', f"chars count={len(chars)}"]
    for i, ch in enumerate(chars):
        ox, oy = i * cell_w + 2, 2
        segs = [(w // 2 - t // 2, 4, t, h - 8), (2, h // 2 - 2, w - 4, t)] if ch == "+" else \
            [boxes[s] for s in DIGITS[ch]]
        for x, y, bw, bh in segs:
            rect(img, ox + x - 1, oy + y - 1, bw + 2, bh + 2, edge)
        for x, y, bw, bh in segs:
            rect(img, ox + x, oy + y, bw, bh, color)
        lines.append(f"char id={ord(ch)} x={i * cell_w} y=0 width={cell_w} height={cell_h} xoffset=0 yoffset=0 "
                     f"xadvance={cell_w - 2} page=0 chnl=15")
    write_png(RES / "fonts" / image, cell_w * len(chars), cell_h, img)
    (RES / "fonts" / f"{name}.fnt").write_text("\n".join(lines) + "\n")


def backdrop(sky, ground, stripe):
    """A stage seen from the side: sky, a horizon stripe and the ground the lanes stand on."""
    width, height = 320, 180
    img = canvas(width, height, sky)
    rect(img, 0, 60, width, 8, stripe)
    rect(img, 0, 68, width, height - 68, ground)
    for row in range(4):
        rect(img, 0, 80 + row * 25, width, 2, stripe)
    return img


def next_arrow(width, height, color):
    """A right-pointing arrow on a dark disc: the next-wave button."""
    img = canvas(width, height)
    cx, cy, r = width // 2, height // 2, min(width, height) // 2 - 1
    for y in range(height):
        for x in range(width):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                img[y][x] = (30, 30, 40, 220)
    for y in range(height):
        half = abs(y - cy)
        # The point is on the right: the next wave lies ahead, to the right.
        x0, x1 = cx - r // 2, cx + r // 2 - half
        for x in range(max(0, x0), min(width, x1)):
            if half < r // 2:
                img[y][x] = color
    return img


def disc_button(size, color, marks):
    """A round button with white marks (x, y, w, h) on it, so each button reads by its shape."""
    img = canvas(size, size)
    c, r = size // 2, size // 2 - 1
    for y in range(size):
        for x in range(size):
            d = (x - c) ** 2 + (y - c) ** 2
            if d <= r * r:
                img[y][x] = (20, 20, 30, 255) if d > (r - 3) ** 2 else color
    for x, y, w, h in marks:
        rect(img, x, y, w, h, (250, 250, 250, 255))
    return img


def switch(on):
    """A slide switch: knob right and green when on, left and grey when off."""
    img = canvas(80, 36, (40, 40, 50, 255))
    rect(img, 3, 3, 74, 30, (70, 170, 90, 255) if on else (110, 110, 120, 255))
    rect(img, 44 if on else 6, 5, 30, 26, (240, 240, 240, 255))
    return img


def main():
    save("images/common/progress_3_long.png", canvas(90, 8, (80, 210, 90, 255)))
    save("images/common/progress_2_long.png", canvas(90, 8, (240, 190, 70, 255)))
    save("button/battle_pause-normal.png", disc_button(64, (90, 110, 150, 255), [(20, 18, 8, 28), (36, 18, 8, 28)]))
    auto_marks = [(14, 40, 36, 6), (14, 18, 6, 28), (44, 18, 6, 28), (14, 18, 36, 6)]
    save("button/battle_auto-normal.png", disc_button(64, (220, 150, 40, 255), auto_marks))
    save("button/battle_auto-disabled.png", disc_button(64, (90, 90, 100, 255), auto_marks))
    speed_marks = [(14, 18, 10, 28), (30, 22, 8, 20), (42, 26, 8, 12)]
    save("button/battle_speed-normal.png", disc_button(64, (220, 150, 40, 255), speed_marks))
    save("button/battle_speed-disabled.png", disc_button(64, (90, 90, 100, 255), speed_marks))
    save("images/battle/lock.png", badge(24, 24, (200, 200, 210, 255)))
    save("images/battle/hourglass.png", disc_button(30, (200, 170, 90, 255), [(13, 6, 4, 18)]))
    save("images/battle/icon_bag.png", badge(34, 30, (170, 120, 60, 255)))
    save("images/battle/icon_bullet.png", disc_button(30, (240, 200, 60, 255), [(13, 8, 4, 14)]))
    save("images/battle/switch_on.png", switch(True))
    save("images/battle/switch_off.png", switch(False))
    # The defeat window's advice pictures and its recommend tag come from game_art (battle_lose).
    save("images/common/progress_3.png", canvas(40, 8, BAR_RED))
    save("images/common/progress_6.png", canvas(40, 8, BAR_SHIELD))
    save("images/common/next_battle.png", next_arrow(120, 120, (250, 200, 60, 255)))
    save("button/battle_confirm-normal.png", badge(180, 60, (70, 150, 90, 255)))
    for name, color in FLOAT_TEXTS.items():
        save(f"images/battle/float_text/{name}", badge(96, 32, color))
    for name, (image, color) in FONTS.items():
        seven_segment_font(name, image, color)
    stages = {"wq_01.png": ((120, 150, 190, 255), (110, 95, 80, 255), (80, 70, 60, 255)),
              "wq_02.png": ((150, 120, 110, 255), (100, 90, 85, 255), (70, 60, 55, 255)),
              "wq_03.png": ((90, 80, 110, 255), (85, 80, 90, 255), (60, 55, 65, 255)),
              # What a stage whose backdrop is not shipped shows.
              "default_stage.png": ((105, 115, 125, 255), (95, 90, 85, 255), (65, 62, 60, 255))}
    for name, (sky, ground, stripe) in stages.items():
        save(f"images/stage/{name}", backdrop(sky, ground, stripe))


if __name__ == "__main__":
    main()
