/*
 * Gives window names as compile-time constants, so that a misspelt identifier fails to compile
 * where a misspelt literal would not. The value is the name at run time: an identifier can be
 * renamed freely, but a changed value must also change wherever the same text is written out. No
 * two constants share a value.
 */
#pragma once

#include <string_view>

namespace ozu::WindowName {

// With inline, all files that include the header share one object for each name instead of having
// their own copies.
inline constexpr std::string_view regionWnd = "region";
inline constexpr std::string_view mainSceneRightWnd = "main_scene_right";
inline constexpr std::string_view mainSceneTopWnd = "main_scene_top";
inline constexpr std::string_view heroCollectWnd = "hero_collect";
inline constexpr std::string_view heroMainWnd = "hero_main";
inline constexpr std::string_view summonWnd = "summon";
inline constexpr std::string_view summonResultWnd = "summon_result";
inline constexpr std::string_view summonHeroWnd = "summon_hero";
inline constexpr std::string_view missionWnd = "mission";
inline constexpr std::string_view shopWnd = "shop";
inline constexpr std::string_view dailyMissionWnd = "daily_mission";
inline constexpr std::string_view fragmentWnd = "fragment";
inline constexpr std::string_view backpackWnd = "backpack";
// Also the beginning of several other values, such as "battle_result", so names have to be
// compared whole and not by prefix.
inline constexpr std::string_view battleWnd = "battle";
inline constexpr std::string_view battleResultWnd = "battle_result";
inline constexpr std::string_view storyWnd = "story";
inline constexpr std::string_view battleBottomWnd = "battle_bottom";
inline constexpr std::string_view battleTopWnd = "battle_top";
inline constexpr std::string_view battlePausedWnd = "battle_paused";
// The value carries a "battle_" prefix that the identifier lacks; search for both when tracing
// this window.
inline constexpr std::string_view SelectTeamWnd = "battle_select_team";
inline constexpr std::string_view battleWinWnd = "battle_win";
inline constexpr std::string_view battleLoseWnd = "battle_lose";
inline constexpr std::string_view equipConfirmWnd = "equip_confirm";
inline constexpr std::string_view itemComposeWnd = "item_compose";
inline constexpr std::string_view battleResultDataWnd = "battle_result_data";
inline constexpr std::string_view arenaWnd = "arena";
inline constexpr std::string_view rankWnd = "rank";
inline constexpr std::string_view arenaRuleWnd = "arena_rule";
inline constexpr std::string_view arenaRecordWnd = "arena_record";
inline constexpr std::string_view goldenHand = "golden_hand";
// The value is shorter than the identifier: only "vip" names the window.
inline constexpr std::string_view vipRecharge = "vip";
inline constexpr std::string_view addEnergy = "add_energy";
inline constexpr std::string_view playerInfo = "player_info";
inline constexpr std::string_view mailboxWnd = "mailbox";
inline constexpr std::string_view treasureRecordWnd = "treasure_record";
// Singular in the value, plural in the identifier, as with lvbuReportsWnd below.
inline constexpr std::string_view peakArenaReportsWnd = "peak_arena_report";
inline constexpr std::string_view heroattributeWnd = "hero_attribute";
inline constexpr std::string_view lvbuReportsWnd = "lvbu_world_campus_report";

}  // namespace ozu::WindowName
