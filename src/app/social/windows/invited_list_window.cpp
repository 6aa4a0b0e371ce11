/*
 * Lists the invited friends handed over in the opening parameters, one row per record. willOpen
 * copies the friendList array into friends_, and didOpen then creates the lazy list over it and
 * reloads at once, since no request is needed. buildCell turns a record into a row, with absent
 * fields becoming empty texts or zeros so that an incomplete record still gets its row.
 */
#include "app/social/windows/invited_list_window.h"

#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/pictures/hero_cards.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

// Does nothing if the layout has no label of that name.
void invitedLabel(const engine::NodePtr& root, const char* name, const std::string& text, fontType type) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name)))
        setStringByType(*label, text, wire(type));
}

// Accepts a field sent either as text or as a number: "12" and 12 both give "12". A missing field,
// or a value that is neither text nor a whole number, gives an empty string.
std::string invitedText(const nlohmann::json& record, const char* key) {
    const nlohmann::json& v = jsonField(record, key);
    if (v.is_string()) return v.get<std::string>();
    if (std::optional<long long> n = wholeNumber(v)) return std::to_string(*n);
    return std::string();
}

}  // namespace

void InvitedListWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& list = jsonField(params, "friendList");
    // Anything but an array counts as no friends, which keeps the size and index reads below valid
    // and yields an empty list.
    friends_ = list.is_array() ? list : nlohmann::json::array();
}

void InvitedListWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
    invitedLabel(contentView(), "top_text", manager().hooks().translate("INVITED_FRIENDS"), fontType::TEXT);
    // Both callbacks read friends_ when they are called, so it must be filled before the reload
    // that follows.
    list_ = makeLazyList(
        require("list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>(friends_.size()); },
        [this](UIListView& list, int idx) { return buildCell(list, idx); });
    list_->setName("invited_rows");
    list_->reload();
}

UIListViewItemPtr InvitedListWindow::buildCell(UIListView& list, int idx) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    // Rows count from 1, so idx 1 is friends_[0]. A reference is enough, as nothing built here
    // keeps the record.
    const nlohmann::json& record = friends_[static_cast<std::size_t>(idx - 1)];
    // The row is loaded anew even when the item around it is a reused one, so no text of an
    // earlier record can remain in it.
    engine::NodePtr row = manager().assets().loadNodeFromJson(ROW_LAYOUT);
    row->setName("invited_" + std::to_string(idx));
    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    invitedLabel(row, "name", invitedText(record, "player_name"), fontType::BROWN_DESC);
    invitedLabel(row, "level", invitedText(record, "lev"), fontType::TEXT);
    invitedLabel(row, "charged", tr("ALREADY_CHARGE"), fontType::BROWN_DESC);
    invitedLabel(row, "charged_num", invitedText(record, "charge"), fontType::TEXT);
    // Set directly rather than through invitedLabel, so this label keeps the style its layout
    // gives it.
    if (auto vip = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(row, "vip_level")))
        vip->setString(invitedText(record, "vip"));
    invitedLabel(row, "area", tr("AREA") + ":", fontType::BROWN_DESC);
    // The region number is put into the translated pattern; a record without one is shown with 0.
    invitedLabel(row, "area_num", formatText(tr("REGION_QU_1"), readWholeField(record, "region").value_or(0)),
                 fontType::TEXT);
    invitedLabel(row, "area_name", invitedText(record, "region_name"), fontType::TEXT);
    if (engine::NodePtr icon = engine::findNodeByName(row, "player_icon"))
        setPlayerAvatar(readWholeField(record, "avatar_id"), readWholeField(record, "avatar_frame_id"),
                        AVATAR_SCALE, icon, installedPictureSources());
    engine::NodePtr background = engine::findNodeByName(row, "background");
    // Item height is that of the background plus a gap of 10, so the fallback size makes a row of
    // 600 by 110.
    const engine::Size size = background ? background->getContentSize() : engine::Size{600, 100};
    item->addContent(row);
    item->setItemSize(size.width, size.height + 10);
    return item;
}

}  // namespace ozu
