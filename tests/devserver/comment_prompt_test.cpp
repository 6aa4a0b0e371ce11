// The store-rating prompt as the development server keeps it: who may be asked, how often, and
// what the answer tells the client.
#include <gtest/gtest.h>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// The tests log in, ask the server whether the prompt may be shown, and read the player record
// back to see what was counted. Login stores the token that later requests carry and then loads
// the player id with it, so it must come first, and a second login switches the test to another
// account. The host's clock is advanced by hand to reach the edges of the three-day wait.
class CommentPromptTest : public testing::Test {
protected:
    DevServer::Reply send(int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        params["token"] = token;
        return host.server().handle(params);
    }
    void login(const std::string& sid) {
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", 1}});
        ASSERT_EQ(r.status, 200) << r.body.dump();
        token = r.body.value("token", "");
        playerId = send(mid::LOAD_PLAYER_INFO).body.value("player_id", 0LL);
        ASSERT_GT(playerId, 0);
    }
    long long refusal(const DevServer::Reply& r) { return r.body.value("error_code", 0LL); }
    nlohmann::json player() { return send(mid::LOAD_PLAYER_INFO).body; }

    DevServerHost host;
    std::string token;
    long long playerId = 0;
};

TEST_F(CommentPromptTest, AskedAtMostSixTimesThreeDaysApart) {
    login("dev");
    nlohmann::json record = player();
    // The default of -1 keeps a missing field from passing as 0.
    EXPECT_EQ(record.value("is_commented", -1), 0);
    EXPECT_EQ(record.value("show_comment_times", -1), 0);

    DevServer::Reply first = send(mid::SHOW_COMMENT_TIPS);
    ASSERT_EQ(refusal(first), 0) << first.body.dump();
    EXPECT_EQ(first.body["show_comment_times"], 1);
    EXPECT_EQ(first.body["last_comment_time"], host.clock().now());

    // Not again within three days; the refusal changes nothing.
    host.clock().advance(259199);
    EXPECT_EQ(refusal(send(mid::SHOW_COMMENT_TIPS)), dev::code::BAD_REQUEST);
    EXPECT_EQ(player().value("show_comment_times", -1), 1);
    host.clock().advance(1);
    // The first prompt was counted above, so these five bring the total to six. The clock moves on
    // after each one, the sixth included.
    for (int shown = 2; shown <= 6; ++shown) {
        DevServer::Reply r = send(mid::SHOW_COMMENT_TIPS);
        ASSERT_EQ(refusal(r), 0) << shown;
        EXPECT_EQ(r.body["show_comment_times"], shown);
        host.clock().advance(259200);
    }
    // The three days have passed again, so the wait is no reason to refuse; the code shows that
    // the limit of six is.
    EXPECT_EQ(refusal(send(mid::SHOW_COMMENT_TIPS)), dev::code::NO_USES_LEFT);
    // The last prompt was one advance ago, so the refused request did not move its time.
    EXPECT_EQ(player().value("last_comment_time", 0LL), host.clock().now() - 259200);
}

TEST_F(CommentPromptTest, NeitherALowLevelNorARatedPlayerIsAsked) {
    login("newcomer");
    EXPECT_EQ(refusal(send(mid::SHOW_COMMENT_TIPS)), dev::code::LEVEL_TOO_LOW);
    EXPECT_EQ(player().value("show_comment_times", -1), 0);

    login("dev");
    // The flag is set directly in the store and saved there, so the next request meets a player
    // who has already rated.
    std::optional<dev::DevPlayer> p = dev::DevPlayer::load(host.server().store(), playerId);
    ASSERT_TRUE(p);
    p->set("is_commented", 1);
    p->save(host.server().store());
    EXPECT_EQ(refusal(send(mid::SHOW_COMMENT_TIPS)), dev::code::ALREADY_CLAIMED);
    // The count is still 0, so the refusal came from the flag and not from used-up prompts.
    EXPECT_EQ(player().value("show_comment_times", -1), 0);
}

}  // namespace
}  // namespace ozu::test
