#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "lib/battle/utils/random.h"

namespace ozu {

// Where a stage's fight shows an item falling: a monster group (1 to 3) and a monster in it.
struct DropSlot {
    int group = 0;
    int monster = 0;
    // The item is one of the stage's shown boss items: it falls from the boss at the group's end.
    bool boss = false;
};

// What the choice of a drop's slot reads of a stage and its fight.
struct DropStage {
    int64_t battleId = 0;
    // Monsters per group of the fight; an empty group ends the fight.
    std::array<std::size_t, 3> groups{};
    // The groups' drop weights; empty when the fight has no row.
    std::vector<double> weights;
    std::vector<double> itemDisplay;
    // The boss entries the stage shows (none: no item counts as a boss item).
    std::size_t bossShown = 0;
};

// Every fight's groups drop by the same weights: the first two alike, the last one half as often.
std::vector<double> dropGroupWeights();

// The stage's shown boss items go to (the last group holding monsters, the boss entries' count);
// any other item to a group drawn by weight (a draw past the last group falls back to it) and a
// monster of it drawn evenly. Nothing when the fight has no monsters or no weights; the latter is
// logged, as it is a fault of the data.
std::optional<DropSlot> pickDropSlot(const DropStage& stage, int64_t itemId, battle::Random& random);

}  // namespace ozu
