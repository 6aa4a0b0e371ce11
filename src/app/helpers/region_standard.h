#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/model/hero.h"
#include "app/model/pet.h"

namespace ozu {

class HeroTable;
class ItemTable;

// Heroes and pets of a cross-region fight all stand at one standard, whoever owns them: the level
// and colour of the region settings, fixed skill levels, every equipment slot but (for a record
// that cannot awaken) the first filled, enchantments at their equipment's highest star, no
// practice. The lists are brought to it in place.
void formatRegionArenaHerosAwake(std::vector<HeroPtr>& heroes);
void formatRegionArenaPetsAwake(std::vector<std::shared_ptr<Pet>>& pets);
// The same standard on the records as they stand: nothing rebuilt, no table id changed. An
// awakened record takes the first row; one about to awaken the second row's skills with every slot
// filled; any other the second row.
void formatRegionArenaHeros(std::vector<HeroPtr>& heroes);
void formatRegionArenaPets(std::vector<std::shared_ptr<Pet>>& pets);

// What the standard reads: the region settings (a missing one keeps the record's own value) and
// the tables for the equipment of a colour.
struct RegionStandard {
    std::optional<long long> color, level;
    const HeroTable* heroes = nullptr;
    const ItemTable* items = nullptr;
};
RegionStandard regionStandard();
void formatRegionArenaHerosAwake(std::vector<HeroPtr>& heroes, const RegionStandard& standard);
void formatRegionArenaPetsAwake(std::vector<std::shared_ptr<Pet>>& pets, const RegionStandard& standard);
void formatRegionArenaHeros(std::vector<HeroPtr>& heroes, const RegionStandard& standard);
void formatRegionArenaPets(std::vector<std::shared_ptr<Pet>>& pets, const RegionStandard& standard);

}  // namespace ozu
