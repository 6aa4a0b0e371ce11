// The heads-up display: avatar places and bars, the clock, the glows, casting by tap, and the
// buttons the player's level opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/app_context.h"
#include "app/battle/campaign_battle_scene.h"
#include "app/battle/nodes/view_spine.h"
#include "app/battle/nodes/view_window.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/storage/database.h"
#include "app/storage/settings.h"
#include "battle_fixture.h"
#include "engine/layout/layout_loader.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "lib/battle/component/pawn.h"

namespace ozu::test {
namespace {

// Shared ground for the display tests: each battle started here is a real one, and tests that
// write hit points, energy, positions or the frame count by hand first stop it through
// standingScene, so that no logic frame changes the values between the write and the check.
class ViewWindowTest : public DevBattleFixture {
protected:
    // The first campaign battle as no stage: nothing goes to the server.
    std::shared_ptr<WorldAdmin> start(int64_t seed) {
        // The seed is passed on so that a test meets the same battle in each run.
        auto admin = WorldAdmin::create(FIRST_BATTLE, devTeam(), nullptr, nullptr, seed);
        admin->startRun();
        // One frame has to pass before the scene is used. The check is an EXPECT because a gtest
        // ASSERT needs a function that returns void, and this one returns the battle.
        EXPECT_TRUE(driver->frames(1));
        return admin;
    }
    // Stops the battle but not the drawing: bars still ease and the clock still redraws on later
    // frames, while the world's count and the pawns' values stay as the test wrote them.
    void standingScene(WorldAdmin& admin) { admin.stop(); }
    // Needed where one test starts several battles in a row: the exit gets two frames to take
    // effect before the next start.
    void leave(WorldAdmin& admin) {
        admin.exit();
        driver->frames(2);
    }
    ViewWindow& hud(WorldAdmin& admin) { return *dynamic_cast<ViewWindow*>(admin.scene()->window()); }
    // Changes the client's own model only. Call it before start, so that the level is already in
    // place when the window decides which buttons to open.
    void setLevel(long long lev) {
        driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER)->lev = lev;
    }
    Settings& settings() { return *driver->context().db().settings(); }
};

TEST_F(ViewWindowTest, AvatarsStandByTheirPlacesFirstHeroAtTheRightAndBarsShowTheWorld) {
    auto admin = start(1);
    standingScene(*admin);
    ViewWindow& view = hud(*admin);
    const auto& display = admin->world().d.display_pawns;
    ASSERT_EQ(display.size(), 5u);
    // Places run from right to left in steps of 153: 644, 491, 338, 185, 32. Avatars count from 1,
    // hence expected[i - 1].
    const std::vector<float> expected = {644, 491, 338, 185, 32};
    for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(view.avatar(i)->getPositionX(), expected[i - 1]) << i;

    // Nothing is looted yet: both counters show 0, and what loot adds shows on them.
    EXPECT_EQ(driver->labelText("bullet_bg/bullet_num").value_or(""), "0");
    EXPECT_EQ(driver->labelText("bag_bg/bag_num").value_or(""), "0");
    // Amounts add up rather than replace: 120 and then 5 show 125, and the call without a second
    // argument leaves the bag count at 1.
    view.updateItem(120, 1);
    view.updateItem(5);
    EXPECT_EQ(driver->labelText("bullet_bg/bullet_num").value_or(""), "125");
    EXPECT_EQ(driver->labelText("bag_bg/bag_num").value_or(""), "1");

    // display_pawns holds entity ids, while the window's getters take places from 1 to 5. indexOf
    // translates between them and returns 0 for a pawn without an avatar.
    const int first = display[0];
    EXPECT_EQ(view.indexOf(first), 1);
    EXPECT_EQ(view.indexOf(admin->world().c.pawn_entity_2.front()), 0) << "enemies have no avatar";
    // A full energy bar stands for 1000, so 500 shows as 50. Writing the world's value moves
    // nothing by itself; the setter called after it reads the value and updates the bar.
    admin->world().c.mp[first] = 500;
    view.setPawnMPProgress(first);
    admin->world().c.hp[first] = admin->world().d.hp_limit[first] * 0.4;
    view.setPawnHPProgress(first);
    // Both HP checks must come before any frame runs, because the trailing bar eases down to the
    // same 40 over the following frames.
    EXPECT_FLOAT_EQ(view.hpProgress(1)->getPercentage(), 40) << "a falling HP bar jumps";
    EXPECT_GT(view.easeProgress(1)->getPercentage(), 40) << "the trailing bar follows";
    ASSERT_TRUE(driver->frames(30));
    EXPECT_NEAR(view.easeProgress(1)->getPercentage(), 40, 0.01);
    EXPECT_NEAR(view.mpProgress(1)->getPercentage(), 50, 0.01);
}

TEST_F(ViewWindowTest, TheClockCountsDownFromNinetySecondsAndStopsAtZero) {
    // Thirty counts make one second and the remainder is cut to whole seconds: at 45, 90 - 1.5 =
    // 88.5 gives 01:28, and at 2699 the last thirtieth already shows 00:00. Counts past 2700 stay
    // at zero instead of going negative.
    const std::pair<int, const char*> cases[] = {{0, "01:30"},    {29, "01:29"},   {45, "01:28"},
                                                 {1800, "00:30"}, {2699, "00:00"}, {2700, "00:00"},
                                                 {4000, "00:00"}};
    for (const auto& [count, text] : cases) EXPECT_EQ(ViewWindow::timeText(count), text) << count;
}

// The clock follows the world's frame count until the per-frame update is stopped.
TEST_F(ViewWindowTest, TheClockFollowsTheWorldUntilTheTimerStops) {
    auto admin = start(1);
    standingScene(*admin);
    ViewWindow& view = hud(*admin);
    // 300 counts are 10 s, so 80 s remain and the label reads 01:20.
    admin->world().count = 300;
    ASSERT_TRUE(driver->frames(1));
    EXPECT_EQ(view.timeLabel()->getString(), "01:20");
    view.stopTimer();
    EXPECT_FALSE(view.timerRunning());
    // With the timer running this count would show 01:10, so an unchanged 01:20 proves that the
    // update is off.
    admin->world().count = 600;
    ASSERT_TRUE(driver->frames(2));
    EXPECT_EQ(view.timeLabel()->getString(), "01:20") << "a stopped display redraws nothing";
}

TEST_F(ViewWindowTest, AReadyGlowFallsBackToTheLowHpGlowAndADeadHeroHasNone) {
    auto admin = start(1);
    standingScene(*admin);
    ViewWindow& view = hud(*admin);
    auto& world = admin->world();
    const int id = world.d.display_pawns[0];
    // A quarter of the limit counts as low and, further down, full health does not; the exact
    // threshold between them is not pinned here.
    world.c.hp[id] = world.d.hp_limit[id] * 0.25;
    view.setPawnHPProgress(id);
    EXPECT_EQ(view.lighting(1), ViewWindow::LOW_HP);
    view.lighteMPEffect(1);
    EXPECT_EQ(view.lighting(1), ViewWindow::SKILL_READY) << "the ready glow replaces the low-HP glow";
    view.lightHPEffect(1);
    EXPECT_EQ(view.lighting(1), ViewWindow::SKILL_READY) << "and is not replaced by it";
    // Hit points are still at a quarter, so removing the ready glow has to bring the low-HP one
    // back rather than leave the avatar dark.
    view.unlighteMPEffect(1);
    EXPECT_EQ(view.lighting(1), ViewWindow::LOW_HP) << "after the cast the low-HP glow is back";

    // Zero is below the low mark too, but a dead hero must not glow, so it needs its own case.
    world.c.hp[id] = 0;
    view.setPawnHPProgress(id);
    EXPECT_EQ(view.lighting(1), ViewWindow::NONE);
    world.c.hp[id] = world.d.hp_limit[id];
    view.setPawnHPProgress(id);
    EXPECT_EQ(view.lighting(1), ViewWindow::NONE);
}

TEST_F(ViewWindowTest, ATapOnAReadyHerosAvatarCastsItsBigSkill) {
    auto admin = start(1);
    auto& world = admin->world();
    ViewWindow& view = hud(*admin);
    int ready = 0;
    // Runs until some hero can cast, at most 200 frames. Zero means none found yet, and the loop
    // also gives up when the battle ends.
    for (int frame = 0; frame < 200 && !ready && !admin->ended(); ++frame) {
        ASSERT_TRUE(driver->frames(1));
        for (int id : world.d.display_pawns) {
            const auto& p = world.c.pawn_entity[id];
            // A circle type other than 0 means the skill is aimed by dragging, so a plain tap
            // would not cast it; such heroes and empty slots are skipped.
            if (!p || p->getCircleType() != 0) continue;
            // Refilled on each frame, so energy is never what holds the skill back;
            // canInputMpSkill still has to agree.
            world.c.mp[id] = 1000;
            if (p->canInputMpSkill()) ready = id;
        }
    }
    ASSERT_NE(ready, 0) << "no hero's big skill became ready";
    // Freezes the hero in its ready state; otherwise the battle would go on during the frames that
    // the flare needs below.
    admin->stop();
    view.setPawnMPProgress(ready);
    EXPECT_EQ(view.lighting(view.indexOf(ready)), ViewWindow::SKILL_READY);
    // Once the flare has played, the ready glow's gold line runs along the portrait's edge.
    ASSERT_TRUE(driver->frames(20));
    auto bg = engine::findNodeByName(view.avatar(view.indexOf(ready)), "avatar_bg");
    ASSERT_TRUE(bg);
    // A point in the portrait background's own coordinates, turned into scene coordinates so that
    // it can be looked up in the screenshot.
    const engine::Vec2 edge = bg->convertToWorldSpace({101, 50});
    std::filesystem::path shot;
    ASSERT_TRUE(driver->screenshot("battle_ready_glow", &shot));
    const auto picture = engine::Texture::load(shot.string());
    ASSERT_TRUE(picture);
    // Scene heights count from the bottom and picture rows from the top, so the row is flipped: in
    // a picture 720 high, y = 50 is row 669.
    EXPECT_EQ(picture->pixel(static_cast<int>(edge.x), picture->height() - 1 - static_cast<int>(edge.y)),
              (engine::Rgba{250, 205, 60, 255}));
    // Avatar nodes are named by place, not by entity id. The cast happens within the tap, so it is
    // checked without running a frame.
    ASSERT_TRUE(driver->tap("avatar_" + std::to_string(view.indexOf(ready))));
    EXPECT_FALSE(world.c.pawn_entity[ready]->canInputMpSkill()) << "the skill went off";
    EXPECT_EQ(view.lighting(view.indexOf(ready)), ViewWindow::NONE);
}

TEST_F(ViewWindowTest, ThePlayersLevelOpensTheAutomaticAndSpeedButtons) {
    struct Case {
        long long lev;
        bool autoShown, speedShown;
    };
    // The levels cover neither button, the automatic one alone, and both. Each case needs a new
    // battle, since the level is set before the window is made.
    for (const Case& c : {Case{5, false, false}, Case{8, true, false}, Case{10, true, true}}) {
        setLevel(c.lev);
        auto admin = start(1);
        ViewWindow& view = hud(*admin);
        // Two different things are checked: the window's button handle is empty while the button
        // is closed, but the layout's node exists in each case and is merely hidden.
        EXPECT_EQ(static_cast<bool>(view.autoButton()), c.autoShown) << c.lev;
        EXPECT_EQ(static_cast<bool>(view.speedButton()), c.speedShown) << c.lev;
        auto autoNode = driver->findNode("auto_btn");
        auto speedNode = driver->findNode("speed_btn");
        ASSERT_TRUE(autoNode && speedNode);
        EXPECT_EQ(autoNode->isVisible(), c.autoShown) << c.lev;
        EXPECT_EQ(speedNode->isVisible(), c.speedShown) << c.lev;
        // Without the speed button the automatic one stands halfway towards its place (44 and 120).
        EXPECT_FLOAT_EQ(autoNode->getPositionY(), c.autoShown && !c.speedShown ? 82 : 44) << c.lev;
        leave(*admin);
    }
}

TEST_F(ViewWindowTest, TheStoredSpeedStartsTheBattleAndATapStoresTheOther) {
    // High enough for the speed button to exist; the stored speed must also be set before the
    // start that reads it.
    setLevel(30);
    settings().setBattleSpeed(1.5);
    auto admin = start(1);
    ViewWindow& view = hud(*admin);
    EXPECT_DOUBLE_EQ(admin->gameSpeed(), 1.5);
    EXPECT_TRUE(view.speedButton()->isBright());
    ASSERT_TRUE(driver->tap("speed_btn"));
    // A tap changes the running battle and the stored setting together, and the button is bright
    // only at 1.5.
    EXPECT_DOUBLE_EQ(admin->gameSpeed(), 1);
    EXPECT_DOUBLE_EQ(settings().getBattleSpeed(), 1);
    EXPECT_FALSE(view.speedButton()->isBright());
    // A second tap within 0.1 s only shows the speed again.
    ASSERT_TRUE(driver->tap("speed_btn"));
    EXPECT_DOUBLE_EQ(admin->gameSpeed(), 1);
    // Lets the 0.1 s pass, so the next tap counts as a real switch again.
    ASSERT_TRUE(driver->frames(4));
    ASSERT_TRUE(driver->tap("speed_btn"));
    EXPECT_DOUBLE_EQ(admin->gameSpeed(), 1.5);
}

TEST_F(ViewWindowTest, SwitchingAutomaticOnWhileTheNextWaveButtonShowsStartsTheRunOff) {
    setLevel(30);
    // Automatic play must start switched off, as the tap below toggles it on.
    settings().setAutoBattle(false);
    auto admin = start(1);
    auto& scene = static_cast<CampaignBattleScene&>(*admin->scene());
    // The end reached here is that of the first wave, not of the whole battle, which is why the
    // next-wave button appears.
    ASSERT_TRUE(runToEnd(*admin));
    ASSERT_TRUE(driver->waitUntilShown("next_wave", 5));
    EXPECT_FALSE(scene.nextMoving);
    ASSERT_TRUE(driver->tap("auto_btn"));
    EXPECT_EQ(admin->world().auto_mp, 1);
    EXPECT_EQ(settings().getAutoBattle(), 1);
    EXPECT_TRUE(scene.nextMoving) << "the heroes run off at once";
    EXPECT_FALSE(scene.nextbtn());
    // The run to the next wave takes time, so the wave number and its label are read only after
    // these frames.
    ASSERT_TRUE(driver->frames(91));
    EXPECT_EQ(static_cast<battle::model_admin_normal&>(admin->world()).now_wave(), 2);
    EXPECT_EQ(driver->labelText("wave_text").value_or(""), "2 / 3");
}

// The aiming reach is the circle size times 128, with vertical distances counted double; a
// single-target aim takes only the first enemy within reach in the world's order.
TEST_F(ViewWindowTest, TheAimingHitTestMeasuresTheReachAndTakesOneEnemyForASingleTarget) {
    auto admin = start(1);
    standingScene(*admin);
    ViewWindow& view = hud(*admin);
    auto& world = admin->world();
    ASSERT_GE(world.c.alive_pawn_2.size(), 2u);
    const int caster = world.d.display_pawns[0];
    const int first = world.c.alive_pawn_2[0], second = world.c.alive_pawn_2[1];
    const float x = 600, y = 300;
    world.c.pos_x[first] = x + 100, world.c.pos_y[first] = y + 50;    // 100 + 2 * 50 = 200
    world.c.pos_x[second] = x + 100, world.c.pos_y[second] = y + 40;  // 100 + 2 * 40 = 180
    // Any further enemies go 4400 to the right of the aim, so only the two placed above can be
    // hit.
    for (std::size_t k = 2; k < world.c.alive_pawn_2.size(); ++k)
        world.c.pos_x[world.c.alive_pawn_2[k]] = 5000;
    // The reach is 1.5 * 128 = 192: the first enemy at 200 is outside and the second at 180
    // inside, although up to two targets are allowed.
    EXPECT_TRUE(view.isCircleHit(0, x, y, caster, 1.5, 2));
    EXPECT_EQ(world.c.pawn_entity[caster]->circle_target, std::vector<int>{second}) << "reach 192";

    // Now at distance 100, the first enemy is within reach along with the second, so the limit of
    // one has to choose between them.
    world.c.pos_y[first] = y;
    EXPECT_TRUE(view.isCircleHit(0, x, y, caster, 1.5, 1));
    EXPECT_EQ(world.c.pawn_entity[caster]->circle_target, std::vector<int>{first}) << "one target, the first";
    // Moved 1000 to the left, the aim is over 1000 away from both. A miss also empties the
    // caster's target list, so no earlier hit is left in it.
    EXPECT_FALSE(view.isCircleHit(0, x - 1000, y, caster, 1.5, 2));
    EXPECT_TRUE(world.c.pawn_entity[caster]->circle_target.empty());
    view.clearCircleHit();
}

// Aiming as the player does it, through the engine's touches: down on a ready avatar whose big skill
// is aimed, a drag across the field, then up (the skill goes off with the enemies under the circle,
// or its own targets where none were) or a cancel (nothing goes off and the battle runs undimmed).
TEST_F(ViewWindowTest, AnAimedSkillDraggedOntoTheFieldIsCastWhereItIsReleased) {
    auto admin = start(1);
    auto& world = admin->world();
    auto& scene = *admin->scene();
    ViewWindow& view = hud(*admin);
    int caster = 0;
    for (int id : world.d.display_pawns)
        if (const auto& p = world.c.pawn_entity[id]; p && p->getCircleType() != 0) caster = id;
    ASSERT_NE(caster, 0) << "a hero of the team aims its big skill";
    battle::pawn& pawn = *world.c.pawn_entity[caster];
    // Tests before advancing, so a hero that is ready already costs no frame. It fails after 600
    // frames, at the battle's end or when the driver cannot go on.
    auto ready = [&]() -> testing::AssertionResult {
        for (int frame = 0; frame < 600 && !admin->ended(); ++frame) {
            world.c.mp[caster] = 1000;
            if (pawn.canInputMpSkill()) return testing::AssertionSuccess();
            if (!driver->frames(1)) break;
        }
        return testing::AssertionFailure() << "the aimed skill never became ready";
    };
    auto& touches = driver->session().director().getTouchDispatcher();
    const engine::Vec2 from = view.avatar(view.indexOf(caster))->convertToWorldSpace({55, 68});
    // Down on the avatar, then a drag to the point in ten frames.
    auto aimAt = [&](engine::Vec2 to) {
        touches.touchBegan(1, from);
        for (int i = 1; i <= 10; ++i) {
            driver->frames(1);
            touches.touchMoved(1, from + (to - from) * (static_cast<float>(i) / 10));
        }
    };
    const float reach = static_cast<float>(pawn.getCircleSize()) * 128;
    // Works out the expected targets independently of the window. Ids come in the world's order,
    // so the result can be compared with circle_target as a whole list.
    auto underCircle = [&](engine::Vec2 at) {
        std::vector<int> hit;
        for (int id : world.c.alive_pawn_2)
            if (std::fabs(world.c.pos_x[id] - at.x) + 2 * std::fabs(world.c.pos_y[id] - at.y) <= reach)
                hit.push_back(id);
        return hit;
    };

    // A cancelled aim: the battle stood still while aiming, and runs again undimmed with nothing cast.
    ASSERT_TRUE(ready());
    const int enemy = world.c.alive_pawn_2.front();
    const engine::Vec2 onEnemy{static_cast<float>(world.c.pos_x[enemy]),
                               static_cast<float>(world.c.pos_y[enemy])};
    ASSERT_GT(std::fabs(onEnemy.x - from.x), 5);
    // The position read above stays valid through the drag only because the count does not move
    // while aiming.
    const int before = world.count;
    aimAt(onEnemy);
    EXPECT_TRUE(view.aiming());
    EXPECT_EQ(world.count, before) << "the battle stands still while aiming";
    EXPECT_TRUE(scene.meshLayer1()->isVisible());
    auto circle = std::dynamic_pointer_cast<ViewSpine>(driver->findNode("circle_spine"));
    ASSERT_TRUE(circle);
    EXPECT_TRUE(circle->isVisible());
    EXPECT_EQ(circle->getPosition(), onEnemy);
    EXPECT_EQ(circle->getCurrentAnimation(), "texiao02") << "the circle shows a hit";
    ASSERT_TRUE(driver->screenshot("battle_aiming"));
    // A cancel has to undo all that the aim set up: the target list, the dimming layer, the
    // enemy's tint and the circle node.
    touches.touchCancelled(1);
    EXPECT_FALSE(view.aiming());
    EXPECT_TRUE(pawn.canInputMpSkill()) << "a cancel casts nothing";
    EXPECT_TRUE(pawn.circle_target.empty());
    EXPECT_FALSE(scene.meshLayer1()->isVisible());
    EXPECT_EQ(scene.animModel(enemy)->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_FALSE(driver->findNode("circle_spine"));

    // Released on the enemy: cast with the enemies under the circle there.
    ASSERT_TRUE(ready());
    // Read again, because ready() may have run frames in which the enemy walked on.
    const engine::Vec2 target{static_cast<float>(world.c.pos_x[enemy]),
                              static_cast<float>(world.c.pos_y[enemy])};
    aimAt(target);
    touches.touchEnded(1, target);
    EXPECT_FALSE(view.aiming());
    EXPECT_FALSE(pawn.canInputMpSkill()) << "the skill went off";
    // Energy was filled to 1000 by ready(), so a lower value shows that the cast was paid for.
    EXPECT_LT(world.c.mp[caster], 1000);
    EXPECT_EQ(pawn.circle_target, underCircle(target));
    EXPECT_NE(std::find(pawn.circle_target.begin(), pawn.circle_target.end(), enemy),
              pawn.circle_target.end());
    EXPECT_FALSE(driver->findNode("circle_spine"));
    const int after = world.count;
    ASSERT_TRUE(driver->frames(3));
    EXPECT_GT(world.count, after) << "the battle runs again";

    // Released where no enemy stands: still cast, with the skill's own targets.
    ASSERT_TRUE(ready());
    const engine::Vec2 empty{20, 700};
    // Checked rather than assumed, since an enemy within reach of this point would turn the case
    // into a hit.
    ASSERT_TRUE(underCircle(empty).empty());
    aimAt(empty);
    auto missing = std::dynamic_pointer_cast<ViewSpine>(driver->findNode("circle_spine"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->getCurrentAnimation(), "texiao01") << "the circle shows no hit";
    touches.touchEnded(1, empty);
    EXPECT_FALSE(pawn.canInputMpSkill());
    // The empty list together with the spent skill tells this case from a cancel, where the list
    // is empty but the skill is still ready.
    EXPECT_TRUE(pawn.circle_target.empty());
}

}  // namespace
}  // namespace ozu::test
