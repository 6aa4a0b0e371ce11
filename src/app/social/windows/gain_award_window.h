#pragma once

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

// "gain_award": what the player has gained, one row per entry of `attach` ({item, num}), under a
// title, with one button that closes it.
class GainAwardWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 4> REQUIRED_NODES{"title", "list", "confirm",
                                                                    "confirm_text"};
    static constexpr const char* ROW_LAYOUT = "windows/others/gain_award/one_award_item.csb";
    static constexpr float ROW_HEIGHT = 96;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

    // A row's item id and text ("name" "x" num).
    static std::int64_t entryItemId(const nlohmann::json& entry);

private:
    UIListViewItemPtr buildCell(UIListView& list, int idx);

    nlohmann::json attach_ = nlohmann::json::array();
    UIListViewPtr list_;
};

}  // namespace ozu
