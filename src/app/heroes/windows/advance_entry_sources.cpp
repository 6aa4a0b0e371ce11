/*
 * Leads from an entry of an advance list to the compose window in its show-way mode, after asking
 * the player model to load the world map. A failed load opens nothing.
 */
#include "app/heroes/windows/advance_entry_sources.h"

#include "app/app_context.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/ui/window_manager.h"

namespace ozu {

void openAdvanceEntrySources(BaseWindow& window, long long heroID, long long tableID) {
    if (tableID <= 0 || !hasApp()) return;
    auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (!self) return;
    window.manager().hooks().playButtonSound();
    const nlohmann::json sent = {{"collected", false},
                                 {"equipIndex", 0},
                                 {"showWay", true},
                                 {"item", {{"table_id", tableID}}},
                                 {"hero", heroID}};
    // The load may answer after the window has gone, so the callback checks this before it touches
    // the manager, and holds its own copy of the parameters.
    std::weak_ptr<engine::Node> alive = window.shared_from_this();
    WindowManager* manager = &window.manager();
    self->loadWorldMap([manager, alive, sent](error err) {
        if (!alive.expired() && err == error::OK) manager->openWindow("hero_equip_compose", sent);
    });
}

}  // namespace ozu
