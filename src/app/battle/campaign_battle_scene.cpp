#include "app/battle/campaign_battle_scene.h"

#include <iostream>

#include "app/app_context.h"
#include "app/battle/nodes/view_map.h"
#include "app/battle/nodes/view_window.h"
#include "app/battle/world_admin.h"
#include "app/core/event.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/battle_table.h"
#include "app/translate.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/utils/id_snapshot.h"
#include "lib/battle/utils/utils.h"

namespace ozu {
namespace {

engine::Scheduler& sceneScheduler() {
    return engine::Director::getInstance().getScheduler();
}

}  // namespace

CampaignBattleScene::CampaignBattleScene(WindowManager& manager, WorldAdmin& admin, int battleId,
                                         nlohmann::json params)
    : BattleScene(manager, admin), battleId_(battleId), params_(std::move(params)) {}

// The pending step sits in the global scheduler and holds a raw `this`, so it has to be cancelled
// with the scene.
CampaignBattleScene::~CampaignBattleScene() {
    cancelTimer();
}

// The drop plan has to exist before the first monster dies, because deathCallback reads it. Waves
// count from 1, hence loadMap(1).
void CampaignBattleScene::init() {
    BattleScene::init();
    loadMap(1);
    loadWindow();
    initHeroWithDrop();
}

void CampaignBattleScene::loadWindow() {
    auto hud = ViewWindow::create(*this);
    hud->setAnchorPoint({0, 0});
    hud->setPosition({0, 0});
    shakeNode()->addChild(hud, 10, "battle_window");
    setWindow(hud);
}

bool CampaignBattleScene::waveNumbers(int& now, int& total) const {
    now = waves().now_wave();
    total = waves().total_wave();
    return true;
}

// The cast is unchecked: this scene must run on a model_admin_normal world, or each use of waves()
// is undefined.
battle::model_admin_normal& CampaignBattleScene::waves() const {
    return static_cast<battle::model_admin_normal&>(world());
}

// Used for the first wave and again for each later one, so it removes the previous map, next-wave
// button and effect layer before putting up new ones.
void CampaignBattleScene::loadMap(int wave) {
    wave_ = wave;
    if (map_) map_->removeFromParent();
    map_ = assets().loadSpriteDefault(app().tables().battle->mapOfWave(battleId_, wave),
                                      std::string("images/stage/default_stage.png"));
    const engine::Size size = map_->getContentSize();
    // Stretches the picture to 1280 by 720, each axis on its own: 1600 by 900 gets 0.8 on both,
    // 1280 by 960 gets 1 and 0.75. An empty picture is left alone, which avoids a division by
    // zero.
    if (size.width > 0 && size.height > 0)
        map_->setScaleX(1280 / size.width), map_->setScaleY(720 / size.height);
    map_->setAnchorPoint({0.5f, 0.5f});
    map_->setPosition({0, 0});
    cameraNode()->addChild(map_, -3, "map_wave_" + std::to_string(wave));
    if (nextbtn_) nextbtn_->removeFromParent();
    nextbtn_.reset();
    nextbtnShow_ = false;
    // On the scene itself: the effects neither shake nor follow the camera.
    if (viewMap_) viewMap_->removeFromParent();
    auto layer = ViewMap::create();
    viewMap_ = layer;
    addChild(layer, 0, "view_map");
    // A battle without a map entry passes an empty string as its effect.
    const std::string* cell = app().tables().battle->map(battleId_);
    layer->setMapEffect(cell ? *cell : std::string(), map_);
}

// 1 means the battle is over, 2 that another wave follows: wave 3 of 3 gives 1, wave 2 of 3 gives
// 2.
int CampaignBattleScene::nextWaveCmd() const {
    return waves().now_wave() >= waves().total_wave() ? 1 : 2;
}

// A wave's end: the field at rest, the survivors standing, the camera back on the whole stage.
void CampaignBattleScene::settleAfterWave() {
    waves().cleanCurrentTarget();
    if (window_) window_->updateMPView();
    if (gameSpeed() != 1) setGameSpeed(1);
    // A copy, so the loop does not depend on the list staying unchanged while animation states are
    // modified.
    const auto living = world().c.alive_pawn_1;
    for (auto it = living.rbegin(); it != living.rend(); ++it) {
        auto m = animModel(*it);
        // Only heroes caught running are set to idle, or they would go on running on the spot;
        // other animations are left to finish.
        if (m && m->getCurrentAnimation() == "run")
            battle::lib::modifyAnimState(world(), *it, battle::enums::ANIM_STATE::WAITING, -1,
                                         battle::vc_arg(battle::enums::anim_key::idle));
    }
    // A visible mesh layer means that a camera focus is still in force, so focus, layer and pawns
    // are put back together.
    if (meshLayer1()->isVisible()) {
        removeCameraFocus();
        meshLayer1()->setVisible(false);
        restoreAllPawns();
    }
}

// Settling comes first because both outcomes need a field at rest. The sweep also starts before
// the branch, so the last wave's bags are collected like those of earlier waves. After the last
// wave nothing is prepared any more.
void CampaignBattleScene::todoAfterCombat() {
    settleAfterWave();
    const int cmd = nextWaveCmd();
    getAllDropItems();
    if (cmd == 1) {
        showVictory();
        sendResult();
        return;
    }
    world().todoAfterCombat();
    handleCommand();
    nextWaveClearUnit();
    nextWaverShowBtn();
}

// Clears what the finished wave left in flight. Effects are stopped before their lists are
// emptied, since afterwards the scene could no longer reach them, and the world's ground queue is
// emptied together with its views.
void CampaignBattleScene::nextWaveClearUnit() {
    removeUnitViews();
    middleLayerUnit().clear();
    for (const auto& line : lineSpines()) line.spine->stop();
    lineSpines().clear();
    for (const auto& [id, effect] : groundUnit())
        if (effect) effect->stop();
    groundUnit().clear();
    world().q.ground_unit_queue.clear();
}

// 0 means that no timer is pending, so calling this twice does no harm.
void CampaignBattleScene::cancelTimer() {
    if (timer_) sceneScheduler().unscheduleGlobal(timer_);
    timer_ = 0;
}

// Runs one member function after a delay. The scene keeps a single timer, so scheduling a step
// replaces the one still waiting.
void CampaignBattleScene::schedule(float seconds, void (CampaignBattleScene::*step)()) {
    cancelTimer();
    std::weak_ptr<engine::Node> self = shared_from_this();
    timer_ = sceneScheduler().scheduleGlobalOnce(
        [this, self, step](float) {
            // Reset before the step runs: a step may start a new timer, and a reset afterwards
            // would lose its handle.
            timer_ = 0;
            if (!self.expired()) (this->*step)();
        },
        seconds);
}

void CampaignBattleScene::nextWaverShowBtn() {
    // In auto mode nobody has to press anything, so the method returns before any button is made.
    if (world().auto_mp == 1) {
        // One second's wait, then the run-off; the next wave three seconds after that.
        std::weak_ptr<engine::Node> self = shared_from_this();
        // Written out instead of using schedule(), because this step has to do two things: start
        // the run-off and then schedule the next wave.
        cancelTimer();
        timer_ = sceneScheduler().scheduleGlobalOnce(
            [this, self](float) {
                timer_ = 0;
                if (self.expired()) return;
                nextWaveMove();
                schedule(NEXT_WAVE_DELAY, &CampaignBattleScene::nextWaveAction);
            },
            AUTO_WAIT);
        return;
    }
    // Keeps a second call from adding another button; the flag falls again on a click or in
    // loadMap.
    if (nextbtnShow_) return;
    nextbtnShow_ = true;
    nextbtn_ = engine::Button::create("images/common/next_battle.png");
    nextbtn_->setAnchorPoint({0.5f, 0.5f});
    nextbtn_->setPosition({1280 - 100, 720 / 2});
    nextbtn_->setTag(NEXT_BUTTON_TAG);
    nextbtn_->addClickEventListener([this](engine::Button&) { nextWaveClick(); });
    addChild(nextbtn_, 10000, "next_wave");
    // The arrow sways 10 to the right and back once a second until the button is removed.
    nextbtn_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.5f, {10, 0}), engine::MoveBy::create(0.5f, {-10, 0})})));
}

// Takes the same road as auto mode but without the first second's wait. The button goes at once,
// so it cannot be pressed again during the run-off.
void CampaignBattleScene::nextWaveClick() {
    nextbtnShow_ = false;
    if (nextbtn_) nextbtn_->removeFromParent();
    nextbtn_.reset();
    cancelTimer();
    nextWaveMove();
    schedule(NEXT_WAVE_DELAY, &CampaignBattleScene::nextWaveAction);
}

// Queued animations are cleared first so that none of them interrupts the run. Each hero keeps its
// own height and runs straight to RUN_OFF_X; nextMoving stays true until nextWaveAction.
void CampaignBattleScene::nextWaveMove() {
    nextMoving = true;
    for (int id : world().c.alive_pawn_1) {
        animQueue(id).clear();
        auto view = pawnView(id);
        if (!view) continue;
        view->runAction(
            engine::MoveTo::create(RUN_OFF_SECONDS, {RUN_OFF_X, static_cast<float>(world().c.pos_y[id])}));
        view->getAnimModel()->run(true);
        view->getAnimModel()->flipX(false);
        setMoving(id, true);
    }
}

// The wave number has to rise before the map is loaded, since the map is chosen by it. Old
// monsters' views are hidden first, and the ended state is cleared before the world is run again.
void CampaignBattleScene::nextWaveAction() {
    for (int id : world().c.pawn_entity_2)
        if (auto view = pawnView(id)) view->setVisible(false);
    nextMoving = false;
    waves().set_now_wave(waves().now_wave() + 1);
    nextWaveClearQueue();
    loadMap(waves().now_wave());
    waves().nextWaveAction();
    admin().clearEnded();
    todoBeforeCombat();
    admin().run();
}

// Heroes go on to the next wave, but their summons do not: those still alive are taken out of the
// world, their views die and their queued animations are dropped.
void CampaignBattleScene::nextWaveClearQueue() {
    if (window_) window_->removeAllCastHighLight(), window_->updateText();
    for (const auto& effect : dieSpine())
        if (effect) effect->removeFromParent();
    dieSpine().clear();
    // The loop walks a snapshot because clearPawn takes pawns out of play while it runs.
    for (int id : battle::id_snapshot(world().c.alive_pawn_1)) {
        const auto& p = world().c.pawn_entity[id];
        if (!p || p->pawnType() != battle::enums::pawn_type::summon || world().c.hp[id] <= 0) continue;
        waves().clearPawn(id);
        if (auto view = pawnView(id)) view->dead();
        animQueue(id).clear();
    }
}

void CampaignBattleScene::sendResult() {
    const int stars = star();
    std::cout << "ozu: battle end (battle " << battleId_ << ", star " << stars << ", frames " << world().count
              << ")" << std::endl;
    if (!hasCampaign()) {
        showLocalResult(stars);
        return;
    }
    // Taken now and captured by the callback, so the result window shows the pawns as they stood
    // at the end of the fight, not as they are when the answer comes.
    const nlohmann::json states = pawnStates();
    nlohmann::json request = {{"campaign_id", params_["campaign_id"]},
                              {"star", stars},
                              {"campaign_type", params_.value("campaign_type", 1)}};
    formation(request);
    std::weak_ptr<engine::Node> self = shared_from_this();
    app().backend().request(
        mid::FIGHT_RESULT, request,
        [this, self, stars, states](error err, const nlohmann::json& answer, const nlohmann::json&) {
            // An answer that comes after the player has left, or after another battle has started,
            // is dropped here, before resultAnswer_ is touched.
            if (self.expired() || WorldAdmin::running() != &admin()) return;
            // Kept for refused answers as well as accepted ones.
            resultAnswer_ = answer;
            if (!succeeded(err, answer)) {
                showRefusal(answer);
                return;
            }
            performWithDelay([this, answer, stars, states] { showResultWindow(answer, stars, states); },
                             resultDelay(stars));
        });
}

void CampaignBattleScene::showResultWindow(const nlohmann::json& answer, int stars,
                                           const nlohmann::json& states) {
    nlohmann::json end = {{"campaignType", params_.value("campaign_type", 1)},
                          {"campaignId", params_["campaign_id"]},
                          {"dropItem", params_.value("items", nlohmann::json::array())},
                          {"exps", answer.value("exps", nlohmann::json::array())},
                          {"star", stars},
                          {"state", states}};
    // One star or more is a victory. A defeat opens its window with the same data, but adds no
    // items and sends no BATTLE_ENDED event.
    if (stars > 0) {
        SelfPlayer* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        // The heroes' experience before the roster takes the new totals, for the gains shown.
        nlohmann::json lastExps = nlohmann::json::object();
        if (self)
            for (const auto& e : end["exps"])
                if (auto hero = self->getHeroByID(e.value("partner_id", 0LL)))
                    lastExps[std::to_string(hero->getHeroID())] = hero->getExp();
        end["lastExps"] = lastExps;
        // Sent after lastExps is filled, because a listener may put the new experience into the
        // heroes, and the gain would then show as zero.
        if (announcesEnd()) app().dispatcher().dispatchEvent(Event(event::BATTLE_ENDED, answer));
        if (Backpack* bag = self ? self->getBackpack() : nullptr)
            for (const auto& item : end["dropItem"])
                bag->addItemsByID(item.value("item_id", 0LL), item.value("item_num", 0LL));
        manager().openWindow("battle_victory", end);
    } else {
        manager().openWindow("battle_defeat", end);
    }
}

void CampaignBattleScene::showRefusal(const nlohmann::json& answer) {
    // A refused result grants nothing; the alert's button leads out of the battle.
    std::string text = answer.value("error_msg", std::string());
    // A refusal without a message of its own gets the general failure text, so the alert is not
    // blank.
    if (text.empty()) text = tr("FIGHT_RESULT_FAIL", false);
    // The callback ignores which answer was given, so each one leads out, and it looks up the
    // running battle only then.
    AlertWindow::open(manager(), AlertType::CONFIRM, {text}, [](std::optional<bool>) {
        if (WorldAdmin* running = WorldAdmin::running()) running->exit();
    });
}

void CampaignBattleScene::showLocalResult(int stars) {
    // A battle that is no stage (started directly) reports to nobody: its result shows on the field.
    LabelOptions text;
    text.text = tr(stars > 0 ? "BATTLE_RESULT_WIN" : "BATTLE_RESULT_LOSE");
    text.size = 64;
    text.color = stars > 0 ? engine::Color4B{255, 220, 80, 255} : engine::Color4B{230, 60, 60, 255};
    auto label = assets().loadLabel(text);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition({640, 420});
    addChild(label, 100, "battle_end");
    // The stars earned stand in a row under the text, 40 apart.
    for (int k = 1; k <= stars; ++k) {
        engine::SpritePtr star = assets().loadSprite("images/common/star_big.png");
        star->setName("battle_end_star_" + std::to_string(k));
        // Centres the row on x 640 for any number of stars: three stand at 600, 640 and 680, two
        // at 620 and 660, one at 640.
        star->setPosition({640 + 40.0f * (static_cast<float>(k) - (static_cast<float>(stars) + 1) / 2), 350});
        addChild(star, 100);
    }
}

}  // namespace ozu
