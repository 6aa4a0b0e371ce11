#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"
#include "app/model/model_access.h"

namespace ozu {

class SelfPlayer;

// The scavenger camp: the team record of each location as the server sent it, the team and kind
// the player last chose per location, the camp's requests and its red mark. It books what the
// server granted, so a collection whose window has closed is not lost; the screens only draw.
class Treasure : public BaseModel, public TreasureAccess, public TreasureTeamsAccess {
public:
    explicit Treasure(ModelContext& context);

    void loadTreasureInfo(LoadCallback callback) override;
    // `params`: partners, treasure_type, team_id, sp_num, sent unchanged.
    void setTreasurePartner(LoadCallback callback, const nlohmann::json& params);
    // Collects a finished team; the granted items go to the bag here.
    void finishOneTeam(LoadCallback callback, long long teamId);
    void getTreasureDiary(LoadCallback callback);

    void savedMemoryTeams(long long location, std::vector<long long> heros);
    // A kind of 0 keeps what was remembered.
    void savedMemoryTreasureType(long long location, long long treasureType);

    // The start-up data's record: the teams and the supply, never the memories.
    void onLoadTreasureInfo(const nlohmann::json& answer);
    void checkRed();

    // The camp's battle records and report; the callback runs only on a good answer.
    void queryBattleRecord(LoadCallback callback);
    void queryBattleReport(LoadCallback callback);
    // Award summaries of a collected trip (summed into tempAwards) and of a camp battle (listed
    // afresh in currentAwards); drinks and stones go to the bag.
    void onFinishOneTeam(const nlohmann::json& params);
    void onSaveBattleResult(const nlohmann::json& params);
    // Marks each {hero_id, hp, mp} wounded in matchInfo's own or enemy statuses, once it holds any.
    void updateHeroStatus(const nlohmann::json& status, bool isSelf);

    // The team record of a location, null when the server sent none.
    const nlohmann::json* team(long long location) const;
    // The teams by their slot, which is the team id.
    std::vector<TreasureTeamState> treasureTeams() const override;

    std::map<long long, nlohmann::json> teams;
    std::map<long long, std::vector<long long>> MemeoryTeams;
    std::map<long long, long long> MemoryTreasureType;
    bool firstLoad = false;
    std::optional<bool> has_red;
    nlohmann::json currentAwards = nlohmann::json::array();
    std::map<std::string, nlohmann::json> tempAwards;
    nlohmann::json matchInfo = nlohmann::json::object();

private:
    void takeTeams(const nlohmann::json& answer);
    void takeSupply(const nlohmann::json& answer);
    void storeTeam(const nlohmann::json& record);
    // The summary entries of an award block, with what goes to the bag added there.
    nlohmann::json summarise(const nlohmann::json& award);
    SelfPlayer* selfPlayer() const;
};

}  // namespace ozu
