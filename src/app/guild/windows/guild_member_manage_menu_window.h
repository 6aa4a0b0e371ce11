#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"

namespace ozu {

class SelfGuild;

// "guild_member_manage_menu": what an officer does to one member: a president appoints or
// removes a vice president, hands the presidency over or expels; a vice president only expels
// ordinary members.
class GuildMemberManageMenuWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 9> REQUIRED_NODES{
        "avatar",        "lev",          "name",       "master_btn",     "tick_btn",
        "fu_master_btn", "mastar_words", "tick_words", "fu_mastar_words"};

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

private:
    void appoint();
    void handOver();
    void expel();
    // After an appointment: the list takes the answer; an open home reloads and re-sorts first.
    void afterJobChange(const nlohmann::json& answer);
    std::string tr(std::string_view key) const;
    std::string memberName() const;

    SelfGuild* guild_ = nullptr;
    long long viewerJob_ = 0;
    std::string parent_;
    nlohmann::json member_;
};

}  // namespace ozu
