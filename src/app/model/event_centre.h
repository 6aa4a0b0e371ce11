#pragma once

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/event.h"
#include "app/model/base_model.h"

namespace ozu {

// A building's level and its running upgrade, as the server sends them.
struct BuildingLevelInfo {
    long long lev = 0;
    // Length of the running upgrade in seconds; 0 while none runs.
    long long needTime = 0;
    long long startTime = 0;
};

struct BuildingRecord {
    BuildingLevelInfo levelInfo;
    nlohmann::json detailInfo = nlohmann::json::object();
    long long newEvolve = 0;
};

using BuildingList = std::map<long long, BuildingRecord>;

// The player's upgradable city buildings: their levels and running upgrades, the building requests
// and the crystal price of finishing upgrade time at once.
class EventCentre : public BaseModel {
public:
    using Callback = std::function<void(error, const nlohmann::json& answer)>;

    explicit EventCentre(ModelContext& context);

    void getBuildingList(const nlohmann::json& params, Callback callback = {});
    void getBuildingInfo(const nlohmann::json& params, Callback callback = {});
    void getRecycleInfo(const nlohmann::json& params, Callback callback = {});
    void upgradeBuilding(const nlohmann::json& params, Callback callback = {});
    void cancelEvolveBuilding(const nlohmann::json& params, Callback callback = {});
    void speedUpBuilding(const nlohmann::json& params, Callback callback = {});
    void confirmBuildingUpgrade(const nlohmann::json& params, Callback callback = {});
    void distributeSurvivors(const nlohmann::json& params, Callback callback = {});
    // Breaks {item_id, item_num} down in the recycle building; the answer carries the new fire energy.
    void recycleItems(const nlohmann::json& params, Callback callback = {});

    // The GET_BUILDING_LIST block of the login answer, in the event's params.
    void onLoadBuildingInfo(const Event& event);

    // The buildings whose upgrade still runs at the server's current time.
    BuildingList getUpgradings() const;
    // Always false, and the shortest remaining upgrade time (-1 for none).
    std::pair<bool, long long> getRedPointInfo() const;
    static long long getUpgradeCost(double seconds);
    // Seconds left of the building's running upgrade (negative once it has ended).
    long long remainingTime(const BuildingRecord& record) const;
    long long now() const;

    const BuildingRecord* record(long long type) const;

    std::optional<BuildingList> buildingInfo;
    std::vector<long long> upgradings;

private:
    void readList(const nlohmann::json& answer);
    void rebuildUpgradings();
    void send(int mid, const nlohmann::json& params, std::function<void(const nlohmann::json&)> apply,
              Callback callback);
};

BuildingLevelInfo readBuildingLevelInfo(const nlohmann::json& levelInfo);

}  // namespace ozu
