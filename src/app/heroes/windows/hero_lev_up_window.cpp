/*
 * Lets the player pick a target level for a hero, shows the experience items it takes, and feeds
 * them on OK. willOpen reads the hero, the cap and the items and builds planner_, which stays
 * empty without a hero or an experience table; the other methods allow for that. A touch on minus
 * or plus goes through press, tick and release, which call step to move the planner and redraw
 * cost, level and buttons. ok() sends the plan through feedHero, and its reply refreshes the other
 * windows and closes this one.
 */
#include "app/heroes/windows/hero_lev_up_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/installed_pictures.h"
#include "app/heroes/models/hero_feeding.h"
#include "app/heroes/windows/hero_collect_window.h"
#include "app/heroes/windows/hero_main_window.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/partner_exp_table.h"
#include "app/translate.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr float ICON_SIZE = 80;
// Measured from left edge to left edge, so 96 - 80 = 16 points stay free between icons.
constexpr float ICON_GAP = 96;

// Compares in the node's own space, so the node's position and its parents' don't matter. The
// edges count as inside.
bool touchInside(const engine::Node& node, engine::Vec2 world) {
    const engine::Vec2 p = node.convertToNodeSpace(world);
    const engine::Size s = node.getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

// A row of item icons with their counts under them.
void fillItemRow(const engine::NodePtr& row, const std::vector<ExpPlanEntry>& entries) {
    // The cost row is filled again after each step, so the old icons must go first.
    row->removeAllChildren();
    const PictureSources sources = installedPictureSources();
    float x = 0;
    for (const ExpPlanEntry& e : entries) {
        auto icon = engine::Node::create();
        icon->setContentSize({ICON_SIZE, ICON_SIZE});
        icon->setPosition(x, 16);
        setItemBorder(icon, e.id, sources);
        row->addChild(icon);
        auto count = engine::Label::createWithTTF(std::to_string(e.num), {}, 18);
        count->setAnchorPoint({0.5f, 0.5f});
        // Centred under its icon: the first count stands at 0 + 40, the second at 96 + 40 = 136.
        count->setPosition(x + ICON_SIZE / 2, 6);
        count->setName("count_" + std::to_string(e.id));
        row->addChild(count);
        x += ICON_GAP;
    }
}

}  // namespace

void HeroLevUpWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // Without a readable id or a player hero_ stays empty, and then no planner is built below.
    if (auto id = readWholeField(params, "hero"); id && self_) hero_ = self_->getHeroByID(*id);
    cap_ = self_ ? self_->heroLevelCap() : 0;
    const AppTables& tables = app().tables();
    items_ = expItemsOf(tables, self_ ? self_->getBackpack() : nullptr);

    if (auto label = nodeAs<engine::Label>("ok_txt")) label->setString(tr("OK"));
    require<engine::Label>("purpose_txt")->setString(tr("PURPOSE_LEV", true));
    require<engine::Label>("cost_title")->setString(tr("COST_RESOURCE"));
    require<engine::Label>("have_title")->setString(tr("HAVE_RESOURCE"));
    require<engine::Label>("no_source_tip")->setString(tr("NO_SOURCE_TIP"));

    std::vector<ExpPlanEntry> held;
    // The row shows only items actually held, while the planner further down gets the whole of
    // items_, including those with none held.
    for (const ExpItem& i : items_)
        if (i.held > 0) held.push_back({i.id, i.held});
    fillItemRow(require("have_list"), held);
    require("no_source_tip")->setVisible(held.empty());

    if (hero_ && tables.partnerExp) {
        // The planner's lambda keeps this bare pointer, so the table must outlive planner_.
        const PartnerExpTable* levels = tables.partnerExp.get();
        planner_.emplace(
            hero_->getLevel(), hero_->getExp(), cap_,
            [levels](long long n) { return static_cast<long long>(levels->totalExp(n)); }, items_);
    }
    showCost();
    showLevel();
    showControls();

    attachHold(require("minus_btn"), false);
    attachHold(require("plus_btn"), true);
    onRelease(require("ok_btn"), [this] {
        manager().hooks().playButtonSound();
        ok();
    });
}

void HeroLevUpWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
    if (nowGuideEqualTo(wire(GuideVersionB::CLICK_LEVEL_UP))) {
        GuideWindowOptions options;
        options.hand = GuideHand::BOTTOM;
        showGuideWnd(require("ok_btn"), options);
    }
}

void HeroLevUpWindow::willClose(const nlohmann::json& params) {
    // Stopped first, so that no tick steps the planner while the window is closing.
    unschedule(TIMER);
    // This guide step moves on however the window is closed; the step before it, CLICK_LEVEL_UP,
    // moves on only in the reply to a successful feed. The id advances before checkGuide(), so the
    // main window sees the new step.
    if (hasApp() && nowGuideEqualTo(wire(GuideVersionB::CLICK_LEVEL_UP_OK))) {
        if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
            progress->setNextGuideID();
        if (auto main = std::dynamic_pointer_cast<HeroMainWindow>(manager().getWindow("hero_main")))
            main->checkGuide();
    }
    BaseWindow::willClose(params);
}

void HeroLevUpWindow::attachHold(const engine::NodePtr& node, bool plus) {
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    engine::NodeHandle handle = node;
    listener->onBegan = [this, handle, plus](const engine::Touch& touch) {
        engine::NodePtr target = handle.lock();
        if (!target || !target->isVisible() || !touchInside(*target, touch.location)) return false;
        // The touch is claimed even if press() refuses it; pressed_ then stays false and release()
        // does nothing.
        press(plus);
        return true;
    };
    listener->onEnded = [this](const engine::Touch&) { release(); };
    // A cancelled touch must end the hold too, or the timer would go on stepping with no finger
    // down.
    listener->onCancelled = [this](const engine::Touch&) { release(); };
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
}

// Starts a hold but takes no step itself: the step comes from tick() during a long hold, or from
// release() after a short tap.
void HeroLevUpWindow::press(bool plus) {
    if (!planner_) return;
    if (plus ? !planner_->canPlus() : !planner_->canMinus()) return;
    manager().hooks().playButtonSound();
    plus_ = plus;
    pressed_ = true;
    repeated_ = false;
    ticks_ = 0;
    createScheduler(TIMER, TICK, [](BaseWindow& w) { static_cast<HeroLevUpWindow&>(w).tick(); });
}

void HeroLevUpWindow::tick() {
    ++ticks_;
    // expRepeatStep picks which ticks count, from the number of ticks since the press, starting at
    // 1.
    if (!expRepeatStep(ticks_)) return;
    repeated_ = true;
    step();
}

void HeroLevUpWindow::release() {
    if (!pressed_) return;
    pressed_ = false;
    unschedule(TIMER);
    // A tap that ended before any repeat takes its one step here. After a hold that made three
    // steps, say, repeated_ is true and the release adds no fourth.
    if (!repeated_) step();
}

void HeroLevUpWindow::step() {
    if (!planner_) return;
    if (plus_) {
        if (!planner_->canPlus()) {
            unschedule(TIMER);
            return;
        }
        // canPlus() held but the step failed, so the player is told that items are lacking.
        // Stopping the timer keeps a held button from opening the same toast over and over.
        if (!planner_->plus()) {
            ToastWindow::open(manager(), tr("EXP_ITEM_NEEDED"));
            unschedule(TIMER);
            return;
        }
        // The limit was reached by this very step: it is still drawn below, but the hold stops
        // repeating.
        if (!planner_->canPlus()) unschedule(TIMER);
    } else {
        if (!planner_->minus()) {
            unschedule(TIMER);
            return;
        }
        if (!planner_->canMinus()) unschedule(TIMER);
    }
    showCost();
    showLevel();
    showControls();
}

void HeroLevUpWindow::showLevel() {
    // Without a planner the cap stands in for the target, so a cap of 40 reads 40/40.
    const int target = planner_ ? planner_->target() : cap_;
    require<engine::Label>("lev_txt")->setString(std::to_string(target) + "/" + std::to_string(cap_));
}

// Only dims the buttons. They still receive touches, and press() is what turns down a step that
// can't be made.
void HeroLevUpWindow::showControls() {
    const bool minus = planner_ && planner_->canMinus();
    const bool plus = planner_ && planner_->canPlus();
    require("minus_btn")->setOpacity(minus ? 255 : 110);
    require("plus_btn")->setOpacity(plus ? 255 : 110);
}

void HeroLevUpWindow::showCost() {
    fillItemRow(require("cost_list"), planner_ ? planner_->plan().items : std::vector<ExpPlanEntry>{});
}

void HeroLevUpWindow::ok() {
    // sending_ stays true until the reply, so a second tap on OK can't feed the same plan twice.
    if (!planner_ || !hero_ || !self_ || sending_) return;
    const std::vector<ExpPlanEntry>& plan = planner_->plan().items;
    if (plan.empty()) {
        ToastWindow::open(manager(), tr(planner_->emptyTip()));
        return;
    }
    // Taken before sending, so the feed and the toast in the reply use the same number.
    const long long gained = planner_->gained();
    sending_ = true;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    feedHero(*self_, hero_, plan,
             {.undo = std::nullopt, .gain = gained, .cap = cap_, .levels = app().tables().partnerExp.get()},
             [this, alive, gained](bool ok) {
                 if (alive.expired()) return;
                 // Cleared before the result is looked at: after a failure the window stays open
                 // with its plan and OK works again.
                 sending_ = false;
                 if (!ok) return;
                 if (nowGuideEqualTo(wire(GuideVersionB::CLICK_LEVEL_UP)))
                     if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
                         progress->setNextGuideID();
                 app().dispatcher().dispatchEvent(Event(event::UPDATE_HERO_STATE));
                 if (auto main = std::dynamic_pointer_cast<HeroMainWindow>(manager().getWindow("hero_main")))
                     main->updateDetailHero();
                 if (auto roster =
                         std::dynamic_pointer_cast<HeroCollectWindow>(manager().getWindow("hero_collect")))
                     roster->updateOneHeroItem();
                 const std::string name = app().tables().hero->name(static_cast<int>(hero_->getTableID()));
                 // The level is read now, in the reply, while the gain is the one noted before
                 // sending.
                 ToastWindow::open(manager(),
                                   formatText(tr("LEV_UP_TOAST"), name, gained, hero_->getLevel()));
                 // Comes last, since the lines above still need the window's members.
                 manager().closeWindow(this);
             });
}

}  // namespace ozu
