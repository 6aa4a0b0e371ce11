"""The shops: shop_config (codes 1 to 14), the slot tables that fill each shop from the draw pools,
the pools themselves, and refresh_cost, the price of the n-th use of the day of every priced
feature."""

from dataclasses import dataclass

from battle_gen import ids, items

from ..pools import even_weights

ORDER = 40

MANA, CRYSTAL, ARENA_COIN, MARCH_COIN, TOP_COIN, GUILD_COIN, BOSS_COIN, TEAM_COIN = 1, 2, 3, 4, 5, 6, 7, 9
# Special sources (hero_get_way ids) of the items a shop sells.
WAY_ARENA_SHOP, WAY_MARCH_SHOP, WAY_PEAK_SHOP, WAY_BOSS_SHOP, WAY_GUILD_SHOP = 1, 2, 3, 5, 8

CONFIG_KEYS = ["id", "name", "function_id", "is_team_shop", "shop_change_name", "slot_num", "refresh_type",
               "refresh_key", "refresh_time", "shop_table", "dialog_click", "click_sound", "dialog_special",
               "special_sound", "dialog_buy", "buy_sound", "dialog_sell_out", "sell_out_sound", "shop_image",
               "shop_icon", "shop_change", "team_dungeon_homologous_id", "is_alone", "is_unlimit"]


@dataclass
class Shop:
    code: int
    name: str
    function: int       # its function-open entry
    slots: int
    refresh_type: int   # currency of a paid refresh
    refresh_key: str    # its refresh_cost column
    times: list         # automatic refreshes, seconds of the day
    table: str          # its slot table
    picture: str
    icon: str
    voice: int          # number of its keeper's voice files
    chapter: int = 0    # guild chapter of a guild-dungeon shop
    keeper: str = ""
    rows: int = 8       # rows of its slot table


SHOPS = [
    Shop(1, "雜貨商店", 5, 6, CRYSTAL, "shop_cost", [32400, 43200, 64800, 75600], "shop_item", "common_shop",
         "common_icon", 1, keeper="老闆娘", rows=7),
    Shop(2, "競技場商店", 4, 12, ARENA_COIN, "arena_shop_cost", [75600], "arena_shop_item", "arena_shop", "arena_icon", 3,
         keeper="軍需官"),
    Shop(3, "遠征商店", 8, 12, MARCH_COIN, "crusade_shop_cost", [75600], "crusade_shop_item", "crusade_shop",
         "crusade_icon", 6, keeper="遠征隊長"),
    Shop(4, "地精商店", 20, 12, CRYSTAL, "goblin_shop_cost", [32400, 75600], "goblin_shop_item", "goblin_shop",
         "goblin_icon", 2, keeper="地精商人", rows=4),
    Shop(5, "黑市", 6, 12, CRYSTAL, "black_market_cost", [43200, 75600], "black_market_item", "black_shop",
         "black_icon", 4, keeper="黑市商人", rows=6),
    Shop(6, "巔峰商店", 16, 12, TOP_COIN, "top_shop_cost", [75600], "top_shop_item", "top_shop_image", "top_shop", 5,
         keeper="巔峰使者"),
    Shop(7, "首領商店", 32, 6, BOSS_COIN, "boss_shop_cost", [75600], "boss_shop_item", "boss_shop", "boss_icon", 7,
         keeper="獵人", rows=15),
] + [
    Shop(7 + k, "第%d章公會副本商店" % (6 + k), 15, 8 if (6 + k) in (7, 11) else 10, TEAM_COIN, "team_shop_cost", [75600],
         "team_shop%d" % (6 + k), "team_shop", "team_icon", 8, chapter=6 + k, keeper="副本商人", rows=1)
    for k in range(1, 7)
] + [
    Shop(14, "公會商店", 15, 12, GUILD_COIN, "guild_shop_cost", [75600], "guild_shop_item", "guild_shop", "guild_icon", 9,
         keeper="公會管家"),
]


def mana_price(tier, quality):
    return 50 * tier * tier + 100 * quality


def pool_entries(goods, sell_type, price):
    """goods: item ids; an even split of the pool's weight; price(item) gives each entry's price."""
    weights = even_weights(len(goods))
    return [dict(item=i, num=1, sell_type=sell_type, sell_price=price(i), weight=w) for i, w in zip(goods, weights)]


def general_pools(ctx):
    """100001 upward: the general shop by tier, equipment first (100001-100016), then recipes and
    fragments (100017-100032), then consumables (100033) and stones (100034)."""
    first = [items.equipment(1, 1, s) for s in range(1, 7)] + [items.equipment(1, 2, s) for s in range(1, 6)]
    prices = [52 + (350 - 52) * k // 10 for k in range(11)]
    ctx.pools.add(100001, "雜貨商店掉落庫1",
                  [dict(item=i, num=1, sell_type=MANA, sell_price=p, weight=w)
                   for i, p, w in zip(first, prices, even_weights(11))])
    ctx.pools.add(100002, "雜貨商店掉落庫2",
                  [dict(item=i, num=1, sell_type=MANA, sell_price=450, weight=w)
                   for i, w in zip([items.equipment(2, f, s) for f in (1, 2, 3) for s in range(1, 7)][:14],
                                   [718] + [714] * 13)])
    for n in range(3, 17):
        tier = min(11, 1 + n // 2)
        goods = [items.equipment(tier, f, s) for f in (1, 2, 3) for s in range(1, 7)][:12]
        ctx.pools.add(100000 + n, "雜貨商店掉落庫%d" % n,
                      pool_entries(goods, MANA, lambda i, t=tier: mana_price(t, 1)))
    for n in range(17, 33):
        tier = min(11, 1 + (n - 16) // 2)
        goods = [items.reel(items.equipment(tier, f, s)) for f in (1, 2, 3) for s in (1, 3, 5)] + \
                [items.reel_fragment(items.equipment(tier, f, s)) for f in (1, 2, 3) for s in (2, 4, 6)]
        ctx.pools.add(100000 + n, "雜貨商店掉落庫%d" % n, pool_entries(goods, MANA, lambda i, t=tier: 20 * t * t + 30))
    consumables = [40001001, 40001002, 40001003, 40001011, 40001012, 40001015, 40001016, 40001017, 50001013]
    ctx.pools.add(100033, "雜貨商店掉落庫33", pool_entries(consumables, MANA, lambda i: 300 + 20 * (i % 100)))
    stones = [ids.stone(h) for h in range(1, 21)]
    ctx.pools.add(100034, "雜貨商店掉落庫34", pool_entries(stones, CRYSTAL, lambda i: 60))


def currency_pools(ctx, first_pool, count, label, sell_type, goods_of, price, way):
    """count pools for one currency's shop; goods_of(k) gives pool k's items (k from 1)."""
    for k in range(1, count + 1):
        goods = goods_of(k)
        ctx.pools.add(first_pool + k - 1, "%s掉落庫%d" % (label, k), pool_entries(goods, sell_type, price))
        if way:
            for item in goods:
                if item // 1000 == 60001:
                    ctx.link_item(item, special_drops=[way])


def hero_stones(first, count):
    return [ids.stone(h) for h in range(first, first + count)]


def stone_price(base):
    return lambda item: base * (1 + (item % 1000) // 24)


def equipment_of(tier):
    return [items.equipment(tier, f, s) for f in (1, 2, 3) for s in range(1, 7)]


def shop_pools(ctx):
    general_pools(ctx)
    # The goblin shop and black market mix equipment, recipes and stones for mana.
    for k in range(1, 22):
        tier = min(11, 2 + k // 3)
        goods = equipment_of(tier)[k % 6::3][:4] + hero_stones(1 + (k * 4) % 90, 3)
        ctx.pools.add(110000 + k, "地精黑市掉落庫%d" % k,
                      pool_entries(goods, MANA, lambda i, t=tier: 5 * mana_price(t, 2)))
    currency_pools(ctx, 300001, 12, "競技場商店", ARENA_COIN,
                   lambda k: hero_stones(1 + (k - 1) * 7, 7) if k <= 10 else [40001047, 40001018, 40001005],
                   stone_price(50), WAY_ARENA_SHOP)
    currency_pools(ctx, 310001, 12, "遠征商店", MARCH_COIN,
                   lambda k: hero_stones(2 + (k - 1) * 7, 7) if k <= 10 else [40001041, 40001018, 40001004],
                   stone_price(40), WAY_MARCH_SHOP)
    currency_pools(ctx, 160001, 12, "巔峰商店", TOP_COIN,
                   lambda k: hero_stones(3 + (k - 1) * 7, 7) if k <= 10 else [40001047, 40001041],
                   stone_price(60), WAY_PEAK_SHOP)
    currency_pools(ctx, 170001, 6, "首領商店", BOSS_COIN,
                   lambda k: hero_stones(4 + (k - 1) * 12, 10) + [40001040], stone_price(80), WAY_BOSS_SHOP)
    currency_pools(ctx, 240001, 12, "公會商店", GUILD_COIN,
                   lambda k: hero_stones(5 + (k - 1) * 7, 7) if k <= 10 else [40001018, 40001005, 50001013],
                   stone_price(30), WAY_GUILD_SHOP)
    for shop in SHOPS:
        if not shop.chapter:
            continue
        for slot in range(1, shop.slots + 1):
            tier = min(11, shop.chapter - 2)
            goods = [items.reel(i) for i in equipment_of(tier)[slot - 1::shop.slots]] + [40001018]
            ctx.pools.add(230000 + shop.chapter * 100 + slot, "公會副本商店掉落庫%d-%d" % (shop.chapter, slot),
                          pool_entries(goods, TEAM_COIN, lambda i, t=tier: 20 * t))


def slot_tables(ctx):
    def write(name, slot_pools, rows):
        """slot_pools: per slot a list of (pool, weight)."""
        keys = ["id"]
        for s in range(1, len(slot_pools) + 1):
            keys += ["slot%d_drop" % s, "slot%d_rate" % s]
        table = ctx.table(name, keys)
        for row in range(1, rows + 1):
            cells = {"id": row}
            for s, pools in enumerate(slot_pools, 1):
                for pool, _ in pools:
                    ctx.pools.name(pool, "%s slot %d" % (name, s))
                cells["slot%d_drop" % s] = [p for p, _ in pools]
                cells["slot%d_rate" % s] = [w for _, w in pools]
            table.add(**cells)

    def single(first, count):
        return [[(first + s, 10000)] for s in range(count)]

    def mixed(pools, per_slot, slots, offset):
        out = []
        for s in range(slots):
            chosen = [pools[(s * 3 + offset + k) % len(pools)] for k in range(1 + (s + offset) % per_slot)]
            out.append(list(zip(chosen, even_weights(len(chosen)))))
        return out

    general = [[(100001 + s, 3300), (100017 + s, 1700), (100001 + s, 3300), (100017 + s, 1700)] for s in range(4)]
    write("shop_item", general + [[(100033, 10000)], [(100034, 10000)]], 7)
    write("arena_shop_item", single(300001, 12), 8)
    write("crusade_shop_item", single(310001, 12), 8)
    write("guild_shop_item", single(240001, 12), 8)
    write("top_shop_item", single(160001, 12), 8)
    write("boss_shop_item", single(170001, 6), 15)
    write("goblin_shop_item", mixed(list(range(110001, 110021)), 5, 12, 0), 4)
    write("black_market_item", mixed(list(range(110001, 110022)), 3, 12, 1), 6)
    raffle = list(range(150001, 150013)) + [151001]
    write("gold_raffle_item", mixed(raffle, 4, 10, 0), 1)
    for shop in SHOPS:
        if shop.chapter:
            write(shop.table, [[(230000 + shop.chapter * 100 + s, 10000)] for s in range(1, shop.slots + 1)], 1)


def config(ctx):
    table = ctx.table("shop_config", CONFIG_KEYS)
    for shop in SHOPS:
        voice = "sound/hero_sound/shop%d_sound%%d.mp3" % shop.voice
        folder = "windows/main_bottom/shop/"
        table.add(id=shop.code, name=ctx.tr("125a%d" % shop.code, shop.name), function_id=shop.function,
                  is_team_shop=1 if shop.chapter else 0,
                  shop_change_name=ctx.tr("125b%d" % shop.code, "前往%s" % shop.name), slot_num=shop.slots,
                  refresh_type=shop.refresh_type, refresh_key=shop.refresh_key, refresh_time=shop.times,
                  shop_table=shop.table,
                  dialog_click=ctx.tr("125c%d" % shop.code, "%s：歡迎光臨，隨便看看吧。|今天有新貨到喔。" % shop.keeper),
                  click_sound=[voice % 1, voice % 2], dialog_special=0, special_sound=0,
                  dialog_buy="謝謝惠顧！|歡迎下次再來。", buy_sound=[voice % 3, voice % 4],
                  dialog_sell_out="這件已經賣完了。|等下次補貨吧。", sell_out_sound=[voice % 5, voice % 6],
                  shop_image=folder + shop.picture + ".png", shop_icon=folder + shop.icon + ".png",
                  shop_change="windows/shop_window/shop_change/shop_%d.png" % shop.code,
                  team_dungeon_homologous_id=shop.chapter, is_alone=0, is_unlimit=0)


REFRESH_KEYS = ["id", "buy_energy_cost", "buy_mana_cost", "shop_cost", "arena_shop_cost", "crusade_shop_cost",
                "goblin_shop_cost", "black_market_cost", "buy_mana_ratio", "refresh_elite_cost", "buy_skill_cost",
                "buy_arena_cost", "treasure_buy_sp", "treasure_match_mana", "top_shop_cost", "boss_shop_cost",
                "buy_top_cost", "space_trip_shop_cost", "guild_shop_cost", "buy_boss_cost", "region_shop_cost",
                "skin_shop_cost", "incubus_buy_cost", "guild_battle_shop_cost", "buy_paradise_cost",
                "paradise_shop_cost", "skycity_hard_cost", "library_shop_cost", "guild_friend_shop_cost",
                "team_shop_cost", "supremacy_shop_cost", "buy_maze_reborn_cost"]

# The first seven use counts, as given; later counts follow each column's rule below.
FIRST_SEVEN = {
    "buy_energy_cost": [50, 50, 100, 100, 100, 100, 200],
    "buy_mana_cost": [10, 20, 20, 20, 40, 40, 40],
    "shop_cost": [50, 50, 100, 100, 100, 100, 200],
    "arena_shop_cost": [10, 10, 50, 50, 50, 100, 100],
    "crusade_shop_cost": [10, 10, 50, 50, 50, 100, 100],
    "top_shop_cost": [10, 10, 50, 50, 50, 100, 100],
    "boss_shop_cost": [10, 10, 50, 50, 50, 100, 100],
    "guild_shop_cost": [10, 10, 50, 50, 50, 100, 100],
    "goblin_shop_cost": [100, 100, 200, 200, 200, 300, 300],
    "black_market_cost": [100, 100, 300, 300, 300, 300, 300],
    "buy_mana_ratio": [1, 1.04, 1.04, 1.04, 1.3, 1.3, 1.3],
    "refresh_elite_cost": [20, 50, 50, 100, 100, 200, 200],
    "buy_skill_cost": [10, 20, 20, 40, 40, 100, 100],
    "buy_arena_cost": [50, 100, 200, 300, 400, 1000, 1000],
    "buy_top_cost": [50, 100, 200, 300, 400, 1000, 1000],
    "buy_boss_cost": [50, 100, 200, 300, 400, 500, 1000],
    "team_shop_cost": [0, 205, 410, 820, 1640, 3280, 6560],
}
# Columns no client path prices: the general shop's prices.
UNUSED_LIKE = {c: "shop_cost" for c in ("space_trip_shop_cost", "region_shop_cost", "skin_shop_cost",
                                        "incubus_buy_cost", "guild_battle_shop_cost", "buy_paradise_cost",
                                        "paradise_shop_cost", "skycity_hard_cost", "library_shop_cost",
                                        "guild_friend_shop_cost", "supremacy_shop_cost", "buy_maze_reborn_cost")}
# As many use counts as the largest daily allowance (golden-hand uses at VIP 15).
USE_COUNTS = 300


def later_price(column, n):
    """Beyond the seventh use: doubling every tenth use from the seventh's price, with a cap."""
    if column == "buy_mana_ratio":
        return 1.3 if n <= 20 else 1.5 if n <= 100 else 2
    if column == "team_shop_cost":
        return min(6560 * 2 ** (n - 7), 13120)
    seventh = FIRST_SEVEN[column][6]
    return min(seventh * 2 ** ((n - 7) // 10 + (1 if n > 10 else 0)), 20 * seventh)


def refresh_costs(ctx):
    table = ctx.table("refresh_cost", REFRESH_KEYS)
    for n in range(1, USE_COUNTS + 1):
        cells = {"id": n}
        for column in REFRESH_KEYS[1:]:
            source = UNUSED_LIKE.get(column, column)
            if column == "treasure_buy_sp":
                cells[column] = min(10 * n, 200)
            elif column == "treasure_match_mana":
                cells[column] = min(500 * n, 2000)
            elif n <= 7:
                cells[column] = FIRST_SEVEN[source][n - 1]
            else:
                cells[column] = later_price(source, n)
        table.add(**cells)


def build(ctx):
    shop_pools(ctx)
    slot_tables(ctx)
    config(ctx)
    refresh_costs(ctx)
