#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/scene/node.h"

namespace ozu {

class ActivitiesModel;
class BaseActivity;

// What a page is made with: its record's list index (from 1), its activity and the page area of
// the activities window it builds into (none when the model only asks whether it wants showing).
struct ActivityPageParams {
    int idx = 0;
    long long tableID = 0;
    engine::NodePtr parent;
};

using ActivityPageFactory =
    std::function<std::shared_ptr<BaseActivity>(ActivitiesModel&, const ActivityPageParams&)>;

// The pages of the activities window by activity id. An activity has a page exactly when a class
// is registered under its id; features add theirs while they register.
class ActivityPageRegistry {
public:
    template <typename T>
    void add(long long activityId) {
        factories_[activityId] = [](ActivitiesModel& model, const ActivityPageParams& params) {
            return std::make_shared<T>(model, params);
        };
    }
    void add(long long activityId, ActivityPageFactory factory) {
        factories_[activityId] = std::move(factory);
    }
    bool has(long long activityId) const { return factories_.count(activityId) > 0; }
    // A new page of the activity; null when it has none.
    std::shared_ptr<BaseActivity> create(long long activityId, ActivitiesModel& model,
                                         const ActivityPageParams& params) const {
        auto it = factories_.find(activityId);
        return it == factories_.end() ? nullptr : it->second(model, params);
    }

private:
    std::map<long long, ActivityPageFactory> factories_;
};

}  // namespace ozu
