#pragma once

#include <array>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/battle/utils/random.h"

namespace battle {
class pawn_model;
}

namespace ozu {

// Which monster of which wave drops which item and how much mana: the items the server decided
// for the fight are spread over the monsters, and the stage's mana is split so that later
// monsters give a little more and the shares add up to the stage's mana exactly.
struct DropPlan {
    using Model = const battle::pawn_model*;
    // Per wave (index 0 is wave 1): a monster's item ids, one entry per unit.
    std::array<std::map<Model, std::vector<int>>, 3> items;
    std::array<std::map<Model, int>, 3> mana;

    struct Inputs {
        // The monsters of each wave in the battle row's order; an empty wave ends the battle.
        std::array<std::vector<Model>, 3> waves;
        // {item_id, item_num} entries.
        nlohmann::json items = nlohmann::json::array();
        // The campaign's shown items go to the last monster when it shows boss entries at all.
        std::vector<double> itemDisplay;
        std::size_t bossShown = 0;
        int mana = 0;
    };
    static DropPlan make(const Inputs& in, battle::Random& random);
};

}  // namespace ozu
