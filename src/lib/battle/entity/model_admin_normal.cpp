/*
 * Fills the battle world for each mode: which pawns enter, on which cell, and when the next group
 * comes. List 1 holds team 1 and the enemy lists start at 2. A pawn is created first, then given
 * its cell, facing and heading, and set up and loaded last. The wave worlds rebuild team 2 from
 * now_wave_ in nextWaveAction, while the summon world queues its waves at the start as timer
 * commands.
 */
#include "lib/battle/entity/model_admin_normal.h"

#include <algorithm>

#include "lib/battle/component/pawn.h"
#include "lib/battle/component/state_manager.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/utils/id_lists.h"
#include "lib/battle/utils/utils.h"

namespace battle {

namespace {

// Facing and heading are set apart: direction is the sign of x, and head_col is the column to make
// for in the pawn's own row. Callers pair facing right with column 10 and facing left with column
// 7.
void place(model_admin& w, int id, cell at, int direction, int head_col) {
    w.c.pos_x[id] = grid::grid_x(at.i);
    w.c.pos_y[id] = grid::grid_y(at.j);
    w.c.grid[id] = at;
    w.c.direction_x[id] = direction;
    const cell head{head_col, at.j};
    w.c.head_for_grid[id] = head;
    w.c.head_for_pos[id] = point{grid::grid_x(head.i), grid::grid_y(head.j)};
}

}  // namespace

model_admin_normal::model_admin_normal(tables_ptr tables, model_lists pawns, pawn_states states,
                                       const nlohmann::json& params, world_arena* arena)
    : model_admin(std::move(tables), std::move(pawns), std::move(states), params, arena) {
    // Indexed by team number, so entry 0 is only filler.
    mp_protect_team = {0, 1, 0};
}

void model_admin_normal::initComponent() {
    model_admin::initComponent();
    now_wave_ = 1;
    total_wave_ = 0;
    // Counting stops at the first empty list: with lists 2 and 3 filled, 4 empty and 5 filled,
    // there are two waves.
    for (size_t k = 2; k < pawns.size() && !pawns[k].empty(); ++k) ++total_wave_;
}

void model_admin_normal::sortPawn() {
    // The sort is stable, so pawns of equal skill distance keep the order they were given in.
    std::stable_sort(pawns[1].begin(), pawns[1].end(), [](const model_ptr& a, const model_ptr& b) {
        return a->skillDistance() < b->skillDistance();
    });
}

void model_admin_normal::placeTeam1(int id, int slot) {
    place(*this, id, getPawnInitPos(slot, 1), 1, 10);
}

void model_admin_normal::placeTeam2(int id, int slot, bool use_preset) {
    // A preset cell outside the field is pulled to its edge, so column -12 becomes -8, while a
    // slot's start cell is taken unclamped.
    const cell at = use_preset ? gridCheck(c.grid[id].i, c.grid[id].j) : getPawnInitPos(slot, 2);
    place(*this, id, at, -1, 7);
}

void model_admin_normal::setupPosition() {
    for (size_t k = 0; k < c.pawn_entity_1.size(); ++k)
        placeTeam1(c.pawn_entity_1[k], static_cast<int>(k + 1));
    for (size_t k = 0; k < c.pawn_entity_2.size(); ++k) {
        const int id = c.pawn_entity_2[k];
        placeTeam2(id, static_cast<int>(k + 1), c.grid[id].i > 0);
    }
}

// now_wave_ must already name the new wave. The frame counter returns to 0 and the old queues are
// emptied before new pawns are made, so that nothing queued in the last wave reaches them.
void model_admin_normal::nextWaveAction() {
    count = 0;
    initNextWaveComponent();
    setupNextWavePawnEntities();
    setupNextWavePosition();
    setupNextWaveComponent();
    loadNextWaveAnimModel();
}

void model_admin_normal::initNextWaveComponent() {
    c.grid_engaged = grid::grid_engaged();
    c.logic_command_flag.clear();
    for (auto& g : c.ground_unit) g.reset();
    q.timer_command_queue.clear();
    q.logic_command_queue.clear();
    model_admin::clearQueue();
}

void model_admin_normal::setupNextWavePawnEntities() {
    c.pawn_entity_2.clear();
    wave_pawns_.clear();
    // Wave n sits in list n + 1, so wave 1 reads pawns[2]. Past the last list the wave is simply
    // empty, since both id lists were cleared above.
    const size_t list = static_cast<size_t>(now_wave_) + 1;
    if (list >= pawns.size()) return;
    for (const auto& model : pawns[list]) {
        auto it = pawn_state_map.find(model.get());
        pawn_ptr p = newPawn(model, 2, it == pawn_state_map.end() ? nullptr : &it->second);
        const int id = p->pawn_id;
        d.mp_protect_pawns[id] = mp_protect_team[2];
        c.pawn_entity_2.push_back(id);
        // Only the wished cell is stored here; setupNextWavePosition reads it and takes column 0
        // to mean no preset.
        c.grid[id] = cell{to_int(model->pos_x), to_int(model->pos_y)};
        wave_pawns_.push_back(id);
    }
}

void model_admin_normal::setupNextWavePosition() {
    // Heroes go to the start cell of their pawn id, whatever their place in the list.
    for (int id : c.alive_pawn_1) placeTeam1(id, id);
    for (size_t k = 0; k < c.pawn_entity_2.size(); ++k) {
        const int id = c.pawn_entity_2[k];
        placeTeam2(id, static_cast<int>(k + 1), c.grid[id].i != 0);
    }
}

void model_admin_normal::setupNextWaveComponent() {
    for (int id : wave_pawns_) lib::setupPawn(*this, id);
    // Looping over a copy keeps the iteration valid if a reset changes the living list.
    const auto heroes = c.alive_pawn_1;
    for (int id : heroes) {
        auto& p = *c.pawn_entity[id];
        if (p.pawnType() != enums::pawn_type::summon) p.resetNextWaveComponent();
    }
    state_mgr->reset();
}

void model_admin_normal::loadNextWaveAnimModel() {
    for (int id : wave_pawns_) lib::loadAnimModel(*this, id);
}

void model_admin_normal::cleanCurrentTarget() {
    // Ids run from 1, and the first empty entity marks the end of those in use.
    for (size_t id = 1; id < c.current_target.size() && id < c.pawn_entity.size() && c.pawn_entity[id]; ++id)
        c.current_target[id] = 0;
}

// The pawn leaves only the living lists. Its entity and its place in pawn_entity_1 or
// pawn_entity_2 stay, so its id can still be looked up.
void model_admin_normal::clearPawn(int pawn_id) {
    c.hp[pawn_id] = 0;
    c.mp[pawn_id] = 0;
    remove_last(c.alive_pawn, pawn_id);
    remove_last(d.team_type[pawn_id] == 1 ? c.alive_pawn_1 : c.alive_pawn_2, pawn_id);
    remove_last(c.original_alive_pawn_1, pawn_id);
    remove_last(c.original_alive_pawn_2, pawn_id);
}

model_admin_guild::model_admin_guild(tables_ptr tables, model_lists pawns, pawn_states states,
                                     const nlohmann::json& params, world_arena* arena)
    : model_admin_normal(std::move(tables), std::move(pawns), std::move(states), params, arena) {
    // Without a numeric index the guild battle starts at wave 1.
    if (params.is_object() && params.contains("index") && params["index"].is_number())
        init_wave = to_int(params["index"].get<double>());
}

void model_admin_guild::initComponent() {
    model_admin_normal::initComponent();
    // Must follow the base call, which sets now_wave_ to 1.
    now_wave_ = init_wave;
}

void model_admin_guild::setupPawnEntities() {
    for (int side = 1; side <= 2; ++side) {
        // Team 2 gets the starting wave alone: init_wave 3 reads pawns[4], and waves 1 and 2 are
        // skipped. A list past the end leaves that side empty.
        const size_t list = side == 1 ? 1 : static_cast<size_t>(init_wave) + 1;
        if (list >= pawns.size()) continue;
        auto& entities = side == 1 ? c.pawn_entity_1 : c.pawn_entity_2;
        for (const auto& model : pawns[list]) {
            auto it = pawn_state_map.find(model.get());
            pawn_ptr p = newPawn(model, side, it == pawn_state_map.end() ? nullptr : &it->second);
            const int id = p->pawn_id;
            if (side == 1) d.display_pawns.push_back(id);
            d.mp_protect_pawns[id] = mp_protect_team[side];
            c.ground_unit[id].emplace(c.mem);
            entities.push_back(id);
            c.grid[id] = cell{to_int(model->pos_x), to_int(model->pos_y)};
        }
    }
}

void model_admin_guild::nextWaveAction() {
    // The frame counter is not reset: 2700 frames cover the whole guild battle.
    initNextWaveComponent();
    setupNextWavePawnEntities();
    setupNextWavePosition();
    setupNextWaveComponent();
    loadNextWaveAnimModel();
}

void model_admin_start::setupPosition() {
    // Slots are counted from 1 along the living list, not by pawn id.
    const auto team1 = c.alive_pawn_1;
    for (size_t k = 0; k < team1.size(); ++k)
        place(*this, team1[k], getPawnInitPos(static_cast<int>(k + 1), 1), 1, 10);
    const auto team2 = c.alive_pawn_2;
    for (size_t k = 0; k < team2.size(); ++k) {
        const int id = team2[k];
        const cell at = c.grid[id].i != 0 ? gridCheck(c.grid[id].i, c.grid[id].j)
                                          : getPawnInitPos(static_cast<int>(k + 1), 2);
        place(*this, id, at, -1, 7);
    }
}

int model_admin_start::addMonster(int monster_id, int col, int row) {
    auto model = std::make_shared<monster_model>(tables(), monster_id);
    model->pos_x = col;
    model->pos_y = row;
    pawn_ptr p = newPawn(model, 2, nullptr);
    const int id = p->pawn_id;
    d.mp_protect_pawns[id] = mp_protect_team[2];
    c.ground_unit[id].emplace(c.mem);
    c.pawn_entity_2.push_back(id);
    // Column 0 and below stand left of the screen: no clamping to the field.
    const cell at{col, row};
    c.grid[id] = at;
    c.pos_x[id] = grid::grid_x(at.i);
    c.pos_y[id] = grid::grid_y(at.j);
    c.direction_x[id] = 0;
    const cell head{7, row};
    c.head_for_grid[id] = head;
    c.head_for_pos[id] = point{grid::grid_x(head.i), grid::grid_y(head.j)};
    c.current_target[id] = 1;
    lib::setupPawn(*this, id);
    lib::loadAnimModel(*this, id);
    return id;
}

model_admin_summon::model_admin_summon(tables_ptr tables, model_lists pawns, pawn_states states,
                                       const nlohmann::json& params, model_ptr boss)
    : model_admin(std::move(tables), std::move(pawns), std::move(states), params),
      boss_pawn(std::move(boss)) {
    // A null boss is refused here because setupBossPawnEntities uses it without a test, and the
    // reads below need both keys to exist.
    if (!params.is_object() || !params.contains("summon_waves") || !params.contains("summon_interval") ||
        !boss_pawn)
        throw battle_error("summon world needs summon_waves, summon_interval and a boss");
    summon_waves = to_int(params["summon_waves"].get<double>());
    summon_interval = to_int(params["summon_interval"].get<double>());
}

void model_admin_summon::setupPosition() {
    for (size_t k = 0; k < c.pawn_entity_1.size(); ++k)
        place(*this, c.pawn_entity_1[k], getPawnInitPos(static_cast<int>(k + 1), 1), 1, 10);
    for (size_t k = 0; k < c.pawn_entity_2.size(); ++k) {
        const int id = c.pawn_entity_2[k];
        const cell at = c.grid[id].i > 0 ? gridCheck(c.grid[id].i, c.grid[id].j)
                                         : getPawnInitPos(static_cast<int>(k + 1), 2);
        place(*this, id, at, -1, 7);
    }
}

void model_admin_summon::setupInitCommand() {
    model_admin::setupInitCommand();
    setupBossPawnEntities();
    // With 3 waves, an interval of 300 and count at 0, the timers are set for frames 300, 600 and
    // 900, with waves 1 and 3 from the left and wave 2 from the right.
    for (int i = 1; i <= summon_waves; ++i) {
        const int side = i % 2 == 1 ? 1 : -1;
        addTimerCommand(count + i * summon_interval, [this, side] {
            setupSummonPawnEntities(side);
            // Runs after the newcomers are in, so that they are part of the world when the
            // attributes are modified.
            if (c.auro_count > 0) lib::modifyAuroAttr(*this);
        });
    }
}

// The boss gets its cell here and not through setupPosition. Its heading is its own cell, so it
// has nowhere else to make for, and that cell is marked as engaged, which place() does not do.
void model_admin_summon::setupBossPawnEntities() {
    auto it = pawn_state_map.find(boss_pawn.get());
    pawn_ptr p = newPawn(boss_pawn, 1, it == pawn_state_map.end() ? nullptr : &it->second);
    const int id = p->pawn_id;
    d.mp_protect_pawns[id] = mp_protect_team[1];
    c.pawn_entity_1.push_back(id);
    const cell at{6, 5};
    c.grid[id] = at;
    c.pos_x[id] = grid::grid_x(at.i);
    c.pos_y[id] = grid::grid_y(at.j);
    c.direction_x[id] = 1;
    c.head_for_grid[id] = at;
    c.head_for_pos[id] = point{c.pos_x[id], c.pos_y[id]};
    c.grid_engaged.set(at, id);
    lib::setupPawn(*this, id);
    lib::loadAnimModel(*this, id);
}

// Each timer builds fresh pawns from the same models in pawns[2], all on team 2. The side only
// picks the entrance: -1 uses the right-hand start cells, 1 the left-hand ones that team 1 starts
// from.
void model_admin_summon::setupSummonPawnEntities(int side) {
    if (pawns.size() < 3) return;
    std::vector<int> made;
    int slot = 0;
    for (const auto& model : pawns[2]) {
        ++slot;
        auto it = pawn_state_map.find(model.get());
        pawn_ptr p = newPawn(model, 2, it == pawn_state_map.end() ? nullptr : &it->second);
        const int id = p->pawn_id;
        d.mp_protect_pawns[id] = mp_protect_team[2];
        c.pawn_entity_2.push_back(id);
        if (side == -1)
            place(*this, id, getPawnInitPos(slot, 2), -1, 7);
        else
            place(*this, id, getPawnInitPos(slot, 1), 1, 10);
        made.push_back(id);
    }
    for (int id : made) {
        lib::setupPawn(*this, id);
        lib::loadAnimModel(*this, id);
    }
}

bool model_admin_summon::isBattleEnd() const {
    if (!c.waiting_pawn.empty()) return false;
    // One survivor on team 1 already ends the battle; the list need not be empty.
    if (c.original_alive_pawn_1.size() <= 1) return true;
    if (count >= consts::game_loops) return true;
    // An empty enemy side counts only once the last timer is due: with 3 waves every 300 frames, a
    // field cleared at frame 450 plays on to 900 at least.
    return count >= summon_waves * summon_interval && c.original_alive_pawn_2.empty();
}

}  // namespace battle
