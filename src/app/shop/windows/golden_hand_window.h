#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/core/error_code.h"
#include "app/shop/models/golden_hand_prices.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class GoldenHand;
class SelfPlayer;

// "golden_hand": crystals for mana. The price and mana of the day's next use, the uses left, one
// use or a continuous run of the uses that cost the same, and the log of this opening's uses.
class GoldenHandWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 14> REQUIRED_NODES{
        "title",     "func_desc",   "coin_num",      "food_num",     "left_times_desc",
        "times_txt", "right_close", "exc_once",      "exc_once_txt", "c_use",
        "c_use_txt", "close_btn",   "container_btm", "list"};
    static constexpr const char* ROW_LAYOUT = "windows/main_top/golden_hand/exc_item.csb";
    static constexpr std::array<std::string_view, 6> ROW_NODES{"consume_txt", "consume_num", "gain_txt",
                                                               "gain_num",    "crit_txt",    "crit_num"};
    // A run's pace: one use a tick, never a second while one is on its way.
    static constexpr float TICK = 0.3f;
    static constexpr const char* RUN_TIMER = "ctn_use";

    struct LogRow {
        long long cost = 0;
        long long gain = 0;
        double crit = 0;
    };

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void onSetEventProxy() override;

    // The buttons.
    void useOnce();
    void openContinuousUse();
    void ctnUseGoldenHand();
    void onClose();
    // The confirm dialog closed, by either of its buttons.
    void setCtnUsing(bool on) { ctnUsing_ = on; }

    bool ctnUsing() const { return ctnUsing_; }
    long long ctnCount() const { return ctnCount_; }
    const GoldenHandUse& nextUse() const { return next_; }
    const std::vector<LogRow>& ghandList() const { return ghandList_; }

private:
    void calCoinNum();
    void updateTimesText();
    void send();
    void onUsed(error err, bool inRun);
    void updateList();
    void stopCtnUse();
    void lackOfCrystals();
    void noUsesLeft();
    UIListViewItemPtr logRow(UIListView& list, int index);

    GoldenHand* model_ = nullptr;
    SelfPlayer* self_ = nullptr;
    GoldenHandUse next_;
    std::vector<LogRow> ghandList_;
    long long ctnCount_ = 0;
    bool ctnUsing_ = false;
    bool inFlight_ = false;
    UIListViewPtr list_;
};

}  // namespace ozu
