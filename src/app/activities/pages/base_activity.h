#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/activities/pages/activity_page_registry.h"
#include "app/core/text_format.h"
#include "app/model/activities.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"

namespace ozu {

struct AppTables;

// The claim states of a reward row's button.
enum class ClaimFlag : int {
    CAN_GET = 1,
    NOT_EARNED = -1,
    CLAIMED = 0,
    NOT_BEGUN = -2,
    OVER = 2,
    TO_CHARGE = 3
};

// A reward row's claim button, the label beside it that shows its text, and the claimed mark.
struct ClaimButton {
    engine::ButtonPtr btn;
    engine::LabelPtr btnWords;
    engine::NodePtr yilingqu;
};

// An activity's time as a page shows it: the translation key, the value of its placeholder (a time
// of day or a number of days) and its colour.
struct ActivityTimeText {
    std::string key;
    std::optional<FormatArg> arg;
    engine::Color4B color;
    // The translated text with its value.
    std::string text() const;
};

// What the reward list is built from: the list area, the record, the rows and the page's index.
struct AwardListParams {
    engine::NodePtr list;
    ActivityRecord activity;
    int listNum = 0;
    int count = 0;
    float height = 0;
    // Empties the list first.
    bool type = false;
};

// One reward cell of a gift: what it shows and where its bottom left stands in the container.
struct GiftCell {
    long long itemId = 0;
    long long count = 0;
    bool hero = false;
    int heroStar = 1;
    float x = 0;
};
// The cells of a gift in a row of cells `side` high, `gap` apart: its items (a hero's avatar for an
// item of type -1), then its crystals and its mana when above 0. A lone item 0 is no item.
std::vector<GiftCell> giftCells(const AppTables& tables, long long giftCode, float side, float gap);

// The base of every page of the activities window: made for the record at a list index, asked
// whether it wants showing, told to build itself into the window's page area on each selection
// and told when it is no longer needed. It finds its record by the activity id, so a record put
// in front of it in the list (a single load) does not hand it another activity.
class BaseActivity : public std::enable_shared_from_this<BaseActivity> {
public:
    BaseActivity(ActivitiesModel& model, const ActivityPageParams& params);
    virtual ~BaseActivity() = default;

    virtual bool isShow();
    virtual void show();
    virtual void release() {}

    ActivitiesModel& activitiesModel() const { return model_; }
    long long tableID() const { return tableID_; }
    int idx() const { return idx_; }
    const ActivityRecord& activity() const { return activity_; }
    const ActivityListPtr& activities() const { return activities_; }
    const std::string& res() const { return res_; }
    bool scrollViewMoved() const { return drag_.isMoved(); }

    // The claim button's look and touch for a flag; only the claimed flag hides the button.
    static void setBtnGetState(int flag, const ClaimButton& params);
    // In time: without end, or a timed activity between its start and its end, both included.
    static bool checkTime(const nlohmann::json& activity, long long now);
    // The time text of a page or a tab: "FOREVER" without end, the start's day before it, the
    // end's day while it runs, "ACTIVITY_FINISHED" after it.
    static ActivityTimeText createTimeTxt(long long startTime, long long endTime, long long days,
                                          long long now, int secondsOfDay);

    // The gift's cells in the container, from its left edge; `margin` is the gap between cells
    // (a quarter of the cell side by default).
    virtual engine::NodePtr rewardFormat(const engine::NodePtr& container, long long giftCode,
                                         const nlohmann::json& activity,
                                         std::optional<float> margin = std::nullopt);
    // One cell of a gift in the container: a hero's avatar, a currency's icon or an item with its
    // tip; with its count unless `withCount` is false.
    engine::NodePtr drawGiftCell(const engine::NodePtr& container, const GiftCell& c, float side,
                                 bool withCount = true);
    // A page that builds from its row's layout: the layout loaded into the page area, or null (and
    // "No res available." printed) when the row names none.
    engine::NodePtr loadOwnLayout();
    // The title of a reward row, at most `width` wide.
    static void addRowTitle(const engine::NodePtr& container, const std::string& text, float width);
    static constexpr float TITLE_SIZE = 20;
    // Fills the caller's list with the rows checkInitItem lists.
    virtual void createAwardList(const AwardListParams& params);
    // A vertical list over the area, `height` high, whose drags the page watches.
    UIListViewPtr makeRewardList(const engine::NodePtr& area, float height);
    // One row of the reward row layout, filled by rewardItemLayout, at the end of the list.
    void addRewardRow(const UIListViewPtr& list, const ActivityRecord& activity, int count, int rowId);
    virtual bool checkInitItem(int /*count*/, const AwardListParams& /*params*/) { return false; }
    virtual void rewardItemLayout(const ActivityRecord& /*activity*/, const engine::NodePtr& /*container*/,
                                  int /*activityCount*/, int /*rewardCount*/) {}
    // The press-and-hold tips of "normal_click_tips" over the node.
    void addTips(const engine::NodePtr& node, const nlohmann::json& params);
    // Drag detection of the page's lists: a move of 20 points from where the touch began.
    void scrollListener(const ListEvent& event);
    engine::LabelPtr createLabel(float size, engine::Color4B color, const std::string& str,
                                 const engine::NodePtr& parent);
    // The model's list and this page's record in it.
    void getNewestData();
    virtual void playGuide() {}

    static constexpr float DRAG_DISTANCE = 20;
    static constexpr float LABEL_WIDTH = 290;
    static constexpr const char* ROW_LAYOUT = "windows/main_bottom/activity/activity_item.csb";

protected:
    // The record of this page's activity in the list, or null.
    ActivityRecord findRecord(const ActivityListPtr& list) const;
    engine::NodePtr parent() const { return parent_.lock(); }
    std::string tr(std::string_view key, bool colon = false) const;
    long long now() const;
    int secondsOfDay() const;

    ActivitiesModel& model_;
    ActivityListPtr activities_;
    ActivityRecord activity_;
    int idx_ = 0;
    long long tableID_ = 0;
    std::string res_;
    DragMark drag_{DRAG_DISTANCE};

private:
    std::weak_ptr<engine::Node> parent_;
};

}  // namespace ozu
