"""Hero tables: battle rows, attribute vectors by colour, collection rows, the
experience curve and the star prices."""

from . import buffs, common, ids, items, states

COLORS = ["white", "green", "green1", "blue", "blue1", "blue2", "purple", "purple1", "purple2", "purple3",
          "purple4"]
MAX_COLOR = 10
ATTR_COUNT = 45
# Fixed attributes every hero and monster row carries.
FIXED_ATTRS = {23: 2, 24: 2, 28: 1, 29: 1, 30: 1, 31: 1}
# HeroType numbers of the three kinds (STRENGTH, WISE, AGILE), by main attribute.
HERO_TYPE = {1: 1, 2: 2, 3: 3}
AURO_HEROES = {a[0] - 10001000 for a in buffs.AUROS if 10001000 < a[0] < 10002000}
REACH = {1: 2.25, 2: 8.25, 3: 14.25}


class Hero:
    def __init__(self, cells):
        idx, name, epithet, attr_type, row, gender, star, cls, ex_params = (cells + [""] * 9)[:9]
        self.idx = int(idx)
        self.name = name
        self.epithet = epithet
        self.attr_type = int(attr_type)
        self.row = int(row)
        self.gender = int(gender)
        self.star = int(star)
        self.cls = cls or "pawn"
        self.ex_params = ex_params


def load_roster():
    roster = [Hero(cells) for cells in common.read_tsv("roster.tsv")]
    assert [h.idx for h in roster] == list(range(1, ids.HERO_COUNT + 1))
    return roster


def base_attrs(hero):
    """Strength, intellect, agile, hp, ad, ap, growth per level at star 1."""
    if hero.idx == 1:
        return (13, 19.2, 15.8, 156, 21, 0), (2.5, 2.9, 1.6)
    main = [13.0, 13.0, 13.0]
    main[hero.attr_type - 1] = 19.2
    main[hero.attr_type % 3] = 15.8
    grow = [1.6, 1.6, 1.6]
    grow[hero.attr_type - 1] = 2.9
    grow[hero.attr_type % 3] = 2.5
    hp = {1: 230, 2: 190, 3: 156}[hero.row] + hero.idx % 7 * 4
    ad = 21 + (hero.idx % 5) * 2 if hero.attr_type != 2 else 12
    ap = 0 if hero.attr_type != 2 else 18 + hero.idx % 4 * 2
    return (main[0], main[1], main[2], hp, ad, ap), tuple(grow)


def attr_vector(hero):
    (s, i, a, hp, ad, ap), _ = base_attrs(hero)
    v = [0.0] * (ATTR_COUNT + 1)
    for aid, value in {1: s, 2: i, 3: a, 4: hp, 5: ad, 6: ap, 26: 1, 25: 1, 27: 1}.items():
        v[aid] = value
    for aid, value in FIXED_ATTRS.items():
        v[aid] = value
    return v


def color_vectors(hero, item_attrs):
    """Colour 1 is the bare hero; each colour above adds the six items of the
    colour below and 2 x (N - 1) x N / 2 on each main attribute."""
    vectors = {1: attr_vector(hero)}
    for n in range(2, MAX_COLOR + 1):
        v = list(vectors[n - 1])
        for iid in items.hero_equipment(hero.attr_type, n - 1):
            for aid, value in zip(*item_attrs[iid]):
                v[aid] += value
        for aid in (1, 2, 3):
            v[aid] += 2 * (n - 1) * n / 2
        vectors[n] = v
    return vectors


SKILL_ATTRS = {1: ("7|4", "0.4|12", "3|2"), 2: ("6|8", "1.2|0.3", "2|3"), 3: ("9|13", "0.3|0.5", "2|4")}

BATTLE_KEYS = (["id", "name", "comment", "class_name", "ex_params", "attr_type", "distance", "distance_type",
                "star"] + COLORS
               + ["%s_star%d" % (a, s) for s in range(1, 6) for a in ("strength", "intellect", "agile")]
               + ["strength", "intellect", "agile", "hp", "ad", "ap", "get_mp", "mv_speed", "ack_speed", "init_mp",
                  "ignore_grid", "skill_attr_id", "skill_attr_step", "attr_skill", "auro_id", "auro_skill",
                  "start_circle", "circle", "cd_time", "cycle", "skill0", "interval0", "skill1", "skill2",
                  "interval2", "skill3", "interval3", "skill4", "interval4", "state", "state_skill", "skill_power",
                  "model_ids", "summon", "dazhao_limit"])

PARTNER_KEYS = ["id", "name", "name2", "story", "position", "specialty", "character", "hero_des", "hurt", "defense",
                "skill", "assist", "is_show", "is_call", "stone_id", "stone_type", "stone_campaign", "type", "gender",
                "honor_id", "x", "y", "treasure_location", "treasure_skill", "treasure_desc", "attr1", "attr2",
                "attr3", "attr4", "attr5", "attr6"]

ROLE_TEXT = {1: "前排坦克", 2: "中排輸出", 3: "後排輸出"}
SPECIALTY = {1: "承受傷害", 2: "法術爆發", 3: "持續輸出"}
CHARACTER = ["沉穩", "熱血", "冷靜", "樂觀", "孤僻", "正直", "狡黠"]


def build(out, content, roster, kits, item_table_rows):
    item_attrs = {}
    for tier in range(1, items.TIERS + 1):
        for flavour in items.FLAVOURS:
            for slot in range(1, items.SLOTS + 1):
                item_attrs[items.equipment(tier, flavour, slot)] = items.equipment_attrs(tier, flavour, slot)

    bp = out.table("battle_partner", BATTLE_KEYS)
    pa = out.table("partner_attr", ["id"] + ["attr_color_%d" % n for n in range(1, MAX_COLOR + 1)])
    pt = out.table("partner", PARTNER_KEYS)
    tr = content.tr
    for hero in roster:
        h = hero.idx
        hid = ids.hero(h)
        (s, i, a, hp, ad, ap), grow = base_attrs(hero)
        row = dict(id=hid, name=hero.name, comment=hero.epithet, class_name=hero.cls, attr_type=hero.attr_type,
                   distance=REACH[hero.row], distance_type=hero.row, star=hero.star,
                   strength=s, intellect=i, agile=a, hp=hp, ad=ad, ap=ap, get_mp=1, mv_speed=1, ack_speed=1,
                   init_mp=0, ignore_grid=0, cd_time=90, cycle="0|3|2", dazhao_limit=30, skill_power="4|4|4|4")
        if hero.cls == "nuge":
            row["ex_params"] = "390"
        elif hero.cls == "luojiesi":
            row["ex_params"] = str(buffs.buff("mark"))
        for c, col in enumerate(COLORS, start=1):
            row[col] = items.hero_equipment(hero.attr_type, c)
        for star in range(1, 6):
            factor = 1 + 0.5 * (star - 1)
            for name, g in zip(("strength", "intellect", "agile"), grow):
                row["%s_star%d" % (name, star)] = round(g * factor, 3)
        if h == 1:
            row.update(skill_attr_id="13", skill_attr_step="0.5", attr_skill="4")
        else:
            sid, step, slot = SKILL_ATTRS[hero.attr_type]
            row.update(skill_attr_id=sid, skill_attr_step=step, attr_skill=slot)
        if h in AURO_HEROES:
            row.update(auro_id=hid, auro_skill=3)
        if h == 1:
            row.update(start_circle="0|2|3", circle="0|0|2|3")
        else:
            row.update(start_circle=["0|2|3", "0|3|2|4", "0|2|4"][h % 3],
                       circle=["0|0|2|3", "0|2|0|3|0|4", "0|0|3|2|4"][h % 3])
        slots = kits.slots[h]
        row.update(skill0=slots[0], interval0=110, skill1=slots[1], skill2=slots[2], interval2=370,
                   skill3=slots[3], interval3=517, skill4=slots[4], interval4=730)
        carried = states.hero_states(h)
        row.update(state="|".join(str(s_) for s_, _ in carried), state_skill="|".join(str(k) for _, k in carried))
        models = [hid] + ([ids.second_model(h)] if kits.models[h] > 1 else [])
        row["model_ids"] = "|".join(str(m) for m in models)
        row["summon"] = "|".join(str(m) for m in content.summons.get(h, []))
        bp.add(**row)

        vectors = color_vectors(hero, item_attrs)
        pa.add(id=hid, **{"attr_color_%d" % n: vectors[n][1:] for n in range(1, MAX_COLOR + 1)})

        location = [0, 1, 2, 3][h % 4]
        rates = [58 + (h * 7 + k * 11) % 32 for k in range(6)]
        pt.add(id=hid, name=tr("108a%d" % hid, hero.name), name2=hero.name, story="",
               position=tr("108b%d" % hid, ROLE_TEXT[hero.row]),
               specialty=tr("108c%d" % hid, SPECIALTY[hero.attr_type]),
               character=tr("108d%d" % hid, CHARACTER[h % len(CHARACTER)]),
               hero_des=tr("108e%d" % hid, "%s，末日中倖存的%s。" % (hero.name, hero.epithet)),
               hurt=rates[0], defense=rates[1], skill=rates[2], assist=rates[3], is_show=1, is_call=1,
               stone_id=ids.stone(h), stone_type="", stone_campaign="", type=HERO_TYPE[hero.attr_type],
               gender=hero.gender, honor_id=ids.stone(h), x="", y="", treasure_location=location,
               treasure_skill=(h % 4) + 1 if location else 0,
               treasure_desc=tr("108f%d" % hid, "擅長拾荒") if location else "",
               attr1=rates[0], attr2=rates[1], attr3=rates[2], attr4=rates[3], attr5=rates[4], attr6=rates[5])

    build_exp(out)
    st = out.table("star", ["star", "evolve_num", "evolve_price", "summon_num", "summon_price"])
    for row in [(1, 10, 1000, 10, 1000), (2, 20, 35000, 30, 50000), (3, 50, 120000, 80, 200000),
                (4, 100, 300000, 180, 500000), (5, 150, 800000, 330, 1300000)]:
        st.add(**dict(zip(st.keys, row)))


TOTAL_EXP_100 = 1925095


def exp_curve():
    """Experience per level: the first four levels are fixed, the rest rise
    smoothly and the last level takes what is left of the total."""
    exp = [25, 30, 40, 60]
    lo, hi = 0.0, 1.0
    for _ in range(60):
        c = (lo + hi) / 2
        rest = [60 + int(round(c * (n ** 2.8) / 5.0)) * 5 for n in range(1, 97)]
        if sum(exp) + sum(rest) > TOTAL_EXP_100:
            hi = c
        else:
            lo = c
    rest = [60 + int(round(lo * (n ** 2.8) / 5.0)) * 5 for n in range(1, 97)]
    exp += rest
    exp[-1] += TOTAL_EXP_100 - sum(exp)
    assert len(exp) == 100 and all(b >= a for a, b in zip(exp, exp[1:])), "experience curve must rise"
    return exp


def build_exp(out):
    t = out.table("partner_exp", ["lv", "exp", "total_exp", " "])
    total = 0
    for lv, e in enumerate(exp_curve(), start=1):
        total += e
        t.add(**{"lv": lv, "exp": e, "total_exp": total, " ": " " if lv % 2 else ""})
    assert total == TOTAL_EXP_100
