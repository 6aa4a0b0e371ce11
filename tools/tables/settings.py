"""The misc table: the client's named settings. Parse codes: 1 number, 2 text, 3 numbers, 4 texts, 5 none."""

NUMBER, TEXT, NUMBERS, TEXTS = "1", "2", "3", "4"

BASE_AVATARS = [10001001, 10001002, 10001003, 10001005, 10001007, 10001009, 10001012, 10001015, 10001018,
                10001021, 10001024, 10001027, 10001030]


def _ids(ids):
    return "|".join(str(i) for i in ids)


# key, value, designer's note, parse code; the first rows in the sheet's own order.
SETTINGS = [
    ("web_api_url", "http://127.0.0.1:10000/api/v1", "遊戲伺服器網址（更新中心未提供時使用）", TEXT),
    ("fb_link", "https://www.example.com/survivor-city/fans", "粉絲專頁網址", TEXT),
    ("min_resolution_ratio", "17777", "最小寬高比（萬分比）", NUMBER),
    ("content_scale_factor", "10000", "內容縮放（萬分比）", NUMBER),
    ("design_width", "1280", "設計寬度", NUMBER),
    ("design_height", "720", "設計高度", NUMBER),
    ("fps", "30", "每秒幀數", NUMBER),
    ("game_init_first_partner", "10001018:1:1   ", "初始英雄", NUMBERS),
    ("game_init_energy", "60", "初始體力", NUMBER),
    ("game_init_level", "1", "初始等級", NUMBER),
    ("game_init_mana", "0", "初始金幣", NUMBER),
    ("game_init_crystal  ", "0", "初始鑽石", NUMBER),
    ("chat_max_room_id", "9999", "聊天室編號上限", NUMBER),
    ("player_name_max_length", "8", "玩家名稱最大長度", NUMBER),
    ("default_avatar", "66666", "NA", NUMBER),
    ("web_api_url_inner", "http://10.0.0.2:10000/api/v1", "內網伺服器網址", TEXT),
    ("midas_base", "20000", "點金手基礎金幣", NUMBER),
    ("midas_lv_increase", "100", "點金手每級增加", NUMBER),
    ("midas_float_up", "0.05", "點金手上浮", NUMBER),
    ("midas_float_down", "0", "點金手下浮", NUMBER),
    ("midas_crit_type", "1|2|3|5|10", "點金手暴擊倍數", NUMBERS),
    ("midas_crit_rate", "8000|1000|600|300|100", "點金手暴擊機率", NUMBERS),
    ("energy_max_limit", "500", "體力上限", NUMBER),
    ("skill_point_incr_time", "300", "NA", NUMBER),
    ("energy_incr_time", "300", "體力恢復間隔（秒）", NUMBER),
    ("base_avatar", _ids(BASE_AVATARS), "基礎頭像", NUMBERS),
    ("guild_avatar", _ids(range(10001001, 10001035)), "公會圖示", NUMBERS),
    # Scavenging.
    ("Work_Time_Limit", "14400", "搜刮隊伍工作時間（秒）", NUMBER),
    ("treasure_color_param", "200", "搜刮預估：每品質加成", NUMBER),
    ("treasure_star_param", "300", "搜刮預估：每星級加成", NUMBER),
    ("treasure_level_param", "20", "搜刮預估：每等級加成", NUMBER),
    ("treasure_gold_param1", "10000", "搜刮預估：基礎金幣", NUMBER),
    ("treasure_gold_param2", "2000", "搜刮預估：每名英雄金幣", NUMBER),
    ("treasure_sp_limit", "10", "搜刮體力上限", NUMBER),
    # March.
    ("expedition_init_mana", "0|0|0|100|100|200|200|300|300|400|400|500|600|800|1000", "遠征敵方初始能量", NUMBERS),
    # Skills and summons.
    ("skill_point_duration", "300", "技能點恢復間隔（秒）", NUMBER),
    ("summon_mana_free_period", "600", "金幣免費招募冷卻（秒）", NUMBER),
    ("summon_crystal_free_period", "172800", "鑽石免費招募冷卻（秒）", NUMBER),
    ("skill_upgrate_float_time", "1", "技能升級飄字時間（秒）", NUMBER),
    # Player.
    ("player_name_min_length", "2", "玩家名稱最小長度", NUMBER),
    ("edit_name_cost", "200", "改名花費鑽石", NUMBER),
    ("exp_items", "40001001|40001002|40001003|40001004|40001005", "經驗道具", NUMBERS),
    ("binding_reward_coin", "100", "綁定帳號獎勵鑽石", NUMBER),
    # Quarantine room.
    ("isolate_room_doctor", "10001004", "隔離室醫生英雄", NUMBER),
    ("isolate_room_partner", "10001006", "隔離室被隔離英雄", NUMBER),
    ("isolate_room_items", "50001031|50001032|50001033", "隔離室每階段治療道具", NUMBERS),
    ("junyi_campaign_id", "100005|100010|200005", "英雄榮譽替代關卡", TEXT),
    # Charges and offers.
    ("first_charge_hero", "10001005", "首充英雄", NUMBER),
    ("first_charge_gift1", "90001001", "首充禮包一", NUMBER),
    ("first_charge_gift2", "90001002", "首充禮包二", NUMBER),
    ("accumulated_charge", "1", "首充所需儲值", NUMBER),
    ("gift1_gift_id", "90011049", "一次性禮包內容", NUMBER),
    ("gift1_charge_id", "90001001", "一次性禮包儲值編號", NUMBER),
    ("fund_price", "1000", "成長基金價格（鑽石）", NUMBER),
    ("activity_daily_charge_price", "60", "每日儲值達標金額", NUMBER),
    # The city's zombies and figures.
    ("click_js_par1", "10", "每日金幣殭屍數量", NUMBER),
    ("click_js_par3", "3", "每日鑽石殭屍數量", NUMBER),
    ("click_js_par5", "5", "人物點擊上限", NUMBER),
    ("click_js_par6", "30", "每隔幾分鐘增加一隻殭屍", NUMBER),
    ("click_js_par7", "10", "人物被點擊後幾分鐘重新出現", NUMBER),
    # Broadcasts and the intro.
    ("announce_screen_time", "15", "廣播間隔（秒）", NUMBER),
    ("announce_last_time", "8", "廣播持續時間（秒）", NUMBER),
    ("black_guide_show_word_time", "0.8", "開場黑屏每段文字間隔（秒）", NUMBER),
    ("black_guide_show_words_times", "12", "開場黑屏計時次數", NUMBER),
    # Arenas and the world boss.
    ("arena_cooldown", "600", "競技場冷卻（秒）", NUMBER),
    ("top_start", "43200", "巔峰競技場開始（當日秒數）", NUMBER),
    ("top_stop", "79200", "巔峰競技場結束（當日秒數）", NUMBER),
    ("top_refresh_cd", "10", "巔峰競技場搜尋冷卻（秒）", NUMBER),
    ("top_refresh_cost", "50", "巔峰競技場重置冷卻鑽石", NUMBER),
    ("regionHeroColor", "7", "跨服競技場英雄品質", NUMBER),
    ("regionHeroLevel", "60", "跨服競技場英雄等級", NUMBER),
    # Festivals.
    ("lvbuTableID", "10001008", "呂布節英雄", NUMBER),
    ("lvbuTeamChange", "50", "呂布節換組花費鑽石", NUMBER),
    ("lvbuBrokenCard", "50001201", "呂布節破損卡牌", NUMBER),
    ("lubuMatchTicket", "50001202", "呂布節比武券", NUMBER),
    ("dragonBoatBuyTimesCost", "20", "龍舟賽購買次數花費鑽石", NUMBER),
    ("world_boss_challenge_time", "10", "世界首領每日挑戰次數", NUMBER),
    ("world_boss_mana_limited", "500000", "世界首領每日金幣上限", NUMBER),
    ("preteam_number_limit", "5", "每組預設隊伍上限", NUMBER),
    # Guilds.
    ("guild_create_diamond", "500", "建立公會鑽石", NUMBER),
    ("guild_modifyname_diamond", "200", "公會改名鑽石", NUMBER),
    ("guild_create_name_limit", "6", "公會名稱最大長度", NUMBER),
    ("guild_search_limit", "8", "公會編號搜尋長度", NUMBER),
    ("guild_level_min", "1", "公會加入等級下限", NUMBER),
    ("guild_level_max", "90", "公會加入等級上限", NUMBER),
    ("guild_people_limit", "30", "公會人數上限", NUMBER),
    ("guild_bulletin_limit", "60", "公會公告最大長度", NUMBER),
    ("guild_bulletin_lower_bound", "1", "公會公告最小長度", NUMBER),
    ("guild_mail_title_limit", "12", "公會郵件標題長度", NUMBER),
    ("guild_mail_body_limit", "120", "公會郵件內容長度", NUMBER),
    ("guild_vitality_limit1", "100", "公會活躍門檻一", NUMBER),
    ("guild_vitality_limit2", "300", "公會活躍門檻二", NUMBER),
    ("team_dungeon_times", "2", "公會副本每章挑戰次數", NUMBER),
    ("team_dungeon_rank", "1|3|10|20|30", "公會副本傷害排名門檻", NUMBERS),
    ("team_dungeon_rank_reward", "50|30|20|10|5", "公會副本排名加成百分比", NUMBERS),
    # Friends, red packets and mail.
    ("friend_number_limit", "50", "好友上限", NUMBER),
    ("gift_send_limit", "20", "每日贈禮次數", NUMBER),
    ("offlineMessageNumber", "100", "每位好友保留的私聊訊息數", NUMBER),
    ("friendRecallDays", "7", "可召回的好友離線天數", NUMBER),
    ("socialRequestLimit", "30", "送出好友申請上限", NUMBER),
    ("redpackets_dis_message", "20", "紅包訊息保留數量", NUMBER),
    ("redpackets_get_time", "86400", "紅包有效時間（秒）", NUMBER),
    ("mail_default_avatar", "images/common/mail_img.png", "預設郵件圖示", TEXT),
    # New-year monster.
    ("monster_nian_story_probability", "0.5", "年獸劇情觸發機率", NUMBER),
    ("nianshou_fuben_boss1", "80990001", "年獸首領一", NUMBER),
    ("nianshou_fuben_boss2", "80990002", "年獸首領二", NUMBER),
    ("nianshou_fuben_boss1_skill", "80990011", "年獸首領一展示技能", NUMBER),
    ("nianshou_fuben_boss2_skill", "80990021", "年獸首領二展示技能", NUMBER),
    ("nianshou_fuben_boss1_campaign", "91001", "年獸首領一關卡", NUMBER),
    ("nianshou_fuben_boss2_campaign", "91002", "年獸首領二關卡", NUMBER),
    ("nianshou_buy_times_gold", "20|40|60|80|100|120|150|200", "年獸額外挑戰花費", NUMBERS),
    # Sign-in.
    ("sign_hero_adjust_x", "300", "簽到英雄橫向位置", NUMBER),
    ("sign_hero_adjust_scale", "0.8", "簽到英雄縮放", NUMBER),
    # Player cards.
    ("personCommentEveryPageMsgNum", "10", "名片留言與讚每頁筆數", NUMBER),
]


def tables():
    return {"misc": (["key", "value", "desc", "parse"], [list(s) for s in SETTINGS])}
