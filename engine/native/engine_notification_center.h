#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class EngineNotificationType {
    CRASH = 1,         // params: traceback, dump_file
    ERROR_REPORT = 2,  // params: traceback
    LOW_MEMORY = 3,
};

// Notices from the platform layer to the app. Posting only queues; the handler runs on the
// frame loop at the start of the next frame, whatever posted it.
class EngineNotificationCenter {
public:
    using Handler = std::function<void(EngineNotificationType, const nlohmann::json& params)>;

    static EngineNotificationCenter& get();

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    void post(EngineNotificationType type, nlohmann::json params = nlohmann::json::object());
    // Called by the director each frame. Notices posted with no handler set wait for one.
    void dispatchPending();
    void reset();

private:
    Handler handler_;
    std::vector<std::pair<EngineNotificationType, nlohmann::json>> pending_;
};

}  // namespace engine
