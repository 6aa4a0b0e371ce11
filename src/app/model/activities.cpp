#include "app/model/activities.h"

#include <string>

#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/model/activity_marks.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/activities_table.h"
#include "app/tables/app_tables.h"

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

void ActivitiesModel::onLoadActivities_(const nlohmann::json& answer) {
    if (!answer.is_object() || !answer.contains("list") || !answer["list"].is_array()) return;
    list_ = answer["list"];
    const long long now = context().serverTime() ? context().serverTime()->getServerTime().value_or(0) : 0;
    sortActivityList(list_, context().tables(), now);
}

void ActivitiesModel::loadActivities(LoadCallback callback) {
    request(mid::ACTIVITIES, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer)) onLoadActivities_(answer);
                if (callback) callback(err, answer);
            });
}

std::vector<long long> ActivitiesModel::redMarkStates() const {
    std::vector<long long> states;
    const AppTables& tables = context().tables();
    for (const nlohmann::json& r : list_) {
        const long long id = readWholeField(r, "table_id").value_or(0);
        const bool live = readWholeField(r, "is_open").value_or(0) == 1 ||
                          (tables.activities && tables.activities->is_extension(id) == 1);
        states.push_back(live && activityAwardDue(r, tables) ? 1 : 0);
    }
    return states;
}

void ActivitiesModel::getActivityReward(long long activityId, long long awardId, LoadCallback callback) {
    request(mid::GET_ACTIVITY_REWARD, {{"activity_id", activityId}, {"award_id", awardId}},
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

}  // namespace ozu
