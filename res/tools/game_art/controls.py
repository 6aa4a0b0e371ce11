"""Pictures the window layouts name that no one has drawn: buttons, status lights, the loading
sector and the login's portrait, each at the size its layout gives."""
import json
import math

from . import draw as d
from .base import RES

IMAGE_KEYS = ("normal", "pressed", "disabled", "image", "backgroundImage")
# Flat boxes drawn before there were buttons: redrawn as buttons of their colour and size.
REDRAWN = {"button/battle_confirm-normal.png": (0.3, 0.62, 0.38), "button/start_battle.png": (0.85, 0.5, 0.18),
           "button/row_filter.png": (0.4, 0.33, 0.25)}
BUTTON_COLOURS = {"blue": (0.25, 0.5, 0.85), "yellow": (0.95, 0.72, 0.2), "account": (0.3, 0.7, 0.4),
                  "main_bottom": (0.22, 0.27, 0.34)}


def layout_pictures():
    """name -> (width, height) of every picture a layout names, the first size seen."""
    found = {}

    def walk(node):
        if isinstance(node, dict):
            size = node.get("size")
            for key in IMAGE_KEYS:
                name = node.get(key)
                if isinstance(name, str) and name.endswith(".png") and not node.get("frames"):
                    if isinstance(size, list) and len(size) == 2 and all(isinstance(v, (int, float)) for v in size):
                        found.setdefault(name, (int(size[0]), int(size[1])))
                    else:
                        found.setdefault(name, None)
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    for folder in ("windows", "layouts"):
        for path in sorted((RES / folder).rglob("*.json")):
            try:
                walk(json.loads(path.read_text(encoding="utf-8")))
            except (ValueError, UnicodeDecodeError):
                continue
    return found


def button(w, h, colour, state="normal"):
    surf, ctx = d.canvas(w, h)
    if state == "disabled":
        colour = (0.45, 0.45, 0.45)
    top, bottom = d.lighter(colour, 0.25), d.darker(colour, 0.8)
    if state == "pressed":
        top, bottom = bottom, d.darker(colour, 0.65)
    r = min(h * 0.3, 14)
    d.rounded(ctx, 1.5, 1.5, w - 3, h - 3, r)
    ctx.set_source_rgb(*d.darker(colour, 0.45))
    ctx.fill()
    d.rounded(ctx, 3, 3, w - 6, h - 7, r - 1)
    ctx.set_source_rgb(*bottom)
    ctx.fill()
    d.rounded(ctx, 4, 4, w - 8, (h - 8) * 0.5, r - 2)
    ctx.set_source_rgb(*top)
    ctx.fill()
    return d.png(surf)


def status_light(w, h, colour):
    surf, ctx = d.canvas(w, h)
    r = min(w, h) / 2 - 1
    ctx.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    d.fill_stroke(ctx, colour, d.darker(colour, 0.5), 1.5)
    ctx.arc(w / 2 - r * 0.3, h / 2 - r * 0.3, r * 0.35, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()
    return d.png(surf)


def sector(w, h):
    surf, ctx = d.canvas(w, h)
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 2
    for i in range(8):
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, i * math.pi / 4, i * math.pi / 4 + math.pi / 6)
        ctx.close_path()
        ctx.set_source_rgba(1, 0.85, 0.4, 0.25 + i * 0.09)
        ctx.fill()
    return d.png(surf)


def make(tables, out):
    from .figures import portrait
    from .looks import looks
    by_id = looks(tables)
    for name, colour in REDRAWN.items():
        out.put(name, button(*d.size_of(name, (160, 56)), colour))
    for name, size in sorted(layout_pictures().items()):
        if out.has(name) or ((RES / name).exists() and not out.check_owned(name)):
            continue
        w, h = size or (64, 64)
        stem = name.rsplit("/", 1)[-1].rsplit(".", 1)[0]
        base, _, state = stem.partition("-")
        if name.startswith("button/"):
            colour = next((c for k, c in BUTTON_COLOURS.items() if k in base), (0.45, 0.35, 0.6))
            out.put(name, button(w, h, colour, state or "normal"))
        elif stem.startswith("server_state_"):
            out.put(name, status_light(w, h, (0.3, 0.85, 0.3) if "smooth" in stem else (0.95, 0.55, 0.15)))
        elif "sector" in stem:
            out.put(name, sector(w, h))
        elif "/avatar/" in name and stem in by_id:
            out.put(name, portrait(by_id[stem], w, h))
        else:
            out.put(name, d.badge(name))
