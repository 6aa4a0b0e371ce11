/*
 * Sends a festival model's request and runs its update before the caller's callback, so the
 * callback sees the new state. It also passes updates by operation name to an open window.
 */
#include "app/activities/models/festival_model.h"

#include "app/net/succeeded.h"
#include "app/ui/window_manager.h"

namespace ozu {

void FestivalModel::send(int mid, const nlohmann::json& fields, Callback callback, Apply apply,
                         RequestOptions options) {
    request(
        mid, fields.is_object() ? fields : nlohmann::json::object(),
        [callback = std::move(callback), apply = std::move(apply)](error err, const nlohmann::json& answer,
                                                                   const nlohmann::json&) {
            if (apply && succeeded(err, answer)) apply(answer);
            if (callback) callback(err, answer);
        },
        std::move(options));
}

bool FestivalModel::relay(std::string_view window, std::string_view operation,
                          const nlohmann::json& args) const {
    WindowManager* windows = context().windows();
    if (!windows) return false;
    // A null window and a window that is no FestivalWindowHost both give null here, so one test
    // covers both.
    auto* host = dynamic_cast<FestivalWindowHost*>(windows->getWindow(window).get());
    if (!host) return false;
    host->relay(operation, args);
    return true;
}

}  // namespace ozu
