#!/usr/bin/env python3
"""Writes stand-in pictures for the items the campaign's drop boxes give (images/icon/items/<id>.png,
the item table's `icon`), so a battle's drops show a picture inside their quality frame. The
shape tells the kind (equipment a shield, recipe a scroll, stone a gem, fragment a shard, anything
else a disc); the colour is the quality's, shaded by the id so neighbours differ. Pictures that
already exist are kept.

Run from the repository root:
    python3 res/tools/make_drop_icon_art.py
"""
import json
import zlib
from pathlib import Path

from make_sample_art import RES, canvas, write_png

TABLES = RES.parent / "src" / "data" / "tables"
SIZE = 80
QUALITY = {1: (225, 225, 225), 2: (60, 190, 70), 3: (60, 150, 230), 4: (180, 70, 225), 5: (250, 150, 30),
           6: (225, 50, 50)}
OUTLINE = (40, 30, 20, 255)


def rows(name):
    table = json.loads((TABLES / f"{name}.json").read_text())
    keys = table["keys"]
    return [dict(zip(keys, row)) for row in table["rows"]]


def shade(colour, item_id):
    # The same id always gets the same shade.
    f = 0.75 + (zlib.crc32(item_id.encode()) % 50) / 100
    return tuple(min(255, int(c * f)) for c in colour) + (255,)


def inside(kind, x, y):
    """Whether (x, y), in -1..1 with y down, lies in the kind's shape."""
    if kind == 1:  # a shield: flat top, pointed bottom
        return abs(x) <= 0.8 and y >= -0.85 and (y <= 0.2 or abs(x) <= (0.95 - y) * 1.07)
    if kind == 2:  # a rolled scroll
        return abs(x) <= 0.6 and abs(y) <= 0.85 or (abs(y) >= 0.7 and abs(y) <= 0.95 and abs(x) <= 0.75)
    if kind == 3:  # a cut gem
        return abs(x) + abs(y) * 0.8 <= 0.85
    if kind in (4, 5, 6):  # a shard
        return y <= 0.85 and abs(x) <= (y + 0.9) * 0.45
    return x * x + y * y <= 0.75


def icon(kind, colour):
    img = canvas(SIZE, SIZE)
    for py in range(SIZE):
        for px in range(SIZE):
            x, y = (px + 0.5) / SIZE * 2 - 1, (py + 0.5) / SIZE * 2 - 1
            if not inside(kind, x, y):
                continue
            edge = any(not inside(kind, x + dx, y + dy) for dx, dy in ((0.06, 0), (-0.06, 0), (0, 0.06), (0, -0.06)))
            # Lit from the top left.
            light = 1.15 - 0.3 * (x + y + 2) / 4
            img[py][px] = OUTLINE if edge else tuple(min(255, int(c * light)) for c in colour[:3]) + (255,)
    return img


def main():
    items = {row["id"]: row for row in rows("item")}
    dropped = sorted({row["item_id"] for row in rows("campaign_dropbox")})
    written = 0
    for item_id in dropped:
        item = items.get(item_id)
        if not item or not item.get("icon"):
            continue
        path = RES / item["icon"]
        if path.exists():
            continue
        try:
            kind, quality = int(item["type"]), int(item["quality"])
        except ValueError:
            kind, quality = 0, 1
        path.parent.mkdir(parents=True, exist_ok=True)
        write_png(path, SIZE, SIZE, icon(kind, shade(QUALITY.get(quality, QUALITY[1]), item_id)))
        written += 1
    print(f"{written} item pictures written")


if __name__ == "__main__":
    main()
