// Room sockets that never read: they are dropped once their frames back up, and until then they
// hold up neither the other sockets of the room nor the web requests; one large frame to a socket
// that keeps up still goes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <httplib.h>

#include "app/net/message_ids.h"
#include "devserver/dev_player.h"
#include "support/dev_client.h"
#include "support/raw_room_socket.h"

namespace ozu::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr long long REGION = 3;
// A web answer or a room line slower than this is felt as a hang; a loaded machine stays well
// under it.
constexpr double WAIT_LIMIT_MS = 1500;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

class StalledRoomSocketTest : public testing::Test {
protected:
    // A player on the region, high enough to speak in its room; the token.
    std::string login(const std::string& sid, long long* id = nullptr) {
        const auto r = host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", REGION}});
        const long long player = r.body.value("player_id", 0LL);
        host.server().inTransaction([&] {
            auto p = dev::DevPlayer::load(host.server().store(), player);
            p->set("lev", 30);
            p->save(host.server().store());
        });
        if (id) *id = player;
        return r.body.value("token", "");
    }
    bool waitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    }

    DevServerHost host;
};

TEST_F(StalledRoomSocketTest, TenSocketsThatNeverReadAreDroppedWhileTheRoomAndTheWebGoOn) {
    std::vector<std::unique_ptr<RawSocket>> idle;
    std::vector<long long> idleIds;
    for (int i = 0; i < 10; ++i) {
        long long id = 0;
        const std::string token = login("idle" + std::to_string(i), &id);
        idle.push_back(std::make_unique<RawSocket>(host.server().roomPort(), 4096));
        idle.back()->send(mid::TCP_LOGIN, {{"token", token}, {"room_id", REGION}});
        idleIds.push_back(id);
        ASSERT_TRUE(waitFor([&] { return host.server().roomSockets(id) == 1; })) << i;
    }
    long long speakerId = 0;
    const std::string speakerToken = login("speaker", &speakerId);
    const std::string webToken = login("web");
    RawSocket speaker(host.server().roomPort());
    speaker.send(mid::TCP_LOGIN, {{"token", speakerToken}, {"room_id", REGION}});
    auto entered = speaker.readFrame(2000);
    ASSERT_TRUE(entered && entered->first == mid::CHAT_ROOM_ENTERED);

    std::atomic<bool> done{false};
    std::atomic<int> webAnswers{0}, webFailures{0};
    double webWorst = 0;
    std::thread web([&] {
        httplib::Client http("127.0.0.1", host.server().port());
        http.set_keep_alive(true);
        http.set_read_timeout(30);
        const nlohmann::json payload = {{"mid", mid::LOAD_PLAYER_INFO}, {"token", webToken}};
        while (!done) {
            const auto sent = Clock::now();
            auto res = http.Post("/api", httplib::Params{{"payload", payload.dump()}});
            webWorst = std::max(webWorst, msSince(sent));
            if (res && res->status == 200 && res->body.find("error_code") == std::string::npos)
                ++webAnswers;
            else
                ++webFailures;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });

    const auto anyIdleLeft = [&] {
        return std::any_of(idleIds.begin(), idleIds.end(),
                           [&](long long id) { return host.server().roomSockets(id) > 0; });
    };
    // Lines near the longest the room takes, until every idle socket is gone and a few after.
    const std::string pad(460, 'x');
    int sent = 0, heard = 0, after = 0;
    double pushWorst = 0;
    const auto start = Clock::now();
    while (after < 50 && sent < 20000 && msSince(start) < 60000) {
        const std::string line = std::to_string(sent) + pad;
        const auto at = Clock::now();
        speaker.send(mid::CHAT_TO_PLAYER, {{"message", line}, {"channel", 0}, {"room_id", REGION}});
        ++sent;
        // The room's copy of this very line comes next: none is lost or reordered.
        auto got = speaker.readFrame(30000);
        if (got && got->first == mid::CHAT_MESSAGE && got->second.value("message", "") == line) ++heard;
        pushWorst = std::max(pushWorst, msSince(at));
        if (!anyIdleLeft()) ++after;
    }
    done = true;
    web.join();

    EXPECT_FALSE(anyIdleLeft());
    EXPECT_EQ(heard, sent);
    EXPECT_EQ(host.server().roomSockets(speakerId), 1);
    EXPECT_LT(pushWorst, WAIT_LIMIT_MS);
    EXPECT_GT(webAnswers.load(), 0);
    EXPECT_EQ(webFailures.load(), 0);
    EXPECT_LT(webWorst, WAIT_LIMIT_MS);
    EXPECT_EQ(host.logCount("dropped: it reads nothing"), 10u);
    // A dropped socket is closed, not left hanging: past what it had taken in, it ends.
    EXPECT_TRUE(idle.front()->readUntilClosed(5000).has_value());
}

TEST_F(StalledRoomSocketTest, AFrameOverTheQueueBoundReachesASocketWithNothingWaiting) {
    long long id = 0;
    const std::string token = login("reader", &id);
    RawSocket reader(host.server().roomPort());
    reader.send(mid::TCP_LOGIN, {{"token", token}, {"room_id", REGION}});
    auto entered = reader.readFrame(2000);
    ASSERT_TRUE(entered && entered->first == mid::CHAT_ROOM_ENTERED);
    const std::string big(dev::DevRooms::MAX_QUEUED_BYTES + 1000, 'n');
    ASSERT_TRUE(
        host.server().push(id, mid::PLAYER_NOTICE, {{"notice_type", 5}, {"params", {{"text", big}}}}));
    auto got = reader.readFrame(5000);
    ASSERT_TRUE(got && got->first == mid::PLAYER_NOTICE);
    EXPECT_EQ(got->second["params"]["text"], big);
    EXPECT_EQ(host.server().roomSockets(id), 1);
}

}  // namespace
}  // namespace ozu::test
