/*
 * Declares the manager that holds the open windows by name, together with its close options and
 * the hooks the windows call. Callers open and close by name, and callbacks report when an
 * animation has ended. The open state (`windows_`, `layers_`, `history_`) has a parked twin in the
 * `restore` members, which is filled by `restoreWindow` and emptied by `loadRestoreWindow`.
 * Director, table, assets and dispatcher are held by reference and must outlive the manager.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tables/window_table.h"
#include "app/ui/base_window.h"
#include "app/ui/window_class_registry.h"
#include "engine/scene/director.h"

namespace ozu {

class AssetLoader;
class EventDispatcher;

using OpenCallback = std::function<void(const WindowPtr&)>;
using CloseCallback = std::function<void(const WindowPtr&)>;

// How a window closes: at once or through its row's close animation, and the close parameters
// handed to its willClose and didClose.
struct CloseOptions {
    // By default the close animation plays, and the window stays registered until it ends.
    bool skipAnimation = false;
    nlohmann::json closeParams = nullptr;
};

// What windows need of the rest of the client that is not the window system's own.
struct WindowHooks {
    // Each hook has a default that can be called, so windows need no test before a call. An empty
    // function assigned here would break that. This default returns the key itself as the text.
    std::function<std::string(std::string_view key)> translate = [](std::string_view key) {
        return std::string(key);
    };
    std::function<void()> playButtonSound = [] {};
    std::function<void()> playExitButtonSound = [] {};
    // The forced guide is running with the new guide version.
    std::function<bool()> forcedGuideActive = [] { return false; };
};

// The one registry of open windows: opens and closes them by name from the window table.
class WindowManager {
public:
    static constexpr int MODAL_LAYER_INDEX = 2;
    static constexpr std::string_view EXCEPT_WINDOW_NAME = "main_scene_top_right";
    static constexpr int NUMBER_OF_LAYERS = 4;
    static constexpr float ANIMATION_TIME = 0.25f;
    static constexpr float SIDE_BY_SIDE_GAP = 20;
    static constexpr std::string_view MODAL_PANEL_NAME = "modal_panel";

    // One opened window with what it was opened with. The manager's own rules read only the name.
    struct HistoryRow {
        std::string name;
        nlohmann::json params;
        OpenCallback callback;
    };

    WindowManager(engine::Director& director, const WindowTable& windows, AssetLoader& assets,
                  EventDispatcher& dispatcher, WindowClassRegistry classes, WindowHooks hooks = {});
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // The returned window may still be playing its open animation; use the callback for work that
    // needs it fully open.
    WindowPtr openWindow(const std::string& name, nlohmann::json params = nlohmann::json::object(),
                         OpenCallback callback = {}, std::function<void()> willClose = {});
    void closeWindow(const std::string& name, CloseCallback callback = {}, const CloseOptions& options = {});
    // Closes the window only while it is the one registered under its name; otherwise the callback
    // gets null and nothing is closed.
    void closeWindow(const BaseWindow* window, CloseCallback callback = {}, const CloseOptions& options = {});
    void closeAllWindows();
    void closeAllWindowsForGuide();
    void hideAllWindows();

    WindowPtr getWindow(std::string_view name) const;
    bool isWindowOpen(std::string_view name) const { return getWindow(name) != nullptr; }
    bool isWindowVisible(std::string_view name) const;
    const std::vector<HistoryRow>& getWindowHistory() const { return history_; }
    std::vector<std::string> openWindowNames() const;

    // Parks the windows, despite its name; `loadRestoreWindow` is the call that restores them.
    void restoreWindow();
    void loadRestoreWindow();
    // Finds a parked window, and null while nothing is parked. `getWindow` does not see parked
    // windows.
    WindowPtr getRestoreWindow(std::string_view name) const;
    bool isStoring() const { return isStoring_; }
    // The overlays that are never parked around a battle.
    static bool isNeverParked(std::string_view name);

    engine::NodePtr getLayer_(int type);
    engine::Vec2 getWindowPosition_(const BaseWindow& window) const;
    // Forgets every layer; the next scene makes its own.
    void dropLayers();

    const WindowTable& windows() const { return windowsReader_; }
    AssetLoader& assets() const { return assets_; }
    EventDispatcher& dispatcher() const { return dispatcher_; }
    engine::Director& director() const { return director_; }
    const WindowHooks& hooks() const { return hooks_; }
    // Classes added after start-up (tests stand windows of later features in).
    WindowClassRegistry& classes() { return classes_; }

private:
    // A layer taken out of use, with the visibility it had before it was hidden.
    struct ParkedLayer {
        engine::NodePtr layer;
        bool visible = true;
    };

    void runAnimations(const WindowPtr& window, const std::vector<int>& codes, std::function<void()> done);
    void completeOpen(const WindowPtr& window, const std::string& name, const nlohmann::json& params,
                      const OpenCallback& callback);
    void cleanUp(const WindowPtr& window, const std::string& name, const CloseCallback& callback,
                 const nlohmann::json& closeParams);
    void applyOpenRules(const WindowPtr& window);
    void applyCloseRules(const WindowPtr& window);
    void placeSideBySide(const WindowPtr& window, bool opening);
    void updateExceptBackground(std::string_view name);
    void removeHistory(std::string_view name);
    void dispatchWindowEvent(std::string_view event, const std::string& name);
    void dispatchBgEffectVisible();
    void dispatchTouchVisible();
    void attachLayer(const engine::NodePtr& layer, int type);
    bool layerEmpty(const engine::NodePtr& layer, int type) const;

    engine::Director& director_;
    // The caller's table, handed out by `windows()`. The manager's own lookups go through
    // `table_`, which is built from it in the constructor.
    const WindowTable& windowsReader_;
    WindowTable table_;
    AssetLoader& assets_;
    EventDispatcher& dispatcher_;
    WindowClassRegistry classes_;
    WindowHooks hooks_;

    // `std::less<>` allows a lookup by `string_view` without building a string. The name order
    // also decides the order of windows placed side by side.
    std::map<std::string, WindowPtr, std::less<>> windows_;
    // An entry may be null after its layer was emptied, so test the pointer and not just the key.
    std::map<int, engine::NodePtr> layers_;
    // Oldest first, with at most one row for a name. The show and hide rules read it from the
    // back.
    std::vector<HistoryRow> history_;

    // This and the next three members mean something only while `isStoring_` is true.
    std::map<std::string, WindowPtr, std::less<>> restoreWindow_;
    std::map<std::string, bool, std::less<>> restoreWindowState_;
    std::vector<HistoryRow> restoreWindowHistory_;
    std::map<int, ParkedLayer> restoreLayers_;
    bool isStoring_ = false;
};

}  // namespace ozu
