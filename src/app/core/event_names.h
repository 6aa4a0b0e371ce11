/*
 * Defines the event names as compile-time constants that senders and listeners share.
 * OZU_EVENT_NAMES is a list that takes another macro, X, and applies it to each pair of member and
 * text; it is expanded once to declare the constants and once to fill ALL. Both expansions happen
 * inside ozu::event, so a member is written as event::LOGIN from within ozu. The two app
 * background and foreground names stand apart from the list, directly in ozu, and are therefore
 * not in ALL. A new row needs a backslash at its end unless it is the last, because the macro ends
 * at the first line without one.
 */
#pragma once

#include <array>
#include <string_view>

// Names of the events on the global dispatcher. Senders and listeners use the members, never the
// texts; the texts only need to stay distinct without regard to letter case.
//
// The one list of members and texts: the constants and ALL are both made from it, so a new event
// is one line here.
#define OZU_EVENT_NAMES(X) \
    X(SILENCE_DOWNLOAD_SUCCESS, "__event_SILENCE_DOWNLOAD_SUCCESS__") \
    X(WINDOW_WILL_OPEN, "__event_window_will_open__") \
    X(WINDOW_DID_OPEN, "__event_window_did_open__") \
    X(WINDOW_WILL_CLOSE, "__event_window_will_close__") \
    X(WINDOW_DID_CLOSE, "__event_window_did_close__") \
    X(BATTLE_SPEED_CHANGED, "__event_battle_speed_changed__") \
    X(BATTLE_AUTO_CHANGED, "__event_battle_auto_changed__") \
    X(BATTLE_AUTO_BOSS_CHANGED, "__event_battle_auto_boss_changed__") \
    X(BATTLE_PAUSED, "__event_battle_paused__") \
    X(BATTLE_RESUMED, "__event_battle_resumed__") \
    X(BATTLE_SKILL_CHANGED, "__event_battle_skill_changed__") \
    X(BATTLE_ENDED, "__event_battle_ended__") \
    X(BATTLE_RESULT_CONFIRMED, "__event_battle_result_confirmed__") \
    X(BATTLE_REVIVE, "__event_battle_revive__") \
    X(BATTLE_REVIVE_NO, "__event_battle_revive_no__") \
    X(EXIT_BATTLE, "__event_exit_battle__") \
    X(EXIT_BATTLE_PREPARE, "__event_exit_battle_prepare__") \
    X(LOGIN, "__event_login__") \
    X(ANNOUNCE, "__event_announce__") \
    X(ECONOMY, "__event_economy__") \
    X(ECONOMY_AFTER, "__event_economy_after__") \
    X(RELOAD, "__event_reload__") \
    X(TOKEN, "__event_token__") \
    X(PLAYER_INFO, "__event_player_info__") \
    X(REGION_LIST, "__event_region_list__") \
    X(REGION_SELECTED, "__event_region_selected__") \
    X(CHAT_SESSION_OPENED, "__event_chat_session_opened__") \
    X(CHAT_SESSION_CLOSED, "__event_chat_session_closed__") \
    X(LEAGUE_CHAT_SESSION_OPENED, "__event_league_chat_session_opened__") \
    X(LEAGUE_CHAT_SESSION_CLOSED, "__event_league_chat_session_closed__") \
    X(SERVICE_CHAT_SESSION_OPENED, "__event_service_chat_session_opened__") \
    X(SERVICE_CHAT_SESSION_CLOSED, "__event_service_chat_session_closed__") \
    X(CHAT_ROOM_MESSAGE, "__event_chat_room_message__") \
    X(CHAT_UPDATE, "__event_chat_update__") \
    X(CHAT_OUT_UPDATE, "__event_chat_out_update__") \
    X(GM_BROADCAST, "__event_gm_broadcast__") \
    X(NEW_GUIDE_OVER, "__new_guide_over__") \
    X(ACCEPT_FRIEND_REQUEST, "__event_accept_friend_request__") \
    X(ACTIVITY_FIREWORK, "__event_activity_firework__") \
    X(ACTIVITY_GACHA_BROADCAST, "__event_activity_gacha_broadcast__") \
    X(ADD_ENERGY, "__event_add_energy__") \
    X(ALL_BUILDING_LOADED, "__event_all_building_loaded__") \
    X(ARENA_BUY_TICKET, "__event_arena_buy_ticket__") \
    X(ARENA_ENEMY_UPDATE, "__event_arena_enemy_update__") \
    X(ARENA_REFRESH, "__event_arena_refresh__") \
    X(ARENA_RESET_TIMER, "__event_arena_reset_timer__") \
    X(ARENA_START_FIGHT, "__event_arena_start_fight__") \
    X(ARENA_TICKET_UPDATE, "__event_arena_ticket_update__") \
    X(ARENA_WATCH_START, "__event_arena_watch_start__") \
    X(ASK_GM_QUESTION, "__event_ask_gm_question__") \
    X(BG_EFFECT_VISIBLE, "__event_bg_effect_visible__") \
    X(BROCAST_FINISH_GIFT_PACKETS, "__event_brocast_finish_gift_packets__") \
    X(BROCAST_FINISH_JIGSAW, "__event_brocast_finish_jigsaw__") \
    X(BROCAST_FINISH_KITES, "__event_brocast_finish_kites__") \
    X(BROCAST_FINISH_RED_ENVELOPE, "__event_brocast_finish_red_envelope__") \
    X(BROCAST_SEND_GIFT_PACKETS, "__event_brocast_send_gift_packets__") \
    X(BROCAST_SEND_KITES, "__event_brocast_send_kites__") \
    X(BROCAST_SEND_RED_ENVELOPE, "__event_brocast_send_red_envelope__") \
    X(BUILDING_OPEN, "__event_building_open__") \
    X(BUILDING_OUTPUT, "__event_building_output__") \
    X(BUILDING_UPGRADE, "__event_building_upgrade__") \
    X(BUILDING_YWC_PARTNER, "__event_building_ywc_partner__") \
    X(BUY_SHOP, "__event_buy_shop__") \
    X(CHAT_OUT_NOTIFY, "__event_chat_out_notify__") \
    X(CHAT_WINDOW_NOTIFY, "__event_chat_window_notify__") \
    X(CHECK_MIDDLE_RED_MARK, "__event_check_middle_red_mark__") \
    X(CHECK_NFGUIDE, "__event_check_nfguide__") \
    X(CLOSE_GUILD_CHAT, "__event_close_guild_chat__") \
    X(CLOSE_SHOP_TYPE, "__event_close_shop_type__") \
    X(COLLECTED_HEROS, "__event_collected_heros__") \
    X(CTN_USE_GOLDEN_HAND, "__event_ctn_use_golden_hand__") \
    X(DRAGON_BOAT_UPDATE, "__event_dragon_boat_update__") \
    X(DRINK_NOTIF, "__event_drink_notif__") \
    X(DUNGEON, "__event_dungeon__") \
    X(EDIT_NAME_FINISHED, "__event_edit_name_finished__") \
    X(EDIT_PLAYER_NAME, "__event_edit_player_name__") \
    X(END_BATTLE, "__event_end_battle__") \
    X(EQUIP_HERO, "__event_equip_hero__") \
    X(ESSENCES, "__event_essences__") \
    X(FIGHT_RESULT, "__event_fight_result__") \
    X(FRIENDS, "__event_friends__") \
    X(FRIENDS_UPDATE, "__event_friends_update__") \
    X(FRIEND_CHAT_MESSAGE, "__event_friend_chat_message__") \
    X(FRIEND_REP_HEROS, "__event_friend_rep_heros__") \
    X(GENERATE_PLAYER_NAME, "__event_generate_player_name__") \
    X(GET_MISSION_LIST, "__event_get_mission_list__") \
    X(GET_MISSION_REWARD, "__event_get_mission_reward__") \
    X(GET_ONLINE_GIFT_AWARD, "__event_get_online_gift_award__") \
    X(GET_ONLINE_GIFT_INFO, "__event_get_online_gift_info__") \
    X(GET_REARENA_INFO, "__event_get_rearena_info__") \
    X(GET_REQUEST_PLAYERS_UPDATE, "__event_get_request_players_update__") \
    X(GIFTBOX_MESSAGE, "__event_giftbox_message__") \
    X(GUILD_APPLY_NOTICE, "__event_guild_apply_notice__") \
    X(GUILD_FIGHT_NOTICE, "__event_guild_fight_notice__") \
    X(HEROS, "__event_heros__") \
    X(HERO_EQUIP_CHANGED, "__event_hero_equip_changed__") \
    X(HERO_EQUIP_UPDATE, "__event_hero_equip_update__") \
    X(HERO_EVOLVE_MESSAGE, "__event_hero_evolve_message__") \
    X(HERO_PIECES, "__event_hero_pieces__") \
    X(HERO_SUMMON_MESSAGE, "__event_hero_summon_message__") \
    X(HERO_UPDATE, "__event_hero_update__") \
    X(HERO_UPDATE_COMPLETE, "__event_hero_update_complete__") \
    X(ITEM_CHANGED, "__event_item_changed__") \
    X(LEAGUE_ALLY_MESSAGE, "__event_league_ally_message__") \
    X(LEAGUE_CHAT_ROOM_BROADCAST, "__event_league_chat_room_broadcast__") \
    X(LEAGUE_CHAT_ROOM_MESSAGE, "__event_league_chat_room_message__") \
    X(LEAVE_GUILD, "__event_leave_guild__") \
    X(LOAD_ACTIVITIES, "__event_load_activities__") \
    X(LOAD_ALL_BUILDING_INFO, "__event_load_all_building_info__") \
    X(LOAD_ARENA, "__event_load_arena__") \
    X(LOAD_ARENA_PLAYER_LIST, "__event_load_arena_player_list__") \
    X(LOAD_ARENA_RANK, "__event_load_arena_rank__") \
    X(LOAD_BACKPACK, "__event_load_backpack__") \
    X(LOAD_BATTLE_FORMATION, "__event_load_battle_formation__") \
    X(LOAD_BUILDING, "__event_load_building__") \
    X(LOAD_GIFT_PACKETS_INFO, "__event_load_gift_packets_info__") \
    X(LOAD_GM_QUESTIONS, "__event_load_gm_questions__") \
    X(LOAD_INVITE_INFOS, "__event_load_invite_infos__") \
    X(LOAD_KITES_INFO, "__event_load_kites_info__") \
    X(LOAD_MAGIC_SHOP, "__event_load_magic_shop__") \
    X(LOAD_MAIL_LIST, "__event_load_mail_list__") \
    X(LOAD_MARCH, "__event_load_march__") \
    X(LOAD_MARKET, "__event_load_market__") \
    X(LOAD_PEAK_ARENA, "__event_load_peak_arena__") \
    X(LOAD_RED_ENVELOPE_INFO, "__event_load_red_envelope_info__") \
    X(LOAD_SELF_GUILD, "__event_load_self_guild__") \
    X(LOAD_SHOP, "__event_load_shop__") \
    X(LOAD_SHOP_LIST, "__event_load_shop_list__") \
    X(LOAD_SINGLE_ACTIVITY, "__event_load_single_activity__") \
    X(LOAD_WISH_INFO, "__event_load_wish_info__") \
    X(LOAD_YANWUCHANG_HERO_EXP, "__event_load_yanwuchang_hero_exp__") \
    X(LVBU_GROUP_CHANGE, "__event_lvbu_group_change__") \
    X(LVBU_MATCH_TICKET_CHANGE, "__event_lvbu_match_ticket_change__") \
    X(MAIL_ONEKEY, "__event_mail_onekey__") \
    X(MAIN_SCENE_BOTTOM_NOTIFY, "__event_main_scene_bottom_notify__") \
    X(MAIN_SCENE_BUILDING_NOTIFY, "__event_main_scene_building_notify__") \
    X(MAIN_SCENE_RESTORE_WINDOW, "__event_main_scene_restore_window__") \
    X(MAP_DETAIL_UPDATE, "__event_map_detail_update__") \
    X(MARCH_ADVANCE, "__event_march_advance__") \
    X(MARCH_UPDATE, "__event_march_update__") \
    X(MARKET_BUY, "__event_market_buy__") \
    X(MISSION_LOADED, "__event_mission_loaded__") \
    X(NEW_FUNC_OPEN, "__event_new_func_open__") \
    X(NEW_YEAR_BLESSING, "__event_new_year_blessing__") \
    X(NIAN_BOSS, "__event_nian_boss__") \
    X(ON_MISSION_STATE_CHANGE, "__event_on_mission_state_change__") \
    X(OPEN_FUNCTION, "__event_open_function__") \
    X(OPEN_SERVICE_ACTIVITY_NOTICE, "__event_open_service_activity_notice__") \
    X(OPEN_SHOP_TYPE, "__event_open_shop_type__") \
    X(OUTPUT_FULL, "__event_output_full__") \
    X(PERSONAL_CHAT_MESSAGE, "__event_personal_chat_message__") \
    X(PETS_UPDATE, "__event_pets_update__") \
    X(PET_UPDATE_HATCH, "__event_pet_update_hatch__") \
    X(PET_UPDATE_SKILL_BOOK, "__event_pet_update_skill_book__") \
    X(PLAYER_LEVEL_UP, "__event_player_level_up__") \
    X(PLAYER_NOTICE, "__event_player_notice__") \
    X(POWERUP_SUCCEED, "__event_powerup_succeed__") \
    X(QUERY_SERVER_TIME, "__event_query_server_time__") \
    X(RECHARGE, "__event_recharge__") \
    X(RECOMMEND_FRIENDS, "__event_recommend_friends__") \
    X(RECOMMEND_FRIENDS_UPDATE, "__event_recommend_friends_update__") \
    X(REFRESH_AVATAR, "__event_refresh_avatar__") \
    X(REFRESH_CHARGE_ACTIVITY, "__event_refresh_charge_activity__") \
    X(REFRESH_CLASS_MISSION_RED, "__event_refresh_class_mission_red__") \
    X(REFRESH_HERO_VISIT_REDPOINT, "__event_refresh_hero_visit_redpoint__") \
    X(REFRESH_LVBU_ASSETS, "__event_refresh_lvbu_assets__") \
    X(REFRESH_MAGIC_RES, "__event_refresh_magic_res__") \
    X(REFRESH_MASTER, "__event_refresh_master__") \
    X(REFRESH_MIDDLE_LOCK, "__event_refresh_middle_lock__") \
    X(REFRESH_SHOP, "__event_refresh_shop__") \
    X(REGION_BUY_TICKET, "__event_region_buy_ticket__") \
    X(REGION_RESET_TIMER, "__event_region_reset_timer__") \
    X(REQUEST_FRIEND, "__event_request_friend__") \
    X(REfRESH_ACTIVITIES_NOTIFY, "__event_refresh_activities_notify__") \
    X(ROOMID_UPDATE, "__event_roomid_update__") \
    X(RUNE_MAX_MESSAGE, "__event_rune_max_message__") \
    X(SAVE_STORY, "__event_save_story__") \
    X(SCROLLS, "__event_scrolls__") \
    X(SECRET_DUNGEON_MESSAGE, "__event_secret_dungeon_message__") \
    X(SELL_ITEM, "__event_sell_item__") \
    X(SEND_REQUEST_PLAYERS, "__event_send_request_players__") \
    X(SEND_REQUEST_PLAYERS_UPDATE, "__event_send_request_players_update__") \
    X(SERVICE_CHAT_ROOM_MESSAGE, "__event_service_chat_room_message__") \
    X(SET_AVATAR_ID, "__event_set_avatar_id__") \
    X(SET_DEFENCE_FORMATION, "__event_set_defence_formation__") \
    X(SET_MAIL_READ, "__event_set_mail_read__") \
    X(SHOP_CAN_REFRESH, "__event_shop_can_refresh__") \
    X(SHOP_MAGIC_BUY, "__event_shop_magic_buy__") \
    X(SHOP_MAGIC_REFRESH, "__event_shop_magic_refresh__") \
    X(SHOP_MAGIC_UNLOCK, "__event_shop_magic_unlock__") \
    X(SHOW_BROADCAST, "__event_show_broadcast__") \
    X(SQ_TURNTABLE_BROADCAST, "__event_sq_turntable_broadcast__") \
    X(STORY_COMPLETE, "__event_story_complete__") \
    X(SUMMON_HERO_CLOSE, "__event_summon_hero_close__") \
    X(SYSTEM_BROADCAST, "__event_system_broadcast__") \
    X(TAKE_MISSION_AWARD, "__event_take_mission_award__") \
    X(TEAM_ICON_REFRESH, "__event_team_icon_refresh__") \
    X(TENFOLD_GOLDEN_HAND, "__event_tenfold_golden_hand__") \
    X(TOUCH_VISIBLE, "__event_touch_visible__") \
    X(TREASURE_BUY_SP, "__event_treasure_buy_sp__") \
    X(TREASURE_FINISH_ONE_TEAM, "__event_treasure_finish_one_team__") \
    X(TREASURE_GET_BATTLE_REPORT, "__event_treasure_get_battle_report__") \
    X(TREASURE_LOAD_ALL_INFO, "__event_treasure_load_all_info__") \
    X(TREASURE_LOAD_INFO, "__event_treasure_load_info__") \
    X(TREASURE_LOAD_MATCH_INFO, "__event_treasure_load_match_info__") \
    X(TREASURE_LOAD_SP_INFO, "__event_treasure_load_sp_info__") \
    X(TREASURE_SAVE_BATTLE_RESULT, "__event_treasure_save_battle_result__") \
    X(TREASURE_SAVE_HEROS, "__event_treasure_save_heros__") \
    X(TREASURE_SET_PARTNER, "__event_treasure_set_partner__") \
    X(TREASURE_UPDATE_WINDOW, "__event_treasure_update_window__") \
    X(TRIAL_INFOS, "__event_trial_infos__") \
    X(UPDATE_ACTIVITIES_ONTIME, "__event_update_activities_ontime__") \
    X(UPDATE_ARENA_DEFENCE, "__event_update_arena_defence__") \
    X(UPDATE_AVATAR_LIST, "__event_update_avatar_list__") \
    X(UPDATE_BUILDING, "__event_update_building__") \
    X(UPDATE_FILTER_HEROS, "__event_update_filter_heros__") \
    X(UPDATE_HERO_STATE, "__event_update_hero_state__") \
    X(UPDATE_MAIL_LIST, "__event_update_mail_list__") \
    X(UPDATE_MARCH_ONTIME, "__event_update_march_ontime__") \
    X(UPDATE_MASTER_MISSION, "__event_update_master_mission__") \
    X(UPDATE_MISSION_ONTIME, "__event_update_mission_ontime__") \
    X(UPDATE_SHOP_ONTIME, "__event_update_shop_ontime__") \
    X(UPDATE_SINCITY, "__event_update_sincity__") \
    X(UPDATE_STONE_EQUIP_CAMPAIGN, "__event_update_stone_equip_campaign__") \
    X(USE_GOLDEN_HAND, "__event_use_golden_hand__") \
    X(VIP_LEVEL_CHANGE, "__event_vip_level_change__") \
    X(WISH, "__event_wish__") \
    X(WORLD_BOSS, "__event_world_boss__") \
    X(WORLD_MAP, "__event_world_map__") \
    X(WORLD_NOTICE, "__event_world_notice__")

namespace ozu::event {

// Turns one row into one declaration: X(LOGIN, "__event_login__") becomes a string_view named
// LOGIN with that text. The semicolon belongs to the macro because the rows have no separator of
// their own. Being inline, a constant may be defined in this header and still be one object across
// the files that include it. The views point at string literals, which live as long as the
// program, so a constant can be kept or passed on without copying its text.
#define OZU_EVENT_NAME_CONSTANT(name, text) inline constexpr std::string_view name = text;
// The whole list expands on this one line, so a compile error in any row may be reported here as
// well. A member listed twice does not compile, and neither does a member called ALL, since the
// array below takes that name in the same namespace. Two members with the same text do compile,
// and their listeners would then hear each other's events; ALL gives a check something to find
// that with. Since the dispatcher compares upper-case forms, such a check has to compare the
// results of eventKey, not the raw texts. The array's length follows from the rows, so there is no
// count to keep up to date.
OZU_EVENT_NAMES(OZU_EVENT_NAME_CONSTANT)
#undef OZU_EVENT_NAME_CONSTANT

// Every name above, for checks over the whole set.
#define OZU_EVENT_NAME_ROW(name, text) name,
inline constexpr auto ALL = std::to_array<std::string_view>({OZU_EVENT_NAMES(OZU_EVENT_NAME_ROW)});
#undef OZU_EVENT_NAME_ROW

}  // namespace ozu::event

namespace ozu {

// Dispatched on the global event dispatcher when the app goes to the background and comes back.
inline constexpr std::string_view APP_ENTER_BACKGROUND_EVENT = "APP_ENTER_BACKGROUND_EVENT";
// Both app names are already in upper case, so eventKey gives them back unchanged and a listener
// sees the same text in event.name. A check over ALL does not reach these two, so a new list text
// must also be compared with them.
inline constexpr std::string_view APP_ENTER_FOREGROUND_EVENT = "APP_ENTER_FOREGROUND_EVENT";

}  // namespace ozu
