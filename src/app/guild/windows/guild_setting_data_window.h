/*
 * Declares the window that edits the guild's notice and keeps the pending text apart from the
 * model until it is sent.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "engine/nodes/text_field.h"

namespace ozu {

class SelfGuild;

// "guild_setting_data": the guild's notice, within its bounds.
class GuildSettingDataWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 4> REQUIRED_NODES{"title", "des_box", "ok_btn", "close"};

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

    // Keeps typed as the pending notice if it fits; otherwise the former one stays and returns to
    // the field.
    void takeNotice(const std::string& typed);
    void send();
    const std::string& pendingNotice() const { return notice_; }

private:
    std::string tr(std::string_view key) const;

    // Null without an app; the window then starts from the default notice and send makes no
    // request.
    SelfGuild* guild_ = nullptr;
    std::string notice_;
    engine::TextFieldPtr field_;
};

}  // namespace ozu
