"""buildings: the city's building registry (building_function, prefix 115), name plates, figures, the
farm and city hall levels (building_government, prefix 121), and the level and research tables no
screen reads (building_study 122, building_study_book 123, building_study_dis 124)."""

import math

ORDER = 20

# id: (name, description, upgrade lines, func_id, level cell, show_lev, max_level, is_show, title,
#      (x, y), (rx, ry)); a None name leaves the cell empty. Positions are on the city map, origin at
# its bottom left.
BUILDINGS = {
    1: ("公會", "與夥伴組成公會，一起對抗屍潮。", ["提升公會成員上限", "解鎖更多公會技能"], "15", "1|32", 3, "0", 1, "",
        (1290.82, 603.45), (1275, 590)),
    2: ("廢棄倉庫", "一座坍塌的倉庫，暫時無法使用。", ["清理廢墟"], "", "1|99", 1, "0", 0, "", (420, 980), (420, 980)),
    3: ("食品店", "販售倖存者需要的食物。", ["增加食物種類"], "", "1|99", 1, "0", 1, "", (610, 1120), (600, 1110)),
    4: ("補給站", "存放城市的補給物資。", ["提升補給存量"], "", "1|99", 1, "0", 1, "", (860, 1210), (850, 1200)),
    5: ("回收站", "把用不到的物資回收再利用。", ["提升回收效率"], "", "1|99", 5, "0", 1, "", (2180, 1180), (2170, 1170)),
    6: ("黑市", "在這裡可以淘換到稀有物資。", ["增加商品數量", "降低刷新價格"], "", "1|30", 7, "0", 1, "",
        (1720.5, 880.25), (1710, 870)),
    7: ("商店", "用金幣與鑽石購買物資。", ["增加商品種類"], "5", "2|200021", 7, "0", 1, "", (1480, 760), (1470, 750)),
    # The city hall opens once the first chapters are behind a player; the buildings with nothing
    # behind them (2 to 5, 9, 12, 14 and 17) stay shut at level 99.
    8: ("市政廳", "城市的核心，決定其他建築能升到多高。", ["提升其他建築的等級上限", "增加倖存者人口上限"], "", "1|15", 1, "30",
        1, "city_hall", (1060, 700), (1060, 700)),
    # 9 and 17 stand far enough from the map's right edge that the margin's buttons leave them clear.
    9: ("研究所", "研究新的科技，強化城市。", ["提升研究速度"], "", "1|99", 11, "30", 1, "", (2240, 520), (2230, 510)),
    10: ("活動中心", "各種限時活動都在這裡舉行。", ["開放更多活動"], "10", "1|14", 9, "0", 1, "", (900, 460), (890, 450)),
    11: ("領事館", "與其他城市的高手切磋，參加巔峰競技場。", ["提升巔峰競技場獎勵"], "16", "1|55", 9, "0", 1, "",
         (1240, 330.5), (1230, 320)),
    12: ("倖存者營地", "收容倖存者的營地。", ["增加倖存者上限", "提升倖存者工作效率"], "", "1|99", 1, "30", 1, "",
         (330, 640), (330, 640)),
    13: ("農場", "種植糧食，養活城市裡的倖存者。", ["提升每小時糧食產量", "增加可容納的倖存者"], " ", "1|1", 9, "30", 1,
         "farm", (640, 360), (640, 360)),
    14: ("訓練場", "倖存者在這裡接受戰鬥訓練。", ["提升訓練效率"], "", "1|99", 1, "0", 1, "", (160, 420), (160, 420)),
    15: ("雷達站", "用雷達搜尋流落各地的英雄。", ["提升搜尋範圍"], "3", "1|0", 9, "0", 1, "", (1500, 420), (1490, 410)),
    # Opens by level: the skill raise (function 11) opens earlier, as the forced guide teaches it.
    16: ("兵工廠", "為裝備附魔，提升英雄的戰鬥力。", ["提升附魔效率", "解鎖更高等級附魔"], "", "1|20", 3, "30", 1, "",
         (1960.75, 700.5), (1950, 690)),
    17: ("工廠", "生產城市需要的零件。", ["提升生產速度"], "", "1|99", 11, "", 1, "", (2270, 860), (2260, 850)),
    18: ("公車站", "殭屍常在這裡遊蕩，點擊牠們可以獲得獎勵。", ["清理殭屍"], "", "1|0", 1, "0", 1, "", (1780, 300),
         (1780, 300)),
    19: ("拾荒營地", "派遣英雄外出拾荒，收集資源。", ["增加拾荒隊伍", "提升拾荒收穫"], "", "1|14", 7, "0", 1, "",
         (1180, 980), (1170, 970)),
    # 20 stands high enough above the map's lower edge that, floating, it stays clear of the chat
    # bar's quarantine bubble.
    20: ("生存之路", "沿著生存之路遠征，挑戰一路上的敵人。", ["開放更遠的路段"], "8", "1|30", 9, "0", 1, "", (400, 250),
         (400, 250)),
    21: ("作戰指揮部", "從這裡出發收復城市的每一個角落。", ["開放新的戰區"], "", "1|0", 9, "0", 1, "", (1040, 160),
         (1040, 160)),
    22: ("競技場", "與其他指揮官的隊伍一決高下。", ["提升競技場獎勵"], "4", "1|10", 9, "0", 1, "", (1380, 560),
         (1370, 550)),
    23: (None, "殘存的影子，似乎還在守護著什麼。", None, "", "1|1", 9, "0", 1, "", (760, 580), (760, 580)),
    24: ("防禦塔", "守護城市的最後一道防線。", ["提升防禦塔耐久"], "", "1|1", 9, "0", 1, "", (1660, 180), (1660, 180)),
}

KEYS = ["id", "name", "building_misc", "upgrade_misc", "max_level", "func_id", "title", "is_show", "x", "y", "level",
        "show_lev", "rx", "ry"]

# Name plate offsets (x, y, attention x, attention y); None: no plate.
NAME_POS = {
    1: (20, 53, 60, 40), 2: None, 3: (-10, 40, 45, 30), 4: (0, 45, 50, 35), 5: (15, 30, 70, 20),
    6: (25, -20, 80, -10), 7: (10, 35, 60, 25), 8: (55, 50, 110, 68), 9: (30, 10, 90, 0), 10: (0, -40, 50, -30),
    11: (5, -120, 55, -105), 12: (20, 20, 75, 10), 13: (35, -60, 95, -50), 14: (-5, 15, 45, 5),
    15: (0, -30, 60, -20), 16: (40, 25, 100, 15), 17: (30, 0, 90, -10), 18: None, 19: (10, 50, 65, 40),
    20: (0, -90, 55, -80), 21: None, 22: (45, 0, 105, 10), 23: None,
}
NAME_POS_WORKING = {
    1: "公會", 3: "食品店", 4: "補給站", 5: "回收站", 6: "黑市", 7: "商店", 8: "市政廳", 9: "研究所", 10: "活動中心",
    11: "領事館", 12: "倖存者營地", 13: "農場", 14: "訓練場", 15: "雷達", 16: "兵工廠", 17: "工廠", 19: "拾荒營地",
    20: "生存之路", 22: "競技場",
}

NPC_KEYS = ["id", "json", "atlas", "type", "walk_animations", "walk_duration", "stay_animations", "stay_duration",
            "scale", "building_id", "x", "y", "is_show", "dis_time", "if_click", "click_sound"]


def skeleton(name):
    return "skeletons/npc/main_scene/%s/%s.json" % (name, name), "skeletons/npc/main_scene/%s/%s.atlas" % (name, name)


def standing(fid, name, anim, scale, building, x, y, is_show=1, dis_time="", if_click="", sound=""):
    json_path, atlas = skeleton(name)
    return dict(id=fid, json=json_path, atlas=atlas, type=1, walk_animations="", walk_duration="", stay_animations=anim,
                stay_duration="", scale=scale, building_id=building, x=x, y=y, is_show=is_show, dis_time=dis_time,
                if_click=if_click, click_sound=sound)


def walker(fid, names, walks, legs, stays, waits, scale, building, xs, ys, is_show=1, dis_time="", if_click="",
           sound=""):
    paths = [skeleton(n) for n in names]
    return dict(id=fid, json="|".join(p[0] for p in paths), atlas="|".join(p[1] for p in paths), type=2,
                walk_animations="|".join(walks), walk_duration=legs, stay_animations="|".join(stays),
                stay_duration=waits, scale=[scale] * len(names), building_id=building, x=xs, y=ys, is_show=is_show,
                dis_time=dis_time, if_click=if_click, click_sound=sound)


FIGURES = [
    standing(1, "worker_a", "xiuli", 0.3, 15, 40, -20),
    standing(2, "worker_b", "famu", 0.35, 19, -30, 10),
    standing(3, "worker_c", "shuijiao", 0.25, 10, 60, -35),
    standing(4, "worker_d", "huaquan", 0.4, 1, -50, -15),
    standing(5, "worker_e", "duanzao", 0.3, 16, 35, -25),
    walker(6, ["8b", "8a"], ["walk", "walk"], [43, 43], ["walk", "walk"], [0.1, 0.1], 0.3, 7, [-120, 260], [-40, 40]),
    standing(7, "zombie_m", "chi", 0.35, 18, 20, 0, dis_time=8, if_click=1, sound="nanjs_dead"),
    walker(8, ["zombie_f_r", "zombie_f_l"], ["walk", "walk"], [12, 12], ["chi", "chi"], [3, 3], 0.35, 18, [-80, 90],
           [-20, 10], dis_time=8.5, if_click=1, sound="nv_dead"),
    walker(9, ["8b", "8a"], ["walk", "walk"], [30, 30], ["walk", "walk"], [1, 1], 0.3, 13, [-100, 120], [-30, 20],
           is_show=0),
    walker(10, ["9b", "9a"], ["walk", "walk"], [25, 25], ["walk", "walk"], [2, 2], 0.3, 22, [-60, 80], [-50, 30],
           is_show=0),
    standing(11, "worker_a", "famu", 0.3, 13, -60, -30),
    standing(12, "worker_b", "xiuli", 0.3, 8, 70, -40),
    standing(13, "worker_c", "chi", 0.3, 12, -40, -20),
    walker(14, ["9b", "9a", "9c"], ["walk", "walk", "walk"], [20, 18, 22], ["walk", "xiuli", "walk"], [0.5, 4, 0.5],
           0.28, 8, [-150, 60, 180], [-60, -20, -70]),
    standing(15, "zombie_m", "chi", 0.35, 21, -90, 30, dis_time=6, if_click=1, sound="nanjs_dead"),
    standing(16, "zombie_f", "chi", 0.35, 24, 50, -10, dis_time=7, if_click=1, sound="nvjs_dead"),
    walker(17, ["zombie_m_r", "zombie_m_l"], ["walk", "walk"], [15, 15], ["chi", "chi"], [2, 2], 0.35, 21, [-40, 110],
           [10, -15], dis_time=9, if_click=1),
    standing(18, "worker_d", "duanzao", 0.3, 22, -70, -30),
]

RESOURCE_FOOD, RESOURCE_WOOD = 9, 10
LEVELS = 30


def round_sig(value, digits=3):
    if value <= 0:
        return 0
    power = int(math.floor(math.log10(value))) - digits + 1
    return int(round(value / 10 ** power) * 10 ** power)


def curve(first_level, first, last, digits=None, last_level=LEVELS):
    """A geometric climb from `first` at first_level to exactly `last` at last_level."""
    ratio = (last / first) ** (1.0 / (last_level - first_level))
    out = {}
    for level in range(first_level, last_level + 1):
        value = first * ratio ** (level - first_level)
        out[level] = round_sig(value, digits) if digits else int(round(value))
    out[first_level], out[last_level] = first, last
    return out


FARM_COST = curve(1, 100, 15700000, digits=3)
FARM_TIME = {1: 5, **curve(2, 150, 97678)}
HALL_COST = curve(2, 2800, 231000000, digits=3)
HALL_TIME = {2: 3, **curve(3, 600, 2349374)}
# The second building the city hall asks for, by level (12 alone where none).
HALL_SECOND = [None, 13, 9, 11, 16]


def building_function(ctx):
    table = ctx.table("building_function", KEYS)
    for bid, (name, desc, lines, func, level, ring, max_level, shown, title, pos, ruins) in sorted(BUILDINGS.items()):
        upgrade_of = 22 if bid == 23 else bid  # row 23 repeats row 22's upgrade lines
        table.add(id=bid, name=ctx.tr("115a%d" % bid, name) if name else "",
                  building_misc=ctx.tr("115b%d" % bid, desc),
                  upgrade_misc="115c%d" % upgrade_of if lines is None else ctx.tr("115c%d" % bid, "|".join(lines)),
                  max_level=max_level, func_id=func, title=title, is_show=shown, x=pos[0], y=pos[1], level=level,
                  show_lev=ring, rx=ruins[0], ry=ruins[1])


def name_plates(ctx):
    table = ctx.table("building_name_pos", ["id", "name", "x", "y", "attention_x", "attention_y"])
    for bid, pos in sorted(NAME_POS.items()):
        x, y, ax, ay = pos if pos else ("", "", "", "")
        table.add(id=bid, name=NAME_POS_WORKING.get(bid, ""), x=x, y=y, attention_x=ax, attention_y=ay)


def figures(ctx):
    table = ctx.table("building_npc", NPC_KEYS)
    for figure in FIGURES:
        table.add(**figure)


def farm(ctx):
    table = ctx.table("building_farm", ["id", "desc", "resources_id", "resources_num", "time", "type_request",
                                        "function_request_level", "survivor_limit", "produce"])
    for level in range(1, LEVELS + 1):
        table.add(id=level, desc="%d|%d" % (70 * level, 100 * level), resources_id=RESOURCE_WOOD,
                  resources_num=FARM_COST[level], time=FARM_TIME[level], type_request=8,
                  function_request_level=level, survivor_limit=100 * level, produce=100 * level)


def city_hall(ctx):
    table = ctx.table("building_government", ["id", "desc", "resources_id", "resources_num", "time", "type_request",
                                              "function_request_level"])
    for level in range(1, LEVELS + 1):
        desc = ctx.tr("121a%d" % level, "市政廳%d級：其他建築最高可升到%d級" % (level, level))
        if level == 1:
            table.add(id=1, desc=desc, resources_id=0, resources_num=0, time=0, type_request=0,
                      function_request_level=0)
            continue
        # Both required buildings one level below, so that the farm (which asks for the hall at its
        # own level) and the hall never wait for each other.
        second = HALL_SECOND[level % len(HALL_SECOND)]
        table.add(id=level, desc=desc, resources_id=[RESOURCE_FOOD, RESOURCE_WOOD],
                  resources_num=[HALL_COST[level]] * 2, time=HALL_TIME[level],
                  type_request=[12] + ([second] if second else []),
                  function_request_level=[level - 1] * (2 if second else 1))


def unread_levels(ctx):
    tables = {
        "building_blackshop": ["id", "desc", "exchange_num", "study_speed", "resources_id", "resources_num", "time",
                               "type_request", "function_request_level"],
        "building_factory": ["id", "desc", "make_speed", "resources_id", "resources_num", "time", "type_request",
                             "function_request_level", "make_item"],
        "building_institute": ["id", "desc", "study_speed", "resources_id", "resources_num", "time", "type_request",
                               "function_request_level"],
        "building_logging_camp": ["id", "desc", "resources_id", "resources_num", "time", "type_request",
                                  "function_request_level", "survivor_limit", "produce"],
        "building_survivor_camp": ["id", "desc", "survivor_num", "resources_id", "resources_num", "time",
                                   "type_request", "function_request_level"],
    }
    t = {name: ctx.table(name, keys) for name, keys in tables.items()}
    for level in range(1, LEVELS + 1):
        cost, time = FARM_COST[level], FARM_TIME[level]
        speed = 0.15 if level == LEVELS else round(0.3 - 0.005 * (level - 1), 3)
        percent = int(round(speed * 100))
        t["building_blackshop"].add(id=level, desc="%d|%d%%" % (2 * level, percent), exchange_num=2 * level,
                                    study_speed=speed, resources_id=RESOURCE_FOOD, resources_num=cost, time=time,
                                    type_request=6, function_request_level=level)
        t["building_factory"].add(id=level, desc=0.01 * level, make_speed=0.01 * level, resources_id=RESOURCE_WOOD,
                                  resources_num=cost, time=time, type_request=11, function_request_level=level,
                                  make_item=20001000 + level)
        t["building_institute"].add(id=level, desc=0.005 * level, study_speed=0.005 * level,
                                    resources_id=RESOURCE_WOOD, resources_num=cost, time=time, type_request=11,
                                    function_request_level=level)
        t["building_logging_camp"].add(id=level, desc="%d|%d" % (100 * level, 100 * level),
                                       resources_id=RESOURCE_FOOD, resources_num=cost, time=time, type_request=8,
                                       function_request_level=level, survivor_limit=100 * level,
                                       produce=100 * level)
        t["building_survivor_camp"].add(id=level, desc=300 * level, survivor_num=300 * level,
                                        resources_id=RESOURCE_WOOD, resources_num=cost, time=time,
                                        type_request=8 if level == 1 else [11, 13],
                                        function_request_level=1 if level == 1 else [level - 1] * 2)


STUDY_FIELDS = [(10011, "生存科技"), (20011, "建築科技"), (30011, "軍事科技"), (40011, "醫療科技")]
STUDY_BOOKS = [(10001, "生存手冊"), (10002, "建築手冊"), (10003, "軍事手冊"), (10004, "醫療手冊")]
TECHNOLOGIES = ["淨水", "耕作", "伐木", "冶煉", "機械", "電力", "通訊", "防禦", "醫療", "重建"]
STUDY_SKILL = 10010100


def research(ctx):
    fields = ctx.table("building_study", ["id", "name", "book_id"])
    for (fid, name), (book, _) in zip(STUDY_FIELDS, STUDY_BOOKS):
        fields.add(id=fid, name=ctx.tr("122a%d" % fid, name), book_id=book)
    books = ctx.table("building_study_book", ["id", "name", "skill_id"])
    for book, name in STUDY_BOOKS:
        books.add(id=book, name=ctx.tr("123a%d" % book, name), skill_id=STUDY_SKILL)
    chain = [STUDY_SKILL + 1 + i for i in range(len(TECHNOLOGIES))]
    dis = ctx.table("building_study_dis", ["id", "name", "desc", "after_id", "last_techology", "after_technology",
                                           "cost_res_type", "cost_res_num", "time", "building_attr_type",
                                           "building_attr_num", "attr_type", "attr_num", "x", "y", "icon"])
    for i, (tid, name) in enumerate(zip(chain, TECHNOLOGIES)):
        after = chain[i + 1] if i + 1 < len(chain) else 0
        dis.add(id=tid, name=ctx.tr("124a%d" % tid, name + "研究"),
                desc=ctx.tr("124b%d" % tid, "研究%s技術，讓城市更加繁榮。" % name), after_id=after,
                last_techology=chain[i - 1] if i else 0, after_technology=after, cost_res_type=1, cost_res_num=1,
                time=1, building_attr_type=1, building_attr_num=0, attr_type=1, attr_num=0, x=1, y=1, icon="")
    ctx.table("building_study_skill", ["id", "technology_id"]).add(id=STUDY_SKILL, technology_id=chain)


def build(ctx):
    building_function(ctx)
    name_plates(ctx)
    figures(ctx)
    farm(ctx)
    city_hall(ctx)
    unread_levels(ctx)
    research(ctx)
