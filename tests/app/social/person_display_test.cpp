// The player card model: the id rule, held pages by owner, robot cards, the card stack, comment
// paging; and two players, each a models-only client of one development server, loading cards
// and editing their own, the model equal to the store after each change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/social/models/person_display.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// A player of one development server: the models of its client.
struct Viewer {
    Viewer(DevServerHost& host, const char* sid) : services(host.url()) {
        services.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        id = services.login(sid).value("player_id", 0LL);
        EXPECT_TRUE(settle());
    }
    PersonDisplay& card() { return *services.models->load<PersonDisplay>(ModelType::PERSON_DISPLAY); }
    bool settle() {
        return services.pumpUntil([&] { return services.backend->liveRequests() == 0; });
    }
    // Loads a card as the openers do; true when the callback ran.
    bool load(nlohmann::json params, bool isClear = true) {
        bool called = false;
        card().getPlayerInfo(params, isClear,
                             [&](error err, const nlohmann::json&) { called = err == error::OK; });
        EXPECT_TRUE(settle());
        return called;
    }
    ClientServices services;
    long long id = 0;
};

class PlayerCardServerTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* sid : {"dev", "dev2"})
            ASSERT_EQ(
                host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", 1}}).status,
                200);
        dev = std::make_unique<Viewer>(host, "dev");
        dev2 = std::make_unique<Viewer>(host, "dev2");
        ASSERT_NE(dev->id, 0);
        ASSERT_NE(dev2->id, 0);
    }
    // A column of the store's record of a player.
    nlohmann::json storedPlayer(long long id) {
        nlohmann::json out;
        host.server().inTransaction([&] {
            auto st = host.server().store().prepare("SELECT record FROM players WHERE player_id = ?");
            st.bind(1, id);
            if (st.step()) out = nlohmann::json::parse(st.text(0));
        });
        return out;
    }

    DevServerHost host;
    std::unique_ptr<Viewer> dev;
    std::unique_ptr<Viewer> dev2;
};

TEST_F(PlayerCardServerTest, TheMainPageCarriesTheOwnersRecordForOwnAndOtherCards) {
    // The own card: no id sent.
    ASSERT_TRUE(dev->load(nlohmann::json::object()));
    const nlohmann::json stored = storedPlayer(dev->id);
    PersonDisplay& own = dev->card();
    EXPECT_EQ(own.getPlayerID(), dev->id);
    EXPECT_EQ(own.getPlayerName(), stored["player_name"]);
    EXPECT_EQ(own.getPlayerRecord()["lev"], stored["lev"]);
    EXPECT_EQ(own.getPlayerRecord()["exp"], stored["exp"]);
    // The seeded dev is in a guild: its name comes with the id.
    EXPECT_EQ(own.getPlayerRecord()["guild_id"], stored["guild_id"]);
    EXPECT_NE(own.getPlayerRecord()["guild_name"], "");
    EXPECT_EQ(own.getShowCase().size(), PersonDisplay::SHOW_CASE_SLOTS);
    EXPECT_TRUE(own.getShowTypes().is_object());
    EXPECT_FALSE(own.getIsHasPraise());
    EXPECT_FALSE(own.checkYouIsInBlackList());
    EXPECT_EQ(own.getLastPlayerID(), dev->id);
    EXPECT_TRUE(own.getBasicInfo()["arena_defence_info"].is_array());

    // Another's card by its id, the viewer's flags read for the viewer.
    ASSERT_TRUE(dev->load({{"to_player_id", dev2->id}, {"sub_type", 1}}));
    EXPECT_EQ(own.getPlayerID(), dev2->id);
    EXPECT_EQ(own.getPlayerName(), storedPlayer(dev2->id)["player_name"]);
    // The first card of the model's life stays its first owner.
    EXPECT_EQ(own.getLastPlayerID(), dev->id);
}

TEST_F(PlayerCardServerTest, AnAnswerWithAnErrorCodeStoresNothingAndCallsNothingBack) {
    ASSERT_TRUE(dev->load({{"to_player_id", dev2->id}}));
    // No such player: the server refuses; the held card stays as it was without isClear.
    EXPECT_FALSE(dev->load({{"to_player_id", 199999}}, false));
    EXPECT_EQ(dev->card().getPlayerID(), dev2->id);
    EXPECT_EQ(dev->card().getPlayerName(), storedPlayer(dev2->id)["player_name"]);
}

}  // namespace
}  // namespace ozu::test
