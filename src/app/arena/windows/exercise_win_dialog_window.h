#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "exer_win": the best rank reached after a challenge: the old best, the new rank, the places
// gained and the crystals the climb paid.
class ExerciseWinDialogWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 11> REQUIRED_NODES{
        "title_node",    "history_text",   "now_text",    "award_text",  "desc_text",   "best_rank_node",
        "now_rank_node", "rank_diff_text", "crystal_num", "confirm_btn", "confirm_text"};
    static constexpr const char* TITLE_IMAGE = "images/picture_text/peak/history_high.png";
    // Players this high up are asked for a rating when they close the dialog.
    static constexpr long long RATING_RANK = 3000;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    // The dialog's button: the rating prompt for a high enough rank, then closing.
    void confirm();

private:
    void placeNumber(const char* placeholder, long long value);
};

}  // namespace ozu
