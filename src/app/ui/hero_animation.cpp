/*
 * Shows one skeleton model, plays its named animations and hangs battle decorations on it.
 * Creation reads the named bones into points once; decorations take their places from those
 * points, so flipX before showing them: ones already placed do not move. The named play methods
 * all go through playAnimation_, which holds a single completion listener, so starting an
 * animation drops the callback of the one it replaces. Attribute texts and result images share
 * floatViews, which staggers them and calls back once. The header exists only after
 * showHeaderView, and until then the bar and arrow setters do nothing.
 */
#include "app/ui/hero_animation.h"

#include <cmath>

#include "app/tables/attr_table.h"
#include "app/tables/model_table.h"
#include "app/ui/asset_loader.h"
#include "engine/actions/actions.h"
#include "framework/node_helpers.h"
#include "framework/node_text.h"

namespace ozu {
namespace {

using T = HeroDecorationTimes;

// Rounds towards negative infinity, not towards zero: (-3.2, 7.9) becomes (-4, 7).
engine::Vec2 floored(engine::Vec2 p) {
    return {std::floor(p.x), std::floor(p.y)};
}

// Reflects a point across the node's own vertical axis, x = 0: (12, 40) becomes (-12, 40).
engine::Vec2 mirrored(engine::Vec2 p) {
    return {-p.x, p.y};
}

engine::ProgressTimerPtr bar(AssetLoader& assets, const char* image) {
    auto timer = engine::ProgressTimer::create(assets.loadSprite(std::string(image)));
    // The midpoint on the left edge and a change rate on x alone describe a fill that grows from
    // left to right.
    timer->setMidpoint({0, 0.5f});
    timer->setBarChangeRate({1, 0});
    timer->setPercentage(0);
    return timer;
}

}  // namespace

// --- header view ------------------------------------------------------------------------------

std::shared_ptr<HeroHeaderView> HeroHeaderView::create(AssetLoader& assets) {
    auto view = std::make_shared<HeroHeaderView>();
    // Kept as a plain pointer because later borders and arrows are loaded through it, so the
    // loader must outlive the view.
    view->assets_ = &assets;
    view->setAnchorPoint({0.5f, 0});
    view->hp_ = bar(assets, "battle_hp_progress.png");
    view->hp_->setAnchorPoint({0, 1});
    view->hp_->setPosition(37, 29);
    // Layers from back to front: background -2, bars -1, border 0, level and arrow 1. The border
    // therefore frames the bars, and the level stays readable on top.
    view->addChild(view->hp_, -1);
    view->action_ = bar(assets, "battle_action_progress.png");
    view->action_->setAnchorPoint({0, 0});
    view->action_->setPosition(38, 13);
    view->addChild(view->action_, -1);
    LabelOptions o;
    view->level_ = assets.loadLabel(o, std::string("battle_level"));
    view->level_->setAnchorPoint({0.5f, 0.5f});
    view->level_->setPosition(19, 13);
    view->addChild(view->level_, 1);
    return view;
}

// Replaces the border and takes the view's size from it. setArrowVisible places the arrow by that
// size, so the border has to be set first. With no class, or one outside the map, the old border
// goes but the size and the background stay.
void HeroHeaderView::setBorder(std::optional<HeroClass> heroClass) {
    static const std::map<HeroClass, const char*> BORDERS{{HeroClass::WATER, "battle_hp_border_water.png"},
                                                          {HeroClass::FIRE, "battle_hp_border_fire.png"},
                                                          {HeroClass::WIND, "battle_hp_border_wind.png"},
                                                          {HeroClass::GOD, "battle_hp_border_god.png"},
                                                          {HeroClass::DEVIL, "battle_hp_border_devil.png"}};
    if (border_) {
        border_->removeFromParent();
        border_.reset();
    }
    auto it = heroClass ? BORDERS.find(*heroClass) : BORDERS.end();
    if (it == BORDERS.end()) return;
    border_ = assets_->loadSprite(std::string(it->second));
    border_->setAnchorPoint({0, 0});
    border_->setPosition(0, 0);
    addChild(border_, 0);
    setContentSize(border_->getContentSize());
    // The background is the same for each class, so it is built with the first border and kept
    // through later changes.
    if (!background_) {
        background_ = assets_->loadSprite(std::string("battle_progress_bg.png"));
        background_->setAnchorPoint({0, 0});
        background_->setPosition(29, 12);
        addChild(background_, -2);
    }
}

void HeroHeaderView::setLevel(int level) {
    level_->setString(std::to_string(level));
}

// Moves a bar to a ratio, clamped first so that 1.3 gives 100 percent and -0.2 gives 0. Without
// animation the value and the callback come before the method returns; with it, a scheduled step
// carries the bar there over progressAnimationDuration.
void HeroHeaderView::setBar(const engine::ProgressTimerPtr& b, float ratio, bool animated,
                            Callback callback) {
    b->stopAllActions();
    const float target = std::clamp(ratio, 0.0f, 1.0f) * 100;
    if (!animated) {
        b->setPercentage(target);
        if (callback) callback();
        return;
    }
    // The animation starts from the percentage now on screen, so a change that interrupts another
    // goes on from there without a jump.
    const float from = b->getPercentage();
    engine::ProgressTimer* timer = b.get();
    // Stepped through a delay of the bar duration, read back at every frame.
    auto elapsed = std::make_shared<float>(0.0f);
    timer->schedule(
        [timer, from, target, elapsed, callback](float dt) {
            *elapsed += dt;
            // Capped at 1 so that a long last frame cannot overshoot. From 80 to 50 with 0.15 of
            // the 0.3 seconds elapsed, t is 0.5 and the bar stands at 65.
            const float t = std::min(1.0f, *elapsed / T::progressAnimationDuration);
            timer->setPercentage(from + (target - from) * t);
            if (t >= 1) {
                timer->unschedule("bar_progress");
                if (callback) callback();
            }
        },
        0, "bar_progress");
}

void HeroHeaderView::setHPProgress(float ratio, bool animated, Callback callback) {
    // setBar stops only actions, so a step still scheduled has to be removed here, or it would
    // overwrite an unanimated value on the next frame. The callback of an animation cut short this
    // way is not called.
    hp_->unschedule("bar_progress");
    setBar(hp_, ratio, animated, std::move(callback));
}

void HeroHeaderView::setActionProgress(float ratio, bool animated, Callback callback) {
    action_->unschedule("bar_progress");
    setBar(action_, ratio, animated, std::move(callback));
}

void HeroHeaderView::setArrowVisible(bool visible, RetrainType state) {
    // Other states share the plain arrow. Folding them into NONE before the comparison below keeps
    // a change between two of them from rebuilding the sprite.
    if (state != RetrainType::RETRAIN && state != RetrainType::RETRAINED) state = RetrainType::NONE;
    if (!visible) {
        if (arrow_) arrow_->removeFromParent();
        arrow_.reset();
        arrowState_.reset();
        return;
    }
    // The same arrow again is left alone, so its bobbing does not restart.
    if (arrow_ && arrowState_ == state) return;
    if (arrow_) arrow_->removeFromParent();
    const char* image = state == RetrainType::RETRAIN     ? "battle_arrow_retrain.png"
                        : state == RetrainType::RETRAINED ? "battle_arrow_retrained.png"
                                                          : "battle_arrow.png";
    arrow_ = assets_->loadSprite(std::string(image));
    arrow_->setAnchorPoint({0.5f, 0});
    const engine::Size s = getContentSize();
    // Centred 6 above the border's top: a border of 100 by 30 puts the arrow at (50, 36).
    arrow_->setPosition(s.width / 2, s.height + 6);
    addChild(arrow_, 1);
    // The two moves cancel out, so the arrow returns to its start after each one-second cycle and
    // does not drift.
    arrow_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(T::arrowAnimationDuration, {0, -16}),
                                  engine::MoveBy::create(T::arrowAnimationDuration, {0, 16})})));
    arrowState_ = state;
}

// --- hero animation ---------------------------------------------------------------------------

std::shared_ptr<HeroAnimation> HeroAnimation::create(std::optional<int> tableId, int modelId, float scale,
                                                     const PictureSources& sources) {
    std::string json, atlas;
    bool setup = false;
    // Without the table or the model's row the setup flag stays false, and creation still goes on.
    if (const ModelTable* models = sources.tables.model.get(); models && models->hasID(modelId)) {
        const auto [j, a] = models->resource(modelId);
        json = j.value_or("");
        atlas = a.value_or("");
        setup = models->setup(modelId) > 0;
    }
    return createWithFiles(tableId, modelId, json, atlas, setup, scale, sources);
}

std::shared_ptr<HeroAnimation> HeroAnimation::createWithFiles(std::optional<int> tableId, int modelId,
                                                              const std::string& json,
                                                              const std::string& atlas, bool setupPose,
                                                              float scale, const PictureSources& sources) {
    auto node = std::make_shared<HeroAnimation>();
    node->sources_.emplace(sources);
    node->tableId_ = tableId;
    node->modelId_ = modelId;
    node->setupPose_ = setupPose;
    node->skeleton_ = sources.assets.loadSkeletonAnimation(json, atlas, scale);
    node->addChild(node->skeleton_);
    const engine::SkeletonNode& sk = *node->skeleton_;
    // Skills are numbered from 1 and the count ends at the first gap: a model with skill1, skill2
    // and skill4 gets two points. skill(4) would still play, but getSkillPoint(4) gives the zero
    // point.
    for (int i = 1; sk.hasAnimation("skill" + std::to_string(i)); ++i)
        node->skills_.push_back(floored(sk.getBonePosition("Pskill" + std::to_string(i))));
    node->left_ = floored(sk.getBonePosition("Pleft"));
    node->right_ = floored(sk.getBonePosition("Pright"));
    node->head_ = floored(sk.getBonePosition("Phead"));
    node->chest_ = floored(sk.getBonePosition("Pchest"));
    node->hurt_ = floored(sk.getBonePosition("Phurt"));
    node->foot_ = floored(sk.getBonePosition("Pfoot"));
    node->attack_ = floored(sk.getBonePosition("Pattack"));
    node->footLeft_ = floored(sk.getBonePosition("Pfootl"));
    node->footRight_ = floored(sk.getBonePosition("Pfootr"));
    // The size spans the side points and reaches up to the head: left x -40, right x 45 and head y
    // 120 give 85 by 120.
    node->setContentSize({node->right_.x - node->left_.x, node->head_.y});
    return node;
}

// The index counts from 1; one out of range gives the zero point instead of reading past the
// vector.
engine::Vec2 HeroAnimation::getSkillPoint(int index) const {
    return index >= 1 && index <= skillCount() ? skills_[static_cast<std::size_t>(index - 1)]
                                               : engine::Vec2{};
}

// Starts an animation on track 0 and remembers its name in current_ until a non-repeating one
// ends. The node must already be held by a shared_ptr, since shared_from_this is called here.
bool HeroAnimation::playAnimation_(const std::string& name, bool repeat, Callback cb) {
    // Cleared before anything else so that the previous animation can no longer report its end.
    // This happens even when the new name turns out to be missing.
    skeleton_->setCompleteListener(nullptr);
    // Applies only while another name is still current; an animation that ran to its end has
    // already reset current_.
    if (current_ && *current_ != name) {
        if (setupPose_) skeleton_->setToSetupPose();
        skeleton_->setMix(*current_, name, MIX_TIME);
    }
    // The skeleton belongs to this node and holds the listener, so a shared pointer in the closure
    // would keep the node alive for as long as the listener stays.
    std::weak_ptr<HeroAnimation> self = std::static_pointer_cast<HeroAnimation>(shared_from_this());
    auto complete = [self, cb] {
        // The skill index is cleared before the callback, so a callback that starts another skill
        // does not lose the new index. The callback runs even if the node is gone.
        if (auto node = self.lock()) node->skillIndex_.reset();
        if (cb) cb();
    };
    if (!skeleton_->hasAnimation(name)) {
        complete();
        return false;
    }
    current_ = name;
    skeleton_->clearTracks();
    if (!repeat) {
        // Spent on its first call: the skeleton reports the end once, and a later animation
        // replaces this listener before it can fire again.
        auto spent = std::make_shared<bool>(false);
        skeleton_->setCompleteListener([self, complete, spent](int, const std::string&, int) {
            if (*spent) return;
            *spent = true;
            // The name goes first: the callback may start the next animation ("win1" after "win").
            if (auto node = self.lock()) node->current_.reset();
            complete();
        });
    }
    skeleton_->setAnimation(0, name, repeat);
    return true;
}

HeroAnimation& HeroAnimation::stand(Callback cb) {
    playAnimation_("stand", false, std::move(cb));
    return *this;
}
HeroAnimation& HeroAnimation::run(bool repeat, Callback cb) {
    playAnimation_("run", repeat, std::move(cb));
    return *this;
}
HeroAnimation& HeroAnimation::lie(bool repeat, Callback cb) {
    playAnimation_("lie", repeat, std::move(cb));
    return *this;
}
HeroAnimation& HeroAnimation::wait(int index, Callback cb) {
    playAnimation_("wait" + std::to_string(index), false, std::move(cb));
    return *this;
}
// Loops without end, so the callback runs only when the model has no "idle" animation, and then at
// once.
HeroAnimation& HeroAnimation::idle(Callback cb) {
    playAnimation_("idle", true, std::move(cb));
    return *this;
}
HeroAnimation& HeroAnimation::walk(bool repeat, Callback cb) {
    playAnimation_("walk", repeat, std::move(cb));
    return *this;
}
HeroAnimation& HeroAnimation::die(Callback cb) {
    playAnimation_("dead", false, std::move(cb));
    return *this;
}
HeroAnimation& HeroAnimation::attack(Callback cb) {
    playAnimation_("attack", false, std::move(cb));
    return *this;
}
HeroAnimation& HeroAnimation::skill(int index, Callback cb) {
    const bool played = playAnimation_("skill" + std::to_string(index), false, std::move(cb));
    // Set after the call, and only on success: playAnimation_ clears the index when the animation
    // is missing. playingSkill then reports it until the skill completes.
    if (played) skillIndex_ = index;
    return *this;
}
HeroAnimation& HeroAnimation::attacked(Callback cb) {
    playAnimation_("hurt", false, std::move(cb));
    return *this;
}
// With a "win1" animation, "win" plays once as the lead-in, and the repeat flag and callback pass
// on to "win1". If only "win" is missing, its immediate callback leads straight to "win1". Without
// "win1", "win" itself takes both.
HeroAnimation& HeroAnimation::win(bool repeat, Callback cb) {
    if (!skeleton_->hasAnimation("win1")) {
        playAnimation_("win", repeat, std::move(cb));
        return *this;
    }
    std::weak_ptr<HeroAnimation> self = std::static_pointer_cast<HeroAnimation>(shared_from_this());
    playAnimation_("win", false, [self, repeat, cb] {
        if (auto node = self.lock()) node->playAnimation_("win1", repeat, cb);
    });
    return *this;
}
HeroAnimation& HeroAnimation::summon(Callback cb) {
    playAnimation_("summon", false, std::move(cb));
    return *this;
}
HeroAnimation& HeroAnimation::change(Callback cb) {
    playAnimation_("change", false, std::move(cb));
    return *this;
}

HeroAnimation& HeroAnimation::flipX(bool flip) {
    // Points are mirrored relative to their present state, so a second call with the same flag
    // must change nothing, or they would part from the skeleton.
    if (flip == skeleton_->isFlippedX()) return *this;
    skeleton_->setFlippedX(flip);
    // Swapping before mirroring keeps left on the left: left -40 and right 45 become left -45 and
    // right 40, and the width stays 85.
    std::swap(left_, right_);
    left_ = mirrored(left_);
    right_ = mirrored(right_);
    for (engine::Vec2* p : {&chest_, &head_, &hurt_, &attack_, &footLeft_, &footRight_}) *p = mirrored(*p);
    for (auto& p : skills_) p = mirrored(p);
    return *this;
}

// Only the tracks are cleared: current_ keeps its name, so the next different animation still
// counts as a change from it.
void HeroAnimation::stop() {
    skeleton_->clearTracks();
}

void HeroAnimation::pause() {
    engine::Node::pause();
    // The skeleton and the arrow are nodes of their own with their own running animations, so each
    // is paused as well as this node.
    skeleton_->pause();
    if (header_ && header_->arrow()) header_->arrow()->pause();
}

void HeroAnimation::resume() {
    engine::Node::resume();
    skeleton_->resume();
    if (header_ && header_->arrow()) header_->arrow()->resume();
}

// Builds the header on the first call and reuses it afterwards. The head point is read on each
// call, so calling again after flipX puts the header in its new place.
void HeroAnimation::showHeaderView(std::optional<HeroClass> heroClass, int level) {
    if (!header_) {
        header_ = HeroHeaderView::create(sources_->assets);
        addChild(header_, 10);
        // Lets a fade of the hero carry over to the header. The namespace is spelled out to reach
        // the free helper rather than a member of the same name.
        ozu::setCascadeOpacityEnabled(*this, true);
    }
    header_->setBorder(heroClass);
    header_->setLevel(level);
    header_->setPosition(head_);
    header_->setVisible(true);
}

void HeroAnimation::hideHeaderView() {
    // Hidden, not removed, so the bars keep their values for the next showHeaderView.
    if (header_) header_->setVisible(false);
}

void HeroAnimation::setHPProgress(float ratio, bool animated, Callback cb) {
    // Without a header the callback is dropped uncalled, so nothing should wait on it before
    // showHeaderView.
    if (header_) header_->setHPProgress(ratio, animated, std::move(cb));
}

void HeroAnimation::setActionProgress(float ratio, bool animated, Callback cb) {
    if (header_) header_->setActionProgress(ratio, animated, std::move(cb));
}

void HeroAnimation::setArrowVisible(bool visible, RetrainType state) {
    if (header_) header_->setArrowVisible(visible, state);
}

// Raises the views one after another, fades them out and removes them. The callback belongs to the
// last view alone; with no views it runs at once, so a caller waiting on it still goes on.
void HeroAnimation::floatViews(std::vector<engine::NodePtr> views, Callback cb) {
    if (views.empty()) {
        if (cb) cb();
        return;
    }
    for (std::size_t i = 0; i < views.size(); ++i) {
        const engine::NodePtr& view = views[i];
        // Added at once but hidden, so a view does not show at its start point while it waits for
        // its turn.
        view->setVisible(false);
        addChild(view, 20);
        std::vector<engine::FiniteActionPtr> steps;
        // Starts are 0.3 seconds apart and each flight lasts 1 second. Three views start at 0, 0.3
        // and 0.6, so the callback comes after about 1.6 seconds.
        steps.push_back(engine::DelayTime::create(T::floatAnimationInternal * static_cast<float>(i)));
        steps.push_back(engine::Show::create());
        // Both branches last 1 second: the view rises throughout, stays opaque for the first half
        // and fades over the second.
        steps.push_back(engine::Spawn::create(
            {engine::MoveBy::create(T::floatAnimationDuration, {0, T::floatAnimationDeltaY}),
             engine::Sequence::create(
                 {engine::DelayTime::create(T::floatFadeOutDelay),
                  engine::FadeOut::create(T::floatAnimationDuration - T::floatFadeOutDelay)})}));
        // The call comes before the removal: a removed view's actions stop.
        if (i + 1 == views.size() && cb) steps.push_back(engine::CallFunc::create(cb));
        steps.push_back(engine::RemoveSelf::create());
        view->runAction(engine::Sequence::create(std::move(steps)));
    }
}

void HeroAnimation::playAttribute(const std::map<int, double>& values, Callback cb) {
    std::vector<engine::NodePtr> views;
    for (const auto& [attr, value] : values) {
        // Without the table or a name for the attribute, the text is just the plus sign and the
        // number.
        const std::string* name = sources_->tables.attr ? sources_->tables.attr->name(attr) : nullptr;
        LabelOptions o;
        o.text = (name ? *name : std::string()) + "+" + numberText(value);
        o.size = 24;
        o.color = engine::Color4B{247, 217, 54, 255};
        engine::LabelPtr label = sources_->assets.loadLabel(o);
        label->enableOutline({0, 0, 0, 155}, 1);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(chest_);
        views.push_back(label);
    }
    floatViews(std::move(views), std::move(cb));
}

void HeroAnimation::playAttackResultTypes(const std::vector<AttackResultType>& types, Callback cb) {
    std::vector<engine::NodePtr> views;
    for (AttackResultType type : types) {
        const char* image = type == AttackResultType::MISS        ? "battle_buff_miss.png"
                            : type == AttackResultType::CRIT      ? "battle_crit.png"
                            : type == AttackResultType::STRONG    ? "battle_strong.png"
                            : type == AttackResultType::BUFF_MISS ? "battle_miss.png"
                                                                  : nullptr;
        // A type without an image takes no slot in the sequence. If none has one, floatViews gets
        // an empty list and calls back at once.
        if (!image) continue;
        engine::SpritePtr sprite = sources_->assets.loadSprite(std::string(image));
        const bool flipped = skeleton_->isFlippedX();
        // The image grows outwards from the model: from the right point to the right, or, when
        // flipped, from the left point to the left. Its bottom edge lies 20 above the head.
        sprite->setAnchorPoint({flipped ? 1.0f : 0.0f, 0});
        sprite->setPosition(flipped ? left_.x : right_.x, head_.y + 20);
        views.push_back(sprite);
    }
    floatViews(std::move(views), std::move(cb));
}

// Builds the effect once, hidden, at the chest point of that moment. Calling it ahead of time
// spares the first playEnergyEffect_ the loading.
void HeroAnimation::setupEnergyEffect_() {
    if (energy_) return;
    const std::string base = "skeletons/ui_effect/common_effect_battle/common_effect_battle8";
    energy_ = SpineEffect::create(sources_->assets, base + ".json", base + ".atlas", 1);
    energy_->setPosition(chest_);
    energy_->setVisible(false);
    addChild(energy_, 5);
}

void HeroAnimation::playEnergyEffect_() {
    setupEnergyEffect_();
    // Stopped first, so a call during a running effect starts it over.
    energy_->stop();
    energy_->setVisible(true);
    // A weak pointer, so that the effect does not hold itself alive through its own callback.
    std::weak_ptr<SpineEffect> effect = energy_;
    energy_->play([effect] {
        if (auto e = effect.lock()) e->setVisible(false);
    });
}

}  // namespace ozu
