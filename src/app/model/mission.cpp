/*
 * Keeps the daily and main missions by kind and id, works out what can be claimed and builds the
 * lists to display. A mission list arrives as an event that fills the records and points; the
 * request's own answer only marks the list as loaded and rebuilds the daily list. Claims share one
 * path that updates the records, credits the bag and then announces the change. The red mark flags
 * are derived from the records and chest points, so they must be recomputed after these change.
 */
#include "app/model/mission.h"

#include <algorithm>

#include "app/core/enums/bottom_red_mark.h"
#include "app/core/enums/mission_ids.h"
#include "app/core/enums/task_req.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/model/model_manager.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/mission_table.h"
#include "engine/base/log.h"

namespace ozu {

namespace {

using D = MissionIDs::DAILY;

bool is(long long id, std::initializer_list<D> members) {
    for (D m : members) {
        if (id == static_cast<long long>(m)) return true;
    }
    return false;
}

bool missionFlag(const nlohmann::json& record, const char* key) {
    return readWholeField(record, key) == 1;
}

// An unreadable entry becomes 0 instead of being dropped, because an entry's position is its
// chest: index 0 is chest 1.
std::vector<long long> chestList(const nlohmann::json& info, const char* key) {
    std::vector<long long> out;
    if (!info.is_object() || !info.contains(key) || !info[key].is_array()) return out;
    for (const auto& v : info[key]) out.push_back(readWhole(v, key).value_or(0));
    return out;
}

}  // namespace

// Creating both buckets here is what lets getDailyMission and getMainMission use at() without
// throwing, and kindOf accepts only kinds that have a bucket.
Mission::Mission(ModelContext& context) : BaseModel(context) {
    buckets_[MissionType::DAILY];
    buckets_[MissionType::MAIN];
}

// The timers live in the global scheduler, so they would otherwise outlast the model.
Mission::~Mission() {
    for (int id : timers_) context().backend().scheduler().unscheduleGlobal(id);
}

void Mission::onRegister() {
    BaseModel::onRegister();
    registerEvent(event::GET_MISSION_LIST, &Mission::onLoadMission_);
    registerEvent(event::UPDATE_MISSION_ONTIME, [this](Event&) { loadMission(); });
}

// Empty for a mission the table lacks as well as for a kind without a bucket; updateMissions skips
// both.
std::optional<MissionType> Mission::kindOf(long long id) const {
    auto type = context().tables().mission->type(id);
    if (!type) return std::nullopt;
    auto kind = static_cast<MissionType>(static_cast<int>(*type));
    if (!buckets_.count(kind)) return std::nullopt;
    return kind;
}

// The records themselves come through onLoadMission_; here the answer serves only to tell success
// from refusal.
void Mission::afterList(error err, const nlohmann::json& answer) {
    if (!succeeded(err, answer)) return;
    isLoaded = true;
    reloadDailyMissions();
}

// Answers at once while the list counts as loaded, otherwise asks the server and runs the callback
// only on success.
void Mission::loadMissionInfo(std::function<void(error)> callback) {
    if (isLoaded.value_or(false)) {
        if (callback) callback(error::OK);
        return;
    }
    request(mid::GET_MISSION_LIST, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                // The callback may destroy this model, so the lifetime token is taken before it
                // and checked before members are touched again. The callback also runs before
                // isLoaded is set and the daily list rebuilt.
                std::weak_ptr<bool> alive = lifetime();
                if (callback) callback(error::OK);
                if (!alive.expired()) afterList(err, answer);
            });
}

void Mission::loadMission() {
    engine::log("loadMission");
    request(
        mid::GET_MISSION_LIST, nlohmann::json::object(),
        [this](error err, const nlohmann::json& answer, const nlohmann::json&) { afterList(err, answer); });
}

// Takes in a full list: remaining time, activity points, then both kinds of missions, and
// announces them only once all are stored. Refusals and answers without a daily part leave the
// model as it was.
void Mission::onLoadMission_(Event& event) {
    const nlohmann::json& answer = event.params;
    if (!answer.is_object() || isRefusal(answer) || !answer.contains("daily_mission")) return;
    const nlohmann::json& daily = answer["daily_mission"];
    leftTime_ = readWholeField(daily, "left_time");
    updateHuoyueInfo(daily.is_object() ? daily.value("huoyue_info", nlohmann::json::object())
                                       : nlohmann::json());
    updateMissions(answer.value("main_mission", nlohmann::json::array()));
    if (daily.is_object()) updateMissions(daily.value("mission_list", nlohmann::json::array()));
    // When the remaining time runs out, isLoaded is emptied, so the next loadMissionInfo asks the
    // server again. With left_time 3600 that happens an hour later; nothing is requested by the
    // timer itself.
    if (leftTime_ && *leftTime_ > 0) {
        std::weak_ptr<bool> alive = lifetime();
        timers_.push_back(context().backend().scheduler().scheduleGlobalOnce(
            [this, alive](float) {
                if (!alive.expired()) isLoaded.reset();
            },
            static_cast<float>(*leftTime_)));
    }
    DispatchChanges();
    context().dispatcher().dispatchEvent(Event(event::MISSION_LOADED));
}

void Mission::onMissionEvent(const nlohmann::json& list) {
    updateMissions(list);
    DispatchChanges();
}

void Mission::updateMissions(const nlohmann::json& list) {
    if (!list.is_array()) return;
    for (const auto& r : list) {
        auto id = readWholeField(r, "table_id");
        if (!id) {
            engine::log("missions: skipped a record without a mission id");
            continue;
        }
        auto kind = kindOf(*id);
        if (!kind) continue;
        // The whole record is replaced, so a flag or count the server leaves out falls back to
        // false or 0. Missions not in the list keep their records.
        buckets_[*kind][*id] = {missionFlag(r, "is_open"), missionFlag(r, "is_reward"),
                                missionFlag(r, "is_complete"), readWholeField(r, "count").value_or(0)};
    }
}

// The flags are refreshed first, so listeners of the state change read current values.
void Mission::DispatchChanges() {
    checkAward();
    context().dispatcher().dispatchEvent(Event(event::ON_MISSION_STATE_CHANGE));
}

void Mission::checkAward() {
    hasAward = false;
    hasDailyAward = canAward(MissionType::DAILY);
    hasMissionAward = canAward(MissionType::MAIN);
    hasAward = hasDailyAward || hasMissionAward;
    context().dispatcher().dispatchEvent(
        Event(event::MAIN_SCENE_BOTTOM_NOTIFY,
              {{"show", hasAward}, {"index", static_cast<int>(BottomRedMark::MISSION)}}));
}

// Only missions whose table display value is 1 light the mark. The daily kind can also be lit by
// an activity chest alone.
bool Mission::canAward(MissionType kind) const {
    auto it = buckets_.find(kind);
    if (it == buckets_.end()) return false;
    for (const auto& [id, r] : it->second) {
        if (r.isComplete && !r.isAward && context().tables().mission->display(id) == 1) return true;
    }
    return kind == MissionType::DAILY && canAwardDaily();
}

bool Mission::canAwardDaily() const {
    if (!dayHuoyue || !weekHuoyue || !dayAward || !weekAward || dayAward->empty() || weekAward->empty())
        return false;
    // Chest i opens at 30 * i points: 95 points reach chests 1 to 3. A day chest counts only if
    // the list has an entry for it, so with [1, 1] the third does not.
    for (int i = 1; i <= DAY_CHESTS; ++i) {
        if (*dayHuoyue >= DAY_CHEST_POINTS * i && static_cast<int>(dayAward->size()) >= i &&
            (*dayAward)[i - 1] != 1)
            return true;
    }
    for (int i = 1; i <= WEEK_CHESTS; ++i) {
        // A week chest beyond the end of the list counts as not taken: with 1000 points and [1],
        // chest 2 can be claimed.
        bool taken = static_cast<int>(weekAward->size()) >= i && (*weekAward)[i - 1] == 1;
        if (*weekHuoyue >= WEEK_CHEST_POINTS * i && !taken) return true;
    }
    return false;
}

// Counts completed missions whose award is not taken, whatever their display value, and leaves out
// the activity chests, so it can differ from what canAward reports.
long long Mission::getCanAwardNum(MissionType kind) const {
    auto it = buckets_.find(kind);
    if (it == buckets_.end()) return 0;
    return std::count_if(it->second.begin(), it->second.end(),
                         [](const auto& e) { return e.second.isComplete && !e.second.isAward; });
}

long long Mission::totalAwardNum_() const {
    long long total = 0;
    for (const auto& [kind, bucket] : buckets_) total += getCanAwardNum(kind);
    return total;
}

// Replaces all four values. Without usable info the points become 0 and the chest lists empty, and
// canAwardDaily answers false for empty lists.
void Mission::updateHuoyueInfo(const nlohmann::json& info) {
    dayAward = chestList(info, "day_award");
    dayHuoyue = readWholeField(info, "day_huoyue").value_or(0);
    weekAward = chestList(info, "week_award");
    weekHuoyue = readWholeField(info, "week_huoyue").value_or(0);
}

// The same points count toward the day and the week.
void Mission::addHuoyue(long long points) {
    dayHuoyue = dayHuoyue.value_or(0) + points;
    weekHuoyue = weekHuoyue.value_or(0) + points;
}

MissionBucket* Mission::getMissionInfoByType(MissionType kind) {
    auto it = buckets_.find(kind);
    return it == buckets_.end() ? nullptr : &it->second;
}

const MissionRecord* Mission::getDailyMission(long long id) const {
    const MissionBucket& b = buckets_.at(MissionType::DAILY);
    auto it = b.find(id);
    return it == b.end() ? nullptr : &it->second;
}

const MissionRecord* Mission::getMainMission(long long id) const {
    const MissionBucket& b = buckets_.at(MissionType::MAIN);
    auto it = b.find(id);
    return it == b.end() ? nullptr : &it->second;
}

std::vector<long long> Mission::getMissionIDs(const MissionBucket& bucket) const {
    std::vector<long long> ids;
    // The bucket is ordered by id, so the filter below always takes the missions in id order.
    for (const auto& [id, r] : bucket) {
        if (!r.isAward) ids.push_back(id);
    }
    return ids;
}

// Both ends are excluded: at exactly startTime or endTime the answer is false.
bool Mission::isMealTypeExpose(long long id, long long now) const {
    const auto& meals = context().tables().mission->getMealTimeTable();
    auto it = meals.find(id);
    return it != meals.end() && it->second.startTime < now && now < it->second.endTime;
}

// True while the start lies less than two hours ahead. For a start at 43200, the second 36000 is
// still too early (7200 ahead), 36001 shows it, and 43200 itself no longer counts as a preview.
bool Mission::isActivityMealShow(long long id, long long now) const {
    const auto& span = context().tables().mission->task_num(id).span;
    if (span.empty()) return false;
    double ahead = span[0] - static_cast<double>(now);
    return ahead > 0 && ahead < ACTIVITY_MEAL_PREVIEW;
}

// Besides filtering, this overwrites isComplete in the daily bucket for missions that depend on
// the time of day or on vip. Callers must therefore sort and recompute the award flags afterwards,
// as reloadDailyMissions does.
std::vector<long long> Mission::processDailyMissionIDs(const std::vector<long long>& ids, long long now) {
    MissionBucket& daily = getDailyMissions();
    const MissionTable& table = *context().tables().mission;
    long long vip = 0;
    if (auto* self = context().models().existing(ModelType::SELF_PLAYER))
        vip = dynamic_cast<SelfPlayer*>(self) ? dynamic_cast<SelfPlayer*>(self)->vip : 0;
    // Set once any meal is listed; an ordinary meal that is not open yet is then left out, so the
    // order of ids matters. Meals that are open now are listed regardless.
    bool mealListed = false;
    std::vector<long long> out;
    for (long long id : ids) {
        MissionRecord& r = daily[id];
        const std::vector<double>& span = table.task_num(id).span;
        if (is(id, {D::LUNCH, D::DINNER, D::LATE_SUPPER})) {
            // The start belongs to the span and the end does not: with 43200 to 50400, a meal is
            // complete at 43200 and no longer at 50400.
            if (span.size() >= 2 && span[0] <= now && now < span[1]) {
                r.isComplete = true;
                mealListed = true;
                out.push_back(id);
            } else if (!mealListed && isMealTypeExpose(id, now)) {
                r.isComplete = false;
                mealListed = true;
                out.push_back(id);
            }
        } else if (is(id, {D::MONTH_CARD})) {
            auto crystal = daily.find(static_cast<long long>(D::GET_CRYSTAL));
            // The month card stays hidden while the crystal mission is present with its award not
            // taken.
            if (crystal == daily.end() || crystal->second.isAward) out.push_back(id);
        } else if (is(id, {D::GET_SWEEP_CARD})) {
            if (vip > 0) {
                r.isComplete = true;
                out.push_back(id);
            }
        } else if (is(id, {D::ACTIVITY_BREADFAST, D::ACTIVITY_LUNCH, D::ACTIVITY_DINNER,
                           D::ACTIVITY_LATE_SUPPER})) {
            double start = span.empty() ? 0 : span[0];
            // Before RENEW_SECOND the mission day has not turned, so at 3600 (one in the morning)
            // an activity meal that starts at 43200 still counts as complete.
            if (start <= now || now < RENEW_SECOND) {
                r.isComplete = true;
                mealListed = true;
                out.push_back(id);
            } else if (isActivityMealShow(id, now)) {
                r.isComplete = false;
                mealListed = true;
                out.push_back(id);
            }
        } else {
            out.push_back(id);
        }
    }
    return out;
}

// Completed missions come first, and within each group the higher id leads: 3, 5 and 8 with only 3
// complete give 3, 8, 5. An id without a record counts as incomplete.
std::vector<long long> Mission::sortMissions(const MissionBucket& bucket, std::vector<long long> ids) const {
    auto complete = [&](long long id) {
        auto it = bucket.find(id);
        return it != bucket.end() && it->second.isComplete;
    };
    std::sort(ids.begin(), ids.end(), [&](long long a, long long b) {
        if (complete(a) != complete(b)) return complete(a);
        return a > b;
    });
    return ids;
}

std::vector<long long> Mission::reloadDailyMissions() {
    std::optional<int> now;
    if (ServerTime* clock = context().serverTime()) now = clock->getSecondsOfDay();
    // Without a clock the time is taken as 0, the start of the day.
    std::vector<long long> ids = processDailyMissionIDs(getMissionIDs(getDailyMissions()), now.value_or(0));
    dailyMissionIDs = sortMissions(getDailyMissions(), std::move(ids));
    // Must follow the filter, which may have changed isComplete.
    checkAward();
    return dailyMissionIDs;
}

std::vector<long long> Mission::reloadMainMissions() {
    mainMissionIDs = sortMissions(getMainMissions(), getMissionIDs(getMainMissions()));
    return mainMissionIDs;
}

// Common path of the claims: `apply` marks the success in the model, then the awards go to the
// bag, and only then are listeners and the caller told.
void Mission::claim(int mid, const nlohmann::json& params, std::function<void(nlohmann::json&)> apply,
                    Callback callback) {
    request(mid, params,
            [this, apply, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // A refused claim is not marked taken.
                if (!succeeded(err, answer)) {
                    // The caller hears of a refusal the server answered; when the request itself
                    // failed, the callback is not run.
                    if (err == error::OK && callback) callback(err, answer);
                    return;
                }
                // `apply` may add fields for the caller, so it works on a copy, while addItems
                // reads the answer as received.
                nlohmann::json out = answer;
                apply(out);
                addItems(answer);
                DispatchChanges();
                if (callback) callback(err, out);
            });
}

void Mission::getMissionReward(const nlohmann::json& params, Callback callback) {
    long long id = readWholeField(params, "id").value_or(0);
    claim(
        mid::TAKE_MISSION_AWARD, params,
        [this, id](nlohmann::json& answer) {
            auto type = context().tables().mission->type(id);
            auto kind = static_cast<MissionType>(type ? static_cast<int>(*type) : 2);
            // A mission not recorded yet gets a record here, with just its award marked as taken.
            if (buckets_.count(kind)) buckets_[kind][id].isAward = true;
            if (answer.contains("awards") && answer["awards"].is_array()) {
                for (const auto& a : answer["awards"]) {
                    if (auto points = readWholeField(a, "mission_huoyue")) addHuoyue(*points);
                }
            }
            // Lets the callback tell which mission was claimed.
            answer["mission_id"] = id;
        },
        std::move(callback));
}

// `taken` is captured by reference and used when the answer arrives, so it must be a member that
// lives as long as the model, such as dayAward or weekAward.
void Mission::chestReward(int mid, const nlohmann::json& params, std::optional<std::vector<long long>>& taken,
                          int chests, Callback callback) {
    long long index = readWholeField(params, "index").value_or(0);
    claim(
        mid, params,
        [&taken, index, chests](nlohmann::json&) {
            if (!taken) taken.emplace();
            if (index < 1 || index > chests) return;
            // The list may be shorter than the chest's number: claiming chest 3 on [1] gives [1,
            // 0, 1].
            if (static_cast<long long>(taken->size()) < index) taken->resize(index, 0);
            (*taken)[index - 1] = 1;
        },
        std::move(callback));
}

void Mission::getDayActiveReward(const nlohmann::json& params, Callback callback) {
    chestReward(mid::GET_DAY_HUOYUE_AWARD, params, dayAward, DAY_CHESTS, std::move(callback));
}

void Mission::getWeekActiveReward(const nlohmann::json& params, Callback callback) {
    chestReward(mid::GET_WEEK_HUOYUE_AWARD, params, weekAward, WEEK_CHESTS, std::move(callback));
}

// Credits the bag with each award that has a positive table_id and an item_num; others, such as
// pure activity points, are passed over. Without a player or a bag nothing is credited.
void Mission::addItems(const nlohmann::json& answer) {
    if (!answer.is_object() || !answer.contains("awards") || !answer["awards"].is_array()) return;
    auto* self = dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER));
    Backpack* bag = self ? self->getBackpack() : nullptr;
    if (!bag) return;
    for (const auto& a : answer["awards"]) {
        auto id = readWholeField(a, "table_id");
        auto num = readWholeField(a, "item_num");
        if (id && *id > 0 && num) bag->addItem(BagEntry::of(*id, *num));
    }
}

}  // namespace ozu
