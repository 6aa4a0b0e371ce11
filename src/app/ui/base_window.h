#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/event_dispatcher.h"
#include "app/core/event_proxy.h"
#include "app/core/script_error.h"
#include "engine/input/touch.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/node.h"

namespace ozu {

class WindowManager;
class WindowTable;

// The base of every screen: a layout indexed by node name, driven by the window manager through
// its life-cycle hooks.
class BaseWindow : public engine::Node {
public:
    static constexpr std::string_view BACKGROUND_NAME = "background";
    static constexpr std::string_view CONTAINER_NAME = "bg_container";
    static constexpr std::string_view CLOSE_BUTTON_NAME = "close";
    static constexpr std::string_view TEXT_TYPE_NAME = "Text";
    static constexpr char NAME_SEPARATOR_PATTERN = '$';
    static constexpr engine::Color4B BLOCK_COLOR{0, 0, 0, 200};
    static constexpr std::string_view FUNCTION_BACKGROUND_IMAGE = "images/background/background_RGB.png";

    // The layout nodes a class's code needs; a subclass that needs any declares its own list,
    // which the class registry records for the layout contract test.
    static constexpr std::array<std::string_view, 0> REQUIRED_NODES{};

    using Names = std::vector<std::string>;
    using TimerFunction = std::function<void(BaseWindow&)>;

    // A window made without a name is a layout holder: it has no row and no layout of its own.
    BaseWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);
    ~BaseWindow() override;

    // Second step of construction, once the window is owned: loads the row's layout.
    virtual void init();

    const std::optional<std::string>& name() const { return name_; }
    const nlohmann::json& openParams() const { return params_; }

    // Life cycle.
    virtual void onSetEventProxy() {}
    virtual void willOpen(const nlohmann::json& /*params*/) {}
    virtual void didOpen(const nlohmann::json& /*params*/) {}
    virtual void onHide() {}
    virtual void onAppear() {}
    virtual void onRestorShow() {}
    virtual void willClose(const nlohmann::json& params);
    virtual void didClose(const nlohmann::json& params);
    virtual void setBgVisible(bool /*visible*/) {}

    void setWillCloseFunction(std::function<void()> fn) { willCloseFunction_ = std::move(fn); }

    // Content.
    void setupContentView_(const engine::NodePtr& node);
    const engine::NodePtr& contentView() const { return content_; }
    engine::NodePtr nodeByName(std::string_view name) const;
    template <typename T>
    std::shared_ptr<T> nodeAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(nodeByName(name));
    }
    // The node, or a ScriptError naming the window and the node when the layout lacks it or it
    // is not a T: a renamed node fails loudly instead of leaving a dialog half-drawn.
    template <typename T = engine::Node>
    std::shared_ptr<T> require(std::string_view node) const {
        engine::NodePtr found = nodeByName(node);
        if (auto typed = std::dynamic_pointer_cast<T>(found)) return typed;
        throw ScriptError("window " + name_.value_or("(unnamed)") + ": layout has no node " +
                          std::string(node) + (found ? " of the expected type" : ""));
    }
    engine::NodePtr background() const { return nodeByName(BACKGROUND_NAME); }
    engine::NodePtr container() const { return nodeByName(CONTAINER_NAME); }
    engine::NodePtr closeButton() const { return nodeByName(CLOSE_BUTTON_NAME); }

    // The window's own row.
    int windowType() const;
    int layoutType() const;
    engine::Vec2 offset() const;
    int priority() const;
    bool showBackground() const;
    Names childWindowNames() const;
    Names exceptNames() const;
    Names hideNames() const;
    Names showNames() const;
    Names sideBysideNames() const;
    bool isHide(std::string_view name) const;
    bool isShowWnd(std::string_view name) const;
    bool isExcept(std::string_view name) const;
    bool isBySided(std::string_view name) const;

    // Named repeating timers; all of them stop when the window closes.
    void createScheduler(const std::string& name, float interval, TimerFunction fn);
    void unschedule(const std::string& name);

    // Block layers: a stage-sized colour layer behind the content.
    void addBlockLayer(std::optional<engine::Color4B> color = std::nullopt, bool noTouch = false);
    void addBlockLayerWithNoTouchEvent(std::optional<engine::Color4B> color = std::nullopt);
    void addBlockLayerWithTouchEvent(std::optional<engine::Color4B> color = std::nullopt,
                                     std::function<void()> onTap = {});
    void resetBlockLayer();
    void removeBlockLayer();
    const engine::LayerColorPtr& blockLayer() const { return blockLayer_; }

    // The full-screen picture of function pages.
    void addWindowBackground();
    void hideWindowBackground();
    const engine::SpritePtr& windowBackground() const { return backgroundPicture_; }

    // Global subscriptions that end whenever the window leaves the running scene.
    EventProxy& eventProxy();
    // Events of the window's own.
    EventDispatcher& events() { return events_; }

    WindowManager& manager() const { return manager_; }

protected:
    const WindowTable& table() const;
    // A window that only shows (a banner): touches landing on it go on to what lies below.
    void letTouchesThrough();

private:
    void index(const engine::NodePtr& root);
    void styleAndIndex(const engine::NodePtr& node);
    void wireCloseButton(const engine::NodePtr& close);
    void addBlock(std::optional<engine::Color4B> color, bool listen, std::function<void()> onTap);
    engine::Vec2 stageOriginInWindow() const;
    bool landsOnWindow(engine::Vec2 world) const;

    WindowManager& manager_;
    std::optional<std::string> name_;
    nlohmann::json params_;
    engine::NodePtr content_;
    std::map<std::string, engine::NodePtr, std::less<>> nodes_;
    std::function<void()> willCloseFunction_;
    engine::LayerColorPtr blockLayer_;
    std::shared_ptr<engine::TouchListener> blockListener_;
    engine::SpritePtr backgroundPicture_;
    std::shared_ptr<engine::TouchListener> selfListener_;
    std::unique_ptr<EventProxy> proxy_;
    EventDispatcher events_;
};

using WindowPtr = std::shared_ptr<BaseWindow>;

// What the function pages ask of the city's bottom bar.
class FunctionPageHost {
public:
    virtual ~FunctionPageHost() = default;
    virtual void takeBackButtons() = 0;
    virtual void addLayerNum(int n) = 0;
};

// Splits a layout node name into its "$" parts, empty ones kept.
std::vector<std::string> splitNodeName(std::string_view name);

// Calls fn when a touch that began on the node is released on it.
void onRelease(const engine::NodePtr& node, std::function<void()> fn);

}  // namespace ozu
