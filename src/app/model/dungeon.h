#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/event.h"
#include "app/model/base_model.h"

namespace ozu {

struct AppTables;
class ServerTime;

// A stage entry of a dungeon, as the server lists it.
class DungeonStage {
public:
    explicit DungeonStage(const nlohmann::json& entry);

    long long stageID_ = 0;
    long long playerID_ = 0;
    std::string playerName_;
    long long startTime_ = 0;
    long long endTime_ = 0;
};

// One dungeon map as the server lists it: whether it is open, its progress and its open times.
class DungeonItem {
public:
    DungeonItem(const nlohmann::json& entry, const AppTables& tables, ServerTime* clock);

    long long isOpen() const { return isOpen_; }
    long long getMapID() const { return mapID_; }
    long long getPassedStageID() const { return passedStageID_; }
    long long getCurrentStageID() const { return currentStageID_; }
    long long getStartTime() const { return startTime_; }
    long long getEndTime() const { return endTime_; }
    // Whole days until the dungeon opens, any part of a day counting as one; 0 once it is open.
    long long getNextOpenDay() const;
    long long getDungeonType() const;
    const std::vector<double>& getDropInfo() const;
    // The stages the entry listed, else the map's normal stages from the stage table.
    std::vector<long long> getStages() const;
    // 1-based place of the stage among getStages (the last match), or -1.
    long long getStageIdx(long long stageID) const;

    long long isOpen_ = 0;
    long long mapID_ = 0;
    long long passedStageID_ = 0;
    long long currentStageID_ = 0;
    long long startTime_ = 0;
    long long endTime_ = 0;
    std::optional<std::vector<DungeonStage>> stages_;

private:
    const AppTables* tables_;
    ServerTime* clock_;
};

// The timed dungeon maps: loaded once and then served from memory until a forced load or the
// server's reload flag.
class Dungeon : public BaseModel {
public:
    using Callback = std::function<void(error, const nlohmann::json& answer)>;

    explicit Dungeon(ModelContext& context);

    void load(bool forceReload, Callback callback = {});
    std::vector<const DungeonItem*> getOpenDungeonItems() const;
    DungeonItem* getDungeonItemByID(long long mapID);

    std::vector<DungeonItem> dungeonItems_;
    bool loaded_ = false;

private:
    void onReload(Event& event);
    void onBattleEnded(Event& event);
};

}  // namespace ozu
