#pragma once

#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "app/model/event_centre.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

// One condition of a building's next level.
struct LevUpCondition {
    enum class Kind { RESOURCE = 1, BUILDING_LIST = 2, OTHER_LEV = 3 };
    Kind kind = Kind::RESOURCE;
    long long subtype = 0;
    // The amount, or the required level; unused for a queue row.
    long long value = 0;
    bool operator==(const LevUpCondition&) const = default;
};

// What the next level of a building asks for, from its level table and the running upgrades.
struct NextLevel {
    std::vector<LevUpCondition> conditions;
    long long time = 0;
};
NextLevel nextLevelOf(long long type, long long lev, const EventCentre& buildings);

// "building_lev_up": the next level of one building, its conditions (resources, the construction
// queue, other buildings' levels), effects, time and finish-now price, and the upgrade button.
class BuildingLevUpWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 13> REQUIRED_NODES{
        "title",      "condition_list", "right_list",     "lev_text",   "lev_bar",
        "need_time",  "lev_up_now_txt", "lev_up_price",   "lev_up_btn", "lev_up_txt",
        "detail_btn", "effect_title",   "condition_title"};
    static constexpr const char* CONDITION_LAYOUT =
        "windows/main_building/building_common/lev_up/condition_item.json";
    static constexpr const char* EFFECT_LAYOUT =
        "windows/main_building/building_common/lev_up/lev_up_item.json";

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

    const std::vector<LevUpCondition>& conditions() const { return conditions_; }
    // The condition row at the index (from 0), as laid out in the list.
    engine::NodePtr conditionRow(std::size_t index) const;
    long long type() const { return type_; }
    void refreshConditions();

private:
    void layout();
    void fillCondition(const engine::NodePtr& row, const LevUpCondition& c, int index);
    void finishNow(long long building);
    void tick();

    long long type_ = 0;
    EventCentre* buildings_ = nullptr;
    std::vector<LevUpCondition> conditions_;
    std::vector<std::string> effects_;
    // Rows of the construction queue by row index, for the count-down.
    std::map<int, long long> queueRows_;
    // Bouncing lists over the layout's areas of the same names.
    UIListViewPtr conditionList_, effectList_;
};

}  // namespace ozu
