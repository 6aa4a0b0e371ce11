// Recharge pushes, charge records, the monthly sign-in, the red-mark flags and the clock resync.
#include "app/core/enums/alert_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/model/activities.h"
#include "app/model/mission.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "app/tables/translation_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/window_manager.h"

namespace ozu {

namespace {

// Left out by getNewIDs even when its count is 0.
constexpr long long MONTH_CARD_CHARGE = 80001001;
// The value the item table gives as type for a hero; applySignInfo uses it to find the hero among
// the sign-in awards.
constexpr long long HERO_ITEM_TYPE = -1;

}  // namespace

// Replaces the charge counts and gift bags and sets the server clock from the same answer. On a
// failure nothing changes and the callback does not run, so a caller cannot count on being called
// back.
void SelfPlayer::queryChargeData(ResultCallback callback) {
    request(mid::QUERY_CHARGE_DATA, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                // Built aside and moved in whole, so charges missing from this answer do not
                // linger from an earlier one. If an id is listed twice, the later count stays.
                std::map<long long, long long> counts;
                if (answer.contains("charges") && answer["charges"].is_array()) {
                    for (const auto& c : answer["charges"]) {
                        auto id = readWholeField(c, "charge_id");
                        if (id) counts[*id] = readWholeField(c, "charge_count").value_or(0);
                    }
                }
                vipChargeData = std::move(counts);
                vipGiftBoxData = answer.contains("giftbags") && answer["giftbags"].is_array()
                                     ? answer["giftbags"]
                                     : nlohmann::json::array();
                if (ServerTime* clock = context().serverTime()) {
                    if (auto t = readNumberField(answer, "server_time")) clock->resetServerTime(*t);
                }
                if (callback) callback(error::OK);
            },
            {.skipRetryPromptOnFailure = true});
}

// Lists charges recorded with a count of 0; an id absent from the data is not listed. With {101:
// 0, 102: 3, 80001001: 0} the result is [101].
std::vector<long long> SelfPlayer::getNewIDs() const {
    std::vector<long long> ids;
    for (const auto& [id, count] : vipChargeData) {
        if (count == 0 && id != MONTH_CARD_CHARGE) ids.push_back(id);
    }
    return ids;
}

// Order matters here: awards and the player's own numbers are updated first, then models, windows
// and listeners are told, so that they read the new values. The token is tested after each direct
// step that may end the player.
void SelfPlayer::onRecharge_(Event& event) {
    const nlohmann::json& message = event.params;
    // The push may come wrapped in "params" or bare; both forms are handled from here on as r.
    const nlohmann::json& r = message.is_object() && message.contains("params") ? message["params"] : message;
    if (!r.is_object() || isRefusal(r)) return;
    std::weak_ptr<bool> alive = lifetime();
    // A recharge with items shows itself through the award windows; one without gets a simple
    // message with the amount from delta.
    if (!r.contains("items")) {
        if (WindowManager* windows = context().windows()) {
            const std::string& pattern = context().tables().translation->translation("RECHARGE_SUC");
            AlertWindow::open(*windows, AlertType::CONFIRM,
                              {formatText(pattern, readWholeField(r, "delta").value_or(0))});
        }
    } else {
        handleRewards(r["items"]);
        if (alive.expired()) return;
    }
    if (auto total = readWholeField(r, "total")) crystal = *total;
    // The event goes out only when the level really differs, and after vip is stored, so listeners
    // see the new level.
    if (auto newVip = readWholeField(r, "vip"); newVip && *newVip != vip) {
        vip = *newVip;
        context().dispatcher().dispatchEvent(Event(event::VIP_LEVEL_CHANGE));
        if (alive.expired()) return;
    }
    if (auto c = readWholeField(r, "charge")) charge = *c;
    // An absent field sets this to 0, unlike total, vip and charge, which keep their old values
    // when absent.
    leftCardDay = readWholeField(r, "left_card_day").value_or(0);
    if (auto* missions = dynamic_cast<Mission*>(context().models().existing(ModelType::MISSION)))
        missions->isLoaded = false;
    // The windows are refreshed in the callback because they should draw from the new charge data;
    // if the query fails they are not refreshed here.
    queryChargeData([this](error) {
        WindowManager* windows = context().windows();
        if (!windows) return;
        for (std::string_view name : {"vip", "vip_recharge"}) {
            // The cast gives null when the window is not open or is of another kind, and that name
            // is then passed over.
            if (auto* vipWindow = dynamic_cast<VipWindowHost*>(windows->getWindow(name).get()))
                vipWindow->refreshWindow();
        }
    });
    // The charge-counted activities move with the charge: the list again, then the open window.
    if (auto* activities = context().models().load<ActivitiesModel>(ModelType::ACTIVITIES))
        activities->reloadAfterRecharge();
    if (r.contains("economy")) {
        Event economy(event::ECONOMY, r["economy"]);
        context().dispatcher().dispatchEvent(economy);
        if (alive.expired()) return;
    }
    context().dispatcher().dispatchEvent(Event(event::REFRESH_CHARGE_ACTIVITY));
    if (alive.expired()) return;
    // Comes last, when leftCardDay already holds the pushed value.
    onUpdateMonthCard();
}

void SelfPlayer::onUpdateMonthCard() {
    WindowManager* windows = context().windows();
    if (!windows) return;
    if (auto* top = dynamic_cast<MonthCardHost*>(windows->getWindow("main_scene_top").get()))
        top->checkMonthCardShow();
}

void SelfPlayer::editName(nlohmann::json params, AnswerCallback callback) {
    // The name is taken out before params is moved into the request. On success playerName is set
    // from what was sent, not from the answer.
    const nlohmann::json& sent =
        params.is_object() ? params.value("player_name", nlohmann::json()) : nlohmann::json();
    std::string name = sent.is_string() ? sent.get<std::string>() : std::string();
    request(mid::EDIT_PLAYER_NAME, std::move(params),
            [this, name, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer)) playerName = name;
                if (callback) callback(err, answer);
            });
}

// Each accepted answer replaces all three values; a field it lacks becomes 0 rather than keeping
// its old value.
void SelfPlayer::onTreasuerLoadSPInfo_(Event& event) {
    const nlohmann::json& answer = event.params;
    if (!answer.is_object() || isRefusal(answer)) return;
    treasureSP = readWholeField(answer, "sp").value_or(0);
    lastTreasureSP = readWholeField(answer, "sp_last_refresh_time").value_or(0);
    buyTreasureSPTimes = readWholeField(answer, "refresh_sp_times").value_or(0);
}

// Shared by the requested answer in loadSignInfo and the start-up data in loadSignInfoEvent_. Both
// callers have already rejected refusals, and the item table must be loaded because it is
// dereferenced without a test.
void SelfPlayer::applySignInfo(const nlohmann::json& answer) {
    signAwards =
        answer.contains("awards") && answer["awards"].is_array() ? answer["awards"] : nlohmann::json::array();
    // Goes through the setter, so the activity mark event is sent along with the new value.
    setSignIn(readWholeField(answer, "is_signed").value_or(0));
    signPartnerID = readWholeField(answer, "partner_id").value_or(0);
    signTimes = readWholeField(answer, "sign_times").value_or(0);
    signMonth = readWholeField(answer, "month").value_or(0);
    signPartnerIsSkin = readWholeField(answer, "is_skin").value_or(0);
    // From now on loadSignInfo calls back at once without a request.
    signInfoLoaded_ = true;
    const ItemTable& items = *context().tables().item;
    for (std::size_t i = 0; i < signAwards.size(); ++i) {
        auto id = readWholeField(signAwards[i], "award_item_id");
        auto type = id ? items.type(*id) : std::nullopt;
        if (type && *type == HERO_ITEM_TYPE) {
            // Positions count from 1: a hero in the third entry, index 2, gives 3. The search
            // stops at the first hero.
            signHeroPos = static_cast<long long>(i) + 1;
            break;
        }
    }
}

// A failed request leaves the loaded flag unset and does not run the callback, so a later call
// asks the server again.
void SelfPlayer::loadSignInfo(std::function<void()> callback) {
    if (signInfoLoaded_) {
        if (callback) callback();
        return;
    }
    request(mid::LOAD_SIGN_INFO, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                applySignInfo(answer);
                if (callback) callback();
            });
}

void SelfPlayer::loadSignInfoEvent_(Event& event) {
    if (!event.params.is_object() || isRefusal(event.params)) return;
    applySignInfo(event.params);
}

void SelfPlayer::setSignIn(long long value) {
    isSigned = value;
    refreshActivityRedMark();
}

void SelfPlayer::setActivity(bool on) {
    isActivity = on ? 1 : 0;
    refreshActivityRedMark();
}

// Sent on each call, even when the value has not changed; show follows isActivity.
void SelfPlayer::refreshActivityRedMark() {
    context().dispatcher().dispatchEvent(
        Event(event::REfRESH_ACTIVITIES_NOTIFY, {{"index", 3}, {"show", isActivity == 1}}));
}

// No answer handler is passed, so this method itself does nothing with the time that comes back. A
// failure brings up no retry prompt.
void SelfPlayer::getServerTime() {
    request(mid::QUERY_SERVER_TIME, nlohmann::json::object(), {}, {.skipRetryPromptOnFailure = true});
}

void SelfPlayer::onUpdateSysTime_(Event&) {
    // Until a player id is known there is nothing to resync, and neither the request nor the
    // mission event goes out.
    if (playerID.value_or(0) <= 0) return;
    getServerTime();
    context().dispatcher().dispatchEvent(Event(event::UPDATE_MISSION_ONTIME));
}

}  // namespace ozu
