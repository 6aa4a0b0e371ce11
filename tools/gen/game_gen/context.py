"""What the table families share while they build: the tables, the texts, the gift bundles and
draw pools any family may add, the item cells other tables decide, and the item catalogue."""

import os

from battle_gen import common

from . import battles, catalog, gifts, monsters, pools, stages

ROOT = common.ROOT
LISTS = os.path.join(ROOT, "tools", "gen", "game")
TRANSLATIONS = os.path.join(ROOT, "tools", "tables", "translations", "game.tsv")


def read_list(name):
    """A designer list of tools/gen/game/: tab-separated cells, '#' lines and blank lines skipped."""
    return common.read_tsv(name, LISTS)


class Context:
    def __init__(self):
        self.out = common.Output(TRANSLATIONS)
        self.items = catalog.Catalog()
        self.gifts = gifts.Gifts(self.items)
        self.pools = pools.Pools(self.items)
        self.monsters = monsters.Monsters()
        self.battles = battles.Battles(self.monsters)
        self.stages = stages.Stages()
        # item id -> {"map": [stage ids], "special_drops": [way ids], "gifts": [...], "one_in_more": [...]}
        self.item_links = {}
        self._finishers = []

    def table(self, name, keys):
        if name in self.out.tables:
            raise ValueError("table %s is written twice" % name)
        return self.out.table(name, keys)

    def tr(self, key, text):
        """Registers a translated cell's text and gives back its key."""
        return self.out.tr(key, text)

    def link_item(self, item_id, **cells):
        """Adds drop stages or special sources to an item, or sets its box gifts."""
        self.items.require(item_id, "item links")
        entry = self.item_links.setdefault(item_id, {})
        for column, values in cells.items():
            if column in ("map", "special_drops"):
                have = entry.setdefault(column, [])
                have.extend(v for v in values if v not in have)
            elif column in ("gifts", "one_in_more"):
                if column in entry and entry[column] != list(values):
                    raise ValueError("item %d: %s given twice" % (item_id, column))
                entry[column] = list(values)
            else:
                raise ValueError("item %d: no linked column %s" % (item_id, column))

    def after(self, finisher):
        """Runs the callable once every family has built (the gift and pool tables use it)."""
        self._finishers.append(finisher)

    def finish(self):
        for f in self._finishers:
            f(self)
        self.gifts.check_named()
        self.pools.check_named()
