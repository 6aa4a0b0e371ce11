/*
 * Runs actions with an optional delay, removal and callback, copies node trees, and plays sprite
 * animations. runActionOnce chains the parts into one Sequence, and playAnimationOnce goes through
 * it. cloneNode first makes a node of a matching kind, then copies the common properties and goes
 * on to the children; running actions are not carried over.
 */
#include "framework/node_actions.h"

#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/nine_slice_sprite.h"
#include "framework/node_extras.h"

namespace ozu {
namespace {

// Null for an action that is not a FiniteTimeAction, which the list of steps cannot hold.
engine::FiniteActionPtr asFinite(const engine::ActionPtr& action) {
    return std::dynamic_pointer_cast<engine::FiniteTimeAction>(action);
}

engine::NodePtr makeSameKind(const engine::Node& node) {
    // Asked before the plain sprite, so that a node passing both tests keeps its cap insets. A
    // type not named here comes out as a kind it derives from, at the least a bare Node.
    if (auto* nine = dynamic_cast<const engine::NineSliceSprite*>(&node)) {
        auto copy =
            engine::NineSliceSprite::createWithSpriteFrame(nine->getSpriteFrame(), nine->getCapInsets());
        copy->setFlippedX(nine->isFlippedX());
        copy->setFlippedY(nine->isFlippedY());
        return copy;
    }
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        auto copy = sprite->getSpriteFrame() ? engine::Sprite::createWithSpriteFrame(sprite->getSpriteFrame())
                                             : engine::Sprite::create();
        copy->setFlippedX(sprite->isFlippedX());
        copy->setFlippedY(sprite->isFlippedY());
        return copy;
    }
    if (auto* layer = dynamic_cast<const engine::LayerColor*>(&node)) {
        engine::Color3B c = layer->getColor();
        const engine::Size s = layer->getContentSize();
        return engine::LayerColor::create({c.r, c.g, c.b, layer->getOpacity()}, s.width, s.height);
    }
    return engine::Node::create();
}

}  // namespace

engine::Node& runActionOnce(engine::Node& node, const engine::ActionPtr& action, bool removeWhenFinished,
                            std::function<void()> completion, std::optional<float> delay) {
    // With nothing to chain the action runs as it is, which also allows one that never ends.
    if (!delay && !removeWhenFinished && !completion) {
        node.runAction(action);
        return node;
    }
    std::vector<engine::FiniteActionPtr> steps;
    if (delay) steps.push_back(engine::DelayTime::create(*delay));
    // An action that is not finite is left out, and the last step then follows any delay directly.
    // With a delay of 0.5 and a finite action of 1 second the last step runs after 1.5.
    if (auto finite = asFinite(action)) steps.push_back(finite);
    // One step removes and then completes: a removal with clean-up stops the sequence it runs in.
    engine::NodeHandle handle = node.weak_from_this();
    // The handle is weak, so the pending callback does not keep the node alive; if the node is
    // gone, the completion still runs when the step does.
    steps.push_back(
        engine::CallFunc::create([handle, removeWhenFinished, completion = std::move(completion)] {
            // Copies first: removing the node may drop this very action.
            const std::function<void()> done = completion;
            const bool remove = removeWhenFinished;
            // Keeps the node alive until done has returned, even when its parent held the last
            // reference.
            engine::NodePtr self = handle.lock();
            if (remove && self) self->removeFromParent();
            if (done) done();
        }));
    node.runAction(engine::Sequence::create(std::move(steps)));
    return node;
}

engine::NodePtr cloneNode(const engine::Node& node) {
    engine::NodePtr copy = makeSameKind(node);
    copy->setVisible(node.isVisible());
    copy->setLocalZOrder(node.getLocalZOrder());
    copy->setTag(node.getTag());
    copy->setName(node.getName());
    copy->setContentSize(node.getContentSize());
    copy->setPosition(node.getPosition());
    copy->setAnchorPoint(node.getAnchorPoint());
    copy->setScaleX(node.getScaleX());
    copy->setScaleY(node.getScaleY());
    copy->setRotation(node.getRotation());
    copy->setColor(node.getColor());
    copy->setOpacity(node.getOpacity());
    copy->setCascadeOpacityEnabled(node.isCascadeOpacityEnabled());
    copy->setCascadeColorEnabled(node.isCascadeColorEnabled());
    if (const NodeExtras* extras = findExtras(node)) {
        // Timers belong to the source node; only the look is copied.
        NodeExtras& target = extrasOf(*copy);
        target.glState = extras->glState;
        target.glStateGray = extras->glStateGray;
        target.grayScale = extras->grayScale;
    }
    for (const engine::NodePtr& child : node.getChildren())
        copy->addChild(cloneNode(*child), child->getLocalZOrder());
    return copy;
}

// Works in the parent's coordinates, from the anchor back to the lower corner and then half the
// size on. At x 100 with width 50, anchor 0 gives 125 and anchor 1 gives 75. Scale and rotation do
// not enter into it.
engine::Vec2 centerPosition(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    const engine::Vec2 a = node.getAnchorPoint();
    const engine::Vec2 p = node.getPosition();
    return {p.x - a.x * s.width + s.width / 2, p.y - a.y * s.height + s.height / 2};
}

void playAnimationOnce(engine::Sprite& sprite, const engine::Animation& animation, bool removeWhenFinished,
                       std::function<void()> completion, std::optional<float> delay) {
    runActionOnce(sprite, engine::Animate::create(animation), removeWhenFinished, std::move(completion),
                  delay);
}

void playAnimationForever(engine::Sprite& sprite, const engine::Animation& animation,
                          std::optional<float> delay) {
    engine::FiniteActionPtr loop = engine::Animate::create(animation);
    // The delay is inside the repeated part, so it comes before every round: 1 second of animation
    // with a delay of 0.5 starts anew every 1.5 seconds.
    if (delay) loop = engine::Sequence::create({engine::DelayTime::create(*delay), loop});
    sprite.runAction(engine::RepeatForever::create(loop));
}

}  // namespace ozu
