/*
 * Records notifications in one process-wide list, where a package name and id together identify an
 * entry; nothing here waits for the delay or shows anything.
 */
#include "engine/native/local_notifications.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<LocalNotification>& store() {
    static std::vector<LocalNotification> list;
    return list;
}

}  // namespace

void scheduleLocalNotification(const std::string& packageName, int id, const std::string& title,
                               const std::string& text, double delaySeconds) {
    // Removing the old entry first keeps the pair unique and moves a rescheduled notification to
    // the end.
    unscheduleLocalNotification(packageName, id);
    store().push_back({packageName, id, title, text, delaySeconds});
}

void unscheduleLocalNotification(const std::string& packageName, int id) {
    std::erase_if(store(),
                  [&](const LocalNotification& n) { return n.packageName == packageName && n.id == id; });
}

const std::vector<LocalNotification>& scheduledLocalNotifications() {
    return store();
}

void clearLocalNotifications() {
    store().clear();
}

}  // namespace engine
