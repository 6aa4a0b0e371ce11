#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/activities/pages/activity_normal.h"

namespace ozu {

class SelfPlayer;

// 1010: the growth fund, bought once for crystals; then a reward at each level step, a claimed
// step leaving the list.
class Activity1010 : public BaseActivity {
public:
    static constexpr float DESC_SIZE = 24;
    static constexpr float DESC_LINE = 30;
    static constexpr float TITLE_WIDTH = 500;
    static constexpr long long FUND_VIP = 2;

    Activity1010(ActivitiesModel& model, const ActivityPageParams& params);
    void show() override;
    bool checkInitItem(int count, const AwardListParams& params) override;
    void rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int activityCount,
                          int rewardCount) override;

    // What a tap on the buy button does first, the first check that fails.
    enum class BuyStep { VIP_TOO_LOW, NOT_ENOUGH_CRYSTAL, CONFIRM };
    static BuyStep buyStep(long long vip, long long crystal, long long price);
    static int rowFlag(const nlohmann::json& details, long long row, double rowLevel, long long playerLevel);

private:
    void layout(const engine::NodePtr& root);
    void buy();
    void afterBuy();

    SelfPlayer* player_ = nullptr;
    engine::NodePtr root_;
};

// 1011: the daily roll, one of six boxes a day when the server allows it; the picked box shows
// its multiple for the week day.
class Activity1011 : public BaseActivity {
public:
    static constexpr int BOXES = 6;
    static constexpr const char* MULTIPLE_PATH = "images/picture_text/activity/charge/";

    Activity1011(ActivitiesModel& model, const ActivityPageParams& params);
    void show() override;
    void freshBox(int i);
    void updateTipState();
    // The picture of a multiple: "3.5" and "2", never "2.0".
    static std::string multipleImage(double multiple);
    // A tap's refusal toast, or nothing when the pick may be asked for.
    static const char* pickRefusal(const nlohmann::json& details);

private:
    void pick(int i);

    SelfPlayer* player_ = nullptr;
    engine::NodePtr container_;
};

// The gift's cells of a recharge tier: the run's hero first (its cards, else its stones), then the
// gift's own.
std::vector<GiftCell> chargeTierCells(const AppTables& tables, long long giftCode, long long heroId,
                                      long long cards, long long stones, float side, float gap);

// A page whose rows take their threshold and gift from the run's `setting_info`; a row the setting
// has no entry for is not listed.
class TierPage : public ActivityNormal {
public:
    using ActivityNormal::ActivityNormal;
    bool checkInitItem(int count, const AwardListParams& params) override;
    // Entry `row` (from 1) of the setting's list, 0 past its end.
    static long long settingEntry(const nlohmann::json& details, const char* list, long long row);
};

// 1012: a reward for each amount recharged in the run, the run's hero first in each.
class Activity1012 : public TierPage {
public:
    Activity1012(ActivitiesModel& model, const ActivityPageParams& params);
    using TierPage::rewardFormat;
    static int rowFlag(const nlohmann::json& details, long long row);
    // The answer's awards with the last one moved to the front (the server lists the hero last).
    static nlohmann::json rotateAwards(const nlohmann::json& awards);
    void rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int activityCount,
                          int rewardCount) override;
    engine::NodePtr rewardFormat(const engine::NodePtr& container, long long giftCode, long long heroId,
                                 long long cardNum, long long stoneNum);

private:
    nlohmann::json settingInfo_;
};

// 1032: the recharge tiers of the server-wide runs: the rows of their own table, otherwise as 1012.
class Activity1032 : public Activity1012 {
public:
    using Activity1012::Activity1012;
};

// 1033: tiers of the amount charged today, from their table; a tier out of reach leads to the
// recharge view.
class Activity1033 : public ActivityNormal {
public:
    using ActivityNormal::ActivityNormal;
    static int rowFlag(const nlohmann::json& details, long long row, double recharge);
    void rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int activityCount,
                          int rewardCount) override;
};

// 1022: a reward for each day of the run, claimable on its day only.
class Activity1022 : public TierPage {
public:
    using TierPage::TierPage;
    static int rowFlag(const nlohmann::json& record, long long row, long long now);
    void rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int activityCount,
                          int rewardCount) override;
};

// 1024: a reward for each amount of crystals spent in the run.
class Activity1024 : public TierPage {
public:
    Activity1024(ActivitiesModel& model, const ActivityPageParams& params);
    static int rowFlag(const nlohmann::json& details, const std::vector<long long>& awards, long long row);
    // The label under a cell: "x" and the count, currencies in the rough form.
    static std::string countLabel(long long itemId, long long count);
    void rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int activityCount,
                          int rewardCount) override;
    engine::NodePtr rewardFormat(const engine::NodePtr& container, long long giftCode,
                                 const nlohmann::json& activity, std::optional<float> margin) override;

private:
    int count_ = 0;
    std::vector<long long> awards_, stalls_, giftIds_;
};

// A gift's cells, each with its count below right ("x" and the count, currencies rough); a lone
// hero has none. `gap` is a quarter of the cell side by default.
engine::NodePtr layCountedGift(BaseActivity& page, const engine::NodePtr& container, long long giftCode,
                               std::optional<float> gap = std::nullopt);

}  // namespace ozu
