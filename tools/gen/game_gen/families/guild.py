"""The guild campaign (team dungeon) of chapters 7 to 12: its stages (team_campaign) with their
battles, the guild chapters (team_dungeon_select), their drop pools and the team preset names."""

from battle_gen import items

from .. import chapters as ch
from ..battles import GUILD
from .campaign import bgm, maps

ORDER = 55

TEAM_KEYS = ["campaign_id", "campaign_type", "campaign_name", "campaign_des", "chapter", "open_lv", "energy_cost",
             "defeat_cost", "through_cost", "monster_display_1", "monster_star_1", "monster_quality_1",
             "monster_level_1", "monster_display_2", "monster_star_2", "monster_quality_2", "monster_level_2",
             "monster_display_3", "monster_star_3", "monster_quality_3", "monster_level_3", "fight_id",
             "item_display", "dropbox", "team_dropbox", "additional_dropbox", "boss_fight", "last_campaign_id",
             "next_campaign_id", "relate_campaign_id", "x", "y", "icon"]
SELECT_KEYS = ["id", "head_portrait", "chapter_name", "item_display", "dungeon_open", "addition_reward",
               "coin_reward", "plot_num", "copy_num", "basis_reward", "shop_config_id"]

# id, head portrait, opening points, bonus, coins, basis reward, shop
CHAPTER_ROWS = [
    (7, 10001023, 40000, 160, 100, 28000, 8),
    (8, 10001029, 40000, 180, 120, 30000, 9),
    (9, 10001017, 50000, 200, 140, 40000, 10),
    (10, 10001013, 50000, 220, 160, 42000, 11),
    (11, 10001023, 60000, 240, 180, 52000, 12),
    (12, 10001023, 60000, 260, 200, 54000, 13),
]
FIRST_OPEN_LEVEL = 41
# Stage 700028 as given.
FIRST_WAVES = [[13, 28, 25, 8], [3, 14, 21, 26, 5], [13, 28, 25, 8]]
FIRST_ITEMS = [30001037, 30001030, 20001091]
PRESETS = ["進攻隊", "防守隊", "遠征隊", "公會隊"]
# The guild bosses among each chapter's guild monsters (every tenth).
BOSS_NUMBERS = (10, 20, 30)


def guild_monster(lead, chapter, n):
    return lead + chapter * 100000 + 19000 + n


def waves_of(chapter, k):
    if (chapter, k) == (7, 1):
        numbers = FIRST_WAVES
    else:
        numbers = [[(k * 7 + w * 11 + j * 3) % 29 + 1 for j in range(4 + (w == 1))] for w in range(3)]
        numbers[2][-1] = BOSS_NUMBERS[k % 3]
    return [[guild_monster(70000000, chapter, n) for n in numbers[0]],
            [guild_monster(70000000, chapter, n) for n in numbers[1]],
            [guild_monster(80000000, chapter, n) for n in numbers[2]]]


def drops_of(chapter, k):
    if (chapter, k) == (7, 1):
        return list(FIRST_ITEMS)
    tier = min(11, chapter - 1)
    flavour, slot = k % 3 + 1, k % 6 + 1
    return [items.reel(items.equipment(tier, flavour, slot)), items.reel(items.equipment(tier, flavour, slot % 6 + 1)),
            items.equipment(tier, flavour % 3 + 1, slot)]


def build(ctx):
    table = ctx.table("team_campaign", TEAM_KEYS)
    drops = ctx.table("team_dropbox", ["id", "team_dropbox_id", "name", "npc_id", "item_id", "increase_rate"])
    entry = 0
    for c in range(ch.FIRST_GUILD_CHAPTER, ch.CHAPTERS[-1] + 1):
        stages, bosses = ch.guild(c), ch.bosses(c)
        level = 60 + 5 * (c - 7)
        for k, sid in enumerate(stages, 1):
            waves = waves_of(c, k)
            ctx.battles.add(sid, GUILD, maps(c), bgm(2), waves)
            shown = {}
            for w, wave in enumerate(waves, 1):
                shown["monster_display_%d" % w] = wave
                shown["monster_star_%d" % w] = [5] * len(wave)
                shown["monster_quality_%d" % w] = [6] * len(wave)
                shown["monster_level_%d" % w] = [level] * len(wave)
            pools = [c * 10000 + 3 * (k - 1) + n for n in (1, 2, 3)]
            goods = drops_of(c, k)
            for pool in pools:
                for item in goods:
                    entry += 1
                    drops.add(id=entry, team_dropbox_id=pool, name="公會寶箱" if pool == 70022 else "",
                              npc_id=91000000 + c * 10000 + 1169, item_id=ctx.items.require(item, "team_dropbox"),
                              increase_rate=0)
            table.add(campaign_id=sid, campaign_type=7,
                      campaign_name=ctx.tr("135a%d" % sid, "公會副本%d-%d" % (c, k)),
                      campaign_des=ctx.tr("135b%d" % sid, "與公會成員一同清除第%d章的屍群據點。" % c), chapter=c,
                      open_lv=FIRST_OPEN_LEVEL + 5 * (c - 7), energy_cost=0, defeat_cost=0, through_cost=30,
                      fight_id=sid, item_display=goods, dropbox=c * 100000 + 100 + k + 2, team_dropbox=pools,
                      additional_dropbox=0, boss_fight=0, last_campaign_id=stages[k - 2] if k > 1 else 0,
                      next_campaign_id=stages[k] if k < len(stages) else 0, relate_campaign_id=bosses[k - 1], x=0,
                      y=0, icon=0, **shown)

    table = ctx.table("team_dungeon_select", SELECT_KEYS)
    for c, portrait, points, bonus, coins, basis, shop in CHAPTER_ROWS:
        ctx.items.require(portrait, "team_dungeon_select")
        shown = []
        for k in range(1, len(ch.guild(c)) + 1):
            shown += [i for i in drops_of(c, k) if i not in shown]
        table.add(id=c, head_portrait=portrait, chapter_name="120a%d" % c, item_display=shown[:7 + (c - 7) % 4],
                  dungeon_open=points, addition_reward=bonus, coin_reward=coins, plot_num=2,
                  copy_num=len(ch.guild(c)), basis_reward=basis, shop_config_id=shop)

    table = ctx.table("team_preset", ["id", "name"])
    for n, name in enumerate(PRESETS, 1):
        table.add(id=n, name=ctx.tr("137a%d" % (1000 + n), name))

