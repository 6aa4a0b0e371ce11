/*
 * Runs the entry into the city scene. onEnter starts the music, and onEnterTransitionDidFinish
 * unlocks the map, then either restores the windows the window manager has stored or opens the
 * standard set, checks the guide and considers the sign-in. Windows are reached by name, and the
 * city and bottom bar through host interfaces found by a cast, so an absent window is skipped
 * without an error. The scene holds no guide progress of its own: each guide step asks for a
 * GuideChecks when it runs.
 */
#include "app/scenes/main_scene.h"

#include <cstdio>

#include "app/app_context.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/script_error.h"
#include "app/core/startup_trace.h"
#include "app/guide/guide_watchdog.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/platform_bridge.h"
#include "app/model/guide_checks.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/scenes/account_switch.h"
#include "app/tables/app_tables.h"
#include "app/tables/sound_table.h"
#include "app/ui/window_manager.h"
#include "app/update/silence_downloader.h"
#include "app/update/web_assets_setup.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/nodes/layer_color.h"
#include "engine/scene/director.h"

namespace ozu {

std::shared_ptr<MainScene> MainScene::create() {
    // init is virtual and adds the backdrop, so it runs on the finished object; a scene built
    // without create lacks it until init is called.
    auto scene = std::make_shared<MainScene>(app().windowManager());
    scene->init();
    return scene;
}

void MainScene::init() {
    BaseScene::init();
    const engine::Size stage = getContentSize();
    addChild(engine::LayerColor::create({255, 255, 255, 255}, stage.width, stage.height), -1);
}

void MainScene::onEnter() {
    BaseScene::onEnter();
    setupMusic();
}

void MainScene::setupMusic() {
    const std::string& music = app().tables().sound->getSound("home_bg_music");
    // An empty name makes no call, so music already playing is left as it is.
    if (!music.empty()) engine::audio().playMusic(music, true);
}

GuideChecks MainScene::guideChecks() const {
    // The ozu:: picks the free function; without it the member would call itself without end.
    return ozu::guideChecks();
}

void MainScene::onEnterTransitionDidFinish() {
    BaseScene::onEnterTransitionDidFinish();
    // Set before any window opens, because windows over the city clear it; set later, it would
    // undo their lock.
    canMoveMap = true;
    WindowManager& windows = manager();
    SelfPlayer* self = selfPlayer();
    // A level-up during the battle is shown first.
    if (self && self->levupWinSaveDatas) {
        windows.openWindow("player_levup", {{"type_", self->levupWinSaveDatas->type_},
                                            {"vals", self->levupWinSaveDatas->vals}});
    }
    // A restore ends here: it runs the city's own checkGuide, not the scene's, and skips the
    // standard windows, the sign-in and the first-entry trace.
    if (windows.isStoring()) {
        windows.loadRestoreWindow();
        if (auto city = std::dynamic_pointer_cast<CityHost>(windows.getWindow("main_building_main")))
            city->checkGuide();
        return;
    }
    // The phone's account layer says whether the account is bound; the desktop's says nothing.
    getBinded();
    // Opened before checkGuide and onOpenSignIn, which look up the city and the bottom bar by name
    // and do nothing for one they don't find.
    for (const char* name :
         {"main_building_main", "main_top_left", "main_top_right", "main_bottom_main", "main_margin_main"})
        windows.openWindow(name);
    windows.openWindow("chat_out_window", nlohmann::json::object());
    checkGuide();
    onOpenSignIn();
    if (SilenceDownloader* background = silenceDownloader()) background->delaySilenceDownload();
    if (!opened_) {
        opened_ = true;
        long long id = self ? self->playerID.value_or(0) : 0;
        app().startup().mainScenePlayer = id;
        std::printf("ozu: main scene (player %lld)\n", id);
        std::fflush(stdout);
        traceStartup("main scene");
    }
}

void MainScene::checkGuide() {
    GuideWatchdog::get().start();
    GuideChecks checks = guideChecks();
    engine::log(std::string("guideABTestisNew ") + (GuideChecks::guideABTestisNew() ? "true" : "false"));
    WindowManager& windows = manager();
    if (checks.nowGuideIdLowerThen(guide::STORY_GUIDE_START)) windows.openWindow("start_guide");
    if (checks.nowGuideLowerThan(guide::GUIDE_ID_START)) {
        windows.openWindow("start_guide");
    } else if (checks.nowGuideEqualTo(guide::GUIDE_ID_START)) {
        // A ScriptError is logged and dropped so that the city's guide check and the hiding below
        // still run.
        try {
            if (auto admin = WorldAdmin::create(PROLOGUE_BATTLE, nlohmann::json::array())) admin->startRun();
        } catch (const ScriptError& e) {
            engine::log(std::string("main scene: the prologue battle does not start: ") + e.what());
        }
    }
    if (auto city = std::dynamic_pointer_cast<CityHost>(windows.getWindow("main_building_main")))
        city->checkGuide();
    setHideDuringStoryOnLogin();
}

void MainScene::setHideDuringStoryOnLogin() {
    GuideChecks checks = guideChecks();
    WindowManager& windows = manager();
    bool atTower = checks.isDuringForceGuide() && checks.nowGuideEqualTo(wire(GuideVersionB::TOWER_FIX_END));
    // Without an open story or the forced guide at TOWER_FIX_END nothing changes; this method
    // hides the bars but never shows them again.
    if (!windows.isWindowOpen("story") && !atTower) return;
    for (const char* name : {"main_top_left", "chat_out_window", "main_top_right", "main_bottom_main"}) {
        if (WindowPtr w = windows.getWindow(name)) w->setVisible(false);
    }
    if (auto city = std::dynamic_pointer_cast<CityHost>(windows.getWindow("main_building_main")))
        city->checkButtonOpen(true);
}

void MainScene::switchAccount() {
    ozu::switchAccount();
}

void MainScene::onOpenSignIn() {
    GuideChecks checks = guideChecks();
    if (checks.isDuringForceGuide() || checks.nowGuideIdLowerThen(guide::STORY_CAMPAGIN_OVER_2)) return;
    SelfPlayer* self = selfPlayer();
    WindowManager& windows = manager();
    // Level 6 with isSigned 0 opens the sign-in; level 5, isSigned 1 or an unset isSigned goes on
    // to the bottom bar instead.
    if (self && self->isSigned && *self->isSigned == 0 && self->lev >= 6) {
        windows.openWindow("sign_in");
        return;
    }
    if (auto bottom = std::dynamic_pointer_cast<BottomBarHost>(windows.getWindow("main_bottom_main")))
        bottom->checkNfguide();
}

}  // namespace ozu
