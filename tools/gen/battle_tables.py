#!/usr/bin/env python3
"""Writes the battle tables under src/data/tables/ and their translation rows.

The designer lists live in tools/gen/battle/; everything else (hero kits,
equipment ladders, monster waves, growth curves) is derived in battle_gen/ so
that a balance change is a one-line edit and a rerun. The output is checked
in, so a build never runs this.

    python3 tools/gen/battle_tables.py            # rewrite the tables
    python3 tools/gen/battle_tables.py --check    # exit 1 when the files differ
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from battle_gen import (attributes, buffs, common, content, heroes, items, models,  # noqa: E402
                        monsters, skill_tables, skills, states)
from game_gen import build as game_build  # noqa: E402


def build():
    out = common.Output()
    c = content.Content()
    attributes.build(out)
    roster = heroes.load_roster()
    buffs.define(c)
    states.define(c)
    kits = skills.Kits(c, roster)
    monster_set = monsters.MonsterSet(c, kits, roster)
    models.define(c, roster, kits, monster_set)
    items.build(out, c, roster, game_build.item_links())
    heroes.build(out, c, roster, kits, None)
    monster_set.write(out)
    models.write(out, c)
    skill_tables.write(out, c, kits)
    buffs.write(out, c)
    states.write(out, c)
    for key, text in c.translations.items():
        out.tr(key, text)
    check(c, monster_set)
    return out


def check(c, monster_set):
    """Catches broken references while designing; the data check repeats these."""
    for sid, row in c.skills.items():
        for part in common.cell(row.get("buff")).split("|"):
            if part:
                c.need_buff(int(part))
        for part in common.cell(row.get("state")).split("|"):
            if part:
                c.need_state(int(part))
    for bid, row in c.buffs.items():
        for table, key in ((c.buff_attr, "buff_attr"), (c.buff_state, "buff_state"), (c.buff_hp_mp, "buff_hp_mp"),
                           (c.buff_shield, "buff_shield"), (c.buff_view, "buff_view")):
            if row[key] and row[key] not in table:
                raise ValueError("buff %d names missing %s %s" % (bid, key, row[key]))
    for sid, row in c.states.items():
        if row["skill"] and row["skill"] not in c.skills:
            raise ValueError("state %d names missing skill %s" % (sid, row["skill"]))
    looked = {s for s, _m, _l in c.skill_models}
    missing = [s for s in c.skills if s not in looked]
    if missing:
        raise ValueError("skills without a look: %s" % missing[:10])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    out = build()
    changed = out.write(check=args.check)
    if args.check and changed:
        print("out of date:", ", ".join(changed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
