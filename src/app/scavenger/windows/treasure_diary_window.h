#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/scavenger/models/diary_rows.h"
#include "app/ui/base_window.h"

namespace ozu {

// "treasure_diary": the log of the camp's trips, rows built once from the log answer.
class TreasureDiaryWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"title", "list", "close_btn"};

    TreasureDiaryWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    const std::vector<DiaryRow>& rows() const { return rows_; }

private:
    void drawRows();

    std::vector<DiaryRow> rows_;
};

}  // namespace ozu
