"""The item table: hero rows, hero stones, the equipment ladder with its
recipes and recipe fragments, and the consumables of the designer list."""

from . import common, ids

# Item kinds: the numbers of the app's ItemType (hero rows carry -1).
ITEM_TYPE = dict(HERO=-1, EQUIPMENT=1, REEL=2, STONE=3, BOOK_FRAGMENT=4, REEL_FRAGMENT=5, EQUIPMENT_FRAGMENT=6,
                 CONSUMABLES=11, INSCRIPTION=12, PET_EQUIP=13, PET_STONE=14)

KEYS = ["id", "name", "original_name", "desc1", "desc2", "type", "use_type", "level", "sub_type",
        "level_visible", "attr_ids", "attr_values", "fumo", "fumo_value1", "fumo_value2", "fumo_value3",
        "fumo_value4", "fumo_value5", "fumo_mana", "compose", "compose_num", "compose_item", "item_num",
        "compose_mana", "mana", "price_mana", "energy", "moneng", "exp", "map", "stack", "quality", "icon",
        "transparent_icon", "small_icon", "partner_id", "special_drops", "gifts", "one_in_more"]

TIERS = 11            # one equipment tier per hero quality colour
FLAVOURS = (1, 2, 3)  # the wearer's main attribute
SLOTS = 6
TIER_QUALITY = [1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5]
TIER_LEVEL = [1, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80]
SLOT_NAMES = ["武器", "護甲", "頭盔", "飾品", "靴子", "徽章"]
TIER_NAMES = ["破舊", "簡易", "改良", "堅固", "精良", "強化", "軍用", "特製", "精英", "傳說", "神話"]
FLAVOUR_NAMES = {1: "重型", 2: "科技", 3: "輕型"}


def equipment(tier, flavour, slot):
    return 20001000 + (tier - 1) * 18 + (flavour - 1) * 6 + slot


def reel(item):
    return item + 10000000


def reel_fragment(item):
    return item + 50000000


def equipment_attrs(tier, flavour, slot):
    """Attribute ids and values an equipment item grants when worn."""
    t = tier
    if slot == 1:
        return ([6], [10 * t]) if flavour == 2 else ([5], [6 * t])
    if slot == 2:
        return [7, 4], [3 * t, 40 * t]
    if slot == 3:
        return [8, 4], [3 * t, 30 * t]
    if slot == 4:
        return [flavour], [4 * t]
    if slot == 5:
        return {1: ([4], [60 * t]), 2: ([10], [4 * t]), 3: ([9], [4 * t])}[flavour]
    return [1, 2, 3], [2 * t, 2 * t, 2 * t]


def hero_equipment(flavour, color):
    return [equipment(color, flavour, s) for s in range(1, SLOTS + 1)]


def blank_row(iid):
    return dict(id=iid, type=0, use_type=1, level=0, sub_type=0, level_visible=0, attr_ids="0", attr_values="0",
                fumo="0", fumo_value1="", fumo_value2="", fumo_value3="", fumo_value4="", fumo_value5="",
                fumo_mana=0, compose="0", compose_num="0", compose_item=0, item_num=0, compose_mana=0, mana=0,
                price_mana=0, energy=0, moneng=0, exp=0, map="0", stack=9999, quality=1,
                icon="images/icon/items/%d.png" % iid, transparent_icon="", small_icon="", partner_id=0,
                special_drops="", gifts="0", one_in_more="0")


# Cells that other tables decide: drop stages, special sources and the gifts of pick-one boxes.
LINKED = ("map", "special_drops", "gifts", "one_in_more")


class _LinkedTable:
    """Writes item rows with the cells the game tables give them."""

    def __init__(self, table, links):
        self.table = table
        self.links = links
        self.used = set()

    def add(self, **row):
        link = self.links.get(row["id"])
        if link:
            self.used.add(row["id"])
            for column in LINKED:
                if link.get(column):
                    row[column] = link[column]
        self.table.add(**row)


def build(out, content, roster, links):
    """links: item id -> {column: list} for the LINKED columns (the game tables' generator)."""
    t = _LinkedTable(out.table("item", KEYS), links)
    tr = content.tr

    def texts(row, name, desc1, desc2):
        iid = row["id"]
        row["name"] = tr("103a%d" % iid, name)
        row["desc1"] = tr("103b%d" % iid, desc1)
        row["desc2"] = tr("103c%d" % iid, desc2)
        row["original_name"] = name

    # Hero rows first, so award lists can name heroes by the same ids.
    for hero in roster:
        hid = ids.hero(hero.idx)
        row = {k: "" for k in KEYS}
        row.update(id=hid, type=ITEM_TYPE["HERO"], icon="images/avatars/%d.png" % hid)
        for k in ("use_type", "level", "sub_type", "level_visible", "fumo_mana", "compose_item", "item_num",
                  "compose_mana", "mana", "price_mana", "energy", "moneng", "exp", "stack", "quality",
                  "partner_id"):
            row[k] = 0
        texts(row, hero.name, hero.epithet, "英雄：%s。" % hero.name)
        t.add(**row)

    for hero in roster:
        sid = ids.stone(hero.idx)
        row = blank_row(sid)
        row.update(type=ITEM_TYPE["STONE"], quality=min(5, hero.star + 1), partner_id=ids.hero(hero.idx),
                   mana=100 * hero.star)
        texts(row, "%s的信物" % hero.name, "集齊可招募或升星英雄%s。" % hero.name,
              "%s留下的信物，可用於招募和升星。" % hero.name)
        t.add(**row)

    for tier in range(1, TIERS + 1):
        for flavour in FLAVOURS:
            for slot in range(1, SLOTS + 1):
                iid = equipment(tier, flavour, slot)
                attr_ids, values = equipment_attrs(tier, flavour, slot)
                row = blank_row(iid)
                quality = TIER_QUALITY[tier - 1]
                row.update(type=ITEM_TYPE["EQUIPMENT"], level=TIER_LEVEL[tier - 1], quality=quality, stack=99,
                           attr_ids=attr_ids, attr_values=values, mana=20 * tier * tier, moneng=5 * tier)
                if tier >= 4:
                    needs = [tier * 25 * k for k in range(1, 6)]
                    row["fumo"] = needs
                    for level in range(1, 6):
                        row["fumo_value%d" % level] = [max(1, v // 10) for v in values]
                    row["fumo_mana"] = 10
                if tier == 1:
                    row.update(compose=[reel(iid)], compose_num=[1], compose_mana=100)
                else:
                    row.update(compose=[reel(iid), equipment(tier - 1, flavour, slot)], compose_num=[1, 1],
                               compose_mana=100 * tier * tier)
                name = "%s%s%s" % (TIER_NAMES[tier - 1], FLAVOUR_NAMES[flavour], SLOT_NAMES[slot - 1])
                texts(row, name, "英雄裝備", "可由配方合成的%s。" % SLOT_NAMES[slot - 1])
                t.add(**row)
                r = blank_row(reel(iid))
                r.update(type=ITEM_TYPE["REEL"], quality=quality, compose=[reel_fragment(iid)], compose_num=[10],
                         compose_mana=50 * tier, mana=10 * tier, moneng=3 * tier)
                texts(r, "%s配方" % name, "合成%s所需的配方" % name, "集齊配方碎片可合成。")
                t.add(**r)
                f = blank_row(reel_fragment(iid))
                f.update(type=ITEM_TYPE["REEL_FRAGMENT"], quality=quality, mana=tier, moneng=tier)
                texts(f, "%s配方碎片" % name, "集齊10個可合成配方", "配方的碎片。")
                t.add(**f)

    for row_ in common.read_tsv("consumables.tsv"):
        iid, name, desc, quality, exp, energy, moneng, mana, stack, sub_type = row_
        row = blank_row(int(iid))
        row.update(type=ITEM_TYPE["CONSUMABLES"], quality=int(quality), exp=int(exp), energy=int(energy),
                   moneng=int(moneng), mana=int(mana), stack=int(stack), sub_type=int(sub_type))
        texts(row, name, desc, desc)
        t.add(**row)
    unused = set(links) - t.used
    if unused:
        raise ValueError("links name items the table lacks: %s" % sorted(unused)[:10])
    return t.table
