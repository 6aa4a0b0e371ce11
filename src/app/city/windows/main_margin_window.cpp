/*
 * Closes the floating chat together with the margin, and gives a button the city's press
 * behaviour: the map can't be moved while the button is held, and it is released again before the
 * button's action runs.
 */
#include "app/city/windows/main_margin_window.h"

#include "app/ui/city_host.h"
#include "app/ui/window_manager.h"
#include "engine/scene/director.h"

namespace ozu {

void MainMarginWindow::willClose(const nlohmann::json& params) {
    BaseWindow::willClose(params);
    if (manager().isWindowOpen("chat_out_window")) manager().closeWindow("chat_out_window");
}

void MainMarginWindow::clickBtn(const engine::ButtonPtr& btn, std::function<void()> action) {
    if (!btn) return;
    btn->addTouchEventListener(
        [this, action = std::move(action)](engine::Button& b, engine::Button::TouchEventType type) {
            using T = engine::Button::TouchEventType;
            // Looked up at each touch, as the running scene may have changed since the button was
            // wired. In a scene that is no MapMoveGate the pointer is null and only the map hold
            // is skipped.
            auto* gate = dynamic_cast<MapMoveGate*>(engine::Director::getInstance().getRunningScene().get());
            if (type == T::BEGAN) {
                b.setScale(PRESSED_SCALE);
                if (gate) gate->setMapMovable(false);
            } else if (type == T::CANCELED || type == T::ENDED) {
                if (type == T::ENDED) manager().hooks().playButtonSound();
                b.setScale(1);
                if (gate) gate->setMapMovable(true);
                if (type == T::ENDED && action) action();
            }
        });
}

}  // namespace ozu
