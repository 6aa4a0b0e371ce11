/*
 * Declares the mission book window: its layout names and limits, the window callbacks it overrides
 * and the state it keeps between them. The private half names the steps that fetch mission data,
 * set up parts of the layout and fill cells, while the public half has the handlers for mission
 * clicks, mission changes and award answers. The current tab, the lists and the shaking boxes live
 * in members, and small const readers expose them without giving write access.
 */
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/error_code.h"
#include "app/helpers/guide_functions.h"
#include "app/ui/base_window.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/scroll_view.h"

namespace ozu {

class Mission;
class SelfPlayer;

// "mission_window": the mission book. Two tabs of mission cells (main and daily), each taking
// its award or leading to where the mission is done, above them the day's activity points on a
// bar with five chests and the week's points with two.
class MissionWindow : public BaseWindow, public GnfGuideHost {
public:
    // The 46 has to match the list. One name too many doesn't compile, but one too few does, and
    // leaves an empty name at the end, because std::array fills the rest with default
    // string_views.
    static constexpr std::array<std::string_view, 46> REQUIRED_NODES{
        "title_text",        "active_text",       "daily_text",      "light_daily_text",
        "main_text",         "light_main_text",   "get_text1",       "get_text2",
        "week_active_text",  "active_num_1",      "active_num_2",    "active_num_3",
        "active_num_4",      "active_num_5",      "week_award_num1", "week_award_num2",
        "main_btn",          "daily_btn",         "light_main",      "light_daily",
        "main_node",         "daily_node",        "red_point_1",     "red_point_2",
        "active_num",        "week_active_num",   "box_open_1",      "box_open_2",
        "box_open_3",        "box_open_4",        "box_open_5",      "box_close_1",
        "box_close_2",       "box_close_3",       "box_close_4",     "box_close_5",
        "active_box_open_1", "active_box_open_2", "active_box_1",    "active_box_2",
        "daily_container",   "main_container",    "progress_bg",     "close",
        "achievement_btn",   "achievement_text"};
    static constexpr const char* MAIN_CELL = "windows/main_bottom/mission_window/big_contain_mission.csb";
    static constexpr const char* DAILY_CELL = "windows/main_bottom/mission_window/small_contain_mission.csb";
    static constexpr const char* PROGRESS_IMAGE = "windows/main_bottom/mission_window/progress.png";
    static constexpr double BAR_FULL = 150;
    static constexpr float SCROLL_THRESHOLD = 20;
    // Up to this level the main missions are shown first.
    static constexpr long long MAIN_TAB_UP_TO_LEVEL = 30;
    // Tabs travel as plain ints, so the compiler accepts any number where a tab is expected; use
    // these two names instead of literals.
    static constexpr int MAIN_TAB = 1;
    static constexpr int DAILY_TAB = 2;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void onSetEventProxy() override;
    void onRestorShow() override;
    void willClose(const nlohmann::json& params) override;

    void lightNode(int tab);
    void onMissionChange();
    // The awards of a chest: 1 to 5 the day chests, 6 and 7 the week chests.
    nlohmann::json getAwardInfo(int index) const;
    void onClickDailyMission(bool complete, long long id);
    void onClickMainMission(long long id);
    void enterCampaign(const nlohmann::json& params);
    void openAwardWindow(error err, const nlohmann::json& answer);
    // The text a main mission's description shows.
    std::string missionDesc(long long id) const;

    int currentTab() const { return currentTab_; }
    bool isEnterCampaign() const { return isEnterCampaign_; }
    float progressPercent() const;
    // Matches the whole name exactly; a name that was never added gives false.
    bool isShaking(const std::string& box) const { return shaking_.count(box) > 0; }
    // Both list readers return references to the members, so what the caller sees changes when the
    // window refills its lists, and the reference must not outlive the window. Copy the vector to
    // keep a snapshot.
    const std::vector<long long>& mainList() const { return mainList_; }
    const std::vector<long long>& dailyList() const { return dailyList_; }

private:
    void getMissionInfo();
    void setupBtn();
    void setupLayer();
    void setupLable();
    void resetActive();
    void setupActiveNum();
    void setProgressAction();
    void setActiveBox();
    void checkRedPoint();
    void reloadLists();
    void showActiveBoxEffect(const engine::NodePtr& box, int kind, bool loop);
    void showBoxShake(const std::string& name);
    void setupChest(int index, bool week);
    engine::NodePtr mainCell(long long id);
    engine::NodePtr dailyRow(std::size_t first);
    void fillDailyHalf(const engine::NodePtr& half, long long id);
    void fillAwards(const engine::NodePtr& cell, long long id, bool daily);
    void fillList(engine::ScrollView& list, const std::vector<engine::NodePtr>& cells);

    // Raw pointers that start null; destroying the window doesn't delete what they point to.
    Mission* mission_ = nullptr;
    SelfPlayer* self_ = nullptr;
    std::vector<long long> dayAward_, weekAward_;
    long long dayHuoyue_ = 0, weekHuoyue_ = 0;
    std::vector<long long> mainList_, dailyList_;
    // Has a starting value so that currentTab() gives a valid tab even before one has been picked.
    int currentTab_ = DAILY_TAB;
    // A set, so marking the same box twice leaves one entry and a single erase clears it.
    std::set<std::string> shaking_;
    bool scrolled_ = false;
    float touchStartY_ = 0;
    bool isEnterCampaign_ = false;
    engine::ProgressTimerPtr progress_;
    // A shared pointer that starts empty and, once set, keeps the node alive even if it is taken
    // off its parent.
    engine::NodePtr dayTip_;
};

}  // namespace ozu
