"""Models of heroes and monsters, and the look of every skill on each model
that casts it."""

from . import ids
from .monsters import KINDS

MODEL_KEYS = ["id", "name", "avatars", "json", "atlas", "death_json", "death_atlas", "mp_json_1", "mp_atlas_1",
              "mp_json_2", "mp_atlas_2", "skin", "card", "draw", "model_scale", "PshoujiX", "PshoujiY", "hurt_stiff",
              "change_stiff", "standup_stiff", "run_speed", "walk_speed", "setup", "dead_sound", "sex"]

SKILL_MODEL_KEYS = ["skill_id", "model_id", "name", "spine_delay_time", "shifa_anim_name", "atlas_shifa",
                    "json_shifa", "spine_x", "spine_y", "layer_shifa", "sound", "atlas_dandao", "json_dandao",
                    "layer_dandao", "unit_init_x", "unit_init_y", "atlas_shouji", "json_shouji", "layer_shouji",
                    "sp_hit_pos", "ground_atlas_shouji", "ground_json_shouji", "layer_ground", "ground_atlas_chixu",
                    "ground_json_chixu", "layer_groundchixu", "ground_atlas_chixushouji", "ground_json_chixushouji",
                    "layer_groundchixushouji", "atlas_xiaoshi", "json_xiaoshi", "hit_sound", "shake", "model_color"]


def skeleton(folder, name):
    return "%s/%s/%s.json" % (folder, name, name), "%s/%s/%s.atlas" % (folder, name, name)


def hero_model(mid, name, folder, sex, avatar_id):
    json, atlas = skeleton("character", folder)
    return dict(id=mid, name=name, avatars="images/avatars/%d.png" % avatar_id, json=json, atlas=atlas,
                mp_json_1="skill/fx_ui_skill001.json", mp_atlas_1="skill/fx_ui_skill001.atlas",
                mp_json_2="skill/fx_ui_skillbg001.json", mp_atlas_2="skill/fx_ui_skillbg001.atlas",
                card="images/card/%d.png" % avatar_id, draw="images/draw/%d.png" % avatar_id, model_scale=0.45,
                PshoujiX=0, PshoujiY=90, hurt_stiff=15, change_stiff=30, standup_stiff=20, run_speed=19,
                walk_speed=19, setup=1, dead_sound="nv_dead" if sex == 4 else "nan_dead", sex=sex)


def define(content, roster, kits, monster_set):
    c = content
    for hero in roster:
        h = hero.idx
        hid = ids.hero(h)
        folder = "kaluoer" if h == 1 else "hero_%03d" % h
        sex = 4 if hero.gender == 2 else 3
        c.models[hid] = hero_model(hid, hero.name, folder, sex, hid)
        if kits.models[h] > 1:
            c.models[ids.second_model(h)] = hero_model(ids.second_model(h), hero.name + "(變身)", folder + "_2",
                                                       sex, hid)
    for kind in KINDS:
        k, name = kind[0], kind[1]
        mid = 81000000 + k
        json, atlas = skeleton("monster", "monster_%02d" % k)
        boss = kind[2] != "monster"
        death_json, death_atlas = skeleton("effect", "fx_dead_blood001")
        c.models[mid] = dict(id=mid, name=name, avatars="images/avatars/monster_%02d.png" % k, json=json,
                             atlas=atlas, death_json=death_json, death_atlas=death_atlas,
                             skin="skin1|skin2" if boss else "", card="", draw="",
                             model_scale=0.6 if boss else 0.45, PshoujiX=0, PshoujiY=120 if boss else 80,
                             hurt_stiff=0 if boss else 15, change_stiff=30, standup_stiff=20,
                             run_speed="19|21|19|17" if k in (2, 13) else 19, walk_speed=19, setup=1,
                             dead_sound="zombie_dead", sex=5)
    bosses = [(90001001, "暴食者", "boss_fat_01"), (91001001, "屍王武士", "boss_wushi")]
    for mid, name, folder in bosses + monster_set.new_year_models:
        json, atlas = skeleton("monster", folder)
        c.models[mid] = dict(id=mid, name=name, avatars="images/avatars/%d.png" % mid, json=json, atlas=atlas,
                             skin="skin1|skin2", model_scale=0.8, PshoujiX=0, PshoujiY=160, hurt_stiff=0,
                             change_stiff=45, standup_stiff=20, run_speed=12, walk_speed=12, setup=1,
                             dead_sound="boss_dead", sex=5)
    define_skill_models(content, roster, kits, monster_set)


def skill_look(sid, row, mid, name, folder, n):
    """One skill's effects on one model: cast effects, flight, hit and ground."""
    look = dict(skill_id=sid, model_id=mid, name=name, layer_shifa=1, layer_dandao=1, layer_shouji=1,
                sp_hit_pos=1, layer_ground=3, layer_groundchixu=3, layer_groundchixushouji=1, model_color=0)
    cast = "skill/%s/fx_%s_cast%02d" % (folder, folder, n)
    look.update(spine_delay_time=row.get("pretime", 12) // 2 or 1, shifa_anim_name=1, atlas_shifa=cast + ".atlas",
                json_shifa=cast + ".json", spine_x=40, spine_y=60, sound="sound/battle_sound/%s_%02d.mp3" % (folder, n))
    if row.get("speed", 0) and row.get("trajectory") in (1, 2, 9, 10):
        unit = "skill/%s/fx_%s_unit%02d" % (folder, folder, n)
        look.update(atlas_dandao=unit + ".atlas", json_dandao=unit + ".json", unit_init_x=40, unit_init_y=60)
    hit = "skill/common/fx_hit%02d" % (1 + n % 4)
    look.update(atlas_shouji=hit + ".atlas", json_shouji=hit + ".json", hit_sound="sound/battle_sound/hit%02d.mp3"
                % (1 + n % 3))
    if row.get("scope_type"):
        ground = "skill/common/fx_ground%02d" % (1 + n % 3)
        look.update(ground_atlas_shouji=ground + ".atlas", ground_json_shouji=ground + ".json")
    if row.get("ex_type") in (19, 21, 25):
        lasting = "skill/common/fx_lasting%02d" % (1 + n % 2)
        look.update(ground_atlas_chixu=lasting + ".atlas", ground_json_chixu=lasting + ".json",
                    ground_atlas_chixushouji=hit + ".atlas", ground_json_chixushouji=hit + ".json")
    if row.get("anim_name") == "skill1":
        look["shake"] = "1|10|15|6|4"
    elif row.get("scope_type"):
        look["shake"] = "2|0|6|3|2"
    if row.get("attack_type") in (1, 2):
        look["model_color"] = row["attack_type"]
    return look


def define_skill_models(content, roster, kits, monster_set):
    c = content
    owner_models = {}
    for hero in roster:
        h = hero.idx
        models = [ids.hero(h)] + ([ids.second_model(h)] if kits.models[h] > 1 else [])
        for sid in kits.hero_skills[h]:
            owner_models[sid] = (models, hero.name, "kaluoer" if h == 1 else "hero_%03d" % h)
    for sid, (models, folder) in monster_set.skill_models().items():
        owner_models[sid] = (models, c.skills[sid]["name"], folder)
    for sid, (models, name, folder) in owner_models.items():
        for n_model, mid in enumerate(models):
            c.skill_models.append((sid, mid, skill_look(sid, c.skills[sid], mid, name, folder,
                                                        (sid // 10000) % 10 + n_model)))
    samples(content)


def samples(content):
    """The four looks of the first hero's model, as its designer made them."""
    c = content
    rows = {(s, m): look for s, m, look in c.skill_models}
    hid = 10001001
    basic = rows[(10010001, hid)]
    basic.update(spine_delay_time=12, atlas_dandao="skill/kaluoer/fx_kaluoer_bullet.atlas",
                 json_dandao="skill/kaluoer/fx_kaluoer_bullet.json", model_color=1)
    big = rows[(10020001, hid)]
    big.update(spine_delay_time=30, atlas_dandao="", json_dandao="", unit_init_x="", unit_init_y="", model_color=2)
    rope = rows[(10030001, hid)]
    rope.update(spine_delay_time=10, atlas_dandao="skill/kaluoer/fx_kaluoer_rope.atlas",
                json_dandao="skill/kaluoer/fx_kaluoer_rope.json")
    three = rows[(10040001, hid)]
    cast = "skill/kaluoer/fx_kaluoer_shot"
    three.update(spine_delay_time="13|18|25", shifa_anim_name="1|2|3",
                 atlas_shifa="|".join([cast + ".atlas"] * 3), json_shifa="|".join([cast + ".json"] * 3),
                 spine_x="40|50|60", spine_y="60|55|50", layer_shifa="2|2|2",
                 sound="sound/battle_sound/shot01.mp3|sound/battle_sound/shot02.mp3|sound/battle_sound/shot03.mp3",
                 atlas_dandao="", json_dandao="")


def write(out, content):
    t = out.table("model", MODEL_KEYS)
    for row in content.models.values():
        t.add(**row)
    t = out.table("skill_model", SKILL_MODEL_KEYS)
    for _sid, _mid, look in content.skill_models:
        t.add(**look)
