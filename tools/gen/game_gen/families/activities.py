"""activities: the activity registry (activity, prefix 132) and the reward tables of the activity
pages (activity_week ... activity_cleanjs_gift; activity_facebook_like has prefix 134), with the
gifts those tables name.

The texts of activities 1001 to 1008 and of the fan-page rows stand in
tools/tables/translations/activity.tsv; the rest are registered here."""

ORDER = 60

KEYS = ["id", "name", "table_class_name", "gift", "days", "cut-off_time", "ratio", "desc", "icon", "res", "is_show",
        "seque", "level_req", "is_extension"]

# id: (table_class_name, gift, days, cut-off_time, ratio, res, is_show, seque, level_req, is_extension);
# None leaves a cell empty.
ACTIVITIES = {
    1001: ("0", 90001001, -1, -1, 0, "0", 0, 1, 1, None),
    1002: ("ActivitySevenLoginTable", None, -1, 7, None, None, None, None, 1, None),
    1003: ("ActivityLevelUpTable", None, -1, 7, None, None, None, None, 1, None),
    1004: ("ActivityNewLevUpTable", None, -1, None, None, None, None, None, 1, None),
    1005: (None, None, 3, None, 2, None, None, None, None, None),
    1006: (None, None, 3, None, 2, None, None, None, None, None),
    1007: (None, None, 2, None, 2, None, None, None, None, None),
    1008: (None, -1, -1, 0, 0, "windows/main_bottom/activity/1008/dianzan.csb", 1, None, None, None),
    1009: (None, 90001002, -1, 0, 0, None, 0, 2, 1, None),
    1010: ("ActivityFundTable", None, -1, -1, 0, "windows/main_bottom/activity/1010/fund.csb", None, None, None, None),
    1011: (None, None, -1, -1, None, None, None, None, None, None),
    1012: ("ActivityChargeTable", None, 3, 3, 0, None, None, None, None, None),
    1013: (None, None, 3, None, 2, None, None, None, None, None),
    1014: (None, None, 1, None, 2, None, None, None, None, None),
    1015: (None, None, 2, None, 2, None, None, None, None, None),
    1016: (None, None, 2, None, 2, None, None, None, None, None),
    1017: (None, None, 3, None, 2, None, None, None, None, None),
    1018: (None, None, 2, None, None, None, None, None, None, None),
    1019: (None, None, 2, None, 2, None, None, None, None, None),
    1020: (None, None, 2, None, 2, None, None, None, None, None),
    1021: (None, None, 1, None, None, None, None, None, None, None),
    1022: ("ActivityChristmasLoginTable", None, 3, None, None, None, None, None, 1, None),
    1023: (None, None, 3, None, None, None, None, None, None, None),
    1024: ("ActivityConsumeTable", None, 3, None, None, "windows/main_bottom/activity/1024/coin.csb", None, None, None,
           None),
    1025: ("ActivityChargeTable", None, 7, None, None, "windows/main_bottom/activity/1025/charge.csb", None, None, None,
           1),
    1027: (None, None, 5, None, None, None, None, None, None, None),
    1028: (None, None, 15, None, 2, None, None, None, None, None),
    1029: (None, None, 1, None, 2, None, None, None, None, None),
    1030: (None, None, 7, None, None, None, None, None, None, None),
    1031: (None, None, 7, None, None, None, 1, None, None, None),
    1032: ("ActivityChargeNewTable", None, 7, None, None, None, None, None, None, None),
    1033: ("ActivityDailyChargeNewTable", None, 7, None, None, None, None, None, None, None),
    1034: (None, None, 7, None, None, None, None, None, 20, None),
    1035: (None, None, 7, None, None, None, None, None, None, None),
    1036: ("ActivitySignInTable", None, 5, None, None, None, None, None, 1, None),
    # The right column's bags: rows of their own, so that no page of the activities window shares them.
    1050: (None, None, 3, None, None, None, 0, None, None, None),
    1051: (None, None, 1, None, None, None, 0, None, None, None),
}

# Titles and descriptions of the activities after 1008 ("|" breaks a line).
TEXTS = {
    1009: ("首充返利", "首次儲值後|再領一份額外的返利獎勵！"),
    1010: ("成長基金", "購買成長基金後，指揮官每達到指定等級|都能領取大量鑽石。|等級越高，返還越多！"),
    1011: ("每日轉盤", "每天選擇一個寶箱，|倍率越高，獎勵越豐厚。"),
    1012: ("儲值大回饋", "活動期間累計儲值達到指定額度|即可領取對應的獎勵。"),
    1013: ("經驗翻倍", "活動期間，戰鬥獲得的英雄經驗翻倍！"),
    1014: ("鑽石翻倍", "活動期間，關卡掉落的鑽石翻倍！"),
    1015: ("遠征翻倍", "活動期間，生存之路的獎勵翻倍！"),
    1016: ("年獸來襲", "年獸來襲！全服指揮官一同討伐，|依照傷害與治療排名領取獎勵。"),
    1017: ("寵物狂歡", "活動期間，寵物相關的掉落翻倍！"),
    1018: ("寵物禮包特賣", "活動期間，寵物禮包限時特價。"),
    1019: ("積分兌換", "參加活動累積積分，|兌換珍貴的道具。"),
    1020: ("紅包派對", "儲值即可發送紅包，|與公會夥伴一同分享。"),
    1021: ("小月卡", "購買小月卡，每天領取鑽石。"),
    1022: ("節日登入", "節日期間每天登入|即可領取節日獎勵。"),
    1023: ("英雄碎片回饋", "活動期間召喚英雄|額外獲得英雄碎片。"),
    1024: ("消費大回饋", "活動期間累計消費鑽石達到指定額度|即可領取對應的獎勵。"),
    1025: ("連續儲值", "連續五天每天儲值達標，|即可開啟最終大獎！"),
    1027: ("限時英雄禮包", "限時販售的英雄禮包，|錯過就要再等下一次！"),
    1028: ("尊榮週禮", "尊榮玩家每週可領取專屬禮包。"),
    1029: ("煙火大會", "活動期間施放煙火|即可領取獎勵。"),
    1030: ("單身派對", "單身派對開始了！|參加活動贏取豐富獎勵。"),
    1031: ("雙十一狂歡", "雙十一限時優惠，|多種禮包等你來拿。"),
    1032: ("儲值狂歡", "活動期間累計儲值達到指定額度|即可領取對應的獎勵。"),
    1033: ("每日累儲", "當天累計儲值達到指定額度|即可領取對應的獎勵。"),
    1034: ("櫻花祭", "櫻花盛開的季節，|參加活動領取櫻花禮物。"),
    1035: ("櫻花儲值", "櫻花祭期間儲值|可額外獲得櫻花獎勵。"),
    1036: ("每日簽到", "每天簽到領取獎勵。"),
    1050: ("聖誕禮包", "節日期間限時出售的聖誕禮包。"),
    1051: ("單筆儲值禮包", "活動期間單筆儲值即可領取禮包。"),
}

SAKURA_ICON = "images/icon/activity/sakura_gift.png"
EXP_SMALL, EXP_MID, EXP_BIG, EXP_HUGE, EXP_LEGEND = 40001001, 40001002, 40001003, 40001004, 40001005
ENERGY_DRINK, CANNED_FOOD, RATION = 40001011, 40001012, 40001013
GEAR, CIRCUIT, CORE = 40001016, 40001017, 40001018
SWEEP = 50001013
WEEK_KEY, SAKURA_KEY = 50001047, 50001107

# The fan page's like thresholds; their gifts (90001003 on) come with the first-charge family.
LIKES = [1000, 3000, 6000, 12000, 18000, 20000] + list(range(25000, 75001, 5000)) + [100000]
FAN_GIFT = 90001003
OWN_FAN_GIFTS = 10  # 90001003 to 90001012 are given by the charge family


def add_gift(ctx, gid, desc, where, **contents):
    ctx.gifts.add(gid, desc, **contents)
    return ctx.gifts.name(gid, where)


def activity(ctx):
    table = ctx.table("activity", KEYS)
    for aid, (cls, gift, days, cut, ratio, res, shown, seque, level, ext) in sorted(ACTIVITIES.items()):
        if aid in TEXTS:
            ctx.tr("132a%d" % aid, TEXTS[aid][0])
            ctx.tr("132b%d" % aid, TEXTS[aid][1])
        if gift and gift > 0:
            ctx.gifts.name(gift, "activity %d" % aid)
        table.add(id=aid, name="132a%d" % aid, table_class_name=cls, gift=gift, days=days, **{"cut-off_time": cut},
                  ratio=ratio, desc="132b%d" % aid, icon="0" if aid == 1001 else "", res=res, is_show=shown,
                  seque=seque, level_req=level, is_extension=ext)


LOGIN_KEYS = ["id", "name", "gift", "gift_tip", "gift_icon", "glow_item"]


def login_days(ctx):
    week = ctx.table("activity_week", LOGIN_KEYS)
    for day in range(1, 8):
        glow = {5: SAKURA_KEY, 7: WEEK_KEY}.get(day)
        contents = dict(items=[(EXP_MID, day), (ENERGY_DRINK, 2)] + ([(glow, 1)] if glow else []),
                        crystal=20 * day, mana=10000 * day)
        gift = add_gift(ctx, 90001035 + day, "七日登入第%d天" % day, "activity_week", **contents)
        week.add(id=day, name="第%d天" % day, gift=gift, gift_tip="登入第%d天即可領取" % day, gift_icon=SAKURA_ICON,
                 glow_item=glow)
    festival = ctx.table("activity_christmas_signin", LOGIN_KEYS)
    for day in range(1, 6):
        gift = add_gift(ctx, 90040000 + day, "節日登入第%d天" % day, "activity_christmas_signin",
                        items=[(CANNED_FOOD, day), (GEAR, 2 * day)], crystal=30 * day)
        festival.add(id=day, name="節日第%d天" % day, gift=gift, gift_tip="節日期間每天登入即可領取節日禮物",
                     gift_icon="", glow_item="")
    sign_in = ctx.table("activity_sign_in", LOGIN_KEYS)
    for day in range(1, 8):
        gift = add_gift(ctx, 90042000 + day, "每日簽到第%d天" % day, "activity_sign_in",
                        items=[(EXP_SMALL, 2 * day), (SWEEP, day)], mana=5000 * day)
        sign_in.add(id=day, name="簽到第%d天" % day, gift=gift, gift_tip="簽到第%d天的獎勵" % day, gift_icon="",
                    glow_item="")


def level_tables(ctx):
    levelup = ctx.table("activity_levelup", ["id", "name", "level", "gift", "des"])
    for n, level in enumerate([37, 40, 43]):
        hero = [10001020, 10001025, 10001030][n]
        gift = add_gift(ctx, 90001028 + n, "七日衝級%d級" % level, "activity_levelup",
                        items=[(hero, 1), (EXP_HUGE, 3)], crystal=100)
        levelup.add(id=n + 1, name="指揮官等級達到%d級" % level, level=level, gift=gift,
                    des="獲得英雄%s" % ctx.items.hero_name(hero))
    new = ctx.table("activity_new_levelup", ["id", "name", "level", "gift", "gift_desc", "icon"])
    for n, level in enumerate([10, 20, 30, 40, 50]):
        gift = add_gift(ctx, 90001031 + n, "升級禮包%d級" % level, "activity_new_levelup",
                        items=[(EXP_MID + min(n, 3), 2 + n), (CANNED_FOOD, 2)], crystal=50 * (n + 1))
        new.add(id=n + 1, name="%d級禮包" % level, level=level, gift=gift, gift_desc="",
                icon="" if n == 0 else SAKURA_ICON)
    fund = ctx.table("activity_fund", ["id", "name", "level", "gift"])
    for n, level in enumerate(range(15, 76, 10)):
        gift = add_gift(ctx, 90001021 + n, "成長基金%d級" % level, "activity_fund", crystal=300 + 100 * n)
        fund.add(id=n + 1, name="等級達到%d級" % level, level=level, gift=gift)


CHARGE_KEYS = ["id", "name", "recharge", "gift", "gift_operation", "gift_operation_card_nums",
               "gift_operation_stone_nums", "default_partner"]
CHARGE = [(980, 1, 0, 10001037), (1980, 0, 30, 0), (3280, 0, 40, 0), (7980, 0, 50, 0), (16800, 0, 60, 0),
          (26800, 0, 70, 0)]
CHARGE_NEW = [(300, 1, 0, 10001023), (980, 1, 0, 10001030), (1980, 1, 0, 10001044), (3280, 0, 50, 10001044),
              (7980, 0, 80, 10001044), (16800, 0, 120, 10001044), (32800, 1, 0, 10001032)]


def charge_tiers(ctx, name, tiers, first_gift, first_operation):
    table = ctx.table(name, CHARGE_KEYS)
    for n, (recharge, cards, stones, partner) in enumerate(tiers):
        size = n + 1
        gift = add_gift(ctx, first_gift + n, "儲值%d鑽石" % recharge, name,
                        items=[(EXP_BIG, 2 * size), (CORE, size)], crystal=recharge // 10, mana=20000 * size)
        operation = add_gift(ctx, first_operation + n, "儲值%d鑽石（加碼）" % recharge, name,
                             items=[(CIRCUIT, 2 * size)], mana=10000 * size)
        table.add(id=size, name="累計儲值%d鑽石" % recharge, recharge=recharge, gift=gift, gift_operation=operation,
                  gift_operation_card_nums=cards, gift_operation_stone_nums=stones, default_partner=partner)


# The tiers the activities model lights its marks by, one per reward row of the run: the server-wide
# recharge (1032, one per row of activity_charge_new) by the server's paying players and the VIP
# level; the hero stone feedback (1023, three days) by day, total charge and level; the sakura
# recharge (1035) by the amount charged.
SERVER_CHARGE = [(1, 0), (3, 0), (5, 1), (10, 1), (20, 2), (50, 3), (100, 4)]
STONE = [(1, 1, 300, 10), (2, 2, 980, 15), (3, 3, 1980, 20)]
SAKURA_CHARGE = [300, 980, 1980, 3280, 6480]


def mark_tiers(ctx):
    assert len(SERVER_CHARGE) == len(CHARGE_NEW)
    server = ctx.table("activity_server_charge", ["id", "num", "vip"])
    for n, (players, vip) in enumerate(SERVER_CHARGE):
        server.add(id=n + 1, num=players, vip=vip)
    stone = ctx.table("activity_stone", ["id", "day_min", "day_max", "recharge", "level"])
    for n, (first, last, recharge, level) in enumerate(STONE):
        stone.add(id=n + 1, day_min=first, day_max=last, recharge=recharge, level=level)
    sakura = ctx.table("activity_sakura_charge", ["id", "recharge"])
    for n, recharge in enumerate(SAKURA_CHARGE):
        sakura.add(id=n + 1, recharge=recharge)


def spending_tiers(ctx):
    consume = ctx.table("activity_consume", ["id", "name", "consume", "gift"])
    for n, amount in enumerate([100, 500, 1000, 2000, 3000, 5000]):
        gift = add_gift(ctx, 90001052 + n, "消費%d鑽石" % amount, "activity_consume",
                        items=[(GEAR, 2 + 2 * n), (EXP_MID, 1 + n)], mana=10000 * (n + 1))
        consume.add(id=n + 1, name="累計消費%d鑽石" % amount, consume=amount, gift=gift)
    daily = ctx.table("activity_daily_charge", ["id", "name", "gift", "gift_tip"])
    box = add_gift(ctx, 90001058, "連續儲值每日寶箱", "activity_daily_charge",
                   items=[(EXP_BIG, 2), (CANNED_FOOD, 2)], crystal=60)
    prize = add_gift(ctx, 90001059, "連續儲值最終大獎", "activity_daily_charge",
                     items=[(10001045, 1), (EXP_LEGEND, 5)], crystal=500)
    for day in range(1, 7):
        final = day == 6
        daily.add(id=day, name="最終大獎" if final else "第%d天" % day, gift=prize if final else box,
                  gift_tip="五天都達標即可開啟" if final else "當天儲值達標即可開啟")
    daily_new = ctx.table("activity_daily_charge_new", ["id", "name", "recharge", "gift", "desc", "icon"])
    for n, amount in enumerate([60, 120, 240, 480, 980, 1980]):
        gift = add_gift(ctx, 90012001 + n, "每日累儲%d鑽石" % amount, "activity_daily_charge_new",
                        items=[(EXP_BIG, 1 + n), (RATION, 1 + n // 2)], mana=10000 * (n + 1))
        daily_new.add(id=n + 1, name="當日儲值%d鑽石" % amount, recharge=amount, gift=gift, desc="", icon="")


def fan_page(ctx):
    table = ctx.table("activity_facebook_like", ["id", "name", "like_num", "gift_id"])
    for n, likes in enumerate(LIKES):
        gid = FAN_GIFT + n
        if n < OWN_FAN_GIFTS:
            ctx.gifts.name(gid, "activity_facebook_like")
        else:
            add_gift(ctx, gid, "粉絲專頁按讚%d" % ((n + 1) * 10), "activity_facebook_like",
                     items=[(EXP_MID, n + 1), (ENERGY_DRINK, n + 1)], crystal=10 * (n + 1))
        table.add(id=n + 1, name="134a%d" % (n + 1), like_num=likes, gift_id=gid)


# Per weekday: the six boxes' items, counts and multipliers.
ROLLS = {
    1: ([50001008, 50001008, 50001008, 50001009, 50001009, 50001010], [2, 4, 6, 1, 2, 1]),
    2: ([50001014, 50001014, 50001014, 50001015, 50001015, 50001016], [2, 4, 6, 1, 2, 1]),
    3: ([50001001, 50001001, 50001001, 50001002, 50001002, 50001004], [2, 4, 6, 1, 2, 1]),
    4: ([50001006, 50001006, 50001006, 50001006, 50001007, 50001007], [2, 4, 6, 1, 2, 1]),
    5: ([50001013] * 6, [8, 6, 4, 2, 2, 4]),
    6: ([50001008, 50001009, 50001010, 50001011, 50001009, 50001010], [10, 6, 4, 2, 2, 4]),
    7: ([50001008, 50001009, 50001010, 50001011, 50001009, 50001010], [10, 6, 4, 2, 2, 4]),
}
EARLY_MULTIPLES, LATE_MULTIPLES = [3.5, 2.5, 1.5, 3, 2, 1], [3.5, 3, 2.5, 2, 1.5, 1]


def daily_roll(ctx):
    table = ctx.table("activity_daily_rolling", ["id", "item_id", "item_num", "multiple"])
    for day, (items, counts) in sorted(ROLLS.items()):
        for item in items:
            ctx.items.require(item, "activity_daily_rolling")
        table.add(id=day, item_id=items, item_num=counts, multiple=EARLY_MULTIPLES if day <= 4 else LATE_MULTIPLES)


CLEAN_TIERS = [(3, 5), (5, 10), (10, 15), (15, 20), (20, 30)]


def zombie_clearing(ctx):
    table = ctx.table("activity_cleanjs_gift", ["id", "comment", "min_time", "max_time", "gift"])
    for n, (low, high) in enumerate(CLEAN_TIERS):
        gift = add_gift(ctx, 90005001 + n, "清除殭屍%d至%d隻" % (low, high), "activity_cleanjs_gift",
                        items=[(ENERGY_DRINK, n + 1)], mana=2000 * (n + 1))
        table.add(id=n + 1, comment="清除%d到%d隻殭屍" % (low, high), min_time=low, max_time=high, gift=gift)


def build(ctx):
    activity(ctx)
    login_days(ctx)
    level_tables(ctx)
    charge_tiers(ctx, "activity_charge", CHARGE, 90001043, 90001065)
    charge_tiers(ctx, "activity_charge_new", CHARGE_NEW, 90001101, 90001071)
    spending_tiers(ctx)
    mark_tiers(ctx)
    fan_page(ctx)
    daily_roll(ctx)
    zombie_clearing(ctx)
