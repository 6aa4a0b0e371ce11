#pragma once

#include <vector>

#include "app/heroes/models/attr_entries.h"
#include "app/model/hero.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class BaseWindow;

// The attribute tab of the hero detail window: the role chart and the list of the hero's
// description and attributes by section, rebuilt whenever the hero may have changed.
class HeroAttrTab {
public:
    static constexpr float ROW_HEIGHT = 30;
    static constexpr const char* CHART_LAYOUT = "windows/main_bottom/heros/attr_detail_item.csb";
    static constexpr const char* POINT_PICTURE =
        "windows/main_building/summon/summon_hero/six_attr_point.png";

    explicit HeroAttrTab(BaseWindow& window) : window_(window) {}
    // The panel attributes are the caller's to have recomputed.
    void show(const HeroPtr& hero);
    const std::vector<AttrEntry>& entries() const { return entries_; }
    UIListView* list() const { return list_.get(); }

private:
    void makeChart(const Hero& hero);
    UIListViewItemPtr buildRow(UIListView& list, int index);
    BaseWindow& window_;
    HeroPtr hero_;
    std::vector<AttrEntry> entries_;
    UIListViewPtr list_;
};

}  // namespace ozu
