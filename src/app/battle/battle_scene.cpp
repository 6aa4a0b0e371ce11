/*
 * Shows a battle by turning the world's queued view commands into clips, effects, sounds and
 * camera moves, with the views kept in maps by pawn id. init() builds the layers that later calls
 * attach to, and onEnter() then starts the admin unless a mode holds it back. Normally commands
 * are drained in order; pause() sets them aside for a big skill, switchLoopFunc() puts them back
 * once the cut-in clips are over, and endBigSkillPhase() lifts the dimming. At the end the
 * survivors are posed and the effect layers emptied, while the result values are read from the
 * world, not from the views.
 */
#include "app/battle/battle_scene.h"

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/battle/world_admin.h"
#include "app/core/enums/extra_hero_id.h"
#include "app/core/enums/model_type.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/storage/database.h"
#include "app/storage/settings.h"
#include "app/tables/model_table.h"
#include "app/tables/sound_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/stage_size.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/entity/model_admin_normal.h"
#include "lib/battle/utils/utils.h"

namespace ozu {
namespace {

constexpr float VICTORY_RETRY = 0.5f;
// The victory pose waits for a skill clip at most this many retries (5 s), so a clip that never
// ends cannot hold the result back for ever.
constexpr int VICTORY_RETRY_LIMIT = 10;
constexpr int CAMERA_TAG = 0x63616d;

// The camera node rests at the stage centre, so moving a layer back by half the stage puts its
// origin on the stage's own. Children can then use world coordinates as they are, and scaling the
// camera zooms about the centre.
engine::NodePtr stageLayer(const engine::NodePtr& parent, int z, const std::string& name) {
    auto layer = engine::Node::create();
    layer->setPosition({-STAGE_WIDTH / 2, -STAGE_HEIGHT / 2});
    parent->addChild(layer, z, name);
    return layer;
}

// An empty entity slot counts as not a summon.
bool isSummon(const battle::model_admin& w, int pawnId) {
    const auto& p = w.c.pawn_entity[pawnId];
    return p && p->pawnType() == battle::enums::pawn_type::summon;
}

// Walks a copy of each child list, so the callback may add or remove children without upsetting
// the loop, and the copied pointers keep the nodes alive meanwhile.
template <typename F>
void forLayerNodes(const std::vector<engine::NodePtr>& layers, F&& f) {
    for (const auto& layer : layers)
        for (const auto& child : std::vector<engine::NodePtr>(layer->getChildren())) f(child);
}

}  // namespace

BattleScene* BattleScene::current() {
    WorldAdmin* admin = WorldAdmin::running();
    return admin ? admin->scene() : nullptr;
}

// The world is borrowed from the admin, so the admin has to outlive the scene.
BattleScene::BattleScene(WindowManager& manager, WorldAdmin& admin)
    : BaseScene(manager), admin_(admin), world_(&admin.world()) {}

BattleScene::~BattleScene() = default;

AssetLoader& BattleScene::assets() const {
    return manager().assets();
}

void BattleScene::init() {
    BaseScene::init();
    buildLayers();
    // The city's and the windows' pictures that nothing shows during the fight make room for its own.
    engine::TextureCache::instance().removeUnusedTextures();
    loadCommandHandler(1);
    // Copied into a set so that isDisplayPawn() is a plain lookup.
    for (int id : world_->d.display_pawns) displayPawnId_.insert(id);
    if (hasApp() && app().db().settings()) mpEffectOn_ = app().db().settings()->getBattleEffectOn();
    if (hasApp()) {
        const std::string& music = app().tables().sound->getSound("battle_bg_music_1");
        if (!music.empty()) engine::audio().playMusic(music, true);
    }
    gameSpeed_ = 1;
}

// Shake and camera are separate nested nodes, so each can stop its own actions without cutting off
// the other's. The layers under the camera follow both; mpLayer1_ hangs on the scene itself and
// follows neither.
void BattleScene::buildLayers() {
    mpLayer1_ = engine::Node::create();
    addChild(mpLayer1_, 0, "mp_layer1");
    shakeNode_ = engine::Node::create();
    addChild(shakeNode_, -100, "shake_node");
    cameraNode_ = engine::Node::create();
    cameraNode_->setPosition({STAGE_WIDTH / 2, STAGE_HEIGHT / 2});
    shakeNode_->addChild(cameraNode_, 0, "camera_node");
    // The veil sits below the pawn layer, so it darkens only what lies behind the pawns; the pawns
    // themselves are dimmed by tinting their models.
    meshLayer1_ = engine::LayerColor::create({0, 0, 0, 200}, STAGE_WIDTH, STAGE_HEIGHT);
    meshLayer1_->setPosition({-STAGE_WIDTH / 2, -STAGE_HEIGHT / 2});
    meshLayer1_->setVisible(false);
    cameraNode_->addChild(meshLayer1_, 1, "mesh_layer1");
    unitLayer1_ = stageLayer(cameraNode_, 1, "unit_layer1");
    playerLayer1_ = stageLayer(cameraNode_, 2, "player_layer1");
    unitLayer2_ = stageLayer(cameraNode_, 3, "unit_layer2");
    spLayer1_ = stageLayer(cameraNode_, 6, "sp_layer1");
    unitLayer3_ = stageLayer(cameraNode_, 10, "unit_layer3");
}

void BattleScene::onEnter() {
    BaseScene::onEnter();
    if (!todoBeforeCombat()) admin_.run();
}

// The retry timer belongs to the global scheduler, not to this node, so leaving the scene has to
// cancel it by hand. An id of 0 means no timer is pending.
void BattleScene::onExit() {
    if (victoryTimer_) engine::Director::getInstance().getScheduler().unscheduleGlobal(victoryTimer_);
    victoryTimer_ = 0;
    BaseScene::onExit();
}

// Without an app or a player record the level stays 0. The admin's speed is taken over only from
// the level that opens the speed feature.
bool BattleScene::todoBeforeCombat() {
    long long lev = 0;
    if (hasApp()) {
        if (auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER)) lev = self->lev;
    }
    if (lev >= battle::consts::speed_open_level) setGameSpeed(admin_.gameSpeed());
    return false;
}

// Any index other than 2 selects the normal handler. inCutIn() reads this same pointer, so the
// choice of handler doubles as the cut-in flag.
void BattleScene::loadCommandHandler(int index) {
    handleCommand_ = index == 2 ? &BattleScene::handleCommand_2 : &BattleScene::handleCommand_1;
}

void BattleScene::handleCommand_1() {
    auto& queue = world_->q.view_command_queue;
    // The count is fixed on entry, so commands added while handling wait for the next call. The
    // empty check covers a handler that clears the queue, as pause() does.
    const std::size_t n = queue.size();
    for (std::size_t i = 0; i < n && !queue.empty(); ++i) {
        // Copied and erased before handling, because the handler may itself change the queue.
        battle::view_command command = queue.front();
        queue.erase(queue.begin());
        handle(command);
    }
}

// Takes only the mp_effect commands and leaves the rest queued. It goes from back to front so that
// erasing never shifts an index still to be visited: from A, mp1, B, mp2 it handles mp2, then mp1,
// and leaves A, B. The size is checked again on each step because handling may shrink the queue.
void BattleScene::handleCommand_2() {
    auto& queue = world_->q.view_command_queue;
    for (std::size_t i = queue.size(); i-- > 0;) {
        if (i >= queue.size() || queue[i].code != battle::enums::state_modify::mp_effect) continue;
        battle::view_command command = queue[i];
        queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
        handle(command);
    }
}

void BattleScene::updatePerFrames() {
    // The queue is a set, so a file requested several times since the last display frame plays
    // once.
    for (const std::string& sound : soundQueue_) engine::audio().playEffect(sound, false);
    soundQueue_.clear();
    performTimerCommand();
    // Pawns are sorted again by depth every 30 world frames. A lower pawn is drawn in front: y 200
    // gives order 520, y 300 gives 420.
    if (world_->count % 30 == 0) {
        for (const auto& [id, view] : pawnView_) {
            if (id < static_cast<int>(world_->c.pos_y.size()))
                view->setLocalZOrder(static_cast<int>(720 - world_->c.pos_y[id]));
        }
    }
}

// Time is in world frames: 20 asked for at count 100 falls due at 120. Zero or less runs the
// callback at once, before this returns.
void BattleScene::addTimerCommand(int time, Callback callback, int bindPawnId) {
    if (time <= 0) {
        if (callback) callback();
        return;
    }
    FrameCallback cb = frameCallback(std::move(callback));
    const int due = count() + time;
    if (bindPawnId > 0) {
        // A timer bound to a pawn goes to its view first. If there is no view, or the view
        // declines it, the scene's own list takes it, which is why the callback is passed on as a
        // copy here and moved only below.
        if (auto view = pawnView(bindPawnId); view && view->addTimerCommand(due, cb)) return;
    }
    timers_.add(due, std::move(cb));
}

void BattleScene::pushSoundQueue(const std::string& sound) {
    if (!sound.empty()) soundQueue_.insert(sound);
}

// Starts the file at once, bypassing the per-frame set, so two calls in one frame start it twice.
void BattleScene::playSound(const std::string& key) {
    if (!hasApp()) return;
    const std::string& file = app().tables().sound->getSound(key);
    if (!file.empty()) engine::audio().playEffect(file, false);
}

// Null means the pawn has no view. Loops over the map use its entries without a check, so a null
// view must never be stored in it.
PawnViewPtr BattleScene::pawnView(int pawnId) const {
    auto it = pawnView_.find(pawnId);
    return it == pawnView_.end() ? nullptr : it->second;
}

AnimModelPtr BattleScene::animModel(int pawnId) const {
    auto it = animModel_.find(pawnId);
    return it == animModel_.end() ? nullptr : it->second;
}

bool BattleScene::isMoving(int pawnId) const {
    auto it = isMoving_.find(pawnId);
    return it != isMoving_.end() && it->second == 1;
}

// Plays the front entry of the pawn's queue. A clip stays at the front until its end callback pops
// it, while a callback entry is popped and run at once, and either way the next entry follows. The
// scale applies only to the entry played by this call; those that follow use 1.
void BattleScene::playAnimModel(int pawnId, std::optional<float> scale) {
    auto& queue = animPlayQueue_[pawnId];
    PawnViewPtr view = pawnView(pawnId);
    if (queue.empty() || !view) return;
    // With the queue used up, the pawn falls back to its idle loop, unless it is marked as moving
    // and its current clip has to stay.
    auto idleUnlessMoving = [this, pawnId] {
        if (isMoving(pawnId)) return;
        if (auto v = pawnView(pawnId)) v->playAnimation("wait3", true);
    };
    if (auto* cb = std::get_if<Callback>(&queue.front())) {
        // Moved out and popped before the call, since the callback may push to or clear this same
        // queue.
        Callback call = std::move(*cb);
        queue.pop_front();
        if (call) call();
        if (!animPlayQueue_[pawnId].empty())
            playAnimModel(pawnId);
        else
            idleUnlessMoving();
        return;
    }
    const std::string name = std::get<std::string>(queue.front());
    // The clip may end after the scene is gone; the weak pointer lets the end callback notice that
    // before it touches any member.
    std::weak_ptr<engine::Node> self = shared_from_this();
    view->playAnimation(
        name, name == "run",
        [this, self, pawnId, idleUnlessMoving] {
            if (self.expired()) return;
            // Looked up afresh, because the queue may have been cleared while the clip played, for
            // instance by loadAnimModel().
            auto& q = animPlayQueue_[pawnId];
            if (q.empty()) return;
            q.pop_front();
            if (!q.empty())
                playAnimModel(pawnId);
            else
                idleUnlessMoving();
        },
        scale.value_or(1));
}

// The bone's position is added as an offset to the given point; a model without that bone, or a
// pawn without a model, gives the point back unchanged.
engine::Vec2 BattleScene::chestPoint(int pawnId, engine::Vec2 at) const {
    AnimModelPtr m = animModel(pawnId);
    if (m && m->hasBone("Pchest")) return at + m->getBonePosition("Pchest");
    return at;
}

// Builds the pawn's view, replacing any earlier one. The entity must already be in the world,
// otherwise nothing changes. The maps are filled before setSkin() runs, because it finds the model
// through them.
void BattleScene::loadAnimModel(int pawnId, double x, double y, double directionX) {
    const auto& entity = world_->c.pawn_entity[pawnId];
    if (!entity) return;
    if (auto old = pawnView(pawnId)) old->removeFromParent();
    const int team = pawnId < static_cast<int>(world_->d.team_type.size()) ? world_->d.team_type[pawnId] : 1;
    auto view = PawnView::create(tables(), assets(), pawnId, entity->model_ptr(),
                                 static_cast<float>(entity->model().modelScale()), team);
    if (entity->pawnType() == battle::enums::pawn_type::boss) view->getHeadLayer()->setVisible(false);
    pawnView_[pawnId] = view;
    animModel_[pawnId] = view->getAnimModel();
    // A direction of 1 keeps the art as drawn; anything lower mirrors it.
    view->getAnimModel()->flipX(directionX < 1);
    view->getAnimModel()->setGameSpeed(static_cast<float>(gameSpeed_));
    // Entries left over from the old model would otherwise play on the new one.
    animPlayQueue_[pawnId].clear();
    // A view built anew starts without buff effects: the old ones hung on the old view.
    buffView_[pawnId].clear();
    buffViewReference_[pawnId].clear();
    view->setPosition({static_cast<float>(x), static_cast<float>(y)});
    playerLayer1_->addChild(view, static_cast<int>(720 - y));
    // 300 of 1200 fills a quarter of the bar. A limit of zero shows an empty bar instead of
    // dividing by it.
    const double limit = world_->d.hp_limit[pawnId];
    view->setHPProgress(limit > 0 ? static_cast<float>(world_->c.hp[pawnId] / limit) : 0, false, false);
    isMoving_[pawnId] = 1;
    setSkin(pawnId);
}

// Only monster models get a skin picked. With three skins the index is 0, 1 or 2; without an app
// it is the first one.
void BattleScene::setSkin(int pawnId) {
    const auto& entity = world_->c.pawn_entity[pawnId];
    AnimModelPtr m = animModel(pawnId);
    if (!entity || !m || !dynamic_cast<const battle::monster_model*>(&entity->model())) return;
    const auto& skins = tables().model.skin(m->modelId());
    if (skins.empty()) return;
    const auto pick = hasApp() ? app().random().range(0, static_cast<int64_t>(skins.size()) - 1) : 0;
    m->setSkin(skins[static_cast<std::size_t>(pick)]);
}

// The death effect is placed where the world has the pawn, not where its view stands, and faces
// the same way as the pawn. A model that lacks either effect file gets no effect.
void BattleScene::deathCallback(int pawnId) {
    PawnViewPtr view = pawnView(pawnId);
    if (!view) return;
    view->dead();
    const auto [json, atlas] = view->pawnModel()->deathEffect();
    if (!json || !atlas) return;
    const float x = static_cast<float>(world_->c.pos_x[pawnId]);
    const float y = static_cast<float>(world_->c.pos_y[pawnId]);
    auto effect = ViewSpine::create(*json, *atlas, 0.7f);
    effect->setPosition({x, y});
    effect->setFlippedX(world_->c.direction_x[pawnId] < 1);
    unitLayer1_->addChild(effect, static_cast<int>(720 - y));
    effect->playOnce({});
    dieSpine_.push_back(effect);
}

void BattleScene::playDeadSound(int pawnId) {
    AnimModelPtr m = animModel(pawnId);
    if (!m) return;
    const std::string& key = tables().model.deadSound(m->modelId());
    if (!key.empty()) playSound(key);
}

void BattleScene::hideHPProgress(int pawnId) {
    if (auto view = pawnView(pawnId)) view->getHeadLayer()->setVisible(false);
}

void BattleScene::setGameSpeed(double speed) {
    if (speed == gameSpeed_) return;
    gameSpeed_ = speed;
    for (const auto& [id, m] : animModel_)
        if (m) m->setGameSpeed(static_cast<float>(speed));
    forLayerNodes({unitLayer1_, unitLayer2_, unitLayer3_}, [speed](const engine::NodePtr& n) {
        if (auto* spine = dynamic_cast<ViewSpine*>(n.get())) spine->setGameSpeed(static_cast<float>(speed));
        if (auto* unit = dynamic_cast<UnitView*>(n.get())) unit->setGameSpeed(static_cast<float>(speed));
    });
    // These effects stand on the pawn layer, which the layer walk above leaves out, so they are
    // reached through their own list. An expired entry gives a null pointer, on which both casts
    // fail, so it is skipped.
    for (const auto& w : middleLayerUnit_) {
        const auto n = w.lock();
        if (auto* spine = dynamic_cast<ViewSpine*>(n.get())) spine->setGameSpeed(static_cast<float>(speed));
        if (auto* unit = dynamic_cast<UnitView*>(n.get())) unit->setGameSpeed(static_cast<float>(speed));
    }
}

void BattleScene::placeEffect(const engine::NodePtr& node, double layer, std::optional<int> depth) {
    if (layer == 2) {
        playerLayer1_->addChild(node, depth.value_or(static_cast<int>(720 - node->getPosition().y)));
        // Held weakly, so the list does not keep a removed effect alive. Speed changes and pausing
        // find the effect here among the pawn views.
        middleLayerUnit_.push_back(node);
    } else if (layer == 3) {
        unitLayer1_->addChild(node);
    } else {
        unitLayer2_->addChild(node);
    }
}

// Pawn ids start at 1, so 0 and below never name a pawn. Both arrays are checked because both are
// indexed with the id.
std::optional<engine::Vec2> BattleScene::worldPosition(int pawnId) const {
    const auto& c = world_->c;
    if (pawnId <= 0 || static_cast<std::size_t>(pawnId) >= c.pos_x.size() ||
        static_cast<std::size_t>(pawnId) >= c.pawn_entity.size() || !c.pawn_entity[pawnId])
        return std::nullopt;
    return engine::Vec2{static_cast<float>(c.pos_x[pawnId]), static_cast<float>(c.pos_y[pawnId])};
}

void BattleScene::lineMove(const LineSpine& line) {
    const auto from = worldPosition(line.source);
    const auto to = worldPosition(line.target);
    if (!from || !to) {
        // Hidden rather than removed, so a later call can show the line again once both ends have
        // a position.
        line.spine->setVisible(false);
        return;
    }
    const engine::Vec2 a = chestPoint(line.source, *from);
    const engine::Vec2 b = chestPoint(line.target, *to);
    // The line art runs right to left: mirrored and turned by the angle from the target to the
    // source, it points from the source to the target.
    line.spine->setVisible(true);
    line.spine->setPosition(a);
    line.spine->setFlippedX(true);
    line.spine->setRotation(UnitView::rotationOf(a.x - b.x, a.y - b.y));
    // The art is stretched along its length only: ends exactly line_length apart give scale 1,
    // twice that gives 2.
    line.spine->setScaleX(static_cast<float>(std::hypot(b.x - a.x, b.y - a.y) / battle::consts::line_length));
}

void BattleScene::moveLinesOf(int pawnId) {
    for (const auto& line : lineSpines_)
        if (line.source == pawnId || line.target == pawnId) lineMove(line);
}

void BattleScene::removeUnitViews() {
    for (const auto& [id, view] : unitView_) view->removeFromParent();
    unitView_.clear();
}

void BattleScene::cameraFocusOnPawns(const std::vector<int>& pawnIds) {
    if (!isRunning() || pawnIds.empty()) return;
    cameraNode_->stopAllActions();
    double sum = 0;
    int n = 0;
    for (int id : pawnIds)
        if (auto v = pawnView(id)) sum += v->getPosition().x, ++n;
    if (n == 0) return;
    // The stage slides against the pawns' average x to bring them to the middle, by at most 128.
    // Pawns averaging 50 right of centre shift it by -50; 200 right of centre shifts it by -128.
    const float shift = std::clamp(static_cast<float>(STAGE_WIDTH / 2 - sum / n), -128.0f, 128.0f);
    // The hold shortens with the game speed, 1.8 s at speed 1 and 0.9 s at speed 2, while the 0.1
    // s moves stay the same.
    auto focus = engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(0.1f, 1.2f),
                                engine::MoveTo::create(0.1f, {STAGE_WIDTH / 2 + shift, STAGE_HEIGHT / 2})}),
         engine::DelayTime::create(static_cast<float>(1.8 / gameSpeed_)),
         engine::CallFunc::create([this] { removeCameraFocus(); })});
    focus->setTag(CAMERA_TAG);
    cameraNode_->runAction(focus);
}

void BattleScene::removeCameraFocus() {
    if (!isRunning()) return;
    // Also drops a focus still in its hold, so its closing callback cannot fire later and cut into
    // a newer move.
    cameraNode_->stopAllActions();
    cameraNode_->runAction(
        engine::Spawn::create({engine::MoveTo::create(0.1f, {STAGE_WIDTH / 2, STAGE_HEIGHT / 2}),
                               engine::ScaleTo::create(0.1f, 1)}));
}

void BattleScene::shake(float duration, float xShake, float yShake, bool force) {
    if (isShaking_ && !force) return;
    // Checked before the flag is set: on a scene that is not running the closing callback might
    // not come, and the flag would then block later shakes.
    if (!isRunning()) return;
    // A forced shake drops the running one together with its callback, so only the new sequence
    // clears the flag.
    shakeNode_->stopAllActions();
    isShaking_ = true;
    shakeNode_->runAction(
        engine::Sequence::create({engine::Shake::create(duration, xShake, yShake),
                                  engine::CallFunc::create([this] { isShaking_ = false; })}));
}

// Big skills.

void BattleScene::pauseAndGrey(bool tint) {
    auto& mid = middleLayerUnit_;
    // Entries for effects already gone are cleared out here; the other users of the list just skip
    // them.
    mid.erase(std::remove_if(mid.begin(), mid.end(), [](const auto& w) { return w.expired(); }), mid.end());
    auto act = [tint](const engine::NodePtr& n) {
        if (auto* unit = dynamic_cast<UnitView*>(n.get()))
            unit->pause();
        else
            n->pause();
        if (tint) n->setColor(GREY);
    };
    forLayerNodes({unitLayer1_, unitLayer2_, unitLayer3_}, act);
    for (const auto& w : mid)
        if (auto n = w.lock()) act(n);
}

void BattleScene::resumeAndWhiten(bool tint, bool) {
    auto act = [tint](const engine::NodePtr& n) {
        if (auto* unit = dynamic_cast<UnitView*>(n.get()))
            unit->resume();
        else
            n->resume();
        if (tint) n->setColor(WHITE);
    };
    forLayerNodes({unitLayer1_, unitLayer2_, unitLayer3_}, act);
    for (const auto& w : middleLayerUnit_)
        if (auto n = w.lock()) act(n);
}

// The tint is taken off the model rather than the view, since that is where pause() puts it. The
// views are resumed as well as recoloured.
void BattleScene::restoreAllPawns() {
    for (const auto& [id, view] : pawnView_) {
        view->resume();
        view->getAnimModel()->setColor(WHITE);
    }
}

// Freezes the battle for a big skill. The pending commands are moved behind those already set
// aside, which keeps their order, and the handler installed here then picks only mp_effect
// commands out of what arrives later.
void BattleScene::pause() {
    admin_.pauseModelAdmin();
    loadCommandHandler(2);
    if (window_) window_->enableBtnPause(false);
    auto& queue = world_->q.view_command_queue;
    delayedCommand_.insert(delayedCommand_.end(), queue.begin(), queue.end());
    queue.clear();
    pauseAndGrey(true);
    for (const auto& [id, view] : pawnView_) {
        view->pause();
        view->getAnimModel()->setColor(GREY);
    }
    meshLayer1_->setVisible(true);
}

// The front of the queue is the caster whose clip has just ended. With 3, 5, 8 queued, the end of
// 3 pops it and starts 5; if 5 has no clip it is popped in turn and 8 starts. An empty queue hands
// control back to the battle.
void BattleScene::mpEffectCallback() {
    if (!mpEffectQueue_.empty()) mpEffectQueue_.pop_front();
    if (mpEffectQueue_.empty()) {
        switchLoopFunc();
        return;
    }
    const int next = mpEffectQueue_.front();
    auto it = mpEffect_.find(next);
    if (it == mpEffect_.end() || !it->second) {
        mpEffectCallback();
        return;
    }
    playSound("ui_dazhaohuaping");
    std::weak_ptr<engine::Node> self = shared_from_this();
    it->second->playOnce([this, self] {
        if (!self.expired()) mpEffectCallback();
    });
    // The background runs alongside with no end callback of its own; only the foreground clip
    // moves the queue on.
    if (auto bg = mpEffectBg_.find(next); bg != mpEffectBg_.end() && bg->second) bg->second->playOnce({});
}

void BattleScene::switchLoopFunc() {
    // A clip can end after another battle has taken over or this one has stopped; the world is
    // then left alone.
    if (WorldAdmin::running() != &admin_) return;
    resumeAndWhiten(true, false);
    // Only the casters wake here. The other pawns stay frozen and grey until endBigSkillPhase().
    for (const auto& [id, view] : pawnView_) {
        if (!mpPawn_.count(id)) continue;
        view->resume();
        view->getAnimModel()->setColor(WHITE);
    }
    admin_.switchLogicLoop(2);
    // The normal handler has to be back in place for the returned commands, because the cut-in
    // handler would pass over everything except mp_effect.
    loadCommandHandler(1);
    auto& queue = world_->q.view_command_queue;
    queue.insert(queue.end(), delayedCommand_.begin(), delayedCommand_.end());
    delayedCommand_.clear();
}

// Emptying mpPawn_ also tells the pause button that it has to deal with all the pawns again, not
// just the casters.
void BattleScene::endBigSkillPhase() {
    mpPawn_.clear();
    removeCameraFocus();
    if (window_) window_->enableBtnPause(true);
    meshLayer1_->setVisible(false);
    restoreAllPawns();
    // restoreAllPawns() reaches only the pawns, so the effects above them get their colour back
    // here.
    for (const auto& n : unitLayer2_->getChildren()) n->setColor(WHITE);
}

void BattleScene::setPawnColor(int castPawnId, int colorAll) {
    if (colorAll != 1) return;
    for (const auto& [id, m] : animModel_)
        if (id != castPawnId && m) m->setColor(GREY);
    meshLayer1_->setVisible(true);
}

bool BattleScene::removeViewMap() {
    if (!viewMap_) return false;
    engine::audio().stopAllEffects();
    viewMap_->removeFromParent();
    viewMap_.reset();
    return true;
}

void BattleScene::clearDimming() {
    // The veil's visibility serves as the flag for dimming: without it no pawn is touched, which
    // matters because restoring also resumes them.
    if (!meshLayer1_->isVisible()) return;
    meshLayer1_->setVisible(false);
    restoreAllPawns();
}

void BattleScene::pauseBtnClick() {
    if (nextMoving) return;
    pauseAndGrey(false);
    bool any = false;
    // During a big skill the other pawns are frozen already, so only the casters are paused.
    // Resuming follows the same rule and so does not wake the others early.
    for (const auto& [id, on] : mpPawn_) {
        if (auto v = pawnView(id)) v->pause(), any = true;
    }
    if (!any)
        for (const auto& [id, view] : pawnView_) view->pause();
    // Buff effects hang on the pawn views, outside the layers walked above, so they are paused one
    // by one.
    for (const auto& [pawn, effects] : buffView_)
        for (const auto& [id, effect] : effects)
            if (effect) effect->pause();
}

void BattleScene::pauseBtnResume() {
    resumeAndWhiten(false, false);
    bool any = false;
    for (const auto& [id, on] : mpPawn_) {
        if (auto v = pawnView(id)) v->resume(), any = true;
    }
    if (!any)
        for (const auto& [id, view] : pawnView_) view->resume();
    for (const auto& [pawn, effects] : buffView_)
        for (const auto& [id, effect] : effects)
            if (effect) effect->resume();
}

// The end.

std::vector<int> BattleScene::livingSide1() const {
    // A copy, so callers can change pawn states in their loops without disturbing the iteration.
    const auto& living = world_->c.alive_pawn_1;
    return {living.begin(), living.end()};
}

void BattleScene::showDefeat() {
    if (gameSpeed_ != 1) admin_.setGameSpeed(1, false);
    clearDimming();
    for (int id : world_->c.alive_pawn_2) {
        if (auto m = animModel(id)) m->win(true);
        // Marked as moving so that a clip queue running out does not replace the victory pose with
        // the idle loop.
        isMoving_[id] = 1;
    }
    clean();
}

void BattleScene::todoAfterCombat() {
    // Only worlds with waves have a current target to clear; for other kinds the cast gives null.
    if (auto* wave = dynamic_cast<battle::model_admin_normal*>(world_)) wave->cleanCurrentTarget();
    for (int id : livingSide1()) {
        auto m = animModel(id);
        // A survivor caught running is set to idle through the world, so that world state and view
        // agree.
        if (m && m->getCurrentAnimation() == "run")
            battle::lib::modifyAnimState(*world_, id, battle::enums::ANIM_STATE::WAITING, -1,
                                         battle::vc_arg(battle::enums::anim_key::idle));
    }
    if (window_) window_->updateMPView();
    if (gameSpeed_ != 1) setGameSpeed(1);
    clearDimming();
    showVictory();
    // The result goes out straight away, even if the victory pose is still waiting for a skill
    // clip.
    sendResult();
}

void BattleScene::showVictory() {
    removeUnitViews();
    middleLayerUnit_.clear();
    bool inSkill = false;
    for (int id : livingSide1()) {
        auto m = animModel(id);
        // Tests for a prefix: a clip named skill2 counts, one with the word further along does
        // not.
        if (m && m->getCurrentAnimation().rfind("skill", 0) == 0) inSkill = true;
    }
    auto& scheduler = engine::Director::getInstance().getScheduler();
    if (inSkill && victoryRetries_ < VICTORY_RETRY_LIMIT) {
        ++victoryRetries_;
        if (victoryTimer_) scheduler.unscheduleGlobal(victoryTimer_);
        std::weak_ptr<engine::Node> self = shared_from_this();
        victoryTimer_ = scheduler.scheduleGlobalOnce(
            [this, self](float) {
                // Cleared first, because this timer has already fired and showVictory() would
                // otherwise try to cancel it.
                victoryTimer_ = 0;
                if (auto alive = self.lock(); alive && isRunning()) showVictory();
            },
            VICTORY_RETRY);
        return;
    }
    if (victoryTimer_) scheduler.unscheduleGlobal(victoryTimer_);
    victoryTimer_ = 0;
    showVictoryAction();
}

void BattleScene::showVictoryAction() {
    for (int id : livingSide1()) {
        if (auto m = animModel(id)) m->win(true);
        isMoving_[id] = 1;
    }
    clean();
}

// The pawn layer is left alone, so the posed winners stay on show.
void BattleScene::clean() {
    for (const auto& layer : {unitLayer1_, unitLayer2_, unitLayer3_}) layer->removeAllChildren();
    if (window_) window_->hide();
}

// Reaching the frame limit is settled by the mode before any count. An empty side scores 0, no
// loss 3, one loss 2, more losses 1: of five heroes, four left give 2 and three give 1. Summons
// are left out of both counts, but a side with only summons alive is not empty and still scores at
// least 1.
int BattleScene::star() const {
    const auto& w = *world_;
    if (w.count >= battle::consts::game_loops) return timeOut();
    if (w.c.alive_pawn_1.empty()) return 0;
    auto notSummon = [&w](int id) { return !isSummon(w, id); };
    const auto alive = std::count_if(w.c.alive_pawn_1.begin(), w.c.alive_pawn_1.end(), notSummon);
    const auto total = std::count_if(w.c.pawn_entity_1.begin(), w.c.pawn_entity_1.end(), notSummon);
    if (alive == total) return 3;
    if (total - alive <= 1) return 2;
    return 1;
}

nlohmann::json BattleScene::pawnStates() const {
    const auto& w = *world_;
    nlohmann::json states = {{"1", nlohmann::json::object()}, {"2", nlohmann::json::object()}};
    for (std::size_t id = 1; id < w.c.pawn_entity.size(); ++id) {
        const auto& p = w.c.pawn_entity[id];
        if (!p) continue;
        const int partner = p->model().partner_id.value_or(-1);
        const double harm = id < w.o.harm.size() ? w.o.harm[id] : 0;
        const int kill = id < w.o.kill.size() ? w.o.kill[id] : 0;
        // Each value is an array of health, mana, harm and kills. Pawns without a partner id use
        // the key -1, and where two pawns on a side share a key the higher pawn id is the one
        // kept.
        states[p->team_type == 1 ? "1" : "2"][std::to_string(partner)] = {w.c.hp[id], w.c.mp[id], harm, kill};
    }
    return states;
}

double BattleScene::damage() const {
    const auto& w = *world_;
    double sum = 0;
    for (int id : w.c.pawn_entity_2) {
        if (isSummon(w, id)) continue;
        // A pawn healed above its starting health counts as 0 rather than lowering the sum: 1000
        // down to 400 and 500 up to 550 give 600.
        sum += std::max(0.0, w.c.pawn_entity[id]->init_hp - w.c.hp[id]);
    }
    return sum;
}

// Writes side 1's partner ids joined by bars, in pawn order. The mercenary goes into the rent
// fields instead, so 3, mercenary, 7 gives 3|7; ids of 0 or less are left out. Each listed pawn
// must still have its entity.
void BattleScene::formation(nlohmann::json& data) const {
    const auto& w = *world_;
    std::string text;
    for (int id : w.c.pawn_entity_1) {
        const auto& model = w.c.pawn_entity[id]->model();
        const int partner = model.partner_id.value_or(0);
        if (partner == static_cast<int>(ExtraHeroID::MERCENARY)) {
            data["rent_formation"] = std::to_string(model.rent_id.value_or(0));
            data["rent_player_id"] = model.player_id.value_or(0);
            continue;
        }
        if (partner <= 0) continue;
        if (!text.empty()) text += "|";
        text += std::to_string(partner);
    }
    data["formation"] = text;
}

}  // namespace ozu
