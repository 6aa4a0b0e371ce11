/*
 * Runs a timed prize draw with a ring of lit cells, a lucky value, a column of boxes earned by the
 * number of draws, and a countdown. draw() sends the request; onDrawReply() credits the items,
 * plans the light's path and queues it as timed steps; step() lights a cell and delivers its
 * award; endRun() or skip() finishes and opens the award dialog. record_ holds the event's data,
 * while reply_, stops_, run_ and delivered_ carry one draw from reply to finish. Cells and boxes
 * are found again by the names given them at setup, so setup must come before every update.
 */
#include "app/charge/windows/lucky_crystal_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/item_enums.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/dialogs/award_window.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/model/activities.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/gift_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/lucky_board_tables.h"
#include "app/tables/summon_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/city_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/input/touch.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr const char* RING_LIGHT = "skeletons/common/fx_ui_choujiang_guangquan001";
constexpr const char* RING_SUPER_LIGHT = "skeletons/common/fx_ui_choujiang_guangquan002";
constexpr const char* RING_VALUA_GLOW = "skeletons/common/fx_ui_bag003";
constexpr const char* RING_BOX_GLOW = "skeletons/common/fx_ui_nbox001";
constexpr const char* RING_BOX_BURST = "skeletons/common/fx_ui_gbox002";
constexpr float RING_BOX_GLOW_SCALE = 1.12f;
constexpr float RING_PRESSED_SCALE = 0.95f;
constexpr float RING_VALUA_GLOW_SCALE = 3.2f;
constexpr float RING_VALUA_GLOW_RISE = 20;
// Drawn above the cells and the box list.
constexpr int BOX_TIP_Z = 100;
// The draw count: the ring's bitmap digits, a little smaller.
constexpr const char* TOTAL_FONT = "lucky_value";
constexpr float TOTAL_SCALE = 0.7f;
constexpr float RING_CELL = 100;
constexpr float RING_BOX_GAP = 76;
constexpr const char* RING_CELL_LAYOUT = "windows/others/lucky_crystal/award_item.json";
constexpr const char* RING_BOX_LAYOUT = "windows/others/lucky_crystal/extra_item.json";
// The box list is this much lower than its holder.
constexpr float BOX_LIST_INSET = 4;
// Tags let one action be stopped by itself: the shake on a closed box, the light's run on runner_.
constexpr int RING_SHAKE_TAG = 71;
constexpr int RING_RUN_TAG = 72;
// The clock's warnings: from 600 to 598 s, 300 to 298 s and 60 to 58 s left.
constexpr long long RING_WARNINGS[] = {600, 300, 60};

SelfPlayer* ringPlayer() {
    return hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
}

// Without an app or a known server time this is 0, so an event with a positive end time counts as
// still running.
long long ringNow() {
    return hasApp() ? app().serverTime().getServerTime().value_or(0) : 0;
}

// A node of a cell or box, wherever its layout puts it.
engine::NodePtr ringChild(const engine::NodePtr& n, const std::string& name) {
    return n ? engine::findNodeByName(n, name) : nullptr;
}

// The draw and rule buttons shrink while pressed.
void shrinkWhilePressed(const engine::NodePtr& node) {
    // A node that is not a button is left as it is.
    if (auto button = std::dynamic_pointer_cast<engine::Button>(node))
        button->addTouchEventListener([](engine::Button& b, engine::Button::TouchEventType type) {
            using T = engine::Button::TouchEventType;
            if (type == T::BEGAN) b.setScale(RING_PRESSED_SCALE);
            // A cancelled press must restore the size too, or a button the finger slid off would
            // stay small.
            if (type == T::ENDED || type == T::CANCELED) b.setScale(1);
        });
}

// The stem names both the skeleton and its atlas. Without an app the node is made from the
// skeleton alone and the scale is not used.
engine::SkeletonNodePtr ringSkeleton(const std::string& stem, float scale) {
    return hasApp() ? app().assets().loadSkeletonAnimation(stem + ".json", stem + ".atlas", scale)
                    : engine::SkeletonNode::create(stem + ".json");
}

}  // namespace

// 1 is not reached, 2 is ready to claim, 3 is shown open. With a threshold of 50, 49 draws give 1,
// 50 draws give 2, and 50 draws with a claim or a finished event give 3. The threshold is tested
// first, so an unreached box stays 1 even after the end.
int LuckyCrystalWindow::boxState(long long threshold, long long summonTimes, long long claimed, bool over) {
    if (threshold > summonTimes) return 1;
    if (claimed != 0 || over) return 3;
    return 2;
}

// Splits seconds into days and a clock: 93784 gives 1 day and "02:03:04". Expects no negative
// value; updateLeftTime() returns before calling it at 0 or below. The days pointer may be null.
std::string LuckyCrystalWindow::clockText(long long left, long long* days) {
    if (days) *days = left / 86400;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (left % 86400) / 3600, (left % 3600) / 60,
                  left % 60);
    return buf;
}

LuckyCrystalWindow::LuckyCrystalWindow(WindowManager& manager, std::optional<std::string> name,
                                       nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {}

// The one place where the two events differ: the activity, the two messages and, through the last
// flag, the table of cells. The boxes and the price row are common to both.
LuckyCrystalWindow::Ring LuckyCrystalWindow::ring() const {
    return {Activities::LuckyCrystal, mid::LUCKY_CRYSTAL_DRAW, mid::LUCKY_CRYSTAL_AWARD, false};
}

LuckyCrystalWindow::Ring LuckyCrystalTwoWindow::ring() const {
    return {Activities::LuckyCrystal2, mid::LUCKY_CRYSTAL_TWO_DRAW, mid::LUCKY_CRYSTAL_TWO_AWARD, true};
}

// Null without an app or when the table is not loaded, so callers test it.
const ActivityGoldIndianaTable* LuckyCrystalWindow::cells() const {
    if (!hasApp()) return nullptr;
    return ring().second ? app().tables().goldIndianaTwo.get() : app().tables().goldIndiana.get();
}

long long LuckyCrystalWindow::price(bool five) const {
    // Both prices come from one row; the five-draw price is its crystalTen value.
    if (!hasApp() || !app().tables().summon) return 0;
    return static_cast<long long>(five ? app().tables().summon->crystalTen(PRICE_ROW)
                                       : app().tables().summon->crystal(PRICE_ROW));
}

void LuckyCrystalWindow::init() {
    BaseWindow::init();
    // The record the city just loaded is the one the activities list holds: the window keeps that
    // same record, so a draw's new details are seen there too.
    record_ = std::make_shared<nlohmann::json>(openParams());
    // The shared record is taken only when it equals the one the window was opened with. Otherwise
    // the private copy stays, and new details are seen by this window alone.
    if (hasApp())
        if (auto* activities = app().models().load<ActivitiesModel>(ModelType::ACTIVITIES))
            if (ActivityRecord shared = activities->getActivityInfo(wire(ring().activity));
                shared && *shared == *record_)
                record_ = shared;
    // A record without a readable end time counts as over, since 0 is never later than the current
    // time.
    activityOver_ = readWholeField(*record_, "end_time").value_or(0) <= ringNow();
    // A node of its own carries the light's run and the delayed cleanup, so willClose() can stop
    // them together.
    runner_ = engine::Node::create();
    addChild(runner_);
}

void LuckyCrystalWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // Draws are paid in crystals: the top-right bar shows that counter alone meanwhile.
    if (auto* bar = dynamic_cast<CounterBarHost*>(manager().getWindow("main_top_right").get()))
        bar->showOnlyCrystal();
    setupAwardItem();
    // The boxes must exist before updateBoxState(), which looks them up by name in this list.
    setupExtraList();
    setupLabel();
    updateLabel();
    updateBoxState();
    updateLeftTime();
    // Once a second; the same call also gives the warnings and notices the end of the event.
    createScheduler("clock", 1, [](BaseWindow& w) { static_cast<LuckyCrystalWindow&>(w).updateLeftTime(); });
    // The countdown and the "finished" text take turns; updateLeftTime() makes the same switch if
    // the event ends while the window is open.
    require("over_node")->setVisible(!activityOver_);
    require("activity_over_text")->setVisible(activityOver_);
    require("award_list_container")->setVisible(false);
    engine::NodePtr layer = require("touch_layer");
    layer->setVisible(false);
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    // During a run a touch anywhere on the layer skips it. At other times the touch is refused, so
    // the buttons beneath can have it.
    listener->onBegan = [this](const engine::Touch&) {
        if (!running_) return false;
        skip();
        return true;
    };
    // skip() leaves the layer up, so the touch that skipped must take it down, whether it ends or
    // is cancelled.
    auto off = [this](const engine::Touch&) { require("touch_layer")->setVisible(false); };
    listener->onEnded = off;
    listener->onCancelled = off;
    engine::Director::getInstance().getTouchDispatcher().addListener(layer, listener);
    for (const char* b : {"once_btn", "five_btn", "rule_btn"}) shrinkWhilePressed(require(b));
    onRelease(require("once_btn"), [this] { draw(false); });
    onRelease(require("five_btn"), [this] { draw(true); });
    onRelease(require("rule_btn"), [this] {
        manager().openWindow("text_rule",
                             {{"title_name", "LUCKY_CRYSTAL_RULE_NAME"}, {"rule", "LUCKY_CRYSTAL_RULE"}});
    });
}

void LuckyCrystalWindow::willClose(const nlohmann::json& params) {
    // The queued steps and cleanups use this window, so none may run once it is closing.
    runner_->stopAllActions();
    if (auto* bar = dynamic_cast<CounterBarHost*>(manager().getWindow("main_top_right").get()))
        bar->restorePositions();
    BaseWindow::willClose(params);
}

void LuckyCrystalWindow::setupAwardItem() {
    const ActivityGoldIndianaTable* table = cells();
    if (!table || !hasApp()) return;
    const AppTables& t = app().tables();
    const PictureSources sources = installedPictureSources();
    // Cells count from 1 in the layout's holders and in the table alike.
    for (int i = 1; i <= CELLS; ++i) {
        engine::NodePtr holder = require("award_node_" + std::to_string(i));
        engine::NodePtr cell = manager().assets().loadNodeFromJson(RING_CELL_LAYOUT);
        // A cell whose layout does not load leaves its holder empty; light() and onDrawReply()
        // cope with a missing cell.
        if (!cell) continue;
        // light() and onDrawReply() find the cell again by this name.
        cell->setName("award_" + std::to_string(i));
        holder->addChild(cell);
        for (const char* hidden : {"tab_green", "tab_pink", "rare_text"})
            ringChild(cell, hidden)->setVisible(false);
        const auto item = static_cast<std::int64_t>(table->itemId(i));
        engine::NodePtr icon = ringChild(cell, "img_container");
        const bool hero = t.hero && t.hero->isHero(static_cast<int>(item));
        // A hero cell shows an avatar at the hero's base star, without a level; anything else
        // shows an item icon with its count.
        if (hero) {
            AvatarBorderParams avatar;
            avatar.container = icon;
            avatar.hero = static_cast<int>(item);
            avatar.color = 1;
            avatar.star = static_cast<int>(t.hero->baseStar(static_cast<int>(item)));
            avatar.showLevel = false;
            setAvatarBorderWithTips(avatar, sources);
        } else {
            setItemAndAddTips(icon, item, false, table->num(i));
        }
        const bool valua = table->isValua(i);
        // Only a valua cell that holds a hero gets the pink tab, the mask and the standing glow. A
        // valua item gets just the stronger light.
        const bool super = valua && hero;
        if (auto name = std::dynamic_pointer_cast<engine::Label>(ringChild(cell, "item_name"))) {
            // A super cell shows a common title in place of its own name; without the item table
            // the other names stay empty.
            const std::string text = super ? manager().hooks().translate("SUPER_AWARD")
                                           : (t.item ? t.item->name(item) : std::string());
            setStringByType(*name, text, wire(super ? fontType::YELLOW_LIGHT : fontType::TEXT));
        }
        engine::NodePtr effects = ringChild(cell, "effect_node");
        if (super) {
            ringChild(cell, "tab_pink")->setVisible(true);
            if (auto rare = std::dynamic_pointer_cast<engine::Label>(ringChild(cell, "rare_text"))) {
                setStringByType(*rare, manager().hooks().translate("VALUA"), wire(fontType::WHITE_TEXT));
                rare->setVisible(true);
            }
            ringChild(cell, "item_bg_blue")->setVisible(false);
            ringChild(cell, "super_mask")->setVisible(true);
            engine::SkeletonNodePtr shine = ringSkeleton(RING_VALUA_GLOW, RING_VALUA_GLOW_SCALE);
            shine->setName("valua_glow");
            // In a cell of 100 this is (50, 70), a little above the middle.
            shine->setPosition({RING_CELL / 2, RING_CELL / 2 + RING_VALUA_GLOW_RISE});
            shine->setAnimation(0, "texiao01", true);
            effects->addChild(shine);
        }
        engine::SkeletonNodePtr glow = ringSkeleton(valua ? RING_SUPER_LIGHT : RING_LIGHT, 1);
        // The node bears the same name as its animation. It stays hidden until light() finds it by
        // that name, and lies above the standing glow.
        glow->setName("texiao01");
        glow->setPosition({RING_CELL / 2, RING_CELL / 2});
        glow->setVisible(false);
        effects->addChild(glow, 1);
    }
}

void LuckyCrystalWindow::setupExtraList() {
    engine::NodePtr area = require("extra_list");
    if (!hasApp() || !app().tables().goldIndianaGift) return;
    const ActivityGoldIndianaGiftTable& boxes = *app().tables().goldIndianaGift;
    const engine::Size size = area->getContentSize();
    const float viewHeight = size.height - BOX_LIST_INSET;
    ScrollViewParams params;
    params.viewRect = engine::Rect{0, 0, size.width, viewHeight};
    params.direction = UIScrollView::DIRECTION_VERTICAL;
    boxList_ = UIScrollView::create(params);
    boxList_->setName("box_list");
    boxList_->setBounceable(true);
    // One column, box 1 (the lowest threshold) at the top.
    const float top = std::max(viewHeight, RING_BOX_GAP * static_cast<float>(boxes.ids().size()));
    // Five boxes need 5 × 76 = 380. When the view is higher than that the column takes the view's
    // height, so a short list still starts at the top.
    auto content = engine::Node::create();
    content->setName("box_column");
    content->setContentSize({size.width, top});
    int row = 0;
    for (int64_t id : boxes.ids()) {
        engine::NodePtr box = manager().assets().loadNodeFromJson(RING_BOX_LAYOUT);
        // Skipped before row is advanced, so a box that fails to load leaves no gap.
        if (!box) continue;
        box->setName("box_" + std::to_string(id));
        box->setContentSize({size.width, RING_BOX_GAP});
        // y grows upwards: in a column of 380 the first box stands at 304 and the second at 228.
        box->setPosition({0, top - RING_BOX_GAP * static_cast<float>(++row)});
        content->addChild(box);
        for (const char* part : {"extra_container", "img_node"})
            ringChild(box, part)->setContentSize({size.width, RING_BOX_GAP});
        auto num = std::dynamic_pointer_cast<engine::Label>(ringChild(box, "num"));
        auto unit = std::dynamic_pointer_cast<engine::Label>(ringChild(box, "num_text"));
        if (num && unit) {
            setStringByType(*num, std::to_string(static_cast<long long>(boxes.raffleTime(id))),
                            wire(fontType::TEXT));
            setStringByType(*unit, manager().hooks().translate("A"), wire(fontType::TEXT));
            // The unit follows the number at a gap of 2, so the number's text must be set first
            // for its width to be right.
            unit->setPositionX(num->getPositionX() + num->getContentSize().width + 2);
        }
        installBoxTouch(box, static_cast<int>(id));
    }
    boxList_->addScrollNode(content);
    // Lines the column's top up with the view's top: a view of 300 and a column of 380 give an
    // offset of -80. A column no higher than the view gives 0.
    boxList_->scrollTo(0, viewHeight - top);
    boxList_->onScroll([this](const ScrollEvent& e) { scrollListener(e); });
    area->addChild(boxList_);
}

// Once a touch has moved far enough it stays a drag, even if the finger comes back; only a new
// touch clears the mark.
void LuckyCrystalWindow::scrollListener(const ScrollEvent& e) {
    if (e.name == "began") {
        boxDrag_ = false;
        boxTouchStart_ = {e.x, e.y};
    } else if (e.name == "moved" && isBoxDrag(boxTouchStart_, {e.x, e.y})) {
        boxDrag_ = true;
    }
}

// Null before the list is built, without box tables, or for a box whose layout did not load.
engine::NodePtr LuckyCrystalWindow::boxNode(int box) const {
    if (!boxList_ || !boxList_->getScrollNode()) return nullptr;
    return boxList_->getScrollNode()->getChildByName("box_" + std::to_string(box));
}

void LuckyCrystalWindow::installBoxTouch(const engine::NodePtr& box, int id) {
    // The touch goes on to the list too, so a box can be dragged with it; the list's listener
    // tells a drag from a tap.
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = false;
    // Held weakly, so the box's own listener does not keep it alive.
    std::weak_ptr<engine::Node> weakBox = box;
    listener->onBegan = [this, weakBox, id](const engine::Touch&) {
        engine::NodePtr b = weakBox.lock();
        if (!b || !b->isVisible()) return false;
        boxDrag_ = false;
        // Only a box not reached yet shows its contents, and only while it is held.
        if (engine::NodePtr dark = ringChild(b, "box_dark"); dark && dark->isVisible()) showBoxTip(b, id);
        return true;
    };
    listener->onCancelled = [this](const engine::Touch&) { removeBoxTip(); };
    listener->onEnded = [this, weakBox, id](const engine::Touch&) {
        // The tip goes before any of the checks below can return.
        removeBoxTip();
        engine::NodePtr close = ringChild(weakBox.lock(), "box_close");
        // The closed picture is visible only in state 2, so this lets through just the boxes ready
        // to claim.
        if (!close || !close->isVisible()) return;
        if (activityOver_) {
            ToastWindow::open(manager(), manager().hooks().translate("ACTIVITY_FINISHED"));
            return;
        }
        // A touch that scrolled the list must not claim the box it started on.
        if (!boxDrag_) claimBox(id);
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(box, listener);
}

// Only vertical movement counts, up or down, since the list scrolls that way.
bool LuckyCrystalWindow::isBoxDrag(engine::Vec2 start, engine::Vec2 now) {
    return std::abs(now.y - start.y) >= BOX_DRAG;
}

// Lists what a box holds in the form the tip window takes. Items and counts are parallel lists,
// and an item without a count gets 0: items {10, 11} with counts {3} give 3 and 0. Without the
// tables the list is empty.
nlohmann::json LuckyCrystalWindow::boxAwards(int box) {
    nlohmann::json awards = nlohmann::json::array();
    if (!hasApp() || !app().tables().goldIndianaGift || !app().tables().gift) return awards;
    const GiftTable& gifts = *app().tables().gift;
    const auto gift = static_cast<int64_t>(app().tables().goldIndianaGift->giftId(box));
    const std::vector<double>& items = gifts.items(gift);
    const std::vector<double>& nums = gifts.itemNum(gift);
    for (std::size_t k = 0; k < items.size(); ++k)
        awards.push_back({{"table_id", items[k]}, {"item_num", k < nums.size() ? nums[k] : 0}});
    // The gift's crystals always come last.
    awards.push_back({{"table_id", -1}, {"item_num", gifts.crystal(gift)}, {"crystal", gifts.crystal(gift)}});
    return awards;
}

void LuckyCrystalWindow::showBoxTip(const engine::NodePtr& box, int id) {
    // removeBoxTip() takes one node by name, so there must never be two tips at once.
    removeBoxTip();
    auto tip = MissionAwardTipWindow::create({{"awards", boxAwards(id)}});
    tip->setName("tips");
    // Left of the box, its lower right corner at the box. It hangs on the window, not on the
    // background: this layout's background lies behind the cells, which would hide the tip.
    tip->setAnchorPoint({1, 0});
    const engine::Size bs = box->getContentSize();
    // Taken through world space, as the box sits in the scrolled column while the tip is a child
    // of the window.
    const engine::Vec2 world = box->convertToWorldSpace({0, bs.height / 2});
    tip->setPosition(convertToNodeSpace(world));
    addChild(tip, BOX_TIP_Z);
}

void LuckyCrystalWindow::removeBoxTip() {
    if (engine::NodePtr tip = getChildByName("tips")) tip->removeFromParent();
}

void LuckyCrystalWindow::setupLabel() {
    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    const int text = wire(fontType::TEXT);
    auto set = [&](const char* node, const std::string& s, int type) {
        // A label the layout lacks is passed over.
        if (auto l = nodeAs<engine::Label>(node)) setStringByType(*l, s, type);
    };
    set("once_text", tr("DRAW_ONCE"), text);
    set("five_text", tr("DRAW_FIVE_TIME"), text);
    // The two draw buttons have the same parts, told apart by prefix, such as once_need and
    // five_need.
    for (const char* p : {"once", "five"}) {
        set((std::string(p) + "_left_bracket").c_str(), "(", text);
        set((std::string(p) + "_need").c_str(), tr("AWARD_NEED"), text);
        set((std::string(p) + "_right_bracket").c_str(), ")", text);
    }
    set("once_use", std::to_string(price(false)), text);
    set("five_use", std::to_string(price(true)), text);
    set("cur_value_text", tr("CUR_LUCKY_VALUE"), text);
    set("value_info_text", tr("LUCKY_VALUE_INFO"), text);
    set("week_total_text", tr("WEEK_TOTAL"), text);
    set("time_text", tr("A"), text);
    set("over_text", tr("ACTIVITY_OVER"), text);
    set("day_text", tr("UNIT_DAY"), text);
    set("activity_over_text", tr("ACTIVITY_FINISHED"), text);
    set("extra_text", tr("EXTRA_AWARD"), wire(fontType::YELLOW_LIGHT));
    set("award_list_title", tr("AWARD_LIST"), text);
}

// Called on opening and when a run ends or is skipped. The record already holds the new details
// when a run starts, so the figures change only once the light has finished.
void LuckyCrystalWindow::updateLabel() {
    // A record without details reads as an empty object, which makes both counters 0.
    const nlohmann::json details = record_->value("details", nlohmann::json::object());
    const long long times = readWholeField(details, "summon_times").value_or(0);
    const long long lucky = readWholeField(details, "lucky_num").value_or(0);
    engine::NodePtr holder = require("week_total");
    // The label is made anew each time; the old one would show through beneath the new number.
    if (engine::NodePtr old = holder->getChildByName("total")) old->removeFromParent();
    engine::LabelPtr total = manager().assets().loadLabel({}, std::string(TOTAL_FONT));
    total->setName("total");
    total->setString(std::to_string(times));
    // Anchored at its right edge, so a longer number grows to the left.
    total->setAnchorPoint({1, 0.5f});
    total->setPosition(0, 0);
    total->setScale(TOTAL_SCALE);
    holder->addChild(total);
    setStringByType(*require<engine::Label>("cur_value"), std::to_string(lucky),
                    wire(fontType::YELLOW_LIGHT));
    // A lucky value of half MAX_LUCKY fills the bar to 50.
    require<engine::LoadingBar>("coin_progress")
        ->setPercent(static_cast<float>(lucky) / static_cast<float>(MAX_LUCKY) * 100.0f);
}

// Redraws each box from the record and activityOver_. It may be called at any time, so it first
// undoes what an earlier call left on the box.
void LuckyCrystalWindow::updateBoxState() {
    if (!hasApp() || !app().tables().goldIndianaGift) return;
    const ActivityGoldIndianaGiftTable& boxes = *app().tables().goldIndianaGift;
    const nlohmann::json details = record_->value("details", nlohmann::json::object());
    const long long times = readWholeField(details, "summon_times").value_or(0);
    const nlohmann::json claimed = details.value("times_award_str", nlohmann::json::array());
    for (int64_t id : boxes.ids()) {
        engine::NodePtr box = boxNode(static_cast<int>(id));
        if (!box) continue;
        // Box ids count from 1 and the claim flags from 0, so box 3 reads claimed[2]. A short list
        // or an unreadable flag means not claimed.
        const auto at = static_cast<std::size_t>(id - 1);
        const long long flag =
            claimed.is_array() && at < claimed.size() ? wholeNumber(claimed[at]).value_or(0) : 0;
        const int state = boxState(static_cast<long long>(boxes.raffleTime(id)), times, flag, activityOver_);
        ringChild(box, "box_dark")->setVisible(state == 1);
        engine::NodePtr close = ringChild(box, "box_close");
        close->setVisible(state == 2);
        ringChild(box, "box_open")->setVisible(state == 3);
        // The shake is made of relative moves and may be stopped in mid-swing. Without the reset
        // of angle and position, each call could leave the box a little further off its place.
        close->stopActionByTag(RING_SHAKE_TAG);
        close->setRotation(0);
        close->setPosition({40, RING_BOX_GAP / 2});
        engine::NodePtr glow = ringChild(box, "box_glow");
        // The glow is made the first time a box becomes ready, then only shown or hidden.
        if (state == 2 && !glow) {
            engine::SkeletonNodePtr made = ringSkeleton(RING_BOX_GLOW, RING_BOX_GLOW_SCALE);
            made->setName("box_glow");
            made->setPosition(close->getPosition());
            made->setAnimation(0, "texiao01", true);
            // Behind the box's own pictures.
            box->addChild(made, -1);
            glow = made;
        }
        if (glow) glow->setVisible(state == 2);
        if (state == 2) {
            // After a rest of 2 s come five moves of 0.08 s. Their heights 3 - 6 + 6 - 6 + 3 and
            // turns 10 - 20 + 20 - 20 + 10 both add up to 0, so the box ends each round where it
            // began.
            auto move = [](float dy, float turn) {
                return engine::Spawn::create(
                    {engine::MoveBy::create(0.08f, {0, dy}), engine::RotateBy::create(0.08f, turn)});
            };
            auto shake = engine::RepeatForever::create(
                engine::Sequence::create({engine::DelayTime::create(2), move(3, 10), move(-6, -20),
                                          move(6, 20), move(-6, -20), move(3, 10)}));
            shake->setTag(RING_SHAKE_TAG);
            close->runAction(shake);
        }
    }
}

void LuckyCrystalWindow::updateLeftTime() {
    const long long left = readWholeField(*record_, "end_time").value_or(0) - ringNow();
    for (std::size_t i = 0; i < warned_.size(); ++i) {
        // The span of three values lets a late tick still catch the warning, and warned_ keeps the
        // next ticks from repeating it. A window opened with 500 s left never gives the 600 s one.
        if (!warned_[i] && left <= RING_WARNINGS[i] && left >= RING_WARNINGS[i] - 2) {
            warned_[i] = true;
            ToastWindow::open(manager(), manager().hooks().translate("LUCKY_CRYSTAL_TITLE") + " " +
                                             manager().hooks().translate("ACTIVITY_OVER_SOON"));
        }
    }
    if (left <= 0) {
        // Set before updateBoxState(), which then shows each reached box as open. From here on
        // draw() and claimBox() answer with the "finished" message.
        activityOver_ = true;
        require("over_node")->setVisible(false);
        require("activity_over_text")->setVisible(true);
        updateBoxState();
        return;
    }
    long long days = 0;
    const std::string rest = clockText(left, &days);
    setStringByType(*require<engine::Label>("day"), std::to_string(days), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("time"), rest, wire(fontType::TEXT));
}

void LuckyCrystalWindow::draw(bool five) {
    manager().hooks().playButtonSound();
    // A draw during a run would replace the reply and the stops that the run still reads.
    if (running_) return;
    if (activityOver_) {
        ToastWindow::open(manager(), manager().hooks().translate("ACTIVITY_FINISHED"));
        return;
    }
    SelfPlayer* self = ringPlayer();
    // Without a player the draw is refused in the same way as with too few crystals.
    if (!self || self->crystal < price(five)) {
        notEnoughCrystalTips();
        return;
    }
    // The reply can arrive after the window is gone; the weak pointer has then expired, and the
    // callback returns before it touches a member.
    std::weak_ptr<bool> alive = alive_;
    // The index is the kind of draw, not a count: 1 for one draw, 2 for five.
    app().backend().request(ring().drawMid, {{"summon_index", five ? 2 : 1}},
                            [this, alive, five](error err, const nlohmann::json& a, const nlohmann::json&) {
                                if (alive.expired() || !succeeded(err, a) || !a.contains("awards")) return;
                                onDrawReply(a, five);
                            });
}

// Puts only plain items into the bag. Mana and crystal entries are left out, and so is a hero who
// joins as such; for a draw, deliver() adds that hero.
void LuckyCrystalWindow::addAwardToBag(const nlohmann::json& awards) {
    SelfPlayer* self = ringPlayer();
    if (!self || !awards.is_array()) return;
    for (const nlohmann::json& a : awards) {
        if (!a.is_object() || a.contains("mana") || a.contains("crystal")) continue;
        // A partner turned into fragments does not join, so it goes on below as an ordinary item.
        const bool joins = a.value("is_partner", false) == true && a.value("to_stone", false) != true;
        if (joins) continue;
        const long long id = readWholeField(a, "table_id").value_or(0);
        if (id <= 0) continue;
        self->addItem({{"itemID", id}, {"itemNum", readWholeField(a, "item_num").value_or(0)}});
    }
}

void LuckyCrystalWindow::onDrawReply(const nlohmann::json& reply, bool five) {
    // Kept whole, because the steps and the award dialog read the awards from it later.
    reply_ = reply;
    // Credited at once and not as the light arrives, so the items do not depend on the run being
    // watched to its end.
    addAwardToBag(reply["awards"]);
    if (five) {
        fiveDraw_ = true;
        // Five draws show a growing list of awards in place of the inner container; endRun() or
        // the cleanup in skip() turns it back.
        require("inner_container")->setVisible(false);
        require("award_list_container")->setVisible(true);
        awardListIndex_ = 1;
    }
    if (reply.contains("self_info")) (*record_)["details"] = reply["self_info"];
    std::vector<std::int64_t> items;
    // Put in cell order, so index 0 stands for cell 1.
    if (const ActivityGoldIndianaTable* table = cells())
        for (int i = 1; i <= CELLS; ++i) items.push_back(static_cast<std::int64_t>(table->itemId(i)));
    auto heroOf = [](std::int64_t item) {
        return hasApp() && app().tables().item ? static_cast<std::int64_t>(app().tables().item->heroID(item))
                                               : 0;
    };
    // The stops are worked out first, as the plan is built on them; skip() reads them again for
    // the awards still due.
    stops_ = light_run::stopsOf(reply["awards"], items, heroOf);
    run_ = light_run::plan(stops_, five ? light_run::FIVE_DRAWS : light_run::ONE_DRAW);
    delivered_ = 0;
    // Puts out the lights left from the draw before.
    for (int i = 1; i <= CELLS; ++i)
        if (auto glow =
                ringChild(ringChild(require("award_node_" + std::to_string(i)), "award_" + std::to_string(i)),
                          "texiao01"))
            glow->setVisible(false);
    // From now on draw() refuses and the touch layer takes touches to skip.
    running_ = true;
    require("touch_layer")->setVisible(true);
    std::vector<std::shared_ptr<engine::FiniteTimeAction>> seq;
    double t = 0;
    for (std::size_t i = 0; i < run_.steps.size(); ++i) {
        // Steps carry times from the start of the run, while a sequence needs the gaps between
        // them: steps at 0.1, 0.3 and 0.6 s give waits of 0.1, 0.2 and 0.3 s.
        seq.push_back(engine::DelayTime::create(static_cast<float>(run_.steps[i].at - t)));
        seq.push_back(engine::CallFunc::create([this, i] { step(i); }));
        t = run_.steps[i].at;
    }
    // Waits out the rest of the planned time, so the last light is seen before the dialog opens.
    seq.push_back(engine::DelayTime::create(static_cast<float>(run_.end - t)));
    seq.push_back(engine::CallFunc::create([this] { endRun(); }));
    auto action = engine::Sequence::create(seq);
    // Lets skip() stop the run alone.
    action->setTag(RING_RUN_TAG);
    runner_->runAction(action);
}

void LuckyCrystalWindow::light(int cell) {
    engine::NodePtr c =
        ringChild(require("award_node_" + std::to_string(cell)), "award_" + std::to_string(cell));
    if (auto glow = std::dynamic_pointer_cast<engine::SkeletonNode>(ringChild(c, "texiao01"))) {
        glow->setVisible(true);
        // Played once from the start on each call, so the same cell can be lit again.
        glow->setAnimation(0, "texiao01", false);
    }
}

void LuckyCrystalWindow::step(std::size_t index) {
    if (index >= run_.steps.size()) return;
    const light_run::Step& s = run_.steps[index];
    light(s.cell);
    // A negative award marks a cell the light only passes.
    if (s.award >= 0) deliver(s.award);
}

// Hands out one award, from step() or, for those left over, from skip(). An index outside the
// reply is ignored and not counted.
void LuckyCrystalWindow::deliver(int award) {
    const nlohmann::json& awards = reply_["awards"];
    if (award < 0 || static_cast<std::size_t>(award) >= awards.size()) return;
    const nlohmann::json& a = awards[static_cast<std::size_t>(award)];
    if (fiveDraw_) addAwardItem(a);
    const bool stone = a.value("to_stone", false) == true;
    if (a.value("is_partner", false) == true) {
        SelfPlayer* self = ringPlayer();
        // Fragments are already in the bag, so only a whole hero is added here, from partner_info
        // or, if that is missing, from the award entry itself.
        if (!stone && self) self->addHeroWithHeroInfo(a.value("partner_info", a));
        // A fragment award names the fragment item: the reveal shows the hero it makes.
        long long hero = readWholeField(a, "table_id").value_or(0);
        if (stone && hasApp() && app().tables().item)
            hero = static_cast<long long>(app().tables().item->heroID(hero));
        manager().openWindow("summon_hero", {{"partnerID", hero}, {"is_stone", stone}});
    }
    // The next entry of the five-draw list takes the next place.
    ++awardListIndex_;
    // Tells skip() how many awards have already been given.
    ++delivered_;
}

void LuckyCrystalWindow::addAwardItem(const nlohmann::json& award) {
    engine::NodePtr list = require("award_list");
    // Each entry has a square place as wide as the list is high.
    const float side = list->getContentSize().height;
    engine::NodePtr entry = manager().assets().loadNodeFromJson(AWARD_ITEM_LAYOUT);
    // A missing layout or part is an error here, not an entry to leave out.
    if (!entry) throw ScriptError(std::string("lucky crystal: no layout ") + AWARD_ITEM_LAYOUT);
    engine::NodePtr img = engine::findNodeByName(entry, "img");
    auto name = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(entry, "name"));
    if (!img || !name) throw ScriptError("lucky crystal: award item layout lacks img or name");
    entry->setName("award_item_" + std::to_string(awardListIndex_));
    // The shared layout is drawn for the award dialog's larger cells: here it fills an 85-point
    // square, the icon above its name.
    entry->setContentSize({AWARD_ITEM_SIDE, AWARD_ITEM_SIDE});
    if (engine::NodePtr box = engine::findNodeByName(entry, "container"))
        box->setContentSize({AWARD_ITEM_SIDE, AWARD_ITEM_SIDE});
    img->setContentSize({AWARD_ITEM_ICON, AWARD_ITEM_ICON});
    // The icon touches the top edge, and the name is centred in the strip left below it.
    img->setPosition({AWARD_ITEM_SIDE / 2, AWARD_ITEM_SIDE - AWARD_ITEM_ICON / 2});
    name->setPosition({AWARD_ITEM_SIDE / 2, (AWARD_ITEM_SIDE - AWARD_ITEM_ICON) / 2});
    entry->setAnchorPoint({0.5f, 0.5f});
    // Centred in its place: with a side of 100, entries 1, 2 and 3 stand at 50, 150 and 250.
    entry->setPosition({(static_cast<float>(awardListIndex_) - 0.5f) * side, side / 2});
    list->addChild(entry);
    // A currency shows as its own icon and name, mana as the plain mana icon.
    const AwardShown shown = readAward(award);
    const std::int64_t id = shown.currencyKey == "mana" ? wire(ItemEnums::mana) : shown.id;
    std::string text;
    if (shown.currencyName)
        text = manager().hooks().translate(*shown.currencyName);
    else if (hasApp() && app().tables().item)
        text = app().tables().item->name(id);
    setStringByType(*name, text, wire(fontType::WHITE_TEXT));
    // The fade-in needs the name to start invisible.
    name->setOpacity(0);
    name->runAction(engine::FadeIn::create(0.3f));
    setItemAndAddTips(img, id, false, static_cast<double>(readWholeField(award, "item_num").value_or(0)));
    // Pops in over 0.45 s: from 0.36 up to 0.8, back to 0.6, then to rest at 0.7, which makes the
    // 85-point square about 60 points wide.
    entry->setScale(0.36f);
    entry->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.13f, 0.8f), engine::ScaleTo::create(0.16f, 0.6f),
                                  engine::ScaleTo::create(0.16f, 0.7f)}));
}

void LuckyCrystalWindow::clearAwardList() {
    require("award_list")->removeAllChildren();
}

// The end of a run nobody skipped; skip() stops the action that would call this, so only one of
// the two finishes a draw.
void LuckyCrystalWindow::endRun() {
    running_ = false;
    require("touch_layer")->setVisible(false);
    // Shows the details that onDrawReply() stored before the light set off.
    updateLabel();
    updateBoxState();
    clearAwardList();
    awardListIndex_ = 1;
    if (fiveDraw_) {
        fiveDraw_ = false;
        require("inner_container")->setVisible(true);
        require("award_list_container")->setVisible(false);
    }
    // Tips opened while the light ran are closed before the award dialog comes up.
    removeBoxTip();
    manager().closeWindow("item_tips");
    manager().openWindow("award", {{"awards", reply_["awards"]}});
}

void LuckyCrystalWindow::skip() {
    if (!running_) return;
    // Cleared first, so another touch on the layer is refused and cannot give the awards twice.
    running_ = false;
    // Must come before the flashes are queued on the same node. It also takes away the pending
    // endRun(), whose work is done below.
    runner_->stopActionByTag(RING_RUN_TAG);
    for (const light_run::Stop& s : stops_) {
        // Copied, since the flash runs later, when stops_ may hold another draw.
        const int cell = s.cell;
        // All winning cells flash together, three times.
        for (float at : {0.2f, 0.4f, 0.6f})
            runner_->runAction(engine::Sequence::create(
                {engine::DelayTime::create(at), engine::CallFunc::create([this, cell] { light(cell); })}));
    }
    // The awards of the stops not reached yet come now, each once.
    const auto reached = static_cast<std::size_t>(delivered_);
    // Relies on the run giving its awards in the order of stops_: with five stops and two
    // delivered, indexes 2, 3 and 4 remain. fiveDraw_ must still be set here, so that deliver()
    // adds them to the list.
    for (std::size_t i = reached; i < stops_.size(); ++i) deliver(stops_[i].award);
    updateLabel();
    updateBoxState();
    removeBoxTip();
    manager().closeWindow("item_tips");
    manager().openWindow("award", {{"awards", reply_["awards"]}});
    // The layer goes off when the skipping touch ends.
    if (fiveDraw_) {
        // The list of five stays up for FIVE_CLEANUP seconds, so the late entries can be seen.
        // After that comes the same reset that endRun() does at once.
        runner_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(static_cast<float>(FIVE_CLEANUP)), engine::CallFunc::create([this] {
                 removeBoxTip();
                 manager().closeWindow("item_tips");
                 require("award_list_container")->setVisible(false);
                 clearAwardList();
                 require("inner_container")->setVisible(true);
                 fiveDraw_ = false;
                 awardListIndex_ = 1;
             })}));
    } else {
        awardListIndex_ = 1;
    }
}

void LuckyCrystalWindow::claimBox(int box) {
    if (activityOver_) {
        ToastWindow::open(manager(), manager().hooks().translate("ACTIVITY_FINISHED"));
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    app().backend().request(ring().awardMid, {{"id", box}},
                            [this, alive, box](error err, const nlohmann::json& a, const nlohmann::json&) {
                                if (alive.expired() || !succeeded(err, a) || !a.contains("awards")) return;
                                addAwardToBag(a["awards"]);
                                // Looked up only now, when the reply is in; without a node the
                                // awards are still added and shown.
                                engine::NodePtr node = boxNode(box);
                                if (node) {
                                    engine::NodePtr close = ringChild(node, "box_close");
                                    // The shake would otherwise go on running on the hidden
                                    // picture.
                                    close->stopActionByTag(RING_SHAKE_TAG);
                                    close->setVisible(false);
                                    engine::NodePtr open = ringChild(node, "box_open");
                                    open->setVisible(true);
                                    // Removed, not hidden; updateBoxState() makes a new glow if it
                                    // needs one.
                                    if (engine::NodePtr glow = ringChild(node, "box_glow"))
                                        glow->removeFromParent();
                                    engine::SkeletonNodePtr burst =
                                        ringSkeleton(RING_BOX_BURST, RING_BOX_GLOW_SCALE);
                                    burst->setName("box_burst");
                                    burst->setPosition(open->getPosition());
                                    burst->setAnimation(0, "texiao01", false);
                                    // Played once, above the box's pictures.
                                    node->addChild(burst, 3);
                                }
                                manager().openWindow("award", {{"awards", a["awards"]}});
                            });
}

}  // namespace ozu
