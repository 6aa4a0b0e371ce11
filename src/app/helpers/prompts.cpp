/*
 * Puts up the small windows that interrupt play (held-touch tips, error and shortage alerts, the
 * energy purchase, the rating request, the jump to where a hero is got) and also books awarded
 * heroes and items. Tips open from a touch listener at touch-down, are placed through toStageSpace
 * and are closed by window name at release. The model pointers from selfPlayer and modelAccess may
 * be null and are tested before use. The rating, shop and treasure windows open only inside the
 * server's answer, once succeeded accepts it. Callbacks ask app() for the window manager again
 * instead of capturing it.
 */
#include "app/helpers/prompts.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/helpers/first_charge_opener.h"
#include "app/core/enum_value.h"
#include "app/core/enums/activities.h"
#include "app/core/enums/function_id.h"
#include "app/core/enums/shop_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/window_openers.h"
#include "app/model/hero.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/message_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/vip_table.h"
#include "app/translate.h"
#include "app/ui/alert_window.h"
#include "app/ui/picture_sources.h"
#include "app/ui/stage_size.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// addTips: a drag farther than this upright closes the tip; the tip stays inside these bounds.
constexpr float TIP_DRAG_LIMIT = 30;
constexpr float TIP_MAX_X = 900;
constexpr float TIP_MAX_Y = 530;

void toast(std::string_view key) {
    ToastWindow::open(app().windowManager(), tr(key));
}

void openTipWindow(const engine::NodePtr& node, bool isPartner, std::int64_t id) {
    WindowPtr window =
        app().windowManager().openWindow("item_tips", {{"is_partner", isPartner}, {"table_id", id}});
    // Without a node the tip still opens but is not moved from where the window manager put it.
    if (window && node) window->setPosition(tipAnchor(*node));
}

void closeItemTips() {
    WindowManager& windows = app().windowManager();
    // A release can arrive when no tip was opened or when it is already closed, so the window is
    // looked up first.
    if (windows.isWindowOpen("item_tips")) windows.closeWindow("item_tips");
}

}  // namespace

// The stage sits centred on the screen, so half the difference in size comes off each axis. On a
// screen 100 wider than the stage, world x 250 becomes 200; on one of the same size nothing
// changes.
engine::Vec2 toStageSpace(engine::Vec2 world) {
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    return {world.x - (screen.width - STAGE_WIDTH) / 2, world.y - (screen.height - STAGE_HEIGHT) / 2};
}

// getPosition refers to the anchor point, so the anchor is undone to reach the middle of the top
// edge. A 100 by 80 node at (200, 100) gives (200, 140) with anchor (0.5, 0.5) and (250, 180) with
// anchor (0, 0). That point is in the parent's space, so the parent converts it; a node without a
// parent is taken to be in world space already.
engine::Vec2 tipAnchor(const engine::Node& node) {
    const engine::Vec2 p = node.getPosition();
    const engine::Size size = node.getContentSize();
    const engine::Vec2 anchor = node.getAnchorPoint();
    const engine::Vec2 top{p.x + size.width * (0.5f - anchor.x), p.y + size.height * (1 - anchor.y)};
    const engine::Node* parent = node.getParent();
    return toStageSpace(parent ? parent->convertToWorldSpace(top) : top);
}

void showTip(const engine::NodePtr& node, std::int64_t itemID) {
    if (itemID < 0 || app().windowManager().isWindowOpen("item_tips")) return;
    openTipWindow(node, false, itemID);
}

void showHeroTip(const engine::NodePtr& node, std::int64_t heroID) {
    openTipWindow(node, true, heroID);
}

// A negative id still has its picture set, but gets no touch listener, because addItemPressTips
// turns it away.
void setItemAndAddTips(const engine::NodePtr& container, std::int64_t itemID, bool isGray,
                       std::optional<double> count, bool noBorder) {
    if (!container) return;
    setItemBorder(container, itemID, installedPictureSources(),
                  {.isGray = isGray, .itemNum = count, .noBorder = noBorder});
    addItemPressTips(container, itemID);
}

void addItemPressTips(const engine::NodePtr& container, std::int64_t itemID) {
    if (!container || itemID < 0) return;
    auto listener = std::make_shared<engine::TouchListener>();
    // The listener holds the node weakly, so it does not keep the node alive. If the node is gone
    // at touch-down, lock gives null and the tip opens unplaced.
    std::weak_ptr<engine::Node> handle = container;
    listener->onBegan = [handle, itemID](const engine::Touch&) {
        showTip(handle.lock(), itemID);
        return true;
    };
    listener->onEnded = [](const engine::Touch&) { closeItemTips(); };
    listener->onCancelled = [](const engine::Touch&) { closeItemTips(); };
    engine::Director::getInstance().getTouchDispatcher().addListener(container, listener);
}

// One entry for both kinds of id: an id whose item type is -1 is taken as a hero, and its name and
// description are filled in from the hero table. A missing or non-whole "id" counts as 0. The
// params must be a JSON object, since json::value throws on other types.
void addTips(const engine::NodePtr& node, const nlohmann::json& params) {
    if (!node) return;
    const std::int64_t id = wholeNumber(params.value("id", nlohmann::json())).value_or(0);
    const AppTables& tables = app().tables();
    const bool hero = tables.item->type(id) == -1;
    // Copied because the hero branch overwrites "name" and "desc" and the caller's params are
    // const.
    nlohmann::json tipParams = params;
    if (hero) {
        tipParams["name"] = tables.hero->name(static_cast<int>(id));
        tipParams["desc"] = tables.hero->heroDes(static_cast<int>(id));
    }
    addHoldTip(node, hero ? "hero_tips" : "item_tips", tipParams,
               {.swallow = true, .dragLimit = TIP_DRAG_LIMIT});
}

// Only touch-down opens the window, so a tip closed by a drag stays closed until the next touch.
// The window name and parameters are copied into the listener and need not outlive this call.
void addHoldTip(const engine::NodePtr& node, const std::string& windowName, const nlohmann::json& tipParams,
                const HoldTipOptions& options) {
    if (!node) return;
    // Touch-down writes the start height and each move reads it. The two handlers are separate
    // closures, so they share it through a pointer that lives as long as they do.
    auto startY = std::make_shared<float>(0);
    auto close = [windowName] {
        WindowManager& windows = app().windowManager();
        if (windows.isWindowOpen(windowName)) windows.closeWindow(windowName);
    };
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = options.swallow;
    std::weak_ptr<engine::Node> handle = node;
    listener->onBegan = [handle, windowName, tipParams, startY, options](const engine::Touch& touch) {
        *startY = touch.location.y;
        engine::NodePtr self = handle.lock();
        WindowManager& windows = app().windowManager();
        if (self && !windows.isWindowOpen(windowName)) {
            WindowPtr tip = windows.openWindow(windowName, tipParams);
            if (tip) {
                // A window that is not a TipHeightSource counts as 0 high, so its position depends
                // on the node alone.
                auto* source = dynamic_cast<TipHeightSource*>(tip.get());
                const float height = source ? source->getTipHeight() : 0;
                const engine::Vec2 p = self->getPosition();
                const float lift = options.aboveNode ? self->getContentSize().height / 2 : 0;
                // The tip's position is the node's, raised by half the tip's height and a gap of
                // 10, and shifted 20 to the left. With a tip 200 high that is 110 up; with
                // aboveNode and a node 80 high, 40 more, so 150.
                const engine::Vec2 local{p.x - 20, p.y + lift + height / 2 + 10};
                const engine::Node* parent = self->getParent();
                // In the layers' space, so the tip stands where it should on every screen shape.
                engine::Vec2 at = toStageSpace(parent ? parent->convertToWorldSpace(local) : local);
                // Capped only after the conversion, since the limits are in stage space: (950,
                // 400) becomes (900, 400). There is no lower limit.
                tip->setPosition({std::min(at.x, TIP_MAX_X), std::min(at.y, TIP_MAX_Y)});
            }
        }
        return true;
    };
    listener->onMoved = [startY, close, options](const engine::Touch& touch) {
        // Measured from touch-down, up or down, and sideways movement does not count. With a limit
        // of 30 and a start at 200, y 230 keeps the tip and 231 closes it.
        if (std::abs(touch.location.y - *startY) > options.dragLimit) close();
    };
    listener->onEnded = [close](const engine::Touch&) { close(); };
    listener->onCancelled = [close](const engine::Touch&) { close(); };
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
}

void errorTip() {
    toast("COMMON_ERROR");
}

// The message for the answer's error_code wins, then defaultText, then the network delay text. A
// code without a message leaves the fallback in place, as does an answer that is not an object;
// the type is tested first because json::value throws on a non-object.
std::string errorAlertText(const nlohmann::json& answer, const std::optional<std::string>& defaultText) {
    std::string text = defaultText ? *defaultText : tr("NETWORK_DELAY");
    if (answer.is_object()) {
        if (std::optional<long long> code = wholeNumber(answer.value("error_code", nlohmann::json()))) {
            const std::string& content = app().tables().message->getContent(*code);
            if (!content.empty()) text = content;
        }
    }
    return text;
}

// The callback runs however the alert is answered, and may be empty.
void errorAlert(const nlohmann::json& answer, const std::optional<std::string>& defaultText,
                std::function<void()> callback) {
    AlertWindow::open(app().windowManager(), AlertType::CONFIRM, {errorAlertText(answer, defaultText)},
                      [callback = std::move(callback)](std::optional<bool>) {
                          if (callback) callback();
                      });
}

void notEnoughCrystalTips(bool rechargePage) {
    AlertWindow::open(app().windowManager(), AlertType::YES_NO, {tr("ZUANSHI_ABSENCE")},
                      [rechargePage](std::optional<bool> yes) {
                          if (yes) app().windowManager().openWindow("vip", {{"windowState", rechargePage}});
                      });
}

// Runs the callback only if the crystals cover the cost; exactly enough passes, so 100 crystals
// meet a cost of 100. Nothing is deducted here: spending is up to the callback. A missing cost,
// callback or player is logged and ends the call without a prompt.
void crystalCheck(std::optional<long long> cost, std::function<void()> callback) {
    SelfPlayer* self = selfPlayer();
    if (!cost || !callback || !self) {
        engine::log("ozu.crystalCheck has not enough parameter");
        return;
    }
    if (self->crystal < *cost) return notEnoughCrystalTips(true);
    callback();
}

// Levels that raise nothing are passed over. From VIP 3 with 5 purchases made, if level 4 allows 5
// and level 5 allows 6, the answer is 5. From the top level the loop does not run and the result
// is empty.
std::optional<long long> nextVipForEnergy(long long vip, long long purchases) {
    const VipTable& table = *app().tables().vip;
    for (long long level = vip + 1; level <= SelfPlayer::MAX_VIP; ++level) {
        if (table.numEnergy(level) > purchases) return level;
    }
    return std::nullopt;
}

// The tests run in a fixed order and the first that fails decides what the player sees: full
// energy, then the VIP allowance, then the crystals. The purchase dialog opens only when all of
// them pass.
void buyEnergyCheck(bool checkFull) {
    SelfPlayer* self = selfPlayer();
    if (!self) return;
    const AppTables& tables = app().tables();
    if (checkFull && self->getEnergy() >= tables.misc->getNumber("energy_max_limit").value_or(0)) {
        toast("ENERGY_FULL_TIP");
        return;
    }
    const long long made = self->buyEnergyTimes;
    const double allowed = tables.vip->numEnergy(self->vip);
    // The price is that of the next purchase: after 2 purchases it is looked up for the third.
    const double price = tables.refreshCost->buyEnergyCost(made + 1);
    WindowManager& windows = app().windowManager();
    // The allowance is a total, so being level with it already refuses: 5 allowed and 5 made
    // leaves none.
    if (allowed <= made) {
        // Name the level that really allows more purchases; none above the top level.
        std::optional<long long> next = nextVipForEnergy(self->vip, made);
        if (!next) {
            engine::log("buyEnergyCheck: no VIP level allows more energy purchases");
            return;
        }
        AlertWindow::open(windows, AlertType::YES_NO, {formatText(tr("BUY_POWER_VIP_TIP"), *next)},
                          [](std::optional<bool> go) {
                              if (go) app().windowManager().openWindow("vip");
                          });
    } else if (self->crystal < price) {
        notEnoughCrystalTips(true);
    } else {
        windows.openWindow("buy_power");
    }
}

void showNotEnoughEnergy() {
    AlertWindow::open(app().windowManager(), AlertType::YES_NO, {tr("NOT_ENOUGH_ENERGY")},
                      [](std::optional<bool> yes) {
                          if (yes) buyEnergyCheck(false);
                      });
}

void checkCommentTips() {
    auto* prompt = modelAccess<CommentPromptAccess>(ModelType::SELF_PLAYER);
    // The model may not offer this interface, so the pointer is tested before canShowComment is
    // called on it.
    if (!prompt || !prompt->canShowComment() || !app().backend().GMURL().empty()) return;
    prompt->showCommentTips([](error err, const nlohmann::json& answer) {
        if (succeeded(err, answer)) app().windowManager().openWindow("evaluate");
    });
}

// Books each entry of "awards" by its kind and passes over entries that are not objects. The key
// is checked with contains first, because operator[] on a const JSON object must not be given a
// missing key.
void addItems(const nlohmann::json& answer) {
    if (!answer.is_object() || !answer.contains("awards") || !answer["awards"].is_array()) return;
    auto* stock = modelAccess<PlayerStockAccess>(ModelType::SELF_PLAYER);
    SelfPlayer* self = selfPlayer();
    Backpack* bag = self ? self->getBackpack() : nullptr;
    for (const nlohmann::json& award : answer["awards"]) {
        if (!award.is_object()) continue;
        const nlohmann::json partner = award.value("is_partner", nlohmann::json());
        // The flag may come as a boolean or a number, so true and 1 both mark a hero; a missing
        // flag, false and 0 mark an item.
        if ((partner.is_boolean() && partner.get<bool>()) || wholeNumber(partner).value_or(0) != 0) {
            auto hero = std::make_shared<Hero>();
            hero->populate(award);
            if (stock)
                stock->addHero(std::move(hero));
            else
                engine::log("addItems: the player model takes no heroes yet");
            continue;
        }
        const long long id = wholeNumber(award.value("table_id", nlohmann::json())).value_or(0);
        // A missing table_id reads as 0 and is skipped here along with negative ids.
        if (id <= 0) continue;
        const nlohmann::json num = award.value("item_num", nlohmann::json(0));
        // The stock interface is preferred and the backpack is used only without it, so an item is
        // not added twice. The stock gets the count as the JSON value it came as, the backpack a
        // whole number, 0 if it is not one.
        if (stock)
            stock->addItem({{"itemID", id}, {"itemNum", num}});
        else if (bag)
            bag->addItemsByID(id, wholeNumber(num).value_or(0));
    }
}

namespace {

void openFirstCharge() {
    WindowManager& windows = app().windowManager();
    WindowPtr city = windows.getWindow("main_building_main");
    engine::NodePtr button = city ? city->nodeByName("first_btn") : nullptr;
    // The button may be added after the layout was read.
    if (city && !button) button = engine::findNodeByName(city, "first_btn");
    // The city window's button stands for the offer: if the window, the button or its visibility
    // is missing, the offer is treated as already taken.
    if (!button || !button->isVisible()) return toast("ALREADY_GET_FIRST_CHARGE");
    // Asked from a prompt, the offer opens whatever window asked.
    static const std::shared_ptr<bool> always = std::make_shared<bool>(true);
    openFirstChargeOffer(windows, always);
}

}  // namespace

// Works in two stages: the switch turns the way into a function and perhaps a shop, then the
// function must be open for the player before any data is loaded. The first-charge offer leaves
// before this, as it has no function to test.
void navigateToHeroGetWay(ItemSpecialDropWay way) {
    using W = ItemSpecialDropWay;
    if (way == W::FirstCharge) return openFirstCharge();
    std::optional<FunctionID> function;
    std::optional<ShopType> shop;
    switch (way) {
        case W::ArenaShop:
            function = FunctionID::ID_ARENA, shop = ShopType::ARENA;
            break;
        case W::MarchShop:
            function = FunctionID::ID_MARCH, shop = ShopType::CRUSADE;
            break;
        case W::PeakArenaShop:
            function = FunctionID::ID_PEAK_ARENA, shop = ShopType::SINCITY;
            break;
        case W::BOSS_SHOP:
            function = FunctionID::ID_WORLD_BOSS, shop = ShopType::WORLD_BOSS;
            break;
        case W::ID_GUILD:
            function = FunctionID::ID_GUILD, shop = ShopType::GUILD;
            break;
        case W::MarchBox:
            function = FunctionID::ID_MARCH;
            break;
        case W::Treasure:
            function = FunctionID::ID_TREASURE;
            break;
        // A way without a case leaves the function empty and so ends in the "not open" toast
        // below.
        default:
            break;
    }
    SelfPlayer* self = selfPlayer();
    if (!function || !self || !self->isFuncOpen(wire(*function))) {
        WindowManager& windows = app().windowManager();
        // A toast still on show is removed at once, without its animation, before the new one
        // opens.
        if (windows.isWindowOpen("toast")) windows.closeWindow("toast", {}, {.skipAnimation = true});
        return toast("FUNCTION_NOT_OPEN");
    }
    if (shop) {
        auto* shops = modelAccess<ShopAccess>(ModelType::SHOP);
        if (!shops) return;
        const int type = wire(*shop);
        // The type is captured by value because the answer comes back after this function has
        // returned. A failed answer opens nothing.
        shops->loadShopInfo({{"shop_type", type}}, [type](error err, const nlohmann::json& answer) {
            if (succeeded(err, answer)) app().windowManager().openWindow("shop_window", {{"shopType", type}});
        });
        return;
    }
    // Past the shop branch only the march box and the treasure remain, so whatever is not the
    // march box is the treasure. A new way without a shop needs its own branch here.
    if (way == W::MarchBox) return openMarchWindowAsync();
    auto* treasure = modelAccess<TreasureAccess>(ModelType::TREASURE);
    if (!treasure) return;
    treasure->loadTreasureInfo([](error err, const nlohmann::json& answer) {
        if (succeeded(err, answer)) app().windowManager().openWindow("trasher", answer);
    });
}

// The number is not checked: one that matches no case ends in the "not open" toast.
void navigateToHeroGetWay(int way) {
    navigateToHeroGetWay(static_cast<ItemSpecialDropWay>(way));
}

}  // namespace ozu
