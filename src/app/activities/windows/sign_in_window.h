#pragma once

#include <array>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/activities/nodes/sign_in_item.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

// "sign_in": the month's awards as a calendar of day cells, five to a row. The player signs in
// once a day for the next cell's award; a day with a VIP mark allows a second sign-in to a player
// of that VIP level.
class SignInWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 9> REQUIRED_NODES{
        "title", "close", "list", "get_btn", "btn_words", "des_1", "des_2", "hero", "bg"};
    static constexpr int COL_NUM = 5;
    static constexpr float ITEM_HEIHGT = 136;
    static constexpr float ROW_WIDTH = 700;
    static constexpr float CELL_SPACING = 140;
    static constexpr float PRESSED_SCALE = 0.9f;

    using BaseWindow::BaseWindow;

    void init() override;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    // A day's cell state from the month's sign-in count and today's state; whether its arrow shows.
    struct CellState {
        int bgType = SignInItem::LATER;
        bool arrow = false;
    };
    static CellState cellState(long long day, long long signTimes, long long isSigned);
    // How many rows the list moves up to bring the current one into view.
    static double scrollRows(long long signTimes, long long days);
    // The month's period after its label: "6.1~6.30".
    static std::string periodText(long long month, long long days);

    // The cell of a day, when its row is loaded.
    SignInItemPtr cellOf(long long day) const;
    const UIListViewPtr& list() const { return list_; }
    const nlohmann::json& lastAward() const { return lastAward_; }

    // Taps, as the cells and the sign button take them.
    void onCellReleased(long long day);
    void checkItemTouch(long long day);

private:
    void layout();
    UIListViewItemPtr rowCell(UIListView& list, int row);
    void scrollToNow();
    void sign(bool fromButton);
    // The claim button and its caption, a sibling in the layout, go together.
    void hideGetButton();
    void showSignInRes(const nlohmann::json& reply);
    long long dayCount() const;

    UIListViewPtr list_;
    nlohmann::json lastAward_;
    bool dragged_ = false;
    float dragStart_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
