/*
 * Replaces three button setups of the base display to suit a fight the player does not steer. The
 * pause button is either set up at once or hidden and set up later by a delayed action, the
 * automatic button only answers with a toast, and the speed button is hidden. The peak variant
 * differs just in the text key it passes to the shared constructor.
 */
#include "app/battle/nodes/arena_view_window.h"

#include "app/app_context.h"
#include "app/battle/battle_scene.h"
#include "app/model/self_player.h"
#include "app/translate.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/layout/layout_loader.h"

namespace ozu {

std::shared_ptr<ArenaViewWindow> ArenaViewWindow::create(BattleScene& scene, bool viewRecord,
                                                         const std::string& path) {
    return made(std::make_shared<ArenaViewWindow>(scene, path, viewRecord, "ARENA_AUTO_BATTLE"));
}

ArenaViewWindow::ArenaViewWindow(BattleScene& scene, std::string path, bool viewRecord, std::string autoText)
    : ViewWindow(scene, std::move(path)), viewRecord_(viewRecord), autoText_(std::move(autoText)) {}

void ArenaViewWindow::pauseBtn() {
    // Without a player the level counts as 1, so a live fight then gets the delayed pause.
    const long long level = selfPlayer() ? selfPlayer()->lev : 1;
    // Level 50 itself already passes; at 49 only a stored record gets the button at once.
    if (viewRecord_ || level >= PAUSE_OPEN_LEVEL) {
        ViewWindow::pauseBtn();
        return;
    }
    auto button = layoutNode("pause_btn");
    if (!button) return;
    button->setVisible(false);
    // An action on the button: it counts only while the battle scene shows.
    std::weak_ptr<engine::Node> self = shared_from_this();
    std::weak_ptr<engine::Node> weakButton = button;
    button->runAction(engine::Sequence::create(
        {engine::DelayTime::create(PAUSE_DELAY), engine::CallFunc::create([this, self, weakButton] {
             // The callback holds a plain this, so both the display and the button must prove to
             // be alive before either is used.
             auto shown = weakButton.lock();
             if (self.expired() || !shown) return;
             shown->setVisible(true);
             ViewWindow::pauseBtn();
         })}));
}

void ArenaViewWindow::autoBtn() {
    // A registered automatic button means this setup has already run.
    if (autoButton()) return;
    auto button = std::dynamic_pointer_cast<engine::Button>(layoutNode("auto_btn"));
    if (!button) return;
    setAutoButton(button);
    button->setVisible(true);
    button->setBright(true);
    if (auto lock = engine::findNodeByName(button, "lock")) lock->setVisible(false);
    std::weak_ptr<engine::Button> weak = button;
    button->addClickEventListener([this, weak](engine::Button&) {
        // Brightened again on each click, so the button keeps looking switched on.
        if (auto b = weak.lock()) b->setBright(true);
        if (hasApp()) ToastWindow::open(scene().manager(), tr(autoText_));
    });
}

void ArenaViewWindow::speedBtn() {
    if (auto button = layoutNode("speed_btn")) button->setVisible(false);
}

std::shared_ptr<SuperArenaViewWindow> SuperArenaViewWindow::create(BattleScene& scene, bool viewRecord,
                                                                   const std::string& path) {
    return made(std::make_shared<SuperArenaViewWindow>(scene, path, viewRecord));
}

SuperArenaViewWindow::SuperArenaViewWindow(BattleScene& scene, std::string path, bool viewRecord)
    : ArenaViewWindow(scene, std::move(path), viewRecord, "SUPER_ARENA_AUTO_BATTLE") {}

}  // namespace ozu
