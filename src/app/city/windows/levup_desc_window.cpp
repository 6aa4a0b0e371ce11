/*
 * Fills a window that explains what levelling up brings: a title, the building's description and a
 * table with a line per level. Everything happens in willOpen, which takes the building type from
 * the parameters and reads the figures from the app's tables. The type affects only the
 * description.
 */
#include "app/city/windows/levup_desc_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/tables/app_tables.h"
#include "app/tables/build_func_table.h"
#include "app/tables/building_farm_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "framework/node_text.h"

namespace ozu {

namespace {

// Does nothing when the row lacks the node or it is no label, unlike the window's own nodes, which
// are fetched with require.
void text(const engine::NodePtr& row, std::string_view name, const std::string& value) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(row, name)))
        setStringByType(*label, value, wire(fontType::TEXT));
}

}  // namespace

void LevupDescWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    // Parameters that are no object, or have no type, give type 0. A type without a description
    // shows an empty text.
    const long long type = params.is_object() ? params.value("type", 0LL) : 0;
    const auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const AppTables& tables = app().tables();
    setStringByType(*require<engine::Label>("title"), tr("LEVUP_RULE"), wire(fontType::TEXT));
    const std::string* desc = tables.buildFunc->desc(type);
    setStringByType(*require<engine::Label>("desc"), desc ? *desc : std::string(),
                    wire(fontType::BROWN_DESC));
    const std::pair<const char*, const char*> heads[] = {{"heading", "BUILDING_LEV_UP_DES"},
                                                         {"lev_head", "LEV"},
                                                         {"food_head", "FOOD_INCOME_PERHOUR"},
                                                         {"limit_head", "SURVIVOR_LIMIT"}};
    for (const auto& [node, key] : heads)
        setStringByType(*require<engine::Label>(node), tr(key), wire(fontType::YELLOW_LIGHT));
    // Every building shows the farm's levels, from 1 to the last one without a gap.
    UIListViewPtr list =
        makeListIn(require("list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT, "rows");
    // The table's first missing level ends the loop: with figures for 1, 2, 3 and 5 three rows
    // appear. If level 1 is missing the list stays empty.
    for (int64_t level = 1; tables.buildingFarm->produce(level); ++level) {
        engine::NodePtr row = app().assets().loadNodeFromJson(ROW_LAYOUT);
        // Stops rather than skips, as every level loads the same layout.
        if (!row) break;
        text(row, "lev", std::to_string(level));
        text(row, "produce", numberText(*tables.buildingFarm->produce(level)));
        // A level with a harvest but no survivor limit still gets its row, with 0 as the limit.
        text(row, "limit", numberText(tables.buildingFarm->survivorLimit(level).value_or(0)));
        addListRow(*list, row);
    }
    list->reload();
}

}  // namespace ozu
