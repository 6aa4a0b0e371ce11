/*
 * Gives senders and listeners one shared constant per event, so that a mistyped name fails to
 * compile instead of silently matching nothing. The constants carry only a text: what an event
 * means, what data goes with it and when it is sent are settled by the code that uses them. After
 * the constants, one array repeats the whole set so that a check can walk over it. A new event
 * therefore needs its constant, its entry in that array and a larger array size.
 */
#pragma once

#include <array>
#include <string_view>

// Names of the events on the global dispatcher. Senders and listeners use the members, never the
// texts; the texts only need to stay distinct without regard to letter case.
namespace ozu::event {

// The one text with capitals in it. Since texts must differ without regard to case, adding another
// event as "__event_silence_download_success__" would clash with this one, although the two differ
// byte for byte.
inline constexpr std::string_view SILENCE_DOWNLOAD_SUCCESS = "__event_SILENCE_DOWNLOAD_SUCCESS__";
// The four window names combine will or did with open or close. They share one type, so a listener
// put on the wrong half of a pair compiles without complaint and simply hears the other moment.
inline constexpr std::string_view WINDOW_WILL_OPEN = "__event_window_will_open__";
inline constexpr std::string_view WINDOW_DID_OPEN = "__event_window_did_open__";
inline constexpr std::string_view WINDOW_WILL_CLOSE = "__event_window_will_close__";
inline constexpr std::string_view WINDOW_DID_CLOSE = "__event_window_did_close__";
inline constexpr std::string_view BATTLE_SPEED_CHANGED = "__event_battle_speed_changed__";
// This and BATTLE_AUTO_BOSS_CHANGED are unrelated texts, not a general and a special case: a
// listener that cares about both has to be registered for both.
inline constexpr std::string_view BATTLE_AUTO_CHANGED = "__event_battle_auto_changed__";
inline constexpr std::string_view BATTLE_AUTO_BOSS_CHANGED = "__event_battle_auto_boss_changed__";
inline constexpr std::string_view BATTLE_PAUSED = "__event_battle_paused__";
inline constexpr std::string_view BATTLE_RESUMED = "__event_battle_resumed__";
inline constexpr std::string_view BATTLE_SKILL_CHANGED = "__event_battle_skill_changed__";
// Not to be confused with END_BATTLE further down, which has the same two ideas in the other
// order. Their texts are "__event_battle_ended__" and "__event_end_battle__", so a sender of one
// does not reach listeners of the other.
inline constexpr std::string_view BATTLE_ENDED = "__event_battle_ended__";
inline constexpr std::string_view BATTLE_RESULT_CONFIRMED = "__event_battle_result_confirmed__";
// Shares its first 22 characters, "__event_battle_revive_", with BATTLE_REVIVE_NO; only the next
// one differs, "_" here and "n" there. Names have to be compared in full, because a match on the
// shared part would take a refusal name for this one.
inline constexpr std::string_view BATTLE_REVIVE = "__event_battle_revive__";
inline constexpr std::string_view BATTLE_REVIVE_NO = "__event_battle_revive_no__";
// The closing double underscore keeps this from being a prefix of EXIT_BATTLE_PREPARE: after
// "__event_exit_battle_" this text goes on with "_" and the other with "p". A new name without
// that ending would lose this property.
inline constexpr std::string_view EXIT_BATTLE = "__event_exit_battle__";
inline constexpr std::string_view EXIT_BATTLE_PREPARE = "__event_exit_battle_prepare__";
inline constexpr std::string_view LOGIN = "__event_login__";
inline constexpr std::string_view ANNOUNCE = "__event_announce__";
// ECONOMY and ECONOMY_AFTER are two independent constants. Nothing here ties one to the other or
// puts them in order, so a sender that wants both heard has to send both, in the order it needs.
inline constexpr std::string_view ECONOMY = "__event_economy__";
inline constexpr std::string_view ECONOMY_AFTER = "__event_economy_after__";
inline constexpr std::string_view RELOAD = "__event_reload__";
inline constexpr std::string_view TOKEN = "__event_token__";
inline constexpr std::string_view PLAYER_INFO = "__event_player_info__";
// The REGION names are split: this one and REGION_SELECTED stand here, while REGION_BUY_TICKET and
// REGION_RESET_TIMER are in the alphabetical part below.
inline constexpr std::string_view REGION_LIST = "__event_region_list__";
inline constexpr std::string_view REGION_SELECTED = "__event_region_selected__";
// Chat sessions come as three opened and closed pairs: plain, LEAGUE and SERVICE. The plain text
// is no part of the other two, because "league_" or "service_" stands between "__event_" and
// "chat", so listening here does not cover those sessions.
inline constexpr std::string_view CHAT_SESSION_OPENED = "__event_chat_session_opened__";
inline constexpr std::string_view CHAT_SESSION_CLOSED = "__event_chat_session_closed__";
inline constexpr std::string_view LEAGUE_CHAT_SESSION_OPENED = "__event_league_chat_session_opened__";
inline constexpr std::string_view LEAGUE_CHAT_SESSION_CLOSED = "__event_league_chat_session_closed__";
inline constexpr std::string_view SERVICE_CHAT_SESSION_OPENED = "__event_service_chat_session_opened__";
inline constexpr std::string_view SERVICE_CHAT_SESSION_CLOSED = "__event_service_chat_session_closed__";
// The league and service counterparts, LEAGUE_CHAT_ROOM_MESSAGE and SERVICE_CHAT_ROOM_MESSAGE, are
// listed further down under their own first letters. A change to how room messages are handled may
// concern all three.
inline constexpr std::string_view CHAT_ROOM_MESSAGE = "__event_chat_room_message__";
// Differs from CHAT_OUT_UPDATE by one word in the middle, and that one differs from
// CHAT_OUT_NOTIFY by its last word. All three are separate events.
inline constexpr std::string_view CHAT_UPDATE = "__event_chat_update__";
inline constexpr std::string_view CHAT_OUT_UPDATE = "__event_chat_out_update__";
inline constexpr std::string_view GM_BROADCAST = "__event_gm_broadcast__";
// The one text without the "__event_" start, so code that picks out events by that prefix would
// miss it. It still meets the rule that matters, being distinct from the others.
inline constexpr std::string_view NEW_GUIDE_OVER = "__new_guide_over__";
// From here to the end the members stand in byte order of their names, which makes a duplicate
// easy to spot. The names above this point are grouped by subject instead, so look in both parts
// before adding one.
inline constexpr std::string_view ACCEPT_FRIEND_REQUEST = "__event_accept_friend_request__";
inline constexpr std::string_view ACTIVITY_FIREWORK = "__event_activity_firework__";
inline constexpr std::string_view ACTIVITY_GACHA_BROADCAST = "__event_activity_gacha_broadcast__";
inline constexpr std::string_view ADD_ENERGY = "__event_add_energy__";
// Close in wording to LOAD_ALL_BUILDING_INFO and LOAD_BUILDING below, yet a separate event with
// its own text. The member name also begins like the array ALL, with which it has nothing to do
// beyond being an entry.
inline constexpr std::string_view ALL_BUILDING_LOADED = "__event_all_building_loaded__";
inline constexpr std::string_view ARENA_BUY_TICKET = "__event_arena_buy_ticket__";
inline constexpr std::string_view ARENA_ENEMY_UPDATE = "__event_arena_enemy_update__";
// The arena names are spread over several places: those starting with ARENA here, the LOAD_ARENA
// group and LOAD_PEAK_ARENA under L, and UPDATE_ARENA_DEFENCE under U. Searching for the prefix
// alone finds only the first group.
inline constexpr std::string_view ARENA_REFRESH = "__event_arena_refresh__";
inline constexpr std::string_view ARENA_RESET_TIMER = "__event_arena_reset_timer__";
inline constexpr std::string_view ARENA_START_FIGHT = "__event_arena_start_fight__";
inline constexpr std::string_view ARENA_TICKET_UPDATE = "__event_arena_ticket_update__";
inline constexpr std::string_view ASK_GM_QUESTION = "__event_ask_gm_question__";
inline constexpr std::string_view BG_EFFECT_VISIBLE = "__event_bg_effect_visible__";
// Seven members start with BROCAST, and their texts use the same spelling. A search for
// "broadcast" finds GM_BROADCAST or SYSTEM_BROADCAST but none of these seven.
inline constexpr std::string_view BROCAST_FINISH_GIFT_PACKETS = "__event_brocast_finish_gift_packets__";
// Gift packets, kites and red envelopes each have a FINISH and a SEND name; the jigsaw has FINISH
// alone. Code that walks over the kinds cannot count on a pair for this one.
inline constexpr std::string_view BROCAST_FINISH_JIGSAW = "__event_brocast_finish_jigsaw__";
inline constexpr std::string_view BROCAST_FINISH_KITES = "__event_brocast_finish_kites__";
inline constexpr std::string_view BROCAST_FINISH_RED_ENVELOPE = "__event_brocast_finish_red_envelope__";
inline constexpr std::string_view BROCAST_SEND_GIFT_PACKETS = "__event_brocast_send_gift_packets__";
inline constexpr std::string_view BROCAST_SEND_KITES = "__event_brocast_send_kites__";
inline constexpr std::string_view BROCAST_SEND_RED_ENVELOPE = "__event_brocast_send_red_envelope__";
inline constexpr std::string_view BUILDING_OPEN = "__event_building_open__";
inline constexpr std::string_view BUILDING_OUTPUT = "__event_building_output__";
// UPDATE_BUILDING, under U, is a different event despite the similar words: here the subject comes
// first and the verb is upgrade, there it is update.
inline constexpr std::string_view BUILDING_UPGRADE = "__event_building_upgrade__";
inline constexpr std::string_view BUILDING_YWC_PARTNER = "__event_building_ywc_partner__";
// Three purchase names differ mainly in word order: BUY_SHOP here, MARKET_BUY and SHOP_MAGIC_BUY
// below. The compiler cannot tell a wrong choice from a right one.
inline constexpr std::string_view BUY_SHOP = "__event_buy_shop__";
inline constexpr std::string_view CHAT_OUT_NOTIFY = "__event_chat_out_notify__";
inline constexpr std::string_view CHAT_WINDOW_NOTIFY = "__event_chat_window_notify__";
inline constexpr std::string_view CHECK_MIDDLE_RED_MARK = "__event_check_middle_red_mark__";
inline constexpr std::string_view CHECK_NFGUIDE = "__event_check_nfguide__";
inline constexpr std::string_view CLOSE_GUILD_CHAT = "__event_close_guild_chat__";
// The counterpart is OPEN_SHOP_TYPE, far below because of the ordering by name. The same holds for
// other pairs whose names begin with the verb.
inline constexpr std::string_view CLOSE_SHOP_TYPE = "__event_close_shop_type__";
// The plural is written HEROS in members and texts alike, as in HEROS, FRIEND_REP_HEROS,
// TREASURE_SAVE_HEROS and UPDATE_FILTER_HEROS. A search for "heroes" finds none of them.
inline constexpr std::string_view COLLECTED_HEROS = "__event_collected_heros__";
// One of three golden hand names, with TENFOLD_GOLDEN_HAND and USE_GOLDEN_HAND. The text of
// USE_GOLDEN_HAND is not contained in this one, since "ctn_" follows "__event_" here.
inline constexpr std::string_view CTN_USE_GOLDEN_HAND = "__event_ctn_use_golden_hand__";
inline constexpr std::string_view DRAGON_BOAT_UPDATE = "__event_dragon_boat_update__";
inline constexpr std::string_view DRINK_NOTIF = "__event_drink_notif__";
inline constexpr std::string_view DUNGEON = "__event_dungeon__";
inline constexpr std::string_view EDIT_NAME_FINISHED = "__event_edit_name_finished__";
inline constexpr std::string_view EDIT_PLAYER_NAME = "__event_edit_player_name__";
// The counterpart in wording is BATTLE_ENDED in the first part; check which of the two the sender
// uses before adding a listener.
inline constexpr std::string_view END_BATTLE = "__event_end_battle__";
inline constexpr std::string_view EQUIP_HERO = "__event_equip_hero__";
inline constexpr std::string_view ESSENCES = "__event_essences__";
inline constexpr std::string_view FIGHT_RESULT = "__event_fight_result__";
// FRIENDS and FRIENDS_UPDATE come before FRIEND_CHAT_MESSAGE because in ASCII the letter S (83)
// sorts before the underscore (95). HEROS before HERO_EQUIP_CHANGED and PETS_UPDATE before
// PET_UPDATE_HATCH follow the same rule, so an editor that sorts differently would shuffle these
// lines.
inline constexpr std::string_view FRIENDS = "__event_friends__";
inline constexpr std::string_view FRIENDS_UPDATE = "__event_friends_update__";
inline constexpr std::string_view FRIEND_CHAT_MESSAGE = "__event_friend_chat_message__";
inline constexpr std::string_view FRIEND_REP_HEROS = "__event_friend_rep_heros__";
inline constexpr std::string_view GENERATE_PLAYER_NAME = "__event_generate_player_name__";
inline constexpr std::string_view GET_MISSION_LIST = "__event_get_mission_list__";
// TAKE_MISSION_AWARD, under T, reads almost like a synonym but has its own text. Sending one of
// them leaves listeners of the other untouched.
inline constexpr std::string_view GET_MISSION_REWARD = "__event_get_mission_reward__";
inline constexpr std::string_view GET_ONLINE_GIFT_AWARD = "__event_get_online_gift_award__";
inline constexpr std::string_view GET_ONLINE_GIFT_INFO = "__event_get_online_gift_info__";
inline constexpr std::string_view GET_REARENA_INFO = "__event_get_rearena_info__";
// Mirrors SEND_REQUEST_PLAYERS_UPDATE, but only the SEND side also has a name without the UPDATE
// ending.
inline constexpr std::string_view GET_REQUEST_PLAYERS_UPDATE = "__event_get_request_players_update__";
inline constexpr std::string_view GIFTBOX_MESSAGE = "__event_giftbox_message__";
inline constexpr std::string_view GUILD_APPLY_NOTICE = "__event_guild_apply_notice__";
inline constexpr std::string_view GUILD_FIGHT_NOTICE = "__event_guild_fight_notice__";
inline constexpr std::string_view HEROS = "__event_heros__";
// HERO_EQUIP_CHANGED, HERO_EQUIP_UPDATE and EQUIP_HERO are three events that the names alone
// hardly tell apart. Follow the senders to see which one a listener needs.
inline constexpr std::string_view HERO_EQUIP_CHANGED = "__event_hero_equip_changed__";
inline constexpr std::string_view HERO_EQUIP_UPDATE = "__event_hero_equip_update__";
inline constexpr std::string_view HERO_EVOLVE_MESSAGE = "__event_hero_evolve_message__";
inline constexpr std::string_view HERO_PIECES = "__event_hero_pieces__";
inline constexpr std::string_view HERO_SUMMON_MESSAGE = "__event_hero_summon_message__";
// HERO_UPDATE and HERO_UPDATE_COMPLETE are matched separately as well: the longer text does not
// begin with the whole of the shorter one, whose closing "__" gets in the way.
inline constexpr std::string_view HERO_UPDATE = "__event_hero_update__";
inline constexpr std::string_view HERO_UPDATE_COMPLETE = "__event_hero_update_complete__";
inline constexpr std::string_view ITEM_CHANGED = "__event_item_changed__";
inline constexpr std::string_view LEAGUE_ALLY_MESSAGE = "__event_league_ally_message__";
inline constexpr std::string_view LEAGUE_CHAT_ROOM_BROADCAST = "__event_league_chat_room_broadcast__";
inline constexpr std::string_view LEAGUE_CHAT_ROOM_MESSAGE = "__event_league_chat_room_message__";
inline constexpr std::string_view LEAVE_GUILD = "__event_leave_guild__";
// Activities have several names that sit apart: this one, LOAD_SINGLE_ACTIVITY,
// REfRESH_ACTIVITIES_NOTIFY and UPDATE_ACTIVITIES_ONTIME. The singular in the second one matters
// when searching.
inline constexpr std::string_view LOAD_ACTIVITIES = "__event_load_activities__";
inline constexpr std::string_view LOAD_ALL_BUILDING_INFO = "__event_load_all_building_info__";
inline constexpr std::string_view LOAD_ARENA = "__event_load_arena__";
inline constexpr std::string_view LOAD_ARENA_PLAYER_LIST = "__event_load_arena_player_list__";
inline constexpr std::string_view LOAD_ARENA_RANK = "__event_load_arena_rank__";
inline constexpr std::string_view LOAD_BACKPACK = "__event_load_backpack__";
inline constexpr std::string_view LOAD_BATTLE_FORMATION = "__event_load_battle_formation__";
inline constexpr std::string_view LOAD_BUILDING = "__event_load_building__";
inline constexpr std::string_view LOAD_GIFT_PACKETS_INFO = "__event_load_gift_packets_info__";
inline constexpr std::string_view LOAD_GM_QUESTIONS = "__event_load_gm_questions__";
inline constexpr std::string_view LOAD_INVITE_INFOS = "__event_load_invite_infos__";
inline constexpr std::string_view LOAD_KITES_INFO = "__event_load_kites_info__";
// The magic shop turns its words round between groups: LOAD_MAGIC_SHOP here, but SHOP_MAGIC_BUY,
// SHOP_MAGIC_REFRESH and SHOP_MAGIC_UNLOCK under S.
inline constexpr std::string_view LOAD_MAGIC_SHOP = "__event_load_magic_shop__";
inline constexpr std::string_view LOAD_MAIL_LIST = "__event_load_mail_list__";
inline constexpr std::string_view LOAD_MARCH = "__event_load_march__";
inline constexpr std::string_view LOAD_MARKET = "__event_load_market__";
inline constexpr std::string_view LOAD_PEAK_ARENA = "__event_load_peak_arena__";
inline constexpr std::string_view LOAD_RED_ENVELOPE_INFO = "__event_load_red_envelope_info__";
inline constexpr std::string_view LOAD_SELF_GUILD = "__event_load_self_guild__";
// LOAD_SHOP and LOAD_SHOP_LIST share "__event_load_shop_" and part at the next character, "_"
// against "l". Whole-text comparison keeps them apart.
inline constexpr std::string_view LOAD_SHOP = "__event_load_shop__";
inline constexpr std::string_view LOAD_SHOP_LIST = "__event_load_shop_list__";
inline constexpr std::string_view LOAD_SINGLE_ACTIVITY = "__event_load_single_activity__";
inline constexpr std::string_view LOAD_WISH_INFO = "__event_load_wish_info__";
inline constexpr std::string_view LOAD_YANWUCHANG_HERO_EXP = "__event_load_yanwuchang_hero_exp__";
inline constexpr std::string_view LVBU_GROUP_CHANGE = "__event_lvbu_group_change__";
inline constexpr std::string_view LVBU_MATCH_TICKET_CHANGE = "__event_lvbu_match_ticket_change__";
inline constexpr std::string_view MAIL_ONEKEY = "__event_mail_onekey__";
inline constexpr std::string_view MAIN_SCENE_BOTTOM_NOTIFY = "__event_main_scene_bottom_notify__";
inline constexpr std::string_view MAIN_SCENE_BUILDING_NOTIFY = "__event_main_scene_building_notify__";
inline constexpr std::string_view MAIN_SCENE_RESTORE_WINDOW = "__event_main_scene_restore_window__";
inline constexpr std::string_view MAP_DETAIL_UPDATE = "__event_map_detail_update__";
inline constexpr std::string_view MARCH_ADVANCE = "__event_march_advance__";
inline constexpr std::string_view MARCH_UPDATE = "__event_march_update__";
inline constexpr std::string_view MARKET_BUY = "__event_market_buy__";
inline constexpr std::string_view MISSION_LOADED = "__event_mission_loaded__";
// OPEN_FUNCTION a few lines below is a different event with similar words, "new_func_open" against
// "open_function".
inline constexpr std::string_view NEW_FUNC_OPEN = "__event_new_func_open__";
inline constexpr std::string_view NEW_YEAR_BLESSING = "__event_new_year_blessing__";
inline constexpr std::string_view NIAN_BOSS = "__event_nian_boss__";
inline constexpr std::string_view ON_MISSION_STATE_CHANGE = "__event_on_mission_state_change__";
inline constexpr std::string_view OPEN_FUNCTION = "__event_open_function__";
inline constexpr std::string_view OPEN_SERVICE_ACTIVITY_NOTICE = "__event_open_service_activity_notice__";
inline constexpr std::string_view OPEN_SHOP_TYPE = "__event_open_shop_type__";
inline constexpr std::string_view OUTPUT_FULL = "__event_output_full__";
inline constexpr std::string_view PERSONAL_CHAT_MESSAGE = "__event_personal_chat_message__";
inline constexpr std::string_view PETS_UPDATE = "__event_pets_update__";
inline constexpr std::string_view PET_UPDATE_HATCH = "__event_pet_update_hatch__";
inline constexpr std::string_view PET_UPDATE_SKILL_BOOK = "__event_pet_update_skill_book__";
inline constexpr std::string_view PLAYER_LEVEL_UP = "__event_player_level_up__";
inline constexpr std::string_view PLAYER_NOTICE = "__event_player_notice__";
inline constexpr std::string_view POWERUP_SUCCEED = "__event_powerup_succeed__";
inline constexpr std::string_view QUERY_SERVER_TIME = "__event_query_server_time__";
inline constexpr std::string_view RECHARGE = "__event_recharge__";
inline constexpr std::string_view RECOMMEND_FRIENDS = "__event_recommend_friends__";
inline constexpr std::string_view RECOMMEND_FRIENDS_UPDATE = "__event_recommend_friends_update__";
inline constexpr std::string_view REFRESH_AVATAR = "__event_refresh_avatar__";
inline constexpr std::string_view REFRESH_CHARGE_ACTIVITY = "__event_refresh_charge_activity__";
inline constexpr std::string_view REFRESH_CLASS_MISSION_RED = "__event_refresh_class_mission_red__";
inline constexpr std::string_view REFRESH_HERO_VISIT_REDPOINT = "__event_refresh_hero_visit_redpoint__";
inline constexpr std::string_view REFRESH_LVBU_ASSETS = "__event_refresh_lvbu_assets__";
inline constexpr std::string_view REFRESH_MAGIC_RES = "__event_refresh_magic_res__";
inline constexpr std::string_view REFRESH_MASTER = "__event_refresh_master__";
inline constexpr std::string_view REFRESH_MIDDLE_LOCK = "__event_refresh_middle_lock__";
// REFRESH_SHOP, SHOP_CAN_REFRESH and SHOP_MAGIC_REFRESH are separate names, and so is
// UPDATE_SHOP_ONTIME. None of them stands for the others.
inline constexpr std::string_view REFRESH_SHOP = "__event_refresh_shop__";
inline constexpr std::string_view REGION_BUY_TICKET = "__event_region_buy_ticket__";
inline constexpr std::string_view REGION_RESET_TIMER = "__event_region_reset_timer__";
inline constexpr std::string_view REQUEST_FRIEND = "__event_request_friend__";
// The member has a small "f" and has to be written that way in code, while its text is in small
// letters like its neighbours. In byte order small letters follow capitals, which is why it stands
// after REQUEST_FRIEND. A second member spelled with a capital F would compile, but a text formed
// in the usual way would then equal this one.
inline constexpr std::string_view REfRESH_ACTIVITIES_NOTIFY = "__event_refresh_activities_notify__";
inline constexpr std::string_view ROOMID_UPDATE = "__event_roomid_update__";
inline constexpr std::string_view RUNE_MAX_MESSAGE = "__event_rune_max_message__";
inline constexpr std::string_view SAVE_STORY = "__event_save_story__";
inline constexpr std::string_view SCROLLS = "__event_scrolls__";
inline constexpr std::string_view SECRET_DUNGEON_MESSAGE = "__event_secret_dungeon_message__";
inline constexpr std::string_view SELL_ITEM = "__event_sell_item__";
// Differs from its UPDATE form only by the ending, so completing the name in an editor can easily
// pick the wrong one.
inline constexpr std::string_view SEND_REQUEST_PLAYERS = "__event_send_request_players__";
inline constexpr std::string_view SEND_REQUEST_PLAYERS_UPDATE = "__event_send_request_players_update__";
inline constexpr std::string_view SERVICE_CHAT_ROOM_MESSAGE = "__event_service_chat_room_message__";
inline constexpr std::string_view SET_AVATAR_ID = "__event_set_avatar_id__";
inline constexpr std::string_view SET_DEFENCE_FORMATION = "__event_set_defence_formation__";
inline constexpr std::string_view SET_MAIL_READ = "__event_set_mail_read__";
inline constexpr std::string_view SHOP_CAN_REFRESH = "__event_shop_can_refresh__";
inline constexpr std::string_view SHOP_MAGIC_BUY = "__event_shop_magic_buy__";
inline constexpr std::string_view SHOP_MAGIC_REFRESH = "__event_shop_magic_refresh__";
inline constexpr std::string_view SHOP_MAGIC_UNLOCK = "__event_shop_magic_unlock__";
inline constexpr std::string_view SHOW_BROADCAST = "__event_show_broadcast__";
inline constexpr std::string_view SQ_TURNTABLE_BROADCAST = "__event_sq_turntable_broadcast__";
inline constexpr std::string_view STORY_COMPLETE = "__event_story_complete__";
inline constexpr std::string_view SUMMON_HERO_CLOSE = "__event_summon_hero_close__";
inline constexpr std::string_view SYSTEM_BROADCAST = "__event_system_broadcast__";
inline constexpr std::string_view TAKE_MISSION_AWARD = "__event_take_mission_award__";
inline constexpr std::string_view TEAM_ICON_REFRESH = "__event_team_icon_refresh__";
inline constexpr std::string_view TENFOLD_GOLDEN_HAND = "__event_tenfold_golden_hand__";
inline constexpr std::string_view TOUCH_VISIBLE = "__event_touch_visible__";
// Eleven members share the TREASURE prefix and stand together here, which makes the group complete
// when searched by that prefix.
inline constexpr std::string_view TREASURE_BUY_SP = "__event_treasure_buy_sp__";
inline constexpr std::string_view TREASURE_FINISH_ONE_TEAM = "__event_treasure_finish_one_team__";
inline constexpr std::string_view TREASURE_GET_BATTLE_REPORT = "__event_treasure_get_battle_report__";
inline constexpr std::string_view TREASURE_LOAD_ALL_INFO = "__event_treasure_load_all_info__";
// The shortest of four LOAD names that end in INFO; ALL, MATCH and SP mark the others. This one is
// not a catch-all for them, as their texts differ from it right after "__event_treasure_load_".
inline constexpr std::string_view TREASURE_LOAD_INFO = "__event_treasure_load_info__";
inline constexpr std::string_view TREASURE_LOAD_MATCH_INFO = "__event_treasure_load_match_info__";
inline constexpr std::string_view TREASURE_LOAD_SP_INFO = "__event_treasure_load_sp_info__";
inline constexpr std::string_view TREASURE_SAVE_BATTLE_RESULT = "__event_treasure_save_battle_result__";
inline constexpr std::string_view TREASURE_SAVE_HEROS = "__event_treasure_save_heros__";
inline constexpr std::string_view TREASURE_SET_PARTNER = "__event_treasure_set_partner__";
inline constexpr std::string_view TREASURE_UPDATE_WINDOW = "__event_treasure_update_window__";
inline constexpr std::string_view TRIAL_INFOS = "__event_trial_infos__";
// Four names end in ONTIME: activities, march, mission and shop. The ending sets them apart from
// names such as MARCH_UPDATE, which has the same subject and verb but another text.
inline constexpr std::string_view UPDATE_ACTIVITIES_ONTIME = "__event_update_activities_ontime__";
inline constexpr std::string_view UPDATE_ARENA_DEFENCE = "__event_update_arena_defence__";
inline constexpr std::string_view UPDATE_AVATAR_LIST = "__event_update_avatar_list__";
inline constexpr std::string_view UPDATE_BUILDING = "__event_update_building__";
inline constexpr std::string_view UPDATE_FILTER_HEROS = "__event_update_filter_heros__";
inline constexpr std::string_view UPDATE_HERO_STATE = "__event_update_hero_state__";
inline constexpr std::string_view UPDATE_MAIL_LIST = "__event_update_mail_list__";
inline constexpr std::string_view UPDATE_MARCH_ONTIME = "__event_update_march_ontime__";
inline constexpr std::string_view UPDATE_MASTER_MISSION = "__event_update_master_mission__";
inline constexpr std::string_view UPDATE_MISSION_ONTIME = "__event_update_mission_ontime__";
inline constexpr std::string_view UPDATE_SHOP_ONTIME = "__event_update_shop_ontime__";
inline constexpr std::string_view UPDATE_SINCITY = "__event_update_sincity__";
inline constexpr std::string_view UPDATE_STONE_EQUIP_CAMPAIGN = "__event_update_stone_equip_campaign__";
inline constexpr std::string_view USE_GOLDEN_HAND = "__event_use_golden_hand__";
inline constexpr std::string_view VIP_LEVEL_CHANGE = "__event_vip_level_change__";
inline constexpr std::string_view WISH = "__event_wish__";
inline constexpr std::string_view WORLD_BOSS = "__event_world_boss__";
inline constexpr std::string_view WORLD_MAP = "__event_world_map__";
// The last of 229 names, and the array below is declared with exactly that size. An entry added
// there without raising the size fails to compile, whereas a size raised without an entry leaves
// an empty text at the end. A constant that is left out of the array compiles too, and then checks
// over the whole set never see it.
inline constexpr std::string_view WORLD_NOTICE = "__event_world_notice__";

// Every name above, for checks over the whole set.
inline constexpr std::array<std::string_view, 229> ALL{
    SILENCE_DOWNLOAD_SUCCESS,
    WINDOW_WILL_OPEN,
    WINDOW_DID_OPEN,
    WINDOW_WILL_CLOSE,
    WINDOW_DID_CLOSE,
    BATTLE_SPEED_CHANGED,
    BATTLE_AUTO_CHANGED,
    BATTLE_AUTO_BOSS_CHANGED,
    BATTLE_PAUSED,
    BATTLE_RESUMED,
    BATTLE_SKILL_CHANGED,
    BATTLE_ENDED,
    BATTLE_RESULT_CONFIRMED,
    BATTLE_REVIVE,
    BATTLE_REVIVE_NO,
    EXIT_BATTLE,
    EXIT_BATTLE_PREPARE,
    LOGIN,
    ANNOUNCE,
    ECONOMY,
    ECONOMY_AFTER,
    RELOAD,
    TOKEN,
    PLAYER_INFO,
    REGION_LIST,
    REGION_SELECTED,
    CHAT_SESSION_OPENED,
    CHAT_SESSION_CLOSED,
    LEAGUE_CHAT_SESSION_OPENED,
    LEAGUE_CHAT_SESSION_CLOSED,
    SERVICE_CHAT_SESSION_OPENED,
    SERVICE_CHAT_SESSION_CLOSED,
    CHAT_ROOM_MESSAGE,
    CHAT_UPDATE,
    CHAT_OUT_UPDATE,
    GM_BROADCAST,
    NEW_GUIDE_OVER,
    ACCEPT_FRIEND_REQUEST,
    ACTIVITY_FIREWORK,
    ACTIVITY_GACHA_BROADCAST,
    ADD_ENERGY,
    ALL_BUILDING_LOADED,
    ARENA_BUY_TICKET,
    ARENA_ENEMY_UPDATE,
    ARENA_REFRESH,
    ARENA_RESET_TIMER,
    ARENA_START_FIGHT,
    ARENA_TICKET_UPDATE,
    ASK_GM_QUESTION,
    BG_EFFECT_VISIBLE,
    BROCAST_FINISH_GIFT_PACKETS,
    BROCAST_FINISH_JIGSAW,
    BROCAST_FINISH_KITES,
    BROCAST_FINISH_RED_ENVELOPE,
    BROCAST_SEND_GIFT_PACKETS,
    BROCAST_SEND_KITES,
    BROCAST_SEND_RED_ENVELOPE,
    BUILDING_OPEN,
    BUILDING_OUTPUT,
    BUILDING_UPGRADE,
    BUILDING_YWC_PARTNER,
    BUY_SHOP,
    CHAT_OUT_NOTIFY,
    CHAT_WINDOW_NOTIFY,
    CHECK_MIDDLE_RED_MARK,
    CHECK_NFGUIDE,
    CLOSE_GUILD_CHAT,
    CLOSE_SHOP_TYPE,
    COLLECTED_HEROS,
    CTN_USE_GOLDEN_HAND,
    DRAGON_BOAT_UPDATE,
    DRINK_NOTIF,
    DUNGEON,
    EDIT_NAME_FINISHED,
    EDIT_PLAYER_NAME,
    END_BATTLE,
    EQUIP_HERO,
    ESSENCES,
    FIGHT_RESULT,
    FRIENDS,
    FRIENDS_UPDATE,
    FRIEND_CHAT_MESSAGE,
    FRIEND_REP_HEROS,
    GENERATE_PLAYER_NAME,
    GET_MISSION_LIST,
    GET_MISSION_REWARD,
    GET_ONLINE_GIFT_AWARD,
    GET_ONLINE_GIFT_INFO,
    GET_REARENA_INFO,
    GET_REQUEST_PLAYERS_UPDATE,
    GIFTBOX_MESSAGE,
    GUILD_APPLY_NOTICE,
    GUILD_FIGHT_NOTICE,
    HEROS,
    HERO_EQUIP_CHANGED,
    HERO_EQUIP_UPDATE,
    HERO_EVOLVE_MESSAGE,
    HERO_PIECES,
    HERO_SUMMON_MESSAGE,
    HERO_UPDATE,
    HERO_UPDATE_COMPLETE,
    ITEM_CHANGED,
    LEAGUE_ALLY_MESSAGE,
    LEAGUE_CHAT_ROOM_BROADCAST,
    LEAGUE_CHAT_ROOM_MESSAGE,
    LEAVE_GUILD,
    LOAD_ACTIVITIES,
    LOAD_ALL_BUILDING_INFO,
    LOAD_ARENA,
    LOAD_ARENA_PLAYER_LIST,
    LOAD_ARENA_RANK,
    LOAD_BACKPACK,
    LOAD_BATTLE_FORMATION,
    LOAD_BUILDING,
    LOAD_GIFT_PACKETS_INFO,
    LOAD_GM_QUESTIONS,
    LOAD_INVITE_INFOS,
    LOAD_KITES_INFO,
    LOAD_MAGIC_SHOP,
    LOAD_MAIL_LIST,
    LOAD_MARCH,
    LOAD_MARKET,
    LOAD_PEAK_ARENA,
    LOAD_RED_ENVELOPE_INFO,
    LOAD_SELF_GUILD,
    LOAD_SHOP,
    LOAD_SHOP_LIST,
    LOAD_SINGLE_ACTIVITY,
    LOAD_WISH_INFO,
    LOAD_YANWUCHANG_HERO_EXP,
    LVBU_GROUP_CHANGE,
    LVBU_MATCH_TICKET_CHANGE,
    MAIL_ONEKEY,
    MAIN_SCENE_BOTTOM_NOTIFY,
    MAIN_SCENE_BUILDING_NOTIFY,
    MAIN_SCENE_RESTORE_WINDOW,
    MAP_DETAIL_UPDATE,
    MARCH_ADVANCE,
    MARCH_UPDATE,
    MARKET_BUY,
    MISSION_LOADED,
    NEW_FUNC_OPEN,
    NEW_YEAR_BLESSING,
    NIAN_BOSS,
    ON_MISSION_STATE_CHANGE,
    OPEN_FUNCTION,
    OPEN_SERVICE_ACTIVITY_NOTICE,
    OPEN_SHOP_TYPE,
    OUTPUT_FULL,
    PERSONAL_CHAT_MESSAGE,
    PETS_UPDATE,
    PET_UPDATE_HATCH,
    PET_UPDATE_SKILL_BOOK,
    PLAYER_LEVEL_UP,
    PLAYER_NOTICE,
    POWERUP_SUCCEED,
    QUERY_SERVER_TIME,
    RECHARGE,
    RECOMMEND_FRIENDS,
    RECOMMEND_FRIENDS_UPDATE,
    REFRESH_AVATAR,
    REFRESH_CHARGE_ACTIVITY,
    REFRESH_CLASS_MISSION_RED,
    REFRESH_HERO_VISIT_REDPOINT,
    REFRESH_LVBU_ASSETS,
    REFRESH_MAGIC_RES,
    REFRESH_MASTER,
    REFRESH_MIDDLE_LOCK,
    REFRESH_SHOP,
    REGION_BUY_TICKET,
    REGION_RESET_TIMER,
    REQUEST_FRIEND,
    REfRESH_ACTIVITIES_NOTIFY,
    ROOMID_UPDATE,
    RUNE_MAX_MESSAGE,
    SAVE_STORY,
    SCROLLS,
    SECRET_DUNGEON_MESSAGE,
    SELL_ITEM,
    SEND_REQUEST_PLAYERS,
    SEND_REQUEST_PLAYERS_UPDATE,
    SERVICE_CHAT_ROOM_MESSAGE,
    SET_AVATAR_ID,
    SET_DEFENCE_FORMATION,
    SET_MAIL_READ,
    SHOP_CAN_REFRESH,
    SHOP_MAGIC_BUY,
    SHOP_MAGIC_REFRESH,
    SHOP_MAGIC_UNLOCK,
    SHOW_BROADCAST,
    SQ_TURNTABLE_BROADCAST,
    STORY_COMPLETE,
    SUMMON_HERO_CLOSE,
    SYSTEM_BROADCAST,
    TAKE_MISSION_AWARD,
    TEAM_ICON_REFRESH,
    TENFOLD_GOLDEN_HAND,
    TOUCH_VISIBLE,
    TREASURE_BUY_SP,
    TREASURE_FINISH_ONE_TEAM,
    TREASURE_GET_BATTLE_REPORT,
    TREASURE_LOAD_ALL_INFO,
    TREASURE_LOAD_INFO,
    TREASURE_LOAD_MATCH_INFO,
    TREASURE_LOAD_SP_INFO,
    TREASURE_SAVE_BATTLE_RESULT,
    TREASURE_SAVE_HEROS,
    TREASURE_SET_PARTNER,
    TREASURE_UPDATE_WINDOW,
    TRIAL_INFOS,
    UPDATE_ACTIVITIES_ONTIME,
    UPDATE_ARENA_DEFENCE,
    UPDATE_AVATAR_LIST,
    UPDATE_BUILDING,
    UPDATE_FILTER_HEROS,
    UPDATE_HERO_STATE,
    UPDATE_MAIL_LIST,
    UPDATE_MARCH_ONTIME,
    UPDATE_MASTER_MISSION,
    UPDATE_MISSION_ONTIME,
    UPDATE_SHOP_ONTIME,
    UPDATE_SINCITY,
    UPDATE_STONE_EQUIP_CAMPAIGN,
    USE_GOLDEN_HAND,
    VIP_LEVEL_CHANGE,
    WISH,
    WORLD_BOSS,
    WORLD_MAP,
    WORLD_NOTICE,
};

}  // namespace ozu::event
