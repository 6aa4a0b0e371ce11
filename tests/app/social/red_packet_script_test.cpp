// The two-player red packet run (scripts/steps/red_packet_dev.json) as "dev", with "dev2" beside it
// as a models-only client that sends its packet while dev's screen waits for it; after every
// settled step with the screen open, dev's rights and crystals are the store's.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_context.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/social/models/red_envelope.h"
#include "app/team/team_driver.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu {
namespace red_packet_script_test {

// Plays scripted client steps against an in-process server and checks that what the player ends up
// with on screen matches the database. The server is prepared first: an open activity, a charge
// for dev2 only and valid sessions; then a driver runs the shipped steps. In the first test the
// hooks tie the two clients together, sending the packet just before the step that waits for it
// and comparing crystals after settled steps. The second test has no second client and sends the
// packet through the server's own handler. The wish below is 12 characters, the longest the wish
// dialog accepts.
constexpr const char* WISH = "恭喜發財恭喜發財恭喜發財";

class RedPacketScript : public testing::Test {
protected:
    // Gives the first column of the first row, or -1 when no row matches. A missing share
    // therefore fails the "at least 5" checks below instead of passing as zero.
    long long storedNumber(const char* sql, long long id) {
        long long out = -1;
        host.server().inTransaction([&] {
            auto st = host.server().store().prepare(sql);
            st.bind(1, id);
            if (st.step()) out = st.integer(0);
        });
        return out;
    }
    std::string storedText(const char* sql, long long id) {
        std::string out;
        host.server().inTransaction([&] {
            auto st = host.server().store().prepare(sql);
            st.bind(1, id);
            if (st.step()) out = st.text(0);
        });
        return out;
    }

    test::DevServerHost host;
};

TEST_F(RedPacketScript, Dev2SendsWhileDevWaitsAndDevGrabsThanksAndReadsTheRecord) {
    long long region = 1;
    const auto regions = host.server().handle({{"mid", mid::LOAD_USER_REGIONS}, {"sid", "dev"}});
    // Both accounts enter the highest region dev is offered, or region 1 if none is listed, so
    // that the packet and its grabber share a region.
    for (const auto& r : regions.body["regions"]) region = std::max(region, r.value("region_id", 1LL));
    for (const char* sid : {"dev", "dev2"})
        ASSERT_EQ(
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", region}}).status,
            200);
    const long long devId = host.playerId("dev");
    const long long dev2Id = host.playerId("dev2");
    const long long now = host.clock().now();
    host.server().scheduleActivity(1020, now - 10, now + 3 * 86400, 3, 1);
    // Only dev2 is charged: that gives it the right to send, while dev stays without one, which
    // the settled hook relies on.
    host.server().bookCharge(dev2Id, 80001005);

    test::ClientServices dev2(host.url());
    ASSERT_TRUE(dev2.login("dev2", region).is_object());
    ASSERT_TRUE(dev2.pumpUntil([&] { return dev2.backend->liveRequests() == 0; }));
    auto* theirs = dev2.models->load<RedEnvelope>(ModelType::RED_ENVELOPE);

    test::ClientDriver::Options options;
    options.serverUrl = host.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    long long packetId = 0;
    int compared = 0;
    test::ShippedStepHooks hooks;
    // Runs ahead of each step but acts only on the one waiting for the packet's content. Sending
    // there, and not before the run, makes the packet arrive while dev's screen is already open.
    hooks.before = [&](std::size_t, const nlohmann::json& step) {
        // A wait may be something other than an object, and value() throws on those, so
        // is_object() has to be tested first.
        const nlohmann::json& wait = step.contains("wait") ? step["wait"] : nlohmann::json::object();
        if (!wait.is_object() || wait.value("text", "") != "red_packet/content") return;
        nlohmann::json sent;
        theirs->sendEnvelope({{"id", 1}, {"num", 1}, {"content", WISH}},
                             [&](error, const nlohmann::json& a) { sent = a; });
        // The callback writes to the local "sent", so the requests must finish before this lambda
        // returns. A failed ASSERT leaves only the lambda, not the test.
        ASSERT_TRUE(dev2.pumpUntil([&] { return dev2.backend->liveRequests() == 0; }));
        packetId = sent.value("packet_id", 0LL);
        ASSERT_GT(packetId, 0) << sent.dump();
    };
    hooks.settled = [&](std::size_t n, const nlohmann::json& step) {
        auto* model = dynamic_cast<RedEnvelope*>(driver.context().models().existing(ModelType::RED_ENVELOPE));
        // Steps before the model exists or with the screen closed are not compared and do not
        // count.
        if (!model || !driver.context().windowManager().isWindowOpen("red_packet")) return;
        SCOPED_TRACE("step " + std::to_string(n) + ": " + step.dump());
        auto* self = driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        EXPECT_EQ(
            self->crystal,
            storedNumber("SELECT json_extract(record, '$.crystal') FROM players WHERE player_id = ?", devId));
        // dev charged nothing: no right of any kind.
        EXPECT_FALSE(model->anySendRight());
        ++compared;
    };
    ASSERT_TRUE(test::runShippedSteps(driver, "red_packet_dev.json", hooks));
    // Guards against a run in which the hook skipped its steps and so compared nothing.
    EXPECT_GT(compared, 10);
    // dev's share and thanks are in the store.
    EXPECT_GE(storedNumber("SELECT amount FROM red_packet_shares WHERE player_id = ?", devId), 5);
    EXPECT_EQ(storedText("SELECT leave_msg FROM red_packet_shares WHERE player_id = ?", devId),
              "謝謝老闆，新年快樂");
    // packetId is filled by the before hook; had the waiting step never come, it would still be 0
    // and no such text would be found.
    EXPECT_EQ(storedText("SELECT content FROM red_packets WHERE packet_id = ?", packetId), WISH);
}

TEST_F(RedPacketScript, ANewAccountGrabsDev2sPacketFromTheRightColumn) {
    const long long dev2Id = team_test::playerOf(host, "dev2");
    ASSERT_GT(dev2Id, 0);
    const long long now = host.clock().now();
    host.server().scheduleActivity(1020, now - 10, now + 3 * 86400, 3, 1);
    host.server().bookCharge(dev2Id, 80001005);
    // dev2's stored session token lets the request below be made in its name without a client.
    const std::string token = storedText("SELECT token FROM sessions WHERE player_id = ?", dev2Id);
    const auto sent = host.server().handle(
        {{"mid", mid::SEND_RED_ENVELOPE}, {"token", token}, {"id", 1}, {"num", 1}, {"content", WISH}});
    ASSERT_GT(sent.body.value("packet_id", 0LL), 0) << sent.body.dump();

    test::ClientDriver::Options options = team_test::newAccountPastTheGuide(host, "first_day");
    // The helper returns a value, so its failures don't stop this test by themselves; without this
    // check the driver would start with unusable options.
    if (testing::Test::HasFailure()) return;
    const long long guest = team_test::playerOf(host, "first_day");
    test::ClientDriver driver(options);
    ASSERT_TRUE(test::runShippedSteps(driver, "red_packet_new.json"));
    // Answers still on their way could change the crystals, so the network must be quiet before
    // client and store are compared.
    ASSERT_TRUE(driver.waitForNetwork(300));
    EXPECT_GE(storedNumber("SELECT amount FROM red_packet_shares WHERE player_id = ?", guest), 5);
    auto* self = driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    EXPECT_EQ(
        self->crystal,
        storedNumber("SELECT json_extract(record, '$.crystal') FROM players WHERE player_id = ?", guest));
}

}  // namespace red_packet_script_test
}  // namespace ozu
