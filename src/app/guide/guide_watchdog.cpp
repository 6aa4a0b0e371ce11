/*
 * Counts the time the forced guide spends with nothing to touch and, at the limit, asks whether to
 * skip it. start puts tick on the director's scheduler; tick adds up frame times while stuck holds
 * and calls prompt at ten seconds. The prompting_ flag pauses the count from the question until
 * its answer.
 */
#include "app/guide/guide_watchdog.h"

#include <memory>

#include "app/app_context.h"
#include "app/guide/windows/guide_window.h"
#include "app/helpers/guide_functions.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/model/story_data.h"
#include "app/ui/alert_window.h"
#include "app/ui/base_scene.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// Null when no scene runs or the scene is not a BaseScene. The pointer owns nothing, so it is
// fetched anew for each use and not kept.
BaseScene* runningScene() {
    return dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get());
}

}  // namespace

GuideWatchdog& GuideWatchdog::get() {
    static GuideWatchdog watchdog;
    return watchdog;
}

void GuideWatchdog::start() {
    // Scheduled afresh each time: a restarted director has forgotten the earlier entry.
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    if (timer_ != 0) scheduler.unscheduleGlobal(timer_);
    stuck_ = 0;
    // A question left unanswered by an earlier run would otherwise keep tick from counting again.
    prompting_ = false;
    timer_ = scheduler.scheduleGlobal([](float dt) { get().tick(dt); }, 0);
}

bool GuideWatchdog::stuck() const {
    if (!hasApp() || !isDuringForceGuide()) return false;
    WindowManager& windows = app().windowManager();
    // Waiting for an answer, a question to answer, or a story to read: the player is not stuck.
    for (const char* name : {"alert", "loading", "story", "start_guide"}) {
        if (windows.isWindowOpen(name)) return false;
    }
    // An open guide window settles it by whether its step is placed; only without one does the
    // shelter count.
    if (auto guide = std::dynamic_pointer_cast<GuideWindow>(windows.getWindow("guide")))
        return !guide->placed();
    BaseScene* scene = runningScene();
    return scene && scene->isShelterShown();
}

void GuideWatchdog::tick(float dt) {
    // One frame that is not stuck wipes the count: 9 s stuck, one free frame and 9 s more do not
    // prompt.
    if (prompting_ || !stuck()) {
        stuck_ = 0;
        return;
    }
    stuck_ += dt;
    if (stuck_ >= STUCK_SECONDS) prompt();
}

void GuideWatchdog::prompt() {
    stuck_ = 0;
    prompting_ = true;
    engine::log("guide: no step placed for " + std::to_string(static_cast<int>(STUCK_SECONDS)) +
                " s; offering the skip");
    WindowManager& windows = app().windowManager();
    // The shelter lies above every window; the question must be answerable.
    if (BaseScene* scene = runningScene()) scene->hideGuildShelterLayer();
    if (windows.isWindowOpen("guide")) windows.closeWindow("guide", {}, {.skipAnimation = true});
    AlertWindow::open(windows, AlertType::YES_NO, {windows.hooks().translate("GUIDE_SKIP_2")},
                      [](std::optional<bool> yes) {
                          get().prompting_ = false;
                          if (!hasApp()) return;
                          if (yes) {
                              if (auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
                                  self->storyData().setGuideOver();
                          }
                          if (BaseScene* scene = runningScene()) scene->showGuildShelterLayerIfNeccesary();
                      });
}

}  // namespace ozu
