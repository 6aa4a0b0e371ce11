// The player model against the development server, on a loopback port.
#include <gtest/gtest.h>

#include "app/core/enum_value.h"
#include "app/model/message_push.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/tables/message_table.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// Runs a real client against a development server that each test starts for itself, so requests
// cross a socket and answers come later. Calls are therefore followed by pumpUntil on an optional
// that the callback fills; an empty one means still waiting.
class PlayerAgainstServerTest : public testing::Test {
protected:
    void SetUp() override { connect(); }

    // Builds a new client and logs in. The player model is loaded before the login, because the
    // login's start-up data is meant for a model that already exists. Also used after a server
    // restart.
    void connect() {
        client = std::make_unique<ClientServices>(host.url());
        self = client->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        nlohmann::json token = client->login("dev");
        ASSERT_TRUE(token.is_object());
        playerId = token.value("player_id", 0LL);
        ASSERT_GT(playerId, 0);
    }
    void loadRecord() {
        std::optional<error> result;
        self->load([&](error e, const nlohmann::json&) { result = e; }, playerId);
        ASSERT_TRUE(client->pumpUntil([&] { return result.has_value(); }));
        ASSERT_EQ(*result, error::OK);
    }

    // Declared before the client, and so destroyed after it: the client is gone before its server
    // stops.
    DevServerHost host;
    std::unique_ptr<ClientServices> client;
    // Borrowed from the client's models. A reset of the models or a new client makes it stale, and
    // it must be fetched again.
    SelfPlayer* self = nullptr;
    long long playerId = 0;
};

TEST_F(PlayerAgainstServerTest, TheSeededVeteransRecordLoads) {
    loadRecord();
    EXPECT_EQ(self->playerID, playerId);
    EXPECT_FALSE(self->playerName.empty());
    EXPECT_EQ(self->lev, 30);
    EXPECT_EQ(self->vip, 3);
    EXPECT_GT(self->crystal, 0);
    EXPECT_EQ(self->maxTeamLev, 60);
    // Past the opening guide.
    EXPECT_GT(self->storyData().getGuideID(), 300000);
    EXPECT_FALSE(self->getMessagePush().getState().empty());
}

// The first load asks the server; the second finds the heroes in the model.
TEST_F(PlayerAgainstServerTest, HeroesLoadOnceAndTheTeamIsTheirs) {
    // A player model that missed the login's start-up data asks for the heroes itself.
    client->models->reset();
    self = client->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    loadRecord();
    ASSERT_FALSE(self->heros_);
    std::optional<error> first, second;
    self->loadHeros({}, [&](error e) { first = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return first.has_value(); }));
    ASSERT_TRUE(self->heros_);
    EXPECT_EQ(self->heros_->size(), 5u);
    self->loadHeros({}, [&](error e) { second = e; });
    // No pump comes before this check: the second call has to call back before it returns, and the
    // server has still seen one request.
    EXPECT_EQ(second, error::OK);
    EXPECT_EQ(host.server().received(mid::LOAD_HEROS), 1);

    std::optional<error> formation;
    self->loadBattleFormation(FormationType::DEFENSE, 1, [&](error e) { formation = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return formation.has_value(); }));
    // The defence team holds every one of the five loaded heroes.
    for (const HeroPtr& hero : *self->heros_) EXPECT_TRUE(self->isDefenceHero(hero->getHeroID()));
}

// Saves a valid team first, then one with a foreign id, and compares both the model and the
// server's stored list with the valid one.
TEST_F(PlayerAgainstServerTest, ARefusedFormationLeavesTheModelAndTheStoreAsTheyWere) {
    loadRecord();
    std::optional<error> loaded;
    self->loadHeros({}, [&](error e) { loaded = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return loaded.has_value(); }));
    long long own = self->heros_->front()->getHeroID();

    std::optional<error> saved;
    // The -1 next to an owned id is accepted and comes back unchanged in the reread at the end.
    self->saveFormation({{"type", wire(FormationType::INSTANCE)}, {"partner_ids", {own, -1}}},
                        FormationType::INSTANCE, 1, [&](error e) { saved = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return saved.has_value(); }));
    ASSERT_NE(self->battleFormation(FormationType::INSTANCE), nullptr);
    // A copy, not the pointer: comparing the model's list with itself later would hold whatever
    // the refused save had done.
    std::vector<long long> before = *self->battleFormation(FormationType::INSTANCE);

    // A hero the player does not own.
    saved.reset();
    self->saveFormation({{"type", wire(FormationType::INSTANCE)}, {"partner_ids", {own, 999999}}},
                        FormationType::INSTANCE, 1, [&](error e) { saved = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return saved.has_value(); }));
    EXPECT_EQ(*self->battleFormation(FormationType::INSTANCE), before);
    // The connection shows the message table's text for the code.
    ASSERT_FALSE(client->ui.toasts.empty());
    EXPECT_EQ(client->ui.toasts.back(), shippedAppTables().message->getContent(30010));

    std::optional<error> reread;
    nlohmann::json list;
    // Goes through the backend directly, past the model, so the list is what the server stored and
    // not what the client remembers.
    client->backend->request(mid::LOAD_BATTLE_FORMATION,
                             {{"type", wire(FormationType::INSTANCE)}, {"num", 1}, {"player_id", playerId}},
                             [&](error e, const nlohmann::json& answer, const nlohmann::json&) {
                                 reread = e;
                                 list = answer.value("list", nlohmann::json());
                             });
    ASSERT_TRUE(client->pumpUntil([&] { return reread.has_value(); }));
    EXPECT_EQ(list, nlohmann::json({own, -1}));
}

// Changes switch 3 from 1 to 0, tries the unknown kind 77, and then checks after a restart that 3
// is still off and 1 still on.
TEST_F(PlayerAgainstServerTest, APushSwitchSurvivesARestartOfTheServer) {
    loadRecord();
    ASSERT_EQ(self->getMessagePush().getState().at(3), 1);
    std::optional<error> result;
    self->getMessagePush().setState(3, 0, [&](error e) { result = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return result.has_value(); }));
    ASSERT_EQ(*result, error::OK);
    EXPECT_EQ(self->getMessagePush().getState().at(3), 0);

    // An unknown kind is refused and changes nothing.
    result.reset();
    self->getMessagePush().setState(77, 1, [&](error e) { result = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, error::ERROR);
    // Looked up with count, which shows that the refused kind did not even leave an entry.
    EXPECT_EQ(self->getMessagePush().getState().count(77), 0u);

    // The old client goes before the restart and a new one logs in after it, so the 0 read at the
    // end must come from the server's stored data.
    client.reset();
    host.restart();
    connect();
    loadRecord();
    EXPECT_EQ(self->getMessagePush().getState().at(3), 0);
    EXPECT_EQ(self->getMessagePush().getState().at(1), 1);
}

}  // namespace
}  // namespace ozu::test
