#pragma once

namespace ozu {

// The icons of the two currencies, on prices, counts and item cards alike.
inline constexpr const char* MANA_ICON = "images/icon/eco/bullet_big.png";
inline constexpr const char* CRYSTAL_ICON = "images/icon/eco/coin_img.png";

}  // namespace ozu
