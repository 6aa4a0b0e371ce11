/*
 * Drives the development server in process with fight requests and checks the answer, the error
 * code and the stored session. A login keeps a token, which send adds to each later request, so
 * the player who logged in last is the one acting. State that requests can't easily produce, such
 * as spent energy or another player's hero, is written straight into the store first. The stage
 * tables behind the expected drops are the server's own.
 */
#include <gtest/gtest.h>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

class CampaignFightTest : public testing::Test {
protected:
    // Takes params by value, so the keys added here never reach the caller's object and a case's
    // params can be sent again.
    DevServer::Reply send(int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        params["token"] = token;
        return host.server().handle(params);
    }
    // Replaces the fixture's token, so every send after it acts for this player. The id comes from
    // a second request made with the new token; 0 means the answer held none.
    long long login(const std::string& sid) {
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", 1}});
        token = r.body.value("token", "");
        EXPECT_FALSE(token.empty()) << r.body.dump();
        return send(mid::LOAD_PLAYER_INFO).body.value("player_id", 0LL);
    }
    std::vector<long long> heroIds() {
        std::vector<long long> ids;
        nlohmann::json body = send(mid::LOAD_HEROS).body;
        // The loop walks a named body because the reply that send returns is a temporary.
        for (const auto& h : body["heros"]) ids.push_back(h["partner_id"].get<long long>());
        return ids;
    }
    // A failed load ends only this helper, not the calling test, and leaves the store as it was.
    void edit(long long playerId, const std::function<void(dev::DevPlayer&)>& change) {
        auto p = dev::DevPlayer::load(host.server().store(), playerId);
        ASSERT_TRUE(p);
        change(*p);
        p->save(host.server().store());
    }
    // Counts the rows of all players, so a test that expects 0 or 1 must empty the table first.
    long long sessions() {
        auto st = host.server().store().prepare("SELECT COUNT(*) FROM fight_sessions");
        st.step();
        return st.integer(0);
    }
    // Builds the formation text: {5, 6, 7} gives "5|6|7", one id gives no bar, and no ids give an
    // empty string.
    static std::string join(const std::vector<long long>& ids) {
        std::string s;
        for (long long id : ids) s += (s.empty() ? "" : "|") + std::to_string(id);
        return s;
    }

    DevServerHost host;
    std::string token;
};

TEST_F(CampaignFightTest, AFightIsOpenedOnlyForAReachedStageWithEnergyAndAnOwnTeam) {
    // A hero in the store that belongs to another player.
    long long stranger = login("someone");
    auto add = host.server().store().prepare(
        "INSERT INTO heroes(player_id, table_id, record) VALUES(?, 10001004, '{\"lev\":1}')");
    add.bind(1, stranger);
    add.run();
    // Theirs: the first hero every new player gets, and this one.
    std::vector<long long> theirs = heroIds();
    ASSERT_EQ(theirs.size(), 2u);
    // From here the token is dev's, so the ids in theirs belong to somebody else.
    long long self = login("dev");
    std::vector<long long> own = heroIds();
    ASSERT_GE(own.size(), 3u);
    // One hero more than the player owns, with the first repeated. The expected BAD_REQUEST, not
    // the NO_SUCH_HERO of a plain duplicate, shows that the team's size is judged before its
    // members.
    std::vector<long long> six = own;
    six.push_back(own[0]);

    struct Case {
        const char* what;
        nlohmann::json params;
        std::function<void(dev::DevPlayer&)> change;
        long long code;
    };
    auto noChange = [](dev::DevPlayer&) {};
    const std::string three = join({own[0], own[1], own[2]});
    std::vector<Case> cases = {
        {"three own heroes", {{"campaign_id", 100001}, {"formation", three}}, noChange, 0},
        {"a team of one as a number", {{"campaign_id", 100001}, {"formation", own[1]}}, noChange, 0},
        {"no energy",
         {{"campaign_id", 100001}, {"formation", three}},
         [&](dev::DevPlayer& p) {
             // Runs after the loop has filled energy to 60 and zeroed energy_time, so both have to
             // be overwritten here.
             p.set("energy", 0);
             p.set("energy_time", host.clock().now());
         },
         dev::code::NOT_ENOUGH_ENERGY},
        {"energy one short",
         {{"campaign_id", 100001}, {"formation", three}},
         [&](dev::DevPlayer& p) {
             // One below the stage's price of 6, the nearest amount that must still be refused.
             p.set("energy", 5);
             p.set("energy_time", host.clock().now());
         },
         dev::code::NOT_ENOUGH_ENERGY},
        {"a stage ahead", {{"campaign_id", 100002}, {"formation", three}}, noChange, dev::code::NOT_REACHED},
        {"no such stage", {{"campaign_id", 7}, {"formation", three}}, noChange, dev::code::BAD_REQUEST},
        {"another player's hero",
         {{"campaign_id", 100001}, {"formation", join({own[0], theirs[0]})}},
         noChange,
         dev::code::NO_SUCH_HERO},
        {"a hero twice",
         {{"campaign_id", 100001}, {"formation", join({own[0], own[0]})}},
         noChange,
         dev::code::NO_SUCH_HERO},
        {"six heroes", {{"campaign_id", 100001}, {"formation", join(six)}}, noChange, dev::code::BAD_REQUEST},
        {"an empty team", {{"campaign_id", 100001}, {"formation", ""}}, noChange, dev::code::BAD_REQUEST},
        {"not a number", {{"campaign_id", 100001}, {"formation", "1|x"}}, noChange, dev::code::BAD_REQUEST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An accepted case leaves a session behind; without this the next count would include it.
        host.server().store().prepare("DELETE FROM fight_sessions").run();
        // Every case starts from 60 energy whatever the one before spent. The case's own change
        // comes last so that it wins over these defaults.
        edit(self, [&](dev::DevPlayer& p) {
            p.set("energy", 60);
            p.set("energy_time", 0);
            c.change(p);
        });
        DevServer::Reply r = send(mid::FIGHT, c.params);
        EXPECT_EQ(r.body.value("error_code", 0LL), c.code) << r.body.dump();
        // A refusal must not leave a session row, and a success opens exactly one.
        EXPECT_EQ(sessions(), c.code == 0 ? 1 : 0);
        // The first stage's first-pass box holds two certain drops.
        if (c.code == 0) {
            EXPECT_EQ(r.body["items"], nlohmann::json::parse(R"([{"item_id":20001002,"item_num":1},
                                                                 {"item_id":20001005,"item_num":1}])"));
        }
    }
}

TEST_F(CampaignFightTest, AStageWithoutAttemptsLeftIsRefusedAndThePassedStageDropsFromItsUsualBox) {
    long long self = login("dev");
    std::vector<long long> own = heroIds();
    // Two stars mark the stage as passed, and a daily limit of 0 means that today's attempts are
    // used up.
    auto st = host.server().store().prepare(
        "INSERT INTO stages(player_id, campaign_id, star, daily_limit) VALUES(?, 100001, 2, 0)");
    st.bind(1, self);
    st.run();
    EXPECT_EQ(send(mid::FIGHT, {{"campaign_id", 100001}, {"formation", join({own[0]})}})
                  .body.value("error_code", 0LL),
              dev::code::NO_USES_LEFT);
    host.server().store().prepare("UPDATE stages SET daily_limit = 3").run();
    // The same request as the refused one, so the raised limit alone accounts for the different
    // outcome.
    DevServer::Reply r = send(mid::FIGHT, {{"campaign_id", 100001}, {"formation", join({own[0]})}});
    EXPECT_FALSE(r.body.contains("error_code")) << r.body.dump();
    // Differs from the first-pass drops in the test above, because the stage row already has
    // stars.
    EXPECT_EQ(r.body["items"], nlohmann::json::parse(R"([{"item_id":50001001,"item_num":1},
                                                         {"item_id":20001002,"item_num":1}])"));
    // The session has to hold the very drops the client was told. Both sides are compared as
    // parsed JSON, so spacing in the stored text doesn't matter.
    auto items = host.server().store().prepare("SELECT items FROM fight_sessions WHERE player_id = ?");
    items.bind(1, self);
    ASSERT_TRUE(items.step());
    EXPECT_EQ(nlohmann::json::parse(items.text(0)), r.body["items"]);
}

}  // namespace
}  // namespace ozu::test
