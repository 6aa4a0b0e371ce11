"""The scavenger camp: locations, kinds of scavenging and the bonuses heroes bring, as given; and
soul_casket, which only the server reads."""

ORDER = 20

# The special source (hero_get_way id) of what the camp's chests give.
WAY_TREASURE = 7

LOCATION_KEYS = ["id", "name", "treasure_type", "icon", "offset", "scale", "base_time", "base_ice", "chest_rate",
                 "enemy_rate", "max_member"]
# id, name key, name, kinds, icon, offset, max_member
LOCATIONS = [
    (1, "128a1", "廢棄加油站", [1001, 1002, 1003], "gas", 25, 20),
    (2, "128a2", "槍械倉庫", list(range(2001, 2013)), "gun", 125, 9),
    (3, "128a4", "購物中心", [3002, 3003], "shop", 5, 10),
]

TYPE_KEYS = ["id", "name", "note", "product_type", "chest", "chest_num", "req_type", "req"]
# id, name key, name, product type, chest, chest counts, required level
TYPES = [
    (1001, "130a1001", "搜集汽油", 1, [60001001, 60001002, 60001003, 60001011], [10, 10, 10, 10], 14),
    (1002, "130a1002", "收集淨水", 2, [60001004, 60001005, 60001006, 60001013], [10, 10, 10, 10], 14),
    (1003, "130a1003", "拆解零件", 3, [40001015, 40001002, 40001001, 40001005], [3, 3, 3, 3, 3], 42),
    (2001, "130a2001", "搜查彈藥", 1, [20001002, 20001003, 20001012], [3, 3, 3], 14),
    (2002, "130a2002", "整理槍械", 2, [20001010, 20001019, 20001033], [3, 3, 3], 14),
    (2003, "130a2003", "清點護甲", 1, [20001025, 20001026, 20001036], [3, 3, 3], 14),
    (2004, "130a2004", "搜尋信物", 2, [60001002, 60001007, 60001008], [10, 10, 10], 14),
    (2005, "130a2005", "翻找箱櫃", 1, [60001001, 60001003, 60001004, 60001005], [10, 10, 10, 10], 26),
    (2006, "130a2006", "打開保險櫃", 2, [60001011, 60001013, 60001014], [10, 10, 10], 36),
    (2007, "130a2007", "拆卸武器", 1, [70001015, 70001016, 70001022, 70001017, 70001018], [10, 10, 10, 10, 10], 41),
    (2008, "130a2008", "搜索密室", 2, [60001012, 60001015, 70001014, 70001019], [10, 10, 10, 10], 56),
    (2009, "130a2009", "清理地下室", 1, [60001016, 60001017, 70001020, 70001021], [10, 10, 10, 10], 61),
    (2010, "130a2010", "突襲軍火庫", 2, [60001017, 70001023, 70001026], [10, 10, 10], 66),
    (2011, "130a2011", "探索指揮室", 1, [60001018, 70001024, 70001025], [10, 10, 10], 71),
    (2012, "130a2012", "奪取補給", 2, [60001018, 70001020, 70001027], [10, 10, 10], 76),
    (3002, "130a4002", "搜刮商店", 1, [60001016, 60001017, 60001018, 70001025, 70001026, 70001027],
     [10, 10, 10, 10, 10, 10], 65),
    (3003, "130a4003", "清點倉庫", 2, [60001011, 60001012, 60001013, 70001016, 70001018, 70001021],
     [10, 10, 10, 10, 10, 10], 75),
]

# id, text with one number, num
SKILLS = [
    (1, "每名英雄減少消耗%d冰塊", 1),
    (2, "拾荒金幣收益提升%d%%", 5),
    (3, "拾荒時間縮短%d秒", 1800),
    (4, "寶箱獲得機率提升%d%%", 5),
]

# Heroes of the soul casket: four of the first kind, fifteen of the second.
CASKET_FIRST = [10001018, 10001021, 10001030, 10001042]
CASKET_SECOND = [10001005, 10001009, 10001012, 10001015, 10001024, 10001027, 10001033, 10001036, 10001039,
                 10001045, 10001048, 10001051, 10001054, 10001057, 10001060]


def build(ctx):
    table = ctx.table("treasure_location", LOCATION_KEYS)
    for lid, key, name, kinds, icon, offset, members in LOCATIONS:
        table.add(id=lid, name=ctx.tr(key, name), treasure_type=kinds, icon=icon, offset=offset, scale=0.5,
                  base_time=36000, base_ice=10, chest_rate=20, enemy_rate=20, max_member=members)

    table = ctx.table("treasure_type", TYPE_KEYS)
    for tid, key, name, product, chest, counts, level in TYPES:
        for item in chest:
            ctx.link_item(item, special_drops=[WAY_TREASURE])
        table.add(id=tid, name=ctx.tr(key, name), note=name, product_type=product, chest=chest, chest_num=counts,
                  req_type=1, req=level)

    table = ctx.table("treasure_skill", ["id", "desc", "num"])
    for sid, text, num in SKILLS:
        table.add(id=sid, desc=ctx.tr("129a%d" % sid, text), num=num)

    table = ctx.table("soul_casket", ["id", "partner_id", "type", "roll_num", "num_rate", "weight"])
    n = 0
    for hero in CASKET_FIRST:
        n += 1
        table.add(id=n, partner_id=ctx.items.require(hero, "soul_casket"), type=1, roll_num=-1, num_rate=10000,
                  weight=910)
    for k, hero in enumerate(CASKET_SECOND):
        n += 1
        table.add(id=n, partner_id=ctx.items.require(hero, "soul_casket"), type=2, roll_num="3|5",
                  num_rate="5000|5000", weight=455 if k < 10 else 454)
