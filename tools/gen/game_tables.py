#!/usr/bin/env python3
"""Writes the game's economy, progression, campaign and side-mode tables under src/data/tables/
and their texts into tools/tables/translations/game.tsv, then merges the translations.

Each table family is a module of game_gen/families/ (found by name, run in the order its ORDER
gives); the designer lists live in tools/gen/game/. The output is checked in, so a build never
runs this.

    python3 tools/gen/game_tables.py            # rewrite the tables
    python3 tools/gen/game_tables.py --check    # exit 1 when the files differ
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tables"))

from game_gen import build  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    ctx = build.run()
    changed = ctx.out.write(check=args.check)
    if args.check:
        if changed:
            print("out of date:", ", ".join(changed))
            return 1
        return 0
    # The texts reach translation_zh_tw only through the merge.
    import gen_tables
    return gen_tables.main([])


if __name__ == "__main__":
    sys.exit(main())
