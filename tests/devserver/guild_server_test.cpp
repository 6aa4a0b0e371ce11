// The development server's guilds: each refusal at its exact boundary, one short refused and the
// store unchanged, exactly enough taken.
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

// Drives the guild messages by handing JSON straight to the server's handler, then checks both the
// reply's error code and what stands in the store. SetUp logs a player into region 3, raises it to
// level 40 with 500 crystal and collects the region's three guilds in id order. Tests name those
// by index: 0 takes applications, 1 is open, 2 is closed. The helpers write to the same store the
// server reads, so a test can put a value just short of a limit, see the refusal, then move it
// onto the limit.
class GuildServerTest : public testing::Test {
protected:
    void SetUp() override {
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "kim"}, {"region", 3}});
        ASSERT_EQ(r.status, 200) << r.body.dump();
        token = r.body.value("token", "");
        playerId = r.body.value("player_id", 0LL);
        ASSERT_GT(playerId, 0);
        set("lev", 40);
        set("crystal", 500);
        // The region's seeded guilds, one for each rule, in id order.
        auto st = store().prepare("SELECT guild_id FROM guilds WHERE region = 3 ORDER BY guild_id");
        while (st.step()) ids.push_back(st.integer(0));
        // guild() indexes this list unchecked, so the count has to hold; after a fatal failure in
        // SetUp, gtest does not run the test body.
        ASSERT_EQ(ids.size(), 3u);
    }
    dev::DevStore& store() { return host.server().store(); }
    // A token already in the parameters wins over the fixture's, which lets a test speak for
    // another player.
    DevServer::Reply send(int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        if (!params.contains("token")) params["token"] = token;
        return host.server().handle(params);
    }
    // Gives 0 when the reply carries no error code, so 0 reads as accepted.
    static long long refusal(const DevServer::Reply& r) { return r.body.value("error_code", 0LL); }
    // Loads the record afresh on each call, so changes the server made since the last one are not
    // overwritten by an old copy.
    void set(const char* key, nlohmann::json value) {
        auto p = dev::DevPlayer::load(store(), playerId);
        p->set(key, std::move(value));
        p->save(store());
    }
    long long record(const char* key) { return dev::DevPlayer::load(store(), playerId)->get(key); }
    // The query needs one placeholder and must yield a row, as COUNT(*) does even when nothing
    // matches.
    long long count(const char* sql, long long id) {
        auto st = store().prepare(sql);
        st.bind(1, id);
        st.step();
        return st.integer(0);
    }
    // Reads the membership row, with 0 for no guild. The player's own record holds a guild_id too,
    // so tests of joining and leaving check both.
    long long memberOf() {
        auto st = store().prepare("SELECT guild_id FROM guild_members WHERE player_id = ?");
        st.bind(1, playerId);
        return st.step() ? st.integer(0) : 0;
    }
    long long members(long long guild) {
        return count("SELECT COUNT(*) FROM guild_members WHERE guild_id = ?", guild);
    }
    long long applications() {
        return count("SELECT COUNT(*) FROM guild_applications WHERE player_id = ?", playerId);
    }
    long long guild(std::size_t kind) const { return ids[kind]; }
    // The column name is joined into the SQL because a placeholder can only stand for a value;
    // pass literals only.
    void setGuild(long long id, const char* column, long long value) {
        const std::string sql = std::string("UPDATE guilds SET ") + column + " = ? WHERE guild_id = ?";
        auto st = store().prepare(sql);
        st.bind(1, value).bind(2, id);
        st.run();
    }
    // Robot members until the guild holds `n`.
    void fill(long long id, long long n) {
        // Starts from the members already there, so seeded robots count towards `n`, and a guild
        // that has `n` or more gets none.
        for (long long k = members(id); k < n; ++k) {
            auto st = store().prepare(
                "INSERT INTO guild_members(player_id, guild_id, job, join_time, last_time, robot) "
                "VALUES(?, ?, 0, 0, 0, '{}')");
            // Ids stay apart between guilds while k is below 100: guild 7 filled to 30 ends at
            // 390000 + 700 + 29 = 390729. The full-guild test rebuilds this id to remove that row.
            st.bind(1, 390000 + id * 100 + k).bind(2, id);
            st.run();
        }
    }

    DevServerHost host;
    std::string token;
    long long playerId = 0;
    std::vector<long long> ids;
};

TEST_F(GuildServerTest, EachRegionStartsWithThreeRobotGuildsOfRobotMembers) {
    const nlohmann::json list = send(mid::LOAD_ALL_TEAMS).body["list"];
    ASSERT_EQ(list.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        // Id order and apply_type agree here, which is what lets the other tests pick a guild's
        // rule by its index.
        EXPECT_EQ(list[k]["apply_type"], static_cast<long long>(k));
        EXPECT_EQ(list[k]["member_num"], members(guild(k)));
        EXPECT_FALSE(list[k]["name"].get<std::string>().empty());
    }
    // Robot ids lie below the region's players; no player stands in one, the new one neither.
    auto st = store().prepare("SELECT MAX(player_id) FROM guild_members WHERE guild_id IN (?, ?, ?)");
    st.bind(1, guild(0)).bind(2, guild(1)).bind(3, guild(2));
    st.step();
    // Compares the last five digits only: 312345 would leave 12345. Taking the highest id covers
    // every member at once.
    EXPECT_LT(st.integer(0) % 100000, 25000);
    EXPECT_EQ(memberOf(), 0);
    // Another region's player finds none of them, and an id nobody holds finds nothing either.
    DevServer::Reply lee =
        host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "lee"}, {"region", 4}});
    const std::string other = lee.body.value("token", "");
    auto p = dev::DevPlayer::load(store(), lee.body.value("player_id", 0LL));
    // Clears the level gate, so the answers below depend on the guild id alone.
    p->set("lev", 40);
    p->save(store());
    for (long long id : {guild(0), 99999999LL}) {
        const DevServer::Reply found = send(mid::GET_SELF_GUILD, {{"guild_id", id}, {"token", other}});
        EXPECT_EQ(refusal(found), 0);
        EXPECT_FALSE(found.body.contains("member_nums")) << found.body.dump();
        EXPECT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", id}, {"token", other}})), 34001);
    }
    // Holds only while seeding numbers region 4's guilds straight after region 3's.
    EXPECT_EQ(send(mid::LOAD_ALL_TEAMS, {{"token", other}}).body["list"][0]["guild_id"], guild(2) + 1);
    const DevServer::Reply mine = send(mid::GET_SELF_GUILD, {{"guild_id", guild(0)}});
    EXPECT_EQ(mine.body["member_nums"], members(guild(0)));
    EXPECT_EQ(mine.body["guild_info"]["guild_id"], guild(0));
}

TEST_F(GuildServerTest, TheGuildFunctionOpensAtItsLevel) {
    set("lev", 31);
    for (int mid :
         {mid::LOAD_TEAM_BY_ID, mid::GET_SELF_GUILD, mid::LOAD_ALL_TEAMS, mid::PLAYER_LOAD_APPLY_LIST_TEAM})
        EXPECT_EQ(refusal(send(mid)), dev::code::LEVEL_TOO_LOW) << mid;
    // This guild is open and has room, so the level alone refuses.
    EXPECT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", guild(1)}})), dev::code::LEVEL_TOO_LOW);
    set("lev", 32);
    // Having no guild is not an error: the reply comes with guild ids of 0.
    const DevServer::Reply none = send(mid::LOAD_TEAM_BY_ID);
    EXPECT_EQ(refusal(none), 0) << none.body.dump();
    EXPECT_EQ(none.body["guild_id"], 0);
    EXPECT_EQ(none.body["self_guild_info"]["guild_info"]["guild_id"], 0);
}

TEST_F(GuildServerTest, ApplyingFollowsTheGuildsRuleAndLevel) {
    // Closed: nobody gets in.
    EXPECT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", guild(2)}})), 34005);
    // Reviewed: one short of its level is refused, exactly it queues an application, twice not.
    setGuild(guild(0), "min_lev", 41);
    // The player is level 40 against a minimum of 41.
    EXPECT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", guild(0)}})), 34004);
    EXPECT_EQ(applications(), 0);
    set("lev", 41);
    EXPECT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", guild(0)}})), 0);
    EXPECT_EQ(applications(), 1);
    EXPECT_EQ(memberOf(), 0);
    EXPECT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", guild(0)}})), 34007);
    EXPECT_EQ(send(mid::PLAYER_LOAD_APPLY_LIST_TEAM).body["list"][0]["guild_id"], guild(0));
    // Cancelled once; a second time there is none.
    EXPECT_EQ(refusal(send(mid::CANCEL_APPLY_TEAM, {{"guild_id", guild(0)}})), 0);
    EXPECT_EQ(applications(), 0);
    EXPECT_EQ(refusal(send(mid::CANCEL_APPLY_TEAM, {{"guild_id", guild(0)}})), 34008);
    // Open: joins at once, and the open applications go.
    EXPECT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", guild(0)}})), 0);
    // The application to guild(0) is still open at this point, so the count of 0 below shows that
    // joining one guild clears applications to another.
    EXPECT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", guild(1)}})), 0);
    EXPECT_EQ(memberOf(), guild(1));
    EXPECT_EQ(record("guild_id"), guild(1));
    EXPECT_EQ(applications(), 0);
    EXPECT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", guild(0)}})), 34002);
    // The player is in a guild by now, yet the answer is not 34002: the id's form is checked
    // before membership.
    for (nlohmann::json bad : {nlohmann::json("x"), nlohmann::json(-1), nlohmann::json()})
        EXPECT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", bad}})), dev::code::BAD_REQUEST) << bad.dump();
}

TEST_F(GuildServerTest, AGuildOneShortOfFullTakesOneMore) {
    const long long cap = 30;
    fill(guild(1), cap);
    EXPECT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", guild(1)}})), 34003);
    EXPECT_EQ(memberOf(), 0);
    auto drop = store().prepare("DELETE FROM guild_members WHERE player_id = ?");
    // The last robot fill() added has k = cap - 1 = 29; without it the guild stands at 29 of 30.
    drop.bind(1, 390000 + guild(1) * 100 + cap - 1);
    drop.run();
    EXPECT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", guild(1)}})), 0);
    EXPECT_EQ(members(guild(1)), cap);
}

// The refusal of the wait carries its seconds beside the code.
TEST_F(GuildServerTest, WhoLeftWaitsADayToJoinAgainAndTheRefusalSaysHowLong) {
    EXPECT_EQ(refusal(send(mid::LEAVE_TEAM)), 34011);
    ASSERT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", guild(1)}})), 0);
    // The wait runs from here, and the exact second checked below needs the leave to be stamped
    // with this same time.
    const long long left = host.clock().now();
    EXPECT_EQ(refusal(send(mid::LEAVE_TEAM)), 0);
    EXPECT_EQ(memberOf(), 0);
    EXPECT_EQ(record("guild_id"), 0);
    // 86399 of the 86400 seconds have passed, so the reply must say 1.
    host.clock().set(left + 24 * 3600 - 1);
    const DevServer::Reply wait = send(mid::APPLY_TEAM, {{"guild_id", guild(1)}});
    EXPECT_EQ(refusal(wait), 3009);
    EXPECT_EQ(wait.body.value("time", 0LL), 1) << wait.body.dump();
    EXPECT_EQ(wait.body.value("error_msg", "?"), "");
    EXPECT_EQ(memberOf(), 0);
    host.clock().set(left + 24 * 3600);
    EXPECT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", guild(1)}})), 0);
    EXPECT_EQ(memberOf(), guild(1));
}

TEST_F(GuildServerTest, FoundingChecksTheNameTheEmblemAndThePrice) {
    struct Case {
        nlohmann::json name;
        long long code;
    };
    // Six wide characters or twelve narrow ones; one more of either is too long.
    for (const Case& c : {Case{"公會名稱太長了", dev::code::NAME_INVALID},
                          Case{"abcdefghijklm", dev::code::NAME_INVALID}, Case{"", dev::code::NAME_INVALID},
                          Case{"   ", dev::code::NAME_INVALID}, Case{"a\nb", dev::code::NAME_INVALID},
                          Case{"\xff\xfe", dev::code::NAME_INVALID}, Case{"晨曦哨站", 34006}}) {
        // A wide character counts as two: seven make 14 and thirteen narrow ones 13, both past 12.
        // The player holds the full price, so crystal plays no part.
        EXPECT_EQ(refusal(send(mid::CREATE_TEAM, {{"name", c.name}, {"icon", 10001001}, {"icon_frame", 0}})),
                  c.code)
            << c.name.dump();
    }
    // Leaving out icon_frame is allowed, as the successful founding below shows, so the icon is
    // what is refused.
    EXPECT_EQ(refusal(send(mid::CREATE_TEAM, {{"name", "新公會"}, {"icon", 10009999}})),
              dev::code::BAD_REQUEST);
    EXPECT_EQ(refusal(send(mid::CREATE_TEAM, {{"name", "新公會"}, {"icon", 10001001}, {"icon_frame", 1}})),
              dev::code::BAD_REQUEST);
    // One crystal short changes nothing (the names at the limit pass their check); exactly the price
    // founds and pays.
    set("crystal", 499);
    // Reaching the crystal refusal proves that name and icon were accepted before the price was
    // looked at.
    for (const char* name : {"abcdefghijkl", "六個中文字啊"})
        EXPECT_EQ(refusal(send(mid::CREATE_TEAM, {{"name", name}, {"icon", 10001005}})),
                  dev::code::NOT_ENOUGH_CRYSTAL)
            << name;
    EXPECT_EQ(record("crystal"), 499);
    EXPECT_EQ(memberOf(), 0);
    set("crystal", 500);
    // Leaves an application open, so that founding can be seen to clear it.
    ASSERT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", guild(0)}})), 0);
    const DevServer::Reply made = send(mid::CREATE_TEAM, {{"name", "abcdefghijkl"}, {"icon", 10001005}});
    ASSERT_EQ(refusal(made), 0) << made.body.dump();
    EXPECT_EQ(record("crystal"), 0);
    EXPECT_EQ(memberOf(), made.body["guild_id"].get<long long>());
    EXPECT_EQ(applications(), 0);
    const nlohmann::json own = send(mid::GET_SELF_GUILD).body;
    // The founder holds job 1, where fill() gives its robots 0.
    EXPECT_EQ(own["self_info"]["job"], 1);
    EXPECT_EQ(own["member_nums"], 1);
    EXPECT_EQ(own["guild_info"]["icon"], 10001005);
    // The president cannot leave, nor found a second guild.
    EXPECT_EQ(refusal(send(mid::LEAVE_TEAM)), 34009);
    EXPECT_EQ(memberOf(), made.body["guild_id"].get<long long>());
    // Crystal is 0 by now, yet the refusal is for membership, which is therefore checked before
    // the price.
    EXPECT_EQ(refusal(send(mid::CREATE_TEAM, {{"name", "六個中文字啊"}, {"icon", 10001001}})), 34002);
}

}  // namespace
}  // namespace ozu::test
