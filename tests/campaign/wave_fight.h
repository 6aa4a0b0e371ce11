#pragma once

#include <cstdint>

#include "app/tables/battle_table.h"
#include "lib/battle/entity/model_admin_normal.h"
#include "lib/battle/tables/battle_tables.h"

namespace ozu::test {

// The enemy groups of a battle as the battle entry builds them: listed cells for is_npc 0, else
// ordered by attack distance and placed automatically.
battle::model_lists enemyWaves(const battle::battle_tables& tables, const BattleTable& battles,
                               int64_t fight);

struct WaveFight {
    bool won = false;
    bool heroesFell = false;  // else, when not won, the time ran out
    int wave = 0;             // the wave the fight ended in
    int longest = 0;          // frames of the longest wave
    int total = 0;            // frames of every wave fought
};

// Fights a set-up world wave after wave as the stage world does, each wave up to `frameLimit`
// frames, until a wave is lost or the last one falls.
WaveFight fightWaveAfterWave(battle::model_admin_normal& world, int frameLimit);

}  // namespace ozu::test
