#pragma once

#include <nlohmann/json.hpp>

#include "app/arena/models/region_fight.h"
#include "app/model/model_access.h"

namespace ozu {

// REGION_CASUAL_ARENA: matchmaking between players of different regions, and the fights of
// several battles whose reports the server keeps. No screen of this client sends its requests;
// the player model's playoffs notice stops its matching.
class RegionCasualArena : public RegionFightModel, public CasualMatchAccess {
public:
    explicit RegionCasualArena(ModelContext& context) : RegionFightModel(context) {}

    void getRegionCasualArenaInfo(Callback callback);
    void getRecordList(Callback callback);
    void getReports(const nlohmann::json& params, Callback callback);
    void matchPlayer(Callback callback);
    void cancelMatch(Callback callback);
    void stopMatching() override { isMatching = false; }

    bool isMatching = false;
    long long needMatchTime = 0;
    long long lastMatchTime = 0;
    nlohmann::json casualInfo = nlohmann::json::object();

protected:
    int fightMessage() const override;
    bool casual() const override { return true; }
    void onStartBattle() override { isMatching = false; }
};

}  // namespace ozu
