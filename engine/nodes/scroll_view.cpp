/*
 * Moves an inner container behind a clipped view and keeps it covering that view. Jumps, drags and
 * later resizes pass through clamp(), which depends on both sizes, so setContentSize() reruns the
 * container's sizing. Drags reach scrollBy() through a listener that is registered between
 * onEnter() and onExit().
 */
#include "engine/nodes/scroll_view.h"

#include <algorithm>

#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"

namespace engine {

ScrollView::ScrollView() {
    setClippingEnabled(true);
}

ScrollViewPtr ScrollView::create() {
    auto v = std::make_shared<ScrollView>();
    // The constructor does not attach the container, so a view made without create() has to add it
    // itself.
    v->Node::addChild(v->inner_);
    return v;
}

void ScrollView::setContentSize(Size size) {
    Panel::setContentSize(size);
    setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
    const Size view = getContentSize();
    const Size old = inner_->getContentSize();
    const Size fit{std::max(size.width, view.width), std::max(size.height, view.height)};
    inner_->setContentSize(fit);
    // Keep the top edge where it was, so a growing list stays scrolled to its top.
    Vec2 p = inner_->getPosition();
    p.y -= fit.height - old.height;
    // In a view 100 high, a container at y -200 growing from 300 to 400 moves to -300 and still
    // shows its top. A first sizing, with old height 0, starts at the top.
    inner_->setPosition(old.height == 0 ? Vec2{0, view.height - fit.height} : clamp(p));
}

Vec2 ScrollView::clamp(Vec2 p) const {
    const Size view = getContentSize();
    const Size in = inner_->getContentSize();
    // The inner min keeps the lower bound at or below 0, as std::clamp requires; a container no
    // larger than the view is pinned to 0.
    return {std::clamp(p.x, std::min(0.0f, view.width - in.width), 0.0f),
            std::clamp(p.y, std::min(0.0f, view.height - in.height), 0.0f)};
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    inner_->setPosition(clamp(position));
}

void ScrollView::jumpToTop() {
    setInnerContainerPosition(
        {inner_->getPositionX(), getContentSize().height - inner_->getContentSize().height});
}

void ScrollView::jumpToBottom() {
    setInnerContainerPosition({inner_->getPositionX(), 0});
}

void ScrollView::jumpToLeft() {
    setInnerContainerPosition({0, inner_->getPositionY()});
}

void ScrollView::jumpToRight() {
    setInnerContainerPosition(
        {getContentSize().width - inner_->getContentSize().width, inner_->getPositionY()});
}

void ScrollView::scrollBy(Vec2 delta) {
    if (direction_ == Direction::NONE) return;
    if (direction_ == Direction::VERTICAL) delta.x = 0;
    if (direction_ == Direction::HORIZONTAL) delta.y = 0;
    setInnerContainerPosition(inner_->getPosition() + delta);
}

void ScrollView::onEnter() {
    Panel::onEnter();
    // Built on the first entry and reused after that; onExit() takes it out of the dispatcher, as
    // its callback holds a raw this.
    if (!listener_) {
        listener_ = std::make_shared<TouchListener>();
        listener_->onBegan = [](const Touch&) { return true; };
        listener_->onMoved = [this](const Touch& t) { scrollBy(t.location - t.previousLocation); };
    }
    Director::getInstance().getTouchDispatcher().addListener(shared_from_this(), listener_);
}

void ScrollView::onExit() {
    if (listener_) Director::getInstance().getTouchDispatcher().removeListener(listener_);
    Panel::onExit();
}

}  // namespace engine
