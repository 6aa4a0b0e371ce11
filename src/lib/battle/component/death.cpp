#include "lib/battle/component/death.h"

#include <algorithm>
#include <span>

#include "lib/battle/component/pawn.h"
#include "lib/battle/entity/model_admin.h"
#include "lib/battle/utils/id_lists.h"
#include "lib/battle/utils/utils.h"

namespace battle {

namespace {

void removeAllBuffs(model_admin& w, int id) {
    while (!w.c.buff[id].empty()) {
        const size_t last = w.c.buff[id].size() - 1;
        lib::modifyBuffRemove(w, w.c.buff[id][last], last);
    }
}

// A pawn that leaves the battle gives up every cell it claims, the one it heads for as
// well as the one it stands on; a claim left behind would block that cell for good.
void releaseCells(model_admin& w, int id) {
    for (int col = grid::min_col; col <= grid::max_col; ++col)
        for (int row = 1; row <= grid::row_count; ++row)
            if (w.c.grid_engaged.at(col, row) == id) w.c.grid_engaged.at(col, row) = -1;
}

void withdrawAuros(model_admin& w, pawn& p) {
    if (p.auros.empty()) return;
    for (const auto& a : p.auros) lib::removeAuro(w, a);
    lib::modifyAuroAttr(w);
}

}  // namespace

death::death(model_admin& world, int id, behavior_ptr b, int reborn)
    : pawn_id(id), behavior(std::move(b)), is_reborn(reborn), w_(world) {}

void death::notify() {
    // Only a pawn in play dies; a second notice for the same death changes nothing.
    if (!contains(w_.c.alive_pawn, pawn_id)) return;
    const auto keep = shared_from_this();  // a state added while dying may replace this component
    if (behavior->behavior_id == enums::behavior::apply_buff_skill) {
        skillBeforeDeath();
    } else if (behavior->behavior_id == enums::behavior::apply_hp_incr__self_die) {
        rebirth();
    }
}

void death::skillBeforeDeath() {
    auto& c = w_.c;
    const int id = pawn_id;
    pawn& p = *c.pawn_entity[id];
    releaseCells(w_, id);
    c.mp[id] = 0;
    removeAllBuffs(w_, id);
    withdrawAuros(w_, p);
    c.creating_unit[id] = enums::creating_unit::none;
    w_.state_mgr->notify("lib.modifyPawnDeath", id);
    w_.addLogicCommand("update_target");
    if (p.line_pawn > 0) {
        const int other = p.line_pawn;
        lib::removeBuffByTableID(w_, other, p.line_buff);
        c.pawn_entity[other]->line_pawn = 0;
        p.line_pawn = 0;
        lib::modifyLineDelete(w_, id);
    }
    for (auto* list : {&c.alive_pawn, &c.alive_pawn_1, &c.alive_pawn_2, &c.original_alive_pawn_1,
                       &c.original_alive_pawn_2}) {
        erase(*list, id);
    }
    behavior->notify();
    w_.emit(enums::state_modify::die, id, 1);
}

void death::rebirth() {
    auto& c = w_.c;
    const int id = pawn_id;
    pawn& p = *c.pawn_entity[id];
    c.creating_unit[id] = enums::creating_unit::none;
    w_.state_mgr->notify("lib.modifyPawnDeath", id);
    w_.addLogicCommand("update_target");
    erase(c.alive_pawn, id);
    erase(c.alive_pawn_1, id);
    erase(c.alive_pawn_2, id);
    const int side = contains(c.original_alive_pawn_2, id) ? 2 : 1;
    removeAllBuffs(w_, id);
    w_.d.team_type[id] = side;
    if (is_reborn == 0) {
        c.waiting_pawn.push_back(id);
        behavior->notify();
        is_reborn = 1;
        return;
    }
    erase(c.original_alive_pawn_1, id);
    erase(c.original_alive_pawn_2, id);
    c.mp[id] = 0;
    w_.emit(enums::state_modify::die, id, 0);
    withdrawAuros(w_, p);
    releaseCells(w_, id);
}

}  // namespace battle
