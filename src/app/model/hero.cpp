#include "app/model/hero.h"

#include "lib/battle/config/enums.h"

namespace ozu {

Hero::Hero(const battle::battle_tables& tables, const nlohmann::json& params)
    : pawn_(std::make_unique<battle::pawn_model>(tables, params)) {
    if (params.is_object()) {
        if (auto it = params.find("exp"); it != params.end() && it->is_number()) exp_ = it->get<double>();
        if (auto it = params.find("hero_class"); it != params.end() && it->is_number_integer())
            heroClass_ = it->get<int>();
    }
}

double Hero::getHP() const {
    return pawn_->getAttr(battle::enums::attr::HP);
}

}  // namespace ozu
