#pragma once

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class Mailbox;

// "mail_award": one mail in full, with its sender, deadline and text, whose "<u>" pieces are
// links; an award mail shows its attachments and the button that receives them, a message mail
// an OK that marks it read. A refused read or take leaves the window as it was.
class MailAwardWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 16> REQUIRED_NODES{
        "get_award_btn", "get_award_txt", "go_btn",    "go_text",    "sender_txt", "sender_name",
        "content_txt",   "time_txt",      "time_text", "title_text", "content_bg", "desc_list",
        "half_bg",       "list",          "close",     "background"};
    static constexpr float FONT_SIZE = 20;
    static constexpr float BLOCK_GAP = 5;
    static constexpr float CELL_WIDTH = 120;
    static constexpr float ICON_SIZE = 100;
    static constexpr float CELL_SCALE = 0.8f;
    // The room of the attachment row the text of a message mail takes.
    static constexpr float MSG_EXTRA_HEIGHT = 100;
    static constexpr std::size_t FIXED_ROW_MOST = 5;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // The text's blocks, top to bottom (tests read them).
    const std::vector<engine::NodePtr>& textBlocks() const { return blocks_; }
    bool rowScrolls() const { return rowScrolls_; }

private:
    void buildText(const std::string& content, float width);
    void buildAttachments();
    void tapOk();
    void tapReceive();
    std::string tr(std::string_view key) const;

    Mailbox* mailbox_ = nullptr;
    nlohmann::json params_;
    nlohmann::json attach_ = nlohmann::json::array();
    std::vector<engine::NodePtr> blocks_;
    UIListViewPtr textList_, rowList_;
    bool rowScrolls_ = false;
    bool busy_ = false;
};

}  // namespace ozu
