"""Texts of server codes, local notifications and system mail (prefixes 105 and 133)."""

# code, type, short name, shown text. 10001 to 10004 are chat broadcast templates cut at every %s.
MESSAGES = [
    ("10001", "1", "符文滿級公告", "恭喜指揮官%s將%s強化到了最高等級！"),
    ("10002", "1", "英雄招募公告", "恭喜指揮官%s成功招募了英雄%s！"),
    ("10003", "1", "英雄進化公告", "恭喜指揮官%s的英雄%s進化成功！"),
    ("10004", "1", "秘密地城公告", "指揮官%s在秘密地城中發現了%s！"),
    ("20001", "2", "伺服器繁忙", "伺服器繁忙，請稍後再試"),
    ("20002", "2", "參數錯誤", "請求參數錯誤，請重新操作"),
    ("20003", "2", "登入失效", "登入已失效，請重新登入"),
    ("20004", "2", "帳號不存在", "帳號不存在"),
    ("20005", "2", "密碼錯誤", "帳號或密碼錯誤"),
    ("20006", "2", "帳號已註冊", "此帳號已被註冊"),
    ("20007", "2", "名稱重複", "這個名稱已被使用，請換一個"),
    ("20008", "2", "名稱不合法", "名稱含有不合法的字元"),
    ("20009", "2", "帳號封鎖", "帳號已被封鎖，請聯絡客服"),
    ("20010", "2", "版本過舊", "遊戲版本過舊，請更新後再進入"),
    ("20011", "2", "伺服器維護", "伺服器維護中，請稍後再來"),
    ("20012", "2", "重複登入", "帳號已在其他裝置登入"),
    ("20013", "2", "體力不足", "體力不足"),
    ("20014", "2", "鑽石不足", "鑽石不足"),
    ("20015", "2", "金幣不足", "金幣不足"),
    ("20016", "2", "道具不足", "道具數量不足"),
    ("20017", "", "操作頻繁", "操作過於頻繁，請稍後再試"),
    ("20028", "2", "等級不足", "等級不足"),
    ("20029", "2", "次數用完", "今日次數已用完"),
    ("20030", "2", "背包已滿", "背包已滿，請先整理背包"),
    ("20031", "2", "已領取", "獎勵已經領取過了"),
    ("20032", "2", "條件未達成", "尚未達成領取條件"),
    ("20033", "2", "邀請碼無效", "邀請碼無效或已被使用"),
    ("30001", "1", "裝備成功", "裝備成功"),
    ("30002", "1", "巔峰競技場未開放", "巔峰競技場目前不在開放時間"),
    ("30003", "1", "對手已變更", "對手資訊已變更，請重新搜尋"),
    ("30010", "1", "英雄不存在", "英雄不存在"),
    ("30011", "1", "英雄等級上限", "英雄等級已達上限"),
    ("30012", "1", "超過指揮官等級", "英雄等級不能超過指揮官等級"),
    ("30013", "1", "碎片不足", "英雄碎片不足"),
    ("30014", "1", "已擁有英雄", "已經擁有這位英雄"),
    ("30015", "1", "星級已滿", "英雄星級已滿"),
    ("30016", "1", "進階裝備不足", "進階所需的裝備尚未集齊"),
    ("30017", "1", "技能等級上限", "技能等級不能超過英雄等級"),
    ("30018", "1", "技能點不足", "技能點不足"),
    ("30019", "1", "裝備不符", "這件裝備無法穿戴在此英雄身上"),
    ("30020", "1", "附魔上限", "附魔等級已達上限"),
    ("30021", "2", "挑戰冷卻", "挑戰冷卻中，請稍後再試"),
    ("30023", "2", "對手戰鬥中", "對手正在戰鬥中，請稍後再試"),
    ("31001", "1", "商品售罄", "商品已售罄"),
    ("31002", "1", "商店已刷新", "商店已刷新，請重新選購"),
    ("31003", "1", "刷新次數不足", "今日刷新次數已用完"),
    ("31004", "1", "購買上限", "已達購買次數上限"),
    ("31006", "1", "商店未開放", "這個商店尚未開放"),
    ("33001", "1", "好友已滿", "好友數量已達上限"),
    ("33002", "1", "對方好友已滿", "對方的好友數量已達上限"),
    ("34001", "1", "公會不存在", "公會不存在"),
    ("34002", "1", "已有公會", "你已經加入了公會"),
    ("34003", "1", "公會已滿", "公會人數已滿"),
    ("34004", "1", "等級不符", "等級未達公會的加入要求"),
    ("34005", "1", "權限不足", "你沒有執行此操作的權限"),
    ("34006", "1", "公會名稱重複", "公會名稱已被使用"),
    ("34007", "1", "申請已送出", "已送出入會申請，請等待審核"),
    ("34008", "1", "申請失效", "這個申請已經失效"),
    ("34009", "1", "會長不能退出", "會長無法退出公會，請先轉讓會長"),
    ("34010", "1", "入會冷卻", "離開公會後24小時內無法加入新公會"),
    ("34011", "1", "成員不存在", "該成員已不在公會中"),
    ("34012", "1", "副會長已滿", "副會長人數已達上限"),
    ("34013", "1", "公會等級不足", "公會等級不足"),
    ("34014", "1", "副本未開放", "公會副本尚未開放"),
    ("34015", "1", "副本次數不足", "公會副本挑戰次數已用完"),
    ("34016", "1", "關卡已擊破", "這個關卡已被擊破"),
    ("34017", "1", "他人挑戰中", "其他成員正在挑戰此關卡"),
    ("34018", "1", "傭兵已派遣", "這位英雄已被派遣為傭兵"),
    ("34019", "1", "傭兵上限", "派遣傭兵數量已達上限"),
    ("34020", "1", "公告過長", "公會公告字數超過上限"),
    ("34021", "1", "郵件上限", "今日公會郵件已達發送上限"),
    ("34022", "1", "公會解散中", "公會正在解散中"),
    ("35000", "1", "沒有這座建築", "沒有這座建築"),
    ("35001", "1", "建築升級中", "這座建築正在升級中"),
    ("35002", "1", "建築已滿級", "這座建築已經達到最高等級"),
    ("35003", "1", "建築條件未達成", "其他建築的等級還不夠"),
    ("35004", "1", "建築未在升級", "這座建築沒有在升級"),
    ("35005", "1", "糧食不足", "糧食不足"),
    ("35006", "1", "木材不足", "木材不足"),
    ("35200", "1", "功能未開放", "這個功能即將開放，敬請期待"),
    ("36300", "1", "刷新價格已變", "刷新價格已經變動，請重新刷新"),
    ("40001", "1", "活動未開始", "活動尚未開始"),
    ("40002", "1", "活動已結束", "活動已經結束"),
    ("40003", "1", "儲值驗證失敗", "儲值驗證失敗，請聯絡客服"),
    ("40004", "1", "優惠已失效", "這個優惠已關閉或已購買"),
    ("90001", "1", "未知錯誤", "發生未知錯誤，請重新嘗試"),
]

# id, show, type, priority, title, tip
PUSHES = [
    ("1", "1", "1", "1", "午間補給", "中午的體力補給已送達，快回來領取吧！"),
    ("2", "1", "2", "1", "晚間補給", "晚上的體力補給已送達，別錯過了！"),
    ("3", "1", "3", "2", "體力已滿", "你的體力已經回滿，快去冒險吧！"),
    ("4", "1", "4", "", "競技場遭到挑戰", "有人在競技場挑戰了你，快去看看戰報！"),
    ("5", "1", "5", "", "巔峰競技場遭到挑戰", "你在巔峰競技場被挑戰了，快去應戰！"),
    ("6", "1", "6", "1", "商店刷新", "商店在9點上架了新商品，快去看看！"),
    ("7", "1", "7", "1", "商店刷新", "商店在21點上架了新商品，快去看看！"),
    ("8", "1", "8", "2", "技能點已滿", "技能點已經回滿，快去提升英雄的技能吧！"),
    ("9", "1", "9", "", "私人訊息", "你收到了一則新的私人訊息。"),
    ("10", "1", "10", "2", "搜刮完成", "你的搜刮隊伍已經歸來，快去領取戰利品！"),
    ("11", "0", "11", "", "倖存者的呼喚", "指揮官，城裡的倖存者們需要你！"),
    ("12", "0", "11", "", "城市告急", "殭屍正在逼近城市，快回來守護倖存者！"),
    ("13", "0", "11", "", "每日獎勵", "今天的登入獎勵還沒有領取喔！"),
]

PUSH_TYPES = [
    ("1", "中午體力"), ("2", "晚上體力"), ("3", "體力回滿"), ("4", "競技場被攻擊"), ("5", "巔峰競技場被挑戰"),
    ("6", "9點商店刷新"), ("7", "21點商店刷新"), ("8", "技能點回滿"), ("9", "私人訊息"), ("10", "搜刮完成"),
    ("11", "不可設定"), ("12", "版本更新"), ("13", "營地提示"), ("14", "任務提示"), ("15", "救援提示"),
    ("16", "指揮所提示"), ("17", "獎勵可領取"),
]

# displayid, icon, title, sender, content, designer's note
MAILS = [
    ("1001", "mail_guild.png", "GUILD_MAIL_JOIN_AWARD_TITLE", "GUILD_MAIL_SENDER", "GUILD_MAIL_JOIN_AWARD_TEXT", "公會加入獎勵"),
    ("1002", "mail_img.png", "GUILD_MAIL_JOIN_FAILE_TITLE", "GUILD_MAIL_SENDER", "GUILD_MAIL_JOIN_FAILE_TEXT", "公會加入失敗"),
    ("1003", "mail_img.png", "GUILD_MAIL_JOIN_SUCCESS_TITLE", "GUILD_MAIL_SENDER", "GUILD_MAIL_JOIN_SUCCESS_TEXT", "公會加入成功"),
    ("1004", "mail_img.png", "GUILD_MAIL_POSITION_CHANGE_TITLE", "GUILD_MAIL_SENDER", "GUILD_MAIL_POSITION_CHANGE_TEXT", "公會職位變更"),
    ("1005", "mail_img.png", "GUILD_MAIL_KICKEDOUT_TITLE", "GUILD_MAIL_SENDER", "GUILD_MAIL_KICKEDOUT_TEXT", "被踢出公會"),
    ("1006", "mail_img.png", "GUILD_MAIL_DISSOLUTION_TITLE", "GUILD_MAIL_SENDER", "GUILD_MAIL_DISSOLUTION_TEXT", "公會解散"),
    ("1007", "mail_img.png", "GUILD_MAIL_LEAVE_TITLE", "GUILD_MAIL_SENDER", "GUILD_MAIL_LEAVE_TEXT", "離開公會"),
    ("1101", "mail_guild.png", "TEAM_DUNGEON_GET_TIP_TITLE", "GUILD_MAIL_SENDER", "TEAM_DUNGEON_GET_TIP_TEXT", "公會副本獎勵提示"),
    ("2001", "mail_arena.png", "RANK_AWARD_MAIL_TITLE", "RANK_AWARD_MAIL_SENDER", "ARENA_MAIL_TEXT", "競技場每日排名獎勵"),
    ("2002", "mail_arena.png", "ARENA_MAIL_TITLE", "ARENA_MAIL_SENDER", "RANK_AWARD_MAIL_TEXT", "競技場排名獎勵"),
    ("3001", "mail_arena.png", "TOP_MAIL_TITLE", "TOP_MAIL_SENDER", "TOP_MAIL_TEXT", "巔峰競技場獎勵"),
    ("4001", "mail_friend_gift.png", "FRIEND_GIFT_MAIL_TITLE", "FRIEND_GIFT_MAIL_SENDER", "FRIEND_GIFT_MAIL_TEXT", "好友贈禮"),
    ("5001", "mail_img.png", "INVITE_AWARD", "INVITE_MAIL_SENDER", "INVITE_AWARD_TEXT", "邀請獎勵"),
    ("6001", "world_boss_icon.png", "WORLD_BOSS_AWARD_TITLE", "WORLD_BOSS_SENDER", "WORLD_BOSS_AWARD_TEXT", "世界首領獎勵"),
    ("7001", "mail_guild.png", "GUILD_CHAPTER_QUICKPASS_TITLE", "GUILD_CHAPTER_SENDER", "GUILD_CHAPTER_QUICKPASS_TEXT", "公會章節速通"),
    ("7002", "mail_guild.png", "GUILD_CHAPTER_PASS_TITLE", "GUILD_CHAPTER_SENDER", "GUILD_CHAPTER_PASS_TEXT", "公會章節通關"),
    ("7003", "mail_guild.png", "GUILD_CHAPTER_QUICKPASS_BONUS_TITLE", "GUILD_CHAPTER_SENDER", "GUILD_CHAPTER_QUICKPASS_BONUS_TEXT", "公會章節速通額外獎勵"),
    ("7004", "mail_guild.png", "GUILD_CHAPTER_PASS_BONUS_TITLE", "GUILD_CHAPTER_SENDER", "GUILD_CHAPTER_PASS_BONUS_TEXT", "公會章節通關額外獎勵"),
    ("7005", "mail_guild.png", "GUILD_CHAPTER_PASS_NONPARTICIPANT_TITLE", "GUILD_CHAPTER_SENDER", "GUILD_CHAPTER_PASS_NONPARTICIPANT_TEXT", "公會章節通關未參與"),
    ("7006", "mail_img.png", "GUILD_CHAPTER_RESET_TITLE", "GUILD_CHAPTER_SENDER", "GUILD_CHAPTER_RESET_TEXT", "公會章節重置"),
    ("7007", "mail_img.png", "GUILD_CHAPTER_FIRSTOPEN_TITLE", "GUILD_CHAPTER_SENDER", "GUILD_CHAPTER_FIRSTOPEN_TEXT", "公會章節首次開啟"),
    ("7008", "mail_guild.png", "GUILD_CHAPTER_QUICKPASS_NONPARTICIPANT_TITLE", "GUILD_CHAPTER_SENDER", "GUILD_CHAPTER_QUICKPASS_NONPARTICIPANT_TEXT", "公會章節速通未參與"),
    ("7009", "mail_guild.png", "TEAM_DUNGEON_GET_TIP_TITLE", "GUILD_CHAPTER_SENDER", "TEAM_DUNGEON_GET_TIP_TEXT", "公會副本獎勵提示"),
    ("8001", "mail_guild.png", "NIANSHOU_RANK_AWARD_TITLE", "ACTIVITY_SENDER", "NIANSHOU_RANK_AWARD_TEXT", "年獸排名獎勵"),
]


def tables():
    return {
        "message": (["id", "name", "content", "type"],
                    [[i, f"105a{i}", f"105b{i}", t] for i, t, _, _ in MESSAGES]),
        "message_push": (
            ["id", "show", "title", "tip", "type", "title_server", "tip_server", "priority", "push_limit",
             "push_time"],
            [[i, show, f"133a{i}", f"133b{i}", t, title, tip, prio, "1", "1800"]
             for i, show, t, prio, title, tip in PUSHES]),
        "message_push_type": (["type", "desc", "show"],
                              [[t, d, "0" if t == "11" else "1"] for t, d in PUSH_TYPES]),
        "mail": (["displayid", "icon", "title", "sender", "content", "translation_param", "desc"],
                 [[i, "images/common/" + icon, title, sender, content, "", desc]
                  for i, icon, title, sender, content, desc in MAILS]),
    }


def translations():
    out = []
    for i, _, name, content in MESSAGES:
        out += [(f"105a{i}", name), (f"105b{i}", content)]
    for i, _, _, _, title, tip in PUSHES:
        out += [(f"133a{i}", title), (f"133b{i}", tip)]
    return out
