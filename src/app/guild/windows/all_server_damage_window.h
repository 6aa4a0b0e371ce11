#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

// "all_server_rank": every server's records of a copy: the guild that cleared its chapter fastest,
// the first to kill the copy's boss, and the highest single damages with their teams.
class AllServerDamageWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 2> REQUIRED_NODES{"title", "list"};
    static constexpr const char* FOLDER = "windows/main_building/guild/guild_campaign/all_server_rank/";
    static constexpr int HERO_SLOTS = 5;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void layout();

    // The blocks in list order, by their layout's name.
    const std::vector<std::string>& blocks() const { return blocks_; }

private:
    engine::NodePtr addBlock(const std::string& layout);

    long long chapter_ = 0;
    long long campaignID_ = 0;
    UIListViewPtr view_;
    std::vector<std::string> blocks_;
};

}  // namespace ozu
