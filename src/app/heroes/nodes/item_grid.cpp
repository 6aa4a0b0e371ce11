/*
 * Lays item icons out in fixed rows on one tall content node, hangs a touch listener on each icon
 * when the caller wants taps, and puts the content into a new vertical list. The holder is emptied
 * first, so a second call replaces the grid. Captions are drawn while the grid is being filled,
 * whereas taps arrive later, so the listeners keep copies of what they need from the options.
 */
#include "app/heroes/nodes/item_grid.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/helpers/installed_pictures.h"
#include "app/pictures/borders.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr float ICON = 80;
constexpr float DRAG_LIMIT = 20;

}  // namespace

UIScrollViewPtr fillItemGrid(const engine::NodePtr& holder, const std::vector<AdvanceEntry>& entries,
                             const ItemGridOptions& options) {
    holder->removeAllChildren();
    const engine::Size box = holder->getContentSize();
    // At least one column, because the row count and the cell positions divide by it.
    const int perRow = std::max(1, options.perRow);
    // Rounds up, so a partly filled last row counts: 11 entries at 5 to a row give (11 + 4) / 5 =
    // 3 rows.
    const int rows = (static_cast<int>(entries.size()) + perRow - 1) / perRow;
    const float height = std::max(box.height, static_cast<float>(rows) * options.cell);
    auto content = engine::Node::create();
    content->setContentSize({box.width, height});
    const PictureSources sources = installedPictureSources();
    // One drag flag and one start point serve the whole grid. They are shared pointers because the
    // listeners use them after this function has returned.
    auto dragged = std::make_shared<bool>(false);
    auto start = std::make_shared<engine::Vec2>();
    const float across = box.width / static_cast<float>(perRow);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int row = static_cast<int>(i) / perRow;
        const int col = static_cast<int>(i) % perRow;
        auto cell = engine::Node::create();
        cell->setName("entry_" + std::to_string(i + 1));
        cell->setContentSize({across, options.cell});
        // The y axis points up, so the first row sits at the top: with a content height of 330 and
        // cells of 110 it starts at y 220.
        cell->setPosition(static_cast<float>(col) * across,
                          height - static_cast<float>(row + 1) * options.cell);
        auto icon = engine::Node::create();
        icon->setName("icon");
        icon->setContentSize({ICON, ICON});
        // Centred across, and 4 points below the cell's top edge. A cell of 110 leaves 110 - 80 -
        // 4 = 26 points under the icon for the caption.
        icon->setPosition((across - ICON) / 2, options.cell - ICON - 4);
        setItemBorder(icon, entries[i].id, sources);
        cell->addChild(icon);
        if (options.caption) options.caption(*cell, entries[i]);
        content->addChild(cell);
        if (!options.tapped) continue;
        auto listener = std::make_shared<engine::TouchListener>();
        listener->onBegan = [dragged, start](const engine::Touch& touch) {
            *dragged = false;
            *start = touch.location;
            return true;
        };
        listener->onMoved = [dragged, start](const engine::Touch& touch) {
            // Once set, the flag holds until the next touch begins, even if the finger comes back
            // to its start.
            if (std::abs(touch.location.y - start->y) >= DRAG_LIMIT) *dragged = true;
        };
        auto tapped = options.tapped;
        const bool dragBlocks = options.dragBlocks;
        listener->onEnded = [dragged, tapped, dragBlocks, i](const engine::Touch&) {
            if (!dragBlocks || !*dragged) tapped(i);
        };
        engine::Director::getInstance().getTouchDispatcher().addListener(icon, listener);
    }
    ScrollViewParams params;
    params.viewRect = engine::Rect{0, 0, box.width, box.height};
    params.direction = UIScrollView::DIRECTION_VERTICAL;
    UIScrollViewPtr list = UIScrollView::create(params);
    list->setName("grid");
    list->setBounceable(true);
    list->addScrollNode(content);
    // Shows the first row: a box 250 high with content of 330 scrolls to -80. Content no taller
    // than the box gives 0.
    list->scrollTo(0, box.height - height);
    holder->addChild(list);
    return list;
}

}  // namespace ozu
