#pragma once

#include <functional>
#include <string>

#include "app/ui/widgets/ui_list_view.h"
#include "engine/scene/node.h"

namespace ozu {

// A tap on a node inside a scrolling list: the touch is not swallowed, so the list still scrolls,
// and a release counts only on the node and when `dragged` says the list did not move.
void addListTap(const engine::NodePtr& node, std::function<bool()> dragged, std::function<void()> fn);

// The same for a tap that counts only when the touch moved less than `distance` up or down
// (left or right when `horizontal`) from where it began on the node; `pressed` hears the press
// (true) and its end (false): a release, a drag past the distance, or any move at all when
// `anyMoveReleases`.
void addListTapWithin(const engine::NodePtr& node, float distance, std::function<void()> fn,
                      std::function<void(bool)> pressed = {}, bool anyMoveReleases = false,
                      bool horizontal = false);

// A list over the area that builds its cells as they come into view and reuses those that left
// it; `count` and `cell` are asked by the list as it scrolls.
UIListViewPtr makeLazyList(const engine::NodePtr& area, int direction, int alignment,
                           std::function<int()> count,
                           std::function<UIListViewItemPtr(UIListView&, int)> cell);

// A bouncing list filling the area (added to it), under that name.
UIListViewPtr makeListIn(const engine::NodePtr& area, int direction, int alignment, const std::string& name);

// Appends the row to a synchronous list at the row's own size, `gap` points taller.
void addListRow(UIListView& list, const engine::NodePtr& row, float gap = 0);
// The content of the list's item at the index (from 0), or nothing.
engine::NodePtr listRow(const UIListView& list, std::size_t index);

// Tells a tap from a drag along one axis: a touch that has moved `distance` or more from where
// it began is a drag until the next touch begins.
class DragMark {
public:
    explicit DragMark(float distance) : distance_(distance) {}
    void began(float at) {
        moved_ = false;
        start_ = at;
    }
    void moved(float at) {
        if (at - start_ >= distance_ || start_ - at >= distance_) moved_ = true;
    }
    void clear() { moved_ = false; }
    bool isMoved() const { return moved_; }

private:
    float distance_;
    float start_ = 0;
    bool moved_ = false;
};

}  // namespace ozu
