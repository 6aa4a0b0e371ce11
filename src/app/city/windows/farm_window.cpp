/*
 * Supplies the farm's share of the common building window: its building type, the names of its
 * upgrade nodes, its texts and its buttons. layout() writes the description and rebuilds a fixed
 * list of food figures, while layoutCommon() sets the captions and wires two buttons that open the
 * "levup_desc" and "distribute" windows. Texts and figures come from the app's tables, and each
 * use has a fallback for running without an app.
 */
#include "app/city/windows/farm_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/core/font_type.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/build_func_table.h"
#include "app/tables/building_farm_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/list_view.h"
#include "framework/node_text.h"

namespace ozu {

namespace {

// The names are matched by position, not by label, so their order must follow the fields of
// UpgradeControlNodes. Swapping two would still compile and drive the wrong nodes.
UpgradeControlNodes farmNodes() {
    return {"top_bar_text",   "top_bar",      "speed_btn", "speed_words",    "cancel_btn",
            "building_words", "build_bar_bg", "build_bar", "build_bar_text", false};
}

// Gives null when the node is missing or is no label, and the callers then skip the text. The
// pointer doesn't own the label: it is good only as long as the row's tree holds the node.
engine::Label* farmRowLabel(const engine::NodePtr& row, std::string_view name) {
    return dynamic_cast<engine::Label*>(engine::findNodeByName(row, name).get());
}

}  // namespace

FarmWindow::FarmWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
    : NormalBuildingWindow(manager, std::move(name), std::move(params), wire(BuildingType::FARM),
                           farmNodes()) {}

void FarmWindow::willOpen(const nlohmann::json& params) {
    NormalBuildingWindow::willOpen(params);
    // The answer only goes to the log.
    if (buildings_) buildings_->getBuildingInfo({{"type", type_}});
}

void FarmWindow::layout() {
    // Without an app or a description for this type, the label keeps the text it has from the
    // layout.
    if (const std::string* desc = hasApp() ? app().tables().buildFunc->desc(type_) : nullptr)
        setStringByType(*require<engine::Label>("desc_text"), *desc, wire(fontType::BROWN_DESC));
    auto list = require<engine::ListView>("food_list");
    // Four rows that always fit: the list does not scroll.
    list->setDirection(engine::ScrollView::Direction::NONE);
    // Clears the rows of an earlier pass; otherwise a second layout would append four more.
    list->removeAllItems();
    // A table without level 1 shows 0 here.
    const std::string firstLevel =
        hasApp() ? numberText(app().tables().buildingFarm->produce(1).value_or(0)) : std::string("0");
    // Level 1's harvest whatever the farm's level; the other three figures are fixed.
    const std::string fixed = "9999";
    const std::pair<const char*, std::string> rows[] = {{"FOOD_OUTCOME_PERHOUR", firstLevel},
                                                        {"SURVIVOR_USEFOOD_PERHOUR", fixed},
                                                        {"REFUGE_FOOD_AMOUNT", fixed},
                                                        {"REFUGE_FOOD_OUTCOME_PERHOUR", fixed}};
    for (const auto& [key, value] : rows) {
        engine::NodePtr holder = engine::Node::create();
        engine::NodePtr row = hasApp() ? app().assets().loadNodeFromJson(ROW_LAYOUT) : nullptr;
        if (row) {
            // The holder is 20 taller than the row, which leaves a gap between neighbours: a row
            // 60 high takes up 80.
            holder->setContentSize({list->getContentSize().width, row->getContentSize().height + 20});
            row->setPosition({0, 0});
            holder->addChild(row);
            if (engine::Label* title = farmRowLabel(row, "row_title"))
                setStringByType(*title, tr(key) + tr("COLON"), wire(fontType::BROWN_DESC));
            if (engine::Label* v = farmRowLabel(row, "row_value"))
                setStringByType(*v, value, wire(fontType::TEXT));
        }
        // Added even when the row's layout failed to load, so the list still gets an item for each
        // figure, though an empty one.
        list->pushBackCustomItem(holder);
    }
}

void FarmWindow::layoutCommon() {
    setStringByType(*require<engine::Label>("title"), tr("FARM_TITLE"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("harvest_words"), tr("HARVEST"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("distribute_words"), tr("DISTRIBUTE"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("cancel_words"), tr("CANCEL"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("building_words"), tr("BUILDING"), wire(fontType::TEXT));
    onRelease(require("detail_btn"), [this] {
        manager().hooks().playButtonSound();
        // The type travels along because the opened window uses it to look up the building's
        // description.
        manager().openWindow("levup_desc", {{"type", type_}});
    });
    onRelease(require("distribute_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().openWindow("distribute", {{"type", type_}});
    });
}

}  // namespace ozu
