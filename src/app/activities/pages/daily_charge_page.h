#pragma once

#include <string>
#include <vector>

#include "app/activities/pages/base_activity.h"

namespace ozu {

// Where the five-day recharge stands: the run's day, the days that reached the daily amount and
// the stage (boxes 1 to 5, 6 once the fifth box is taken).
struct DailyChargeStage {
    long long nowDay = 1;
    long long chargeCount = 0;
    long long nowProcess = 1;
    // Today's amount, 0 when the server listed none.
    long long today = 0;
};

// The bar: its percent and the light that shows (0: none).
struct DailyChargeBar {
    float percent = 0;
    int light = 0;
};

// The two buttons: which shows, whether the claim takes touches and its label.
struct DailyChargeButtons {
    bool chargeShown = false;
    bool rewardShown = true;
    bool rewardEnabled = false;
    const char* label = "ALREADY_GET";
};

// 1025: a box for each of five days the player recharged the daily amount, then a final prize.
class Activity1025 : public BaseActivity {
public:
    static constexpr int BOXES = 5;
    static constexpr int PRIZE = 6;
    static constexpr const char* BACKGROUND = "images/background/daily_charge_bg.png";
    static constexpr const char* BOX_EFFECT = "skeletons/common/fx_ui_box002";
    static constexpr const char* PRIZE_EFFECT = "skeletons/common/fx_ui_bag003";

    Activity1025(ActivitiesModel& model, const ActivityPageParams& params);
    void show() override;

    static DailyChargeStage stageOf(const nlohmann::json& record, long long now, long long needCharge);
    static DailyChargeBar barOf(long long chargeCount, long long nowProcess);
    static DailyChargeButtons buttonsOf(const DailyChargeStage& stage, const std::vector<long long>& awards,
                                        long long needCharge, long long start, long long end, long long now);
    // The progress line's one text instead of its pieces, or none while the pieces show.
    static const char* completeKey(const DailyChargeStage& stage, long long start, long long end,
                                   long long now);
    // Box n may be opened: reached and not taken.
    bool claimable(int box) const;
    const DailyChargeStage& stage() const { return stage_; }
    const std::vector<long long>& awards() const { return awards_; }

private:
    void layout();
    void setActiveBox();
    void setBar(const DailyChargeBar& bar);
    void setLabel();
    void initAwardLayout();
    void initButton();
    void openPrize();
    void boxEffect(int box, const char* clip, bool loop);
    // What box n gives, over the box while it is held and cannot open.
    void showBoxTip(engine::Node& box, int n);
    void getChargeAward(int box);
    void afterClaim(int box);

    long long needCharge_ = 0;
    std::vector<long long> awards_;
    DailyChargeStage stage_;
    engine::NodePtr container_;
};

}  // namespace ozu
