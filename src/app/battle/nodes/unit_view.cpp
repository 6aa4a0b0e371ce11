/*
 * Plays one projectile skeleton as a child node and passes direction, stretch, speed and pause on
 * to it. The child list owns the skeleton while spine_ only watches it, so each call locks the
 * pointer first and does nothing once the skeleton is gone.
 */
#include "app/battle/nodes/unit_view.h"

#include <cmath>
#include <numbers>

namespace ozu {

UnitViewPtr UnitView::create(const battle::battle_tables& tables, int unitId, int skillId, int modelId) {
    auto view = std::make_shared<UnitView>(unitId, skillId, modelId);
    const auto [json, atlas] = tables.skill.moveResource(skillId, modelId);
    if (json && atlas) {
        auto spine = ViewSpine::create(*json, *atlas, 1);
        // Set before playing so that stopping on arrival also removes the skeleton.
        spine->clearAfterPlay();
        view->addChild(spine, 0);
        spine->play({}, true);
        view->spine_ = spine;
    }
    return view;
}

void UnitView::playOnce() {
    auto spine = movementSpine();
    if (!spine) return;
    std::weak_ptr<UnitView> self = std::static_pointer_cast<UnitView>(shared_from_this());
    spine->playOnce([self] {
        // Dropped at the clip's end, so later calls leave the hidden skeleton alone during its
        // last second.
        if (auto view = self.lock()) view->spine_.reset();
    });
}

void UnitView::setFlipX(bool flipped) {
    if (auto spine = movementSpine()) spine->setFlippedX(flipped);
}

void UnitView::setScaleX(float factor) {
    if (auto spine = movementSpine()) spine->setScaleX(factor);
}

float UnitView::rotationOf(float x, float y) {
    // (1, 0) gives 0, (0, 1) gives -90 and (0, -1) gives 90.
    return -std::atan2(y, x) * 180 / std::numbers::pi_v<float>;
}

void UnitView::rotateMovement(float x, float y) {
    if (auto spine = movementSpine()) spine->setRotation(rotationOf(x, y));
}

float UnitView::getLength() const {
    auto spine = movementSpine();
    if (!spine || !spine->hasBone("Pleft")) return 0;
    // Bones at x -60 and 60 give 60.
    return (spine->getBonePosition("Pright").x - spine->getBonePosition("Pleft").x) / 2;
}

void UnitView::playArrive() {
    if (auto spine = movementSpine()) spine->stop();
}

void UnitView::setGameSpeed(float speed) {
    if (auto spine = movementSpine()) spine->setGameSpeed(speed);
}

void UnitView::pause() {
    Node::pause();
    if (auto spine = movementSpine()) spine->pause();
}

void UnitView::resume() {
    Node::resume();
    if (auto spine = movementSpine()) spine->resume();
}

}  // namespace ozu
