// The hire list as the development server answers it: a player stands in no guild, so nobody has
// posted a hero for him; the request is checked all the same.
#include <gtest/gtest.h>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

class GuildHireServerTest : public testing::Test {
protected:
    DevServer::Reply send(nlohmann::json params) {
        params["mid"] = mid::LOAD_ALL_TEAM_HEROS;
        params["token"] = token;
        return host.server().handle(params);
    }
    void login() {
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
        ASSERT_EQ(r.status, 200) << r.body.dump();
        token = r.body.value("token", "");
        nlohmann::json info = host.server().handle({{"mid", mid::LOAD_PLAYER_INFO}, {"token", token}}).body;
        playerId = info.value("player_id", 0LL);
        ASSERT_GT(playerId, 0);
    }
    void setLevel(long long lev) {
        auto p = dev::DevPlayer::load(host.server().store(), playerId);
        ASSERT_TRUE(p);
        p->set("lev", lev);
        p->save(host.server().store());
    }
    static long long refusal(const DevServer::Reply& r) { return r.body.value("error_code", 0LL); }

    DevServerHost host;
    std::string token;
    long long playerId = 0;
};

TEST_F(GuildHireServerTest, NoOneHasPostedAHeroForAPlayerInNoGuild) {
    login();
    setLevel(31);
    EXPECT_EQ(refusal(send({{"load_place", 0}})), dev::code::LEVEL_TOO_LOW);
    setLevel(32);
    DevServer::Reply r = send({{"load_place", 0}});
    ASSERT_EQ(refusal(r), 0) << r.body.dump();
    EXPECT_EQ(r.body["partners"], nlohmann::json::array());
    EXPECT_EQ(r.body["rent_count"], 0);
    EXPECT_FALSE(r.body.contains("rent_type"));
    EXPECT_EQ(send({{"load_place", 0}, {"rent_type", 7}}).body.value("rent_type", 0), 7);

    struct Bad {
        nlohmann::json fields;
    };
    for (const Bad& b : {Bad{{{"load_place", 2}}}, Bad{{{"load_place", 0}, {"rent_type", 3}}},
                         Bad{{{"load_place", 0}, {"rent_count", -1}}}, Bad{{{"load_place", "x"}}}})
        EXPECT_EQ(refusal(send(b.fields)), dev::code::BAD_REQUEST) << b.fields.dump();
}

}  // namespace
}  // namespace ozu::test
