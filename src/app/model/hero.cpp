#include "app/model/hero.h"

#include <algorithm>

#include "app/core/json_number.h"
#include "app/tables/partner_exp_table.h"
#include "engine/base/log.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/model/pawn_model.h"

namespace ozu {

void Hero::populate(const nlohmann::json& record) {
    if (!record.is_object()) return;
    record_ = record;
    if (auto v = readWholeField(record, "partner_id")) heroID_ = *v;
    if (auto v = readWholeField(record, "table_id")) tableID_ = *v;
    if (auto v = readWholeField(record, "player_id")) playerID_ = *v;
    if (auto v = readWholeField(record, "star")) star_ = static_cast<int>(*v);
    if (auto v = readWholeField(record, "lev")) lev_ = static_cast<int>(*v);
    if (auto v = readWholeField(record, "color")) color_ = static_cast<int>(*v);
    if (auto v = readWholeField(record, "exp")) exp_ = *v;
}

void Hero::addExp(long long added, int maxLev, const PartnerExpTable& levels) {
    setExp(exp_ + std::max(0LL, added), maxLev, levels);
}

void Hero::setExp(long long total, int maxLev, const PartnerExpTable& levels) {
    auto completed = [&](long long level) { return static_cast<long long>(levels.totalExp(level)); };
    // A cap below the level takes nothing away.
    maxLev = std::max(maxLev, lev_);
    exp_ = std::clamp(total, 0LL, completed(maxLev));
    if (completed(lev_) <= exp_) {
        // A level the table lacks ends the climb.
        for (int n = lev_; n <= maxLev && completed(n) > 0 && completed(n) <= exp_; ++n)
            lev_ = std::min(n + 1, maxLev);
    }
    record_["exp"] = exp_;
    record_["lev"] = lev_;
}

bool Hero::isLock() const {
    return readWholeField(record_, "is_lock").value_or(0) != 0;
}

void Hero::setIsLock(bool locked) {
    record_["is_lock"] = locked ? 1 : 0;
}

bool Hero::isAwaken() const {
    return readWholeField(record_, "is_awaken").value_or(0) != 0;
}

bool Hero::isRep() const {
    return readWholeField(record_, "is_rep").value_or(0) != 0;
}

void Hero::setIsRep(bool rep) {
    record_["is_rep"] = rep ? 1 : 0;
}

std::optional<long long> Hero::getModelID() const {
    return readWholeField(record_, "model_id");
}

std::optional<int> Hero::getHeroClass() const {
    auto v = readWholeField(record_, "hero_class");
    return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}

bool Hero::buildBattleModel(const battle::battle_tables& tables) {
    try {
        battle_ = std::make_shared<const battle::pawn_model>(tables, record_);
        return true;
    } catch (const battle::battle_error& e) {
        engine::log(std::string("hero ") + std::to_string(heroID_) + ": " + e.what());
        battle_.reset();
        return false;
    }
}

double Hero::getAttr(int battleAttr) const {
    return battle_ ? battle_->getAttr(battleAttr) : 0;
}

// The HP attribute of the battle library; slot 1 there is strength.
double Hero::getHP() const {
    return getAttr(battle::enums::attr::HP);
}

}  // namespace ozu
