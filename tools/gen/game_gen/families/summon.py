"""Hero summons (summon, as given) with the pools they draw from, and the pools of the lucky draws
and the gold raffle."""

from battle_gen import ids

from ..pools import even_weights

ORDER = 40

KEYS = ["id", "backup", "dec", "name_pic", "summon_name", "cost_type", "summon_cost", "summon_item", "summon_num",
        "dropbox", "super_dropbox", "special_dropbox", "summon_reward", "rate_bottom", "rate_step", "summon_special",
        "is_reset", "max_num"]

PICS = "images/picture_text/summon/"
# id, label, card text, name picture, card word, cost type, prices, ticket, draws, pool, second pool,
# special pools, bonus item, rate step, special counts, reset, max
SUMMONS = [
    (1, "金幣招募", "消耗金幣招募英雄，每日有免費次數。", PICS + "normal_search_txt.png", "normal", 1, "0|10000|90000", 0,
     "1|1|10", "200001", 200002, "200005|210002|210005|200002|200002|200002", 50001002, 1444, "1|2|5|50|150|300", 0, 0),
    (2, "鑽石招募", "消耗鑽石招募英雄，十連必得稀有英雄。", PICS + "high_search_txt.png", "high", 2, "288|2590", 0, "1|10",
     "200003", 200004, "220001|200003|200003|220004|200003|200003|220007|200003|200003|220001|200003", 50001004, 2285,
     "|".join(str(n) for n in range(1, 12)), 0, 0),
    (3, "免費鑽石招募", "定時可免費進行一次鑽石招募。", PICS + "high_search_txt.png", "high", 2, "0", 0, "1", "200003",
     200004, "200006|200004|200004|200004|200004", 50001004, 77, "1|2|10|30|60", 0, 0),
    (4, "信物寶箱", "一次開啟六個英雄信物。", PICS + "appoint_search_txt.png", "special", 2, "400", 0, "6",
     "200007|200008|200009|200010|200011", 0, "0", 50001005, 42, "0", 1, 26),
    (5, "遠征招募", "遠征中招募英雄。", "", "", 0, "0", 0, "1", "200012", 200013, "0", 0, 27, "0", 0, 0),
    (6, "金幣十連券", "使用金幣十連券進行十連招募。", "", "", 8, "1", 50001017, "10", "200001", 200002, "0", 50001002, 50, "0", 0, 0),
    (7, "鑽石招募券", "使用鑽石招募券進行一次招募。", "", "", 8, "1", 50001019, "1", "200003", 200004, "0", 50001004, 50, "0", 0, 0),
    (8, "鑽石十連券", "使用鑽石十連券進行十連招募。", "", "", 8, "1", 50001020, "10", "200003", 200004, "0", 50001004, 50, "0", 0, 0),
    (9, "黃金寶藏派對", "花費鑽石抽取幸運獎勵。", "", "", 2, "100|450", 0, "1|5", "190002", 190001, "190001", 0, 0.2, "201", 1, 200),
    (10, "黃金寶藏派對二", "花費鑽石抽取幸運獎勵。", "", "", 2, "100|450", 0, "1|5", "190004", 190003, "190003", 0, 0.2, "201", 1, 200),
]

EXP_SMALL, EXP_MID, EXP_BIG, EXP_HUGE = 40001001, 40001002, 40001003, 40001004

# A new player's first hero and the hero the guide lends for the second campaign battle. That
# battle teaches aiming with the lent hero's big skill, which needs it to stand in front (the
# shortest reach is hero 1); and an own hero of its kind would keep it out of the team.
FIRST_HERO, GUIDE_LENT_HERO = 18, 4


def hero_ids(stars, roster):
    return [ids.hero(h.idx) for h in roster if h.star in stars]


def pool(ctx, pool_id, name, goods):
    """goods: (item, count, weight) with weights adding up to 10000."""
    ctx.pools.add(pool_id, name, [dict(item=i, num=n, weight=w) for i, n, w in goods])


def mixed(heroes, hero_share, fillers):
    """Heroes (one each) sharing hero_share of the 10000 evenly, fillers (item, count) the rest."""
    if not fillers:
        hero_share = 10000
    if not heroes:
        hero_share = 0
    out = [(h, 1, w) for h, w in zip(heroes, even_weights(len(heroes)) if heroes else [])]
    out = [(h, n, w * hero_share // 10000) for h, n, w in out]
    fill = [w * (10000 - hero_share) // 10000 for w in even_weights(len(fillers))] if fillers else []
    out += [(i, n, w) for (i, n), w in zip(fillers, fill)]
    # What the divisions leave over goes to the first entry.
    item, count, weight = out[0]
    out[0] = (item, count, weight + 10000 - sum(w for _, _, w in out))
    return out


def first_pull_heroes(stars, rows, roster, count):
    """The guide's first pulls: no front-row hero, nor the first or the lent hero again."""
    return [ids.hero(h.idx) for h in roster
            if h.star in stars and h.row in rows and h.idx not in (FIRST_HERO, GUIDE_LENT_HERO)][:count]


def summon_pools(ctx):
    roster = ctx.items.roster
    low, mid, high = hero_ids({1, 2}, roster), hero_ids({3}, roster), hero_ids({4, 5}, roster)
    stones_low = [(ids.stone(h.idx), 5) for h in roster if h.star <= 2][:10]
    pool(ctx, 200001, "金幣招募", mixed(low, 1500, stones_low + [(EXP_SMALL, 3), (EXP_MID, 1)]))
    pool(ctx, 200002, "金幣招募保底", mixed(low + mid[:5], 10000, []))
    pool(ctx, 200003, "鑽石招募", mixed(low + mid, 3000, [(ids.stone(h.idx), 10) for h in roster if h.star == 3][:10]
                                     + [(EXP_BIG, 2)]))
    pool(ctx, 200004, "鑽石招募保底", mixed(mid + high, 10000, []))
    pool(ctx, 200005, "金幣招募首抽", mixed(first_pull_heroes({1, 2}, {2}, roster, 3), 10000, []))
    pool(ctx, 200006, "免費鑽石首抽", mixed(first_pull_heroes({3}, {2, 3}, roster, 4), 10000, []))
    for k in range(5):
        stones = [(ids.stone(h.idx), 3) for h in roster[k * 19:(k + 1) * 19]]
        pool(ctx, 200007 + k, "信物寶箱%d" % (k + 1), mixed([], 0, stones))
    pool(ctx, 200012, "遠征招募", mixed(low, 2000, [(EXP_MID, 2), (EXP_BIG, 1)]))
    pool(ctx, 200013, "遠征招募保底", mixed(mid, 10000, []))
    for pid, heroes in ((210002, mid[:6]), (210005, mid[6:12] or mid[:6])):
        pool(ctx, pid, "金幣招募特殊%d" % pid, mixed(heroes, 10000, []))
    for pid, heroes in ((220001, high[:8]), (220004, high[8:16] or high[:8]), (220007, high)):
        pool(ctx, pid, "鑽石招募特殊%d" % pid, mixed(heroes, 10000, []))


def draw_pools(ctx):
    """Lucky draws (190001 to 190004) and the gold raffle (150001 to 150012, 151001)."""
    goods = [(EXP_MID, 5), (EXP_BIG, 2), (EXP_HUGE, 1), (40001018, 2), (50001013, 5), (40001012, 3)]
    for k in range(4):
        main = k % 2 == 1
        stones = [(ids.stone(1 + 20 * k + n), 5 if main else 10) for n in range(6)]
        pool(ctx, 190001 + k, "幸運抽獎%d" % (k + 1), mixed([], 0, (goods if main else goods[2:]) + stones))
    for k in range(12):
        pool(ctx, 150001 + k, "黃金轉盤%d" % (k + 1),
             mixed([], 0, [goods[k % len(goods)], goods[(k + 1) % len(goods)], (ids.stone(30 + k), 5)]))
    pool(ctx, 151001, "黃金轉盤大獎", mixed([], 0, [(ids.stone(h), 30) for h in (40, 41, 42)]))


def build(ctx):
    summon_pools(ctx)
    draw_pools(ctx)
    table = ctx.table("summon", KEYS)
    for (sid, label, text, pic, word, cost_type, cost, ticket, draws, main, second, special, reward, step, counts,
         reset, most) in SUMMONS:
        for p in str(main).split("|") + ([str(second)] if second else []) + \
                ([] if special == "0" else special.split("|")):
            ctx.pools.name(int(p), "summon %d" % sid)
        if ticket:
            ctx.items.require(ticket, "summon %d" % sid)
        table.add(id=sid, backup=label, dec=ctx.tr("113a%d" % sid, text), name_pic=pic,
                  summon_name=word, cost_type=cost_type, summon_cost=cost, summon_item=ticket, summon_num=draws,
                  dropbox=main, super_dropbox=second, special_dropbox=special, summon_reward=reward, rate_bottom=0,
                  rate_step=step, summon_special=counts, is_reset=reset, max_num=most)
