/*
 * Maps a hero's quality, class, rarity and type to the colours and picture file names used to show
 * it, and gives the order of two heroes in a list. The four quality functions all go through
 * band(), whose result indexes a four-entry table in each. The three star functions differ only in
 * the column they pass to starIcon(). Nothing here keeps state, and the returned names are views
 * of string literals, so a caller may hold them for as long as it likes.
 */
#include "app/pictures/hero_look.h"

#include "app/model/hero.h"

namespace ozu {
namespace {

int band(double quality) {
    if (quality < 2) return 0;
    if (quality < 4) return 1;
    if (quality < 7) return 2;
    return 3;
}

}  // namespace

std::string_view getBackColor(double quality) {
    static constexpr std::string_view NAMES[] = {"white", "green", "blue", "purple"};
    return NAMES[band(quality)];
}

std::string_view getBackColorUpper(double quality) {
    static constexpr std::string_view NAMES[] = {"WHITE", "GREEN", "BLUE", "PURPLE"};
    return NAMES[band(quality)];
}

Rgba getColorByJinjie(double quality) {
    static constexpr Rgba COLORS[] = {color::WHITE_2, color::GREEN, color::BLUE, color::PURPLE};
    return COLORS[band(quality)];
}

// A quality of 5.5 is in band 2 and gives 4. A quality below 1 still gives 1, because band 0 has
// no lower limit.
int getBorderColor(double quality) {
    static constexpr int BORDERS[] = {1, 2, 4, 7};
    return BORDERS[band(quality)];
}

std::string_view heroClassMiddleIconName(HeroClass heroClass) {
    switch (heroClass) {
        case HeroClass::WATER:
            return "water_class_hero_middle_icon.png";
        case HeroClass::WIND:
            return "wind_class_hero_middle_icon.png";
        case HeroClass::FIRE:
            return "fire_class_hero_middle_icon.png";
        case HeroClass::GOD:
            return "god_class_hero_middle_icon.png";
        case HeroClass::DEVIL:
            return "devil_class_hero_middle_icon.png";
        // NONE leaves the switch and ends at the empty view below, so callers have to expect an
        // empty name.
        case HeroClass::NONE:
            break;
    }
    return {};
}

std::string_view heroClassBigIconName(HeroClass heroClass) {
    switch (heroClass) {
        case HeroClass::WATER:
            return "water_class_hero_big_icon.png";
        case HeroClass::WIND:
            return "wind_class_hero_big_icon.png";
        case HeroClass::FIRE:
            return "fire_class_hero_big_icon.png";
        case HeroClass::GOD:
            return "god_class_hero_big_icon.png";
        case HeroClass::DEVIL:
            return "devil_class_hero_big_icon.png";
        case HeroClass::NONE:
            break;
    }
    return {};
}

namespace {

// The blue rarity takes the yellow pictures; purple is spelt as its member.
std::string_view rarityWord(HeroRarity rarity) {
    switch (rarity) {
        case HeroRarity::WHITE:
            return "white";
        case HeroRarity::BLUE:
            return "yellow";
        case HeroRarity::PURLE:
            return "purle";
    }
    return {};
}

// `size` is the column: 0 middle, 1 big, 2 evolve. It isn't checked, so only these three values
// may be passed.
std::string_view starIcon(HeroRarity rarity, int size) {
    static constexpr std::string_view NAMES[3][3] = {
        {"star_middle_icon_white.png", "star_big_icon_white.png", "star_evolve_icon_white.png"},
        {"star_middle_icon_yellow.png", "star_big_icon_yellow.png", "star_evolve_icon_yellow.png"},
        {"star_middle_icon_purle.png", "star_big_icon_purle.png", "star_evolve_icon_purle.png"}};
    // The word serves only as a test here: a rarity without one returns before it can index
    // outside the table.
    const std::string_view word = rarityWord(rarity);
    if (word.empty()) return {};
    // The rows rely on WHITE, BLUE and PURLE being numbered 1, 2 and 3; renumbering the enum would
    // pick wrong rows.
    return NAMES[static_cast<int>(rarity) - 1][size];
}

}  // namespace

std::string_view heroStarMiddleIconName(HeroRarity rarity) {
    return starIcon(rarity, 0);
}
std::string_view heroStarBigIconName(HeroRarity rarity) {
    return starIcon(rarity, 1);
}
std::string_view heroStarEvolveIconName(HeroRarity rarity) {
    return starIcon(rarity, 2);
}

std::string_view heroTypeIconName(HeroType type) {
    switch (type) {
        case HeroType::ATTACKER:
            return "hero_type_attacker.png";
        case HeroType::DEFENCER:
            return "hero_type_defencer.png";
        case HeroType::PHYSICAL:
            return "hero_type_physical.png";
        case HeroType::ASSISTANT:
            return "hero_type_assistant.png";
        default:
            break;
    }
    return {};
}

Rgba heroNameColor(HeroRarity rarity) {
    switch (rarity) {
        case HeroRarity::WHITE:
            return {255, 255, 255, 255};
        case HeroRarity::BLUE:
            return {255, 210, 0, 255};
        case HeroRarity::PURLE:
            return {242, 90, 220, 255};
    }
    return {0, 0, 0, 0};
}

// Each key decides only when all the keys before it are equal, so a hero with 5 stars at level 1
// comes before one with 4 stars at level 90.
bool heroSortFunc(const Hero& a, const Hero& b) {
    if (a.getStar() != b.getStar()) return a.getStar() > b.getStar();
    if (a.getLevel() != b.getLevel()) return a.getLevel() > b.getLevel();
    const auto ca = a.getHeroClass();
    const auto cb = b.getHeroClass();
    if (ca && cb && *ca != *cb) return *ca < *cb;
    if (a.getTableID() != b.getTableID()) return a.getTableID() > b.getTableID();
    if (a.getHP() != b.getHP()) return a.getHP() > b.getHP();
    // The last key is compared strictly, so a hero never comes before itself, as sorting requires.
    return a.getHeroID() < b.getHeroID();
}

}  // namespace ozu
