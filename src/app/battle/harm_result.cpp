/*
 * Walks both sides' id lists of a finished battle and gathers each pawn's model data, death flag
 * and harm into JSON.
 */
#include "app/battle/harm_result.h"

#include "lib/battle/component/pawn.h"
#include "lib/battle/entity/model_admin.h"

namespace ozu {

nlohmann::json setHarmResult(const battle::model_admin& world) {
    nlohmann::json result = nlohmann::json::array();
    for (const battle::id_list* side : {&world.c.pawn_entity_1, &world.c.pawn_entity_2}) {
        nlohmann::json list = nlohmann::json::array();
        for (int id : *side) {
            const auto& pawn = world.c.pawn_entity[id];
            if (!pawn || pawn->pawnType() == battle::enums::pawn_type::summon) continue;
            const battle::pawn_model& model = *world.model_of(id);
            // An id beyond the harm column counts as 0: with five entries, id 4 reads its value
            // and id 5 gives 0.
            const double harm = static_cast<std::size_t>(id) < world.o.harm.size() ? world.o.harm[id] : 0;
            list.push_back({{"hero", model.getTableID()},
                            {"color", model.getColor()},
                            {"star", model.getStar()},
                            {"level", model.getLevel()},
                            {"isDead", world.c.hp[id] <= 0},
                            {"harm", harm}});
        }
        // A side without pawns still adds its empty list, so index 0 stays the own side and 1 the
        // enemy.
        result.push_back(std::move(list));
    }
    return result;
}

}  // namespace ozu
