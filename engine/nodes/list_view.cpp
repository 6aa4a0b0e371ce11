/*
 * Keeps an ordered list of items, parents them to the scroll view's inner container and places
 * them all again through doLayout after each change. The order comes from items_, not from the
 * container's children, so both have to be changed together. An item resized later moves its
 * neighbours only at the next doLayout.
 */
#include "engine/nodes/list_view.h"

#include <algorithm>

namespace engine {

ListViewPtr ListView::create() {
    auto v = std::make_shared<ListView>();
    // The qualified call runs the base node's version whatever a derived class overrides, which
    // makes the inner container a direct child of the view.
    v->Node::addChild(v->inner_);
    return v;
}

void ListView::pushBackCustomItem(const NodePtr& item) {
    insertCustomItem(item, items_.size());
}

void ListView::insertCustomItem(const NodePtr& item, std::size_t index) {
    if (!item) return;
    // An index past the end appends.
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    inner_->addChild(item);
    doLayout();
}

void ListView::removeItem(std::size_t index) {
    if (index >= items_.size()) return;
    items_[index]->removeFromParent();
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    doLayout();
}

void ListView::removeAllItems() {
    for (auto& item : items_) item->removeFromParent();
    items_.clear();
    doLayout();
}

void ListView::doLayout() {
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    float total = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Size s = items_[i]->getContentSize();
        total += (horizontal ? s.width : s.height) + (i ? margin_ : 0);
    }
    const Size view = getContentSize();
    setInnerContainerSize(horizontal ? Size{total, view.height} : Size{view.width, total});
    const Size in = getInnerContainerSize();
    // A column starts at the container's top and works down: with height 100, margin 5 and items
    // 30 and 20 high, their lower edges land at 70 and 45.
    float cursor = horizontal ? 0 : in.height;
    for (const auto& item : items_) {
        const Size s = item->getContentSize();
        const Vec2 a = item->getAnchorPointInPoints();
        if (horizontal) {
            // Adding the scaled anchor offset puts the item's lower left corner, rather than its
            // anchor, at the cursor.
            item->setPosition(cursor + a.x * item->getScaleX(), a.y * item->getScaleY());
            cursor += s.width + margin_;
        } else {
            cursor -= s.height;
            item->setPosition(a.x * item->getScaleX(), cursor + a.y * item->getScaleY());
            cursor -= margin_;
        }
    }
}

}  // namespace engine
