#pragma once

#include <functional>
#include <vector>

#include "app/heroes/models/advance_rows.h"
#include "framework/ui_scroll_view.h"

namespace ozu {

// A vertical scrolling grid of item icons, `perRow` to a row, inside `holder`. `caption` draws
// what stands under an icon; `tapped` hears a touch that ends on an icon, unless `dragBlocks` and
// the finger moved 20 points or more up or down on the way.
struct ItemGridOptions {
    int perRow = 5;
    float cell = 110;
    std::function<void(engine::Node& cell, const AdvanceEntry& entry)> caption;
    std::function<void(std::size_t index)> tapped;
    bool dragBlocks = true;
};
UIScrollViewPtr fillItemGrid(const engine::NodePtr& holder, const std::vector<AdvanceEntry>& entries,
                             const ItemGridOptions& options);

}  // namespace ozu
