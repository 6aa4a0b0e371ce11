"""Who looks how: heroes by class, rarity and id; monsters by family."""
import re

from .base import seed_of

HERO_CLASSES = {"1": "guard", "2": "blade", "3": "gunner"}
# Monster families by the folder their model lives in.
FAMILIES = {
    "monster_01": "walker", "monster_02": "runner", "monster_03": "walker", "monster_04": "giant",
    "monster_05": "spitter", "monster_06": "bloater", "monster_07": "screamer", "monster_08": "raider",
    "monster_09": "brute", "monster_10": "raider", "monster_11": "spitter", "monster_12": "crow",
    "monster_13": "dog", "monster_14": "giant", "monster_15": "vehicle", "monster_16": "screamer",
    "monster_17": "brute", "monster_18": "raider", "monster_19": "screamer", "monster_20": "bloater",
}
BOSS_FOLDERS = re.compile(r"^(boss_|nianshou)")


class Look:
    def __init__(self, model_id, name, kind, family, rarity, seed, boss=False):
        self.model_id = model_id
        self.name = name
        self.kind = kind  # "hero" or "monster"
        self.family = family  # hero class or monster family
        self.rarity = rarity
        self.seed = seed
        self.boss = boss

    @property
    def char(self):
        return self.name[:1]


def folder_of(json_path):
    parts = json_path.replace("\\", "/").split("/")
    return parts[1] if len(parts) > 2 else parts[-1].rsplit(".", 1)[0]


def looks(tables):
    """model id -> Look, for every row of the model table."""
    heroes = {r["id"]: r for r in tables.rows("partner")}
    rarity = {}
    for item in tables.rows("item"):
        if item["type"] == "3" and item["partner_id"] not in ("", "0"):
            rarity[item["partner_id"]] = int(item["quality"] or 0)
    out = {}
    for row in tables.rows("model"):
        mid = row["id"]
        folder = folder_of(row["json"])
        hero = heroes.get(mid)
        if hero:
            name = tables.text(hero["name"]) or hero["name2"] or row["name"]
            out[mid] = Look(mid, name, "hero", HERO_CLASSES.get(hero["type"], "blade"), rarity.get(mid, 3),
                            seed_of("hero", mid))
        else:
            boss = bool(BOSS_FOLDERS.match(folder)) or float(row["model_scale"] or 0.45) >= 0.6
            family = FAMILIES.get(folder, "giant" if boss else "walker")
            out[mid] = Look(mid, row["name"], "monster", family, 5 if boss else 0, seed_of("monster", folder), boss)
    return out
