/*
 * Runs a scripted battle: enemies arrive by a timetable, story windows stop the world at set
 * frames or when a chosen hero's mana is full, and a fixed ending carries hero 1 away. The shared
 * cursor is talk_step_: updatePerFrames moves it on through storyByFrame or checkMana, doStory
 * pauses and opens the window, and stepDone picks what follows. From step 7 the ending chains
 * short steps through after(), moving views while the world's own positions stay put. The ways out
 * meet in leave(), which acts once, stops timers and sounds, and exits the world.
 */
#include "app/battle/prologue_battle_scene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <random>

#include "app/app_context.h"
#include "app/battle/nodes/prologue_window.h"
#include "app/battle/nodes/view_map.h"
#include "app/battle/world_admin.h"
#include "app/core/event_names.h"
#include "app/core/event_proxy.h"
#include "app/helpers/guide_functions.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/battle_table.h"
#include "app/tables/sound_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_window.h"
#include "app/ui/stage_size.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/consts.h"

namespace ozu {
namespace {

constexpr const char* PROLOGUE_MAP = "images/stage/default_stage.png";
constexpr const char* PROLOGUE_WARNING = "skeletons/common/fx_ui_red001";
constexpr const char* PROLOGUE_CORPSE = "skeletons/common/jiangshishiti";
constexpr const char* PROLOGUE_HELICOPTER = "skeletons/effect/zsjyz";
constexpr const char* PROLOGUE_LADDER = "skeletons/effect/tizi";
constexpr const char* PROLOGUE_FOCUS = "skeletons/common/fx_ui_focusing001";
constexpr const char* PROLOGUE_SKIP = "images/picture_text/login_in/skip.png";
constexpr double PROLOGUE_NEAR_HERO_1 = 300;

engine::Scheduler& prologueScheduler() {
    return engine::Director::getInstance().getScheduler();
}

ViewSpinePtr prologueEffect(const std::string& base, float scale) {
    return ViewSpine::create(base + ".json", base + ".atlas", scale);
}

// Starts a looping effect and returns its id for prologueStopSound. The result is -1 when there is
// no app, no sound table or no file under the key, and stopping -1 does nothing.
int prologueLoopSound(const std::string& key) {
    if (!hasApp() || !app().tables().sound) return -1;
    const std::string& file = app().tables().sound->getSound(key);
    return file.empty() ? -1 : engine::audio().playEffect(file, true);
}

// Takes the id by reference and resets it to -1, so the ending timers, leave() and the destructor
// may each stop the same sound without stopping it twice.
void prologueStopSound(int& id) {
    if (id >= 0) engine::audio().stopEffect(id);
    id = -1;
}

// The arrivals' timetable, from the folder the battle tables came from.
std::unique_ptr<battle::table_prologue> loadPrologueSpawns() {
    // The first root holding prologue_battle.json decides. If its tables raise a battle_error the
    // result is null and later roots are not tried; init() then treats the timetable as having no
    // rows.
    for (const std::filesystem::path& root : app().scriptRoots()) {
        const std::filesystem::path dir = root / "data" / "tables";
        if (!std::filesystem::exists(dir / "prologue_battle.json")) continue;
        try {
            return std::make_unique<battle::table_prologue>(battle::table_source(dir));
        } catch (const battle::battle_error& e) {
            engine::log(std::string("prologue: no arrivals: ") + e.what());
            return nullptr;
        }
    }
    engine::log("prologue: no script folder holds data/tables/prologue_battle.json");
    return nullptr;
}

// Null without an app or a self player, so callers test the result before moving the guide on.
StoryData* prologueStory() {
    if (!hasApp()) return nullptr;
    auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    return self ? &self->storyData() : nullptr;
}

}  // namespace

const std::vector<PrologueBattleScene::Prompt>& PrologueBattleScene::prompts() {
    // Each entry is the step, the hero whose full mana opens it, and the x of the guide's pointer.
    // In {2, 5, 335}, step 2 waits for pawn 5 and points at x 335. Steps 2 to 6 name each of the
    // pawns 1 to 5 once.
    static const std::vector<Prompt> list = {{2, 5, 335}, {3, 1, 945}, {4, 2, 795}, {5, 4, 485}, {6, 3, 640}};
    return list;
}

PrologueBattleScene::PrologueBattleScene(WindowManager& manager, WorldAdmin& admin, int battleId)
    : BattleScene(manager, admin), battleId_(battleId) {}

// The global scheduler outlives the scene and its callbacks hold a bare this, so pending timers
// are cancelled here even when leave() never ran.
PrologueBattleScene::~PrologueBattleScene() {
    cancelTimer();
    stopAttackTimer();
    if (warningTimer_) prologueScheduler().unscheduleGlobal(warningTimer_);
    prologueStopSound(bossComingSound_);
    prologueStopSound(zsjSound_);
}

// The cast is unchecked: this scene must be paired with an admin whose world is a
// model_admin_start, which is what provides addMonster.
battle::model_admin_start& PrologueBattleScene::startWorld() const {
    return static_cast<battle::model_admin_start&>(world());
}

void PrologueBattleScene::init() {
    BattleScene::init();
    loadMap();
    loadWindow();
    // Entry 0 holds the frame of step 1, entry 1 that of step 2, and so on. Without a row for this
    // battle the list stays empty and storyByFrame opens nothing.
    if (const std::vector<double>* frames = app().tables().battle->storyID1(battleId_))
        for (double f : *frames) story_frames_.push_back(static_cast<int>(f));
    spawns_ = loadPrologueSpawns();
    const int rows = spawns_ ? spawns_->rowCount() : 0;
    // Rows count from 1, so slot 0 is spare. With no timetable the vector has just that slot and
    // the arrivals loop never turns.
    spawned_.assign(static_cast<std::size_t>(rows) + 1, false);
    if (hud_) hud_->hide_start();
    // Big skills stay locked until prompt() unlocks them for the hero it points at; inputMPSkill
    // locks them again.
    setDisableMpSkill(1);
    // A skip of the whole guide leaves the prologue at once.
    events_ = std::make_unique<EventProxy>(app().dispatcher(), shared_from_this());
    events_->addEventListener(event::NEW_GUIDE_OVER, [this](Event&) { leave(false); });
}

void PrologueBattleScene::loadMap() {
    if (map_) map_->removeFromParent();
    map_ =
        assets().loadSpriteDefault(app().tables().battle->mapOfWave(battleId_, 1), std::string(PROLOGUE_MAP));
    const engine::Size size = map_->getContentSize();
    // Stretches the picture to 1280 by 720 whatever its own size: 1600 by 900 gives a scale of 0.8
    // both ways. An empty size is skipped, as it would divide by zero. The ending's focus effect
    // copies this scale.
    if (size.width > 0 && size.height > 0)
        map_->setScaleX(1280 / size.width), map_->setScaleY(720 / size.height);
    map_->setAnchorPoint({0.5f, 0.5f});
    map_->setPosition({0, 0});
    cameraNode()->addChild(map_, -3, "map");
    left_appare_pawn_.clear();
    left_pawn_count_ = 0;
    if (viewMap_) viewMap_->removeFromParent();
    auto layer = ViewMap::create();
    viewMap_ = layer;
    addChild(layer, 0, "view_map");
    const std::string* cell = app().tables().battle->map(battleId_);
    layer->setMapEffect(cell ? *cell : std::string(), map_);
}

void PrologueBattleScene::loadWindow() {
    hud_ = PrologueWindow::create(*this);
    hud_->setAnchorPoint({0, 0});
    hud_->setPosition({0, 0});
    shakeNode()->addChild(hud_, 10, "battle_window");
    setWindow(hud_);
}

// The guard for delayed work: false once leave() has begun or when another admin, or none, is the
// running one.
bool PrologueBattleScene::alive() const {
    return !left_ && WorldAdmin::running() == &admin_;
}

int PrologueBattleScene::spawnedRows() const {
    return static_cast<int>(std::count(spawned_.begin(), spawned_.end(), true));
}

// Per display frame.

void PrologueBattleScene::updatePerFrames() {
    BattleScene::updatePerFrames();
    if (left_) return;
    spawnArrivals();
    // At most one story opens per update: when one opens by its frame, the mana check waits for a
    // later update.
    if (!storyByFrame()) checkMana();
    updateCorpses();
}

void PrologueBattleScene::spawnArrivals() {
    const battle::table_prologue* table = spawns_.get();
    if (!table) return;
    const int now = count();
    for (int row = 1; row < static_cast<int>(spawned_.size()); ++row) {
        // Once per row, however long the logic frame stands on its time; a row whose frame went
        // by between two updates still comes.
        if (spawned_[row] || table->time(row) > now) continue;
        // Marked before the monster is added, so the row cannot come a second time.
        spawned_[row] = true;
        addMonster(table->monsterId(row), table->pos_x(row), table->pos_y(row));
        if (row == WARNING_ROW) startWarning();
    }
}

int PrologueBattleScene::addMonster(int monsterId, int col, int row) {
    return startWorld().addMonster(monsterId, col, row);
}

// Shows the looping warning and its sound, lets the battle go on for WARNING_DELAY, then stops the
// world for WARNING_FREEZE before ending both.
void PrologueBattleScene::startWarning() {
    appare_spine_ = prologueEffect(PROLOGUE_WARNING, 1.25f);
    appare_spine_->setGameSpeed(1);
    appare_spine_->clearAfterPlay();
    appare_spine_->setPosition({STAGE_WIDTH / 2, STAGE_HEIGHT / 2});
    addChild(appare_spine_, 100, "prologue_warning");
    appare_spine_->play({}, true);
    bossComingSound_ = prologueLoopSound("boss_coming");
    std::weak_ptr<bool> token = token_;
    // Both stages share warningTimer_, the second taking the slot the first has just emptied.
    // Whichever is pending can therefore be cancelled by leave() or the destructor through one id.
    warningTimer_ = prologueScheduler().scheduleGlobalOnce(
        [this, token](float) {
            warningTimer_ = 0;
            if (token.expired() || !alive()) return;
            admin().stop();
            warningTimer_ = prologueScheduler().scheduleGlobalOnce(
                [this, token](float) {
                    warningTimer_ = 0;
                    if (token.expired() || !alive()) return;
                    // A story or prompt that opened meanwhile keeps the world stopped.
                    if (!admin().pauseTag().value_or(0)) admin().run();
                    if (appare_spine_) appare_spine_->stop();
                    prologueStopSound(bossComingSound_);
                },
                WARNING_FREEZE);
        },
        WARNING_DELAY);
}

// Opens the current step's story once its frame is reached and tells whether it did. With frames
// {50, 0} and step 1, count 60 opens story 1 and moves to step 2; the 0 there means no set time,
// so that step is left to checkMana.
bool PrologueBattleScene::storyByFrame() {
    const std::size_t at = static_cast<std::size_t>(talk_step_) - 1;
    if (talk_step_ < 1 || at >= story_frames_.size()) return false;
    const int frame = story_frames_[at];
    if (frame <= 0 || frame > count()) return false;
    // The cursor moves before the story opens, so the next update looks at the following step and
    // cannot open this one again.
    const int step = talk_step_++;
    doStory(step);
    return true;
}

// Watches the heroes' mana in two stages. While passFrame_ is 0 it only notes that some living
// hero is full; from the next update on it looks for the hero the current step waits for. At step
// 2 a full pawn 5 opens the story, while a full pawn 1 is passed over, since its entry belongs to
// step 3.
void PrologueBattleScene::checkMana() {
    auto& w = world();
    auto full = [&w](int id) { return w.c.hp[id] > 0 && w.c.mp[id] >= battle::consts::mp_limit; };
    // A copy, so the loops below do not depend on the world's own list staying unchanged.
    const auto living = w.c.alive_pawn_1;
    if (passFrame_ == 0) {
        // Seen now, acted on from the next update.
        for (int id : living)
            if (full(id)) {
                passFrame_ = 1;
                break;
            }
        return;
    }
    ++passFrame_;
    for (int id : living) {
        if (!full(id)) continue;
        for (const Prompt& p : prompts()) {
            if (p.step == talk_step_ && p.pawnId == id) {
                runCheck(p.step);
                return;
            }
        }
    }
}

void PrologueBattleScene::runCheck(int step) {
    static const std::map<int, void (PrologueBattleScene::*)()> checks = {
        {2, &PrologueBattleScene::check_step_2},
        {3, &PrologueBattleScene::check_step_3},
        {4, &PrologueBattleScene::check_step_4},
        {5, &PrologueBattleScene::check_step_5},
        {6, &PrologueBattleScene::check_step_6}};
    if (auto found = checks.find(step); found != checks.end()) (this->*found->second)();
}

// Opens a prompt's story only while its step is current, then moves the cursor on and records the
// hero whose cast will be accepted. A repeated call finds talk_step_ changed and does nothing, as
// does a step without a prompt.
void PrologueBattleScene::checkStep(int step) {
    if (talk_step_ != step) return;
    for (const Prompt& p : prompts()) {
        if (p.step != step) continue;
        doStory(step);
        talk_step_ = step + 1;
        mp_pawn_id_ = p.pawnId;
        return;
    }
}

// Stops the world and hides the display while the story window is open. Its closing brings the
// display back but does not resume the world: that is left to the step's own function, which may
// keep it stopped while the guide waits for a cast.
void PrologueBattleScene::doStory(int step) {
    admin().pauseBtnClick();
    if (hud_) hud_->hide();
    std::weak_ptr<bool> token = token_;
    manager().openWindow("story", {{"story_id", STORY_BASE + step}, {"battle_id", battleId_}}, {},
                         [this, token, step] {
                             if (token.expired() || !alive()) return;
                             if (hud_) hud_->show();
                             stepDone(step);
                         });
}

// The after-story function of a step, step_done_ and the step's number; steps 9 and 10 have none.
void PrologueBattleScene::stepDone(int step) {
    static const std::map<int, void (PrologueBattleScene::*)()> done = {
        {1, &PrologueBattleScene::step_done_1}, {2, &PrologueBattleScene::step_done_2},
        {3, &PrologueBattleScene::step_done_3}, {4, &PrologueBattleScene::step_done_4},
        {5, &PrologueBattleScene::step_done_5}, {6, &PrologueBattleScene::step_done_6},
        {7, &PrologueBattleScene::step_done_7}, {8, &PrologueBattleScene::step_done_8}};
    if (auto found = done.find(step); found != done.end()) (this->*found->second)();
}

void PrologueBattleScene::step_done_1() {
    admin().pauseBtnResume();
}

void PrologueBattleScene::promptStep(int step) {
    for (const Prompt& p : prompts())
        if (p.step == step) return prompt(p);
}

// Unlocks big skills, moves the guide on and points at the hero's avatar. The world is not resumed
// here; inputMPSkill does that once the right hero casts.
void PrologueBattleScene::prompt(const Prompt& p) {
    setDisableMpSkill(0);
    if (StoryData* story = prologueStory()) story->setNextGuideID();
    GuideWindowOptions options;
    options.point = engine::Vec2{p.x, PROMPT_Y};
    options.size = engine::Size{PROMPT_SIZE, PROMPT_SIZE};
    options.hand = GuideHand::TOP;
    showGuideWnd(nullptr, options);
    // A raised gain for the prompted hero alone. leave() sets the gain of pawns 1 to 5 back to 1.
    world().c.mp_get[p.pawnId] = PROMPTED_MANA_GAIN;
    // Starts the mana watch afresh, so the next prompt again needs one update to notice a full
    // hero and another to act.
    passFrame_ = 0;
}

// Accepts only the cast the prompt asked for: after step 2 that is pawn 5, and any other pawn is
// ignored. Locking the skill and clearing mp_pawn_id_ come first, so a second input finds nothing
// to accept.
void PrologueBattleScene::inputMPSkill(int pawnId) {
    if (left_ || pawnId != mp_pawn_id_ || disableMp() != 0) return;
    setDisableMpSkill(1);
    mp_pawn_id_ = 0;
    manager().closeWindow("guide");
    admin().pauseBtnResume();
}

void PrologueBattleScene::addSkipButton() {
    // Looked up by name, so repeated calls still leave a single button.
    if (getChildByName("skip_button")) return;
    engine::SpritePtr skip = assets().loadSprite(std::string(PROLOGUE_SKIP));
    skip->setName("skip_button");
    skip->setPosition({STAGE_WIDTH - 100, STAGE_HEIGHT - 50});
    addChild(skip, 10000);
    // The control takes its touches: nothing beneath it hears them.
    onRelease(skip, [this] { skipButtonClick(); });
}

void PrologueBattleScene::skipButtonClick() {
    if (left_) return;
    // The guide moves on here and once more in leave(true), so a skip advances it twice where the
    // played ending advances it once.
    if (StoryData* story = prologueStory()) story->setNextGuideID();
    if (engine::NodePtr skip = getChildByName("skip_button")) skip->removeFromParent();
    step_done_end();
}

// Corpses.

void PrologueBattleScene::deathCallback(int pawnId) {
    // A pawn without a view, or a death reported after leaving, is ignored. Only pawns of team 2
    // leave a corpse effect, placed at their world position.
    if (!alive() || !pawnView(pawnId)) return;
    BattleScene::deathCallback(pawnId);
    const auto& entity = world().c.pawn_entity[pawnId];
    if (!entity || entity->team_type != 2) return;
    const float x = static_cast<float>(world().c.pos_x[pawnId]);
    const float y = static_cast<float>(world().c.pos_y[pawnId]);
    auto corpse = prologueEffect(PROLOGUE_CORPSE, 0.7f);
    corpse->setPosition({x, y});
    corpse->setFlippedX(world().c.direction_x[pawnId] < 1);
    // The order 720 - y draws units lower on the stage in front: y 200 gives 520, y 500 gives 220.
    unitLayer1()->addChild(corpse, static_cast<int>(720 - y));
    corpse->playOnce({});
    // The mark is the logic frame at which fading starts; updateCorpses measures the removal from
    // it too.
    corpses_.push_back({corpse, count() + CORPSE_FADE_AFTER, pawnId, false});
}

void PrologueBattleScene::updateCorpses() {
    const int now = count();
    for (auto it = corpses_.begin(); it != corpses_.end(); ++it) {
        if (!it->fading && now >= it->mark) {
            it->fading = true;
            it->spine->runAction(engine::FadeOut::create(0.3f));
        }
        // Removal counts from the start of the fade, in logic frames, while the fade itself takes
        // 0.3 seconds.
        if (now >= it->mark + CORPSE_REMOVE_AFTER) {
            it->spine->setVisible(false);
            it->spine->removeFromParent();
            corpses_.erase(it);
            // Erasing invalidates the loop's iterator, so the pass ends here. At most one corpse
            // goes per update, and the rest are looked at in the next.
            return;
        }
    }
}

// Leaving.

void PrologueBattleScene::sendResult() {
    leave(true);
}

// The single way out, for the result, the skip button, the ending and a skipped guide. Only the
// last passes false, which leaves the guide's step as it is.
void PrologueBattleScene::leave(bool advanceGuide) {
    if (left_) return;
    // Set before the clean-up, so anything it triggers finds alive() false and a nested call
    // returns at once.
    left_ = true;
    cancelTimer();
    stopAttackTimer();
    if (warningTimer_) prologueScheduler().unscheduleGlobal(warningTimer_);
    warningTimer_ = 0;
    prologueStopSound(bossComingSound_);
    prologueStopSound(zsjSound_);
    for (int id = 1; id <= 5 && id < static_cast<int>(world().c.mp_get.size()); ++id)
        world().c.mp_get[id] = 1;
    if (manager().isWindowOpen("guide")) manager().closeWindow("guide");
    // The city's guide check runs as the main scene comes back: it must see the new step.
    if (advanceGuide)
        if (StoryData* story = prologueStory()) story->setNextGuideID();
    admin().exit();
}

// Runs the ending's next step after a delay. There is one slot, so a new step replaces a pending
// one, and a step runs only if the scene still exists and is alive.
void PrologueBattleScene::after(float seconds, std::function<void()> step) {
    cancelTimer();
    std::weak_ptr<bool> token = token_;
    timer_ = prologueScheduler().scheduleGlobalOnce(
        [this, token, step = std::move(step)](float) {
            if (token.expired()) return;
            // Cleared before the step runs, because the step usually calls after() again; clearing
            // later would wipe the new timer's id.
            timer_ = 0;
            if (alive()) step();
        },
        seconds);
}

void PrologueBattleScene::cancelTimer() {
    if (timer_) prologueScheduler().unscheduleGlobal(timer_);
    timer_ = 0;
}

// The attack timer repeats and has its own slot, so it goes on while after() moves from step to
// step.
void PrologueBattleScene::stopAttackTimer() {
    if (timerAttack_) prologueScheduler().unscheduleGlobal(timerAttack_);
    timerAttack_ = 0;
}

// The ending: the world's loops stay stopped; nodes and timers only.

void PrologueBattleScene::runTo(int pawnId, float x, float y, float seconds, bool faceLeft) {
    // Moves the view only; the world's pos_x and pos_y keep their values. Earlier actions are
    // stopped first, so a new run replaces an unfinished one rather than adding to it. A pawn
    // without a view is skipped.
    auto view = pawnView(pawnId);
    if (!view) return;
    view->stopAllActions();
    view->runAction(engine::MoveTo::create(seconds, {x, y}));
    if (auto model = view->getAnimModel()) {
        model->run(true);
        model->flipX(faceLeft);
    }
}

// The last argument is the facing, not a loop flag: the clip is always played with true.
void PrologueBattleScene::loopClip(int pawnId, const std::string& clip, bool faceLeft) {
    auto view = pawnView(pawnId);
    if (!view) return;
    view->playAnimation(clip, true);
    if (auto model = view->getAnimModel()) model->flipX(faceLeft);
}

void PrologueBattleScene::clearAnimQueues() {
    animQueue(1).clear();
    for (int id : world().c.alive_pawn_2) animQueue(id).clear();
}

// Near means the sum of the x and y distances is under 300: 200 and 90 count, 200 and 100 do not.
// World positions are used, so runs made by the views during the ending do not change who is near.
std::vector<int> PrologueBattleScene::enemiesNearHero1() const {
    const auto& c = world().c;
    std::vector<int> near;
    for (int id : c.alive_pawn_2)
        if (std::fabs(c.pos_x[id] - c.pos_x[1]) + std::fabs(c.pos_y[id] - c.pos_y[1]) < PROLOGUE_NEAR_HERO_1)
            near.push_back(id);
    return near;
}

// Begins the ending. The unit layers are emptied before the new effects are added to them, and the
// corpse records go too, since updateCorpses would otherwise go on handling nodes already removed.
void PrologueBattleScene::step_done_7() {
    BattleScene::pauseBtnResume();
    for (const auto& layer : {unitLayer1(), unitLayer2(), unitLayer3()}) layer->removeAllChildren();
    corpses_.clear();
    removeUnitViews();
    const auto& c = world().c;
    // A fallen hero stays down rather than getting up to run.
    for (int id = 2; id <= 5; ++id)
        if (c.hp[id] > 0) runTo(id, -1200, static_cast<float>(c.pos_y[id]), 4, true);
    for (int id : c.alive_pawn_2)
        if (world().model_of(id)->getTableID() == BIG_MONSTER) loopClip(id, "attack", true);
    after(2, [this] { step_done_7_2(); });
}

// Brings in ten monsters, each given as id, column and row, from columns 0 and below, then drives
// hero 1 and the nearby enemies left by 260. The next step follows after 2 seconds, while the
// enemies' 4 second runs are still under way.
void PrologueBattleScene::step_done_7_2() {
    static const int horde[][3] = {{20001508, 0, 6},  {20001509, -1, 5}, {20001510, 0, 4},  {20001511, 0, 3},
                                   {20001509, -1, 2}, {20001508, -2, 6}, {20001509, -3, 5}, {20001510, -1, 4},
                                   {20001511, -2, 3}, {20001509, -4, 2}};
    clearAnimQueues();
    for (const auto& m : horde) addLeftMonster(m[0], m[1], m[2]);
    const auto& c = world().c;
    runTo(1, static_cast<float>(c.pos_x[1] - 260), static_cast<float>(c.pos_y[1]), 2, true);
    // Every living enemy near hero 1, the newcomers among them.
    for (int id : enemiesNearHero1())
        runTo(id, static_cast<float>(c.pos_x[id] - 260), static_cast<float>(c.pos_y[id]), 4, true);
    after(2, [this] { step_done_7_3(); });
}

void PrologueBattleScene::addLeftMonster(int monsterId, int col, int row) {
    const int id = addMonster(monsterId, col, row);
    ++left_pawn_count_;
    left_appare_pawn_.push_back(id);
    // The view loop no longer runs: the view is made now.
    handleCommand();
    auto view = pawnView(id);
    if (!view) return;
    const auto& c = world().c;
    const float y = static_cast<float>(c.pos_y[id]);
    view->setPosition({static_cast<float>(c.pos_x[id]), y});
    view->setLocalZOrder(static_cast<int>(720 - y));
    // Two ranks: the first five stop 500 left of hero 1's world position, the other five 600. With
    // the hero at 700 they end at 200 and 100.
    const double gap = left_pawn_count_ >= 6 ? 600 : 500;
    runTo(id, static_cast<float>(c.pos_x[1] - gap), y, 5, false);
}

void PrologueBattleScene::step_done_7_3() {
    const auto& c = world().c;
    zsjyz_spine_ = prologueEffect(PROLOGUE_HELICOPTER, 0.5f);
    zsjyz_spine_->setPosition({-200, 310});
    unitLayer1()->addChild(zsjyz_spine_, -4, "helicopter");
    zsjyz_spine_->play({}, true);
    // Ends 400 left of hero 1's world position, the x to which step_done_8 brings the hero.
    zsjyz_spine_->runAction(engine::MoveTo::create(1, {static_cast<float>(c.pos_x[1] - 400), 310}));
    zsjSound_ = prologueLoopSound("skill_zhishengji");
    loopClip(1, "wait3", false);
    after(2, [this] { step_start_8(); });
}

void PrologueBattleScene::step_start_8() {
    talk_step_ = 8;
    if (auto view = pawnView(1))
        if (auto model = view->getAnimModel()) model->flipX(true);
    doStory(8);
}

void PrologueBattleScene::step_done_8() {
    BattleScene::pauseBtnResume();
    clearAnimQueues();
    const auto& c = world().c;
    const auto near = enemiesNearHero1();
    // The offset is from the unchanged world position, not from the last run. A hero at 700 was
    // sent to 440 in step_done_7_2 and now goes on to 300, which is 140 further.
    runTo(1, static_cast<float>(c.pos_x[1] - 400), static_cast<float>(c.pos_y[1]), 1, true);
    for (int id : near)
        runTo(id, static_cast<float>(c.pos_x[id] - 400), static_cast<float>(c.pos_y[id]), 1, true);
    after(1, [this] { step_done_8_2(); });
}

void PrologueBattleScene::step_done_8_2() {
    const auto& c = world().c;
    const float x = static_cast<float>(c.pos_x[1] - 400), y = static_cast<float>(c.pos_y[1]);
    tizi_spine_ = prologueEffect(PROLOGUE_LADDER, 0.9f);
    tizi_spine_->setPosition({x, y + 530});
    // Ten below the 720 - y used for units, so in the same layer the ladder is drawn behind a unit
    // at the same y.
    playerLayer1()->addChild(tizi_spine_, static_cast<int>(720 - y - 10), "ladder");
    tizi_spine_->play({}, true);
    // The descent takes 1.5 seconds, the same as the three half-second looks that follow, so
    // step_start_11 begins as the ladder arrives.
    tizi_spine_->runAction(engine::MoveTo::create(1.5f, {x, y}));
    // Hero 1 looks about: right, left, right.
    loopClip(1, "wait3", false);
    after(0.5f, [this] { step_done_8_3(); });
}

void PrologueBattleScene::step_done_8_3() {
    loopClip(1, "wait3", true);
    after(0.5f, [this] { step_done_8_4(); });
}

void PrologueBattleScene::step_done_8_4() {
    loopClip(1, "wait3", false);
    after(0.5f, [this] { step_start_11(); });
}

// Steps 11 and 12 open no story window: the calls run straight on into the attacks.
void PrologueBattleScene::step_start_11() {
    talk_step_ = 11;
    if (auto view = pawnView(1))
        if (auto model = view->getAnimModel()) model->flipX(true);
    step_done_11();
}

void PrologueBattleScene::step_done_11() {
    step_done_12();
}

void PrologueBattleScene::step_done_12() {
    std::weak_ptr<bool> token = token_;
    stopAttackTimer();
    // Twenty rolls a second at one chance in 30 give each listed enemy an attack about every 1.5
    // seconds.
    timerAttack_ = prologueScheduler().scheduleGlobal(
        [this, token](float) {
            if (!token.expired() && alive()) randomAttacks();
        },
        0.05f);
    if (auto view = pawnView(1))
        if (auto model = view->getAnimModel()) model->flipX(false);
    for (int id : world().c.alive_pawn_2)
        if (world().model_of(id)->getTableID() == BIG_MONSTER) loopClip(id, "attack", true);
    after(1.5f, [this] { step_done_13(); });
}

void PrologueBattleScene::step_done_13() {
    animQueue(1).clear();
    loopClip(1, "panpa", false);
    after(0.5f, [this] { step_done_14(); });
}

void PrologueBattleScene::step_done_14() {
    const auto& c = world().c;
    // A plain move rather than runTo, which would replace the clip begun in step_done_13 with the
    // running one.
    if (auto view = pawnView(1)) view->runAction(engine::MoveTo::create(6, {1200, 650}));
    if (tizi_spine_) tizi_spine_->runAction(engine::MoveTo::create(6, {1200, 670}));
    if (zsjyz_spine_) zsjyz_spine_->runAction(engine::MoveTo::create(6, {1200, 330}));
    black_spine_ = prologueEffect(PROLOGUE_FOCUS, 1);
    black_spine_->setAnchorPoint({0.5f, 0.5f});
    black_spine_->setPosition({static_cast<float>(c.pos_x[1] - 400), static_cast<float>(c.pos_y[1] + 200)});
    if (map_) {
        black_spine_->setScaleX(map_->getScaleX());
        black_spine_->setScaleY(map_->getScaleY());
    }
    addChild(black_spine_, 100, "focus");
    black_spine_->play({}, true, 0.4f);
    black_spine_->runAction(engine::MoveTo::create(5, {1050, 700}));
    // This wait and the 2 seconds of step_done_15 make 4.5, so the scene leaves before the 6
    // second moves are finished.
    after(2.5f, [this] { step_done_15(); });
}

void PrologueBattleScene::step_done_15() {
    after(2, [this] { step_done_end(); });
}

void PrologueBattleScene::step_done_end() {
    leave(true);
}

void PrologueBattleScene::randomAttacks() {
    // Static, so it is seeded only on the first call; later calls, even from another scene, carry
    // on the same sequence.
    static std::minstd_rand rng(static_cast<unsigned>(admin().seed()));
    std::uniform_int_distribution<int> die(1, 30);
    for (int id : enemiesNearHero1())
        if (die(rng) == 1)
            if (auto view = pawnView(id)) view->playAnimation("attack", false);
    // The left arrivals are rolled for separately, so one standing near hero 1 can be in both
    // lists and get two chances per tick. The false turns it to the right, towards the hero.
    for (int id : left_appare_pawn_)
        if (die(rng) == 1) loopClip(id, "attack", false);
}

}  // namespace ozu
