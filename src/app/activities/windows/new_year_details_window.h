#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"

namespace ozu {

class SelfPlayer;

// "new_year_details": the boss of the day's stage of the new-year event, its skills and rules, the
// player's place and score in the stage's ranking with the award it would bring, the day's
// challenges with their purchase, and the fight. Params: the new-year record.
class NewYearDetailsWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 24> REQUIRED_NODES{
        "title",       "boss_node",    "introduce_title", "boss_desc",     "skill_title",     "skill_node",
        "score_label", "score_num",    "rank_label",      "rank_num",      "challenge_label", "challenge_num",
        "buy_btn",     "reward_label", "reward_icon",     "reward_num",    "rule_btn",        "rule_text",
        "rank_btn",    "rank_text",    "exchange_btn",    "exchange_text", "fight_btn",       "fight_text"};
    static constexpr float SKILL_STEP = 95;
    static constexpr float DESC_WIDTH = 390;
    static constexpr float DESC_SIZE = 20;
    static constexpr float FIGURE_HEAD = 260;

    using BaseWindow::BaseWindow;
    void init() override;
    void didOpen(const nlohmann::json& params) override;
    void onRestorShow() override;

    // The taps a player makes.
    void tapFight();
    void tapBuy();
    void tapRank();
    void tapRules();

    int stage() const { return stage_; }
    const nlohmann::json& record() const { return record_; }

private:
    void refresh();
    void buildSkills();
    void toastKey(const char* key);
    SelfPlayer* player() const;

    nlohmann::json record_;
    int stage_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
