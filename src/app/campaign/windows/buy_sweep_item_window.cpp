/*
 * Asks the player to trade crystals for the sweep tickets they lack, then starts the sweep.
 * willOpen takes the shortage and the sweep count from the open parameters, fills the labels and
 * icons and wires the buttons; confirm later works from those two stored numbers. It deducts no
 * crystals itself: when the balance suffices, it passes the sweep count to the map detail window
 * and closes.
 */
#include "app/campaign/windows/buy_sweep_item_window.h"

#include "app/app_context.h"
#include "app/campaign/windows/map_detail_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/currency_type.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/borders.h"
#include "app/pictures/hero_cards.h"
#include "app/ui/alert_window.h"
#include "app/ui/picture_sources.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace ozu {

void BuySweepItemWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    // The parameters must be a JSON object, since value() throws on other types. A number that
    // cannot be read becomes 0.
    lack_ = wholeNumber(p.value("lack_item_num", nlohmann::json())).value_or(0);
    sweepNum_ = static_cast<int>(wholeNumber(p.value("sweep_num", nlohmann::json())).value_or(0));
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const int text = wire(fontType::TEXT);
    setStringByType(*require<engine::Label>("buy_sweep_item_desc"), tr("BUY_SWEEP_ITEM") + ":", text);
    setStringByType(*require<engine::Label>("use_text"), tr("NEED_USE"), text);
    setStringByType(*require<engine::Label>("gain_text"), tr("GET_RESOURCE"), text);
    // One crystal buys one ticket.
    setStringByType(*require<engine::Label>("use_num"), static_cast<double>(lack_), text);
    setStringByType(*require<engine::Label>("gain_num"), static_cast<double>(lack_), text);
    setStringByType(*require<engine::Label>("ok_txt"), tr("OK"), text);
    setStringByType(*require<engine::Label>("cancel_txt"), tr("CANCEL"), text);
    // Only the icons need the app; without it the window still opens with its texts and buttons.
    if (hasApp()) {
        if (auto path = getCurrenyCoinPicPath(currencyType::CRYSTAL)) {
            auto coin = engine::Sprite::create(std::string(*path));
            engine::NodePtr holder = require("use_icon");
            coin->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
            holder->addChild(coin);
        }
        setItemBorder(require("gain_icon"), MapDetailWindow::SWEEP_ITEM_ID, installedPictureSources());
    }
    onRelease(require("ok_btn"), [this] { confirm(); });
    onRelease(require("cancel_btn"), [this] { manager().closeWindow(this); });
    addBlockLayerWithNoTouchEvent(engine::Color4B{0, 0, 0, 150});
}

void BuySweepItemWindow::confirm() {
    SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
    // With lack_ at 5, a balance of 5 passes and 4 opens the alert. A missing player model counts
    // as too few crystals.
    if (!self || self->crystal < lack_) {
        // The alert's callback can run after this window is gone, so it checks this weak handle
        // before using the window.
        std::weak_ptr<engine::Node> alive = shared_from_this();
        AlertWindow::open(manager(), AlertType::YES_NO, {manager().hooks().translate("ZUANSHI_ABSENCE")},
                          [this, alive](std::optional<bool> yes) {
                              if (!yes) return;
                              app().windowManager().openWindow("vip", {{"windowState", true}});
                              if (!alive.expired()) manager().closeWindow(this);
                          });
        return;
    }
    // The cast yields null for a missing window or one of another type; then no sweep is sent, yet
    // this window still closes.
    if (auto detail = std::dynamic_pointer_cast<MapDetailWindow>(manager().getWindow("map_detail")))
        detail->sendSweepMessage(sweepNum_);
    manager().closeWindow(this);
}

}  // namespace ozu
