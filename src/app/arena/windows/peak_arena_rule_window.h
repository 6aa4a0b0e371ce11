/*
 * Declares a scrolling rules window over BaseWindow: opening runs in two overridden steps,
 * willOpen then didOpen, and scroll() gives read access to the page's scroll view.
 */
#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"
#include "framework/ui_scroll_view.h"

namespace ozu {

// "peak_arena_rule": the peak arena's rules on one scrolling page, the same for every rank.
class PeakArenaRuleWindow : public BaseWindow {
public:
    // The array size is written out, so adding a name means raising the 9 as well; lowering the
    // count of names alone would leave empty ones at the end.
    static constexpr std::array<std::string_view, 9> REQUIRED_NODES{
        "title",       "rule_container", "rank_block", "rank_caption", "award_block",
        "high_rank_block", "detail_block",  "rule_title", "close"};
    static constexpr float TEXT_SIZE = 22;
    static constexpr float TEXT_WIDTH = 730;
    static constexpr float INDENT = 26;
    static constexpr float TITLE_GAP = 20;
    static constexpr float TOP_GAP = 20;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    const UIScrollViewPtr& scroll() const { return scroll_; }

private:
    UIScrollViewPtr scroll_;
};

}  // namespace ozu
