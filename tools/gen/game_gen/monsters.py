"""The monster table as the battle generator wrote it, for the waves the battles field."""

import json
import os

from battle_gen import common

PAWN_CLASSES = ("monster", "summon", "pawn")


class Monsters:
    def __init__(self):
        path = os.path.join(common.TABLES, "monster.json")
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        keys = doc["keys"]
        self.rows = {int(r[0]): dict(zip(keys, r)) for r in doc["rows"]}

    def require(self, mid, where):
        if mid not in self.rows:
            raise ValueError("%s names monster %s, which the monster table lacks" % (where, mid))
        return mid

    def is_boss(self, mid):
        return self.rows[mid]["class_name"] not in PAWN_CLASSES

    def level(self, mid):
        return int(float(self.rows[mid]["level"] or 1))

    def star(self, mid):
        return int(float(self.rows[mid].get("star") or 1))

    def color(self, mid):
        return int(float(self.rows[mid].get("color") or 1))
