#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/activities/models/festival_model.h"

namespace ozu {

// Fireworks and festival photos; the record is the activities list's.
class Firework : public FestivalModel {
public:
    using FestivalModel::FestivalModel;

    // The flag is the screen's own; nothing is sent.
    void loadActivityInfo(const nlohmann::json& flag, const std::function<void()>& callback);
    void takePhoto(const nlohmann::json& fields, Callback callback);
    void sendFirework(const nlohmann::json& fields, Callback callback);

    const nlohmann::json& activity() const { return activity_; }

private:
    nlohmann::json activity_ = nlohmann::json::object();
};

// Scratch cards and lucky coins: the answers go to the caller (the coin balance is the player's).
class ScratchCard : public FestivalModel {
public:
    using FestivalModel::FestivalModel;

    void shuffleScratchCard(const nlohmann::json& fields, Callback callback);
    void changeCardsGroup(const nlohmann::json& fields, Callback callback);
    void buyLuckyCoins(const nlohmann::json& fields, Callback callback);
    void changeAutoStatus(Callback callback);
};

// One beach-boss game as the server last described it.
class BeachActivity : public FestivalModel {
public:
    using FestivalModel::FestivalModel;

    void startBeach(Callback callback);
    // Merges an answer of the game's other messages into the state.
    void setParams(const nlohmann::json& record);
    void attack(const nlohmann::json& fields, Callback callback);
    void buyCrit(Callback callback);
    void buyAttack(Callback callback);
    void giveUpGame(Callback callback);
    void getBeachActivityInfo(Callback callback);

    const nlohmann::json& getBossHp() const { return bossHp_; }
    const nlohmann::json& getBossAttackTimes() const { return bossAttackTimes_; }
    const nlohmann::json& getBossID() const { return bossID_; }
    const nlohmann::json& getCanAttackTimes() const { return canAttackTimes_; }
    const nlohmann::json& getStartTimes() const { return startTimes_; }
    const nlohmann::json& getBuyAttackTimes() const { return buyAttackTimes_; }
    const nlohmann::json& getBuyCritTimes() const { return buyCritTimes_; }
    bool isBossChange() const { return bossChange_; }
    // An unset card index reads as the first card, and stays so.
    const nlohmann::json& getMatrixID();
    bool isStart() const;
    bool isGameOver() const;
    // Null when the last awards were cleared or empty.
    nlohmann::json getAwards() const;
    void clearAward() { awards_ = nlohmann::json::array(); }

private:
    nlohmann::json bossHp_ = 0;
    nlohmann::json matrixID_ = 0;
    nlohmann::json bossAttackTimes_ = nlohmann::json::array();
    nlohmann::json bossID_ = 0;
    nlohmann::json buyAttackTimes_ = 0;
    nlohmann::json buyCritTimes_ = 0;
    nlohmann::json canAttackTimes_ = 0;
    nlohmann::json isStarting_ = 0;
    nlohmann::json startTimes_ = 0;
    nlohmann::json awards_;
    bool bossChange_ = false;
};

// The star-treasure tower: the floor being dug as a 5 x 6 grid, the floors and the award records.
class StarTreasure : public FestivalModel {
public:
    static constexpr int ROWS = 5;
    static constexpr int COLUMNS = 6;
    static constexpr int HOLE = -1;
    // Rows of cells; a cell the server's list did not reach is null.
    using Grid = std::vector<std::vector<nlohmann::json>>;

    using FestivalModel::FestivalModel;

    void loadInfo(Callback callback);
    void entreNextFloor(const nlohmann::json& fields, Callback callback);
    void reStart(Callback callback);
    void buyGameTool(const nlohmann::json& fields, Callback callback);
    void getAwardRecord(const nlohmann::json& fields, Callback callback);
    // A dig's result, applied by the screen between answers; the hole flag stays as it was.
    void setShadowMap(const nlohmann::json& list);
    // Pairs the given statuses with the current floor's special items, in order.
    void setAwardStatus(const nlohmann::json& values);
    void setFirstOpenFlag(const nlohmann::json& flag);

    const nlohmann::json& getInfo() const { return info_; }
    const std::optional<Grid>& shadowMap() const { return shadowMap_; }
    std::optional<bool> hasHole() const { return hasHole_; }
    const nlohmann::json& maxFloor() const { return maxFloor_; }
    const nlohmann::json& currentFloor() const { return currentFloor_; }
    const nlohmann::json& awardStatus() const { return awardStatus_; }
    const nlohmann::json& getSelfRecord() const { return selfRecord_; }
    const nlohmann::json& getWorldRecord() const { return worldRecord_; }
    const nlohmann::json& getFirstOpenFlag() const { return isFirstOpen_; }

private:
    // Takes grid, floors and award status from a record carrying `shadow_map`.
    void applyFloor(const nlohmann::json& record);
    // Fills the grid row by row; returns whether a cell is a hole.
    bool fillGrid(const nlohmann::json& list);

    nlohmann::json info_;
    std::optional<Grid> shadowMap_;
    std::optional<bool> hasHole_;
    nlohmann::json maxFloor_;
    nlohmann::json currentFloor_;
    nlohmann::json awardStatus_;
    nlohmann::json selfRecord_ = nlohmann::json::array();
    nlohmann::json worldRecord_ = nlohmann::json::array();
    nlohmann::json isFirstOpen_ = 1;
};

}  // namespace ozu
