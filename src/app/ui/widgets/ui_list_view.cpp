/*
 * Lays out cells in a scrolling container, in one of two modes. A synchronous list holds the items
 * given to addItem and positions them when reload runs layoutSync; later removals and size changes
 * slide the neighbours and adjust size_. An asynchronous list builds cells through its delegate on
 * reload, after which update loads and unloads cells at both ends of the run. Both modes keep
 * items_ in order from the top or left, and status_ remembers how visible an item last was. Scroll
 * events, resolved clicks and visibility changes all leave through sendList.
 */
#include "app/ui/widgets/ui_list_view.h"

#include <algorithm>

#include "app/core/script_error.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"

namespace ozu {

UIListViewItemPtr UIListViewItem::create(const engine::NodePtr& content) {
    auto item = std::make_shared<UIListViewItem>();
    if (content) item->addContent(content);
    return item;
}

// The content is the first child, so that one is taken out before the new one goes in. A null
// content just empties the item.
void UIListViewItem::addContent(const engine::NodePtr& content) {
    if (engine::NodePtr old = getContent()) removeChild(old);
    if (content) addChild(content);
}

engine::NodePtr UIListViewItem::getContent() const {
    return getChildren().empty() ? nullptr : getChildren().front();
}

// The new size is stored before the listener runs, so the listener reads it from the item. It is
// called even when the size did not change; onItemSizeChange drops that case itself.
void UIListViewItem::setItemSize(engine::Size size) {
    const engine::Size before = getContentSize();
    setContentSize(size);
    if (sizeListener_) sizeListener_(*this, size, before);
}

UIListViewPtr UIListView::create(const ListViewParams& params) {
    auto list = std::make_shared<UIListView>();
    list->initList(params);
    return list;
}

void UIListView::initList(const ListViewParams& params) {
    // The direction first, so the view rectangle sets the load margin along the right axis.
    ListViewParams p = params;
    if (!p.direction || (*p.direction != DIRECTION_HORIZONTAL)) p.direction = DIRECTION_VERTICAL;
    setDirection(*p.direction);
    alignment_ = params.alignment;
    bAsyncLoad_ = params.async;
    init(p);
    container_ = engine::Node::create();
    addScrollNode(container_);
    onScroll([this](const ScrollEvent& e) { onScrollEvent(e); });
}

UIListView::~UIListView() = default;

UIScrollView& UIListView::setViewRect(const engine::Rect& rect) {
    UIScrollView::setViewRect(rect);
    // The margin is one view length: a vertical view 300 high keeps cells loaded up to about 300
    // beyond each end. It follows the direction in force at this call.
    redundancyViewVal_ = vertical() ? rect.size.height : rect.size.width;
    return *this;
}

// Gives 0 without a delegate and turns a negative answer into 0, so loops from 1 to the count
// simply do not run.
int UIListView::count() {
    return delegate_ ? std::max(0, delegate_->count(*this)) : 0;
}

UIListView& UIListView::onTouch(TouchListener listener) {
    touchListener_ = std::move(listener);
    return *this;
}

void UIListView::sendList(ListEvent event) {
    if (!touchListener_) return;
    // The listener may drop the last reference to the list or replace itself through onTouch, so
    // the list is held and a copy of the listener is called.
    auto keep = shared_from_this();
    TouchListener listener = touchListener_;
    event.listView = this;
    listener(event);
}

UIListViewItemPtr UIListView::newItem(const engine::NodePtr& content) {
    auto item = UIListViewItem::create(content);
    item->setDirection(getDirection());
    item->setSizeChangeListener([this](UIListViewItem& i, engine::Size now, engine::Size before) {
        onItemSizeChange(i, now, before);
    });
    return item;
}

// Hands out the item that has waited longest, with whatever content it still has, or null when
// none waits, in which case the delegate has to make one. The flag stays set until loadOneItem_ or
// getListEndPosAndHeight clears it.
UIListViewItemPtr UIListView::dequeueItem() {
    if (itemsFree_.empty()) return nullptr;
    UIListViewItemPtr item = itemsFree_.front();
    itemsFree_.erase(itemsFree_.begin());
    item->bFromFreeQueue_ = true;
    return item;
}

// Positions count from 1, unlike the position of addItem, which is an index from 0.
std::optional<std::size_t> UIListView::getItemPos(const UIListViewItem& item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == &item) return i + 1;
    return std::nullopt;
}

// The items are dropped with cleanup: they do not go to the free queue and the delegate gets no
// unloadCell for them. The free queue and size_ stay as they are.
UIListView& UIListView::removeAllItems() {
    if (container_) container_->removeAllChildren(true);
    items_.clear();
    status_.clear();
    return *this;
}

void UIListView::placeContent(UIListViewItem& item) const {
    engine::NodePtr content = item.getContent();
    if (!content) return;
    content->setAnchorPoint({0.5f, 0.5f});
    const engine::Size cell = item.getItemSize();
    const engine::Size c = content->getContentSize();
    const auto& m = item.getMargin();
    float x = cell.width / 2;
    float y = cell.height / 2;
    // One nonzero margin is enough to switch alignment off on both axes. Right wins over left and
    // top over bottom: in a cell 100 wide, content 40 wide sits at x 70 with a right margin of 10,
    // and at x 30 with a left margin of 10 alone.
    if (m.any()) {
        x = m.right != 0 ? cell.width - m.right - c.width / 2 : m.left + c.width / 2;
        y = m.top != 0 ? cell.height - m.top - c.height / 2 : m.bottom + c.height / 2;
    } else if (vertical()) {
        if (alignment_ == ALIGNMENT_LEFT) x = c.width / 2;
        if (alignment_ == ALIGNMENT_RIGHT) x = cell.width - c.width / 2;
    } else {
        if (alignment_ == ALIGNMENT_TOP) y = cell.height - c.height / 2;
        if (alignment_ == ALIGNMENT_BOTTOM) y = c.height / 2;
    }
    content->setPosition(x, y);
}

// --- synchronous lists ------------------------------------------------------------------------

UIListView& UIListView::addItem(const UIListViewItemPtr& item, std::optional<std::size_t> position) {
    // A null item is ignored. The item is stretched or cut to the view across the scroll axis and
    // keeps its own length along it. It gets no position here; a synchronous list needs a reload
    // after its items are added.
    if (!item) return *this;
    const engine::Rect& view = getViewRect();
    engine::Size s = item->getItemSize();
    if (vertical() && s.width != view.size.width) s.width = view.size.width;
    if (!vertical() && s.height != view.size.height) s.height = view.size.height;
    // Fitted before it joins the list, so the fit is no size change of a listed item.
    item->setContentSize(s);
    item->setAnchorPoint({0, 0});
    // An index past the end appends.
    const std::size_t at = position ? std::min(*position, items_.size()) : items_.size();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), item);
    container_->addChild(item);
    return *this;
}

// Vertical items are placed from the top down, but their positions count up from the bottom of the
// list. Heights 40, 60 and 50 total 150 and give offsets 110, 50 and 0 from the view's origin.
void UIListView::layoutSync() {
    const engine::Rect& view = getViewRect();
    float total = 0;
    for (const auto& item : items_)
        total += vertical() ? item->getItemSize().height : item->getItemSize().width;
    size_ = vertical() ? engine::Size{view.size.width, total} : engine::Size{total, view.size.height};
    float run = 0;
    for (const auto& item : items_) {
        const engine::Size s = item->getItemSize();
        if (vertical()) {
            run += s.height;
            item->setPosition(view.origin.x, view.origin.y + total - run);
        } else {
            item->setPosition(view.origin.x + run, view.origin.y);
            run += s.width;
        }
        placeContent(*item);
    }
    // For a view 300 high and items totalling 500 the offset is -200, which brings the first item
    // to the top edge of the view. In a horizontal list both heights are equal and the offset is
    // 0.
    scrollTo(0, view.size.height - size_.height);
}

void UIListView::removeItem(const UIListViewItemPtr& item, bool animated) {
    if (bAsyncLoad_) throw ScriptError("UIListView: removeItem on an asynchronous list");
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    const std::size_t pos = static_cast<std::size_t>(it - items_.begin());
    // The size is read and the index taken before the item leaves, since the neighbours have to
    // move by exactly this length.
    const engine::Size s = item->getItemSize();
    container_->removeChild(item, true);
    items_.erase(it);
    status_.erase(item.get());
    if (vertical()) {
        size_.height -= s.height;
    } else {
        size_.width -= s.width;
    }
    if (items_.empty()) return;
    std::vector<UIListViewItemPtr> moved;
    engine::Vec2 by;
    // Vertical positions count from the bottom, so the items above the gap come down and those
    // below stay. With heights 40, 60 and 50, removing the second moves the first from offset 110
    // to 50. In a horizontal list the items after the gap move left; after the erase they begin at
    // pos.
    if (vertical()) {
        moved.assign(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(pos));
        by = {0, -s.height};
    } else {
        moved.assign(items_.begin() + static_cast<std::ptrdiff_t>(pos), items_.end());
        by = {-s.width, 0};
    }
    // The callback can run after the animation, when the list may be gone, so it holds a weak
    // handle.
    engine::NodeHandle self = weak_from_this();
    const auto settle = [self] {
        if (auto list = self.lock()) static_cast<UIListView&>(*list).elasticScroll();
    };
    if (moved.empty()) {
        settle();
        return;
    }
    for (std::size_t i = 0; i < moved.size(); ++i) {
        if (!animated) {
            moved[i]->setPosition(moved[i]->getPosition() + by);
            continue;
        }
        std::vector<engine::FiniteActionPtr> steps{engine::MoveBy::create(MOVE_TIME, by)};
        // Just the first moved item carries the callback, so the elastic scroll runs once however
        // many items slide.
        if (i == 0) steps.push_back(engine::CallFunc::create(settle));
        moved[i]->runAction(engine::Sequence::create(std::move(steps)));
    }
    if (!animated) settle();
}

// Reacts to a resize of an item in a synchronous list: size_ changes at once, while the neighbours
// slide over MOVE_TIME. Asynchronous lists, items not in the list and changes across the scroll
// axis are ignored.
void UIListView::onItemSizeChange(UIListViewItem& item, engine::Size now, engine::Size before) {
    if (bAsyncLoad_) return;
    const auto pos = getItemPos(item);
    if (!pos) return;
    const float change = vertical() ? now.height - before.height : now.width - before.width;
    if (change == 0) return;
    engine::NodeHandle self = weak_from_this();
    const auto settle = engine::CallFunc::create([self] {
        if (auto list = self.lock()) static_cast<UIListView&>(*list).elasticScroll();
    });
    if (engine::NodePtr content = item.getContent()) {
        // Content is placed by its centre, so half the change keeps it centred: a cell growing
        // from 40 to 60 moves its content by 10.
        const engine::Vec2 half = vertical() ? engine::Vec2{0, change / 2} : engine::Vec2{change / 2, 0};
        content->runAction(engine::MoveBy::create(MOVE_TIME, half));
    }
    std::vector<UIListViewItemPtr> moved;
    engine::Vec2 by;
    if (vertical()) {
        size_.height += change;
        // pos counts from 1, so pos - 1 is the index of the item itself and the range ends just
        // before it. In the horizontal branch the same pos is the index of the item after it. For
        // pos 2 that means items_[0] here and items_[2] onwards there.
        moved.assign(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(*pos - 1));
        by = {0, change};
        // The container goes down while the items above go up by the same amount inside it, so
        // those stay still on screen and the resized item grows downwards. The settle step is
        // attached here when no item above can carry it.
        container_->runAction(engine::Sequence::create(
            {engine::MoveBy::create(MOVE_TIME, {0, -change}),
             moved.empty() ? settle : engine::FiniteActionPtr(engine::DelayTime::create(0))}));
    } else {
        size_.width += change;
        moved.assign(items_.begin() + static_cast<std::ptrdiff_t>(*pos), items_.end());
        by = {change, 0};
        // Growing the last item moves no neighbour, so the list itself waits out the content's
        // animation and then settles.
        if (moved.empty())
            runAction(engine::Sequence::create({engine::DelayTime::create(MOVE_TIME), settle}));
    }
    for (std::size_t i = 0; i < moved.size(); ++i) {
        std::vector<engine::FiniteActionPtr> steps{engine::MoveBy::create(MOVE_TIME, by)};
        if (i == 0) steps.push_back(settle);
        moved[i]->runAction(engine::Sequence::create(std::move(steps)));
    }
}

// --- asynchronous lists -----------------------------------------------------------------------

UIListView& UIListView::reload(std::optional<int> startIndex) {
    if (!bAsyncLoad_) {
        layoutSync();
        return *this;
    }
    // Cells are rebuilt from nothing around a container origin at zero: a vertical run starts with
    // its top at y 0 and continues into negative y, a horizontal one starts at x 0 and continues
    // right.
    removeAllItems();
    container_->setPosition(0, 0);
    container_->setContentSize({0, 0});
    const int n = count();
    // A start index outside 1 to n falls back to the first cell.
    const int start = startIndex && *startIndex >= 1 && *startIndex <= n ? *startIndex : 1;
    const engine::Rect& view = getViewRect();
    engine::Vec2 origin;
    float loaded = 0;
    for (int i = start; i <= n; ++i) {
        const Loaded cell = loadOneItem_(origin, i, false);
        if (vertical()) {
            origin.y -= cell.height;
            loaded += cell.height;
            // Loading stops once the run is longer than the view plus the margin. With both at 100
            // and cells of 40, the sixth cell brings the run to 240 and ends the loop.
            if (view.size.height + redundancyViewVal_ < loaded) break;
        } else {
            origin.x += cell.width;
            loaded += cell.width;
            if (view.size.width + redundancyViewVal_ < loaded) break;
        }
    }
    if (vertical()) {
        // The top of the run is the container's origin, so the target is the top edge of the view,
        // not its lower corner.
        scrollTo(view.origin.x, view.origin.y + view.size.height);
    } else {
        scrollTo(view.origin.x, view.origin.y);
    }
    return *this;
}

// The origin is the edge where the new cell joins the run. For a vertical cell that is its top
// when appended and its bottom when put before; for a horizontal one, its left and its right edge.
// Appending a cell 60 high at y -40 puts its corner at y -100. A null item yields an empty result
// with zero size, which loadPassOnce takes as the end of that side.
UIListView::Loaded UIListView::loadOneItem_(engine::Vec2 origin, int idx, bool before) {
    UIListViewItemPtr item = delegate_ ? delegate_->cell(*this, idx) : nullptr;
    if (!item) {
        engine::log("ERROR! UIListView load nil item");
        return {};
    }
    item->idx_ = idx;
    const engine::Size s = item->getItemSize();
    item->setAnchorPoint({0, 0});
    if (vertical()) {
        item->setPosition(0, before ? origin.y : origin.y - s.height);
    } else {
        item->setPosition(before ? origin.x - s.width : origin.x, 0);
    }
    placeContent(*item);
    if (before) {
        items_.insert(items_.begin(), item);
    } else {
        items_.push_back(item);
    }
    // A node has one parent at a time, so an item still attached somewhere is detached first,
    // without cleanup.
    if (item->getParent()) item->removeFromParent(false);
    container_->addChild(item);
    item->bFromFreeQueue_ = false;
    return {item, s.width, s.height};
}

// The index is turned into a place by its distance from the first loaded cell, which needs items_
// to hold consecutive indices. With cells 5 to 9 loaded, cell 7 is at place 2. Indices outside the
// run are ignored.
void UIListView::unloadOneItem_(int idx) {
    if (items_.empty()) return;
    const int first = items_.front()->idx_;
    if (idx < first) return;
    const std::size_t pos = static_cast<std::size_t>(idx - first);
    if (pos >= items_.size()) return;
    UIListViewItemPtr item = items_[pos];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
    // The item can come back as another cell, so its old visibility must not carry over.
    status_.erase(item.get());
    itemsFree_.push_back(item);
    // Without cleanup: a reused item keeps its actions and handlers.
    container_->removeChild(item, false);
    // The delegate hears of it last, when the item is already out of the container and in the free
    // queue.
    if (delegate_) delegate_->unloadCell(*this, idx);
}

engine::Rect UIListView::itemRect(const UIListViewItem& item) const {
    const engine::Size s = item.getItemSize();
    const engine::Vec2 a = item.getAnchorPoint();
    const engine::Vec2 p = item.getPosition();
    return {p.x - a.x * s.width, p.y - a.y * s.height, s.width, s.height};
}

// One step at each end: drop a cell that is far out, add one where the run is short, or leave the
// end alone. Returns false once neither end had anything to do.
bool UIListView::loadPassOnce() {
    if (items_.empty()) return false;
    engine::Rect extent = itemRect(*items_.front());
    for (const auto& item : items_) extent = extent.unionWithRect(itemRect(*item));
    // The extent in the list's own space, beside the view rectangle.
    const engine::Vec2 o = convertToNodeSpace(container_->convertToWorldSpace(extent.origin));
    // extent stays in container coordinates, where new cells are placed; e is the same area in
    // list coordinates, where it can be compared with the view.
    const engine::Rect e{o.x, o.y, extent.size.width, extent.size.height};
    const engine::Rect& view = getViewRect();
    const float margin = redundancyViewVal_;
    const int n = count();
    int sides = 2;
    const UIListViewItemPtr first = items_.front();
    const UIListViewItemPtr last = items_.back();
    const auto len = [this](const engine::Rect& r) { return vertical() ? r.size.height : r.size.width; };
    const auto itemLen = [this](const UIListViewItem& i) {
        return vertical() ? i.getItemSize().height : i.getItemSize().width;
    };

    // Front: the top of a vertical list, the left of a horizontal one.
    const float frontReach = vertical() ? e.getMaxY() - view.getMaxY() : view.getMinX() - e.getMinX();
    if (frontReach > margin) {
        const float l = itemLen(*first);
        // A cell goes only if the rest still exceeds the view and still reaches past the margin,
        // otherwise the next round would load it again. With margin 100 and cells of 40, a reach
        // of 150 drops to 110 and the cell goes; a reach of 130 would drop to 90, so it stays.
        if (len(e) - l > len(view) && frontReach - l > margin) {
            unloadOneItem_(first->idx_);
        } else {
            --sides;
        }
    } else {
        const int idx = first->idx_ - 1;
        const engine::Vec2 at =
            vertical() ? engine::Vec2{0, extent.getMaxY()} : engine::Vec2{extent.getMinX(), 0};
        // The index is tested first, so the delegate is not asked for a cell before the first. The
        // back end does the same with the count.
        if (idx < 1 || !loadOneItem_(at, idx, true).item) --sides;
    }

    const float backReach = vertical() ? view.getMinY() - e.getMinY() : e.getMaxX() - view.getMaxX();
    if (backReach > margin) {
        const float l = itemLen(*last);
        if (len(e) - l > len(view) && backReach - l > margin) {
            unloadOneItem_(last->idx_);
        } else {
            --sides;
        }
    } else {
        const int idx = last->idx_ + 1;
        const engine::Vec2 at =
            vertical() ? engine::Vec2{0, extent.getMinY()} : engine::Vec2{extent.getMaxX(), 0};
        if (idx > n || !loadOneItem_(at, idx, false).item) --sides;
    }
    return sides > 0;
}

void UIListView::increaseOrReduceItem_() {
    // Each round loads or unloads a cell at an end; a delegate with odd sizes must not keep the
    // frame busy for ever.
    const int limit = 4 * (count() + 2);
    for (int round = 0; round < limit && loadPassOnce(); ++round) {
    }
}

float UIListView::getListEndPosAndHeight() {
    // Measures every cell; a cell that is not loaded is built, measured and handed back to the
    // free queue, so the loaded cells stay one consecutive run.
    const int n = count();
    // Cells that the delegate fails to deliver are logged and add nothing to the total.
    float total = 0;
    for (int i = 1; i <= n; ++i) {
        const UIListViewItem* loaded = nullptr;
        for (const auto& item : items_)
            if (item->idx_ == i) loaded = item.get();
        if (loaded) {
            total += vertical() ? loaded->getItemSize().height : loaded->getItemSize().width;
            continue;
        }
        UIListViewItemPtr item = delegate_ ? delegate_->cell(*this, i) : nullptr;
        if (!item) {
            engine::log("ERROR! UIListView load nil item");
            continue;
        }
        total += vertical() ? item->getItemSize().height : item->getItemSize().width;
        item->bFromFreeQueue_ = false;
        if (item->getParent()) item->removeFromParent(false);
        itemsFree_.push_back(item);
        if (delegate_) delegate_->unloadCell(*this, i);
    }
    return total;
}

void UIListView::refreshList() {
    // Walks a copy, because unloading and loading change items_. Each cell is taken from the front
    // and added at the back, so cells 3, 4, 5 become 4, 5, 3, then 5, 3, 4, and end in order
    // again. At each step the cell to unload is at the front, which unloadOneItem_ relies on.
    const std::vector<UIListViewItemPtr> copy = items_;
    for (const auto& item : copy) {
        // Position, size and index are read before the unload, since the delegate may hand the
        // same item straight back with other values.
        const engine::Vec2 p = item->getPosition();
        const engine::Size s = item->getItemSize();
        const int idx = item->idx_;
        unloadOneItem_(idx);
        // Vertical: the new cell's top where the old one's was; horizontal: its left edge.
        loadOneItem_(vertical() ? engine::Vec2{p.x, p.y + s.height} : engine::Vec2{p.x, p.y}, idx, false);
    }
    if (items_.size() <= 2) {
        reload(1);
        const float total = getListEndPosAndHeight();
        const float view = vertical() ? getViewRect().size.height : getViewRect().size.width;
        if (total > view) scrollTo(0, total);
    }
}

// Finds the cell by adding up the delegate's cellSize, so it also works for cells that are not
// loaded. With the top at 0 and cells 40 high, y -50 is passed by cell 1, whose bottom is -40, and
// lands in cell 2 at y 30 from its bottom.
void UIListView::notifyItem(engine::Vec2 point) {
    const int n = count();
    float edge = vertical() ? container_->getContentSize().height : 0;
    for (int i = 1; i <= n; ++i) {
        // Without a delegate the count is 0, so this is not reached with a null pointer.
        const engine::Size s = delegate_->cellSize(*this, i);
        if (vertical()) {
            const float bottom = edge - s.height;
            if (bottom < point.y) {
                delegate_->clicked(*this, i, {point.x, point.y - bottom});
                return;
            }
            edge = bottom;
        } else {
            const float right = edge + s.width;
            if (right > point.x) {
                delegate_->clicked(*this, i, {point.x - edge, point.y});
                return;
            }
            edge = right;
        }
    }
    engine::log("UIListView - didn't found item");
}

// --- events -----------------------------------------------------------------------------------

void UIListView::onScrollEvent(const ScrollEvent& event) {
    if (event.name == "clicked") {
        resolveClick({event.x, event.y});
        return;
    }
    sendList(ListEvent{event.name, this, std::nullopt, nullptr, {event.x, event.y}});
}

// Turns a world point into an item and a point measured from that item's lower left corner. A
// click that hits nothing is still sent, with no item and the point in container coordinates.
void UIListView::resolveClick(engine::Vec2 world) {
    const engine::Vec2 p = container_->convertToNodeSpace(world);
    ListEvent event{"clicked", this, std::nullopt, nullptr, p};
    if (bAsyncLoad_) {
        // Loaded cells are anchored at their lower left corner, so position and size give the
        // rectangle directly.
        for (const auto& item : items_) {
            const engine::Rect r{item->getPosition().x, item->getPosition().y, item->getItemSize().width,
                                 item->getItemSize().height};
            if (r.containsPoint(p)) {
                event.itemPos = item->idx_;
                event.item = item;
                event.point = p - r.origin;
                break;
            }
        }
    } else {
        const engine::Vec2 rel = p - getViewRect().origin;
        // Adds up sizes instead of reading positions, so an item still sliding counts at its final
        // place. For heights 40 and 60, y 30 misses the first item, which spans 60 to 100, and
        // hits the second. A point exactly on a border hits neither.
        float edge = vertical() ? size_.height : 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const engine::Size s = items_[i]->getItemSize();
            if (vertical()) {
                const float bottom = edge - s.height;
                if (rel.y > bottom && rel.y < edge) {
                    event.itemPos = static_cast<int>(i) + 1;
                    event.item = items_[i];
                    event.point = {rel.x, rel.y - bottom};
                    break;
                }
                edge = bottom;
            } else {
                const float right = edge + s.width;
                if (rel.x > edge && rel.x < right) {
                    event.itemPos = static_cast<int>(i) + 1;
                    event.item = items_[i];
                    event.point = {rel.x - edge, rel.y};
                    break;
                }
                edge = right;
            }
        }
    }
    sendList(std::move(event));
}

void UIListView::statusPass() {
    const engine::Rect view = getViewRectInWorldSpace();
    std::map<const UIListViewItem*, int> now;
    std::vector<ListEvent> events;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const UIListViewItemPtr& item = items_[i];
        const engine::Size s = item->getItemSize();
        // Two opposite corners are converted and then sorted, so the rectangle stays valid if a
        // parent scales or mirrors the item.
        const engine::Vec2 a = item->convertToWorldSpace({0, 0});
        const engine::Vec2 b = item->convertToWorldSpace({s.width, s.height});
        const engine::Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                             std::abs(b.y - a.y)};
        // The status is 2 for an item wholly inside the view, 1 for one that overlaps it and 0 for
        // one outside. Touching an edge from outside counts as 0.
        int status = 0;
        if (r.getMinX() >= view.getMinX() && r.getMaxX() <= view.getMaxX() && r.getMinY() >= view.getMinY() &&
            r.getMaxY() <= view.getMaxY()) {
            status = 2;
        } else if (r.getMinX() < view.getMaxX() && r.getMaxX() > view.getMinX() &&
                   r.getMinY() < view.getMaxY() && r.getMaxY() > view.getMinY()) {
            status = 1;
        }
        now[item.get()] = status;
        auto before = status_.find(item.get());
        // An item seen for the first time is recorded without an event; later passes report
        // changes only.
        if (before == status_.end() || before->second == status) continue;
        static constexpr const char* NAMES[] = {"itemDisappear", "itemAppearChange", "itemAppear"};
        events.push_back(ListEvent{NAMES[status], this, static_cast<int>(i) + 1, item, {}});
    }
    // The new states are stored and the loop is finished before a listener runs, since a listener
    // may add or remove items.
    status_ = std::move(now);
    for (auto& e : events) sendList(std::move(e));
}

void UIListView::update(float dt) {
    // Scrolling moves first, so visibility is judged on this frame's positions. Cells loaded after
    // that are first judged on the next frame.
    UIScrollView::update(dt);
    statusPass();
    if (bAsyncLoad_) increaseOrReduceItem_();
}

void UIListView::cleanup() {
    // Free items have no parent, so cleanup of the node tree does not reach them and their
    // children are cleaned up here.
    for (const auto& item : itemsFree_) item->removeAllChildren(true);
    itemsFree_.clear();
    UIScrollView::cleanup();
}

}  // namespace ozu
