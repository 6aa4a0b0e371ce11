// The peak arena model on its own: how it takes an answer, its percentages, swaps, partner-id
// strings, cool-down and the outcome of a challenge's fights.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/arena/models/peak_arena.h"
#include "app/core/event_names.h"
#include "app/model/dev_player_fixture.h"

namespace ozu::test {
namespace {

// Feeds hand-written answers to the model, so each figure under test is known exactly and does not
// depend on what the server has stored.
class PeakModelTest : public DevPlayerTest {
protected:
    PeakArena& peak() { return *client->models->load<PeakArena>(ModelType::PEAK_ARENA); }
    HeroPtr hero(std::size_t k) { return (*self->getHeros())[k]; }
    // Calls the handler directly instead of going through a request, so the model's state can be
    // checked on the next line without settling.
    void take(const nlohmann::json& answer) {
        Event e(event::LOAD_PEAK_ARENA, answer);
        peak().onLoadPeakArena_(e);
    }
    // Builds a full answer with defaults and lays the given fields over self_info only; rank and
    // enemies stay fixed. info({{"left_time", 2}}) still has 1200 points and 3 challenges.
    nlohmann::json info(const nlohmann::json& fields) {
        nlohmann::json i = {{"score", 1200}, {"challenge_times", 3}, {"left_time", 0}, {"buy_times", 1}};
        for (auto it = fields.begin(); it != fields.end(); ++it) i[it.key()] = it.value();
        return {{"self_info", i}, {"rank", 7}, {"enemies", nlohmann::json::array()}};
    }
};

TEST_F(PeakModelTest, AnAnswerFillsTheStateAndThePercentagesAreFloorsOfWinsOverDefences) {
    take(info({{"team1_total_defence", 3},
               {"team1_defence_win_times", 1},
               {"team2_total_defence", 9},
               {"team2_defence_win_times", 7},
               {"team3_total_defence", 3},
               {"team3_defence_win_times", 3},
               {"team1", {{{"table_id", hero(0)->getTableID()}}, {{"table_id", 999999}}}},
               {"team2", {{{"table_id", hero(1)->getTableID()}}}},
               {"daily_first_win", 1}}));
    // 1 of 3 gives 33, 7 of 9 gives 77 and 3 of 3 gives 100. The middle one tells a floor from
    // rounding, as 77.8 would round to 78.
    EXPECT_EQ(peak().getTeams().second, (PeakArena::Percents{33, 77, 100}));
    EXPECT_EQ(peak().point, 1200);
    EXPECT_EQ(peak().getMyRank(), 7);
    EXPECT_EQ(peak().leftTimes, 3);
    EXPECT_EQ(peak().buyTimes, 1);
    EXPECT_EQ(peak().hourlyCoin, 0) << "absent means none";
    EXPECT_TRUE(peak().dailyFirstWin);
    EXPECT_FALSE(peak().firstWinAwarded);
    // A hero the player no longer has leaves no gap to trip on; an absent team is an empty one.
    ASSERT_EQ(peak().getTeam(1).size(), 1u);
    // The answer names heroes by table_id, and the model finds them in the player's own list;
    // 999999 matches nothing there and is left out.
    EXPECT_EQ(peak().getTeam(1)[0], hero(0));
    EXPECT_TRUE(peak().getTeam(3).empty());
    // Teams are numbered from 1 to 3, and a number beyond that gives an empty team.
    EXPECT_TRUE(peak().getTeam(4).empty());

    // No defence fought is 0 %; an answer of opponents only changes nothing else.
    take(info({}));
    // The percentages from the first answer must not survive one that has self_info but leaves the
    // counters out.
    EXPECT_EQ(peak().getTeams().second, (PeakArena::Percents{0, 0, 0}));
    const nlohmann::json enemies = {{{"player_id", 5}, {"player_name", "x"}}};
    // Without self_info the player's own figures have to stay as they were, which the 1200 points
    // and 3 challenges show.
    take({{"matches", enemies}});
    EXPECT_EQ(peak().getMatches(), enemies);
    EXPECT_EQ(peak().point, 1200);
    EXPECT_EQ(peak().leftTimes, 3);
    // A refusal is no state at all.
    take({{"error_code", 20002}, {"matches", nlohmann::json::array()}});
    // The refused answer carried an empty list, so opponents still being here shows that it was
    // not read.
    EXPECT_EQ(peak().getMatches(), enemies);
}

TEST_F(PeakModelTest, ASwapTakesEachPercentageWithItsTeam) {
    take(info({{"team1_total_defence", 10},
               {"team1_defence_win_times", 4},
               {"team2_total_defence", 10},
               {"team2_defence_win_times", 5},
               {"team3_total_defence", 10},
               {"team3_defence_win_times", 6}}));
    // The teams are passed already in their new order. The two numbers, counted from 1, tell the
    // model which percentages to exchange: 40, 50, 60 becomes 60, 50, 40.
    PeakArena::Teams swapped{{{hero(2)}, {hero(1)}, {hero(0)}}};
    peak().setTeams(swapped, 1, 3);
    EXPECT_EQ(peak().getTeams().second, (PeakArena::Percents{60, 50, 40}));
    EXPECT_EQ(peak().getTeam(1)[0], hero(2));
}

TEST_F(PeakModelTest, PartnerIdsJoinEachTeamsHeroesAndNoTeamsGiveNothing) {
    EXPECT_FALSE(PeakArena::generatePartnerIds(nullptr));
    PeakArena::Teams none;
    EXPECT_FALSE(PeakArena::generatePartnerIds(&none));
    // Hero 3 stands in two teams on purpose: the function only joins ids and does not check the
    // line-up. An empty team next to filled ones gives an empty string, whereas three empty teams
    // give no result at all.
    PeakArena::Teams teams{{{hero(0), hero(1), hero(2), hero(3), hero(4)}, {hero(3)}, {}}};
    const auto ids = PeakArena::generatePartnerIds(&teams);
    ASSERT_TRUE(ids);
    std::string five;
    for (std::size_t k = 0; k < 5; ++k) five += (k ? "|" : "") + std::to_string(hero(k)->getHeroID());
    EXPECT_EQ((*ids)[0], five);
    EXPECT_EQ((*ids)[1], std::to_string(hero(3)->getHeroID()));
    EXPECT_EQ((*ids)[2], "");
}

TEST_F(PeakModelTest, TheCoolDownCountsDownOnTheSchedulerAndStopsAtNought) {
    // Minutes are not carried into hours, so 6000 seconds read 100:00, and a negative figure shows
    // as zero.
    for (auto [seconds, text] :
         {std::pair{0LL, "00:00"}, {75LL, "01:15"}, {6000LL, "100:00"}, {-3LL, "00:00"}})
        EXPECT_EQ(PeakArena::coolTimeText(seconds), text) << seconds;
    take(info({{"left_time", 2}}));
    EXPECT_TRUE(peak().coolTimerRunning());
    // Each update passes one second by hand, so the countdown needs no real waiting.
    client->scheduler.update(1.0f);
    EXPECT_EQ(peak().coolTime, 1);
    client->scheduler.update(1.0f);
    EXPECT_EQ(peak().coolTime, 0);
    EXPECT_FALSE(peak().coolTimerRunning());
    // One tick more after the end, to show that the figure does not run below zero.
    client->scheduler.update(1.0f);
    EXPECT_EQ(peak().coolTime, 0);
    // A new answer starts it over from its own figure.
    take(info({{"left_time", 75}}));
    client->scheduler.update(1.0f);
    EXPECT_EQ(peak().getCoolTimeStr(), "01:14");
}

TEST_F(PeakModelTest, TwoWinsOrTwoLossesDecideAChallengeCountedUpToTheFirstMissingFight) {
    // A result of 0 is a loss and any other value here, 1, 2 or 3, a win. The last row has rounds
    // 1 and 3 but no round 2, so counting stops after the first: one win, no outcome, and a next
    // round still due.
    struct Case {
        std::vector<std::pair<int, int>> fights;
        std::optional<int> outcome;
        bool next;
        int wins, losses;
    } cases[] = {
        {{{1, 1}, {2, 1}}, 1, false, 2, 0},           {{{1, 0}, {2, 0}}, 0, false, 0, 2},
        {{{1, 1}, {2, 0}}, std::nullopt, true, 1, 1}, {{{1, 0}, {2, 1}, {3, 1}}, 1, false, 2, 1},
        {{{1, 2}, {2, 3}}, 1, false, 2, 0},           {{{1, 1}, {3, 1}}, std::nullopt, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.fights));
        // All cases share one model, so both the fights and the total result have to be emptied,
        // or an earlier case would leak into this one.
        peak().clear();
        peak().clearTotalResult();
        bool next = true;
        // Keeps only the return value of the last call, which must agree with isHasNextRound
        // afterwards.
        for (auto [round, result] : c.fights) next = peak().setBattleResult(round, result);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(peak().isHasNextRound(), c.next);
        EXPECT_EQ(peak().getTotalResult(), c.outcome);
        EXPECT_EQ(peak().getWinScore(), c.wins);
        EXPECT_EQ(peak().getLoseScore(), c.losses);
    }
}

}  // namespace
}  // namespace ozu::test
