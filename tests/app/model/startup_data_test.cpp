// The token answer's start-up data and the economy against the development server.
#include <gtest/gtest.h>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/script_error.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "devserver/dev_rules.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// Puts a client in front of a development server of its own. SetUp loads the player model but does
// not log in, so a test can change the start-up rows first, or skip the login and dispatch a token
// answer by hand.
class StartUpDataTest : public testing::Test {
protected:
    void SetUp() override {
        client = std::make_unique<ClientServices>(host.url());
        self = client->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    }
    // Runs the full login and returns the token answer, whose detail object holds the start-up
    // answers keyed by message id.
    nlohmann::json login() {
        nlohmann::json token = client->login("dev");
        EXPECT_TRUE(token.is_object());
        return token;
    }
    // Sends a token answer straight to the dispatcher, past the server, so that a test can plant
    // rows with errors or unknown ids.
    void tokenEvent(nlohmann::json answer) {
        Event e(event::TOKEN, std::move(answer));
        client->dispatcher.dispatchEvent(e);
    }

    // Declared first and so destroyed last: the client goes before the server it talks to.
    DevServerHost host;
    std::unique_ptr<ClientServices> client;
    // Borrowed from the client's models; valid while client lives.
    SelfPlayer* self = nullptr;
};

TEST_F(StartUpDataTest, TheTokenAnswerFillsTheRecordHeroesAndMapWithoutFurtherRequests) {
    nlohmann::json token = login();
    EXPECT_EQ(self->playerID, token["player_id"]);
    EXPECT_EQ(self->uid, token["uid"]);
    EXPECT_EQ(self->lev, 30);
    EXPECT_TRUE(self->herosLoaded_);
    ASSERT_TRUE(self->heros_);
    EXPECT_EQ(self->heros_->size(), 5u);
    EXPECT_TRUE(self->worldMapLoaded_);
    EXPECT_EQ(self->normal_campaign_id, 100001);

    std::optional<error> heroes, map;
    self->loadHeros({}, [&](error e) { heroes = e; });
    self->loadWorldMap([&](error e) { map = e; });
    // Nothing is pumped between the calls and these checks, so both callbacks ran inside their
    // calls. Had a request been needed, the optionals would still be empty.
    EXPECT_EQ(heroes, error::OK);
    EXPECT_EQ(map, error::OK);
    EXPECT_EQ(host.server().received(mid::LOAD_HEROS), 0);
    EXPECT_EQ(host.server().received(mid::LOAD_WORLD_MAP), 0);
    EXPECT_EQ(host.server().received(mid::LOAD_PLAYER_INFO), 0);

    // The sign-in data came the same way: the fields are filled and a later load asks nothing.
    EXPECT_TRUE(self->signInfoLoaded_);
    EXPECT_EQ(self->isSigned, 0);
    // JSON object keys are strings, hence to_string on the message id.
    EXPECT_EQ(self->signAwards, token["detail"][std::to_string(mid::LOAD_SIGN_INFO)]["awards"]);
    // Without this, two empty lists would satisfy the comparison above.
    EXPECT_FALSE(self->signAwards.empty());
    int signCalls = 0;
    self->loadSignInfo([&] { ++signCalls; });
    EXPECT_EQ(signCalls, 1);
    EXPECT_EQ(client->backend->liveRequests(), 0);
    EXPECT_EQ(host.server().received(mid::LOAD_SIGN_INFO), 0);
}

// The pets, the achievements finished while away (told once) and the zombie counters ride along
// with the login as the store holds them.
TEST_F(StartUpDataTest, PetsOfflineAchievementsAndZombieCountersComeFromTheStore) {
    // The first login serves to learn the player's id, under which the rows below are written.
    // Start-up data travels with the token answer, so a second login is needed to bring them to
    // the client.
    const long long player = login()["player_id"];
    auto& store = host.server().store();
    // Inserted as 502, then 501, while the model is expected to hold 501, 502: the order is not
    // that of insertion.
    for (long long id : {502, 501}) {
        auto st = store.prepare("INSERT INTO achievement_offline(player_id, achieve_id) VALUES(?, ?)");
        st.bind(1, player).bind(2, id);
        st.run();
    }
    auto zombies = store.prepare(
        "UPDATE players SET record = json_set(record, '$._zombie_num', 4, '$._daily_mana_zombie', 2, "
        "'$._zombie_refresh_time', 1767225000) WHERE player_id = ?");
    zombies.bind(1, player);
    zombies.run();

    nlohmann::json token = login();
    const nlohmann::json& detail = token["detail"];
    EXPECT_EQ(detail[std::to_string(mid::PETS_GET)], (nlohmann::json{{"pets", nlohmann::json::array()}}));
    EXPECT_TRUE(self->collectedPets.empty());
    // The row was answered, but with an empty list, and the loaded flag stays down.
    EXPECT_FALSE(self->petLoaded_);
    // Not in the city yet: the ids wait for it.
    EXPECT_EQ(self->newAchievementIds, (std::vector<long long>{501, 502}));
    EXPECT_EQ(self->zombie_num, 4);
    EXPECT_EQ(self->daily_mana_zombie, 2);
    // The update above wrote no crystal counter, so this one reads 0.
    EXPECT_EQ(self->daily_crystal_zombie, 0);
    EXPECT_EQ(self->last_refresh_time, 1767225000);

    // The second login used the two ids up. The empty list of this one also clears what the model
    // still held from before.
    nlohmann::json again = login();
    EXPECT_EQ(again["detail"][std::to_string(mid::GET_OFFLINE_INFO)], nlohmann::json::array());
    EXPECT_TRUE(self->newAchievementIds.empty());
}

TEST_F(StartUpDataTest, AThrowingRowCostsThatRowOnlyAndTheOverlayComesDown) {
    // Taken by reference, so the model's own row is changed. It has to happen before the login
    // that runs the rows.
    for (SelfPlayer::StartUpRow& row : self->startUpRows()) {
        if (row.mid == mid::LOAD_HEROS)
            row.action = [](SelfPlayer&, const nlohmann::json&) { throw ScriptError("planted"); };
    }
    login();
    // The overlay is counted, and the count is back at 0 although a row threw in the middle of the
    // run.
    EXPECT_EQ(client->ui.loading, 0);
    EXPECT_FALSE(self->heros_);
    // The rows before and after it ran.
    EXPECT_EQ(self->lev, 30);
    EXPECT_TRUE(self->worldMapLoaded_);
    EXPECT_EQ(self->normal_campaign_id, 100001);
}

TEST_F(StartUpDataTest, RowsWithAnErrorOrWithoutAnAnswerFillNothing) {
    // Rows 49 and 112 hold usable data beside an error key, and that data is not taken. Rows 17
    // and 115 have no error key and are applied, so a bad row does not stop a later one.
    nlohmann::json detail = {
        {"17", {{"player_id", 5}, {"lev", 3}}},
        {"49", {{"heros", {{{"partner_id", 1}}}}, {"error_msg", ""}}},
        {"112", {{"normal", nlohmann::json::array()}, {"error_code", 20002}}},
        {std::to_string(mid::WORLD_BOSS), {{"error_msg", "boss asleep"}}},
        {"115", {{"trial_info", {{"trials", {{{"id", 2}}}}}}}},
        {"99999", {{"anything", 1}}},
    };
    tokenEvent({{"uid", 77}, {"detail", detail}});
    EXPECT_EQ(self->uid, 77);
    EXPECT_EQ(self->lev, 3);
    EXPECT_FALSE(self->herosLoaded_);
    EXPECT_FALSE(self->worldMapLoaded_);
    EXPECT_EQ(self->trialInfos_.count(2), 1u);
    // existing looks a model up without making it; load would create the very model whose absence
    // is checked.
    EXPECT_EQ(client->models->existing(ModelType::WORLD_BOSS), nullptr);
    // Answers under ids no row names make no model either.
    tokenEvent({{"detail", {{"99999", nlohmann::json::object()}}}});
    EXPECT_EQ(client->models->existing(ModelType::MISSION), nullptr);
    // A token answer without start-up data changes nothing but the user id.
    tokenEvent({{"uid", 78}});
    EXPECT_EQ(self->uid, 78);
    EXPECT_EQ(self->lev, 3);
}

TEST_F(StartUpDataTest, BuyingSkillPointsLowersCrystalsThroughTheEconomyBlock) {
    login();
    long long crystals = self->crystal;
    long long cap = self->getSkillPointLimit();
    // The purchase fills the points up to the cap and is refused when they are already there, so
    // the test must start below it.
    ASSERT_LT(self->skillPoint, cap);
    int bought = 0;
    self->buySkillPoint([&] { ++bought; });
    ASSERT_TRUE(client->pumpUntil([&] { return bought == 1; }));
    // The first purchase of the day costs the first refresh_cost row's price.
    EXPECT_EQ(self->crystal, crystals - 10);
    EXPECT_EQ(self->skillPoint, cap);
    EXPECT_EQ(self->buySkillTimes, 1);

    // Full already: the server refuses, and nothing changes.
    self->buySkillPoint([&] { ++bought; });
    // A refused purchase does not run the callback, so bought cannot signal the end. The wait is
    // for the request to finish and the toast to appear.
    ASSERT_TRUE(client->pumpUntil(
        [&] { return client->backend->liveRequests() == 0 && !client->ui.toasts.empty(); }));
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(self->crystal, crystals - 10);
    EXPECT_EQ(self->buySkillTimes, 1);
}

TEST_F(StartUpDataTest, TheDailyResetComesWithTheFirstAnswerOfTheNewDay) {
    login();
    int bought = 0;
    self->buySkillPoint([&] { ++bought; });
    ASSERT_TRUE(client->pumpUntil([&] { return bought == 1; }));
    ASSERT_EQ(self->buySkillTimes, 1);
    // Raised by hand, so that finding it down at the end can be put down to the reset.
    self->worldMapLoaded_ = true;

    // Past 05:00 at UTC+8 of the next day.
    long long now = host.clock().now();
    // The day number comes from the server's own rule. Stepping an hour at a time until it changes
    // lands within the first hour of the new day, whatever hour the login fell in.
    long long today = dev::DevRules::dayOf(now);
    while (dev::DevRules::dayOf(host.clock().now()) == today) host.clock().advance(3600);
    std::optional<error> loaded;
    // A request that has nothing to do with skill points or the map: the reset arrives with its
    // answer, and the purchase count falls from 1 to 0.
    self->loadTrialInfos([&](error e) { loaded = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(self->buySkillTimes, 0);
    EXPECT_FALSE(self->worldMapLoaded_);
}

}  // namespace
}  // namespace ozu::test
