#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "app/core/enums/item_enums.h"
#include "app/core/enums/skill_index.h"

// Small lookup tables read by index beside the enumerations. Indexes are the game's own
// (colour grade, star, skill slot), all from 1; an index outside a table gives nothing.
namespace ozu {

namespace detail {
template <typename T, size_t N>
constexpr std::optional<T> at1(const std::array<T, N>& table, int index) {
    if (index < 1 || index > static_cast<int>(N)) return std::nullopt;
    return table[static_cast<size_t>(index - 1)];
}
}  // namespace detail

// Grade text written after a hero's name, by colour grade 1 to MAX_HERO_COLOR.
inline constexpr std::array<std::string_view, 10> Color2Level{"",   "", "+1", "",   "+1",
                                                              "+2", "", "+1", "+2", "+3"};
constexpr std::optional<std::string_view> color2Level(int color) {
    return detail::at1(Color2Level, color);
}

// The skill slot a colour grade unlocks: green at 2, blue at 4, purple at 7.
constexpr std::optional<SKILL_INDEX> color2Quality(int color) {
    switch (color) {
        case 2:
            return SKILL_INDEX::Green;
        case 4:
            return SKILL_INDEX::Blue;
        case 7:
            return SKILL_INDEX::Purple;
        default:
            return std::nullopt;
    }
}

// Extra levels on top of the levels the server sends, by skill slot. Green, blue and purple must
// match the battle's own slot offsets (0, 20, 40), which are taken off again when a hero is handed on.
inline constexpr std::array<int, 6> SKILL_EXTRA{0, 0, 20, 40, 60, 60};
inline constexpr std::array<int, 5> PET_SKILL_EXTRA{0, 0, 20, 40, 60};
constexpr std::optional<int> skillExtra(SKILL_INDEX slot) {
    return detail::at1(SKILL_EXTRA, static_cast<int>(slot));
}
constexpr std::optional<int> petSkillExtra(SKILL_INDEX slot) {
    return detail::at1(PET_SKILL_EXTRA, static_cast<int>(slot));
}

// Hero fragments needed to reach a star (index: the target star); its length is the highest star
// fragments can reach.
inline constexpr std::array<int, 5> StarLevelSuipian{10, 20, 50, 100, 150};
// Fragments spent up to a star.
inline constexpr std::array<int, 5> TotalStarSuipian = [] {
    std::array<int, 5> total{};
    int sum = 0;
    for (size_t i = 0; i < total.size(); ++i) total[i] = sum += StarLevelSuipian[i];
    return total;
}();
constexpr std::optional<int> starLevelSuipian(int star) {
    return detail::at1(StarLevelSuipian, star);
}
constexpr std::optional<int> totalStarSuipian(int star) {
    return detail::at1(TotalStarSuipian, star);
}

// Picture of a special (negative) item id.
constexpr std::optional<std::string_view> itemIcon(ItemEnums id) {
    switch (id) {
        case ItemEnums::crystal:
            return "images/item_icons/crystal.png";
        case ItemEnums::mana:
            return "images/item_icons/mana.png";
        case ItemEnums::march_coin:
            return "images/item_icons/march_coin.png";
        case ItemEnums::lucky_coin:
            return "images/item_icons/lucky_coin.png";
        case ItemEnums::war_coin:
            return "images/item_icons/war_coin.png";
        case ItemEnums::power_img:
            return "images/item_icons/power.png";
        case ItemEnums::act_img:
            return "images/item_icons/activity_points.png";
        case ItemEnums::magic_dust:
            return "images/item_icons/magic_dust.png";
        case ItemEnums::magic_liquid:
            return "images/item_icons/magic_liquid.png";
        case ItemEnums::exp_img:
            return "images/item_icons/exp.png";
        case ItemEnums::mili_img:
            return "images/item_icons/medal.png";
        case ItemEnums::stone:
            return "images/item_icons/stone.png";
        case ItemEnums::coin_mail:
            return "images/item_icons/coin_mail.png";
        case ItemEnums::mana_mail:
            return "images/item_icons/mana_mail.png";
        case ItemEnums::top_coin:
            return "images/item_icons/top_coin.png";
        case ItemEnums::boss_coin:
            return "images/item_icons/boss_coin.png";
        case ItemEnums::guild_coin:
            return "images/item_icons/guild_coin.png";
        case ItemEnums::team_dungeon_coin:
            return "images/item_icons/team_dungeon_coin.png";
        case ItemEnums::lucky_star_icon:
            return "images/item_icons/lucky_star.png";
        case ItemEnums::icon_lock:
            return "images/item_icons/lock.png";
        case ItemEnums::badge_img:
            return "images/item_icons/badge.png";
        case ItemEnums::empty_item:
            return "images/item_icons/empty.png";
    }
    return std::nullopt;
}
constexpr std::optional<std::string_view> itemIcon(int id) {
    return itemIcon(static_cast<ItemEnums>(id));
}

// The server's error_code for a player who must still wait before joining a guild.
inline constexpr int CantJoinGuild = 3009;
// Seconds between two practice attempts.
inline constexpr int TimeGap = 600;
// Mails fetched per further page of the mailbox.
inline constexpr int MailPerLoadNum = 20;

}  // namespace ozu
