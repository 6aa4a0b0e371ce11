#pragma once

#include <memory>

#include "engine/input/touch.h"
#include "engine/nodes/panel.h"

namespace engine {

class ScrollView;
using ScrollViewPtr = std::shared_ptr<ScrollView>;

// A clipped window onto an inner container that may be larger than it.
// Dragging moves the container within its bounds; children are added to the
// container. Offsets are the container's position: (0, 0) shows its
// bottom-left corner, so the top of a tall container shows at a negative y.
class ScrollView : public Panel {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    ScrollView();
    static ScrollViewPtr create();

    const NodePtr& getInnerContainer() const { return inner_; }
    // Never smaller than the view itself.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const { return inner_->getContentSize(); }
    void setContentSize(Size size) override;
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // Moves by a drag of this many points, within bounds and the allowed direction.
    void scrollBy(Vec2 delta);

    // Items go to the inner container.
    void addItem(const NodePtr& child) { inner_->addChild(child); }

    void onEnter() override;
    void onExit() override;

protected:
    NodePtr inner_ = Node::create();

private:
    Vec2 clamp(Vec2 p) const;
    Direction direction_ = Direction::VERTICAL;
    std::shared_ptr<TouchListener> listener_;
};

}  // namespace engine
