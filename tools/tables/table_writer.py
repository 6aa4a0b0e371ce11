"""Writes a data table file: {"keys": [...], "rows": [[...], ...]} with one row per line."""

import json
import os


def _line(cells):
    for c in cells:
        if not isinstance(c, str):
            raise TypeError(f"cell {c!r} is not text")
    return json.dumps(cells, ensure_ascii=False, separators=(", ", ": "))


def render(keys, rows):
    out = ['{"keys": ' + _line(keys) + ",", '"rows": [']
    out.append(",\n".join(_line(r) for r in rows))
    out.append("]}")
    return "\n".join(out) + "\n"


def write(out_dir, name, keys, rows):
    for i, r in enumerate(rows, 1):
        if len(r) < len(keys):
            raise ValueError(f"{name}: row {i} has {len(r)} cells for {len(keys)} keys")
    path = os.path.join(out_dir, name + ".json")
    text = render(keys, rows)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return path
