#!/usr/bin/env python3
"""Writes the rule-shaped data tables into src/data/tables and merges the translations.

Run from anywhere: python3 tools/tables/gen_tables.py [--check]
--check writes nothing and fails when a checked-in file differs from what would be written.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import achievements  # noqa: E402
import assets  # noqa: E402
import chat  # noqa: E402
import march_stages  # noqa: E402
import messages  # noqa: E402
import prefixes  # noqa: E402
import settings  # noqa: E402
import story_texts  # noqa: E402
import table_writer  # noqa: E402
import translations  # noqa: E402
import windows  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "src", "data", "tables")


def all_tables():
    tables = {}
    for module in (settings, windows, assets, messages, prefixes, story_texts, achievements, march_stages, chat):
        tables.update(module.tables())
    rows = translations.merge(os.path.join(HERE, "translations"), [("messages.py", messages.translations())])
    tables["translation_zh_tw"] = (["name", "translation"], rows)
    return tables


def main(argv):
    check = "--check" in argv
    try:
        tables = all_tables()
    except translations.DuplicateKey as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    os.makedirs(OUT, exist_ok=True)
    stale = []
    for name, (keys, rows) in sorted(tables.items()):
        if check:
            path = os.path.join(OUT, name + ".json")
            current = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            if current != table_writer.render(keys, rows):
                stale.append(name)
        else:
            table_writer.write(OUT, name, keys, rows)
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    if not check:
        print(f"wrote {len(tables)} tables to {os.path.relpath(OUT, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
