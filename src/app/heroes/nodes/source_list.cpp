/*
 * Tells taps from drags on a node and stacks ready-made rows in a vertical list. The tap listener
 * records where a touch began, marks it as moved once it passes the rule's limit, and runs the
 * callback on release if it was not. The list is found again by its name on the next fill, which
 * is how its scroll offset survives a rebuild.
 */
#include "app/heroes/nodes/source_list.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// Tests in the node's own coordinates, so its position and scale are already accounted for. Points
// on the edges count as inside.
bool inside(const engine::Node& node, engine::Vec2 world) {
    const engine::Vec2 p = node.convertToNodeSpace(world);
    const engine::Size s = node.getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

}  // namespace

void onSourceTap(const engine::NodePtr& node, const SourceTapRule& rule, std::function<void()> fn) {
    auto listener = std::make_shared<engine::TouchListener>();
    auto start = std::make_shared<engine::Vec2>();
    auto moved = std::make_shared<bool>(false);
    // The callbacks hold a handle and lock it at each use, so they leave a node that is gone
    // alone.
    engine::NodeHandle handle = node;
    listener->onBegan = [handle, start, moved, rule](const engine::Touch& t) {
        engine::NodePtr n = handle.lock();
        if (!n || !inside(*n, t.location)) return false;
        *start = t.location;
        *moved = false;
        if (rule.pressedScale != 1) n->setScale(rule.pressedScale);
        return true;
    };
    listener->onMoved = [start, moved, rule](const engine::Touch& t) {
        // With a slop of 20, a move of exactly 20 is a drag when `reach` is set and still a tap
        // when it is not.
        auto beyond = [&rule](float d) { return rule.reach ? d >= rule.slop : d > rule.slop; };
        if (beyond(std::abs(t.location.y - start->y)) ||
            (!rule.upDownOnly && beyond(std::abs(t.location.x - start->x))))
            *moved = true;
    };
    listener->onEnded = [handle, moved, fn](const engine::Touch&) {
        // The scale goes to 1 and not to an earlier value, so a node given to this function must
        // rest at scale 1.
        if (engine::NodePtr n = handle.lock()) n->setScale(1);
        if (!*moved) fn();
    };
    listener->onCancelled = [handle](const engine::Touch&) {
        if (engine::NodePtr n = handle.lock()) n->setScale(1);
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
}

UIScrollViewPtr fillSourceList(const engine::NodePtr& holder, const std::vector<engine::NodePtr>& rows,
                               float rowHeight, float rowGap) {
    // Read before the holder is emptied, since that removes the list the offset comes from.
    std::optional<engine::Vec2> offset;
    if (auto old = std::dynamic_pointer_cast<UIScrollView>(holder->getChildByName("ways")))
        offset = old->getScrollNode()->getPosition();
    holder->removeAllChildren();
    const engine::Size box = holder->getContentSize();
    const float height = std::max(box.height, rowHeight * static_cast<float>(rows.size()));
    auto content = engine::Node::create();
    content->setContentSize({box.width, height});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row that already has a width keeps its size. Others fill the box's width and leave the
        // gap free above them: a height of 100 with a gap of 10 gives a row of 90.
        if (rows[i]->getContentSize().width <= 0) rows[i]->setContentSize({box.width, rowHeight - rowGap});
        rows[i]->setPosition(0, height - rowHeight * static_cast<float>(i + 1));
        if (rows[i]->getName().empty()) rows[i]->setName("way_row_" + std::to_string(i + 1));
        content->addChild(rows[i]);
    }
    ScrollViewParams params;
    params.viewRect = engine::Rect{0, 0, box.width, box.height};
    params.direction = UIScrollView::DIRECTION_VERTICAL;
    UIScrollViewPtr list = UIScrollView::create(params);
    list->setName("ways");
    list->addScrollNode(content);
    // With no earlier list the first row is at the top: four rows of 100 in a box of 300 scroll to
    // 300 - 400 = -100.
    list->scrollTo(offset.value_or(engine::Vec2{0, box.height - height}));
    holder->addChild(list);
    return list;
}

}  // namespace ozu
