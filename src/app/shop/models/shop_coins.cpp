/*
 * Maps shop types and sell types to the coin icons, name keys and player fields that shop windows
 * display, and formats count-downs. Guild-dungeon shops are recognised through the shop table
 * before the type is looked at, so they share one coin whatever their own id. The field names from
 * shopBarField are the keys currencyAmount looks up, so the two must be changed together.
 */
#include "app/shop/models/shop_coins.h"

#include <cstdio>

#include "app/core/enum_value.h"
#include "app/core/enums/currency_type.h"
#include "app/core/enums/shop_type.h"
#include "app/model/self_player.h"
#include "app/tables/shop_table.h"

namespace ozu {

namespace {

struct ShopCoin {
    const char* icon;
    const char* name;
};

std::optional<ShopCoin> shopCoinOf(int shopType, const ShopTable& shops) {
    // The type is rewritten before the switch, since a guild-dungeon shop's own id need not have a
    // case there.
    if (shops.isTeamShop(shopType).value_or(0) == 1) shopType = wire(ShopType::TEAM_DUNGEON);
    switch (shopType) {
        case 1:
        case 4:
        case 5:
            return ShopCoin{"images/icon/eco/bullet_top.png", "CRYSTAL"};
        case 2:
            return ShopCoin{"images/icon/eco/mili_img.png", "MILI_COIN"};
        case 3:
            return ShopCoin{"images/icon/eco/badge_img.png", "BADGE_COIN"};
        case 6:
            return ShopCoin{"images/icon/eco/top_coin_4.png", "TOP_COIN"};
        case 7:
            return ShopCoin{"images/icon/eco/boss_coin_3.png", "WORLD_BOSS_COIN"};
        case 9:
            return ShopCoin{"images/icon/eco/team_dungeon_coin_3.png", "TEAM_DUNGEON_COIN"};
        case 14:
            return ShopCoin{"images/icon/eco/guild_coin_3.png", "GUILD_COIN"};
        // A shop without a listed coin gives nothing, and the icon and name lookups pass that on
        // to their callers.
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::string_view> shopCoinIcon(int shopType, const ShopTable& shops) {
    // The view stays valid after the local coin is gone because it points at a string literal.
    if (auto c = shopCoinOf(shopType, shops)) return c->icon;
    return std::nullopt;
}

std::optional<std::string_view> shopCoinNameKey(int shopType, const ShopTable& shops) {
    if (auto c = shopCoinOf(shopType, shops)) return c->name;
    return std::nullopt;
}

// Unlike the coin lookups this always has an answer, falling back to mana for types not listed.
std::string_view shopBarField(int shopType, const ShopTable& shops) {
    if (shops.isTeamShop(shopType).value_or(0) == 1) return "team_dungeon_coin";
    switch (static_cast<ShopType>(shopType)) {
        case ShopType::ARENA:
            return "arena_coin";
        case ShopType::CRUSADE:
            return "march_coin";
        case ShopType::SINCITY:
            return "top_coin";
        case ShopType::WORLD_BOSS:
            return "world_boss_coin";
        case ShopType::GUILD:
            return "guild_coin";
        default:
            return "mana";
    }
}

// The sell type decides first: mana and crystal prices look the same in each shop. Any other sell
// type takes the shop's coin, which may be nothing.
std::optional<std::string_view> priceIcon(int sellType, int shopType, const ShopTable& shops) {
    if (sellType == wire(currencyType::MANA)) return "images/icon/eco/bullet_top.png";
    if (sellType == wire(currencyType::CRYSTAL)) return "images/icon/eco/coin_top.png";
    return shopCoinIcon(shopType, shops);
}

std::optional<double> currencyAmount(const SelfPlayer& self, std::string_view field) {
    // Built from the player's fields on each call, so the amount is current. An unknown name gives
    // nothing, which keeps it distinct from a balance of 0.
    const std::pair<std::string_view, long long> amounts[] = {{"mana", self.mana},
                                                              {"crystal", self.crystal},
                                                              {"arena_coin", self.arena_coin},
                                                              {"march_coin", self.march_coin},
                                                              {"top_coin", self.top_coin},
                                                              {"world_boss_coin", self.world_boss_coin},
                                                              {"guild_coin", self.guild_coin},
                                                              {"team_dungeon_coin", self.team_dungeon_coin}};
    for (const auto& [name, value] : amounts)
        if (name == field) return static_cast<double>(value);
    return std::nullopt;
}

std::string shopTimeText(long long seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    // Hours don't wrap at 24: 90061 seconds read "25 : 01 : 01". The buffer has room for the 16
    // hour digits of the largest possible value.
    std::snprintf(text, sizeof text, "%02lld : %02lld : %02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

}  // namespace ozu
