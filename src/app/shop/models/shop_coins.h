#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ozu {

class SelfPlayer;
class ShopTable;

// A shop's coin: its icon (the bar and prices in neither mana nor crystals) and the translation
// key of its name (the refresh texts); guild-dungeon shops take the team-dungeon coin.
std::optional<std::string_view> shopCoinIcon(int shopType, const ShopTable& shops);
std::optional<std::string_view> shopCoinNameKey(int shopType, const ShopTable& shops);

// The player field the shop's currency bar shows ("mana" for most shops).
std::string_view shopBarField(int shopType, const ShopTable& shops);

// The price icon of a product.
std::optional<std::string_view> priceIcon(int sellType, int shopType, const ShopTable& shops);

// Hours, minutes and seconds of a count-down, "01 : 02 : 05"; below 0 reads as 0.
std::string shopTimeText(long long seconds);

// The player's amount in one of the currency fields; nothing for another field.
std::optional<double> currencyAmount(const SelfPlayer& self, std::string_view field);

// The ammo the shop offers to sell, in the order it lists them.
inline constexpr long long AMMO_ITEMS[] = {50001008, 50001009, 50001010, 50001011, 50001012};

}  // namespace ozu
