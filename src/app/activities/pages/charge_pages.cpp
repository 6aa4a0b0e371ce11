/*
 * Builds the activity pages for a purchasable fund, a daily choice of one box and several lists of
 * reward tiers. A page reads its activity's record, a static rowFlag turns the details into a
 * claim flag, and the row's button takes its look from that flag. After a successful claim or
 * purchase the pages write the new state into the cached record, so that building the page again
 * shows it without a fresh load. The tier pages describe a row in a ClaimRow and pass it to
 * layoutClaimRow, adding only what differs. Dialog and server callbacks hold the page weakly,
 * because it may be gone when the answer arrives.
 */
#include "app/activities/pages/charge_pages.h"

#include <cmath>
#include <cstdio>

#include "app/activities/nodes/layout_nodes.h"
#include "app/activities/windows/activities_window.h"
#include "app/app_context.h"
#include "app/core/cell_functions.h"
#include "app/core/color.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/number_helpers.h"
#include "app/core/text_format.h"
#include "app/core/text_helpers.h"
#include "app/model/activity_marks.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/rich_text.h"
#include "app/tables/activities_table.h"
#include "app/tables/activity_level_tables.h"
#include "app/tables/activity_page_tables.h"
#include "app/tables/activity_spending_tables.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/recharge_stalls_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

constexpr int FLAG_CLAIMED = static_cast<int>(ClaimFlag::CLAIMED);
constexpr int FLAG_CAN_GET = static_cast<int>(ClaimFlag::CAN_GET);
constexpr int FLAG_NOT_EARNED = static_cast<int>(ClaimFlag::NOT_EARNED);
constexpr int FLAG_NOT_BEGUN = static_cast<int>(ClaimFlag::NOT_BEGUN);
constexpr int FLAG_OVER = static_cast<int>(ClaimFlag::OVER);

// The result is an object in every case, so callers may use value() on it directly. It refers into
// the record, or to a static empty object when there are no details, and must not outlive the
// record.
const nlohmann::json& recordDetails(const nlohmann::json& record) {
    static const nlohmann::json none = nlohmann::json::object();
    auto it = record.is_object() ? record.find("details") : record.end();
    return record.is_object() && it != record.end() && it->is_object() ? *it : none;
}

// A null record reads like one without details.
const nlohmann::json& recordDetails(const ActivityRecord& record) {
    static const nlohmann::json none = nlohmann::json::object();
    return record ? recordDetails(*record) : none;
}

// A missing or unreadable field counts as 0, so an absent flag reads as not set.
long long detailNumber(const nlohmann::json& details, const char* key) {
    return readWholeField(details, key).value_or(0);
}

// Entry `row` (from 1) of a list of flags or numbers, 0 past its end.
long long rowEntry(const std::vector<long long>& list, long long row) {
    // The lower bound is tested before the cast, so row 0 cannot wrap around to a huge index. Row
    // 1 reads the first entry.
    return row >= 1 && static_cast<std::size_t>(row) <= list.size() ? list[static_cast<std::size_t>(row - 1)]
                                                                    : 0;
}

std::vector<long long> detailList(const nlohmann::json& details, const char* key) {
    // value() throws on anything but an object, hence the test before it.
    return activityFlags(details.is_object() ? details.value(key, nlohmann::json()) : nlohmann::json());
}

// Null without an app; the fund page then takes the player's VIP level, crystals and level as 0.
SelfPlayer* pagePlayer() {
    return hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
}

void pageToast(const char* key) {
    ToastWindow::open(app().windowManager(), app().translate(key, false));
}

void relayoutActivities() {
    // The cast gives null when the window is not open or is no such host, and then nothing is laid
    // out.
    if (auto* window = dynamic_cast<ActivitiesWindowHost*>(
            app().windowManager().getWindow(ActivitiesModel::WINDOW).get()))
        window->rightLayout();
}

void openRechargeView() {
    app().windowManager().openWindow("vip", {{"windowState", true}});
}

}  // namespace

// ---- 1010 -----------------------------------------------------------------------------------

Activity1010::Activity1010(ActivitiesModel& model, const ActivityPageParams& params)
    : BaseActivity(model, params), player_(pagePlayer()) {}

// VIP is tested before the crystals, so a player who lacks both hears about the VIP level.
// Crystals equal to the price are enough.
Activity1010::BuyStep Activity1010::buyStep(long long vip, long long crystal, long long price) {
    if (vip < FUND_VIP) return BuyStep::VIP_TOO_LOW;
    if (crystal < price) return BuyStep::NOT_ENOUGH_CRYSTAL;
    return BuyStep::CONFIRM;
}

// The level and the purchase come first, so without either the row is not earned whatever its mark
// says. After them, marks of "1|0" make row 1 claimed and row 2 ready, and a row past the end of
// the marks is ready too.
int Activity1010::rowFlag(const nlohmann::json& details, long long row, double rowLevel,
                          long long playerLevel) {
    if (static_cast<double>(playerLevel) < rowLevel || detailNumber(details, "is_buy") == 0)
        return FLAG_NOT_EARNED;
    // The field has to be text when it is present, since value() throws when the key holds another
    // type.
    const std::vector<std::string> marks =
        split(details.is_object() ? details.value("is_awards", std::string()) : std::string(), "|");
    if (row >= 1 && static_cast<std::size_t>(row) <= marks.size() && marks[row - 1] == "1")
        return FLAG_CLAIMED;
    return FLAG_CAN_GET;
}

void Activity1010::show() {
    BaseActivity::show();
    // Kept so that afterBuy can tell whether this page is still the one in the area.
    root_ = loadOwnLayout();
    if (root_) layout(root_);
}

void Activity1010::layout(const engine::NodePtr& root) {
    const AppTables& tables = app().tables();
    engine::NodePtr container = layoutNode(root, "container", res_);
    engine::NodePtr time = layoutNode(container, "time_container", res_);
    setStringByType(*layoutNode<engine::Label>(time, "tip", res_), tr("ACTIVITY_TIME", true),
                    wire(fontType::BROWN_DESC));
    // The fund has no end, so the time is a fixed text and not the result of createTimeTxt.
    setStringByType(*layoutNode<engine::Label>(time, "time_txt", res_), tr("FOREVER"),
                    wire(fontType::YELLOW_LIGHT));

    engine::NodePtr area = layoutNode(container, "award_container", res_);
    UIListViewPtr list = makeRewardList(area, area->getContentSize().height);
    AwardListParams params;
    params.list = list;
    params.activity = activity_;
    params.count = idx_;
    // One row number for each fund level; checkInitItem then drops the ones already claimed.
    params.listNum = tables.activityFund ? static_cast<int>(tables.activityFund->levels().size()) : 0;
    createAwardList(params);

    engine::NodePtr buyBtn = layoutNode(container, "buy_btn", res_);
    // The price falls back to 0 when the misc table or its entry is missing.
    const long long price =
        static_cast<long long>(tables.misc ? tables.misc->getNumber("fund_price").value_or(0) : 0);
    setStringByType(*layoutNode<engine::Label>(buyBtn, "cost_words", res_), std::to_string(price),
                    wire(fontType::WHITE_BUTTON));
    setStringByType(*layoutNode<engine::Label>(buyBtn, "buy_words", res_), tr("BUY_NOW"),
                    wire(fontType::WHITE_BUTTON));
    engine::NodePtr got = layoutNode(container, "got_bg", res_);
    setStringByType(*layoutNode<engine::Label>(got, "got_words", res_), tr("ALREADY_BUY"),
                    wire(fontType::YELLOW_LIGHT));

    engine::NodePtr desc = layoutNode(container, "des_1", res_);
    const engine::Color4B brown{color::BROWN.r, color::BROWN.g, color::BROWN.b, color::BROWN.a};
    const std::vector<std::string> lines =
        split(tables.activities ? tables.activities->desc(tableID_) : std::string(), "\n");
    // Each line of the description is a node of its own, anchored at its top left: the first
    // stands at 0, the third two DESC_LINE lower.
    for (std::size_t k = 0; k < lines.size(); ++k) {
        engine::NodePtr line = createMultiColorTxt(app().assets(), lines[k], brown, DESC_SIZE, true);
        line->setName("desc_" + std::to_string(k + 1));
        line->setAnchorPoint({0, 1});
        line->setPosition({0, -static_cast<float>(k) * DESC_LINE});
        desc->addChild(line);
    }

    // Exactly one of the buy button and the bought mark shows. A bought fund returns before the
    // button gets its handler.
    const bool bought = detailNumber(recordDetails(activity_), "is_buy") == 1;
    buyBtn->setVisible(!bought);
    got->setVisible(bought);
    if (bought) return;
    buyBtn->setLocalZOrder(10);
    std::weak_ptr<BaseActivity> self = weak_from_this();
    onRelease(buyBtn, [self] {
        app().windowManager().hooks().playButtonSound();
        if (auto page = std::static_pointer_cast<Activity1010>(self.lock())) page->buy();
    });
}

// Price, VIP level and crystals are read at the tap, not when the page was built, so crystals
// gained since then count.
void Activity1010::buy() {
    const AppTables& tables = app().tables();
    const long long price =
        static_cast<long long>(tables.misc ? tables.misc->getNumber("fund_price").value_or(0) : 0);
    WindowManager& windows = app().windowManager();
    switch (buyStep(player_ ? player_->vip : 0, player_ ? player_->crystal : 0, price)) {
        case BuyStep::VIP_TOO_LOW:
            pageToast("BUY_FUND_TIP");
            return;
        case BuyStep::NOT_ENOUGH_CRYSTAL:
            AlertWindow::open(windows, AlertType::YES_NO, {app().translate("ZUANSHI_ABSENCE", false)},
                              [](std::optional<bool> yes) {
                                  // An empty answer, with neither yes nor no, counts as no.
                                  if (yes.value_or(false)) openRechargeView();
                              });
            return;
        case BuyStep::CONFIRM:
            break;
    }
    std::weak_ptr<BaseActivity> self = weak_from_this();
    AlertWindow::open(windows, AlertType::YES_NO, {app().translate("BUY_FUND_CONFIRM", false)},
                      [self](std::optional<bool> yes) {
                          if (!yes.value_or(false)) return;
                          // The page is looked up again after the dialog and once more after the
                          // server's answer, as it may go away during either wait.
                          auto page = self.lock();
                          if (!page) return;
                          page->activitiesModel().buyFund([self](error err, const nlohmann::json& answer) {
                              // The crystals follow from the answer's economy; a refusal buys nothing.
                              if (!succeeded(err, answer)) {
                                  // Shown even if the page has gone, since the toast needs only
                                  // the app.
                                  pageToast("CAN_NOT_BUY_FUND");
                                  return;
                              }
                              if (auto fund = std::static_pointer_cast<Activity1010>(self.lock()))
                                  fund->afterBuy();
                          });
                      });
}

// Marks the fund as bought in the cached records, then rebuilds the page so that the rows and the
// button follow from the new state.
void Activity1010::afterBuy() {
    auto mark = [](const ActivityRecord& record) {
        if (!record || !record->is_object() || !record->contains("details")) return;
        nlohmann::json& details = (*record)["details"];
        // Only an existing is_buy is changed; details without that key stay as they are.
        if (details.is_object() && details.contains("is_buy")) details["is_buy"] = 1;
    };
    // idx_ counts from 1 and the list may have become shorter, so it is checked before it is used.
    if (activities_ && idx_ >= 1 && static_cast<std::size_t>(idx_) <= activities_->size())
        mark((*activities_)[static_cast<std::size_t>(idx_ - 1)]);
    mark(activity_);
    // The page is built again from the model's list, which a reload may have replaced meanwhile.
    mark(model_.getActivityInfo(tableID_));
    engine::NodePtr host = parent();
    // By the time the answer arrives another page may fill the area. Without this test its nodes
    // would be removed and replaced by the fund.
    if (!host || !root_ || root_->getParent() != host.get()) return;
    // Emptied first because show() adds a new layout beside whatever is there.
    host->removeAllChildren();
    show();
}

// Under the growth fund's id claimed rows are left out: marks of "1|0|0" list rows 2 and 3. Under
// another id all rows are listed, and a row without a mark is listed in both cases.
bool Activity1010::checkInitItem(int count, const AwardListParams& params) {
    if (tableID_ != static_cast<long long>(Activities::GrowthFund)) return true;
    const nlohmann::json& details = recordDetails(params.activity);
    const std::vector<std::string> marks = split(details.value("is_awards", std::string()), "|");
    return !(count >= 1 && static_cast<std::size_t>(count) <= marks.size() && marks[count - 1] == "1");
}

void Activity1010::rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int,
                                    int rewardCount) {
    const ActivityFundTable* table = app().tables().activityFund.get();
    if (!table) return;
    addRowTitle(container, table->name(rewardCount), TITLE_WIDTH);

    ClaimButton button{layoutNode<engine::Button>(container, "btn", ROW_LAYOUT),
                       layoutNode<engine::Label>(container, "btn_words", ROW_LAYOUT),
                       layoutNode(container, "yilingqu", ROW_LAYOUT)};
    // Level and purchase decide here first; the time check below may still replace the result.
    setBtnGetState(
        rowFlag(recordDetails(activity), rewardCount, table->level(rewardCount), player_ ? player_->lev : 0),
        button);
    rewardFormat(layoutNode(container, "reward_container", ROW_LAYOUT),
                 static_cast<long long>(table->gift(rewardCount)), activity ? *activity : nlohmann::json());
    // Outside the activity's time the row reads as not earned, whatever rowFlag found. This has to
    // follow the first call, since the last flag set is the one that shows.
    if (activity && !checkTime(*activity, now())) setBtnGetState(FLAG_NOT_EARNED, button);

    std::weak_ptr<BaseActivity> self = weak_from_this();
    const long long row = rewardCount;
    button.btn->addClickEventListener([self, row, button](engine::Button&) {
        auto page = self.lock();
        // A touch that scrolled the list and ended on the button is no claim.
        if (!page || page->scrollViewMoved()) return;
        app().windowManager().hooks().playButtonSound();
        std::weak_ptr<engine::Node> alive = button.btn;
        page->activitiesModel().getActivityReward(
            page->tableID(), row, [self, row, button, alive](error err, const nlohmann::json& answer) {
                if (!succeeded(err, answer)) return;
                auto page = self.lock();
                // The rewards are credited before the page is checked, so they reach the player
                // even if the page was closed meanwhile. The player is loaded again for this and
                // not taken from the page.
                if (SelfPlayer* player = pagePlayer();
                    player && answer.value("awards", nlohmann::json()).is_array())
                    player->handleRewards(answer["awards"]);
                if (!alive.expired()) setBtnGetState(FLAG_CLAIMED, button);
                if (!page) return;
                page->activitiesModel().clearRedMarkState(page->tableID(), 2);
                auto patch = [row](const ActivityRecord& record) {
                    if (record) ActivityNormal::patchRecord(*record, row);
                };
                patch(page->activity());
                // A reload may have put a new record into the model while the claim was under way,
                // so that one is patched as well. The comparison avoids patching the same record
                // twice.
                if (ActivityRecord shared = page->activitiesModel().getActivityInfo(page->tableID());
                    shared != page->activity())
                    patch(shared);
                // Comes after the patches, so that the window lays itself out from records that
                // already carry the claim.
                relayoutActivities();
            });
    });
}

// ---- 1011 -----------------------------------------------------------------------------------

Activity1011::Activity1011(ActivitiesModel& model, const ActivityPageParams& params)
    : BaseActivity(model, params), player_(pagePlayer()) {}

std::string Activity1011::multipleImage(double multiple) {
    char text[32];
    // Whole multiples are printed as integers: 2.0 gives "2.png" and 1.5 gives "1.5.png". %g alone
    // would switch to an exponent for large values, turning 1000000 into 1e+06.
    if (multiple == std::floor(multiple))
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(multiple));
    else
        std::snprintf(text, sizeof text, "%g", multiple);
    return std::string(MULTIPLE_PATH) + text + ".png";
}

// Null means the player may pick. The pick already made is tested first, so its message wins even
// while can_award is still 1.
const char* Activity1011::pickRefusal(const nlohmann::json& details) {
    if (detailNumber(details, "is_awarded") == 1) return "ALREADY_LOTTERY_TIP";
    if (detailNumber(details, "can_award") == 1) return nullptr;
    return "CANT_LOTTERY_TIP";
}

void Activity1011::show() {
    BaseActivity::show();
    engine::NodePtr root = loadOwnLayout();
    if (!root) return;
    // Set before updateTipState runs, because that and freshBox return at once without a
    // container.
    container_ = layoutNode(root, "container", res_);
    const AppTables& tables = app().tables();
    setStringByType(*layoutNode<engine::Label>(container_, "des_text", res_),
                    tables.activities ? tables.activities->desc(tableID_) : std::string(),
                    wire(fontType::BLACK_TEXT));
    engine::NodePtr go = layoutNode(container_, "go_charge_btn", res_);
    setStringByType(*layoutNode<engine::Label>(go, "go_charge_words", res_), tr("GO_TO_CHARGE"),
                    wire(fontType::WHITE_BUTTON));
    onRelease(go, [] {
        app().windowManager().hooks().playButtonSound();
        openRechargeView();
    });
    // Draws the boxes as well as the tip line, so the page needs no separate first pass over them.
    updateTipState();
    std::weak_ptr<BaseActivity> self = weak_from_this();
    // The number i serves three purposes: it names the layout node, it is sent to the server as
    // the row, and it is compared with box_id.
    for (int i = 1; i <= BOXES; ++i) {
        engine::NodePtr item = layoutNode(container_, "item" + std::to_string(i), res_);
        auto box = layoutNode<engine::Button>(item, "box", res_);
        box->addTouchEventListener([self, i](engine::Button&, engine::Button::TouchEventType type) {
            auto page = std::static_pointer_cast<Activity1011>(self.lock());
            if (!page) return;
            // Only a completed tap picks a box.
            if (type == engine::Button::TouchEventType::ENDED) {
                app().windowManager().hooks().playButtonSound();
                page->pick(i);
            }
            // Runs on each touch event, not just the last, so that the box's brightness is set
            // again from the record whatever the touch did to it.
            page->freshBox(i);
        });
    }
}

// Refuses from the cached details first, then asks for confirmation, and only after a yes sends
// the claim.
void Activity1011::pick(int i) {
    const nlohmann::json& details = recordDetails(activity_);
    if (const char* refusal = pickRefusal(details)) {
        pageToast(refusal);
        return;
    }
    std::weak_ptr<BaseActivity> self = weak_from_this();
    AlertWindow::open(
        app().windowManager(), AlertType::YES_NO, {app().translate("DO_YOU_WANT_THIS", false)},
        [self, i](std::optional<bool> yes) {
            // The dialog may outlive the page; without the page nothing is sent.
            auto page = self.lock();
            if (!yes.value_or(false) || !page) return;
            page->activitiesModel().getActivityReward(
                page->tableID(), i, [self, i](error err, const nlohmann::json& answer) {
                    if (!succeeded(err, answer)) return;
                    auto roll = std::static_pointer_cast<Activity1011>(self.lock());
                    // This answer carries its rewards under "award", while the fund's uses
                    // "awards". They are credited before the page is checked, so closing the page
                    // does not lose them.
                    if (SelfPlayer* player = pagePlayer();
                        player && answer.value("award", nlohmann::json()).is_array())
                        player->handleRewards(answer["award"]);
                    if (!roll) return;
                    roll->activitiesModel().clearRedMarkState(roll->tableID(), 2);
                    // The list is indexed from 1 and may have changed since the page was built, so
                    // the index is checked again.
                    if (roll->activities_ && roll->idx_ >= 1 &&
                        static_cast<std::size_t>(roll->idx_) <= roll->activities_->size()) {
                        nlohmann::json& r = *(*roll->activities_)[static_cast<std::size_t>(roll->idx_ - 1)];
                        if (r.is_object() && r.contains("details") && r["details"].is_object()) {
                            nlohmann::json& d = r["details"];
                            // is_awarded blocks a second pick through pickRefusal, and box_id
                            // tells freshBox which box to light.
                            if (d.contains("is_awarded")) {
                                d["is_awarded"] = 1;
                                d["box_id"] = i;
                            }
                            if (d.contains("is_awards") && d["is_awards"].is_string()) {
                                std::vector<std::string> marks =
                                    split(d["is_awards"].get<std::string>(), "|");
                                // With marks "0|0|0" and box 2 the text becomes "0|1|0". A box
                                // past the end of the marks leaves them unchanged.
                                if (static_cast<std::size_t>(i) <= marks.size()) marks[i - 1] = "1";
                                d["is_awards"] = joinStrings(marks, "|");
                            }
                        }
                    }
                    relayoutActivities();
                    // roll is a strong pointer, so the page stays alive here even if the relayout
                    // dropped the window's own reference to it.
                    roll->updateTipState();
                });
        });
}

// Draws one box from the record alone, so it can be called as often as needed. The picked box
// glows, is not bright and shows its multiple.
void Activity1011::freshBox(int i) {
    if (!container_) return;
    engine::NodePtr item = layoutNode(container_, "item" + std::to_string(i), res_);
    auto box = layoutNode<engine::Button>(item, "box", res_);
    engine::NodePtr times = layoutNode(item, "times", res_);
    // Searched without layoutNode because the glow may be absent, which the next test allows for.
    engine::NodePtr glow = engine::findNodeByName(item, "picked");
    const nlohmann::json& details = recordDetails(activity_);
    // Without a pick box_id reads as 0, which matches no box because they count from 1.
    const bool picked = detailNumber(details, "box_id") == i;
    if (glow) glow->setVisible(picked);
    box->setBright(!picked);
    // Cleared before the early returns, so a box that is not picked loses an old picture and a
    // picked one never gets two.
    times->removeAllChildren();
    if (!picked || !app().tables().dailyRoll) return;
    // The multiples depend on the week day in the record; box i takes entry i - 1, and a list that
    // is too short leaves the box without a picture.
    const std::vector<double>& multiples =
        app().tables().dailyRoll->multiple(detailNumber(details, "week_day"));
    if (static_cast<std::size_t>(i) > multiples.size()) return;
    if (engine::SpritePtr image = app().assets().loadSprite(multipleImage(multiples[i - 1]))) {
        image->setName("multiple");
        image->setPosition({times->getContentSize().width / 2, times->getContentSize().height / 2});
        times->addChild(image);
    }
}

void Activity1011::updateTipState() {
    if (!container_) return;
    for (int i = 1; i <= BOXES; ++i) freshBox(i);
    const nlohmann::json& details = recordDetails(activity_);
    engine::NodePtr tip = layoutNode(container_, "tip", res_);
    auto text = layoutNode<engine::Label>(tip, "tip_text", res_);
    // The same order as in pickRefusal, so the line and the message on a tap agree.
    if (detailNumber(details, "is_awarded") == 1)
        setStringByType(*text, tr("ALREADY_LOTTERY"), wire(fontType::TEXT));
    else if (detailNumber(details, "can_award") == 1)
        setStringByType(*text, tr("CAN_LOTTERY"), wire(fontType::YELLOW_LIGHT));
    else
        setStringByType(*text, tr("CANT_LOTTERY"), wire(fontType::GRAY_SYSTEM));
}

// ---- the tier pages -------------------------------------------------------------------------

long long TierPage::settingEntry(const nlohmann::json& details, const char* list, long long row) {
    // setting_info holds parallel lists, where entry n of each belongs to row n. With stalls of 60
    // and 300, row 2 gives 300 and row 3 gives 0.
    const nlohmann::json setting =
        details.is_object() ? details.value("setting_info", nlohmann::json()) : nlohmann::json();
    return rowEntry(detailList(setting, list), row);
}

// A row needs both a threshold and a gift: three stalls with two gift ids list rows 1 and 2 only.
// This also keeps rowFlag from meeting a row whose missing threshold would read as 0.
bool TierPage::checkInitItem(int count, const AwardListParams& params) {
    const nlohmann::json& details = recordDetails(params.activity);
    const nlohmann::json setting = details.value("setting_info", nlohmann::json());
    return static_cast<std::size_t>(count) <=
           std::min(detailList(setting, "stalls").size(), detailList(setting, "gift_ids").size());
}

// Puts the tier's hero in front of the gift's own cells. Cards win over stones: with both above 0
// only the cards get a cell, and with neither the gift's cells stand alone.
std::vector<GiftCell> chargeTierCells(const AppTables& tables, long long giftCode, long long heroId,
                                      long long cards, long long stones, float side, float gap) {
    std::vector<GiftCell> cells = giftCells(tables, giftCode, side, gap);
    if (heroId > 0) {
        GiftCell first;
        if (cards > 0) {
            first.itemId = heroId;
            first.count = cards;
            first.hero = true;
            // The star is at least 1, also when the table gives less or is missing.
            first.heroStar =
                tables.hero ? std::max(1, static_cast<int>(tables.hero->baseStar(static_cast<int>(heroId))))
                            : 1;
            cells.insert(cells.begin(), first);
        } else if (stones > 0 && tables.hero) {
            first.itemId = static_cast<long long>(tables.hero->stoneID(static_cast<int>(heroId)));
            first.count = stones;
            // A hero without a valid stone id adds no cell.
            if (first.itemId > 0) cells.insert(cells.begin(), first);
        }
    }
    // All positions are set again, because the inserted cell would otherwise share x 0 with the
    // gift's first one. With side 80 and gap 20, three cells end up at 0, 100 and 200.
    for (std::size_t k = 0; k < cells.size(); ++k) cells[k].x = static_cast<float>(k) * (side + gap);
    return cells;
}

// ---- 1012 -----------------------------------------------------------------------------------

Activity1012::Activity1012(ActivitiesModel& model, const ActivityPageParams& params)
    : TierPage(model, params) {
    // rewardItemLayout takes thresholds and gift ids from this copy, so they stay as they were
    // when the page was made, even if a later record replaces activity_.
    settingInfo_ = recordDetails(activity_).value("setting_info", nlohmann::json::object());
}

// The claim mark is tested before the amount, so a claimed row stays claimed whatever charge_count
// says. Reaching the threshold exactly is enough: 300 against a stall of 300 is ready, 299 is not
// earned.
int Activity1012::rowFlag(const nlohmann::json& details, long long row) {
    if (rowEntry(detailList(details, "is_awards"), row) == 1) return FLAG_CLAIMED;
    if (detailNumber(details, "charge_count") < settingEntry(details, "stalls", row)) return FLAG_NOT_EARNED;
    return FLAG_CAN_GET;
}

// Moves the last award to the front, the place chargeTierCells gives the hero's cards or stones:
// a, b, c becomes c, a, b. Fewer than two awards, or anything but an array, come back unchanged.
nlohmann::json Activity1012::rotateAwards(const nlohmann::json& awards) {
    if (!awards.is_array() || awards.size() < 2) return awards;
    nlohmann::json out = nlohmann::json::array({awards.back()});
    for (std::size_t k = 0; k + 1 < awards.size(); ++k) out.push_back(awards[k]);
    return out;
}

// An overload with the hero's values as extra parameters, not an override of the base method;
// rewardItemLayout calls it directly.
engine::NodePtr Activity1012::rewardFormat(const engine::NodePtr& container, long long giftCode,
                                           long long heroId, long long cardNum, long long stoneNum) {
    if (!container || !hasApp()) return container;
    const float side = container->getContentSize().height;
    for (const GiftCell& c :
         chargeTierCells(app().tables(), giftCode, heroId, cardNum, stoneNum, side, side / 4)) {
        engine::NodePtr cell = drawGiftCell(container, c, side);
        // drawGiftCell gives currencies no tips, so they are added here. giftCells has changed
        // mana from -2 to its icon's id -17, and this turns it back: -1 stays -1, other negative
        // ids become -2.
        if (c.itemId < 0) addTips(cell, {{"id", c.itemId == -1 ? -1 : -2}, {"tipsType", 1}});
    }
    return container;
}

void Activity1012::rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int,
                                    int rewardCount) {
    // With no table, or one of another type, the row is left as the layout has it.
    const auto* table = dynamic_cast<const RechargeStallsTable*>(activityTable_);
    if (!table) return;
    const nlohmann::json& details = recordDetails(activity);
    // Worked on as a copy, so the page's setting_info is not written into the shared record.
    nlohmann::json withSetting = details;
    withSetting["setting_info"] = settingInfo_;
    ClaimRow claimRow;
    claimRow.title = formatText(tr("CHARGE_AWARD"), settingEntry(withSetting, "stalls", rewardCount));
    claimRow.flag = rowFlag(withSetting, rewardCount);
    // The cells are this page's own (below); the standard row draws none.
    claimRow.gift = 0;
    claimRow.statistic = wire(ButtonFunctionId::ACTIVITIES_4);
    // Puts the claimed awards into the order of the cells, with the hero's in front.
    claimRow.awardsOf = [](const nlohmann::json& answer) {
        return rotateAwards(answer.value("awards", nlohmann::json()));
    };
    layoutClaimRow(container, rewardCount, std::move(claimRow));
    // Drawn separately because the hero's card and stone numbers come from the table row, which
    // the ClaimRow does not carry.
    rewardFormat(layoutNode(container, "reward_container", ROW_LAYOUT),
                 settingEntry(withSetting, "gift_ids", rewardCount), detailNumber(details, "hero_id"),
                 static_cast<long long>(table->giftOperationCardNums(rewardCount)),
                 static_cast<long long>(table->giftOperationStoneNums(rewardCount)));
}

// ---- 1033 -----------------------------------------------------------------------------------

int Activity1033::rowFlag(const nlohmann::json& details, long long row, double recharge) {
    const std::vector<std::string> marks =
        split(details.is_object() ? details.value("is_awards", std::string()) : std::string(), "|");
    if (row >= 1 && static_cast<std::size_t>(row) <= marks.size() && marks[row - 1] == "1")
        return FLAG_CLAIMED;
    // With a charge_count of 300 a tier of 300 is ready. One of 680 gives TO_CHARGE and not the
    // not-earned flag, which keeps its button touchable.
    if (recharge <= static_cast<double>(detailNumber(details, "charge_count"))) return FLAG_CAN_GET;
    return static_cast<int>(ClaimFlag::TO_CHARGE);
}

// Titles, gifts and thresholds come from the table here, while the record supplies only the marks
// and the amount charged.
void Activity1033::rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int,
                                    int rewardCount) {
    const auto* table = dynamic_cast<const ActivityDailyChargeNewTable*>(activityTable_);
    if (!table) return;
    ClaimRow claimRow;
    claimRow.title = table->name(rewardCount);
    claimRow.flag = rowFlag(recordDetails(activity), rewardCount, table->recharge(rewardCount));
    claimRow.gift = static_cast<long long>(table->gift(rewardCount));
    claimRow.gap = 5;
    claimRow.statistic = wire(ButtonFunctionId::ACTIVITIES_2);
    claimRow.patch = [](nlohmann::json& record, long long row) {
        // A record without details, or with marks that are not text, stays untouched.
        if (!record.is_object() || !record.contains("details") || !record["details"].is_object()) return;
        nlohmann::json& d = record["details"];
        if (!d.contains("is_awards") || !d["is_awards"].is_string()) return;
        std::vector<std::string> marks = split(d["is_awards"].get<std::string>(), "|");
        // Claiming row 2 of "0|0|0" stores "0|1|0"; a row past the end of the marks changes
        // nothing.
        if (row >= 1 && static_cast<std::size_t>(row) <= marks.size()) marks[row - 1] = "1";
        d["is_awards"] = joinStrings(marks, "|");
    };
    // A tier not reached today is a way to the recharge view, not a claim.
    const bool toCharge = claimRow.flag == static_cast<int>(ClaimFlag::TO_CHARGE);
    // toCharge is fixed when the row is built, so a tier reached later keeps leading to the
    // recharge view until the row is laid out again.
    claimRow.beforeClaim = [toCharge](const std::function<void()>&) {
        if (!toCharge) return true;
        openRechargeView();
        return false;
    };
    layoutClaimRow(container, rewardCount, std::move(claimRow));
}

// ---- 1022 -----------------------------------------------------------------------------------

int Activity1022::rowFlag(const nlohmann::json& record, long long row, long long now) {
    // Checked first, because the lookups below read from the details object.
    if (!record.is_object() || !record.contains("details") || !record["details"].is_object())
        return FLAG_NOT_EARNED;
    const nlohmann::json& details = record["details"];
    // A claimed row stays claimed whatever the day or the time.
    if (details.contains("award_str") && rowEntry(detailList(details, "award_str"), row) == 1)
        return FLAG_CLAIMED;
    if (checkTime(record, now)) {
        const long long stall = settingEntry(details, "stalls", row),
                        day = detailNumber(details, "day_count");
        // Each row belongs to one day and can only be claimed on it: on day 3, stall 3 is ready,
        // stall 2 is over and stall 4 has not begun.
        return stall == day ? FLAG_CAN_GET : stall < day ? FLAG_OVER : FLAG_NOT_BEGUN;
    }
    if (now < detailNumber(record, "start_time")) return FLAG_NOT_BEGUN;
    if (detailNumber(record, "end_time") < now) return FLAG_OVER;
    // Reached when the time lies between start and end but checkTime still said no, as it does for
    // days of 0.
    return FLAG_NOT_EARNED;
}

void Activity1022::rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int,
                                    int rewardCount) {
    const nlohmann::json& details = recordDetails(activity);
    ClaimRow claimRow;
    claimRow.title = formatText(tr("DAILY_ONLINE"), settingEntry(details, "stalls", rewardCount));
    claimRow.gift = settingEntry(details, "gift_ids", rewardCount);
    claimRow.gap = 5;
    claimRow.statistic = wire(ButtonFunctionId::ACTIVITIES_2);
    claimRow.patch = [](nlohmann::json& record, long long row) {
        if (!record.is_object() || !record.contains("details") || !record["details"].is_object()) return;
        nlohmann::json& d = record["details"];
        if (!d.contains("award_str")) return;
        nlohmann::json& taken = d["award_str"];
        // Anything but an array is replaced by an empty one, so that the entries can be filled in
        // by index below.
        if (!taken.is_array()) taken = nlohmann::json::array();
        while (static_cast<long long>(taken.size()) < row) taken.push_back(0);
        // Rows count from 1 and the gap before them is filled with 0: after [1], claiming row 3
        // gives [1, 0, 1].
        taken[static_cast<std::size_t>(row - 1)] = 1;
    };
    // The row's state is this page's own: the standard time overrides do not apply.
    const int flag = rowFlag(activity ? *activity : nlohmann::json(), rewardCount, now());
    claimRow.flag = flag;
    layoutClaimRow(container, rewardCount, std::move(claimRow));
    // Set again after layoutClaimRow so that this flag has the last word on the button, the words
    // and the mark.
    setBtnGetState(flag, {layoutNode<engine::Button>(container, "btn", ROW_LAYOUT),
                          layoutNode<engine::Label>(container, "btn_words", ROW_LAYOUT),
                          layoutNode(container, "yilingqu", ROW_LAYOUT)});
}

// ---- 1024 -----------------------------------------------------------------------------------

Activity1024::Activity1024(ActivitiesModel& model, const ActivityPageParams& params)
    : TierPage(model, params), count_(params.idx) {
    // Marks, thresholds and gift ids are copied out once. The rows read these copies, and the
    // claim patch keeps awards_ up to date.
    const nlohmann::json& details = recordDetails(activity_);
    awards_ = detailList(details, "is_awards");
    const nlohmann::json setting = details.value("setting_info", nlohmann::json());
    stalls_ = detailList(setting, "stalls");
    giftIds_ = detailList(setting, "gift_ids");
}

// The marks come from the page's own list, which already holds claims made since the page was
// built; details supplies the amount spent and the threshold. Spending exactly the threshold is
// enough.
int Activity1024::rowFlag(const nlohmann::json& details, const std::vector<long long>& awards,
                          long long row) {
    if (rowEntry(awards, row) == 1) return FLAG_CLAIMED;
    if (detailNumber(details, "consume_count") < settingEntry(details, "stalls", row)) return FLAG_NOT_EARNED;
    return FLAG_CAN_GET;
}

std::string Activity1024::countLabel(long long itemId, long long count) {
    // A negative id is a currency, whose amounts are shortened for display; an item keeps its
    // exact count, so 12000 reads "x12000".
    if (itemId < 0) return "x" + getRoughDisplayNumber(static_cast<double>(count));
    return "x" + std::to_string(count);
}

// Draws the gift's cells without their own count and puts a label in the corner instead, so the
// number does not appear twice.
engine::NodePtr layCountedGift(BaseActivity& page, const engine::NodePtr& container, long long giftCode,
                               std::optional<float> gap) {
    if (!container || !hasApp()) return container;
    const float side = container->getContentSize().height;
    for (const GiftCell& c : giftCells(app().tables(), giftCode, side, gap.value_or(side / 4))) {
        engine::NodePtr cell = page.drawGiftCell(container, c, side, false);
        // A single hero needs no number; two or more of the same hero do.
        if (c.hero && c.count == 1) continue;
        // The cells show mana with the mail's icon; the label reads the amount as a currency.
        auto label = engine::Label::createWithTTF("", {}, 20);
        label->setName("count");
        setStringByType(*label, Activity1024::countLabel(c.itemId < 0 ? -1 : c.itemId, c.count),
                        wire(fontType::TEXT));
        // Anchored at its bottom right and 3 points inside the edge, so longer numbers grow to the
        // left: in a cell of 80 the label ends at 77.
        label->setAnchorPoint({1, 0});
        label->setPosition({side - 3, 0});
        cell->addChild(label, 5);
    }
    return container;
}

engine::NodePtr Activity1024::rewardFormat(const engine::NodePtr& container, long long giftCode,
                                           const nlohmann::json&, std::optional<float> margin) {
    return layCountedGift(*this, container, giftCode, margin);
}

void Activity1024::rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int,
                                    int rewardCount) {
    nlohmann::json details = recordDetails(activity);
    // rowFlag looks its threshold up in details, so the page's lists are put into this copy; the
    // record itself is not changed.
    details["setting_info"] = {{"stalls", stalls_}, {"gift_ids", giftIds_}};
    ClaimRow claimRow;
    claimRow.title = formatText(tr("CONSUME_COIN"), rowEntry(stalls_, rewardCount));
    claimRow.titleWidth = 500;
    claimRow.flag = rowFlag(details, awards_, rewardCount);
    claimRow.gift = rowEntry(giftIds_, rewardCount);
    claimRow.statistic = wire(ButtonFunctionId::ACTIVITIES_10);
    std::weak_ptr<BaseActivity> self = weak_from_this();
    claimRow.patch = [self](nlohmann::json& record, long long row) {
        auto page = std::static_pointer_cast<Activity1024>(self.lock());
        // The marks live in the page, so without it there is nothing to update from.
        if (!page) return;
        while (static_cast<long long>(page->awards_.size()) < row) page->awards_.push_back(0);
        // With awards_ at [1], claiming row 3 gives [1, 0, 1], which is stored below as "1|0|1".
        page->awards_[static_cast<std::size_t>(row - 1)] = 1;
        std::vector<std::string> parts;
        for (long long a : page->awards_) parts.push_back(std::to_string(a));
        const std::string text = joinStrings(parts, "|");
        // Holding text by reference is fine because store is used only before this patch returns.
        auto store = [&text](nlohmann::json& r) {
            if (r.is_object() && r.contains("details") && r["details"].is_object())
                r["details"]["is_awards"] = text;
        };
        store(record);
        // The model may hold a newer record than the one passed in. If both are the same, writing
        // the same text twice does no harm.
        if (ActivityRecord shared = page->activitiesModel().getActivityInfo(page->tableID())) store(*shared);
    };
    layoutClaimRow(container, rewardCount, std::move(claimRow));
}

}  // namespace ozu
