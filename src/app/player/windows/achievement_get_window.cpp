/*
 * Shows the achievements a player has just reached, one cell for each id in the opening
 * parameters. willOpen first reduces the ids to a checked list in ids_, then builds the cells from
 * it, taking texts and targets from the achievement table and the stage from the Achievement
 * model. Without an app, table or model the window still opens, with less in its cells.
 */
#include "app/player/windows/achievement_get_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/model/achievement.h"
#include "app/model/model_manager.h"
#include "app/player/windows/achievement_window.h"
#include "app/tables/achievement_table.h"
#include "app/tables/app_tables.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/scroll_view.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

// A missing root, a missing node or a node that is no label is passed over silently, which lets a
// bare fallback cell go through the same code.
void setCellLabel(const engine::NodePtr& root, std::string_view name, const std::string& text,
                  fontType type) {
    if (auto label =
            std::dynamic_pointer_cast<engine::Label>(root ? engine::findNodeByName(root, name) : nullptr))
        setStringByType(*label, text, wire(type));
}

}  // namespace

void AchievementGetWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setStringByType(*require<engine::Label>("title_text"), tr("ACHIEVEMENT_GET_TITLE"),
                    wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("confirm_text"), tr("OK"), wire(fontType::WHITE_BUTTON));
    onRelease(require("confirm_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().closeWindow(this);
    });
    const AchievementTable* table = hasApp() ? app().tables().achievement.get() : nullptr;
    // Parameters that are no object give a null value, which fails the array test below and leaves
    // the list empty.
    const nlohmann::json given =
        params.is_object() ? params.value("ids", nlohmann::json::array()) : nlohmann::json();
    ids_.clear();
    if (given.is_array()) {
        for (const nlohmann::json& v : given) {
            const std::optional<long long> id = wholeNumber(v);
            // Drops values that are no whole number, ids the table does not know and repeats.
            // Without a table the second test is skipped, so given 7, 7, "x" the result is just 7.
            if (!id || (table && !table->has(*id)) || std::find(ids_.begin(), ids_.end(), *id) != ids_.end())
                continue;
            ids_.push_back(*id);
        }
    }
    auto* achievements = hasApp() ? app().models().load<Achievement>(ModelType::ACHIEVEMENT) : nullptr;
    auto list = require<engine::ScrollView>("list");
    list->getInnerContainer()->removeAllChildren();
    const engine::Size view = list->getContentSize();
    // At least as high as the view, so a short list hangs from the top: with a view of 300, two
    // cells sit at 216 and 132. Five cells need 420 and run from 336 down to 0.
    const float height = std::max(view.height, static_cast<float>(ids_.size()) * CELL_HEIGHT);
    list->setInnerContainerSize({view.width, height});
    for (std::size_t k = 0; k < ids_.size(); ++k) {
        const long long id = ids_[k];
        engine::NodePtr cell = hasApp() ? app().assets().loadNodeFromJson(CELL) : nullptr;
        // An empty node keeps the achievement's place in the list when the layout cannot be
        // loaded.
        if (!cell) cell = engine::Node::create();
        cell->setName("achievement_" + std::to_string(id));
        // The stage reached: the latest one the model knows of, the first when it has no record.
        const long long stage =
            std::max<long long>(achievements ? achievements->getLatestIndexById(id).value_or(1) : 1, 1);
        std::string desc;
        if (table && !table->targets(id).empty()) {
            const std::vector<double>& targets = table->targets(id);
            // Stages count from 1 and targets from 0, and a stage past the end takes the last
            // target: stage 5 with three targets reads index 2.
            const auto at = static_cast<std::size_t>(
                std::min<long long>(stage, static_cast<long long>(targets.size())) - 1);
            desc = formatText(tr(table->desc(id)), static_cast<long long>(targets[at]));
        }
        setCellLabel(cell, "name", table ? tr(table->name(id)) : std::string(), fontType::YELLOW_LIGHT);
        setCellLabel(cell, "desc", desc, fontType::BROWN_DESC);
        if (engine::NodePtr icon = engine::findNodeByName(cell, "icon"); icon && hasApp()) {
            if (auto picture = app().assets().loadSprite(AchievementWindow::iconPicture(id))) {
                picture->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
                icon->addChild(picture);
            }
        }
        cell->setPosition(0, height - CELL_HEIGHT * static_cast<float>(k + 1));
        list->addItem(cell);
    }
    list->jumpToTop();
}

void AchievementGetWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

}  // namespace ozu
