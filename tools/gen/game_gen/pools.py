"""Draw pools of the dropbox table: any family adds its pools; entry ids are pool x 1000 + n and
a pool's weights add up to 10000."""

from .named import Named

KEYS = ["id", "name", "dropbox_id", "item_id", "item_num", "sell_type", "sell_price", "drop_rate", "roll_type"]

TOTAL_WEIGHT = 10000


def even_weights(n):
    """n weights adding up to 10000, the remainder on the first ones (910, 909, 909 ... for eleven)."""
    base, extra = divmod(TOTAL_WEIGHT, n)
    return [base + (1 if k < extra else 0) for k in range(n)]


class Pools(Named):
    KIND = "pools"

    def __init__(self, catalog):
        super().__init__()
        self.catalog = catalog
        self.pools = {}   # pool id -> (name, roll type, [entries])

    def known(self, pool_id):
        return pool_id in self.pools

    def add(self, pool_id, name, entries, roll_type=1):
        """entries: dicts with item, num (1), sell_type (0), sell_price (0) and weight."""
        if pool_id in self.pools:
            raise ValueError("pool %d added twice" % pool_id)
        if not entries or len(entries) > 999:
            raise ValueError("pool %d has %d entries" % (pool_id, len(entries)))
        total = sum(e["weight"] for e in entries)
        if total != TOTAL_WEIGHT:
            raise ValueError("pool %d: weights add up to %d" % (pool_id, total))
        for e in entries:
            self.catalog.require(e["item"], "pool %d" % pool_id)
        self.pools[pool_id] = (name, roll_type, entries)
        return pool_id

    def items(self, pool_id):
        return [e["item"] for e in self.pools[pool_id][2]]

    def write(self, ctx):
        if not self.pools:
            return
        table = ctx.table("dropbox", KEYS)
        for pool_id in sorted(self.pools):
            name, roll_type, entries = self.pools[pool_id]
            for n, e in enumerate(entries, 1):
                table.add(id=pool_id * 1000 + n, name=name, dropbox_id=pool_id, item_id=e["item"],
                          item_num=e.get("num", 1), sell_type=e.get("sell_type", 0),
                          sell_price=e.get("sell_price", 0), drop_rate=e["weight"], roll_type=roll_type)
