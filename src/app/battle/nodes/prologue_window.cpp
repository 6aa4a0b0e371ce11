/*
 * Cuts the battle display down for the prologue by overriding two hooks of the base window: the
 * speed button is hidden, and an avatar tap goes straight to the pawn and then to the scene. The
 * two hide methods remove further layout nodes on request and skip names the layout lacks.
 */
#include "app/battle/nodes/prologue_window.h"

#include "app/battle/prologue_battle_scene.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"
#include "lib/battle/component/pawn.h"

namespace ozu {

std::shared_ptr<PrologueWindow> PrologueWindow::create(PrologueBattleScene& scene) {
    auto hud = std::make_shared<PrologueWindow>(scene, NORMAL_LAYOUT);
    build(hud);
    return hud;
}

PrologueWindow::PrologueWindow(PrologueBattleScene& scene, std::string path)
    : ViewWindow(scene, std::move(path)), prologue_(scene) {}

void PrologueWindow::speedBtn() {
    if (auto button = findLayoutNode("speed_btn")) button->setVisible(false);
}

void PrologueWindow::avatarCallback(const engine::NodePtr& avatar, int pawnId, int index) {
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    // The listener may outlive this window, so both handlers test the weak pointer, and onEnded
    // does so before it uses `this`.
    std::weak_ptr<engine::Node> self = shared_from_this();
    listener->onBegan = [self](const engine::Touch&) { return !self.expired(); };
    listener->onEnded = [this, self, pawnId, index](const engine::Touch&) {
        if (self.expired()) return;
        const auto& entities = scene().world().c.pawn_entity;
        battle::pawn* p = pawnId < static_cast<int>(entities.size()) ? entities[pawnId].get() : nullptr;
        if (!p) return;
        // Readiness is asked before the skill is input, since the input may change it. The click
        // effect needs a ready skill; the other three calls run regardless.
        if (p->canInputMpSkill()) clickMPEffect(index);
        unlighteMPEffect(index);
        p->inputMPSkill(scene().disableMp());
        prologue_.inputMPSkill(pawnId);
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(avatar, listener);
}

void PrologueWindow::hide_start() {
    for (const char* name : {"pause_btn", "auto_btn", "time_bg", "wave_bg", "bullet_bg", "bag_bg"})
        if (auto node = findLayoutNode(name)) node->setVisible(false);
}

void PrologueWindow::hide_hero() {
    if (auto node = findLayoutNode("hero_container")) node->setVisible(false);
}

}  // namespace ozu
