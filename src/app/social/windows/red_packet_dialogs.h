#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"
#include "engine/nodes/text_field.h"

namespace ozu {

class RedEnvelope;

// "grab_red_packet": a closed packet to tap open; after the opening it tells what it gave.
class GrabRedPacketWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 8> REQUIRED_NODES{
        "background", "content", "name", "detail", "packet_btn", "result", "result_tap", "empty_note"};
    static constexpr const char* OPENING = "skeletons/common/hongbao";
    static constexpr float OPENING_SECONDS = 1.4f;
    static constexpr float OPENING_BELOW_MIDDLE = 25;

    using BaseWindow::BaseWindow;
    void init() override;
    void didOpen(const nlohmann::json& params) override;

    // The state the window has reached: waiting for the tap, grabbing, opening, showing the result.
    enum class Stage { WAITING, GRABBING, OPENING, RESULT };
    Stage stage() const { return stage_; }

private:
    void grab();
    void showResult(const nlohmann::json& answer);
    void close();

    RedEnvelope* model_ = nullptr;
    nlohmann::json packet_;
    Stage stage_ = Stage::WAITING;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// "red_packet_dialog": the wish dialog (type 1: how many packets of a kind and a wish) and the
// thanks dialog (type 2: a thanks message to a packet's sender).
class RedPacketDialogWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 10> REQUIRED_NODES{
        "background", "title_place", "input_area", "input_text", "count_node",
        "minus_btn",  "plus_btn",    "max_btn",    "send_btn",   "send_text"};
    static constexpr std::size_t WISH_MOST = 12;
    static constexpr std::size_t THANKS_MOST = 24;
    static constexpr float TITLE_SIZE = 20;
    static constexpr float THANKS_EXTRA_HEIGHT = 50;

    using BaseWindow::BaseWindow;
    void init() override;
    void didOpen(const nlohmann::json& params) override;

    bool isWish() const { return wish_; }
    long long count() const { return count_; }
    // The text the input line shows (what a send sends).
    std::string inputText() const;
    // The editing's end: the text is taken when within the limit, else dropped with the alert.
    void endEditing(const std::string& text);
    void changeCount(long long to);

private:
    void drawCount();
    void showPlaceholderIfEmpty();
    void send();
    std::size_t limit() const { return wish_ ? WISH_MOST : THANKS_MOST; }
    std::string placeholder() const;

    RedEnvelope* model_ = nullptr;
    bool wish_ = true;
    long long kind_ = 0;
    long long maxNum_ = 1;
    long long count_ = 1;
    nlohmann::json packet_;
    engine::TextFieldPtr field_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// "red_packet_record": who got how much of one packet, with their thanks.
class RedPacketRecordWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 6> REQUIRED_NODES{
        "background", "avatar", "title_place", "wish", "lucky_place", "list"};
    static constexpr const char* ROW_LAYOUT = "windows/red_packet/red_packet_record/receiver_record_item.csb";
    static constexpr float AVATAR_SCALE = 0.8f;

    // The first record with the largest share; nothing for an empty list.
    static std::optional<std::size_t> luckiest(const nlohmann::json& players);

    using BaseWindow::BaseWindow;
    void init() override;
    void didOpen(const nlohmann::json& params) override;

    std::size_t rowCount() const { return players_.size(); }

private:
    engine::NodePtr buildRow(const nlohmann::json& record, bool lucky);

    nlohmann::json packet_;
    nlohmann::json players_ = nlohmann::json::array();
    UIListViewPtr list_;
};

}  // namespace ozu
