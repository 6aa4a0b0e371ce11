/*
 * Runs the first-charge window, which shows one of two pages: the first-charge gift with its
 * hero's skills, or the accumulated-charge gift with its progress. The state lives in params_, and
 * pageFor derives page, button text and action from it, both when drawing (updateMain) and on a
 * press (onButton). A claimed first gift sends a refresh event that comes back through the
 * window's own listener to reload, which replaces params_ and redraws. A claimed accumulated gift
 * closes the window instead. Callbacks from the model check alive_ before using the window.
 */
#include "app/charge/windows/first_charge_window.h"

#include "app/app_context.h"
#include "app/charge/nodes/gift_row.h"
#include "app/helpers/first_charge_opener.h"
#include "app/core/enum_value.h"
#include "app/core/enums/activities.h"
#include "app/core/enums/item_enums.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/prompts.h"
#include "app/model/activities.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/hero_cards.h"
#include "app/tables/app_tables.h"
#include "app/tables/gift_table.h"
#include "app/tables/item_table.h"
#include "app/tables/misc_table.h"
#include "app/ui/city_host.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

constexpr const char* FIRST_PAGE_HERO = "images/first_charge/hero1.png";
constexpr const char* NEXT_PAGE_HERO = "images/first_charge/hero2.png";
constexpr const char* FIRST_CHARGE_BG = "images/background/first_charge_bg.png";
constexpr const char* FIRST_SKILL_FRAME = "images/quality/border-white.png";
constexpr const char* NEXT_GIFT_LAYOUT = "windows/main_bottom/activity/first_charge/gift_item.csb";

// Reads a whole number from the reply, with 0 for a missing or unreadable field and for a value
// that isn't an object. The callers' comparisons therefore treat an absent flag as not set.
long long firstChargeField(const nlohmann::json& j, const char* key) {
    return j.is_object() ? readWholeField(j, key).value_or(0) : 0;
}

// Gives 0 when there is no app, no misc table or no such key, and drops the fraction of a
// fractional value.
long long firstChargeMisc(const char* key) {
    return hasApp() && app().tables().misc
               ? static_cast<long long>(app().tables().misc->getNumber(key).value_or(0))
               : 0;
}

ActivitiesModel* firstChargeActivities() {
    return hasApp() ? app().models().load<ActivitiesModel>(ModelType::ACTIVITIES) : nullptr;
}

}  // namespace

// Decides the page from the data alone, without touching the window. While firstIsAward is 0 or
// absent the first page stays, and its button claims when firstCanAward is set and otherwise leads
// to the vip window. After that the second page compares the charge in `details` with the target.
FirstChargeWindow::Page FirstChargeWindow::pageFor(const nlohmann::json& params,
                                                   long long accumulatedCharge) {
    Page p;
    const nlohmann::json details =
        params.is_object() ? params.value("details", nlohmann::json()) : nlohmann::json();
    if (firstChargeField(params, "firstIsAward") == 0) {
        p.firstPage = true;
        const bool can = firstChargeField(params, "firstCanAward") != 0;
        p.buttonKey = can ? "GET_AWARD" : "CHARGE_NOW";
        p.action = can ? Action::CLAIM_FIRST : Action::OPEN_VIP;
        return p;
    }
    p.firstPage = false;
    // Reaching the target exactly is enough: with a target of 500, a charge of 499 still gives
    // CHARGE_NOW and 500 gives GET_AWARD. A target of 0 counts as reached from the start.
    const bool reached = firstChargeField(details, "charge") >= accumulatedCharge;
    p.buttonKey = reached ? "GET_AWARD" : "CHARGE_NOW";
    p.action = reached ? Action::CLAIM_ACCUMULATED : Action::OPEN_VIP;
    // The action is still filled in for an awarded gift; it is the hidden button that ends the
    // page's use.
    p.buttonHidden = firstChargeField(details, "is_awarded") == 1;
    return p;
}

// Fills both pages once, whichever is shown: texts, pictures, gift lists and skill icons. What
// depends on params_ is left to updateMain, which runs last here and again after a reload, so
// nothing is added to the containers twice.
void FirstChargeWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    params_ = params;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    initNextList();
    setStringByType(*require<engine::Label>("award_words"), tr("ALL_AWARD") + tr("COLON"),
                    wire(fontType::BROWN_DESC));
    for (auto [node, image] :
         {std::pair{"first_hero_point", FIRST_PAGE_HERO}, std::pair{"next_hero", NEXT_PAGE_HERO}}) {
        auto hero = engine::Sprite::create(image);
        require(node)->addChild(hero);
    }
    auto bg = engine::Sprite::create(FIRST_CHARGE_BG);
    engine::NodePtr holder = require("bg");
    // Centred in its holder and added at -1, behind the holder's children of order 0 and above.
    bg->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
    holder->addChild(bg, -1);
    if (hasApp() && app().tables().gift && app().tables().item) {
        GiftRowStyle style;
        style.fontType = wire(fontType::BROWN_DESC);
        layGiftRow(
            require("first_gift_list_2"),
            giftEntries(*app().tables().gift, *app().tables().item, firstChargeMisc("first_charge_gift1")),
            style);
    }
    initSkillContainer();
    onRelease(require("btn"), [this] { onButton(); });
    updateMain();
}

void FirstChargeWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

void FirstChargeWindow::onSetEventProxy() {
    eventProxy().addEventListener(event::REFRESH_CHARGE_ACTIVITY, [this](Event& e) {
        // Only an event without parameters reloads. The accumulated claim sends its event with
        // parameters, so this window, about to close, doesn't ask for its data again.
        if (!e.params.is_null()) return;
        reload();
    });
}

// Lays out four skill slots in a row: picture at the bottom, frame over it, then the bubble and
// touch node from addSkillDesc. A slot whose picture can't be loaded still gets its frame and
// description.
void FirstChargeWindow::initSkillContainer() {
    engine::NodePtr list = require("first_gift_list_1");
    const int hero = static_cast<int>(firstChargeMisc("first_charge_hero"));
    if (!hasApp()) return;
    for (int slot = 1; slot <= 4; ++slot) {
        // SKILL_GAP runs from centre to centre: slot 1 sits half an icon from the left edge, and
        // slot 3 two gaps further.
        const engine::Vec2 at{SKILL_ICON / 2 + SKILL_GAP * static_cast<float>(slot - 1),
                              list->getContentSize().height / 2};
        if (engine::SpritePtr icon = loadSkillIconSprite(app().assets(), hero, slot)) {
            const engine::Size s = icon->getContentSize();
            // Scaled by the longer side so the picture keeps its proportions and fits the square:
            // a 128 by 64 picture becomes SKILL_ICON wide and half as high. The size test avoids
            // dividing by 0.
            if (s.width > 0 && s.height > 0) icon->setScale(SKILL_ICON / std::max(s.width, s.height));
            icon->setPosition(at);
            list->addChild(icon);
        }
        auto frame = engine::Sprite::create(FIRST_SKILL_FRAME);
        const engine::Size fs = frame->getContentSize();
        // Five percent wider than the icon, so the frame reaches slightly past the picture's
        // edges.
        if (fs.width > 0) frame->setScale(SKILL_ICON * 1.05f / fs.width);
        frame->setPosition(at);
        list->addChild(frame, 1);
        addSkillDesc(slot, at);
    }
}

// Fills myItems_ and myCounts_, two lists kept in step by index, and then builds the scrolling
// list that reads them. They must be filled before reload asks for the number of cells. Without
// the gift table both stay empty, and the list has no cells, not even the mana one.
void FirstChargeWindow::initNextList() {
    myItems_.clear();
    myCounts_.clear();
    if (hasApp() && app().tables().gift) {
        const GiftTable& gifts = *app().tables().gift;
        const long long gift = firstChargeMisc("first_charge_gift2");
        const std::vector<double>& ids = gifts.items(gift);
        const std::vector<double>& nums = gifts.itemNum(gift);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // Skipping the id skips its count too, so the two lists stay aligned. Ids 5, 0, 7 with
            // counts 1, 9, 2 leave 5 with 1 and 7 with 2.
            if (ids[i] <= 0) continue;
            myItems_.push_back(static_cast<std::int64_t>(ids[i]));
            myCounts_.push_back(i < nums.size() ? static_cast<long long>(nums[i]) : 0);
        }
        // The mana entry ends the list, also when the gift has none.
        myItems_.push_back(wire(ItemEnums::mana));
        myCounts_.push_back(static_cast<long long>(gifts.mana(gift)));
    }
    // The list keeps these callbacks and calls them later, so the cells always read the members as
    // they are then, not a copy taken here.
    nextList_ = makeLazyList(
        require("next_gift_list"), UIScrollView::DIRECTION_HORIZONTAL, UIListView::ALIGNMENT_VCENTER,
        [this] { return static_cast<int>(myItems_.size()); },
        [this](UIListView& list, int idx) { return nextGiftCell(list, idx); });
    nextList_->setName("next_gift_view");
    nextList_->setBounceable(true);
    nextList_->reload();
}

// Builds the cell for one entry, reusing a list item when one is free. The content is loaded anew
// for each call; a layout without one of the named nodes just leaves that part out.
UIListViewItemPtr FirstChargeWindow::nextGiftCell(UIListView& list, int idx) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    // The list counts its cells from 1, the vectors from 0: cell 1 shows myItems_[0].
    const std::int64_t id = myItems_[static_cast<std::size_t>(idx - 1)];
    engine::NodePtr cell = manager().assets().loadNodeFromJson(NEXT_GIFT_LAYOUT);
    cell->setName("next_gift_" + std::to_string(idx));
    // Mana takes its name from the translations, the other ids from the item table. Without that
    // table the name stays empty and the cell is still built.
    const std::string name = id == wire(ItemEnums::mana)       ? manager().hooks().translate("MANA")
                             : hasApp() && app().tables().item ? app().tables().item->name(id)
                                                               : std::string();
    const std::string count = "x" + std::to_string(myCounts_[static_cast<std::size_t>(idx - 1)]);
    if (engine::NodePtr icon = engine::findNodeByName(cell, "icon")) setItemAndAddTips(icon, id);
    if (auto l = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(cell, "name_text")))
        setStringByType(*l, name, wire(fontType::BROWN_DESC));
    if (auto l = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(cell, "num_text")))
        setStringByType(*l, count, wire(fontType::BROWN_DESC));
    item->addContent(cell);
    item->setItemSize(cell->getContentSize());
    return item;
}

// Redraws what depends on params_: the progress text, the visible page and the button. It adds no
// nodes, so it can run as often as the data changes.
void FirstChargeWindow::updateMain() {
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const long long accumulated = firstChargeMisc("accumulated_charge");
    const nlohmann::json details = params_.value("details", nlohmann::json::object());
    setStringByType(*require<engine::Label>("charge_percent"),
                    std::to_string(firstChargeField(details, "charge")) + "/" + std::to_string(accumulated),
                    wire(fontType::YELLOW_LIGHT));
    const Page page = pageFor(params_, accumulated);
    require("first_container")->setVisible(page.firstPage);
    require("next_container")->setVisible(!page.firstPage);
    setStringByType(*require<engine::Label>("btn_words"), tr(page.buttonKey), wire(fontType::TEXT));
    // buttonGone_ is set here and in onButton but not cleared in either, so a later redraw, even
    // with data that would show the button, keeps it hidden.
    if (page.buttonHidden) buttonGone_ = true;
    require("btn")->setVisible(!buttonGone_);
    require("btn_words")->setVisible(!buttonGone_);
}

void FirstChargeWindow::onButton() {
    manager().hooks().playButtonSound();
    // The page is worked out again from the current params_, so a press after a reload follows the
    // new data.
    const Page page = pageFor(params_, firstChargeMisc("accumulated_charge"));
    switch (page.action) {
        case Action::OPEN_VIP:
            manager().openWindow("vip", {{"windowState", true}});
            break;
        case Action::CLAIM_FIRST:
            claim(firstChargeField(params_, "firstTableId"), false);
            break;
        case Action::CLAIM_ACCUMULATED:
            // Gone until the window opens again, whatever the claim's answer.
            buttonGone_ = true;
            require("btn")->setVisible(false);
            require("btn_words")->setVisible(false);
            claim(firstChargeField(params_, "table_id"), true);
            break;
    }
}

// Claims an activity's reward and, once the server agrees, hands the awards to the player before
// telling the rest of the app. `accumulated` picks what follows: false refreshes this window, true
// updates the city's buttons and closes it. A failed claim stops early, with no rewards, event or
// closing.
void FirstChargeWindow::claim(long long activityId, bool accumulated) {
    ActivitiesModel* model = firstChargeActivities();
    if (!model) return;
    // The answer can come after the window is gone. The weak pointer doesn't keep the window
    // alive, it only lets the callback find out and return before it uses `this`.
    std::weak_ptr<bool> alive = alive_;
    WindowManager* windows = &manager();
    model->getActivityReward(
        activityId, std::nullopt, [this, alive, windows, accumulated](error err, const nlohmann::json& a) {
            if (alive.expired()) return;
            if (!succeeded(err, a)) return;
            auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
            if (self) self->handleRewards(a.value("awards", nlohmann::json::array()));
            EventDispatcher& bus = windows->dispatcher();
            if (!accumulated) {
                // Sent without parameters, so the listener set in onSetEventProxy reloads both
                // activities and the page can change.
                bus.dispatchEvent(Event(event::REFRESH_CHARGE_ACTIVITY));
                return;
            }
            bus.dispatchEvent(Event(event::REFRESH_CHARGE_ACTIVITY, {{"params", true}}));
            // The cast gives null when the city window isn't open or isn't a CityHost, and the
            // button check is then skipped.
            if (auto* city = dynamic_cast<CityHost*>(windows->getWindow("main_building_main").get()))
                city->checkButtonOpen();
            // Closing comes last, after the event and the city's update, so no later step here
            // depends on the window still being open.
            windows->closeWindow(this);
        });
}

// Fetches the two activities one after the other, since firstChargeParams needs both answers. The
// second request starts only when the first has succeeded.
void FirstChargeWindow::reload() {
    ActivitiesModel* model = firstChargeActivities();
    if (!model) return;
    std::weak_ptr<bool> alive = alive_;
    model->loadSingleActivity({{"activity_id", wire(Activities::FirstStoreAward)}},
                              [this, alive](error err, const nlohmann::json& first) {
                                  // A failed reload keeps the page the window shows.
                                  if (alive.expired() || !succeeded(err, first)) return;
                                  // Fetched again instead of capturing the earlier pointer, as
                                  // this runs at some later time.
                                  ActivitiesModel* again = firstChargeActivities();
                                  if (!again) return;
                                  again->loadSingleActivity(
                                      {{"activity_id", wire(Activities::FirstCharge)}},
                                      [this, alive, first](error err2, const nlohmann::json& second) {
                                          if (alive.expired() || !succeeded(err2, second)) return;
                                          // params_ is replaced in one go once both answers are
                                          // in, so the page isn't drawn from one new and one old
                                          // half.
                                          params_ = firstChargeParams(first, second);
                                          updateMain();
                                      });
                              });
}

}  // namespace ozu
