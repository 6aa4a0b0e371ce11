// The guild model's campaign part against a scripted server: the current chapter and copy, what a
// fight's outcome opens, the reservation countdowns and their lifetime, and that nothing is taken
// from a refusal.
#include <gtest/gtest.h>

#include "app/core/event_names.h"
#include "app/guild/models/self_guild.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Exercises the guild model alone, without windows, against a server whose answers each test
// writes itself. A test registers an answer, calls the model, pumps the client until no request is
// left, and then reads the model's getters. Countdowns are moved on by stepping the scheduler by
// hand, so no test waits for real time. The time below is stamped on the scripted answers as the
// server's clock, which makes the remaining times exact numbers.
constexpr long long NOW = 1767225600;

// The extra fields are merged last and win over the defaults, so passing a percent of 0.3 replaces
// the 0.
nlohmann::json chapter(long long id, long long open, nlohmann::json more = nlohmann::json::object()) {
    nlohmann::json c = {{"chapter_id", id}, {"is_open", open}, {"percent", 0}, {"challenge_times", 0}};
    c.update(more);
    return c;
}

// Carries no id of its own; in the copy list the id is the key, as text.
nlohmann::json copy(long long open, double percent) {
    return {{"is_open", open}, {"percent", percent}};
}

// Holds the scripted server, a client on it and the two models the tests work with. Each test gets
// a fresh set, so no countdown or scripted answer carries over to the next.
class GuildCampaignModelTest : public testing::Test {
protected:
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"));
        self = services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        // This profile lets the guild calls through. The refusal test later sends one with level
        // 20 and without function 15, after which the map load is turned down before anything is
        // sent.
        Event record(event::PLAYER_INFO, {{"player_id", 4242}, {"lev", 45}, {"func_ids", {1, 15}}});
        services->dispatcher.dispatchEvent(record);
        guild = services->models->load<SelfGuild>(ModelType::SELF_GUILD);
        ASSERT_TRUE(guild);
    }
    void answer(int mid, nlohmann::json body) {
        body["server_time"] = NOW;
        // The body is copied into the handler, which answers long after this call has returned.
        // Tests that loop over cases rely on a later call for the same message taking the place of
        // the earlier one.
        fake.on(mid, [body](const auto&) { return FakeGameServer::json(body); });
    }
    void settle() {
        // A failed assertion only leaves this helper, and the calling test goes on with whatever
        // has arrived.
        ASSERT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    }
    error loadMap(nlohmann::json chapters, nlohmann::json copies) {
        answer(mid::LOAD_GUILD_MAP,
               {{"chapter_list", std::move(chapters)}, {"copy_list", std::move(copies)}});
        // Starts as an error, so a callback that never runs is reported as a failure.
        error got = error::ERROR;
        guild->loadGuildMap([&](error err, const nlohmann::json&) { got = err; });
        settle();
        return got;
    }
    // Runs the scheduler for whole seconds of its global timers.
    void seconds(int n) {
        // Steps of one second each let a timer fire once per step, where a single long update
        // would not show each tick.
        for (int i = 0; i < n; ++i) services->scheduler.update(1.0f);
    }

    // Declared before the services so that it is destroyed after them, since members go in reverse
    // order and the client still points at its address.
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    // Both pointers belong to the services' models and must not be used once those are reset.
    SelfPlayer* self = nullptr;
    SelfGuild* guild = nullptr;
};

TEST_F(GuildCampaignModelTest, TheCurrentChapterIsTheHighestOpenElseTheLowest) {
    struct Case {
        nlohmann::json list;
        long long current;
    };
    // The order in the list does not matter: of 9, 8 and 10, all closed, the result is 8 and not
    // the first entry. An empty list gives 0.
    const Case cases[] = {
        {{chapter(7, 1), chapter(8, 1), chapter(9, 0)}, 8},
        {{chapter(9, 0), chapter(8, 0), chapter(10, 0)}, 8},
        {nlohmann::json::array(), 0},
    };
    // One model goes through all the cases, so each load also has to replace what the one before
    // left behind.
    for (const Case& c : cases) {
        answer(mid::LOAD_GUILD_CAMPAIGN_LIST, {{"list", c.list}});
        guild->loadGuildCampaignList();
        settle();
        EXPECT_EQ(guild->teamChapterId(), c.current) << c.list.dump();
        EXPECT_EQ(guild->getGuildChapterList().size(), c.list.size());
    }
    // The list load leaves the current copy to the map load.
    EXPECT_EQ(guild->currentCampaignId(), 0);
}

TEST_F(GuildCampaignModelTest, TheCurrentCopyIsTheFirstOpenOneBelowOne) {
    ASSERT_EQ(
        loadMap({chapter(7, 1)}, {{"700028", copy(1, 1)}, {"700029", copy(1, 0.4)}, {"700030", copy(0, 0)}}),
        error::OK);
    // 700028 is open but already at 1, and 700030 is below 1 but closed, which leaves 700029.
    EXPECT_EQ(guild->currentCampaignId(), 700029);
    EXPECT_FALSE(guild->isCampaignOver(7));
    // Every copy cleared: the chapter's first copy, and the chapter is over.
    ASSERT_EQ(loadMap({chapter(7, 1)}, {{"700028", copy(1, 1)}, {"700029", copy(1, 1)}}), error::OK);
    EXPECT_EQ(guild->currentCampaignId(), 700028);
    EXPECT_TRUE(guild->isCampaignOver(7));
    // A chapter without guild copies ("0" in the table) has no copy 0.
    EXPECT_EQ(guild->getCampaignItemByChapter(3).first, 0);
    // With no copy left to clear, such a chapter counts as over.
    EXPECT_TRUE(guild->isCampaignOver(3));
}

TEST_F(GuildCampaignModelTest, AFightToOneOpensTheNextCopyAndReturnsTheGain) {
    ASSERT_EQ(loadMap({chapter(7, 1)},
                      {{"700029", copy(1, 0.4)}, {"700030", copy(0, 0)}, {"700034", copy(1, 0.5)}}),
              error::OK);
    const nlohmann::json chapters = {chapter(7, 1, {{"percent", 0.3}})};
    // The gain is the copy's new percent less the one held before, 1 - 0.4 = 0.6. The chapter's
    // own 0.3 plays no part in it.
    EXPECT_DOUBLE_EQ(guild->updateChapterList({{"copy_id", 700029}, {"percent", 1}}, chapters), 0.6);
    EXPECT_EQ(guild->getGuildCampaigns()["700030"]["is_open"], 1);
    EXPECT_EQ(guild->currentCampaignId(), 700030);
    // The chapter list passed in replaces the held one as a whole.
    EXPECT_EQ(guild->getGuildCampaignList(), chapters);
    // Short of 1 opens nothing; the chapter's last copy at 1 has no next one to open.
    EXPECT_DOUBLE_EQ(guild->updateChapterList({{"copy_id", 700034}, {"percent", 0.75}}, chapters), 0.25);
    // The call before stored 0.75, so this gain is 1 - 0.75 = 0.25 and not the 0.5 counted from
    // the loaded map.
    EXPECT_DOUBLE_EQ(guild->updateChapterList({{"copy_id", 700034}, {"percent", 1}}, chapters), 0.25);
    EXPECT_FALSE(guild->getGuildCampaigns().contains("700035"));
    // A copy the map lacks counts its gain from 0.
    EXPECT_DOUBLE_EQ(guild->updateChapterList({{"copy_id", 700032}, {"percent", 0.2}}, chapters), 0.2);
}

TEST_F(GuildCampaignModelTest, ACountdownStartsWithinItsStagesLimitOnly) {
    struct Case {
        long long span, stage;
        long long held;
        bool runs;
    };
    // Stage 1 allows up to 60 seconds and stage 2 up to 180, both inclusive; stage 3 gets no
    // countdown even for 30. All cases use the same copy, so a span over the limit also has to
    // clear the countdown left by the case before: after 60, the 61 leaves 0 and no timer.
    for (const Case& c : {Case{60, 1, 60, true}, Case{61, 1, 0, false}, Case{180, 2, 180, true},
                          Case{181, 2, 0, false}, Case{0, 1, 0, false}, Case{30, 3, 0, false}}) {
        guild->setPrepareTime(c.span, 700028, c.stage);
        EXPECT_EQ(guild->getPrepareTime(700028), c.held) << c.span << " in stage " << c.stage;
        EXPECT_EQ(guild->prepareTimer(700028).has_value(), c.runs) << c.span << " in stage " << c.stage;
    }
    // A copy that never had one gives nothing, not 0.
    EXPECT_EQ(guild->getPrepareTime(700031), std::nullopt);
}

TEST_F(GuildCampaignModelTest, ANewCountdownEndsTheOtherAndEachStopsAtZero) {
    guild->setPrepareTime(3, 700028, 1);
    seconds(1);
    EXPECT_EQ(guild->getPrepareTime(700028), 2);
    // The timer's id is kept because the model forgets it once another copy's countdown starts,
    // while the scheduler can still be asked about it.
    const int first = *guild->prepareTimer(700028);
    // Drops the first copy's count at once, but its timer only notices on its next tick, hence the
    // second that passes before the scheduler is asked.
    guild->setPrepareTime(50, 700029, 1);
    EXPECT_EQ(guild->getPrepareTime(700028), std::nullopt);
    seconds(1);
    // The first copy's timer found no count and ended itself.
    EXPECT_FALSE(services->scheduler.isGlobalScheduled(first));
    EXPECT_EQ(guild->getPrepareTime(700029), 49);
    // Starting again for the same copy replaces 49 with 2. Five seconds are more than it needs, so
    // the value has to stop at 0 and not run on to -3.
    guild->setPrepareTime(2, 700029, 1);
    seconds(5);
    EXPECT_EQ(guild->getPrepareTime(700029), 0);
    EXPECT_FALSE(guild->prepareTimer(700029));
    // A clear keeps other copies' counts.
    guild->setPrepareTime(40, 700030, 2);
    // A span of 0 only writes 0 for its own copy, whereas a running countdown would have dropped
    // the one of 700030.
    guild->setPrepareTime(0, 700031, 1);
    EXPECT_EQ(guild->getPrepareTime(700030), 40);
    EXPECT_EQ(guild->getPrepareTime(700031), 0);
}

TEST_F(GuildCampaignModelTest, TheCountdownsEndWithTheModel) {
    guild->setPrepareTime(60, 700028, 1);
    const int timer = *guild->prepareTimer(700028);
    ASSERT_TRUE(services->scheduler.isGlobalScheduled(timer));
    // An account switch drops every model.
    services->models->reset();
    EXPECT_FALSE(services->scheduler.isGlobalScheduled(timer));
    // A timer left behind would now call into a model that is gone, so time is run on to show that
    // nothing does.
    seconds(3);
}

TEST_F(GuildCampaignModelTest, TheReservationsAnswerStartsTheCountdownFromTheServerClock) {
    struct Case {
        long long stage, last, start;
        std::optional<long long> left;
    };
    // Stage 1 ends 60 seconds after the last fight time, so 20 seconds later 40 are left. Stage 2
    // lasts 180, which leaves 80 after 100 seconds and 0, not -1, after 181. Stage 0 holds 0 as
    // well.
    for (const Case& c : {Case{1, NOW - 20, 0, 40}, Case{2, NOW - 100, NOW - 100, 80},
                          Case{2, 0, NOW - 181, 0}, Case{0, 0, 0, 0}}) {
        answer(mid::GUILD_FIGHT_PREPARE, {{"current_fight_player", 9},
                                          {"stage", c.stage},
                                          {"last_fight_time", c.last},
                                          {"start_fight_time", c.start},
                                          {"fight_info", {{"player_name", "mate"}}}});
        // Called without a callback, so the countdown has to come from the model's own handling of
        // the answer.
        guild->getPrepareCount({{"copy_id", 700028}});
        settle();
        EXPECT_EQ(guild->getPrepareTime(700028), c.left) << "stage " << c.stage;
    }
    EXPECT_EQ(fake.requestsFor(mid::GUILD_FIGHT_PREPARE).back().payload.value("copy_id", 0), 700028);
}

TEST_F(GuildCampaignModelTest, OpeningKeepsTheCurrentChapterAndTakesThePoints) {
    answer(mid::LOAD_GUILD_CAMPAIGN_LIST, {{"list", {chapter(7, 1, {{"have_win", 1}}), chapter(8, 0)}}});
    guild->loadGuildCampaignList();
    settle();
    ASSERT_EQ(guild->teamChapterId(), 7);
    answer(mid::OPEN_CHAPTER,
           {{"guild_huoyue", 500}, {"chapter_list", {chapter(7, 1, {{"have_win", 1}}), chapter(8, 1)}}});
    error got = error::ERROR;
    guild->openGuildChapter({{"chapter_id", 8}}, [&](error err, const nlohmann::json&) { got = err; });
    settle();
    EXPECT_EQ(got, error::OK);
    EXPECT_EQ(guild->getGuildHuoyue(), 500);
    // This list is the one from the opening's answer, where index 1 is chapter 8. The lookup by id
    // further down reads a separate map that still holds the first load.
    EXPECT_EQ(guild->getGuildCampaignList()[1]["is_open"], 1);
    // The chapter map and the current chapter wait for the next list or map load.
    EXPECT_EQ(guild->teamChapterId(), 7);
    EXPECT_EQ(guild->guildChapter(8)["is_open"], 0);
}

TEST_F(GuildCampaignModelTest, ARefusalOrAClosedFunctionStoresNothing) {
    // A successful load comes first, so that there is something a refusal could wrongly overwrite.
    ASSERT_EQ(loadMap({chapter(7, 1)}, {{"700028", copy(1, 0.5)}}), error::OK);
    const nlohmann::json refused = {{"error_code", 34014}, {"error_msg", ""}};
    for (int m :
         {mid::LOAD_GUILD_MAP, mid::LOAD_GUILD_CAMPAIGN_LIST, mid::OPEN_CHAPTER, mid::RESET_CHAPTER,
          mid::GUILD_CHAPTER_DAMAGE_RANK, mid::GUILF_ALL_SERVER_DAMAGE_RANK, mid::GUILD_FIGHT_PREPARE})
        answer(m, refused);
    std::vector<error> heard;
    auto note = [&](error err, const nlohmann::json&) { heard.push_back(err); };
    guild->loadGuildMap(note);
    guild->loadGuildCampaignList(note);
    guild->openGuildChapter({{"chapter_id", 8}}, note);
    guild->resetGuildChapter({{"chapter_id", 7}}, note);
    guild->loadChapterDamageRank({{"chapter_id", 7}}, note);
    guild->loadAllDamageRank({{"copy_id", 700028}}, note);
    guild->getPrepareCount({{"copy_id", 700028}}, note);
    settle();
    // Seven calls and seven errors: each callback runs exactly once, even when the server refuses.
    EXPECT_EQ(heard, std::vector<error>(7, error::ERROR));
    EXPECT_EQ(guild->getGuildCampaigns()["700028"]["percent"], 0.5);
    EXPECT_EQ(guild->getGuildCampaignList().size(), 1u);
    // No value at all, rather than 0, shows that a refused reservation made no entry for the copy.
    EXPECT_EQ(guild->getPrepareTime(700028), std::nullopt);
    EXPECT_TRUE(guild->getChapterDamageRankList().empty());

    // Without the guild function the map load answers at once and asks nothing.
    Event low(event::PLAYER_INFO, {{"player_id", 4242}, {"lev", 20}, {"func_ids", {1}}});
    services->dispatcher.dispatchEvent(low);
    const std::size_t asked = fake.requestsFor(mid::LOAD_GUILD_MAP).size();
    // Starts as OK, the opposite of what is expected, so a callback that never runs fails the
    // check.
    error got = error::OK;
    guild->loadGuildMap([&](error err, const nlohmann::json&) { got = err; });
    // Checked before the client is pumped, which proves that the callback ran inside the call
    // itself.
    EXPECT_EQ(got, error::ERROR);
    settle();
    EXPECT_EQ(fake.requestsFor(mid::LOAD_GUILD_MAP).size(), asked);
}

TEST_F(GuildCampaignModelTest, RewardMessagesAreMergedByAwardId) {
    answer(mid::LOAD_GUILD_AWARD_LIST, {{"award_infos", {{{"award_id", 1}, {"num", 3}}, {{"award_id", 2}}}},
                                        {"award_next_time", 99},
                                        {"guild_equip_apply_times", 2}});
    guild->loadGuildRewards({{"chapter_id", 7}});
    settle();
    // Only award 1 is in this answer. Its entry is replaced, with num going from 3 to 2, while
    // award 2 stays from the first load, which keeps the size at 2.
    answer(mid::APPLY_REWARD,
           {{"award_infos", {{{"award_id", 1}, {"num", 2}}}}, {"self_apply_info", {{"a", 1}}}});
    guild->applyReward({{"award_id", 1}});
    settle();
    const nlohmann::json& rewards = guild->getChapterRewardList();
    EXPECT_EQ(rewards.size(), 2u);
    // The award's number has become a text key, so it is looked up as "1" and not by position.
    EXPECT_EQ(rewards["1"]["num"], 2);
    EXPECT_EQ(guild->getNextApplyTime(), 99);
    EXPECT_EQ(guild->guildEquipApplyTimes(), 2);
    EXPECT_EQ(guild->getSelfAppliedInfo()["a"], 1);
    EXPECT_EQ(fake.requestsFor(mid::LOAD_GUILD_AWARD_LIST).back().payload.value("chapter_id", 0), 7);
    answer(mid::GUILD_DISTRIBUTE_RECORD, {{"logs", {{{"player", "x"}}}}});
    guild->loadDistributeRecord();
    settle();
    EXPECT_EQ(guild->getDistriList().size(), 1u);
}

}  // namespace
}  // namespace ozu::test
