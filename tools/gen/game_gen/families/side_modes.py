"""The stages beside the campaign map, with their battles and tables: the daily trials, the daily
challenges, the world bosses, the new-year bosses; the special battles of fixed ids and the
prologue's spawn schedule."""

from battle_gen import ids

from .. import chapters as ch
from ..battles import ARENA, MARCH, NEW_YEAR_BOSS, NEW_YEAR_CURE, PEAK, PROLOGUE, PROPHESY, STAGE, WORLD_BOSS
from .campaign import bgm, maps, monster

ORDER = 60

# Stage kinds (CampaignType) of the side modes.
WORLD_BOSS_KIND, NIAN_BOSS_KIND, NIAN_BOSS_2_KIND, PROPHESY_KIND = 9, 10, 17, 16

TRIAL_KEYS = ["trial_type_id", "trail_type_name", "trial_type_des", "daily_limit", "item_display", "open_date",
              "icon", "text_icon", "card_icon", "name_bg", "trials", "energy_cost", "pos_x", "pos_y",
              "last_campaign_80", "last_campaign_85", "last_campaign_90", "last_campaign_100"]
# kind, name, description, daily limit, items, weekdays, art word, background, position, open levels
TRIALS = [
    (11, "生化試煉", "只有男性英雄能夠進入，擊敗變異的生化屍群。", 5, [20001101, 20001113, 20001051, 20001053],
     [1, 4, 7], "sh", "blue", (181, 429), [25, 35, 60, 75]),
    (12, "體能試煉", "物理攻擊英雄的考驗，擊潰重裝敵人。", 5, [20001127, 20001095, 20001057, 20001054], [2, 5, 7], "tn",
     "red", (358, 272), [25, 35, 60, 75]),
    (13, "玫瑰試煉", "只有女性英雄能夠進入，守護玫瑰園。", 5, [20001108, 20001092, 20001091, 20001050], [3, 6, 7], "mg",
     "blue", (678, 367), [25, 35, 60, 75]),
    (14, "總部試煉", "攻入掠奪者總部，奪回被搶走的物資。", 2, [50001011, 50001010, 50001012, 50001009], [1, 3, 5, 7],
     "jsj", "green", (1013, 358), [20, 30, 55, 70]),
    (15, "神之國試煉", "傳說中的聖地，藏有大量補給。", 2, [50001005, 50001004, 50001002, 50001001], [2, 4, 6, 7], "szg",
     "red", (1277, 243), [20, 30, 55, 70]),
]
ROMAN = ["I", "II", "III", "IV"]

CHALLENGE_KEYS = ["challenge_id", "challenge_type_name", "next_challenge_id", "challenge_type_des", "hero_recommend",
                  "skill_title1", "skill_translation1", "skill_title2", "skill_translation2", "daily_limit",
                  "item_display", "icon", "challenges", "energy_cost", "last_campaign_80", "last_campaign_85",
                  "last_campaign_90", "last_campaign_100", "monster_modle", "modle_scale", "battle_modle_scale",
                  "modle_postion", "type"]
# id, name, description, recommended heroes, skill titles and texts, open levels
CHALLENGES = [
    (16, "預言者的挑戰", "預言者看穿一切，唯有出其不意才能取勝。", [10001043, 10001039, 10001061, 10001011, 10001033, 10001023],
     ("群體沉默", "預言者會沉默前排英雄，帶上遠程輸出吧。", "靈魂吸取", "持續吸取生命，治療英雄能拖垮它。"), [30, 40, 50, 60]),
    (17, "屍巫的挑戰", "屍巫召喚亡者，先清除小兵再對付首領。", [10001007, 10001018, 10001025, 10001030, 10001045, 10001052],
     ("亡者召喚", "不斷召喚屍群，範圍傷害英雄很重要。", "詛咒", "降低英雄攻擊，帶上淨化的英雄。"), [32, 42, 52, 62]),
    (18, "裝甲車的挑戰", "重裝的裝甲車，只有魔法能穿透它的護甲。", [10001003, 10001015, 10001027, 10001036, 10001048, 10001057],
     ("衝撞", "衝撞擊退前排，坦克英雄要有足夠生命。", "鋼鐵護甲", "物理傷害大減，帶上魔法英雄吧。"), [34, 44, 54, 64]),
]
CHALLENGE_ITEMS = [40001040, 40001041]

WORLD_BOSS_KEYS = ["order_num", "week", "day_num", "campaign_id", "monster_id", "show_time_start", "show_time_end",
                   "open_time_start", "open_time_end", "show_skill", "pic_address"]
WORLD_BOSSES = {90001: (90001001, [90050001, 90020001, 90030001, 90040001],
                        "windows/main_margin/world_boss/boss_shadow.png", "暴食者巢穴"),
                90002: (91001001, [91050001, 91020001, 91030001, 91040001],
                        "windows/main_margin/world_boss/boss_wushi.png", "屍王武士道場")}
NOON, EVENING = (39600, 54000, 43200, 50400), (61200, 75600, 64800, 72000)
BOSS_AWARD_BANDS = [(1, 150, 800), (2, 120, 775), (3, 100, 750), (4, 80, 725), (5, 50, 700), (6, 0, 680),
                    (7, 0, 660), (8, 0, 640), (9, 0, 620), (10, 0, 600), (20, 0, 590), (30, 0, 575), (40, 0, 560),
                    (50, 0, 545), (70, 0, 530), (100, 0, 515), (200, 0, 500), (300, 0, 450), (400, 0, 425),
                    (500, 0, 400), (700, 0, 350), (1000, 0, 300), (99999, 0, 260)]
WORLD_LEVELS = [0, 1750, 2000, 2250, 2500, 2750, 3000, 3250, 3500, 3750, 4000]
BOSS_LEVELS = [30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80]
BOSS_HP = [800000, 1000000, 2000000, 5000000, 10000000, 15000000, 25000000, 35000000, 45000000, 55000000,
           75000000]

# The new-year bosses' stages: ids of their own, outside every chapter's range. The first boss is
# beaten down; the second stands with the heroes and is healed while raiders come for it.
NEW_YEAR = [(91001, NIAN_BOSS_KIND, 80990001, "年獸來襲", "節日巨獸來襲，用鞭炮把它趕走吧。"),
            (91002, NIAN_BOSS_2_KIND, 80990002, "夕獸來襲", "受傷的夕獸站在我們這邊，治療它並擋住來襲的敵人。")]
# The healing fight: the raiders' group starts on these cells and comes again every interval
# (frames), from alternating sides, that many times; the last two numbers are a summon cell the
# world keeps but never reads. Five waves end by frame 2250, before the fight's 2700.
CURE_RAIDERS = [92003001, 92003002, 92003003, 92003004, 92003005]
CURE_RAIDER_CELLS = [(16, 3), (14, 5), (18, 7), (17, 4), (15, 6)]
CURE_BOSS_CELL = (6, 5)
CURE_SUMMONS = (450, 5) + CURE_BOSS_CELL

# Special battles of fixed ids.
ARENA_MAP = "images/stage/default_jjc.png"
PROLOGUE_MONSTERS = [20001508, 20001509, 20001510, 20001511, 20001512, 20001525]
PROLOGUE_BOSS = 20001525
PROLOGUE_TALKS = [60, 0, 0, 0, 0, 0, 2200]


def side_battle(ctx, stage, mode, chapter, waves):
    return ctx.battles.add(ch.battle_of(stage), mode, maps(chapter), bgm(chapter % 3 + 1), waves)


def shown(ctx, waves):
    seen = []
    for w in waves:
        seen += [m for m in w if m not in seen]
    last = waves[-1][-1]
    return [m for m in seen if m != last][:2] + [last]


def trials(ctx):
    config = ctx.table("trial_config", TRIAL_KEYS)
    rows = ctx.table("trial", ["trail_id", "trail_type", "trail_name", "trial_des", "trial_lv", "open_lv",
                               "energy_cost", "defeat_cost", "player_exp", "fight_id", "monster_display",
                               "monster_star", "monster_quality", "monster_level", "item_display", "init_dropbox",
                               "dropbox", "mana_gain", "sweep_reward", "sweep_reward_num", "icon"])
    for kind, name, desc, limit, goods, days, word, background, (x, y), levels in TRIALS:
        t = kind - 10
        stages = [t * 1000 + d for d in range(1, 5)]
        last = 9 if t >= 4 else 10
        config.add(trial_type_id=kind, trail_type_name=ctx.tr("126a%d" % kind, name),
                   trial_type_des=ctx.tr("126b%d" % kind, desc), daily_limit=limit, item_display=goods, open_date=days,
                   icon="images/daily_practise/%s_icon.png" % word, text_icon="images/picture_text/trial/%s.png" % word,
                   card_icon="images/daily_practise/%s_card.png" % word,
                   name_bg="images/daily_practise/%s_bg.png" % background, trials=stages, energy_cost=6, pos_x=x,
                   pos_y=y, last_campaign_80=t * 1000 + 4, last_campaign_85=t * 1000 + 6,
                   last_campaign_90=t * 1000 + 8, last_campaign_100=t * 1000 + last)
        for d, (sid, level) in enumerate(zip(stages, levels), 1):
            chapter = min(12, level // 6 + 1)
            size = 3 + d
            waves = [[monster(chapter, 6, (t * 5 + d * 3 + w * 7 + k) % 19 + 1) for k in range(size)]
                     for w in range(2)]
            waves[-1][-1] = monster(chapter, 6, 0)
            fight = side_battle(ctx, sid, STAGE, chapter, waves)
            display = shown(ctx, waves)
            dropped = [goods[d - 1], goods[d % 4]]
            for item in dropped:
                ctx.link_item(item, map=[sid])
            title = "%s %s" % (name, ROMAN[d - 1])
            ctx.stages.side(campaign_id=sid, campaign_type=kind, campaign_name=ctx.tr("114a%d" % sid, title),
                            campaign_des=ctx.tr("114b%d" % sid, desc), open_lv=level, energy_cost=6, fight_id=fight,
                            monster_display=display, monster_star=[min(5, 1 + chapter // 3)] * 3,
                            monster_quality=[min(6, 1 + chapter // 2)] * 3, monster_level=[level] * 3,
                            item_display=dropped)
            exp = [70, 90, 110, 130] if t <= 3 else [60, 80, 100, 120]
            rows.add(trail_id=sid, trail_type=t, trail_name=title, trial_des=desc, trial_lv=d, open_lv=level,
                     energy_cost=6, defeat_cost=1, player_exp=exp[d - 1], fight_id=fight, monster_display=display,
                     monster_star="1|1|1", monster_quality="1|1|1", monster_level="1|1|1", item_display=dropped,
                     init_dropbox=301001, dropbox=301101, mana_gain=0, sweep_reward=0, sweep_reward_num=0,
                     icon="images/daily_practise/%s_icon.png" % word)
    factors = ctx.table("trial_drop_array", ["id", "number"])
    for n in range(1, 201):
        step = (n * 7919) % 200  # each of 0 to 199 once
        factors.add(id=n, number=round(0.8012 + 0.3977 * step / 199, 4))


def challenges(ctx):
    table = ctx.table("challenge_config", CHALLENGE_KEYS)
    for k, (cid, name, desc, heroes, (t1, s1, t2, s2), levels) in enumerate(CHALLENGES):
        boss = 60000000 + cid * 1000 + 1
        stages = [cid * 1000 + d for d in range(1, 5)]
        for hero in heroes:
            ctx.items.require(hero, "challenge_config %d" % cid)
        table.add(challenge_id=cid, challenge_type_name=ctx.tr("139a%d" % cid, name),
                  next_challenge_id=CHALLENGES[(k + 1) % len(CHALLENGES)][0],
                  challenge_type_des=ctx.tr("139b%d" % cid, desc), hero_recommend=heroes,
                  skill_title1=ctx.tr("139c%d" % cid, t1), skill_translation1=ctx.tr("139d%d" % cid, s1),
                  skill_title2=ctx.tr("139e%d" % cid, t2), skill_translation2=ctx.tr("139f%d" % cid, s2), daily_limit=2,
                  item_display=CHALLENGE_ITEMS, icon="windows/futrueprophecy/moster/%d.png" % cid, challenges=stages,
                  energy_cost=6, last_campaign_80=stages[-1], last_campaign_85=stages[-1],
                  last_campaign_90=stages[-1], last_campaign_100=stages[-1], monster_modle=boss, modle_scale=1,
                  battle_modle_scale=1, modle_postion=0, type=1)
        for d, (sid, level) in enumerate(zip(stages, levels), 1):
            wave = [boss + g for g in range(1, min(6, d + 1) + 1)] + [boss]
            fight = ctx.battles.add(ch.battle_of(sid), PROPHESY, [maps(7 + k)[0]], bgm(3), [wave])
            for item in CHALLENGE_ITEMS:
                ctx.link_item(item, map=[sid])
            ctx.stages.side(campaign_id=sid, campaign_type=PROPHESY_KIND, challenge_type=cid,
                            campaign_name=ctx.tr("114a%d" % sid, "%s %s" % (name, ROMAN[d - 1])),
                            campaign_des=ctx.tr("114b%d" % sid, desc), open_lv=level, energy_cost=6, fight_id=fight,
                            monster_display=[wave[0], boss], monster_star=[5, 5], monster_quality=[5, 6],
                            monster_level=[55 + d, 60], item_display=CHALLENGE_ITEMS,
                            first_display=CHALLENGE_ITEMS + [40001005], first_number=[d, d, 2 * d])


def world_bosses(ctx):
    for sid, (boss, skills, picture, title) in WORLD_BOSSES.items():
        fight = ctx.battles.add(ch.battle_of(sid), WORLD_BOSS, ["images/stage/mc_03.png"], bgm(3), [[boss]])
        ctx.stages.side(campaign_id=sid, campaign_type=WORLD_BOSS_KIND, campaign_name=ctx.tr("114a%d" % sid, title),
                        campaign_des=ctx.tr("114b%d" % sid, "全服玩家一同挑戰的世界首領。"), open_lv=30, energy_cost=0,
                        fight_id=fight, monster_display=[boss], monster_star=[5], monster_quality=[6],
                        monster_level=[80], item_display="")
    table = ctx.table("world_boss", WORLD_BOSS_KEYS)
    order = 0
    for week in range(1, 8):
        sid = 90001 if week % 2 else 90002
        boss, skills, picture, _ = WORLD_BOSSES[sid]
        for day_num, (show_start, show_end, open_start, open_end) in ((1, NOON), (2, EVENING)):
            order += 1
            table.add(order_num=order, week=week, day_num=day_num, campaign_id=sid, monster_id=boss,
                      show_time_start=show_start, show_time_end=show_end, open_time_start=open_start,
                      open_time_end=open_end, show_skill=skills, pic_address=picture)
    table = ctx.table("world_boss_award", ["id", "range", "daily_diamond", "daily_mana", "daily_coin", "daily_item",
                                           "daily_item_num"])
    for n, (last, crystals, coins) in enumerate(BOSS_AWARD_BANDS, 1):
        table.add(id=n, range=last, daily_diamond=crystals, daily_mana=0, daily_coin=coins, daily_item=0,
                  daily_item_num=0)
    table = ctx.table("world_boss_level", ["num", "world_level", "world_boss_id", "world_boss_level",
                                           "world_boss_hp"])
    n = 0
    for boss in (90001001, 91001001):
        for level, boss_level, hp in zip(WORLD_LEVELS, BOSS_LEVELS, BOSS_HP):
            n += 1
            table.add(num=n, world_level=level, world_boss_id=boss, world_boss_level=boss_level, world_boss_hp=hp)
    table = ctx.table("world_level", ["id", "world_level", "hp_down_s"])
    for n, level in enumerate(WORLD_LEVELS, 1):
        table.add(id=n, world_level=level, hp_down_s=306 + 2 * (n - 1))


def new_year(ctx):
    for sid, kind, boss, title, desc in NEW_YEAR:
        if kind == NIAN_BOSS_2_KIND:
            fight = ctx.battles.add(ch.battle_of(sid), NEW_YEAR_CURE, ["images/stage/nc_01.png"], bgm(1),
                                    [[boss], CURE_RAIDERS], [[CURE_BOSS_CELL], CURE_RAIDER_CELLS],
                                    ex_params=CURE_SUMMONS)
        else:
            fight = ctx.battles.add(ch.battle_of(sid), NEW_YEAR_BOSS, ["images/stage/nc_01.png"], bgm(1),
                                    [[boss]])
        ctx.stages.side(campaign_id=sid, campaign_type=kind, campaign_name=ctx.tr("114a%d" % sid, title),
                        campaign_des=ctx.tr("114b%d" % sid, desc), open_lv=20,
                        energy_cost=0, fight_id=fight, monster_display=[boss], monster_star=[5], monster_quality=[6],
                        monster_level=[70], item_display="")


def special_battles(ctx):
    ctx.battles.add(30001, ARENA, [ARENA_MAP], bgm(2))
    ctx.battles.add(30002, MARCH, ["images/stage/wdbl_01.png"], bgm(2))
    ctx.battles.add(30003, 0, [ARENA_MAP], bgm(2))
    # The prologue's opening enemies stand on their cells. The first and last talks start on their
    # frames; the five between (0) wait for a hero's full mana.
    opening = [20001508, 20001509, 20001508, 20001510]
    ctx.battles.add(30004, PROLOGUE, ["images/stage/wq_01.png"], bgm(1), [opening],
                    [[(20, 2), (21, 4), (22, 3), (24, 5)]], PROLOGUE_TALKS)
    ctx.battles.add(30005, PEAK, [ARENA_MAP], bgm(2))


def prologue(ctx):
    """92 spawns of six monsters on frames 85 to 2115, columns 20 to 30, rows 2 to 6; the first
    entry is the boss, after a first group of six on frame 85."""
    spawns = [(PROLOGUE_BOSS, 140, 25, 4)] + [(PROLOGUE_MONSTERS[k % 5], 85, 20 + 2 * k, 2 + k % 5) for k in range(6)]
    while len(spawns) < 92:
        k = len(spawns)
        frame = 160 + (k - 7) * 23
        spawns.append((PROLOGUE_MONSTERS[k % 5] if k % 17 else PROLOGUE_BOSS, frame, 20 + (k * 3) % 11, 2 + (k * 2) % 5))
    spawns[-1] = (PROLOGUE_MONSTERS[3], 2115, 30, 6)
    table = ctx.table("prologue_battle", ["id", "monster_id", "time", "postionX", "postionY"])
    for n, (mid, frame, x, y) in enumerate(spawns, 1):
        table.add(id=n, monster_id=ctx.monsters.require(mid, "prologue_battle"), time=frame, postionX=x, postionY=y)


def build(ctx):
    trials(ctx)
    challenges(ctx)
    world_bosses(ctx)
    new_year(ctx)
    special_battles(ctx)
    prologue(ctx)
