#pragma once

#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"

namespace ozu {

// The school conquest: the server's conquest record, the state of each team, the heroes and pets
// already used, the fight reports and what a promotion brought.
class ConquerSchool : public BaseModel {
public:
    using Callback = std::function<void(error, const nlohmann::json& answer)>;

    explicit ConquerSchool(ModelContext& context);

    // Calls back with true once a record is held; `reload` asks the server again.
    void loadConquerSchoolInfo(std::function<void(bool)> callback, bool reload = false);
    void startFight(const nlohmann::json& params, Callback callback = {});
    void fightResult(const nlohmann::json& params, Callback callback = {});
    void getReportList(const nlohmann::json& params, Callback callback = {});
    void getReport(const nlohmann::json& params, Callback callback = {});
    void reset(const nlohmann::json& params, Callback callback = {});

    const nlohmann::json& getConquerSchoolInfo() const { return info; }
    const std::map<long long, long long>& getTeamStatus() const { return teamStatus; }
    // The stage won by a promotion until the next reset, else the stage being fought.
    long long getCurrentID() const { return lastID != 0 ? lastID : currentID; }
    long long getIsBuffOn() const { return isBuffOn; }
    bool getPromote() const { return isPromote; }
    long long getLastID() const { return lastID; }
    long long getLastTeamID() const { return lastTeamID; }
    long long getLastLeftTimes() const { return lastLeftTimes; }
    long long getLeftTimes() const { return leftTimes; }
    const nlohmann::json& getAwards() const { return awards; }
    const nlohmann::json& getUsedHeros() const { return usedHeroes; }
    const nlohmann::json& getUsedPets() const { return usedPets; }
    bool checkTeamCanFight(long long teamID) const;
    bool checkEnd() const;
    long long getMaxTeamNum() const;
    void setLastTeamID(long long id) { lastTeamID = id; }

    nlohmann::json info = nlohmann::json::object();
    long long currentID = 0;
    long long passedID = 0;
    long long leftTimes = 0;
    long long isBuffOn = 0;
    long long reportAwardTimes = 0;
    std::map<long long, long long> teamStatus;
    nlohmann::json usedHeroes = nlohmann::json::array();
    nlohmann::json usedPets = nlohmann::json::array();
    bool isLoadInfo = false;
    long long lastID = 0;
    long long lastLeftTimes = 0;
    long long lastTeamID = 0;
    bool isPromote = false;
    nlohmann::json awards = nlohmann::json::array();
    nlohmann::json reportList = nlohmann::json::array();

private:
    void takeIn(const nlohmann::json& record);
    void clearPromotion();
    void send(int mid, const nlohmann::json& params, std::function<void(const nlohmann::json&)> apply,
              std::function<void(error, const nlohmann::json&)> after);
};

}  // namespace ozu
