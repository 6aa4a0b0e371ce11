"""Gift bundles: any family adds the bundles it hands out and names the ones it refers to; the
gift table is written from here once every family has built."""

from .named import Named

KEYS = ["id", "desc", "items", "item_nums", "drops", "crystal", "mana", "energy", "vip_exp", "arena_coin",
        "march_coin", "lucky_coin", "friendship_coin", "summon_id", "summon_init_time", "equip", "exp", "badge",
        "soul", "vip", "ex_badge"]

AMOUNTS = ("crystal", "mana", "energy", "vip_exp", "arena_coin", "march_coin", "lucky_coin", "friendship_coin",
           "equip", "exp", "badge", "soul", "vip")


class Gifts(Named):
    KIND = "gifts"

    def __init__(self, catalog):
        super().__init__()
        self.catalog = catalog
        self.rows = {}

    def known(self, gid):
        return gid in self.rows

    def add(self, gid, desc, items=(), drops=(), ex_badge=None, **amounts):
        """items: (item id, count) pairs in display order; drops: pool ids; amounts by column name."""
        unknown = set(amounts) - set(AMOUNTS)
        if unknown:
            raise ValueError("gift %d: unknown amounts %s" % (gid, sorted(unknown)))
        for iid, count in items:
            self.catalog.require(iid, "gift %d" % gid)
            if count <= 0:
                raise ValueError("gift %d: item %d with count %s" % (gid, iid, count))
        if amounts.get("badge", 0) > 0 and ex_badge is None:
            ex_badge = 0  # the reader has no default for it, so a guild-coin bundle always carries one
        row = dict(id=gid, desc=desc, items=[i for i, _ in items] or [0], item_nums=[n for _, n in items] or [0],
                   drops=list(drops) or [0], summon_id=0, summon_init_time=0, ex_badge=ex_badge)
        for column in AMOUNTS:
            row[column] = amounts.get(column, 0)
        if gid in self.rows and self.rows[gid] != row:
            raise ValueError("gift %d is given twice with different contents" % gid)
        self.rows[gid] = row
        return gid

    def items(self, gid):
        return [i for i in self.rows[gid]["items"] if i]

    def write(self, ctx):
        if not self.rows:
            return
        table = ctx.table("gift", KEYS)
        for gid in sorted(self.rows):
            table.add(**self.rows[gid])
