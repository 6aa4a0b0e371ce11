// Leaving a guild, being expelled from one and dissolving it: the player's guild room closes and
// hears no more, his posted heroes come back with what they earned, and one who left or was
// expelled waits a day before applying again.
#include <gtest/gtest.h>

#include "app/net/message_ids.h"
#include "devserver/dev_player.h"
#include "devserver/dev_rooms.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/raw_room_socket.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// A logged-in player: the token identifies him in requests and to the room server, the id in
// database rows.
struct Goer {
    std::string token;
    long long id = 0;
};

// The message ids of the frames in the bytes, in order.
std::vector<int> frameIds(const std::string& bytes) {
    std::vector<int> ids;
    // A frame is an 8-byte header, with the payload length at 0 and the message id at 4, followed
    // by the payload. With payloads of 10 and 0 bytes the frames start at 0 and 18 and the walk
    // ends at 26. Fewer than 8 remaining bytes end the loop, so a header is not read past the end.
    for (std::size_t at = 0; at + 8 <= bytes.size();) {
        ids.push_back(static_cast<int>(dev::DevRooms::word(bytes, at + 4)));
        at += 8 + dev::DevRooms::word(bytes, at);
    }
    return ids;
}

// Sets up a guild in region 3 with kim as president and lee as an ordinary member. The tests call
// SetUp() again for each case, so its steps have to work on players and rows that already exist.
class GuildLeavingTest : public testing::Test {
protected:
    void SetUp() override {
        kim = login("kim");
        lee = login("lee");
        auto st = store().prepare("SELECT guild_id FROM guilds WHERE region = 3 ORDER BY guild_id LIMIT 1");
        ASSERT_TRUE(st.step());
        guild = st.integer(0);
        // The seeded president steps down first, so that the guild does not end up with two.
        exec("UPDATE guild_members SET job = 0 WHERE guild_id = ? AND job = 1", guild);
        join(kim.id, 1);
        join(lee.id, 0);
        // The presidency stands both in the member's job and in the guild's row, so both are set.
        // With apply_type 1 an applicant becomes a member at once, which the waiting test relies
        // on.
        auto lead = store().prepare("UPDATE guilds SET president = ?, apply_type = 1 WHERE guild_id = ?");
        lead.bind(1, kim.id).bind(2, guild);
        lead.run();
    }
    Goer login(const std::string& sid) {
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", 3}});
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns one.
        EXPECT_EQ(r.status, 200) << r.body.dump();
        Goer p{r.body.value("token", ""), r.body.value("player_id", 0LL)};
        auto record = dev::DevPlayer::load(store(), p.id);
        record->set("lev", 40);
        record->save(store());
        return p;
    }
    dev::DevStore& store() { return host.server().store(); }
    void exec(const char* sql, long long a) {
        auto st = store().prepare(sql);
        st.bind(1, a);
        st.run();
    }
    // Returns -1 when no row matches. A COUNT query always has a row, so there 0 means none.
    long long one(const char* sql, long long a) {
        auto st = store().prepare(sql);
        st.bind(1, a);
        return st.step() ? st.integer(0) : -1;
    }
    void join(long long player, long long job) {
        // REPLACE lets a player who still has a member row from an earlier case join again.
        auto st = store().prepare(
            "INSERT OR REPLACE INTO guild_members(player_id, guild_id, job, join_time, last_time) VALUES(?, "
            "?, "
            "?, 0, 0)");
        st.bind(1, player).bind(2, guild).bind(3, job);
        st.run();
        auto p = dev::DevPlayer::load(store(), player);
        p->set("guild_id", guild);
        p->save(store());
    }
    DevServer::Reply send(const Goer& as, int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        params["token"] = as.token;
        return host.server().handle(params);
    }
    static long long refusal(const DevServer::Reply& r) { return r.body.value("error_code", 0LL); }
    // A hero of the player's posted two hours ago, hired once for 300.
    long long post(const Goer& p) {
        const long long hero = one("SELECT partner_id FROM heroes WHERE player_id = ? LIMIT 1", p.id);
        auto st = store().prepare(
            "INSERT INTO guild_hire_posts(owner_id, partner_id, rent_time, rent_award) VALUES(?, ?, ?, 300)");
        // The post is dated back two hours instead of moving the clock, so nothing else ages with
        // it.
        st.bind(1, p.id).bind(2, hero).bind(3, host.clock().now() - 2 * 3600);
        st.run();
        return hero;
    }
    long long mana(const Goer& p) { return dev::DevPlayer::load(store(), p.id)->get("mana"); }

    DevServerHost host;
    Goer kim, lee;
    long long guild = 0;
};

// Runs three ways out of a guild through the same checks: the goer's room closes, he cannot enter
// it again, and his posts are paid and removed. The other player's connection must stay untouched.
TEST_F(GuildLeavingTest, WhoeverGoesOutHearsHisGuildRoomCloseAndTakesHisHeroesBack) {
    struct Case {
        const char* what;
        bool president;  // the one going out is kim, who dissolves the guild
        std::function<DevServer::Reply()> goOut;
    };
    const Case cases[] = {
        {"a member leaves", false, [&] { return send(lee, mid::LEAVE_TEAM); }},
        {"a member is expelled", false,
         [&] {
             // The lambdas read kim and lee when called, so they use the tokens and ids of the
             // latest SetUp().
             return send(kim, mid::KICK_TEAM, {{"member_id", lee.id}});
         }},
        {"the last member dissolves", true,
         [&] {
             // Dissolving needs the president to be the only member left. Lee's row is removed by
             // SQL, without a request to the server, so his open room should not close.
             exec("DELETE FROM guild_members WHERE guild_id = ? AND job <> 1", guild);
             return send(kim, mid::DISSOLUTION_TEAM);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const Goer& goer = c.president ? kim : lee;
        const Goer& stayer = c.president ? lee : kim;
        RawSocket goerRoom(host.server().roomPort()), stayerRoom(host.server().roomPort());
        goerRoom.send(mid::TCP_LOGIN, {{"token", goer.token}, {"room_id", guild}});
        stayerRoom.send(mid::TCP_LOGIN, {{"token", stayer.token}, {"room_id", guild}});
        // Both stand in the room before anything happens.
        ASSERT_EQ(goerRoom.readUntilClosed(300), std::nullopt);
        // No value means the connection was still open when the wait ran out. The wait also gives
        // the server time to handle the login before the sockets are counted.
        ASSERT_EQ(stayerRoom.readUntilClosed(300), std::nullopt);
        ASSERT_EQ(host.server().roomSockets(goer.id), 1);
        const long long hero = post(goer);
        auto h = store().prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
        h.bind(1, goer.id).bind(2, hero);
        ASSERT_TRUE(h.step());
        const long long heroLev = nlohmann::json::parse(h.text(0)).value("lev", 1LL);
        // Taken after posting and just before going out, so that the difference is the payment
        // alone.
        const long long manaBefore = mana(goer);

        const DevServer::Reply r = c.goOut();
        ASSERT_EQ(refusal(r), 0) << r.body.dump();
        const std::optional<std::string> heard = goerRoom.readUntilClosed(2000);
        ASSERT_TRUE(heard.has_value()) << "the guild room stays open";
        const std::vector<int> ids = frameIds(*heard);
        ASSERT_FALSE(ids.empty());
        // Other frames may come first, but the closing message has to be the last one before the
        // connection ends.
        EXPECT_EQ(ids.back(), mid::CLOSE_GUILD_CHAT);
        EXPECT_EQ(host.server().roomSockets(goer.id), 0);
        // The one who stays keeps his room.
        EXPECT_EQ(stayerRoom.readUntilClosed(200), std::nullopt);
        // No room of that guild for him any more.
        RawSocket again(host.server().roomPort());
        again.send(mid::TCP_LOGIN, {{"token", goer.token}, {"room_id", guild}});
        EXPECT_TRUE(again.readUntilClosed(2000).has_value());
        // The posts are gone, paid as a recall pays: two whole hours and the hire.
        EXPECT_EQ(one("SELECT COUNT(*) FROM guild_hire_posts WHERE owner_id = ?", goer.id), 0);
        // Two hours at 5 mana per level and hour, plus the 300 booked: a hero of level 10 brings
        // 100 + 300 = 400.
        EXPECT_EQ(mana(goer), manaBefore + 2 * 5 * heroLev + 300);
    }
}

TEST_F(GuildLeavingTest, WhoLeavesOrIsExpelledWaitsADayToApplyAgain) {
    for (bool expelled : {false, true}) {
        SCOPED_TRACE(expelled ? "expelled" : "left");
        SetUp();
        // Drops the wait from the previous round, so that each round measures only the one it
        // causes itself.
        exec("DELETE FROM guild_waits WHERE player_id = ?", lee.id);
        const DevServer::Reply out =
            expelled ? send(kim, mid::KICK_TEAM, {{"member_id", lee.id}}) : send(lee, mid::LEAVE_TEAM);
        ASSERT_EQ(refusal(out), 0) << out.body.dump();
        // Stops at 86399 s, one second short of a day. The refusal must then report 1 second left,
        // and the next second opens the way.
        host.clock().advance(24 * 3600 - 1);
        const DevServer::Reply early = send(lee, mid::APPLY_TEAM, {{"guild_id", guild}});
        EXPECT_EQ(refusal(early), 3009);
        EXPECT_EQ(early.body["time"], 1);
        EXPECT_EQ(one("SELECT COUNT(*) FROM guild_members WHERE player_id = ?", lee.id), 0);
        host.clock().advance(1);
        EXPECT_EQ(refusal(send(lee, mid::APPLY_TEAM, {{"guild_id", guild}})), 0);
        EXPECT_EQ(one("SELECT guild_id FROM guild_members WHERE player_id = ?", lee.id), guild);
    }
}

}  // namespace
}  // namespace ozu::test
