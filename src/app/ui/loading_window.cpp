/*
 * Blocks touches as soon as it opens but shows the spinner only after a delay, so a short load
 * passes without one. The delay is read in the constructor, armed in willOpen and cancelled in
 * willClose. A percentage can appear independently of the spinner.
 */
#include "app/ui/loading_window.h"

#include "app/core/font_type.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

LoadingWindow::LoadingWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {
    const auto it = openParams().find("delay");
    // A delay that is missing or not a number leaves the member's default.
    if (it != openParams().end() && it->is_number()) delay = it->get<float>();
}

void LoadingWindow::init() {
    BaseWindow::init();
    bg_ = require("loading_bg");
    sector_ = require("loading_sector");
    text_ = require<engine::Label>("loading_text");
}

void LoadingWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    for (const engine::NodePtr& node : {bg_, sector_, engine::NodePtr(text_)}) node->setVisible(false);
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
    bg_->setVisible(true);
    sector_->setVisible(true);
    delT = 0.05f;
    createScheduler(ROTATE_TIMER, delT, [](BaseWindow& window) {
        auto& self = static_cast<LoadingWindow&>(window);
        // Each tick adds a fixed step rather than the measured time: were timePerCircle 2 seconds,
        // 0.05 * 360 / 2 would turn it 9 degrees.
        self.angle += self.delT * 360.0 / self.timePerCircle;
        self.sector_->setRotation(static_cast<float>(self.angle));
    });
}

void LoadingWindow::setPercent(double per) {
    percent = per;
    // willOpen hides the text, so it stays out of sight until a first percentage arrives.
    text_->setVisible(true);
    setStringByType(*text_, numberText(per) + "%", static_cast<int>(fontType::TEXT));
}

void LoadingWindow::closeWindow() {
    manager().closeWindow(this);
}

void LoadingWindow::willClose(const nlohmann::json& params) {
    // Cancelled before the base class closes, so the spinner cannot start on a window that is
    // going away.
    engine::Node::unschedule(DELAY_KEY);
    BaseWindow::willClose(params);
}

}  // namespace ozu
