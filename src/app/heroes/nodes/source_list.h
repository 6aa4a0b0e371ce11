#pragma once

#include <functional>
#include <vector>

#include "engine/scene/node.h"
#include "framework/ui_scroll_view.h"

namespace ozu {

// How a tap on a source row, or on another icon of the compose window, is told from a drag: the
// node shrinks to `pressedScale` while held, and the release counts unless the finger moved beyond
// `slop` from where it began (`slop` or more when `reach`), on both axes or up and down alone.
struct SourceTapRule {
    float slop = 20;
    bool reach = true;
    bool upDownOnly = false;
    float pressedScale = 1;
};
void onSourceTap(const engine::NodePtr& node, const SourceTapRule& rule, std::function<void()> fn);

// The rows, `rowHeight` apart from the top, in a vertical scrolling list filling `holder` (named
// "ways"); a list rebuilt in the same holder keeps the scroll offset of the one it replaces.
UIScrollViewPtr fillSourceList(const engine::NodePtr& holder, const std::vector<engine::NodePtr>& rows,
                               float rowHeight, float rowGap);

}  // namespace ozu
