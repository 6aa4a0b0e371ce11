#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/ui/base_window.h"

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

private:
    void updateMain();
    void onButton();
    void claim(long long activityId, bool accumulated);
    void reload();
    void initSkillContainer();
    void initNextList();

    nlohmann::json params_;
    bool buttonGone_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
