#pragma once

#include <memory>

#include <nlohmann/json.hpp>

namespace ozu {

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
    // The record as it arrived (equipment, enchantments, skills).
    const nlohmann::json& record() const { return record_; }

private:
    long long heroID_ = 0;
    long long tableID_ = 0;
    long long playerID_ = 0;
    int star_ = 0;
    int lev_ = 1;
    int color_ = 0;
    long long exp_ = 0;
    nlohmann::json record_ = nlohmann::json::object();
};

using HeroPtr = std::shared_ptr<Hero>;

}  // namespace ozu
