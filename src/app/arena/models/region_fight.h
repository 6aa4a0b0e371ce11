#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"
#include "app/model/hero.h"
#include "app/model/pet.h"

namespace ozu {

// What a cross-region fight's battle is shown with: both sides as the player sees them, their
// heroes and pets at the cross-region standard, and the battle's report.
struct RegionBattleParams {
    std::string battleReport;
    long long enemyID = 0;
    std::string enemyName, enemyServerName, enemyGuildName;
    long long enemyRegion = 0;
    long long selfPlayerID = 0;
    std::string selfPlayerName, selfGuildName, selfRegionName;
    long long selfRegion = 0;
    std::vector<HeroPtr> selfHeros, enemyHeros;
    std::shared_ptr<Pet> selfPet, enemyPet;
    int delay = 1;
    int isBackendBattle = 1;
    int oldStar = 45;
    bool isCasual = false;
    // A friend fight's replay.
    bool isFriend = false;
};

// Battle n of a fight record (record_info with team_n and pet_id_n, each side's player, partner and
// pet info, the reports) as the player with that id sees it; at the cross-region standard or as
// the record gives the heroes and pets.
RegionBattleParams fightBattleParams(ModelContext& context, const nlohmann::json& answer, int n,
                                     long long ownID, bool atStandard);

// The fights of several battles that the cross-region casual arena and the playoffs fetch from
// the server one battle at a time: the fight in view, its battle count and the reports kept.
// Requests call back only on success.
class RegionFightModel : public BaseModel {
public:
    using AnswerCallback = std::function<void(const nlohmann::json& answer)>;
    using Callback = std::function<void(error, const nlohmann::json&)>;

    explicit RegionFightModel(ModelContext& context) : BaseModel(context) {}

    // Battle 1 of a fight: the fight is kept and its first battle fetched.
    void startBattle(const nlohmann::json& stage, const nlohmann::json& recordId, AnswerCallback callback);
    // One battle; without a stage, battle `currentRound` of the fight in view.
    void getBattleReportFromBack(AnswerCallback callback, const std::optional<nlohmann::json>& stage = {},
                                 const nlohmann::json& recordId = nullptr,
                                 const nlohmann::json& index = nullptr);
    // The battle n of a fight answer as it is shown (the player's side from its id).
    RegionBattleParams setBattleParams(const nlohmann::json& answer, int n) const;

    void setCurrentBattleRound(int n) { currentRound_ = n; }
    int getCurrentBattleRound() const { return currentRound_; }
    // Whether battle n is followed by another.
    bool setBattleResult(int n);
    bool getBattleResult() const { return hasNext_; }
    void clear();
    void setBattleReport(int n, const nlohmann::json& report) { reports_[n] = report; }
    std::optional<nlohmann::json> getBattleReport(int n) const;
    const std::map<int, nlohmann::json>& getBattleReport() const { return reports_; }

    int totalRound() const { return totalRound_; }
    bool isSelfChallenger() const { return isSelfChallenger_; }
    const nlohmann::json& stage() const { return stage_; }
    const nlohmann::json& recordId() const { return recordId_; }

protected:
    virtual int fightMessage() const = 0;
    virtual bool casual() const { return false; }
    virtual void onStartBattle() {}
    long long ownID() const;
    // A request whose answer `onSuccess` takes first; both only on success.
    void send(int mid, nlohmann::json fields, Callback callback,
              std::function<void(const nlohmann::json&)> onSuccess = {});

private:
    nlohmann::json stage_;
    nlohmann::json recordId_;
    int currentRound_ = 0;
    int totalRound_ = 0;
    bool hasNext_ = false;
    bool isSelfChallenger_ = false;
    std::map<int, nlohmann::json> reports_;
};

}  // namespace ozu
