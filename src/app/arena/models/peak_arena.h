#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"
#include "app/model/hero.h"
#include "app/model/model_access.h"
#include "app/model/pet.h"

namespace ozu {

// PEAK_ARENA: the player's peak arena between answers. Points and rank, the three defence teams
// with their pets and defence win percentages, the challenges of the day, the purchases and the
// cool-down between challenges, the hourly top coins, the daily first-win box, the three opponents
// on offer, and the fight records and reports last fetched. Filled by every LOAD_PEAK_ARENA answer
// (its event) and by the `top_info` of a challenge answer, which team selection hands over.
class PeakArena : public BaseModel {
public:
    static constexpr int TEAM_COUNT = 3;
    static constexpr long long FULL_CHALLENGES = 5;
    static constexpr const char* SCREEN = "sin_city";

    using Team = std::vector<HeroPtr>;
    using Teams = std::array<Team, TEAM_COUNT>;
    using PetTeams = std::array<std::vector<std::shared_ptr<Pet>>, TEAM_COUNT>;
    using Percents = std::array<long long, TEAM_COUNT>;

    explicit PeakArena(ModelContext& context) : BaseModel(context) {}
    ~PeakArena() override;
    void onRegister() override;

    // Requests; the callbacks get the result and, where it matters, the answer.
    void loadPeakArena(LoadCallback callback = {});
    void changeTeam(const nlohmann::json& fields, LoadCallback callback = {});
    void refreshEnemies(LoadCallback callback = {});
    void getPeakInfo(LoadCallback callback, const nlohmann::json& fields);
    void buyChallengeTimes(LoadCallback callback = {});
    void resetCoolTime(LoadCallback callback = {});
    void getPeakRecords(LoadCallback callback = {});
    void getPeakReports(const nlohmann::json& fields, LoadCallback callback = {});

    // A loaded state: an answer of LOAD_PEAK_ARENA, or the `top_info` of a challenge answer.
    void onLoadPeakArena_(Event& event);

    // Server entries ({table_id}) to the player's own heroes, slot by slot; an entry naming a hero
    // the player no longer has leaves no hero. The owner's id does not change the result.
    Teams formatTeamHeros(const std::array<nlohmann::json, TEAM_COUNT>& raw, long long playerId) const;
    // Server pet records to pet records the player does not own; a missing team is an empty list.
    PetTeams formatTeamPets(const std::array<nlohmann::json, TEAM_COUNT>& raw) const;
    // The partner ids of each team joined by "|", nothing for no teams.
    static std::optional<std::array<std::string, TEAM_COUNT>> generatePartnerIds(const Teams* teams);
    static std::array<std::string, TEAM_COUNT> partnerIds(const Teams& teams);
    // Sends the new defence; on success keeps it, and a change of any team zeroes every
    // percentage. The callback only on success.
    void refreshDefenseTeam(const Teams& newTeams, std::function<void(error)> callback);
    // Two defence teams traded places: each percentage goes with its team.
    void setTeams(const Teams& newTeams, int first, int second);
    void setPets(const PetTeams& newPets) { pets = newPets; }
    void setAttackTeams(const Teams& attack) { attackTeams_ = attack; }
    void setEnemyMatched(const nlohmann::json& enemy) { enemyMatched_ = enemy; }

    long long getPoint() const { return point; }
    long long getMyRank() const { return myRank; }
    const nlohmann::json& getMatches() const { return matches; }
    // Team n from 1; an empty team outside 1 to 3 or before the first answer.
    const Team& getTeam(int n) const;
    std::pair<Teams, Percents> getTeams() const;
    bool teamsKnown() const { return teamsKnown_; }
    const PetTeams& getPets() const { return pets; }
    long long getLeftTimes() const { return leftTimes; }
    long long getBuyTimes() const { return buyTimes; }
    const nlohmann::json& getRecords() const { return records; }
    nlohmann::json& getRecords() { return records; }
    const nlohmann::json& getReports() const { return reports; }
    const nlohmann::json& getRevengeList() const { return revengeList; }
    // Minutes and seconds of the cool-down, each of two digits at least ("100:00" for 6000 s).
    std::string getCoolTimeStr() const { return coolTimeText(coolTime); }
    static std::string coolTimeText(long long seconds);

    // One second of the cool-down; at its end the open screen's challenge controls are redrawn.
    void coolTick();
    bool coolTimerRunning() const { return coolTimer_.has_value(); }

    // The bookkeeping of one challenge's fights (1 a won fight, 0 a lost one).
    void setCurrentBattleRound(int round) { currentRound_ = round; }
    int getCurrentBattleRound() const { return currentRound_; }
    // Whether another fight is needed.
    bool setBattleResult(int round, int result);
    std::optional<int> getBattleResult(int round) const;
    const std::map<int, int>& getBattleResult() const { return results_; }
    void setBattleReport(int round, const nlohmann::json& report, int invalid = 0);
    std::optional<nlohmann::json> getBattleReport(int round) const;
    const std::map<int, nlohmann::json>& getBattleReport() const { return battleReports_; }
    const std::map<int, int>& getReportInvalid() const { return invalid_; }
    bool isHasNextRound() const { return hasNextRound_; }
    // 1 won, 0 lost, nothing while undecided.
    std::optional<int> getTotalResult() const { return totalResult_; }
    int getWinScore() const;
    int getLoseScore() const;
    void clearTotalResult() { totalResult_.reset(); }
    void clear();

    long long point = 0;
    long long myRank = 0;
    Teams teams;
    Percents defencePersent{};
    PetTeams pets;
    long long leftTimes = 0;
    long long buyTimes = 0;
    long long coolTime = 0;
    long long hourlyCoin = 0;
    bool dailyFirstWin = false;
    bool firstWinAwarded = false;
    nlohmann::json matches = nlohmann::json::array();
    nlohmann::json revengeList = nlohmann::json::array();
    nlohmann::json records = nlohmann::json::array();
    nlohmann::json reports = nlohmann::json::array();

private:
    void restartCoolTimer();
    void stopCoolTimer();
    // The stored results from fight 1 up to the first missing one.
    std::vector<int> storedResults() const;

    bool teamsKnown_ = false;
    std::optional<int> coolTimer_;
    Teams attackTeams_;
    nlohmann::json enemyMatched_ = nlohmann::json::object();
    int currentRound_ = 0;
    std::map<int, int> results_;
    std::map<int, nlohmann::json> battleReports_;
    std::map<int, int> invalid_;
    std::optional<int> totalResult_;
    bool hasNextRound_ = true;
};

}  // namespace ozu
