#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/core/event_names.h"
#include "engine/base/geometry.h"
#include "engine/native/engine_notification_center.h"

namespace ozu {

class AppContext;

// The game object: fills the context, listens to the engine's notices, sets up the screen and
// hands over to the login scene.
class Game {
public:
    explicit Game(AppContext& context);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void run();

    void onEnterBackground();
    void onEnterForeground();

    // What the engine-notification handler does with one notice.
    void handleEngineNotification(engine::EngineNotificationType type, const nlohmann::json& params);

    // The design size and fit rule from the misc table.
    void setupScreen();

private:
    AppContext& context_;
    // Handlers left with the director check it, so none reaches a game that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
