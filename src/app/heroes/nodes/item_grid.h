#pragma once

#include <functional>
#include <vector>

#include "app/heroes/models/advance_rows.h"
#include "framework/ui_scroll_view.h"

namespace ozu {

// A vertical scrolling grid of item icons, `perRow` to a row, inside `holder`. `caption` draws
// what stands under an icon; `tapped` hears a touch that ended without the list being dragged.
struct ItemGridOptions {
    int perRow = 5;
    float cell = 110;
    std::function<void(engine::Node& cell, const AdvanceEntry& entry)> caption;
    std::function<void(std::size_t index)> tapped;
};
UIScrollViewPtr fillItemGrid(const engine::NodePtr& holder, const std::vector<AdvanceEntry>& entries,
                             const ItemGridOptions& options);

}  // namespace ozu
