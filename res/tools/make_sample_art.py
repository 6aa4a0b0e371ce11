#!/usr/bin/env python3
"""Writes the sample atlas, the sample bitmap font and the stand-in pictures under res/.

Everything is drawn here from flat colours, so the pictures are ours and
the tests know exactly which colour lies where. Each stand-in is written under
the name of the picture it stands in for. Run from the repository root:
    python3 res/tools/make_sample_art.py
"""
import struct
import zlib
from pathlib import Path

RES = Path(__file__).resolve().parent.parent


def write_png(path, width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a)."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def canvas(width, height, fill=(0, 0, 0, 0)):
    return [[fill for _ in range(width)] for _ in range(height)]


def rect(img, x, y, w, h, color):
    for yy in range(y, y + h):
        for xx in range(x, x + w):
            img[yy][xx] = color


RED = (220, 40, 40, 255)
BLUE = (40, 80, 220, 255)
YELLOW = (240, 220, 40, 255)
GREEN = (40, 200, 80, 255)
ORANGE = (250, 150, 30, 255)
WHITE = (255, 255, 255, 255)
CORNER = (200, 50, 50, 255)
EDGE = (50, 160, 60, 255)
CENTER = (235, 235, 235, 255)


def make_atlas():
    img = canvas(256, 128)
    frames = []

    # A plain square.
    rect(img, 0, 0, 32, 32, RED)
    frames.append(("red_square.png", "{{0,0},{32,32}}", "{0,0}", False, "{32,32}"))

    # A 64x16 bar stored turned a quarter clockwise: 16 wide, 64 tall in the
    # texture. Its left end (8 px, yellow) lands at the top of the stored strip.
    for sy in range(64):
        for sx in range(16):
            img[sy][40 + sx] = YELLOW if sy < 8 else BLUE
    frames.append(("blue_bar.png", "{{40,0},{64,16}}", "{0,0}", True, "{64,16}"))

    # A 20x20 green square trimmed out of a 40x40 image, 5 right and 5 up of centre.
    rect(img, 64, 0, 20, 20, GREEN)
    frames.append(("green_trimmed.png", "{{64,0},{20,20}}", "{5,5}", False, "{40,40}"))

    # A 24x24 panel for nine-slice tests: 8 px corners and edges, a light centre.
    for y in range(24):
        for x in range(24):
            edge_x = x < 8 or x >= 16
            edge_y = y < 8 or y >= 16
            img[y][96 + x] = CORNER if (edge_x and edge_y) else EDGE if (edge_x or edge_y) else CENTER
    frames.append(("panel_bg.png", "{{96,0},{24,24}}", "{0,0}", False, "{24,24}"))

    # The fill of a progress bar and a white stencil shape.
    rect(img, 128, 0, 100, 20, ORANGE)
    frames.append(("bar_fill.png", "{{128,0},{100,20}}", "{0,0}", False, "{100,20}"))
    rect(img, 0, 40, 16, 16, WHITE)
    frames.append(("white.png", "{{0,40},{16,16}}", "{0,0}", False, "{16,16}"))

    write_png(RES / "atlases" / "sample.png", 256, 128, img)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for name, frame, offset, rotated, source in frames:
        w, h = source.strip("{}").split(",")
        lines += [f"        <key>{name}</key>", "        <dict>",
                  "            <key>frame</key>", f"            <string>{frame}</string>",
                  "            <key>offset</key>", f"            <string>{offset}</string>",
                  "            <key>rotated</key>", f"            <{'true' if rotated else 'false'}/>",
                  "            <key>sourceColorRect</key>", f"            <string>{{{{0,0}},{{{w},{h}}}}}</string>",
                  "            <key>sourceSize</key>", f"            <string>{source}</string>",
                  "        </dict>"]
    lines += ["    </dict>", "    <key>metadata</key>", "    <dict>",
              "        <key>format</key>", "        <integer>2</integer>",
              "        <key>realTextureFileName</key>", "        <string>sample.png</string>",
              "        <key>size</key>", "        <string>{256,128}</string>",
              "        <key>textureFileName</key>", "        <string>sample.png</string>",
              "    </dict>", "</dict>", "</plist>", ""]
    (RES / "atlases" / "sample.plist").write_text("\n".join(lines))


# Seven segments: a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
DIGITS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd",
          "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg", "-": "g"}


def draw_digit(img, ox, oy, segs):
    w, h, t = 14, 22, 3
    boxes = {"a": (0, 0, w, t), "d": (0, h - t, w, t), "g": (0, h // 2 - 1, w, t),
             "f": (0, 0, t, h // 2 + 1), "b": (w - t, 0, t, h // 2 + 1),
             "e": (0, h // 2, t, h // 2), "c": (w - t, h // 2, t, h // 2)}
    for s in segs:
        x, y, bw, bh = boxes[s]
        rect(img, ox + x, oy + y, bw, bh, WHITE)


def make_font():
    cell_w, cell_h = 16, 24
    chars = list(DIGITS) + ["+"]
    img = canvas(cell_w * len(chars), cell_h)
    lines = ['info face="sample_digits" size=24 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=1 '
             'padding=0,0,0,0 spacing=0,0',
             f"common lineHeight=28 base=24 scaleW={cell_w * len(chars)} scaleH={cell_h} pages=1 packed=0",
             'page id=0 file="sample_digits.png"', f"chars count={len(chars)}"]
    for i, ch in enumerate(chars):
        ox = i * cell_w
        if ch == "+":
            rect(img, ox + 1 + 5, 1 + 4, 3, 14, WHITE)
            rect(img, ox + 1, 1 + 9, 14, 3, WHITE)
        else:
            draw_digit(img, ox + 1, 1, DIGITS[ch])
        lines.append(f"char id={ord(ch)} x={ox} y=0 width={cell_w} height={cell_h} xoffset=0 yoffset=2 "
                     f"xadvance={cell_w + 2} page=0 chnl=15")
    write_png(RES / "fonts" / "sample_digits.png", cell_w * len(chars), cell_h, img)
    (RES / "fonts" / "sample_digits.fnt").write_text("\n".join(lines) + "\n")


def panel(width, height, fill, border, edge=2):
    """A flat panel with a border `edge` pixels wide."""
    img = canvas(width, height, border)
    rect(img, edge, edge, width - 2 * edge, height - 2 * edge, fill)
    return img


def save(name, img):
    path = RES / name
    path.parent.mkdir(parents=True, exist_ok=True)
    write_png(path, len(img[0]), len(img), img)


def building(width, height, wall, roof):
    """A house on a faint shadow: transparent around the roof, the shadow rows at alpha 1."""
    img = canvas(width, height)
    shadow = height - 6
    body_top = height // 3
    for y in range(body_top):
        half = (width // 2) * y // body_top
        for x in range(width // 2 - half, width // 2 + half):
            img[y][x] = roof
    rect(img, width // 8, body_top, width - width // 4, shadow - body_top, wall)
    rect(img, 0, shadow, width, 6, (0, 0, 0, 1))
    return img


# Window stand-ins: name -> picture. Colours are the ones the screenshot tests look for.
RULE_PANEL = (58, 44, 32, 255)
RULE_BORDER = (150, 110, 60, 255)
RULE_TITLE = (96, 64, 36, 255)
CLOSE = (190, 60, 50, 255)
TIPS_PANEL = (30, 30, 40, 235)
EXP_BG = (40, 40, 40, 255)
EXP_FILL = (70, 200, 90, 255)
EXP_END = (210, 255, 210, 255)
PROGRESS_FILL = (60, 140, 230, 255)
MONEY_PANEL = (64, 48, 30, 255)


def close_button():
    img = panel(44, 44, CLOSE, (120, 30, 25, 255), 3)
    for i in range(10, 34):
        for d in (-1, 0, 1):
            img[i][min(43, max(0, i + d))] = WHITE
            img[i][min(43, max(0, 43 - i + d))] = WHITE
    return img


def make_window_art():
    save("images/others/text_rule/rule_bg.png", panel(64, 64, RULE_PANEL, RULE_BORDER, 3))
    save("images/others/text_rule/title_bg.png", panel(64, 20, RULE_TITLE, RULE_BORDER, 2))
    save("button/close-normal.png", close_button())
    save("images/common/tips_bg.png", panel(48, 48, TIPS_PANEL, (90, 90, 110, 255), 2))
    save("images/common/exp_bar_bg.png", panel(40, 16, EXP_BG, (20, 20, 20, 255), 1))
    save("images/common/exp_bar_fill.png", canvas(40, 12, EXP_FILL))
    save("images/common/exp_bar_end.png", canvas(6, 12, EXP_END))
    save("images/common/progress_fill.png", canvas(40, 12, PROGRESS_FILL))
    save("images/others/not_enough_money/panel.png", panel(64, 64, MONEY_PANEL, RULE_BORDER, 3))
    # The main city's building buttons, each name as the asset loader asks for its normal picture.
    walls = [(170, 120, 80, 255), (120, 150, 170, 255), (150, 150, 150, 255), (180, 140, 100, 255),
             (110, 160, 110, 255), (190, 170, 90, 255), (140, 110, 160, 255), (160, 90, 80, 255),
             (100, 120, 140, 255), (80, 80, 90, 255)]
    names = [f"map_{i}" for i in range(1, 10)] + ["dungeon"]
    for name, wall in zip(names, walls):
        save(f"images/{name}-normal.png", building(120, 100, wall, (150, 60, 50, 255)))


if __name__ == "__main__":
    make_atlas()
    make_font()
    make_window_art()
