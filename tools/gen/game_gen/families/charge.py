"""What is sold for real money: the recharge products (charge), the gift packs (giftbag) with
their bundles, the first-charge and fan-page bundles, and the crystal extras of daily_consume."""

from battle_gen import ids, items

ORDER = 30

PRODUCT = "com.plumvale.ruinfall."
# The special source (hero_get_way id) of what the first-charge bundles give.
WAY_FIRST_CHARGE = 6

CHARGE_KEYS = ["charge_id", "name", "charge", "diamond", "first_extra_diamond", "extra_diamond", "month_card", "icon",
               "ios_product_id", "first_recommend", "recommend"]
# charge_id, price, crystals, first extra, extra, month card, icon class, first recommend, recommend
CHARGES = [
    (80001001, 150, 250, 0, 0, 1, "month_card", 1, 1),
    (80001002, 3000, 6000, 6000, 1280, 0, "class_6", 1, 1),
    (80001003, 1500, 3000, 3000, 528, 0, "class_5", 1, 1),
    (80001004, 600, 1200, 1200, 128, 0, "class_4", 1, 0),
    (80001005, 300, 600, 600, 50, 0, "class_3", 1, 0),
    (80001006, 150, 300, 300, 20, 0, "class_2", 1, 0),
    (80001007, 30, 60, 60, 0, 0, "class_1", 1, 0),
]

GIFTBAG_KEYS = ["charge_id", "name", "type", "charge", "original_charge", "diamond", "condition", "start", "time",
                "require_charge", "next_charge", "total_value", "icon", "title", "ios_product_id", "gift_id",
                "recommend", "is_open", "charge_view"]

VIP_PACK_PRICES = [3000, 2000, 1500, 1000, 600, 500, 400, 300, 150, 60, 30]
# The heroes of the thirteen hero packs.
PACK_HEROES = [5, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42]
FESTIVAL_PRICES = [150, 500, 1000, 150, 500, 1000, 500, 500, 500]

DAILY_CONSUME = [
    (1, "點金手十倍收益", 50, 1, 10),
    (2, "立即附魔150點", 20, 1, 150),
    (3, "體能測試額外挑戰", 20, 1, 1),
    (4, "魔法測試額外挑戰", 20, 1, 1),
    (5, "生化試煉額外挑戰", 20, 1, 1),
    (6, "玫瑰試煉額外挑戰", 20, 1, 1),
    (7, "總部試煉額外挑戰", 20, 1, 1),
    (8, "天空之城一額外挑戰", 20, 1, 1),
    (9, "天空之城二額外挑戰", 20, 1, 1),
    (10, "天空之城三額外挑戰", 20, 1, 1),
]

EXP_SMALL, EXP_MID, EXP_BIG, EXP_HUGE, EXP_LEGEND = 40001001, 40001002, 40001003, 40001004, 40001005
ENERGY_DRINK, CANNED_FOOD, RATION = 40001011, 40001012, 40001013
SWEEP = 50001013
GEAR, CIRCUIT, CORE = 40001016, 40001017, 40001018
HERO_STONE_BOX = 50001121


def first_charge_gifts(ctx):
    hero = ids.hero(5)
    ctx.gifts.add(90001001, "首充禮包一", items=[(hero, 1), (EXP_BIG, 5), (CANNED_FOOD, 5), (SWEEP, 10),
                                                 (items.equipment(2, 1, 1), 1)], mana=1000000)
    ctx.gifts.add(90001002, "首充禮包二", items=[(ids.stone(5), 30), (EXP_HUGE, 5), (RATION, 5), (SWEEP, 20),
                                                 (CORE, 5)], mana=2000000)
    for gift in (90001001, 90001002):
        for item in ctx.gifts.items(gift):
            if not ctx.items.is_hero(item):
                ctx.link_item(item, special_drops=[WAY_FIRST_CHARGE])
    for n in range(1, 11):
        ctx.gifts.add(90001002 + n, "粉絲專頁按讚%d" % (n * 10), items=[(EXP_MID, n), (ENERGY_DRINK, n)],
                      crystal=10 * n)


def charges(ctx):
    table = ctx.table("charge", CHARGE_KEYS)
    for cid, price, crystals, first, extra, month, icon, first_rec, rec in CHARGES:
        name = "%d鑽石月卡" % crystals if month else "%d鑽石" % crystals
        table.add(charge_id=cid, name=name, charge=price, diamond=crystals, first_extra_diamond=first,
                  extra_diamond=extra, month_card=month, icon="images/icon/vip/%s.png" % icon,
                  ios_product_id=PRODUCT + ("30day" if month else "%dd" % crystals), first_recommend=first_rec,
                  recommend=rec)


def giftbags(ctx):
    table = ctx.table("giftbag", GIFTBAG_KEYS)

    def add(cid, name, price, original, crystals, condition, total, icon, gift, recommend, is_open):
        table.add(charge_id=cid, name=name, type=1, charge=price, original_charge=original, diamond=crystals,
                  condition=condition, start="", time="", require_charge="", next_charge="", total_value=total,
                  icon=icon, title="", ios_product_id=PRODUCT + "%de" % price, gift_id=ctx.gifts.name(gift, "giftbag"),
                  recommend=recommend, is_open=is_open, charge_view=0)

    for n, price in enumerate(VIP_PACK_PRICES):
        gift = 90011079 + n
        tier = len(VIP_PACK_PRICES) - n  # the dearest pack carries the most
        ctx.gifts.add(gift, "VIP禮包%d" % price,
                      items=[(EXP_LEGEND, tier), (CORE, tier), (SWEEP, 10 * tier), (HERO_STONE_BOX, 1)],
                      crystal=2 * price, mana=20000 * tier)
        add(80002001 + n, "%d元超值禮包" % price, price, 2 * price, 2 * price, "1:1", 1999 - n,
            "images/icon/vip/class_%d.png" % (n % 5 + 1), gift, 1 if n < 2 else "", 0)
    ctx.gifts.add(90011090, "一元禮包", items=[(EXP_MID, 5), (ENERGY_DRINK, 2)], crystal=50)
    add(80002012, "一元禮包", 1, 0, 50, "6:1027", 1984, "", 90011090, "", 1)
    for n, h in enumerate(PACK_HEROES):
        gift = 90011049 + n
        ctx.gifts.add(gift, "英雄禮包%d" % (n + 1), items=[(ids.hero(h), 1), (ids.stone(h), 20), (EXP_BIG, 10)],
                      crystal=200)
        add(90001001 + n, "%s禮包" % ctx.items.hero_name(ids.hero(h)), 500, 0, 1000, "6:1021",
            1988 if n == 0 else 1998, "", gift, "", 1)
    for n, price in enumerate(FESTIVAL_PRICES):
        gift = 90021001 + n
        size = price // 150
        ctx.gifts.add(gift, "節日禮包%d" % (n + 1), items=[(EXP_BIG, size), (GEAR, 2 * size), (RATION, size)],
                      crystal=price)
        total = [1987, 1986, 1985][n % 3] if n < 6 else [1984, 1983, 1982][n - 6]
        add(90002001 + n, "節日禮包%d" % (n + 1), price, 0, 2 * price, "6:1023", total, "", gift, "", 1)


def build(ctx):
    first_charge_gifts(ctx)
    charges(ctx)
    giftbags(ctx)
    table = ctx.table("daily_consume", ["id", "name", "cost", "num", "value"])
    for cid, name, cost, num, value in DAILY_CONSUME:
        table.add(id=cid, name=name, cost=cost, num=num, value=value)
