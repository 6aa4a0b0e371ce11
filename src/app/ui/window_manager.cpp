/*
 * Opens, closes, parks and brings back the client's windows, driven by the rows of the window
 * table. An open builds the window, puts it on the layer of its type, registers it by name and
 * completes only when its animations are over; a close runs the same course backwards and ends in
 * `cleanUp`. The open and close rules then show, hide or move the other windows, reading
 * `history_` from newest to oldest. Caller callbacks and window handlers can call back into the
 * manager, so the code works on copies of its lists and checks the registration again after them.
 */
#include "app/ui/window_manager.h"

#include <algorithm>

#include "app/core/enums/window_animation.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_scene.h"
#include "app/ui/stage_size.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "framework/node_actions.h"

namespace ozu {
namespace {

const std::vector<std::string_view> GUIDE_KEPT_WINDOWS = {"main_scene_top", "main_scene_middle",
                                                          "main_scene_left", "main_scene_bottom"};

// The modal layer's panel takes every touch while a window of the layer shows; a window hidden for
// a while (a dialog under a full screen opened from it) leaves the screens below it touchable.
std::shared_ptr<engine::TouchListener> swallowWhileShown(const engine::NodePtr& layer) {
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->hitTestBounds = false;
    // The listener must not own the layer, or the layer could not be freed while the listener
    // lives. If the layer is already gone, the touch is still taken.
    std::weak_ptr<engine::Node> weak = layer;
    listener->onBegan = [weak](const engine::Touch&) {
        engine::NodePtr l = weak.lock();
        // The panel is a visible child of the layer itself, so the loop leaves it out by name;
        // otherwise it would count as a shown window and no touch would ever pass.
        if (!l) return true;
        for (const engine::NodePtr& child : l->getChildren())
            if (child->getName() != WindowManager::MODAL_PANEL_NAME && child->isVisible()) return true;
        return false;
    };
    return listener;
}

}  // namespace

WindowManager::WindowManager(engine::Director& director, const WindowTable& windows, AssetLoader& assets,
                             EventDispatcher& dispatcher, WindowClassRegistry classes, WindowHooks hooks)
    : director_(director),
      windowsReader_(windows),
      table_(windows),
      assets_(assets),
      dispatcher_(dispatcher),
      classes_(std::move(classes)),
      hooks_(std::move(hooks)) {}

WindowManager::~WindowManager() = default;

// A window playing its close animation is still registered and still found here; only `cleanUp`
// takes it out.
WindowPtr WindowManager::getWindow(std::string_view name) const {
    auto it = windows_.find(name);
    return it == windows_.end() ? nullptr : it->second;
}

bool WindowManager::isWindowVisible(std::string_view name) const {
    WindowPtr window = getWindow(name);
    return window && window->isVisible();
}

std::vector<std::string> WindowManager::openWindowNames() const {
    std::vector<std::string> names;
    for (const auto& [name, window] : windows_) names.push_back(name);
    return names;
}

// Makes the layer on first use and again after `cleanUp` has emptied its slot, which leaves a null
// entry in the map. The new layer has no parent yet: `openWindow` attaches it, so another caller
// may get one that is in no scene.
engine::NodePtr WindowManager::getLayer_(int type) {
    if (auto it = layers_.find(type); it != layers_.end() && it->second) return it->second;
    engine::NodePtr layer = engine::Node::create();
    layer->setContentSize({STAGE_WIDTH, STAGE_HEIGHT});
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(STAGE_WIDTH / 2, STAGE_HEIGHT / 2);
    layer->setCascadeOpacityEnabled(true);
    if (type == MODAL_LAYER_INDEX) {
        // Nothing below the modal layer can be touched while it exists.
        engine::NodePtr panel = engine::Node::create();
        panel->setName(std::string(MODAL_PANEL_NAME));
        // The panel covers the whole stage and is added at z -1, under the windows of its own
        // layer with a priority of 0 or more.
        panel->setContentSize({STAGE_WIDTH, STAGE_HEIGHT});
        layer->addChild(panel, -1);
        director_.getTouchDispatcher().addListener(panel, swallowWhileShown(layer));
    }
    layers_[type] = layer;
    return layer;
}

// A higher type lies above a lower one, as the type is added to the base z order. With no running
// scene the layer stays without a parent, and the next open on that type tries again.
void WindowManager::attachLayer(const engine::NodePtr& layer, int type) {
    engine::ScenePtr scene = director_.getRunningScene();
    if (auto* base = dynamic_cast<BaseScene*>(scene.get())) {
        base->addWindowLayer(layer, type);
    } else if (scene) {
        scene->engine::Node::addChild(layer, BaseScene::WINDOW_LAYER_FROM_Z_ORDER + type);
    }
}

// For the modal layer a lone panel counts as empty. Without this the layer would outlive its last
// window.
bool WindowManager::layerEmpty(const engine::NodePtr& layer, int type) const {
    const auto& children = layer->getChildren();
    if (children.empty()) return true;
    return type == MODAL_LAYER_INDEX && children.size() == 1 && children[0]->getName() == MODAL_PANEL_NAME;
}

// Reads the layout code as a cell of a 3 by 3 grid, counted from the top left, with y growing
// upwards. Code 5 gives column 2 and row 1: the right edge at half height. Code 4 is the centre,
// and 6 to 8 lie along the bottom. The result is the lower left corner, so it fits only an anchor
// of (0, 0), and the table's size limit must already be applied.
engine::Vec2 WindowManager::getWindowPosition_(const BaseWindow& window) const {
    const int code = window.layoutType();
    const int column = code % 3;
    const int row = code / 3;
    const engine::Size s = window.getContentSize();
    const float x = column == 0 ? 0 : column == 1 ? (STAGE_WIDTH - s.width) / 2 : STAGE_WIDTH - s.width;
    const float y = row == 0 ? STAGE_HEIGHT - s.height : row == 1 ? (STAGE_HEIGHT - s.height) / 2 : 0;
    return engine::Vec2{x, y} + window.offset();
}

// Returns null, and hands null to the callback, when the name has no table row, its class is not
// registered or the factory makes nothing. Otherwise the callback gets the window once the open
// animations end; with none to wait for, that happens before this call returns.
WindowPtr WindowManager::openWindow(const std::string& name, nlohmann::json params, OpenCallback callback,
                                    std::function<void()> willClose) {
    assets_.preloadTexturePack();
    const WindowFactory* factory = nullptr;
    if (table_.hasWindow(name)) {
        factory = classes_.find(table_.className(name).value_or(""));
        if (!factory)
            engine::log("openWindow: no window class " + table_.className(name).value_or("") + " for " +
                        name);
    }
    if (!factory) {
        if (callback) callback(nullptr);
        return nullptr;
    }
    if (getWindow(name)) {
        // The close must skip its animation: only then is the name free at once, so that the
        // second call finds no old window and does not come back here.
        closeWindow(name, {}, {.skipAnimation = true});
        return openWindow(name, std::move(params), std::move(callback), std::move(willClose));
    }
    engine::log("========= openWindow " + name + " =========");

    WindowPtr window = (*factory)(*this, name, params);
    if (!window) {
        if (callback) callback(nullptr);
        return nullptr;
    }
    window->setWillCloseFunction(std::move(willClose));
    const engine::Size size = window->getContentSize();
    // A window larger than the stage is cut to it, before the position is worked out from the
    // size.
    window->setContentSize({std::min(size.width, STAGE_WIDTH), std::min(size.height, STAGE_HEIGHT)});

    const int type = table_.windowType(name);
    engine::NodePtr layer = getLayer_(type);
    if (!layer->getParent()) attachLayer(layer, type);

    window->onSetEventProxy();
    window->willOpen(params);
    if (table_.showFunction(name)) window->addWindowBackground();
    dispatchWindowEvent(event::WINDOW_WILL_OPEN, name);

    window->setAnchorPoint({0, 0});
    // The place must be set before the animations start, because BOX_IN reads it as its target.
    window->setPosition(getWindowPosition_(*window));
    layer->addChild(window, table_.priority(name).value_or(0));
    // Registered only now: during `willOpen` and the WINDOW_WILL_OPEN event, `getWindow` does not
    // find this window yet.
    windows_[name] = window;

    std::weak_ptr<BaseWindow> weak = window;
    // The window may be closed, or replaced by a new one of the same name, before the animation
    // ends. The weak pointer and the comparison with the registered window catch both cases. The
    // manager is captured as a plain pointer and has to outlive the animation.
    runAnimations(window, table_.openAnimations(name), [this, weak, name, params, callback] {
        WindowPtr opened = weak.lock();
        if (!opened || getWindow(name) != opened) return;
        opened->didOpen(params);
        completeOpen(opened, name, params, callback);
        dispatchWindowEvent(event::WINDOW_DID_OPEN, name);
    });
    dispatchBgEffectVisible();
    dispatchTouchVisible();
    return window;
}

// Collects one action for each code and plays them together, then calls `done` once. Unknown codes
// are passed over.
void WindowManager::runAnimations(const WindowPtr& window, const std::vector<int>& codes,
                                  std::function<void()> done) {
    std::vector<engine::FiniteActionPtr> actions;
    for (int code : codes) {
        switch (static_cast<WindowAnimation>(code)) {
            case WindowAnimation::FADE_IN:
                window->setOpacity(0);
                actions.push_back(engine::FadeIn::create(ANIMATION_TIME));
                break;
            case WindowAnimation::FADE_OUT:
                actions.push_back(engine::FadeOut::create(ANIMATION_TIME));
                break;
            case WindowAnimation::BOX_IN: {
                // The final place is read before the window is put at the stage centre; the other
                // way round it would move from the centre to the centre.
                const engine::Vec2 place = window->getPosition();
                window->setPosition(STAGE_WIDTH / 2, STAGE_HEIGHT / 2);
                window->setScale(0);
                actions.push_back(engine::Spawn::create({engine::ScaleTo::create(ANIMATION_TIME, 1),
                                                         engine::MoveTo::create(ANIMATION_TIME, place)}));
                break;
            }
            case WindowAnimation::BOX_OUT:
                actions.push_back(engine::EaseBackIn::create(engine::Spawn::create(
                    {engine::ScaleTo::create(ANIMATION_TIME, 0),
                     engine::MoveTo::create(ANIMATION_TIME, centerPosition(*window))})));
                break;
            case WindowAnimation::JUMP_OUT:
                // This runs on the container and is not added to `actions`, so nobody waits for
                // it. If it is the only code, `done` runs at once, while the box still needs 0.2 +
                // 0.133 + 0.167 = 0.5 seconds to settle.
                if (engine::NodePtr box = window->container()) {
                    box->setScale(0.5f);
                    box->setOpacity(0);
                    box->runAction(engine::Spawn::create(
                        {engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.08f),
                                                   engine::ScaleTo::create(0.133f, 0.97f),
                                                   engine::ScaleTo::create(0.167f, 1)}),
                         engine::FadeIn::create(0.2f)}));
                }
                break;
            default:
                break;
        }
    }
    // Nothing to wait for: the completion runs inside this call, before the caller's next
    // statement.
    if (actions.empty()) {
        done();
        return;
    }
    engine::FiniteActionPtr body =
        actions.size() == 1 ? actions[0] : engine::Spawn::create(std::move(actions));
    // The completion may close the window and so drop this action: it runs from a copy.
    window->runAction(engine::Sequence::create({body, engine::CallFunc::create([done = std::move(done)] {
                                                    const std::function<void()> run = done;
                                                    run();
                                                })}));
}

void WindowManager::completeOpen(const WindowPtr& window, const std::string& name,
                                 const nlohmann::json& params, const OpenCallback& callback) {
    if (callback) callback(window);
    // The callback may have closed the window; a closed window writes no history.
    if (getWindow(name) != window) return;
    updateExceptBackground(name);
    // The names are gathered first because a close removes rows from `history_`, which would break
    // a loop running over it.
    std::vector<std::string> doomed;
    for (const HistoryRow& row : history_)
        if (window->isExcept(row.name)) doomed.push_back(row.name);
    for (const std::string& other : doomed)
        if (other != name) closeWindow(other);
    applyOpenRules(window);
    placeSideBySide(window, true);
    // Dropping the old row before adding the new one keeps one row for a name and puts the window
    // opened last at the end, the order the show and hide rules rely on.
    removeHistory(name);
    history_.push_back({name, params, callback});
}

void WindowManager::closeWindow(const BaseWindow* window, CloseCallback callback,
                                const CloseOptions& options) {
    if (!window || !window->name()) {
        if (callback) callback(nullptr);
        return;
    }
    const std::string name = *window->name();
    // Only the registered window of that name is closed, not an older one that shares it.
    if (getWindow(name).get() != window) {
        if (callback) callback(nullptr);
        return;
    }
    closeWindow(name, std::move(callback), options);
}

void WindowManager::closeWindow(const std::string& name, CloseCallback callback,
                                const CloseOptions& options) {
    const nlohmann::json& closeParams = options.closeParams;
    WindowPtr window = getWindow(name);
    // Closing a name that is not open still clears its history row and refreshes the background,
    // so a repeated close does no harm.
    if (!window) {
        if (callback) callback(nullptr);
        updateExceptBackground(name);
        removeHistory(name);
        return;
    }
    // Children go first and without animation, with the same close parameters, so they are
    // unregistered before the parent's `willClose` runs.
    if (auto children = table_.childWindowNames(name)) {
        for (const std::string& child : *children)
            closeWindow(child, {}, {.skipAnimation = true, .closeParams = closeParams});
    }
    if (table_.showFunction(name)) window->hideWindowBackground();
    window->willClose(closeParams);
    dispatchWindowEvent(event::WINDOW_WILL_CLOSE, name);
    // This also drops an open animation still in progress together with its completion, so a
    // window closed that early gets no `didOpen` and no history row.
    window->stopAllActions();
    if (options.skipAnimation) {
        cleanUp(window, name, callback, closeParams);
    } else {
        // The lambda owns the window and its own copy of the parameters, since the caller's
        // options may be gone when the animation ends.
        runAnimations(window, table_.closeAnimations(name), [this, window, name, callback, closeParams] {
            cleanUp(window, name, callback, closeParams);
        });
    }
    dispatchBgEffectVisible();
}

void WindowManager::cleanUp(const WindowPtr& window, const std::string& name, const CloseCallback& callback,
                            const nlohmann::json& closeParams) {
    if (getWindow(name) != window) return;  // closed again meanwhile
    // The parent has to be taken before the window is removed, and held as a shared pointer so
    // that the layer survives until the checks below.
    engine::NodePtr layer = window->getParent() ? window->getParent()->shared_from_this() : nullptr;
    window->removeFromParent();
    windows_.erase(name);
    const int type = table_.windowType(name);
    if (layer && layerEmpty(layer, type)) {
        auto it = layers_.find(type);
        // The window's layer need not be the one now registered for the type, for instance after
        // `dropLayers`. A different current layer is left alone.
        if (it != layers_.end() && it->second == layer) {
            layer->removeFromParent();
            it->second = nullptr;
        }
    }
    // From here on the window is unregistered, so `didClose` and the callback can no longer find
    // it by name.
    window->didClose(closeParams);
    if (callback) callback(window);
    updateExceptBackground(name);
    // The rules need `history_` to know which windows to show again. The closed window's own row
    // is still in it but is skipped, because its name no longer leads to this window.
    applyCloseRules(window);
    placeSideBySide(window, false);
    removeHistory(name);
    dispatchWindowEvent(event::WINDOW_DID_CLOSE, name);
    dispatchTouchVisible();
}

void WindowManager::closeAllWindows() {
    // Loops over a copy of the names, as each close changes `windows_`. A child already closed
    // along with its parent is simply not found when its turn comes.
    for (const std::string& name : openWindowNames())
        closeWindow(name, {}, {.skipAnimation = true, .closeParams = {{"close_all", true}}});
    history_.clear();
}

// Leaves the four listed main scene windows open, and their history rows with them, unless one is
// a child of a window closed here.
void WindowManager::closeAllWindowsForGuide() {
    for (const std::string& name : openWindowNames()) {
        if (std::find(GUIDE_KEPT_WINDOWS.begin(), GUIDE_KEPT_WINDOWS.end(), name) != GUIDE_KEPT_WINDOWS.end())
            continue;
        closeWindow(name, {}, {.skipAnimation = true, .closeParams = {{"close_all", true}}});
    }
}

// Only switches visibility: no `onHide` is called and the windows stay registered.
void WindowManager::hideAllWindows() {
    for (const auto& [name, window] : windows_) window->setVisible(false);
}

void WindowManager::applyOpenRules(const WindowPtr& opened) {
    opened->setVisible(true);
    // A copy, because `onHide` and `onAppear` may open or close windows and so change `history_`.
    const std::vector<HistoryRow> rows = history_;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        WindowPtr other = getWindow(row->name);
        if (!other || other == opened) continue;
        // The hide list is asked first, so a name in both lists is hidden.
        if (opened->isHide(row->name)) {
            other->setVisible(false);
            other->onHide();
        } else if (opened->isShowWnd(row->name)) {
            other->setVisible(true);
            other->onAppear();
        }
    }
}

// Undoes what the closed window's lists did, unless another open window still has a say. Say A and
// B both hide H and B closes: A is the newest visible window naming H and hides it, so H stays
// hidden. Had A itself been hidden, H would appear again.
void WindowManager::applyCloseRules(const WindowPtr& closed) {
    closed->setVisible(false);
    const std::vector<HistoryRow> rows = history_;
    // The newest open window other than `name` that names it in a list, visible ones only when asked.
    auto settler = [&](const std::string& name, bool visibleOnly) -> WindowPtr {
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            WindowPtr candidate = getWindow(row->name);
            if (!candidate || row->name == name) continue;
            if (visibleOnly && !candidate->isVisible()) continue;
            if (candidate->isHide(name) || candidate->isShowWnd(name)) return candidate;
        }
        return nullptr;
    };
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        WindowPtr other = getWindow(row->name);
        if (!other || other == closed) continue;
        if (closed->isHide(row->name)) {
            WindowPtr keeper = settler(row->name, true);
            if (!keeper || !keeper->isHide(row->name)) {
                other->setVisible(true);
                other->onAppear();
            }
        } else if (closed->isShowWnd(row->name)) {
            // Here hidden windows are asked too: a window the closed one had brought up goes back
            // to hidden if the newest window naming it hides it.
            WindowPtr keeper = settler(row->name, false);
            if (keeper && keeper->isHide(row->name)) {
                other->setVisible(false);
                other->onHide();
            }
        }
    }
}

// Lines up centred windows of one type that the given window accepts beside it. The row follows
// the name order of `windows_`, with an opening window last, at the right.
void WindowManager::placeSideBySide(const WindowPtr& window, bool opening) {
    if (window->layoutType() != 4) return;
    std::vector<WindowPtr> row;
    for (const auto& [name, other] : windows_) {
        if (other == window || !window->isBySided(name) || !other->isVisible()) continue;
        if (other->windowType() != window->windowType() || other->layoutType() != 4) continue;
        row.push_back(other);
    }
    // A window with no partners keeps its own place. The test also guards the `size() - 1` below,
    // which would wrap round for an empty row.
    if (row.empty()) return;
    if (opening) row.push_back(window);
    // Two windows 300 and 400 wide give 20 + 700 = 720. The first starts at half of what the stage
    // has left, the second 300 + 20 = 320 further right.
    float total = SIDE_BY_SIDE_GAP * static_cast<float>(row.size() - 1);
    for (const WindowPtr& w : row) total += w->getContentSize().width;
    float x = (STAGE_WIDTH - total) / 2;
    for (const WindowPtr& w : row) {
        w->setPositionX(x);
        w->resetBlockLayer();
        x += w->getContentSize().width + SIDE_BY_SIDE_GAP;
    }
}

// The window named by EXCEPT_WINDOW_NAME shows its background as long as at least one open window
// reports one. An open or close of that window itself changes nothing here.
void WindowManager::updateExceptBackground(std::string_view name) {
    if (name == EXCEPT_WINDOW_NAME) return;
    WindowPtr except = getWindow(EXCEPT_WINDOW_NAME);
    if (!except) return;
    bool any = false;
    for (const auto& [other, window] : windows_) any = any || window->showBackground();
    except->setBgVisible(any);
}

void WindowManager::removeHistory(std::string_view name) {
    std::erase_if(history_, [name](const HistoryRow& row) { return row.name == name; });
}

void WindowManager::dispatchWindowEvent(std::string_view name, const std::string& windowName) {
    Event e(name);
    e.windowName = windowName;
    dispatcher_.dispatchEvent(e);
}

void WindowManager::dispatchBgEffectVisible() {
    // With no window registered no event is sent, so listeners keep the last state they were told.
    if (windows_.empty()) return;
    bool hide = false;
    for (const auto& [name, window] : windows_) hide = hide || table_.hideBgEffect(name) == 1;
    dispatcher_.dispatchEvent(Event(event::BG_EFFECT_VISIBLE, {{"show", !hide}}));
}

void WindowManager::dispatchTouchVisible() {
    if (windows_.empty()) return;
    // One window whose row asks for it is enough to hide; it does not matter whether that window
    // is visible.
    bool hide = false;
    for (const auto& [name, window] : windows_) hide = hide || table_.hideTouch(name) == 1;
    dispatcher_.dispatchEvent(Event(event::TOUCH_VISIBLE, {{"show", !hide}}));
}

void WindowManager::dropLayers() {
    layers_.clear();
}

// Parks the open windows, their visibility, history and layers until `loadRestoreWindow` puts them
// back. No window is closed, so no close handler or event runs.
void WindowManager::restoreWindow() {
    // Overlays stay with the scene that is left and close with it: a parked overlay would come
    // back after the battle and swallow every touch.
    std::map<std::string, WindowPtr, std::less<>> staying;
    for (const auto& [name, window] : windows_) {
        if (isNeverParked(name)) {
            staying[name] = window;
            continue;
        }
        restoreWindow_[name] = window;
        restoreWindowState_[name] = window->isVisible();
    }
    windows_ = std::move(staying);
    for (const HistoryRow& row : history_)
        if (!isNeverParked(row.name)) restoreWindowHistory_.push_back(row);
    std::erase_if(history_, [](const HistoryRow& row) { return !isNeverParked(row.name); });
    std::map<int, engine::NodePtr> kept;
    for (const auto& [type, layer] : layers_) {
        if (!layer) continue;
        // The modal panel is no window and does not count against the layer. A layer that holds
        // both an overlay and an ordinary window is parked as a whole.
        bool onlyOverlays = true;
        for (const engine::NodePtr& child : layer->getChildren()) {
            auto* window = dynamic_cast<BaseWindow*>(child.get());
            if (window && !(window->name() && isNeverParked(*window->name()))) onlyOverlays = false;
        }
        if (onlyOverlays && !layerEmpty(layer, type)) {
            kept[type] = layer;
            continue;
        }
        // The layer's own flag is saved and then cleared, which hides its windows without touching
        // their flags.
        restoreLayers_[type] = {layer, layer->isVisible()};
        layer->setVisible(false);
    }
    layers_ = std::move(kept);
    isStoring_ = true;
}

bool WindowManager::isNeverParked(std::string_view name) {
    return name == "loading" || name == "toast" || name == "toast_color" || name == "alert";
}

// Brings the parked windows back in three steps: layers, then windows, then history. Without a
// parking before it, it does nothing.
void WindowManager::loadRestoreWindow() {
    if (!isStoring_) return;
    // Windows opened since the battle ended (a level-up dialog) stay, merged with the parked ones.
    std::map<int, engine::NodePtr> meanwhileLayers;
    for (const auto& [type, layer] : layers_)
        if (layer) meanwhileLayers[type] = layer;
    layers_.clear();
    for (auto& [type, parked] : restoreLayers_) {
        if (!parked.layer->getParent()) continue;  // gone with its scene
        auto fresh = meanwhileLayers.find(type);
        if (fresh == meanwhileLayers.end()) {
            parked.layer->setVisible(parked.visible);
            layers_[type] = parked.layer;
            continue;
        }
        // Two layers of one type: the parked windows move into the one in use, under the windows
        // opened meanwhile, which came after them.
        std::vector<engine::NodePtr> meanwhile;
        for (const engine::NodePtr& child : fresh->second->getChildren())
            if (std::dynamic_pointer_cast<BaseWindow>(child)) meanwhile.push_back(child);
        // Listed first, because taking a child out of the layer changes the list being read.
        std::vector<engine::NodePtr> moving;
        for (const engine::NodePtr& child : parked.layer->getChildren())
            if (std::dynamic_pointer_cast<BaseWindow>(child)) moving.push_back(child);
        for (const engine::NodePtr& child : moving) {
            const int z = child->getLocalZOrder();
            child->removeFromParent(false);
            fresh->second->addChild(child, z);
        }
        // The value stays the same; what matters is that the call comes after the parked windows
        // were added, so that a window opened meanwhile ends up above a parked one of equal z.
        for (const engine::NodePtr& child : meanwhile) child->setLocalZOrder(child->getLocalZOrder());
        parked.layer->removeFromParent();
    }
    for (const auto& [type, layer] : meanwhileLayers) layers_[type] = layer;

    std::vector<WindowPtr> restored;
    for (const auto& [name, window] : restoreWindow_) {
        if (getWindow(name)) {
            // The window opened meanwhile is the one the player sees; the parked one goes.
            window->removeFromParent();
            window->didClose({{"close_all", true}});
            continue;
        }
        windows_[name] = window;
        window->setVisible(restoreWindowState_[name]);
        window->onSetEventProxy();
        restored.push_back(window);
    }
    std::vector<HistoryRow> merged;
    // Keeps a parked row only if its window really came back. These rows go in front of those
    // written meanwhile, so the history still runs from oldest to newest.
    for (const HistoryRow& row : restoreWindowHistory_)
        if (std::find(restored.begin(), restored.end(), getWindow(row.name)) != restored.end())
            merged.push_back(row);
    for (const HistoryRow& row : history_) merged.push_back(row);
    history_ = std::move(merged);
    // Called only when layers, registry and history are complete, so a handler that looks up other
    // windows finds the merged state.
    for (const WindowPtr& window : restored) window->onRestorShow();

    restoreWindow_.clear();
    restoreWindowState_.clear();
    restoreWindowHistory_.clear();
    restoreLayers_.clear();
    isStoring_ = false;
}

WindowPtr WindowManager::getRestoreWindow(std::string_view name) const {
    if (!isStoring_) return nullptr;
    auto it = restoreWindow_.find(name);
    return it == restoreWindow_.end() ? nullptr : it->second;
}

}  // namespace ozu
