/*
 * Trades crystals for mana, one use at a time or in a timed run. calCoinNum works out the next use
 * from the tables and the player's level, VIP level and uses so far, and the buttons check that
 * result before anything is sent. Single uses and runs share send and onUsed; a successful answer
 * is logged, updates the player's use count and leads to a new price. Two flags guard the flow:
 * inFlight_ while an answer is awaited, ctnUsing_ while a run lasts.
 */
#include "app/shop/windows/golden_hand_window.h"

#include <cmath>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/number_helpers.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/shop/models/golden_hand.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/vip_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

constexpr float RIGHT_CLOSE_GAP = 2;

void setText(const BaseWindow& window, std::string_view node, const std::string& text, fontType type) {
    setStringByType(*window.require<engine::Label>(node), text, wire(type));
}

// Rows are loaded apart from the window's own layout, so a label is looked up by hand here and a
// missing one raises a ScriptError naming it.
void setText(const engine::NodePtr& root, std::string_view node, const std::string& text, fontType type) {
    auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, node));
    if (!label) throw ScriptError("golden hand log row: layout has no label " + std::string(node));
    setStringByType(*label, text, wire(type));
}

// A whole factor prints without decimals, 2.0 as "2"; any other goes through getDisplayNumber.
std::string multiplier(double crit) {
    return crit == std::floor(crit) ? std::to_string(static_cast<long long>(crit)) : getDisplayNumber(crit);
}

}  // namespace

void GoldenHandWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    model_ = app().models().load<GoldenHand>(ModelType::GOLDENHAND);
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    setText(*this, "title", tr("GOLDEN_HAND_TITLE"), fontType::YELLOW_LIGHT);
    setText(*this, "func_desc", tr("GOLD_HAND_DESC"), fontType::BROWN_DESC);
    setText(*this, "left_times_desc", tr("GOLD_HAND_LEFT"), fontType::BROWN_DESC);
    setText(*this, "right_close", ")", fontType::BROWN_DESC);
    setText(*this, "exc_once_txt", tr("EXC_ONCE"), fontType::TEXT);
    setText(*this, "c_use_txt", tr("CONTINUOUSLY_USE"), fontType::TEXT);
    require("container_btm")->setVisible(false);
    list_ = makeLazyList(
        require("list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>(ghandList_.size()); },
        [this](UIListView& l, int index) { return logRow(l, index); });
    list_->setName("golden_hand_log");
    onRelease(require("exc_once"), [this] { useOnce(); });
    onRelease(require("c_use"), [this] { openContinuousUse(); });
    onRelease(require("close_btn"), [this] { onClose(); });
    calCoinNum();
}

void GoldenHandWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

void GoldenHandWindow::onSetEventProxy() {
    eventProxy().addEventListener(event::CTN_USE_GOLDEN_HAND, [this](Event&) { ctnUseGoldenHand(); });
}

// Must run again after a change of level, VIP level or buyManaTimes, since next_ is a stored
// result that the checks and labels read. Without a player model next_ keeps its default.
void GoldenHandWindow::calCoinNum() {
    if (!self_) return;
    const AppTables& tables = app().tables();
    next_ = nextGoldenHandUse(*tables.refreshCost, *tables.vip, *tables.misc, self_->lev, self_->vip,
                              self_->buyManaTimes);
    // Past the last priced use there is no price to show: the server takes no more uses today.
    require("coin_num")->setVisible(next_.priced);
    require("food_num")->setVisible(next_.priced);
    setText(*this, "coin_num", getDisplayNumber(static_cast<double>(next_.price)), fontType::YELLOW_LIGHT);
    setText(*this, "food_num", getDisplayNumber(static_cast<double>(next_.mana)), fontType::YELLOW_LIGHT);
    updateTimesText();
}

void GoldenHandWindow::updateTimesText() {
    auto times = require<engine::Label>("times_txt");
    setStringByType(*times, std::to_string(next_.usesLeft), wire(fontType::YELLOW_LIGHT));
    engine::NodePtr close = require("right_close");
    // The anchor says which part of the label sits on its position, so the right edge is x + width
    // * (1 - anchor). At x 100, width 30 and anchor 0 the edge is 130; a bracket 8 wide with
    // anchor 0.5 then goes to 130 + 2 + 4 = 136.
    const float right =
        times->getPositionX() + times->getContentSize().width * (1 - times->getAnchorPoint().x);
    close->setPositionX(right + RIGHT_CLOSE_GAP + close->getContentSize().width * close->getAnchorPoint().x);
}

namespace {

// Both shortages offer the recharge view.
void offerRecharge(WindowManager& windows, std::string_view key) {
    AlertWindow::open(windows, AlertType::YES_NO, {windows.hooks().translate(key)},
                      [&windows](std::optional<bool> yes) {
                          if (yes) windows.openWindow("vip", {{"windowState", true}});
                      });
}

}  // namespace

void GoldenHandWindow::lackOfCrystals() {
    offerRecharge(manager(), "ZUANSHI_ABSENCE");
}

void GoldenHandWindow::noUsesLeft() {
    offerRecharge(manager(), "GOLDEN_HAND_LEFTTIMES_ZERO");
}

void GoldenHandWindow::useOnce() {
    if (ctnUsing_ || inFlight_ || !self_) return;
    manager().hooks().playButtonSound();
    self_->saveClickButtonInfo(wire(ButtonFunctionId::GOLD_HAND_1));
    // The VIP level may have risen since the last use.
    calCoinNum();
    // Crystals are checked before uses, so a player short of both is told of the crystals.
    if (self_->crystal < next_.price) return lackOfCrystals();
    if (next_.usesLeft <= 0) return noUsesLeft();
    send();
}

void GoldenHandWindow::openContinuousUse() {
    if (ctnUsing_ || inFlight_ || !self_) return;
    manager().hooks().playButtonSound();
    self_->saveClickButtonInfo(wire(ButtonFunctionId::GOLD_HAND_2));
    calCoinNum();
    const GoldenHandRun run = continuousRun(*app().tables().refreshCost, next_);
    if (run.count == 0) return noUsesLeft();
    // The dialog gets these figures for display only; ctnUseGoldenHand works the run out afresh
    // once the player agrees.
    manager().openWindow(
        "ctn_gold_dia",
        {{"useTimes", run.count}, {"costTotal", run.costTotal}, {"gainTotal", run.gainTotal}});
}

void GoldenHandWindow::ctnUseGoldenHand() {
    if (ctnUsing_ || inFlight_ || !self_) return;
    calCoinNum();
    const GoldenHandRun run = continuousRun(*app().tables().refreshCost, next_);
    if (run.count == 0) return noUsesLeft();
    // The price of the whole run must be in hand before its first use: 200 crystals start a run of
    // 4 at 50, 199 do not.
    if (self_->crystal < run.costTotal) return lackOfCrystals();
    // The whole run or nothing: a run longer than the uses left is refused.
    if (next_.usesLeft < run.count) return noUsesLeft();
    ctnCount_ = run.count;
    // The tick sends nothing without this flag, and while it is set the use buttons and the close
    // button hold back.
    ctnUsing_ = true;
    createScheduler(RUN_TIMER, TICK, [](BaseWindow& w) {
        auto& self = static_cast<GoldenHandWindow&>(w);
        // Answers can take longer than a tick: the next use waits for the last one's answer.
        if (self.ctnUsing_ && !self.inFlight_ && self.ctnCount_ > 0) self.send();
    });
}

void GoldenHandWindow::send() {
    // Leaving before inFlight_ is set matters: with no model no answer would come to clear it, and
    // the buttons would stop responding.
    if (!model_) return;
    inFlight_ = true;
    // Taken at sending time, so the answer is booked to the run that asked for it even if
    // ctnUsing_ has changed since.
    const bool inRun = ctnUsing_;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    model_->useGoldenHand([this, alive, inRun](error err) {
        if (!alive.expired()) onUsed(err, inRun);
    });
}

void GoldenHandWindow::onUsed(error err, bool inRun) {
    inFlight_ = false;
    if (err != error::OK) {
        // A refused or lost use ends the run, so the window can be closed again.
        if (inRun) stopCtnUse();
        return;
    }
    // Only successful uses count: a run of 3 goes 3, 2, 1, 0 and the third answer ends it.
    if (inRun) --ctnCount_;
    // updateList has to precede calCoinNum: it copies the new use count to the player, from which
    // the next price is found.
    updateList();
    calCoinNum();
    if (inRun && ctnCount_ <= 0) stopCtnUse();
    // Only a run tells of the crystals falling short of the next price; a single use does not.
    if (inRun && self_ && self_->crystal < next_.price) {
        // The run may already have ended above on its last use; the offer is still made.
        if (ctnUsing_) stopCtnUse();
        lackOfCrystals();
    }
}

// Timer, flag and count go together: a flag left set would keep the window from closing.
void GoldenHandWindow::stopCtnUse() {
    unschedule(RUN_TIMER);
    ctnUsing_ = false;
    ctnCount_ = 0;
}

void GoldenHandWindow::updateList() {
    require("container_btm")->setVisible(true);
    if (model_ && self_) self_->buyManaTimes = model_->buyManaTimes;
    if (model_) ghandList_.push_back({model_->diamond, model_->coinNum, model_->crit});
    list_->reload();
}

// Cells are numbered from 1: with three uses logged, index 1 gives entry 2, the latest, and index
// 3 gives entry 0. An index of 0 would read past the end.
UIListViewItemPtr GoldenHandWindow::logRow(UIListView& list, int index) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    engine::NodePtr row = manager().assets().loadNodeFromJson(ROW_LAYOUT);
    if (!row) throw ScriptError(std::string("golden hand: no layout ") + ROW_LAYOUT);
    // Newest first.
    const LogRow& r = ghandList_[ghandList_.size() - static_cast<std::size_t>(index)];
    row->setName("log_row_" + std::to_string(index));
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setText(row, "consume_txt", tr("CONSUME"), fontType::BROWN_DESC);
    setText(row, "consume_num", getDisplayNumber(static_cast<double>(r.cost)), fontType::YELLOW_LIGHT);
    setText(row, "gain_txt", tr("GAIN"), fontType::BROWN_DESC);
    setText(row, "gain_num", getDisplayNumber(static_cast<double>(r.gain)), fontType::YELLOW_LIGHT);
    setText(row, "crit_txt", tr("CRIT"), fontType::RED);
    setText(row, "crit_num", "x" + multiplier(r.crit), fontType::RED);
    const bool crit = r.crit > 1;
    // Both labels are hidden for a factor of 1 or less. They are sure to exist here, as setText
    // above throws otherwise.
    engine::findNodeByName(row, "crit_txt")->setVisible(crit);
    engine::findNodeByName(row, "crit_num")->setVisible(crit);
    item->addContent(row);
    item->setItemSize(row->getContentSize());
    return item;
}

void GoldenHandWindow::onClose() {
    // Only a run holds the window open; a single use under way does not, and send's weak pointer
    // drops its answer once the window is gone.
    if (ctnUsing_) {
        ToastWindow::open(manager(), manager().hooks().translate("WAIT_GOLDHAND"));
        return;
    }
    manager().hooks().playExitButtonSound();
    manager().closeWindow(this);
}

}  // namespace ozu
