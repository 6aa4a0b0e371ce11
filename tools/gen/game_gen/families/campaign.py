"""The twelve chapters of the campaign map: their stages (campaign rows), battles, the chapter
table, the stage drop pools and the star rewards. A stage's drops are also its items' drop stages."""

import math

import assets

from battle_gen import ids, items

from .. import chapters as ch
from ..battles import GUIDED_STAGE, STAGE

ORDER = 50

CAMPAIGN_KEYS = ["campaign_id", "box_id", "campaign_type", "challenge_type", "campaign_name", "campaign_des",
                 "chapter", "trial_lv", "open_lv", "energy_cost", "defeat_cost", "partner_exp", "monster_display",
                 "monster_display_2", "monster_star", "monster_quality", "monster_level", "fight_id", "fight_id_2",
                 "first_display", "first_number", "item_display", "init_dropbox", "dropbox", "mana_gain",
                 "daily_limit", "sweep_reward", "sweep_reward_num", "last_campaign_id", "relate_campaign_id",
                 "next_campaign_id", "team_relate_id", "x", "y", "icon", "campaign_path", "combat", "line_align",
                 "pic_x", "pic_y"]

CHAPTER_KEYS = ["id", "name", "normal", "super", "team", "next_id", "title_X", "title_Y", "center_X", "center_Y",
                "width", "height", "images_width", "images_height", "campaign_X", "campaign_Y", "segmentation",
                "box_coordinate"]

CHAPTER_NAMES = ["淪陷街區", "廢棄商場", "死寂醫院", "荒涼校園", "地下鐵道", "燃燒工廠", "港口碼頭", "軍事基地",
                 "研究中心", "屍潮之城", "廢土荒原", "最終防線"]
PLACES = ["巷口", "便利商店", "停車場", "天橋", "加油站", "公車站", "十字路口", "藥局", "廣場", "小公園", "舊公寓",
          "餐廳", "電話亭", "郵局", "修車廠", "大樓頂層", "地下室", "倉庫", "圍牆", "檢查站", "出口"]
BOX_SIDE = [1, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1]
# The player level from which each chapter opens.
CHAPTER_LEVEL = [1, 8, 14, 20, 26, 32, 40, 46, 52, 58, 64, 70]
# The equipment tier each chapter drops.
CHAPTER_TIER = [1, 2, 3, 4, 4, 5, 6, 7, 8, 9, 10, 11]
ROUTE_W, ROUTE_H = 988, 542

# Stage 100001 as given: the chapter's first boss stage.
FIRST_STAGE = dict(monster_display=[80110614, 80110612, 80110609, 80110500],
                   monster_display_2=[80110514, 80110512, 80110519, 80110519], item_display=[20001002, 20001005])
FIRST_STAGE_WAVES = [[80110614, 80110612], [80110609, 80110614, 80110612], [80110609, 80110500]]
# The guided stages of chapter 1 and the stories around their waves.
GUIDED = {100001: ([1000121, 0, 0], [0, 0, 0]), 100002: ([0, 0], [0, 0]), 100003: ([0, 0], [0, 1000122]),
          100004: ([0, 0, 0], [0, 0, 0]), 100005: ([0, 0], [0, 0]), 100006: ([0, 0], [0, 0])}
# Guided stages whose boss comes alone: level-1 heroes casting no big skill of their own need the
# whole wave's time for it.
GUIDED_LONE_BOSS = {100004}

BOSS_ICON, STAGE_ICON = "images/campaign/jiaoshi.png", "images/xiaoguan.png"
SWEEP_ITEM = 50001001
BOX_GIFT = 93000000  # + chapter x 10 + 1 (normal map) or 2 (super map)

STAR_BONUS_STARS = [18, 39, 57, 78, 99, 123, 144, 165, 186, 207, 228, 252, 270, 288, 309, 327, 348, 369, 390]


def monster(chapter, tier, variant):
    return 80000000 + chapter * 100000 + 10000 + tier * 100 + variant


def bgm(n):
    for key, file_name, _ in assets.SOUNDS:
        if key == "battle_bg_music_%d" % n:
            return assets.SOUND_DIR + file_name + ".mp3"
    raise ValueError("no sound battle_bg_music_%d" % n)


def maps(chapter):
    family = assets.MAP_FAMILIES[(chapter - 1) % len(assets.MAP_FAMILIES)]
    return ["images/stage/%s_0%d.png" % (family, w) for w in (1, 2, 3)]


def cells(wave, boss_last):
    """Listed cells of a wave: three columns of rows, the boss in the middle of the front."""
    out = []
    for k, mid in enumerate(wave):
        if boss_last and k == len(wave) - 1:
            out.append((17, 3))
        else:
            out.append((11 + (k // 5) * 3 + (k % 2) * 2, 1 + k % 5))
    return out


def waves_of(chapter, n, kind):
    """The enemy waves of a stage of the chapter: ordinary stages two waves of tier-5 monsters, boss
    stages three waves of tier-6 monsters before the tier-5 boss, super stages tier 6 and its boss."""
    if (chapter, n) == (1, 1):
        return [list(w) for w in FIRST_STAGE_WAVES]
    size = min(6, 2 + chapter // 3)
    tier = 5 if kind == ch.ORDINARY else 6
    count = 2 if kind == ch.ORDINARY else 3
    waves = []
    for w in range(count):
        wave = [monster(chapter, tier, (n * 3 + w * 5 + k) % 19 + 1) for k in range(size + w % 2)]
        waves.append(wave)
    if kind == ch.BOSS:
        waves[-1][-1] = monster(chapter, 5, 0)
    elif kind == ch.SUPER_STAGE:
        waves[-1][-1] = monster(chapter, 6, 0)
    return waves


# The guided stages after the first drop the white gear of both kinds the first crystal pull's heroes
# wear, a new player's strongest hero: by the third stage every piece but the fourth, which the
# guide then sends the player to the fourth stage for, so that the hero can advance after it.
GUIDED_GEAR_SLOTS = {2: (2, 3), 3: (1, 5, 6), 4: (4,)}
FIRST_PULL_FLAVOURS = (2, 3)


def drops(chapter, n, kind):
    tier = CHAPTER_TIER[chapter - 1]
    if (chapter, n) == (1, 1):
        return list(FIRST_STAGE["item_display"])
    if chapter == 1 and n in GUIDED_GEAR_SLOTS:
        gear = [items.equipment(tier, f, slot) for slot in GUIDED_GEAR_SLOTS[n] for f in FIRST_PULL_FLAVOURS]
        if kind == ch.BOSS:
            gear.append(items.reel_fragment(items.equipment(tier + 1, FIRST_PULL_FLAVOURS[0], GUIDED_GEAR_SLOTS[n][0])))
        return gear
    flavour = n % 3 + 1
    slot = n % 6 + 1
    if kind == ch.SUPER_STAGE:
        higher = min(11, tier + 1)
        return [items.reel(items.equipment(higher, flavour, slot)), ids.stone((chapter * 7 + n) % ids.HERO_COUNT + 1)]
    gear = [items.equipment(tier, flavour, slot), items.equipment(tier, flavour % 3 + 1, (slot + 2) % 6 + 1)]
    if kind == ch.BOSS:
        gear.append(items.reel_fragment(items.equipment(min(11, tier + 1), flavour, slot)))
    return gear


def display(waves):
    """Up to four distinct monsters of the waves for the stage panel, the strongest (or boss) last."""
    seen = []
    for w in waves:
        for mid in w:
            if mid not in seen:
                seen.append(mid)
    last = waves[-1][-1]
    shown = [m for m in seen if m != last][:3] + [last]
    return shown


def position(chapter, n, count):
    x = 3 + round((n - 1) * (ROUTE_W - 20) / max(1, count - 1))
    y = 209 + round(150 * math.sin((n - 1) * 0.9))
    return x, y


def chapter_layout(c):
    """Where a chapter sits on the world map: chapter 1 as given, the others on a road winding down
    three columns."""
    if c == 1:
        return dict(title_X=1110, title_Y=840, center_X=1060, center_Y=920, campaign_X=704, campaign_Y=0)
    row, col = divmod(c - 1, 3)
    if row % 2:
        col = 2 - col
    cx, cy = 1060 + 420 * col, 920 + 330 * row
    return dict(title_X=cx + 50, title_Y=cy - 80, center_X=cx, center_Y=cy, campaign_X=cx - 356, campaign_Y=330 * row)


def build(ctx):
    rows = []
    for c in ch.CHAPTERS:
        normal, supers, bosses = ch.normal(c), ch.super_stages(c), ch.bosses(c)
        guild = ch.guild(c)
        base = CHAPTER_LEVEL[c - 1]
        for lst, box in ((normal, BOX_GIFT + c * 10 + 1), (supers, BOX_GIFT + c * 10 + 2)):
            crystals = 20 * c + (30 if lst is supers else 0)
            ctx.gifts.add(box, "第%d章%s寶箱" % (c, "精英" if lst is supers else ""), crystal=crystals,
                          mana=5000 * c, items=[(40001002 if c < 6 else 40001003, 2 + c // 2),
                                                (items.reel(items.equipment(CHAPTER_TIER[c - 1], 1, 1)), 1)])
        for lst in (normal, supers):
            for i, sid in enumerate(lst):
                n = sid % 100
                kind = ch.kind(sid)
                if kind == ch.SUPER_STAGE:
                    k = supers.index(sid)
                    boss = bosses[k]
                    x, y = position(c, boss % 100, len(normal))
                    open_lv = base + (boss % 100) // 4 + 2
                else:
                    x, y = position(c, n, len(normal))
                    open_lv = base + n // 4
                guided = GUIDED.get(sid)
                waves = waves_of(c, n, kind)
                if guided:
                    waves = [[ids.guided_monster(m) for m in w] for w in waves]
                    if sid in GUIDED_LONE_BOSS:
                        waves[-1] = waves[-1][-1:]
                fight = ch.battle_of(sid)
                if guided:
                    waves_cells = [cells(w, kind != ch.ORDINARY and w is waves[-1]) for w in waves]
                    ctx.battles.add(fight, GUIDED_STAGE, maps(c), bgm(1), waves, waves_cells, guided[0], guided[1])
                elif kind == ch.ORDINARY and c % 2 == 0:
                    ctx.battles.add(fight, STAGE, maps(c), bgm(c % 3 + 1), waves)
                else:
                    waves_cells = [cells(w, kind != ch.ORDINARY and w is waves[-1]) for w in waves]
                    ctx.battles.add(fight, STAGE, maps(c), bgm(c % 3 + 1), waves, waves_cells)
                shown = FIRST_STAGE["monster_display"] if sid == 100001 else display(waves)
                shown_2 = FIRST_STAGE["monster_display_2"] if sid == 100001 else shown
                if sid == 100001:
                    shown = [ids.guided_monster(m) for m in shown]
                dropped = drops(c, n, kind)
                for item in dropped:
                    ctx.link_item(item, map=[sid])
                row = dict(
                    campaign_id=sid, box_id=(BOX_GIFT + c * 10 + (2 if lst is supers else 1)) if i == len(lst) - 1
                    else 0,
                    campaign_type=kind, challenge_type="",
                    campaign_name=ctx.tr("114a%d" % sid, stage_name(c, n, kind, lst.index(sid))),
                    campaign_des=ctx.tr("114b%d" % sid, stage_desc(c, n, kind)), chapter=c, trial_lv=0,
                    open_lv=open_lv, energy_cost=12 if kind == ch.SUPER_STAGE else 6, defeat_cost=1,
                    partner_exp=60 + round((n - 1) * 15 / max(1, len(normal) - 1)) + 5 * (c - 1),
                    monster_display=shown, monster_display_2=shown_2,
                    monster_star=[min(5, 1 + c // 3)] * len(shown), monster_quality=[min(6, 1 + (c - 1) // 2)] * len(shown),
                    monster_level=[(c - 1) * 8 + 1] * len(shown), fight_id=fight, fight_id_2=fight,
                    first_display="", first_number="", item_display=dropped, init_dropbox=sid,
                    dropbox=(c * 100000 + 100 + bosses.index(sid) + 1) if kind == ch.BOSS else 0,
                    mana_gain=492 + 3 * n + 60 * (c - 1) + (100 if kind == ch.SUPER_STAGE else 0),
                    daily_limit=3 if kind == ch.SUPER_STAGE else -1,
                    sweep_reward=SWEEP_ITEM if kind == ch.BOSS else 0, sweep_reward_num=1 if kind == ch.BOSS else 0,
                    last_campaign_id=lst[i - 1] if i else 0,
                    relate_campaign_id=supers[bosses.index(sid)] if kind == ch.BOSS
                    else bosses[supers.index(sid)] if kind == ch.SUPER_STAGE else 0,
                    next_campaign_id=lst[i + 1] if i + 1 < len(lst) else next_first(c, lst is supers),
                    team_relate_id=guild[bosses.index(sid)] if kind == ch.BOSS and guild else 0,
                    x=x, y=y, icon=STAGE_ICON if kind == ch.ORDINARY else BOSS_ICON, campaign_path=1,
                    combat=117 + n + 45 * (c - 1) * (c - 1) + (60 if kind == ch.SUPER_STAGE else 0), line_align=1,
                    pic_x=x, pic_y=y)
                rows.append(row)
                ctx.stages.add(row)
    chapters(ctx)
    drop_pools(ctx, rows)
    star_bonus(ctx)


def next_first(c, super_map):
    if c == ch.CHAPTERS[-1]:
        return 0
    return (ch.super_stages if super_map else ch.normal)(c + 1)[0]


def stage_name(c, n, kind, index):
    place = PLACES[(n - 1) % len(PLACES)]
    if kind == ch.SUPER_STAGE:
        return "精英·%s%s" % (CHAPTER_NAMES[c - 1][-2:], PLACES[(index * 3) % len(PLACES)])
    if kind == ch.BOSS:
        return "%s·首領" % place
    return place


def stage_desc(c, n, kind):
    if kind == ch.SUPER_STAGE:
        return "更強大的屍群盤踞在%s，只有精銳小隊才能突破。" % CHAPTER_NAMES[c - 1]
    if kind == ch.BOSS:
        return "%s的首領就在前方，擊敗它才能繼續前進。" % CHAPTER_NAMES[c - 1]
    return "清除%s的殭屍，為倖存者開出一條路。" % PLACES[(n - 1) % len(PLACES)]


def chapters(ctx):
    table = ctx.table("chapter", CHAPTER_KEYS)
    for c in ch.CHAPTERS:
        layout = chapter_layout(c)
        table.add(id=c, name=ctx.tr("120a%d" % c, CHAPTER_NAMES[c - 1]), normal=ch.normal(c), super=ch.super_stages(c),
                  team=ch.guild(c) or [0], next_id=c + 1, width=250 if c % 2 else 220, height=250 if c % 2 else 220,
                  images_width=ROUTE_W, images_height=ROUTE_H, segmentation="images/chapter/campaign_%d.png" % c,
                  box_coordinate=BOX_SIDE[c - 1], **layout)


def drop_pools(ctx, rows):
    """campaign_dropbox: each stage's own pool (its id) of the items it shows; boss stages' second pools."""
    table = ctx.table("campaign_dropbox", ["id", "dropbox_id", "item_id", "increase_rate"])
    for row in rows:
        pools = [(row["campaign_id"], row["item_display"])]
        if row["dropbox"]:
            pools.append((row["dropbox"], [SWEEP_ITEM] + row["item_display"][:1]))
        for pool, goods in pools:
            for n, item in enumerate(goods, 1):
                table.add(id=pool * 1000 + n, dropbox_id=pool, item_id=item,
                          increase_rate=100000 if n == 1 and pool != row["campaign_id"] else 10000)


def star_bonus(ctx):
    table = ctx.table("campaign_star_bonus", ["bonus_id", "next_bonus_id", "bonus_type", "star_num", "award_crystal",
                                              "award_mana", "award_id", "award_num"])
    for kind, first, crystal in ((1, 1, 20), (2, 101, 30)):
        for k, stars in enumerate(STAR_BONUS_STARS):
            table.add(bonus_id=first + k, next_bonus_id=first + k + 1, bonus_type=kind, star_num=stars,
                      award_crystal=crystal + round(100 * k / (len(STAR_BONUS_STARS) - 1)), award_mana=0,
                      award_id="40001015|50001002", award_num="2|2")
