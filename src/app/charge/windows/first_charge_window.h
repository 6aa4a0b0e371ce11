#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

// "first_charge": the first-recharge reward with its featured hero, then the accumulated-recharge
// reward with the progress towards its amount. Opened with the first store award's record plus
// firstIsAward, firstCanAward and firstTableId of the first charge's record.
class FirstChargeWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 12> REQUIRED_NODES{
        "award_words",       "charge_percent",    "btn",
        "btn_words",         "first_container",   "first_hero_point",
        "first_gift_list_1", "first_gift_list_2", "next_container",
        "next_hero",         "next_gift_list",    "bg"};
    static constexpr float SKILL_GAP = 130;
    static constexpr float SKILL_ICON = 100;

    // What the page shows and what its one button does.
    enum class Action { OPEN_VIP, CLAIM_FIRST, CLAIM_ACCUMULATED };
    struct Page {
        bool firstPage = true;
        std::string buttonKey;
        bool buttonHidden = false;
        Action action = Action::OPEN_VIP;
    };
    static Page pageFor(const nlohmann::json& params, long long accumulatedCharge);

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void onSetEventProxy() override;

    const nlohmann::json& params() const { return params_; }

    // The skill descriptions: a tap on a skill icon shows its bubble until the next touch.
    static constexpr float SKILL_DESC_WIDTH = 400;
    static constexpr float SKILL_DESC_PAD = 24;
    static constexpr float SKILL_DESC_TOP = 710;
    static constexpr float SKILL_DESC_BOTTOM = -13;
    static constexpr float SKILL_DESC_SPARE = 8;
    // How far a bubble spanning `bottom` to `top` on the screen moves to stay inside.
    static float skillDescShift(float bottom, float top);
    void showSkillDesc(int slot);
    void hideSkillDesc();
    int currentSkillDesc() const { return currentSkillDesc_; }

private:
    void updateMain();
    void onButton();
    void claim(long long activityId, bool accumulated);
    void reload();
    void initSkillContainer();
    void initNextList();
    void addSkillDesc(int slot, engine::Vec2 icon);
    UIListViewItemPtr nextGiftCell(UIListView& list, int idx);

    nlohmann::json params_;
    // The second gift's list: its item ids, then the mana entry.
    std::vector<std::int64_t> myItems_;
    std::vector<long long> myCounts_;
    UIListViewPtr nextList_;
    bool buttonGone_ = false;
    int currentSkillDesc_ = 0;
    engine::NodePtr descClose_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
