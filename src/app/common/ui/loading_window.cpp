/*
 * Blocks touches as soon as it opens but shows its spinner only after a delay, so a short wait
 * shows no spinner. willOpen() hides the nodes and schedules startSpinner(), which starts the
 * repeating rotation. setPercent() can show a progress text at any time, independent of that
 * delay.
 */
#include "app/common/ui/loading_window.h"

#include "app/common/font_type.h"
#include "app/common/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "framework/node_text.h"

namespace ozu {

LoadingWindow::LoadingWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {
    const auto it = openParams().find("delay");
    // A missing or non-numeric "delay" keeps the member's default.
    if (it != openParams().end() && it->is_number()) delay = it->get<float>();
}

void LoadingWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    for (const char* node : {"loading_bg", "loading_sector", "loading_text"})
        if (engine::NodePtr n = nodeByName(node)) n->setVisible(false);
    std::weak_ptr<LoadingWindow> self = std::static_pointer_cast<LoadingWindow>(shared_from_this());
    scheduleOnce(
        [self](float) {
            if (auto window = self.lock()) window->startSpinner();
        },
        delay, DELAY_KEY);
    // Alpha 1 of 255: every touch is taken while the screen does not visibly darken.
    addBlockLayerWithNoTouchEvent(engine::Color4B{0, 0, 0, 1});
}

void LoadingWindow::startSpinner() {
    if (engine::NodePtr bg = nodeByName("loading_bg")) bg->setVisible(true);
    if (engine::NodePtr sector = nodeByName("loading_sector")) sector->setVisible(true);
    delT = 0.05f;
    // Each tick turns the sector by a fixed step, not by measured time: were timePerCircle 2, a
    // step would be 0.05 * 360 / 2 = 9 degrees.
    createScheduler(ROTATE_TIMER, delT, [](BaseWindow& window) {
        auto& self = static_cast<LoadingWindow&>(window);
        self.angle += self.delT * 360.0 / self.timePerCircle;
        if (engine::NodePtr sector = self.nodeByName("loading_sector"))
            sector->setRotation(static_cast<float>(self.angle));
    });
}

void LoadingWindow::setPercent(double per) {
    percent = per;
    auto label = nodeAs<engine::Label>("loading_text");
    if (!label) return;
    label->setVisible(true);
    setStringByType(*label, numberText(per) + "%", static_cast<int>(fontType::TEXT));
}

void LoadingWindow::closeWindow() {
    manager().closeWindow(this);
}

void LoadingWindow::willClose(const nlohmann::json& params) {
    // Cancels a start still pending under the same key, so closing before the delay has passed
    // never shows the spinner.
    engine::Node::unschedule(DELAY_KEY);
    BaseWindow::willClose(params);
}

}  // namespace ozu
