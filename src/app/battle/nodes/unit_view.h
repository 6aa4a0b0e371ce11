#pragma once

#include <memory>

#include "app/battle/nodes/view_spine.h"
#include "engine/scene/node.h"
#include "lib/battle/tables/battle_tables.h"

namespace ozu {

class UnitView;
using UnitViewPtr = std::shared_ptr<UnitView>;

// One projectile in flight: the skill's projectile skeleton for the caster's model, turned or
// mirrored along its path and stretched when drawn as a beam. A skill without projectile files
// gives an empty node whose operations do nothing.
class UnitView : public engine::Node {
public:
    static UnitViewPtr create(const battle::battle_tables& tables, int unitId, int skillId, int modelId);
    UnitView(int unitId, int skillId, int modelId) : unitId_(unitId), skillId_(skillId), modelId_(modelId) {}

    int unitId() const { return unitId_; }
    int skillId() const { return skillId_; }
    int modelId() const { return modelId_; }
    // Null when the row has no projectile files or the clip played once has ended.
    ViewSpinePtr movementSpine() const { return spine_.lock(); }

    void playOnce();
    void setFlipX(bool flipped);
    void setScaleX(float factor);
    // Turns the skeleton to the direction of (x, y) in stage coordinates (y up).
    void rotateMovement(float x, float y);
    // Half the distance between the bones "Pleft" and "Pright"; 0 without a skeleton or "Pleft".
    float getLength() const;
    void playArrive();
    void setGameSpeed(float speed);
    // The node's own pause does not reach its children: these pause or resume the view and its
    // skeleton, so the scene calls them on the view itself.
    void pause();
    void resume();

    // The rotation, clockwise degrees, that points a right-pointing figure along (x, y).
    static float rotationOf(float x, float y);

private:
    int unitId_, skillId_, modelId_;
    // The skeleton removes itself a second after it stops, so only a weak hold is kept.
    std::weak_ptr<ViewSpine> spine_;
};

}  // namespace ozu
