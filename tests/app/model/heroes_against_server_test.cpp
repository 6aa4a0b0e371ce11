// The roster against the development server: a won fight raises the team, locked heroes stay.
#include <gtest/gtest.h>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/model/mission.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "dev_player_fixture.h"

namespace ozu::test {
namespace {

// Plays fights and hero requests against a development server that keeps its own records, then
// compares the client's model with them. A fight takes two messages in order, FIGHT and then
// FIGHT_RESULT, both with the same stage and team. Stage records and experience reach the model
// when the result is dispatched as BATTLE_ENDED, while mission progress is applied from the answer
// itself.
constexpr long long STAGE_1 = 100001;

using HeroesAgainstServerTest = DevPlayerTest;

TEST_F(HeroesAgainstServerTest, AWonFightRaisesTheTeamAndTheStageAsTheServerCounted) {
    std::string team;
    // A team is written as hero ids, each followed by "|".
    for (const HeroPtr& h : *self->getHeros()) team += std::to_string(h->getHeroID()) + "|";
    ASSERT_TRUE(succeeded(error::OK, send(mid::FIGHT, {{"campaign_id", STAGE_1}, {"formation", team}})));
    nlohmann::json result =
        send(mid::FIGHT_RESULT, {{"campaign_id", STAGE_1}, {"star", 3}, {"formation", team}});
    ASSERT_TRUE(succeeded(error::OK, result)) << result.dump();
    // Read between the answer and the dispatch: the raw send has not raised the heroes yet, so
    // this is still the experience from before the fight.
    const long long before = self->getHeros()->front()->getExp();
    client->dispatcher.dispatchEvent(Event(event::BATTLE_ENDED, result));

    ASSERT_TRUE(self->worldMaps_);
    EXPECT_EQ((*self->worldMaps_)[STAGE_1].star, 3);
    EXPECT_EQ((*self->worldMaps_)[STAGE_1].count, 1);
    EXPECT_EQ(self->normal_campaign_id, result["chapter_info"]["normal_campaign_id"]);
    for (const HeroPtr& h : *self->getHeros()) {
        const nlohmann::json server = serverHero(h->getHeroID());
        // The default of -1 makes a field absent from the server's record fail the comparison
        // instead of passing as zero.
        EXPECT_EQ(h->getExp(), server.value("exp", -1LL));
        EXPECT_EQ(h->getLevel(), server.value("lev", -1LL));
        EXPECT_LE(h->getLevel(), self->heroLevelCap());
    }
    EXPECT_GT(self->getHeros()->front()->getExp(), before);
}

TEST_F(HeroesAgainstServerTest, AWonFightMovesItsMissionsInTheSameAnswer) {
    auto* missions = client->models->load<Mission>(ModelType::MISSION);
    constexpr long long NORMAL_FIGHTS = 10002, PASS_STAGE_1 = 20003;
    ASSERT_TRUE(missions->getDailyMission(NORMAL_FIGHTS));
    EXPECT_EQ(missions->getDailyMission(NORMAL_FIGHTS)->count, 0);
    ASSERT_TRUE(missions->getMainMission(PASS_STAGE_1));
    EXPECT_FALSE(missions->getMainMission(PASS_STAGE_1)->isComplete);

    std::string team;
    for (const HeroPtr& h : *self->getHeros()) team += std::to_string(h->getHeroID()) + "|";
    // The lost fight goes first, so the count of 1 checked after the loop can come only from the
    // won one.
    for (int star : {0, 3}) {
        ASSERT_TRUE(succeeded(error::OK, send(mid::FIGHT, {{"campaign_id", STAGE_1}, {"formation", team}})));
        nlohmann::json result =
            send(mid::FIGHT_RESULT, {{"campaign_id", STAGE_1}, {"star", star}, {"formation", team}});
        EXPECT_EQ(result.contains("mission_"), star > 0) << "a lost fight counts for nothing";
    }
    EXPECT_EQ(missions->getDailyMission(NORMAL_FIGHTS)->count, 1);
    EXPECT_TRUE(missions->getMainMission(PASS_STAGE_1)->isComplete);
    // The server agrees: the stage mission can be claimed now, once.
    EXPECT_TRUE(succeeded(error::OK, send(mid::TAKE_MISSION_AWARD, {{"id", PASS_STAGE_1}})));
    // The same request again is refused with 20031, so the award is paid a single time.
    EXPECT_EQ(send(mid::TAKE_MISSION_AWARD, {{"id", PASS_STAGE_1}}).value("error_code", 0), 20031);
}

TEST_F(HeroesAgainstServerTest, ALockedHeroCannotBeDismissed) {
    const long long id = self->getHeros()->back()->getHeroID();
    EXPECT_EQ(wait([&](auto cb) { self->setLockHero({{"partner_id", id}, {"is_lock", 1}}, cb); }), error::OK);
    EXPECT_TRUE(self->getHero(id)->isLock());
    EXPECT_EQ(serverHero(id).value("is_lock", 0), 1);

    // The lock is enforced on a dismissal that would otherwise succeed, as the same call does once
    // the hero is unlocked below. Both sides must still have the hero.
    EXPECT_EQ(wait([&](auto cb) { self->dismissHero({{"partner_id", id}}, cb); }), error::ERROR);
    EXPECT_TRUE(self->getHero(id));
    EXPECT_FALSE(serverHero(id).is_null());

    EXPECT_EQ(wait([&](auto cb) { self->setLockHero({{"partner_id", id}, {"is_lock", 0}}, cb); }), error::OK);
    EXPECT_EQ(wait([&](auto cb) { self->dismissHero({{"partner_id", id}}, cb); }), error::OK);
    EXPECT_FALSE(self->getHero(id));
    // The server has no record left for the id, which matches the client's roster.
    EXPECT_TRUE(serverHero(id).is_null());
    // Not the player's any more: refused.
    EXPECT_EQ(wait([&](auto cb) {
                  self->setLockHero({{"partner_id", id}, {"is_lock", 1}}, cb);
              }),
              error::ERROR);
    // The saved defence team keeps its place empty.
    nlohmann::json defence = send(mid::LOAD_BATTLE_FORMATION, {{"type", 4}, {"num", 1}});
    // The dismissed hero's place is stored as -1, so the team keeps its length and the others keep
    // their positions.
    EXPECT_NE(std::find(defence["list"].begin(), defence["list"].end(), -1), defence["list"].end());
}

}  // namespace
}  // namespace ozu::test
