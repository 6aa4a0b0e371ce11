/*
 * Wires taps on nodes inside scrolling areas and builds the list views that hold them. The tap
 * helpers register a touch listener that leaves the touch unswallowed, then decide at release
 * whether it was a tap, from the node's bounds and the movement so far. The list helpers size a
 * view from its area, in the area's own coordinates, and attach it there.
 */
#include "app/ui/widgets/scroll_lists.h"

#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"

namespace ozu {

void addListTap(const engine::NodePtr& node, std::function<bool()> dragged, std::function<void()> fn) {
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = false;
    // Accepts the touch without testing its position; the bounds are tested only at release.
    listener->onBegan = [](const engine::Touch&) { return true; };
    // The listener holds a handle and locks it on use, so the callback itself does not keep the
    // node alive.
    engine::NodeHandle handle = node;
    listener->onEnded = [handle, dragged = std::move(dragged),
                         fn = std::move(fn)](const engine::Touch& touch) {
        engine::NodePtr target = handle.lock();
        // An empty `dragged` counts as not dragged.
        if (!target || (dragged && dragged())) return;
        const engine::Size s = target->getContentSize();
        const engine::Vec2 p = target->convertToNodeSpace(touch.location);
        if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height) fn();
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
}

void addListTapWithin(const engine::NodePtr& node, float distance, std::function<void()> fn,
                      std::function<void(bool)> pressed, bool anyMoveReleases, bool horizontal) {
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = false;
    // The mark and the pressed flag are shared because the separate callbacks below must see the
    // same state.
    auto mark = std::make_shared<DragMark>(distance);
    auto down = std::make_shared<bool>(false);
    // A move, a release and a cancel can all end one press; the flag lets `pressed(false)` through
    // once per press.
    auto release = [down, pressed] {
        if (!*down) return;
        *down = false;
        if (pressed) pressed(false);
    };
    auto along = [horizontal](const engine::Touch& touch) {
        return horizontal ? touch.location.x : touch.location.y;
    };
    listener->onBegan = [mark, down, pressed, along](const engine::Touch& touch) {
        mark->began(along(touch));
        *down = true;
        if (pressed) pressed(true);
        return true;
    };
    listener->onMoved = [mark, release, anyMoveReleases, along](const engine::Touch& touch) {
        mark->moved(along(touch));
        // With distance 10 and a start at 100, moving to 109 keeps the press, while 110 ends it
        // and rules out the tap, even if the finger returns. With `anyMoveReleases`, a move to 103
        // ends the press but the release still counts as a tap.
        if (anyMoveReleases || mark->isMoved()) release();
    };
    engine::NodeHandle handle = node;
    listener->onEnded = [handle, mark, release, fn = std::move(fn)](const engine::Touch& touch) {
        // Comes before the early returns, so the press ends even when the node is gone or the
        // touch became a drag.
        release();
        engine::NodePtr target = handle.lock();
        if (!target || mark->isMoved()) return;
        const engine::Size s = target->getContentSize();
        const engine::Vec2 p = target->convertToNodeSpace(touch.location);
        if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height) fn();
    };
    listener->onCancelled = [release](const engine::Touch&) { release(); };
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
}

UIListViewPtr makeLazyList(const engine::NodePtr& area, int direction, int alignment,
                           std::function<int()> count,
                           std::function<UIListViewItemPtr(UIListView&, int)> cell) {
    const engine::Size size = area->getContentSize();
    ListViewParams params;
    params.viewRect = engine::Rect{0, 0, size.width, size.height};
    params.direction = direction;
    params.alignment = alignment;
    params.async = true;
    UIListViewPtr list = UIListView::create(params);
    auto delegate = std::make_shared<FunctionListDelegate>();
    delegate->onCount = [count = std::move(count)](UIListView&) { return count(); };
    delegate->onCell = std::move(cell);
    list->setDelegate(delegate);
    area->addChild(list);
    return list;
}

UIListViewPtr makeListIn(const engine::NodePtr& area, int direction, int alignment, const std::string& name) {
    ListViewParams params;
    params.viewRect = engine::Rect{0, 0, area->getContentSize().width, area->getContentSize().height};
    params.direction = direction;
    params.alignment = alignment;
    UIListViewPtr list = UIListView::create(params);
    list->setName(name);
    list->setBounceable(true);
    area->addChild(list);
    return list;
}

void addListRow(UIListView& list, const engine::NodePtr& row, float gap) {
    auto item = list.newItem(row);
    // A row 80 high with a gap of 10 takes up 90 in the list; the row itself keeps its size.
    item->setItemSize({row->getContentSize().width, row->getContentSize().height + gap});
    list.addItem(item);
}

engine::NodePtr listRow(const UIListView& list, std::size_t index) {
    const auto& items = list.items();
    return index < items.size() ? items[index]->getContent() : nullptr;
}

}  // namespace ozu
