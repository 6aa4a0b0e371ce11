/*
 * Shows a list of gained items with a confirm button that closes the window. willOpen copies the
 * entries into attach_, and the lazy list then pulls its row count and its rows from that copy
 * through callbacks. buildCell turns one entry into a row, using entryItemId to bring named
 * currencies and numeric ids to one kind of id.
 */
#include "app/social/windows/gain_award_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/item_enums.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

// The texts "mana" and "crystal" map to their enum ids; anything else must read as a whole number,
// or the id becomes 0.
std::int64_t GainAwardWindow::entryItemId(const nlohmann::json& entry) {
    const nlohmann::json& item = jsonField(entry, "item");
    if (item == "mana") return wire(ItemEnums::mana);
    if (item == "crystal") return wire(ItemEnums::crystal);
    return wholeNumber(item).value_or(0);
}

void GainAwardWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // An attach that is no array becomes an empty one, so the list has zero rows. It must be
    // stored before reload, since the callbacks read attach_.
    const nlohmann::json& attach = jsonField(params, "attach");
    attach_ = attach.is_array() ? attach : nlohmann::json::array();
    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    setStringByType(*require<engine::Label>("title"), tr("GAIN_AWARD_TITLE"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("confirm_text"), tr("CONFIRM"), wire(fontType::TEXT));
    onRelease(require("confirm"), [this] { manager().closeWindow(this); });
    list_ = makeLazyList(
        require("list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>(attach_.size()); },
        [this](UIListView& list, int idx) { return buildCell(list, idx); });
    list_->setName("gain_list");
    list_->reload();
    addBlockLayerWithNoTouchEvent(engine::Color4B{0, 0, 0, 200});
}

UIListViewItemPtr GainAwardWindow::buildCell(UIListView& list, int idx) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    // Rows count from 1 while the array counts from 0: idx 1 reads attach_[0]. An idx of 0 would
    // wrap to a huge index.
    const nlohmann::json& entry = attach_[static_cast<std::size_t>(idx - 1)];
    engine::NodePtr row = manager().assets().loadNodeFromJson(ROW_LAYOUT);
    row->setName("gain_row_" + std::to_string(idx));
    const std::int64_t id = entryItemId(entry);
    if (engine::NodePtr icon = engine::findNodeByName(row, "icon"))
        setItemBorder(icon, id, installedPictureSources());
    // Stays empty when the id is neither currency and no app exists, so the label then shows only
    // the count, such as "x5".
    std::string name;
    if (id == wire(ItemEnums::mana))
        name = manager().hooks().translate("MANA");
    else if (id == wire(ItemEnums::crystal))
        name = manager().hooks().translate("CRYSTAL");
    else if (hasApp())
        name = app().tables().item->name(id);
    // The label is optional in the layout. An entry with num 50 reads as the name followed by
    // "x50"; an unreadable num shows "x0".
    if (auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(row, "text")))
        setStringByType(*label, name + "x" + std::to_string(readWholeField(entry, "num").value_or(0)),
                        wire(fontType::YELLOW_LIGHT));
    item->addContent(row);
    // The width follows the list's view, while the height is fixed at ROW_HEIGHT whatever the
    // layout's own size.
    item->setItemSize(list.getViewRect().size.width, ROW_HEIGHT);
    return item;
}

}  // namespace ozu
