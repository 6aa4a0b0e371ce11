"""Monsters: kinds of enemy with their skills, and the rows of every mode that
fields them (campaign chapters, guild stages, prologue, daily challenges,
world bosses, the festival boss and the heroes' summons)."""

from . import buffs, ids, skills, states

B = buffs.buff

# kind, name, class, attr_type, row, hp, ad, ap, armor, resist, speed, attack speed, reach,
# model sex, skills: list of (anim, template)
KINDS = [
    (1, "行屍", "monster", 1, 1, 900, 40, 0, 10, 5, 0.8, 1, 2.25),
    (2, "奔屍", "monster", 3, 1, 700, 45, 0, 5, 5, 1.4, 1.2, 2.25),
    (3, "復甦者", "monster", 1, 1, 1000, 38, 0, 12, 8, 0.8, 1, 2.25),
    (4, "巨屍", "monster", 1, 1, 2600, 60, 0, 30, 15, 0.7, 0.8, 2.25),
    (5, "噴吐者", "monster", 2, 3, 650, 0, 55, 5, 15, 0.9, 1, 14.25),
    (6, "爆屍", "monster", 1, 1, 800, 30, 0, 5, 5, 1.1, 1, 2.25),
    (7, "尖嘯者", "monster", 2, 2, 700, 0, 50, 5, 20, 1, 1, 8.25),
    (8, "掠奪者槍手", "monster", 3, 3, 750, 55, 0, 8, 8, 1, 1, 14.25),
    (9, "掠奪者打手", "monster", 1, 1, 1100, 50, 0, 15, 10, 1, 1, 2.25),
    (10, "狙擊手", "monster", 3, 3, 600, 80, 0, 5, 5, 1, 0.7, 16.25),
    (11, "屍醫", "monster", 2, 3, 700, 0, 45, 8, 15, 1, 1, 12.25),
    (12, "腐鴉", "monster", 3, 2, 500, 40, 0, 3, 3, 1.5, 1.3, 8.25),
    (13, "喪屍犬", "monster", 3, 1, 600, 45, 0, 5, 5, 1.6, 1.3, 2.25),
    (14, "變異體", "boss", 1, 1, 9000, 120, 0, 40, 30, 0.8, 1, 2.25),
    (15, "裝甲車", "boss", 1, 1, 12000, 100, 0, 60, 40, 0.6, 0.8, 8.25),
    (16, "屍巫", "boss", 2, 3, 8000, 0, 130, 30, 50, 0.8, 1, 14.25),
    (17, "重裝士兵", "monster", 1, 1, 1500, 50, 0, 40, 10, 0.8, 0.9, 2.25),
    (18, "工兵", "monster", 3, 2, 700, 45, 0, 8, 8, 1, 1, 10.25),
    (19, "預言者", "prophesy_boss_01", 2, 3, 20000, 0, 150, 40, 60, 0.8, 1, 14.25),
    (20, "暴食者", "boss_fat_01", 1, 1, 30000, 200, 0, 60, 60, 0.6, 0.8, 2.25),
]
KIND_BY_ID = {k[0]: k for k in KINDS}

# Kinds that carry states, by the owner name the state table uses.
KIND_STATES = {3: "reviver", 6: "bomber", 4: "brute", 2: "runner"}


def kind_skill(k, n):
    return 85000000 + k * 10000 + n


class MonsterSet:
    def __init__(self, content, kits, roster):
        self.c = content
        self.kits = kits
        self.roster = {h.idx: h for h in roster}
        self.kind_models = {}
        self.rows = {}           # monster id -> row dict
        self.model_of = {}       # monster id -> model id
        self.skill_owner = {}    # skill id -> (models, effect folder)
        self.new_year_models = []
        self.define_kind_skills()
        self.define_boss_skills()
        self.campaign()
        self.guided_campaign()
        self.guild()
        self.prologue()
        self.challenges()
        self.world_bosses()
        self.festival()
        self.summons()

    # -- skills ------------------------------------------------------------------

    def add_skill(self, sid, row, name, desc, model=None, folder=None):
        if model:
            self.skill_owner[sid] = ([model], folder)
        elif 85000000 <= sid < 86000000:
            k = (sid - 85000000) // 10000
            self.skill_owner[sid] = ([81000000 + k], "monster_%02d" % k)
        elif 91000000 <= sid < 92000000:
            self.skill_owner[sid] = ([91001001], "boss_wushi")
        else:
            self.skill_owner[sid] = ([90001001], "boss_fat_01")
        return self.kits.add(sid, row, name, desc)

    def skill_models(self):
        return self.skill_owner

    def define_kind_skills(self):
        for kind in KINDS:
            k, name, cls, at, row_, hp, ad, ap, armor, resist, speed, aspeed, reach = kind
            atk = 2 if at == 2 else 1
            basic = skills.blank(name)
            basic.update(distance=reach, targeting="B1", attack_type=atk, get_mp=90,
                         trajectory=7 if reach < 5 else (1 if k in (5, 11) else 2), speed=0 if reach < 5 else 30,
                         height=12 if k in (5, 11) else 6)
            basic["ad" if atk == 1 else "ap"] = 1
            if k in (14, 15, 20):
                basic["unit_component"] = "unit_boss"
            self.add_skill(kind_skill(k, 1), basic, "撕咬" if reach < 5 else "遠程攻擊", "普通攻擊。")
            big = skills.blank(name)
            big.update(distance=reach + 4, attack_type=atk, anim_name="skill1", stiff_time=60, pretime=30,
                       targeting="B1", trajectory=7, speed=0, init=80, step=12)
            big["ad" if atk == 1 else "ap"] = 1.4
            extra = None
            if k == 5:
                big.update(buff=B("acid"), scope_type=1, scope_target=2, scope=150, trajectory=1, speed=20,
                           height=12)
            elif k == 7:
                big.update(buff=B("silence"), targeting="H1", trajectory=6, height=10)
            elif k == 11:
                big.update(attack_type=3, targeting="D6", ap=0.8, init=120, step=20)
            elif k == 6:
                big.update(scope_type=1, scope_target=3, scope=180, targeting="B1")
                extra = skills.blank(name)
                extra.update(distance=3, attack_type=1, ad=2, init=200, step=30, targeting="B1", scope_type=1,
                             scope_target=2, scope=200, trajectory=7, speed=0, anim_name="dead", stiff_time=20)
            elif k == 2:
                extra = skills.blank(name)
                extra.update(distance=10, attack_type=1, ad=1.2, init=40, step=8, targeting="B1", ex_type=37,
                             ex_param="2|-40|0", trajectory=7, speed=0)
            elif k == 12:
                big.update(buff=B("zombie_bite"), targeting="E3")
            elif k == 13:
                big.update(buff=B("bleed"), targeting="B9")
            elif k == 18:
                big.update(ex_type=19, ex_param="60", scope_type=1, scope_target=2, scope=150, trajectory=1,
                           speed=20, height=12)
            elif k == 14:
                big.update(unit_component="unit_boss", scope_type=2, scope_target=2, scope=600, scope_extend=300,
                           targeting="A1", targetarea="300|0", buff=B("stun"))
            elif k == 15:
                big.update(unit_component="unit_boss", scope_type=3, scope_target=2, scope=800, scope_extend=300,
                           targeting="A1", trajectory=8, speed=40)
            elif k == 16:
                big.update(unit_component="unit_boss", targeting="H1", buff=B("curse"), trajectory=6)
            elif k == 19:
                big.update(scope_type=4, scope_target=2, scope=500, targeting="E13", trajectory=9, speed=20,
                           height=14, buff=B("mana_burn"))
            elif k == 17:
                big.update(targeting="A1", attack_type=0, buff=B("iron_wall"), ad=0, init=0, step=0)
            self.add_skill(kind_skill(k, 2), big, "絕招", "強力的一擊。")
            if extra:
                self.add_skill(kind_skill(k, 3), extra, "特技", "特殊技能。")

    def define_boss_skills(self):
        # The glutton of the world boss: four shown skills, a change and the
        # extra blow it deals every second normal attack once changed.
        name = "暴食者"
        rows = {
            90010001: dict(distance=2.25, ad=1, trajectory=7, speed=0, get_mp=90, unit_component="unit_boss"),
            90020001: dict(distance=8.25, ad=1.6, init=300, step=40, scope_type=2, scope_target=2, scope=800,
                           scope_extend=400, targeting="A1", targetarea="400|0", anim_name="skill1",
                           stiff_time=70, pretime=40, buff=B("stun"), unit_component="unit_boss"),
            90030001: dict(distance=8.25, ad=1.2, init=200, step=30, targeting="H1", anim_name="skill2",
                           stiff_time=60, pretime=30, trajectory=8, speed=40, unit_component="unit_boss"),
            90040001: dict(distance=8.25, ad=1.0, targeting="B4", anim_name="skill3", stiff_time=60, pretime=30,
                           buff="90040001", unit_component="unit_boss"),
            90050001: dict(distance=20, attack_type=0, targeting="A1", anim_name="skill4", stiff_time=90,
                           pretime=15, buff="90050001"),
            90030002: dict(distance=3.25, ad=2.0, init=400, step=50, scope_type=1, scope_target=2, scope=200,
                           anim_name="skill2", stiff_time=50, pretime=20, unit_component="unit_boss"),
        }
        texts = {90010001: ("重拳", "普通攻擊。"), 90020001: ("地震", "重踏地面，震暈前方的敵人。"),
                 90030001: ("嘔吐", "向所有敵人噴吐。"), 90040001: ("標記獵物", "標記生命最低的敵人。"),
                 90050001: ("暴食", "受到大量傷害後暴怒變身。"), 90030002: ("重壓", "變身後每兩次普攻追加重壓。")}
        for sid, extra in rows.items():
            row = skills.blank(name)
            row.update(trajectory=7, speed=0)
            row.update(extra)
            self.add_skill(sid, row, *texts[sid])
        name = "屍王武士"
        rows = {
            91010001: dict(distance=2.25, ad=1, get_mp=90),
            91020001: dict(distance=8.25, ad=1.5, init=250, step=40, scope_type=3, scope_target=2, scope=700,
                           scope_extend=300, targeting="A1", anim_name="skill1", stiff_time=70, pretime=40,
                           trajectory=8, speed=40),
            91030001: dict(distance=8.25, ad=1.8, init=300, step=40, targeting="B1", anim_name="skill2",
                           stiff_time=60, pretime=20, ex_type=3, ex_param="30|2"),
            91040001: dict(distance=8.25, ad=0.8, targeting="H1", anim_name="skill3", stiff_time=60, pretime=30,
                           buff=B("bleed"), trajectory=6, height=15),
            91050001: dict(distance=8.25, attack_type=0, targeting="A1", anim_name="skill4", stiff_time=60,
                           pretime=20, buff=B("boss_enrage")),
        }
        texts = {91010001: ("斬擊", "普通攻擊。"), 91020001: ("拔刀斬", "一刀斬向前方的敵人。"),
                 91030001: ("居合", "對殘血的敵人造成雙倍傷害。"), 91040001: ("血雨", "讓所有敵人流血。"),
                 91050001: ("修羅", "進入修羅狀態。")}
        for sid, extra in rows.items():
            row = skills.blank(name)
            row.update(trajectory=7, speed=0, unit_component="unit_boss")
            row.update(extra)
            self.add_skill(sid, row, *texts[sid])

    # -- rows --------------------------------------------------------------------

    def add(self, mid, kind, level, color, star, name=None, cls=None, hp_factor=1.0, model=None, skills_=None,
            states_=(), buff="", pa_time=0, ex_params="", desc=None):
        k, kname, kcls, at, row_, hp, ad, ap, armor, resist, speed, aspeed, reach = KIND_BY_ID[kind]
        if mid in self.rows:
            raise ValueError("monster %d twice" % mid)
        main = 8 + level * 0.6
        slots = skills_ or [kind_skill(k, 1), kind_skill(k, 2), 0, 0, 0]
        state_ids = list(states_) + states.monster_states(KIND_STATES.get(k, ""))
        self.rows[mid] = dict(
            id=mid, name=name or kname, class_name=cls or kcls, ex_params=ex_params, attr_type=at, distance=reach,
            distance_type=row_, color=color, level=level, star=star, model_ids=str(model or 81000000 + k),
            pa_time=pa_time, kill_mp_bonus=300 if kcls == "monster" else 500,
            strength=round(main * (1.3 if at == 1 else 1), 2), strength_star=0.6 if at == 1 else 0.4,
            intellect=round(main * (1.3 if at == 2 else 1), 2), intellect_star=0.6 if at == 2 else 0.4,
            agile=round(main * (1.3 if at == 3 else 1), 2), agile_star=0.6 if at == 3 else 0.4,
            hp=int(hp * (1 + level * 0.08) * hp_factor), ad=int(ad * (1 + level * 0.05)),
            ap=int(ap * (1 + level * 0.05)), armor=int(armor + level * 0.8), resist_mp=int(resist + level * 0.6),
            ad_crit=level // 4, ap_crit=level // 5, get_mp=1, init_mp=0, ignore_grid=1 if k in (12, 13) else 0,
            mv_speed=speed, ack_speed=aspeed, start_circle="0|2",
            circle="0|0|2", cd_time=90, cycle="0|2",
            skill0=slots[0], interval0=110, skill1=slots[1], skill2=slots[2], interval2=370, skill3=slots[3],
            interval3=0, skill4=slots[4], interval4=0, buff=buff,
            state="|".join(str(s) for s in state_ids), state_skill="|".join("1" for _ in state_ids), summon="",
            hero_des=desc or "")
        self.model_of[mid] = int(self.rows[mid]["model_ids"].split("|")[0])
        return mid

    def campaign(self):
        # Chapter c: tier 5 monsters for the normal stages, tier 6 for boss stages.
        # Id: 80 000 000 + c x 100 000 + 10 000 + tier x 100 + variant.
        plain = [1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18]
        for c in range(1, 13):
            for tier in (5, 6):
                for v in range(20):
                    mid = 80000000 + c * 100000 + 10000 + tier * 100 + v
                    level = max(1, c * 8 - 6 + v // 4 + (tier - 5) * 3)
                    color = min(10, 1 + c // 2 + (tier - 5))
                    star = min(5, 1 + c // 3)
                    if v == 0:
                        kind = [16, 14, 15][c % 3]
                        self.add(mid, kind, level + 2, color, star, hp_factor=0.3 + 0.1 * c,
                                 skills_=[kind_skill(kind, 1), kind_skill(kind, 2), kind_skill(kind, 1), 0, 0])
                    else:
                        kind = plain[(v + c) % len(plain)]
                        self.add(mid, kind, level, color, star,
                                 skills_=[kind_skill(kind, 1), kind_skill(kind, 2),
                                          kind_skill(kind, 3) if kind in (2, 6) else 0, 0, 0])

    # A new account fights the guided stages with level-1 heroes and no way to grow them first, and
    # casts no big skill the guide does not ask for, so those stages field level-1 twins of the
    # chapter's monsters: less life, damage and guard, and no big skill (its fixed damage alone fells
    # a level-1 hero). The boss keeps its skills, and enough life for the first battle's strike to
    # come near its end. A kill fills the killer's mana, so that battle's prompt to cast comes while
    # its first wave stands.
    GUIDED_HP, GUIDED_BOSS_HP, GUIDED_DAMAGE, GUIDED_GUARD = 0.07, 0.055, 0.1, 0.05
    GUIDED_KILL_MP = 1000

    def guided_campaign(self):
        for tier in (5, 6):
            for v in range(20):
                base = self.rows[80110000 + tier * 100 + v]
                kind = int(base["model_ids"]) - 81000000
                slots = [base["skill%d" % n] for n in range(5)]
                if v:
                    slots = [slots[0], 0, 0, 0, 0]
                mid = self.add(ids.guided_monster(base["id"]), kind, 1, 1, 1, skills_=slots,
                               hp_factor=self.GUIDED_BOSS_HP if v == 0 else self.GUIDED_HP)
                r = self.rows[mid]
                r.update(ad=int(r["ad"] * self.GUIDED_DAMAGE), ap=int(r["ap"] * self.GUIDED_DAMAGE),
                         armor=int(r["armor"] * self.GUIDED_GUARD), resist_mp=int(r["resist_mp"] * self.GUIDED_GUARD),
                         kill_mp_bonus=self.GUIDED_KILL_MP)

    def guild(self):
        # Guild stages of chapters 7 to 12: two kinds of waves, 70 c 19 nnn and 80 c 19 nnn.
        plain = [4, 8, 9, 10, 17, 5, 7, 11]
        for c in range(7, 13):
            for lead in (70000000, 80000000):
                for n in range(1, 31):
                    mid = lead + c * 100000 + 19000 + n
                    kind = plain[(n + c) % len(plain)] if n % 10 else [14, 15, 16][n // 10 - 1]
                    self.add(mid, kind, 50 + (c - 7) * 5 + n // 6, min(10, c - 1), 5, hp_factor=1.5)
        # The npc of a guild chapter's drop pool.
        for c in range(7, 13):
            self.add(91000000 + c * 10000 + 1169, 9, 50 + (c - 7) * 5, min(10, c - 1), 5)

    def prologue(self):
        # The player's five fighters of the prologue: heroes' looks and kits, far stronger.
        for n, h in enumerate([18, 4, 1, 27, 32], start=1):
            hero = self.roster[h]
            mid = 90000000 + n
            base = self.kits.slots[h]
            row = self.add(mid, 9, 1, 4, 3, name=hero.name, cls="pawn", model=ids.hero(h), skills_=base)
            r = self.rows[row]
            r.update(attr_type=hero.attr_type, distance_type=hero.row,
                     distance={1: 2.25, 2: 8.25, 3: 14.25}[hero.row], strength=10, strength_star=0, intellect=10,
                     intellect_star=0, agile=10, agile_star=0, hp=80000 if n == 1 else 60000, ad=400, ap=400,
                     armor=50, resist_mp=50, start_circle="0|2|3", circle="0|0|2|3", init_mp=500)
        # The waves that storm the prologue.
        for mid, kind in [(20001508, 1), (20001509, 2), (20001510, 13), (20001511, 4), (20001512, 5),
                          (20001525, 14)]:
            self.add(mid, kind, 5, 2, 1, hp_factor=0.6, pa_time=0)

    def challenges(self):
        # Daily challenge bosses and their guards.
        for n, kind in [(16, 19), (17, 16), (18, 15)]:
            boss = 60000000 + n * 1000 + 1
            self.add(boss, kind, 60, 8, 5, hp_factor=3, cls="prophesy_boss_01" if kind == 19 else "boss",
                     skills_=[kind_skill(kind, 1), kind_skill(kind, 2), kind_skill(kind, 1), 0, 0],
                     desc=self.c.tr("119b%d" % boss, "每日挑戰的首領。"))
            for g in range(2, 8):
                self.add(boss + g - 1, [8, 9, 10, 11, 17, 5][g - 2], 55 + g, 7, 4)

    def world_bosses(self):
        self.add(90001001, 20, 80, 10, 5, name="暴食者", cls="boss_fat_01", hp_factor=100, model=90001001,
                 skills_=[90010001, 90020001, 90030001, 90040001, 0],
                 states_=states.monster_states("world_boss_1"),
                 desc=self.c.tr("119b90001001", "吞食一切的巨大喪屍，受到重創後會暴怒變身。"))
        self.rows[90001001].update(start_circle="0|2|3|4", circle="0|0|2|0|3|0|4")
        self.add(91001001, 14, 80, 10, 5, name="屍王武士", cls="boss", hp_factor=100, model=91001001,
                 skills_=[91010001, 91020001, 91030001, 91040001, 91050001],
                 states_=states.monster_states("world_boss_2"),
                 desc=self.c.tr("119b91001001", "手持長刀的屍王，越戰越勇。"))
        self.rows[91001001].update(start_circle="0|2|3|4", circle="0|0|2|0|3|0|4")

    def festival(self):
        # The two festival bosses of the event copy, each with the skills its card
        # shows (the second is the one kept alive in the cure fight); a wounded guard
        # that bleeds by itself, in no battle, and the raiders of the cure fight.
        bosses = [(80990001, 15, "年獸", "每年節日都會出現的巨獸，用鞭炮把它趕走吧。",
                   [("衝撞", dict(ad=1, distance=2.25, get_mp=90)),
                    ("地裂", dict(ad=1.5, init=300, step=40, scope_type=3, scope_target=2, scope=700, scope_extend=300,
                                  targeting="A1", trajectory=8, speed=40, anim_name="skill1", stiff_time=70,
                                  pretime=40)),
                    ("怒吼", dict(attack_type=0, targeting="A1", buff=B("boss_enrage"), anim_name="skill2",
                                  stiff_time=60, pretime=20))]),
                  (80990002, 16, "夕獸", "年獸的伴侶，擅長用火焰灼燒敵人。",
                   [("火球", dict(attack_type=2, ap=1, distance=14.25, trajectory=1, speed=25, height=12, get_mp=90)),
                    ("火海", dict(attack_type=2, ap=1.4, init=250, step=35, targeting="H1", buff=B("scorch"),
                                  trajectory=6, height=15, anim_name="skill1", stiff_time=70, pretime=40)),
                    ("涅槃", dict(attack_type=3, ap=1, init=500, step=50, targeting="A1", anim_name="skill2",
                                  stiff_time=60, pretime=20))])]
        for mid, kind, name, desc, kit in bosses:
            slots = []
            for n, (skill_name, extra) in enumerate(kit, start=1):
                row = skills.blank(name)
                row.update(trajectory=7, speed=0, unit_component="unit_boss")
                row.update(extra)
                slots.append(self.add_skill(mid + 9 + n + (mid % 10 - 1) * 9, row, skill_name,
                                            "%s的技能。" % name, model=mid, folder="nianshou_%d" % (mid % 10)))
            self.add(mid, kind, 70, 10, 5, name=name, hp_factor=200, model=mid, buff=B("boss_armor"),
                     skills_=slots + [0, 0], desc=self.c.tr("119b%d" % mid, desc))
            self.rows[mid].update(start_circle="0|2", circle="0|0|2")
            self.new_year_models.append((mid, name, "nianshou_%d" % (mid % 10)))
        self.add(92002001, 17, 60, 8, 5, name="受傷的守衛", cls="monster",
                 buff="|".join(str(B(r)) for r in ("boss_self_1", "boss_self_2", "boss_self_3")))
        for n, kind in enumerate([8, 9, 10, 12, 13], start=1):
            self.add(92003000 + n, kind, 60, 8, 4)

    def summons(self):
        for h, mids in sorted(self.c.summons.items()):
            for n, mid in enumerate(mids, start=1):
                kind = 13 if n == 1 else 9
                self.add(mid, kind, 1, 1, 1, name="援軍" if kind == 9 else "獵犬", cls="summon",
                         ex_params="" if n == 1 else "600")

    # -- output ------------------------------------------------------------------

    KEYS = ["id", "name", "class_name", "ex_params", "attr_type", "distance", "distance_type", "color", "level",
            "star", "model_ids", "pa_time", "kill_mp_bonus", "strength", "strength_star", "intellect",
            "intellect_star", "agile", "agile_star", "hp", "ad", "ap", "armor", "resist_mp", "ad_crit", "ap_crit",
            "get_mp", "init_mp", "ignore_grid", "mv_speed", "ack_speed", "start_circle", "circle", "cd_time",
            "cycle", "skill0", "interval0", "skill1", "skill2", "interval2", "skill3", "interval3", "skill4",
            "interval4", "buff", "state", "state_skill", "summon", "hero_des"]

    def write(self, out):
        t = out.table("monster", self.KEYS)
        names = {}
        for mid, row in self.rows.items():
            key = "119a%d" % mid
            out.tr(key, row["name"])
            names[mid] = row["name"]
            row = dict(row, name=key)
            t.add(**row)
        boss = out.table("monster_boss", ["id", "boss_id", "pianyi_x", "skill_icon", "boss_name", "boss_desc",
                                          "boss_pos", "boss_dazhao"])
        bid = 80110500
        boss.add(id=1, boss_id=bid, pianyi_x=-20, skill_icon="images/icon/skills/90001001_skill3.png",
                 boss_name=out.tr("138f%d" % bid, "變異體"),
                 boss_desc=out.tr("138g%d" % bid, "被病毒徹底改造的巨大喪屍，皮糙肉厚，力大無窮。"),
                 boss_pos=out.tr("138h%d" % bid, "前排坦克"),
                 boss_dazhao=out.tr("138i%d" % bid, "重踏地面，震暈前方的敵人。"))
        # The guided stages' boss enters as the one it stands in for.
        gid = ids.guided_monster(bid)
        boss.add(id=2, boss_id=gid, pianyi_x=-20, skill_icon="images/icon/skills/90001001_skill3.png",
                 boss_name=out.tr("138f%d" % gid, "變異體"),
                 boss_desc=out.tr("138g%d" % gid, "被病毒徹底改造的巨大喪屍，皮糙肉厚，力大無窮。"),
                 boss_pos=out.tr("138h%d" % gid, "前排坦克"),
                 boss_dazhao=out.tr("138i%d" % gid, "重踏地面，震暈前方的敵人。"))
