/*
 * Opens, lays out, wires and closes the dialog named "alert". The static open packs the type and
 * the lines into the JSON parameters, which the constructor and init read back, then hands over
 * the callback separately. init builds the labels first, because the panel's height and the place
 * of the other nodes follow from the height of the text. didOpen connects the buttons to answer,
 * which takes the callback out and passes it on to run through close.
 */
#include "app/ui/alert_window.h"

#include <algorithm>

#include "app/core/font_type.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_scene.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {
namespace {

// Null when no scene is running or the running one is not a BaseScene, so both callers test the
// result.
BaseScene* runningBaseScene(WindowManager& manager) {
    return dynamic_cast<BaseScene*>(manager.director().getRunningScene().get());
}

}  // namespace

AlertWindow::AlertWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {
    // Read through openParams because params was already moved into the base class. An alert
    // opened without a type counts as CONFIRM.
    const int type = openParams().value("alertType", static_cast<int>(AlertType::CONFIRM));
    type_ = static_cast<AlertType>(type);
}

WindowPtr AlertWindow::open(WindowManager& manager, AlertType type, const std::vector<std::string>& message,
                            Callback callback, nlohmann::json params) {
    // A string key on an array or a plain value would throw, so anything but an object is replaced
    // by an empty one.
    if (!params.is_object()) params = nlohmann::json::object();
    params["alertType"] = static_cast<int>(type);
    params["message"] = message;
    WindowPtr window = manager.openWindow("alert", std::move(params));
    // Set only after openWindow returns, so code that runs inside that call must not count on this
    // callback.
    if (auto* alert = dynamic_cast<AlertWindow*>(window.get())) alert->setCallback(std::move(callback));
    return window;
}

void AlertWindow::close(WindowManager& manager, std::function<void()> callback) {
    // The wrapper tests for an empty callback, since calling an empty std::function throws.
    manager.closeWindow("alert", [callback = std::move(callback)](const WindowPtr&) {
        if (callback) callback();
    });
}

void AlertWindow::init() {
    BaseWindow::init();
    bg_ = require("bg");
    message_ = require("message");
    close_ = require("close");
    divider_ = require("line_grad");
    no_ = require("no");
    yes_ = require("yes");
    retry_ = require("retry");
    txtYes_ = require<engine::Label>("txt_yes");
    txtNo_ = require<engine::Label>("txt_no");
    retryTxt_ = require<engine::Label>("retry_txt");
    const WindowHooks& hooks = manager().hooks();

    // Lines, top to bottom, centred as a block in the message area.
    message_->removeAllChildren();
    const float areaWidth = message_->getContentSize().width;
    const float areaHeight = message_->getContentSize().height;
    const std::string align = openParams().value("align", std::string("left"));
    std::vector<engine::LabelPtr> lines;
    float total = 0;
    // Without "message" the loop does not run and total stays 0, which leaves the panel at its
    // least height.
    for (const auto& line : openParams().value("message", nlohmann::json::array())) {
        LabelOptions options;
        options.size = LINE_SIZE;
        engine::LabelPtr label = manager().assets().loadLabel(options);
        // An entry that is not a string is shown as its JSON text, so the number 5 reads "5".
        setStringByType(*label, line.is_string() ? line.get<std::string>() : line.dump(),
                        static_cast<int>(fontType::BROWN_DESC));
        // Wrapping changes a label's height, so it has to come before the height is added to
        // total.
        if (label->getContentSize().width > areaWidth) label->setDimensions(areaWidth, 0);
        // With the anchor at the bottom left, the y set below is the lower edge of the line.
        label->setAnchorPoint({0, 0});
        message_->addChild(label);
        total += label->getContentSize().height;
        lines.push_back(label);
    }
    // With an area 200 high and two lines of 30, y starts at 130 and the lines sit at 100 and 70,
    // leaving 70 free above and below.
    float y = (areaHeight + total) / 2;
    for (const engine::LabelPtr& label : lines) {
        y -= label->getContentSize().height;
        const float w = label->getContentSize().width;
        const float x = align == "center" ? (areaWidth - w) / 2 : align == "right" ? areaWidth - w : 0;
        label->setPosition(x, y);
    }

    // The panel grows with the text; everything else hangs from its top edge.
    const float h = std::max(total, MIN_TEXT_HEIGHT);
    const float a = h + PANEL_EXTRA;
    bg_->setContentSize({bg_->getContentSize().width, a});
    // The panel's centre for any anchor: at position 320 and height 300, an anchor y of 0.5 gives
    // 320 and an anchor y of 0 gives 470.
    const float c = bg_->getPositionY() + (0.5f - bg_->getAnchorPoint().y) * a;
    // For c 320, a 300 and h 110 the top edge is 470, so close_ goes to 460, message_ to 375 and
    // the divider to 280.
    close_->setPositionY(c + a / 2 - 10);
    message_->setPositionY(c + a / 2 - 40 - h / 2);
    const float dividerY = message_->getPositionY() - h / 2 - 40;
    divider_->setPositionY(dividerY);
    const float buttonY = dividerY - 20 - no_->getContentSize().height / 2;
    no_->setPositionY(buttonY);
    yes_->setPositionY(buttonY);

    auto setText = [&](engine::Label& label, const std::string& key, fontType type) {
        setStringByType(label, hooks.translate(key), static_cast<int>(type));
    };
    const bool agree = type_ == AlertType::AGREE_REJECT;
    setText(*txtYes_, agree ? "AGREE" : "OK", fontType::WHITE_TEXT);
    setText(*txtNo_, agree ? "REJECT" : "CANCEL", fontType::WHITE_TEXT);
    // A retry the player may also give up on shows "CANCEL" beside it.
    const bool retryOrCancel = type_ == AlertType::RETRY && openParams().value("cancel", false);
    // CONFIRM shows yes_ alone; a RETRY without "cancel" shows retry_ alone.
    no_->setVisible(type_ == AlertType::YES_NO || agree || retryOrCancel);
    yes_->setVisible(type_ != AlertType::RETRY);
    retry_->setVisible(type_ == AlertType::RETRY);
    if (type_ == AlertType::RETRY) setText(*retryTxt_, "RETRY", fontType::TEXT);
    // Only a retry with a cancel beside it joins the button row; a lone one keeps the place its
    // layout gave it.
    if (retryOrCancel) retry_->setPositionY(buttonY);

    std::vector<engine::NodePtr> shown;
    for (const engine::NodePtr& b : {no_, yes_})
        if (b->isVisible()) shown.push_back(b);
    if (retryOrCancel) shown.push_back(retry_);
    float width = 0;
    for (const engine::NodePtr& b : shown) width += b->getContentSize().width;
    float x =
        (bg_->getContentSize().width - width - BUTTON_PADDING * static_cast<float>(shown.size() - 1)) / 2;
    // Two buttons of 150 in a panel of 600 start at x 100 and are placed at 175 and 425, with no_
    // on the left.
    for (const engine::NodePtr& b : shown) {
        b->setPositionX(x + b->getContentSize().width / 2);
        x += b->getContentSize().width + BUTTON_PADDING;
    }
}

void AlertWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // The shelter swallows touches, so it has to be down for the buttons to be pressed.
    if (BaseScene* scene = runningBaseScene(manager())) scene->hideGuildShelterLayer();
    close_->setVisible(false);
    // The handlers hold a weak pointer, so a button does not keep its own window alive, and a
    // release after the window is gone does nothing.
    std::weak_ptr<AlertWindow> self = std::static_pointer_cast<AlertWindow>(shared_from_this());
    auto wire = [&](const engine::NodePtr& button, std::optional<bool> value, bool exitSound) {
        onRelease(button, [self, value, exitSound] {
            if (auto alert = self.lock()) alert->answer(value, exitSound);
        });
    };
    wire(yes_, true, false);
    wire(retry_, true, false);
    wire(no_, std::nullopt, true);
    addBlockLayerWithNoTouchEvent(engine::Color4B{0, 0, 0, 0});
}

void AlertWindow::answer(std::optional<bool> value, bool exitSound) {
    const WindowHooks& hooks = manager().hooks();
    if (exitSound)
        hooks.playExitButtonSound();
    else
        hooks.playButtonSound();
    // Taken out now, so a second release answers nothing.
    Callback callback = std::move(callback_);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    callback_ = nullptr;
    // The closure owns the callback and the value, so neither is read from the window once it is
    // closing.
    close(manager(), [callback = std::move(callback), value] {
        if (callback) callback(value);
    });
}

void AlertWindow::willClose(const nlohmann::json& params) {
    BaseWindow::willClose(params);
    // While the guide window is open the shelter is left as it is; otherwise the scene decides
    // whether it must come back.
    if (manager().isWindowOpen("guide")) return;
    if (BaseScene* scene = runningBaseScene(manager())) scene->showGuildShelterLayerIfNeccesary();
}

}  // namespace ozu
