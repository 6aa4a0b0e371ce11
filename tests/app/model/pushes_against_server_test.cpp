// The server's pushes reaching the client on its chat-room socket, as the development server sends
// them when its state changes.

#include <gtest/gtest.h>

#include "app/core/event_names.h"
#include "app/model/mission.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_rooms.h"
#include "support/dev_client.h"
#include "support/raw_room_socket.h"

namespace ozu::test {
namespace {

class PushesTest : public testing::Test {
protected:
    void SetUp() override {
        client = std::make_unique<ClientServices>(host.url());
        self = client->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        client->dispatcher.addEventListener(event::VIP_LEVEL_CHANGE, [this](Event&) { ++vipChanges; });
        client->dispatcher.addEventListener(event::RECHARGE, [this](Event&) { ++recharges; });
    }
    // Logs in as the veteran and makes the chat model as the login scene does: it enters the world
    // and the service rooms.
    void loginAndEnter() {
        nlohmann::json answer = client->login("dev");
        ASSERT_TRUE(answer.is_object());
        playerId = answer.value("player_id", 0LL);
        settle();
        client->models->loadModel(ModelType::MESSAGE_MANAGER);
        ASSERT_TRUE(client->pumpUntil([&] { return host.server().roomSockets(playerId) == 2; }));
        settle();
    }
    void settle() {
        ASSERT_TRUE(client->pumpUntil([&] { return client->backend->liveRequests() == 0; }));
    }

    DevServerHost host;
    std::unique_ptr<ClientServices> client;
    SelfPlayer* self = nullptr;
    long long playerId = 0;
    int vipChanges = 0;
    int recharges = 0;
};

TEST_F(PushesTest, APaidChargeIsPushedAndBookedOnTheClient) {
    loginAndEnter();
    // One socket carries the pushes, so each is handled once.
    auto* missions = client->models->load<Mission>(ModelType::MISSION);
    missions->isLoaded = true;
    const long long crystalBefore = self->crystal;
    const long long vipBefore = self->vip;

    // 60 crystals and the first-purchase 60; 30 paid keeps the veteran's VIP level.
    host.server().bookCharge(playerId, 80001007);
    ASSERT_TRUE(client->pumpUntil([&] { return recharges == 1; }));
    settle();
    client->pumpUntil([] { return false; }, 200);
    EXPECT_EQ(recharges, 1);
    EXPECT_EQ(self->crystal, crystalBefore + 120);
    EXPECT_EQ(self->vip, vipBefore);
    EXPECT_EQ(vipChanges, 0);
    EXPECT_EQ(missions->isLoaded, false);
    EXPECT_EQ(self->vipChargeData[80001007], 1);
    EXPECT_EQ(self->vipChargeData[80001002], 0);

    // The second purchase of a charge has no first-purchase bonus; 3000 paid raises the VIP level.
    host.server().bookCharge(playerId, 80001002);
    ASSERT_TRUE(client->pumpUntil([&] { return recharges == 2; }));
    settle();
    EXPECT_EQ(self->crystal, crystalBefore + 120 + 12000);
    EXPECT_EQ(self->vip, 5);
    EXPECT_EQ(vipChanges, 1);
    host.server().bookCharge(playerId, 80001002);
    ASSERT_TRUE(client->pumpUntil([&] { return recharges == 3; }));
    settle();
    EXPECT_EQ(self->crystal, crystalBefore + 120 + 12000 + 7280);
    EXPECT_EQ(self->vipChargeData[80001002], 2);
    EXPECT_EQ(host.server().received(mid::QUERY_CHARGE_DATA), 3);

    // What the pushes said is what the server keeps.
    nlohmann::json info;
    client->backend->request(mid::LOAD_PLAYER_INFO, nlohmann::json::object(),
                             [&](error, const nlohmann::json& a, const nlohmann::json&) { info = a; });
    settle();
    EXPECT_EQ(info.value("crystal", 0LL), self->crystal);
    EXPECT_EQ(self->vip, 6);
    EXPECT_EQ(info.value("vip", 0LL), 6);
}

TEST_F(PushesTest, TheMonthCardCountsItsDaysAndCompletesItsMission) {
    loginAndEnter();
    host.server().bookCharge(playerId, 80001001);
    ASSERT_TRUE(client->pumpUntil([&] { return recharges == 1; }));
    settle();
    EXPECT_EQ(self->leftCardDay, 30);
    // The push asks for the missions again; the month-card mission is done now.
    auto* missions = client->models->load<Mission>(ModelType::MISSION);
    missions->loadMission();
    settle();
    auto* card = missions->getDailyMission(10008);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isComplete);
    host.clock().advance(86400 + 60);
    host.server().bookCharge(playerId, 80001001);
    ASSERT_TRUE(client->pumpUntil([&] { return recharges == 2; }));
    EXPECT_EQ(self->leftCardDay, 59);
}

TEST_F(PushesTest, AnUnknownChargeIsRefusedAndNothingIsPushed) {
    loginAndEnter();
    const long long crystalBefore = self->crystal;
    EXPECT_THROW(host.server().bookCharge(playerId, 80009999), dev::DevRefusal);
    EXPECT_THROW(host.server().bookCharge(999999, 80001007), dev::DevRefusal);
    client->pumpUntil([] { return false; }, 200);
    EXPECT_EQ(recharges, 0);
    EXPECT_EQ(self->crystal, crystalBefore);
}

TEST_F(PushesTest, RaisedLevelCapsReachTheClientThroughTheNotice) {
    int notices = 0;
    client->dispatcher.addEventListener(event::PLAYER_NOTICE, [&](Event&) { ++notices; });
    loginAndEnter();
    ASSERT_EQ(self->maxTeamLev, 60);
    // A second player of the server, offline: it gets the caps but no push.
    ClientServices other(host.url());
    const long long otherId = other.login("other").value("player_id", 0LL);

    host.server().raiseLevelCaps(70, 7);
    ASSERT_TRUE(client->pumpUntil([&] { return notices == 1; }));
    settle();
    EXPECT_EQ(host.server().received(mid::GET_MAXLEVEL), 1);
    EXPECT_EQ(self->maxTeamLev, 70);
    EXPECT_EQ(self->maxHeroColor, 7);
    nlohmann::json caps;
    other.backend->request(mid::GET_MAXLEVEL, nlohmann::json::object(),
                           [&](error, const nlohmann::json& a, const nlohmann::json&) { caps = a; });
    ASSERT_TRUE(other.pumpUntil([&] { return caps.is_object(); }));
    EXPECT_EQ(caps.value("max_lev", 0LL), 70);
    EXPECT_GT(otherId, 0);

    // Caps never fall, and a cap no level row reaches is refused: no notice either way.
    host.server().raiseLevelCaps(65, 7);
    EXPECT_THROW(host.server().raiseLevelCaps(500, 7), dev::DevRefusal);
    client->pumpUntil([] { return false; }, 200);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(self->maxTeamLev, 70);
}

TEST_F(PushesTest, ASocketWithoutALiveSessionIsNeverEnteredNorPushedTo) {
    nlohmann::json answer = client->login("dev");
    playerId = answer.value("player_id", 0LL);
    const std::string token = answer.value("token", std::string());
    ASSERT_FALSE(token.empty());

    for (const nlohmann::json& login :
         {nlohmann::json{{"token", "not-a-session"}, {"region", 1}, {"room_id", 1}},
          nlohmann::json{{"region", 1}, {"room_id", 1}}}) {
        RawSocket s(host.server().roomPort());
        ASSERT_TRUE(s.connected());
        s.send(mid::TCP_LOGIN, login);
        auto closed = s.readUntilClosed(2000);
        ASSERT_TRUE(closed.has_value()) << login.dump();
        EXPECT_TRUE(closed->empty()) << "no entry answer for " << login.dump();
    }
    // Speaking before the login ends the socket too.
    {
        RawSocket s(host.server().roomPort());
        s.send(mid::SOCKET_HEARTBEAT, nlohmann::json::object());
        EXPECT_TRUE(s.readUntilClosed(2000).has_value());
    }
    EXPECT_EQ(host.server().roomSockets(playerId), 0);
    EXPECT_FALSE(host.server().push(playerId, mid::PLAYER_NOTICE, {{"notice_type", 15}}));

    // The session's own token enters, and a new login's token replaces it.
    RawSocket s(host.server().roomPort());
    s.send(mid::TCP_LOGIN, {{"token", token}, {"region", 1}, {"room_id", 1}});
    ASSERT_TRUE(client->pumpUntil([&] { return host.server().roomSockets(playerId) == 1; }));
    client->login("dev");
    RawSocket stale(host.server().roomPort());
    stale.send(mid::TCP_LOGIN, {{"token", token}, {"region", 1}, {"room_id", 1}});
    EXPECT_TRUE(stale.readUntilClosed(2000).has_value());
}

}  // namespace
}  // namespace ozu::test
