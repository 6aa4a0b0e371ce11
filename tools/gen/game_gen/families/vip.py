"""vip: VIP levels 0 to 15 from the designer list, with the two privilege texts of each level
written from its numbers."""

from ..context import read_list

ORDER = 10

KEYS = ["id", "charge_req", "sweep_card", "num_energy", "num_midas", "num_elite", "num_arena", "sweep_buy",
        "skill_buy", "arena_reset", "quick_sweep", "skill_max", "goblin", "crusade", "black_market", "soul_box",
        "crusade_production", "num_mercenary", "treasure_team_open", "treasure_num_sp", "fund", "num_top",
        "top_reset", "tresure_reward", "world_boss_times", "nianshou_times", "vip_privilege1", "vip_privilege2",
        "rent_level_up", "team_gold"]

LEVELS = 16


def _number(text):
    value = float(text)
    return int(value) if value == int(value) else value


def load():
    columns = {}
    for cells in read_list("vip.tsv"):
        if len(cells) != LEVELS + 1:
            raise ValueError("vip.tsv: %s has %d levels" % (cells[0], len(cells) - 1))
        columns[cells[0]] = [_number(c) for c in cells[1:]]
    missing = set(KEYS) - set(columns) - {"id", "vip_privilege1", "vip_privilege2"}
    if missing:
        raise ValueError("vip.tsv lacks %s" % sorted(missing))
    return [{k: v[level] for k, v in columns.items()} for level in range(LEVELS)]


def privileges(row):
    """The level's main privileges, one per line ("|" is a line break in the texts)."""
    lines = ["累計儲值達到%d即可升至此等級" % row["charge_req"] if row["charge_req"] else "初始VIP等級"]
    lines.append("每日可購買體力%d次" % row["num_energy"])
    lines.append("每日可使用點金手%d次" % row["num_midas"])
    if row["num_elite"]:
        lines.append("每日可重置精英關卡%d次" % row["num_elite"])
    if row["num_arena"]:
        lines.append("每日可購買競技場挑戰%d次" % row["num_arena"])
    lines.append("技能點上限%d點" % row["skill_max"])
    if row["sweep_card"]:
        lines.append("每日領取掃蕩券%d張" % row["sweep_card"])
    return "|".join(lines)


def more_privileges(row):
    lines = []
    for column, text in (("sweep_buy", "可購買掃蕩次數"), ("skill_buy", "可購買技能點"),
                         ("arena_reset", "可重置競技場冷卻時間"), ("quick_sweep", "開啟十次掃蕩"),
                         ("goblin", "開啟地精商店"), ("black_market", "開啟黑市")):
        if row[column]:
            lines.append(text)
    lines.append("可派遣傭兵%d名" % row["num_mercenary"])
    lines.append("每日可購買世界首領挑戰%d次" % row["world_boss_times"])
    lines.append("每日可購買年獸挑戰%d次" % row["nianshou_times"])
    if row["tresure_reward"] > 1:
        lines.append("拾荒任務金幣收益%s倍" % row["tresure_reward"])
    return "|".join(lines)


def build(ctx):
    table = ctx.table("vip", KEYS)
    for level, row in enumerate(load()):
        row["id"] = level
        row["vip_privilege1"] = ctx.tr("112a%d" % level, privileges(row))
        row["vip_privilege2"] = ctx.tr("112b%d" % level, more_privileges(row))
        table.add(**row)
