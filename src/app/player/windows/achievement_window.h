#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/model/achievement.h"
#include "app/ui/base_window.h"

namespace ozu {

class SelfPlayer;

// "achievement": the player's achievement page. On the left the point level, points and rank with
// the level award to show and its claim; on the right one cell per achievement with its current
// stage, progress and the date its latest stage was finished.
class AchievementWindow : public BaseWindow, public AchievementWindowHost {
public:
    static constexpr std::array<std::string_view, 11> REQUIRED_NODES{
        "title_text",  "close",     "level_text", "point_text",      "rank_text", "award_title",
        "award_items", "award_btn", "award_text", "award_done_text", "list"};
    static constexpr const char* CELL = "windows/mission/achievement/achievement_cell.csb";
    static constexpr float CELL_HEIGHT = 140;
    static constexpr int AWARD_SLOTS = 2;
    static constexpr int STAGE_MARKS = 3;

    static std::string iconPicture(long long id);

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

    // Rebuilds the page from the model; the model calls it when a notice arrives.
    void refreshWindow() override;
    // Takes the level award that can be taken; a second tap waits for the first answer.
    void claimAward();
    bool isClaiming() const { return claiming_; }
    // The level whose award the page shows, nothing when none.
    std::optional<long long> shownLevel() const { return shownLevel_; }

private:
    void fillSummary();
    void fillAward();
    void fillList();
    engine::NodePtr cell(const nlohmann::json& record);
    std::string tr(std::string_view key) const;

    Achievement* achievements_ = nullptr;
    SelfPlayer* self_ = nullptr;
    std::optional<long long> shownLevel_;
    bool claiming_ = false;
};

}  // namespace ozu
