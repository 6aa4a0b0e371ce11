/*
 * Hangs the prophesy display on the shake node and ends a fight in one pass: the wave is settled,
 * victory shown, then the result sent.
 */
#include "app/battle/prophesy_battle_scene.h"

#include "app/battle/nodes/boss_view_window.h"

namespace ozu {

void ProphesyBattleScene::loadWindow() {
    auto hud = ProphesyViewWindow::create(*this);
    hud->setAnchorPoint({0, 0});
    hud->setPosition({0, 0});
    shakeNode()->addChild(hud, 10, "battle_window");
    setWindow(hud);
}

void ProphesyBattleScene::todoAfterCombat() {
    settleAfterWave();
    showVictory();
    sendResult();
}

}  // namespace ozu
