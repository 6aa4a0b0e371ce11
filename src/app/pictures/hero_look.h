#pragma once

#include <string>
#include <string_view>

#include "app/core/color.h"
#include "app/core/enums/hero_class.h"
#include "app/core/enums/hero_rarity.h"
#include "app/core/enums/hero_type.h"

namespace ozu {

class Hero;

// Colour bands of a hero's quality level: below 2 white, below 4 green, below 7 blue, else purple.
std::string_view getBackColor(double quality);
std::string_view getBackColorUpper(double quality);
Rgba getColorByJinjie(double quality);
// The lowest quality level of the band: 1, 2, 4 or 7.
int getBorderColor(double quality);

// Picture names; empty for a value without a picture.
std::string_view heroClassMiddleIconName(HeroClass heroClass);
std::string_view heroClassBigIconName(HeroClass heroClass);
std::string_view heroStarMiddleIconName(HeroRarity rarity);
std::string_view heroStarBigIconName(HeroRarity rarity);
std::string_view heroStarEvolveIconName(HeroRarity rarity);
std::string_view heroTypeIconName(HeroType type);
// Transparent black for a rarity without a colour.
Rgba heroNameColor(HeroRarity rarity);

// Whether `a` comes before `b`: more stars, higher level, lower class, higher table id, more HP,
// lower hero id. A class one of the two heroes lacks decides nothing; HP is read from the
// heroes' battle models (Hero::buildBattleModel).
bool heroSortFunc(const Hero& a, const Hero& b);

}  // namespace ozu
