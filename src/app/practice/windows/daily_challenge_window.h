#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/model/self_player.h"
#include "app/practice/practice_rules.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

// "challenge_win": one card per difficulty of a trial or of the open challenge, with its stars; an
// open card leads to the stage.
class DailyChallengeWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 7> REQUIRED_NODES{
        "title", "hard_lev", "left_times_text", "left_times", "use_text", "use_num", "list"};
    static constexpr int TRIAL = 1;
    static constexpr int CHALLENGE = 2;
    // More cards than this and the row drags.
    static constexpr std::size_t DRAG_ABOVE = 4;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void onRestorShow() override;
    void onSetEventProxy() override;
    void updateLeftTime();

    const std::vector<long long>& stars() const { return stars_; }
    const std::vector<long long>& stages() const { return stages_; }
    bool isPredictPool() const { return type_ == CHALLENGE; }
    long long leftTimes() const { return leftTimes_; }
    // What a tap on card n (from 1) does.
    void tapCard(std::size_t n);

private:
    void initTrialData();
    void reloadCards();
    void giveWayToStageWindow();
    bool pageAbove() const;
    UIListViewItemPtr buildCard(UIListView& list, int idx);
    long long configId() const { return isPredictPool() ? id_ : id_ + TRIAL_ID_BASE; }

    SelfPlayer* selfPlayer_ = nullptr;
    long long id_ = 0;
    int type_ = TRIAL;
    long long leftTimes_ = 0;
    long long maxTimes_ = 0;
    std::vector<long long> stages_;
    std::vector<long long> stars_;
    UIListViewPtr list_;
    DragMark drag_{1};
};

}  // namespace ozu
