/*
 * Init runs the base setup, then the map, then the display, so the window goes onto a scene
 * already built; the result step just exits the admin.
 */
#include "app/battle/test_battle_scene.h"

#include "app/battle/nodes/view_window.h"
#include "app/battle/world_admin.h"

namespace ozu {

TestBattleScene::TestBattleScene(WindowManager& manager, WorldAdmin& admin)
    : ModeBattleScene(manager, admin, MAP_BATTLE, nullptr) {}

void TestBattleScene::init() {
    BattleScene::init();
    loadMap();
    loadWindow();
}

void TestBattleScene::loadWindow() {
    placeWindow(ViewWindow::create(*this));
}

void TestBattleScene::sendResult() {
    admin().exit();
}

}  // namespace ozu
