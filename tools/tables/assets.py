"""Atlases, bitmap fonts, sounds and the battle maps' effects and music."""

SOUND_DIR = "sound/battle_sound/"

ATLASES = (["quality", "frame", "daily_practise", "stage_default_RGB"]
           + [f"stage_0{i}_RGB_web" for i in range(1, 7)]
           + [f"draw_0{i}_RGB" for i in range(1, 6)]
           + ["chapter_web", "chapter_route_16b_0", "chapter_route_16b_1"])

BMFONTS = [
    ("battle_float_harm", "fonts/battle_float_harm.fnt", "fonts/battle_float_harm_0.png"),
    ("rank_num", "fonts/rank_num.fnt", "fonts/rank_num_0.png"),
    ("battle_float_green", "fonts/battle_float_green.fnt", "fonts/battle_float_green_0.png"),
    ("vip", "fonts/vip.fnt", "fonts/vip_0.png"),
    ("force", "fonts/force_num.fnt", "fonts/force_num_0.png"),
    ("battle_float_yellow", "fonts/battle_float_yellow.fnt", "fonts/battle_float_yellow.png"),
    ("battle_float_orange", "fonts/battle_float_orange.fnt", "fonts/battle_float_orange_0.png"),
    ("vip_new", "fonts/vip_new.fnt", "fonts/vip_new_0.png"),
    ("lucky_value", "fonts/lucky_value.fnt", "font/lucky_value_0.png"),
]

# key, file name, designer's note
SOUNDS = [
    ("home_bg_music", "zhujiemian", "主介面背景音樂"),
    ("ui_button_click", "uibutton_jinru", "按鈕點擊"),
    ("ui_backward", "daotui", "返回按鈕"),
    ("ui_upgrade", "ui_shengji", "升級"),
    ("ui_skill_upgrade", "uibutton_jinengshengji", "技能升級"),
    ("ui_buy", "uibutton_goumai", "購買"),
    ("ui_exchange", "uibutton_fanye", "翻頁切換英雄卡"),
    ("campaign_bg_music", "zhandouzhunbei", "戰鬥準備音樂"),
    ("battle_bg_music_1", "zhandouchangjing", "戰鬥場景音樂"),
    ("battle_bg_music_2", "zhandouchangjing", "戰鬥場景音樂"),
    ("battle_bg_music_3", "zhandouchangjing", "戰鬥場景音樂"),
    ("battle_star_1", "zhandoushengli", "戰鬥勝利"),
    ("star_fight", "zhandoukaishi", "戰鬥開始"),
    ("loding_music", "loding", "登入介面音樂"),
    ("battle_bg_music_2", "zhandoushibai", "戰鬥失敗"),
    ("ui_chouka", "chouka", "抽卡"),
    ("boss_coming", "yujing", "首領來襲警報"),
    ("nanjs_dead", "nanjiangshisiwang", "男殭屍死亡"),
    ("nvjs_dead", "nvjiangshisiwang", "女殭屍死亡"),
    ("nan_dead", "nansiwang", "男性死亡"),
    ("nv_dead", "nvsiwang", "女性死亡"),
    ("zombie_dead", "jiangshisiwang", "殭屍死亡"),
    ("boss_dead", "shoulingsiwang", "首領死亡"),
    ("scence_juedou", "shandian", "決鬥場景閃電"),
    ("zhujiemian_qiche", "qichemingdi", "主城汽車鳴笛"),
    ("ui_shoulingshengji", "shoulingshengji", "首領升級"),
    ("ui_dazhaohuaping", "dazhaohuaping", "大招滑屏"),
    ("ui_zhuangbei", "zhuangbei", "裝備"),
    ("ui_qiaojianpan", "qiaojianpan", "敲鍵盤"),
    ("ui_dianjikapai", "dianjikapai", "點擊卡牌"),
    ("ui_duanzao01", "binggongchang01", "鍛造"),
    ("ui_duanzao02", "binggongchang01", "鍛造升星"),
    ("ui_getaward", "huodejiangli", "獲得獎勵"),
    ("skill_zhishengji", "zhishengji", "直升機技能"),
    ("ui_jinjiejinhua", "jinjieshengxing", "進階成功"),
    ("zhuchangjing_feiji", "zhuchangjing_feiji", "主城飛機"),
    ("zhuchangjing_jianta", "zhuchangjing_jianta", "主城箭塔"),
    ("zhuchangjing_leida", "zhuchangjing_leida", "主城雷達"),
    ("zhuchangjing_daodan", "zhuchangjing_daodan", "主城導彈"),
    ("zhuchangjing_daodanbaozha", "zhuchangjing_daodanbaozha", "主城導彈爆炸"),
    ("zhuchangjing_sanbing", "zhuchangjing_sanbing", "主城傘兵"),
    ("gongcheng_music", "gongcheng", "攻城音樂"),
    ("yindao_music", "dianjikapai", "引導音效"),
]

MAP_FAMILIES = ["wq", "jyz", "jt", "zdz", "jy", "glq", "nc", "wdbl", "mc", "fmc"]


def map_sound_rows():
    rows = []
    for block, suffix in enumerate(["01", "03", "02"]):
        for i, family in enumerate(MAP_FAMILIES):
            rows.append([str(block * 10 + i + 1), f"images/stage/{family}_{suffix}.png",
                         f"battle_bg_music_{i % 3 + 1}"])
    return rows


def tables():
    return {
        "atlas": (["plist", "texture"], [[f"atlases/{a}.plist", f"atlases/{a}.png"] for a in ATLASES]),
        "bmfont": (["name", "font_file", "image"], [list(f) for f in BMFONTS]),
        "sound": (["key", "sound", "desc"], [[k, f"{SOUND_DIR}{f}.mp3", d] for k, f, d in SOUNDS]),
        "map_effect_sound": (
            ["map", "name", "effect_json", "effect_atlas", "sound", "align", "effect_x", "effect_y", "duration",
             "scale"],
            [["images/stage/default_jjc.png", "map_effect", "skeletons/common/fx_ui_dueling001.json",
              "skeletons/common/fx_ui_dueling001.atlas", "scence_juedou", "2", "0", "0", "10", "-1"]]),
        "map_sound": (["id", "map", "battle_bgm"], map_sound_rows()),
    }
