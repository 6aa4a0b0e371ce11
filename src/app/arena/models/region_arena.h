#pragma once

#include <array>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"

namespace ozu {

// REGION_ARENA: the cross-region arena's season ladder as the server last told it (every answer
// to GET_REARENA_INFO, whoever asked), and its requests. No screen of this client sends them.
// Every request calls back with its result and answer, whatever the result.
class RegionArena : public BaseModel {
public:
    static constexpr int EXCHANGE_TYPES = 3;
    using Callback = std::function<void(error, const nlohmann::json&)>;

    explicit RegionArena(ModelContext& context) : BaseModel(context) {}
    void onRegister() override;

    void getRegionArenaInfo(Callback callback = {});
    void saveArenaDefendceFormation(const nlohmann::json& params, Callback callback = {});
    void matchEnemy(Callback callback = {});
    void startFight(Callback callback = {});
    void fight(const nlohmann::json& params, Callback callback = {});
    void getRankInfo(const nlohmann::json& params, Callback callback = {});
    void fightResult(const nlohmann::json& params, Callback callback = {});
    void getBattleScoresInfo(Callback callback = {});
    void getFightReports(Callback callback = {});
    void getFightReport(const nlohmann::json& params, Callback callback = {});
    void getMissionAwards(const nlohmann::json& params, Callback callback = {});
    // `exchange_type` 1 to 3 among the params.
    void getExchangeAwards(const nlohmann::json& params, Callback callback = {});

    void onGetRegionArenaInfo_(Event& event);

    const nlohmann::json& getDefenceFormation() const { return defenceFormation; }
    const nlohmann::json& getPetID() const { return pet_id; }
    long long getArenaSection() const { return arenaSection; }
    long long getStar() const { return arenaStar; }
    void setStar(long long star) { arenaStar = star; }
    long long getSeasonCount() const { return seasonCount; }
    long long getRegionDayCount() const { return dayCount; }
    // The player's place as a percentage of the ranked, raised to a whole number; 100 when none
    // are ranked.
    long long getRankPercent() const;

    long long dailyFightTimes = 0;
    nlohmann::json defenceFormation = nlohmann::json::array();
    long long arenaSection = 0;
    long long winTimes = 0;
    long long totalFightTimes = 0;
    long long comboWinTimes = 0;
    long long kingPoint = 0;
    long long arenaStar = 0;
    long long total = 0;
    long long myRank = 0;
    long long seasonCount = 0;
    long long dayCount = 0;
    nlohmann::json missions = nlohmann::json::array();
    nlohmann::json missionTime;
    nlohmann::json awards = nlohmann::json::array();
    nlohmann::json pet_id;
    std::array<long long, EXCHANGE_TYPES> exchangeTimes{};

private:
    void send(int mid, nlohmann::json fields, Callback callback,
              std::function<void(const nlohmann::json&)> onSuccess = {});
};

}  // namespace ozu
