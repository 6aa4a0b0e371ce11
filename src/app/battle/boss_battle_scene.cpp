/*
 * Runs the boss fights that end by reporting a score to the server: world-boss damage, new-year
 * damage and new-year healing. BossBattleScene::init builds the map and the window through virtual
 * calls, so the healing scene swaps in its own window without an init of its own. At the end
 * sendResult rounds the score down, lets formation() add to the request and sends it; the answer
 * arrives later in a callback that first checks that the scene still lives. An accepted answer is
 * copied, gets the score added and goes to an end window, while a refused one goes to leaveLater.
 */
#include "app/battle/boss_battle_scene.h"

#include <cmath>
#include <iostream>

#include "app/app_context.h"
#include "app/battle/nodes/boss_view_window.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/misc_table.h"
#include "app/tables/model_table.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/stage_size.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "lib/battle/component/pawn.h"

namespace ozu {
namespace {

// Boss 0 stands for every unusable case: params that are no object, a missing key or a value that
// is not a number.
long long bossIndexOf(const nlohmann::json& params) {
    if (!params.is_object()) return 0;
    auto it = params.find("boss_index");
    return it != params.end() && it->is_number() ? it->get<long long>() : 0;
}

// Returns `absent` when the info is no object, lacks the key or holds a non-number there, so
// callers choose the default per field.
long long selfInfoField(const nlohmann::json& info, const char* key, long long absent) {
    if (!info.is_object()) return absent;
    auto it = info.find(key);
    return it != info.end() && it->is_number() ? it->get<long long>() : absent;
}

SelfPlayer* bossFighter() {
    return app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
}

}  // namespace

// The index is read from the base's params_, not from the argument, because the argument has
// already been moved from by then.
BossBattleScene::BossBattleScene(WindowManager& manager, WorldAdmin& admin, int battleId,
                                 nlohmann::json params)
    : ModeBattleScene(manager, admin, battleId, std::move(params)), bossIndex_(bossIndexOf(params_)) {}

void BossBattleScene::init() {
    BattleScene::init();
    loadMap();
    loadWindow();
}

void BossBattleScene::loadWindow() {
    placeWindow(BossViewWindow::create(*this));
}

// Only monsters are reskinned: a pawn whose model is not a monster_model keeps its look, as does a
// monster with no skins in the table.
void BossBattleScene::setSkin(int pawnId) {
    const auto& entity = world().c.pawn_entity[pawnId];
    AnimModelPtr m = animModel(pawnId);
    if (!entity || !m || !dynamic_cast<const battle::monster_model*>(&entity->model())) return;
    const auto& skins = tables().model.skin(m->modelId());
    if (!skins.empty()) m->setSkin(skins.front());
}

// The callback captures nothing and looks up the running battle when it fires, so it does nothing
// if none runs by then.
void BossBattleScene::leaveLater() {
    performWithDelay(
        [] {
            if (WorldAdmin* running = WorldAdmin::running()) running->exit();
        },
        FAIL_DELAY);
}

void BossBattleScene::sendResult() {
    // Whole points: the server takes no fractions of one.
    const long long dealt = static_cast<long long>(std::floor(damage()));
    std::cout << "ozu: battle end (battle " << battleId_ << ", boss " << bossIndex_ << ", damage " << dealt
              << ")" << std::endl;
    nlohmann::json request = {{"boss_index", bossIndex_}, {"damage", dealt}};
    formation(request);
    // Without a player model there is nobody to send through, so the request is dropped and the
    // battle closes after the delay.
    SelfPlayer* self = bossFighter();
    if (!self) return leaveLater();
    // The answer may come after the scene is gone. The weak pointer does not keep the scene alive;
    // it only tells the callback whether `this` may still be used.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    self->sendWorldBossResult(request, [this, alive, dealt](error err, const nlohmann::json& answer) {
        if (alive.expired()) return;
        // A refused result takes the failure road: the model merged nothing, and nothing opens.
        if (!succeeded(err, answer)) return leaveLater();
        // The answer is const, so a copy carries the damage to the end window, the same rounded
        // number that the server was sent.
        nlohmann::json reply = answer;
        reply["damage"] = dealt;
        manager().openWindow("world_boss_end", reply);
    });
}

// Sends 1 once the flag is stored, and on day 7 whatever the flag: (0, 7) and (1, 3) give 1, (0,
// 3) gives 0. The request therefore carries 1 on day 7 even when the draw kept the story from
// playing.
int NewYearBattleScene::storyFlagToSend(long long storyFlag, long long dayCount) {
    return storyFlag == 1 || dayCount == STORY_DAY ? 1 : 0;
}

// The comparison is strict and the roll stays below 1, so a rate of 0 never plays the story and a
// rate of 1 plays it on each day 7 with flag 0.
bool NewYearBattleScene::playsStory(long long storyFlag, long long dayCount, double roll, double rate) {
    return dayCount == STORY_DAY && roll < rate && storyFlag == 0;
}

// Unlike the world-boss version this goes straight to the backend, so a missing player model does
// not stop the report. score() and damageType() are virtual, which lets the healing battle share
// the whole path.
void NewYearBattleScene::sendResult() {
    const long long dealt = static_cast<long long>(std::floor(score()));
    SelfPlayer* self = bossFighter();
    // With no player the info is null and both fields take their defaults, flag 0 and day 1: the
    // request carries story_flag 0 and no story plays.
    const nlohmann::json info =
        self ? self->newYearMonsterInfos_.value("self_info", nlohmann::json()) : nullptr;
    const long long storyFlag = selfInfoField(info, "story_flag", 0);
    const long long dayCount = selfInfoField(info, "day_count", 1);
    // A missing table number counts as rate 0, which rules the story out.
    const double rate = app().tables().misc->getNumber("monster_nian_story_probability").value_or(0);
    // Drawn whatever the day, so the draws do not depend on it.
    const bool story = playsStory(storyFlag, dayCount, app().random().uniform(), rate);
    nlohmann::json request = {{"story_flag", storyFlagToSend(storyFlag, dayCount)}, {"damage", dealt}};
    formation(request);
    std::cout << "ozu: battle end (battle " << battleId_ << ", " << damageType() << " " << dealt << ")"
              << std::endl;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    const std::string type = damageType();
    app().backend().request(
        mid::NEW_YEAR_FIGHT_RESULT, request,
        [this, alive, dealt, story, type](error err, const nlohmann::json& answer, const nlohmann::json&) {
            if (alive.expired()) return;
            if (!succeeded(err, answer)) return leaveLater();
            nlohmann::json reply = answer;
            reply["damage"] = dealt;
            reply["damage_type"] = type;
            // Whether the story plays was settled before sending, but it starts only on an
            // accepted result. playStory opens the end window itself, hence the return before the
            // delayed openEnd.
            if (story) return playStory(reply);
            performWithDelay([this, reply] { openEnd(reply); }, END_DELAY);
        });
}

void NewYearBattleScene::openEnd(const nlohmann::json& reply) {
    manager().openWindow("new_year_boss_end", reply);
}

void NewYearBattleScene::setLayerVisible(bool visible) {
    // The first element is converted by hand because a braced list in a range-for needs one
    // element type. Empty pointers are skipped.
    for (const engine::NodePtr& layer : {engine::NodePtr(meshLayer1()), unitLayer1(), playerLayer1(),
                                         unitLayer2(), unitLayer3(), spLayer1()})
        if (layer) layer->setVisible(visible);
}

// Covers the stage with a black layer and a line of text, opens the story window on top, and
// leaves the end window to that window's callback. A layer left from an earlier call is removed
// first.
void NewYearBattleScene::playStory(const nlohmann::json& reply) {
    if (storyLayer_) storyLayer_->removeFromParent();
    storyLayer_ = engine::LayerColor::create({0, 0, 0, 255}, STAGE_WIDTH, STAGE_HEIGHT);
    // Cascading makes the label fade along with the layer; the layer starts at opacity 0 so that
    // FadeIn has something to raise.
    storyLayer_->setCascadeOpacityEnabled(true);
    storyLayer_->setOpacity(0);
    LabelOptions text;
    text.text = tr("NEW_YEAR_BOSS_STORY");
    text.size = 40;
    auto label = assets().loadLabel(text);
    setStringByType(*label, text.text, wire(fontType::TEXT));
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition({STAGE_WIDTH / 2, STAGE_HEIGHT / 2});
    storyLayer_->addChild(label);
    addChild(storyLayer_, STORY_Z, "story_layer");
    std::weak_ptr<engine::Node> alive = shared_from_this();
    std::weak_ptr<engine::Node> layer = storyLayer_;
    // The layer fades in for 0.3 s and holds for 2 s, so the story window opens at 2.3 s; the
    // layer then fades out and hides behind it. The battle's layers are hidden just before the
    // window opens and shown again in its callback, before the end window.
    storyLayer_->runAction(
        engine::Sequence::create({engine::FadeIn::create(STORY_FADE), engine::DelayTime::create(STORY_HOLD),
                                  engine::CallFunc::create([this, alive, reply, battle = battleId_] {
                                      if (alive.expired()) return;
                                      setLayerVisible(false);
                                      const nlohmann::json params = {
                                          {"hide_skip", true}, {"story_id", STORY_ID}, {"battle_id", battle}};
                                      manager().openWindow("story", params, {}, [this, alive, reply] {
                                          if (alive.expired()) return;
                                          setLayerVisible(true);
                                          openEnd(reply);
                                      });
                                  }),
                                  engine::FadeOut::create(STORY_FADE), engine::Hide::create()}));
}

// Called from BossBattleScene::init in place of the boss version. bossCure depends on this window
// type.
void NewYearCureBattleScene::loadWindow() {
    placeWindow(CureViewWindow::create(*this));
}

// The score lives in the window, not in the scene: if the window is absent or of another type, the
// healing counts as 0.
double NewYearCureBattleScene::bossCure() const {
    auto* hud = dynamic_cast<CureViewWindow*>(window());
    return hud ? hud->cure() : 0;
}

}  // namespace ozu
