#pragma once

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

namespace battle {
class battle_tables;
class pawn_model;
}  // namespace battle

namespace ozu {

class PartnerExpTable;

// One hero the player owns, as the server describes it. The hero screens build its battle model
// and panel attributes on top of this record.
class Hero {
public:
    // Takes the server's hero record; fields it lacks keep their values.
    void populate(const nlohmann::json& record);

    long long getHeroID() const { return heroID_; }
    long long getTableID() const { return tableID_; }
    int getStar() const { return star_; }
    int getLevel() const { return lev_; }
    int getColor() const { return color_; }
    long long getExp() const { return exp_; }
    long long getPlayerID() const { return playerID_; }
    void setPlayerID(long long id) { playerID_ = id; }
    // Experience is one running total: the level follows it up to the cap `maxLev` and never goes
    // down, and the total stops at what the cap level completes.
    void addExp(long long added, int maxLev, const PartnerExpTable& levels);
    void setExp(long long total, int maxLev, const PartnerExpTable& levels);
    // Kept in the record, so a replaced record carries the server's state.
    bool isLock() const;
    void setIsLock(bool locked);
    bool isRep() const;
    void setIsRep(bool rep);
    bool isAwaken() const;
    // The hero on the player's board is the one the player shows to others: the representative.
    bool isBoardHero() const { return isRep(); }
    // The record as it arrived (equipment, enchantments, skills).
    const nlohmann::json& record() const { return record_; }

    // The model shown when the record names one ("model_id"); the hero table's first otherwise.
    std::optional<long long> getModelID() const;
    // No table gives a hero's class: only a record that carries "hero_class" has one.
    std::optional<int> getHeroClass() const;

    // The battle library's model of the hero, whose attributes the sorts and panels read. False,
    // and no model, for a record the library cannot read.
    bool buildBattleModel(const battle::battle_tables& tables);
    const std::shared_ptr<const battle::pawn_model>& battleModel() const { return battle_; }
    // By the battle library's attribute ids; 0 before a battle model was built.
    double getAttr(int battleAttr) const;
    double getHP() const;

private:
    long long heroID_ = 0;
    long long tableID_ = 0;
    long long playerID_ = 0;
    int star_ = 0;
    int lev_ = 1;
    int color_ = 0;
    long long exp_ = 0;
    nlohmann::json record_ = nlohmann::json::object();
    std::shared_ptr<const battle::pawn_model> battle_;
};

using HeroPtr = std::shared_ptr<Hero>;

}  // namespace ozu
