"""The guild screens: the emblems of misc guild_avatar, the tab and leave buttons, the places'
medals of the member list and the activity flame."""
import math

from . import draw as d

EMBLEM = "images/icon/guild_icon"
SIZE = 120


def emblem_ids(tables):
    for row in tables.rows("misc"):
        if row["key"] == "guild_avatar":
            return [int(v) for v in row["value"].split("|") if v.strip().isdigit()]
    return []


def _symbol(ctx, kind, cx, cy, r, colour, edge):
    """One of eight plain marks, filled and outlined."""
    if kind == 0:  # star
        d.star(ctx, cx, cy, r, points=5, inner=0.45)
    elif kind == 1:  # cross
        w = r * 0.38
        d.polygon(ctx, [(cx - w, cy - r), (cx + w, cy - r), (cx + w, cy - w), (cx + r, cy - w), (cx + r, cy + w),
                        (cx + w, cy + w), (cx + w, cy + r), (cx - w, cy + r), (cx - w, cy + w), (cx - r, cy + w),
                        (cx - r, cy - w), (cx - w, cy - w)])
    elif kind == 2:  # lightning
        d.polygon(ctx, [(cx + r * 0.2, cy - r), (cx - r * 0.55, cy + r * 0.1), (cx - r * 0.05, cy + r * 0.1),
                        (cx - r * 0.25, cy + r), (cx + r * 0.55, cy - r * 0.15), (cx + r * 0.05, cy - r * 0.15)])
    elif kind == 3:  # tower
        d.polygon(ctx, [(cx - r * 0.6, cy + r), (cx - r * 0.6, cy - r * 0.5), (cx - r * 0.75, cy - r * 0.5),
                        (cx - r * 0.75, cy - r), (cx - r * 0.35, cy - r), (cx - r * 0.35, cy - r * 0.75),
                        (cx - r * 0.1, cy - r * 0.75), (cx - r * 0.1, cy - r), (cx + r * 0.1, cy - r),
                        (cx + r * 0.1, cy - r * 0.75), (cx + r * 0.35, cy - r * 0.75), (cx + r * 0.35, cy - r),
                        (cx + r * 0.75, cy - r), (cx + r * 0.75, cy - r * 0.5), (cx + r * 0.6, cy - r * 0.5),
                        (cx + r * 0.6, cy + r)])
    elif kind == 4:  # diamond
        d.polygon(ctx, [(cx, cy - r), (cx + r * 0.7, cy), (cx, cy + r), (cx - r * 0.7, cy)])
    elif kind == 5:  # crescent
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.new_sub_path()
        ctx.arc_negative(cx + r * 0.45, cy - r * 0.2, r * 0.8, 2 * math.pi, 0)
    elif kind == 6:  # arrow up
        d.polygon(ctx, [(cx, cy - r), (cx + r * 0.8, cy - r * 0.1), (cx + r * 0.3, cy - r * 0.1), (cx + r * 0.3, cy + r),
                        (cx - r * 0.3, cy + r), (cx - r * 0.3, cy - r * 0.1), (cx - r * 0.8, cy - r * 0.1)])
    else:  # ring
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.new_sub_path()
        ctx.arc_negative(cx, cy, r * 0.55, 2 * math.pi, 0)
    ctx.set_fill_rule(1)
    d.fill_stroke(ctx, colour, edge, 3)


def emblem(index, w=SIZE, h=SIZE):
    """A field of one colour, a shield or a banner on it and a mark in the middle."""
    surf, ctx = d.canvas(w, h)
    hue = (index * 0.137) % 1.0
    field = d.hsv(hue, 0.55, 0.45)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgb(*field)
    ctx.fill()
    for k in range(6):
        ctx.rectangle(0, h * k / 6, w, h / 12)
        ctx.set_source_rgba(1, 1, 1, 0.05)
        ctx.fill()
    shield = d.hsv(hue + 0.08, 0.7, 0.85)
    cx, cy = w / 2, h / 2
    if index % 2 == 0:
        d.polygon(ctx, [(cx - 40, cy - 44), (cx + 40, cy - 44), (cx + 40, cy + 8), (cx, cy + 48), (cx - 40, cy + 8)])
    else:
        d.polygon(ctx, [(cx - 38, cy - 48), (cx + 38, cy - 48), (cx + 38, cy + 46), (cx, cy + 28), (cx - 38, cy + 46)])
    d.fill_stroke(ctx, shield, d.darker(shield, 0.45), 4)
    _symbol(ctx, index % 8, cx, cy - 2, 24, d.lighter(d.hsv(hue + 0.5, 0.6, 0.95), 0.3), d.darker(field, 0.5))
    return d.png(surf)


def tab(w, h, on):
    """A tab: a dark leather strip, lit gold when it is the one shown."""
    surf, ctx = d.canvas(w, h)
    colour = (0.86, 0.64, 0.22) if on else (0.3, 0.27, 0.23)
    d.rounded(ctx, 2, 2, w - 4, h - 4, 10)
    d.fill_stroke(ctx, colour, d.darker(colour, 0.5), 3)
    d.rounded(ctx, 6, 6, w - 12, (h - 12) * 0.45, 7)
    ctx.set_source_rgba(1, 1, 1, 0.18 if on else 0.07)
    ctx.fill()
    return d.png(surf)


def leave_button(w=200, h=56):
    surf, ctx = d.canvas(w, h)
    colour = (0.72, 0.22, 0.18)
    d.rounded(ctx, 2, 2, w - 4, h - 4, 14)
    d.fill_stroke(ctx, colour, d.darker(colour, 0.45), 3)
    d.rounded(ctx, 5, 5, w - 10, (h - 10) * 0.45, 10)
    ctx.set_source_rgba(1, 1, 1, 0.2)
    ctx.fill()
    return d.png(surf)


def medal(place, w=60, h=60):
    """Gold, silver and bronze medals with their place in the middle."""
    colour = {1: (0.98, 0.78, 0.2), 2: (0.8, 0.82, 0.86), 3: (0.8, 0.5, 0.25)}[place]
    surf, ctx = d.canvas(w, h)
    d.polygon(ctx, [(w * 0.28, 0), (w * 0.45, h * 0.4), (w * 0.55, h * 0.4), (w * 0.72, 0)])
    ctx.set_source_rgb(0.75, 0.18, 0.18)
    ctx.fill()
    ctx.arc(w / 2, h * 0.6, w * 0.36, 0, 2 * math.pi)
    d.fill_stroke(ctx, colour, d.darker(colour, 0.5), 3)
    d.glyph(ctx, str(place), w / 2, h * 0.6, w * 0.4, (1, 1, 1), d.darker(colour, 0.4))
    return d.png(surf)


def flame(w=44, h=44):
    """The activity points' flame."""
    surf, ctx = d.canvas(w, h)
    ctx.move_to(w / 2, 2)
    ctx.curve_to(w * 0.95, h * 0.45, w * 0.9, h - 2, w / 2, h - 2)
    ctx.curve_to(w * 0.1, h - 2, w * 0.05, h * 0.45, w / 2, 2)
    d.fill_stroke(ctx, (0.98, 0.5, 0.12), (0.45, 0.15, 0.02), 2)
    ctx.move_to(w / 2, h * 0.4)
    ctx.curve_to(w * 0.72, h * 0.6, w * 0.7, h - 6, w / 2, h - 6)
    ctx.curve_to(w * 0.3, h - 6, w * 0.28, h * 0.6, w / 2, h * 0.4)
    ctx.set_source_rgb(1.0, 0.88, 0.35)
    ctx.fill()
    return d.png(surf)


def make(tables, out):
    for index, emblem_id in enumerate(emblem_ids(tables)):
        out.put(f"{EMBLEM}/{emblem_id}.png", emblem(index))
    out.put("button/guild_tab-normal.png", tab(210, 56, False))
    out.put("button/guild_tab_on-normal.png", tab(210, 56, True))
    out.put("button/guild_quit-normal.png", leave_button())
    for place in (1, 2, 3):
        out.put(f"images/guild/rank_{place}.png", medal(place))
    out.put("images/guild/huoyue_icon.png", flame())
