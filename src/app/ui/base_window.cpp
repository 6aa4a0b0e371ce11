/*
 * Builds a window out of a layout node tree and connects it to touches, its table row and the
 * window manager. init() registers the window's touch listener and loads the row's layout;
 * setupContentView_() then indexes the nodes by name, and the background and close button are
 * looked up in that index. The row getters ask the table at each call and fall back to a default
 * for a window without a name. A block layer or background picture goes in at z order -1 and is
 * aligned to the stage, not to the window. init(), the close wiring, addBlockLayer() and
 * eventProxy() use shared_from_this(), so a shared_ptr must already own the window.
 */
#include "app/ui/base_window.h"

#include <algorithm>
#include <cstdlib>

#include "app/core/text_helpers.h"
#include "app/tables/window_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_scene.h"
#include "app/ui/stage_size.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"
#include "framework/node_text.h"
#include "framework/node_timers.h"

namespace ozu {
namespace {

bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

engine::TouchDispatcher& touches() {
    return engine::Director::getInstance().getTouchDispatcher();
}

// Reaches the nodes present at the call; a child added later keeps its own setting until this runs
// again.
void cascadeOpacity(engine::Node& node) {
    node.setCascadeOpacityEnabled(true);
    for (const engine::NodePtr& child : node.getChildren()) cascadeOpacity(*child);
}

// "RRGGBBAA,width": the outline colour and width; nothing when the width is missing or not positive,
// or the colour is no hexadecimal text.
bool applyOutline(engine::Label& label, std::string_view part) {
    const size_t comma = part.find(',');
    const std::string width(part.substr(comma + 1));
    char* end = nullptr;
    const double w = std::strtod(width.c_str(), &end);
    // strtod leaves end at the start when it finds no number, and !(w > 0) turns away NaN as well
    // as zero and negatives. "FF0000FF,2.5" passes and is cut to an outline of 2.
    if (width.empty() || end == width.c_str() || !(w > 0)) return false;
    const std::optional<engine::Color4B> color = hex2color4b(part.substr(0, comma), true);
    if (!color) {
        engine::log("layout node outline colour is no hex text: " + std::string(part));
        return false;
    }
    label.enableOutline(*color, static_cast<int>(w));
    return true;
}

}  // namespace

std::vector<std::string> splitNodeName(std::string_view name) {
    return splitByPattern(name, BaseWindow::NAME_SEPARATOR_PATTERN);
}

// A Button reports through its own click event; other nodes get a listener that claims the touch
// and checks the release point itself.
void onRelease(const engine::NodePtr& node, std::function<void()> fn) {
    if (auto button = std::dynamic_pointer_cast<engine::Button>(node)) {
        button->addClickEventListener([fn = std::move(fn)](engine::Button&) { fn(); });
        return;
    }
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->onBegan = [](const engine::Touch&) { return true; };
    // The callback holds a handle it must lock, so a node that is gone by the time of the release
    // is skipped.
    engine::NodeHandle handle = node;
    listener->onEnded = [handle, fn = std::move(fn)](const engine::Touch& touch) {
        engine::NodePtr target = handle.lock();
        if (!target) return;
        const engine::Size s = target->getContentSize();
        const engine::Vec2 p = target->convertToNodeSpace(touch.location);
        // The test is in the node's own space with edges included: on a 100 x 40 node a release at
        // (100, 40) calls fn, one at (101, 40) does not.
        if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height) fn();
    };
    touches().addListener(node, listener);
}

BaseWindow::BaseWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
    : manager_(manager), name_(std::move(name)), params_(std::move(params)) {
    if (name_) setName(*name_);
}

BaseWindow::~BaseWindow() = default;

void BaseWindow::init() {
    // A window takes the touches that land on it, so nothing below it reacts.
    // The block layer and the page picture are children too, but they answer for themselves.
    selfListener_ = std::make_shared<engine::TouchListener>();
    selfListener_->swallowTouches = true;
    selfListener_->hitTestBounds = false;
    // The window owns this listener, so the lambda takes a plain this; a shared_ptr here would
    // form a cycle and keep the window alive.
    selfListener_->onBegan = [this](const engine::Touch& touch) { return landsOnWindow(touch.location); };
    touches().addListener(shared_from_this(), selfListener_);

    // Without a name, a row or a resource the window stays empty but still has its touch listener;
    // content can be given later through setupContentView_().
    if (!name_ || !table().hasWindow(*name_)) return;
    const std::string res = table().resource(*name_).value_or("");
    if (res.empty()) return;
    if (engine::NodePtr layout = manager_.assets().loadNodeFromJson(res)) setupContentView_(layout);
}

// Works only after init() has made the listener; an earlier call changes nothing.
void BaseWindow::letTouchesThrough() {
    if (selfListener_) selfListener_->swallowTouches = false;
}

// A window with a size is tested against its own rectangle, edges included. One without a size
// uses the bounding box of its content in world space, and with no content no touch lands on it.
bool BaseWindow::landsOnWindow(engine::Vec2 world) const {
    const engine::Size s = getContentSize();
    if (s.width > 0 && s.height > 0) {
        const engine::Vec2 p = convertToNodeSpace(world);
        return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
    }
    return content_ && content_->getCascadeBoundingBox().containsPoint(world);
}

const WindowTable& BaseWindow::table() const {
    return manager_.windows();
}

// Indexing must come before the background and close lookups, which read the index. The window
// takes the background's size when the layout has one, and opacity is cascaded last so that it
// covers the whole new tree. A null node changes nothing.
void BaseWindow::setupContentView_(const engine::NodePtr& node) {
    if (!node) return;
    content_ = node;
    addChild(node);
    index(node);
    if (engine::NodePtr bg = background()) setContentSize(bg->getContentSize());
    if (engine::NodePtr close = closeButton()) wireCloseButton(close);
    cascadeOpacity(*this);
}

// Walks depth first, parent before children. The root itself is not indexed, only what lies below
// it.
void BaseWindow::index(const engine::NodePtr& root) {
    for (const engine::NodePtr& child : root->getChildren()) {
        styleAndIndex(child);
        index(child);
    }
}

// Reads styling out of the node name and shortens the name to its first part.
// "title$Text$FF0000FF,2$shadow" on a label becomes "title" with an outline of 2 and then
// formatUIText(); "title$Text$shadow" gets formatUIText() alone. When the outline is rejected, the
// shadow part after it is skipped too.
void BaseWindow::styleAndIndex(const engine::NodePtr& node) {
    std::vector<std::string> parts = splitNodeName(node->getName());
    if (parts.size() >= 2) {
        node->setName(parts[0]);
        auto* label = dynamic_cast<engine::Label*>(node.get());
        if (parts[1] == TEXT_TYPE_NAME && label && parts.size() >= 3) {
            const std::string& style = parts[2];
            if (style.find(',') == std::string::npos) {
                if (style.find("shadow") != std::string::npos) formatUIText(*label);
            } else if (applyOutline(*label, style) && parts.size() >= 4 &&
                       parts[3].find("shadow") != std::string::npos) {
                formatUIText(*label);
            }
        }
    }
    // Stored under the shortened name; of two nodes with the same name, the one visited later
    // replaces the earlier.
    nodes_[node->getName()] = node;
}

engine::NodePtr BaseWindow::nodeByName(std::string_view name) const {
    auto it = nodes_.find(name);
    return it == nodes_.end() ? nullptr : it->second;
}

void BaseWindow::wireCloseButton(const engine::NodePtr& close) {
    // The close button hangs below the window, so its callback holds the window weakly to avoid a
    // cycle. The locked pointer also keeps the window alive until closeWindow() returns.
    std::weak_ptr<BaseWindow> self = std::static_pointer_cast<BaseWindow>(shared_from_this());
    onRelease(close, [self] {
        auto window = self.lock();
        if (!window) return;
        window->manager_.hooks().playExitButtonSound();
        window->manager_.closeWindow(window.get());
    });
}

// An override must call this one, or the function given to setWillCloseFunction() does not run.
void BaseWindow::willClose(const nlohmann::json&) {
    if (willCloseFunction_) willCloseFunction_();
}

// Ends the timers made by createScheduler(); an override has to call it for that to happen.
void BaseWindow::didClose(const nlohmann::json&) {
    removeAllTimers(*this);
}

int BaseWindow::windowType() const {
    return name_ ? table().windowType(*name_) : 0;
}
int BaseWindow::layoutType() const {
    return name_ ? layoutCode(table().layoutType(*name_)) : 0;
}
engine::Vec2 BaseWindow::offset() const {
    return name_ ? table().offset(*name_).value_or(engine::Vec2{}) : engine::Vec2{};
}
int BaseWindow::priority() const {
    return name_ ? table().priority(*name_).value_or(0) : 0;
}
// Unlike the numeric getters, which give zero, an unnamed window answers true here.
bool BaseWindow::showBackground() const {
    return name_ ? table().showBackground(*name_) : true;
}

BaseWindow::Names BaseWindow::childWindowNames() const {
    return name_ ? table().childWindowNames(*name_).value_or(Names{}) : Names{};
}
BaseWindow::Names BaseWindow::exceptNames() const {
    return name_ ? table().exceptNames(*name_).value_or(Names{}) : Names{};
}
BaseWindow::Names BaseWindow::hideNames() const {
    return name_ ? table().hideNames(*name_).value_or(Names{}) : Names{};
}
BaseWindow::Names BaseWindow::showNames() const {
    return name_ ? table().showNames(*name_).value_or(Names{}) : Names{};
}
BaseWindow::Names BaseWindow::sideBysideNames() const {
    return name_ ? table().sideBySideNames(*name_).value_or(Names{}) : Names{};
}
bool BaseWindow::isHide(std::string_view name) const {
    return contains(hideNames(), name);
}
bool BaseWindow::isShowWnd(std::string_view name) const {
    return contains(showNames(), name);
}
bool BaseWindow::isExcept(std::string_view name) const {
    return contains(exceptNames(), name);
}
bool BaseWindow::isBySided(std::string_view name) const {
    return contains(sideBysideNames(), name);
}

void BaseWindow::createScheduler(const std::string& name, float interval, TimerFunction fn) {
    // The downcast relies on the timer handing back the node it was set on, which is this window.
    performWithTimer(*this, name, interval,
                     [fn = std::move(fn)](engine::Node& node) { fn(static_cast<BaseWindow&>(node)); });
}

void BaseWindow::unschedule(const std::string& name) {
    removeTimer(*this, name);
}

// Climbs until the parent is the scene, then carries that node's origin through world space into
// the window's. For an unscaled window whose lower-left corner is at (300, 200) on the stage the
// result is (-300, -200).
engine::Vec2 BaseWindow::stageOriginInWindow() const {
    // The stage is the child of the scene that holds everything; off any scene the root stands in.
    const engine::Node* top = this;
    while (top->getParent() && !dynamic_cast<const BaseScene*>(top->getParent())) top = top->getParent();
    const engine::Vec2 stageWorld = top->convertToWorldSpace({0, 0});
    return convertToNodeSpace(stageWorld);
}

void BaseWindow::addBlock(std::optional<engine::Color4B> color, bool listen, std::function<void()> onTap) {
    blockLayer_ = engine::LayerColor::create(color.value_or(BLOCK_COLOR), STAGE_WIDTH, STAGE_HEIGHT);
    addChild(blockLayer_, -1);
    resetBlockLayer();
    // Dropped before the early return, so a layer without touches leaves no old listener for
    // removeBlockLayer() to find.
    blockListener_.reset();
    if (!listen) return;
    blockListener_ = std::make_shared<engine::TouchListener>();
    blockListener_->swallowTouches = true;
    blockListener_->hitTestBounds = false;
    blockListener_->onBegan = [](const engine::Touch&) { return true; };
    blockListener_->onEnded = [onTap = std::move(onTap)](const engine::Touch&) {
        if (onTap) onTap();
    };
    touches().addListener(blockLayer_, blockListener_);
}

// With noTouch the layer is only colour and gets no listener; otherwise a tap on it closes the
// window.
void BaseWindow::addBlockLayer(std::optional<engine::Color4B> color, bool noTouch) {
    std::weak_ptr<BaseWindow> self = std::static_pointer_cast<BaseWindow>(shared_from_this());
    addBlock(color, !noTouch, [self] {
        if (auto window = self.lock()) window->manager_.closeWindow(window.get());
    });
}

// A listener is registered all the same: it swallows the touches, and the empty callback makes a
// tap do nothing.
void BaseWindow::addBlockLayerWithNoTouchEvent(std::optional<engine::Color4B> color) {
    addBlock(color, true, {});
}

void BaseWindow::addBlockLayerWithTouchEvent(std::optional<engine::Color4B> color,
                                             std::function<void()> onTap) {
    addBlock(color, true, std::move(onTap));
}

// The layer is a child and moves with the window, so this must run again after the window has
// moved to bring it back over the stage.
void BaseWindow::resetBlockLayer() {
    if (!blockLayer_) return;
    blockLayer_->setAnchorPoint({0, 0});
    blockLayer_->setPosition(stageOriginInWindow());
}

void BaseWindow::removeBlockLayer() {
    if (blockListener_) touches().removeListener(blockListener_);
    if (blockLayer_) blockLayer_->removeFromParent();
    blockListener_.reset();
    blockLayer_.reset();
}

void BaseWindow::addWindowBackground() {
    // Alpha 1 of 255 is practically invisible; the layer is there to hold back touches.
    addBlockLayerWithNoTouchEvent(engine::Color4B{0, 0, 0, 1});
    // Hiding the earlier picture first sends the bar its -1 before the +1 below, so replacing a
    // picture leaves the count level.
    if (backgroundPicture_) hideWindowBackground();
    if (WindowPtr bar = manager_.getWindow("main_bottom_main")) {
        if (auto* host = dynamic_cast<FunctionPageHost*>(bar.get())) {
            host->takeBackButtons();
            host->addLayerNum(1);
        }
    }
    backgroundPicture_ = manager_.assets().loadSprite(std::string(FUNCTION_BACKGROUND_IMAGE));
    if (!backgroundPicture_) return;
    addChild(backgroundPicture_, -1);
    backgroundPicture_->setAnchorPoint({0, 0});
    // Placed in stage space where the manager is about to put the window.
    const engine::Vec2 placed = manager_.getWindowPosition_(*this);
    // The picture is a child of the window, so the negated position cancels the window's own:
    // placed at (100, 50), the picture sits at (-100, -50).
    backgroundPicture_->setPosition(placed * -1.0f);
    const engine::Size s = backgroundPicture_->getContentSize();
    if (s.width > 0 && s.height > 0) {
        // Each axis is scaled on its own to fill the stage, so proportions may change; a picture
        // half the stage's width and height gets 2 on both.
        backgroundPicture_->setScaleX(STAGE_WIDTH / s.width);
        backgroundPicture_->setScaleY(STAGE_HEIGHT / s.height);
    } else {
        backgroundPicture_->setContentSize({STAGE_WIDTH, STAGE_HEIGHT});
    }
    backgroundPicture_->setVisible(true);
    auto swallow = std::make_shared<engine::TouchListener>();
    swallow->swallowTouches = true;
    swallow->onBegan = [](const engine::Touch&) { return true; };
    touches().addListener(backgroundPicture_, swallow);
}

// The check on the picture keeps the -1 to one per picture, however often this is called.
void BaseWindow::hideWindowBackground() {
    if (!backgroundPicture_) return;
    if (WindowPtr bar = manager_.getWindow("main_bottom_main")) {
        if (auto* host = dynamic_cast<FunctionPageHost*>(bar.get())) host->addLayerNum(-1);
    }
    backgroundPicture_->removeFromParent();
    backgroundPicture_.reset();
}

// Made on first use, since shared_from_this() does not work in the constructor; later calls return
// the same proxy.
EventProxy& BaseWindow::eventProxy() {
    if (!proxy_) proxy_ = std::make_unique<EventProxy>(manager_.dispatcher(), shared_from_this());
    return *proxy_;
}

}  // namespace ozu
