#pragma once

#include <array>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/arena/models/region_fight.h"

namespace ozu {

// PLAYOFFS: the cross-region playoffs, a bracket of player groups with the match list, the fans a
// player draws, declarations and the battles of each fight. No screen of this client sends its
// requests. Requests call back only on success.
class Playoffs : public RegionFightModel {
public:
    static constexpr int GROUPS = 8;
    static constexpr int GROUP_SIZE = 4;

    explicit Playoffs(ModelContext& context) : RegionFightModel(context) {}

    void getBasePlayers(Callback callback);
    void getRecordList(const nlohmann::json& playerId, const nlohmann::json& stage, Callback callback);
    void getGroupDetail(const nlohmann::json& groupId, Callback callback);
    void setDeclaration(const nlohmann::json& params, Callback callback);
    void support(const nlohmann::json& params, Callback callback);
    void getMatchList(Callback callback);
    void getBattleScoresInfo(const nlohmann::json& playerId, Callback callback);

    // Whether the player stands in the list of stage 2.
    bool hasJoin() const;
    // The match list, or only the fights of one player (0 or null: all of them).
    nlohmann::json matchList(const nlohmann::json& playerId = nullptr) const;
    // The groups of 4 from the first 32 ids of stage 2, in order.
    void rebuildGroups();

    nlohmann::json battle_status = nlohmann::json::object();
    nlohmann::json players_info = nlohmann::json::object();
    nlohmann::json player_info = nlohmann::json::object();
    nlohmann::json playoff_info = nlohmann::json::object();
    nlohmann::json support_info = nlohmann::json::object();
    std::vector<std::vector<long long>> group_info;
    nlohmann::json match_list = nlohmann::json::object();

protected:
    int fightMessage() const override;

private:
    // The player's record in players_info, made when missing.
    nlohmann::json& playerRecord(long long id);
    void addFans(long long id, long long delta);
};

}  // namespace ozu
