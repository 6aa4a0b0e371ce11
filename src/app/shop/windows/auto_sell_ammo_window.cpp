/*
 * Sells the ammo in the bag for mana. On opening it counts each ammo kind held, adds up the mana
 * and lays out one icon per stack; from then on the window works from that snapshot, so icons,
 * total and request agree. The confirm button sends the snapshot to the server through the player
 * model, and the answer raises a toast and closes the window. Cancelling closes it with nothing
 * sent.
 */
#include "app/shop/windows/auto_sell_ammo_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/number_helpers.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/borders.h"
#include "app/shop/models/shop_coins.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

void setAmmoText(const BaseWindow& window, std::string_view node, const std::string& text, fontType type) {
    setStringByType(*window.require<engine::Label>(node), text, wire(type));
}

}  // namespace

void AutoSellAmmoWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // Until the backpack has loaded there is no bag to count: each count is then 0, held_ stays
    // empty, the total shows as 0 and confirm does nothing.
    Backpack* bag = self && self->backpackLoaded_ ? self->getBackpack() : nullptr;
    const ItemTable& items = *app().tables().item;
    for (long long ammo : AMMO_ITEMS) {
        const long long count = bag ? bag->getItemNumByID(ammo) : 0;
        if (count <= 0) continue;
        held_.push_back({ammo, count});
        // An item with no mana value adds 0 yet stays in held_, so it is still shown and sent.
        // Three at 20 and five at 50 give 60 + 250 = 310.
        total_ += static_cast<long long>(items.mana(ammo).value_or(0)) * count;
    }
    setAmmoText(*this, "title_word", tr("SELL_AMMO"), fontType::TEXT);
    setAmmoText(*this, "sell_tip", tr("WHETHER_SELL"), fontType::BROWN_DESC);
    setAmmoText(*this, "award_text", tr("GET_RESOURCE"), fontType::BROWN_DESC);
    setAmmoText(*this, "cancel_text", tr("CANCEL"), fontType::TEXT);
    setAmmoText(*this, "confirm_text", tr("CONFIRM"), fontType::TEXT);
    setAmmoText(*this, "award_num", getDisplayNumber(static_cast<double>(total_)), fontType::TEXT);

    engine::NodePtr row = require("item_container");
    const engine::Size area = row->getContentSize();
    const double n = static_cast<double>(held_.size());
    for (std::size_t i = 0; i < held_.size(); ++i) {
        engine::NodePtr icon = manager().assets().loadNodeFromJson(ICON_LAYOUT);
        if (!icon) throw ScriptError(std::string("ammo sale: no layout ") + ICON_LAYOUT);
        engine::NodePtr holder = engine::findNodeByName(icon, "img_icon");
        if (!holder || !engine::findNodeByName(icon, "container"))
            throw ScriptError("ammo sale icon: layout lacks container or img_icon");
        icon->setName("ammo_" + std::to_string(i + 1));
        // Anchored by the top right corner, half way up, 88 apart about the middle.
        icon->setAnchorPoint({1, 1});
        // Taken in double, n / 2 keeps the half for an odd count: three stacks sit at -132, -44
        // and 44 from the middle, two at -88 and 0.
        icon->setPosition(area.width / 2 + static_cast<float>(ICON_STEP * (static_cast<double>(i) - n / 2)),
                          area.height / 2);
        ItemBorderParams plain;
        plain.noBorder = true;
        plain.itemNum = static_cast<double>(held_[i].count);
        setItemBorder(holder, held_[i].item, installedPictureSources(), plain);
        row->addChild(icon);
    }
    onRelease(require("confirm"), [this] { confirm(); });
    onRelease(require("cancel"), [this] { manager().closeWindow(this); });
}

void AutoSellAmmoWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

void AutoSellAmmoWindow::confirm() {
    auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // With nothing held no request goes out and the window stays open; cancel closes it.
    if (!self || held_.empty()) return;
    nlohmann::json items = nlohmann::json::array();
    for (const Held& h : held_) items.push_back({{"item_id", h.item}, {"item_num", h.count}});
    // The answer may come after the window is gone, so the callback tests this weak pointer before
    // it touches the captured this.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // Only a sale the server took calls back; a refused one leaves the window open. The loading
    // overlay takes the taps while the sale is on its way.
    self->sellItems({{"items", items}}, [this, alive] {
        if (alive.expired()) return;
        auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
        // The toast names the total worked out at opening; nothing is read from the server's
        // answer.
        ToastWindow::open(manager(), formatText(tr("SELL_NOTICE"), tr("MANA"), total_));
        manager().closeWindow(this);
    });
}

}  // namespace ozu
