// The march model: what a load replaces, what an update merges, and when it asks the server.
#include <gtest/gtest.h>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/march/models/march.h"
#include "app/model/backpack.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Checks how the march model takes in answers, without a real game server. send() puts an answer
// on the dispatcher as an event, which tests the parsing alone, while the tests of loading let the
// model send requests to the fake server and count them there. Both ways share one ClientServices,
// whose dispatcher, models and backend belong together. loadAnswer() is the common starting state
// that later events change.
class MarchModelTest : public testing::Test {
protected:
    // Also called by hand between table cases: replacing services gives a model that has seen no
    // events. The LOAD_MARCH reply is an empty object, so a request made by a test is answered
    // without changing the march, because an answer with no map_info does not count as a load.
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"));
        services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        fake.on(mid::LOAD_MARCH, [](const auto&) { return FakeGameServer::json(nlohmann::json::object()); });
    }
    March& march() { return *dynamic_cast<March*>(services->models->loadModel(ModelType::MARCH)); }
    // The func_ids list decides whether loadMarchInfo() may ask the server: {1, 2} is refused, {1,
    // 2, 8} is let through.
    void playerInfo(nlohmann::json funcs) {
        Event record(event::PLAYER_INFO, {{"player_id", 9}, {"lev", 40}, {"func_ids", funcs}});
        services->dispatcher.dispatchEvent(record);
    }
    void send(std::string_view name, nlohmann::json answer) {
        // Called for its effect only: the model has to be loaded before the event goes out, or
        // nothing would be there to take it in.
        march();
        Event e(name, std::move(answer));
        services->dispatcher.dispatchEvent(e);
    }
    // Fifteen teams of two heroes. Teams 2 to 15 hold a list, team 1 an object in which hero 30
    // has no hero_id and can be found by its key alone. The player's hero 5 is wounded at hp 40,
    // and the rented hero has hp 7.
    static nlohmann::json loadAnswer() {
        nlohmann::json enemies = nlohmann::json::array();
        for (int s = 1; s <= 15; ++s)
            enemies.push_back(
                {{"name", "t" + std::to_string(s)},
                 {"heroes", {{{"hero_id", 1}, {"health", 0}}, {{"hero_id", 2}, {"health", 0}}}}});
        // Stage 1's team keyed by id, as some answers give it.
        enemies[0]["heroes"] = {{"12", {{"hero_id", "12"}, {"health", 0}}}, {"30", {{"health", 0}}}};
        return {{"map_info", {{"passed_stage", 0}, {"stage_done", 0}, {"resets_left", 2}}},
                {"hero_status",
                 {{"self_list", {{"5", {{"health", 1}, {"hp", 40}, {"mp", 10}}}}},
                  {"rent_list", {{"health", 1}, {"hp", 7}}}}},
                {"enemies", enemies}};
    }

    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
};

TEST_F(MarchModelTest, LoadsReplaceAndUpdatesMerge) {
    // The events are sent in order to a new model, then the stage, the done mark and the rent
    // status are compared.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string_view, nlohmann::json>> events;
        int stage;
        bool done;
        nlohmann::json rent;
    };
    const nlohmann::json rent = {{"health", 1}, {"hp", 7}};
    // Passing stage 15 gives a current stage of 16, one beyond the last, which is how a finished
    // march reads.
    nlohmann::json finished = {{"map_info", {{"passed_stage", 15}, {"stage_done", 0}}}};
    nlohmann::json won = {{"map_info", {{"stage_done", 1}}}};
    // A load answer that lacks only stage_done, to set a load against an update: the load clears
    // the mark, the update keeps it.
    nlohmann::json noDone = loadAnswer();
    noDone["map_info"].erase("stage_done");
    const std::vector<Case> cases = {
        {"before any load", {}, 1, false, nlohmann::json::object()},
        {"after box 15",
         {{event::LOAD_MARCH, loadAnswer()}, {event::MARCH_UPDATE, finished}},
         16,
         false,
         rent},
        {"empty rent list keeps it",
         {{event::LOAD_MARCH, loadAnswer()},
          {event::MARCH_UPDATE, {{"hero_status", {{"rent_list", nlohmann::json::array()}}}}}},
         1,
         false,
         rent},
        {"only a load replaces the rent",
         {{event::LOAD_MARCH, loadAnswer()},
          {event::LOAD_MARCH, {{"map_info", {{"passed_stage", 0}}}, {"hero_status", {{"self_list", {}}}}}}},
         1,
         false,
         nlohmann::json::object()},
        {"update without stage_done keeps it",
         {{event::LOAD_MARCH, loadAnswer()},
          {event::MARCH_UPDATE, won},
          {event::MARCH_UPDATE, {{"map_info", {{"has_fight", 1}}}}}},
         1,
         true,
         rent},
        {"load without stage_done clears it",
         {{event::LOAD_MARCH, loadAnswer()}, {event::MARCH_UPDATE, won}, {event::LOAD_MARCH, noDone}},
         1,
         false,
         rent},
        {"an answer without map_info is no load",
         {{event::LOAD_MARCH, loadAnswer()},
          {event::MARCH_UPDATE, won},
          {event::LOAD_MARCH, {{"error_code", 20002}}}},
         1,
         true,
         rent},
    };
    for (const Case& c : cases) {
        // Without a new model the rent and the done mark of one case would carry over into the
        // next.
        SetUp();
        for (const auto& [name, answer] : c.events) send(name, answer);
        EXPECT_EQ(march().getCurrentStage(), c.stage) << c.what;
        EXPECT_EQ(march().stageDone(), c.done) << c.what;
        EXPECT_EQ(march().getRentStatus(), c.rent) << c.what;
    }
}

TEST_F(MarchModelTest, EnemyStatusFindsTheHeroByItsIdOrItsKey) {
    send(event::LOAD_MARCH, loadAnswer());
    // passed_stage 0 directs the statuses to team 1. Entry "a" is matched by its hero_id 12 in
    // spite of its key, entry "30" by its key because it has no hero_id, and hero 99 is not in the
    // team and must not be added to it.
    send(event::MARCH_UPDATE,
         {{"map_info", {{"passed_stage", 0}}},
          {"enemy_status",
           {{"a", {{"hero_id", "12"}, {"health", 1}, {"hp", 3}, {"mp", 4}, {"is_reborn", 1}}},
            {"30", {{"health", 2}, {"hp", 0}}},
            {"b", {{"hero_id", 99}, {"health", 2}}}}}});
    const nlohmann::json& heroes = march().getEnemy(1)["heroes"];
    EXPECT_EQ(heroes["12"]["health"], 1);
    EXPECT_EQ(heroes["12"]["hp"], 3);
    EXPECT_EQ(heroes["12"]["is_reborn"], 1);
    EXPECT_EQ(heroes["30"]["health"], 2);
    EXPECT_FALSE(heroes.contains("99"));
    // Another stage's team is untouched; a list team is keyed by position from 1.
    EXPECT_EQ(march().getEnemy(2)["heroes"][0]["health"], 0);
    // Here passed_stage 1 selects team 2, and both the team and the statuses are lists. Hero 2 is
    // at index 1, so that entry changes to health 2 while index 0 keeps health 0.
    send(event::MARCH_UPDATE,
         {{"map_info", {{"passed_stage", 1}}}, {"enemy_status", {{{"hero_id", 2}, {"health", 2}}}}});
    EXPECT_EQ(march().getEnemy(2)["heroes"][1]["health"], 2);
    EXPECT_EQ(march().getEnemy(2)["heroes"][0]["health"], 0);
}

TEST_F(MarchModelTest, StatusesReadAsTheScreensNeedThem) {
    send(event::LOAD_MARCH, loadAnswer());
    EXPECT_EQ(march().selfStatusOf(5).hp, 40);
    EXPECT_EQ(march().selfStatusOf(6).health, 0);  // no entry: unhurt
    EXPECT_EQ(march().resetsLeft(), 2);
    struct Bar {
        nlohmann::json status;
        bool dead;
        bool mayStart;
        double hp;
    };
    // With a full hp of 100: health 0 ignores the stored hp and shows 100. Health 1 shows its hp
    // and is dead at 0, yet may still start. Health 2 is dead and may not start, even with hp 50,
    // and the bar still shows those 50.
    for (const Bar& b :
         {Bar{{{"health", 0}, {"hp", 0}}, false, true, 100}, Bar{{{"health", 1}, {"hp", 0}}, true, true, 0},
          Bar{{{"health", 1}, {"hp", 30}}, false, true, 30},
          Bar{{{"health", 2}, {"hp", 50}}, true, false, 50}}) {
        MarchHeroStatus s = MarchHeroStatus::of(b.status);
        EXPECT_EQ(s.isDead(), b.dead) << b.status.dump();
        EXPECT_EQ(s.mayStart(), b.mayStart) << b.status.dump();
        EXPECT_EQ(s.barHp(100), b.hp) << b.status.dump();
    }
}

TEST_F(MarchModelTest, OnlyTheInfoLoadWaitsForTheMarchFunction) {
    playerInfo({1, 2});
    std::optional<error> heard;
    march().loadMarchInfo({}, [&](error err) { heard = err; });
    // Checked without pumping the client: the refusal reaches the callback inside the call itself,
    // and no request is sent.
    ASSERT_TRUE(heard);
    EXPECT_EQ(*heard, error::ERROR);
    EXPECT_TRUE(fake.requestsFor(mid::LOAD_MARCH).empty());
    // loadMarch() has no such condition and asks the server even though the function is still
    // missing from the list.
    march().loadMarch();
    EXPECT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    EXPECT_EQ(fake.requestsFor(mid::LOAD_MARCH).size(), 1u);

    playerInfo({1, 2, 8});
    heard.reset();
    march().loadMarchInfo({}, [&](error err) { heard = err; });
    EXPECT_TRUE(services->pumpUntil([&] { return heard.has_value(); }));
    // The count includes the request made by loadMarch() above, so 2 means that this call sent
    // exactly one.
    EXPECT_EQ(fake.requestsFor(mid::LOAD_MARCH).size(), 2u);
}

TEST_F(MarchModelTest, TheDayTurnReloadsAndASweepCreditsItsAwards) {
    send(event::LOAD_MARCH, loadAnswer());
    // The event carries no data; its whole effect is the one request counted below.
    send(event::UPDATE_MARCH_ONTIME, nlohmann::json::object());
    EXPECT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    EXPECT_EQ(fake.requestsFor(mid::LOAD_MARCH).size(), 1u);

    auto* self = services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    // The backpack has to exist before the sweep, since the awards are credited to it and the
    // count before is read from it.
    send(event::LOAD_BACKPACK, {{"items", nlohmann::json::array()}});
    ASSERT_TRUE(self->getBackpack());
    const long long before = self->getBackpack()->getItemNumByID(50001013);
    // The awards come as a list of lists, and numbers may be text: "3" in the first group and 2 in
    // the second make the 5 expected below. The entry whose is_partner is text and which has no
    // item_num must not upset that sum. passed_stage 6 makes stage 7 the current one.
    send(event::MARCH_ADVANCE, {{"map_info", {{"passed_stage", 6}, {"stage_done", 1}}},
                                {"award",
                                 {{{{"is_partner", false}, {"table_id", "50001013"}, {"item_num", "3"}},
                                   {{"is_partner", "x"}, {"table_id", 1}}},
                                  {{{"is_partner", false}, {"table_id", 50001013}, {"item_num", 2}}}}}});
    EXPECT_EQ(self->getBackpack()->getItemNumByID(50001013), before + 5);
    EXPECT_EQ(march().getCurrentStage(), 7);
    // A sweep leaves the fight's state alone.
    EXPECT_FALSE(march().stageDone());
}

}  // namespace
}  // namespace ozu::test
