/*
 * Runs the battle display through the scripted lessons, asking at each hook whether the guide
 * stands at the step concerned. A hero whose mana is full opens the guide pointer, and firstBig_
 * holds that avatar's index until endPrompt sets it back to 0. In the drag lesson the aim hooks
 * share hasSelectBoss_: aimTested sets it when the boss is reached, aimFrozen then holds further
 * moves, and aimReleased uses it to decide whether the cast goes ahead.
 */
#include "app/battle/nodes/tutorial_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/battle/tutorial_battle_scene.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/helpers/guide_functions.h"
#include "app/model/guide_checks.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/ui/window_manager.h"
#include "lib/battle/component/pawn.h"

namespace ozu {
namespace {

// Gives false without an app, so the lesson branches stay off when the display runs alone.
bool tutorialAtStep(GuideVersionB step) {
    return hasApp() && guideChecks().nowGuideEqualTo(wire(step));
}

}  // namespace

// build has to follow make_shared, because the timer and the touch listeners it sets up call
// shared_from_this.
std::shared_ptr<TutorialWindow> TutorialWindow::create(TutorialBattleScene& scene) {
    auto hud = std::make_shared<TutorialWindow>(scene, NORMAL_LAYOUT);
    build(hud);
    // Decided once: a guide that ends during the battle leaves the button hidden.
    if (hasApp() && guideChecks().isDuringForceGuide()) {
        if (auto pause = hud->findLayoutNode("pause_btn")) pause->setVisible(false);
        hud->pauseHidden_ = true;
    }
    return hud;
}

// tutorial_ refers to the scene the base also gets, kept under its derived type for the boss id
// and the guide circle.
TutorialWindow::TutorialWindow(TutorialBattleScene& scene, std::string path)
    : ViewWindow(scene, std::move(path)), tutorial_(scene) {}

void TutorialWindow::setMPProgress(int index, float fraction, bool animated) {
    WindowManager* windows = hasApp() ? &app().windowManager() : nullptr;
    // With firstBig_ at 0 the first full bar claims the prompt. If avatar 2 claimed it, a full bar
    // on avatar 1 is ignored, and avatar 2 reopens the pointer only once the guide window has
    // closed.
    if (windows && fraction >= 1 && tutorialAtStep(GuideVersionB::FIRST_CAMPAIGN_BATTLE) &&
        (firstBig_ == 0 || (!windows->isWindowOpen("guide") && index == firstBig_))) {
        firstBig_ = index;
        if (auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
            self->storyData().setNextGuideID();
        GuideWindowOptions options;
        // Avatars stand 230 apart with index 1 at the right: index 1 gives x 870, index 3 gives
        // 410.
        options.point = engine::Vec2{410.0f + (3 - index) * 230.0f, 125};
        options.size = engine::Size{150, 150};
        options.hand = GuideHand::BOTTOM;
        showGuideWnd(nullptr, options);
    }
    ViewWindow::setMPProgress(index, fraction, animated);
}

// Setting firstBig_ to 0 lets the next full bar claim the prompt again.
void TutorialWindow::endPrompt() {
    firstBig_ = 0;
    if (hasApp() && app().windowManager().isWindowOpen("guide")) app().windowManager().closeWindow("guide");
}

void TutorialWindow::updateMPView() {
    ViewWindow::updateMPView();
    if (firstBig_ == 0) return;
    // The prompt ends when its hero is gone or can no longer cast, for example after the mana is
    // spent.
    const int id = pawnAt(firstBig_);
    const auto& entities = scene().world().c.pawn_entity;
    battle::pawn* p = id > 0 && id < static_cast<int>(entities.size()) ? entities[id].get() : nullptr;
    if (!p || !p->canInputMpSkill()) endPrompt();
}

void TutorialWindow::setAvatarGray(int pawnId) {
    ViewWindow::setAvatarGray(pawnId);
    // indexOf gives 0 for a pawn without an avatar, which would equal an idle firstBig_, hence the
    // first test.
    if (firstBig_ != 0 && indexOf(pawnId) == firstBig_) endPrompt();
}

void TutorialWindow::setGuideIDBig() {
    if (!hasApp()) return;
    WindowManager& windows = app().windowManager();
    if (tutorialAtStep(GuideVersionB::FIRST_CAMPAIGN_BIG)) {
        if (firstBig_ != 0) endPrompt();
        // Also closes a guide window that is open while firstBig_ is 0, which endPrompt was not
        // asked to handle.
        if (windows.isWindowOpen("guide")) windows.closeWindow("guide");
    } else if (tutorialAtStep(GuideVersionB::SECOND_CAMPAIGN_BREAK_BIG)) {
        if (windows.isWindowOpen("guide")) windows.closeWindow("guide");
        tutorial_.removeGuideCircle();
    }
}

bool TutorialWindow::lessonDrag(int index) const {
    return index == 1 && tutorialAtStep(GuideVersionB::SECOND_CAMPAIGN_BREAK_BIG);
}

// The overlay steps aside for the drag and is shown again by a release that missed.
void TutorialWindow::aimBegan(int /*index*/) {
    if (!tutorialAtStep(GuideVersionB::SECOND_CAMPAIGN_BREAK_BIG) || !hasApp()) return;
    if (WindowPtr guide = app().windowManager().getWindow("guide")) guide->setVisible(false);
}

bool TutorialWindow::aimFrozen(int index) const {
    // With moves held, the hit test is not run again, so the caster's target list keeps the boss
    // until the release.
    return lessonDrag(index) && hasSelectBoss_;
}

void TutorialWindow::aimTested(int index, int casterId) {
    // Runs after isCircleHit has refilled circle_target; the flag lets the hit be reported once.
    if (!lessonDrag(index) || hasSelectBoss_) return;
    const auto& entities = scene().world().c.pawn_entity;
    battle::pawn* caster =
        casterId >= 0 && casterId < static_cast<int>(entities.size()) ? entities[casterId].get() : nullptr;
    if (caster && isBigHasBoss(caster->circle_target)) setGuideHitCircle();
}

bool TutorialWindow::aimReleased(int index, int casterId) {
    if (!lessonDrag(index)) return true;
    const auto& entities = scene().world().c.pawn_entity;
    battle::pawn* caster =
        casterId >= 0 && casterId < static_cast<int>(entities.size()) ? entities[casterId].get() : nullptr;
    // True lets the base cast. False makes it end the aim without resuming the battle, and the
    // guide comes back for another try.
    if (hasSelectBoss_ && caster && isBigHasBoss(caster->circle_target)) return true;
    if (hasApp())
        if (WindowPtr guide = app().windowManager().getWindow("guide")) guide->setVisible(true);
    return false;
}

void TutorialWindow::setGuideHitCircle() {
    hasSelectBoss_ = true;
    // The hit test may just have shown the circle, so it is hidden after that test.
    hideAimCircle();
    tutorial_.setGuideCircleLight();
    auto hero = scene().pawnView(TutorialBattleScene::HERO_1);
    auto boss = scene().pawnView(tutorial_.bossId());
    if (hero && boss) drawAimLine(hero->getPosition(), boss->getPosition());
}

bool TutorialWindow::isBigHasBoss(const std::vector<int>& pawnIds) const {
    const int boss = tutorial_.bossId();
    // A boss id of 0 or less means there is no boss, and the list is not searched.
    return boss > 0 && std::find(pawnIds.begin(), pawnIds.end(), boss) != pawnIds.end();
}

}  // namespace ozu
