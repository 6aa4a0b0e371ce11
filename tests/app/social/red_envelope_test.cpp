// The red packets model: the information answer replacing the state (and a refusal keeping it),
// the two pushes appending, ids found as numbers or text, the packet's age and minutes rules,
// and the model against the development server: a recharge notice loading the information, a
// grab's crystals equal to the store.
#include <gtest/gtest.h>

#include "app/core/event.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/social/models/red_envelope.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace red_envelope_test {

// The id is taken as JSON so that a test can pass a number or text, as both forms must be
// understood. Nobody has grabbed the packet yet.
nlohmann::json packet(nlohmann::json id, long long time) {
    return {{"packet_id", std::move(id)},
            {"player_id", 7},
            {"time", time},
            {"grab_players", nlohmann::json::array()}};
}

// Most tests here feed the model through the dispatcher alone, while the last one goes through the
// development server. The host is declared before the services that use its url, so it is
// destroyed after them. The model pointer comes from the services and is valid only as long as
// they are.
class RedEnvelopeModelTest : public testing::Test {
protected:
    void SetUp() override {
        services = std::make_unique<ClientServices>(host.url());
        model = services->models->load<RedEnvelope>(ModelType::RED_ENVELOPE);
    }
    void answer(nlohmann::json a) {
        services->dispatcher.dispatchEvent(Event(event::LOAD_RED_ENVELOPE_INFO, a));
    }
    void push(std::string_view name, nlohmann::json msg) {
        services->dispatcher.dispatchEvent(Event(name, {{"msg", std::move(msg)}}));
    }
    // Reads text ids as numbers too, so a packet with id "4" is listed as 4. An id that can't be
    // read shows up as 0.
    std::vector<long long> ids() const {
        std::vector<long long> out;
        for (const auto& p : model->getRedEnvelopeList())
            out.push_back(wholeNumber(p["packet_id"]).value_or(0));
        return out;
    }
    // Requests finish only while the services are pumped, so results captured by a callback may be
    // read only after this returns.
    bool settle() {
        return services->pumpUntil([&] { return services->backend->liveRequests() == 0; });
    }

    DevServerHost host;
    std::unique_ptr<ClientServices> services;
    RedEnvelope* model = nullptr;
};

// Follows one model through a chain of events, each step starting from what the last one left. The
// answer's times 300, 100 and 200 put packets 3, 1 and 2 in the order 1, 2, 3, and packet 9 from
// the earlier push is gone.
TEST_F(RedEnvelopeModelTest, AnAnswerReplacesTheStateSortedOldestFirstAndPushesAppendAsTheyCome) {
    // A push before any answer leaves just that packet and that record.
    push(event::BROCAST_SEND_RED_ENVELOPE, packet(9, 50));
    push(event::BROCAST_FINISH_RED_ENVELOPE, {{"packet_id", 9}, {"lucky_player", "a"}, {"offset_time", 3}});
    EXPECT_EQ(ids(), (std::vector<long long>{9}));
    EXPECT_EQ(model->getFinishLogList().size(), 1u);

    answer({{"self_info", {2, 0, 1}},
            {"red_packets", {packet(3, 300), packet(1, 100), packet(2, 200)}},
            {"last_packets", {0, 0, 3}},
            {"finish_log", nlohmann::json::array()},
            {"act_count", 4}});
    EXPECT_EQ(ids(), (std::vector<long long>{1, 2, 3}));
    EXPECT_EQ(model->getSelfState(), (std::vector<long long>{2, 0, 1}));
    // Kinds count from 1, so kind 3 reads the third entry, 3. Kind 5 lies past the end of the
    // three entries and gives 0.
    EXPECT_EQ(RedEnvelope::ofKind(model->getLastPacketList(), 3), 3);
    EXPECT_EQ(RedEnvelope::ofKind(model->getLastPacketList(), 5), 0);
    EXPECT_TRUE(model->getFinishLogList().empty());
    EXPECT_EQ(model->getActCount(), 4);
    EXPECT_TRUE(model->anySendRight());

    // A later push is appended even when older.
    push(event::BROCAST_SEND_RED_ENVELOPE, packet("4", 10));
    EXPECT_EQ(ids(), (std::vector<long long>{1, 2, 3, 4}));

    // A refusal carries no lists: what the player saw stays.
    answer({{"error_code", 40002}, {"error_msg", ""}});
    EXPECT_EQ(ids(), (std::vector<long long>{1, 2, 3, 4}));
    EXPECT_EQ(model->getSelfState(), (std::vector<long long>{2, 0, 1}));
    EXPECT_EQ(model->getActCount(), 4);

    // Lists the answer lacks become empty.
    answer({{"act_count", 5}});
    EXPECT_TRUE(ids().empty());
    EXPECT_FALSE(model->anySendRight());
}

TEST_F(RedEnvelopeModelTest, PacketIdsMatchAsNumbersWhetherTheyComeAsTextOrNot) {
    answer({{"red_packets", {packet("12", 1), packet(13, 2)}}, {"finish_log", {{{"packet_id", "13"}}}}});
    ASSERT_NE(model->getRedEnvelopeById(12), nullptr);
    // Compares addresses: the lookup must return the element in the model's own list, not a copy.
    // Packet 13 has the later time and so sits at index 1.
    EXPECT_EQ(model->getRedEnvelopeById("13"), &model->getRedEnvelopeList()[1]);
    EXPECT_NE(model->getFinishLogByPacketId(13), nullptr);
    EXPECT_EQ(model->getRedEnvelopeById(14), nullptr);
    EXPECT_EQ(model->getRedEnvelopeById(nullptr), nullptr);
}

// Checks the edges of each rule. A packet aged exactly 86400 is still valid and one second more
// expires it. Minutes are seconds / 60 + 1, so 59 gives 1 and 60 gives 2. A missing message
// distance becomes 5, and one below 1 is raised to 1.
TEST(RedEnvelopeRules, AgeMinutesAndListLength) {
    const nlohmann::json p = packet(1, 1000);
    EXPECT_FALSE(RedEnvelope::isExpired(p, 1000 + 86400, 86400));
    EXPECT_TRUE(RedEnvelope::isExpired(p, 1000 + 86401, 86400));
    struct Case {
        long long seconds, minutes;
    };
    for (const Case c : {Case{0, 1}, Case{59, 1}, Case{60, 2}, Case{119, 2}})
        EXPECT_EQ(RedEnvelope::minutesOf(c.seconds), c.minutes) << c.seconds;
    EXPECT_EQ(RedEnvelope::disMessageOf(std::nullopt), 5);
    EXPECT_EQ(RedEnvelope::disMessageOf(0), 1);
    EXPECT_EQ(RedEnvelope::disMessageOf(-3), 1);
    EXPECT_EQ(RedEnvelope::disMessageOf(20), 20);
    EXPECT_TRUE(RedEnvelope::grabbedBy({{"grab_players", {"5", 6}}}, 5));
    EXPECT_FALSE(RedEnvelope::grabbedBy({{"grab_players", {6}}}, 5));
}

TEST_F(RedEnvelopeModelTest, ARechargeNoticeLoadsTheInformationAndAGrabMatchesTheStore) {
    const nlohmann::json login = services->login("dev");
    ASSERT_TRUE(login.is_object());
    ASSERT_TRUE(settle());
    const long long now = host.clock().now();
    // The activity starts ten seconds before the server's present time, so it is already running
    // when the charge is booked.
    host.server().scheduleActivity(1020, now - 10, now + 86400, 1, 1);
    const long long me = host.playerId("dev");
    host.server().bookCharge(me, 80001006);
    // The notice comes whether or not the screen is open.
    const int before = host.server().received(mid::LOAD_RED_ENVELOPE_INFO);
    services->dispatcher.dispatchEvent(Event(event::RECHARGE));
    ASSERT_TRUE(settle());
    EXPECT_EQ(host.server().received(mid::LOAD_RED_ENVELOPE_INFO), before + 1);
    // The booked charge has given one right to send, in the first place of the list, and the
    // packet sent next uses that kind, id 1.
    EXPECT_EQ(model->getSelfState(), (std::vector<long long>{1, 0, 0, 0, 0}));

    nlohmann::json sent;
    model->sendEnvelope({{"id", 1}, {"num", 1}, {"content", "hi"}},
                        [&](error, const nlohmann::json& a) { sent = a; });
    ASSERT_TRUE(settle());
    ASSERT_GT(sent.value("packet_id", 0LL), 0);
    nlohmann::json got;
    model->grabEnvelope({{"packet_id", sent["packet_id"]}}, [&](error, const nlohmann::json& a) { got = a; });
    ASSERT_TRUE(settle());
    EXPECT_GE(got.value("award_money", 0LL), 5);
    auto* self = services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    nlohmann::json info;
    services->backend->request(mid::LOAD_PLAYER_INFO, nlohmann::json::object(),
                               [&](error, const nlohmann::json& a, const nlohmann::json&) { info = a; });
    ASSERT_TRUE(settle());
    // The model's crystals after the grab are compared with a fresh answer from the server, not
    // with a sum worked out here. The default of -1 makes an answer without the field fail.
    EXPECT_EQ(self->crystal, info.value("crystal", -1LL));
}

}  // namespace red_envelope_test
}  // namespace ozu::test
