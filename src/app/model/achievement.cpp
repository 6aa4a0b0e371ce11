#include "app/model/achievement.h"

#include "app/core/json_number.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

void Achievement::loadAchievementInfo(nlohmann::json params, Callback callback) {
    if (!params.is_object()) params = nlohmann::json::object();
    request(mid::LOAD_ACHIEVEMENT_INFO, std::move(params),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    achieveList = answer.contains("achieve_list") && answer["achieve_list"].is_array()
                                      ? answer["achieve_list"]
                                      : nlohmann::json::array();
                    baseInfo = answer.contains("base_info") && answer["base_info"].is_object()
                                   ? answer["base_info"]
                                   : nlohmann::json::object();
                    deleteHideAchievements();
                    initialUnfinishList();
                }
                if (callback) callback(err, answer);
            });
}

void Achievement::deleteHideAchievements() {
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& r : achieveList) {
        auto id = readWholeField(r, "achieve_id");
        if (!id || !hidden.count(*id)) kept.push_back(r);
    }
    achieveList = std::move(kept);
}

long long Achievement::getLatestIndex(const nlohmann::json& completeTimes) {
    long long latest = 0;
    if (!completeTimes.is_array()) return 0;
    for (std::size_t i = 0; i < completeTimes.size(); ++i) {
        if (wholeNumber(completeTimes[i]).value_or(0) != 0) latest = static_cast<long long>(i) + 1;
    }
    return latest;
}

std::optional<long long> Achievement::getLatestIndexById(long long achieveId) const {
    for (const auto& r : achieveList) {
        if (readWholeField(r, "achieve_id") == achieveId)
            return getLatestIndex(r.value("complete_time", nlohmann::json::array()));
    }
    return std::nullopt;
}

void Achievement::initialUnfinishList() {
    unfinishList = nlohmann::json::array();
    for (const auto& r : achieveList) {
        if (getLatestIndex(r.value("complete_time", nlohmann::json::array())) == 0) unfinishList.push_back(r);
    }
}

void Achievement::handleNewAchievementNotice(const nlohmann::json& params) {
    if (!params.is_object()) return;
    for (const char* key : {"point_level", "total_points", "rank"}) {
        if (params.contains(key)) baseInfo[key] = params[key];
    }
    isHasNewNotice = true;
    auto id = readWholeField(params, "achieve_id");
    if (!id) return;
    for (auto it = achieveList.begin(); it != achieveList.end(); ++it) {
        if (readWholeField(*it, "achieve_id") != *id) continue;
        achieveList.erase(it);
        achieveList.insert(
            achieveList.begin(),
            nlohmann::json{{"achieve_id", *id},
                           {"complete_time", params.value("complete_time", nlohmann::json::array())},
                           {"progress", params.value("progress", nlohmann::json(0))}});
        initialUnfinishList();
        return;
    }
}

void Achievement::pass(int mid, nlohmann::json params, Callback callback) {
    if (!params.is_object()) params = nlohmann::json::object();
    request(mid, std::move(params),
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

void Achievement::getAchievementAward(nlohmann::json params, Callback callback) {
    pass(mid::GET_ACHIEVEMENT_AWARD, std::move(params), std::move(callback));
}

void Achievement::checkAchievement(nlohmann::json params, Callback callback) {
    pass(mid::CHECK_ACHIEVEMENT, std::move(params), std::move(callback));
}

void Achievement::getOfflineInfo(nlohmann::json params, Callback callback) {
    pass(mid::GET_OFFLINE_INFO, std::move(params), std::move(callback));
}

}  // namespace ozu
