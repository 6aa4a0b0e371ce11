#pragma once

#include "app/activities/pages/activity_normal.h"

namespace ozu {

// 1002: the seven-day login, one day's reward claimable at a time.
class Activity1002 : public ActivityNormal {
public:
    using ActivityNormal::ActivityNormal;
    static int rowFlag(const nlohmann::json& details, long long row);
    void rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int activityCount,
                          int rewardCount) override;
};

// 1003: the level targets of the first seven days; one of them is picked once the period is over.
class Activity1003 : public ActivityNormal {
public:
    using ActivityNormal::ActivityNormal;
    static int rowFlag(const nlohmann::json& details, double rowLevel);
    // What a press does first: the toast that stops it (its key), or nothing when the pick may be
    // asked for.
    static const char* refusalToast(const nlohmann::json& record, long long now);
    void rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int activityCount,
                          int rewardCount) override;
};

// 1004: a gift for each level step reached.
class Activity1004 : public ActivityNormal {
public:
    using ActivityNormal::ActivityNormal;
    static int rowFlag(const nlohmann::json& details, long long row, double rowLevel, long long playerLevel);
    void rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int activityCount,
                          int rewardCount) override;
};

// 1008: the fan page's likes unlock rewards; its own page with the like count, the rules and the
// button that opens the fan page.
class Activity1008 : public ActivityNormal {
public:
    static constexpr const char* TIME_LAYOUT = "windows/main_bottom/activity/normal_item_detail.csb";
    static constexpr float DESC_SIZE = 24;
    static constexpr float DESC_WIDTH = 580;

    Activity1008(ActivitiesModel& model, const ActivityPageParams& params);
    static int rowFlag(const nlohmann::json& details, long long row, double likeNum);
    // The page keeps the record taken when it was made.
    void show() override;
    void rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int activityCount,
                          int rewardCount) override;

private:
    void layout(const engine::NodePtr& root);
    void initListView(const engine::NodePtr& area);
    void updateZan(const engine::NodePtr& container);

    int count_ = 0;
};

}  // namespace ozu
