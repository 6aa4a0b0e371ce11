/*
 * Shows short notices that place themselves and, unless told otherwise, close after a delay. The
 * static open() functions put the message into the parameters and open the window by name;
 * willOpen() then builds the labels and fits the panel around them, and didOpen() sets the
 * position and starts the closing timer. ToastBase holds the panel and the timer for both kinds,
 * so init() has to find the panel before willOpen() runs.
 */
#include "app/ui/toast_window.h"

#include "app/core/color.h"
#include "app/ui/asset_loader.h"
#include "app/ui/stage_size.h"
#include "app/ui/window_manager.h"
#include "framework/node_text.h"

namespace ozu {
namespace {

constexpr const char* AUTO_CLOSE_KEY = "toast_auto_close";

// Null, an empty object and an empty array count as not given, so a caller can pass an empty value
// and still get the default.
bool given(const nlohmann::json& params, const char* key) {
    auto it = params.find(key);
    return it != params.end() && !it->is_null() && !(it->is_object() && it->empty()) &&
           !(it->is_array() && it->empty());
}

// Takes [x, y] or {"x": .., "y": ..}; a missing object key gives 0. Other input must not reach it,
// as value() throws on anything but an object.
engine::Vec2 pointOf(const nlohmann::json& value) {
    if (value.is_array() && value.size() >= 2) return {value[0].get<float>(), value[1].get<float>()};
    return {value.value("x", 0.0f), value.value("y", 0.0f)};
}

// A run without a colour, which includes a plain string or number, gets WHITE_2. Otherwise each
// missing channel is 255: [200, 10] gives (200, 10, 255, 255).
engine::Color4B runColor(const nlohmann::json& run) {
    const Rgba fallback = color::WHITE_2;
    auto it = run.find("color");
    if (it == run.end() || it->is_null()) return {fallback.r, fallback.g, fallback.b, fallback.a};
    auto channel = [&](const char* key, size_t index, std::uint8_t def) -> std::uint8_t {
        if (it->is_array()) return it->size() > index ? (*it)[index].get<std::uint8_t>() : def;
        return it->value(key, def);
    };
    return {channel("r", 0, 255), channel("g", 1, 255), channel("b", 2, 255), channel("a", 3, 255)};
}

void closeToast(WindowManager& manager, const char* name, std::function<void()> callback) {
    // The manager's callback takes the window, the toast's takes nothing, so it is wrapped. The
    // check is needed because calling an empty std::function throws.
    manager.closeWindow(name, [callback = std::move(callback)](const WindowPtr&) {
        if (callback) callback();
    });
}

}  // namespace

float ToastBase::textSize() const {
    return openParams().value("txtSize", DEFAULT_TEXT_SIZE);
}

void ToastBase::init() {
    BaseWindow::init();
    panel_ = require("container");
}

void ToastBase::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    if (given(params, "pos")) {
        setPosition(pointOf(params["pos"]));
    } else {
        setAnchorPoint({0.5f, 0.5f});
        setPosition(STAGE_WIDTH / 2, STAGE_HEIGHT / 2);
    }
    // Applied last, so a given anchor also replaces the centred one set with the default position.
    if (given(params, "anchor")) setAnchorPoint(pointOf(params["anchor"]));
    // Only 1, which is also the default, closes the toast by itself.
    const bool autoClose = params.value("isAutoClose", 1) == 1;
    if (!autoClose || !name()) return;
    const std::string windowName = *name();
    WindowManager* manager = &this->manager();
    // The timer holds the window weakly: it does not keep a closed toast alive, and finds nothing
    // to close if the window is gone. Closing by pointer rather than by name leaves another open
    // toast alone.
    std::weak_ptr<BaseWindow> self = std::static_pointer_cast<BaseWindow>(shared_from_this());
    scheduleOnce(
        [manager, windowName, self](float) {
            if (auto window = self.lock()) manager->closeWindow(window.get());
        },
        params.value("delay", DEFAULT_DELAY), AUTO_CLOSE_KEY);
}

void ToastBase::didClose(const nlohmann::json& params) {
    // A toast closed early must not have its timer fire afterwards.
    engine::Node::unschedule(AUTO_CLOSE_KEY);
    BaseWindow::didClose(params);
}

WindowPtr ToastWindow::open(WindowManager& manager, const std::string& message, nlohmann::json params) {
    // The default argument is an object, but a caller may pass null or an array; a string key
    // can't be written into an array.
    if (!params.is_object()) params = nlohmann::json::object();
    params["message"] = message;
    return manager.openWindow("toast", std::move(params));
}

void ToastWindow::close(WindowManager& manager, std::function<void()> callback) {
    closeToast(manager, "toast", std::move(callback));
}

void ToastWindow::willOpen(const nlohmann::json& params) {
    ToastBase::willOpen(params);
    const engine::NodePtr& box = panel();
    LabelOptions options;
    options.size = textSize();
    options.color = engine::Color4B{222, 183, 131, 255};
    engine::LabelPtr label = manager().assets().loadLabel(options);
    label->setAnchorPoint({0.5f, 0.5f});
    const auto message = params.find("message");
    // Text is used as it is and a number is formatted; any other kind leaves this empty.
    std::optional<std::string> text;
    if (message != params.end() && message->is_string())
        text = message->get<std::string>();
    else if (message != params.end() && message->is_number())
        text = numberText(message->get<double>());
    setLineString(*label, text);
    // Only a line wider than 700 is wrapped. This comes before the panel is sized, because
    // wrapping changes the label's width and height.
    if (label->getContentSize().width > MAX_LINE_WIDTH) label->setDimensions(MAX_LINE_WIDTH, 0);
    label->setPosition(box->getPosition());
    addChild(label, 1);
    // The panel leaves 30 at each side and 15 above and below: a 500 by 34 label gives 560 by 64.
    box->setContentSize({label->getContentSize().width + 60, label->getContentSize().height + 30});
}

WindowPtr ToastColorWindow::open(WindowManager& manager, nlohmann::json messages, nlohmann::json params) {
    if (!params.is_object()) params = nlohmann::json::object();
    params["messages"] = std::move(messages);
    return manager.openWindow("toast_color", std::move(params));
}

void ToastColorWindow::close(WindowManager& manager, std::function<void()> callback) {
    closeToast(manager, "toast_color", std::move(callback));
}

void ToastColorWindow::willOpen(const nlohmann::json& params) {
    ToastBase::willOpen(params);
    const engine::NodePtr& box = panel();
    box->setAnchorPoint({0, 0});
    box->setPositionX(0);
    float x = 15;
    float lastHeight = 0;
    for (const auto& run : params.value("messages", nlohmann::json::array())) {
        // A run is either an object with a message or the bare message itself.
        const auto& message = run.is_object() ? run.value("message", nlohmann::json()) : run;
        const std::string text = message.is_string()   ? message.get<std::string>()
                                 : message.is_number() ? numberText(message.get<double>())
                                                       : std::string();
        LabelOptions options;
        options.text = text;
        options.size = textSize();
        options.color = runColor(run);
        options.font = std::string(AssetLoader::FONT_NAME);
        engine::LabelPtr label = manager().assets().loadLabel(options);
        label->setAnchorPoint({0, 0});
        label->setPosition(x, 15);
        box->addChild(label);
        x += label->getContentSize().width;
        lastHeight = label->getContentSize().height;
    }
    // x already contains the left margin of 15, so only the right one is added. Runs 100 and 60
    // wide end at x = 175 and give a panel 190 wide. The height follows the last run; with no runs
    // the panel is 30 by 30.
    box->setContentSize({x + 15, lastHeight + 30});
    // Minus half the panel's width, since its anchor is the left edge: x = 175 gives -95.
    box->setPositionX(-x / 2 - 7.5f);
}

}  // namespace ozu
