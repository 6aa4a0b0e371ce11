/*
 * Builds a complete window system for a test: tables, asset loader, event dispatcher, registered
 * window classes, manager and a running base scene. The windows it opens can be RecordingWindow
 * objects, whose hooks land in one static log that tests compare with an expected sequence.
 * WindowSystem resets the shared director on construction and again on destruction, so only one
 * may be alive at a time. Animations advance only as far as a test calls step().
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/event_dispatcher.h"
#include "app/features.h"
#include "app/tables/window_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_scene.h"
#include "app/ui/register.h"
#include "app/ui/window_manager.h"
#include "engine/checkout_assets.h"
#include "engine/render/asset_paths.h"
#include "engine/scene/director.h"
#include "window_rows.h"

namespace ozu::test {

// A window that writes every hook it hears into a shared log as "name:hook".
class RecordingWindow : public BaseWindow {
public:
    RecordingWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
        : BaseWindow(manager, std::move(name), std::move(params)) {}

    // One list for the whole test program, shared by the windows of every system; it has to be
    // cleared between tests.
    static std::vector<std::string>& log() {
        static std::vector<std::string> entries;
        return entries;
    }
    // A "size" of [w, h] in the open parameters is applied after the base init, so it has the last
    // word here. Without it the size is left as the base set it.
    void init() override {
        BaseWindow::init();
        if (openParams().contains("size"))
            setContentSize({openParams()["size"][0].get<float>(), openParams()["size"][1].get<float>()});
    }
    // A window without a name is logged as "?".
    void note(const std::string& hook) { log().push_back(name().value_or("?") + ":" + hook); }
    void onSetEventProxy() override { note("proxy"); }
    void willOpen(const nlohmann::json&) override { note("willOpen"); }
    void didOpen(const nlohmann::json&) override { note("didOpen"); }
    void onHide() override { note("onHide"); }
    void onAppear() override { note("onAppear"); }
    void onRestorShow() override { note("restorShow"); }
    // Noted before the base runs, so the entry precedes whatever the base does. The base call must
    // stay, because the will-close function given to openWindow() runs through it.
    void willClose(const nlohmann::json& p) override {
        note("willClose");
        BaseWindow::willClose(p);
    }
    void didClose(const nlohmann::json& p) override {
        note("didClose");
        BaseWindow::didClose(p);
    }
};

inline void useSourceResources() {
    engine::test::useCheckoutAssets();
}

// A running base scene with a window manager over the given window rows.
class WindowSystem {
public:
    // The director is reset before the frame size is set, so that nothing of an earlier test's
    // scene remains. Hooks are optional and are handed on to the manager.
    explicit WindowSystem(const std::vector<std::vector<std::string>>& rows, engine::Size frame = {1280, 720},
                          WindowHooks hooks = {}) {
        useSourceResources();
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        director.setFrameSize(frame);
        tables.add("window", WINDOW_KEYS, rows);
        tables.add("atlas", {"plist", "texture"}, {});
        tables.add("bmfont", {"name", "font_file", "image"}, {});
        windowTable = std::make_unique<WindowTable>(tables.parser());
        assets = std::make_unique<AssetLoader>(tables.parser(), &dispatcher);
        Features features;
        // Rows whose class is "TestWindow" open as RecordingWindow.
        features.windows.add<RecordingWindow>("TestWindow");
        registerCommonUi(features.windows);
        registerDialogs(features);
        // Takes over the class registry by move, so every class has to be registered above this
        // point.
        manager = std::make_unique<WindowManager>(director, *windowTable, *assets, dispatcher,
                                                  std::move(features.windows), std::move(hooks));
        scene = std::make_shared<BaseScene>(*manager);
        scene->init();
        director.runWithScene(scene);
        // A step of zero seconds runs the director once without advancing the clock.
        director.step(0);
        // Drops the entries of earlier tests and of the start-up, so a test sees only its own
        // hooks.
        RecordingWindow::log().clear();
    }
    ~WindowSystem() {
        // The director goes first, so a scene that is being left still finds the manager it was
        // built with. The manager then goes ahead of the tables, loader and dispatcher passed to
        // it.
        engine::Director::getInstance().reset();
        manager.reset();
    }

    // Advances in frames of dt until the time is covered; 0.1 seconds takes 6 frames of 1/60, and
    // a remainder costs a full frame. The small margin stops rounding in the sum from adding one
    // frame too many.
    void step(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) engine::Director::getInstance().step(dt);
    }

    // Declared first and therefore destroyed last, since the window table and the loader are built
    // on its parser.
    FixtureTables tables;
    EventDispatcher dispatcher;
    std::unique_ptr<WindowTable> windowTable;
    std::unique_ptr<AssetLoader> assets;
    std::unique_ptr<WindowManager> manager;
    std::shared_ptr<BaseScene> scene;
};

// Rows of the shipped common dialogs, as the window table ships them.
inline std::vector<std::vector<std::string>> commonDialogRows() {
    // Values are given as text, numbers included. Columns that are not listed are left to
    // windowRow().
    return {windowRow("toast", {{"class", "ToastWindow"},
                                {"res", "windows/others/toast/toast.csb"},
                                {"type", "4"},
                                {"layout", "4"},
                                {"priority", "3"},
                                {"show_background", "0"},
                                {"hide_bg_effect", "1"},
                                {"hide_touch", "1"}}),
            windowRow("toast_color", {{"class", "ToastColorWindow"},
                                      {"res", "windows/others/toast_color/toast_color.csb"},
                                      {"type", "4"},
                                      {"layout", "4"},
                                      {"priority", "3"},
                                      {"show_background", "0"}}),
            windowRow("alert", {{"class", "AlertWindow"},
                                {"res", "windows/others/alert_window/alert_window.csb"},
                                {"type", "6"},
                                {"layout", "6"},
                                {"priority", "2"},
                                {"open_animation", "5"},
                                {"hide_bg_effect", "1"},
                                {"hide_touch", "1"}}),
            windowRow("loading", {{"class", "LoadingWindow"},
                                  {"res", "windows/others/loading/loading.csb"},
                                  {"type", "5"},
                                  {"layout", "6"},
                                  {"priority", "9"},
                                  {"show_background", "0"}})};
}

}  // namespace ozu::test
