/*
 * Declares the window for one trial's description: willOpen stretches the frame to the text and
 * builds the item list, and didOpen adds the block layer.
 */
#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

// "daily_dia": a trial's description and the items it may give.
class DailyDialogWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 10> REQUIRED_NODES{
        "desc", "fourth_titile", "title",        "per_text",    "list", "close",
        "bg",   "margin_left",   "margin_right", "bg_container"};
    // Height added for each extra line of description: three lines add 96.
    static constexpr float LINE = 32;
    static constexpr float LIST_INSET = 5;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    int extraLines() const { return extraLines_; }

private:
    UIListViewPtr list_;
    int extraLines_ = 0;
};

}  // namespace ozu
