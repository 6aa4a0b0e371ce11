/*
 * Shows a message with the buttons its alert type calls for and reports the answer to a callback.
 * open() packs type and message into the window's parameters, which the constructor and init()
 * read back, and attaches the callback once the window exists. init() lays out the text and sizes
 * the panel around it, and didOpen() connects the buttons to answer(), which closes the window and
 * passes the answer on. The running scene's guild shelter layer is hidden on opening and offered
 * back on closing.
 */
#include "app/common/ui/alert_window.h"

#include <algorithm>

#include "app/common/asset_loader.h"
#include "app/common/font_type.h"
#include "app/common/ui/base_scene.h"
#include "app/common/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "framework/node_text.h"

namespace ozu {
namespace {

// Null when no scene runs or the running one is not a BaseScene, so callers test the result.
BaseScene* runningBaseScene(WindowManager& manager) {
    return dynamic_cast<BaseScene*>(manager.director().getRunningScene().get());
}

float heightOf(const engine::NodePtr& node) {
    return node ? node->getContentSize().height : 0;
}
float widthOf(const engine::NodePtr& node) {
    return node ? node->getContentSize().width : 0;
}

}  // namespace

// The type travels as an integer in the parameters; a window opened without one is a CONFIRM
// alert.
AlertWindow::AlertWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {
    const int type = openParams().value("alertType", static_cast<int>(AlertType::CONFIRM));
    type_ = static_cast<AlertType>(type);
}

// An "alertType" or "message" already in params is overwritten, while other entries such as
// "align" pass through. If the manager returns no window, or one of another class, the callback is
// dropped.
WindowPtr AlertWindow::open(WindowManager& manager, AlertType type, const std::vector<std::string>& message,
                            Callback callback, nlohmann::json params) {
    if (!params.is_object()) params = nlohmann::json::object();
    params["alertType"] = static_cast<int>(type);
    params["message"] = message;
    WindowPtr window = manager.openWindow("alert", std::move(params));
    if (auto* alert = dynamic_cast<AlertWindow*>(window.get())) alert->setCallback(std::move(callback));
    return window;
}

void AlertWindow::close(WindowManager& manager, std::function<void()> callback) {
    manager.closeWindow("alert", [callback = std::move(callback)](const WindowPtr&) {
        if (callback) callback();
    });
}

void AlertWindow::init() {
    BaseWindow::init();
    engine::NodePtr message = nodeByName("message");
    engine::NodePtr bg = nodeByName("bg");
    // Without both nodes nothing below runs, so texts, positions and button visibility stay as
    // they were loaded.
    if (!message || !bg) return;
    const WindowHooks& hooks = manager().hooks();

    // Lines, top to bottom, centred as a block in the message area.
    message->removeAllChildren();
    const float areaWidth = message->getContentSize().width;
    const float areaHeight = message->getContentSize().height;
    const std::string align = openParams().value("align", std::string("left"));
    std::vector<engine::LabelPtr> lines;
    float total = 0;
    for (const auto& line : openParams().value("message", nlohmann::json::array())) {
        LabelOptions options;
        options.size = LINE_SIZE;
        engine::LabelPtr label = manager().assets().loadLabel(options);
        setStringByType(*label, line.is_string() ? line.get<std::string>() : line.dump(),
                        static_cast<int>(fontType::BROWN_DESC));
        // Only a line too wide for the area gets a fixed width. This has to come before its height
        // is added to total, which must count the height the label ends up with.
        if (label->getContentSize().width > areaWidth) label->setDimensions(areaWidth, 0);
        label->setAnchorPoint({0, 0});
        message->addChild(label);
        total += label->getContentSize().height;
        lines.push_back(label);
    }
    // Start at the block's top edge and step down by each label's height, since labels are
    // anchored at their lower left. With an area 100 high and two lines of 20, y starts at 70 and
    // the lines sit at 50 and 30, leaving 30 free above and below.
    float y = (areaHeight + total) / 2;
    for (const engine::LabelPtr& label : lines) {
        y -= label->getContentSize().height;
        const float w = label->getContentSize().width;
        // Any align other than "center" or "right" is laid out as left.
        const float x = align == "center" ? (areaWidth - w) / 2 : align == "right" ? areaWidth - w : 0;
        label->setPosition(x, y);
    }

    // The panel grows with the text; everything else hangs from its top edge.
    const float h = std::max(total, MIN_TEXT_HEIGHT);
    const float a = h + PANEL_EXTRA;
    bg->setContentSize({bg->getContentSize().width, a});
    // The panel's vertical centre whatever its anchor: with anchor 0.5 it is the position itself,
    // with anchor 0 and a height of 200 it is 100 above it. The top edge is then c + a / 2.
    const float c = bg->getPositionY() + (0.5f - bg->getAnchorPoint().y) * a;
    if (engine::NodePtr close = closeButton()) close->setPositionY(c + a / 2 - 10);
    // For a text height h of 100, the message goes 90 below the panel's top edge and the divider
    // 180 below it. With a "no" button 60 high, the buttons then go 230 below.
    message->setPositionY(c + a / 2 - 40 - h / 2);
    const float dividerY = message->getPositionY() - h / 2 - 40;
    if (engine::NodePtr divider = nodeByName("line_grad")) divider->setPositionY(dividerY);
    engine::NodePtr no = nodeByName("no");
    engine::NodePtr yes = nodeByName("yes");
    engine::NodePtr retry = nodeByName("retry");
    // The height of "no" places both buttons, so they share one line; "retry" keeps its own
    // position.
    const float buttonY = dividerY - 20 - heightOf(no) / 2;
    if (no) no->setPositionY(buttonY);
    if (yes) yes->setPositionY(buttonY);

    auto labelOf = [this](std::string_view name) { return nodeAs<engine::Label>(name); };
    auto setText = [&](std::string_view name, const std::string& key, fontType type) {
        if (auto label = labelOf(name)) setStringByType(*label, hooks.translate(key), static_cast<int>(type));
    };
    setText("txt_yes", "OK", fontType::WHITE_TEXT);
    setText("txt_no", "CANCEL", fontType::WHITE_TEXT);
    // Only these two types offer a refusal; the others show a single button, "retry" for RETRY and
    // "yes" otherwise.
    const bool two = type_ == AlertType::YES_NO || type_ == AlertType::AGREE_REJECT;
    if (no) no->setVisible(two);
    if (yes) yes->setVisible(type_ != AlertType::RETRY);
    if (retry) retry->setVisible(type_ == AlertType::RETRY);
    // Replaces the OK and CANCEL texts set above, so it has to come after them.
    if (type_ == AlertType::AGREE_REJECT) {
        setText("txt_yes", "AGREE", fontType::WHITE_TEXT);
        setText("txt_no", "REJECT", fontType::WHITE_TEXT);
    }
    if (type_ == AlertType::RETRY) setText("retry_txt", "RETRY", fontType::TEXT);

    // Centre the visible buttons as a row, "no" on the left. In a panel 400 wide with two buttons
    // of 100, a padding of 20 would start the row at 90 and put the button positions at 140 and
    // 260.
    std::vector<engine::NodePtr> shown;
    for (const engine::NodePtr& b : {no, yes})
        if (b && b->isVisible()) shown.push_back(b);
    float width = 0;
    for (const engine::NodePtr& b : shown) width += widthOf(b);
    float x =
        (bg->getContentSize().width - width - BUTTON_PADDING * static_cast<float>(shown.size() - 1)) / 2;
    for (const engine::NodePtr& b : shown) {
        b->setPositionX(x + widthOf(b) / 2);
        x += widthOf(b) + BUTTON_PADDING;
    }
}

void AlertWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    if (BaseScene* scene = runningBaseScene(manager())) scene->hideGuildShelterLayer();
    if (engine::NodePtr close = closeButton()) close->setVisible(false);
    // The handlers hold the window weakly, so its own buttons do not keep it alive and a late
    // release finds nothing to answer.
    std::weak_ptr<AlertWindow> self = std::static_pointer_cast<AlertWindow>(shared_from_this());
    auto wire = [&](std::string_view name, std::optional<bool> value, bool exitSound) {
        if (engine::NodePtr button = nodeByName(name)) {
            onRelease(button, [self, value, exitSound] {
                if (auto alert = self.lock()) alert->answer(value, exitSound);
            });
        }
    };
    // The callback gets true for "yes" and "retry" and an empty value for "no"; it never gets
    // false.
    wire("yes", true, false);
    wire("retry", true, false);
    wire("no", std::nullopt, true);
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
    callback_ = nullptr;
    // The callback moves into the closure, so it no longer depends on this window's members when
    // the close reports back.
    close(manager(), [callback = std::move(callback), value] {
        if (callback) callback(value);
    });
}

void AlertWindow::willClose(const nlohmann::json& params) {
    BaseWindow::willClose(params);
    // While the "guide" window is open, the layer is left as it is.
    if (manager().isWindowOpen("guide")) return;
    if (BaseScene* scene = runningBaseScene(manager())) scene->showGuildShelterLayerIfNeccesary();
}

}  // namespace ozu
