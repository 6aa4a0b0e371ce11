// The world admin: one end per battle, repeatable by seed, at every speed; refusals; the counted
// pause; the speeds' frame intervals.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/core/script_error.h"
#include "app/helpers/asset_download.h"
#include "battle_fixture.h"
#include "engine/scene/director.h"

namespace ozu::test {
namespace {

using WorldAdminTest = BattleFixture;

struct Outcome {
    int frames = 0;
    int star = 0;
    int ends = 0;
};

constexpr int64_t SEEDS[] = {1, 2, 7, 20261227};

TEST_F(WorldAdminTest, TheDevTeamWinsTheFirstCampaignBattleOnceAndTheSameWayEachTime) {
    for (int64_t seed : SEEDS) {
        Outcome runs[2];
        for (Outcome& run : runs) {
            auto admin = start(seed);
            ASSERT_TRUE(runToEnd(*admin)) << "seed " << seed;
            // Frames after the end change nothing, nor does a resume (the pause window's): no
            // second end, no second result.
            ASSERT_TRUE(driver->frames(30));
            admin->resume();
            admin->pauseBtnClick();
            admin->pauseBtnResume();
            ASSERT_TRUE(driver->frames(60));
            EXPECT_FALSE(admin->hasLogicLoop());
            run = {admin->world().count, admin->scene()->star(), admin->battleEnds()};
            leave(*admin);
        }
        EXPECT_EQ(runs[0].ends, 1) << "seed " << seed;
        EXPECT_GE(runs[0].star, 1) << "seed " << seed;
        EXPECT_EQ(runs[0].frames, runs[1].frames) << "seed " << seed;
        EXPECT_EQ(runs[0].star, runs[1].star) << "seed " << seed;
    }
}

// At double speed a display frame runs two logic frames; whichever of the two finds the battle
// over, the battle ends once and no logic frame runs after it. Switching to double speed after
// one normal frame shifts which of the two that is.
TEST_F(WorldAdminTest, AtDoubleSpeedTheBattleEndsOnceOnEitherOfTheTwoFrames) {
    std::set<int> parities;
    for (int64_t seed : {int64_t{1}, int64_t{7}}) {
        auto normal = start(seed);
        ASSERT_TRUE(runToEnd(*normal));
        const int frames = normal->world().count;
        leave(*normal);

        for (int offset : {0, 1}) {
            auto fast = start(seed, offset == 0 ? 2 : 1);
            if (offset == 1) {
                ASSERT_TRUE(driver->frames(1));
                ASSERT_EQ(fast->world().count, 1);
                fast->setGameSpeed(2, false);
                fast->switchLogicLoop(1);
            }
            EXPECT_EQ(fast->installedLoop(), 3);
            ASSERT_TRUE(runToEnd(*fast, 1600));
            ASSERT_TRUE(driver->frames(30));
            EXPECT_EQ(fast->world().count, frames) << "seed " << seed << " offset " << offset;
            EXPECT_EQ(fast->battleEnds(), 1) << "seed " << seed << " offset " << offset;
            parities.insert((frames - offset) % 2);
            leave(*fast);
        }
    }
    EXPECT_EQ(parities.size(), 2u);
}

// Skeletons that are still on their way: the push waits for them.
struct HeldSkeletons : AssetDownload {
    using AssetDownload::downloadRes;
    using AssetDownload::preloadCharacters;
    void downloadRes(const std::vector<std::string>&, Finished done) override {
        if (done) done(true);
    }
    void preloadCharacters(const std::vector<long long>& ids, Finished done) override {
        asked = ids;
        held = std::move(done);
    }
    std::vector<long long> asked;
    Finished held;
};

TEST_F(WorldAdminTest, TheSceneIsPushedOnceTheFightersAndTheirSummonsArePresent) {
    auto skeletons = std::make_shared<HeldSkeletons>();
    setAssetDownload(skeletons);
    nlohmann::json team = devTeam();
    team[1]["table_id"] = 10001011;  // summons 95000111 and 95000112
    team[2]["table_id"] = 10001011;
    auto admin = WorldAdmin::create(FIRST_BATTLE, team, nullptr, nullptr, 1);
    admin->startRun();
    ASSERT_TRUE(driver->frames(2));
    auto& director = engine::Director::getInstance();
    EXPECT_NE(director.getRunningScene(), admin->sceneHandle()) << "nothing is pushed before the skeletons";

    const auto& asked = skeletons->asked;
    const auto at = [&](long long id) { return std::find(asked.begin(), asked.end(), id) - asked.begin(); };
    ASSERT_LT(at(10001011), static_cast<long>(asked.size()));
    EXPECT_EQ(at(95000111), at(10001011) + 1) << "a hero's summons follow it";
    EXPECT_EQ(at(95000112), at(10001011) + 2);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 10001011), 1) << "each id once";
    EXPECT_EQ(at(10001001), 0);

    ASSERT_TRUE(skeletons->held);
    skeletons->held(true);
    ASSERT_TRUE(driver->frames(1));
    EXPECT_EQ(director.getRunningScene(), admin->sceneHandle());
    setAssetDownload(nullptr);
}

TEST_F(WorldAdminTest, ABattleWithoutARowDoesNotStart) {
    EXPECT_THROW(WorldAdmin::create(999999, devTeam()), ScriptError);
    EXPECT_EQ(WorldAdmin::running(), nullptr);
    // Nothing was left half made: a real battle starts after it.
    auto admin = start(1);
    EXPECT_EQ(WorldAdmin::running(), admin.get());
}

TEST_F(WorldAdminTest, TwoPausesNeedTwoResumes) {
    auto admin = start(1);
    ASSERT_TRUE(driver->frames(10));
    admin->pauseBtnClick();
    admin->pauseBtnClick();
    const int paused = admin->world().count;
    ASSERT_TRUE(driver->frames(10));
    EXPECT_EQ(admin->world().count, paused);

    admin->pauseBtnResume();
    ASSERT_TRUE(driver->frames(10));
    EXPECT_EQ(admin->world().count, paused) << "one resume of two pauses goes on";
    EXPECT_FALSE(admin->hasLogicLoop());
    EXPECT_FALSE(admin->hasViewHandler());

    admin->pauseBtnResume();
    ASSERT_TRUE(driver->frames(10));
    EXPECT_EQ(admin->world().count, paused + 10);
    EXPECT_EQ(admin->installedLoop(), 1);
}

TEST_F(WorldAdminTest, SpeedSetsTheFrameIntervalAndLeavingSetsItBack) {
    auto& director = engine::Director::getInstance();
    auto admin = start(1);
    admin->setGameSpeed(1.5, false);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 45);
    EXPECT_DOUBLE_EQ(admin->scene()->gameSpeed(), 1.5);
    admin->setGameSpeed(2, false);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 30);
    admin->setGameSpeed(1.5, false);
    leave(*admin);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 30);
    EXPECT_EQ(WorldAdmin::running(), nullptr);
    EXPECT_TRUE(driver->waitForScene("LoadingScene", 5));
}

// A battle started with double speed set runs the doubled loops, big skills included.
TEST_F(WorldAdminTest, DoubleSpeedDoublesBothLoops) {
    auto admin = start(1, 2);
    EXPECT_EQ(admin->installedLoop(), 3);
    admin->switchLogicLoop(2);
    EXPECT_EQ(admin->installedLoop(), 4);
    EXPECT_EQ(admin->currentLoop(), 2);
    admin->switchLogicLoop(1);
    EXPECT_EQ(admin->installedLoop(), 3);
}

TEST_F(WorldAdminTest, ResumeAfterACutInRestartsOnlyTheViewHandler) {
    auto admin = start(1);
    admin->pauseModelAdmin();
    EXPECT_TRUE(admin->inModelAdminPause());
    admin->stop();
    admin->resume();
    EXPECT_FALSE(admin->hasLogicLoop());
    EXPECT_TRUE(admin->hasViewHandler());
    // After a plain stop (a drag-targeted big skill) the loop comes back.
    admin->switchLogicLoop(1);
    admin->stop();
    admin->resume();
    EXPECT_TRUE(admin->hasLogicLoop());
}

// The march fights one wave of heroes on the plain world, which orders the enemy side by reach as it
// does the player's; a march enemy with health 1 enters with its stored hit points.
TEST_F(WorldAdminTest, TheMarchOrdersTheEnemyHeroesByReachAndCarriesTheirWounds) {
    const nlohmann::json team = devTeam();
    nlohmann::json enemies = nlohmann::json::array();
    for (auto it = team.rbegin(); it != team.rend(); ++it) enemies.push_back(*it);
    enemies[0]["hero_status"] = {{"health", 1}, {"hp", 123}, {"mp", 0}, {"is_reborn", 0}};
    auto admin = WorldAdmin::create(30002, team, enemies, nlohmann::json::object(), 1);
    const battle::model_admin& world = admin->world();
    const auto& side = world.c.pawn_entity_2;
    ASSERT_EQ(side.size(), team.size());
    std::vector<double> reach;
    for (int id : side) reach.push_back(world.model_of(id)->skillDistance());
    EXPECT_TRUE(std::is_sorted(reach.begin(), reach.end()));
    EXPECT_FALSE(std::is_sorted(reach.rbegin(), reach.rend())) << "the team must mix its reaches";
    bool wounded = false;
    for (int id : side) wounded = wounded || world.c.hp[id] == 123;
    EXPECT_TRUE(wounded);
    admin->exit();
}

// A prophesy stage fights the row's first monster list in the row's order, placed by the world.
TEST_F(WorldAdminTest, AProphesyStageKeepsTheRowsOrderAndLeavesThePlacesToTheWorld) {
    constexpr int PROPHESY_BATTLE = 26001;
    const nlohmann::json params = {
        {"items", nlohmann::json::array()}, {"campaign_id", 16001}, {"campaign_type", 16}};
    auto admin = WorldAdmin::create(PROPHESY_BATTLE, devTeam(), nullptr, params, 1);
    const battle::model_admin& world = admin->world();
    std::vector<int> ids;
    for (int id : world.c.pawn_entity_2) ids.push_back(world.model_of(id)->getTableID());
    EXPECT_EQ(ids, (std::vector<int>{60016002, 60016003, 60016001})) << "the row's order, not by reach";
    admin->exit();
}

}  // namespace
}  // namespace ozu::test
