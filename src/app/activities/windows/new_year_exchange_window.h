#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"

namespace ozu {

// "new_year_exchange": the new-year event's shop. Each row trades the event item for goods a
// limited number of times; the times used come from the kept record.
class NewYearExchangeWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 7> REQUIRED_NODES{
        "background", "title", "explain", "content_title", "time_title", "time_text", "list_area"};
    static constexpr const char* CELL =
        "windows/main_bottom/activity/new_year_monster/exchange_award/exchange_item.json";
    // The head frame shows as its bare icon.
    static constexpr long long HEAD_FRAME = 80010007;
    static constexpr float CELL_GAP = 10;

    struct Row {
        long long id = 0, paid = 0, need = 0, award = 0, awardNum = 0, gold = 0, limit = 0;
    };
    // A row can be used while times are left and the player holds its price.
    static bool rowEnabled(const Row& row, long long held, long long used);

    using BaseWindow::BaseWindow;
    void init() override;
    void didOpen(const nlohmann::json& params) override;

    const std::vector<Row>& rows() const { return rows_; }
    bool enabled(std::size_t index) const;
    void exchange(long long row);

private:
    void buildCells();
    void refreshCells();
    engine::NodePtr cellOf(long long row) const;

    std::vector<Row> rows_;
    std::vector<engine::NodePtr> cells_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
