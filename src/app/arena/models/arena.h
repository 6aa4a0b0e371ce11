#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"
#include "app/model/hero.h"
#include "app/model/model_access.h"

namespace ozu {

class ArenaRewardTable;

// ARENA: the player's own ladder record as the server last sent it, the challenges left and the
// cool-down after each challenge, and the arena's requests. Nothing counts down here: the
// cool-down is worked out from the last battle's time and the server clock at every query.
class Arena : public BaseModel, public ArenaWatchAccess, public ArenaLoadAccess, public ArenaRankAccess {
public:
    // Reported while no positive rank is known; it falls into the last reward band.
    static constexpr long long UNRANKED = 19527;
    static constexpr long long FULL_CHALLENGES = 5;
    static constexpr const char* SCREEN = "exercise_window";

    explicit Arena(ModelContext& context) : BaseModel(context) {}
    void onRegister() override;

    long long getRank() const { return rank > 0 ? rank : UNRANKED; }
    long long getBestRank() const;
    long long getSummitRank() const { return getRank(); }
    long long getLeftCount() const override { return leftTime < 0 ? 0 : leftTime; }
    // Seconds of cool-down left; takes the server clock's time into serverTime.
    long long getLeftTime() const override;
    long long getSelfRank() const override { return rank; }
    const std::vector<long long>& getDefense() const { return defense; }
    const nlohmann::json& getEnemies() const { return enemies; }
    const nlohmann::json& getRankData() const { return rankData; }
    // Gathers the rank groups from the boards, the guild board and, when its function is open, the
    // illusion board; the callback once all of them answered.
    void loadRankInfo(std::function<void(error)> callback = {});

    void loadArenaInfo(LoadCallback callback) override;
    void refreshEnemies();
    void buyTicket(LoadCallback callback = {});
    void resetTimer(LoadCallback callback = {});
    // The chosen heroes in slot order; the callback only on success.
    void refreshDefenseTeam(const std::vector<long long>& heroIds, std::function<void(error)> callback = {});
    void changeTeam(const nlohmann::json& params, LoadCallback callback);
    // Opens team selection against the opponent once the server allows a challenge.
    void startFight(const nlohmann::json& enemy);
    // The defence as the player's heroes, with the pet when one is set.
    struct DefenseFormation {
        std::vector<HeroPtr> heros;
        std::optional<long long> petId;
    };
    const DefenseFormation& getDefenseFormation();
    void saveArenaDefenderData(const std::vector<HeroPtr>& defenseHeroes, std::optional<long long> pet = {});
    void sealHeroByTableID(long long tableId, LoadCallback callback = {});
    void addRank(long long diff) override;

    // Crystals for climbing from the old best rank to the new one, by the reward bands.
    long long getRankReward(long long oldBest, long long newBest) const;
    static long long rankReward(const ArenaRewardTable& table, long long oldBest, long long newBest);
    // The position (from 1) of the first band whose bound is at least the rank; nothing outside
    // the bands.
    std::optional<int64_t> getRangeID(long long rank) const;
    static std::optional<int64_t> rangeID(const ArenaRewardTable& table, long long rank);

    void onLoadArena_(Event& event);
    void onLoadArenaPlayerList_(Event& event);
    void onBuyTicket_(Event& event);
    void onResetTimer_(Event& event);

    long long rank = 0;
    std::optional<long long> bestRank;
    std::optional<long long> oldBestRank;
    bool isFirstTimeToSetOldBestRank = true;
    std::vector<long long> defense;
    long long leftTime = FULL_CHALLENGES;
    long long winTime = 0;
    long long buyNum = 0;
    long long lastBattleTime = 0;
    long long rankDiff = 0;
    long long petId = 0;
    mutable long long serverTime = 0;
    nlohmann::json enemies = nlohmann::json::array();
    nlohmann::json teamsInfo = nlohmann::json::object();
    nlohmann::json rankData = nlohmann::json::object();
    DefenseFormation defenseFormation;
    long long sealHeroID = 0;

private:
    long long clockNow() const;
    // A load has brought the defence (an empty one included).
    bool defenseKnown_ = false;
    bool screenVisible() const;
};

}  // namespace ozu
