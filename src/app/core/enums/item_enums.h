#pragma once

namespace ozu {

// Item ids below zero: currencies and special pictures in award lists and item icons.
enum class ItemEnums : int {
    crystal = -1,
    mana = -2,
    march_coin = -4,
    lucky_coin = -5,
    war_coin = -6,
    power_img = -7,
    act_img = -8,
    magic_dust = -11,
    magic_liquid = -12,
    exp_img = -13,
    mili_img = -14,
    stone = -15,
    coin_mail = -16,
    mana_mail = -17,
    top_coin = -18,
    boss_coin = -19,
    guild_coin = -20,
    team_dungeon_coin = -21,
    lucky_star_icon = -100,
    icon_lock = -101,
    badge_img = -106,
    empty_item = -107,
};

}  // namespace ozu
