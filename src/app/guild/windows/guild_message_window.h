/*
 * Declares the guild message window, whose two entries are filled as the fields lose the keyboard
 * and are read again by send.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/guild/officer_rules.h"
#include "app/ui/base_window.h"
#include "engine/nodes/text_field.h"

namespace ozu {

class SelfGuild;

// "guild_message": the president's mail to every member, a title and a body, each kept within
// its length.
class GuildMessageWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 6> REQUIRED_NODES{"title",    "send_to", "title_box",
                                                                    "body_box", "ok_btn",  "close"};

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

    // Sends the stored entries, so text still being typed counts once take has run for its field.
    void send();
    const officer_rules::Entry& titleEntry() const { return title_; }
    const officer_rules::Entry& bodyEntry() const { return body_; }

private:
    // Overwrites entry with the field's text, cut to the limit, and writes the result back into
    // the field.
    void take(engine::TextField& field, officer_rules::Entry& entry, const char* limitKey, long long fallback,
              const char* alertKey);
    std::string tr(std::string_view key) const;

    // Stays null without an app, and send then stops before making a request.
    SelfGuild* guild_ = nullptr;
    officer_rules::Entry title_, body_;
    engine::TextFieldPtr titleField_, bodyField_;
};

}  // namespace ozu
