// The development server's invitations: entering a code at its level limit and with an invitor,
// the missions of the invited players' progress, and claims one short of and at their target.
#include <gtest/gtest.h>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// Plays invitations against an in-process server by handing it message parameters, then checks the
// replies and the rows in the store. Each login appends a token and a player id at the same
// position, so tests name a player by the index login returns; index 0 is the inviter that SetUp
// logs in. Levels are written straight into the stored player between requests, which puts a guest
// just under or at a limit. A code has to be entered before the inviter's missions make progress.
class InviteServerTest : public testing::Test {
protected:
    std::size_t login(const std::string& sid) {
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", 3}});
        // EXPECT rather than ASSERT, because gtest's ASSERT returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_EQ(r.status, 200) << r.body.dump();
        tokens.push_back(r.body.value("token", ""));
        ids.push_back(r.body.value("player_id", 0LL));
        return ids.size() - 1;
    }
    void SetUp() override { login("inviter"); }
    dev::DevStore& store() { return host.server().store(); }
    // The parameters are taken by value, so the id and token go into a copy; a null passed as {}
    // turns into an object at the first key.
    DevServer::Reply send(int mid, nlohmann::json params, std::size_t who) {
        params["mid"] = mid;
        params["token"] = tokens[who];
        return host.server().handle(params);
    }
    // A reply without an error_code reads as 0, so comparing with 0 means the request was
    // accepted.
    static long long refusal(const DevServer::Reply& r) { return r.body.value("error_code", 0LL); }
    void set(std::size_t who, const char* key, long long value) {
        auto p = dev::DevPlayer::load(store(), ids[who]);
        p->set(key, value);
        p->save(store());
    }
    long long get(std::size_t who, const char* key) {
        return dev::DevPlayer::load(store(), ids[who])->get(key);
    }
    std::string code(std::size_t who) {
        return send(mid::LOAD_INVITE_INFOS, {}, who).body.value("invite_code", "");
    }
    // Asks the table itself, not a reply; 0 stands for a player without an invitation row.
    long long invitor(std::size_t who) {
        auto st = store().prepare("SELECT invitor_id FROM invitations WHERE player_id = ?");
        st.bind(1, ids[who]);
        return st.step() ? st.integer(0) : 0;
    }
    // Looks only at the inviter's missions, and gives null for an id that is not listed.
    nlohmann::json mission(long long id) {
        const nlohmann::json missions = send(mid::LOAD_INVITE_INFOS, {}, 0).body["missions"];
        for (const auto& m : missions)
            if (m["mission_id"] == id) return m;
        return nullptr;
    }

    DevServerHost host;
    std::vector<std::string> tokens;
    std::vector<long long> ids;
};

TEST_F(InviteServerTest, ACodeIsEnteredOnceBelowLevelFiftyAndNeverAnEmptyUnknownOrOwnOne) {
    const std::string mine = code(0);
    ASSERT_EQ(mine.size(), 8u);
    const std::size_t guest = login("guest");
    EXPECT_NE(code(guest), mine);
    // The unknown code has eight characters like a real one, so its length alone cannot explain
    // the refusal.
    for (const std::string& bad : {std::string(), std::string("ZZZZZZZZ"), code(guest)})
        EXPECT_EQ(refusal(send(mid::SEND_INVITE_CODE, {{"invite_code", bad}}, guest)), 20018) << bad;
    set(guest, "lev", 50);
    // The same valid code is refused at level 50 and accepted at 49, which pins the limit between
    // the two.
    EXPECT_EQ(refusal(send(mid::SEND_INVITE_CODE, {{"invite_code", mine}}, guest)), 20033);
    EXPECT_EQ(invitor(guest), 0);
    set(guest, "lev", 49);
    const DevServer::Reply entered = send(mid::SEND_INVITE_CODE, {{"invite_code", mine}}, guest);
    ASSERT_EQ(refusal(entered), 0) << entered.body.dump();
    EXPECT_EQ(entered.body["invitor_id"], ids[0]);
    EXPECT_EQ(invitor(guest), ids[0]);
    // The reward comes as mail 5001, and the answer lights the mail point.
    EXPECT_EQ(entered.body.value("new_mail_flag_", 0), 1);
    const nlohmann::json awards = send(mid::LOAD_MAIL_LIST, {}, guest).body["mail_list"]["2"];
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0]["display_id"], 5001);
    // The guest is still at level 49 here, so this refusal comes from the code already entered and
    // not from the level.
    EXPECT_EQ(refusal(send(mid::SEND_INVITE_CODE, {{"invite_code", mine}}, guest)), 20033);
    const nlohmann::json infos = send(mid::LOAD_INVITE_INFOS, {}, guest).body;
    EXPECT_EQ(infos["invitor_id"], ids[0]);
}

TEST_F(InviteServerTest, AMissionIsClaimedAtItsTargetOnceAndItsChainMovesOn) {
    // The table's chains start at 100001 (invited players) and 100011 (one at level 10).
    ASSERT_TRUE(mission(100001).is_object());
    EXPECT_EQ(mission(100001)["can_award"], false);
    EXPECT_EQ(refusal(send(mid::GET_INVITE_AWARD, {{"mission_id", 100001}}, 0)), dev::code::NOT_REACHED);
    EXPECT_EQ(refusal(send(mid::GET_INVITE_AWARD, {{"mission_id", 100002}}, 0)), dev::code::NOT_REACHED);
    const std::size_t guest = login("guest");
    set(guest, "lev", 9);
    ASSERT_EQ(refusal(send(mid::SEND_INVITE_CODE, {{"invite_code", code(0)}}, guest)), 0);
    const nlohmann::json players = send(mid::LOAD_INVITE_INFOS, {}, 0).body["invite_players"];
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]["lev"], 9);
    // One level short of the level mission, then at it.
    EXPECT_EQ(mission(100011)["can_award"], false);
    EXPECT_EQ(refusal(send(mid::GET_INVITE_AWARD, {{"mission_id", 100011}}, 0)), dev::code::NOT_REACHED);
    set(guest, "lev", 10);
    // The guest's level changed after the code was entered, so progress follows the current level,
    // not the one at entry.
    EXPECT_EQ(mission(100011)["can_award"], true);
    const long long crystal = get(0, "crystal");
    const DevServer::Reply claim = send(mid::GET_INVITE_AWARD, {{"mission_id", 100001}}, 0);
    ASSERT_EQ(refusal(claim), 0) << claim.body.dump();
    EXPECT_EQ(get(0, "crystal"), crystal + 20);
    EXPECT_EQ(claim.body["awards"][0]["item_num"], 20);
    // Stays false when 100002 is missing from the list, so the check below needs it both present
    // and not yet claimable.
    bool next = false;
    for (const auto& m : claim.body["new_infos"]["missions"]) {
        EXPECT_NE(m["mission_id"], 100001);
        if (m["mission_id"] == 100002) next = m["can_award"] == false;
    }
    EXPECT_TRUE(next);
    EXPECT_EQ(refusal(send(mid::GET_INVITE_AWARD, {{"mission_id", 100001}}, 0)), dev::code::ALREADY_CLAIMED);
    EXPECT_EQ(get(0, "crystal"), crystal + 20);
    // A number that is no mission, a text and a null are refused as malformed, unlike 100002
    // above, which exists but is not reached.
    for (nlohmann::json bad : {nlohmann::json(99), nlohmann::json("x"), nlohmann::json()})
        EXPECT_EQ(refusal(send(mid::GET_INVITE_AWARD, {{"mission_id", bad}}, 0)), dev::code::BAD_REQUEST);
}

}  // namespace
}  // namespace ozu::test
