// The siege show over the city map when the online reward is claimed: the plane and its soldier,
// the rocket bus, the tower and radar strikes, a horde on four spots, and the city's own figures
// vanishing for a minute. It is presentation only: it sends nothing and changes no game state.
#include <algorithm>
#include <array>

#include "app/app_context.h"
#include "app/city/windows/main_building_npc_window.h"
#include "app/city/windows/main_building_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/helpers/sounds.h"
#include "app/tables/app_tables.h"
#include "app/tables/building_npc_table.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

constexpr engine::Vec2 PLANE_P0{200, 1200};
constexpr engine::Vec2 PLANE_P1{1400, 650};
constexpr engine::Vec2 PLANE_P2{1950, 360};
constexpr engine::Vec2 PLANE_P3{3700, -600};
// In seconds: flight to P1, pause, flight to P2, pause, flight to P3. The plane reaches P2 after
// 6.5, leaves at 7.5 and is gone at 12.5.
constexpr std::array<float, 5> PLANE_TIMES{4, 0.5f, 2, 1, 5};
// In seconds: the landing, four stands of shooting, then the run. attack_step_2_1 to
// attack_step_2_6 take one entry each, in this order.
constexpr std::array<float, 6> SOLDIER_TIMES{2.5f, 1.2f, 1.2f, 1.2f, 1.2f, 7};
constexpr int UNIT_LAYER_Z = 1000;
constexpr int SHOW_Z = 25;
constexpr float NPC_CLOCK_TICK = 0.1f;
// Counted in ticks of NPC_CLOCK_TICK, so 600 of them make one minute. The two constants have to
// change together.
constexpr int NPC_CLOCK_END_TENTHS = 600;

// One figure of the horde: name picks its skeleton's folder and file, and dx and dy are offsets
// from the base of its spot.
struct HordeZombie {
    const char* name;
    float dx, dy;
};
// A group that falls together: deathTime is in seconds from the start of the show and holds for
// each of its zombies.
struct HordeSpot {
    engine::Vec2 base;
    float deathTime;
    std::vector<HordeZombie> zombies;
};

const std::array<HordeSpot, 4>& hordeSpots() {
    static const std::array<HordeSpot, 4> spots{{
        {{1200, 150},
         8,
         {{"141b", 50, 25},
          {"142b", 500, 150},
          {"141b", 150, 80},
          {"142b", 250, 170},
          {"141b", 100, 60},
          {"142b", 700, 120},
          {"141b", 350, 20},
          {"142b", 200, 80},
          {"141b", 450, 100},
          {"142b", 150, 50}}},
        {{1700, 200},
         7.5f,
         {{"15b", 50, 25},
          {"142b", 500, -150},
          {"141b", 150, 80},
          {"15b", 250, -170},
          {"141b", 100, 60},
          {"142b", -700, 120},
          {"15b", 350, 20},
          {"142b", 300, -80},
          {"141b", -450, 100},
          {"15b", -150, 50}}},
        {{2100, 200},
         10.8f,
         {{"15a", 0, 315},
          {"141a", -100, 315},
          {"142a", 25, 380},
          {"15a", -150, 380},
          {"141a", 80, 420},
          {"142a", -200, 420}}},
        {{2350, 400}, 14.5f, {{"21", 0, 0}, {"21", -100, 10}, {"21", -150, 20}}},
    }};
    return spots;
}

// Takes the handle by reference and resets it to -1, so the several places that may end the same
// sound can each call this without stopping it twice.
void stopSiegeSound(int& handle) {
    if (handle >= 0) engine::audio().stopEffect(handle);
    handle = -1;
}

engine::ActionPtr siegeAfter(float seconds, std::function<void()> fn) {
    return engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(fn))});
}

}  // namespace

// Plays nothing while the show's layer is missing or hidden, so steps that come after
// remove_online_reward_layer stay silent. The -1 it then returns is what stopSiegeSound reads as
// nothing to stop.
int MainBuildingWindow::showSound(const std::string& key, bool loop) {
    if (!unitLayer_ || !unitLayer_->isVisible()) return -1;
    return playSound(key, loop);
}

// Puts a figure on the show's layer, which must exist by then; attack_step_1_1 creates it. Being
// on that layer also means that the next show clears the figure away.
engine::SkeletonNodePtr MainBuildingWindow::showSkeleton(const std::string& stem, float scale,
                                                         engine::Vec2 at, int z) {
    auto skeleton = engine::SkeletonNode::create(stem + ".json", stem + ".atlas", scale);
    skeleton->setPosition(at);
    unitLayer_->addChild(skeleton, z);
    return skeleton;
}

// Starts the show. attack_step_1_1 has to run before CreateAttackNPC: it makes the layer the horde
// stands on, and on a repeated show it empties that layer.
void MainBuildingWindow::attack_start() {
    delLabaTips();
    is_attack_start = 1;
    attack_step_1_1();
    if (laba_) laba_->setAnimation(0, "texiao01", true);
    CreateAttackNPC();
}

void MainBuildingWindow::attack_step_1_1() {
    removeNPC();
    if (!unitLayer_) {
        unitLayer_ = engine::Node::create();
        unitLayer_->setName("unit_layer");
        myMap_->addChild(unitLayer_, UNIT_LAYER_Z);
    } else {
        // A repeated show reuses the layer. Figures left from the last one are removed, and the
        // layer is shown again because remove_online_reward_layer hides it and showSound needs it
        // visible.
        unitLayer_->removeAllChildren();
        unitLayer_->setVisible(true);
    }
    std::weak_ptr<engine::Node> self = shared_from_this();

    auto plane = showSkeleton("skeletons/online_reward/cjdonghua3", 1, PLANE_P0, 6);
    plane->setName("plane");
    plane->setAnimation(0, "fly", true);
    // A looping sound has to be stopped through its handle. The end of the flight does so, and so
    // do remove_online_reward_layer and the end of the figures' clock.
    plane_sound_ = showSound("zhuchangjing_feiji", true);
    plane->runAction(engine::Sequence::create({
        engine::MoveTo::create(PLANE_TIMES[0], PLANE_P1),
        engine::DelayTime::create(PLANE_TIMES[1]),
        engine::MoveTo::create(PLANE_TIMES[2], PLANE_P2),
        engine::DelayTime::create(PLANE_TIMES[3]),
        engine::MoveTo::create(PLANE_TIMES[4], PLANE_P3),
        engine::CallFunc::create([this, self] {
            if (!self.expired()) stopSiegeSound(plane_sound_);
        }),
    }));

    // Drops the reference to the last show's soldier, which went with the layer's other children.
    fighters_.reset();
    // 4 + 0.5 + 2 + 1 = 7.5 seconds, the moment the plane leaves P2, where the soldier lands.
    const float landing = PLANE_TIMES[0] + PLANE_TIMES[1] + PLANE_TIMES[2] + PLANE_TIMES[3];
    unitLayer_->runAction(siegeAfter(landing, [this, self] {
        if (!self.expired()) attack_step_2_1(1, PLANE_P2.x, PLANE_P2.y, SOLDIER_TIMES[0]);
    }));

    // The rocket strike starts at 5.5 seconds, the tower at 7 and the radar at 8.3. All three hang
    // on the bus's own sequence, so none of them runs without rocket_.
    if (rocket_) {
        rocket_->runAction(engine::Sequence::create({
            engine::DelayTime::create(5.5f),
            engine::CallFunc::create([this, self] {
                if (self.expired()) return;
                rocket_->setAnimation(0, "rise", false);
                rocket_attack();
            }),
            engine::DelayTime::create(1.5f),
            engine::CallFunc::create([this, self] {
                if (!self.expired()) tower_attack();
            }),
            engine::DelayTime::create(1.3f),
            engine::CallFunc::create([this, self] {
                if (!self.expired()) leida_attack();
            }),
        }));
    }
}

// Plays the strike once, with the launch sound after 1.4 seconds and the blast after 1.6. The
// figure stays another 8 seconds and then removes itself.
void MainBuildingWindow::rocket_attack() {
    auto strike = showSkeleton("skeletons/online_reward/fx_changjing_huojianpao", 1, {1097, 700}, SHOW_Z);
    strike->setName("rocket_strike");
    strike->setAnimation(0, "texiao01", false);
    std::weak_ptr<engine::Node> self = shared_from_this();
    strike->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.4f),
        engine::CallFunc::create([this, self] {
            if (!self.expired()) showSound("zhuchangjing_daodan");
        }),
        engine::DelayTime::create(0.2f),
        engine::CallFunc::create([this, self] {
            if (!self.expired()) showSound("zhuchangjing_daodanbaozha");
        }),
        engine::DelayTime::create(8),
        engine::RemoveSelf::create(),
    }));
}

void MainBuildingWindow::tower_attack() {
    engine::Vec2 at{3, 30};
    if (engine::NodePtr tower = myMap_->getChildByName("build_" + std::to_string(wire(BuildingType::TOWER))))
        at = tower->getPosition() + at;
    auto fire = showSkeleton("skeletons/online_reward/fx_changjing_talou", 1, at, SHOW_Z);
    fire->setName("tower_fire");
    fire->setAnimation(0, "texiao01", true);
    // Loops, so the sequence below has to stop it after 4 seconds, just before the fire is
    // removed.
    tower_sound_ = showSound("zhuchangjing_jianta", true);
    std::weak_ptr<engine::Node> self = shared_from_this();
    fire->runAction(engine::Sequence::create({
        engine::DelayTime::create(4),
        engine::CallFunc::create([this, self] {
            if (!self.expired()) stopSiegeSound(tower_sound_);
        }),
        engine::RemoveSelf::create(),
    }));
}

// The last of the three strikes, which also closes the show's music. Its end comes 10 seconds
// after its start, about 18.3 seconds into the show.
void MainBuildingWindow::leida_attack() {
    auto radar = showSkeleton("skeletons/online_reward/leida", 1, {1278, 1059}, SHOW_Z);
    radar->setName("radar");
    radar->setAnimation(0, "texiao01", false);
    std::weak_ptr<engine::Node> self = shared_from_this();
    radar->runAction(engine::Sequence::create({
        engine::DelayTime::create(2),
        engine::CallFunc::create([this, self] {
            if (!self.expired()) showSound("zhuchangjing_leida");
        }),
        engine::DelayTime::create(8),
        engine::CallFunc::create([this, self] {
            if (self.expired()) return;
            if (laba_) laba_->setAnimation(0, "idle", true);
            // If remove_online_reward_layer has already brought the home music back, the flag is
            // clear and the music is not started anew.
            if (isGongChengMusic) {
                playMusic("home_bg_music");
                isGongChengMusic = false;
            }
        }),
        engine::RemoveSelf::create(),
    }));
}

// Shows the landing for the given time, then hands over to the soldier's chain of steps. The
// position is passed along from step to step.
void MainBuildingWindow::attack_step_2_1(int /*index*/, float x, float y, float time) {
    auto landing = showSkeleton("skeletons/online_reward/cjdonghua4", 1, {x, y}, SHOW_Z);
    landing->setName("soldier_landing");
    landing->setAnimation(0, "texiao01", true);
    // Must be set before the callback fires, since runSiegeStep picks the next step by it. It also
    // rewinds the chain for a repeated show.
    step_ = 2;
    std::weak_ptr<engine::Node> self = shared_from_this();
    landing->runAction(engine::Sequence::create({
        engine::DelayTime::create(time),
        engine::CallFunc::create([this, self, x, y] {
            if (!self.expired()) runSiegeStep(x, y);
        }),
        engine::RemoveSelf::create(),
    }));
}

// Runs the step that step_ names. attack_step_bing has already moved the number on when its figure
// finishes, so after step 6 it stands at 7 and the chain ends in the default case.
void MainBuildingWindow::runSiegeStep(float x, float y) {
    switch (step_) {
        case 2:
            attack_step_2_2(x, y);
            break;
        case 3:
            attack_step_2_3(x, y);
            break;
        case 4:
            attack_step_2_4(x, y);
            break;
        case 5:
            attack_step_2_5(x, y);
            break;
        case 6:
            attack_step_2_6(x, y);
            break;
        default:
            break;
    }
}

// Replaces the soldier with one facing another way and queues the next step. direct picks one of
// the skeletons bing1 to bing4, and a move of 0, 0 simply makes the figure stand for moveTime.
void MainBuildingWindow::attack_step_bing(int /*index*/, float x, float y, int direct,
                                          const std::string& anim, float moveTime, float tx, float ty) {
    ++step_;
    // Each stand uses a figure of its own, so the previous one has to go or the two would overlap.
    if (fighters_) fighters_->removeFromParent();
    auto soldier =
        showSkeleton("skeletons/online_reward/bing" + std::to_string(direct), 0.4f, {x, y}, SHOW_Z);
    soldier->setName("soldier");
    soldier->setVisible(false);
    soldier->setAnimation(0, anim, true);
    soldier->setVisible(true);
    fighters_ = soldier;
    std::weak_ptr<engine::Node> self = shared_from_this();
    soldier->runAction(engine::Sequence::create({
        engine::MoveBy::create(moveTime, {tx, ty}),
        engine::CallFunc::create([this, self, x, y, tx, ty] {
            // The next figure starts where this one stopped, so the move is added to the position
            // handed on.
            if (!self.expired()) runSiegeStep(x + tx, y + ty);
        }),
    }));
}

// The first of four stands of 1.2 seconds each. The shooting sound starts here and is left running
// until attack_step_2_6 stops it, 4.8 seconds later.
void MainBuildingWindow::attack_step_2_2(float x, float y) {
    sanbing_sound_ = showSound("zhuchangjing_sanbing");
    attack_step_bing(1, x, y, 4, "attack", SOLDIER_TIMES[1], 0, 0);
}

void MainBuildingWindow::attack_step_2_3(float x, float y) {
    attack_step_bing(1, x, y, 2, "attack", SOLDIER_TIMES[2], 0, 0);
}

void MainBuildingWindow::attack_step_2_4(float x, float y) {
    attack_step_bing(1, x, y, 1, "attack", SOLDIER_TIMES[3], 0, 0);
}

void MainBuildingWindow::attack_step_2_5(float x, float y) {
    attack_step_bing(1, x, y, 3, "attack", SOLDIER_TIMES[4], 0, 0);
}

// The soldier stops shooting and runs off: from 1950, 360 the move of 1000, 150 takes him to 2950,
// 510 in 7 seconds.
void MainBuildingWindow::attack_step_2_6(float x, float y) {
    stopSiegeSound(sanbing_sound_);
    attack_step_bing(1, x, y, 3, "run", SOLDIER_TIMES[5], 1000, 150);
}

// Sets up the whole horde at once. The figures play their walk on the spot, and each is hidden at
// its group's time with a death effect in its place.
void MainBuildingWindow::CreateAttackNPC() {
    std::weak_ptr<engine::Node> self = shared_from_this();
    for (const HordeSpot& spot : hordeSpots()) {
        for (const HordeZombie& z : spot.zombies) {
            const std::string name = z.name;
            // The first zombie of the first spot stands at 1200 + 50, 150 + 25, that is 1250, 175.
            // The same point is captured for its death effect.
            const engine::Vec2 at = spot.base + engine::Vec2{z.dx, z.dy};
            auto zombie = showSkeleton("skeletons/npc/main_scene/" + name + "/" + name, 0.4f, at, 5);
            zombie->setName("horde");
            zombie->setVisible(false);
            zombie->setAnimation(0, "walk", true);
            zombie->setVisible(true);
            zombie->runAction(engine::Sequence::create({
                engine::DelayTime::create(spot.deathTime),
                engine::Hide::create(),
                engine::CallFunc::create([this, self, at] {
                    if (!self.expired()) KillNpc(at.x, at.y);
                }),
            }));
        }
    }
}

void MainBuildingWindow::KillNpc(float x, float y) {
    if (!unitLayer_) return;
    // The effect's order of 19 puts it above the horde at 5 and below the strikes and the soldier
    // at SHOW_Z.
    auto death = showSkeleton("skeletons/online_reward/fx_changjing_jsx", 1, {x, y}, 19);
    death->setName("horde_death");
    death->setAnimation(0, "texiao01", false);
    death->runAction(engine::Sequence::create({engine::DelayTime::create(4), engine::RemoveSelf::create()}));
}

// Starts the clock by which the city's own figures vanish. An engaged removedNpc_, even an empty
// one, means that the clock is running; updateNPCRemove and AllNPCRemove do nothing without it.
void MainBuildingWindow::removeNPC() {
    npcDisTenths_ = 0;
    removedNpc_ = std::vector<long long>{};
    // A clock left from an earlier show must end first, or two timers would advance the same
    // count.
    stopNpcRemoveTimer();
    std::weak_ptr<engine::Node> self = shared_from_this();
    onlineRewardNpcTimer_ = engine::Director::getInstance().getScheduler().scheduleGlobal(
        [this, self](float) {
            if (!self.expired()) updateNPCRemove();
        },
        NPC_CLOCK_TICK);
}

void MainBuildingWindow::stopNpcRemoveTimer() {
    if (onlineRewardNpcTimer_ < 0) return;
    engine::Director::getInstance().getScheduler().unscheduleGlobal(onlineRewardNpcTimer_);
    onlineRewardNpcTimer_ = -1;
}

void MainBuildingWindow::updateNPCRemove() {
    if (!removedNpc_) return;
    // Counting whole tenths and dividing afterwards keeps rounding errors from piling up over the
    // minute.
    ++npcDisTenths_;
    const double clock = npcDisTenths_ / 10.0;
    if (hasApp()) {
        const BuildingNpcTable& table = *app().tables().buildingNpc;
        for (int64_t id : table.getIDs()) {
            const double at = table.disTime(id);
            // A time of 0 means the figure does not vanish. The comparison is strict, so a time of
            // 2.5 takes effect on the tick at 2.6.
            if (at == 0 || !(at < clock)) continue;
            // Each figure is sent away once per show; without the list disNpc would be called
            // again on each later tick.
            if (std::find(removedNpc_->begin(), removedNpc_->end(), id) != removedNpc_->end()) continue;
            removedNpc_->push_back(id);
            if (buildingNpc_) buildingNpc_->disNpc(id);
        }
    }
    // Reached on tick 601, just past the minute. The figures return, and resetting the list marks
    // the clock as over, so a later AllNPCRemove cannot hide them again with no timer left to
    // bring them back.
    if (npcDisTenths_ > NPC_CLOCK_END_TENTHS) {
        if (buildingNpc_) buildingNpc_->showNPC();
        removedNpc_.reset();
        stopSiegeSound(plane_sound_);
        stopNpcRemoveTimer();
    }
}

// Sends away at once the figures whose time has not come yet. The clock runs on, so they still
// return at the end of the minute; adding them to the list keeps the ticks from repeating the
// call.
void MainBuildingWindow::AllNPCRemove() {
    if (!removedNpc_ || !hasApp()) return;
    const BuildingNpcTable& table = *app().tables().buildingNpc;
    for (int64_t id : table.getIDs()) {
        if (table.disTime(id) == 0) continue;
        if (std::find(removedNpc_->begin(), removedNpc_->end(), id) != removedNpc_->end()) continue;
        removedNpc_->push_back(id);
        if (buildingNpc_) buildingNpc_->disNpc(id);
    }
}

// Breaks the show off. The layer is hidden, not destroyed, so that the next show can reuse it, and
// the horn, music and plane sound are put back by hand.
void MainBuildingWindow::remove_online_reward_layer() {
    if (unitLayer_) unitLayer_->setVisible(false);
    if (laba_) laba_->setAnimation(0, "idle", true);
    if (isGongChengMusic) {
        playMusic("home_bg_music");
        isGongChengMusic = false;
    }
    // A reward that can still be claimed gets its box on the map, which sends the claim without
    // the show.
    if (online_reward_can_click && is_reward_start) addOnlineRewardBtn();
    AllNPCRemove();
    stopSiegeSound(plane_sound_);
}

}  // namespace ozu
