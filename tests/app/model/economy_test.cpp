/*
 * Sends economy blocks to the player model as events and checks the fields they leave and the
 * events that follow. A test sets the fields of self, dispatches a block, and can check at once,
 * because the model handles it during the dispatch. The fixture's listeners collect the level-up
 * and VIP events and count the closing ones, and this record grows over a whole test unless it is
 * cleared. The server time is fixed before each test, since energy recovery is measured from it.
 * The recovery and cool-time checks call the model directly, without a block.
 */
#include <gtest/gtest.h>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/model/self_player.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

constexpr long long ECONOMY_NOW = 1767225600;

class EconomyTest : public testing::Test {
protected:
    void SetUp() override {
        self = services.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        services.serverTime->resetServerTime(static_cast<double>(ECONOMY_NOW));
        services.dispatcher.addEventListener(event::PLAYER_LEVEL_UP,
                                             [this](Event& e) { levelUps.push_back(e.params); });
        services.dispatcher.addEventListener(event::VIP_LEVEL_CHANGE,
                                             [this](Event& e) { vipChanges.push_back(e.params); });
        services.dispatcher.addEventListener(event::ECONOMY_AFTER, [this](Event&) { ++afters; });
    }
    // The news goes beside the block, in the event's extra. By default no news key is set at all,
    // which differs from passing an empty object.
    void economy(nlohmann::json block, nlohmann::json news = nullptr) {
        Event e(event::ECONOMY, std::move(block));
        if (!news.is_null()) e.extra["news"] = std::move(news);
        services.dispatcher.dispatchEvent(e);
    }

    ClientServices services{"http://127.0.0.1:9/api"};
    SelfPlayer* self = nullptr;
    std::vector<nlohmann::json> levelUps, vipChanges;
    int afters = 0;
};

// With a period of 300, 1000 seconds hold three whole periods: 50 becomes 53 and the clock moves
// on by 900, to 100 seconds ago. From 58 the same gain would reach 61, so it stops at 60 and the
// clock goes to 0. A missing value counts as 0, so 600 seconds give 2.
TEST_F(EconomyTest, CountersGrowByWholePeriodsUpToTheCap) {
    struct Case {
        std::optional<long long> value, last;
        long long cap;
        std::optional<long long> value2, last2;
    } cases[] = {
        {50, ECONOMY_NOW - 1000, 60, 53, ECONOMY_NOW - 100},  // 100 s of the next period carried over
        {58, ECONOMY_NOW - 1000, 60, 60, 0},                  // the clock stops at the cap
        {70, ECONOMY_NOW - 10, 60, 60, 0},                    // above the cap while a period runs
        {50, ECONOMY_NOW + 5, 60, 50, ECONOMY_NOW + 5},  // a clock corrected backwards takes nothing away
        {50, ECONOMY_NOW - 299, 60, 50, ECONOMY_NOW - 299},
        {50, 0, 60, 50, 0},  // no period runs
        {50, std::nullopt, 60, 50, std::nullopt},
        {std::nullopt, ECONOMY_NOW - 600, 60, 2, ECONOMY_NOW},
    };
    for (const auto& c : cases) {
        // The call changes both arguments in place, so each case works on copies and the failure
        // text can still name the starting values.
        std::optional<long long> value = c.value, last = c.last;
        self->recoverByTime(value, last, 300, c.cap);
        EXPECT_EQ(value, c.value2) << c.value.value_or(-1) << " " << c.last.value_or(-1);
        EXPECT_EQ(last, c.last2) << c.value.value_or(-1) << " " << c.last.value_or(-1);
    }
    // Without a server time or a period, nothing moves.
    std::optional<long long> value = 50, last = ECONOMY_NOW - 1000;
    // A period of 0 has to be turned away before the elapsed time is divided by it.
    self->recoverByTime(value, last, 0, 60);
    EXPECT_EQ(value, 50);
    ClientServices fresh{"http://127.0.0.1:9/api"};
    SelfPlayer* unsynced = fresh.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    // The period is valid this time, so the server time that was never set on these services is
    // the only reason for nothing to move.
    unsynced->recoverByTime(value, last, 300, 60);
    EXPECT_EQ(value, 50);
    EXPECT_EQ(last, ECONOMY_NOW - 1000);
}

TEST_F(EconomyTest, EnergyCoolTimesAndTheirFormat) {
    self->lev = 1;
    self->energy = 58;
    self->lastEnergy = ECONOMY_NOW - 100;
    auto times = self->getNextEnergyCoolTime();
    ASSERT_TRUE(times);
    // 100 of the 300 seconds have passed, so the next point is 200 seconds away. Two points are
    // missing to the cap of 60, so full energy takes 200 + 300 = 500 seconds.
    EXPECT_EQ(times->first, "00:03:20");
    EXPECT_EQ(times->second, "00:08:20");
    EXPECT_EQ(self->getTotalEnergyCoolTime(), 500);
    self->energy = 60;
    self->lastEnergy = 0;
    EXPECT_FALSE(self->getNextEnergyCoolTime());
    EXPECT_EQ(self->getTotalEnergyCoolTime(), 0);

    // Hours do not wrap at 24, so 360000 seconds read 100:00:00. Negative time is rounded down to
    // the hour: -1 is hour -1 plus 59:59.
    for (auto [seconds, text] : std::initializer_list<std::pair<long long, const char*>>{
             {3725, "01:02:05"}, {0, "00:00:00"}, {360000, "100:00:00"}, {59, "00:00:59"}, {-1, "-1:59:59"}})
        EXPECT_EQ(SelfPlayer::coolTimeFormat_(seconds), text) << seconds;
}

// From level 9, 110 experience reaches level 11, but a maxTeamLev of 0 holds it at 10, and 71 is
// not enough for a level. The experience itself is stored in full even when the level is held
// back.
TEST_F(EconomyTest, ExperienceRaisesTheLevelUpToTheCap) {
    struct Case {
        long long maxTeamLev, exp, newLev;
    } cases[] = {{60, 110, 11}, {0, 110, 10}, {60, 71, 9}};
    for (const auto& c : cases) {
        levelUps.clear();
        self->lev = 9;
        self->exp = 0;
        self->maxTeamLev = c.maxTeamLev;
        self->energy = 40;
        // Cleared for each case, so that a record left by an earlier one cannot satisfy the
        // checks.
        self->levupWinSaveDatas.reset();
        economy({{"exp", c.exp}}, {{"funcIDs", {7}}});
        EXPECT_EQ(self->lev, c.newLev);
        EXPECT_EQ(self->exp, c.exp);
        if (c.newLev == 9) {
            EXPECT_TRUE(levelUps.empty());
            EXPECT_FALSE(self->levupWinSaveDatas);
            continue;
        }
        // Two levels gained at once still raise one event, which carries the final level.
        ASSERT_EQ(levelUps.size(), 1u);
        EXPECT_EQ(levelUps[0], nlohmann::json({{"lev", c.newLev}}));
        // No window system here: the record waits for the city, as during a battle.
        ASSERT_TRUE(self->levupWinSaveDatas);
        const nlohmann::json& vals = self->levupWinSaveDatas->vals;
        EXPECT_EQ(vals["oldLev"], 9);
        EXPECT_EQ(vals["newLev"], c.newLev);
        EXPECT_EQ(vals["oldEnergy"], 40);
        // Reaching level 10 grants 12 energy and level 11 another 30. The block brought no energy,
        // so the record starts from the 40 held: 40 + 12 + 30 = 82.
        EXPECT_EQ(vals["newEnergy"], c.newLev == 11 ? 40 + 12 + 30 : 40 + 12);
        EXPECT_EQ(vals["newFuncIDs"], nlohmann::json({7}));
        // The energy field is the server's to change.
        EXPECT_EQ(self->energy, 40);
    }
}

// The server's block already holds the granted energy (and what the same request spent): the window
// shows that amount, and the level before it less the grant.
TEST_F(EconomyTest, ALevelUpWithTheServersEnergyShowsThatEnergy) {
    self->lev = 9;
    self->exp = 0;
    self->maxTeamLev = 60;
    self->energy = 40;
    self->levupWinSaveDatas.reset();
    economy({{"exp", 110}, {"energy", 70}}, nlohmann::json::object());
    ASSERT_EQ(self->lev, 11);
    ASSERT_TRUE(self->levupWinSaveDatas);
    const nlohmann::json& vals = self->levupWinSaveDatas->vals;
    EXPECT_EQ(vals["newEnergy"], 70);
    // The old amount is worked back from the block, 70 - 42 = 28, and not taken from the 40 the
    // field held before.
    EXPECT_EQ(vals["oldEnergy"], 70 - 12 - 30);
    EXPECT_EQ(self->energy, 70);
}

TEST_F(EconomyTest, ChargeRaisesTheVipLevelAndTheBlocksOwnVipWins) {
    self->vip = 2;
    economy({{"charge", 1600}});
    EXPECT_EQ(self->vip, 4);
    // The level-up event serves both kinds of level: here its params carry vip, where a team level
    // carries lev.
    EXPECT_EQ(levelUps, (std::vector<nlohmann::json>{{{"vip", 4}}}));
    EXPECT_EQ(vipChanges, (std::vector<nlohmann::json>{{{"vip", 2}}}));

    self->vip = 15;
    economy({{"charge", 100000000}});
    EXPECT_EQ(self->vip, 15);
    // Still the one event from the first charge: at level 15 even a huge charge raises nothing.
    EXPECT_EQ(levelUps.size(), 1u);

    self->vip = 2;
    // The charge alone would lead to 4, as above, but the block names 3 and that stands.
    economy({{"charge", 1600}, {"vip", 3}});
    EXPECT_EQ(self->vip, 3);
}

TEST_F(EconomyTest, CopiesDailyResetAndTheEnergyClock) {
    self->lev = 1;
    self->mana = 500;
    self->crystal = 9;
    self->energy = 60;
    self->lastEnergy = 0;
    self->buySkillTimes = 3;
    self->worldMapLoaded_ = true;
    // A zero is copied like any other amount and the text "7" is read as a number, while "lots" is
    // no number and leaves the 9 crystals as they were.
    economy({{"mana", 0}, {"energy", 55}, {"skill_point", "7"}, {"crystal", "lots"}});
    EXPECT_EQ(self->mana, 0);
    EXPECT_EQ(self->crystal, 9);
    EXPECT_EQ(self->skillPoint, 7);
    EXPECT_EQ(self->lastEnergy, ECONOMY_NOW);  // below the cap: a period starts
    EXPECT_EQ(afters, 1);

    economy({{"energy", 60}});
    EXPECT_EQ(self->lastEnergy, 0);  // full: the clock stops

    economy({{"daily_updates", 1}});
    EXPECT_FALSE(self->worldMapLoaded_);
    EXPECT_EQ(self->buySkillTimes, 3);  // no counts in the block: they stand
    // The flag alone cleared the world map; the purchase counts change only when the block brings
    // them under updates.
    economy({{"daily_updates", 1}, {"updates", {{"buy_skill_times", 0}, {"buy_energy_times", 0}}}});
    EXPECT_EQ(self->buySkillTimes, 0);

    // An event without a block does nothing at all.
    services.dispatcher.dispatchEvent(Event(event::ECONOMY));
    // Four blocks were sent in this test, one closing event each; the event without a block adds
    // none.
    EXPECT_EQ(afters, 4);
}

}  // namespace
}  // namespace ozu::test
