// The older list models of other players: a list loads once and again only after the server's
// flag, acceptance and denial remove what they name, a hero answer reaches only its entry.
#include <gtest/gtest.h>

#include "app/core/event_names.h"
#include "app/net/message_ids.h"
#include "app/social/models/other_players.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Entries differ only by id and name, so entry(2) is the player "p2" and a test can tell what was
// removed from the ids alone.
nlohmann::json entry(long long id) {
    return {{"player_id", id}, {"player_name", "p" + std::to_string(id)}, {"lev", 5}, {"last_time", 7}};
}

class OtherPlayersTest : public testing::Test {
protected:
    void SetUp() override {
        // Acceptance and denial are answered with the same full list of 1, 2 and 3, so the answer
        // never says who has to go. The handler copies m because it runs long after the loop has
        // moved on.
        for (int m : {mid::LOAD_FRIENDS, mid::LOAD_GET_REQUEST_PLAYERS, mid::LOAD_RECOMMEND_FRIENDS,
                      mid::ACCEPT_FRIEND_REQUEST, mid::DENY_FRIEND_REQUEST})
            fake.on(m, [this, m](const FakeGameServer::Request&) {
                ++asked[m];
                return FakeGameServer::json({{"list", {entry(1), entry(2), entry(3)}}, {"count", 50}});
            });
        services = std::make_unique<ClientServices>(fake.url("/api"));
    }
    // Pumps the client until no request is in flight. A model may be checked only after this,
    // since answers arrive while pumping.
    bool settle() {
        return services->pumpUntil([&] { return services->backend->liveRequests() == 0; });
    }
    template <typename M>
    M& model(ModelType kind) {
        return *services->models->load<M>(kind);
    }
    // Keeps the list's order, so comparisons check order as well as membership. An entry without
    // an id reads as 0.
    std::vector<long long> ids(const OtherPlayers& m) {
        std::vector<long long> out;
        for (const auto& p : *m.players_) out.push_back(p->playerID.value_or(0));
        return out;
    }

    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    std::map<int, int> asked;
};

TEST_F(OtherPlayersTest, TheFriendsLoadOnceUntilTheServerFlagsTheirList) {
    Friends& friends = model<Friends>(ModelType::FRIENDS);
    std::vector<error> results;
    auto record = [&](error err, const nlohmann::json&) { results.push_back(err); };
    friends.load(record);
    ASSERT_TRUE(settle());
    friends.load(record);
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked[mid::LOAD_FRIENDS], 1);
    EXPECT_EQ(friends.limit().value_or(0), 50);
    EXPECT_TRUE(friends.hasPlayer(2));
    // A request flag leaves the friends loaded; a friend flag asks again.
    services->dispatcher.dispatchEvent(Event(event::RELOAD, {{"friend_req", 1}, {"friend_list", 0}}));
    friends.load(record);
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked[mid::LOAD_FRIENDS], 1);
    services->dispatcher.dispatchEvent(Event(event::RELOAD, {{"friend_list", 1}}));
    friends.load(record);
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked[mid::LOAD_FRIENDS], 2);
    // Four loads but only two requests: the loads answered from the held list must call back with
    // OK too.
    EXPECT_EQ(results, std::vector<error>(4, error::OK));
}

TEST_F(OtherPlayersTest, AcceptanceRemovesOneEntryAndDenialEveryListedOne) {
    GetRequestPlayers& received = model<GetRequestPlayers>(ModelType::GET_REQUEST_PLAYERS);
    received.load({});
    ASSERT_TRUE(settle());
    received.acceptFriendRequest({{"player_id", 2}});
    ASSERT_TRUE(settle());
    EXPECT_EQ(ids(received), (std::vector<long long>{1, 3}));
    // Player 9 is not in the list. Naming him must neither fail nor keep 3 from being removed.
    received.denyFriendRequest({{"player_ids", {3, 9}}});
    ASSERT_TRUE(settle());
    EXPECT_EQ(ids(received), (std::vector<long long>{1}));
}

TEST_F(OtherPlayersTest, AFilledRecommendationAsksNothingAndAForeignHeroAnswerChangesNothing) {
    RecommendFriends& recommended = model<RecommendFriends>(ModelType::RECOMMEND_FRIENDS);
    // The event fills the list without a request, so the load below finds it filled and only calls
    // back.
    services->dispatcher.dispatchEvent(Event(event::RECOMMEND_FRIENDS, {{"list", {entry(4)}}}));
    bool called = false;
    recommended.load([&](error err, const nlohmann::json&) { called = err == error::OK; });
    ASSERT_TRUE(settle());
    EXPECT_TRUE(called);
    EXPECT_EQ(asked[mid::LOAD_RECOMMEND_FRIENDS], 0);
    Event heros(event::HEROS, {{"heros", nlohmann::json::array()}});
    // The answer itself does not name its player; the userdata does. No entry has id 99, so entry
    // 4 must stay without heroes until the same event comes with 4.
    heros.userdata = {{"player_id", 99}};
    services->dispatcher.dispatchEvent(heros);
    EXPECT_FALSE(recommended.getPlayerByID(4)->heros_.has_value());
    heros.userdata = {{"player_id", 4}};
    services->dispatcher.dispatchEvent(heros);
    EXPECT_TRUE(recommended.getPlayerByID(4)->heros_.has_value());
    // A request to a recommended player takes him off the list.
    services->dispatcher.dispatchEvent(Event(event::REQUEST_FRIEND, {{"player_id", 4}}));
    EXPECT_EQ(recommended.playerCount(), 0u);
}

}  // namespace
}  // namespace ozu::test
