"""The shop screens: the shop window's panels, product cell and sold-out stamp, the shop list,
the product detail and the ammo sale, and the coins of the shops' currencies that nothing else
draws."""
import math

from . import draw as d


def panel(w, h, top, bottom, edge, radius=18, width=4):
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, width / 2, width / 2, w - width, h - width, radius)
    d.vgrad(ctx, 0, h, top, bottom)
    ctx.fill_preserve()
    ctx.set_source_rgb(*edge)
    ctx.set_line_width(width)
    ctx.stroke()
    return d.png(surf)


def stamp(w, h):
    """A red 'sold' stamp, tilted: a ring and two bars, no words."""
    surf, ctx = d.canvas(w, h)
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-0.18)
    d.rounded(ctx, -w * 0.42, -h * 0.36, w * 0.84, h * 0.72, h * 0.2)
    ctx.set_source_rgba(0.85, 0.15, 0.12, 0.9)
    ctx.set_line_width(5)
    ctx.stroke()
    for y in (-h * 0.1, h * 0.1):
        ctx.rectangle(-w * 0.3, y - 4, w * 0.6, 8)
        ctx.fill()
    return d.png(surf)


def arrow(w, h, left):
    surf, ctx = d.canvas(w, h)
    pts = [(w * 0.85, 4), (w * 0.15, h / 2), (w * 0.85, h - 4)] if left else \
          [(w * 0.15, 4), (w * 0.85, h / 2), (w * 0.15, h - 4)]
    d.polygon(ctx, pts)
    d.fill_stroke(ctx, (0.98, 0.78, 0.28), (0.45, 0.3, 0.08), 3)
    return d.png(surf)


def coin(size, face, mark):
    """A round coin with a rim and a simple mark: 'star', 'shield', 'skull', 'tower' or 'bullet'."""
    surf, ctx = d.canvas(size, size)
    c = size / 2
    ctx.arc(c, c, c - 2, 0, 2 * math.pi)
    d.fill_stroke(ctx, face, d.darker(face, 0.5), 2)
    ctx.arc(c, c, c * 0.7, 0, 2 * math.pi)
    ctx.set_source_rgb(*d.lighter(face, 0.3))
    ctx.set_line_width(max(1.5, size / 24))
    ctx.stroke()
    ink = d.darker(face, 0.45)
    if mark == "star":
        d.star(ctx, c, c, c * 0.5)
        ctx.set_source_rgb(*ink)
        ctx.fill()
    elif mark == "shield":
        d.polygon(ctx, [(c - c * 0.4, c - c * 0.45), (c + c * 0.4, c - c * 0.45), (c + c * 0.35, c + c * 0.1),
                        (c, c + c * 0.5), (c - c * 0.35, c + c * 0.1)])
        ctx.set_source_rgb(*ink)
        ctx.fill()
    elif mark == "skull":
        ctx.arc(c, c - c * 0.08, c * 0.36, 0, 2 * math.pi)
        ctx.set_source_rgb(*ink)
        ctx.fill()
        ctx.rectangle(c - c * 0.22, c + c * 0.15, c * 0.44, c * 0.28)
        ctx.fill()
    elif mark == "tower":
        ctx.rectangle(c - c * 0.3, c - c * 0.2, c * 0.6, c * 0.65)
        ctx.set_source_rgb(*ink)
        ctx.fill()
        for k in range(3):
            ctx.rectangle(c - c * 0.3 + k * c * 0.24, c - c * 0.42, c * 0.14, c * 0.22)
            ctx.fill()
    else:
        ctx.rectangle(c - c * 0.16, c - c * 0.25, c * 0.32, c * 0.7)
        ctx.set_source_rgb(*ink)
        ctx.fill()
        ctx.arc(c, c - c * 0.25, c * 0.16, math.pi, 2 * math.pi)
        ctx.fill()
    return d.png(surf)


DUSK = ((0.30, 0.24, 0.20), (0.16, 0.13, 0.11), (0.62, 0.48, 0.26))
CARD = ((0.36, 0.30, 0.24), (0.22, 0.18, 0.15), (0.55, 0.44, 0.28))
PAPER = ((0.40, 0.32, 0.24), (0.25, 0.20, 0.15), (0.70, 0.55, 0.30))

COINS = {
    "images/icon/eco/bullet_top.png": (40, (0.95, 0.75, 0.25), "bullet"),
    "images/icon/eco/top_coin_4.png": (40, (0.55, 0.75, 0.95), "star"),
    "images/icon/eco/boss_coin_3.png": (40, (0.80, 0.35, 0.30), "skull"),
    "images/icon/eco/boss_coin_4.png": (40, (0.80, 0.35, 0.30), "skull"),
    "images/icon/eco/team_dungeon_coin_3.png": (40, (0.45, 0.75, 0.45), "tower"),
    "images/icon/eco/team_dungeon_coin_4.png": (40, (0.45, 0.75, 0.45), "tower"),
    "images/icon/eco/guild_coin_3.png": (40, (0.70, 0.55, 0.90), "shield"),
    "images/icon/eco/guild_coin_4.png": (40, (0.70, 0.55, 0.90), "shield"),
}


def make(tables, out):
    s = "windows/shop/shop_window/"
    out.put(s + "shop_bg.png", panel(1280, 720, *DUSK, radius=6, width=6))
    out.put(s + "side_bg.png", panel(280, 600, *CARD))
    out.put(s + "coin_box.png", panel(210, 44, (0.12, 0.1, 0.09), (0.08, 0.07, 0.06), (0.55, 0.44, 0.28), 20, 2))
    out.put(s + "cell_bg.png", panel(203, 228, *CARD, radius=14, width=3))
    out.put(s + "sold_out.png", stamp(150, 64))
    out.put(s + "arrow_left.png", arrow(44, 80, True))
    out.put(s + "arrow_right.png", arrow(44, 80, False))
    li = "windows/shop/shoplist/"
    out.put(li + "list_bg.png", panel(780, 540, *DUSK))
    out.put(li + "tile_bg.png", panel(140, 140, *CARD, radius=20, width=3))
    out.put(li + "name_bg.png", panel(200, 44, (0.14, 0.12, 0.1), (0.1, 0.08, 0.07), (0.55, 0.44, 0.28), 20, 2))
    de = "windows/others/product_detail_window/"
    out.put(de + "detail_bg.png", panel(640, 620, *PAPER))
    out.put(de + "attr_bg.png", panel(580, 145, (0.20, 0.16, 0.12), (0.16, 0.13, 0.10), (0.6, 0.48, 0.3), 10, 2))
    out.put("windows/others/auto_sell_ammo/sell_bg.png", panel(640, 420, *PAPER))
    for name, (size, face, mark) in COINS.items():
        out.put(name, coin(size, face, mark))
