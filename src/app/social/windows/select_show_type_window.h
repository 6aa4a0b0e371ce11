#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class PersonDisplay;

// "select_show_type": chooses at most two show types for the own card. Params: `all_show_types`,
// every show type id (text key) with the player's value, as the card model's
// getAllShowTypeInfos answers it; `setCallback` gives what runs after the change was taken.
class SelectShowTypeWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 6> REQUIRED_NODES{"title",   "type_list",  "ok_btn",
                                                                    "ok_text", "cancel_btn", "cancel_text"};
    static constexpr std::size_t MOST_SELECTED = 2;
    static constexpr int PER_ROW = 3;
    static constexpr float CELL_WIDTH = 236;
    static constexpr float CELL_HEIGHT = 72;
    static constexpr float ROW_HEIGHT = 88;
    // A touch that moved more than this on either axis is no tap.
    static constexpr float TAP_DISTANCE = 5;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }

    // The cell's text: the type's description followed by its value, a time as a local date.
    static std::string cellText(long long type, long long value, const std::string& description);

    // A tap on the type's cell: selects it (unless two are selected: the limit toast) or drops it.
    void toggle(long long type);
    void confirm();

    const std::vector<long long>& types() const { return types_; }
    const std::vector<long long>& selected() const { return selected_; }
    bool isSelected(long long type) const;

private:
    void fillList();
    engine::NodePtr makeCell(long long type);
    void showFace(long long type);

    PersonDisplay* model_ = nullptr;
    nlohmann::json values_ = nlohmann::json::object();
    std::vector<long long> types_;
    std::vector<long long> selected_;
    UIListViewPtr list_;
    std::function<void()> callback_;
};

}  // namespace ozu
