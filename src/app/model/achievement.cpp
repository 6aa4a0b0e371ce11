/*
 * Keeps the player's achievement data in step with the server and works out which stages and level
 * awards to show. A load replaces both the list and the base info, drops the hidden records and
 * then derives the unfinished list from what remains. A notice patches the same data in place and
 * redraws the achievement page if it is open. The award queries read the status array in the base
 * info together with the level table, so they answer for the last load or notice. Claims and
 * checks are passed to the server and leave the stored data as it is.
 */
#include "app/model/achievement.h"

#include <cmath>
#include <ctime>

#include "app/core/json_number.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/achievement_level_table.h"
#include "app/tables/achievement_table.h"
#include "app/tables/app_tables.h"
#include "app/tables/translation_table.h"
#include "app/ui/window_manager.h"

namespace ozu {

// On success a missing or mistyped field empties its container, so nothing of an earlier load
// lingers; on failure the old data stays. The callback runs in both cases, after the lists are
// rebuilt, so it can read them at once.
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
                    // Hidden records must go first, because the unfinished list is copied from
                    // achieveList and would otherwise contain them.
                    deleteHideAchievements();
                    initialUnfinishList();
                }
                if (callback) callback(err, answer);
            });
}

void Achievement::deleteHideAchievements() {
    const AchievementTable* table = context().tables().achievement.get();
    // Without the table nothing can be told to be hidden, so the whole list is kept.
    if (!table || !achieveList.is_array()) return;
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& r : achieveList) {
        auto id = readWholeField(r, "achieve_id");
        // A record whose id cannot be read is kept too.
        if (!id || table->isHide(*id) != 1) kept.push_back(r);
    }
    achieveList = std::move(kept);
}

// Looks for the last non-zero entry and does not ask for the earlier ones to be filled: [100, 0,
// 300] gives 3, [0, 0] gives 0. Entries that are not whole numbers count as 0.
long long Achievement::getLatestIndex(const nlohmann::json& completeTimes) {
    long long latest = 0;
    if (!completeTimes.is_array()) return 0;
    for (std::size_t i = 0; i < completeTimes.size(); ++i) {
        if (wholeNumber(completeTimes[i]).value_or(0) != 0) latest = static_cast<long long>(i) + 1;
    }
    return latest;
}

// Nothing means the achievement is not in the list, as for a hidden one; 0 means it is listed with
// no stage finished.
std::optional<long long> Achievement::getLatestIndexById(long long achieveId) const {
    for (const auto& r : achieveList) {
        if (readWholeField(r, "achieve_id") == achieveId)
            return getLatestIndex(r.value("complete_time", nlohmann::json::array()));
    }
    return std::nullopt;
}

// The entries are copies, so this must run again whenever achieveList changes.
void Achievement::initialUnfinishList() {
    unfinishList = nlohmann::json::array();
    for (const auto& r : achieveList) {
        if (getLatestIndex(r.value("complete_time", nlohmann::json::array())) == 0) unfinishList.push_back(r);
    }
}

void Achievement::handleNewAchievementNotice(const nlohmann::json& params) {
    if (!params.is_object()) return;
    // Merges just the keys the notice carries; a missing one keeps its last known value.
    for (const char* key : {"point_level", "total_points", "rank"}) {
        if (params.contains(key)) baseInfo[key] = params[key];
    }
    isHasNewNotice = true;
    auto id = readWholeField(params, "achieve_id");
    for (auto it = achieveList.begin(); it != achieveList.end(); ++it) {
        // An achievement that is not listed is not added, though the base info and the notice flag
        // have changed by then.
        if (!id || readWholeField(*it, "achieve_id") != *id) continue;
        // The record moves to the front with its new progress: a notice for C turns [A, B, C] into
        // [C, A, B]. The erase and insert invalidate the iterator, so the loop has to end with the
        // break below.
        achieveList.erase(it);
        achieveList.insert(
            achieveList.begin(),
            nlohmann::json{{"achieve_id", *id},
                           {"complete_time", params.value("complete_time", nlohmann::json::array())},
                           {"progress", params.value("progress", nlohmann::json(0))}});
        initialUnfinishList();
        break;
    }
    // The page is refreshed even when no record matched, since the points or the rank may have
    // changed.
    if (WindowManager* windows = context().windows()) {
        if (auto* page = dynamic_cast<AchievementWindowHost*>(windows->getWindow("achievement").get()))
            page->refreshWindow();
    }
}

namespace {

// `award_status` is kept by point level from 1.
std::optional<long long> awardStatus(const nlohmann::json& statuses, long long level) {
    // Level 1 is at index 0; a level outside the array gives nothing instead of reading past its
    // end.
    if (!statuses.is_array() || level < 1 || level > static_cast<long long>(statuses.size()))
        return std::nullopt;
    return wholeNumber(statuses[static_cast<std::size_t>(level - 1)]);
}

}  // namespace

std::optional<long long> Achievement::getShowAwardLev() const {
    const nlohmann::json statuses =
        baseInfo.is_object() ? baseInfo.value("award_status", nlohmann::json()) : nlohmann::json();
    if (!statuses.is_array()) return std::nullopt;
    const AchievementLevelTable* levels = context().tables().achievementLevel.get();
    for (long long level = 2; level <= static_cast<long long>(statuses.size()); ++level) {
        // With statuses [0, -1, 1], level 2 is passed over and 3 is returned, unless the table
        // marks 2 as the highest level with an award. An unreadable status is not equal to -1, so
        // its level is returned as well.
        if (awardStatus(statuses, level) != -1 || (levels && levels->isMaxCanAwardLev(level))) return level;
    }
    return std::nullopt;
}

// A level counts when its status is 1 and the first number of its items is above 0. With point
// level 4 and statuses [0, 0, 1, 1], level 2 is skipped and 3 is returned if it has such items.
// Statuses missing from a short array are skipped.
long long Achievement::getCanAwardLev() const {
    if (!baseInfo.is_object() || baseInfo.empty()) return 0;
    const nlohmann::json statuses = baseInfo.value("award_status", nlohmann::json());
    const long long pointLevel = readWholeField(baseInfo, "point_level").value_or(0);
    const AchievementLevelTable* levels = context().tables().achievementLevel.get();
    if (!levels) return 0;
    for (long long level = 2; level <= pointLevel; ++level) {
        if (awardStatus(statuses, level) != 1) continue;
        const std::vector<double>& items = levels->items(level);
        if (!items.empty() && items.front() > 0) return level;
    }
    return 0;
}

std::string Achievement::createFinishedTimeString(double time) const {
    // Rounding down keeps a fractional time before 1970 in its own second, where a plain cast
    // would move it towards zero.
    const auto t = static_cast<std::time_t>(std::floor(time));
    std::tm local{};
    localtime_r(&t, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y.%m.%d", &local);
    std::string text = date;
    if (const TranslationTable* tr = context().tables().translation.get())
        text += tr->translation("WILL_GET");
    return text;
}

// Shared path of the three requests below. The answer goes to the callback alone, so a caller that
// needs the lists to reflect a claim has to load them again.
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
