"""The skill states: triggers carried by pawns, in the forms the battle knows."""

from . import buffs, ids

S = ids.skill
B = buffs.buff

# Who carries each state: ("hero", idx, slot whose level it takes), ("hit", skill
# that gives it), ("ex33", skill that creates it) or ("monster", kind).
# id, comment, condition, condition params, buff, skill, behaviour, behaviour params, desc, owner
ROWS = [
    (10110001, "受擊後魔免", 3, "10", 10110001, 0, "", "", "被守護的隊友10幀後獲得魔法免疫", ("hit", S(2, 3))),
    (10110002, "受擊後物免", 3, "10", 10110002, 0, "", "", "被守護的隊友10幀後獲得物理免疫", ("hit", S(3, 3))),
    (10020016, "開場跳躍", 3, "30", 0, S(16, 1), 3, "1|2", "開場跳到前排後釋放技能", ("hero", 16, 1)),
    (S(5, 4), "開場技能", 3, "15", 0, S(5, 4), 0, "", "開場15幀後釋放技能", ("hero", 5, 4)),
    (S(9, 4), "開場技能", 3, "20", 0, S(9, 4), 0, "", "開場20幀後釋放技能", ("hero", 9, 4)),
    (S(12, 3), "開場霸體", 3, "30", B("ctrl_immune"), 0, 0, "", "開場30幀後免疫控制", ("hero", 12, 3)),
    (S(7, 2), "死亡回血", 1, "", 0, 0, 1, "0.1|0.002|0.3", "任意單位死亡時回復生命", ("hero", 7, 2)),
    (2, "死亡護盾", 1, "", 100001, 0, 0, "", "任意單位死亡時獲得護盾", ("hero", 50, 2)),
    (91040001, "英雄死亡爆炸", 1, "", 0, 0, 6, "1500", "英雄死亡時其隊友損失生命", ("monster", "world_boss_2")),
    (-1, "死亡吸收", 1, "", 0, 0, -1, "0.1|0.002|0.3", "任意單位死亡時回復生命", ("hero", 60, 3)),
    (S(25, 3), "亡語爆炸", 2, "", 0, S(25, 3), 0, "", "死亡時引爆", ("hero", 25, 3)),
    (S(33, 4), "重生", 2, "", 0, 0, 2, "90|0.5|0.005", "死亡90幀後復活", ("hero", 33, 4)),
    (85030001, "屍變", 2, "", 0, 0, 2, "100|0.5|0.005", "死亡100幀後復活", ("monster", "reviver")),
    (S(30, 2), "受物理攻擊", 4, "1|0.5", B("armor_up"), 0, 0, "", "受物理攻擊時有一半機率提升護甲", ("hero", 30, 2)),
    (S(31, 3), "受魔法攻擊", 4, "2|0.5", 0, S(31, 3), 0, "", "受魔法攻擊時有一半機率反擊", ("hero", 31, 3)),
    (S(34, 3), "近身觸發", 5, "10|99", 0, S(34, 3), 0, "", "目標靠近時釋放技能", ("hero", 34, 3)),
    (S(35, 2), "閃避反擊", 6, "", 0, S(35, 2), 5, "", "閃避後對攻擊者反擊", ("hero", 35, 2)),
    (S(37, 3), "閃避加速", 12, "", B("haste"), 0, 0, "", "閃避後加速", ("hero", 37, 3)),
    (S(46, 4), "閃避施法", 12, "", 0, S(46, 4), 0, "", "閃避後釋放技能", ("hero", 46, 4)),
    (S(42, 3), "暴擊怒氣", 10, "", B("rage"), 0, 0, "", "暴擊時累積怒氣", ("hero", 42, 3)),
    (S(47, 4), "暴擊追擊", 10, "", 0, S(47, 4), 0, "", "暴擊時追加一擊", ("hero", 47, 4)),
    (S(48, 3), "反制區域", 9, "", 0, S(48, 2), 7, "", "區域內的敵人施法時反制", ("ex33", S(48, 3))),
    (S(49, 3), "打斷施法", 9, "", 0, S(49, 3), 0, "", "敵人施放技能時打斷", ("hero", 49, 3)),
    (S(51, 4), "斬殺", 11, "1000|20|2", 0, S(51, 4), 0, "", "敵人生命低於一成時斬殺", ("hero", 51, 4)),
    (S(57, 4), "補刀", 11, "1000|20|2", 0, S(57, 4), 0, "", "敵人生命低於一成時補刀", ("hero", 57, 4)),
    (90030001, "首領連擊", 7, "45000|999|150", 0, 90030001, 0, "", "每受到45000傷害釋放技能", ("monster", "world_boss_1")),
    (90050001, "首領變身", 7, "150000|1|0", 0, 90050001, 0, "", "受到150000傷害後變身", ("monster", "world_boss_1")),
    (91030001, "首領震怒", 8, "150|20000|150", 0, 91030001, 0, "", "5秒內受到20000傷害時反擊", ("monster", "world_boss_2")),
    (90040001, "首領雙印記", 3, "30", "90040001|90050001", 0, 0, "", "格子寫了兩個狀態，實際不給", ("monster", "world_boss_1")),
    (S(52, 4), "開場石膚", 3, "20", B("stone_skin"), 0, 4, "", "開場獲得石膚", ("hero", 52, 4)),
    (S(53, 2), "死亡治療", 1, "", 0, 0, 1, "0.1|0.002|0.3", "任意單位死亡時回復生命", ("hero", 53, 2)),
    (85060001, "臨死自爆", 2, "", 0, 85060003, 0, "", "死亡時自爆", ("monster", "bomber")),
    (85040001, "皮糙肉厚", 4, "1|0.5", B("iron_wall"), 0, 0, "", "受物理攻擊時提升防禦", ("monster", "brute")),
    (85020001, "撲咬", 5, "10|99", 0, 85020003, 0, "", "目標靠近時撲咬", ("monster", "runner")),
    (S(55, 3), "見招拆招", 6, "", 0, S(55, 3), 5, "", "閃避後反擊", ("hero", 55, 3)),
    (S(56, 4), "暴擊加速", 10, "", B("attack_speed_up"), 0, 0, "", "暴擊時提升攻速", ("hero", 56, 4)),
    (S(58, 4), "開場技能", 3, "15", 0, S(58, 4), 0, "", "開場15幀後釋放技能", ("hero", 58, 4)),
    (S(59, 3), "閃避迴避", 12, "", B("evasion"), 0, 0, "", "閃避後更易閃避", ("hero", 59, 3)),
    (S(61, 4), "不死", 2, "", 0, 0, 2, "90|0.5|0.005", "死亡90幀後復活", ("hero", 61, 4)),
    (S(62, 2), "魔法適應", 4, "2|0.5", B("magic_taken_down"), 0, 0, "", "受魔法攻擊時減傷", ("hero", 62, 2)),
]

KEYS = ["id", "comment", "condition", "condition_param", "buff", "skill", "behavior", "behavior_param", "desc"]


def define(content):
    for sid, comment, cond, cparam, buff, skill, beh, bparam, desc, _owner in ROWS:
        content.states[sid] = dict(id=sid, comment=comment, condition=cond, condition_param=cparam, buff=buff,
                                   skill=skill, behavior=beh, behavior_param=bparam, desc=desc)


def hero_states(h):
    """(state id, slot) pairs a hero carries from set-up."""
    return [(r[0], r[9][2]) for r in ROWS if r[9][0] == "hero" and r[9][1] == h]


def monster_states(kind):
    return [r[0] for r in ROWS if r[9][0] == "monster" and r[9][1] == kind]


def hit_states(skill_id):
    return [r[0] for r in ROWS if r[9][0] == "hit" and r[9][1] == skill_id]


def write(out, content):
    t = out.table("skill_state", KEYS)
    for row in content.states.values():
        t.add(**row)
