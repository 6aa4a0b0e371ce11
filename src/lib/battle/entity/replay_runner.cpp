#include "lib/battle/entity/replay_runner.h"

#include <algorithm>

#include "lib/battle/component/pawn.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/entity/model_admin_output.h"

namespace battle {

std::string replay_report(const tables_ptr& tables, std::string_view text, const std::string& name) {
    const auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) throw battle_error(name + " is not valid JSON");
    // Read where it lies: a copy of a deeply nested document would recurse past the stack.
    const auto wrapped = doc.is_object() ? doc.find("battle_report") : doc.end();
    model_admin_input w(tables, 1, wrapped != doc.end() ? *wrapped : doc);
    w.setupEntities();
    while (!w.isBattleEnd()) {
        w.loop();
        w.q.view_command_queue.clear();
    }
    nlohmann::json pawns = nlohmann::json::array();
    for (int id = 1; id < w.c.max_pawn_entity; ++id) {
        const auto& p = *w.c.pawn_entity[id];
        pawns.push_back(
            {{"pawn_id", id},
             {"table_id", w.model_of(id)->getTableID()},
             {"team_type", p.team_type},
             {"hp", w.c.hp[id]},
             {"mp", w.c.mp[id]},
             {"pos_x", w.c.pos_x[id]},
             {"pos_y", w.c.pos_y[id]},
             {"harm", w.o.harm[id]},
             {"kill", w.o.kill[id]},
             {"alive", std::find(w.c.alive_pawn.begin(), w.c.alive_pawn.end(), id) != w.c.alive_pawn.end()}});
    }
    return nlohmann::json{{"frames", w.count}, {"pawns", pawns}}.dump();
}

}  // namespace battle
