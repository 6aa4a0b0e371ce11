#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

class ArenaRewardTable;

// "exer_rule_desc": the arena's rules and rewards on one scrolling page: the reward band of the
// player's rank and its daily reward, the best rank, the rule texts and the rewards of ranks 1 to 6.
class ExerRuleWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 6> REQUIRED_NODES{
        "title", "rule_area", "best_section", "best_caption", "best_rank_node", "close"};
    static constexpr const char* REWARD_ITEM = "windows/main_margin/peak/rule/rule_reward_item.json";
    static constexpr float TEXT_SIZE = 22;
    static constexpr float TEXT_WIDTH = 730;
    static constexpr float HEADING_WIDTH = 780;
    static constexpr float INDENT = 26;
    static constexpr float MORE_INDENT = 50;
    static constexpr float REWARD_DROP = 15;
    static constexpr float REWARD_INDENT = 100;
    static constexpr float ROW_STEP = 60;
    static constexpr int DETAIL_ROWS = 6;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // The rank section's text for a rank: its band's bounds, or the rank alone for a band of one.
    static std::string rankText(const ArenaRewardTable& table, long long rank,
                                const std::function<std::string(std::string_view)>& translate);
    // The heading of a detail row: its band's ranks.
    static std::string rowHeading(const ArenaRewardTable& table, std::int64_t row,
                                  const std::function<std::string(std::string_view)>& translate);

private:
    engine::NodePtr rankSection(long long rank);
    engine::NodePtr rewardRow(std::int64_t row, bool heading);
    engine::NodePtr details();
    engine::NodePtr textBlock(const std::string& text, float indent, int fontType, float width);
};

}  // namespace ozu
