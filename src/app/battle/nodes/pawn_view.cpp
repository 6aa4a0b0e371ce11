/*
 * Draws one battle pawn and keeps the frame timers tied to its current clip. create() stacks the
 * skeletons and hangs the head view on the head layer; the bars are added to that view when HP or
 * shield is first set. Floating numbers and pictures go through floatNode(), which removes them
 * after their motion and then calls back. A bound timer sits in one of two queues, by due frame
 * while the pawn runs or by frames remaining while it is paused, and pause() and resume() move it
 * between them through the current scene.
 */
#include "app/battle/nodes/pawn_view.h"

#include <cmath>

#include "app/app_context.h"
#include "app/battle/battle_scene.h"
#include "app/battle/nodes/bar_motion.h"
#include "app/ui/asset_loader.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "lib/battle/config/enums.h"

namespace ozu {
namespace {

constexpr int HIDE_HEAD_TAG = 0x68696465;

// The midpoint at x 0 and the change rate of 1 by 0 make the bar grow from its left edge in width
// only. It starts empty.
engine::ProgressTimerPtr makeBar(AssetLoader& assets, const std::string& picture) {
    auto bar = engine::ProgressTimer::create(assets.loadSprite(picture));
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    return bar;
}

int randomBetween(int lo, int hi) {
    return static_cast<int>(app().random().range(lo, hi));
}

LabelOptions labelOf(std::string text) {
    LabelOptions options;
    options.text = std::move(text);
    return options;
}

}  // namespace

PawnViewPtr PawnView::create(const battle::battle_tables& tables, AssetLoader& assets, int pawnId,
                             std::shared_ptr<const battle::pawn_model> model, float scale, int teamType) {
    auto view = std::make_shared<PawnView>(assets, pawnId, model, scale, teamType);
    int index = 0;
    for (int modelId : model->getModelIDs()) {
        auto skeleton = AnimModel::create(tables, model->getTableID(), modelId, scale);
        skeleton->setVisible(false);
        view->addChild(skeleton, 1);
        view->models_.push_back(skeleton);
        ++index;
    }
    if (view->models_.empty()) {
        // A model list the tables left empty still shows a figure.
        auto skeleton = AnimModel::create(tables, model->getTableID(), 0, scale);
        // This skeleton is not hidden and becomes index 1, which is what `currentModel_` starts
        // at, so getAnimModel() has a model to return after create().
        view->addChild(skeleton, 1);
        view->models_.push_back(skeleton);
    }
    const AnimModelPtr& first = view->models_.front();
    first->setVisible(true);
    // The size must be set before getHeadLayer() is called below, because layer() copies it once,
    // when the layer is made.
    view->setContentSize(first->getContentSize());
    view->headView_ = engine::Node::create();
    view->headView_->setContentSize({HEAD_WIDTH, HEAD_HEIGHT});
    view->headView_->setAnchorPoint({0.5f, 0});
    view->headView_->setPosition({0, first->getHeadPoint().y});
    view->headView_->setVisible(false);
    view->getHeadLayer()->addChild(view->headView_);
    return view;
}

PawnView::PawnView(AssetLoader& assets, int pawnId, std::shared_ptr<const battle::pawn_model> model,
                   float scale, int teamType)
    : assets_(assets), pawnId_(pawnId), model_(std::move(model)), scale_(scale), teamType_(teamType) {}

AnimModelPtr PawnView::getAnimModelByIndex(int index) const {
    if (index < 1 || index > static_cast<int>(models_.size())) return nullptr;
    return models_[index - 1];
}

bool PawnView::transformModel(int index) {
    if (index < 1 || index > static_cast<int>(models_.size())) {
        engine::log(std::to_string(model_->getTableID()) + " model index is invalid " +
                    std::to_string(index));
        return false;
    }
    // Without this return, the lines below would show the skeleton and then hide it again, leaving
    // the pawn invisible. The result is false both for a bad index and for no change.
    if (index == currentModel_) return false;
    models_[index - 1]->setVisible(true);
    models_[currentModel_ - 1]->setVisible(false);
    currentModel_ = index;
    return true;
}

// Starting a clip drops the timers bound so far, running or held, so timers meant for the new clip
// must be added after this call. The scale goes back to 1 unless the caller passes another.
void PawnView::playAnimation(const std::string& name, bool repeat, Callback callback, float scale) {
    if (getScale() != scale) setScale(scale);
    getAnimModel()->playAnimation_(name, repeat, std::move(callback));
    cleanBindCommand();
}

void PawnView::playAnimationOfModel(int index, const std::string& name, bool repeat) {
    if (auto m = getAnimModelByIndex(index)) m->playAnimation_(name, repeat);
}

void PawnView::setBuffScale(float scale) {
    getAnimModel()->setBuffScale(scale);
}

// `slot` refers to the member itself, so the node made on the first call is kept and later calls
// return it.
engine::NodePtr PawnView::layer(engine::NodePtr& slot, int z, const std::string& name) {
    if (!slot) {
        slot = engine::Node::create();
        slot->setContentSize(getContentSize());
        addChild(slot, z, name);
    }
    return slot;
}

engine::NodePtr PawnView::getBuffLayerBack() {
    return layer(buffBack_, 0, "buff_layer_back");
}
engine::NodePtr PawnView::getBuffLayer() {
    return layer(buffFront_, 10, "buff_layer");
}
engine::NodePtr PawnView::getEffectLayer() {
    return layer(effect_, 11, "effect_layer");
}
engine::NodePtr PawnView::getFloatLayer() {
    return layer(float_, 12, "float_layer");
}
engine::NodePtr PawnView::getHeadLayer() {
    return layer(head_, 0, "head_layer");
}
engine::NodePtr PawnView::getShakeNode() {
    if (!shake_) {
        shake_ = engine::Node::create();
        addChild(shake_, 11, "shake_node");
    }
    return shake_;
}

void PawnView::hideLayers() {
    getEffectLayer()->setVisible(false);
    getBuffLayer()->setVisible(false);
    getBuffLayerBack()->setVisible(false);
    getHeadLayer()->setVisible(false);
}

// Layers not yet used are created here just to be hidden. The float layer is left out, so numbers
// already in flight can finish and call back.
void PawnView::dead() {
    for (const auto& layerNode : {getEffectLayer(), getBuffLayer(), getBuffLayerBack(), getHeadLayer()}) {
        layerNode->pause();
        layerNode->setVisible(false);
    }
    for (const auto& m : models_) {
        m->pause();
        m->clearTracks();
        m->setVisible(false);
    }
}

void PawnView::makeHpBars() {
    if (hpBar_) return;
    hpBack_ = assets_.loadSprite("images/common/progress_bg.png");
    trailBar_ = makeBar(assets_, "images/common/progress_2.png");
    hpBar_ =
        makeBar(assets_, teamType_ < 2 ? "images/common/progress_4.png" : "images/common/progress_3.png");
    // The z values run -3, -2, -1: background, trail bar, then the HP bar on top, so the trail
    // shows only where it is longer than the HP bar.
    int z = -3;
    for (const engine::NodePtr& n :
         {engine::NodePtr(hpBack_), engine::NodePtr(trailBar_), engine::NodePtr(hpBar_)}) {
        n->setAnchorPoint({0.5f, 1});
        n->setPosition({HEAD_WIDTH / 2, HEAD_HEIGHT});
        headView_->addChild(n, z++);
    }
}

void PawnView::makeShieldBar() {
    if (shieldBar_) return;
    shieldBack_ = assets_.loadSprite("images/common/progress_bg.png");
    shieldBar_ = makeBar(assets_, "images/common/progress_6.png");
    shieldBack_->setAnchorPoint({0.5f, 1});
    shieldBack_->setPosition({HEAD_WIDTH / 2, 12});
    shieldBar_->setAnchorPoint({0.5f, 1});
    shieldBar_->setPosition({HEAD_WIDTH / 2, 12});
    headView_->addChild(shieldBack_, -3);
    headView_->addChild(shieldBar_, -1);
}

// Each call cancels the countdown before it, so the head view stays up for `HIDE_DELAY` after the
// latest one. A shield bar still visible at the end keeps the head view up; setShiledProgress()
// starts a new countdown once the shield is empty.
void PawnView::hideHeadLater() {
    headView_->stopAllActions();
    auto hide =
        engine::Sequence::create({engine::DelayTime::create(HIDE_DELAY), engine::CallFunc::create([this] {
                                      if (!(shieldBar_ && shieldBar_->isVisible()))
                                          headView_->setVisible(false);
                                  })});
    hide->setTag(HIDE_HEAD_TAG);
    headView_->runAction(hide);
}

// A gain animates both bars. On a loss, say from 80 to 50 percent, the HP bar is moved without
// animation and the trail bar alone animates down. Without `delayHide` the head view is not shown,
// so a hidden bar can be updated unseen.
void PawnView::setHPProgress(float fraction, bool animated, bool delayHide) {
    if (delayHide) {
        headView_->setVisible(true);
        hideHeadLater();
    }
    makeHpBars();
    const bool rises = hpBar_->getPercentage() < fraction * 100;
    BarMotion::move(hpBar_, fraction, animated && rises);
    // The callback is given to the trail bar's move, so at zero HP the head view is hidden on the
    // trail's arrival and not at the start of the drain.
    auto arrived = [this, fraction] {
        if (fraction <= 0) headView_->setVisible(false);
    };
    BarMotion::move(trailBar_, fraction, animated, arrived);
}

// No countdown starts while the shield has a value, so the head view stays up with it. When the
// bar arrives at zero, both shield sprites are hidden first, since the check in hideHeadLater()
// looks at the shield bar's visibility.
void PawnView::setShiledProgress(float fraction, bool animated) {
    makeShieldBar();
    headView_->setVisible(true);
    shieldBar_->setVisible(true);
    shieldBack_->setVisible(true);
    shieldBack_->setScaleY(1.1f);
    BarMotion::move(shieldBar_, fraction, animated, [this, fraction] {
        if (fraction > 0) return;
        shieldBar_->setVisible(false);
        shieldBack_->setVisible(false);
        hideHeadLater();
    });
}

// The sign is taken before rounding: 12.5 gives "+13", 0.4 gives "+0" and -0.4 gives "0".
std::string PawnView::hpText(double change) {
    const long long n = std::llround(change);
    return (change >= 0 ? "+" : "") + std::to_string(n);
}

std::string PawnView::mpText(double change) {
    const long long n = std::llround(change);
    return (change > 0 ? "+" : "") + std::to_string(n);
}

std::string PawnView::hpFont(double change, int style) {
    if (style == static_cast<int>(battle::enums::FLOAT_TEXT_VIEW::RED_L)) return "battle_float_orange";
    return change >= 0 ? "battle_float_green" : "battle_float_harm";
}

// `lo` and `hi` bound a random offset from the shown model's head point, which keeps numbers that
// appear together from covering each other exactly.
void PawnView::floatNode(const engine::NodePtr& node, engine::Vec2 lo, engine::Vec2 hi,
                         engine::FiniteActionPtr motion, Callback callback) {
    const engine::Vec2 head = getAnimModel()->getHeadPoint();
    node->setAnchorPoint({0.5f, 0.5f});
    node->setCascadeOpacityEnabled(true);
    node->setPosition(
        {head.x + static_cast<float>(randomBetween(static_cast<int>(lo.x), static_cast<int>(hi.x))),
         head.y + static_cast<float>(randomBetween(static_cast<int>(lo.y), static_cast<int>(hi.y)))});
    getFloatLayer()->addChild(node, 1);
    // A shared pointer in the lambda would make the node own an action that owns the node. The raw
    // pointer serves because the node itself runs the action.
    engine::Node* raw = node.get();
    node->runAction(engine::Sequence::create({std::move(motion), engine::CallFunc::create([raw, callback] {
                                                  // Removing the node can destroy this lambda along
                                                  // with its captures, so the callback is copied to
                                                  // the stack first and called last.
                                                  Callback cb = callback;
                                                  raw->removeFromParent();
                                                  if (cb) cb();
                                              })}));
}

// The `RED_L` style is drawn larger and in its own font whatever the sign. A change of exactly 0
// gets the "+" and the gain font, but pops like a loss instead of rising.
void PawnView::playHPDelta(double change, int style, Callback callback) {
    const bool critical = style == static_cast<int>(battle::enums::FLOAT_TEXT_VIEW::RED_L);
    const float s = critical ? 1.2f : 0.8f;
    auto label = assets_.loadLabel(labelOf(hpText(change)), hpFont(change, style));
    auto motion = change > 0 ? FloatMotion::rise(*label, s) : FloatMotion::pop(*label, s);
    floatNode(label, {-40, 20}, {40, 40}, std::move(motion), std::move(callback));
}

void PawnView::playMPDelta(double change, Callback callback) {
    auto label = assets_.loadLabel(labelOf(mpText(change)), std::string("battle_float_yellow"));
    auto motion = FloatMotion::pop(*label, 1);
    floatNode(label, {-40, -20}, {40, 0}, std::move(motion), std::move(callback));
}

void PawnView::playFloatText(int kind, Callback callback) {
    const auto& files = battle::enums::float_text_file;
    // A kind the table lacks shows nothing but still calls back.
    if (kind < 1 || kind >= static_cast<int>(files.size()) || files[kind].empty()) {
        if (callback) callback();
        return;
    }
    auto picture = assets_.loadSprite("images/battle/float_text/" + std::string(files[kind]));
    auto motion = FloatMotion::drift(*picture, 0.8f);
    floatNode(picture, {-10, 10}, {10, 20}, std::move(motion), std::move(callback));
}

void PawnView::pause() {
    isPause_ = true;
    getAnimModel()->pause();
    pauseTimerCommand();
}

void PawnView::resume() {
    isPause_ = false;
    getAnimModel()->resume();
    resumeTimerCommand();
}

// This only records the timer and registers nothing with the scene. While paused it stores the
// frames left: due 130 at frame 100 is kept as 30, and resuming at frame 200 makes it due at 230.
bool PawnView::addTimerCommand(int due, const FrameCallback& callback) {
    BattleScene* scene = BattleScene::current();
    if (!scene) return false;
    if (isPause_) {
        pauseCommandQueue_.emplace_back(due - scene->count(), callback);
        return true;
    }
    timerCommandQueue_.emplace_back(due, callback);
    return false;
}

void PawnView::pauseTimerCommand() {
    BattleScene* scene = BattleScene::current();
    if (!scene) return;
    while (!timerCommandQueue_.empty()) {
        auto [due, cb] = std::move(timerCommandQueue_.back());
        timerCommandQueue_.pop_back();
        // An entry for which the scene returns false is dropped, not held.
        if (scene->pauseTimerCommand(due, cb))
            pauseCommandQueue_.emplace_back(due - scene->count(), std::move(cb));
    }
}

void PawnView::resumeTimerCommand() {
    BattleScene* scene = BattleScene::current();
    if (!scene) return;
    while (!pauseCommandQueue_.empty()) {
        // Taking from the back here undoes the reversal made by pauseTimerCommand(), so timers A,
        // B, C that were paused together return to the queue as A, B, C.
        auto [remaining, cb] = std::move(pauseCommandQueue_.back());
        pauseCommandQueue_.pop_back();
        scene->resumeTimerCommand(remaining, cb);
        timerCommandQueue_.emplace_back(remaining + scene->count(), std::move(cb));
    }
}

void PawnView::cleanBindCommand() {
    BattleScene* scene = BattleScene::current();
    if (!scene) return;
    // The scene's answer is ignored because these timers are being discarded. Held ones were
    // already withdrawn when the pawn paused, so clearing their queue is enough.
    for (const auto& [due, cb] : timerCommandQueue_) scene->pauseTimerCommand(due, cb);
    timerCommandQueue_.clear();
    pauseCommandQueue_.clear();
}

}  // namespace ozu
