#include "app/battle/prophesy_battle_scene.h"

#include "app/battle/nodes/boss_view_window.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/utils/utils.h"

namespace ozu {

void ProphesyBattleScene::loadWindow() {
    auto hud = ProphesyViewWindow::create(*this);
    hud->setAnchorPoint({0, 0});
    hud->setPosition({0, 0});
    shakeNode()->addChild(hud, 10, "battle_window");
    setWindow(hud);
}

void ProphesyBattleScene::todoAfterCombat() {
    waves().cleanCurrentTarget();
    if (window()) window()->updateMPView();
    if (gameSpeed() != 1) setGameSpeed(1);
    const auto living = world().c.alive_pawn_1;
    for (auto it = living.rbegin(); it != living.rend(); ++it) {
        auto m = animModel(*it);
        if (m && m->currentAnimation() == "run")
            battle::lib::modifyAnimState(world(), *it, battle::enums::ANIM_STATE::WAITING, -1,
                                         battle::vc_arg(battle::enums::anim_key::idle));
    }
    if (meshLayer1()->isVisible()) {
        removeCameraFocus();
        meshLayer1()->setVisible(false);
        restoreAllPawns();
    }
    showVictory();
    sendResult();
}

}  // namespace ozu
