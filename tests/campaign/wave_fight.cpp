/*
 * Turns the rows of a battle into enemy models and plays a prepared world through its waves to a
 * result. The two functions do not call each other. The fight changes the caller's world in place,
 * so after a won or lost run it stands at the last wave fought.
 */
#include "campaign/wave_fight.h"

#include <algorithm>
#include <memory>

#include "lib/battle/component/pawn.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/utils/id_snapshot.h"

namespace ozu::test {

battle::model_lists enemyWaves(const battle::battle_tables& tables, const BattleTable& battles,
                               int64_t fight) {
    battle::model_lists lists;
    const auto& waves = *battles.monsters(fight);
    const auto& cells = *battles.coordinates(fight);
    // Filling stops at the first empty wave, so a filled wave behind an empty one is left out.
    for (int w = 0; w < 3 && !waves[w].empty(); ++w) {
        lists.emplace_back();
        if (battles.usesListedCells(fight)) {
            // Monster k stands on cell k of the same wave, so both lists must keep the same order.
            for (size_t k = 0; k < waves[w].size(); ++k) {
                auto m = std::make_shared<battle::monster_model>(tables, static_cast<int>(waves[w][k]));
                m->pos_x = cells[w][k][0];
                m->pos_y = cells[w][k][1];
                lists.back().push_back(m);
            }
        } else {
            // waveByDistance takes waves counted from 1, while w counts from 0.
            for (int id : battles.waveByDistance(fight, w + 1, tables.hero)) {
                lists.back().push_back(std::make_shared<battle::monster_model>(tables, id));
            }
        }
    }
    return lists;
}

WaveFight fightWaveAfterWave(battle::model_admin_normal& world, int frameLimit) {
    WaveFight out;
    for (;;) {
        int frames = 0;
        while (!world.isBattleEnd() && frames <= frameLimit) {
            world.mp_protect.value_or(0) > 0 ? world.mpLoop() : world.loop();
            ++frames;
        }
        out.wave = world.now_wave();
        out.longest = std::max(out.longest, frames);
        out.total += frames;
        out.heroesFell = world.c.original_alive_pawn_1.empty();
        // Fallen heroes are looked at first, so a wave that empties both sides counts as lost.
        if (out.heroesFell || !world.c.original_alive_pawn_2.empty()) return out;
        if (world.now_wave() >= world.total_wave()) {
            out.won = true;
            return out;
        }
        world.todoAfterCombat();
        for (int id : battle::id_snapshot(world.c.alive_pawn_1)) {
            if (world.c.pawn_entity[id]->pawnType() == battle::enums::pawn_type::summon) world.clearPawn(id);
        }
        // The number moves on before nextWaveAction, and out.wave was taken before that, so it
        // names the wave just fought.
        world.set_now_wave(world.now_wave() + 1);
        world.nextWaveAction();
    }
}

}  // namespace ozu::test
