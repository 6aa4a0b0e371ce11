/*
 * Holds the server's activities for the player and decides which of them carry a red mark. Answers
 * to list and single-record requests come in through events; a full list is sorted, its marks are
 * rebuilt, and the open window is told if the length changed. Marks depend on the records, the
 * local database of opened activities, the player's level and VIP facts, and whether an activity's
 * page wants showing. Opening a tab or claiming a reward clears bits at once, stores what must
 * outlast a rebuild, and then asks for the list again. The page probe has to be set before marks
 * can appear for pages the window does not hold.
 */
#include "app/model/activities.h"

#include <algorithm>
#include <string>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/storage/activities_ids.h"
#include "app/storage/database.h"
#include "app/storage/vip_week_red_mark_record.h"
#include "app/tables/activities_table.h"
#include "app/tables/app_tables.h"
#include "app/ui/window_manager.h"

namespace ozu {

namespace {

// Gives 0 for a record without a readable id. Code that files records by id tests the field first,
// so that such records do not end up together under 0.
long long idOf(const nlohmann::json& record) {
    return readWholeField(record, "table_id").value_or(0);
}

// Drops the third argument of the connection's callback and accepts an empty callback, which
// reloadList relies on.
Backend::Callback passOn(LoadCallback callback) {
    return [callback = std::move(callback)](error err, const nlohmann::json& answer, const nlohmann::json&) {
        if (callback) callback(err, answer);
    };
}

// A VIP rise from below this level lights the weekly gift's mark.
constexpr long long VIP_WEEK_LEVEL = 5;

}  // namespace

ActivitiesModel::ActivitiesModel(ModelContext& context) : BaseModel(context) {}

void ActivitiesModel::onRegister() {
    BaseModel::onRegister();
    // Refused answers are filtered out here, so the handlers below see just accepted ones and a
    // refusal leaves the list alone.
    registerEvent(event::LOAD_ACTIVITIES, [this](Event& e) {
        if (!isRefusal(e.params)) onLoadActivities_(e.params);
    });
    registerEvent(event::LOAD_SINGLE_ACTIVITY, [this](Event& e) {
        if (!isRefusal(e.params)) onLoadSingleActivity_(e.params);
    });
    // The daily refresh and the return to the foreground, once a player is logged in.
    auto reload = [this](Event&) {
        // The id is 0 until a player is known, and then no request is sent.
        if (playerId() > 0) reloadList();
    };
    registerEvent(event::UPDATE_ACTIVITIES_ONTIME, reload);
    registerEvent(APP_ENTER_FOREGROUND_EVENT, reload);
    registerEvent(event::VIP_LEVEL_CHANGE, &ActivitiesModel::vipchange);
}

// Null when there is no window manager, the window is not open, or it does not implement the host
// interface. The pointer holds no share of the window, so fetch it anew for each use.
ActivitiesWindowHost* ActivitiesModel::window() const {
    WindowManager* windows = context().windows();
    return windows ? dynamic_cast<ActivitiesWindowHost*>(windows->getWindow(WINDOW).get()) : nullptr;
}

// An unknown server time reads as 0. Time tests then treat an activity with a positive start time
// as not yet started.
long long ActivitiesModel::now() const {
    ServerTime* clock = context().serverTime();
    return clock ? clock->getServerTime().value_or(0) : 0;
}

long long ActivitiesModel::playerId() const {
    auto* self = dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER));
    return self ? self->playerID.value_or(0) : 0;
}

// Without a player model the level, VIP and charge facts keep their defaults; the VIP flag is this
// model's own and is filled in either way.
ActivityPlayerFacts ActivitiesModel::playerFacts() const {
    ActivityPlayerFacts facts;
    if (auto* self = dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER))) {
        facts.lev = self->lev;
        facts.vip = self->vip;
        facts.charge = self->charge;
    }
    facts.vipFlag = vipFlag_;
    return facts;
}

// ---- requests -------------------------------------------------------------------------------

void ActivitiesModel::loadActivities(LoadCallback callback) {
    // The answer reaches onLoadActivities_ through its event before the callback runs.
    request(mid::ACTIVITIES, nlohmann::json::object(), passOn(std::move(callback)));
}

void ActivitiesModel::loadSingleActivity(const nlohmann::json& params, LoadCallback callback) {
    request(mid::LOAD_SINGLE_ACTIVITY, params, passOn(std::move(callback)));
}

void ActivitiesModel::loadMutiActivity(const nlohmann::json& params, LoadCallback callback) {
    request(mid::LOAD_MULT_ACTIVITY, params, passOn(std::move(callback)));
}

void ActivitiesModel::getActivityReward(long long activityId, std::optional<long long> awardId,
                                        LoadCallback callback) {
    nlohmann::json fields{{"activity_id", activityId}};
    if (awardId) fields["award_id"] = *awardId;
    request(mid::GET_ACTIVITY_REWARD, std::move(fields), passOn(std::move(callback)));
}

void ActivitiesModel::getActivityReward2(long long activityId, long long awardId, long long subAwardId,
                                         LoadCallback callback) {
    request(mid::GET_ACTIVITY_REWARD,
            {{"activity_id", activityId}, {"award_id", awardId}, {"sub_award_id", subAwardId}},
            passOn(std::move(callback)));
}

void ActivitiesModel::buyFund(LoadCallback callback) {
    request(mid::BUY_FUND, nlohmann::json::object(), passOn(std::move(callback)));
}

void ActivitiesModel::selectExternalAward(const nlohmann::json& params, LoadCallback callback) {
    // Parameters that are not an object are replaced by an empty one, so the request still goes
    // out.
    request(mid::ACTIVITY_SELECT_AWARD, params.is_object() ? params : nlohmann::json::object(),
            passOn(std::move(callback)));
}

// ---- taking lists and records ---------------------------------------------------------------

void ActivitiesModel::setList(ActivityListPtr list) {
    // The time is read once for the whole sort: a clock moving on between comparisons could change
    // a rank midway and break the ordering the sort needs.
    const long long at = now();
    const AppTables& tables = context().tables();
    // The stable sort leaves records of equal rank in the server's order.
    std::stable_sort(list->begin(), list->end(), [&](const ActivityRecord& a, const ActivityRecord& b) {
        return activitySortRank(*a, tables, at) < activitySortRank(*b, tables, at);
    });
    // The pointer is replaced and the old list is not altered, so whoever still holds the old
    // pointer goes on seeing the old list until handed the new one.
    list_ = std::move(list);
}

void ActivitiesModel::onLoadActivities_(const nlohmann::json& answer) {
    if (!answer.is_object()) return;
    auto it = answer.find("list");
    if (it == answer.end() || !it->is_array()) return;
    // Taken before setList replaces the list, as the length is what decides on the relay below.
    const std::size_t oldLength = list_->size();
    auto list = std::make_shared<ActivityList>();
    for (const nlohmann::json& r : *it)
        if (r.is_object()) list->push_back(std::make_shared<nlohmann::json>(r));
    setList(std::move(list));
    // Marks are rebuilt from the sorted list, and before the relay, so a window that lays itself
    // out can already read the new states.
    refreshRedMark();
    if (list_->size() != oldLength) relayNewList();
}

void ActivitiesModel::relayNewList() {
    ActivitiesWindowHost* host = window();
    if (!host) return;
    host->setActivities(list_);
    // Despite its name this is the index of the page to show, counted from 1. It is worked out
    // after the window has the new list, because the window may be asked whether its pages want
    // showing.
    const int count = getShowActivityCount();
    host->setCount(count);
    host->leftLayout(count);
    // 0 stands for no page, which the window is told as an empty value.
    host->setLastClickActivity(count == 0 ? std::nullopt : std::optional<int>(count));
    host->rightLayout();
}

void ActivitiesModel::onLoadSingleActivity_(const nlohmann::json& record) {
    if (!record.is_object() || !readWholeField(record, "table_id")) return;
    const long long id = idOf(record);
    for (ActivityRecord& r : *list_) {
        if (idOf(*r) == id) {
            // Replaces the shared pointer, so a page still holding the old record does not see the
            // new one until it fetches it again.
            r = std::make_shared<nlohmann::json>(record);
            return;
        }
    }
    // With [A, B, C] a new D gives [A, B, D, C]; in an empty list it becomes the sole record. The
    // list is neither sorted again nor are the marks rebuilt here.
    auto at = list_->empty() ? list_->end() : list_->end() - 1;
    list_->insert(at, std::make_shared<nlohmann::json>(record));
}

// By the time the callback runs, the load's event has already put the new list in place. Unlike
// the normal relay, this hands it over even when the length is the same, since a recharge can
// change records without adding any.
void ActivitiesModel::reloadAfterRecharge() {
    loadActivities([this](error err, const nlohmann::json& answer) {
        if (!succeeded(err, answer)) return;
        ActivitiesWindowHost* host = window();
        if (!host) return;
        host->setActivities(list_);
        host->rightLayout();
        // The left side is laid out again just when a page is selected.
        if (host->count() != 0) host->leftLayout(host->count());
    });
}

// ---- queries --------------------------------------------------------------------------------

nlohmann::json ActivitiesModel::listJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const ActivityRecord& r : *list_) out.push_back(*r);
    return out;
}

// Returns the shared record itself, so a change made through it shows in the list; record() below
// gives a copy instead.
ActivityRecord ActivitiesModel::getActivityInfo(long long activityId) const {
    for (const ActivityRecord& r : *list_)
        if (idOf(*r) == activityId) return r;
    return nullptr;
}

std::optional<nlohmann::json> ActivitiesModel::record(Activities id) const {
    ActivityRecord r = getActivityInfo(static_cast<long long>(id));
    if (!r) return std::nullopt;
    return *r;
}

// The pointer leads into the map and is valid until the next refreshRedMark, which clears the map.
const RedMarkEntry* ActivitiesModel::getRedMarkMap(long long key) const {
    auto it = redMarkMap_.find(key);
    return it == redMarkMap_.end() ? nullptr : &it->second;
}

// A page the open window already holds has the first word; otherwise the probe is asked. With no
// probe, or no page for the activity, the answer is false, and refreshRedMark then leaves the
// activity unmarked.
bool ActivitiesModel::isActivityShow(long long activityId, int index) {
    if (ActivitiesWindowHost* host = window())
        if (std::optional<bool> shown = host->openedPageShows(activityId)) return *shown;
    if (!probe_) return false;
    return probe_(activityId, index).value_or(false);
}

// True means the activity should not be shown, either because its page does not want it or because
// the record itself is over for the model.
bool ActivitiesModel::activityVanishCheck(const nlohmann::json& record, int index) {
    if (!isActivityShow(idOf(record), index)) return true;
    return activityGoneForModel(record, context().tables(), now());
}

// Prefers the activity last clicked, if it is still shown, and falls back to the first one that
// is. For ids [10, 20, 30] with 10 gone and 30 clicked the result is 3; if 30 is gone too it is 2,
// and with none left 0.
int ActivitiesModel::getShowActivityCount() {
    auto firstKept = [this]() {
        for (std::size_t k = 0; k < list_->size(); ++k)
            if (!activityVanishCheck(*(*list_)[k], static_cast<int>(k) + 1)) return static_cast<int>(k) + 1;
        return 0;
    };
    if (!currentClickActivity_) return firstKept();
    for (std::size_t k = 0; k < list_->size(); ++k) {
        const nlohmann::json& r = *(*list_)[k];
        if (idOf(r) == *currentClickActivity_ && !activityVanishCheck(r, static_cast<int>(k) + 1))
            return static_cast<int>(k) + 1;
    }
    return firstKept();
}

bool ActivitiesModel::isActivityOpen(long long activityId) const {
    if (list_->empty()) return false;
    const AppTables& tables = context().tables();
    // The level requirement is tested just when both the player model and the table are there;
    // otherwise the record's own is_open decides.
    if (auto* self = dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER));
        self && tables.activities && static_cast<double>(self->lev) < tables.activities->levelReq(activityId))
        return false;
    ActivityRecord r = getActivityInfo(activityId);
    return r && readWholeField(*r, "is_open") == 1;
}

std::optional<std::pair<long long, long long>> ActivitiesModel::getActivityTimeInterVal(
    long long activityId) const {
    ActivityRecord r = getActivityInfo(activityId);
    // Nothing means the activity is not listed; a listed one without times gives 0 for each
    // missing time.
    if (!r) return std::nullopt;
    return std::pair{readWholeField(*r, "start_time").value_or(0),
                     readWholeField(*r, "end_time").value_or(0)};
}

bool ActivitiesModel::festivalShown(long long activityId) const {
    ActivityRecord r = getActivityInfo(activityId);
    if (!r || readWholeField(*r, "is_open") != 1) return false;
    // A value of -1 in days lifts the time limit, leaving is_open as the sole condition.
    if (readWholeField(*r, "days") == -1) return true;
    const long long at = now();
    // The start counts and the end does not: from 100 to 200, the festival shows at 100 and 199
    // but not at 200.
    return readWholeField(*r, "start_time").value_or(0) <= at &&
           at < readWholeField(*r, "end_time").value_or(0);
}

bool ActivitiesModel::isKiteShow() const {
    return festivalShown(KITE_ACTIVITY);
}

bool ActivitiesModel::isScratchCardShow() const {
    return festivalShown(SCRATCH_CARD_ACTIVITY);
}

std::vector<long long> ActivitiesModel::redMarkStates() const {
    std::vector<long long> states;
    for (const ActivityRecord& r : *list_) {
        auto it = redMarkMap_.find(idOf(*r));
        // A record without an entry gives 0, so the result has one state per record and positions
        // match the list.
        states.push_back(it == redMarkMap_.end() ? 0 : it->second.state);
    }
    return states;
}

// ---- marks ----------------------------------------------------------------------------------

void ActivitiesModel::refreshRedMark() {
    // Starting from nothing drops entries of activities no longer listed. What the player has
    // already seen is read back from the database below, so a cleared mark returns if it was not
    // stored there.
    redMarkMap_.clear();
    const long long player = playerId();
    Database* db = context().db();
    ActivitiesIds* seen = db ? db->activitiesIds() : nullptr;
    std::vector<long long> stored;
    if (seen && player > 0)
        for (const std::string& id : seen->getAllActivitiesIds(player))
            if (auto n = wholeNumber(nlohmann::json(id))) stored.push_back(*n);
    auto flagOf = [&](long long id) {
        return seen && player > 0 ? seen->getFlagById(player, std::to_string(id)).value_or(0) : 0;
    };
    const AppTables& tables = context().tables();
    const long long at = now();
    const ActivityPlayerFacts facts = playerFacts();

    // Whether each record has a page that wants showing, asked once per refresh.
    std::vector<bool> shown;
    // Both passes below use these answers by position, so the list must not change in between.
    for (std::size_t k = 0; k < list_->size(); ++k)
        shown.push_back(isActivityShow(idOf(*(*list_)[k]), static_cast<int>(k) + 1));

    // First pass: marks activities the player has not opened yet. Ids stored as opened are skipped
    // and get their entry in the second pass, without the new bit.
    for (std::size_t k = 0; k < list_->size(); ++k) {
        const nlohmann::json& r = *(*list_)[k];
        if (!readWholeField(r, "table_id") || !shown[k]) continue;
        const long long id = idOf(r);
        if (std::find(stored.begin(), stored.end(), id) != stored.end()) continue;
        RedMarkEntry& e = redMarkMap_[id];
        e.flag = flagOf(id);
        e.state = readWholeField(r, "is_open") == 1 ? NEW_ACTIVITY_STATE : 0;
    }
    // Second pass: gives each record with an id an entry and adds the remaining bits. A new
    // activity that started today and has a reward due ends with 2 + 4 + 1 = 7.
    for (std::size_t k = 0; k < list_->size(); ++k) {
        const nlohmann::json& r = *(*list_)[k];
        if (!readWholeField(r, "table_id")) continue;
        const long long id = idOf(r);
        auto [it, made] = redMarkMap_.try_emplace(id);
        RedMarkEntry& e = it->second;
        if (made) e.flag = flagOf(id);
        // An extension counts as live even when is_open is not 1, so it can get the start-day and
        // reward bits, but not the new bit, which the first pass ties to is_open.
        const bool extension = tables.activities && tables.activities->is_extension(id) == 1;
        const bool live = (extension || readWholeField(r, "is_open") == 1) && shown[k];
        if (live) {
            // The stored flag is 1 once the start-day mark was cleared, which keeps the bit from
            // coming back during the same day.
            if (activityStartsToday(r, at) && e.flag == 0) e.state += TODAY_OPEN_STATE;
            const bool hasDetails = r.contains("details") && r["details"].is_object();
            // The point exchange is left out, so it gets no reward bit however its details stand.
            if (hasDetails && id != static_cast<long long>(Activities::PointExchange) &&
                activityAwardDue(r, tables, at, facts)) {
                e.state += GET_AWARD_STATE;
                if (id == static_cast<long long>(Activities::SpringDial))
                    context().dispatcher().dispatchEvent(
                        Event(event::MAIN_SCENE_BOTTOM_NOTIFY, {{"index", 3}, {"show", true}}));
                if (id == static_cast<long long>(Activities::VipWeekGift) && db && db->vipWeekRedMark())
                    if (auto* self =
                            dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER)))
                        db->vipWeekRedMark()->addVipWeekRedMarkRecord(1, player,
                                                                      wholeNumber(self->region).value_or(0));
            }
        } else {
            e.state = 0;
        }
        // Has the last word: an activity that is not shown or is over loses even the bits just
        // added.
        if (!shown[k] || activityGoneForModel(r, tables, at)) e.state = 0;
    }
    // The total is worked out here alone and handed to the player model, so clearing a single mark
    // shows in it after the next refresh.
    isRedMark_ = std::any_of(redMarkMap_.begin(), redMarkMap_.end(),
                             [](const auto& kv) { return kv.second.state != 0; });
    if (auto* self = dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER)))
        self->setActivity(isRedMark_);
}

void ActivitiesModel::clearRedMarkState(long long key, int actionType) {
    // Set even when there is no mark to clear, because getShowActivityCount uses it to stay on the
    // page the player chose.
    currentClickActivity_ = key;
    auto it = redMarkMap_.find(key);
    if (it == redMarkMap_.end() || it->second.state == 0) return;
    RedMarkEntry& e = it->second;
    const long long player = playerId();
    Database* db = context().db();
    ActivitiesIds* seen = db && player > 0 ? db->activitiesIds() : nullptr;
    const std::string id = std::to_string(key);
    // A state above 1 has the new or the start-day bit. Opening the tab clears those two and
    // leaves a due reward marked: 7 becomes 5, then 1.
    if (actionType == 1 && e.state > 1) {
        if (e.state & NEW_ACTIVITY_STATE) {
            // Storing the id is what stops the next refresh from marking the activity as new
            // again.
            if (seen) seen->setActivitiesIds(player, id);
            e.state -= NEW_ACTIVITY_STATE;
        }
        if (e.state & TODAY_OPEN_STATE) {
            e.flag = 1;
            if (seen) seen->setFlagById(1, player, id);
            e.state -= TODAY_OPEN_STATE;
        }
        reloadList();
    } else if (actionType == 2 && e.state % 2 == 1 && e.state < 8) {
        // An odd state has the reward bit, as the other two are 2 and 4. After a claim 5 becomes
        // 4; the reload then sets the bit again if another reward is due.
        e.state -= GET_AWARD_STATE;
        reloadList();
    }
    // For the weekly VIP gift opening the tab is enough to clear the reward bit as well. It runs
    // after the block above, so a state of 7 goes down to 0 in one call.
    if (key == static_cast<long long>(Activities::VipWeekGift) && actionType == 1 &&
        (e.state & GET_AWARD_STATE)) {
        e.state -= GET_AWARD_STATE;
        // Cleared before the reload, since the next refresh passes this flag on when it tests
        // whether a reward is due.
        vipFlag_ = false;
        if (db && db->vipWeekRedMark())
            if (auto* self = dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER)))
                db->vipWeekRedMark()->setFlagByPlayer(0, player, wholeNumber(self->region).value_or(0));
        reloadList();
    }
}

void ActivitiesModel::vipchange(Event& event) {
    const auto old = readWholeField(event.params, "vip");
    // The event's value is taken as the level before the change: 3 lights the flag, 5 or more does
    // nothing, and neither does an event without a readable level.
    if (!old || *old >= VIP_WEEK_LEVEL) return;
    vipFlag_ = true;
    // Marks are rebuilt from the list already held, without a request, so the new flag takes
    // effect at once.
    refreshRedMark();
}

}  // namespace ozu
