/*
 * Keeps a single loading overlay open while loads are pending, by counting them: each addLoading
 * needs its own removeLoading, and reset drops whatever is left. Both ways down end in
 * closeOverlay, which closes at once or lets a running animation finish. The battle loading
 * windows are opened and closed by name, outside the count.
 */
#include "app/ui/loading_proxy.h"

#include "app/ui/loading_window.h"
#include "app/ui/window_manager.h"

namespace ozu {

void LoadingProxy::addLoading(std::optional<float> delay) {
    ++count_;
    // An overlay waiting for its delayed close still counts as open and is reused; the raised
    // count makes that close do nothing.
    if (manager_.isWindowOpen(WINDOW_NAME)) return;
    nlohmann::json params = nlohmann::json::object();
    if (delay) params["delay"] = *delay;
    manager_.openWindow(WINDOW_NAME, std::move(params));
}

void LoadingProxy::removeLoading() {
    // Stops at 0, so a surplus removal cannot swallow a later load.
    if (count_ > 0) --count_;
    if (count_ == 0) closeOverlay();
}

void LoadingProxy::reset() {
    count_ = 0;
    closeOverlay();
}

void LoadingProxy::closeOverlay() {
    WindowPtr window = manager_.getWindow(WINDOW_NAME);
    if (!window || count_ != 0) return;
    auto* loading = dynamic_cast<LoadingWindow*>(window.get());
    if (!loading || !loading->isAnimated()) {
        manager_.closeWindow(WINDOW_NAME, {}, {.skipAnimation = true});
        return;
    }
    // A window still animating gets a second to finish before it goes.
    std::weak_ptr<BaseWindow> weak = window;
    WindowManager* manager = &manager_;
    // The delayed call reads the live count through this pointer, so the proxy and the manager
    // must outlive the scheduled call.
    int* count = &count_;
    window->scheduleOnce(
        [weak, manager, count](float) {
            WindowPtr w = weak.lock();
            if (w && *count == 0) manager->closeWindow(w.get(), {}, {.skipAnimation = true});
        },
        1.0f, "loading_close_later");
}

void LoadingProxy::setLoadingPercent(double percent) {
    if (auto* loading = dynamic_cast<LoadingWindow*>(manager_.getWindow(WINDOW_NAME).get()))
        loading->setPercent(percent);
}

void LoadingProxy::openBattleLoading(const nlohmann::json& params) {
    // Missing, null or false choose the ordinary window. Other values choose the new one, even the
    // number 0, which JSON comparison does not treat as equal to false.
    const bool fresh = params.is_object() && params.contains("isNewLoading") &&
                       !params["isNewLoading"].is_null() && params["isNewLoading"] != false;
    const char* name = fresh ? "battle_loading_new" : "battle_loading";
    if (!manager_.isWindowOpen(name)) manager_.openWindow(name, params);
}

void LoadingProxy::closeBattleLoading() {
    if (manager_.isWindowOpen("battle_loading")) manager_.closeWindow("battle_loading");
}

}  // namespace ozu
