#!/usr/bin/env python3
"""Writes the city map's and the campaign map's pictures under res/.

Flat shapes in a few colours, drawn here so the pictures are ours. Run from the repository root:
    python3 res/tools/make_city_art.py
"""
import json
import math
import random

from make_sample_art import RES, canvas, rect, write_png


def save(name, img):
    path = RES / name
    path.parent.mkdir(parents=True, exist_ok=True)
    write_png(path, len(img[0]), len(img), img)


def disc(img, cx, cy, r, color):
    h, w = len(img), len(img[0])
    for y in range(max(0, int(cy - r)), min(h, int(cy + r) + 1)):
        for x in range(max(0, int(cx - r)), min(w, int(cx + r) + 1)):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                img[y][x] = color


def triangle(img, x0, x1, top, base, color):
    """An upright triangle: its base from x0 to x1 on row `base`, its tip on row `top`."""
    mid = (x0 + x1) / 2
    for y in range(top, base + 1):
        f = (y - top) / max(1, base - top)
        half = (x1 - x0) / 2 * f
        for x in range(int(mid - half), int(mid + half) + 1):
            if 0 <= x < len(img[0]) and 0 <= y < len(img):
                img[y][x] = color


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c[:3]) + (c[3],)


def house(w, h, wall_c, roof, windows=True, tall=False):
    img = canvas(w, h)
    roof_h = h // 3
    rect(img, 6, roof_h, w - 12, h - roof_h - 4, wall_c)
    rect(img, 6, roof_h, 4, h - roof_h - 4, shade(wall_c, 0.8))
    triangle(img, 0, w - 1, 0, roof_h, roof)
    rect(img, 0, roof_h, w, 4, shade(roof, 0.7))
    if windows:
        cols = max(2, (w - 20) // 26)
        for i in range(cols):
            x = 14 + i * ((w - 28) // cols)
            for row in range(2 if tall else 1):
                y = roof_h + 12 + row * 26
                if y + 14 < h - 24:
                    rect(img, x, y, 12, 14, (250, 226, 140, 255))
    dw = max(12, w // 7)
    rect(img, w // 2 - dw // 2, h - 4 - 26, dw, 26, shade(wall_c, 0.45))
    rect(img, 2, h - 4, w - 4, 4, (60, 54, 48, 255))
    return img


def ruins(w, h):
    img = canvas(w, h)
    grey = (118, 112, 104, 255)
    dark = (82, 78, 72, 255)
    rect(img, 8, h // 2, w // 3, h // 2 - 4, grey)
    rect(img, w // 2, h // 2 + 14, w // 3, h // 2 - 18, dark)
    triangle(img, 8, 8 + w // 3, h // 3, h // 2, grey)
    for i in range(9):
        rect(img, 10 + i * (w - 30) // 9, h - 12 - (i % 3) * 4, 10, 8, dark)
    rect(img, 2, h - 4, w - 4, 4, (60, 54, 48, 255))
    return img


def campaign_gate(w, h):
    """The campaign building: a fortified gate with a red banner."""
    img = canvas(w, h)
    stone = (150, 136, 112, 255)
    rect(img, 10, 30, 40, h - 34, stone)
    rect(img, w - 50, 30, 40, h - 34, stone)
    rect(img, 10, 50, w - 20, 40, shade(stone, 0.9))
    for x in range(10, w - 10, 16):
        rect(img, x, 20, 10, 12, stone)
    rect(img, w // 2 - 26, 90, 52, h - 94, (60, 40, 30, 255))
    rect(img, w // 2 - 4, 0, 4, 40, (90, 80, 70, 255))
    rect(img, w // 2, 2, 34, 20, (200, 44, 40, 255))
    rect(img, 2, h - 4, w - 4, 4, (60, 54, 48, 255))
    return img


def patched_ground(w, h, seed, base, patches, radii, spread):
    """A ground of one colour with round patches of nearby shades."""
    random.seed(seed)
    img = canvas(w, h, base)
    for _ in range(patches):
        x, y = random.randrange(w), random.randrange(h)
        shade_of = (base[0] - spread[0] + random.randrange(2 * spread[0]),
                    base[1] - spread[1] + random.randrange(2 * spread[1]), base[2] - 6, 255)
        disc(img, x, y, random.randrange(*radii), shade_of)
    return img


def ground():
    """The city ground at half size: grass, roads, a river, trees."""
    w, h = 1024, 738
    img = patched_ground(w, h, 7, (92, 128, 74, 255), 260, (6, 22), (8, 8))
    for y in range(h):
        x = int(w * 0.84 + 40 * math.sin(y / 90))
        for dx in range(-26, 27):
            if 0 <= x + dx < w:
                img[y][x + dx] = (70, 116, 160, 255) if abs(dx) < 22 else (150, 140, 100, 255)
    road = (148, 134, 110, 255)
    rect(img, 0, 420, w - 160, 16, road)
    rect(img, 0, 250, w - 160, 14, road)
    rect(img, 300, 0, 14, h, road)
    rect(img, 560, 0, 14, h, road)
    for _ in range(120):
        x, y = random.randrange(w), random.randrange(h)
        disc(img, x, y, 7, (52, 92, 48, 255))
        disc(img, x - 2, y - 2, 4, (70, 116, 60, 255))
    return img


def wall(w, h, horizontal=True):
    img = canvas(w, h, (124, 112, 96, 255))
    step = 14
    if horizontal:
        rect(img, 0, 0, w, 3, (90, 80, 68, 255))
        for x in range(0, w, step):
            rect(img, x, 0, min(step // 2, w - x), 5, (160, 148, 128, 255))
    else:
        rect(img, 0, 0, 3, h, (90, 80, 68, 255))
        for y in range(0, h, step):
            rect(img, 0, y, 5, min(step // 2, h - y), (160, 148, 128, 255))
    return img


def go_sign():
    img = canvas(72, 44)
    red, cream = (214, 60, 40, 255), (255, 236, 200, 255)
    rect(img, 0, 6, 50, 32, red)
    for y in range(44):
        for x in range(50, 50 + 22 - abs(y - 22)):
            img[y][x] = red
    # "G" and "O" in blocks.
    rect(img, 8, 14, 4, 16, cream)
    rect(img, 8, 14, 16, 4, cream)
    rect(img, 8, 26, 16, 4, cream)
    rect(img, 20, 20, 4, 10, cream)
    rect(img, 28, 14, 14, 16, cream)
    rect(img, 32, 18, 6, 8, red)
    return img


def make_city():
    save("images/city/ground.png", ground())
    table = json.loads((RES.parent / "src/data/tables/building_function.json").read_text())
    keys = table["keys"]
    palette = [((196, 170, 132, 255), (150, 70, 52, 255)), ((180, 188, 196, 255), (64, 92, 140, 255)),
               ((210, 196, 150, 255), (96, 120, 70, 255)), ((170, 150, 170, 255), (110, 60, 110, 255))]
    for row in table["rows"]:
        r = dict(zip(keys, row))
        if r["is_show"] != "1":
            continue
        i = int(r["id"])
        if i == 21:
            img = campaign_gate(190, 160)
        else:
            wall_c, roof_c = palette[i % len(palette)]
            img = house(120 + (i * 37) % 70, 100 + (i * 23) % 60, wall_c, roof_c, tall=i % 3 == 0)
        save(f"images/buildings/build_{i}.png", img)
        if i in (6, 24):
            save(f"images/buildings/build_{i}_2.png", house(140, 120, (150, 140, 130, 255), (90, 84, 80, 255)))
    save("images/buildings/build_ruins.png", ruins(130, 100))
    plate = canvas(132, 32, (40, 34, 28, 220))
    rect(plate, 0, 0, 132, 2, (200, 170, 90, 255))
    rect(plate, 0, 30, 132, 2, (200, 170, 90, 255))
    save("images/common/building_name_bg.png", plate)
    save("images/picture_text/go/go_1.png", go_sign())
    frame = canvas(120, 54, (250, 240, 214, 240))
    rect(frame, 0, 0, 120, 3, (150, 110, 60, 255))
    rect(frame, 0, 51, 120, 3, (150, 110, 60, 255))
    save("images/common/tips_kuang.png", frame)
    # A hammer over a wrench: "repair".
    fix = canvas(64, 30)
    rect(fix, 6, 12, 52, 6, (110, 90, 70, 255))
    rect(fix, 40, 4, 14, 22, (90, 96, 110, 255))
    rect(fix, 6, 8, 10, 14, (90, 96, 110, 255))
    save("images/picture_text/go/fix_text.png", fix)
    save("images/city/wall_h.png", wall(300, 16, True))
    save("images/city/wall_v.png", wall(16, 260, False))
    save("images/city/mask.png", canvas(16, 16, (28, 30, 26, 150)))


def world():
    """The campaign map at half size: land, hills and a river."""
    w, h = 1300, 1150
    img = patched_ground(w, h, 11, (116, 132, 86, 255), 180, (10, 40), (10, 7))
    for _ in range(70):
        x, y = random.randrange(w), random.randrange(h)
        triangle(img, x - 30, x + 30, y - 34, y, (128, 116, 96, 255))
        triangle(img, x - 10, x + 10, y - 34, y - 22, (230, 230, 226, 255))
    for x in range(w):
        y = int(h * 0.5 + 120 * math.sin(x / 160))
        for dy in range(-10, 11):
            if 0 <= y + dy < h:
                img[y + dy][x] = (74, 120, 168, 255)
    return img


def diamond(size, inset, color):
    img = canvas(size, size)
    c = size / 2
    for y in range(size):
        for x in range(size):
            if abs(x + 0.5 - c) + abs(y + 0.5 - c) <= c - inset:
                img[y][x] = color
    return img


def make_new_marks():
    """The ring under a newly opened building and the hand that points at it."""
    ring = canvas(120, 120)
    for y in range(120):
        for x in range(120):
            r = math.hypot(x + 0.5 - 60, y + 0.5 - 60)
            if 48 <= r <= 58:
                ring[y][x] = (250, 220, 90, 200)
    save("windows/main_building/main/guide_circle.png", ring)
    hand = canvas(48, 64)
    for y in range(64):
        half = 6 if y < 36 else max(0, 22 - (y - 36))
        for x in range(24 - half, 24 + half):
            hand[y][x] = (255, 240, 200, 255)
    save("windows/others/guide_window/guide_arrow.png", hand)


def make_campaign():
    save("images/campaign/world.png", world())
    for n in range(1, 13):
        tint = (120 + (n * 37) % 90, 110 + (n * 53) % 80, 70 + (n * 29) % 60, 70)
        save(f"images/chapter/campaign_{n}.png", canvas(210, 165, tint))
    dot = canvas(40, 40)
    disc(dot, 20, 20, 19, (60, 40, 30, 255))
    disc(dot, 20, 20, 14, (236, 200, 110, 255))
    disc(dot, 20, 20, 7, (180, 110, 50, 255))
    save("windows/main_building/campaign_map/route_di.png", dot)
    base = canvas(90, 30)
    for y in range(30):
        for x in range(90):
            if ((x + 0.5 - 45) / 45) ** 2 + ((y + 0.5 - 15) / 15) ** 2 <= 1:
                base[y][x] = (40, 160, 220, 150)
    save("windows/main_building/campaign_map/hero_base.png", base)
    arrow = canvas(36, 40)
    for y in range(40):
        half = 8 if y < 16 else max(0, 18 - (y - 16))
        for x in range(18 - half, 18 + half):
            arrow[y][x] = (250, 210, 60, 255)
    save("windows/main_building/campaign_map/top_arrow.png", arrow)
    tag = canvas(64, 24, (200, 40, 36, 255))
    rect(tag, 0, 0, 64, 2, (250, 220, 120, 255))
    rect(tag, 0, 22, 64, 2, (250, 220, 120, 255))
    save("windows/main_building/campaign_map/leader_tag.png", tag)
    for name, lid in (("award_box_close", (150, 96, 40, 255)), ("award_box_open", (230, 200, 90, 255))):
        box = canvas(80, 64)
        rect(box, 4, 24, 72, 38, (120, 72, 30, 255))
        rect(box, 2, 8, 76, 18, lid)
        rect(box, 34, 18, 12, 16, (250, 220, 120, 255))
        save(f"windows/main_building/campaign_map/{name}.png", box)
    make_route_lines()
    make_chapter_icons()
    save("windows/campaign/map_detail/star_gray.png", diamond(36, 1, (90, 84, 76, 255)))
    save("windows/campaign/map_detail/star_bright.png", diamond(36, 4, (250, 206, 50, 255)))


def make_chapter_icons():
    """The marks of the current chapter's title: a sword for the normal campaign, a crown for the
    super and guild ones."""
    sword = canvas(28, 28)
    for t in range(4, 22):
        for w in (-1, 0, 1):
            sword[27 - t][t + w] = (220, 224, 232, 255)
    for t in range(-4, 5):
        sword[27 - 8 + t][8 + t] = (150, 100, 50, 255)
    disc(sword, 4, 23, 2.5, (150, 100, 50, 255))
    save("windows/main_building/campaign_map/normal_icon.png", sword)
    crown = canvas(28, 28)
    gold = (250, 196, 40, 255)
    rect(crown, 3, 16, 22, 8, gold)
    for x0 in (3, 11, 19):
        triangle(crown, x0, x0 + 6, 5, 16, gold)
    for x in (6, 14, 22):
        disc(crown, x, 5, 2, (220, 50, 50, 255))
    save("windows/main_building/campaign_map/super_icon.png", crown)


def table_rows(name):
    data = json.loads((RES.parent / "src/data/tables" / f"{name}.json").read_text())
    return [dict(zip(data["keys"], row)) for row in data["rows"]]


def make_route_lines():
    """The dashed line from each stage of a chapter to the next, drawn from the corner that sits on
    the stage (the one facing away from the next stage) to the opposite corner."""
    stages = {row["campaign_id"]: row for row in table_rows("campaign")}
    for chapter in table_rows("chapter"):
        ids = [i for i in chapter["normal"].split("|") if i in stages]
        for index, (a, b) in enumerate(zip(ids, ids[1:]), start=1):
            dx = float(stages[b]["x"]) - float(stages[a]["pic_x"])
            dy = float(stages[b]["y"]) - float(stages[a]["pic_y"])
            w, h = max(8, int(abs(dx))), max(8, int(abs(dy)))
            x0, y0 = (0 if dx >= 0 else w), (0 if dy >= 0 else h)
            x1, y1 = w - x0, h - y0
            img = canvas(w, h)
            steps = int(math.hypot(dx, dy))
            for t in range(steps):
                if (t // 10) % 2:
                    continue
                f = t / max(1, steps)
                x, y = x0 + (x1 - x0) * f, y0 + (y1 - y0) * f
                disc(img, min(w - 3, max(3, x)), min(h - 3, max(3, y)), 3, (250, 240, 210, 230))
            n = chapter["id"]
            save(f"images/chapter_route/chapter{n}/{n}_{index}.png", img)


if __name__ == "__main__":
    make_city()
    make_new_marks()
    make_campaign()
