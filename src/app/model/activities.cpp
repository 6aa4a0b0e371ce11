#include "app/model/activities.h"

#include <string>

#include "app/core/json_number.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

void ActivitiesModel::keep(const nlohmann::json& record) {
    if (!record.is_object()) return;
    const std::optional<long long> id = readWholeField(record, "table_id");
    if (!id) return;
    for (nlohmann::json& r : list_) {
        if (readWholeField(r, "table_id") == id) {
            r = record;
            return;
        }
    }
    list_.push_back(record);
}

std::optional<nlohmann::json> ActivitiesModel::record(Activities id) const {
    const long long want = static_cast<long long>(id);
    for (const nlohmann::json& r : list_)
        if (readWholeField(r, "table_id") == want) return r;
    return std::nullopt;
}

void ActivitiesModel::loadSingleActivity(const nlohmann::json& params, LoadCallback callback) {
    request(mid::LOAD_SINGLE_ACTIVITY, params,
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer)) keep(answer);
                if (callback) callback(err, answer);
            });
}

void ActivitiesModel::loadMutiActivity(const nlohmann::json& params, LoadCallback callback) {
    request(mid::LOAD_MULT_ACTIVITY, params,
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer) && answer.is_object()) {
                    for (const auto& [key, value] : answer.items())
                        if (value.is_object() && value.contains("table_id")) keep(value);
                }
                if (callback) callback(err, answer);
            });
}

void ActivitiesModel::loadActivities(LoadCallback callback) {
    request(mid::ACTIVITIES, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer) && answer.contains("list") && answer["list"].is_array())
                    list_ = answer["list"];
                if (callback) callback(err, answer);
            });
}

void ActivitiesModel::getActivityReward(long long activityId, long long awardId, LoadCallback callback) {
    request(mid::GET_ACTIVITY_REWARD, {{"activity_id", activityId}, {"award_id", awardId}},
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

}  // namespace ozu
