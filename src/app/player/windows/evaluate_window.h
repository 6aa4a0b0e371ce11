#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "evaluate": asks the player to rate the game. A good answer opens the store page, a complaint
// the game-master chat; either is reported, and the server may thank the player with an award.
class EvaluateWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 9> REQUIRED_NODES{
        "title",    "desc",      "complain_btn", "complain_text", "cancel_text",
        "good_btn", "good_text", "close",        "background"};
    static constexpr float DESC_WIDTH = 475;
    static constexpr float DESC_FONT = 20;
    static constexpr int GOOD = 1;
    static constexpr int COMPLAINT = 2;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // One of the two answers; a second tap waits for the first answer.
    void answer(int commentType);
    bool isRequesting() const { return requesting_; }

private:
    void answered(int commentType);

    bool requesting_ = false;
};

}  // namespace ozu
