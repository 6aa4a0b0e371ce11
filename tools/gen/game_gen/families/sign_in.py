"""sign_in: the sign-in calendar (sign_in) with each month's hero (sign_in_partner), the invitation
missions (invitation_mission) and the friends' daily gift by level (friend_dailygift)."""

import datetime

ORDER = 60

FIRST_DAY = datetime.date(2015, 6, 1)
LAST_DAY = datetime.date(2018, 3, 31)
# Days of the month that give crystals, and how many.
CRYSTAL_DAYS = {2: 20, 12: 60, 17: 80, 22: 100, 27: 120}
HERO_DAY = 7
# The days that double from a VIP level: every other day, the level climbing 1 to 15.
DOUBLE_DAYS = {day: n + 1 for n, day in enumerate(range(1, 30, 2))}
# Items of the other days, in turn, with their counts.
DAY_ITEMS = [(40001001, 5), (40001011, 2), (50001013, 5), (40001015, 10), (40001002, 3), (50001008, 3),
             (40001016, 5), (40001012, 2), (40001003, 2), (50001009, 2), (40001017, 3), (50001014, 2)]
MONTH_HEROES = [10001033, 10001003, 10001006, 10001010, 10001012, 10001015, 10001018, 10001019, 10001022, 10001024,
                10001026, 10001028, 10001029, 10001031, 10001034, 10001039, 10001041, 10001043]
SKIN_MONTHS = {201704, 201706, 201708, 201709}


def months():
    year, month = FIRST_DAY.year, FIRST_DAY.month
    while (year, month) <= (LAST_DAY.year, LAST_DAY.month):
        yield year, month
        year, month = (year + 1, 1) if month == 12 else (year, month + 1)


def calendar(ctx):
    partners = ctx.table("sign_in_partner", ["sign_in_month_id", "year", "month", "is_skin", "partner_id"])
    heroes = {}
    for n, (year, month) in enumerate(months()):
        key = year * 100 + month
        heroes[key] = ctx.items.require(MONTH_HEROES[n % len(MONTH_HEROES)], "sign_in_partner")
        partners.add(sign_in_month_id=key, year=year, month=month, is_skin=1 if key in SKIN_MONTHS else 0,
                     partner_id=heroes[key])
    days = ctx.table("sign_in", ["sign_in_id", "year", "month", "time", "double_vip_lv", "award_crystal",
                                 "award_item_id", "award_item_num"])
    day, turn = FIRST_DAY, 0
    while day <= LAST_DAY:
        crystals, item, count = -1, -1, -1
        if day.day in CRYSTAL_DAYS:
            crystals = CRYSTAL_DAYS[day.day]
        elif day.day == HERO_DAY:
            item, count = heroes[day.year * 100 + day.month], 1
        else:
            item, count = DAY_ITEMS[turn % len(DAY_ITEMS)]
            turn += 1
        days.add(sign_in_id=int(day.strftime("%Y%m%d")), year=day.year, month=day.month, time=day.day,
                 double_vip_lv=DOUBLE_DAYS.get(day.day, -1), award_crystal=crystals, award_item_id=item,
                 award_item_num=count)
        day += datetime.timedelta(days=1)


INVITES = 10
LEVELS = range(10, 101, 10)
VIP_LEVELS = range(1, 11)
COUNT, LEVEL, VIP = 1, 3, 5
ICON = "images\\icon\\mission\\invite.png"


def invitations(ctx):
    table = ctx.table("invitation_mission", ["id", "name", "desc", "type", "req", "pre_task_id", "next_task_id",
                                             "task_num", "diamond", "icon", "extra"])
    rows = []
    chain = []
    for n in range(1, INVITES + 1):
        chain.append(dict(name="邀請%d位好友" % n, desc="成功邀請%d位好友加入遊戲" % n, type=COUNT, task_num=[n],
                          diamond=22 - 2 * n))
    rows.append(chain)
    for count in range(1, INVITES + 1):
        rows.append([dict(name="好友成長%d" % level, desc="%d位邀請的好友等級達到%d級" % (count, level), type=LEVEL,
                          task_num=[count, level], diamond=(50 + 5 * level) * count) for level in LEVELS])
    for count in range(1, INVITES + 1):
        rows.append([dict(name="好友尊榮%d" % vip, desc="%d位邀請的好友尊榮等級達到%d級" % (count, vip), type=VIP,
                          task_num=[count, vip], diamond=50 * vip * count) for vip in VIP_LEVELS])
    mid = 100001
    for chain in rows:
        ids = list(range(mid, mid + len(chain)))
        for n, (mission_id, cells) in enumerate(zip(ids, chain)):
            table.add(id=mission_id, req=0, pre_task_id=ids[n - 1] if n else 0,
                      next_task_id=[ids[n + 1]] if n + 1 < len(ids) else [0], icon=ICON, extra=0, **cells)
        mid += len(chain)


def friend_gifts(ctx):
    table = ctx.table("friend_dailygift", ["level", "gift_id"])
    for level in range(1, 101):
        gift = ctx.gifts.add(90031000 + level, "好友每日禮物%d級" % level, friendship_coin=10 + level // 10,
                             mana=500 * level)
        table.add(level=level, gift_id=ctx.gifts.name(gift, "friend_dailygift"))


def build(ctx):
    calendar(ctx)
    invitations(ctx)
    friend_gifts(ctx)
