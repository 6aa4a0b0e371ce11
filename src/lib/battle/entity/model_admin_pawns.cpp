// The world's operations that reach into the pawn components.
#include "lib/battle/component/auro.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/entity/component_factory.h"
#include "lib/battle/entity/model_admin.h"
#include "lib/battle/utils/utils.h"

namespace battle {

// Side 1 is created in full before side 2. A model's saved state is looked up by its address; one
// with no entry passes null to newPawn.
void model_admin::setupPawnEntities() {
    for (int side = 1; side <= 2; ++side) {
        auto& list = side == 1 ? c.pawn_entity_1 : c.pawn_entity_2;
        for (const auto& model : pawns[side]) {
            auto it = pawn_state_map.find(model.get());
            pawn_ptr p = newPawn(model, side, it == pawn_state_map.end() ? nullptr : &it->second);
            const int id = p->pawn_id;
            if (side == 1 && p->pawnType() == enums::pawn_type::partner) d.display_pawns.push_back(id);
            d.mp_protect_pawns[id] = mp_protect_team[side];
            // Engages the optional with an empty list in the world's memory.
            c.ground_unit[id].emplace(c.mem);
            list.push_back(id);
            c.grid[id] = cell{to_int(model->pos_x), to_int(model->pos_y)};
        }
    }
}

void model_admin::loadSystemAuros() {
    for (const auto& a : auros) {
        lib::joinAuro(*this, make_auro(*this, -1, 1, a.id, a.level));
        c.auro_count += 1;
    }
}

// Handles side 1's survivors only, last to first, over a copy, so the indices hold if a call below
// changes the living list.
void model_admin::todoAfterCombat() {
    const auto alive = c.alive_pawn_1;
    for (size_t k = alive.size(); k-- > 0;) {
        const int id = alive[k];
        auto& p = *c.pawn_entity[id];
        auto& buffs = c.buff[id];
        // Removing one buff may take others along, hence the second bound check: if the list
        // shrinks from 3 to 1 at index 2, index 1 is skipped and index 0 still handled.
        for (size_t i = buffs.size(); i-- > 0;)
            if (i < buffs.size()) lib::modifyBuffRemove(*this, buffs[i], i);
        if (p.pawnType() != enums::pawn_type::summon) {
            const double rehp = p.getAttr(enums::attr::REHP);
            if (rehp > 0) lib::modifyHp(*this, id, id, rehp, enums::num(enums::FLOAT_TEXT_VIEW::GREEN));
            const double remp = p.getAttr(enums::attr::REMP);
            // Takes the new total, then the gain: 40 MP with 10 REMP passes 50 and 10.
            if (remp > 0) lib::modifyMPState(*this, id, c.mp[id] + remp, remp);
        }
        // Summons get this part too. It tests that recover_percent is set, not that it is above
        // zero.
        if (!p.skill_manage_map.empty() && p.recover_percent) {
            for (auto& e : p.skill_manage_map) {
                if (!e.live) continue;
                // A harm_sum of 200 at 0.5 heals 100; the resets below keep the same harm from
                // healing twice.
                lib::modifyHp(*this, id, id, e.harm_sum * *p.recover_percent,
                              enums::num(enums::FLOAT_TEXT_VIEW::GREEN));
                e.live = false;
                e.casts_left = 0;
                e.harm_sum = 0;
            }
        }
    }
}

// Searches the living pawns only, so a summon whose master has left that list yields nullopt.
std::optional<int> model_admin::getMaterPawn(int pawn_id) const {
    for (int id : c.alive_pawn) {
        const auto& summons = c.pawn_entity[id]->summonPawns;
        if (!summons) continue;
        for (const auto& s : *summons)
            if (s && s->pawn_id == pawn_id) return id;
    }
    return std::nullopt;
}

}  // namespace battle
