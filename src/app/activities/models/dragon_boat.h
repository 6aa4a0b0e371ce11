#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/activities/models/festival_model.h"
#include "engine/scene/node.h"

namespace ozu {

struct PictureSources;

// The dragon-boat race: races left and bought, the daily ranks, and the boats of the last race.
class DragonBoat : public FestivalModel {
public:
    // A boat: the node's own size before it is halved, and its three hidden race effects.
    static constexpr float BOAT_WIDTH = 500, BOAT_HEIGHT = 200, BOAT_SCALE = 0.5f;
    static constexpr const char* EFFECT_DIR = "skeletons/ui_effect/activity_dragonboat/";

    struct MatchPlayer {
        nlohmann::json record;
        // Kept so the boat lives until the race screen takes it; none without a picture source.
        engine::NodePtr boatSp_;
    };

    // With a window manager (the running client) the boats are built from its pictures.
    explicit DragonBoat(ModelContext& context);

    // Called back with nothing, and only after an answer that did what was asked.
    void loadInfo(std::function<void()> callback);
    void buyTimes(std::function<void()> callback);
    void startBoating(const nlohmann::json& fields, std::function<void()> callback);
    // Called back with the answer whatever the result (null after a transport failure).
    void endBoating(const nlohmann::json& fields, std::function<void(const nlohmann::json&)> callback);

    long long getTimes() const { return times_; }
    long long getBuyTimes() const { return buyTimes_; }
    const nlohmann::json& getLastBoatID() const { return lastBoatID_; }
    long long getCostTime() const { return costTime_; }
    // The crystal price of one more race; none when the setting is missing.
    std::optional<long long> getBuyTimesCost() const;
    const std::vector<MatchPlayer>& getMatchPlayers() const { return matchPlayers_; }
    // By day: none for the whole map, a day at or below 0 reads the every-day entry.
    nlohmann::json getRankData(std::optional<long long> day = std::nullopt) const;
    nlohmann::json getSelfRankInfos(std::optional<long long> day = std::nullopt) const;
    // The player's rank record of a day; cost_time 0 and rank 0 when the player has none.
    nlohmann::json getSelfRank(std::optional<long long> day) const;

    // The pictures the boats are built with; without them the boats stay unbuilt (a models-only
    // client has no screen to take them).
    void setPictureSources(std::shared_ptr<const PictureSources> sources) { sources_ = std::move(sources); }
    engine::NodePtr getBoatResource(const nlohmann::json& record) const;
    // The model a rower shows: the worn skin, else the hero table's first model.
    std::optional<long long> rowerModel(const nlohmann::json& partner) const;

private:
    void takeRanks(const nlohmann::json& from);

    long long times_ = 0;
    long long buyTimes_ = 0;
    nlohmann::json rankInfos_ = nlohmann::json::object();
    nlohmann::json selfRanInfos_ = nlohmann::json::object();
    nlohmann::json lastBoatID_ = 1;
    std::vector<MatchPlayer> matchPlayers_;
    long long costTime_ = 0;
    std::shared_ptr<const PictureSources> sources_;
};

}  // namespace ozu
