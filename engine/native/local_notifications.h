#pragma once

#include <string>
#include <vector>

namespace engine {

struct LocalNotification {
    std::string packageName;
    int id = 0;
    std::string title;
    std::string text;
    double delaySeconds = 0;
};

// The desktop has no notification service: notifications are recorded, newest last, so the
// app and its tests can see what would be shown. The same package and id replace each other.
void scheduleLocalNotification(const std::string& packageName, int id, const std::string& title,
                               const std::string& text, double delaySeconds);
void unscheduleLocalNotification(const std::string& packageName, int id);
const std::vector<LocalNotification>& scheduledLocalNotifications();
void clearLocalNotifications();

}  // namespace engine
