"""The mission book's activity bar, the fill that runs along its dark track, and the digits of the
day's activity points (the bitmap font "vip")."""
from . import draw as d
from .extras import bar

# Seven segments per digit: top, upper right, lower right, bottom, lower left, upper left, middle.
SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg", "6": "acdefg",
            "7": "abc", "8": "abcdefg", "9": "abcdfg"}
CELL_W, CELL_H = 30, 44


def digits_font(name, colour):
    w, h, t = 24, 38, 6
    boxes = {"a": (0, 0, w, t), "d": (0, h - t, w, t), "g": (0, h // 2 - t // 2, w, t),
             "f": (0, 0, t, h // 2 + 1), "b": (w - t, 0, t, h // 2 + 1),
             "e": (0, h // 2, t, h // 2), "c": (w - t, h // 2, t, h // 2)}
    chars = sorted(SEGMENTS)
    surf, ctx = d.canvas(CELL_W * len(chars), CELL_H)
    ctx.set_source_rgb(*colour)
    lines = [f'info face="{name}" size=44 bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=1 '
             'padding=0,0,0,0 spacing=0,0',
             f"common lineHeight=48 base=44 scaleW={CELL_W * len(chars)} scaleH={CELL_H} pages=1 packed=0",
             f'page id=0 file="{name}_0.png"', f"chars count={len(chars)}"]
    for i, ch in enumerate(chars):
        for s in SEGMENTS[ch]:
            x, y, bw, bh = boxes[s]
            ctx.rectangle(i * CELL_W + 3 + x, 3 + y, bw, bh)
        lines.append(f"char id={ord(ch)} x={i * CELL_W} y=0 width={CELL_W} height={CELL_H} xoffset=0 yoffset=2 "
                     f"xadvance={CELL_W + 2} page=0 chnl=15")
    ctx.fill()
    return "\n".join(lines) + "\n", d.png(surf)


def make(tables, out):
    out.put("windows/main_bottom/mission_window/progress.png", bar(560, 22, (0.98, 0.74, 0.25), (0.75, 0.45, 0.1)))
    text, picture = digits_font("vip", (0.98, 0.82, 0.35))
    out.put("fonts/vip.fnt", text)
    out.put("fonts/vip_0.png", picture)
