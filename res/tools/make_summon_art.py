#!/usr/bin/env python3
"""Writes the stand-in pictures, effect descriptors and layouts of the summon screens under res/:
the cards of each summon kind, the result and reveal panels, the radar dot, the big star and the
ticket icons the price buttons show.

Drawn from flat colours like the sample art. Run from the repository root:
    python3 res/tools/make_summon_art.py
"""
import json
import shutil

from make_sample_art import RES, canvas, disc, panel, rect, rounded, save

CLEAR = (0, 0, 0, 0)
GOLD = (238, 196, 72, 255)
WHITE = (255, 255, 255, 255)

# Card colours by the summon table's `summon_name`.
KINDS = {
    "normal": ((60, 96, 70, 255), (120, 190, 120, 255)),
    "high": ((54, 56, 110, 255), (130, 140, 230, 255)),
    "special": ((96, 44, 70, 255), (220, 120, 170, 255)),
}
CARD_W, CARD_H = 363, 500
TICKETS = (50001017, 50001019, 50001020)


def gradient(width, height, top, bottom, edge=None, thick=3):
    img = canvas(width, height)
    for y in range(height):
        t = y / max(1, height - 1)
        color = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        img[y] = [color] * width
    if edge:
        rect(img, 0, 0, width, thick, edge)
        rect(img, 0, height - thick, width, thick, edge)
        rect(img, 0, 0, thick, height, edge)
        rect(img, width - thick, 0, thick, height, edge)
    return img


def shade(color, by):
    return tuple(max(0, min(255, c + by)) for c in color[:3]) + (color[3],)


def card_face(fill, edge, emblem):
    img = gradient(CARD_W, CARD_H, shade(fill, 30), shade(fill, -20), edge, 5)
    if emblem:
        # A survivor's bust between the title and the description: the heroes the card brings.
        figure = shade(edge, -40)
        head = disc(64, figure)
        hx, hy = (CARD_W - 64) // 2, 56
        for y in range(64):
            for x in range(64):
                if head[y][x][3]:
                    img[hy + y][hx + x] = head[y][x]
        body = rounded(150, 84, 0, 36, figure, CLEAR)
        bx, by = (CARD_W - 150) // 2, 126
        for y in range(84):
            for x in range(150):
                if body[y][x][3]:
                    img[by + y][bx + x] = body[y][x]
    return img


def ring(size, color, width):
    img = canvas(size, size)
    r = size / 2
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - r) ** 2 + (y + 0.5 - r) ** 2) ** 0.5
            if r - width <= d <= r:
                img[y][x] = color
    return img


def star(size, color):
    """A five-pointed star."""
    import math

    img = canvas(size, size)
    c = size / 2
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rr = c if i % 2 == 0 else c * 0.45
        pts.append((c + rr * math.cos(a), c - rr * math.sin(a)))
    for y in range(size):
        for x in range(size):
            px, py, inside = x + 0.5, y + 0.5, False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    inside = not inside
                j = i
            if inside:
                img[y][x] = color
    return img


def arrow_left(width, height, color):
    img = canvas(width, height)
    for y in range(height):
        reach = int(width * (1 - abs(y - height / 2) / (height / 2)))
        for x in range(reach):
            img[y][width - 1 - x] = color
    return img


def skeleton(name, clips, figure, size):
    path = RES / "skeletons" / "common" / f"{name}.json"
    body = {"animations": clips, "figure": {"image": figure, "size": size, "anchor": [size[0] / 2, size[1] / 2]}}
    path.write_text(json.dumps(body, indent=1) + "\n", encoding="utf-8")


def node(kind, name, pos, size=None, anchor=(0.5, 0.5), **extra):
    n = {"type": kind, "name": name, "position": list(pos), "anchor": list(anchor)}
    if size:
        n["size"] = list(size)
    n.update(extra)
    return n


def text(name, pos, size=24, anchor=(0.5, 0.5), **extra):
    return node("Text", name, pos, None, anchor, text="", fontSize=size, **extra)


def image(name, file, pos, size, anchor=(0.5, 0.5), **extra):
    return node("ImageView", name, pos, size, anchor, image=file, **extra)


def button(name, pos, size, picture="button/button_yellow-normal.png", **extra):
    return node("Button", name, pos, size, normal=picture, **extra)


def layout(path, root):
    out = RES / path
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps({"root": root}, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


def summon_layouts():
    s = "windows/summon/"
    layout(s + "summon/summon.json", node("Node", "summon_root", (0, 0), (1280, 720), (0, 0), children=[
        node("Node", "background", (0, 0), (1280, 720), (0, 0)),
        image("screen_bg", s + "screen_bg.png", (0, 0), (1280, 720), (0, 0)),
        node("Node", "card_area", (0, 60), (1280, 560), (0, 0)),
        button("close_btn", (50, 690), (120, 50), "button/button_blue-normal.png",
               children=[image("close_arrow", s + "return_arrow.png", (60, 25), (48, 32))]),
    ]))
    w, h = CARD_W, CARD_H
    free_line = lambda label, time, y: [text(label, (w / 2 - 10, y), 20, (1, 0.5)), text(time, (w / 2 - 6, y), 20, (0, 0.5))]
    front = node("Node", "front", (0, 0), (w, h), (0, 0), children=[
        image("top", "images/summon_card/top_normal.png", (0, 0), (w, h), (0, 0)),
        image("ornament", "windows/main_building/summon/normal_ornaments.png", (w / 2, h - 20), (300, 40)),
        image("name_pic", "images/picture_text/summon/normal_search_txt.png", (w / 2, 480), (240, 40)),
        text("desc", (w / 2, 230), 24, dimensions=[270, 120], hAlign="center", vAlign="center"),
        *free_line("free_lbl", "free_time", 110),
        button("check", (w / 2, 50), (150, 50), children=[text("check_txt", (75, 25), 24)]),
        button("list_btn", (w - 40, h - 60), (50, 50), "button/button_blue-normal.png"),
    ])
    price = lambda prefix, y: [text(prefix + "_price", (w / 2 + 4, y + 42), 22, (0, 0.5)),
                               image(prefix + "_icon", "images/icon/eco/bullet_big.png", (w / 2 - 16, y + 42), (30, 30))]
    opened = node("Node", "opened", (0, 0), (w, h), (0, 0), children=[
        image("mid", "images/summon_card/mid_normal.png", (0, 0), (w, h), (0, 0)),
        image("open_left", "windows/main_building/summon/normal_open_left.png", (20, h / 2), (24, 300)),
        image("open_top", "windows/main_building/summon/normal_open_top.png", (w / 2, h - 30), (280, 30)),
        *price("one", 270),
        *free_line("free2_lbl", "free2_time", 222),
        button("one", (w / 2, 270), (150, 50), children=[text("one_txt", (75, 25), 24)]),
        *price("ten", 150),
        button("ten", (w / 2, 150), (150, 50), children=[text("ten_txt", (75, 25), 24)]),
        text("ten_desc", (w / 2, 95), 18, dimensions=[300, 44], hAlign="center", vAlign="center"),
        button("back_btn", (50, h - 40), (70, 50), "button/button_blue-normal.png",
               children=[image("back_arrow", s + "return_arrow.png", (35, 25), (48, 32))]),
        text("stone_main_lbl", (w / 2, 430), 22),
        node("Node", "stone_main", (w / 2 - 40, 330), (80, 80), (0, 0)),
        text("stone_second_lbl", (w / 2, 300), 22),
        node("Node", "stone_second", (10, 200), (w - 20, 80), (0, 0)),
    ])
    layout(s + "summon/summon_card.json", node("Node", "card", (0, 0), (w, h), (0, 0), children=[
        image("back", "images/summon_card/back_normal.png", (0, 0), (w, h), (0, 0)), front, opened]))

    slots = [node("Node", f"slot_{i + 1}", (160 + (i % 3) * 230, 250 if i < 3 else 90), (100, 100)) for i in range(6)]
    layout(s + "summon_award/summon_award.json", node("Node", "summon_award_root", (0, 0), (1280, 720), (0, 0), children=[
        node("Node", "background", (0, 0), (1280, 720), (0, 0)),
        image("award_bg", s + "award_bg.png", (640, 370), (1100, 560)),
        node("Node", "stone_fx", (640, 380), (10, 10)),
        text("title", (640, 610), 32),
        node("Node", "single", (640, 380), (100, 100)),
        node("Node", "ten_area", (640, 390), (1000, 290), children=[]),
        node("Node", "stone_area", (640, 370), (920, 320), children=slots),
        text("price", (420, 188), 24, (0, 0.5)),
        image("price_icon", "images/icon/eco/bullet_big.png", (395, 188), (36, 36)),
        button("resummon", (460, 130), (220, 64), children=[text("resummon_txt", (110, 32), 24)]),
        button("confirm", (820, 130), (220, 64), "button/button_blue-normal.png",
               children=[text("confirm_txt", (110, 32), 24)]),
    ]))

    layout("windows/others/award_list/award_list.json", node("Node", "award_list_root", (0, 0), (800, 500), (0, 0)))

    hs = "windows/main_building/summon/summon_hero/"
    labels = ["attack_lbl", "defence_lbl", "control_lbl", "range_lbl", "push_lbl", "support_lbl"]
    import math
    corners = []
    for i, name in enumerate(labels):
        a = math.radians(120 - i * 60)
        corners.append(text(name, (85 + 104 * math.cos(a), 74 + 96 * math.sin(a)), 18))
    layout(s + "summon_hero/summon_hero.json", node("Node", "summon_hero_root", (0, 0), (1280, 720), (0, 0), children=[
        node("Node", "background", (0, 0), (1280, 720), (0, 0)),
        node("Node", "bg", (0, 0), (1280, 720), (0, 0)),
        node("Node", "panel", (0, 0), (1280, 720), (0, 0), children=[
            image("panel_bg", hs + "panel_bg.png", (640, 360), (1180, 620)),
            node("Node", "model_pos", (330, 170), (10, 10)),
            text("new_title", (640, 630), 30),
            text("hero_name", (820, 560), 34),
            text("hero_desc", (650, 520), 18, (0, 1)),
            node("Node", "radar", (730, 170), (170, 150), (0, 0), children=[
                image("radar_bg", hs + "radar_bg.png", (85, 74), (180, 180)),
                node("Node", "radar_centre", (85, 74), (1, 1), (0, 0)),
                text("radar_title", (85, 200), 22),
                *corners,
            ]),
            button("close", (1080, 90), (200, 64), children=[text("close_txt", (100, 32), 24)]),
        ]),
    ]))


def main():
    s = "windows/summon/"
    for name, (fill, edge) in KINDS.items():
        save(f"images/summon_card/top_{name}.png", card_face(fill, edge, True))
        save(f"images/summon_card/mid_{name}.png", card_face(shade(fill, -25), edge, False))
        save(f"images/summon_card/back_{name}.png", panel(CARD_W, CARD_H, shade(fill, -45), edge, 4))
        m = "windows/main_building/summon/"
        save(m + f"{name}_ornaments.png", rounded(300, 40, 0, 16, edge, CLEAR))
        save(m + f"{name}_open_left.png", rounded(24, 300, 0, 10, shade(edge, -30), CLEAR))
        save(m + f"{name}_open_top.png", rounded(280, 30, 0, 12, shade(edge, -30), CLEAR))
    save(s + "screen_bg.png", gradient(1280, 720, (40, 34, 52), (18, 14, 24)))
    save(s + "award_bg.png", gradient(1100, 560, (52, 44, 70), (26, 20, 36), (150, 120, 60, 255), 4))
    save(s + "return_arrow.png", arrow_left(48, 32, GOLD))
    hs = "windows/main_building/summon/summon_hero/"
    save(hs + "panel_bg.png", gradient(1180, 620, (50, 40, 64), (24, 18, 32), (150, 120, 60, 255), 4))
    save(hs + "radar_bg.png", ring(180, (200, 200, 200, 120), 2))
    save(hs + "six_attr_point.png", disc(12, GOLD, WHITE))
    save("images/common/star_big.png", star(40, GOLD))
    fx = "images/summon_fx/"
    save(fx + "card_glow.png", ring(420, (255, 220, 120, 150), 30))
    save(fx + "card_flash.png", disc(240, (255, 250, 220, 90)))
    save(fx + "flip_glow.png", rounded(363, 500, 0, 30, (255, 255, 255, 70), CLEAR))
    save(fx + "radar_sweep.png", ring(700, (120, 200, 255, 90), 18))
    skeleton("fx_ui_card001", {"texiao01": {"duration": 0.9, "events": [{"name": "show", "time": 0.35}],
                                            "poses": [[0, 0, 0, 0, 0.3, 0.3, 0], [0.35, 0, 0, 0, 1.1, 1.1, 1],
                                                      [0.9, 0, 0, 0, 1.4, 1.4, 0]]}},
             fx + "card_glow.png", [420, 420])
    skeleton("fx_ui_card002", {"texiao01": {"duration": 0.6, "poses": [[0, 0, 0, 0, 0.5, 0.5, 1], [0.6, 0, 0, 0, 1.6, 1.6, 0]]},
                               "texiao02": {"duration": 0.5, "poses": [[0, 0, 0, 0, 0.6, 0.6, 0], [0.5, 0, 0, 0, 1.2, 1.2, 1]]},
                               "texiao03": {"duration": 1.2, "loop": True, "poses": [[0, 0, 0, 0, 1, 1, 0], [0.6, 0, 0, 0, 1.1, 1.1, 0.4], [1.2, 0, 0, 0, 1, 1, 0]]},
                               "texiao04": {"duration": 1.6, "loop": True, "poses": [[0, 0, 0, 0, 1.2, 1.2, 1], [0.8, 0, 0, 20, 1.25, 1.25, 0.7], [1.6, 0, 0, 40, 1.2, 1.2, 1]]}},
             fx + "card_flash.png", [240, 240])
    skeleton("fx_ui_search001", {"texiao01": {"duration": 0.4, "poses": [[0, 0, 0, 0, 1, 1, 0], [0.2, 0, 0, 0, 1.05, 1.05, 1], [0.4, 0, 0, 0, 1, 1, 0]]},
                                 "texiao02": {"duration": 0.3, "poses": [[0, 0, 0, 0, 1, 1, 0], [0.15, 0, 0, 0, 1.05, 1.05, 1], [0.3, 0, 0, 0, 1, 1, 0]]}},
             fx + "flip_glow.png", [363, 500])
    skeleton("fx_ui_radar001", {"texiao01": {"duration": 2.0, "loop": True, "poses": [[0, 0, 0, 0, 1, 1, 0.8], [2.0, 0, 0, 360, 1, 1, 0.8]]}},
             fx + "radar_sweep.png", [700, 700])
    # The price buttons show a ticket by the item id's icon file.
    for item in TICKETS:
        shutil.copyfile(RES / "images" / "icon" / "items" / f"{item}.png", RES / "images" / "icon" / "item" / f"{item}_icon.png")
    summon_layouts()


if __name__ == "__main__":
    main()
