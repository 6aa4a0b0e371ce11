"""Shared helpers: cell formatting, the table writer and the designer lists."""

import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
LISTS = os.path.join(ROOT, "tools", "gen", "battle")
TABLES = os.path.join(ROOT, "src", "data", "tables")
TRANSLATIONS = os.path.join(ROOT, "tools", "tables", "translations", "battle.tsv")

# Logic frames per second.
FPS = 30


def cell(value):
    """Every cell is text; numbers are written the shortest exact way."""
    if value is None:
        return ""
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        value = round(value, 6)
        if value == int(value):
            return str(int(value))
        return ("%.6f" % value).rstrip("0").rstrip(".")
    if isinstance(value, (list, tuple)):
        return "|".join(cell(v) for v in value)
    return str(value)


def read_tsv(name, lists=LISTS):
    rows = []
    with open(os.path.join(lists, name), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            rows.append(line.split("\t"))
    return rows


class Table:
    def __init__(self, name, keys):
        self.name = name
        self.keys = list(keys)
        self.rows = []
        self.ids = set()

    def add(self, **cells):
        unknown = set(cells) - set(self.keys)
        if unknown:
            raise ValueError("%s: unknown columns %s" % (self.name, sorted(unknown)))
        key = cells.get(self.keys[0])
        if self.keys[0] != "skill_id":
            if key in self.ids:
                raise ValueError("%s: id %s twice" % (self.name, key))
            self.ids.add(key)
        self.rows.append([cell(cells.get(k)) for k in self.keys])

    def text(self):
        lines = ['{"keys": ' + json.dumps(self.keys, ensure_ascii=False) + ",", ' "rows": [']
        body = [json.dumps(r, ensure_ascii=False) for r in self.rows]
        lines.append(",\n".join(body))
        lines.append("]}")
        return "\n".join(lines) + "\n"


class Output:
    def __init__(self, translations=TRANSLATIONS):
        self.tables = {}
        self.translations = {}
        self.translations_path = translations

    def table(self, name, keys):
        t = Table(name, keys)
        self.tables[name] = t
        return t

    def tr(self, key, text):
        """Registers a translated cell and gives back its key."""
        if key in self.translations and self.translations[key] != text:
            raise ValueError("translation %s given twice" % key)
        self.translations[key] = text
        return key

    def write(self, check=False):
        changed = []
        files = {os.path.join(TABLES, n + ".json"): t.text() for n, t in self.tables.items()}
        tsv = "".join("%s\t%s\n" % (k, v.replace("\t", " ").replace("\n", "|"))
                      for k, v in sorted(self.translations.items()))
        files[self.translations_path] = tsv
        for path, text in sorted(files.items()):
            old = None
            if os.path.exists(path):
                with open(path, encoding="utf-8") as f:
                    old = f.read()
            if old == text:
                continue
            changed.append(os.path.relpath(path, ROOT))
            if not check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
        return changed
