"""festivals: the new-year monster's tables (nianshou_*), the two lucky crystal boards with their
extra boxes, the red packet tiers and the time-limited hero packs (activity_time_limit_980)."""

ORDER = 60

TOKEN = 90010001  # the festival's own currency item


def progress_boxes(ctx):
    table = ctx.table("nianshou_rate_award", ["id", "rate_hp", "item_id", "item_num"])
    boxes = [
        ([50001009, 50001014, 50001001, 50001003], [4, 2, 5, 5]),
        ([TOKEN, 50001015, 50001002], [50, 2, 5]),
        ([TOKEN, 50001017, 50001006], [50, 1, 2]),
        ([TOKEN, 50001016, 50001004], [100, 2, 3]),
        ([TOKEN, 50001017, 50001007], [200, 1, 2]),
    ]
    for n, (items, counts) in enumerate(boxes, 1):
        for item in items:
            ctx.items.require(item, "nianshou_rate_award")
        table.add(id=n, rate_hp=20000000 * n, item_id=items, item_num=counts)


BUFFS = [
    (90001001, "挑戰中所選英雄造成的傷害提升5%", "傷害提升%d"),
    (90002001, "挑戰中所選英雄受到的傷害降低5%", "傷害降低%d"),
    (90003001, "挑戰中所選英雄的治療效果提升5%", "治療提升%d"),
]


def buffs(ctx):
    table = ctx.table("nianshou_buff_buy",
                      ["id", "buff_id", "gold_buy", "buy_limit", "attr_num", "attr_description", "attr_addition"])
    for n, (aura, text, plus) in enumerate(BUFFS, 1):
        table.add(id=n, buff_id=aura, gold_buy=10, buy_limit=20, attr_num=5, attr_description=text, attr_addition=plus)


def rank_rewards(ctx):
    table = ctx.table("nianshou_rank_award", ["id", "range", "item_id", "item_num"])
    ranges = [1, 2, 3, 4, 5, 6, 10, 20, 50, 100, 9999]
    counts = [700, 650, 600, 500, 400, 250, 200, 100, 0, 0, 0]
    for n, (last, count) in enumerate(zip(ranges, counts), 1):
        table.add(id=n, range=last, item_id=TOKEN, item_num=count)


# (prize item, count, limit, cost); item 0 pays 20 crystals.
EXCHANGES = [(40001047, 80, 1, 800), (40001047, 15, 20, 200), (80010007, 1, 1, 500), (0, 0, 20, 20),
             (50001007, 1, 2, 500), (50001006, 1, 5, 150), (50001003, 1, 10, 25), (50001005, 1, 5, 250),
             (50001004, 1, 10, 60), (50001002, 1, 20, 15), (50001016, 1, 5, 25), (50001015, 1, 5, 15),
             (50001014, 1, 5, 5), (50001010, 1, 10, 15), (50001009, 1, 20, 8), (50001008, 1, 50, 2)]


def exchanges(ctx):
    table = ctx.table("nianshou_award_exchange", ["id", "award_item_id", "award_item_num", "award_gold",
                                                  "exchange_num_limit", "exchange_item_id", "exchange_item_num"])
    for n, (item, count, limit, cost) in enumerate(EXCHANGES, 1):
        if item:
            ctx.items.require(item, "nianshou_award_exchange")
        table.add(id=n, award_item_id=item, award_item_num=count, award_gold=0 if item else 20,
                  exchange_num_limit=limit, exchange_item_id=TOKEN, exchange_item_num=cost)


# The ring of a board: cells 1-5 along y 0, 6-8 along x 4, 9-12 back along y 3, 13-14 up x 0.
RING = [(0, 0), (1, 0), (2, 0), (3, 0), (4, 0), (4, 1), (4, 2), (4, 3), (3, 3), (2, 3), (1, 3), (0, 3), (0, 2),
        (0, 1)]
BOARDS = {
    "activity_gold_indiana": [(10001042, 1), (10001014, 1), (20001100, 1), (20001072, 1), (50001011, 1),
                              (50001014, 5), (50001005, 2), (20001030, 1), (50001007, 2), (50001016, 5),
                              (50001004, 5), (50001010, 1), (10001021, 1), (10001031, 1)],
    "activity_gold_indiana_new": [(10001048, 1), (10001027, 1), (20001097, 1), (20001065, 1), (50001011, 1),
                                  (50001014, 5), (50001005, 2), (20001034, 1), (50001007, 2), (50001016, 5),
                                  (50001004, 5), (50001010, 1), (10001007, 1), (10001011, 1)],
}
RAFFLES = [6, 12, 24, 48, 72, 144]


def lucky_boards(ctx):
    for name, cells in BOARDS.items():
        table = ctx.table(name, ["id", "item_id", "name", "item_numb", "is_valua", "x", "y"])
        for n, ((item, count), (x, y)) in enumerate(zip(cells, RING), 1):
            ctx.items.require(item, name)
            table.add(id=n, item_id=item, name=item_name(ctx, item), item_numb=count, is_valua=1 if n == 1 else 0,
                      x=x, y=y)
    boxes = ctx.table("activity_gold_indiana_gift", ["id", "raffle_times", "item_id", "gift_id", "item_numb"])
    for n, times in enumerate(RAFFLES, 1):
        gift = ctx.gifts.add(90006000 + n, "幸運轉盤%d次寶箱" % times, items=[(40001003, n), (40001017, n)],
                             crystal=20 * n)
        ctx.gifts.name(gift, "activity_gold_indiana_gift")
        boxes.add(id=n, raffle_times=times, item_id=50001019, gift_id=gift, item_numb=1)


def item_name(ctx, item):
    """The designers' plain name of a prize (the board shows the item table's own name)."""
    return ctx.items.rows[item]["original_name"]


def red_packets(ctx):
    table = ctx.table("activity_redpackets", ["id", "amount", "pac_amount", "pac_money", "pac_min"])
    tiers = [(300, 5, 60, 5), (600, 10, 200, 5), (1200, 10, 500, 5), (3000, 15, 800, 10), (6000, 10, 1500, 10)]
    for n, (amount, shares, money, least) in enumerate(tiers, 1):
        table.add(id=n, amount=amount, pac_amount=shares, pac_money=money, pac_min=least)


PACK_HEROES = [10001035, 10001038, 10001040, 10001044, 10001005, 10001009, 10001013, 10001037, 10001016, 10001017,
               10001036, 10001045, 10001046]
# Drawing offsets (pos_x, pos_y) of the rows that have one.
PACK_OFFSETS = {1: -35, 2: -10, 3: 50, 4: -5, 6: -35, 11: 20, 12: 40}
FIRST_PACK_CHARGE, FIRST_PACK_GIFT = 90001001, 90011049


def time_limited_packs(ctx):
    table = ctx.table("activity_time_limit_980", ["id", "name", "gift_id", "charge_id", "hero_id",
                                                  "main_hero_head_path", "scale", "pos_x", "pos_y"])
    for n, hero in enumerate(PACK_HEROES, 1):
        ctx.items.require(hero, "activity_time_limit_980")
        gift = ctx.gifts.name(FIRST_PACK_GIFT + n - 1, "activity_time_limit_980")
        offset = PACK_OFFSETS.get(n)
        table.add(id=n, name="%s禮包" % ctx.items.hero_name(hero), gift_id=gift, charge_id=FIRST_PACK_CHARGE + n - 1,
                  hero_id=hero, main_hero_head_path="windows\\main_building\\main\\%d.png" % hero, scale="",
                  pos_x="" if offset is None else 0, pos_y="" if offset is None else offset)


def build(ctx):
    progress_boxes(ctx)
    buffs(ctx)
    rank_rewards(ctx)
    exchanges(ctx)
    lucky_boards(ctx)
    red_packets(ctx)
    time_limited_packs(ctx)
