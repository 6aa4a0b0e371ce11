// The battle's rules with a number in them, at the number and on either side: the stars a won
// battle gives by heroes lost, and the logic frames one display frame runs at each speed.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "lib/battle/config/consts.h"

namespace ozu::test {
namespace {

using BattleRulesTest = BattleFixture;

TEST_F(BattleRulesTest, StarsFollowTheHeroesLost) {
    struct Case {
        int lost;
        int stars;
    };
    // The first five heroes fight; losing all of them loses the battle.
    const Case cases[] = {{0, 3}, {1, 2}, {2, 1}, {4, 1}, {5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("heroes lost " + std::to_string(c.lost));
        auto admin = start(1);
        BattleScene& scene = standingScene(*admin);
        auto& alive = admin->world().c.alive_pawn_1;
        ASSERT_EQ(alive.size(), 5u);
        for (int i = 0; i < c.lost; ++i) alive.pop_back();
        EXPECT_EQ(scene.star(), c.stars);
        leave(*admin);
    }
}

TEST_F(BattleRulesTest, ACampaignBattleOutOfTimeGivesNoStarsFromItsLastFrameOn) {
    for (const auto& [frames, stars] :
         {std::pair{battle::consts::game_loops - 1, 3}, std::pair{battle::consts::game_loops, 0},
          std::pair{battle::consts::game_loops + 1, 0}}) {
        SCOPED_TRACE("frame " + std::to_string(frames));
        auto admin = start(1);
        BattleScene& scene = standingScene(*admin);
        admin->world().count = frames;
        EXPECT_EQ(scene.star(), stars);
        leave(*admin);
    }
}

TEST_F(BattleRulesTest, EachSpeedRunsItsLogicFramesPerDisplayFrame) {
    struct Case {
        double speed;
        int framesPerFrame;
    };
    const Case cases[] = {{1, 1}, {1.5, 1}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        auto admin = start(1, c.speed);
        const int before = admin->world().count;
        ASSERT_TRUE(driver->frames(10));
        ASSERT_FALSE(admin->ended());
        EXPECT_EQ(admin->world().count - before, 10 * c.framesPerFrame);
        leave(*admin);
    }
}

}  // namespace
}  // namespace ozu::test
