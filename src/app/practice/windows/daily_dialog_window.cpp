/*
 * Fills one trial's description window. The id from the opening params becomes a trial table id,
 * and that row gives the description, the title picture and the list of items. The length of the
 * description decides how far the top nodes move up and how much taller the frame gets. The items
 * go into a sideways lazy list whose cells are made on request, so its callbacks go on working
 * after the opening code has returned.
 */
#include "app/practice/windows/daily_dialog_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_helpers.h"
#include "app/helpers/installed_pictures.h"
#include "app/pictures/borders.h"
#include "app/practice/practice_rules.h"
#include "app/tables/app_tables.h"
#include "app/tables/side_mode_tables.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"

namespace ozu {
namespace {

constexpr const char* TRIAL_AWARD_LAYOUT = "windows/main_margin/daily_practise/award_item.csb";

}  // namespace

void DailyDialogWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // Callers pass the place number, so id 3 reads row TRIAL_ID_BASE + 3; an id that gives no
    // whole number counts as 0.
    const long long id = TRIAL_ID_BASE + wholeNumber(openParams().value("id", nlohmann::json())).value_or(0);
    const TrialConfigTable* config = hasApp() ? app().tables().trialConfig.get() : nullptr;
    const auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const std::string desc = config ? config->desc(id) : std::string();
    setStringByType(*require<engine::Label>("desc"), desc, wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("per_text"), tr("PERHAPS_ITEMS") + tr("COLON"),
                    wire(fontType::YELLOW_LIGHT));
    if (config) {
        // The picture hangs under fourth_titile, so the shift below carries it up without naming
        // it there.
        engine::SpritePtr text = manager().assets().loadSprite(config->textIcon(id));
        text->setPosition(require("title")->getPosition());
        require("fourth_titile")->addChild(text);
    }
    // A long description takes more lines: the top moves up and the frame grows with it.
    extraLines_ = awardExtraLines(getTextLen(desc));
    // Two extra lines give 2 * 32 = 64 units, used both for the shift and for the frame's height.
    const float grow = LINE * static_cast<float>(extraLines_);
    for (const char* name : {"close", "desc", "fourth_titile"}) {
        engine::NodePtr node = require(name);
        node->setPositionY(node->getPositionY() + grow);
    }
    for (const char* name : {"bg", "margin_left", "margin_right"}) {
        engine::NodePtr node = require(name);
        engine::Size size = node->getContentSize();
        node->setContentSize({size.width, size.height + grow});
    }

    std::vector<long long> items;
    if (config)
        for (double item : config->showItems(id)) items.push_back(static_cast<long long>(item));
    engine::NodePtr area = require("list");
    const engine::Size size = area->getContentSize();
    // The list sits in a narrower node: an area 400 wide leaves 390, starting at x 5.
    auto inset = engine::Node::create();
    inset->setPosition(LIST_INSET, 0);
    inset->setContentSize({size.width - 2 * LIST_INSET, size.height});
    area->addChild(inset);
    // Both callbacks hold their own copy of items, because the local vector ends with this method.
    list_ = makeLazyList(
        inset, UIScrollView::DIRECTION_HORIZONTAL, UIListView::ALIGNMENT_VCENTER,
        [items] { return static_cast<int>(items.size()); },
        [this, items](UIListView& list, int idx) {
            UIListViewItemPtr item = list.dequeueItem();
            if (!item) item = list.newItem();
            // A reused item still holds its earlier cell, which has to go before the new one is
            // added.
            item->removeAllChildren();
            engine::NodePtr cell = manager().assets().loadNodeFromJson(TRIAL_AWARD_LAYOUT);
            if (!cell) cell = engine::Node::create();
            cell->setName("award_" + std::to_string(idx));
            // List indexes start at 1, so idx 1 reads items[0].
            if (hasApp() && idx >= 1 && static_cast<std::size_t>(idx) <= items.size())
                setItemBorder(
                    engine::findNodeByName(cell, "icon") ? engine::findNodeByName(cell, "icon") : cell,
                    items[static_cast<std::size_t>(idx - 1)], installedPictureSources());
            item->addContent(cell);
            item->setItemSize(cell->getContentSize());
            return item;
        });
    list_->setName("award_list");
    list_->reload();
}

void DailyDialogWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

}  // namespace ozu
