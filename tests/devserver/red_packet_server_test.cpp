// The development server's red packets: rights earned by charges in a run, sending at the limits
// of rights and wish, shares that add up to the packet, grabbing until the packet is empty or too
// old, thanks from grabbers only, and a new run starting afresh.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_server.h"
#include "support/dev_client.h"
#include "support/player_server_test.h"

namespace ozu::test {
namespace red_packet_server_test {

constexpr long long RED_PACKET = 1020;
constexpr long long DAY = 86400;
// The misc table's grab time.
constexpr long long GRAB_SECONDS = 86400;
// 300 and 600 crystals, no month card.
constexpr long long PACK_300 = 80001006;
constexpr long long PACK_600 = 80001005;

class RedPacketServerTest : public PlayerServerTest {
protected:
    void SetUp() override {
        PlayerServerTest::SetUp();
        startRun();
    }
    void startRun() {
        const long long now = host.clock().now();
        host.server().scheduleActivity(RED_PACKET, now - 10, now + 3 * DAY, 3, 1);
    }
    nlohmann::json info() { return send(mid::LOAD_RED_ENVELOPE_INFO); }
    nlohmann::json sendPacket(long long kind, long long num, const std::string& wish = "wish") {
        return send(mid::SEND_RED_ENVELOPE, {{"id", kind}, {"num", num}, {"content", wish}});
    }
    // Another account's token, its player made at the first login.
    std::string login(const std::string& sid) {
        const auto r = host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", 1}});
        return r.body.value("token", "");
    }
    nlohmann::json as(const std::string& tok, int mid, nlohmann::json params) {
        params["mid"] = mid;
        params["token"] = tok;
        return host.server().handle(params).body;
    }
    static long long refusal(const nlohmann::json& answer) { return answer.value("error_code", 0LL); }
    static std::string repeat(const std::string& piece, int n) {
        std::string s;
        for (int k = 0; k < n; ++k) s += piece;
        return s;
    }
};

TEST_F(RedPacketServerTest, ChargesInTheRunGiveRightsPerKindAndASendUsesThemUpToTheLast) {
    EXPECT_EQ(info()["self_info"], nlohmann::json({0, 0, 0, 0, 0}));
    EXPECT_EQ(refusal(sendPacket(1, 1)), dev::code::NO_USES_LEFT);
    // 300 + 600: three of the 300 kind, one of the 600 kind.
    host.server().bookCharge(player, PACK_300);
    host.server().bookCharge(player, PACK_600);
    nlohmann::json before = info();
    EXPECT_EQ(before["self_info"], nlohmann::json({3, 1, 0, 0, 0}));
    EXPECT_EQ(before["last_packets"], nlohmann::json({0, 0, 0, 0, 0}));

    const nlohmann::json over = sendPacket(1, 4);
    EXPECT_EQ(refusal(over), dev::code::NO_USES_LEFT);
    EXPECT_EQ(over.value("error_msg", std::string("x")), "");
    EXPECT_EQ(info()["red_packets"].size(), 0u);

    const nlohmann::json sent = sendPacket(1, 3);
    ASSERT_EQ(refusal(sent), 0) << sent.dump();
    const nlohmann::json after = info();
    EXPECT_EQ(after["self_info"], nlohmann::json({0, 1, 0, 0, 0}));
    EXPECT_EQ(after["last_packets"][0], sent["packet_id"]);
    ASSERT_EQ(after["red_packets"].size(), 3u);
    EXPECT_EQ(after["red_packets"][2]["packet_id"], sent["packet_id"]);
    EXPECT_EQ(after["red_packets"][2]["player_id"], player);
    EXPECT_EQ(after["red_packets"][2]["content"], "wish");
    EXPECT_EQ(refusal(sendPacket(1, 1)), dev::code::NO_USES_LEFT);
}

TEST_F(RedPacketServerTest, AWishOfTwelveCharactersIsSentAndThirteenOrAnUnknownKindAreRefused) {
    host.server().bookCharge(player, PACK_600);
    struct Case {
        const char* what;
        long long kind;
        std::string wish;
        long long code;
    };
    const Case cases[] = {
        {"13 characters", 1, repeat("福", 13), dev::code::BAD_REQUEST},
        {"13 letters", 1, repeat("a", 13), dev::code::BAD_REQUEST},
        {"a line break", 1, "a\nb", dev::code::BAD_REQUEST},
        {"no such kind", 6, "wish", dev::code::BAD_REQUEST},
        {"12 characters", 1, repeat("福", 12), 0},
        {"empty", 1, "", 0},
    };
    for (const Case& c : cases) {
        const nlohmann::json answer = sendPacket(c.kind, 1, c.wish);
        EXPECT_EQ(refusal(answer), c.code) << c.what << " " << answer.dump();
    }
    EXPECT_EQ(info()["self_info"][0], 0);
    EXPECT_EQ(info()["red_packets"][0]["content"], repeat("福", 12));
}

TEST_F(RedPacketServerTest, SharesAddUpToThePacketTheLastOneFinishesItAndThenItIsEmpty) {
    host.server().bookCharge(player, PACK_300);
    const long long packet = sendPacket(1, 1).value("packet_id", 0LL);
    ASSERT_GT(packet, 0);
    // Kind 1: 60 crystals in 5 shares of at least 5.
    long long total = 0, largest = 0;
    std::string lucky;
    for (int k = 1; k <= 5; ++k) {
        const std::string sid = "grabber" + std::to_string(k);
        const std::string tok = login(sid);
        const nlohmann::json got = as(tok, mid::GRAB_RED_ENVELOPE, {{"packet_id", packet}});
        ASSERT_EQ(refusal(got), 0) << got.dump();
        const long long money = got.value("award_money", 0LL);
        EXPECT_GE(money, 5);
        total += money;
        if (money > largest) {
            largest = money;
            lucky = as(tok, mid::LOAD_PLAYER_INFO, nlohmann::json::object()).value("player_name", "");
        }
        EXPECT_EQ(info()["finish_log"].size(), k == 5 ? 1u : 0u);
    }
    EXPECT_EQ(total, 60);
    const nlohmann::json finish = info()["finish_log"][0];
    EXPECT_EQ(finish["packet_id"], packet);
    EXPECT_EQ(finish["lucky_player"], lucky);
    EXPECT_EQ(finish["offset_time"], 0);

    // The sender comes too late: nothing left, and that is no refusal.
    const long long crystal = record("crystal");
    const nlohmann::json empty = send(mid::GRAB_RED_ENVELOPE, {{"packet_id", packet}});
    EXPECT_EQ(refusal(empty), 0);
    EXPECT_EQ(empty.value("award_money", -1LL), 0);
    EXPECT_EQ(record("crystal"), crystal);
    EXPECT_EQ(info()["red_packets"][0]["grab_players"].size(), 5u);
    const nlohmann::json log = send(mid::LOAD_RED_ENVELOPE_LOG, {{"packet_id", packet}})["log_list"];
    ASSERT_EQ(log.size(), 5u);
    long long logged = 0;
    for (const auto& entry : log) logged += entry["grab_money"].get<long long>();
    EXPECT_EQ(logged, 60);
}

TEST_F(RedPacketServerTest, APacketIsGrabbedOnceAndUntilItsGrabTimeHasPassed) {
    host.server().bookCharge(player, PACK_600);
    const long long first = sendPacket(1, 1).value("packet_id", 0LL);
    const long long second = sendPacket(1, 1).value("packet_id", 0LL);
    const std::string other = login("dev2");
    host.clock().advance(GRAB_SECONDS);
    const long long crystal = record("crystal");
    const nlohmann::json got = send(mid::GRAB_RED_ENVELOPE, {{"packet_id", first}});
    ASSERT_EQ(refusal(got), 0) << got.dump();
    EXPECT_EQ(record("crystal"), crystal + got.value("award_money", 0LL));
    EXPECT_EQ(refusal(send(mid::GRAB_RED_ENVELOPE, {{"packet_id", first}})), dev::code::ALREADY_CLAIMED);
    EXPECT_EQ(record("crystal"), crystal + got.value("award_money", 0LL));
    host.clock().advance(1);
    EXPECT_EQ(refusal(as(other, mid::GRAB_RED_ENVELOPE, {{"packet_id", second}})), dev::code::OFFER_GONE);
    EXPECT_EQ(refusal(send(mid::GRAB_RED_ENVELOPE, {{"packet_id", 999999}})), dev::code::BAD_REQUEST);
}

TEST_F(RedPacketServerTest, OnlyAGrabberThanksTheSenderInAtMostTwentyFourCharacters) {
    host.server().bookCharge(player, PACK_300);
    const long long packet = sendPacket(1, 1).value("packet_id", 0LL);
    const std::string other = login("dev2");
    auto thank = [&](const std::string& tok, const std::string& msg) {
        return refusal(as(tok, mid::RED_PACKET_LEAVE_MSG, {{"packet_id", packet}, {"msg", msg}}));
    };
    EXPECT_EQ(thank(other, "thanks"), dev::code::NOT_REACHED);
    ASSERT_EQ(refusal(as(other, mid::GRAB_RED_ENVELOPE, {{"packet_id", packet}})), 0);
    EXPECT_EQ(thank(other, repeat("謝", 25)), dev::code::BAD_REQUEST);
    EXPECT_EQ(thank(other, repeat("謝", 24)), 0);
    const nlohmann::json log = send(mid::LOAD_RED_ENVELOPE_LOG, {{"packet_id", packet}})["log_list"];
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["leave_msg"], repeat("謝", 24));
    EXPECT_GE(log[0]["grab_money"].get<long long>(), 5);
}

TEST_F(RedPacketServerTest, ANewRunHasItsOwnCountRightsAndPacketsAndAClosedOneListsNothing) {
    host.server().bookCharge(player, PACK_600);
    ASSERT_EQ(refusal(sendPacket(1, 1)), 0);
    const nlohmann::json first = info();
    host.clock().advance(4 * DAY);
    // Closed: the information lists nothing and a send is refused.
    const nlohmann::json closed = info();
    EXPECT_EQ(refusal(closed), 0);
    EXPECT_EQ(closed["self_info"], nlohmann::json({0, 0, 0, 0, 0}));
    EXPECT_EQ(closed["red_packets"].size(), 0u);
    EXPECT_EQ(refusal(sendPacket(1, 1)), dev::code::ACTIVITY_CLOSED);
    // A charge while closed earns nothing for the next run.
    host.server().bookCharge(player, PACK_600);
    startRun();
    const nlohmann::json second = info();
    EXPECT_NE(second["act_count"], first["act_count"]);
    EXPECT_EQ(second["self_info"], nlohmann::json({0, 0, 0, 0, 0}));
    EXPECT_EQ(second["red_packets"].size(), 0u);
    EXPECT_EQ(second["last_packets"][0], 0);
}

}  // namespace red_packet_server_test
}  // namespace ozu::test
