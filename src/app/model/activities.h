#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/enums/activities.h"
#include "app/model/base_model.h"
#include "app/model/model_access.h"

namespace ozu {

// The activities the server runs for the player: the records of the last full list, each
// replaced by the newer record of a single load, and the requests that load and claim them.
// Callbacks hear the result code and the answer as the connection gave them; the records change
// only on answers that succeeded.
// (The class name differs from the model's kind because the activity ids' enumeration holds it.)
class ActivitiesModel : public BaseModel, public ActivityAccess, public ActivityMarksAccess {
public:
    explicit ActivitiesModel(ModelContext& context) : BaseModel(context) {}

    // {activity_id}: one record.
    void loadSingleActivity(const nlohmann::json& params, LoadCallback callback) override;
    // {activity_ids}: a map from the id as decimal text to its record.
    void loadMutiActivity(const nlohmann::json& params, LoadCallback callback);
    // The whole list of running activities, in the list order.
    void loadActivities(LoadCallback callback) override;
    // Takes an ACTIVITIES answer's list (the login's or a load's) and sorts it.
    void onLoadActivities_(const nlohmann::json& answer);
    // A claim; `awardId` 0 for an activity with one reward.
    void getActivityReward(long long activityId, long long awardId, LoadCallback callback);

    const nlohmann::json& getActivitiesList() const { return list_; }
    // Per record of the list, in its order: 1 while a reward of a live activity can be claimed.
    // The new and start-day marks wait for the activities window, which is what clears them.
    std::vector<long long> redMarkStates() const override;
    // The record of an activity, from the list or a single load.
    std::optional<nlohmann::json> record(Activities id) const;

private:
    void keep(const nlohmann::json& record);

    nlohmann::json list_ = nlohmann::json::array();
};

}  // namespace ozu
