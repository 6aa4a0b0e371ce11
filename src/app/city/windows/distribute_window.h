#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class EventCentre;
class SelfPlayer;

// "distribute": the city's survivors spread over the buildings that take them, row by row, with a
// quick distribution and a confirmation when some are left over.
class DistributeWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 7> REQUIRED_NODES{
        "people_num_text", "people_total_text", "list", "now_btn", "now_txt", "confirm_btn", "confirm_txt"};
    static constexpr const char* ROW_LAYOUT =
        "windows/main_building/building_common/distribute/distribute_item.json";
    static constexpr const char* INPUT_PICTURE = "windows/main_bottom/chat_window/input_contain.png";
    // A row takes at most this many, the farm what its level allows.
    static constexpr long long MAX_INIT_NUM = 10;

    struct Row {
        long long buildingType = 0;
        long long num = 0;
    };

    DistributeWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    const std::vector<Row>& rows() const { return rows_; }
    long long sentTotal() const { return sent_; }
    long long survivors() const;
    long long capOf(const Row& row) const;

    void quickDistribute();
    void confirm();
    void stepRow(std::size_t index, int direction);
    // The edit box's return: the typed text for a row.
    void typeRow(std::size_t index, const std::string& text);

private:
    void drawRow(std::size_t index);
    void drawHeader();
    void send();
    void attachStepper(const engine::NodePtr& button, std::size_t index, int direction);
    // The laid-out row at the index, or nothing.
    engine::NodePtr rowNode(std::size_t index) const;

    EventCentre* buildings_ = nullptr;
    SelfPlayer* self_ = nullptr;
    std::vector<Row> rows_;
    // A bouncing list over the layout's area "list".
    UIListViewPtr list_;
    long long sent_ = 0;
    int ticks_ = 0;
    bool stepped_ = false;
};

}  // namespace ozu
