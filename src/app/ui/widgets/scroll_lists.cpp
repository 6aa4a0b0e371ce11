#include "app/ui/widgets/scroll_lists.h"

#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"

namespace ozu {

void addListTap(const engine::NodePtr& node, std::function<bool()> dragged, std::function<void()> fn) {
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = false;
    listener->onBegan = [](const engine::Touch&) { return true; };
    engine::NodeHandle handle = node;
    listener->onEnded = [handle, dragged = std::move(dragged),
                         fn = std::move(fn)](const engine::Touch& touch) {
        engine::NodePtr target = handle.lock();
        if (!target || (dragged && dragged())) return;
        const engine::Size s = target->getContentSize();
        const engine::Vec2 p = target->convertToNodeSpace(touch.location);
        if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height) fn();
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
}

void addListPress(const engine::NodePtr& node, ListPress press, std::function<void()> fn) {
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = false;
    auto dragged = std::make_shared<bool>(false);
    engine::NodeHandle handle = node;
    auto restore = [handle, press] {
        if (engine::NodePtr target = handle.lock(); target && press.pressScale != 1) target->setScale(1);
    };
    listener->onBegan = [handle, press, dragged](const engine::Touch&) {
        *dragged = false;
        if (engine::NodePtr target = handle.lock(); target && press.pressScale != 1)
            target->setScale(press.pressScale);
        return true;
    };
    listener->onMoved = [press, dragged, restore](const engine::Touch& touch) {
        restore();
        const float moved = press.horizontal ? touch.location.x - touch.startLocation.x
                                             : touch.location.y - touch.startLocation.y;
        if (moved >= press.distance || -moved >= press.distance) *dragged = true;
    };
    listener->onCancelled = [restore](const engine::Touch&) { restore(); };
    listener->onEnded = [handle, dragged, restore, fn = std::move(fn)](const engine::Touch& touch) {
        restore();
        engine::NodePtr target = handle.lock();
        if (!target || *dragged) return;
        const engine::Size s = target->getContentSize();
        const engine::Vec2 p = target->convertToNodeSpace(touch.location);
        if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height) fn();
    };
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

}  // namespace ozu
