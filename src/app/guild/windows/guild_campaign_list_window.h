#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/guild/guild_campaign_texts.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class SelfGuild;

// "guild_campaign_list": one row per guild chapter with its portrait, name and progress, and either
// the time left of its week or the guild coins its clearing earned. A member goes to an open chapter;
// an officer opens the next one, or picks reset or go on "multi_btn".
class GuildCampaignListWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"title", "list", "rule_btn"};
    static constexpr const char* ROW_LAYOUT =
        "windows/main_building/guild/guild_campaign/campaign_list/campaign_item.csb";
    static constexpr float ROW_GAP = 10;
    static constexpr const char* ACTION_LABEL = "······";
    // A touch that moves this far is a scroll of the list, no tap.
    static constexpr float DRAG_DISTANCE = 10;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // What "multi_btn" calls after a reset: the list again from the model, then every row anew.
    void updateGuildCampaignList();
    void layout();

    std::size_t rowCount() const { return rows_.size(); }
    const engine::NodePtr& row(std::size_t i) const { return rows_[i]; }
    // What a row was built to show (tests read it).
    const guild_campaign::ChapterRow& rowLook(std::size_t i) const { return looks_[i]; }

private:
    void buildRow(std::size_t index);
    void go(long long chapter);
    void openChapter(std::size_t index);
    std::string tr(std::string_view key) const;

    SelfGuild* guild_ = nullptr;
    long long job_ = 0;
    nlohmann::json list_ = nlohmann::json::array();
    UIListViewPtr view_;
    std::vector<engine::NodePtr> rows_;
    std::vector<guild_campaign::ChapterRow> looks_;
};

// Going to a guild chapter from the list or from "multi_btn": the player's campaign progress and
// level first, then the guild map load and the map. `done` runs once the map opens.
void goToGuildChapter(WindowManager& windows, SelfGuild& guild, long long chapter,
                      std::function<void()> done = {});

}  // namespace ozu
