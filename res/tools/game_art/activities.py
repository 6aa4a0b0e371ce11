"""The activities calendar and the monthly sign-in: the window's panel, its tabs and time tags, the
reward rows and their claimed stamp, the fan page's buttons, the board's default picture, and the
sign-in's background, hero pictures and day cells."""
import math

from . import draw as d
from .charge import figure
from .controls import button
from .shops import panel, stamp

GOLD = (0.85, 0.66, 0.32)


def ribbon(w, h, rgb):
    """A time tag: a small banner with a notched tail."""
    surf, ctx = d.canvas(w, h)
    d.polygon(ctx, [(0, 2), (w - 2, 2), (w - 12, h / 2), (w - 2, h - 2), (0, h - 2)])
    d.fill_stroke(ctx, rgb, d.darker(rgb, 0.5), 2)
    return d.png(surf)


def frame(w, h, rgb, width=5):
    """A bright rounded frame with an empty middle (the sign-in's highlight and mark)."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, width, width, w - 2 * width, h - 2 * width, 14)
    ctx.set_source_rgba(*rgb, 0.95)
    ctx.set_line_width(width)
    ctx.stroke()
    return d.png(surf)


def tick(size):
    """The mark of a signed day: a green tick in a ring."""
    surf, ctx = d.canvas(size, size)
    ctx.arc(size / 2, size / 2, size / 2 - 3, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.2, 0.6, 0.25), (0.95, 0.95, 0.85), 3)
    ctx.move_to(size * 0.26, size * 0.52)
    ctx.line_to(size * 0.44, size * 0.7)
    ctx.line_to(size * 0.76, size * 0.32)
    ctx.set_source_rgb(1, 1, 1)
    ctx.set_line_width(size * 0.1)
    ctx.stroke()
    return d.png(surf)


def shade(w, h):
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 4, 4, w - 8, h - 8, 14)
    ctx.set_source_rgba(0, 0, 0, 0.55)
    ctx.fill()
    return d.png(surf)


def down_arrow(w, h):
    """The pointer to the next day to sign."""
    surf, ctx = d.canvas(w, h)
    d.polygon(ctx, [(w * 0.3, 2), (w * 0.7, 2), (w * 0.7, h * 0.5), (w - 3, h * 0.5), (w / 2, h - 3),
                    (3, h * 0.5), (w * 0.3, h * 0.5)])
    d.fill_stroke(ctx, (0.98, 0.78, 0.2), (0.5, 0.3, 0.05), 2)
    return d.png(surf)


def thumb(size):
    """The like button: a raised thumb on a blue disc."""
    surf, ctx = d.canvas(size, size)
    ctx.arc(size / 2, size / 2, size / 2 - 3, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.25, 0.42, 0.78), (0.9, 0.9, 1.0), 3)
    ctx.rectangle(size * 0.28, size * 0.46, size * 0.14, size * 0.28)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    d.rounded(ctx, size * 0.44, size * 0.44, size * 0.3, size * 0.3, 4)
    ctx.fill()
    d.polygon(ctx, [(size * 0.46, size * 0.46), (size * 0.54, size * 0.22), (size * 0.62, size * 0.24),
                    (size * 0.6, size * 0.46)])
    ctx.fill()
    return d.png(surf)


def query(size):
    """The rules button: a ring with a dot and a hook, no letters."""
    surf, ctx = d.canvas(size, size)
    ctx.arc(size / 2, size / 2, size / 2 - 3, 0, 2 * math.pi)
    d.fill_stroke(ctx, (0.55, 0.38, 0.2), GOLD, 3)
    ctx.arc(size / 2, size * 0.4, size * 0.14, math.pi, 2.2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.set_line_width(size * 0.08)
    ctx.stroke()
    ctx.arc(size / 2, size * 0.72, size * 0.05, 0, 2 * math.pi)
    ctx.fill()
    return d.png(surf)


def gift_box(size):
    surf, ctx = d.canvas(size, size)
    ctx.rectangle(size * 0.15, size * 0.4, size * 0.7, size * 0.5)
    d.fill_stroke(ctx, (0.82, 0.22, 0.25), (0.45, 0.1, 0.1), 2)
    ctx.rectangle(size * 0.1, size * 0.28, size * 0.8, size * 0.14)
    d.fill_stroke(ctx, (0.9, 0.3, 0.3), (0.45, 0.1, 0.1), 2)
    ctx.rectangle(size * 0.45, size * 0.28, size * 0.1, size * 0.62)
    d.fill_stroke(ctx, (0.98, 0.82, 0.3), (0.5, 0.35, 0.05), 1)
    return d.png(surf)


def board_picture(w, h):
    """The board's picture until a notice's own arrives: a dusk skyline over the wall."""
    surf, ctx = d.canvas(w, h)
    d.vgrad(ctx, 0, h, (0.36, 0.3, 0.42), (0.86, 0.55, 0.32))
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    x = 0
    k = 0
    while x < w:
        bw = 40 + (k * 37) % 60
        bh = h * (0.25 + ((k * 53) % 40) / 100)
        ctx.rectangle(x, h - bh, bw - 6, bh)
        ctx.set_source_rgb(0.16, 0.13, 0.18)
        ctx.fill()
        x += bw
        k += 1
    ctx.rectangle(0, h * 0.86, w, h * 0.14)
    ctx.set_source_rgb(0.3, 0.26, 0.22)
    ctx.fill()
    return d.png(surf)


def fund_banner(w, h):
    """The growth fund's banner: a warm panel with a rising stack of coins on the right."""
    surf, ctx = d.canvas(w, h)
    d.rounded(ctx, 2, 2, w - 4, h - 4, 16)
    d.vgrad(ctx, 0, h, (0.46, 0.27, 0.17), (0.3, 0.17, 0.11))
    ctx.fill_preserve()
    ctx.set_source_rgb(*GOLD)
    ctx.set_line_width(3)
    ctx.stroke()
    for k in range(5):
        x = w - 330 + k * 36
        for j in range(k + 2):
            y = h - 30 - j * 14
            ctx.save()
            ctx.translate(x, y)
            ctx.scale(1, 0.4)
            ctx.arc(0, 0, 15, 0, 2 * math.pi)
            ctx.restore()
            d.fill_stroke(ctx, (0.98, 0.8, 0.25), (0.6, 0.4, 0.05), 1.5)
    return d.png(surf)


def make(tables, out):
    act = "windows/activities/activities/"
    out.put(act + "panel.png", panel(1200, 660, (0.3, 0.24, 0.2), (0.18, 0.14, 0.12), GOLD, 22, 6))
    out.put(act + "page_bg.png", panel(860, 560, (0.24, 0.19, 0.16), (0.16, 0.13, 0.11), (0.55, 0.42, 0.26), 16, 3))
    out.put(act + "view-normal.png", panel(200, 56, (0.85, 0.62, 0.28), (0.65, 0.42, 0.16), (0.4, 0.25, 0.08), 14, 3))
    out.put(act + "view-disabled.png", panel(200, 56, (0.45, 0.4, 0.36), (0.35, 0.3, 0.27), (0.25, 0.2, 0.18), 14, 3))
    tab = "windows/main_bottom/activity/activity_main/"
    out.put(tab + "tab_selected.png", panel(250, 80, (0.95, 0.74, 0.34), (0.78, 0.52, 0.2), (1.0, 0.9, 0.6), 14, 4))
    out.put(tab + "tab_plain.png", panel(250, 80, (0.46, 0.38, 0.3), (0.32, 0.26, 0.2), (0.6, 0.5, 0.36), 14, 3))
    for name, rgb in (("time", (0.85, 0.45, 0.12)), ("red", (0.82, 0.2, 0.2)), ("blue", (0.22, 0.48, 0.85)),
                      ("gray", (0.5, 0.5, 0.5))):
        out.put(tab + "tag_" + name + ".png", ribbon(80, 26, rgb))
    row = "windows/main_bottom/activity/"
    out.put(row + "row_bg.png", panel(820, 124, (0.36, 0.29, 0.23), (0.28, 0.22, 0.18), (0.62, 0.48, 0.3), 12, 3))
    out.put(row + "yilingqu.png", stamp(130, 70))
    out.put(row + "claim-normal.png", button(160, 60, (0.95, 0.72, 0.2)))
    out.put(row + "claim-disabled.png", button(160, 60, (0.95, 0.72, 0.2), "disabled"))
    out.put(row + "counter_bg.png", panel(400, 40, (0.3, 0.24, 0.2), (0.22, 0.18, 0.15), GOLD, 10, 2))
    out.put(row + "1008/gift.png", gift_box(110))
    out.put(row + "1008/zan-normal.png", thumb(88))
    out.put(row + "1008/rule-normal.png", query(64))
    out.put(row + "1010/banner.png", fund_banner(820, 210))
    bags = "windows/activities/chrismas_activity/"
    out.put(bags + "panel.png", panel(900, 540, (0.62, 0.16, 0.16), (0.36, 0.1, 0.1), (0.95, 0.85, 0.55), 24, 6))
    out.put(bags + "tab-normal.png", panel(200, 64, (0.25, 0.45, 0.28), (0.16, 0.3, 0.18), GOLD, 14, 3))
    out.put(bags + "tab-selected.png", panel(200, 64, (0.98, 0.8, 0.35), (0.85, 0.58, 0.2), (1.0, 0.95, 0.75), 14, 4))
    out.put(bags + "bought.png", button(220, 70, (0.95, 0.72, 0.2), "disabled"))
    out.put(row + "1010/buy-normal.png", button(220, 84, (0.95, 0.55, 0.15)))
    out.put(row + "1010/got_bg.png", panel(220, 70, (0.42, 0.36, 0.3), (0.3, 0.25, 0.2), GOLD, 14, 3))
    out.put("images/default_board.png", board_picture(820, 300))
    out.put("windows/activities/board/detail_bg.png",
            panel(860, 560, (0.97, 0.93, 0.84), (0.92, 0.85, 0.72), (0.62, 0.48, 0.3), 16, 3))
    out.put("images/background/sign_bg.png",
            panel(1060, 620, (0.4, 0.3, 0.22), (0.24, 0.18, 0.14), GOLD, 24, 6))
    out.put("images/sign_hero/0.png", figure(300, 460, (0.7, 0.25, 0.3), (0.2, 0.14, 0.1)))
    out.put("images/sign_hero/1.png", figure(300, 460, (0.25, 0.5, 0.4), (0.5, 0.36, 0.18)))
    cell = "windows/main_bottom/sign_in/"
    out.put(cell + "cell_bg.png", panel(124, 124, (0.96, 0.9, 0.76), (0.86, 0.76, 0.58), (0.62, 0.48, 0.3), 14, 3))
    out.put(cell + "vip_tag.png", ribbon(84, 26, (0.78, 0.2, 0.55)))
    out.put(cell + "select.png", tick(44))
    out.put(cell + "selected.png", frame(130, 130, (1.0, 0.86, 0.3), 6))
    out.put(cell + "black.png", shade(124, 124))
    fruit = "windows/sakura/fruit_factory/"
    out.put(fruit + "material_bg.png",
            panel(150, 190, (0.98, 0.88, 0.92), (0.9, 0.7, 0.8), (0.62, 0.3, 0.5), 14, 3))
    out.put(fruit + "cover.png", shade(104, 104))
    out.put(cell + "arrow.png", down_arrow(40, 44))
    out.put(cell + "get-normal.png", button(200, 64, (0.95, 0.72, 0.2)))
    out.put(cell + "get-disabled.png", button(200, 64, (0.95, 0.72, 0.2), "disabled"))
    out.put("windows/others/normal_click_tips/panel.png",
            panel(320, 80, (0.14, 0.12, 0.1), (0.1, 0.08, 0.07), GOLD, 10, 2))
