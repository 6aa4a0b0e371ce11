"""Buffs with their parts, buff looks and auras.

Skills ask for buffs by role ("stun", "slow" ...); each role is one buff row.
The attribute and over-time parts are a fixed set (designers balance those
rows by hand); the state and shield parts are the common rows every buff
shares.
"""

# Buff states set by each common state part, its cast break and model size.
BUFF_STATES = [
    (1, "通用定身(眩暈)", "1|2|3", 1, ""),
    (2, "通用不可選中", "1|2|3|4|5|6", 1, ""),
    (3, "通用打斷", "", 1, ""),
    (4, "通用沉默", "3", "", ""),
    (5, "通用模型變大", "", "", 1.2),
    (6, "通用免疫控制", "7", "", ""),
    (7, "通用魅惑", "8", 1, ""),
    (8, "通用魔法免疫", "5", "", ""),
    (9, "通用物理免疫", "4", "", ""),
    (10, "只能普攻", "9", "", ""),
    (11, "免疫控制和物理傷害", "4|7", "", ""),
    (12, "無敵", "4|7|5", "", ""),
]

BUFF_SHIELDS = [
    (1, "通用雙系護盾", 500, 0, 0, 3, 1),
    (2, "通用物理護盾", 500, 0, 0, 1, 1),
    (3, "通用魔法護盾", 500, 0, 0, 2, 1),
    (10030023, "魔法屏障", 360, 60, 0, 2, 1),
    (10050023, "鋼鐵意志", 480, 80, 0, 1, 1),
    (10030044, "能量護盾", 100, 50, 0, 3, 1),
]

AUROS = [
    (10001011, "吸血光環", "1", "16", "1.8", "0.3"),
    (10001007, "攻擊光環", "1", "5", "0", "4"),
    (10001016, "敏捷光環", "1", "3", "0", "3"),
    (10001013, "削弱光環", "2", "5", "0", "-4"),
    (10001023, "守護光環", "1", "29", "-0.006", "-0.001"),
    (10001029, "戰意光環", "1", "5", "0", "4"),
    (10001030, "干擾光環", "2", "44", "-50", "-25"),
    (10001020, "冥想光環", "1", "44", "50", "25"),
    (10001036, "腐蝕光環", "2", "8", "0", "-0.8"),
    (10001038, "威壓光環", "2|3", "5|6|7|8", "0|0|0|0", "-4|-4|-1|-1"),
    (10001040, "智慧光環", "1", "6", "0", "8"),
    (10001044, "恐懼光環", "2", "5|6", "0|0", "-5|-3"),
    (90001001, "年獸挑戰傷害加成", "1", "45", "500", "500"),
    (90002001, "年獸挑戰減傷加成", "1", "29|30", "-0.05|-0.05", "-0.05|-0.05"),
    (90003001, "年獸挑戰治療加成", "1", "19", "5", "5"),
]

# id, desc, position, back, skeleton, scale, anim_index
BUFF_VIEWS = [
    (1, "眩暈星星", 1.4, 0, "fx_buff_vertigo001", 1.3, 1),
    (2, "沉默", 1.4, 0, "fx_buff_silence001", 1, 1),
    (3, "護盾", 0.5, 0, "fx_buff_shield001", 1, 1),
    (4, "燃燒", 0.5, 0, "fx_buff_burn001", 1, 3),
    (5, "治療光", 0, 1, "fx_buff_heal001", 1, 1),
    (6, "冰凍減速", 0, 0, "fx_buff_ice001", 1, 1),
    (7, "魅惑", 1.4, 0, "fx_buff_charm001", 1, 1),
    (8, "無敵", 0.5, 0, "fx_buff_invincible001", 1, 1),
    (9, "增益", 0, 1, "fx_buff_up001", 1, 1),
    (10, "減益", 0, 0, "fx_buff_down001", 1, 1),
    (11, "標記", 1.4, 0, "fx_buff_mark001", 1, 5),
    (12, "中毒", 0.5, 0, "fx_buff_poison001", 1, 3),
]

# role, desc, attr ids, init, step, init_percent, step_percent
ATTR_PARTS = [
    ("slow", "減速", "25|27", "0|0", "", "-0.2|-0.2", ""),
    ("armor_break", "破甲", "7", "-12", "-2", "", ""),
    ("invincible", "無敵", "29|30", "-100|-100", "", "", ""),
    ("skill_dodge", "技能閃避", "41", "2500", "20", "", ""),
    ("heal_crit", "治療暴擊", "42|43", "1000|1050", "25|50", "", ""),
    ("ad_up", "物攻提升", "5", "0", "3", "0.1", ""),
    ("ap_up", "魔攻提升", "6", "0", "4", "0.1", ""),
    ("armor_up", "護甲提升", "7", "10", "2", "", ""),
    ("resist_up", "魔抗提升", "8", "10", "2", "", ""),
    ("dodge_up", "閃避提升", "13", "20", "1", "", ""),
    ("hit_up", "命中提升", "17", "20", "1", "", ""),
    ("crit_dmg_up", "暴傷提升", "23", "0.2", "0.01", "", ""),
    ("haste", "加速", "25|27", "0|0", "", "0.2|0.2", ""),
    ("attack_speed_up", "攻速提升", "27", "0", "", "0.3", ""),
    ("phys_taken_down", "物理減傷", "29", "-0.1", "-0.002", "", ""),
    ("magic_taken_down", "魔法減傷", "30", "-0.1", "-0.002", "", ""),
    ("phys_taken_up", "物理易傷", "29", "0.1", "0.002", "", ""),
    ("magic_taken_up", "魔法易傷", "30", "0.1", "0.002", "", ""),
    ("hit_rate_down", "致盲", "31", "-0.2", "-0.002", "", ""),
    ("heal_crit_chance", "治療暴擊率", "42", "1500", "30", "", ""),
    ("cast_mp", "施法回能", "44", "2000", "50", "", ""),
    ("damage_up", "傷害加深", "45", "1000", "20", "", ""),
    ("damage_down", "傷害降低", "45", "-1000", "-20", "", ""),
    ("ad_down", "物攻降低", "5", "0", "-3", "-0.1", ""),
    ("ap_down", "魔攻降低", "6", "0", "-4", "-0.1", ""),
    ("resist_break", "破魔", "8", "-12", "-2", "", ""),
    ("freeze", "冰凍", "25|27", "0|0", "", "-0.5|-0.5", ""),
    ("root", "纏繞", "25", "0", "", "-1", ""),
    ("berserk", "狂暴", "5|27", "0|0", "2|0", "0.2|0.2", ""),
    ("iron_wall", "鐵壁", "7|8", "20|20", "3|3", "", ""),
    ("evasion", "迴避", "13|41", "30|1500", "1|10", "", ""),
    ("focus", "專注", "17|23", "30|0.3", "1|0.01", "", ""),
    ("weaken", "虛弱", "5|6", "0|0", "-2|-2", "-0.15|-0.15", ""),
    ("fear", "恐懼", "27|31", "0|-0.3", "", "-0.3|0", ""),
    ("bless", "祝福", "29|30", "-0.15|-0.15", "", "", ""),
    ("curse", "詛咒", "29|30", "0.15|0.15", "0.003|0.003", "", ""),
    ("mark", "獵殺標記", "30", "0.05", "0.001", "", ""),
    ("rage", "怒氣", "5", "5", "1", "", ""),
    ("corrode", "腐蝕", "8|29", "-5|0.05", "", "", ""),
    ("battle_cry", "戰吼", "5|6|27", "0|0|0", "2|2|0", "0|0|0.1", ""),
    ("sniper", "瞄準", "23|31", "0.5|0.2", "", "", ""),
    ("heal_boost", "治療強化", "43", "2000", "50", "", ""),
    ("mana_drain", "能量干擾", "44", "-1000", "-20", "", ""),
    ("ghost", "幽影", "13|25", "50|0", "2|0", "0|0.3", ""),
    ("boss_enrage", "首領暴怒", "45|27", "2000|0", "", "0|0.3", ""),
    ("boss_armor", "首領硬皮", "7|8|29", "50|50|-0.2", "", "", ""),
    ("shaken", "動搖", "17|13", "-20|-20", "", "", ""),
]

# role, desc, base_hp, step_hp, ap, base_mp, step_mp, base_hp_per, step_hp_per
HP_MP_PARTS = [
    ("regen", "持續治療", 5, "", 0.01, "", "", "", ""),
    ("burn_small", "持續傷害", -5, "", -0.01, "", "", "", ""),
    ("bleed", "流血", -48, -8, -0.5, "", "", "", ""),
    ("mana_leech", "吸取能量", "", "", "", "", -1, "", ""),
    ("percent_heal", "百分比治療", "", "", "", "", "", 205, 5),
    ("boss_self_1", "首領自損一", -3000, "", "", "", "", "", ""),
    ("boss_self_2", "首領自損二", -8000, "", "", "", "", "", ""),
    ("boss_self_3", "首領自損三", -15000, "", "", "", "", "", ""),
    ("poison", "中毒", -30, -5, -0.2, "", "", "", ""),
    ("burn", "燃燒", -40, -6, -0.3, "", "", "", ""),
    ("acid", "酸蝕", -25, -4, "", "", "", -20, -1),
    ("regen_big", "強效治療", 20, 4, 0.05, "", "", "", ""),
    ("regen_percent", "生命恢復", "", "", "", "", "", 100, 2),
    ("mana_gift", "能量灌注", "", "", "", 20, 1, "", ""),
    ("mana_burn", "能量燃燒", -10, -2, "", -10, -1, "", ""),
    ("radiation", "輻射", "", "", "", "", "", -50, -2),
    ("frostbite", "凍傷", -20, -3, -0.1, "", "", "", ""),
    ("toxin", "劇毒", -60, -10, -0.4, "", "", "", ""),
    ("first_aid", "急救", 30, 5, 0.1, "", "", "", ""),
    ("shock", "電擊", -35, -5, -0.25, "", "", "", ""),
    ("infection", "感染", -15, -2, "", "", "", -10, -1),
    ("blessing_hot", "神聖恢復", 10, 2, 0.03, 5, "", "", ""),
    ("decay", "腐爛", -10, -1, "", "", "", -30, -1),
    ("adrenaline", "腎上腺素", 15, 3, "", 10, "", "", ""),
    ("smoke", "毒煙", -20, -4, -0.15, "", "", "", ""),
    ("sunlight", "陽光", 8, 1, 0.02, "", "", 50, 1),
    ("drain_life", "生命汲取", -30, -6, -0.2, 5, 1, "", ""),
    ("meditate", "冥想", "", "", "", 15, 1, "", ""),
    ("scorch", "灼燒", -50, -8, -0.35, "", "", "", ""),
    ("chill", "寒氣", -12, -2, -0.05, "", "", "", ""),
    ("nanobots", "奈米修復", 25, 5, 0.08, "", "", "", ""),
    ("venom", "蛇毒", -45, -7, -0.3, "", "", "", ""),
    ("plague", "瘟疫", -20, -3, "", "", "", -40, -2),
    ("soothe", "安撫", 12, 2, 0.04, "", "", "", ""),
    ("zombie_bite", "屍毒", -18, -3, "", "", "", -15, -1),
]

# role, desc, time, time_step, clean, is_hit, cover, target_filter, filter_enums,
# attr role, state part, hp_mp role, shield part, view
# Harmful buffs carry tag 1 (also passed to a linked partner), helpful ones tag 2.
CATALOG = [
    ("stun", "眩暈", 60, 1, 2, 0, 1, "2", "1", None, 1, None, 0, 1),
    ("untargetable", "隱匿", 90, 0, 0, 1, 1, "1", "2", None, 2, None, 0, 0),
    ("interrupt", "打斷", 1, 0, 0, 0, 1, "2", "1", None, 3, None, 0, 0),
    ("silence", "沉默", 90, 1, 2, 0, 1, "2", "1", None, 4, None, 0, 2),
    ("enlarge", "巨大化", 300, 0, 0, 1, 1, "1", "2", "ad_up", 5, None, 0, 9),
    ("ctrl_immune", "霸體", 150, 2, 0, 1, 1, "1", "2", None, 6, None, 0, 0),
    ("charm", "魅惑", 90, 1, 2, 0, 1, "2|3", "1", None, 7, None, 0, 7),
    ("magic_immune", "魔法免疫", 60, 0, 0, 1, 1, "1", "2", None, 8, None, 0, 8),
    ("phys_immune", "物理免疫", 60, 0, 0, 1, 1, "1", "2", None, 9, None, 0, 8),
    ("basic_only", "繳械", 120, 0, 2, 0, 1, "2", "1", None, 10, None, 0, 10),
    ("stone_skin", "石膚", 120, 0, 0, 1, 1, "1", "2", None, 11, None, 0, 9),
    ("invincible", "無敵", 90, 0, 0, 1, 1, "1", "2", "invincible", 12, None, 0, 8),
    ("freeze", "冰凍", 90, 1, 2, 0, 1, "2", "1", "freeze", 1, None, 0, 6),
]
for part in ATTR_PARTS:
    role = part[0]
    if role in ("invincible", "freeze"):
        continue
    helpful = not any(w in role for w in ("break", "down", "slow", "weaken", "fear", "curse", "mark",
                                            "corrode", "drain", "shaken", "root", "taken_up"))
    boss = role.startswith("boss")
    cover = {"rage": 10, "mark": 5}.get(role, 1)
    if helpful:
        CATALOG.append((role, part[1], 180, 3, 0 if boss else 2, 1, cover, "1", "2", role, 0, None, 0,
                        0 if boss else 9))
    else:
        CATALOG.append((role, part[1], 150, 3, 2, 0, cover, "2", "1", role, 0, None, 0,
                        11 if role == "mark" else 10))
for part in HP_MP_PARTS:
    role = part[0]
    helpful = (part[2] or 0) >= 0 and (part[7] or 0) >= 0 and role != "mana_leech"
    view = 5 if helpful else (12 if role in ("poison", "toxin", "venom", "plague", "zombie_bite", "acid")
                              else 4)
    cover = 3 if not helpful else 1
    if role.startswith("boss"):
        CATALOG.append((role, part[1], 9000, 0, 0, 1, 1, "1", "", None, 0, role, 0, 0))
    elif helpful:
        CATALOG.append((role, part[1], 150, 3, 2, 1, cover, "1", "2", None, 0, role, 0, view))
    else:
        CATALOG.append((role, part[1], 150, 3, 2, 0, cover, "2", "1", None, 0, role, 0, view))
CATALOG += [
    ("shield_both", "護盾", 300, 0, 2, 1, 1, "1", "2", None, 0, None, 1, 3),
    ("shield_phys", "物理護盾", 300, 0, 2, 1, 1, "1", "2", None, 0, None, 2, 3),
    ("shield_magic", "魔法護盾", 300, 0, 2, 1, 1, "1", "2", None, 0, None, 3, 3),
    ("women_blessing", "玫瑰祝福", 180, 3, 2, 1, 1, "1|4", "2", "bless", 0, "regen", 0, 5),
    ("monster_bane", "屠屍", 150, 3, 2, 0, 1, "2|5", "1", "phys_taken_up", 0, None, 0, 10),
    ("link", "靈魂鎖鏈", 240, 3, 2, 0, 1, "2", "1", "damage_up", 0, None, 0, 10),
    ("stagger", "重擊", 45, 0, 2, 1, 1, "2", "1", None, 1, "burn_small", 0, 1),
]

# Buffs whose ids other tables or the battle rules name outright.
FIXED_IDS = {
    "stun": 101,
    "silence": 102,
    "shield_both": 100001,
    "shield_phys": 100002,
    "shield_magic": 100003,
    "slow": 100200161,
    "magic_immune": 10110001,
    "phys_immune": 10110002,
}
# Buffs of hero skills whose shield rows carry the skill's own id.
SKILL_SHIELDS = [
    (10030023, "magic shield of a guard", 3, 10030023, 180),
    (10050023, "steel will", 3, 10050023, 240),
    (10030044, "energy shield", 3, 10030044, 180),
]
# World-boss buffs: the marks its two phases leave.
BOSS_BUFFS = [
    (90040001, "首領印記", "curse"),
    (90050001, "首領變身", "boss_enrage"),
]


def role_ids():
    """Gives every catalog role its buff id: named ones fixed, the rest numbered
    after an owning skill (skill id x 10 + n) so designers can tell them apart."""
    ids = {}
    n = 0
    for entry in CATALOG:
        role = entry[0]
        if role in FIXED_IDS:
            ids[role] = FIXED_IDS[role]
            continue
        hero = n % 95 + 1
        ids[role] = (10030000 + hero) * 10 + n // 95 + 1
        n += 1
    return ids


ROLE_IDS = role_ids()


def buff(role):
    return ROLE_IDS[role]


def define(content):
    c = content
    for sid, desc, state, brk, scale in BUFF_STATES:
        c.buff_state[sid] = dict(id=sid, desc=desc, state=state, break_anim=brk, anim_scale=scale)
    for row in BUFF_SHIELDS:
        sid, desc, base, step, ap, kind, clean = row
        c.buff_shield[sid] = dict(id=sid, desc=desc, base_hp=base, step_hp=step, ap=ap, shield_type=kind,
                                  is_clean=clean)
    for vid, desc, pos, back, name, scale, anim in BUFF_VIEWS:
        c.buff_view[vid] = dict(id=vid, desc=desc, filter_color=0, pause="", position=pos, back=back,
                                atlas="skeletons/buff/%s.atlas" % name, json="skeletons/buff/%s.json" % name,
                                scale=scale, anim_index=anim)
    for aid, desc, target, attr, init, step in AUROS:
        c.auros[aid] = dict(id=aid, desc=desc, target_type=target, attr_id=attr, init=init, step=step)

    attr_part = {}
    for role, desc, attr, init, step, ipct, spct in ATTR_PARTS:
        pid = ROLE_IDS[role]
        attr_part[role] = pid
        c.buff_attr[pid] = dict(id=pid, desc=desc, attr_id=attr, init=init, step=step, init_percent=ipct,
                                step_percent=spct)
    hp_part = {}
    for role, desc, bhp, shp, ap, bmp, smp, bper, sper in HP_MP_PARTS:
        pid = ROLE_IDS[role]
        hp_part[role] = pid
        c.buff_hp_mp[pid] = dict(id=pid, desc=desc, base_hp=bhp, step_hp=shp, ap=ap, base_mp=bmp, step_mp=smp,
                                 base_hp_per=bper, step_hp_per=sper)
    for entry in CATALOG:
        (role, desc, time, step, clean, hit, cover, filt, tags, attr, state, hpmp, shield, view) = entry
        bid = ROLE_IDS[role]
        c.buffs[bid] = dict(id=bid, desc=desc, time=time, time_step=step, clean=clean, is_hit=hit, cover=cover,
                            target_filter=filt, filter_enums=tags, buff_attr=attr_part.get(attr, 0),
                            buff_state=state, buff_hp_mp=hp_part.get(hpmp, 0), buff_shield=shield,
                            buff_view=view)
    for bid, desc, shield, part, time in SKILL_SHIELDS:
        c.buffs[bid] = dict(id=bid, desc=desc, time=time, time_step=3, clean=2, is_hit=1, cover=1,
                            target_filter="1", filter_enums="2", buff_attr=0, buff_state=0, buff_hp_mp=0,
                            buff_shield=part, buff_view=shield)
    for bid, desc, role in BOSS_BUFFS:
        c.buffs[bid] = dict(id=bid, desc=desc, time=300, time_step=0, clean=0, is_hit=1, cover=1,
                            target_filter="2" if role == "curse" else "1", filter_enums="1",
                            buff_attr=attr_part[role], buff_state=0, buff_hp_mp=0, buff_shield=0, buff_view=10)


BUFF_KEYS = ["id", "desc", "time", "time_step", "clean", "is_hit", "cover", "target_filter", "filter_enums",
             "buff_attr", "buff_state", "buff_hp_mp", "buff_shield", "buff_view"]


def write(out, content):
    c = content
    specs = [
        ("buff", BUFF_KEYS, c.buffs),
        ("buff_attr", ["id", "desc", "attr_id", "init", "step", "init_percent", "step_percent"], c.buff_attr),
        ("buff_state", ["id", "desc", "time", "state", "break_anim", "anim_scale"], c.buff_state),
        ("buff_view", ["id", "desc", "filter_color", "pause", "position", "back", "atlas", "json", "scale",
                       "anim_index"], c.buff_view),
        ("buff_hp_mp", ["id", "desc", "base_hp", "step_hp", "ap", "base_mp", "step_mp", "base_hp_per",
                        "step_hp_per"], c.buff_hp_mp),
        ("buff_shield", ["id", "desc", "base_hp", "step_hp", "ap", "shield_type", "is_clean"], c.buff_shield),
        ("auro", ["id", "desc", "target_type", "attr_id", "init", "step"], c.auros),
    ]
    for name, keys, rows in specs:
        t = out.table(name, keys)
        for row in rows.values():
            t.add(**row)
