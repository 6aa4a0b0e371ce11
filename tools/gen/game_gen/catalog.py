"""The item table as the battle generator writes it, read in memory so that gifts, pools and
shops can check what they name."""

from battle_gen import common, content, heroes, ids, items


class Catalog:
    def __init__(self):
        scratch = common.Output()
        self.roster = heroes.load_roster()
        table = items.build(scratch, content.Content(), self.roster, links={})
        keys = table.keys
        self.rows = {}
        self.order = []
        for cells in table.rows:
            row = dict(zip(keys, cells))
            iid = int(row["id"])
            self.rows[iid] = row
            self.order.append(iid)

    def has(self, iid):
        return iid in self.rows

    def require(self, iid, where):
        if iid not in self.rows:
            raise ValueError("%s names item %s, which the item table lacks" % (where, iid))
        return iid

    def number(self, iid, column):
        return float(self.rows[iid][column] or 0)

    def of_type(self, item_type):
        return [i for i in self.order if int(self.rows[i]["type"]) == item_type]

    def is_hero(self, iid):
        return int(self.rows[iid]["type"]) == items.ITEM_TYPE["HERO"]

    def heroes(self):
        return self.of_type(items.ITEM_TYPE["HERO"])

    def hero_name(self, hero_id):
        return self.roster[hero_id - ids.hero(1)].name
