// Recharge pushes, charge records, the sign-in and the clock resync, against the development server.
#include <gtest/gtest.h>

#include "app/core/event_names.h"
#include "app/game.h"
#include "app/model/mission.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// Each test gets its own server host and client. The host is declared before the client, so on
// teardown the client is destroyed first, while its server still exists.
class ServicesTest : public testing::Test {
protected:
    void SetUp() override {
        client = std::make_unique<ClientServices>(host.url());
        self = client->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        // Registered before any login, so a level event raised by the login answer would be
        // counted as well.
        client->dispatcher.addEventListener(event::VIP_LEVEL_CHANGE, [this](Event&) { ++vipChanges; });
    }
    // Waits until nothing is in flight, not just for the login answer, so that later checks on
    // request counts start from a quiet client.
    void login() {
        ASSERT_TRUE(client->login("dev").is_object());
        ASSERT_TRUE(client->pumpUntil([&] { return client->backend->liveRequests() == 0; }));
    }
    void settle() {
        ASSERT_TRUE(client->pumpUntil([&] { return client->backend->liveRequests() == 0; }));
    }

    DevServerHost host;
    std::unique_ptr<ClientServices> client;
    SelfPlayer* self = nullptr;
    int vipChanges = 0;
};

TEST_F(ServicesTest, NewChargesLeaveOutTheMonthCardAndBoughtOnes) {
    // 80001001 is left out although its count is 0, and 80001003 because it was bought twice,
    // which leaves 80001002.
    self->vipChargeData = {{80001001, 0}, {80001002, 0}, {80001003, 2}};
    EXPECT_EQ(self->getNewIDs(), (std::vector<long long>{80001002}));
    self->vipChargeData.clear();
    EXPECT_TRUE(self->getNewIDs().empty());
}

TEST_F(ServicesTest, ARechargePushRaisesTheVipEventOnlyForANewLevel) {
    login();
    auto* missions = client->models->load<Mission>(ModelType::MISSION);
    // Set by hand so that the false expected below can only come from the push.
    missions->isLoaded = true;
    // Level 3 is the one the player already has after login, so no event may follow. The crystals
    // become the total of 9000 itself; the charge of 100 is not added on top.
    Event same(
        event::RECHARGE,
        {{"params", {{"items", nlohmann::json::array()}, {"total", 9000}, {"vip", 3}, {"charge", 100}}}});
    client->dispatcher.dispatchEvent(same);
    EXPECT_EQ(vipChanges, 0);
    EXPECT_EQ(self->crystal, 9000);
    EXPECT_EQ(missions->isLoaded, false);
    // The model fields change during the dispatch, but the charge list arrives by a request of its
    // own and can be checked only after its answer.
    settle();
    EXPECT_EQ(host.server().received(mid::QUERY_CHARGE_DATA), 1);
    EXPECT_EQ(self->vipChargeData.size(), 7u);

    Event higher(event::RECHARGE,
                 {{"params", {{"items", nlohmann::json::array()}, {"total", 9000}, {"vip", 4}}}});
    client->dispatcher.dispatchEvent(higher);
    EXPECT_EQ(vipChanges, 1);
    EXPECT_EQ(self->vip, 4);
}

TEST_F(ServicesTest, ARechargePushAsksForTheActivitiesBeforeItDispatchesItsEconomy) {
    login();
    // Keeps the count from the first economy event only, so events raised by later answers cannot
    // overwrite it. Had the activity list been asked for afterwards, the count would be 1.
    std::optional<int> inFlightAtEconomy;
    client->dispatcher.addEventListener(event::ECONOMY, [&](Event&) {
        if (!inFlightAtEconomy) inFlightAtEconomy = client->backend->liveRequests();
    });
    Event push(event::RECHARGE,
               {{"params",
                 {{"items", nlohmann::json::array()}, {"total", 9000}, {"economy", {{"crystal", 9000}}}}}});
    client->dispatcher.dispatchEvent(push);
    EXPECT_EQ(inFlightAtEconomy, 2) << "the charge query and the activity list are both on their way";
    // The listener refers to a local variable, so the answers are drained while that variable
    // still exists.
    settle();
}

TEST_F(ServicesTest, SignInLoadsOnceADayAndSigningTwiceIsRefused) {
    login();
    // The login answer brought the day's sign-in data.
    int calls = 0;
    // Both callbacks run although the server receives no load request: data already loaded for the
    // day is answered locally.
    self->loadSignInfo([&] { ++calls; });
    settle();
    self->loadSignInfo([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(host.server().received(mid::LOAD_SIGN_INFO), 0);
    EXPECT_EQ(self->isSigned, 0);
    EXPECT_FALSE(self->signAwards.empty());

    // The month's first day carries a VIP mark the veteran's level reaches: a second sign-in that
    // day completes it, and a third is refused.
    nlohmann::json first, second, third;
    // Settling after each request keeps the three sign-ins in order, and the pointer captured by
    // value gives each answer its own variable.
    for (nlohmann::json* answer : {&first, &second, &third}) {
        client->backend->request(
            mid::SIGN, nlohmann::json::object(),
            [answer](error, const nlohmann::json& a, const nlohmann::json&) { *answer = a; });
        settle();
    }
    EXPECT_EQ(first.value("is_signed", 0), 1);
    EXPECT_EQ(second.value("is_signed", 0), 2);
    // The second sign-in raises is_signed to 2 but leaves sign_times at 1, because it completes
    // the same day and does not count as another.
    EXPECT_EQ(second.value("sign_times", 0), 1);
    EXPECT_EQ(third.value("error_code", 0), 20031);
    self->setSignIn(2);  // as the sign-in window does with the answer

    // The next game day: the first answer turns the day, and the sign-in loads again.
    host.clock().advance(24 * 3600);
    // Only the host's clock has moved by 86400 seconds; the client learns of the new day from this
    // answer. That resets isSigned from the 2 set above to 0 and drops the loaded mark.
    self->getServerTime();
    settle();
    EXPECT_FALSE(self->signInfoLoaded_);
    EXPECT_EQ(self->isSigned, 0);  // before any new sign-in data
    self->loadSignInfo([&] { ++calls; });
    settle();
    // Served from the data just loaded, so calls reaches 4 while the server has seen one request.
    self->loadSignInfo([&] { ++calls; });
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(host.server().received(mid::LOAD_SIGN_INFO), 1);
    EXPECT_EQ(self->isSigned, 0);
}

TEST_F(ServicesTest, ReturningToTheForegroundResyncsOnlyWithAPlayer) {
    int reloads = 0;
    client->dispatcher.addEventListener(event::UPDATE_MISSION_ONTIME, [&](Event&) { ++reloads; });
    Event back{std::string(APP_ENTER_FOREGROUND_EVENT)};
    // Without a player the event must neither raise the reload nor send a time query. The same
    // event is dispatched again after login, where it does both once.
    client->dispatcher.dispatchEvent(back);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(client->backend->liveRequests(), 0u);
    login();
    client->dispatcher.dispatchEvent(back);
    EXPECT_EQ(reloads, 1);
    settle();
    EXPECT_EQ(host.server().received(mid::QUERY_SERVER_TIME), 1);
}

TEST_F(ServicesTest, ScavengerPointsComeFromTheirAnswersAndARefusalKeepsThem) {
    // Both answers must have the same effect. The second pass starts from the 10, 0 and 0 left by
    // the first, so its full answer has to set all three fields again.
    for (std::string_view name : {event::TREASURE_LOAD_SP_INFO, event::TREASURE_BUY_SP}) {
        Event full(name, {{"sp", 7}, {"sp_last_refresh_time", 1767225000}, {"refresh_sp_times", 2}});
        client->dispatcher.dispatchEvent(full);
        EXPECT_EQ(self->treasureSP, 7) << name;
        EXPECT_EQ(self->lastTreasureSP, 1767225000) << name;
        EXPECT_EQ(self->buyTreasureSPTimes, 2) << name;
        // The refusal carries sp 1 on purpose: an error code must keep that value from replacing
        // the 7.
        Event refused(name, {{"error_code", 20014}, {"sp", 1}});
        client->dispatcher.dispatchEvent(refused);
        EXPECT_EQ(self->treasureSP, 7) << name;
        // Full points: no refresh time is sent, and none is kept.
        Event full2(name, {{"sp", 10}});
        client->dispatcher.dispatchEvent(full2);
        EXPECT_EQ(self->treasureSP, 10) << name;
        EXPECT_EQ(self->lastTreasureSP, 0) << name;
        EXPECT_EQ(self->buyTreasureSPTimes, 0) << name;
    }
}

TEST_F(ServicesTest, ARenameKeepsTheNameOnlyWhenTheServerTookIt) {
    login();
    const std::string before = self->playerName;
    std::vector<std::pair<error, long long>> calls;
    auto rename = [&](const std::string& name) {
        self->editName({{"player_name", name}}, [&](error err, const nlohmann::json& answer) {
            // An answer without an error_code reads as 0, so a success is recorded as OK with 0.
            calls.push_back({err, answer.value("error_code", 0LL)});
        });
        settle();
    };
    // Too long for a name: refused, the name stays, the caller still hears of it.
    rename(std::string(40, 'x'));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].second, 0);
    EXPECT_EQ(self->playerName, before);
    rename("新的指揮官");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], std::make_pair(error::OK, 0LL));
    EXPECT_EQ(self->playerName, "新的指揮官");
}

}  // namespace
}  // namespace ozu::test
