#!/usr/bin/env python3
"""Writes the stand-in pictures of the tutorial under res/: the guide overlay's hole and tip
bubble, the hand's skeleton descriptor, the story player's text box, arrow and skip button, the
opening crawl's background and a portrait for every picture the story scripts name.

Drawn from flat colours like the sample art. Run from the repository root after the story tables
are written (tools/tables/gen_tables.py):
    python3 res/tools/make_guide_art.py
"""
import json

from make_sample_art import RES, canvas, disc, panel, rect, save

TABLES = RES.parent / "src" / "data" / "tables"


def triangle(width, height, color):
    """Pointing right."""
    img = canvas(width, height)
    for y in range(height):
        reach = int(width * (1 - abs(y + 0.5 - height / 2) / (height / 2)))
        for x in range(reach):
            img[y][x] = color
    return img


def skip_button():
    img = panel(120, 48, (60, 52, 44, 230), (220, 190, 120, 255), 3)
    gold = (240, 210, 130, 255)
    for i in range(2):
        arrow = triangle(18, 24, gold)
        for y in range(24):
            for x in range(18):
                if arrow[y][x][3]:
                    img[12 + y][38 + i * 22 + x] = gold
    return img


def crawl_background():
    """A dusk sky over a broken skyline."""
    w, h = 640, 360
    img = canvas(w, h)
    for y in range(h):
        t = y / h
        row = (int(20 + 60 * t), int(16 + 30 * t), int(30 + 20 * t), 255)
        for x in range(w):
            img[y][x] = row
    heights = [120, 160, 90, 200, 140, 110, 180, 70, 150, 130, 170, 100]
    x = 0
    for i, tall in enumerate(heights):
        width = 40 + (i * 13) % 30
        rect(img, x, h - tall, min(width, w - x), tall, (18, 14, 16, 255))
        # A few lit windows, some broken.
        for wy in range(h - tall + 12, h - 10, 22):
            for wx in range(x + 6, x + width - 8, 14):
                if (wx * 7 + wy * 3 + i) % 5 == 0 and wx + 6 < w:
                    rect(img, wx, wy, 6, 8, (150, 110, 50, 255))
        x += width + 4
        if x >= w:
            break
    return img


def story_portrait(index):
    """A figure from the chest up, in a colour of its own."""
    w, h = 300, 420
    img = canvas(w, h)
    hue = [(150, 60, 60), (60, 110, 160), (80, 140, 80), (150, 120, 60), (110, 70, 150), (60, 140, 140),
           (160, 90, 120), (120, 120, 120)][index % 8]
    coat = hue + (255,)
    skin = (236, 204, 176, 255)
    hair = (50 + index * 17 % 80, 40, 30, 255)
    for y in range(h):
        for x in range(w):
            # Shoulders and chest.
            if y > 250 and abs(x - w / 2) < 40 + (y - 250) * 0.9:
                img[y][x] = coat
    for y in range(h):
        for x in range(w):
            dx, dy = (x - w / 2) / 62, (y - 170) / 80
            if dx * dx + dy * dy <= 1:
                img[y][x] = skin
            hx, hy = (x - w / 2) / 68, (y - 130) / 60
            if hx * hx + hy * hy <= 1 and y < 140:
                img[y][x] = hair
    rect(img, int(w / 2 - 30), 165, 14, 8, (40, 30, 30, 255))
    rect(img, int(w / 2 + 16), 165, 14, 8, (40, 30, 30, 255))
    return img


def story_pictures():
    """Every portrait a story script names, from the generated tables."""
    names = set()
    for path in sorted(TABLES.glob("story*.json")):
        data = json.loads(path.read_text(encoding="utf-8"))
        keys = data["keys"]
        if "img" not in keys:
            continue
        col = keys.index("img")
        for row in data["rows"]:
            if row[col]:
                names.add(row[col])
    names.add("images/story/ruike.png")
    return sorted(names)


def main():
    save("images/icon_mask/guide_mask.png", disc(200, (255, 255, 255, 255)))
    skeleton = RES / "skeletons" / "common" / "fx_ui_guide.json"
    skeleton.write_text(json.dumps({"animations": {"texiao01": {"duration": 1.0, "loop": True}}}, indent=2) + "\n",
                        encoding="utf-8")
    save("windows/others/guide_window/tip_bg.png", panel(520, 150, (250, 240, 216, 240), (150, 110, 60, 255), 4))
    save("windows/story/story/text_bg.png", panel(1200, 190, (248, 238, 214, 255), (140, 100, 60, 255), 5))
    save("windows/story/story/next_arrow.png", triangle(28, 32, (170, 110, 40, 255)))
    save("images/picture_text/login_in/skip.png", skip_button())
    save("windows/guide/start_guide/bg.png", crawl_background())
    for i, name in enumerate(story_pictures()):
        if not (RES / name).exists():
            save(name, story_portrait(i))


if __name__ == "__main__":
    main()
