#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class SelfPlayer;

// One option of a select box: its item, what the gift gives, and a button to choose it.
class SelectItemCell {
public:
    static constexpr const char* LAYOUT = "windows/main_bottom/backpack/select_item_cell.csb";
    static constexpr float ATTR_FONT = 20;

    // The cell's node, sized to its background.
    static engine::NodePtr create();
    // Fills the cell for option `id` (from 1).
    static void setInfo(const engine::NodePtr& cell, std::int64_t itemID, std::int64_t giftID, int id);
};

// "backpack_item_select": the options of a select box; choosing one opens `select_num` boxes.
class BackpackItemSelect : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 2> REQUIRED_NODES{"title", "list_area"};
    static constexpr float DRAG_DISTANCE = 10;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // The confirm button of option `id` (from 1).
    void choose(int id);
    const std::vector<std::int64_t>& gifts() const { return gifts_; }
    long long selectNum() const { return selectNum_; }
    bool isChoosing() const { return choosing_; }
    // The scrolling list, made when there are three options or more.
    const UIListViewPtr& list() const { return list_; }

private:
    engine::NodePtr makeCell(int id);

    SelfPlayer* self_ = nullptr;
    std::int64_t itemID_ = 0;
    long long selectNum_ = 1;
    std::vector<std::int64_t> gifts_, chooseItems_;
    DragMark drag_{DRAG_DISTANCE};
    UIListViewPtr list_;
    bool choosing_ = false;
};

}  // namespace ozu
