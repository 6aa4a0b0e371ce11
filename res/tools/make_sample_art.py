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
AWARD_FRAME = (70, 52, 110, 255)
AWARD_PANEL = (36, 30, 58, 255)
AWARD_TITLE = (200, 150, 50, 255)
CONQUER_BADGE = (200, 80, 60, 255)


def close_button():
    img = panel(44, 44, CLOSE, (120, 30, 25, 255), 3)
    for i in range(10, 34):
        for d in (-1, 0, 1):
            img[i][min(43, max(0, i + d))] = WHITE
            img[i][min(43, max(0, 43 - i + d))] = WHITE
    return img


def filter_button():
    """A funnel on a dark button: the team window's row filter toggle."""
    img = panel(70, 50, (52, 44, 36, 255), (150, 110, 60, 255), 2)
    for y in range(10, 26):
        half = 22 - (y - 10)
        rect(img, 35 - half, y, 2 * half, 1, (235, 225, 210, 255))
    rect(img, 31, 26, 8, 14, (235, 225, 210, 255))
    return img


def make_window_art():
    save("button/filter.png", filter_button())
    save("button/row_filter.png", panel(110, 52, (60, 50, 40, 255), (150, 110, 60, 255), 2))
    save("button/start_battle.png", panel(200, 90, (200, 120, 40, 255), (120, 60, 20, 255), 4))
    save("images/others/text_rule/rule_bg.png", panel(64, 64, RULE_PANEL, RULE_BORDER, 3))
    save("images/others/text_rule/title_bg.png", panel(64, 20, RULE_TITLE, RULE_BORDER, 2))
    save("button/close-normal.png", close_button())
    save("images/common/tips_bg.png", panel(48, 48, TIPS_PANEL, (90, 90, 110, 255), 2))
    save("images/common/exp_bar_bg.png", panel(40, 16, EXP_BG, (20, 20, 20, 255), 1))
    save("images/common/exp_bar_fill.png", canvas(40, 12, EXP_FILL))
    save("images/common/exp_bar_end.png", canvas(6, 12, EXP_END))
    save("images/common/progress_fill.png", canvas(40, 12, PROGRESS_FILL))
    save("images/others/not_enough_money/panel.png", panel(64, 64, MONEY_PANEL, RULE_BORDER, 3))
    save("images/others/award/award_bg.png", panel(64, 64, AWARD_FRAME, (140, 110, 200, 255), 3))
    save("images/others/award/award_panel.png", panel(64, 64, AWARD_PANEL, (90, 80, 130, 255), 2))
    save("images/others/award/title_bg.png", panel(64, 20, AWARD_TITLE, (120, 80, 20, 255), 2))
    save("images/others/award/light_point.png", canvas(24, 24, (255, 240, 160, 255)))
    save("images/others/award/line.png", canvas(16, 4, (160, 150, 200, 255)))
    save("images/conquer_lev.png", panel(36, 36, CONQUER_BADGE, (120, 40, 30, 255), 2))
    # The main city's building buttons, each name as the asset loader asks for its normal picture.
    walls = [(170, 120, 80, 255), (120, 150, 170, 255), (150, 150, 150, 255), (180, 140, 100, 255),
             (110, 160, 110, 255), (190, 170, 90, 255), (140, 110, 160, 255), (160, 90, 80, 255),
             (100, 120, 140, 255), (80, 80, 90, 255)]
    names = [f"map_{i}" for i in range(1, 10)] + ["dungeon"]
    for name, wall in zip(names, walls):
        save(f"images/{name}-normal.png", building(120, 100, wall, (150, 60, 50, 255)))


def frame_picture(width, height, edge, color, fill=(0, 0, 0, 0)):
    """A border `edge` wide around a transparent (or filled) middle."""
    img = canvas(width, height, color)
    rect(img, edge, edge, width - 2 * edge, height - 2 * edge, fill)
    return img


def rounded(width, height, inset, radius, inside, outside):
    """`inside` within a rounded rectangle `inset` from the edges, `outside` around it."""
    img = canvas(width, height, outside)
    x0, y0, x1, y1 = inset, inset, width - inset - 1, height - inset - 1
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                img[y][x] = inside
    return img


def diamond(size, color):
    img = canvas(size, size)
    half = size / 2
    for y in range(size):
        for x in range(size):
            if abs(x + 0.5 - half) + abs(y + 0.5 - half) <= half:
                img[y][x] = color
    return img


def disc(size, color, rim=None):
    img = canvas(size, size)
    r = size / 2
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - r) ** 2 + (y + 0.5 - r) ** 2) ** 0.5
            if d <= r:
                img[y][x] = rim if rim and d > r - 2 else color
    return img


def portrait(bg, face):
    img = canvas(100, 100, bg)
    for y in range(100):
        for x in range(100):
            if (x - 50) ** 2 / 26 ** 2 + (y - 44) ** 2 / 30 ** 2 <= 1:
                img[y][x] = face
    rect(img, 20, 78, 60, 22, tuple(max(0, c - 60) for c in bg[:3]) + (255,))
    return img


def write_atlas(name, frames, columns=None):
    """frames: (frame name, picture) pairs, packed in one row, or in rows of `columns` pictures of
    the first one's size."""
    if columns:
        cell_w, cell_h = len(frames[0][1][0]), len(frames[0][1])
        cols = min(columns, len(frames))
        places = [((i % cols) * cell_w, (i // cols) * cell_h) for i in range(len(frames))]
        width, height = cell_w * cols, cell_h * ((len(frames) + cols - 1) // cols)
    else:
        places, x = [], 0
        for _, img in frames:
            places.append((x, 0))
            x += len(img[0])
        width, height = x, max(len(img) for _, img in frames)
    sheet = canvas(width, height)
    entries = []
    for (frame, img), (x, y) in zip(frames, places):
        w, h = len(img[0]), len(img)
        for yy in range(h):
            sheet[y + yy][x:x + w] = img[yy]
        entries.append((frame, f"{{{{{x},{y}}},{{{w},{h}}}}}", "{0,0}", False, f"{{{w},{h}}}"))
    write_png(RES / "atlases" / f"{name}.png", width, height, sheet)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for frame, rect_, offset, rotated, source in entries:
        w, h = source.strip("{}").split(",")
        lines += [f"        <key>{frame}</key>", "        <dict>",
                  "            <key>frame</key>", f"            <string>{rect_}</string>",
                  "            <key>offset</key>", f"            <string>{offset}</string>",
                  "            <key>rotated</key>", "            <false/>",
                  "            <key>sourceColorRect</key>", f"            <string>{{{{0,0}},{{{w},{h}}}}}</string>",
                  "            <key>sourceSize</key>", f"            <string>{source}</string>",
                  "        </dict>"]
    lines += ["    </dict>", "    <key>metadata</key>", "    <dict>",
              "        <key>format</key>", "        <integer>2</integer>",
              "        <key>realTextureFileName</key>", f"        <string>{name}.png</string>",
              "        <key>size</key>", f"        <string>{{{width},{height}}}</string>",
              "        <key>textureFileName</key>", f"        <string>{name}.png</string>",
              "    </dict>", "</dict>", "</plist>", ""]
    (RES / "atlases" / f"{name}.plist").write_text("\n".join(lines))


# Picture-builder stand-ins. Colours the screenshot tests look for.
BAND = {"white": (230, 230, 230, 255), "green": (51, 181, 60, 255), "blue": (51, 160, 222, 255),
        "purple": (183, 58, 224, 255)}
ITEM_QUALITY = {"white": (230, 230, 230, 255), "green": (51, 181, 60, 255), "blue": (51, 160, 222, 255),
                "purple": (183, 58, 224, 255), "orange": (250, 150, 30, 255), "red": (220, 40, 40, 255),
                "gray": (128, 128, 128, 255)}
STAR_YELLOW = (250, 210, 40, 255)
HP_GREEN = (60, 200, 70, 255)
MP_BLUE = (60, 120, 230, 255)
BAR_DARK = (30, 30, 30, 255)
MASK = (255, 255, 255, 255)


def band_of(level):
    return "white" if level < 2 else "green" if level < 4 else "blue" if level < 7 else "purple"


def make_picture_art():
    # Masks: hero and item icons show through the transparent middle, guild emblems through the opaque one.
    save("images/icon_mask/icon_mask2.png", rounded(100, 100, 4, 16, (0, 0, 0, 0), MASK))
    save("images/icon_mask/icon_mask4.png", rounded(100, 100, 8, 26, (0, 0, 0, 0), MASK))
    save("images/icon_mask/avatar_square.png", rounded(100, 100, 0, 12, MASK, (0, 0, 0, 0)))
    save("images/avatars/10001001.png", portrait((70, 130, 150, 255), (230, 190, 150, 255)))
    save("images/avatars/10001018.png", portrait((150, 90, 160, 255), (240, 200, 170, 255)))
    save("images/frame/frame_lize.png", frame_picture(120, 120, 10, (210, 170, 60, 255)))
    for level in range(1, 11):
        save(f"images/quality/hero_border/avatar_border_{level}.png", frame_picture(100, 100, 6, BAND[band_of(level)]))
    save("images/common/star_small.png", diamond(18, STAR_YELLOW))
    save("images/common/icon_level.png", disc(30, (40, 40, 60, 255), (200, 200, 220, 255)))
    save("images/common/progress_bg.png", canvas(40, 8, BAR_DARK))
    save("images/common/progress_4.png", canvas(40, 8, HP_GREEN))
    save("images/common/progress_2.png", canvas(40, 8, MP_BLUE))
    save("images/frame/guild_frame.png", frame_picture(100, 100, 5, (170, 140, 90, 255)))
    save("images/quality/card_border.png", frame_picture(150, 200, 6, (160, 160, 160, 255)))
    for band, color in BAND.items():
        save(f"images/quality/card_border/{band}.png", frame_picture(150, 200, 6, color))
    save("images/common/bg_lev2.png", canvas(100, 100, (60, 50, 40, 255)))
    save("images/common/f-recipe.png", disc(30, (230, 120, 40, 255)))
    save("images/common/f-equip.png", disc(30, (90, 160, 230, 255)))
    save("images/common/f-stone.png", disc(30, (200, 80, 200, 255)))
    save("images/f-pet.png", disc(30, (120, 200, 120, 255)))
    save("images/common/digit_bg.png", canvas(20, 24, (10, 10, 10, 200)))
    save("windows/main_building/fumo_window/star_bg.png", canvas(16, 60, (20, 20, 40, 160)))
    for quality, color in ITEM_QUALITY.items():
        light = tuple(min(255, c // 2 + 40) for c in color[:3]) + (255,)
        save(f"images/quality/border-{quality}.png", frame_picture(100, 100, 5, color))
        save(f"images/quality/bg-border-{quality}.png", canvas(100, 100, light))
        save(f"images/quality/ho-border-{quality}.png", frame_picture(100, 100, 8, color))
        save(f"images/quality/ho-bg-border-{quality}.png", canvas(100, 100, light))
    save("images/quality/bg-recipe.png", canvas(100, 100, (110, 80, 50, 255)))
    save("images/quality/bg-gold-mail.png", canvas(100, 100, (220, 180, 60, 255)))
    # Item pictures of one item of each kind and quality, and the currency pictures.
    for item, color in [("20001001", (200, 200, 200)), ("30001001", (190, 170, 120)), ("70001001", (150, 150, 150)),
                        ("20001019", (90, 190, 90)), ("30001019", (120, 170, 90)), ("70001019", (90, 160, 120)),
                        ("20001055", (90, 140, 220)), ("30001055", (110, 120, 200)), ("70001055", (80, 150, 200)),
                        ("20001109", (170, 90, 210)), ("30001109", (160, 110, 190)), ("70001109", (150, 80, 170)),
                        ("20001181", (240, 160, 60)), ("30001181", (230, 140, 80)), ("70001181", (220, 170, 70)),
                        ("60001006", (200, 100, 180))]:
        save(f"images/icon/items/{item}.png", diamond(80, color + (255,)))
    coins = {"crystal": (120, 220, 240), "mana": (240, 200, 60), "march_coin": (200, 120, 60),
             "lucky_coin": (250, 220, 90), "war_coin": (180, 60, 60), "power": (90, 200, 250),
             "activity_points": (250, 120, 160), "magic_dust": (180, 140, 240), "magic_liquid": (120, 100, 240),
             "exp": (120, 230, 120), "medal": (230, 170, 60), "stone": (160, 160, 180),
             "coin_mail": (240, 230, 120), "mana_mail": (250, 190, 80), "top_coin": (210, 90, 90),
             "boss_coin": (150, 70, 160), "guild_coin": (90, 150, 90), "team_dungeon_coin": (70, 110, 170),
             "lucky_star": (250, 240, 120), "lock": (110, 110, 110), "badge": (200, 150, 90),
             "empty": (60, 60, 60)}
    for name, color in coins.items():
        save(f"images/item_icons/{name}.png", disc(64, color + (255,), (60, 40, 20, 255)))
    for path, color in [("images/icon/eco/coin_big.png", (120, 220, 240)), ("images/icon/eco/mili_img_big.png", (230, 170, 60)),
                        ("images/icon/eco/yuanbao.png", (240, 200, 60)), ("images/icon/eco/jinbi.png", (250, 210, 80)),
                        ("windows/treasure/sp_icon.png", (150, 200, 250)), ("images/icon/eco/stone.png", (160, 160, 180)),
                        ("windows/treasure/drink_mini.png", (240, 120, 90)),
                        ("images/icon/eco/magic_dust_small.png", (180, 140, 240)),
                        ("images/icon/eco/magic_liquid_small.png", (120, 100, 240)),
                        ("images/icon/eco/power_img.png", (90, 200, 250)), ("images/icon/eco/coin_img.png", (120, 220, 240)),
                        ("images/icon/eco/bullet_big.png", (240, 200, 60)), ("images/icon/eco/badge_img.png", (200, 150, 90)),
                        ("images/icon/eco/exp_img.png", (120, 230, 120)), ("images/icon/eco/mili_img.png", (230, 170, 60)),
                        ("images/icon/eco/coin_top.png", (120, 220, 240))]:
        save(path, disc(40, color + (255,), (60, 40, 20, 255)))
    # Hero card and drawing of the first hero; the campaign star row.
    save("images/card/10001001.png", portrait((90, 110, 140, 255), (230, 190, 150, 255)))
    save("images/draw/10001001.png", portrait((110, 90, 140, 255), (230, 190, 150, 255)))
    save("images/common/card_name_bg.png", canvas(40, 20, (20, 20, 20, 190)))
    save("images/common/exp_progress.png", canvas(40, 8, (240, 200, 60, 255)))
    save("images/star_bg.png", canvas(100, 32, (40, 30, 20, 200)))
    save("images/star.png", diamond(24, STAR_YELLOW))
    # The battle header's frames, in the common atlas the loader reads at start.
    border = {"water": (60, 130, 230), "fire": (230, 80, 50), "wind": (90, 210, 120), "god": (240, 220, 100),
              "devil": (140, 60, 170)}
    frames = [(f"battle_hp_border_{k}.png", frame_picture(100, 36, 3, v + (255,), (0, 0, 0, 0))) for k, v in border.items()]
    frames += [("battle_progress_bg.png", canvas(62, 20, (20, 20, 20, 230))),
               ("battle_hp_progress.png", canvas(60, 9, (220, 60, 50, 255))),
               ("battle_action_progress.png", canvas(60, 6, (240, 200, 60, 255))),
               ("battle_arrow.png", diamond(20, (250, 250, 250, 255))),
               ("battle_arrow_retrain.png", diamond(20, (250, 180, 60, 255))),
               ("battle_arrow_retrained.png", diamond(20, (120, 250, 120, 255))),
               ("battle_buff_miss.png", canvas(60, 24, (150, 150, 150, 255))),
               ("battle_crit.png", canvas(60, 24, (240, 60, 40, 255))),
               ("battle_strong.png", canvas(60, 24, (240, 160, 40, 255))),
               ("battle_miss.png", canvas(60, 24, (110, 110, 180, 255)))]
    write_atlas("common", frames)


if __name__ == "__main__":
    make_atlas()
    make_font()
    make_window_art()
    make_picture_art()
