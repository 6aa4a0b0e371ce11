/*
 * Turns a boss pawn's hit point reports into bar motion, in three variants that share bar
 * building, portrait and counter. The base variant drains a stack of segment bars: the top bar
 * jumps, a trail follows, and the trail's arrival at zero rolls the next segment up and shows the
 * same report again. The second variant uses one bar and its trail, and the third fills two bars
 * in turn as healing grows. The bars must be loaded and the boss pawn chosen before the boss setup
 * runs, since that setup reads both.
 */
#include "app/battle/nodes/boss_view_window.h"

#include <algorithm>
#include <cmath>

#include "app/battle/battle_scene.h"
#include "app/battle/nodes/bar_motion.h"
#include "app/core/color.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/pictures/borders.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "engine/actions/actions.h"
#include "engine/actions/progress_to.h"
#include "engine/layout/layout_loader.h"
#include "lib/battle/component/pawn.h"

namespace ozu {

std::shared_ptr<BossViewWindow> BossViewWindow::create(BattleScene& scene, const std::string& path) {
    return made(std::make_shared<BossViewWindow>(scene, path));
}

BossViewWindow::BossViewWindow(BattleScene& scene, std::string path) : ViewWindow(scene, std::move(path)) {}

engine::ProgressTimerPtr BossViewWindow::makeBossBar(const std::string& picture, int z, float percent) {
    auto holder = layoutNode("progress_back");
    auto bar = engine::ProgressTimer::create(scene().assets().loadSprite(picture));
    bar->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint at the left edge with change along x only: the bar empties from right to left.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(percent);
    bar->setAnchorPoint({0.5f, 0.5f});
    // Without the holder the bar is still returned, merely outside the tree, so callers need no
    // null check.
    if (holder) {
        const engine::Size size = holder->getContentSize();
        bar->setPosition({size.width / 2, size.height / 2});
        holder->addChild(bar, z);
    }
    return bar;
}

void BossViewWindow::loadProgress() {
    ViewWindow::loadProgress();
    bars_.clear();
    for (int i = 0; i < 3; ++i) {
        auto bar = makeBossBar(SEGMENT_BARS[i], i, 100);
        // Hidden until the setup knows how many segments the boss has. The last bar in the list is
        // the top one.
        bar->setVisible(false);
        bars_.push_back(bar);
    }
    trail_ = makeBossBar(TRAIL_BAR, 3, 100);
}

void BossViewWindow::showAvatarOf(int pawnId) {
    // Stored before the early return, so later reports find their pawn even if the layout has no
    // avatar place.
    bossPawnId_ = pawnId;
    auto holder = layoutNode("progress_back");
    auto place = holder ? engine::findNodeByName(holder, "avatar") : nullptr;
    if (!place || pawnId <= 0) return;
    place->removeAllChildren();
    auto portrait = scene().assets().loadSpriteDefault(scene().world().model_of(pawnId)->avatar(),
                                                       std::string(DEFAULT_PORTRAIT));
    const engine::Size ps = place->getContentSize(), is = portrait->getContentSize();
    portrait->setAnchorPoint({0.5f, 0.5f});
    portrait->setPosition({ps.width / 2, ps.height / 2});
    // Leaves 3 units free on either side: a place 96 wide and a picture 180 wide give (96 - 6) /
    // 180 = 0.5.
    if (is.width > 0) portrait->setScale((ps.width - 6) / is.width);
    place->addChild(portrait);
}

void BossViewWindow::setBossAvatar() {
    const auto& enemies = scene().world().c.alive_pawn_2;
    showAvatarOf(enemies.empty() ? 0 : enemies.front());
}

engine::LabelPtr BossViewWindow::barLabel(const char* name) const {
    auto holder = layoutNode("progress_back");
    return holder ? std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(holder, name)) : nullptr;
}

void BossViewWindow::setCounter(int n) {
    auto label = barLabel("buff_text");
    if (!label) return;
    setStringByType(*label, "x" + std::to_string(n), wire(fontType::TEXT));
    label->enableOutline({0, 0, 0, 200}, 2);
    label->setColor({color::YELLOW.r, color::YELLOW.g, color::YELLOW.b});
}

std::string BossViewWindow::counterText() const {
    auto label = barLabel("buff_text");
    return label ? label->getString() : std::string();
}

// Needs bars_ filled and bossPawnId_ set. With no boss the start is 0, which still gives one
// segment.
void BossViewWindow::setupBossHPProgress() {
    const double start = bossPawnId_ > 0 ? scene().world().c.pawn_entity[bossPawnId_]->init_hp : 0;
    segments_.emplace(start);
    // Lifts the top bar over the trail at 3, so the trail shows only where the top bar has already
    // shrunk.
    bars_.back()->setLocalZOrder(4);
    bars_.back()->setVisible(true);
    // The bar beneath shows through as the next segment, so it stays hidden when the boss has only
    // one.
    bars_[bars_.size() - 2]->setVisible(segments_->displayed() > 1);
    setCounter(1);
    if (auto damage = barLabel("damage_text")) {
        damage->setString("");
        damage->setLocalZOrder(5);
    }
}

void BossViewWindow::setDamageText(double damage) {
    auto label = barLabel("damage_text");
    if (!label) return;
    static const std::string ROLL = "damage_roll";
    // Ends an earlier roll first, so that one schedule at most drives the label.
    label->unschedule(ROLL);
    damage_ = damage;
    // Whole numbers only: damage of 1234.9 is passed as 1234. A false result means there is
    // nothing to roll.
    if (!roll_.start(static_cast<long long>(std::floor(damage)), static_cast<long long>(showDamage_))) return;
    std::weak_ptr<engine::Node> self = shared_from_this();
    std::weak_ptr<engine::Label> weakLabel = label;
    label->schedule(
        [this, self, weakLabel](float) {
            auto shown = weakLabel.lock();
            if (self.expired() || !shown) return;
            const bool done = roll_.tick();
            shown->setString(roll_.text());
            if (!done) return;
            // Recorded only on the last tick, so the next roll takes a completed figure as its
            // starting value.
            showDamage_ = static_cast<double>(roll_.damage());
            shown->unschedule(ROLL);
        },
        1 / 30.0f, ROLL);
}

void BossViewWindow::setPawnHPProgress(int pawnId) {
    ViewWindow::setPawnHPProgress(pawnId);
    // Reports can come before the setup has created segments_; those move only the base display's
    // bars.
    if (pawnId != bossPawnId_ || !segments_) return;
    if (!segments_->report(scene().world().c.hp[pawnId])) return;
    showReport();
}

// Shows the latest report. A start of 250000 gives a last segment of 150000 and two segments; at
// 120000 one is needed, so the top bar drops to 0 and the trail drains. After the roll this runs
// again and sets the new top to 120000 / 150000 = 80%.
void BossViewWindow::showReport() {
    const auto& top = bars_.back();
    if (segments_->draining()) {
        top->stopAllActions();
        top->setPercentage(0);
        runTrail(0);
        return;
    }
    const float fraction = static_cast<float>(segments_->fraction(segments_->hp()));
    BarMotion::move(top, fraction, false);
    runTrail(fraction);
}

void BossViewWindow::runTrail(float fraction) {
    std::weak_ptr<engine::Node> self = shared_from_this();
    // A newer report replaces the running trail, and its unfinished callback goes with it, so only
    // the latest trail can cause a roll.
    BarMotion::move(trail_, fraction, true, [this, self] {
        if (!self.expired()) trailArrived();
    });
}

void BossViewWindow::trailArrived() {
    // Also reached when the trail stops partway or the last segment empties; neither leaves a
    // segment to roll away.
    if (!segments_->draining() || trail_->getPercentage() > 0) return;
    setBossHPProgressZorder();
    showReport();
}

// Reuses the drained bar: hidden, refilled and moved from the top to the bottom of the list, so
// three bars serve for a boss with more segments.
void BossViewWindow::setBossHPProgressZorder() {
    auto old = bars_.back();
    old->setVisible(false);
    old->setPercentage(100);
    old->setLocalZOrder(1);
    bars_.pop_back();
    bars_.insert(bars_.begin(), old);
    // Reckoned from the segments needed, not those displayed, so a hit through several segments
    // shows its final number at the first roll.
    setCounter(segments_->counter());
    trail_->stopAllActions();
    // The trail must be full again before the next showReport, or it would start the new segment
    // from 0.
    trail_->setPercentage(100);
    // Must come before the visibility check below, which asks whether another segment remains
    // under the new top.
    segments_->roll();
    bars_.back()->setLocalZOrder(3);
    bars_.back()->setVisible(true);
    bars_[bars_.size() - 2]->setLocalZOrder(2);
    bars_[bars_.size() - 2]->setVisible(segments_->displayed() > 1);
}

std::shared_ptr<ProphesyViewWindow> ProphesyViewWindow::create(BattleScene& scene, const std::string& path) {
    return made(std::make_shared<ProphesyViewWindow>(scene, path));
}

ProphesyViewWindow::ProphesyViewWindow(BattleScene& scene, std::string path)
    : BossViewWindow(scene, std::move(path)) {}

void ProphesyViewWindow::loadProgress() {
    // Goes past the direct base class, so bars_ and segments_ stay unused here and the boss setup
    // must not fall back to that class.
    ViewWindow::loadProgress();
    bar_ = makeBossBar(BAR, 1, 100);
    // Lies behind the main bar at 1, so the loss shows as a strip while the trail catches up.
    barTrail_ = makeBossBar(TRAIL_BAR, 0, 100);
}

void ProphesyViewWindow::setupBossHPProgress() {
    // One bar, set up with the avatars' bars: no segments to work out.
}

void ProphesyViewWindow::setPawnHPProgress(int pawnId) {
    ViewWindow::setPawnHPProgress(pawnId);
    if (pawnId != bossPawnId_ || pawnId <= 0) return;
    const double start = scene().world().c.pawn_entity[pawnId]->init_hp;
    const double hp = scene().world().c.hp[pawnId];
    // Healing back to the start, or past it, leaves the bars where they are.
    if (start <= 0 || hp >= start) return;
    // Hit points below zero count as 0. With a start of 200000, a report of 50000 puts the bar at
    // 25% at once and sends the trail after it.
    const float fraction = static_cast<float>(std::max(0.0, hp) / start);
    BarMotion::move(bar_, fraction, false);
    BarMotion::move(barTrail_, fraction, true);
}

std::shared_ptr<CureViewWindow> CureViewWindow::create(BattleScene& scene, const std::string& path) {
    return made(std::make_shared<CureViewWindow>(scene, path));
}

CureViewWindow::CureViewWindow(BattleScene& scene, std::string path)
    : BossViewWindow(scene, std::move(path)) {}

void CureViewWindow::loadProgress() {
    // The avatars' bars only: the friendly boss has no segments.
    ViewWindow::loadProgress();
    cureBars_.clear();
    // Both bars start empty, as they show healing gained and not hit points left.
    for (const char* picture : CURE_BARS) cureBars_.push_back(makeBossBar(picture, 1, 0));
    currentProgress_ = 1;
}

void CureViewWindow::setBossAvatar() {
    // The boss is taken from the end of the friendly list, whereas the enemy boss is the first of
    // its list.
    const auto& friends = scene().world().c.alive_pawn_1;
    showAvatarOf(friends.empty() ? 0 : friends.back());
}

void CureViewWindow::setupBossHPProgress() {
    const double start = bossPawnId_ > 0 ? scene().world().c.pawn_entity[bossPawnId_]->init_hp : 0;
    count_.emplace(start);
    cureIndex_ = 1;
    setCounter(cureIndex_);
    auto holder = layoutNode("progress_back");
    if (auto damage = holder ? engine::findNodeByName(holder, "damage_text") : nullptr)
        damage->setVisible(false);
}

void CureViewWindow::setPawnHPProgress(int pawnId) {
    ViewWindow::setPawnHPProgress(pawnId);
    if (pawnId != bossPawnId_ || !count_) return;
    if (count_->report(scene().world().c.hp[pawnId])) setBossHPProgress();
}

// Fills the current bar with healing not yet covered by full bars. With 2.5 times PROGRESS_VAL
// healed, the first bar fills to 100%, then the second does, then the first again to 50%, and the
// counter ends at x3.
void CureViewWindow::setBossHPProgress() {
    const auto& bar = cureBars_.at(static_cast<std::size_t>(currentProgress_ - 1));
    const float target = static_cast<float>(std::min((cure() - showCure_) / PROGRESS_VAL, 1.0) * 100);
    bar->stopAllActions();
    // Time grows with the distance: from 40 to 90 takes 0.3 + 0.5 = 0.8 s.
    const float seconds = 0.3f + 0.01f * std::fabs(target - bar->getPercentage());
    std::weak_ptr<engine::Node> self = shared_from_this();
    bar->runAction(engine::Sequence::create(
        {engine::ProgressTo::create(seconds, target), engine::CallFunc::create([this, self, target] {
             // Only a full bar turns over; a partial one waits for the next report.
             if (!self.expired() && target >= 100) barArrived();
         })}));
}

void CureViewWindow::barArrived() {
    showCure_ += PROGRESS_VAL;
    cureBars_.at(static_cast<std::size_t>(currentProgress_ - 1))->setLocalZOrder(1);
    // Swaps 1 and 2; the index into cureBars_ is one less.
    currentProgress_ = 3 - currentProgress_;
    const auto& next = cureBars_.at(static_cast<std::size_t>(currentProgress_ - 1));
    next->stopAllActions();
    next->setPercentage(0);
    // The emptied bar goes above the full one, so its filling is visible over it.
    next->setLocalZOrder(2);
    ++cureIndex_;
    setCounter(cureIndex_);
    // Carries on with the remainder at once. If nothing is left, the new bar's target is 0 and the
    // chain ends.
    setBossHPProgress();
}

}  // namespace ozu
