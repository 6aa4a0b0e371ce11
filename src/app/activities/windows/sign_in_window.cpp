/*
 * Shows the month's sign-in awards as a grid of days and lets the player sign by the button or by
 * tapping a day. willOpen loads the sign info, and its callback fills the texts, creates the list
 * and scrolls to the current row; until then list_ is null. Both ways of signing end in sign,
 * whose reply goes to showSignInRes: it stores the new state in the player first, then redraws and
 * hands out the award. The list's touch handler and the cells share dragged_, which tells a tap
 * from a scroll.
 */
#include "app/activities/windows/sign_in_window.h"

#include <cmath>
#include <ctime>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/helpers/prompts.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/city_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

SelfPlayer* signSelf() {
    return hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
}

// `is_partner` and the like come as booleans or as 0 and 1.
bool truthy(const nlohmann::json& value) {
    // A value that is neither a boolean nor readable as a whole number counts as false, which
    // covers the null passed for a missing field.
    return value.is_boolean() ? value.get<bool>() : wholeNumber(value).value_or(0) != 0;
}

// Divides rounding up, so a part-filled last row counts. With 5 columns, 31 days give (31 + 4) / 5
// = 7 rows, and 0 days give 0.
long long rowsFor(long long days) {
    return (days + SignInWindow::COL_NUM - 1) / SignInWindow::COL_NUM;
}

}  // namespace

// Days count from 1. With signTimes 4 and isSigned 0, days 1 to 4 are DONE, day 5 is NEXT with the
// arrow, and the rest are LATER. With isSigned 1, day 4 becomes SIGNED_ONCE and day 5 is LATER,
// since today's sign is already used. With isSigned 2, day 4 is DONE again.
SignInWindow::CellState SignInWindow::cellState(long long day, long long signTimes, long long isSigned) {
    if (day < signTimes) return {SignInItem::DONE, false};
    if (day == signTimes) return {isSigned == 1 ? SignInItem::SIGNED_ONCE : SignInItem::DONE, false};
    if (day == signTimes + 1 && isSigned == 0) return {SignInItem::NEXT, true};
    return {SignInItem::LATER, false};
}

// The result is in rows, not pixels. With 5 columns and 31 days there are 7 rows: 10 signs end in
// row 2 and need no scroll, 12 signs end in row 3 and give 1, and 31 signs end in the last row and
// give 7 - 2.7 = 4.3. Lists of fewer than three rows stay where they are.
double SignInWindow::scrollRows(long long signTimes, long long days) {
    const long long nowRow = rowsFor(signTimes);
    const long long lastRow = rowsFor(days);
    if (lastRow < 3 || nowRow <= 2) return 0;
    return nowRow >= lastRow ? static_cast<double>(nowRow) - 2.7 : static_cast<double>(nowRow - 2);
}

// Month 3 with 31 days gives "3.1~3.31".
std::string SignInWindow::periodText(long long month, long long days) {
    return std::to_string(month) + ".1~" + std::to_string(month) + "." + std::to_string(days);
}

// The length of the month is the number of awards the player's data holds. It is 0 while that data
// is not an array, which makes the list empty.
long long SignInWindow::dayCount() const {
    SelfPlayer* self = signSelf();
    return self && self->signAwards.is_array() ? static_cast<long long>(self->signAwards.size()) : 0;
}

void SignInWindow::init() {
    BaseWindow::init();
    // The background picture, scaled to its node's width, behind the rest.
    engine::NodePtr bg = require("bg");
    auto picture = engine::Sprite::create("images/background/sign_bg.png");
    picture->setAnchorPoint({0, 0});
    const engine::Size s = picture->getContentSize();
    // One factor for both directions, taken from the width, so the height follows the picture's
    // own proportions. A picture without width keeps its scale.
    if (s.width > 0) picture->setScale(bg->getContentSize().width / s.width);
    bg->addChild(picture, -1);
}

void SignInWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    SelfPlayer* self = signSelf();
    if (!self) return;
    std::weak_ptr<bool> alive = alive_;
    self->loadSignInfo([this, alive] {
        if (alive.expired()) return;
        layout();
        engine::NodePtr area = require("list");
        // The row count is a callback and not a number, so it follows dayCount whenever the list
        // asks for it.
        list_ = makeLazyList(
            area, UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_VCENTER,
            [this] { return static_cast<int>(rowsFor(dayCount())); },
            [this](UIListView& list, int row) { return rowCell(list, row); });
        list_->setName("sign_list");
        // Marks a touch as a drag once it is at least 1 away from its start: from y 200, a move to
        // 200.5 is still a tap and 201 is a drag. The mark stays until the next touch begins, so a
        // cell can still read it on release.
        list_->onTouch([this, alive](const ListEvent& e) {
            if (alive.expired()) return;
            if (e.name == "began") {
                dragged_ = false;
                dragStart_ = e.point.y;
            } else if (e.name == "moved" && std::abs(e.point.y - dragStart_) >= 1) {
                dragged_ = true;
                if (manager().isWindowOpen("item_tips")) manager().closeWindow("item_tips");
            }
        });
        list_->reload();
        // Comes after the reload, because the target is worked out from the position of the list's
        // content once its rows are laid.
        scrollToNow();
    });
}

void SignInWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
    SelfPlayer* self = signSelf();
    auto button = require("get_btn");
    if (self && self->isSigned.value_or(0) != 0) hideGetButton();
    onRelease(button, [this] {
        manager().hooks().playButtonSound();
        SelfPlayer* player = signSelf();
        checkItemTouch(player ? player->signTimes + 1 : 1);
    });
}

// Passes the result on to whichever windows are open: the main building gets its sign-in mark
// renewed and the bottom bar checks its guide. A window that is not there is skipped.
void SignInWindow::willClose(const nlohmann::json& params) {
    BaseWindow::willClose(params);
    if (auto* city = dynamic_cast<CityHost*>(manager().getWindow("main_building_main").get()))
        manager().dispatcher().dispatchEvent(Event(event::MAIN_SCENE_BUILDING_NOTIFY,
                                                   {{"index", "SignIn"}, {"isShow", city->hasNotSignIn()}}));
    if (auto bar = std::dynamic_pointer_cast<BottomBarHost>(manager().getWindow("main_bottom_main")))
        bar->checkNfguide();
    // lastAward_ is an object only if a sign in this window brought an award, so closing without
    // signing does not reach the comment tips.
    if (lastAward_.is_object() && truthy(lastAward_.value("is_partner", nlohmann::json())))
        checkCommentTips();
}

void SignInWindow::layout() {
    SelfPlayer* self = signSelf();
    if (!self) return;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setStringByType(*require<engine::Label>("title"), tr("SIGN_IN_TITLE"), wire(fontType::WHITE_TITLE));
    setStringByType(*require<engine::Label>("btn_words"), tr("GET"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("des_1"),
                    tr("ACTIVITY_TIME") + tr("COLON") + periodText(self->signMonth, dayCount()),
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("des_2"), tr("SIGN_DES"), wire(fontType::BROWN_DESC));

    engine::NodePtr hero = require("hero");
    // layout runs again after a successful sign, so the old picture has to go or a second one
    // would lie on top of it.
    hero->removeAllChildren();
    const long long now = hasApp() ? app().serverTime().getServerTime().value_or(0) : 0;
    std::time_t t = static_cast<std::time_t>(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_mon counts from 0, hence the 1 added. Even months use picture 0 and odd ones picture 1:
    // April gives "0.png", March "1.png".
    const int month = tm.tm_mon + 1;
    auto picture =
        engine::Sprite::create("images/sign_hero/" + std::string(month % 2 == 0 ? "0" : "1") + ".png");
    picture->setName("sign_hero");
    picture->setAnchorPoint({0.5f, 0});
    const MiscTable* misc = hasApp() ? app().tables().misc.get() : nullptr;
    picture->setPosition(
        {static_cast<float>(misc ? misc->getNumber("sign_hero_adjust_x").value_or(0) : 0), 0});
    picture->setScale(static_cast<float>(misc ? misc->getNumber("sign_hero_adjust_scale").value_or(1) : 1));
    hero->addChild(picture);
}

// Builds row `row`, counted from 1, in a reused list item if there is one. The player's state is
// read at this time, so a reload is enough to show a new sign.
UIListViewItemPtr SignInWindow::rowCell(UIListView& list, int row) {
    UIListViewItemPtr item = list.dequeueItem();
    engine::NodePtr content;
    if (item) {
        content = item->getContent();
        // A reused item still holds the days of its former row. Left in place, they would show
        // under the new ones and answer to the wrong names.
        if (content) content->removeAllChildren();
    }
    if (!content) {
        content = engine::Node::create();
        if (item)
            item->addContent(content);
        else
            item = list.newItem(content);
    }
    content->setName("sign_row_" + std::to_string(row));
    content->setContentSize({ROW_WIDTH, ITEM_HEIHGT});
    item->setItemSize(ROW_WIDTH, ITEM_HEIHGT);
    SelfPlayer* self = signSelf();
    if (!self) return item;
    const long long days = dayCount();
    const long long signTimes = self->signTimes;
    const long long isSigned = self->isSigned.value_or(0);
    for (int i = 1; i <= COL_NUM; ++i) {
        // With 5 columns, row 2 and column 3 give (2 - 1) * 5 + 3 = day 8. The break below leaves
        // the last row short when the month does not fill it.
        const long long day = static_cast<long long>(row - 1) * COL_NUM + i;
        if (day > days) break;
        SignInItemPtr cell = SignInItem::create();
        cell->setName("day_" + std::to_string(day));
        cell->setContentSize({CELL_SPACING, ITEM_HEIHGT});
        cell->contentView()->setPosition({CELL_SPACING / 2, ITEM_HEIHGT / 2});
        cell->setPosition({CELL_SPACING * static_cast<float>(i - 1), 0});
        cell->setParams(self->signAwards[static_cast<std::size_t>(day - 1)]);
        const CellState state = cellState(day, signTimes, isSigned);
        cell->setBg(state.bgType);
        cell->showArrow(state.arrow);
        content->addChild(cell);

        engine::NodePtr container = cell->part("container");
        auto listener = std::make_shared<engine::TouchListener>();
        // The touch is not swallowed, so the list gets it as well. It needs it to scroll and to
        // set dragged_.
        listener->swallowTouches = false;
        // A weak handle, since a reload can drop the cell while its listener is still being
        // called, and the listener should not keep it alive.
        std::weak_ptr<SignInItem> handle = cell;
        std::weak_ptr<bool> alive = alive_;
        listener->onBegan = [handle](const engine::Touch&) {
            auto c = handle.lock();
            if (!c) return false;
            c->part("container")->setScale(PRESSED_SCALE);
            showTip(c->part("item"), readWholeField(c->item(), "award_item_id").value_or(0));
            return true;
        };
        listener->onMoved = [this, alive](const engine::Touch&) {
            if (!alive.expired() && dragged_ && manager().isWindowOpen("item_tips"))
                manager().closeWindow("item_tips");
        };
        listener->onEnded = [this, handle, alive, day](const engine::Touch&) {
            if (auto c = handle.lock()) c->part("container")->setScale(1);
            if (alive.expired()) return;
            // The end of a scroll must not sign, so only a release without a drag counts as a tap.
            // The tip is closed in both cases.
            if (!dragged_) onCellReleased(day);
            if (manager().isWindowOpen("item_tips")) manager().closeWindow("item_tips");
        };
        listener->onCancelled = [handle](const engine::Touch&) {
            if (auto c = handle.lock()) c->part("container")->setScale(1);
        };
        engine::Director::getInstance().getTouchDispatcher().addListener(container, listener);
    }
    return item;
}

// Finds the cell by the name rowCell gave it. The result is null before the list exists and for a
// day with no cell in it at the moment.
SignInItemPtr SignInWindow::cellOf(long long day) const {
    if (!list_) return nullptr;
    return std::dynamic_pointer_cast<SignInItem>(engine::findNodeByName(list_, "day_" + std::to_string(day)));
}

void SignInWindow::scrollToNow() {
    SelfPlayer* self = signSelf();
    if (!self || !list_) return;
    const double rows = scrollRows(self->signTimes, dayCount());
    if (rows == 0) return;
    const engine::Vec2 at = list_->getScrollNode()->getPosition();
    // Turns rows into a distance and adds it to the present y, which moves the content up: 4.3
    // rows shift it by 4.3 times the item height.
    list_->scrollTo({at.x, at.y + static_cast<float>(rows * ITEM_HEIHGT)});
}

// Two days react to a tap. With 4 signs and isSigned 0, day 5 is the sign of today. With isSigned
// 1, day 4 can be claimed a second time if the player's level allows it. Other taps end here
// without a sound or a message.
void SignInWindow::onCellReleased(long long day) {
    SelfPlayer* self = signSelf();
    if (!self) return;
    const long long s = self->signTimes;
    const long long isSigned = self->isSigned.value_or(0);
    if (day == s + 1 && isSigned == 0) {
        sign(false);
        return;
    }
    if (day != s || isSigned != 1) return;
    manager().hooks().playButtonSound();
    // The bounds are tested before indexing, and a day outside the awards gives an empty entry,
    // which has no mark.
    const nlohmann::json entry = day >= 1 && static_cast<std::size_t>(day) <= self->signAwards.size()
                                     ? self->signAwards[static_cast<std::size_t>(day - 1)]
                                     : nlohmann::json::object();
    const long long mark = readWholeField(entry, "double_vip_lv").value_or(-1);
    // A day without a mark passes for every level; the server decides.
    if (self->vip >= mark) {
        sign(false);
        return;
    }
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    // The question can outlast this window, so its handler holds the window manager and not this.
    WindowManager* windows = &manager();
    AlertWindow::open(manager(), AlertType::YES_NO, {tr("SIGN_IN_GOT"), formatText(tr("SIGN_IN_VIP"), mark)},
                      [windows](std::optional<bool> yes) {
                          if (yes.value_or(false)) windows->openWindow("vip", {{"windowState", true}});
                      });
}

// The button's path is stricter than a tap on a cell: with isSigned at any value but 0 it answers
// with a toast and does not try the second claim.
void SignInWindow::checkItemTouch(long long /*day*/) {
    SelfPlayer* self = signSelf();
    if (!self) return;
    if (self->isSigned.value_or(0) != 0) {
        ToastWindow::open(manager(), manager().hooks().translate("SIGN_AWARD_ALREADY_GOT"));
        return;
    }
    sign(true);
}

// The first sign and the second claim send the same request with no day in it; what was granted
// shows in the reply. fromButton just decides whether the button is hidden afterwards.
void SignInWindow::sign(bool fromButton) {
    if (!hasApp()) return;
    std::weak_ptr<bool> alive = alive_;
    app().backend().request(
        mid::SIGN, nlohmann::json::object(),
        [this, alive, fromButton](error err, const nlohmann::json& reply, const nlohmann::json&) {
            // A refusal, or a reply after the window closed, changes nothing.
            if (alive.expired() || !succeeded(err, reply)) return;
            showSignInRes(reply);
            // Read after showSignInRes, which has by then stored the reply in the player.
            SelfPlayer* self = signSelf();
            if (fromButton && self && self->isSigned.value_or(0) != 0) hideGetButton();
        });
}

void SignInWindow::hideGetButton() {
    require("get_btn")->setVisible(false);
    require("btn_words")->setVisible(false);
}

// The player's state is set before layout and the reload, because the cells are drawn from it. In
// the other order they would show the day as unsigned.
void SignInWindow::showSignInRes(const nlohmann::json& reply) {
    SelfPlayer* self = signSelf();
    if (!self) return;
    self->setSignIn(readWholeField(reply, "is_signed").value_or(0));
    // A reply without a count keeps the old one.
    self->signTimes = readWholeField(reply, "sign_times").value_or(self->signTimes);
    layout();
    if (list_) list_->reload();
    const nlohmann::json award = reply.value("award", nlohmann::json());
    // Without an award the new state is still shown, but no window opens and lastAward_ keeps its
    // value.
    if (!award.is_object()) return;
    lastAward_ = award;
    if (truthy(award.value("is_partner", nlohmann::json()))) {
        // The hero's data is taken from partner_info where the award has it, otherwise the award
        // itself serves as the record. A partner does not go into the bag, and its own window
        // replaces the award window.
        nlohmann::json record = award.contains("partner_info") ? award["partner_info"] : award;
        self->addHeroWithHeroInfo(record);
        manager().openWindow("summon_hero",
                             {{"is_stone", false}, {"partnerID", award.value("table_id", nlohmann::json())}});
        return;
    }
    const long long item = readWholeField(award, "table_id").value_or(0);
    // An award without an item id adds nothing to the bag, though the award window below still
    // shows it.
    if (item > 0)
        if (Backpack* bag = self->getBackpack())
            bag->addItemsByID(item, readWholeField(award, "item_num").value_or(0));
    manager().openWindow("award", {{"awards", nlohmann::json::array({award})}});
}

}  // namespace ozu
