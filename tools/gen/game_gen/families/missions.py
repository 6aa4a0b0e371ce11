"""missions: the daily and main missions (mission, prefix 127) and the activity chests of the mission
window (mission_reward_daily, mission_reward_week) with the gifts they give.

Main missions follow the campaign: one per boss stage of the stage registry (the family runs after
the chapters for that reason)."""

ORDER = 80

KEYS = ["id", "name", "desc", "medal", "type", "req", "task_id", "next_task_id", "task_req", "task_num", "money",
        "march_coin", "diamond", "soul", "exp", "badge", "award_id", "num", "go_id", "icon", "display", "vip",
        "ex_badge", "random_base", "inscription"]

DAILY, MAIN = 1, 2
TIME_SPAN, STAGE_COUNT = 111, 112
# Kinds the server counts on its own; the client shows its count against the target.
PLAYER_LEVEL = 122
SWEEP_CARD = 50001013
EXP_POTIONS = [40001001, 40001002, 40001003, 40001004, 40001005]
BOSS_STAGE = 2

# id: (name, description, kind, target, points, go, opening level, reward columns)
DAILY_MISSIONS = {
    10001: ("好友的問候", "贈送好友體力1次", 101, "1", 15, "1", 1, {}),
    10002: ("戰役征途", "完成普通戰役10次", 102, "10", 10, "2", 1, {}),
    10003: ("精英挑戰", "完成精英關卡3次", 103, "3", 10, "3", 5, {}),
    10004: ("競技場常客", "在競技場挑戰3次", 106, "3", 20, "4", 10, {}),
    10005: ("生存之路", "在生存之路戰鬥3次", 107, "3", 5, "5", 12, {}),
    10006: ("尋找英雄", "使用雷達搜尋1次", 108, "1", 10, "6", 2, {}),
    10007: ("技能精進", "提升技能5次", 109, "5", 15, "7", 8, {}),
    10008: ("月卡福利", "月卡期間每天可領取鑽石", 110, "1", 0, "0", 1, {"diamond": 120}),
    10009: ("午餐時間", "每天12:00至14:00可領取體力", TIME_SPAN, "43200|50400", 0, "0", 1, {"award_id": "1|120"}),
    10010: ("晚餐時間", "每天18:00至20:00可領取體力", TIME_SPAN, "64800|72000", 0, "0", 1, {"award_id": "1|60"}),
    10011: ("宵夜時間", "每天21:00至23:00可領取體力", TIME_SPAN, "75600|82800", 0, "0", 1, {"award_id": "1|60"}),
    10012: ("掃蕩補給", "每天依尊榮等級領取掃蕩券", 105, "1", 5, "0", 1, {"award_id": SWEEP_CARD, "num": 20}),
    10013: ("活動早餐", "活動期間每天可領取早餐", 116, "1", 0, "0", 1, {"award_id": "1|30"}),
    10014: ("活動午餐", "活動期間每天可領取午餐", 116, "1", 0, "0", 1, {"award_id": "1|30"}),
    10015: ("活動晚餐", "活動期間每天可領取晚餐", 116, "1", 0, "0", 1, {"award_id": "1|30"}),
    10016: ("活動宵夜", "活動期間每天可領取宵夜", 116, "1", 0, "0", 1, {"award_id": "1|30"}),
    10017: ("點石成金", "使用點金手1次", 104, "1", 10, "8", 3, {}),
    10018: ("鑽石儲值", "儲值任意金額", 117, "1", 20, "9", 1, {"money": 20000}),
    10019: ("補充體力", "購買體力1次", 118, "1", 10, "0", 1, {}),
    10020: ("雇用傭兵", "雇用公會傭兵1次", 119, "1", 10, "0", 32, {}),
    10021: ("符文強化", "強化符文1次", 120, "1", 10, "0", 41, {}),
    10022: ("拾荒收穫", "完成拾荒1次", 121, "1", 15, "0", 11, {}),
}

LEVEL_MISSIONS = {
    20001: ("初露鋒芒", "指揮官等級達到10級", "10", {"diamond": 50, "award_id": EXP_POTIONS[1], "num": 5}),
    20002: ("聲名遠播", "指揮官等級達到30級", "30", {"diamond": 200, "award_id": EXP_POTIONS[3], "num": 5}),
}

GO_CAMPAIGN = 11
FIRST_STAGE_MISSION = 20003


def icon(number):
    return "images/icon/mission/%d.png" % number


def row(ctx, mid, name, desc, kind, target, points, mission_type, req, go, icon_path, display, rewards):
    cells = dict(id=mid, name=ctx.tr("127a%d" % mid, name), desc=ctx.tr("127b%d" % mid, desc), medal=points,
                 type=mission_type, req="1|%d" % req, task_id=0, next_task_id=0, task_req=kind, task_num=target,
                 money=0, march_coin=0, diamond=0, soul=0, exp=0, badge=0, award_id="0", num=0, go_id=go,
                 icon=icon_path, display=display, vip=0, ex_badge=0, random_base=0, inscription=0)
    cells.update(rewards)
    if isinstance(cells["award_id"], int):
        ctx.items.require(cells["award_id"], "mission %d" % mid)
    return cells


def boss_stages(ctx):
    """The boss stages of the chapters in the order the stage registry holds them (the chapters'
    families run earlier)."""
    return [sid for sid, row in ctx.stages.rows.items()
            if str(row["campaign_type"]) == str(BOSS_STAGE) and int(row["chapter"] or 0) > 0]


def missions(ctx):
    table = ctx.table("mission", KEYS)
    for n, (mid, (name, desc, kind, target, points, go, req, rewards)) in enumerate(sorted(DAILY_MISSIONS.items()), 1):
        table.add(**row(ctx, mid, name, desc, kind, target, points, DAILY, req, go, icon(n), 1, rewards))
    for mid, (name, desc, target, rewards) in sorted(LEVEL_MISSIONS.items()):
        table.add(**row(ctx, mid, name, desc, PLAYER_LEVEL, target, 0, MAIN, 1, "0", icon(30), 1, rewards))
    for n, stage in enumerate(boss_stages(ctx)):
        mid = FIRST_STAGE_MISSION + n
        chapter, number = stage // 100000, stage % 100
        # "text, stage id, line break, count": the window names the stage between brackets.
        rewards = {"diamond": 20 + 5 * chapter, "award_id": EXP_POTIONS[min(chapter // 3, 4)],
                   "num": 2 + chapter // 2, "money": 2000 * chapter}
        table.add(**row(ctx, mid, "收復%d-%d" % (chapter, number), "通關%d|1" % stage, STAGE_COUNT, "%d|1" % stage,
                        0, MAIN, 1, "%d|%d" % (GO_CAMPAIGN, stage), icon(31), 1, rewards))


DAY_CHESTS = 5
DAY_MEDAL, WEEK_MEDAL = 30, 500


def chests(ctx):
    daily = ctx.table("mission_reward_daily", ["id", "medal", "gift_exp", "gift_march_coin"])
    for i in range(1, DAY_CHESTS + 1):
        exp_gift = ctx.gifts.add(90080000 + i, "每日活躍寶箱%d" % i,
                                 items=[(EXP_POTIONS[min(i - 1, 3)], 2 + i)], mana=5000 * i)
        coin_gift = ctx.gifts.add(90081000 + i, "每日活躍寶箱%d（滿級）" % i, march_coin=50 * i, mana=5000 * i)
        ctx.gifts.name(exp_gift, "mission_reward_daily")
        ctx.gifts.name(coin_gift, "mission_reward_daily")
        daily.add(id=i, medal=DAY_MEDAL * i, gift_exp=exp_gift, gift_march_coin=coin_gift)
    week = ctx.table("mission_reward_week", ["id", "medal", "gift"])
    for i in (1, 2):
        gift = ctx.gifts.add(90082000 + i, "每週活躍寶箱%d" % i, items=[(EXP_POTIONS[3 + i - 1], 3 * i)],
                             crystal=100 * i)
        ctx.gifts.name(gift, "mission_reward_week")
        week.add(id=i, medal=WEEK_MEDAL * i, gift=gift)


def build(ctx):
    missions(ctx)
    chests(ctx)
