#include "app/battle/tutorial_battle_scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/app_context.h"
#include "app/battle/nodes/tutorial_window.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/helpers/guide_functions.h"
#include "app/model/guide_checks.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/battle_table.h"
#include "app/tables/sound_table.h"
#include "app/ui/base_scene.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/entity/model_admin_normal.h"
#include "lib/battle/utils/utils.h"

namespace ozu {
namespace {

constexpr const char* TUTORIAL_HELICOPTER = "skeletons/effect/zsjyz";
constexpr const char* TUTORIAL_MISSILE = "skeletons/effect/fx_bullet_missile001";
constexpr const char* TUTORIAL_MISSILE_HIT = "skeletons/effect/fx_hit_missile001";
constexpr const char* TUTORIAL_CIRCLE = "skeletons/effect/fx_ui_pointer001";
constexpr const char* TUTORIAL_LINE = "skeletons/common/fx_ui_cglow002";
constexpr float TUTORIAL_LINE_LENGTH = 120;
// Serves twice: as the strike's aim when the boss has no view, and as the point the helicopter
// flies off to.
const engine::Vec2 TUTORIAL_NO_BOSS_AT{1500, 280};

ViewSpinePtr tutorialEffect(const std::string& base, float scale = 1) {
    return ViewSpine::create(base + ".json", base + ".atlas", scale);
}

long long tutorialGuideID(GuideVersionB step) {
    return wire(step);
}

// The table keeps ids as doubles; a missing list gives an empty result, so callers can join both
// lists without checking.
std::vector<std::int64_t> tutorialStoryIds(const std::vector<double>* list) {
    std::vector<std::int64_t> ids;
    if (list)
        for (double id : *list) ids.push_back(static_cast<std::int64_t>(id));
    return ids;
}

StoryData* tutorialStory() {
    if (!hasApp()) return nullptr;
    auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    return self ? &self->storyData() : nullptr;
}

}  // namespace

// Pools the stories from before and after the waves, since a stage may have just one kind. Either
// unseen story progress or a running forced guide is enough to choose this scene.
bool TutorialBattleScene::wanted(int battleId) {
    // Without a player's progress (a battle started directly) there is nobody to teach.
    StoryData* progress = tutorialStory();
    if (!progress || !progress->isLoaded()) return false;
    const BattleTable& rows = *app().tables().battle;
    std::vector<std::int64_t> ids = tutorialStoryIds(rows.storyID1(battleId));
    for (std::int64_t id : tutorialStoryIds(rows.storyID2(battleId))) ids.push_back(id);
    const GuideChecks checks = guideChecks();
    return checks.storyIDLowerThen(ids) || checks.isDuringForceGuide();
}

TutorialBattleScene::TutorialBattleScene(WindowManager& manager, WorldAdmin& admin, int battleId,
                                         nlohmann::json params)
    : CampaignBattleScene(manager, admin, battleId, std::move(params)) {}

// The win timer and the looping helicopter sound belong to global services, not to the node tree,
// so neither would end with the scene by itself.
TutorialBattleScene::~TutorialBattleScene() {
    if (wintimer_) engine::Director::getInstance().getScheduler().unscheduleGlobal(wintimer_);
    if (helicopterSound_ >= 0) engine::audio().stopEffect(helicopterSound_);
}

void TutorialBattleScene::loadWindow() {
    auto hud = TutorialWindow::create(*this);
    hud->setAnchorPoint({0, 0});
    hud->setPosition({0, 0});
    shakeNode()->addChild(hud, 10, "battle_window");
    setWindow(hud);
}

// Covers a scene that still exists although another battle, or none, is now running. It reads a
// member, so callbacks must test the alive token first.
bool TutorialBattleScene::gone() const {
    return WorldAdmin::running() != &admin_;
}

// The timer's handle is dropped, so a step can't be cancelled. It is checked when it fires
// instead: the expired token guards a destroyed scene, gone() a battle that has been left.
void TutorialBattleScene::afterSeconds(float seconds, std::function<void()> step) {
    std::weak_ptr<bool> alive = alive_;
    engine::Director::getInstance().getScheduler().scheduleGlobalOnce(
        [this, alive, step = std::move(step)](float) {
            if (!alive.expired() && !gone()) step();
        },
        seconds);
}

int TutorialBattleScene::storyOf(bool before) const {
    const BattleTable& rows = *app().tables().battle;
    const std::vector<double>* list = before ? rows.storyID1(battleId_) : rows.storyID2(battleId_);
    // Waves count from 1 and the list from 0: wave 2 reads entry 1. Wave 0 would wrap to the
    // largest size_t, which the bounds check below turns into "no story".
    const std::size_t at = static_cast<std::size_t>(waves().now_wave()) - 1;
    if (!list || at >= list->size()) return 0;
    return std::max(0, static_cast<int>((*list)[at]));
}

// True means a story holds the wave back and its closing callback will run the admin. The caller
// must start the fight itself only on false, as nextWaveAction does.
bool TutorialBattleScene::todoBeforeCombat() {
    CampaignBattleScene::todoBeforeCombat();
    const int story = storyOf(true);
    if (story <= 0) return false;
    if (window_) window_->hide();
    std::weak_ptr<bool> alive = alive_;
    manager().openWindow("story", {{"battle_id", battleId_}, {"story_id", story}}, {}, [this, alive] {
        if (alive.expired() || gone()) return;
        if (window_) window_->show();
        admin().run();
    });
    return true;
}

// Gives 0 until the last wave. There, the first pawn of boss type wins; with none, the highest
// enemy id stands in, so enemies 4, 5 and 6 without a boss give 6.
int TutorialBattleScene::bossId() const {
    const battle::model_admin_normal& fight = waves();
    if (fight.now_wave() < fight.total_wave()) return 0;
    const auto& c = world().c;
    int last = 0;
    for (int id : c.pawn_entity_2) {
        const battle::pawn* p =
            id > 0 && id < static_cast<int>(c.pawn_entity.size()) ? c.pawn_entity[id].get() : nullptr;
        if (!p) continue;
        if (p->pawnType() == battle::enums::pawn_type::boss) return id;
        last = std::max(last, id);
    }
    return last;
}

void TutorialBattleScene::updatePerFrames() {
    CampaignBattleScene::updatePerFrames();
    if (count() % 30 == 0) updatePerFramesGuide();
}

void TutorialBattleScene::updatePerFramesGuide() {
    if (!hasApp()) return;
    const GuideChecks checks = guideChecks();
    auto& c = world().c;
    auto has = [&c](int id) { return id > 0 && id < static_cast<int>(c.hp.size()) && c.pawn_entity[id]; };
    const int boss = bossId();
    // The first lesson's stage ends here whether or not the strike starts, so the second lesson
    // can't begin before the guide reaches the first battle's end.
    if (checks.nowGuideLowerThan(tutorialGuideID(GuideVersionB::FIRST_CAMPAIGN_END))) {
        if (has(boss) && c.hp[boss] <= STRIKE_AT_HP && !duringFristGuide_) {
            // Copied by value because the run-off happens seconds later, when the strike may
            // already have changed the living list.
            const std::vector<int> fleeing(c.alive_pawn_2.begin(), c.alive_pawn_2.end());
            removeUnitViews();
            newGuideFirstStory(fleeing);
        }
        return;
    }
    if (!checks.nowGuideLowerThan(tutorialGuideID(GuideVersionB::SECOND_CAMPAIGN_END)) || !has(boss) ||
        !has(HERO_1))
        return;
    // hasBigStart_ moves 0, 1, 2: here the stage is set by filling hero 1's mana and emptying pawn
    // 2's, and a later check opens the prompt once hero 1 can really cast. The prompt sets it to
    // 2, so neither branch runs again.
    if (hasBigStart_ == 0 && c.mp[boss] <= LESSON_BOSS_MP) {
        c.mp[HERO_1] = battle::consts::mp_limit;
        if (has(2)) c.mp[2] = 0;
        c.mp_get[boss] = LESSON_BOSS_MP_GAIN;
        hasBigStart_ = 1;
        if (window_) {
            window_->setPawnMPProgress(HERO_1);
            window_->setPawnMPProgress(2);
        }
    } else if (hasBigStart_ == 1 && c.mp[HERO_1] >= battle::consts::mp_limit &&
               c.pawn_entity[HERO_1]->canInputMpSkill()) {
        // The step is recorded before the prompt opens, so progress already stands at the big
        // skill while the player is being asked for it.
        if (StoryData* story = tutorialStory())
            story->setGuideID_(tutorialGuideID(GuideVersionB::SECOND_CAMPAIGN_BREAK_BIG));
        secondGuide();
    }
}

// Plays the strike with the fight stopped, so everything from here to the enemies' flight is
// driven by node actions and timers, not by battle frames.
void TutorialBattleScene::newGuideFirstStory(const std::vector<int>& fleeing) {
    duringFristGuide_ = true;
    admin().stop();
    for (int id = 1; id <= 3; ++id)
        if (auto view = pawnView(id)) view->playAnimation("wait3", true);
    if (auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get()))
        scene->showGuildShelterLayerForce();
    const int bossId = this->bossId();
    auto boss = pawnView(bossId);
    const engine::Vec2 at = boss ? boss->getPosition() : TUTORIAL_NO_BOSS_AT;
    const double hp = bossId > 0 ? world().c.hp[bossId] : 0;
    // Also taken when no boss was found, as hp is then 0. The run-off flag stays unset, so the
    // story that follows ends in the ordinary way.
    if (hp <= 0) {
        todoAfterCombat();
        return;
    }
    helicopter_ = tutorialEffect(TUTORIAL_HELICOPTER, 0.5f);
    helicopter_->clearAfterPlay();
    helicopter_->setPosition({-200, 280});
    unitLayer1()->addChild(helicopter_, -4, "helicopter");
    helicopter_->play({}, true);
    if (app().tables().sound) {
        const std::string& file = app().tables().sound->getSound("skill_zhishengji");
        if (!file.empty()) helicopterSound_ = engine::audio().playEffect(file, true);
    }
    std::weak_ptr<bool> alive = alive_;
    auto launch = [this, alive, bossId, at, hp] {
        if (alive.expired() || gone()) return;
        strikeHit(bossId, at, hp);
    };
    // Survivors run to x 2200, each on its own row. The flag must be set before the ending starts,
    // because the closing story's callback reads it to send the heroes after them.
    auto leave = [this, alive, fleeing] {
        if (alive.expired() || gone()) return;
        if (helicopterSound_ >= 0) engine::audio().stopEffect(helicopterSound_);
        helicopterSound_ = -1;
        for (int id : fleeing) {
            auto view = pawnView(id);
            if (!view || world().c.hp[id] <= 0) continue;
            view->stopAllActions();
            view->runAction(engine::MoveTo::create(4, {2200, static_cast<float>(world().c.pos_y[id])}));
            if (auto model = view->getAnimModel()) model->run(true), model->flipX(false);
        }
        fristGuideRunFlag_ = true;
        // The ending starts while the four-second run is still under way, so the enemies are seen
        // fleeing as the wave closes.
        afterSeconds(1, [this] { todoAfterCombat(); });
    };
    // The helicopter reaches half the boss's x after 1 s and launches. The missile needs 1 s and
    // lands within the 2 s hover; the exit takes 1.5 s, so the enemies flee at 4.5 s and the
    // wave's ending is called at 5.5 s.
    helicopter_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(1, {at.x / 2, 280}), engine::CallFunc::create(launch),
         engine::DelayTime::create(2), engine::MoveTo::create(1.5f, TUTORIAL_NO_BOSS_AT),
         engine::CallFunc::create(leave)}));
}

void TutorialBattleScene::strikeHit(int bossId, engine::Vec2 at, double hpAtStart) {
    auto missile = tutorialEffect(TUTORIAL_MISSILE);
    missile->clearAfterPlay();
    missile->setPosition({at.x / 2, 780});
    missile->setRotation(45);
    unitLayer2()->addChild(missile, 1, "missile");
    missile->play({}, true);
    std::weak_ptr<bool> alive = alive_;
    // The missile owns the action and the action owns this callback, so a strong pointer here
    // would be a cycle that keeps the missile alive.
    std::weak_ptr<ViewSpine> weakMissile = missile;
    missile->runAction(engine::Sequence::create(
        {engine::MoveTo::create(1, at),
         engine::CallFunc::create([this, alive, weakMissile, bossId, at, hpAtStart] {
             if (alive.expired() || gone()) return;
             auto hit = tutorialEffect(TUTORIAL_MISSILE_HIT);
             hit->clearAfterPlay();
             hit->setPosition(at);
             unitLayer2()->addChild(hit, 1, "missile_hit");
             hit->playOnce({});
             if (auto m = weakMissile.lock()) m->stop();
             // Based on the health read when the lesson began, not at impact, and rounded down to
             // a whole number.
             strikeDamage_ = std::floor(hpAtStart * STRIKE_SHARE);
             battle::lib::modifyHp(world(), HERO_1, bossId, -strikeDamage_,
                                   static_cast<int>(battle::enums::FLOAT_TEXT_VIEW::RED_L));
             // The admin is stopped, so the hit's commands are handled here by hand rather than
             // left to the next battle frame.
             handleCommand();
         })}));
}

// Sends the living among heroes 1 to 3 after the fled enemies. The run lasts 3 s but the next step
// comes after 2, so it starts while they are still moving.
void TutorialBattleScene::guideRunOthers() {
    BattleScene::pauseBtnResume();
    for (int id = 1; id <= 3; ++id) {
        auto view = pawnView(id);
        if (!view || world().c.hp[id] <= 0) continue;
        view->runAction(engine::MoveTo::create(3, {2200, static_cast<float>(world().c.pos_y[id])}));
        if (auto model = view->getAnimModel()) model->run(true), model->flipX(false);
    }
    // Cleared so that a later wave's story returns by the ordinary path instead of repeating this
    // run.
    fristGuideRunFlag_ = false;
    afterSeconds(2, [this] {
        if (window_) window_->show();
        nextCombat();
    });
}

// Brings the field to rest before the ending: normal speed, running heroes set to idle, focus and
// dimming removed, drops collected, targets dropped. The window step then waits for END_DELAY.
void TutorialBattleScene::todoAfterCombat() {
    if (gameSpeed() != 1) setGameSpeed(1);
    for (int id : world().c.alive_pawn_1) {
        auto m = animModel(id);
        if (m && m->getCurrentAnimation() == "run")
            battle::lib::modifyAnimState(world(), id, battle::enums::ANIM_STATE::WAITING, -1,
                                         battle::vc_arg(battle::enums::anim_key::idle));
    }
    if (meshLayer1()->isVisible()) {
        removeCameraFocus();
        clearDimming();
    }
    getAllDropItems();
    waves().cleanCurrentTarget();
    auto& scheduler = engine::Director::getInstance().getScheduler();
    // A repeated call replaces the pending timer, so the ending runs once, counted from the latest
    // call.
    if (wintimer_) scheduler.unscheduleGlobal(wintimer_);
    std::weak_ptr<bool> alive = alive_;
    wintimer_ = scheduler.scheduleGlobalOnce(
        [this, alive](float) {
            if (alive.expired()) return;
            // Zeroed as soon as it fires, so neither the destructor nor a later ending cancels a
            // handle that is already spent.
            wintimer_ = 0;
            if (!gone()) todoAfterCombatShowWindown();
        },
        END_DELAY);
}

void TutorialBattleScene::todoAfterCombatShowWindown() {
    removeUnitViews();
    const int story = storyOf(false);
    if (story <= 0) {
        nextCombat();
        if (window_) window_->updateMPView();
        return;
    }
    // The world is settled before the story opens, which is why nextCombatWithStroy leaves that
    // step out, while nextCombat does it itself.
    world().todoAfterCombat();
    handleCommand();
    if (window_) window_->hide();
    std::weak_ptr<bool> alive = alive_;
    manager().openWindow("story", {{"battle_id", battleId_}, {"story_id", story}}, {}, [this, alive] {
        if (alive.expired() || gone()) return;
        if (fristGuideRunFlag_) return guideRunOthers();
        if (window_) window_->show();
        nextCombatWithStroy();
    });
}

void TutorialBattleScene::nextCombat() {
    BattleScene::pauseBtnResume();
    // A result of 1 ends the battle with victory and the result; otherwise the old wave's units
    // are cleared and the next button is offered.
    if (nextWaveCmd() == 1) {
        showVictory();
        sendResult();
        return;
    }
    world().todoAfterCombat();
    handleCommand();
    nextWaveClearUnit();
    nextWaverShowBtn();
}

void TutorialBattleScene::nextCombatWithStroy() {
    BattleScene::pauseBtnResume();
    if (nextWaveCmd() == 1) {
        showVictory();
        sendResult();
        return;
    }
    nextWaveClearUnit();
    nextWaverShowBtn();
}

// The order matters: the old enemies are hidden while the list still holds them, and the wave
// number rises before the map and story are looked up. From wave 1, the map loaded is number 2 and
// the story is entry 1.
void TutorialBattleScene::nextWaveAction() {
    // Unlike a plain stage, the run-off's flag stays: later pauses leave the nodes animating.
    for (int id : world().c.pawn_entity_2)
        if (auto view = pawnView(id)) view->setVisible(false);
    waves().set_now_wave(waves().now_wave() + 1);
    nextWaveClearQueue();
    loadMap(waves().now_wave());
    waves().nextWaveAction();
    admin().clearEnded();
    if (!todoBeforeCombat()) admin().run();
}

void TutorialBattleScene::nextWaverShowBtn() {
    // Read before the base call, which may change it, so the hint is considered just when the
    // button first appears.
    const bool wasShown = nextbtnShow_;
    CampaignBattleScene::nextWaverShowBtn();
    if (!nextbtn_ || wasShown) return;
    if (manager().isWindowOpen("guide")) manager().closeWindow("guide");
    const GuideChecks checks = guideChecks();
    if (checks.nowGuideEqualTo(tutorialGuideID(GuideVersionB::FORTH_CAMPAIGN_BATTLE)) && !hasShow_) {
        GuideWindowOptions options;
        options.hand = GuideHand::BOTTOM;
        options.tipType = true;
        showGuideWnd(nextbtn_, options);
    }
}

void TutorialBattleScene::nextWaveClick() {
    if (manager().isWindowOpen("guide")) manager().closeWindow("guide");
    // Set before the base handler, so the hand isn't shown again on later waves of this battle.
    hasShow_ = true;
    CampaignBattleScene::nextWaveClick();
}

// Pauses the fight until the prompt's callback resumes it. No node is passed to the guide window,
// so the highlighted spot comes from the fixed point and size.
void TutorialBattleScene::secondGuide() {
    hasBigStart_ = 2;
    admin().pauseBtnClick();
    GuideWindowOptions options;
    options.point = engine::Vec2{925, 125};
    options.size = engine::Size{150, 150};
    options.hand = GuideHand::TOP;
    std::weak_ptr<bool> alive = alive_;
    options.callback = [this, alive] {
        if (alive.expired() || gone()) return;
        admin().pauseBtnResume();
        // Undoes the dimming on the other units; hero 1 is left out and keeps its present colour.
        for (const auto& [id, view] : pawnViews())
            if (id != HERO_1) view->setColor(WHITE);
        meshLayer1()->setVisible(false);
    };
    showGuideWnd(nullptr, options);
    auto boss = pawnView(bossId());
    auto hero = pawnView(HERO_1);
    const double size = world().c.pawn_entity[HERO_1]->getCircleSize();
    guideCircle_ = tutorialEffect(TUTORIAL_CIRCLE, static_cast<float>(size));
    guideCircle_->play({}, true, std::nullopt, 1);
    if (boss) guideCircle_->setPosition(boss->getPosition());
    unitLayer1()->addChild(guideCircle_, -1, "guide_circle");
    guideLine_ = tutorialEffect(TUTORIAL_LINE);
    unitLayer1()->addChild(guideLine_, 1000, "guide_line");
    guideLine_->play({}, true, std::nullopt, 1);
    if (boss && hero) moveCircleLineSpine_(guideLine_, hero->getPosition(), boss->getPosition());
}

// Lays the line between two points by centring, turning and stretching it. From (200, 300) to
// (800, 300) the centre is (500, 300), the rotation -180 degrees and the scale 600 / 120 = 5.
void TutorialBattleScene::moveCircleLineSpine_(const ViewSpinePtr& line, engine::Vec2 from, engine::Vec2 to) {
    line->setPosition({(from.x + to.x) / 2, (from.y + to.y) / 2});
    line->setRotation(-std::atan2(from.y - to.y, from.x - to.x) * 180 / static_cast<float>(M_PI));
    line->setScaleX(std::hypot(to.x - from.x, to.y - from.y) / TUTORIAL_LINE_LENGTH);
    line->setFlippedX(false);
    line->setVisible(true);
}

// Has no effect before secondGuide has made the circle or after removeGuideCircle has dropped it.
void TutorialBattleScene::setGuideCircleLight() {
    if (guideCircle_) guideCircle_->play({}, true, std::nullopt, 2);
}

void TutorialBattleScene::removeGuideCircle() {
    if (guideCircle_) guideCircle_->removeFromParent();
    if (guideLine_) guideLine_->removeFromParent();
    guideCircle_.reset();
    guideLine_.reset();
}

// Moves a forced guide up to the first battle end still ahead of it and stops there, so one win
// passes one battle. A step between the first and second ends becomes the second; the list must
// stay in rising order.
void TutorialBattleScene::setGuideIDIfNessary() {
    StoryData* story = tutorialStory();
    if (!story || !guideChecks().isDuringForceGuide()) return;
    for (GuideVersionB end : {GuideVersionB::FIRST_CAMPAIGN_END, GuideVersionB::SECOND_CAMPAIGN_END,
                              GuideVersionB::THIRD_CAMPAIGN_END, GuideVersionB::FORTH_CAMPAIGN_END,
                              GuideVersionB::FIVE_CAMPAIGN_END}) {
        if (story->getGuideID() < tutorialGuideID(end)) {
            story->setGuideID_(tutorialGuideID(end));
            return;
        }
    }
}

void TutorialBattleScene::returnToGuidedStage() {
    StoryData* story = tutorialStory();
    if (!story || !guideChecks().isDuringForceGuide()) return;
    // Each guided battle's end, and the step whose hand points at its stage on the screen the
    // player comes back to: the map's stage, or for the fourth the compose window's sources.
    static constexpr std::pair<GuideVersionB, GuideVersionB> RETRIES[] = {
        {GuideVersionB::FIRST_CAMPAIGN_END, GuideVersionB::HIGH_SUMMON_END},
        {GuideVersionB::SECOND_CAMPAIGN_END, GuideVersionB::SECOND_CAMPAIGN},
        {GuideVersionB::THIRD_CAMPAIGN_END, GuideVersionB::CLICK_TOWER_FIX_1},
        {GuideVersionB::FORTH_CAMPAIGN_END, GuideVersionB::CLICK_GET_WAY},
        {GuideVersionB::FIVE_CAMPAIGN_END, GuideVersionB::GO_FIVE_CAMPAIGN},
    };
    for (const auto& [end, retry] : RETRIES) {
        // The comparison is strict: a guide standing exactly on a battle's end has finished it, so
        // the next pair applies.
        if (story->getGuideID() < tutorialGuideID(end)) {
            story->returnToGuideID(tutorialGuideID(retry));
            return;
        }
    }
}

float TutorialBattleScene::resultDelay(int stars) {
    // Must come before the delay is chosen: winning the first guided battle moves the guide onto
    // its end, and that very step selects the special delay below.
    if (stars > 0) setGuideIDIfNessary();
    // A lost guided battle leaves the guide on a step inside it, which no screen outside the
    // battle places: the player would come back to a screen without a hand.
    if (stars == 0) returnToGuidedStage();
    const bool firstEnd = guideChecks().nowGuideEqualTo(tutorialGuideID(GuideVersionB::FIRST_CAMPAIGN_END));
    return firstEnd ? FIRST_END_RESULT_DELAY : RESULT_DELAY;
}

}  // namespace ozu
