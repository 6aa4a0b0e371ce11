#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/activities/nodes/activity_board_detail.h"
#include "app/activities/pages/base_activity.h"
#include "app/model/activities.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class ActivityPageRegistry;

// "activities": the calendar. The activity view lists a tab per activity that has a page and is
// open and not gone, with its name, time tag and red point, and shows the selected activity's page
// beside it; the board view lists the server's notices and shows the selected one.
class ActivitiesWindow : public BaseWindow, public ActivitiesWindowHost {
public:
    static constexpr std::array<std::string_view, 9> REQUIRED_NODES{
        "inner_act",    "btns_list",          "boarder_list",     "inner_boarder", "activity_label",
        "notice_label", "activity_btn_words", "notice_btn_words", "close"};
    static constexpr const char* CELL_LAYOUT = "windows/main_bottom/activity/activity_main/activity_btn.csb";
    // More tabs than this make the list scroll.
    static constexpr std::size_t STILL_TABS = 6;
    static constexpr float DRAG_DISTANCE = 20;
    static constexpr float PRESSED_SCALE = 0.9f;

    ActivitiesWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);

    void init() override;
    void willOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    // What the model and the player model call.
    void setActivities(ActivityListPtr list) override {
        activities_ = std::move(list);
        pagesStale_ = true;
    }
    int count() const override { return count_; }
    void setCount(int count) override { count_ = count; }
    void setLastClickActivity(std::optional<int> index) override { lastClickActivity_ = index; }
    void leftLayout(int count) override;
    void rightLayout() override;
    std::optional<bool> openedPageShows(long long activityId) override;

    // The tag a tab carries: "red_tab" without end, "time_tab" while it runs, "blue_tab" before it,
    // "gray_tab" after it.
    static std::string timeTag(const nlohmann::json& activity, long long now);
    // The open test: open without end, or any activity with a number of days.
    static bool checkIsOpen(const nlohmann::json& activity);
    // The window's vanish test; a day past its end it also drops the activity's seen mark.
    bool activityVanishCheck(const nlohmann::json& activity);

    void changeShowType(int type);
    void loadBoard();
    void boardLayout();
    // The board's entries from an answer: its list (or the answer itself when it is one), newest
    // notice first; none for a refusal.
    static nlohmann::json boardEntries(const nlohmann::json& answer);

    // Views and lists, for the player's taps and for tests.
    const ActivityListPtr& activities() const { return activities_; }
    const std::map<long long, std::shared_ptr<BaseActivity>>& openedActivities() const {
        return openedActivities_;
    }
    const std::map<std::string, engine::NodePtr>& rightItems() const { return rightItems_; }
    std::optional<int> lastClickActivity() const { return lastClickActivity_; }
    int showType() const { return showType_; }
    const UIListViewPtr& tabList() const { return tabList_; }
    const UIListViewPtr& boardList() const { return boardList_; }
    bool tabsScroll() const { return tabsScroll_; }
    const nlohmann::json& boardInfo() const { return boardInfo_; }
    std::optional<long long> lastBoardId() const { return lastBoardId_; }
    const ActivityBoardDetail* shownBoard() const { return shownBoard_.get(); }

private:
    std::shared_ptr<BaseActivity> createAcitivityShow(long long tableID, int count);
    engine::Size initRightCell(const nlohmann::json& activity, const engine::NodePtr& content, int idx);
    void onCellTouched(long long tableID, int idx);
    void updateRightCell(long long tableID);
    // A page that counts spending or charging, read again from the server and shown anew.
    void refreshCountingPage(long long tableID);
    void checkButtonSend(long long tableID);
    void scrollListener(const ListEvent& event);
    // A vertical list over the area whose drags the window watches.
    UIListViewPtr makeDragList(const engine::NodePtr& area, const char* name);
    void onBoardButton();
    void showBoard(std::size_t entry);
    long long stateOf(long long tableID) const;
    void pressable(const engine::NodePtr& node, std::function<void()> onTap);

    ActivitiesModel* activitiesModel_ = nullptr;
    std::optional<long long> defaultTableId_;
    ActivityListPtr activities_;
    std::map<long long, std::shared_ptr<BaseActivity>> openedActivities_;
    std::map<std::string, engine::NodePtr> rightItems_;
    int count_ = 0;
    std::optional<int> lastClickActivity_;
    bool isLeftLayout_ = false;
    int showType_ = 1;
    bool boardLoaded_ = false;
    nlohmann::json boardInfo_ = nlohmann::json::array();
    std::optional<long long> lastBoardId_;
    std::vector<std::shared_ptr<ActivityBoardDetail>> boards_;
    std::shared_ptr<ActivityBoardDetail> shownBoard_;
    DragMark drag_{DRAG_DISTANCE};
    bool tabsScroll_ = false;
    // A new list makes every page anew; otherwise the pages shown keep answering their rows.
    bool pagesStale_ = false;
    engine::NodePtr innerAct_, btnsList_, boarderList_, innerBoarder_;
    UIListViewPtr tabList_, boardList_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
