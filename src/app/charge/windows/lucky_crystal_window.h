#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/charge/models/light_run.h"
#include "app/core/enums/activities.h"
#include "app/ui/base_window.h"
#include "framework/ui_scroll_view.h"

namespace ozu {

class ActivityGoldIndianaTable;

// A lucky crystal ring: fourteen prize cells on a ring, one or five draws for crystals, a light
// that runs to the cells the server drew, the lucky value, the draw count with its six boxes, and
// the clock to the activity's end. Opened with the activity's record. The two rings differ only
// in their activity, prize table and messages.
class LuckyCrystalWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 15> REQUIRED_NODES{"once_btn",
                                                                     "five_btn",
                                                                     "rule_btn",
                                                                     "cur_value",
                                                                     "coin_progress",
                                                                     "week_total",
                                                                     "over_node",
                                                                     "day",
                                                                     "time",
                                                                     "activity_over_text",
                                                                     "extra_list",
                                                                     "inner_container",
                                                                     "award_list_container",
                                                                     "award_list",
                                                                     "touch_layer"};
    static constexpr int CELLS = light_run::CELLS;
    static constexpr int MAX_LUCKY = 200;
    static constexpr long long PRICE_ROW = 9;
    static constexpr double FIVE_CLEANUP = 1.2;
    // A touch on the box list that has moved this far vertically is a drag, not a tap.
    static constexpr float BOX_DRAG = 5;
    static constexpr const char* AWARD_ITEM_LAYOUT = "windows/common/award/item.csb";
    static constexpr float AWARD_ITEM_SIDE = 85;
    static constexpr float AWARD_ITEM_ICON = 66;
    static bool isBoxDrag(engine::Vec2 start, engine::Vec2 now);
    // What a box holds: its gift's items, then always the gift's crystals.
    static nlohmann::json boxAwards(int box);

    struct Ring {
        Activities activity;
        int drawMid, awardMid;
        bool second;
    };

    // The state of box i: 1 locked, 2 ready, 3 open.
    static int boxState(long long threshold, long long summonTimes, long long claimed, bool over);
    // The clock's text of the time left: whole days, and the rest as hh:mm:ss.
    static std::string clockText(long long left, long long* days);

    LuckyCrystalWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);
    void init() override;
    void willOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    // For tests and the scripted runs.
    const nlohmann::json& record() const { return *record_; }
    bool running() const { return running_; }
    int awardListIndex() const { return awardListIndex_; }
    int delivered() const { return delivered_; }
    const nlohmann::json& reply() const { return reply_; }
    bool activityOver() const { return activityOver_; }
    void draw(bool five);
    void claimBox(int box);
    bool boxDragging() const { return boxDrag_; }
    // The bouncing box list, whose content holds the boxes; a box by its number, 1 to 6.
    const UIScrollViewPtr& boxList() const { return boxList_; }
    engine::NodePtr boxNode(int box) const;
    void skip();
    // A draw's answer as it came: the run starts.
    void onDrawReply(const nlohmann::json& reply, bool five);

protected:
    virtual Ring ring() const;

private:
    const ActivityGoldIndianaTable* cells() const;
    void setupAwardItem();
    void setupExtraList();
    void installBoxTouch(const engine::NodePtr& box, int id);
    void scrollListener(const ScrollEvent& e);
    void showBoxTip(const engine::NodePtr& box, int id);
    void removeBoxTip();
    void setupLabel();
    void updateLabel();
    void updateBoxState();
    void updateLeftTime();
    void step(std::size_t index);
    void endRun();
    void deliver(int award);
    void addAwardItem(const nlohmann::json& award);
    void addAwardToBag(const nlohmann::json& awards);
    void light(int cell);
    void clearAwardList();
    long long price(bool five) const;

    std::shared_ptr<nlohmann::json> record_ = std::make_shared<nlohmann::json>();
    nlohmann::json reply_;
    bool activityOver_ = false;
    bool boxDrag_ = false;
    engine::Vec2 boxTouchStart_;
    UIScrollViewPtr boxList_;
    bool fiveDraw_ = false;
    bool running_ = false;
    int awardListIndex_ = 1;
    int delivered_ = 0;
    light_run::Run run_;
    std::vector<light_run::Stop> stops_;
    std::array<bool, 3> warned_{false, false, false};
    engine::NodePtr runner_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// "lucky_crystal_2": the second ring.
class LuckyCrystalTwoWindow : public LuckyCrystalWindow {
public:
    using LuckyCrystalWindow::LuckyCrystalWindow;

protected:
    Ring ring() const override;
};

}  // namespace ozu
