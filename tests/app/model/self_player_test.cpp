/*
 * Checks how the player model takes in what the server sends: its own record, world map, trials,
 * heroes, formations and push switches. Most tests dispatch an event as if an answer had arrived
 * and then read the model's fields; the fake server is needed where the model itself sends a
 * request. The model must exist before the first event, and most answers count only when they
 * carry the local player's id, so tests begin with a record for player 9. The level climb is
 * tested apart, as a plain function over the shipped player table.
 */
#include "app/model/self_player.h"

#include <gtest/gtest.h>

#include "app/core/enum_value.h"
#include "app/core/enums/function_id.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/model/message_push.h"
#include "app/net/message_ids.h"
#include "app/tables/player_table.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

class SelfPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"));
        // The login scene makes the player model before anything arrives.
        self();
    }
    // Ends the client while the fake server is still there to be talked to.
    void TearDown() override { services.reset(); }

    SelfPlayer& self() { return *services->models->load<SelfPlayer>(ModelType::SELF_PLAYER); }
    // Dispatches a player record the way an answer would. The first one sets whose model this is;
    // later ones for another id are ignored.
    void record(nlohmann::json r) {
        Event e(event::PLAYER_INFO, std::move(r));
        services->dispatcher.dispatchEvent(e);
    }

    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
};

TEST(LevelCatchUpTest, ClimbsByTheTableAndStopsAtTheCapOrTheTablesEnd) {
    const PlayerTable& table = *shippedAppTables().player;
    // An empty result tells the climb that the table has no such level, which is what stops it at
    // the table's end.
    auto totalExp = [&](long long level) -> std::optional<long long> {
        if (!table.hasLevel(level)) return std::nullopt;
        return static_cast<long long>(table.totalExp(level));
    };
    // 40 points pass the thresholds of levels 5 and 6, so the climb ends at 7, while 29 do not
    // pass even the first. The cap is tested after a step and not before, which is why 60 can
    // become 61. Level 150 has no row and is returned unchanged.
    struct Case {
        long long lev, exp, cap, expected;
    } cases[] = {
        {5, 40, 60, 7},
        {5, 40, 0, 6},  // the cap ends the climb after one step
        {5, 29, 60, 5},
        {9, 110, 60, 11},
        {60, 1'000'000, 60, 61},                     // at the cap, one more when the experience allows
        {1, 1'000'000'000'000, 1'000'000'000, 100},  // a huge cap cannot take it past the table
        {100, 1'000'000'000'000, 1'000'000'000, 100},
        {150, 1'000'000'000'000, 1'000'000'000, 150},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelfPlayer::catchUpLevel(c.lev, c.exp, c.cap, totalExp), c.expected)
            << c.lev << " " << c.exp << " " << c.cap;
}

TEST_F(SelfPlayerTest, OpenFunctionsComeFromTheRecordsList) {
    // Before any record arrives there is no list, and every function asked for counts as closed.
    EXPECT_FALSE(self().isFuncOpen(12));
    // The steps run in order on one model, so each starts from what the last one left. Numbers
    // sent as text count, while "x" is dropped and 0 and -3 open nothing.
    struct Step {
        nlohmann::json funcIds;
        std::vector<long long> open;
        std::vector<long long> closed;
    } steps[] = {
        {nlohmann::json::array(), {}, {12, 5}},
        {{"12", 5, "x", 0, -3}, {12, 5}, {0, -3}},
        // An empty list keeps what an earlier record opened; a new one replaces it.
        {nlohmann::json::array(), {12, 5}, {}},
        {{7}, {7}, {12, 5}},
    };
    for (const auto& step : steps) {
        record({{"player_id", 9}, {"func_ids", step.funcIds}});
        for (long long id : step.open) EXPECT_TRUE(self().isFuncOpen(id)) << step.funcIds.dump() << " " << id;
        for (long long id : step.closed)
            EXPECT_FALSE(self().isFuncOpen(id)) << step.funcIds.dump() << " " << id;
    }
}

TEST_F(SelfPlayerTest, NewFunctionsOpenSortTheListAndReloadTheMapForTheEliteCampaign) {
    fake.on(mid::LOAD_WORLD_MAP, [](const auto&) { return FakeGameServer::json({}); });
    record({{"player_id", 9}, {"lev", 12}, {"func_ids", {30, 2}}});
    // Set by hand, so that the reset to false below can be seen.
    self().worldMapLoaded_ = true;
    int locks = 0;
    nlohmann::json opened;
    services->dispatcher.addEventListener(event::REFRESH_MIDDLE_LOCK, [&](Event&) { ++locks; });
    services->dispatcher.addEventListener(event::OPEN_FUNCTION, [&](Event& e) { opened = e.params; });

    // An empty list is no news: the lock event must not be raised.
    self().onNewFuncOpen(nlohmann::json::array());
    EXPECT_EQ(locks, 0);

    nlohmann::json list = {"19", 4, "bad"};
    self().onNewFuncOpen(list);
    EXPECT_EQ(locks, 1);
    // The new ids join 30 and 2 in numeric order, with "19" turned into a number and "bad" left
    // out.
    EXPECT_EQ(self().funcIDs, nlohmann::json({2, 4, 19, 30}));
    // Listeners get the list as the server sent it, with its text and the bad entry, so they have
    // to read the ids with care themselves.
    EXPECT_EQ(opened, nlohmann::json({{"oldLev", 12}, {"newLev", 12}, {"newFuncs", list}}));
    EXPECT_FALSE(self().worldMapLoaded_);
    // Ties the 19 in the list to the elite campaign, the reason the map is marked as not loaded
    // and asked for again.
    ASSERT_EQ(wire(FunctionID::ID_SUPER_CAMPAGIN), 19);
    EXPECT_TRUE(services->pumpUntil([&] { return !fake.requestsFor(mid::LOAD_WORLD_MAP).empty(); }));
}

TEST_F(SelfPlayerTest, TheRecordFillsItsFieldsWithTheirDefaults) {
    // Numbers arrive partly as text, some fields hold unusable values and others are left out, so
    // one record covers reading, conversion and defaults.
    record({{"player_id", "9"},
            {"player_name", "Kim"},
            {"lev", "11"},
            {"exp", 170},
            {"max_lev", 60},
            {"boss_incr_exp", 3},
            {"avatar_id", 0},
            {"avatar_frame_id", 20001},
            {"first_edit_name", "no"},
            {"buff_exp", {{"start_time", 100}, {"duration", 50}}},
            {"preset_teams",
             {{"1", {{"team_str", "11|12|13,21|22"}, {"name_str", "Attack|Guard"}}},
              {"2", {{"team_str", ""}, {"name_str", ""}}}}}});
    SelfPlayer& p = self();
    EXPECT_EQ(p.playerID, 9);
    EXPECT_EQ(p.playerName, "Kim");
    // 170 passes level 11's threshold (162): the record's level catches up by one.
    EXPECT_EQ(p.lev, 12);
    EXPECT_EQ(p.getExpMulti(), 3);
    // An id of 0 is stored as no avatar at all.
    EXPECT_EQ(p.avatarId, std::nullopt);
    EXPECT_EQ(p.avatarFrame, 20001);
    // "no" is not a number, so the default of 1 applies, as it does for the two fields after it,
    // which the record lacks.
    EXPECT_EQ(p.firstEditName, 1);
    EXPECT_EQ(p.showEditNameFlag, 1);
    EXPECT_EQ(p.isComment, 1);
    // The end of the experience buff, not its length: start 100 plus duration 50.
    EXPECT_EQ(p.expTime, 150);
    EXPECT_EQ(p.survivors, 10);
    // Commas part the teams in team_str and bars part the names in name_str, so the first preset
    // gives two teams. Empty texts give a preset without teams, not one empty team.
    ASSERT_EQ(p.saveTeam.size(), 2u);
    ASSERT_EQ(p.saveTeam["1"].size(), 2u);
    EXPECT_EQ(p.saveTeam["1"][0].team_str, "11|12|13");
    EXPECT_EQ(p.saveTeam["1"][0].team_name_str, "Attack");
    EXPECT_EQ(p.saveTeam["1"][1].team_str, "21|22");
    EXPECT_EQ(p.saveTeam["1"][1].team_name_str, "Guard");
    EXPECT_TRUE(p.saveTeam["2"].empty());

    // Another player's record changes nothing.
    record({{"player_id", 10}, {"player_name", "Lee"}, {"lev", 40}});
    EXPECT_EQ(p.playerName, "Kim");
    EXPECT_EQ(p.lev, 12);
    // The same bonus of 3 that counted at level 12 leaves the multiplier at 1 for level 10.
    record({{"player_id", 9}, {"lev", 10}, {"boss_incr_exp", 3}});
    EXPECT_EQ(p.getExpMulti(), 1);
}

TEST_F(SelfPlayerTest, ARecordThatIsARefusalChangesNothing) {
    record({{"player_id", 9}, {"crystal", 500}});
    // The refusal carries a crystal of 0 on purpose: were the fields read before error_code, the
    // 500 would be lost.
    record({{"player_id", 9}, {"crystal", 0}, {"error_code", 20002}, {"error_msg", ""}});
    EXPECT_EQ(self().crystal, 500);
}

TEST_F(SelfPlayerTest, CampaignRecordsFromTheWorldMapAndTheTrials) {
    // Four rows leave two stages: the row with id "x" is dropped, and the second row for 100002
    // replaces the first, giving 2 stars.
    Event map(event::WORLD_MAP,
              {{"normal",
                {{{"campaign_id", "100001"}, {"star", "3"}, {"count", 2}, {"daily_limit", -1}},
                 {{"campaign_id", "x"}, {"star", 1}},
                 {{"campaign_id", 100002}, {"star", 1}},
                 {{"campaign_id", 100002}, {"star", 2}}}},
               {"chapter_info", {{"normal_chapter_id", 1}, {"normal_campaign_id", 100003}}}});
    services->dispatcher.dispatchEvent(map);
    SelfPlayer& p = self();
    ASSERT_TRUE(p.worldMaps_);
    EXPECT_EQ(p.worldMaps_->size(), 2u);
    EXPECT_EQ((*p.worldMaps_)[100001].star, 3);
    EXPECT_EQ((*p.worldMaps_)[100001].dailyLimit, -1);
    EXPECT_EQ((*p.worldMaps_)[100002].star, 2);
    EXPECT_EQ(p.normal_campaign_id, 100003);

    // One answer feeds the trials, the campaign stars, the world bosses and the challenges, and
    // ids sent as text again become numeric keys.
    Event trials(
        event::TRIAL_INFOS,
        {{"trial_info",
          {{"trials", {{{"id", "4"}, {"left_times", 2}, {"is_open", 1}, {"max_times", 3}, {"last_id", 7}}}},
           {"campaigns", {{{"campaign_id", 100001}, {"star", 1}}}}}},
         {"world_boss_info",
          {{"boss_infos", {{"1", {{"boss_id", 5}}}}},
           {"self_info", {{"1", {{"hurt", 9}}}, {"2", {{"hurt", 1}}}}}}},
         {"challenge_info", {{"challenges", {{{"id", 3}, {"is_open", 1}, {"last_id", 8}}}}}}});
    services->dispatcher.dispatchEvent(trials);
    // A stage known from the map keeps its star alone.
    EXPECT_EQ((*p.worldMaps_)[100001].star, 1);
    EXPECT_EQ((*p.worldMaps_)[100001].count, std::nullopt);
    EXPECT_EQ(p.trialInfos_.at(4).lastID, 7);
    EXPECT_EQ(p.challengeInfos_.at(3).lastId, 8);
    // Here the player's own block only adds to bosses that boss_infos names, so index 2 gets no
    // record.
    ASSERT_EQ(p.worldBossInfos_.size(), 1u);
    EXPECT_EQ(p.worldBossInfos_.at(1), nlohmann::json({{"boss_id", 5}, {"hurt", 9}}));
}

TEST_F(SelfPlayerTest, HeroesAndFormationsBelongToTheirPlayer) {
    record({{"player_id", 9}});
    // A hero list tagged with player 10 must leave the heroes unset, not empty, so that they still
    // count as not loaded.
    Event other(event::HEROS, {{"heros", {{{"partner_id", 1}}}}});
    other.userdata = {{"player_id", 10}};
    services->dispatcher.dispatchEvent(other);
    EXPECT_FALSE(self().heros_);

    Event own(event::HEROS, {{"heros", {{{"partner_id", 5}, {"table_id", 10001001}}, {{"partner_id", "7"}}}},
                             {"sort_type", "2"}});
    own.userdata = {{"player_id", 9}};
    services->dispatcher.dispatchEvent(own);
    ASSERT_TRUE(self().heros_);
    EXPECT_EQ(self().sortType, 2);
    // The result keeps the order and length of the ids asked for. Hero 9 is not in the roster and
    // leaves a null pointer in its place, which callers must expect.
    auto heroes = self().getHerosByIDs({5, 9, 7});
    ASSERT_EQ(heroes.size(), 3u);
    EXPECT_EQ(heroes[0]->getHeroID(), 5);
    EXPECT_EQ(heroes[0]->getPlayerID(), 9);
    EXPECT_EQ(heroes[1], nullptr);
    EXPECT_EQ(heroes[2]->getHeroID(), 7);

    // An answer without a list is stored as an empty formation, so the pointer is not null: loaded
    // and empty differs from never loaded.
    Event defence(event::LOAD_BATTLE_FORMATION, nlohmann::json::object());
    defence.userdata = {{"type", wire(FormationType::DEFENSE)}, {"player_id", 9}};
    services->dispatcher.dispatchEvent(defence);
    ASSERT_NE(self().battleFormation(FormationType::DEFENSE), nullptr);
    EXPECT_TRUE(self().battleFormation(FormationType::DEFENSE)->empty());
    EXPECT_FALSE(self().isDefenceHero(5));

    // Cached for the own id; another player's always asks.
    error own_ = error::ERROR;
    self().loadBattleFormation(FormationType::DEFENSE, 1, [&](error e) { own_ = e; });
    // Checked without pumping: a cached formation calls back before loadBattleFormation() returns.
    EXPECT_EQ(own_, error::OK);
    Event theirs(event::LOAD_BATTLE_FORMATION, {{"list", {1, 2}}});
    theirs.userdata = {{"type", wire(FormationType::DEFENSE)}, {"player_id", 10}};
    services->dispatcher.dispatchEvent(theirs);
    // A formation for player 10 has just arrived, yet this must still send a request, since only
    // the local player's formations are answered from the cache.
    self().loadBattleFormation(FormationType::DEFENSE, 1, {}, 10);
    EXPECT_TRUE(services->pumpUntil([&] { return !fake.requestsFor(mid::LOAD_BATTLE_FORMATION).empty(); }));
    EXPECT_EQ(fake.requestsFor(mid::LOAD_BATTLE_FORMATION)[0].payload["player_id"], 10);
}

TEST_F(SelfPlayerTest, PushSwitchesFollowTheRecordAndAFailedSwitchChangesNothing) {
    record({{"player_id", 9}, {"message_pushes", {2, 6, 99}}});
    // A reference to the live table, so the checks after setState() see its current values through
    // it.
    const auto& states = self().getMessagePush().getState();
    EXPECT_EQ(states.at(2), 1);
    EXPECT_EQ(states.at(6), 1);
    // A kind the record lists is kept as on, even 99; the kinds it leaves out, such as 1 and 13,
    // read as 0.
    EXPECT_EQ(states.at(99), 1);
    EXPECT_EQ(states.at(1), 0);
    EXPECT_EQ(states.at(13), 0);

    // Switching a kind off is its own message, refused here. The callback gets ERROR and the
    // switch stays at 1, so the model must not show a change that the server did not take.
    fake.on(mid::MESSAGE_PUSH_REMOVE, [](const auto&) {
        return FakeGameServer::json({{"error_code", 20002}});
    });
    std::optional<error> result;
    self().getMessagePush().setState(2, 0, [&](error e) { result = e; });
    ASSERT_TRUE(services->pumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, error::ERROR);
    EXPECT_EQ(states.at(2), 1);
}

}  // namespace
}  // namespace ozu::test
