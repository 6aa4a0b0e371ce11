#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"

namespace ozu {

// "confirm_rent": the fee of the hire the team window holds and two tip lines naming its owner and
// hero; OK lets the team window start, anything else closes it untouched.
class ConfirmRentWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 6> REQUIRED_NODES{"title",      "cost",       "ok_btn",
                                                                    "cancel_btn", "desc_pos_1", "desc_pos_2"};
    static constexpr float PIECE_SIZE = 24;
    static constexpr float PIECE_GAP = 2;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void confirm();

    // A tip text cut at every "@": "player" and "hero" stand for the two names and stand out.
    struct Piece {
        std::string text;
        bool marked = false;
    };
    static std::vector<Piece> pieces(const std::string& text, const std::string& player,
                                     const std::string& hero);

private:
    void layTip(std::string_view anchor, const std::string& text);

    std::string player_;
    std::string hero_;
};

}  // namespace ozu
