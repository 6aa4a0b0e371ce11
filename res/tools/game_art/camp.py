"""The scavenger camp: the card backgrounds of its three states, the location pictures, and the
camp's atlas holding the same pictures as frames."""
import random

import cairo

from . import draw as d
from .base import seed_of

CARD = (274, 415)
BIG_CARD = (292, 433)
# State: top and bottom colour of the card.
STATES = {1: ((0.42, 0.38, 0.32), (0.25, 0.22, 0.18)), 2: ((0.3, 0.42, 0.5), (0.16, 0.24, 0.3)),
          3: ((0.72, 0.56, 0.22), (0.42, 0.3, 0.1))}
PLACES = ["shop", "gasstation", "gunsshop", "resi", "warehouse"]


def card(state, w, h):
    surf, ctx = d.canvas(w, h)
    top, bottom = STATES[state]
    d.rounded(ctx, 2, 2, w - 4, h - 4, 18)
    d.vgrad(ctx, 0, h, top, bottom)
    ctx.fill_preserve()
    ctx.set_source_rgb(*d.lighter(top, 0.4))
    ctx.set_line_width(4)
    ctx.stroke()
    # A plate for the texts at the foot of the card.
    d.rounded(ctx, 16, h - 170, w - 32, 150, 12)
    ctx.set_source_rgba(0, 0, 0, 0.28)
    ctx.fill()
    return surf


def place(kind, w=160, h=130):
    """A ruined building of its kind: a block with windows and a sign."""
    surf, ctx = d.canvas(w, h)
    rng = random.Random(seed_of("camp", kind))
    main, second, light = d.palette(seed_of("camp", kind))
    ctx.rectangle(0, h * 0.78, w, h * 0.22)
    ctx.set_source_rgb(0.3, 0.27, 0.22)
    ctx.fill()
    bw, bh = w * 0.7, h * 0.62
    x0, y0 = (w - bw) / 2, h * 0.78 - bh
    ctx.rectangle(x0, y0, bw, bh)
    d.fill_stroke(ctx, d.darker(main, 0.7), (0.1, 0.08, 0.06), 2)
    for r in range(2):
        for c in range(4):
            ctx.rectangle(x0 + 10 + c * (bw - 20) / 4, y0 + 26 + r * 24, (bw - 20) / 4 - 8, 14)
            ctx.set_source_rgb(*(light if rng.random() > 0.4 else (0.12, 0.1, 0.1)))
            ctx.fill()
    ctx.rectangle(x0 + 8, y0 + 4, bw - 16, 16)
    d.fill_stroke(ctx, second, (0.1, 0.08, 0.06), 1.5)
    ctx.move_to(x0 + bw * 0.2, y0)
    ctx.line_to(x0 + bw * 0.35, y0 + bh * 0.5)
    ctx.set_source_rgb(0.1, 0.08, 0.06)
    ctx.set_line_width(2)
    ctx.stroke()
    return surf


def atlas(frames):
    """One sheet of the pictures side by side, and its frame list."""
    width = sum(s.get_width() for _, s in frames)
    height = max(s.get_height() for _, s in frames)
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(sheet)
    x = 0
    entries = []
    for name, surf in frames:
        w, h = surf.get_width(), surf.get_height()
        ctx.set_source_surface(surf, x, 0)
        ctx.paint()
        entries.append(
            f"        <key>{name}</key>\n        <dict>\n"
            f"            <key>frame</key>\n            <string>{{{{{x},0}},{{{w},{h}}}}}</string>\n"
            f"            <key>offset</key>\n            <string>{{0,0}}</string>\n"
            f"            <key>rotated</key>\n            <false/>\n"
            f"            <key>sourceColorRect</key>\n            <string>{{{{0,0}},{{{w},{h}}}}}</string>\n"
            f"            <key>sourceSize</key>\n            <string>{{{w},{h}}}</string>\n        </dict>\n")
        x += w
    plist = ('<?xml version="1.0" encoding="UTF-8"?>\n'
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
             '<plist version="1.0">\n<dict>\n    <key>frames</key>\n    <dict>\n' + "".join(entries) +
             '    </dict>\n    <key>metadata</key>\n    <dict>\n        <key>format</key>\n        <integer>2</integer>\n'
             '        <key>textureFileName</key>\n        <string>trasher_web.png</string>\n'
             f'        <key>size</key>\n        <string>{{{width},{height}}}</string>\n    </dict>\n</dict>\n</plist>\n')
    return d.png(sheet), plist


def make(tables, out):
    frames = []
    for state in (1, 2, 3):
        surf = card(state, *(BIG_CARD if state == 3 else CARD))
        out.put(f"images/trasher/trash_bg_{state}.png", d.png(surf))
        frames.append((f"trash_bg_{state}.png", surf))
    for kind in PLACES:
        surf = place(kind)
        out.put(f"images/trasher/icon_{kind}.png", d.png(surf))
        frames.append((f"icon_{kind}.png", surf))
    sheet, plist = atlas(frames)
    out.put("atlases/trasher_web.png", sheet)
    out.put("atlases/trasher_web.plist", plist)
