"""python3 -m game_art [--check] [--only NAME,...], run from res/tools.

Without --check, writes every file that differs. With --check, writes nothing and exits 1 when a
file is out of date or missing."""
import argparse
import sys
import time

from . import (achievements, base, camp, city, controls, effects, extras, figures, items, places, practice, shops, sounds,
               update_screen)
from . import city_life
from . import building_windows
from . import enchant
from . import boss_bars
from . import march
from . import charge
from . import activities
from . import hero_effects
from . import mission_bars
from . import test_battle
from . import helicopter_strike
from . import arena
from . import guild
from . import chat
from . import peak
from . import mail
from . import ranks
from . import social
from . import red_packets
from . import player_card
from . import festivals
from . import new_year
from . import battle_lose

# Controls come last: they draw what the layouts name and no other maker has drawn.
MAKERS = [("sounds", sounds.make), ("figures", figures.make), ("items", items.make), ("effects", effects.make),
          ("ranks", ranks.make), ("places", places.make), ("city", city.make), ("extras", extras.make), ("shops", shops.make),
          ("practice", practice.make), ("achievements", achievements.make),
          ("enchant", enchant.make),
          ("boss_bars", boss_bars.make),
          ("city_life", city_life.make),
          ("building_windows", building_windows.make),
          ("camp", camp.make),
          ("march", march.make),
          ("charge", charge.make),
          ("activities", activities.make),
          ("hero_effects", hero_effects.make),
          ("mission_bars", mission_bars.make),
          ("test_battle", test_battle.make),
          ("helicopter_strike", helicopter_strike.make),
          ("arena", arena.make),
          ("guild", guild.make),
          ("chat", chat.make),
          ("peak", peak.make),
          ("mail", mail.make),
          ("social", social.make),
          ("red_packets", red_packets.make),
          ("player_card", player_card.make),
          ("festivals", festivals.make),
          ("new_year", new_year.make),
          ("battle_lose", battle_lose.make),
          ("controls", controls.make), ("update_screen", update_screen.make)]


def main(argv=None):
    ap = argparse.ArgumentParser(prog="game_art")
    ap.add_argument("--check", action="store_true", help="report stale files, write nothing")
    ap.add_argument("--only", default="", help="comma-separated makers to run")
    ap.add_argument("--tables", default=str(base.TABLES), help="folder of the data tables")
    ap.add_argument("--res", default=str(base.RES), help="resource folder to write or check")
    args = ap.parse_args(argv)
    only = {n for n in args.only.split(",") if n}
    unknown = only - {n for n, _ in MAKERS}
    if unknown:
        ap.error("no maker " + ", ".join(sorted(unknown)))
    tables = base.Tables(args.tables)
    out = base.Output(check=args.check, root=args.res)
    for name, make in MAKERS:
        if only and name not in only:
            continue
        start = time.monotonic()
        before = len(out.files)
        make(tables, out)
        print(f"game_art: {name}: {len(out.files) - before} files, {time.monotonic() - start:.1f} s")
    if not only:
        out.finish()
    print(f"game_art: {len(out.files)} files, {out.total_bytes() / 1024:.0f} KiB")
    if out.stale:
        for rel in out.stale[:50]:
            print(f"game_art: out of date: {rel}", file=sys.stderr)
        if len(out.stale) > 50:
            print(f"game_art: ... and {len(out.stale) - 50} more", file=sys.stderr)
        print("game_art: run `python3 -m game_art` in res/tools to regenerate", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
