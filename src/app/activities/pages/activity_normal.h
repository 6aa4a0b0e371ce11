#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/activities/pages/base_activity.h"

namespace ozu {

class ActivityTable;

// One reward row as a page decides it; ActivityNormal lays it out and claims it.
struct ClaimRow {
    std::string title;
    float titleWidth = 280;
    // The first state (a ClaimFlag) from the record, the table and the player.
    int flag = static_cast<int>(ClaimFlag::NOT_EARNED);
    long long gift = 0;
    // The gap between reward cells; a quarter of the cell side when absent.
    std::optional<float> gap;
    // The click statistic of the claim (a ButtonFunctionId).
    long long statistic = 0;
    // The awards of a claim's answer; its `awards` by default.
    std::function<nlohmann::json(const nlohmann::json& answer)> awardsOf;
    // What the page writes into its record after a claim; the standard patch by default.
    std::function<void(nlohmann::json& record, long long row)> patch;
    // Runs before the claim request; false stops it there (the page may ask first and claim later
    // through `claim`).
    std::function<bool(const std::function<void()>& claim)> beforeClaim;
};

// The standard page: its time, its description, the crystals the server counted when it counts
// them, and a list of reward rows from the reward table its activity row names. Subclasses fill
// the rows; this class adds the standard claim of a row.
class ActivityNormal : public BaseActivity {
public:
    using BaseActivity::BaseActivity;

    static constexpr const char* PAGE_LAYOUT = "windows/main_bottom/activity/normal_activity.csb";
    static constexpr const char* COUNTER_LAYOUT = "windows/main_bottom/activity/charge_count.csb";
    static constexpr float LIST_HEIGHT = 320;
    static constexpr float COUNTER_LEFT = 22;

    void show() override;
    void normalActivitiesLayout(const ActivityRecord& activity, int count);
    void addChargeLabel(const engine::NodePtr& container, const nlohmann::json& activity);
    void addActivityAwardList(AwardListParams params);
    void createAwardList(const AwardListParams& params) override;
    bool checkInitItem(int /*count*/, const AwardListParams& /*params*/) override { return true; }

    // The text of "time_txt": "FOREVER" without end, else the span in the device's calendar.
    static std::string timeSpanText(const nlohmann::json& activity);
    // The counter's label and amount; nothing when the record counts neither charge nor spending.
    struct Counter {
        std::string label;
        std::string amount;
    };
    static std::optional<Counter> counterOf(const nlohmann::json& activity);
    // The standard patch after a claim: `is_awarded` becomes 1, the row's entry of `is_awards` "1".
    static void patchRecord(nlohmann::json& record, long long row);

    const engine::NodePtr& timeLabel() const { return timeLabel_; }
    const UIListViewPtr& awardList() const { return list_; }
    const ActivityTable* activityTable() const { return activityTable_; }

protected:
    // Lays a reward row out by the claimRow and wires its claim.
    void layoutClaimRow(const engine::NodePtr& container, long long row, ClaimRow claimRow);
    // The claim of one row: the request, then, when it was honoured, the awards, the row, the
    // mark, the record and the tabs.
    void claim(long long row, const ClaimButton& button, const ClaimRow& claimRow);
    engine::NodePtr timeLabel_;
    UIListViewPtr list_;
    const ActivityTable* activityTable_ = nullptr;
};

}  // namespace ozu
