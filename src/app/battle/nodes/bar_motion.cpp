/*
 * Builds the timed actions that battle displays run on bars and floating nodes. A bar move
 * replaces whatever the bar was doing and runs by itself, while the floating motions only return
 * an action that the caller must run.
 */
#include "app/battle/nodes/bar_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/actions.h"
#include "lib/battle/config/consts.h"

namespace ozu {
namespace {

using engine::DelayTime;
using engine::FadeTo;
using engine::MoveBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;

engine::FiniteActionPtr fadeRise(float seconds, float dy) {
    return Spawn::create({MoveBy::create(seconds, {0, dy}), FadeTo::create(seconds, 0)});
}

}  // namespace

// Linear in the distance and equal for gains and losses, since the absolute difference is used.
float BarMotion::mainSeconds(float from, float to) {
    return static_cast<float>(battle::consts::hp_move_base +
                              battle::consts::hp_move_step * std::fabs(to - from));
}

float BarMotion::brakeSeconds() {
    return static_cast<float>(battle::consts::hp_brake_base);
}

void BarMotion::move(const engine::ProgressTimerPtr& bar, float fraction, bool animated,
                     std::function<void()> done, float factor) {
    // Drops an unfinished move together with its done callback, which then never runs; the new
    // move starts from where the bar stands.
    bar->stopAllActions();
    const float target = std::clamp(fraction, 0.0f, 1.0f) * 100;
    if (!animated) {
        bar->setPercentage(target);
        if (done) done();
        return;
    }
    const float last = bar->getPercentage();
    const float p = target - last;
    // From 80 to 30 with a brake share of 0.9, for example, p is -50 and the first leg ends at 35;
    // its time is still reckoned over the full 50.
    const float brakeAt = last + p * static_cast<float>(battle::consts::hp_brake_percent);
    std::vector<engine::FiniteActionPtr> steps = {
        engine::ProgressTo::create(mainSeconds(last, target) * factor, brakeAt),
        engine::ProgressTo::create(brakeSeconds() * factor, target)};
    if (done) steps.push_back(engine::CallFunc::create(std::move(done)));
    bar->runAction(Sequence::create(std::move(steps)));
}

engine::FiniteActionPtr FloatMotion::pop(engine::Node& node, float s) {
    // The starting scale is set here, before the action runs. With s = 2 the scale goes 1, 2.8,
    // 1.8, 2.
    node.setScale(0.5f * s);
    return Sequence::create({ScaleTo::create(0.2f, 1.4f * s), ScaleTo::create(0.1f, 0.9f * s),
                             ScaleTo::create(0.1f, s), fadeRise(0.2f, 50)});
}

// Climbs 35 at full opacity, then the last 5 while fading, 40 in all.
engine::FiniteActionPtr FloatMotion::rise(engine::Node& node, float s) {
    node.setScale(0.5f * s);
    return Sequence::create({ScaleTo::create(0.2f, s), MoveBy::create(0.25f, {0, 35}),
                             DelayTime::create(0.15f), fadeRise(0.25f, 5)});
}

// Starts at full scale, unlike the other two, and climbs 20 + 5 + 20 = 45.
engine::FiniteActionPtr FloatMotion::drift(engine::Node& node, float s) {
    node.setScale(s);
    return Sequence::create({DelayTime::create(0.1f), MoveBy::create(0.1f, {0, 20}),
                             MoveBy::create(0.25f, {0, 5}), DelayTime::create(0.15f), fadeRise(0.2f, 20)});
}

}  // namespace ozu
