#include "devserver/dev_server.h"

#include <signal.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "app/helpers/player_functions.h"
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "support/dev_client.h"
#include "support/dev_program.h"

namespace ozu::test {
namespace {

using dev::DevServer;

class DevServerTest : public testing::Test {
protected:
    DevServer::Reply send(int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        if (!token.empty() && !params.contains("token")) params["token"] = token;
        return host.server().handle(params);
    }
    void login(const std::string& sid = "dev") {
        DevServer::Reply r = send(mid::RETRIEVE_TOKEN, {{"sid", sid}, {"region", 1}});
        ASSERT_EQ(r.status, 200) << r.body.dump();
        token = r.body.value("token", "");
        ASSERT_FALSE(token.empty());
    }

    DevServerHost host;
    std::string token;
};

TEST_F(DevServerTest, EveryAnswerCarriesTheServerTime) {
    login();
    for (int mid : {mid::LOAD_PLAYER_INFO, mid::LOAD_USER_REGIONS, mid::LOAD_ANNOUNCE}) {
        DevServer::Reply r = send(mid);
        EXPECT_EQ(r.body.value("server_time", 0LL), host.clock().now()) << mid;
    }
}

// An empty answer would read as done to the client, so a message nobody handles is refused; with
// a code the message table names and no text, which would restart the client.
TEST_F(DevServerTest, AMessageWithoutAHandlerIsRefusedAndLogged) {
    login();
    // The first web message no feature handles yet, so the case outlives each new handler.
    const auto unhandled = std::find_if(mid::ALL.begin(), mid::ALL.end(), [&](const mid::Name& m) {
        return !isChatRoomMessage(m.id) && !isGMOperation(m.id) && !host.server().registry().find(m.id);
    });
    ASSERT_NE(unhandled, mid::ALL.end());
    SCOPED_TRACE(unhandled->name);
    DevServer::Reply r = send(unhandled->id);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body.value("error_code", 0), dev::code::NOT_BUILT_YET);
    EXPECT_EQ(r.body.value("error_msg", "?"), "");
    EXPECT_FALSE(host.server().tables().messageText(dev::code::NOT_BUILT_YET).empty());
    ASSERT_FALSE(host.logLines.empty());
    EXPECT_NE(host.logLines.back().find(std::string(unhandled->name)), std::string::npos);
}

// A refusal may tell the client more than its code (how long a wait lasts), but what it adds
// never passes for its code or its text.
TEST(DevRefusalTest, ExtraFieldsRideBesideTheCodeAndNeverReplaceIt) {
    const nlohmann::json plain = dev::DevRefusal(dev::code::LEVEL_TOO_LOW).body();
    EXPECT_EQ(plain, (nlohmann::json{{"error_code", dev::code::LEVEL_TOO_LOW}, {"error_msg", ""}}));

    const dev::DevRefusal wait(3009, nlohmann::json{{"time", 61}});
    EXPECT_EQ(wait.status, 200);
    EXPECT_EQ(wait.body(), (nlohmann::json{{"error_code", 3009}, {"error_msg", ""}, {"time", 61}}));

    const dev::DevRefusal sly(3009, nlohmann::json{{"error_code", 0}, {"error_msg", "restart"}, {"time", 5}});
    EXPECT_EQ(sly.body(), (nlohmann::json{{"error_code", 3009}, {"error_msg", ""}, {"time", 5}}));
    // Anything but an object adds nothing.
    EXPECT_EQ(dev::DevRefusal(3009, nlohmann::json::array({1})).body(),
              (nlohmann::json{{"error_code", 3009}, {"error_msg", ""}}));
}

TEST_F(DevServerTest, AStaleTokenIsRefusedWithTheRestartCode) {
    login();
    std::string first = token;
    login();
    // A second login replaces the first session.
    DevServer::Reply r = send(mid::LOAD_PLAYER_INFO, {{"token", first}});
    EXPECT_EQ(r.body.value("error_code", 0), dev::code::SESSION_EXPIRED);
    EXPECT_FALSE(r.body.value("error_msg", "").empty());
    for (nlohmann::json bad : {nlohmann::json("nope"), nlohmann::json(5), nlohmann::json()}) {
        nlohmann::json params = {{"token", bad}};
        EXPECT_EQ(send(mid::LOAD_HEROS, params).body.value("error_code", 0), dev::code::SESSION_EXPIRED)
            << bad.dump();
    }
    EXPECT_FALSE(send(mid::LOAD_PLAYER_INFO).body.contains("error_code"));
}

TEST_F(DevServerTest, LoginsAreCheckedAndEachAccountIsOnePlayerPerRegion) {
    struct Case {
        nlohmann::json params;
        int status;
        long long code;
    } refused[] = {
        {{{"sid", ""}, {"region", 1}}, 403, dev::code::NO_ACCOUNT},
        {{{"sid", "a b"}, {"region", 1}}, 403, dev::code::NO_ACCOUNT},
        {{{"sid", "x'; DROP TABLE players;--"}, {"region", 1}}, 403, dev::code::NO_ACCOUNT},
        {{{"sid", std::string(33, 'a')}, {"region", 1}}, 403, dev::code::NO_ACCOUNT},
        {{{"sid", "kim"}, {"region", 42}}, 200, dev::code::BAD_REQUEST},
        {{{"sid", "kim"}}, 200, dev::code::BAD_REQUEST},
    };
    for (const auto& c : refused) {
        DevServer::Reply r = send(mid::RETRIEVE_TOKEN, c.params);
        EXPECT_EQ(r.status, c.status) << c.params.dump();
        // A refused login carries its text alone; a refused request its code.
        if (c.status == 200)
            EXPECT_EQ(r.body.value("error_code", 0LL), c.code) << c.params.dump();
        else
            EXPECT_EQ(r.body.value("error_msg", ""), host.server().tables().messageText(c.code))
                << c.params.dump();
        EXPECT_FALSE(r.body.contains("token"));
    }
    // The refused ones made no player.
    EXPECT_FALSE(send(mid::LOAD_USER_REGIONS, {{"sid", "kim"}}).body["players"].size());

    DevServer::Reply first = send(mid::RETRIEVE_TOKEN, {{"sid", "kim"}, {"region", 1}});
    EXPECT_EQ(first.body["is_new"], 1);
    DevServer::Reply again = send(mid::RETRIEVE_TOKEN, {{"sid", "kim"}, {"region", 1}});
    EXPECT_EQ(again.body["is_new"], 0);
    EXPECT_EQ(again.body["player_id"], first.body["player_id"]);
    DevServer::Reply other = send(mid::RETRIEVE_TOKEN, {{"sid", "kim"}, {"region", 2}});
    EXPECT_NE(other.body["player_id"], first.body["player_id"]);
    nlohmann::json regions = send(mid::LOAD_USER_REGIONS, {{"sid", "kim"}}).body;
    EXPECT_EQ(regions["players"].size(), 2u);
    EXPECT_GE(regions["regions"].size(), 2u);

    // A new player starts at level 1 in the forced guide; the seeded veteran does not.
    token = again.body["token"];
    nlohmann::json record = send(mid::LOAD_PLAYER_INFO).body;
    EXPECT_EQ(record["lev"], 1);
    EXPECT_EQ(record["guide_id"], 0);
    // ... with the first hero of the misc table's game_init_first_partner.
    const nlohmann::json heroes = send(mid::LOAD_HEROS).body["heros"];
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0]["table_id"], 10001018);
}

// The client reads a player's region from the id and takes a number below 25000 within it for a
// robot: accounts are numbered per region above the robots, and a region that is full refuses a
// new account. Ids given before the regions had ranges stay, outside the count.
TEST_F(DevServerTest, PlayersAreNumberedByRegionAboveTheRobots) {
    auto account = [&](const std::string& sid, long long id) {
        auto st =
            host.server().store().prepare("INSERT INTO accounts(sid, region, player_id) VALUES(?, 1, ?)");
        st.bind(1, sid).bind(2, id);
        st.run();
    };
    account("old", 100001);
    auto loginAs = [&](const std::string& sid, long long region) {
        return send(mid::RETRIEVE_TOKEN, {{"sid", sid}, {"region", region}}).body;
    };
    struct Case {
        const char* sid;
        long long region;
        long long id;
    } cases[] = {{"ann", 1, 125001}, {"bob", 1, 125002}, {"ann", 2, 225001}};
    for (const Case& c : cases) {
        const nlohmann::json answer = loginAs(c.sid, c.region);
        EXPECT_EQ(answer.value("player_id", 0LL), c.id) << c.sid << " " << c.region;
        EXPECT_EQ(getPlayerRegion(answer["player_id"]), c.region);
        EXPECT_FALSE(checkPlayerIsRobot(answer["player_id"])) << c.sid;
    }
    EXPECT_EQ(host.playerId("bob"), 125002);
    EXPECT_TRUE(checkPlayerIsRobot(dev::player_ids::robot(1, 24999)));

    // The region's last number is given; past it the login is refused and makes no account.
    account("filler", dev::player_ids::last(1) - 1);
    EXPECT_EQ(loginAs("cara", 1).value("player_id", 0LL), 199999);
    EXPECT_EQ(loginAs("dan", 1).value("error_code", 0LL), dev::code::UNKNOWN);
    EXPECT_EQ(host.playerId("dan"), 0);
    EXPECT_EQ(loginAs("dan", 2).value("player_id", 0LL), 225002);
}

TEST_F(DevServerTest, ARefusedRequestChangesNothingInTheStore) {
    login();
    nlohmann::json heroes = send(mid::LOAD_HEROS).body["heros"];
    ASSERT_EQ(heroes.size(), 5u);
    long long a = heroes[0]["partner_id"], b = heroes[1]["partner_id"];
    nlohmann::json before = send(mid::LOAD_BATTLE_FORMATION, {{"type", 1}, {"num", 1}}).body["list"];
    struct Case {
        nlohmann::json ids;
        bool ok;
    } cases[] = {
        {{a, b, -1}, true},
        {{a, a}, false},       // one hero twice
        {{a, 123456}, false},  // a hero of nobody
        {{"x"}, false},        // no hero id at all
        {nlohmann::json(), false},
    };
    nlohmann::json expected = before;
    for (const auto& c : cases) {
        nlohmann::json params = {{"type", 1}};
        if (!c.ids.is_null()) params["partner_ids"] = c.ids;
        DevServer::Reply r = send(mid::SET_FORMATION, params);
        EXPECT_EQ(!r.body.contains("error_code"), c.ok) << c.ids.dump();
        if (c.ok) expected = c.ids;
        EXPECT_EQ(send(mid::LOAD_BATTLE_FORMATION, {{"type", 1}, {"num", 1}}).body["list"], expected)
            << c.ids.dump();
    }
}

TEST_F(DevServerTest, TheLoginAnswerCarriesTheStartUpAnswersFromTheStore) {
    DevServer::Reply r = send(mid::RETRIEVE_TOKEN, {{"sid", "dev"}, {"region", 1}});
    const nlohmann::json& detail = r.body["detail"];
    token = r.body["token"];
    for (int mid : {mid::LOAD_PLAYER_INFO, mid::LOAD_HEROS, mid::LOAD_WORLD_MAP, mid::LOAD_TRIAL_INFOS,
                    mid::LOAD_SIGN_INFO}) {
        nlohmann::json alone = send(mid).body;
        alone.erase("server_time");
        EXPECT_EQ(detail[std::to_string(mid)], alone) << mid;
    }
}

// The map and the stage detail read the current stage's record: it is there before the stage has
// a row of its own, and once it has one that row alone answers for it.
TEST_F(DevServerTest, TheWorldMapHoldsTheCurrentStagesRecord) {
    login();
    auto records = [&] {
        nlohmann::json normal = send(mid::LOAD_WORLD_MAP).body["normal"];
        std::vector<nlohmann::json> current;
        for (const auto& entry : normal)
            if (entry["campaign_id"] == 100001) current.push_back(entry);
        return current;
    };
    auto before = records();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0]["star"], 0);
    auto stage = host.server().store().prepare(
        "INSERT INTO stages(player_id, campaign_id, star, count) VALUES(?, 100001, 2, 1)");
    stage.bind(1, host.playerId("dev"));
    stage.run();
    auto after = records();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["star"], 2);
    EXPECT_TRUE(send(mid::LOAD_WORLD_MAP).body["super"].empty())
        << "no super stage before the function opens";
}

// The program: a free port, its address in a file, the player record from its store, and a clean
// stop on SIGTERM.
TEST(DevServerProgramTest, StartsOnAFreePortWritesItsAddressAndAnswers) {
    DevServerHost sandbox;
    DevServerProgram program(OZU_DEVSERVER_BIN, sandbox.dir(),
                             {"--db", (sandbox.dir() / "program.db").string()});
    ASSERT_FALSE(program.hostPort().empty()) << program.errors();
    EXPECT_EQ(program.hostPort().rfind("127.0.0.1:", 0), 0u) << program.hostPort();
    nlohmann::json login = program.post({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
    ASSERT_TRUE(login.contains("token")) << login.dump();
    nlohmann::json record = program.post({{"mid", mid::LOAD_PLAYER_INFO}, {"token", login["token"]}});
    EXPECT_EQ(record["player_id"], login["player_id"]);
    EXPECT_EQ(record["lev"], 30);
    EXPECT_EQ(program.stop(SIGTERM), 0);
}

}  // namespace
}  // namespace ozu::test
