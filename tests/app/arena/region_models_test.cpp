// The cross-region arena's and the playoffs' own rules against a fake server: the rank percent,
// the exchange awards, the fans a support moves, the match list of one player, the eight groups
// and the fight's battle count.
#include <gtest/gtest.h>

#include "../model/side_mode_fixture.h"
#include "app/arena/models/playoffs.h"
#include "app/arena/models/region_arena.h"

namespace ozu::test {
namespace {

// Checks the two models through the requests they send and the answers they take, without any
// window. Each test plants model fields directly or sets a reply or a refusal on the fake server,
// calls the model, then pumps so that the callback has run before the fields are read. The fixture
// gives the player a fixed id, since joining the playoffs and being the challenger are judged
// against it.
constexpr long long ME = 7;

class RegionModelsTest : public SideModeTest {
protected:
    void SetUp() override {
        SideModeTest::SetUp();
        // The id is written after the base set-up because it needs the services to exist.
        services->models->load<SelfPlayer>(ModelType::SELF_PLAYER)->playerID = ME;
    }
    RegionArena& arena() { return model<RegionArena>(ModelType::REGION_ARENA); }
    Playoffs& playoffs() { return model<Playoffs>(ModelType::PLAYOFFS); }
    // Gives -1 both for a player without a record and for a record without fans, so a missing
    // entry cannot pass for a count of zero.
    static long long fans(const Playoffs& p, long long id) {
        return p.players_info.value(std::to_string(id), nlohmann::json::object()).value("fans", -1LL);
    }
};

TEST_F(RegionModelsTest, TheRankPercentIsRaisedToAWholeNumberAndAnEmptyLadderGivesAHundred) {
    // The expected values are ceilings: 3 of 200 is 1.5 and gives 2, 1 of 3 is 33.3 and gives 34,
    // while 2 of 4 is exactly 50 and stays there. A total of 0 or -1 skips the division and gives
    // 100.
    struct Case {
        long long rank, total, percent;
    } cases[] = {{3, 0, 100}, {3, -1, 100}, {3, 200, 2}, {1, 3, 34}, {2, 4, 50}, {200, 200, 100}};
    for (const Case& c : cases) {
        arena().myRank = c.rank;
        arena().total = c.total;
        EXPECT_EQ(arena().getRankPercent(), c.percent) << c.rank << "/" << c.total;
    }
}

TEST_F(RegionModelsTest, AnExchangeAwardReplacesItsEntryOrIsAppendedAndCountsItsType) {
    RegionArena& a = arena();
    a.awards = {{{"table_id", 5}, {"num", 1}}, {{"table_id", 6}, {"num", 1}}};
    int calls = 0;
    // The reply is set before the request and pumped afterwards, so each call is complete,
    // callback included, when the lambda returns.
    auto exchange = [&](long long type, nlohmann::json award) {
        reply(mid::GET_EXCHANGE_AWARD, {{"award", std::move(award)}});
        a.getExchangeAwards({{"exchange_type", type}}, [&](error, const nlohmann::json&) { ++calls; });
        pump();
    };
    exchange(2, {{"table_id", 5}, {"num", 2}});
    EXPECT_EQ(a.awards, (nlohmann::json{{{"table_id", 5}, {"num", 2}}, {{"table_id", 6}, {"num", 1}}}));
    exchange(2, {{"table_id", 8}, {"num", 1}});
    ASSERT_EQ(a.awards.size(), 3u);
    EXPECT_EQ(a.awards[2], (nlohmann::json{{"table_id", 8}, {"num", 1}}));
    // The id comes as the text "6" while the entry holds the number 6. They must still match: the
    // size stays 3 and the second entry's number becomes 4.
    exchange(3, {{"table_id", "6"}, {"num", 4}});
    EXPECT_EQ(a.awards.size(), 3u);
    EXPECT_EQ(a.awards[1].value("num", 0), 4);
    // A type counts at the index one below it: two exchanges of type 2 and one of type 3 give 0,
    // 2, 1.
    EXPECT_EQ(a.exchangeTimes, (std::array<long long, 3>{0, 2, 1}));
    // A type outside 1 to 3 counts nowhere; a refusal changes nothing but still calls back.
    exchange(4, {{"table_id", 9}});
    EXPECT_EQ(a.exchangeTimes, (std::array<long long, 3>{0, 2, 1}));
    // A copy, because a is a reference to the live model. It is taken after the type 4 exchange,
    // so only the refusal is compared.
    const nlohmann::json before = a.awards;
    refuse(mid::GET_EXCHANGE_AWARD);
    a.getExchangeAwards({{"exchange_type", 1}}, [&](error, const nlohmann::json&) { ++calls; });
    pump();
    EXPECT_EQ(a.awards, before);
    EXPECT_EQ(a.exchangeTimes, (std::array<long long, 3>{0, 2, 1}));
    // Four answered exchanges and the refused one make five.
    EXPECT_EQ(calls, 5);
}

TEST_F(RegionModelsTest, ASupportMovesOneFanFromThePlayerSupportedBeforeToTheNewOne) {
    Playoffs& p = playoffs();
    p.players_info = {{"11", {{"fans", 5}}}, {"12", {{"fans", 3}}}};
    // A support_player of 0 stands for nobody, so the first support has no one to take a fan from.
    p.support_info = {{"support_player", 0}};
    // The empty braces pass an empty callback, which is a case of its own below and not just a
    // shorter call.
    auto support = [&](long long who, bool withCallback) {
        reply(mid::PLAYOFFS_SUPPORT, {{"support_player", who}});
        if (withCallback)
            p.support({{"player_id", who}}, [](error, const nlohmann::json&) {});
        else
            p.support({{"player_id", who}}, {});
        pump();
    };
    // Nobody supported before: only the new one gains.
    support(12, true);
    EXPECT_EQ(fans(p, 11), 5);
    EXPECT_EQ(fans(p, 12), 4);
    EXPECT_EQ(p.support_info.value("support_player", 0), 12);
    support(11, true);
    // The fan moves: 11 goes from 5 to 6 and 12 falls back from 4 to 3.
    EXPECT_EQ(fans(p, 11), 6);
    EXPECT_EQ(fans(p, 12), 3);
    // A player without a record yet gets one with the fan.
    support(13, true);
    EXPECT_EQ(fans(p, 11), 5);
    EXPECT_EQ(fans(p, 13), 1);
    // Without a callback the support is sent and nothing kept; a refusal keeps everything.
    const nlohmann::json before = p.players_info;
    support(12, false);
    // Three supports with a callback and one without were sent. The refused one comes later and is
    // not in this count.
    EXPECT_EQ(sent(mid::PLAYOFFS_SUPPORT), 4u);
    refuse(mid::PLAYOFFS_SUPPORT);
    p.support({{"player_id", 12}}, [](error, const nlohmann::json&) {});
    pump();
    EXPECT_EQ(p.players_info, before);
    EXPECT_EQ(p.support_info.value("support_player", 0), 13);
}

TEST_F(RegionModelsTest, TheMatchListOfOnePlayerHoldsHisFightsInOrderWithTheListsStage) {
    Playoffs& p = playoffs();
    // Player 1 is on side A in the first fight and on side B in the second, so a search of one
    // side alone would lose a fight.
    const nlohmann::json fights = {{{"A_player_id", 1}, {"B_player_id", 2}},
                                   {{"A_player_id", 3}, {"B_player_id", 1}},
                                   {{"A_player_id", 4}, {"B_player_id", 5}}};
    reply(mid::PLAYOFFS_GET_MATCH_LIST, {{"fight_list", fights}, {"playoff_info", {{"stage", 3}}}});
    p.getMatchList([](error, const nlohmann::json&) {});
    pump();
    // An id of 0 and no id at all both mean the whole list, unfiltered.
    EXPECT_EQ(p.matchList(0), p.match_list);
    EXPECT_EQ(p.matchList(), p.match_list);
    EXPECT_EQ(p.matchList(1)["fight_list"], (nlohmann::json{fights[0], fights[1]}));
    // The id may also be text: "5" finds the fight that holds the number 5.
    EXPECT_EQ(p.matchList("5")["fight_list"], (nlohmann::json{fights[2]}));
    // A player without fights still gets a list of the same shape, with an empty array and the
    // stage, not a null.
    const nlohmann::json none = p.matchList(9);
    EXPECT_EQ(none["fight_list"], nlohmann::json::array());
    EXPECT_EQ(none["playoff_info"], (nlohmann::json{{"stage", 3}}));
}

TEST_F(RegionModelsTest, TheSecondStagesFirstThirtyTwoMakeEightGroupsOfFourAndStageOneKeepsThem) {
    Playoffs& p = playoffs();
    // The ids run from first to first + count - 1 and are filed under "2" whatever the stage, so
    // the stage alone makes the difference between the calls.
    auto info = [&](long long stage, long long first, long long count) {
        nlohmann::json ids = nlohmann::json::array();
        for (long long id = first; id < first + count; ++id) ids.push_back(id);
        reply(mid::PLAYOFFS_GET_PLAYOFF_INFO,
              {{"battle_status", {{"2", ids}}}, {"playoff_info", {{"stage", stage}}}});
        p.getBasePlayers([](error, const nlohmann::json&) {});
        pump();
    };
    info(2, 1, 40);
    // The same answer a second time must rebuild the groups. Appending would give sixteen.
    info(2, 1, 40);
    ASSERT_EQ(p.group_info.size(), 8u);
    EXPECT_EQ(p.group_info[0], (std::vector<long long>{1, 2, 3, 4}));
    // Eight groups of four use up 32 ids, so 33 to 40 of the forty stand in no group.
    EXPECT_EQ(p.group_info[7], (std::vector<long long>{29, 30, 31, 32}));
    // The player's id 7 lies within 1 to 40.
    EXPECT_TRUE(p.hasJoin());
    // Stage 1 takes the new lists but leaves the groups.
    info(1, 100, 32);
    // The ids are now 100 to 131, without 7, so the answer follows the new list and not the groups
    // kept from before.
    EXPECT_FALSE(p.hasJoin());
    ASSERT_EQ(p.group_info.size(), 8u);
    EXPECT_EQ(p.group_info[0], (std::vector<long long>{1, 2, 3, 4}));
}

TEST_F(RegionModelsTest, AFightsBattleCountDecidesWhetherABattleHasANext) {
    Playoffs& p = playoffs();
    // The player is put on side B, which is why isSelfChallenger must be false below.
    reply(mid::PLAYOFFS_BATTLE,
          {{"record_info", {{"A_player_id", 20}, {"B_player_id", ME}, {"battle_count", 3}}},
           {"report", {{{"content", "r"}}}}});
    nlohmann::json got;
    p.startBattle(2, 77, [&](const nlohmann::json& answer) { got = answer; });
    pump();
    // A json value starts as null, so an object here shows that the callback ran.
    ASSERT_TRUE(got.is_object());
    const FakeGameServer::Request sentBattle = fake.requestsFor(mid::PLAYOFFS_BATTLE).back();
    // The battle is given as 2 and sent as 1: the request counts from zero.
    EXPECT_EQ(sentBattle.payload.value("index", 0), 1);
    EXPECT_EQ(p.totalRound(), 3);
    EXPECT_FALSE(p.isSelfChallenger());
    // With three battles in the fight, the second has a next and the third has none.
    // getBattleResult repeats what the last setBattleResult found.
    EXPECT_TRUE(p.setBattleResult(2));
    EXPECT_TRUE(p.getBattleResult());
    EXPECT_FALSE(p.setBattleResult(3));
    EXPECT_FALSE(p.getBattleResult());
}

}  // namespace
}  // namespace ozu::test
