"""Hero kits: the five slot skills of every hero and the rows they lean on
(children, swaps, follow-ups), with their texts and level numbers.

A kit is the basic attack of the hero's row, one big skill and three further
skills. Most slots take a plain template; the skills listed in SPECIAL carry
the special effects, so each effect the battle knows is shipped at least once.
"""

from . import buffs, ids, states

S = ids.skill
V = ids.variant
B = buffs.buff

ENEMY_TARGETS = ["B1", "E3", "B4", "E5", "B6", "E7", "B8", "B11", "E12", "B13", "E14", "B15", "B2", "E9",
                 "B10", "E1"]
ALLY_TARGETS = ["A4", "D6", "A9", "D2", "A10", "D11", "A12", "D1", "A6", "D8"]
ALL_TARGETS = ["C1", "F3", "C4", "F13"]


def blank(owner):
    return dict(name=owner, skill_component="skill", unit_component="unit", targeting="B1", attack_type=1,
                ex_type=0, ad=0, ad_step=0, ap=0, ap_step=0, init=0, step=0, anim_name="attack", stiff_time=30,
                pretime=12, get_mp=0, trajectory=2, speed=30, collision_num=1, hit_num=1, distance=0)


class Kits:
    """Builds every hero's skills into the content and remembers each hero's slots."""

    def __init__(self, content, roster):
        self.c = content
        self.roster = roster
        self.slots = {}       # hero idx -> [five skill ids]
        self.models = {}      # hero idx -> number of models the kit needs
        self.texts = {}       # skill id -> (name, desc, level text 2, level text 3)
        self.hero_skills = {}  # hero idx -> every skill row the kit added
        self.current = None
        for hero in roster:
            self.current = hero.idx
            self.hero_skills[hero.idx] = []
            self.build_hero(hero)
        self.current = None

    # -- helpers -----------------------------------------------------------------

    def add(self, sid, row, name, desc, text2="", text3=""):
        self.c.add_skill(sid, row)
        self.texts[sid] = (name, desc, text2, text3)
        if self.current:
            self.hero_skills[self.current].append(sid)
        return sid

    def damage(self, row, hero, level_factor=1.0, base=60, step=10):
        """Scales a damage row by the hero's main attribute."""
        if row["attack_type"] == 2:
            row["ap"] = round(1.0 * level_factor, 3)
        elif row["attack_type"] == 1:
            row["ad"] = round(1.0 * level_factor, 3)
        elif row["attack_type"] == 3:
            row["ap"] = round(0.6 * level_factor, 3)
        row["init"] = base
        row["step"] = step
        row["desc_num_init"] = base
        row["desc_num_step"] = step

    def attack_type(self, hero):
        return 2 if hero.attr_type == 2 else 1

    # -- slot 0 ------------------------------------------------------------------

    def basic(self, hero):
        h = hero.idx
        sid = S(h, 0)
        if h == 1:
            row = blank(hero.name)
            row.update(distance=14.25, pretime=12, targeting="B1", attack_type=1, ad=1, anim_name="attack",
                       stiff_time=30, anim_name2="wait2", stiff_time2=30, get_mp=90, xixue=1, trajectory=2,
                       speed=30)
            return self.add(sid, row, "飛刀", "投出飛刀攻擊最近的敵人。", "傷害：%d")
        row = blank(hero.name)
        reach = {1: 2.25, 2: 8.25, 3: 14.25}[hero.row]
        traj = {1: [7, 2], 2: [2, 10, 1], 3: [1, 9, 2, 10]}[hero.row]
        row.update(distance=reach, targeting="Y1" if hero.cls == "luojiesi" else "B1", attack_type=1,
                   ad=1, get_mp=90, xixue=1, trajectory=traj[h % len(traj)],
                   speed=0 if traj[h % len(traj)] == 7 else 30, anim_name2="wait2", stiff_time2=30)
        if row["trajectory"] in (1, 9):
            row["height"] = 12
        if row["trajectory"] == 7:
            row["height"] = 6
        row["desc_num_init"] = 0
        row["desc_num_step"] = 0
        if h == 10:
            # A ranged hero that steps in for a kick when an enemy is close.
            row.update(ex_type=9, ex_param="3|%d" % V(10, 0, 1))
            kick = blank(hero.name)
            kick.update(distance=2.25, targeting="B1", attack_type=1, ad=1.2, get_mp=90, trajectory=7,
                        speed=0, height=6, father=sid, ex_type=1, ex_param="60|0|6|0")
            self.add(V(10, 0, 1), kick, "近身踢擊", "敵人靠近時改用踢擊並擊退。")
        name = "普通攻擊"
        return self.add(sid, row, name, "對敵人發動普通攻擊。", "傷害：%d")

    # -- slot 1 ------------------------------------------------------------------

    def big(self, hero):
        h = hero.idx
        sid = S(h, 1)
        at = self.attack_type(hero)
        row = blank(hero.name)
        row.update(anim_name="skill1", stiff_time=74, pretime=47, get_mp=0, attack_type=at, speed=0,
                   distance=14.25)
        if h == 1:
            row.update(scope_type=2, scope_target=2, scope=2000, scope_extend=400, targeting="A1",
                       targetarea="1000|0", attack_type=2, ex_type=1, ex_param="40|0|5|0", ap=1.3, init=171.6,
                       step=28.6, get_mp=23, trajectory=2, speed=0, desc_num_init="171.6", desc_num_step="28.6")
            return self.add(sid, row, "震盪波", "釋放震盪波，對前方大範圍敵人造成魔法傷害並擊退。",
                            "傷害：%d")
        special = SPECIAL.get((h, 1))
        if special:
            return special(self, hero, sid, row)
        kind = h % 9
        self.damage(row, hero, 1.4, 150, 25)
        if kind == 0:
            row.update(scope_type=2, scope_target=2, scope=800, scope_extend=400, targeting="A1",
                       targetarea="600|0", trajectory=3, speed=40, height=20)
            name, desc = "屍潮衝擊", "從後方捲起衝擊波，橫掃一片敵人。"
        elif kind == 1:
            row.update(scope_type=1, scope_target=2, scope=250, targeting="B4", trajectory=7, height=10)
            name, desc = "定點轟炸", "轟炸生命最低的敵人及其周圍。"
        elif kind == 2:
            row.update(scope_type=3, scope_target=2, scope=600, scope_extend=300, targeting="A1",
                       trajectory=8, speed=35, height=15)
            name, desc = "掃射", "向前方發出衝擊，傷害一路上的敵人。"
        elif kind == 3:
            row.update(scope_type=4, scope_target=2, scope=400, targeting="E13", trajectory=1, speed=25,
                       height=14, circle_type=2, circle_size=2)
            name, desc = "燃燒瓶", "向最遠的敵人投擲燃燒瓶。手動施放時可拖動圓圈選擇落點。"
            row["buff"] = B("burn")
        elif kind == 4:
            row.update(attack_type=3, targeting="G1", trajectory=7, scope_type=0)
            self.damage(row, hero, 1.2, 200, 30)
            row["buff"] = B("regen")
            name, desc = "急救包", "為全體隊友回復生命並持續治療。"
        elif kind == 5:
            row.update(targeting="H1", trajectory=6, height=20, buff=B("stun"))
            name, desc = "閃光彈", "閃光彈讓所有敵人暈眩。"
        elif kind == 6:
            row.update(scope_type=2, scope_target=2, scope=1200, scope_extend=600, targeting="A1",
                       targetarea="1000|0", targetarearand="200|40", trajectory=4, speed=40, height=20,
                       circle_type=1, circle_size=3)
            name, desc = "空襲", "呼叫空襲，從遠端橫掃而來。"
        elif kind == 7:
            row.update(attack_type=0, targeting="G1", trajectory=7, buff=B("shield_both"))
            row.update(ad=0, ap=0, init=0, step=0)
            name, desc = "掩護", "為全體隊友加上護盾。"
        else:
            row.update(targeting="B1", collision_num=3, interval=10, trajectory=2, speed=40)
            name, desc = "連射", "連續射擊三次。"
        return self.add(sid, row, name, desc, "效果數值：%d")

    # -- slots 2 to 4 ------------------------------------------------------------

    def small(self, hero, slot):
        h = hero.idx
        sid = S(h, slot)
        row = blank(hero.name)
        at = self.attack_type(hero)
        row.update(anim_name="skill%d" % slot, stiff_time=60, pretime=30, attack_type=at,
                   distance={1: 2.25, 2: 8.25, 3: 14.25}[hero.row] + 2)
        special = SPECIAL.get((h, slot))
        if h == 1 and slot == 2:
            row.update(pretime=50, targeting="B1", attack_type=2, ap=0.52, init=150, step=25, anim_name="skill2",
                       stiff_time=78, buff="100200161", speed=25, desc_num_init="150|0", desc_num_step="25|1")
            return self.add(sid, row, "套索", "甩出套索纏住敵人，造成魔法傷害並減速。",
                            "傷害：%d|減速持續：%d幀")
        if special:
            return special(self, hero, sid, row)
        state = states.hit_states(sid)
        kind = (h * 3 + slot) % 8
        n = h * 5 + slot
        self.damage(row, hero, 0.8, 80, 15)
        if state:
            row.update(attack_type=0, targeting=ALLY_TARGETS[n % len(ALLY_TARGETS)], trajectory=7, speed=0,
                       state=state, state_time="|".join("60" for _ in state), ad=0, ap=0, init=0, step=0)
            return self.add(sid, row, "守護", "守護一名隊友，使其短時間內免疫傷害。")
        if kind == 0:
            row.update(targeting=ENEMY_TARGETS[n % len(ENEMY_TARGETS)], buff=B("stun"), trajectory=2, speed=35)
            name, desc = "重擊", "重擊敵人並使其暈眩。"
        elif kind == 1:
            row.update(attack_type=3, targeting=ALLY_TARGETS[n % len(ALLY_TARGETS)], trajectory=7, speed=0)
            self.damage(row, hero, 0.8, 100, 20)
            name, desc = "包紮", "治療一名隊友。"
        elif kind == 2:
            row.update(attack_type=0, targeting="A1", trajectory=7, speed=0, ad=0, ap=0, init=0, step=0,
                       buff="|".join(str(B(r)) for r in ("ad_up", "haste")))
            name, desc = "腎上腺素", "提升自身攻擊和速度。"
        elif kind == 3:
            row.update(targeting=ENEMY_TARGETS[n % len(ENEMY_TARGETS)], scope_type=1, scope_target=2, scope=150,
                       trajectory=9, speed=20, height=12, buff=B("poison"))
            name, desc = "毒氣罐", "投擲毒氣罐，敵人持續中毒。"
        elif kind == 4:
            row.update(targeting=ALL_TARGETS[n % len(ALL_TARGETS)], scope_type=4, scope_target=3, scope=200,
                       trajectory=7, speed=0)
            name, desc = "無差別爆破", "引爆炸藥，波及周圍所有人。"
        elif kind == 5:
            row.update(targeting=ENEMY_TARGETS[n % len(ENEMY_TARGETS)],
                       buff="|".join(str(B(r)) for r in ("armor_break", "resist_break")), trajectory=10, speed=40)
            name, desc = "穿甲彈", "降低敵人的護甲和魔抗。"
        elif kind == 6:
            row.update(targeting="H%d" % (1 + n % 3), hit_num=1, trajectory=6, speed=0, height=12,
                       buff=B("slow"))
            name, desc = "冰霧", "寒氣讓所有敵人減速。"
        else:
            row.update(targeting=ENEMY_TARGETS[n % len(ENEMY_TARGETS)], hit_num=3, hit_repeat=1, trajectory=2,
                       speed=45)
            name, desc = "彈跳刀刃", "刀刃在敵人之間彈跳。"
        return self.add(sid, row, name, desc, "效果數值：%d")

    # -- a hero ------------------------------------------------------------------

    def build_hero(self, hero):
        h = hero.idx
        self.models[h] = 1
        slots = [self.basic(hero), self.big(hero)]
        for slot in (2, 3, 4):
            slots.append(self.small(hero, slot))
        if hero.cls == "nuge":
            self.nuge_form(hero)
        self.slots[h] = slots

    def nuge_form(self, hero):
        h = hero.idx
        for k, (name, desc) in enumerate([("獸化重擊", "獸化後第一擊必定暴擊。"), ("獸化左爪", "獸化後的爪擊。"),
                                          ("獸化右爪", "獸化後的爪擊。")], start=1):
            row = blank(hero.name)
            row.update(unit_component="unit_nuge", distance=2.25, targeting="B1", attack_type=1, ad=1.5 if k == 1 else 1.1,
                       get_mp=0, trajectory=7, speed=0, height=6, father=S(h, 0), anim_name="attack%d" % k)
            self.add(V(h, 0, k), row, name, desc)
        self.models[h] = 2


# Each special gets (kits, hero, skill id, row prepared for the slot) and adds the row.
def sp_missing_hp(k, hero, sid, row):
    k.damage(row, hero, 0.9, 90, 15)
    row.update(targeting="B6", ex_type=2, ex_param="5|0.1|10|200", trajectory=2, speed=40)
    return k.add(sid, row, "補刀", "傷害隨目標已損失生命提高。")


def sp_execute(k, hero, sid, row):
    k.damage(row, hero, 0.9, 90, 15)
    row.update(targeting="B4", ex_type=3, ex_param="30|2", trajectory=10, speed=40)
    return k.add(sid, row, "處決", "目標生命低於三成時傷害翻倍。")


def sp_hook4(k, hero, sid, row):
    k.damage(row, hero, 0.7, 60, 10)
    row.update(targeting="E14", ex_type=4, trajectory=2)
    return k.add(sid, row, "點名", "對生命最高的敵人造成傷害。")


def sp_extra_hits(k, hero, sid, row):
    k.damage(row, hero, 0.6, 50, 8)
    row.update(targeting="B3", ex_type=5, ex_param="50|30|20", collision_num=2, interval=8, trajectory=2, speed=45)
    return k.add(sid, row, "亂射", "隨機追加射擊次數。")


def sp_multiplier(k, hero, sid, row):
    k.damage(row, hero, 0.6, 50, 8)
    row.update(targeting="B1", ex_type=6, ex_param="50|30|20", trajectory=7, speed=0)
    return k.add(sid, row, "幸運一擊", "傷害隨機翻倍。")


def sp_hook7(k, hero, sid, row):
    k.damage(row, hero, 0.5, 40, 8)
    row.update(targeting="B1", ex_type=7, ex_param="%d|%d" % (B("ad_up"), B("ad_down")), trajectory=2)
    return k.add(sid, row, "此消彼長", "攻擊敵人。")


def sp_swap(k, hero, sid, row):
    h = hero.idx
    row.update(attack_type=0, targeting="A1", ex_type=8, ex_param="%d|%d" % (S(h, 2), V(h, 2, 1)), trajectory=7,
               speed=0, buff=B("focus"))
    k.add(sid, row, "戰術升級", "學會後，強化第二個技能。")
    up = k.c.skills[S(h, 2)].copy()
    up.pop("id")
    up["init"] = up.get("init", 0) * 2
    k.add(V(h, 2, 1), up, "強化戰術", "強化後的技能。", "效果數值：%d")
    return sid


def sp_aimed_grenade(k, hero, sid, row):
    # The guide teaches aiming with the big skill of the hero it lends for the second campaign battle.
    k.damage(row, hero, 1.4, 150, 25)
    row.update(scope_type=4, scope_target=2, scope=400, targeting="E13", trajectory=1, speed=25, height=14,
               circle_type=2, circle_size=2)
    return k.add(sid, row, "集束手榴彈", "向最遠的敵人投擲手榴彈。手動施放時可拖動圓圈選擇落點。",
                 "傷害：%d")


def sp_summon_big(k, hero, sid, row):
    h = hero.idx
    row.update(attack_type=0, targeting="B1", ex_type=10,
               ex_param="%d|0.5|3|0|0|%d|0.5|1|-2|1" % (ids.summon(h, 1), ids.summon(h, 2)), trajectory=7, speed=0,
               ad=0, ap=0, init=0, step=0)
    k.c.summons[h] = [ids.summon(h, 1), ids.summon(h, 2)]
    return k.add(sid, row, "召喚援軍", "召喚兩名援軍加入戰鬥。")


def sp_repeat_big(k, hero, sid, row):
    k.damage(row, hero, 1.0, 120, 20)
    row.update(targeting="B1", ex_type=11, ex_param="3", trajectory=2, speed=40, scope_type=1, scope_target=2,
               scope=120)
    return k.add(sid, row, "三連爆", "大招會連續施放三次。")


def sp_move(k, hero, sid, row):
    k.damage(row, hero, 0.7, 70, 12)
    row.update(targeting="B1", ex_type=12, ex_param="100|0|10|0|-100|0|10|20", trajectory=7, speed=0)
    return k.add(sid, row, "突進", "衝上前攻擊後退回。")


def sp_delayed_buffs(k, hero, sid, row):
    row.update(attack_type=0, targeting="G1", ex_type=13, ex_param="30", buff="%d|%d" % (B("armor_up"),
               B("resist_up")), trajectory=7, speed=0)
    return k.add(sid, row, "佈防", "片刻後全體隊友提升防禦。")


def sp_effect_move(k, hero, sid, row):
    k.damage(row, hero, 0.8, 80, 12)
    row.update(targeting="B13", ex_type=14, ex_param="10", trajectory=2, speed=35)
    return k.add(sid, row, "追蹤飛彈", "追蹤最遠的敵人。")


def sp_summon_one(k, hero, sid, row):
    h = hero.idx
    row.update(attack_type=0, targeting="B1", ex_type=15,
               ex_param="%d|0.6|3|%d|%d" % (ids.summon(h, 1), B("ad_up"), B("haste")), trajectory=7, speed=0)
    k.c.summons[h] = [ids.summon(h, 1)]
    return k.add(sid, row, "獵犬", "召喚獵犬；獵犬在場時改為強化它。")


def sp_falloff(k, hero, sid, row):
    k.damage(row, hero, 0.9, 90, 15)
    row.update(targeting="B1", ex_type=16, ex_param="2000", hit_num=4, trajectory=2, speed=50)
    return k.add(sid, row, "穿透射擊", "子彈穿透多名敵人，傷害逐次遞減。")


def sp_stack(k, hero, sid, row):
    k.damage(row, hero, 0.6, 60, 10)
    row.update(attack_type=0, targeting="A1", ex_type=17, ex_param="%d|3|%d|1" % (B("rage"), B("berserk")),
               buff=B("rage"), trajectory=7, speed=0, ad=0, ap=0, init=0, step=0)
    return k.add(sid, row, "怒火", "累積三層怒氣後進入狂暴。")


def sp_cleanse(k, hero, sid, row):
    row.update(attack_type=0, targeting="A6", ex_type=18, ex_param="2|%d|1" % B("shield_both"), trajectory=7,
               speed=0)
    return k.add(sid, row, "淨化", "驅散隊友的減益；驅散兩個時再給予護盾。")


def sp_mine(k, hero, sid, row):
    k.damage(row, hero, 1.0, 120, 20)
    row.update(targeting="B1", ex_type=19, ex_param="60", scope_type=1, scope_target=2, scope=150, trajectory=1,
               speed=20, height=12)
    return k.add(sid, row, "地雷", "佈下地雷，片刻後爆炸。")


def sp_fast_mine(k, hero, sid, row):
    k.damage(row, hero, 0.8, 100, 15)
    row.update(targeting="E3", ex_type=21, ex_param="45", scope_type=1, scope_target=2, scope=120, trajectory=1,
               speed=20, height=12)
    return k.add(sid, row, "速爆雷", "佈下很快引爆的地雷。")


def sp_mine_delay(k, hero, sid, row):
    row.update(attack_type=0, targeting="B1", ex_type=20, ex_param="20|1|30|1", scope_type=1, scope_target=2,
               scope=100, trajectory=7, speed=0)
    return k.add(sid, row, "延時引信", "延後附近地雷的爆炸。")


def sp_place(k, hero, sid, row):
    k.damage(row, hero, 0.9, 90, 15)
    row.update(targeting="B1", ex_type=22, ex_param="1|0|0|0", trajectory=2, speed=40)
    return k.add(sid, row, "側翼射擊", "從場地邊緣射出子彈。")


def sp_opposite_buff(k, hero, sid, row):
    k.damage(row, hero, 0.6, 60, 10)
    row.update(targeting="B1", ex_type=23, ex_param=str(B("ad_up")), trajectory=2, speed=40)
    return k.add(sid, row, "鼓舞", "命中敵人時，所有隊友提升攻擊。")


def sp_link(k, hero, sid, row):
    k.damage(row, hero, 0.5, 50, 8)
    row.update(targeting="B5", ex_type=24, ex_param=str(B("link")), buff=B("link"), trajectory=6, speed=0,
               height=15)
    return k.add(sid, row, "靈魂鎖鏈", "與敵人相連，加在它身上的減益也會傳給同伴。")


def sp_screen(k, hero, sid, row):
    k.damage(row, hero, 1.3, 140, 25)
    row.update(targeting="H1", ex_type=25, ex_param="15", trajectory=7, speed=0)
    return k.add(sid, row, "末日", "天空變暗，所有敵人受到傷害。", "傷害：%d")


def sp_strip(k, hero, sid, row):
    k.damage(row, hero, 0.6, 60, 10)
    row.update(targeting="B1", ex_type=26, ex_param="%d|%d|%d" % (B("shield_both"), B("shield_phys"),
               B("shield_magic")), trajectory=2, speed=40)
    return k.add(sid, row, "破盾", "打碎敵人的護盾。")


def sp_channel_light(k, hero, sid, row):
    k.damage(row, hero, 1.2, 130, 22)
    row.update(targeting="B1", ex_type=27, ex_param="0|15|0.1|1", trajectory=2, speed=40, collision_num=1)
    return k.add(sid, row, "蓄力射擊", "蓄力越久，傷害越高。點擊頭像可提前發射。", "傷害：%d")


def sp_channel(k, hero, sid, row):
    row.update(attack_type=0, targeting="A1", ex_type=28, trajectory=7, speed=0, stiff_time=120,
               buff=B("iron_wall"))
    return k.add(sid, row, "堅守", "進入防守架勢，記錄期間受到的傷害。")


def sp_channel_counter(k, hero, sid, row):
    k.damage(row, hero, 0.5, 50, 10)
    row.update(targeting="B1", ex_type=31, ex_param="5000|3000", trajectory=7, speed=0)
    return k.add(sid, row, "以牙還牙", "把堅守時受到的傷害還給敵人，並回復自身。")


def sp_hp_share(k, hero, sid, row):
    k.damage(row, hero, 0.5, 50, 10)
    row.update(targeting="B5", ex_type=29, ex_param="500", trajectory=2, speed=40)
    return k.add(sid, row, "重創", "造成目標生命上限百分之五的傷害。")


def sp_queue_light(k, hero, sid, row):
    k.damage(row, hero, 1.0, 100, 18)
    row.update(targeting="B1", ex_type=30, collision_num=3, interval=15, trajectory=2, speed=45)
    return k.add(sid, row, "怒濤", "連續三次斬擊，每一擊都重新揮砍。", "傷害：%d")


def sp_duel(k, hero, sid, row):
    h = hero.idx
    k.damage(row, hero, 0.5, 50, 10)
    row.update(attack_type=2, targeting="B12", ex_type=32, ex_param="%d|5" % V(h, 2, 1), trajectory=6, speed=0)
    k.add(sid, row, "心靈對決", "與智力最高的敵人比拚智力，輸了的一方周圍的人受傷。")
    blast = blank(hero.name)
    blast.update(attack_type=2, targeting="B1", scope_type=1, scope_target=2, scope=200, ap=0.8, init=80, step=12,
                 trajectory=7, speed=0, father=sid)
    k.add(V(h, 2, 1), blast, "心靈爆發", "心靈對決的爆發。")
    return sid


def sp_timed_state(k, hero, sid, row):
    k.damage(row, hero, 0.5, 50, 10)
    row.update(targeting="B1", ex_type=33, ex_param="150|%d" % sid, scope_type=2, scope_target=2, scope=400,
               scope_extend=300, trajectory=7, speed=0)
    return k.add(sid, row, "警戒區", "劃下警戒區，區內敵人施法時立刻反擊。")


def sp_open_hook(k, hero, sid, row):
    k.damage(row, hero, 0.6, 60, 10)
    row.update(targeting="B1", ex_type=34, trajectory=2, speed=40)
    return k.add(sid, row, "干擾彈", "發射干擾彈。")


def sp_hidden_switch(k, hero, sid, row):
    k.damage(row, hero, 1.2, 120, 20)
    row.update(targeting="B1", ex_type=35, ex_param="15|1|skill2", scope_type=1, scope_target=2, scope=200,
               trajectory=7, speed=0)
    k.models[hero.idx] = 2
    return k.add(sid, row, "變身", "化身猛獸撲向敵人。", "傷害：%d")


def sp_stealth(k, hero, sid, row):
    row.update(attack_type=0, targeting="A1", ex_type=36, ex_param="0|1|60", trajectory=7, speed=0,
               buff=B("untargetable"))
    return k.add(sid, row, "隱身", "隱身一段時間。")


def sp_blink(k, hero, sid, row):
    k.damage(row, hero, 0.8, 80, 12)
    row.update(targeting="B13", ex_type=37, ex_param="3|80|0", trajectory=7, speed=0)
    return k.add(sid, row, "閃現", "閃到最遠的敵人身後攻擊。")


def sp_dash(k, hero, sid, row):
    h = hero.idx
    row.update(attack_type=0, targeting="B1", ex_type=38, ex_param="20|-60|%d" % V(h, 2, 1), trajectory=7, speed=0)
    k.add(sid, row, "衝鋒", "衝到敵人面前並重擊。")
    hit = blank(hero.name)
    hit.update(targeting="B1", attack_type=1, ad=1.3, init=100, step=15, trajectory=7, speed=0, father=sid,
               buff=B("stagger"))
    k.add(V(h, 2, 1), hit, "衝鋒重擊", "衝鋒後的重擊。")
    return sid


def sp_group_share(k, hero, sid, row):
    k.damage(row, hero, 1.2, 140, 20)
    row.update(targeting="A1", targetarea="800|0", ex_type=39, ex_param="2500", scope_type=2, scope_target=2,
               scope=1600, scope_extend=400, trajectory=8, speed=35, height=12)
    return k.add(sid, row, "群體恐懼", "敵人越多，傷害越高。", "傷害：%d")


def sp_alternate(k, hero, sid, row):
    h = hero.idx
    k.damage(row, hero, 0.5, 50, 10)
    row.update(targeting="B1", ex_type=40, ex_param="%d|%d" % (V(h, 2, 1), V(h, 2, 2)), trajectory=2, speed=40)
    k.add(sid, row, "左右開弓", "交替施放冰與火。")
    for n, (name, role) in enumerate([("火焰", "burn"), ("寒冰", "freeze")], start=1):
        follow = blank(hero.name)
        follow.update(targeting="B1", attack_type=2, ap=0.6, init=60, step=10, trajectory=2, speed=40, father=sid,
                      buff=B(role))
        k.add(V(h, 2, n), follow, name, "左右開弓的%s。" % name)
    return sid


def sp_switch_model(k, hero, sid, row):
    row.update(attack_type=0, targeting="A1", ex_type=41, ex_param="1", trajectory=7, speed=0,
               buff=B("enlarge"))
    k.models[hero.idx] = 2
    return k.add(sid, row, "機甲形態", "換上機甲。")


def sp_splash(k, hero, sid, row):
    k.damage(row, hero, 0.9, 90, 15)
    row.update(targeting="B1", ex_type=42, ex_param="0.5", scope_type=1, scope_target=2, scope=150, trajectory=9,
               speed=20, height=12)
    return k.add(sid, row, "榴彈", "主目標受到全額傷害，周圍的人受到一半。")


def sp_repeat_cast(k, hero, sid, row):
    h = hero.idx
    row.update(attack_type=0, targeting="B1", ex_type=43, ex_param="%d|3|20|0.3" % V(h, 1, 1), trajectory=7,
               speed=0)
    k.add(sid, row, "吸血風暴", "連續三次吸取生命，結束後按總傷害回復自己。")
    drain = blank(hero.name)
    drain.update(targeting="B1", attack_type=2, ap=0.8, init=80, step=15, ex_type=44, trajectory=6, speed=0,
                 father=sid)
    k.add(V(h, 1, 1), drain, "吸血", "吸血風暴的一擊。")
    return sid


def sp_stack_extend(k, hero, sid, row):
    k.damage(row, hero, 0.6, 60, 10)
    row.update(targeting="B1", ex_type=45, ex_param="%d|%d|15" % (B("mark"), B("stun")), buff=B("mark"),
               trajectory=2, speed=40)
    return k.add(sid, row, "鎖定", "標記越多，眩暈越久。")


def sp_unstack(k, hero, sid, row):
    k.damage(row, hero, 0.6, 60, 10)
    row.update(targeting="B1", ex_type=46, ex_param="%d|2" % B("rage"), trajectory=2, speed=40)
    return k.add(sid, row, "冷靜", "移除目標兩層怒氣。")


def sp_mark(k, hero, sid, row):
    k.damage(row, hero, 0.4, 40, 8)
    row.update(targeting="Y2", buff=B("mark"), trajectory=2, speed=45)
    return k.add(sid, row, "獵殺標記", "標記敵人；普攻優先攻擊標記最多的敵人。")


def sp_three_shot(k, hero, sid, row):
    h = hero.idx
    k.damage(row, hero, 0.5, 60, 10)
    row.update(targeting="B1", child="|".join(str(V(h, 1, n)) for n in (1, 2, 3)), trajectory=2, speed=45)
    k.add(sid, row, "三連發", "連續射出三發子彈。", "傷害：%d")
    for n in (1, 2, 3):
        shot = blank(hero.name)
        shot.update(targeting="Z1", attack_type=1, ad=0.6, init=60, step=10, pretime=13 + (n - 1) * 5,
                    trajectory=2, speed=45, father=sid)
        k.add(V(h, 1, n), shot, "三連發第%d發" % n, "三連發的一發。")
    return sid


def sp_shield_magic(k, hero, sid, row):
    row.update(attack_type=0, targeting="A4", trajectory=7, speed=0, buff=str(sid))
    return k.add(sid, row, "魔法屏障", "為生命最低的隊友加上魔法護盾。")


def sp_shield_phys(k, hero, sid, row):
    row.update(attack_type=0, targeting="G1", trajectory=7, speed=0, buff=str(sid))
    return k.add(sid, row, "鋼鐵意志", "為全體隊友加上物理護盾。")


def sp_nuge_big(k, hero, sid, row):
    row.update(attack_type=0, targeting="A1", trajectory=7, speed=0, buff=B("ctrl_immune"))
    k.models[hero.idx] = 2
    return k.add(sid, row, "獸化", "化身猛獸，普攻變為爪擊，第一擊必定暴擊。")


def sp_charm(k, hero, sid, row):
    k.damage(row, hero, 0.5, 50, 8)
    row.update(targeting="B8", buff=B("charm"), trajectory=6, speed=0, height=12)
    return k.add(sid, row, "魅惑", "魅惑一名男性敵人，使其為己方而戰。")


def sp_women(k, hero, sid, row):
    row.update(attack_type=3, targeting="G1", trajectory=7, speed=0, buff=B("women_blessing"))
    k.damage(row, hero, 0.5, 60, 10)
    return k.add(sid, row, "玫瑰祝福", "治療全體隊友，女性隊友另獲祝福。")


def sp_monster_bane(k, hero, sid, row):
    k.damage(row, hero, 0.8, 80, 12)
    row.update(targeting="B1", buff=B("monster_bane"), trajectory=2, speed=40, ignore_defence=1)
    return k.add(sid, row, "屠屍刃", "無視防禦，並讓喪屍更易受傷。")


def sp_mana(k, hero, sid, row):
    row.update(attack_type=0, targeting="A11", trajectory=7, speed=0, mp=100, mp_step=5,
               buff=B("mana_gift"))
    return k.add(sid, row, "能量傳輸", "為能量最多但未滿的隊友補充能量。")


def sp_silence_aoe(k, hero, sid, row):
    k.damage(row, hero, 0.6, 60, 10)
    row.update(targeting="I1", attack_type=2, buff=B("silence"), trajectory=6, speed=0, height=10, effect_delay=10)
    return k.add(sid, row, "尖嘯", "刺耳的尖嘯讓場上所有人沉默。")


def sp_basic_only(k, hero, sid, row):
    k.damage(row, hero, 0.5, 50, 8)
    row.update(targeting="F3", buff=B("basic_only"), trajectory=2, speed=40)
    return k.add(sid, row, "繳械", "讓隨機一人只能普攻。")


def sp_invincible(k, hero, sid, row):
    row.update(attack_type=0, targeting="D4", trajectory=7, speed=0, buff=B("invincible"))
    return k.add(sid, row, "聖盾", "讓生命最低的隊友短暫無敵。")


def sp_immune(k, hero, sid, row):
    row.update(attack_type=0, targeting="A1", trajectory=7, speed=0,
               buff="|".join(str(B(r)) for r in ("magic_immune", "phys_immune", "stone_skin")))
    return k.add(sid, row, "鐵布衫", "短暫免疫傷害。")


def sp_interrupt(k, hero, sid, row):
    k.damage(row, hero, 0.5, 50, 8)
    row.update(targeting="E8", buff=B("interrupt"), trajectory=2, speed=50)
    return k.add(sid, row, "打斷", "打斷能量最多的敵人的施法。")


def sp_orb(k, hero, sid, row):
    h = hero.idx
    k.damage(row, hero, 0.6, 60, 10)
    row.update(targeting="B1", orb=V(h, 3, 1), trajectory=2, speed=40)
    k.add(sid, row, "火力壓制", "學會後由強化版本取代。")
    up = blank(hero.name)
    up.update(targeting="B1", attack_type=row["attack_type"], ad=0.9, init=90, step=15, trajectory=2, speed=45,
              father=sid, anim_name=row["anim_name"], stiff_time=row["stiff_time"], pretime=row["pretime"])
    k.add(V(h, 3, 1), up, "強化火力壓制", "更強的火力壓制。")
    return sid


SPECIAL = {
    (2, 2): sp_missing_hp, (3, 2): sp_execute, (4, 1): sp_aimed_grenade, (4, 4): sp_hook4, (5, 2): sp_extra_hits, (6, 2): sp_multiplier,
    (7, 4): sp_hook7, (8, 4): sp_swap, (11, 1): sp_summon_big, (13, 1): sp_repeat_big, (14, 2): sp_move,
    (15, 2): sp_delayed_buffs, (17, 2): sp_effect_move, (18, 1): sp_summon_one, (19, 2): sp_falloff,
    (20, 2): sp_stack, (21, 2): sp_cleanse, (22, 2): sp_mine, (22, 3): sp_fast_mine, (22, 4): sp_mine_delay,
    (23, 2): sp_shield_magic, (23, 4): sp_shield_phys, (24, 2): sp_place, (26, 2): sp_opposite_buff,
    (27, 2): sp_link, (28, 1): sp_screen, (29, 2): sp_strip, (32, 1): sp_channel_light, (36, 1): sp_channel,
    (36, 2): sp_channel_counter, (38, 2): sp_hp_share, (39, 2): sp_mark, (40, 1): sp_queue_light,
    (41, 2): sp_duel, (43, 1): sp_nuge_big, (44, 2): sp_shield_magic, (44, 4): sp_open_hook,
    (45, 1): sp_hidden_switch, (48, 3): sp_timed_state, (54, 2): sp_stealth, (63, 2): sp_blink,
    (64, 2): sp_dash, (65, 1): sp_group_share, (66, 2): sp_alternate, (67, 4): sp_switch_model,
    (68, 2): sp_splash, (69, 1): sp_repeat_cast, (70, 2): sp_stack_extend, (71, 2): sp_unstack,
    (72, 1): sp_three_shot, (73, 2): sp_charm, (74, 2): sp_women, (75, 2): sp_monster_bane, (76, 2): sp_mana,
    (77, 2): sp_silence_aoe, (78, 2): sp_basic_only, (79, 2): sp_invincible, (80, 2): sp_immune,
    (81, 2): sp_interrupt, (82, 3): sp_orb,
}
