/*
 * Sells a chosen number of one backpack item and shows what the sale will bring. willOpen reads
 * the item and its unit price, and the other methods work on the shared sellNum_. A press on plus
 * or minus starts a timer whose ticks step the number while the finger stays down; a short tap
 * steps once, on release. Both ways go through takeStep, which asks stepSellNum for the new number
 * and redraws. sell sends the number, then refreshes an open backpack and closes the window.
 */
#include "app/player/windows/item_detail_window.h"

#include "app/app_context.h"
#include "app/core/json_number.h"
#include "app/core/number_helpers.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/borders.h"
#include "app/pictures/currency_icons.h"
#include "app/player/models/bag_rules.h"
#include "app/player/windows/backpack_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// Old children are removed first, so repeated calls leave a single picture, placed at the middle
// of the node's box.
void showIcon(const engine::NodePtr& node, const char* path) {
    node->removeAllChildren();
    engine::SpritePtr picture = app().assets().loadSprite(std::string(path));
    const engine::Size box = node->getContentSize();
    picture->setPosition(box.width / 2, box.height / 2);
    node->addChild(picture);
}

// Tests the touch in the node's own space, so the box starts at 0,0 wherever the node stands. The
// edges count as inside: in a box 60 wide, x 60 hits and 61 misses.
bool inside(const engine::Node& node, engine::Vec2 world) {
    const engine::Vec2 p = node.convertToNodeSpace(world);
    const engine::Size s = node.getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

}  // namespace

void ItemDetailWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // A missing item ID or index falls back to 0.
    itemID_ = wholeNumber(openParams().value("itemID", nlohmann::json())).value_or(0);
    itemIndex_ = static_cast<int>(wholeNumber(openParams().value("itemIndex", nlohmann::json())).value_or(0));
    const ItemTable& items = *app().tables().item;
    const double crystal = items.crystal(itemID_);
    const double mana = items.mana(itemID_).value_or(0);
    // A crystal price other than 0 sets the unit price and both icons; otherwise mana does. With
    // crystal 0 and mana 50, one piece brings 50 and the mana icon is shown.
    crystalPrice_ = crystal != 0;
    onePrice_ = static_cast<long long>(crystalPrice_ ? crystal : mana);
    manaWord_ = mana != 0;

    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    auto colon = [&](std::string_view key) { return tr(key) + tr("COLON"); };
    engine::NodePtr icon = require("item_icon");
    icon->removeAllChildren();
    setItemBorder(icon, itemID_, installedPictureSources());
    require<engine::Label>("item_name")->setString(items.name(itemID_));
    require<engine::Label>("own_text")->setString(colon("OWN"));
    require<engine::Label>("own_num")->setString(std::to_string(held()));
    require<engine::Label>("price_text")->setString(tr("SELL_PRICE"));
    require<engine::Label>("price_num")->setString(getDisplayNumber(mana != 0 ? mana : crystal));
    require<engine::Label>("sell_num_text")->setString(tr("CHOOSE_SELL_NUM") + ":");
    require<engine::Label>("get_text")->setString(colon("GET_RESOURCE"));
    showIcon(require("price_icon"), crystalPrice_ ? CRYSTAL_ICON : MANA_ICON);
    showIcon(require("get_icon"), crystalPrice_ ? CRYSTAL_ICON : MANA_ICON);
    // These two labels are looked up with a check, so a layout without them still opens.
    if (auto label = nodeAs<engine::Label>("max_text")) label->setString(tr("MAX"));
    if (auto label = nodeAs<engine::Label>("sell_text")) label->setString(tr("SELL"));
    // Needs itemID_ and onePrice_, so it runs after both are set.
    show();

    attachHold(require("minus_btn"), false);
    attachHold(require("plus_btn"), true);
    onRelease(require("max_btn"), [this] {
        manager().hooks().playButtonSound();
        max();
    });
    onRelease(require("sell_btn"), [this] {
        manager().hooks().playButtonSound();
        sell();
    });
}

// Read from the backpack at each call rather than stored, so the limit follows changes made while
// the window is open. Without a player or backpack it is 0.
long long ItemDetailWindow::held() const {
    return self_ && self_->getBackpack() ? self_->getBackpack()->getItemNumByID(itemID_) : 0;
}

void ItemDetailWindow::attachHold(const engine::NodePtr& node, bool plus) {
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    // The handle is locked at each touch, so a button that is already gone is ignored.
    engine::NodeHandle handle = node;
    listener->onBegan = [this, handle, plus](const engine::Touch& touch) {
        engine::NodePtr target = handle.lock();
        if (!target || !inside(*target, touch.location)) return false;
        press(plus);
        return true;
    };
    // Sliding off the button releases it; sliding back on is a new press.
    listener->onMoved = [this, handle, plus](const engine::Touch& touch) {
        engine::NodePtr target = handle.lock();
        if (!target) return;
        const bool on = inside(*target, touch.location);
        if (pressed_ && !on)
            release();
        else if (!pressed_ && on)
            press(plus);
    };
    listener->onEnded = [this](const engine::Touch&) {
        if (pressed_) release();
    };
    listener->onCancelled = [this](const engine::Touch&) {
        if (pressed_) release();
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
}

// Starts a press without changing the number: the first step comes from a tick or from the
// release. Resetting ticks_ makes a new hold begin its repeat from the start.
void ItemDetailWindow::press(bool plus) {
    manager().hooks().playButtonSound();
    plus_ = plus;
    pressed_ = true;
    longPress_ = false;
    ticks_ = 0;
    createScheduler(TIMER, TICK, [](BaseWindow& w) { static_cast<ItemDetailWindow&>(w).tick(); });
}

void ItemDetailWindow::release() {
    if (!pressed_) return;
    pressed_ = false;
    unschedule(TIMER);
    // A hold that has already stepped must not gain one more when the finger lifts; only a short
    // tap takes its single step here.
    if (!longPress_) takeStep(1);
}

void ItemDetailWindow::tick() {
    // Ticks are counted even when no step is due, because both the timing and the size of the
    // steps are worked out from this count.
    ++ticks_;
    if (!sellStepOnTick(ticks_)) return;
    longPress_ = true;
    takeStep(sellStepSize(ticks_));
}

void ItemDetailWindow::takeStep(int size) {
    const SellStep step = stepSellNum(sellNum_, held(), size, plus_);
    sellNum_ = step.num;
    // A bound carries the key of the message to show. The number is stored before this check, so
    // the label also follows a step that ended at a bound.
    if (step.bound) {
        ToastWindow::open(manager(), manager().hooks().translate(*step.bound));
        // The repeat stops at a bound; the release then adds nothing more.
        unschedule(TIMER);
        // After a tap this flag has no effect, since the next press clears it.
        longPress_ = true;
    }
    show();
}

void ItemDetailWindow::max() {
    // The choice never falls below 1: 37 pieces held give 37, and none held gives 1.
    sellNum_ = std::max<long long>(1, held());
    show();
}

// Redraws both numbers that depend on the choice. Choosing 3 of 12 at a unit price of 50 shows
// "3/12" and a total of 150.
void ItemDetailWindow::show() {
    require<engine::Label>("sell_num")->setString(std::to_string(sellNum_) + "/" + std::to_string(held()));
    require<engine::Label>("get_num")->setString(getDisplayNumber(static_cast<double>(sellNum_ * onePrice_)));
}

void ItemDetailWindow::sell() {
    if (!self_ || selling_) return;
    selling_ = true;
    // The number and total are fixed before the request, because the buttons can still change
    // sellNum_ while the answer is on its way. The notice then names what was really sold.
    const long long num = sellNum_;
    const long long total = num * onePrice_;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    self_->sellItem(
        {{"item_id", itemID_}, {"item_num", num}},
        [this, alive, total] {
            if (alive.expired()) return;
            selling_ = false;
            // The cast gives null when no backpack window is open, and the refresh is skipped.
            if (auto bag = std::dynamic_pointer_cast<BackpackWindow>(manager().getWindow("backpack")))
                bag->refreshDisplayOptionAfterSell(itemID_, itemIndex_);
            auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
            const std::string word = manaWord_ ? tr("MANA") : tr("crystal");
            ToastWindow::open(manager(), formatText(tr("SELL_NOTICE"), word, total));
            manager().closeWindow(this);
        },
        [this, alive] {
            // A refused sale keeps the window open and ready for another try.
            if (!alive.expired()) selling_ = false;
        });
}

void ItemDetailWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // Laid once the window stands in its place, so it covers the whole stage.
    addBlockLayerWithNoTouchEvent();
}

}  // namespace ozu
