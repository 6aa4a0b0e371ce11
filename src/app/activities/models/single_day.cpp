/*
 * Keeps the single-day festival's record and application list, sends its requests and works out
 * the red mark. loadInfo has to bring a record first: the answers that change the pairing then
 * overwrite single fields of it through sendReplacing, which does nothing without one.
 * updateRedMark and refreshStateInfo read the record as it stands, so they must be called after a
 * change has arrived to pass it on.
 */
#include "app/activities/models/single_day.h"

#include <string>

#include "app/core/enums/activities.h"
#include "app/core/json_number.h"
#include "app/model/activities.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/storage/database.h"
#include "engine/base/log.h"

namespace ozu {

namespace {

// Gives a shared null for a missing field or a record that is no object, so lookups can be nested
// without tests between them. Otherwise the reference points into the record, which must outlive
// it.
const nlohmann::json& dayField(const nlohmann::json& record, const char* key) {
    static const nlohmann::json none;
    return record.is_object() && record.contains(key) ? record[key] : none;
}

// dump would put quotes around a string, so strings are taken as they are. The number 7 becomes
// "7", and a missing value becomes the text "null".
std::string stateText(const nlohmann::json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

}  // namespace

void SingleDay::loadInfo(const nlohmann::json&, std::function<void()> callback) {
    auto* activities = context().models().load<ActivitiesModel>(ModelType::ACTIVITIES);
    if (!activities) return;
    // The answer may come after this model is gone. The token is therefore tested first in the
    // callback, before any member is touched.
    std::weak_ptr<bool> alive = lifetime();
    activities->loadSingleActivity(
        {{"activity_id", static_cast<int>(Activities::SingleDay)}},
        [this, alive, callback = std::move(callback)](error err, const nlohmann::json& answer) {
            // Without a record there is nothing to go on.
            if (alive.expired() || !succeeded(err, answer) || !dayField(answer, "details").is_object())
                return;
            activity_ = answer;
            details_ = answer["details"];
            // Has to precede updateRedMark, which reads this flag. The mark is passed on before
            // the caller's callback runs.
            if (readWholeField(dayField(details_, "self_base_info"), "has_new_apply") == 1)
                applyRedMark_ = true;
            engine::log("ozu: festival SingleDay loaded");
            updateRedMark();
            if (callback) callback();
        });
}

void SingleDay::getRecommendFellows(const nlohmann::json& params, Callback callback) {
    send(mid::SINGLE_DAY_RECOMMEND_FELLOWS, params,
         [callback = std::move(callback)](error err, const nlohmann::json& a) {
             if (err == error::OK && callback) callback(err, a);
         });
}

void SingleDay::getApplyList(const nlohmann::json& params, Callback callback) {
    send(mid::SINGLE_DAY_GET_APPLY_LIST, params, std::move(callback), [this](const nlohmann::json& a) {
        const nlohmann::json& list = dayField(a, "apply_list");
        // Anything but an array becomes an empty one, so readers of applyList can loop over it
        // without a test.
        applyList_ = list.is_array() ? list : nlohmann::json::array();
    });
}

void SingleDay::getRankInfo(const nlohmann::json& params, Callback callback) {
    send(mid::SINGLE_DAY_RANK_INFO, params, std::move(callback));
}

void SingleDay::searchPlayers(const nlohmann::json& params, Callback callback) {
    send(mid::SINGLE_DAY_SEARCH_PLAYERS, params, std::move(callback));
}

void SingleDay::applyFellow(const nlohmann::json& params, Callback callback) {
    send(mid::SINGLE_DAY_APPLY_FELLOW, params, std::move(callback));
}

// A new pairing brings the base and daily fields of both sides, so all four are replaced together.
void SingleDay::acceptFellow(const nlohmann::json& params, Callback callback) {
    sendReplacing(mid::SINGLE_DAY_ACCEPT_FELLOW, params, std::move(callback),
                  {"fellow_base_info", "self_base_info", "fellow_daily_infos", "self_daily_infos"});
}

void SingleDay::cancelApply(const nlohmann::json& params, Callback callback) {
    send(mid::SINGLE_DAY_CANCEL_APPLY, params, std::move(callback));
}

// Asking for a removal replaces the player's own base field only; accepting one, below, replaces
// the daily field too.
void SingleDay::removeFellow(const nlohmann::json& params, Callback callback) {
    sendReplacing(mid::SINGLE_DAY_REMOVE_FELLOW, params, std::move(callback), {"self_base_info"});
}

void SingleDay::acceptRemove(const nlohmann::json& params, Callback callback) {
    sendReplacing(mid::SINGLE_DAY_ACCEPT_REMOVE, params, std::move(callback),
                  {"self_base_info", "self_daily_infos"});
}

void SingleDay::denyRemove(const nlohmann::json& params, Callback callback) {
    sendReplacing(mid::SINGLE_DAY_DENY_REMOVE, params, std::move(callback), {"self_base_info"});
}

void SingleDay::openMission(const nlohmann::json& params, Callback callback) {
    send(mid::SINGLE_DAY_OPEN_MISSION, params, std::move(callback));
}

void SingleDay::startFight(const nlohmann::json& params, Callback callback) {
    send(mid::SINGLE_DAY_START_FIGHT, params, std::move(callback));
}

void SingleDay::fightResult(const nlohmann::json& params, Callback callback) {
    send(mid::SINGLE_DAY_FIGHT_RESULT, params, std::move(callback));
}

void SingleDay::forceDeletePartener(const nlohmann::json& params, Callback callback) {
    send(mid::SINGLE_DAY_FORCE_DELETE_PARTENER, params, std::move(callback));
}

void SingleDay::addPartener(const nlohmann::json& params, Callback callback) {
    send(mid::SINGLE_DAY_ADD_PARTENER, params, std::move(callback));
}

void SingleDay::selectTask(const nlohmann::json& params, Callback callback) {
    send(mid::SINGLE_DAY_SELECT_TASK, params, std::move(callback));
}

void SingleDay::sendReplacing(int mid, const nlohmann::json& params, Callback callback,
                              std::initializer_list<const char*> keys) {
    // The array behind an initializer_list ends with the caller's statement, while the answer
    // comes later, so the pointers are copied. They stay valid because callers pass string
    // literals.
    std::vector<const char*> names(keys);
    send(mid, params, std::move(callback), [this, names](const nlohmann::json& a) {
        // Fields are replaced only in a loaded record. Those the answer lacks keep their old
        // value: one holding just self_base_info leaves the daily infos alone.
        if (!details_.is_object()) return;
        for (const char* key : names)
            if (a.contains(key)) details_[key] = a[key];
    });
}

// The mark is on when an application was noted or at least one daily entry has award_status 1:
// statuses 0 and 2 leave it off, 0 and 1 turn it on.
bool SingleDay::updateRedMark() {
    bool on = applyRedMark_;
    const nlohmann::json& daily = dayField(details_, "self_daily_infos");
    if (daily.is_array())
        for (const nlohmann::json& entry : daily)
            if (readWholeField(entry, "award_status") == 1) on = true;
    // Sent for off as well as on, so that a mark already showing can be taken down.
    relay("main_scene_top", "showSingleDayRedMark", {{"show", on}});
    return on;
}

void SingleDay::updateSingleDayWindow() {
    relay("single_day", "update");
}

void SingleDay::refreshStateInfo() {
    auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    Database* db = context().db();
    // State variables are kept per player, so nothing is written without a player id or a store.
    if (!self || !self->playerID || !db || !db->stateVariable()) return;
    const long long player = *self->playerID;
    auto set = [&](const char* name, const nlohmann::json& value) {
        db->stateVariable()->setState({{"playerID", player}, {"name", name}, {"state", stateText(value)}});
    };
    // The id and the removal state are written on every call, as "null" when the record lacks
    // them.
    const nlohmann::json& base = dayField(details_, "self_base_info");
    set("last_fellow_id", dayField(base, "fellow_id"));
    const nlohmann::json& fellow = dayField(details_, "fellow_base_info");
    // The name is written only while the record holds a fellow, so the last known name survives
    // once that field is gone.
    if (fellow.is_object()) set("last_fellow_name", dayField(fellow, "player_name"));
    set("remove_apply_state", dayField(base, "remove_apply"));
}

}  // namespace ozu
