"""Writes the skill table, its prices and the slot opening colours."""

SKILL_KEYS = ["id", "name", "skillname_comment", "skillname", "desc_comment", "desc", "desc2", "desc3",
              "skill_icon", "desc_num_init", "desc_num_step", "distance", "scope_type", "scope_target", "scope",
              "scope_extend", "pretime", "father", "child", "orb", "skill_component", "unit_component", "targeting",
              "targetarea", "targetarearand", "attack_type", "ex_type", "ex_param", "ad", "ad_step", "ap", "ap_step",
              "init", "step", "anim_name", "stiff_time", "anim_name2", "stiff_time2", "buff", "state", "state_time",
              "state_target", "get_mp", "mp", "mp_step", "xixue", "ignore_defence", "trajectory", "is_rotation",
              "speed", "height", "collision_num", "interval", "hit_num", "hit_repeat", "circle_type", "circle_size",
              "effect_delay"]


def skill_price(level):
    if level == 1:
        return 100
    if level <= 41:
        return 500 * (level - 1)
    if level <= 91:
        return 20000 + 1000 * (level - 41)
    return 100000 + 50000 * (level - 92)


def write(out, content, kits):
    assert len(SKILL_KEYS) == 58
    t = out.table("skill", SKILL_KEYS)
    tr = content.tr
    for sid, row in content.skills.items():
        row = dict(row)
        name, desc, text2, text3 = kits.texts[sid]
        row["skillname_comment"] = name
        row["desc_comment"] = desc
        row["skillname"] = tr("111a%d" % sid, name)
        row["desc"] = tr("111b%d" % sid, desc)
        if text2 and "desc_num_init" in row:
            row["desc2"] = tr("111c%d" % sid, text2)
        if text3 and "desc_num_init" in row:
            row["desc3"] = tr("111d%d" % sid, text3)
        if sid // 10000000 == 9:
            row["skill_icon"] = "images/icon/skills/%d.png" % sid
        t.add(**row)
    p = out.table("skill_price", ["lev", "mana"])
    for level in range(1, 141):
        p.add(lev=level, mana=skill_price(level))
    lv = out.table("skill_level", ["id", "color", "start", "awaken_skill", "book_open"])
    for row in [(1, 1, 0, 0, 1), (2, 2, 0, 0, 1), (3, 4, 20, 0, 1), (4, 7, 40, 0, 1), (5, 12, 60, 1, 0),
                (6, 15, 60, 1, 0)]:
        lv.add(**dict(zip(lv.keys, row)))
