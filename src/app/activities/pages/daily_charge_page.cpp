/*
 * Shows a run in which days with enough recharged open boxes one after another, with a final prize
 * behind the last box. The constructor reads the activity record once into the taken flags and a
 * stage (day, counted days, current box), and static helpers turn these into the bar, the button
 * and the status text. show() loads the layout and layout() fills it in and sets the touch
 * handlers. Box taps, the reward button and the prize node lead to getChargeAward(), and a
 * successful answer goes on to afterClaim(). That step keeps the flags, the nodes and the activity
 * records in agreement, so a change to the claim rules has to cover it as well as the first
 * drawing.
 */
#include "app/activities/pages/daily_charge_page.h"

#include <algorithm>
#include <ctime>

#include "app/activities/nodes/layout_nodes.h"
#include "app/activities/pages/charge_pages.h"
#include "app/activities/windows/activities_window.h"
#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/dialogs/award_window.h"
#include "app/model/activity_marks.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/tables/activity_spending_tables.h"
#include "app/tables/app_tables.h"
#include "app/tables/gift_table.h"
#include "app/tables/misc_table.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/spine_effect.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/sprite.h"
#include "engine/skeleton/skeleton_animation.h"

namespace ozu {

namespace {

// Days are blocks of 24 hours counted from start_time, not calendar days, so they turn over at the
// run's starting hour and not at midnight.
constexpr long long STREAK_DAY_SECONDS = 86400;
constexpr float STREAK_PIECE_GAP = 5;

// A record that is no object and a field that can't be read both give 0. A missing end_time
// therefore reads as a run already over, since now >= 0.
long long streakField(const nlohmann::json& j, const char* key) {
    return j.is_object() ? readWholeField(j, key).value_or(0) : 0;
}

// Returns a reference into `record`, so the caller must keep the record alive while using it. The
// static empty object stands in when there are no usable details, which lets callers go on with
// value() without checking.
const nlohmann::json& streakDetailsOf(const nlohmann::json& record) {
    static const nlohmann::json none = nlohmann::json::object();
    auto it = record.is_object() ? record.find("details") : record.end();
    return record.is_object() && it != record.end() && it->is_object() ? *it : none;
}

// `day` counts from 1, and a day outside the list gives 0. With amounts {50, 70}, day 2 gives 70,
// while days 0 and 3 give 0.
long long streakDayAmount(const std::vector<long long>& amounts, long long day) {
    return day >= 1 && static_cast<std::size_t>(day) <= amounts.size()
               ? amounts[static_cast<std::size_t>(day - 1)]
               : 0;
}

// Uses the same lookup from 1 for the flags, so a box beyond the end of a short list counts as not
// taken. Just the value 1 means taken.
bool streakTaken(const std::vector<long long>& awards, long long box) {
    return streakDayAmount(awards, box) == 1;
}

// Year, month, day and hour of a time as the device's calendar reads them.
std::vector<FormatArg> streakCalendarParts(long long when) {
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    std::tm tm{};
    const std::time_t t = static_cast<std::time_t>(when);
    localtime_r(&t, &tm);
    return {std::to_string(tm.tm_year + 1900), std::to_string(tm.tm_mon + 1), std::to_string(tm.tm_mday),
            std::to_string(tm.tm_hour)};
}

}  // namespace

Activity1025::Activity1025(ActivitiesModel& model, const ActivityPageParams& params)
    : BaseActivity(model, params) {
    // Without an app or its misc table the price keeps its initial value; a table lacking the
    // entry sets it to 0.
    if (hasApp() && app().tables().misc)
        needCharge_ =
            static_cast<long long>(app().tables().misc->getNumber("activity_daily_charge_price").value_or(0));
    const nlohmann::json record = activity_ ? *activity_ : nlohmann::json::object();
    awards_ = activityFlags(streakDetailsOf(record).value("award_str", nlohmann::json()));
    // Needs needCharge_ set first, because the threshold decides which days count. The stage isn't
    // worked out again while the page lives; afterClaim() moves it on by hand.
    stage_ = stageOf(record, now(), needCharge_);
}

// Works from its arguments alone. Counted days need not be consecutive: a missed day adds nothing
// but doesn't reset the count.
DailyChargeStage Activity1025::stageOf(const nlohmann::json& record, long long now, long long needCharge) {
    DailyChargeStage s;
    const long long start = streakField(record, "start_time"), end = streakField(record, "end_time");
    const std::vector<long long> amounts =
        activityFlags(streakDetailsOf(record).value("charge_str", nlohmann::json()));
    const std::vector<long long> awards =
        activityFlags(streakDetailsOf(record).value("award_str", nlohmann::json()));
    if (now >= start) {
        // After the end the day stops growing, so the stage stays that of the run's last day.
        const long long upTo = now < end ? now : end;
        // Division rounded up: 86400 seconds after the start is still day 1 and 86401 is day 2. At
        // the very start the division gives 0, which the max lifts to day 1.
        s.nowDay = std::max(1LL, (upTo - start + STREAK_DAY_SECONDS - 1) / STREAK_DAY_SECONDS);
        for (long long d = 1; d <= s.nowDay; ++d)
            if (streakDayAmount(amounts, d) >= needCharge) ++s.chargeCount;
    }
    s.today = streakDayAmount(amounts, s.nowDay);
    // With every box earned, the current step is the last box until it is taken, then the prize.
    // Before that, a day still short of the price points to the next box and a paid day to the one
    // it earned. With a price of 100 and amounts 100, 0, 40 on day 3, one day counts and the step
    // is box 2; had day 3 brought 100, two days would count and the step would again be box 2.
    if (s.chargeCount >= BOXES)
        s.nowProcess = streakTaken(awards, BOXES) ? PRIZE : BOXES;
    else
        s.nowProcess = s.today < needCharge ? s.chargeCount + 1 : s.chargeCount;
    // A day reached with nothing counted before it still starts at the first box.
    s.nowProcess = std::max(1LL, s.nowProcess);
    return s;
}

// The light stands on the last box earned, and each box after the first adds 20 percent. Three
// counted days with box 4 as the current step give light 3 and 40 percent. Light 0 means no marker
// is lit.
DailyChargeBar Activity1025::barOf(long long chargeCount, long long nowProcess) {
    if (chargeCount > BOXES && nowProcess > BOXES) return {100, 0};
    if (chargeCount < 1) return {0, 0};
    // The count can run past the last box in a long run; the smaller value keeps the light on a
    // box that exists.
    const long long light = std::min(chargeCount, nowProcess);
    return {static_cast<float>((light - 1) * 20), static_cast<int>(light)};
}

// The order of the checks matters. The time limits come first, so nothing can be claimed through
// this button outside the run. The prize step must come before the test for a full count, which
// would otherwise offer the reward again after the last box was taken.
DailyChargeButtons Activity1025::buttonsOf(const DailyChargeStage& s, const std::vector<long long>& awards,
                                           long long needCharge, long long start, long long end,
                                           long long now) {
    if (now >= end) return {false, true, false, "ACTIVITY_RIGHT_LAYOUT4"};
    if (now <= start) return {false, true, false, "NOT_BEGIN"};
    // The prize itself is claimed by tapping its own node, so at this step the button has nothing
    // left to give.
    if (s.nowProcess == PRIZE) return {false, true, false, "ALREADY_GET"};
    if (s.chargeCount >= BOXES) return {false, true, true, "GET_AWARD"};
    if (s.today < needCharge) return {true, false, false, "CHARGE"};
    // Reached when today's amount is enough but boxes are still to be earned, so nowProcess is the
    // box today's recharge opened.
    if (!streakTaken(awards, s.nowProcess)) return {false, true, true, "GET_AWARD"};
    return {false, true, false, "ALREADY_GET"};
}

// Null means the run is going on with boxes still to earn; setLabel() then shows today's progress
// instead of a single status line.
const char* Activity1025::completeKey(const DailyChargeStage& s, long long start, long long end,
                                      long long now) {
    if (now >= end) return "ACTIVITY_FINISHED";
    if (now < start) return "NOT_BEGIN";
    if (s.chargeCount >= BOXES) return "DAILY_CHARGE_COMPLETE";
    return nullptr;
}

// Earlier boxes left unclaimed pass too, so they can be taken by tapping them even though the
// reward button serves the current box alone. The prize is outside this range and has its own
// check in its handler.
bool Activity1025::claimable(int box) const {
    return box >= 1 && box <= BOXES && stage_.chargeCount >= box && !streakTaken(awards_, box);
}

void Activity1025::show() {
    // Cleared first so that a failed load leaves no old container behind; afterClaim() takes a
    // null container as a page not shown.
    container_ = nullptr;
    engine::NodePtr root = loadOwnLayout();
    if (!root) return;
    root->setPosition({0, 0});
    container_ = layoutNode(root, "container", res_);
    if (engine::SpritePtr bg = app().assets().loadSprite(BACKGROUND)) {
        bg->setName("daily_charge_bg");
        bg->setAnchorPoint({0, 0});
        bg->setPosition({-8, -3});
        container_->addChild(bg, -1);
    }
    layout();
}

void Activity1025::layout() {
    const nlohmann::json record = activity_ ? *activity_ : nlohmann::json::object();
    // A `days` of -1 marks a run without a time limit, which gets a fixed word in place of the
    // dates.
    if (streakField(record, "days") == -1) {
        engine::NodePtr holder = layoutNode(container_, "time_text", res_);
        setStringByType(*layoutNode<engine::Label>(holder, "time_text", res_), tr("FOREVER"),
                        wire(fontType::RED));
    } else {
        // The text takes eight arguments in a fixed order: year, month, day and hour of the start,
        // then the same four of the end.
        std::vector<FormatArg> args = streakCalendarParts(streakField(record, "start_time"));
        for (FormatArg& a : streakCalendarParts(streakField(record, "end_time")))
            args.push_back(std::move(a));
        engine::NodePtr holder = layoutNode(container_, "time_node", res_);
        setStringByType(*layoutNode<engine::Label>(holder, "time_text", res_),
                        formatText(tr("ACTIVITY_TIME_SPAN_Y_M_D"), args), wire(fontType::TEXT));
    }
    setActiveBox();
    setBar(barOf(stage_.chargeCount, stage_.nowProcess));

    setStringByType(*layoutNode<engine::Label>(container_, "aim_charge", res_), std::to_string(needCharge_),
                    wire(fontType::YELLOW_LIGHT));
    engine::NodePtr aim = layoutNode(container_, "aimText_node", res_);
    setStringByType(*layoutNode<engine::Label>(aim, "aimText1", res_), tr("CHARGE"), wire(fontType::TEXT));
    setStringByType(*layoutNode<engine::Label>(aim, "day_charge", res_), "5", wire(fontType::YELLOW_LIGHT));
    setStringByType(*layoutNode<engine::Label>(aim, "aimText2", res_), tr("DAILY_CHARGE_TEXT4"),
                    wire(fontType::TEXT));
    setStringByType(*layoutNode<engine::Label>(aim, "aimText3", res_), tr("DAILY_CHARGE_TEXT5"),
                    wire(fontType::YELLOW_LIGHT));
    setLabel();
    initAwardLayout();
    initButton();

    // The handlers hold the page weakly: a strong pointer kept in the page's own nodes could keep
    // it alive, and a touch arriving after the page is gone does nothing.
    std::weak_ptr<BaseActivity> self = weak_from_this();
    engine::NodePtr boxes = layoutNode(container_, "boxs_container", res_);
    for (int n = 1; n <= BOXES; ++n) {
        auto box = layoutNode<engine::Button>(boxes, "box_close_" + std::to_string(n), res_);
        box->addTouchEventListener([self, n](engine::Button& b, engine::Button::TouchEventType type) {
            auto page = std::static_pointer_cast<Activity1025>(self.lock());
            if (!page) return;
            // Asked anew at each event, because a claim answered between press and release changes
            // the result.
            const bool can = page->claimable(n);
            switch (type) {
                case engine::Button::TouchEventType::BEGAN:
                    // A box that can be claimed shrinks under the finger; another one shows what
                    // it holds for as long as it is pressed.
                    if (can)
                        b.setScale(0.8f);
                    else
                        page->showBoxTip(b, n);
                    break;
                case engine::Button::TouchEventType::CANCELED:
                    // The tip hangs on the button itself, so a touch that slides away has to
                    // remove it here, as ENDED won't come.
                    if (engine::NodePtr tip = b.getChildByName("tips")) tip->removeFromParent();
                    b.setScale(1);
                    break;
                case engine::Button::TouchEventType::ENDED:
                    b.setScale(1);
                    if (!can) {
                        if (engine::NodePtr tip = b.getChildByName("tips")) tip->removeFromParent();
                        break;
                    }
                    // Plays the opening clip once over the looping one. The effect node stays
                    // until afterClaim() clears it on success.
                    page->boxEffect(n, "texiao02", false);
                    app().windowManager().hooks().playButtonSound();
                    page->getChargeAward(n);
                    break;
                default:
                    break;
            }
        });
    }
    engine::NodePtr prize = layoutNode(boxes, "super_gift_node", res_);
    onRelease(prize, [self] {
        auto page = std::static_pointer_cast<Activity1025>(self.lock());
        // The prize can be taken once the last box is claimed and just once. The node's size also
        // limits taps, but this check holds whatever its size.
        if (!page || page->stage_.nowProcess != PRIZE || streakTaken(page->awards_, PRIZE)) return;
        app().windowManager().hooks().playButtonSound();
        if (engine::NodePtr glow = engine::findNodeByName(page->container_, "super_effect"))
            glow->removeAllChildren();
        page->getChargeAward(PRIZE);
    });
}

void Activity1025::showBoxTip(engine::Node& box, int n) {
    const ActivityDailyChargeTable* table = app().tables().activityDailyCharge.get();
    // An existing tip stops a second one from being stacked on the same box.
    if (!table || !app().tables().gift || box.getChildByName("tips")) return;
    SelfPlayer* player = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // The tip is given the player's VIP level, or -1 when no player model is loaded.
    auto tip = MissionAwardTipWindow::create(
        {{"awards", giftTipAwards(*app().tables().gift, static_cast<long long>(table->gift(n)),
                                  player ? player->vip : -1)},
         {"isMission", true}});
    if (!tip) return;
    tip->setName("tips");
    // Shifts the tip left by half its width around x = 35: a tip 200 wide gets x = -65.
    tip->setPosition({35 - tip->getContentSize().width / 2, 50});
    box.addChild(tip, 10);
}

void Activity1025::setActiveBox() {
    engine::NodePtr boxes = layoutNode(container_, "boxs_container", res_);
    for (int n = 1; n <= BOXES; ++n) {
        // `open` here means still to be taken, so it shows the closed picture; a taken box shows
        // the opened one.
        const bool open = !streakTaken(awards_, n);
        layoutNode(boxes, "box_close_" + std::to_string(n), res_)->setVisible(open);
        layoutNode(boxes, "box_open_" + std::to_string(n), res_)->setVisible(!open);
        // The looping effect marks boxes that are earned but unclaimed, the same condition as
        // claimable().
        if (open && n <= stage_.chargeCount) boxEffect(n, "texiao01", true);
    }
    layoutNode(boxes, "received", res_)->setVisible(streakTaken(awards_, PRIZE));
}

void Activity1025::setBar(const DailyChargeBar& bar) {
    // Boxes count from 1, so a light of 0 matches none and hides all the markers.
    for (int n = 1; n <= BOXES; ++n)
        layoutNode(container_, "progress_" + std::to_string(n), res_)->setVisible(n == bar.light);
    layoutNode<engine::LoadingBar>(container_, "progress", res_)->setPercent(bar.percent);
}

void Activity1025::boxEffect(int box, const char* clip, bool loop) {
    engine::NodePtr holder = layoutNode(container_, "box_effect_" + std::to_string(box), res_);
    // One effect per box is kept under a fixed name and reused, so a new clip replaces the running
    // one instead of drawing over it.
    std::shared_ptr<SpineEffect> effect =
        std::dynamic_pointer_cast<SpineEffect>(holder->getChildByName("texiao"));
    if (!effect) {
        effect = SpineEffect::create(app().assets(), std::string(BOX_EFFECT) + ".json",
                                     std::string(BOX_EFFECT) + ".atlas", 1);
        if (!effect) return;
        effect->setName("texiao");
        holder->addChild(effect);
    }
    // Track 0 is used for both clips, which is what makes the opening clip cut off the loop.
    if (effect->skeleton()) effect->skeleton()->setAnimation(0, clip, loop);
}

void Activity1025::setLabel() {
    const nlohmann::json record = activity_ ? *activity_ : nlohmann::json::object();
    const long long start = streakField(record, "start_time"), end = streakField(record, "end_time");
    engine::NodePtr pieces = layoutNode(container_, "chargeText_node", res_);
    auto complete = layoutNode<engine::Label>(container_, "charge_complete", res_);
    const char* done = completeKey(stage_, start, end, now());
    // The pieces and the status line share the place, so exactly one of them is visible.
    pieces->setVisible(!done);
    complete->setVisible(done != nullptr);
    if (done) {
        setStringByType(*complete, tr(done), wire(fontType::TEXT));
        return;
    }
    // Never below 0 once the day's amount passes the price: a price of 100 with 130 charged leaves
    // 0, with 40 charged it leaves 60.
    const long long missing = std::max(0LL, needCharge_ - stage_.today);
    const std::pair<const char*, std::pair<std::string, int>> texts[] = {
        {"chargeText1", {tr("DAILY_CHARGE_TEXT1"), wire(fontType::TEXT)}},
        {"coin_charge", {std::to_string(stage_.today), wire(fontType::YELLOW_LIGHT)}},
        {"chargeText2", {tr("DAILY_CHARGE_TEXT2"), wire(fontType::TEXT)}},
        {"coin_needcharge", {std::to_string(missing), wire(fontType::YELLOW_LIGHT)}},
        {"chargeText3", {tr("DAILY_CHARGE_TEXT3"), wire(fontType::TEXT)}}};
    // The five labels form one sentence with numbers inside, and their widths depend on language
    // and amount. Each is set, measured and followed by the next: widths 60 and 40 put the first
    // three at 0, 65 and 110.
    float x = 0;
    for (const auto& [name, text] : texts) {
        auto label = layoutNode<engine::Label>(pieces, name, res_);
        setStringByType(*label, text.first, text.second);
        // Anchored at the left edge so that x is where the text begins; otherwise the running sum
        // would make the pieces overlap.
        label->setAnchorPoint({0, 0.5f});
        label->setPositionX(x);
        x += label->getContentSize().width + STREAK_PIECE_GAP;
    }
}

void Activity1025::initAwardLayout() {
    const ActivityDailyChargeTable* table = app().tables().activityDailyCharge.get();
    if (!table) return;
    engine::NodePtr awards = layoutNode(container_, "awards_container", res_);
    engine::NodePtr list = layoutNode(awards, "gift_list", res_);
    list->removeAllChildren();
    // At the prize step the list goes on showing the last box's gift, as the prize has its own
    // place below.
    layCountedGift(*this, list,
                   static_cast<long long>(table->gift(std::min<long long>(stage_.nowProcess, BOXES))));
    // A positive gift_id in the run's settings takes the place of the table's prize. Missing or
    // malformed settings read as 0 and keep the table's.
    const long long replaced = streakField(
        streakDetailsOf(activity_ ? *activity_ : nlohmann::json()).value("setting_info", nlohmann::json()),
        "gift_id");
    engine::NodePtr prize = layoutNode(layoutNode(container_, "boxs_container", res_), "super_gift", res_);
    prize->removeAllChildren();
    layCountedGift(*this, prize, replaced > 0 ? replaced : static_cast<long long>(table->gift(PRIZE)));
}

void Activity1025::initButton() {
    const nlohmann::json record = activity_ ? *activity_ : nlohmann::json::object();
    const DailyChargeButtons b = buttonsOf(stage_, awards_, needCharge_, streakField(record, "start_time"),
                                           streakField(record, "end_time"), now());
    auto charge = layoutNode<engine::Button>(container_, "charge_btn", res_);
    auto reward = layoutNode<engine::Button>(container_, "reward_btn", res_);
    charge->setVisible(b.chargeShown);
    reward->setVisible(b.rewardShown);
    reward->setBright(b.rewardEnabled);
    reward->setEnabled(b.rewardEnabled);
    // The label stands on the button shown.
    engine::NodePtr labelHost = b.chargeShown ? charge : reward;
    // Both buttons have a child of this name, so the search must start from the visible one.
    auto words = layoutNode<engine::Label>(labelHost, "btn_text", res_);
    setStringByType(*words, tr(b.label), wire(fontType::TEXT));
    std::weak_ptr<BaseActivity> self = weak_from_this();
    auto pressScale = [](engine::Button& btn, engine::Button::TouchEventType type) {
        btn.setScale(type == engine::Button::TouchEventType::BEGAN ? 0.9f : 1.0f);
        if (type == engine::Button::TouchEventType::ENDED) app().windowManager().hooks().playButtonSound();
    };
    charge->addTouchEventListener([pressScale](engine::Button& btn, engine::Button::TouchEventType type) {
        pressScale(btn, type);
        if (type == engine::Button::TouchEventType::ENDED) app().windowManager().openWindow("vip");
    });
    reward->addTouchEventListener(
        [self, pressScale](engine::Button& btn, engine::Button::TouchEventType type) {
            pressScale(btn, type);
            if (type != engine::Button::TouchEventType::ENDED) return;
            // Reads the current step at the tap, not when the handler was set, since afterClaim()
            // may have moved it on.
            if (auto page = std::static_pointer_cast<Activity1025>(self.lock()))
                page->getChargeAward(static_cast<int>(page->stage_.nowProcess));
        });
    // Covers a page opened after the last box was claimed earlier. When that claim happens on this
    // page, afterClaim() opens the prize instead.
    if (stage_.nowProcess == PRIZE && !streakTaken(awards_, PRIZE)) openPrize();
}

// May be called again on the same page: the size is set each time, but a glow already present is
// kept and no second one is added.
void Activity1025::openPrize() {
    engine::NodePtr boxes = layoutNode(container_, "boxs_container", res_);
    engine::NodePtr node = layoutNode(boxes, "super_gift_node", res_);
    // Sized only while it can be opened: the touch test goes by its size.
    node->setContentSize(layoutNode(boxes, "super_gift", res_)->getContentSize());
    engine::NodePtr holder = layoutNode(container_, "super_effect", res_);
    if (holder->getChildByName("texiao")) return;
    auto glow = SpineEffect::create(app().assets(), std::string(PRIZE_EFFECT) + ".json",
                                    std::string(PRIZE_EFFECT) + ".atlas", 5);
    if (!glow) return;
    glow->setName("texiao");
    holder->addChild(glow);
    glow->play({}, true);
}

// Takes a box number or PRIZE and changes no flags itself. They change after a successful answer,
// so a failed request leaves the box claimable.
void Activity1025::getChargeAward(int box) {
    if (SelfPlayer* player = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
        player->saveClickButtonInfo(wire(ButtonFunctionId::ACTIVITIES_10));
    std::weak_ptr<BaseActivity> self = weak_from_this();
    model_.getActivityReward(tableID_, box, [self, box](error err, const nlohmann::json& answer) {
        if (!succeeded(err, answer)) return;
        // The rewards go to the player before the page is looked up, so they are credited even if
        // the page was closed while the request ran.
        if (SelfPlayer* player = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
            player && answer.value("awards", nlohmann::json()).is_array())
            player->handleRewards(answer["awards"]);
        if (auto page = std::static_pointer_cast<Activity1025>(self.lock())) page->afterClaim(box);
    });
}

// Expects a box from 1 to PRIZE that the server has just granted. The flags are filled up with
// zeros first, because the list may be shorter than the box's index.
void Activity1025::afterClaim(int box) {
    while (static_cast<int>(awards_.size()) < PRIZE) awards_.push_back(0);
    awards_[static_cast<std::size_t>(box - 1)] = 1;
    // A page without a parent has nothing on screen to update, but the records and the red mark
    // below are still brought up to date.
    const bool shown = container_ && container_->getParent();
    if (shown) {
        engine::NodePtr boxes = layoutNode(container_, "boxs_container", res_);
        if (box == PRIZE) {
            layoutNode(boxes, "received", res_)->setVisible(true);
            // Shrinking the node to nothing takes it out of the touch test, undoing what
            // openPrize() did.
            layoutNode(boxes, "super_gift_node", res_)->setContentSize({0, 0});
        } else {
            // The reward button belongs to the current box, so claiming an earlier one by tapping
            // it leaves the button as it is.
            if (box == stage_.nowProcess) {
                if (box == BOXES) {
                    // The same move stageOf() makes for a record whose last box is taken, done
                    // here because the stage isn't recomputed.
                    stage_.nowProcess = PRIZE;
                    setBar({100, 0});
                    openPrize();
                }
                auto reward = layoutNode<engine::Button>(container_, "reward_btn", res_);
                reward->setBright(false);
                reward->setEnabled(false);
                setStringByType(*layoutNode<engine::Label>(reward, "btn_text", res_), tr("ALREADY_GET"),
                                wire(fontType::TEXT));
            }
            layoutNode(boxes, "box_close_" + std::to_string(box), res_)->setVisible(false);
            layoutNode(boxes, "box_open_" + std::to_string(box), res_)->setVisible(true);
            // Removes the effect node itself, which ends the loop and the opening clip.
            layoutNode(container_, "box_effect_" + std::to_string(box), res_)->removeAllChildren();
        }
    }
    model_.clearRedMarkState(tableID_, 2);
    // Writes the whole flag list back, and only into a record that already has a details object.
    auto store = [this](const ActivityRecord& r) {
        if (r && r->is_object() && r->contains("details") && (*r)["details"].is_object())
            (*r)["details"]["award_str"] = awards_;
    };
    store(activity_);
    // The model may hold a different record object from the page's, and then both need the new
    // flags. When they are the same object, one write is enough.
    if (ActivityRecord shared = model_.getActivityInfo(tableID_); shared != activity_) store(shared);
    // The refresh comes last, when the records already carry the claim. If the window is closed or
    // of another type, the cast gives null and nothing is redrawn.
    if (auto* window = dynamic_cast<ActivitiesWindowHost*>(
            app().windowManager().getWindow(ActivitiesModel::WINDOW).get()))
        window->rightLayout();
}

}  // namespace ozu
