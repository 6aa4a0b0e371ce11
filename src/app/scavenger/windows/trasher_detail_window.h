#pragma once

#include <array>
#include <string_view>

#include "app/scavenger/models/camp_rules.h"
#include "app/ui/base_window.h"

namespace ozu {

class SelfPlayer;
class Treasure;

// "trasher_detail": one idle location, its kinds one at a time with the cost, the fixed and the
// chance awards, the team; the team choice and the send.
class TrasherDetailWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 19> REQUIRED_NODES{
        "title",     "place_label",  "place_name", "cost_label", "cost_num",   "static_label", "static_icon",
        "estimate",  "proper_label", "chance_row", "team_label", "team_count", "hero_row",     "left_btn",
        "right_btn", "add_btn",      "send_btn",   "send_text",  "close_btn"};

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void onSetEventProxy() override;

    void turn(int by);
    void send();
    long long shownKind() const { return place_.types.empty() ? 0 : place_.types[index_]; }
    long long skilled() const { return skilled_; }

private:
    void drawLayout();
    void drawTeam();
    std::string tr(std::string_view key, bool colon = false) const;

    Treasure* camp_ = nullptr;
    SelfPlayer* self_ = nullptr;
    OpenLocation place_;
    std::size_t index_ = 0;
    long long skilled_ = 0;
};

}  // namespace ozu
