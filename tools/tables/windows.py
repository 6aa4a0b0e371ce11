"""The window registry: one row per window name, with its class, layout file, layer and placement."""

KEYS = ["win_name", "class", "res", "type", "layout", "off_x", "off_y", "priority", "dependency", "hide", "show",
        "except", "side_by_side", "open_animation", "show_background", "close_animation", "hide_bg_effect",
        "hide_touch", "show_function"]

# WindowAnimation codes; the dialogs jump out like the alert.
JUMP_OUT = "5"

# Layers by window type: 0 the city, 1 bars, pages and battle screens, 2 the touch-swallowing dialogs,
# 3 tips over dialogs, 4 toasts and banners, 5 guides, stories and the loading cover, 6 the alert.
CITY, PAGE_LAYER, MODAL, TIPS, TOASTS, COVERS, ALERT = "0", "1", "2", "3", "4", "5", "6"
BOTTOM_LEFT, TOP_CENTRE, CENTRE = "6", "1", "4"
BARS_HIDDEN = "main_bottom_main|main_top_right"

# The core rows, exactly as shipped.
CORE = [
    ["select_team", "SelectTeamWindow", "windows/main_bottom/the_world/select_team/select_team.csb", "1", "6",
     "0", "0", "0", "", BARS_HIDDEN, "", "", "", "0", "1", "0", "1", "1", "0"],
    ["battle_window", "BattleWindow", "windows/main_bottom/the_world/battle_window/battle_window.csb", "1", "6",
     "0", "0", "0", "", "", "", "", "", "0", "1", "0", "1", "1", "0"],
    ["battle_pause", "BattlePauseWindow", "windows/main_bottom/the_world/battle_window/pause/pause_window.csb", "1",
     "6", "0", "0", "0", "", "", "", "", "", "0", "1", "0", "1", "1", "0"],
    ["toast", "ToastWindow", "windows/others/toast/toast.csb", "4", "4", "0", "0", "3", "", "", "", "", "", "0",
     "0", "0", "1", "1", "0"],
    ["alert", "AlertWindow", "windows/others/alert_window/alert_window.csb", "6", "6", "0", "0", "2", "", "", "",
     "", "", "5", "1", "0", "1", "1", "0"],
    ["main_bottom_main", "MainBottomWindow", "windows/main_bottom/main/main_bottom.csb", "1", "6", "0", "0", "1",
     "", "", "", "", "", "0", "1", "0", "1", "1", "0"],
    ["main_building_main", "MainBuildingWindow", "windows/main_building/main/main_building.csb", "0", "6", "0", "0",
     "0", "", "", "", "", "", "0", "1", "0", "1", "1", "0"],
    ["main_top_left", "MainTopLeftWindow", "windows/main_top/main/main_top_left.csb", "1", "6", "0", "0", "0", "",
     "", "", "", "", "0", "1", "0", "1", "1", "0"],
    ["main_top_right", "MainTopRightWindow", "windows/main_top/main/main_top_right.csb", "1", "6", "0", "0", "1",
     "", "", "", "", "", "0", "1", "0", "1", "1", "0"],
    ["main_margin_main", "MainMarginWindow", "windows/main_margin/main/main_margin.csb", "1", "6", "0", "0", "0", "",
     "", "", "", "", "0", "1", "0", "1", "1", "0"],
    ["hero_main", "HeroMainWindow", "windows/main_bottom/heros/hero_main.csb", "1", "6", "0", "0", "0", "",
     BARS_HIDDEN, "", "", "", "0", "1", "0", "1", "1", "1"],
]

# Classes of the windows the client builds; other names are dormant features without a class.
CLASSES = {
    "achievement": "AchievementWindow", "achievement_get": "AchievementGetWindow",
    "activities": "ActivitiesWindow", "all_server_rank": "AllServerDamageWindow", "arena_info": "ArenaInfoWindow",
    "arena_record": "ArenaRecordWindow", "auto_sell_ammo": "AutoSellAmmoWindow", "award": "AwardWindow",
    "award_list": "AwardListWindow", "backpack": "BackpackWindow", "backpack_item_select": "BackpackItemSelect",
    "backpack_use_more": "BackpackUseMoreWindow", "battle_defeat": "BattleLoseWindow",
    "battle_lose": "BattleLoseWindow", "battle_result": "BattleResultWindow", "battle_victory": "BattleWinWindow",
    "battle_win": "BattleWinWindow", "battle_win_damage": "BattleWinDamageWindow", "binding": "BindingWindow",
    "black": "BlackWindow", "broadcast_window": "BroadCastWindow", "building_detail": "BuildingDetailWindow",
    "building_lev_up": "BuildingLevUpWindow", "buy_power": "BuyPowerWindow", "buy_sweep_item": "BuySweepItemWindow",
    "campaign_map": "CampaignMapWindow", "challenge_win": "DailyChallengeWindow",
    "change_avatar": "ChangeAvatarWindow", "chat": "ChatWindow", "chat_out_window": "ChatOutWindow",
    "chat_window": "ChatWindow", "choose_heros": "ChooseHerosWindow", "chrismas_activity": "ChrismasActivityWindow",
    "city_hall": "CityHallWindow", "confirm_rent": "ConfirmRentWindow", "ctn_gold_dia": "GoldenHandCtnWindow",
    "daily_dia": "DailyDialogWindow", "daily_opendate": "DailyOpendateWindow",
    "daily_practise": "DailyPractiseWindow", "damage_rank": "DamageRankWindow", "distribute": "DistributeWindow",
    "factory": "FactoryWindow", "farm": "FarmWindow", "recycle": "RecycleWindow",
    "edit_player_name": "EditPlayerNameWindow", "energy_tips": "EnergyTipsWindow", "evaluate": "EvaluateWindow",
    "exchange_code": "ExchangeCodeWindow", "exer_rule_desc": "ExerRuleWindow", "exer_win": "ExerciseWinDialogWindow",
    "exercise_window": "ExerciseWindow", "first_charge": "FirstChargeWindow", "fumo": "FumoWindow",
    "fumo_hero": "FumoHeroWindow", "function_open_guide": "FunctionOpenGuide", "gain_award": "GainAwardWindow", "golden_hand": "GoldenHandWindow",
    "grab_red_packet": "GrabRedPacketWindow", "guide": "GuideWindow",
    "guild_campaign_list": "GuildCampaignListWindow", "guild_create": "GuildCreateWindow",
    "guild_create_icon": "GuildCreateIconWindow", "guild_join": "GuildJoinWindow", "guild_main": "GuildMainWindow",
    "guild_manage_menu": "GuildManageMenuWindow", "guild_map_detail_window": "GuildMapDetailWindow",
    "guild_member_manage": "GuildMemberManageWindow", "guild_member_manage_menu": "GuildMemberManageMenuWindow",
    "guild_message": "GuildMessageWindow", "guild_set_mercenary": "SetMercenaryWindow",
    "guild_setting": "GuildSettingWindow", "guild_setting_data": "GuildSettingDataWindow",
    "hero_advance": "HeroAdvanceWindow", "hero_advance_need": "HeroAdvanceNeedWindow",
    "hero_collect": "HeroCollectWindow", "hero_equip_compose": "HeroEquipComposeWindow",
    "hero_honor": "HeroHonorWindow", "hero_lev_up": "HeroLevUpWindow", "hire_hero_award": "HireHeroAwardWindow",
    "huoyue_tip": "HuoyueTipWindow", "input_invite_code": "InputInviteCodeWindow", "invite": "InviteWindow",
    "invite_code": "InviteCodeWindow", "invited_list": "InvitedListWindow", "isolate_room": "IsolateRoomWindow",
    "item_detail": "ItemDetailWindow", "item_tips": "ItemTipsWindow", "item_usage": "ItemUsageWindow",
    "jinjie_texiao": "JinjieTexiaoWindow", "levup_desc": "LevupDescWindow", "loading": "LoadingWindow",
    "login": "LoginWindow", "lucky_crystal": "LuckyCrystalWindow", "lucky_crystal_2": "LuckyCrystalTwoWindow",
    "mail_award": "MailAwardWindow", "mail_box": "MailBoxWindow", "map_detail": "MapDetailWindow",
    "map_detail_window": "MapDetailWindow", "march": "MarchWindow", "march_rule_desc": "MarchRuleWindow",
    "march_team_info": "MarchTeamInfoWindow", "mission_window": "MissionWindow", "multi_btn": "MultiBtnWindow",
    "new_year_boss_end": "NewYearBossEndWindow", "not_enough_money": "NotEnoughMoneyDialog", "new_year_buffs": "NewYearBuffsWindow",
    "new_year_details": "NewYearDetailsWindow", "new_year_exchange": "NewYearExchangeWindow",
    "new_year_monster": "NewYearMonsterWindow", "one_charge": "OneChargeWindow",
    "peak_arena_rule": "PeakArenaRuleWindow", "person_display": "PersonDisplayWindow",
    "player_info": "PlayerInfoWindow", "player_levup": "PlayerLevupWindow", "predict_pool": "PredictMainWindow",
    "preload": "PreloadWindow", "preload_choose": "PreloadChooseWindow", "preload_save": "PreloadSaveWindow",
    "product_detail_window": "ProductDetailWindow", "rank_window": "RankWindow", "red_packet": "RedPacketWindow",
    "red_packet_dialog": "RedPacketDialogWindow", "red_packet_record": "RedPacketRecordWindow",
    "region": "RegionWindow", "select_hero_card": "SelectHeroCardWindow", "select_show_type": "SelectShowTypeWindow",
    "select_team_mercenary": "SelectTeamMercenaryWindow", "shop": "ShopWindow",
    "shop_window": "ShopWindow", "shoplist": "ShopListWindow", "sign_in": "SignInWindow", "sin_city": "SinCityWindow",
    "skill_detail": "SkillDetailWindow", "social_system": "SocialSystemWindow", "start_guide": "StartGuideWindow",
    "story": "StoryWindow", "summon": "SummonWindow", "summon_award": "SummonAwardWindow",
    "summon_hero": "SummonHeroWindow", "sweep": "SweepWindow", "text_rule": "TextRuleWindow",
    "time_limited_act": "TimeLimitActWindow", "toast_color": "ToastColorWindow", "tower": "TowerWindow",
    "trash_desc": "TrashRuleWindow", "trash_tip": "TrashTipWindow", "trasher": "TrasherWindow",
    "trasher_detail": "TrasherDetailWindow", "trasher_hero": "TrasherHeroWindow",
    "treasure_diary": "TreasureDiaryWindow", "use_exp": "UseExpWindow", "vip": "VipWindow",
    "world_boss": "WorldBossWindow", "world_boss_end": "WorldBossEndWindow", "world_boss_rule": "WorldBossRuleWindow",
    "recycle_award": "RecycleAwardWindow", "alert_award": "AlertAwardWindow",
    "exchange_material": "ExchangeMaterialWindow", "halloween_award_items": "HalloweenAwardItemsWindow",
    "pet_main": "PetMainWindow",
}

DORMANT = [
    "achievement", "achievement_get", "announce", "arena_record_player_info", "battle_loading",
    "battle_loading_new", "battle_select_team", "battle_top", "event_centre", "favor_wnd",
    "firststore", "guild_campaign_detail", "hero_detail", "hero_talk_wnd", "hero_task_main",
    "hero_tips", "item_compose", "jigsaw", "jigsaw_view", "kite", "lucky_packet", "lvbu_select_hero",
    "main_scene_bottom", "main_scene_top", "normal_click_tips", "peak_arena", "peak_arena_report", "person_praise",
    "pet_collect", "playoffs_vs_ready", "playoffs_vs_round", "rune_info", "single_day",
    "social_system_mode_info", "social_system_select_mode", "social_system_waiting", "stone", "sync_select_team",
    "teacher", "treasure_window", "tujian_herodetail", "vip_recharge",
]

# Full-screen feature pages: their own background, the city and the top-left bar hidden.
PAGES = {
    "activities", "backpack", "campaign_map", "chrismas_activity", "city_hall", "daily_practise",
    "exercise_window", "fumo", "guild_main", "hero_collect", "hero_honor", "isolate_room", "march",
    "mission_window", "new_year_monster", "new_year_details", "predict_pool", "rank_window", "shop", "shop_window", "sin_city",
    "social_system", "summon", "tower", "trasher", "vip", "world_boss", "achievement", "event_centre",
    "hero_task_main", "jigsaw", "kite", "peak_arena", "pet_collect", "pet_main", "single_day", "teacher",
    "treasure_window",
}
# Pages whose own bars would be in the way, like team selection.
IMMERSIVE = {
    "campaign_map", "march", "tower", "sin_city", "world_boss", "new_year_monster", "new_year_details", "exercise_window",
    "mission_window",
    "achievement",
    "summon",
    "pet_main",
}
# Immersive pages that hide the chat bar too: it would draw over them and their dialogs.
CHAT_HIDDEN = {"campaign_map", "mission_window", "summon", "march"}
# Dialogs a page is opened from that lie on a higher layer: hidden while the page stands, they
# neither cover it nor take its touches, and show again when it closes.
PAGE_HIDES = {"campaign_map": ["hero_equip_compose", "guild_campaign_list"]}

# Full-screen screens without a page background: team selection, battle, login and the prologue.
SCREENS = {
    "login": "", "preload": "", "select_team_mercenary": BARS_HIDDEN, "sync_select_team": BARS_HIDDEN,
    "battle_select_team": BARS_HIDDEN, "lvbu_select_hero": BARS_HIDDEN, "battle_top": "", "main_scene_top": "",
    "main_scene_bottom": "", "playoffs_vs_ready": BARS_HIDDEN, "playoffs_vs_round": BARS_HIDDEN,
    "battle_loading": "", "battle_loading_new": "",
}

# Tips and menus that may open over a dialog.
TIPS_WINDOWS = {
    "item_tips", "item_detail", "energy_tips", "huoyue_tip", "skill_detail", "levup_desc", "trash_tip", "hero_tips",
    "rune_info", "multi_btn", "guild_manage_menu", "guild_member_manage_menu", "product_detail_window",
    "arena_info",
}
# Tips that stand beside what they explain rather than in the middle: name -> (layout, off_x, off_y).
# The arena's opponent card opens left of the first opponent, and the screen moves it down to the
# card held.
PLACED_TIPS = {"arena_info": (BOTTOM_LEFT, "14", "240")}
# Menus whose dialogs must cover them: on the dialogs' layer, opened later, so below each one.
DIALOG_MENUS = {"guild_manage_menu"}

# Covers over everything but the alert: name -> priority.
COVER_WINDOWS = {"guide": "1", "start_guide": "1", "function_open_guide": "1", "story": "0", "black": "0",
                 "hero_talk_wnd": "0", "loading": "9"}

# Toasts and banners: name -> (layout, off_y, priority).
TOAST_WINDOWS = {"toast_color": (CENTRE, "0", "3"), "normal_click_tips": (CENTRE, "0", "3"),
                 "broadcast_window": (TOP_CENTRE, "-90", "2"), "announce": (TOP_CENTRE, "-90", "2")}
# The chat bar lies among the city's bars: pages opened later and every dialog cover it.
CHAT_BAR = "chat_out_window"

# Closing the parent closes these first.
DEPENDENCIES = {
    "guild_manage_menu": "guild_main", "guild_join": "guild_main", "guild_member_manage": "guild_main", "guild_setting": "guild_main",
    "guild_message": "guild_main", "guild_set_mercenary": "guild_main", "guild_campaign_list": "guild_main",
    "guild_member_manage_menu": "guild_member_manage", "guild_setting_data": "guild_setting",
    "guild_create_icon": "guild_create", "guild_map_detail_window": "guild_campaign_list",
    "guild_campaign_detail": "guild_campaign_list", "hero_advance": "hero_main", "hero_lev_up": "hero_main",
    "hero_equip_compose": "hero_main", "hero_advance_need": "hero_advance", "fumo_hero": "fumo",
    "backpack_use_more": "backpack", "backpack_item_select": "backpack", "mail_award": "mail_box",
    "new_year_buffs": "new_year_monster", "new_year_details": "new_year_monster",
    "new_year_exchange": "new_year_monster", "red_packet_dialog": "red_packet", "red_packet_record": "red_packet",
    "world_boss_rule": "world_boss", "march_rule_desc": "march", "march_team_info": "march",
    "exer_rule_desc": "exercise_window", "trasher_detail": "trasher", "trasher_hero": "trasher",
    "trash_desc": "trasher", "invite_code": "invite", "invited_list": "invite", "input_invite_code": "invite",
    "preload_choose": "preload", "preload_save": "preload", "summon_award": "summon",
    "social_system_mode_info": "social_system", "social_system_select_mode": "social_system",
    "social_system_waiting": "social_system", "jigsaw_view": "jigsaw", "tujian_herodetail": "hero_collect",
}

# A battle's end closes the pause menu.
EXCEPT = {name: "battle_pause" for name in ["battle_win", "battle_victory", "battle_lose", "battle_defeat",
                                            "battle_result", "battle_win_damage", "exer_win", "world_boss_end",
                                            "new_year_boss_end"]}
EXCEPT.update({"shop": "shop_window", "shop_window": "shop"})

# An item beside the one it is compared with.
SIDE_BY_SIDE = {"item_tips": "item_detail", "item_detail": "item_tips"}

# Layout folders by name prefix, longest first.
GROUPS = [
    ("main_scene", "main_scene"), ("hero_", "heros"), ("guild_", "guild"), ("battle_", "battle"),
    ("select_team", "battle"), ("sync_select", "battle"), ("lvbu_", "battle"), ("playoffs_", "arena"),
    ("arena_", "arena"), ("peak_arena", "arena"), ("new_year", "new_year"), ("red_packet", "red_packet"),
    ("grab_red", "red_packet"), ("lucky_", "activities"), ("world_boss", "world_boss"), ("chat", "chat"),
    ("mail_", "mail"), ("shop", "shop"), ("summon", "summon"), ("trash", "trasher"), ("march", "march"),
    ("preload", "preload"), ("invite", "invite"), ("input_invite", "invite"), ("backpack", "backpack"),
    ("item_", "item"), ("exer", "exercise"), ("social_system", "social_system"), ("building_", "building"),
    ("city_hall", "building"), ("guide", "guide"), ("start_guide", "guide"), ("function_open", "guide"),
    ("daily_", "daily"), ("challenge_", "daily"), ("pet_", "pet"), ("jigsaw", "activities"),
    ("activities", "activities"), ("time_limited", "activities"), ("first_charge", "activities"),
    ("one_charge", "activities"), ("chrismas", "activities"), ("sign_in", "activities"), ("vip", "vip"),
    ("player_", "player"), ("edit_player", "player"), ("change_avatar", "player"), ("binding", "player"),
    ("person_", "player"), ("select_hero_card", "player"), ("select_show_type", "player"), ("login", "login"), ("region", "login"), ("loading", "others"), ("story", "story"),
    ("black", "story"), ("fumo", "heros"), ("use_exp", "heros"), ("jinjie", "heros"), ("skill_", "heros"),
    ("isolate", "heros"), ("choose_heros", "heros"), ("hire_hero", "heros"), ("tujian", "heros"),
    ("golden_hand", "golden_hand"), ("ctn_gold", "golden_hand"), ("campaign", "campaign"), ("map_detail", "campaign"),
    ("sweep", "campaign"), ("buy_sweep", "campaign"), ("tower", "tower"), ("sin_city", "sin_city"),
    ("rank", "rank"), ("all_server", "rank"), ("damage_rank", "rank"), ("mission", "mission"),
    ("achievement", "mission"), ("treasure", "treasure"), ("predict", "predict"),
]


def class_name(name):
    if name in CLASSES:
        return CLASSES[name]
    stem = name
    for suffix in ("_window", "_wnd"):
        if stem.endswith(suffix):
            stem = stem[: -len(suffix)]
    return "".join(p.capitalize() for p in stem.split("_")) + "Window"


def group(name):
    for prefix, folder in sorted(GROUPS, key=lambda g: -len(g[0])):
        if name.startswith(prefix):
            return folder
    return "others"


# Windows of one class that show another window's layout: "chat" is the chat window's other name;
# the award pop-ups that other screens open show the common one's.
SHARED_LAYOUTS = {"chat": "chat_window", "recycle_award": "award", "alert_award": "award",
                  "exchange_material": "award", "halloween_award_items": "award"}


def row(name):
    cls = class_name(name)
    shown = SHARED_LAYOUTS.get(name, name)
    res = f"windows/{group(shown)}/{shown}/{shown}.csb"
    layer, layout, off_x, off_y, priority = MODAL, CENTRE, "0", "0", "0"
    hide, opening, show_bg, effects, page = "", JUMP_OUT, "1", "1", "0"
    if name in PAGES:
        layer, layout, opening, page = PAGE_LAYER, BOTTOM_LEFT, "0", "1"
        hide = BARS_HIDDEN if name in IMMERSIVE else ""
        if name in CHAT_HIDDEN:
            hide += "|chat_out_window"
        for dialog in PAGE_HIDES.get(name, []):
            hide += "|" + dialog
    elif name in SCREENS:
        layer, layout, opening, hide = PAGE_LAYER, BOTTOM_LEFT, "0", SCREENS[name]
    elif name in TIPS_WINDOWS:
        layer, opening, show_bg, effects = MODAL if name in DIALOG_MENUS else TIPS, "0", "0", "0"
        layout, off_x, off_y = PLACED_TIPS.get(name, (layout, off_x, off_y))
    elif name in COVER_WINDOWS:
        layer, layout, opening, show_bg, priority = COVERS, BOTTOM_LEFT, "0", "0", COVER_WINDOWS[name]
    elif name == CHAT_BAR:
        layer, layout, off_y, opening, show_bg, effects = PAGE_LAYER, BOTTOM_LEFT, "100", "0", "0", "0"
    elif name in TOAST_WINDOWS:
        layout, off_y, priority = TOAST_WINDOWS[name]
        layer, opening, show_bg, effects = TOASTS, "0", "0", "0"
    return [name, cls, res, layer, layout, off_x, off_y, priority, DEPENDENCIES.get(name, ""), hide, "",
            EXCEPT.get(name, ""), SIDE_BY_SIDE.get(name, ""), opening, show_bg, "0", effects, effects, page]


def tables():
    core_names = {r[0] for r in CORE}
    names = sorted((set(CLASSES) | set(DORMANT)) - core_names)
    rows = [list(r) for r in CORE] + [row(n) for n in names]
    return {"window": (KEYS, rows)}
