"""guides: function-open rules and the guide tables: function (prefix 131), function_guide, new_guide1 (the
forced guide in force), new_guide (the earlier version's), guide, guide_assist, guide_not_force and
button_log."""

from battle_gen import common

ORDER = 20

# id: (level cell, condition, icon, is_on_levelup_wnd, name, description)
FUNCTIONS = {
    1: ("1|1", "1", "1", "1", "英雄", "招募並培養英雄，組成你的隊伍。"),
    2: ("1|1", "1", "1", "1", "背包", "存放道具、裝備與材料。"),
    3: ("1|1", "1", "1", "1", "雷達", "透過雷達搜尋倖存的英雄。"),
    4: ("1|10", "1", "1", "1", "競技場", "與其他指揮官的隊伍一決高下。"),
    5: ("2|200021", "1", "1", "1", "商店", "用金幣與鑽石購買物資。"),
    6: ("1|1", "1", "1", "1", "黑市", "在黑市裡淘換稀有的物資。"),
    7: ("1|25", "1", "1", "1", "兌換碼", "輸入兌換碼領取獎勵。"),
    8: ("1|30", "1", "1", "0", "生存之路", "沿著生存之路遠征，挑戰一路上的敵人。"),
    9: ("1|14", "1", "1", "0", "每日挑戰", "每天挑戰特殊關卡，獲得培養材料。"),
    10: ("1|14", "1", "1", "0", "活動中心", "參加各種限時活動，贏取豐富獎勵。"),
    # The level the forced guide has brought a new player to when it teaches the skill raise.
    11: ("1|6", "6", "1", "0", "技能升級", "消耗技能點與金幣提升英雄技能。"),
    12: ("3|30|9", "0", "0", "0", "流浪商人", "流浪商人偶爾出現，帶來稀有商品。"),
    13: ("3|40|11", "0", "0", "0", "地精商人", "地精商人偶爾出現，帶來稀有商品。"),
    14: ("1|90", "1", "1", "0", "幻境", "進入幻境，挑戰更強大的敵人。"),
    15: ("1|32", "1", "1", "0", "公會", "加入公會，與夥伴並肩作戰。"),
    16: ("6|55|15", "1", "1", "0", "巔峰競技場", "三支隊伍輪番上陣的高手對決。"),
    17: ("1|650", "1", "1", "0", "演習", "在演習中自由測試隊伍的陣容。"),
    18: ("1|55", "1", "1", "0", "排行榜", "查看各項排行，看看誰是最強指揮官。"),
    19: ("1|750", "1", "1", "0", "精英關卡", "挑戰更困難的精英關卡，掉落英雄碎片。"),
    20: ("4|110|110|110", "0", "0", "0", "地精商店", "地精商店常駐營業，販售特殊物資。"),
    21: ("1|101", "1", "1", "0", "太空之旅", "前往太空，探索未知的領域。"),
    22: ("1|1", "1", "1", "0", "好友", "結交好友，互贈體力。"),
    23: ("1|1", "1", "1", "0", "郵件", "查收系統與好友寄來的郵件。"),
    24: ("1|1", "1", "1", "0", "任務", "完成任務領取獎勵。"),
    25: ("1|1", "1", "1", "0", "簽到", "每天簽到領取獎勵。"),
    26: ("1|1", "1", "1", "0", "聊天", "與其他指揮官交流。"),
    27: ("1|1", "1", "1", "0", "頭像", "更換你的頭像與頭像框。"),
    28: ("1|1", "1", "1", "0", "設定", "調整音樂、音效與推播。"),
    29: ("4|30|2304|3072", "0", "0", "0", "限時太空之旅", "限時開放的太空探索。"),
    30: ("4|40|3456|3840", "0", "0", "0", "限時商店", "限時開放的特價商店。"),
    31: ("1|11", "1", "11", "0", "拾荒營地", "派遣英雄外出拾荒，收集資源。"),
    32: ("1|12", "1", "1", "0", "世界首領", "與全服指揮官一起討伐世界首領。"),
    33: ("1|6", "1", "0", "0", "掃蕩", "使用掃蕩券快速通過已三星的關卡。"),
    34: ("1|10", "1", "1", "0", "附魔", "為裝備附魔，提升英雄屬性。"),
    35: ("3|500|8", "0", "0", "0", "尊榮特權", "尊榮玩家專屬的特權。"),
    36: ("4|500|1000|1800", "0", "0", "0", "限時特惠", "限時開放的特惠活動。"),
    37: ("1|35", "0", "1", "1", "寵物", "孵化並培養寵物，與英雄一起戰鬥。"),
    38: ("1|1", "1", "1", "1", "商城", "購買鑽石與禮包。"),
    39: ("1|41", "1", "0", "0", "符文槽一", "開啟第一個符文槽。"),
    40: ("1|56", "1", "0", "0", "符文槽二", "開啟第二個符文槽。"),
    41: ("1|61", "1", "0", "0", "符文槽三", "開啟第三個符文槽。"),
    42: ("1|66", "1", "0", "0", "符文槽四", "開啟第四個符文槽。"),
    43: ("1|71", "1", "0", "0", "符文槽五", "開啟第五個符文槽。"),
    44: ("1|76", "1", "0", "0", "符文槽六", "開啟第六個符文槽。"),
    45: ("1|50", "1", "0", "0", "銘文", "為英雄鑲嵌銘文，強化戰鬥能力。"),
    46: ("1|32", "1", "0", "1", "公會副本", "與公會夥伴一同挑戰公會副本。"),
    47: ("1|55", "1", "0", "", "公會戰", "率領公會與其他公會爭奪榮耀。"),
}


def function_image(fid):
    # Functions 39 to 47 share the pictures of a few others.
    if 39 <= fid <= 44:
        code = 39
    elif fid == 45:
        code = 40
    elif fid in (46, 47):
        code = 15
    else:
        code = fid
    return "images/icon/item/20001%03d_icon.png" % code


def function_table():
    keys = ["id", "name", "desc", "images", "level", "condition", "icon", "is_on_levelup_wnd"]
    rows = []
    for fid, (level, condition, icon, levelup, _name, _desc) in sorted(FUNCTIONS.items()):
        rows.append([str(fid), "131a%d" % fid, "131b%d" % fid, function_image(fid), level, condition, icon, levelup])
    return keys, rows


# The arena's guide (function guide 1): what each step points at.
FUNCTION_GUIDE = [
    ("1", "1", "這是你的防守隊伍，其他指揮官挑戰你時由它迎戰。", "1100", "620", "2", "640", "490", "1100", "180", "1"),
    ("2", "1", "每天的挑戰次數有限，用完可以花鑽石購買。", "340", "420", "2", "255", "215", "300", "300", "1"),
    ("3", "1", "從這三位對手中選一位發起挑戰吧！", "600", "420", "2", "800", "215", "760", "315", "1"),
]

# The steps of the forced guide in force, one per GuideVersionB member, in step order:
# (name, origin point, tip, dx, dy, mask, is_move, scale). The first nineteen are as shipped. A later
# step resumes, after a restart, at a step that the city or its bottom bar shows on login (a hand or
# a story), before what it left undone, or just past the battle or dialog it ended in.
BIG_SKILL_TIP = "能量已滿！點擊英雄頭像釋放大招！"
NEW_GUIDE_B = [
    ("GUIDE_START", 300107, "", 500, 300, 1, 1, 5000),
    ("FIRST_BATTLE_SKILL1", 300107, BIG_SKILL_TIP, 262, 590, 0, 0, 5000),
    ("FIRST_BATTLE_SKILL2", 300107, BIG_SKILL_TIP, 262, 590, 0, 0, 5000),
    ("FIRST_BATTLE_SKILL3", 300107, BIG_SKILL_TIP, 262, 590, 0, 0, 5000),
    ("FIRST_BATTLE_SKILL4", 300107, BIG_SKILL_TIP, 262, 590, 0, 0, 5000),
    ("FIRST_BATTLE_SKILL5", 300107, BIG_SKILL_TIP, 262, 590, 0, 0, 5000),
    ("FIRST_BATTLE_END", 300107, "", 500, 300, 1, 1, 5000),
    ("EDIT_NAME_END", 300108, "", 500, 300, 1, 1, 5000),
    ("GET_MASTER", 300109, "", 500, 300, 0, 1, 5000),
    ("SUMMON_FIND", 300110, "雷達可以找到流落各地的英雄，去看看吧！", 262, 540, 1, 1, 8000),
    ("NORMAL_SUMMON_1", 300110, "", 260, 450, 0, 1, 5000),
    ("NORMAL_SUMMON_2", 300110, "", 265, 500, 0, 1, 5000),
    ("NORMAL_SUMMON_END", 300113, "", 500, 300, 0, 1, 5000),
    ("HIGH_SUMMON_1", 300113, "", 705, 200, 0, 1, 5000),
    ("HIGH_SUMMON_2", 300113, "", 500, 300, 0, 1, 5000),
    ("HIGH_SUMMON_3", 300117, "", 500, 300, 0, 1, 5000),
    ("HIGH_SUMMON_END", 300117, "有了新夥伴，出發去收復城市吧！", 262, 555, 1, 1, 0),
    ("FIRST_CAMPAIGN", 300117, "點擊戰役，開始第一場戰鬥。", 450, 500, 1, 1, 5000),
    ("FIRST_CAMPAIGN_CARD_ENTER", 300117, "", 900, 250, 0, 1, 5000),
    ("FIRST_CAMPAIGN_CARD_1", 300117, "把英雄放上戰場。", 450, 400, 1, 1, 5000),
    ("FIRST_CAMPAIGN_CARD_2", 300117, "", 450, 400, 1, 1, 5000),
    ("FIRST_CAMPAIGN_CARD_3", 300117, "", 450, 400, 1, 1, 5000),
    ("FIRST_CAMPAIGN_BATTLE", 300117, "隊伍準備好了，開戰！", 900, 330, 1, 1, 5000),
    ("FIRST_CAMPAIGN_BIG", 300117, BIG_SKILL_TIP, 262, 590, 0, 0, 5000),
    ("FIRST_CAMPAIGN_STORY", 300117, "", 500, 300, 0, 0, 5000),
    ("FIRST_CAMPAIGN_END", 300128, "", 500, 300, 0, 1, 5000),
    ("LEVEL_UP_1", 300128, "", 500, 300, 1, 1, 5000),
    ("SECOND_CAMPAIGN", 300128, "繼續前進，挑戰下一個關卡。", 450, 500, 1, 1, 5000),
    ("SECOND_CAMPAIGN_CARD_ENTER", 300128, "", 900, 250, 0, 1, 5000),
    ("SECOND_CAMPAIGN_YALUN_JOIN", 300128, "一位英雄前來助陣！", 450, 400, 1, 1, 5000),
    ("SECOND_CAMPAIGN_BATTLE", 300128, "", 900, 250, 1, 1, 5000),
    ("SECOND_CAMPAIGN_BREAK_BIG", 300128, "敵人正在蓄力，用大招打斷它！", 262, 590, 0, 0, 5000),
    ("SECOND_CAMPAIGN_BIG", 300128, "", 262, 590, 0, 0, 5000),
    ("SECOND_CAMPAIGN_END", 300135, "", 500, 300, 0, 1, 5000),
    ("LEVEL_UP_2", 300135, "", 500, 300, 1, 1, 5000),
    ("OPEN_TOWER", 300136, "城外的防禦塔損壞了，去看看吧。", 450, 500, 1, 1, 8000),
    ("CLICK_TOWER_FIX_1", 300136, "", 500, 300, 1, 1, 5000),
    ("THIRD_CAMPAIGN", 300136, "", 450, 500, 1, 1, 5000),
    ("THIRD_CAMPAIGN_CARD_ENTER", 300136, "", 900, 250, 0, 1, 5000),
    ("THIRD_CAMPAIGN_BATTLE", 300136, "", 900, 250, 1, 1, 5000),
    ("THIRD_CAMPAIGN_END", 300143, "", 500, 300, 0, 1, 5000),
    ("LEVEL_UP_3", 300143, "", 500, 300, 1, 1, 5000),
    ("CLICK_TOWER_FIX_2", 300143, "修好防禦塔，城市就更安全了。", 450, 500, 1, 1, 8000),
    ("TOWER_FIX_END", 300144, "", 500, 300, 0, 1, 5000),
    ("TOWER_ATTACK", 300145, "殭屍來襲！守住防禦塔！", 450, 500, 1, 1, 5000),
    ("CLICK_HERO_BUTTON", 300146, "英雄需要更好的裝備，打開英雄介面。", 900, 250, 1, 1, 5000),
    ("CLICK_FIRST_HERO", 300146, "", 450, 400, 1, 1, 5000),
    ("ONE_KEY_EQUIP", 300146, "一鍵穿上所有可用的裝備。", 700, 310, 1, 1, 5000),
    ("CLICK_ONE_EQUIP", 300149, "", 700, 400, 1, 1, 5000),
    # Beside the sources list, not over its rows: the hand moves down them.
    ("CLICK_GET_WAY", 300149, "缺少的裝備可以從這裡找到掉落的關卡。", 330, 360, 1, 1, 5000),
    ("FORTH_CAMPAIGN_CARD_ENTER", 300149, "", 900, 250, 0, 1, 5000),
    ("FORTH_CAMPAIGN_BATTLE", 300149, "", 900, 250, 1, 1, 5000),
    ("FORTH_CAMPAIGN_END", 300156, "", 500, 300, 0, 1, 5000),
    ("LEVEL_UP_4", 300156, "", 500, 300, 1, 1, 5000),
    ("GET_BACK", 300156, "", 500, 300, 1, 1, 5000),
    ("GET_LAST_EQUIP", 300156, "", 700, 400, 1, 1, 5000),
    ("CLICK_ADVANCE", 300157, "裝備集齊了，點擊進階！", 700, 250, 1, 1, 5000),
    ("ADVANCE_SUCCESS", 300160, "", 500, 300, 0, 1, 5000),
    ("CLOSE_ADVANCE", 300160, "", 500, 300, 1, 1, 5000),
    ("GO_FIVE_CAMPAIGN", 300160, "", 450, 500, 1, 1, 5000),
    ("FIVE_CAMPAIGN", 300160, "", 450, 500, 1, 1, 5000),
    ("FIVE_CAMPAIGN_CARD_ENTER", 300160, "", 900, 250, 0, 1, 5000),
    ("FIVE_CAMPAIGN_NPC_JOIN", 300160, "又有英雄前來助陣！", 450, 400, 1, 1, 5000),
    ("FIVE_CAMPAIGN_BATTLE", 300160, "", 900, 250, 1, 1, 5000),
    ("FIVE_CAMPAIGN_END", 300166, "", 500, 300, 0, 1, 5000),
    ("LEVEL_UP_5", 300166, "", 500, 300, 1, 1, 5000),
    ("GET_YALUN_WITH_STORY", 300167, "", 500, 300, 0, 0, 5000),
    ("CLICK_HERO_BUTTON_2", 300168, "", 900, 250, 1, 1, 5000),
    ("CLICK_YALUN", 300168, "", 450, 400, 1, 1, 5000),
    ("CLICK_GET_YALUN", 300168, "碎片足夠了，召喚這位英雄！", 700, 250, 1, 1, 5000),
    ("GET_YALUN", 300172, "", 500, 300, 0, 1, 5000),
    ("CLICK_YALUN_2", 300172, "", 450, 400, 1, 1, 5000),
    ("CLICK_LEVEL_UP", 300172, "使用經驗藥水提升英雄等級。", 740, 345, 1, 1, 5000),
    ("CLICK_LEVEL_UP_OK", 300172, "", 700, 400, 1, 1, 5000),
    ("CLICK_SKILL", 300175, "切換到技能分頁。", 700, 250, 1, 1, 5000),
    ("CLICK_SKILL_UP_1", 300175, "點擊加號提升技能等級！", 700, 400, 1, 1, 5000),
    ("CLICK_SKILL_UP_2", 300175, "", 700, 400, 1, 1, 5000),
    ("CLICK_SKILL_UP_3", 300175, "", 700, 400, 1, 1, 5000),
    ("CLOSE_HERO_MAIN", 300181, "", 500, 300, 1, 1, 5000),
    ("CLOSE_HERO_COLLECT", 300181, "", 500, 300, 1, 1, 5000),
    ("GO_SIX_CAMPAIGN", 300181, "隊伍更強了，繼續收復城市吧！", 450, 500, 1, 1, 5000),
    ("SIX_CAMPAIGN", 300181, "", 450, 500, 1, 1, 5000),
    ("SIX_CAMPAIGN_CARD_ENTER", 300181, "", 900, 250, 0, 1, 5000),
    ("CLICK_YALUN_BATTLE", 300181, "", 900, 250, 1, 1, 5000),
    ("FORCE_GUIDE_OVER", 300185, "", 500, 300, 0, 1, 5000),
]
NEW_GUIDE_B_BASE = 300101
NEW_GUIDE_KEYS = ["id", "record", "origin_point", "desc", "dx", "dy", "dflip", "x", "y", "mask", "is_move", "scale",
                  "ui_res"]


def new_guide_row(gid, origin, tip, dx, dy, mask, move, scale):
    return [str(gid), "1", str(origin), tip, str(dx), str(dy), "2", "940", "380", str(mask), str(move), str(scale), ""]


def new_guide1_table():
    rows = [new_guide_row(NEW_GUIDE_B_BASE + i, *step[1:]) for i, step in enumerate(NEW_GUIDE_B)]
    return NEW_GUIDE_KEYS, rows


def new_guide_table():
    # The earlier version: its first 71 steps are version B's, 100000 lower, then two of its own.
    rows = [new_guide_row(NEW_GUIDE_B_BASE - 100000 + i, step[1] - 100000, *step[2:])
            for i, step in enumerate(NEW_GUIDE_B[:71])]
    rows.append(new_guide_row(200172, 200172, "", 450, 500, 1, 1, 5000))
    rows.append(new_guide_row(200173, 200173, "", 500, 300, 0, 1, 5000))
    return NEW_GUIDE_KEYS, rows


# The first version's guide, in weight order: (id, record, tip).
GUIDE = [
    (100101, 1, ""), (101101, 1, "先為自己取個名字吧。"), (100102, 0, "雷達可以找到倖存的英雄。"), (101102, 1, ""),
    (100103, 0, ""), (100104, 0, ""), (101104, 1, ""), (100105, 0, ""), (100106, 0, ""), (101106, 1, ""),
    (100107, 0, ""), (100108, 0, "出發去收復城市吧！"), (100109, 0, ""), (100110, 0, ""), (100111, 0, ""),
    (100112, 0, "把英雄放上戰場。"), (100113, 0, ""), (100114, 0, ""), (101115, 0, "隊伍準備好了，開戰！"),
    (101116, 1, ""), (102101, 0, ""), (102001, 0, "能量已滿！點擊英雄頭像釋放大招！"), (102002, 0, ""),
    (102003, 0, ""), (102004, 0, ""), (102005, 0, ""), (102115, 0, ""), (100115, 1, ""), (100116, 0, ""),
    (100117, 0, ""), (100118, 0, "打開英雄介面看看。"), (100119, 0, ""), (100120, 0, ""), (101121, 1, "穿上裝備，英雄會更強！"),
    (100121, 0, ""), (100122, 0, ""), (100123, 1, ""), (100124, 0, ""), (100125, 0, ""), (100126, 0, ""),
    (100127, 1, ""),
]


def guide_table():
    keys = ["id", "weight", "record", "desc", "dx", "dy", "dflip", "x", "y", "mask", "ui_res"]
    rows = []
    for weight, (gid, record, tip) in enumerate(GUIDE, 1):
        rows.append([str(gid), str(weight), str(record), tip, "262", "540", "2", "640", "360", "1", ""])
    return keys, rows


GUIDE_ASSIST = [
    ["1001", "洪琳", "10001004", "25", "1", "4", "1|1|1|1|1|1", "0|0|0|0|0|0", "25|25|25|0"],
    ["1002", "洪琳", "10001004", "25", "1", "4", "1|1|1|1|1|1", "0|0|0|0|0|0", "25|25|25|0"],
    ["1003", "翁焰", "10001040", "25", "2", "4", "1|1|1|1|1|1", "0|0|0|0|0|0", "25|25|25|0"],
]

# (id, window, circle x, y, width, height, tip dx, dy, dflip, tip key)
GUIDE_NOT_FORCE = [
    (1001, "main_bottom_main", 1040, 55, 110, 110, 760, 220, 1, "GUIDE_MISSION_TXT1"),
    (1002, "main_bottom_main", 1040, 55, 110, 110, 760, 220, 1, "GUIDE_MISSION_TXT2"),
    (1003, "mission_window", 1010, 470, 150, 70, 700, 330, 1, "GUIDE_MISSION_TXT4"),
    (2001, "main_bottom_main", 1145, 55, 110, 110, 860, 220, 1, "GUIDE_SKILL_TXT1"),
    (2002, "main_bottom_main", 1145, 55, 110, 110, 860, 220, 1, "GUIDE_SKILL_TXT2"),
    (2003, "hero_collect", 200, 470, 150, 190, 420, 420, 0, "GUIDE_SKILL_TXT3"),
    (2004, "hero_main", 1180, 420, 90, 120, 880, 480, 1, "GUIDE_SKILL_TXT4"),
    (2005, "hero_main", 1000, 470, 70, 70, 700, 540, 1, "GUIDE_SKILL_TXT5"),
    (3001, "main_bottom_main", 1145, 55, 110, 110, 860, 220, 1, "GUIDE_HECHENG_TXT1"),
    (3002, "main_bottom_main", 1145, 55, 110, 110, 860, 220, 1, "GUIDE_HECHENG_TXT2"),
    (3003, "hero_collect", 200, 470, 150, 190, 420, 420, 0, "GUIDE_HECHENG_TXT3"),
    (4001, "main_bottom_main", 1145, 55, 110, 110, 860, 220, 1, "GUIDE_JINJIE_TXT1"),
    (4002, "main_bottom_main", 1145, 55, 110, 110, 860, 220, 1, "GUIDE_JINJIE_TXT2"),
    (4003, "hero_collect", 200, 470, 150, 190, 420, 420, 0, "GUIDE_JINJIE_TXT3"),
    (4004, "hero_main", 1050, 120, 160, 70, 760, 260, 1, "GUIDE_JINJIE_TXT4"),
]


def guide_not_force_table():
    keys = ["id", "kind", "step", "x", "y", "window_name", "width", "height", "dialog", "dx", "dy", "dflip", "desc"]
    rows = []
    for gid, window, x, y, w, h, dx, dy, dflip, tip in GUIDE_NOT_FORCE:
        rows.append([str(gid), str(gid // 1000), str(gid % 1000), str(x), str(y), window, str(w), str(h), "1",
                     str(dx), str(dy), str(dflip), tip])
    return keys, rows


# The catalogue of logged buttons: (function name, function id, [(description, button words)]).
BUTTON_GROUPS = [
    ("雷達", "15", [("普通搜尋", "搜尋一次"), ("普通十連", "搜尋十次"), ("高級搜尋", "搜尋一次"), ("高級十連", "搜尋十次")]),
    ("競技場", "22", [("挑戰對手", "挑戰"), ("刷新對手", "換一批"), ("防守陣容", "調整"), ("對戰紀錄", "紀錄")]),
    ("商店", "7", [("購買商品", "購買"), ("刷新商店", "刷新"), ("切換商店", "切換"), ("關閉商店", "關閉")]),
    ("拾荒營地", "19", [("派遣隊伍", "派遣"), ("領取收穫", "領取"), ("拾荒日記", "日記"), ("更換地點", "更換")]),
    ("活動中心", "10", [("活動列表", "活動"), ("領取獎勵", "領取"), ("前往活動", "前往"), ("活動規則", "規則")]),
    ("兵工廠", "16", [("附魔裝備", "附魔"), ("一鍵附魔", "一鍵"), ("選擇材料", "材料"), ("附魔說明", "說明")]),
    ("公車站", "18", [("搭乘公車", "出發"), ("查看路線", "路線"), ("領取補給", "補給"), ("離開車站", "離開")]),
    ("殘影", "23", [("查看殘影", "查看"), ("挑戰殘影", "挑戰"), ("殘影獎勵", "獎勵"), ("離開", "離開")]),
    ("農場", "13", [("升級農場", "升級"), ("收穫糧食", "收穫"), ("農場說明", "說明"), ("加速升級", "加速")]),
    ("戰役", "21", [("進入戰役", "戰役"), ("精英關卡", "精英"), ("掃蕩關卡", "掃蕩"), ("領取寶箱", "寶箱")]),
    ("彈藥", "101", [("購買彈藥", "購買"), ("彈藥說明", "說明"), ("關閉", "關閉")]),
    ("燃料", "102", [("購買燃料", "購買"), ("燃料說明", "說明"), ("關閉", "關閉")]),
    ("頭像", "103", [("更換頭像", "更換"), ("更換頭像框", "頭像框"), ("關閉", "關閉")]),
    ("尊榮等級", "104", [("查看特權", "特權"), ("前往儲值", "儲值"), ("關閉", "關閉")]),
    ("簽到", "105", [("每日簽到", "簽到"), ("補簽", "補簽"), ("關閉", "關閉")]),
    ("排行榜", "106", [("戰力排行", "戰力"), ("等級排行", "等級"), ("關閉", "關閉")]),
    ("路線圖", "107", [("查看路線", "路線"), ("前往關卡", "前往"), ("關閉", "關閉")]),
    ("好友", "108", [("贈送體力", "贈送"), ("領取體力", "領取"), ("添加好友", "添加")]),
    ("郵件", "109", [("領取附件", "領取"), ("刪除郵件", "刪除")]),
    ("任務", "110", [("領取任務獎勵", "領取"), ("前往任務", "前往")]),
    ("庫存", "111", [("查看庫存", "查看"), ("出售物品", "出售")]),
    ("倖存者", "112", [("分配倖存者", "分配"), ("查看倖存者", "查看")]),
]


def button_log_table():
    keys = ["function_name", "function_id", "id", "des", "btn_words"]
    rows = []
    for name, fid, buttons in BUTTON_GROUPS:
        for des, words in buttons:
            rows.append([name, fid, str(len(rows) + 1), des, words])
    return keys, rows


def build(ctx):
    keys, rows = function_table()
    for fid, entry in sorted(FUNCTIONS.items()):
        ctx.tr("131a%d" % fid, entry[4])
        ctx.tr("131b%d" % fid, entry[5])
    tables = {
        "function": (keys, rows),
        "function_guide": (["id", "function_id", "desc", "dx", "dy", "dflip", "x", "y", "k_width", "k_height",
                            "is_move"], [list(r) for r in FUNCTION_GUIDE]),
        "new_guide1": new_guide1_table(),
        "new_guide": new_guide_table(),
        "guide": guide_table(),
        "guide_assist": (["assist_id", "name", "partner_id", "level", "star", "quality", "equips", "fumo_level",
                          "skill_level"], GUIDE_ASSIST),
        "guide_not_force": guide_not_force_table(),
    }
    for name, (keys, rows) in tables.items():
        table = ctx.table(name, keys)
        for row in rows:
            table.add(**dict(zip(keys, row)))
    # button_log is keyed by its group name, which repeats from row to row.
    keys, rows = button_log_table()
    table = ctx.table("button_log", keys)
    table.rows.extend([common.cell(c) for c in row] for row in rows)
