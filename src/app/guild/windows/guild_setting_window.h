#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "engine/nodes/text_field.h"

namespace ozu {

class SelfGuild;

// "guild_setting": the guild's name, emblem, lowest accepted level and admission rule, sent
// together; a new name costs crystals.
class GuildSettingWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 17> REQUIRED_NODES{
        "title",     "level_label", "type_label", "name_label", "icon_label", "confirm_btn",
        "icon_btn",  "name_btn",    "icon_box",   "name_box",   "level_box",  "type_text",
        "type_down", "type_up",     "level_down", "level_up",   "close"};

    using BaseWindow::BaseWindow;
    void onSetEventProxy() override;
    void willOpen(const nlohmann::json& params) override;

    void stepType(int by);
    void stepLevel(int by);
    // A text typed into the level: taken when it is a level in range, else the range alert.
    void typeLevel(const std::string& typed);
    void confirm();

    const std::string& pendingName() const { return name_; }
    long long pendingIcon() const { return icon_; }
    long long pendingLevel() const { return level_; }
    long long pendingType() const { return type_; }

private:
    void showLevel(bool field = true);
    void showType();
    void showEmblem();
    void takeName(const std::string& typed);
    void send(const nlohmann::json& request);
    std::string tr(std::string_view key) const;

    SelfGuild* guild_ = nullptr;
    std::string name_;
    long long icon_ = 0;
    long long level_ = 0;
    long long type_ = 0;
    long long lowest_ = 1;
    long long highest_ = 90;
    engine::TextFieldPtr nameField_, levelField_;
};

}  // namespace ozu
