/*
 * Keeps one process-wide queue that post fills and dispatchPending drains in posting order; there
 * is no lock, so calls must come from one thread.
 */
#include "engine/native/engine_notification_center.h"

#include "engine/base/callback_guard.h"

namespace engine {

EngineNotificationCenter& EngineNotificationCenter::get() {
    static EngineNotificationCenter center;
    return center;
}

void EngineNotificationCenter::post(EngineNotificationType type, nlohmann::json params) {
    pending_.emplace_back(type, std::move(params));
}

void EngineNotificationCenter::dispatchPending() {
    if (!handler_ || pending_.empty()) return;
    // The handler may post again; those wait for the next frame.
    auto batch = std::move(pending_);
    pending_.clear();
    // Runs from a copy, so a handler that calls setHandler or reset does not destroy the function
    // being executed.
    Handler handler = handler_;
    for (const auto& [type, params] : batch) runGuarded([&] { handler(type, params); });
}

void EngineNotificationCenter::reset() {
    handler_ = nullptr;
    pending_.clear();
}

}  // namespace engine
