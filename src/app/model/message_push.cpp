/*
 * Keeps one on/off state per reminder kind and mirrors it into local notifications. The server's
 * id list fills the states, and a switch is changed only after the server's answer. Going to the
 * background schedules the reminders that are on; coming back to the foreground removes them.
 */
#include "app/model/message_push.h"

#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/message_push_table.h"
#include "engine/native/local_notifications.h"
#include "engine/native/platform_info.h"

namespace ozu {

MessagePush::MessagePush(ModelContext& context, SelfPlayer& /*owner*/) : BaseModel(context) {
    onRegister();
}

void MessagePush::onRegister() {
    BaseModel::onRegister();
    registerEvent(APP_ENTER_BACKGROUND_EVENT, [this](Event&) { registerNotification(); });
    registerEvent(APP_ENTER_FOREGROUND_EVENT, [this](Event&) { unregisterNotification(); });
}

// Rebuilds the states from nothing, so a kind missing from the new list ends up off. With table
// ids 1, 2, 3 and the list [2, 9], the result is 1:0, 2:1, 3:0, 9:1. A value that is no list
// leaves the table's kinds off.
void MessagePush::update(const nlohmann::json& ids) {
    states_.clear();
    if (const AppTables& tables = context().tables(); tables.messagePush) {
        for (int64_t id : tables.messagePush->ids()) states_[static_cast<int>(id)] = 0;
    }
    if (!ids.is_array()) return;
    for (const auto& v : ids) {
        if (auto id = readWhole(v, "message push id")) states_[static_cast<int>(*id)] = 1;
    }
}

void MessagePush::setState(int id, int state, std::function<void(error)> callback) {
    int mid = state > 0 ? mid::MESSAGE_PUSH_ADD : mid::MESSAGE_PUSH_REMOVE;
    request(mid, {{"message_type", id}},
            [this, id, state, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                bool ok = succeeded(err, answer);
                // Stored as 0 or 1 whatever positive number was passed, because
                // registerNotification compares with exactly 1.
                if (ok) states_[id] = state > 0 ? 1 : 0;
                if (callback) callback(ok ? error::OK : error::ERROR);
            });
}

const std::string& MessagePush::title(int id) const {
    static const std::string empty;
    const AppTables& tables = context().tables();
    return tables.messagePush ? tables.messagePush->title(id) : empty;
}

const std::string& MessagePush::tip(int id) const {
    static const std::string empty;
    const AppTables& tables = context().tables();
    return tables.messagePush ? tables.messagePush->tip(id) : empty;
}

double MessagePush::show(int id) const {
    const AppTables& tables = context().tables();
    return tables.messagePush ? tables.messagePush->show(id) : 0;
}

// Clears the earlier schedule first, so a reminder switched off since then does not linger. Ids
// are walked upward from 1 until the first one without a state: with 1, 2 and 4 known, the walk
// ends after 2.
void MessagePush::registerNotification() {
    unregisterNotification();
    for (int id = 1; states_.count(id); ++id) {
        if (states_[id] == 1) scheduleLocalNotification(id);
    }
}

void MessagePush::unregisterNotification() {
    for (int id = 1; states_.count(id); ++id) unscheduleLocalNotification(id);
}

void MessagePush::scheduleLocalNotification(int id) {
    ServerTime* clock = context().serverTime();
    if (!clock) return;
    double delay = clock->getNotificationDelay(id);
    // Nothing below a second: such a moment has come already or cannot be known.
    if (delay < 1) return;
    engine::scheduleLocalNotification(engine::getPackageName(), id, title(id), tip(id), delay);
}

void MessagePush::unscheduleLocalNotification(int id) {
    engine::unscheduleLocalNotification(engine::getPackageName(), id);
}

}  // namespace ozu
