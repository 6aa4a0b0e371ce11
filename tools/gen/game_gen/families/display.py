"""Small display tables: rank lists, the special ways to obtain an item, the player card's lines
and the server names."""

ORDER = 10

# id, is_realtime, type (the rank window's group), is_show, title; row n is rank list n.
RANKS = [
    (10001, 1, 1, 1, "戰力排行"),
    (10002, 0, 2, 1, "巔峰競技場排行"),
    (10003, 0, 2, 1, "巔峰積分排行"),
    (10004, 0, 2, 1, "跨服競技場排行"),
    (10005, 0, 2, 0, "幻境排行"),
    (10006, 0, 1, 1, "軍隊戰力排行"),
    (10007, 0, 1, 1, "總戰力排行"),
    (10008, 1, 1, 1, "關卡星數排行"),
    (10009, 0, 4, 1, "公會活躍排行"),
    (10010, 0, 4, 1, "公會戰力排行"),
    (10011, 1, 5, 1, "午間世界首領傷害排行"),
    (10012, 1, 5, 1, "夜間世界首領傷害排行"),
    (10013, 0, 6, 0, "公會勝場排行"),
    (10014, 1, 7, 1, "年獸傷害排行"),
    (10015, 1, 7, 1, "年獸治療排行"),
]

SHOP_ICONS = "windows/main_bottom/shop/"
# id, icon, text: the special sources an item's tip lists after its drop stages.
WAYS = [
    (1, "arena_icon.png", "競技場商店兌換"),
    (2, "crusade_icon.png", "遠征商店兌換"),
    (3, "top_shop.png", "巔峰競技場商店兌換"),
    (4, "crusade_icon.png", "遠征寶箱開啟"),
    (5, "crusade_shop.png", "世界首領商店兌換"),
    (6, "common_icon.png", "首次儲值獎勵"),
    (7, "goblin_icon.png", "拾荒營地獲得"),
    (8, "common_icon.png", "公會商店兌換"),
    (9, "common_icon.png", "儲值活動獎勵"),
]

# id, type (designers' group), label, note, is_random, bounds of a robot's value
CARD_LINES = [
    (1001, 1, "巔峰段位", "機器人隨機5到15", 1, "5|15"),
    (1002, 4, "頭像框數量", "機器人隨機1到3", 1, "1|3"),
    (1003, 3, "頭像收集數", "機器人隨機25到35", 1, "25|35"),
    (1004, 1, "競技場最高排名", "真實玩家數值", 0, "0"),
    (1005, 1, "戰力排名", "真實玩家數值", 0, "0"),
    (1006, 6, "創建日期", "帳號建立時間，以\"年/月/日\"顯示", 0, "0"),
]

SERVERS = ["曙光之城", "末日堡壘", "荒原營地", "鋼鐵要塞", "黎明港口", "廢土前線", "希望之光", "孤島基地",
           "烈焰峽谷", "寒冰高地", "沙漠綠洲", "迷霧森林", "破曉城鎮", "黑石礦場", "星火據點", "極地哨站",
           "赤色荒野", "藍海碼頭", "雷霆山脈", "永夜之都"]


def build(ctx):
    rank = ctx.table("rank", ["id", "name", "is_realtime", "type", "is_show"])
    for rid, realtime, group, show, title in RANKS:
        rank.add(id=rid, name=ctx.tr("110a%d" % rid, title), is_realtime=realtime, type=group, is_show=show)

    ways = ctx.table("hero_get_way", ["id", "icon", "translation"])
    for wid, icon, text in WAYS:
        ways.add(id=wid, icon=SHOP_ICONS + icon, translation=ctx.tr("136a%d" % wid, text))

    words = ctx.table("person_display_words",
                      ["id", "type", "person_display_desc", "range", "is_random", "range_random_nums"])
    for wid, kind, label, note, random, bounds in CARD_LINES:
        words.add(id=wid, type=kind, person_display_desc=ctx.tr("109a%d" % wid, label), range=note,
                  is_random=random, range_random_nums=bounds)

    servers = ctx.table("server_select", ["id", "server_name"])
    for n, name in enumerate(SERVERS, 1):
        servers.add(id=n, server_name=name)
