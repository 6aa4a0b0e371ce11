/*
 * Lets the player pick how many of one item to use, then either hands that count on to the option
 * window or spends it as energy. willOpen reads the item and the count held, step moves the chosen
 * count between its bounds, and confirm decides the route by whether the item has gifts.
 * selectNum_ is what the label shows and what confirm sends, while using_ blocks a second confirm
 * until the server call has ended.
 */
#include "app/player/windows/backpack_use_more_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/borders.h"
#include "app/player/models/bag_rules.h"
#include "app/player/windows/backpack_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "app/tables/misc_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

void BackpackUseMoreWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // A missing or non-whole item_id becomes 0, so the later lookups run with item 0.
    itemID_ = wholeNumber(openParams().value("item_id", nlohmann::json())).value_or(0);
    selectNum_ = 1;
    // Read once: the bound stays the count at opening.
    maxNum_ = self_ && self_->getBackpack() ? self_->getBackpack()->getItemNumByID(itemID_) : 0;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    engine::NodePtr icon = require("item_container");
    icon->removeAllChildren();
    setItemBorder(icon, itemID_, installedPictureSources());
    require<engine::Label>("item_name")->setString(app().tables().item->name(itemID_));
    require<engine::Label>("item_has")->setString(tr("OWN"));
    require<engine::Label>("word_1")->setString(tr("SELECT_BOX_DESC1"));
    require<engine::Label>("num")->setString(std::to_string(maxNum_));
    require<engine::Label>("ok_label")->setString(tr("SELECT_BOX_DESC2"));
    showCount();
}

void BackpackUseMoreWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    const std::pair<const char*, int> controls[] = {
        {"button_jian", -1}, {"button_jia", 1}, {"button_jia_ten", 10}};
    for (const auto& [name, by] : controls) {
        // by = by gives each button its own copy of the amount, since the loop variable is gone
        // when the press comes.
        onRelease(require(name), [this, by = by] {
            manager().hooks().playButtonSound();
            step(by);
        });
    }
    onRelease(require("ok_button"), [this] {
        manager().hooks().playButtonSound();
        confirm();
    });
    addBlockLayer();
}

void BackpackUseMoreWindow::step(int by) {
    // The upper bound is at least 1 so that clamp gets a valid range even with nothing held. With
    // 5 held, +10 from 1 gives 11 and is cut to 5; with 0 held the count stays 1.
    selectNum_ = std::clamp<long long>(selectNum_ + by, 1, std::max<long long>(1, maxNum_));
    showCount();
}

void BackpackUseMoreWindow::showCount() {
    require<engine::Label>("select_num")
        ->setString(std::to_string(selectNum_) + "/" + std::to_string(maxNum_));
}

// True when at least one gift is non-zero; an empty or all-zero gift list makes confirm treat the
// item as energy.
bool BackpackUseMoreWindow::itemCanSelect() const {
    if (!hasApp()) return false;
    const auto& gifts = app().tables().item->gifts(itemID_);
    return std::any_of(gifts.begin(), gifts.end(), [](double g) { return g != 0; });
}

void BackpackUseMoreWindow::confirm() {
    if (!hasApp() || using_) return;
    if (itemCanSelect()) {
        manager().openWindow("backpack_item_select", {{"item_id", itemID_}, {"select_num", selectNum_}});
        manager().closeWindow("backpack_use_more");
        return;
    }
    // The limit falls back to 500 when the misc table has no number for it. The gain covers the
    // whole count: energy 60 with 3 chosen is checked as 180.
    const long long limit =
        static_cast<long long>(app().tables().misc->getNumber("energy_max_limit").value_or(500));
    const long long gain =
        static_cast<long long>(app().tables().item->energy(itemID_).value_or(0)) * selectNum_;
    if (!self_ || !energyFits(self_->getEnergy(), gain, limit)) {
        ToastWindow::open(manager(), manager().hooks().translate("TILI_LIMIT_INFO"));
        return;
    }
    using_ = true;
    // The callbacks hold a bare this, so they test the weak handle before touching any member; the
    // window may have closed while the call was under way.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    self_->useEnergyItem(
        {{"item_id", itemID_}, {"item_num", selectNum_}},
        [this, alive] {
            if (alive.expired()) return;
            using_ = false;
            ToastWindow::open(manager(), manager().hooks().translate("SUCCESSFUL_USE"));
            if (auto bag = std::dynamic_pointer_cast<BackpackWindow>(manager().getWindow("backpack")))
                bag->updateItems();
            // Closing comes last, after the members and the bag window have been dealt with.
            manager().closeWindow("backpack_use_more");
        },
        [this, alive] {
            // A refused use leaves the dialog open and ready.
            if (!alive.expired()) using_ = false;
        });
}

}  // namespace ozu
