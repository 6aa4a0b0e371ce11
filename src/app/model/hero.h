#pragma once

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "lib/battle/model/pawn_model.h"

namespace ozu {

// The least record of an owned hero that the picture builders read: star, level, quality and the
// attributes the battle library's pawn model computes. The hero model takes its place later.
class Hero {
public:
    // `params` is the hero's record as the battle library reads it (table_id, star, color, lev,
    // partner_id, equipment...), with "exp" and "hero_class" when the data carries them. A record
    // the battle library cannot read throws its battle_error.
    Hero(const battle::battle_tables& tables, const nlohmann::json& params);

    int getTableID() const { return pawn_->getTableID(); }
    // The server's id of the owned hero.
    std::optional<int> getID() const { return pawn_->heroID(); }
    double getStar() const { return pawn_->getStar(); }
    double getLevel() const { return pawn_->getLevel(); }
    double getColor() const { return pawn_->getColor(); }
    double getExp() const { return exp_; }
    int getModelID() const { return pawn_->getModelID(); }
    // By the battle library's attribute ids.
    double getAttr(int battleAttr) const { return pawn_->getAttr(battleAttr); }
    double getHP() const;
    // No table gives a hero's class: only a record that carries one has it.
    std::optional<int> getHeroClass() const { return heroClass_; }

    const battle::pawn_model& pawn() const { return *pawn_; }

private:
    std::unique_ptr<battle::pawn_model> pawn_;
    double exp_ = 0;
    std::optional<int> heroClass_;
};

}  // namespace ozu
