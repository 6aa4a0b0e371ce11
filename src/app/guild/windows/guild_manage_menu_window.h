#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"

namespace ozu {

class SelfGuild;

// "guild_manage_menu": the officers' menu of the guild home: the join applications, the member
// management, the notice, the settings, the guild mail and dissolving the guild.
class GuildManageMenuWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 7> REQUIRED_NODES{
        "quest_btn", "manage_btn", "message_btn", "setting_btn", "email_btn", "dissolute_btn", "close"};

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    void dissolve();

private:
    void openAfterSelfGuild(const char* window);
    std::string tr(std::string_view key) const;

    SelfGuild* guild_ = nullptr;
};

}  // namespace ozu
