// The development server's guild officers: who may expel, appoint, decide on applications,
// change the settings and the notice, write to the members and dissolve, each rule at its bound;
// and what going out of a guild ends: its room, the posted heroes, joining again for a day.
#include <gtest/gtest.h>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_rooms.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/raw_room_socket.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// Makes "kim" the president of a seeded guild in region 3 and the default sender of requests.
// Other players are given a rank directly in the database, so that each rule can be tried from any
// rank without going through the requests that would grant it. Replies are checked against the
// stored rows.
class GuildOfficerServerTest : public testing::Test {
protected:
    struct Player {
        std::string token;
        long long id = 0;
    };
    void SetUp() override {
        me = login("kim");
        // The region's first seeded guild (reviewed applications) with "kim" as its president.
        auto st = store().prepare("SELECT guild_id FROM guilds WHERE region = 3 ORDER BY guild_id LIMIT 1");
        ASSERT_TRUE(st.step());
        guild = st.integer(0);
        // Demotes the seeded president before kim takes the post. The presidency is then written
        // both as her job in the member row and in the guild's own row.
        exec("UPDATE guild_members SET job = 0 WHERE guild_id = ? AND job = 1", guild);
        join(me.id, 1);
        auto lead = store().prepare("UPDATE guilds SET president = ? WHERE guild_id = ?");
        lead.bind(1, me.id).bind(2, guild);
        lead.run();
    }
    Player login(const std::string& sid) {
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", 3}});
        // EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_EQ(r.status, 200) << r.body.dump();
        Player p{r.body.value("token", ""), r.body.value("player_id", 0LL)};
        set(p.id, "lev", 40);
        return p;
    }
    dev::DevStore& store() { return host.server().store(); }
    void exec(const char* sql, long long a) {
        auto st = store().prepare(sql);
        st.bind(1, a);
        st.run();
    }
    // Writes the member row and the guild_id in the player's record together, because the server's
    // results are checked in both. With into left at 0 the player joins the test guild. REPLACE
    // allows a change of rank or guild for someone who already has a row.
    void join(long long player, long long job, long long into = 0) {
        auto st = store().prepare(
            "INSERT OR REPLACE INTO guild_members(player_id, guild_id, job, join_time, last_time) VALUES(?, "
            "?, ?, 0, "
            "0)");
        st.bind(1, player).bind(2, into ? into : guild).bind(3, job);
        st.run();
        set(player, "guild_id", into ? into : guild);
    }
    // Inserts the application directly, past whatever APPLY_TEAM would check first.
    void apply(long long player, long long to) {
        auto st =
            store().prepare("INSERT INTO guild_applications(player_id, guild_id, time) VALUES(?, ?, 0)");
        st.bind(1, player).bind(2, to);
        st.run();
    }
    void set(long long player, const char* key, nlohmann::json value) {
        auto p = dev::DevPlayer::load(store(), player);
        p->set(key, std::move(value));
        p->save(store());
    }
    long long record(long long player, const char* key) {
        return dev::DevPlayer::load(store(), player)->get(key);
    }
    DevServer::Reply send(int mid, nlohmann::json params = nlohmann::json::object(),
                          const Player* as = nullptr) {
        // A caller passing {} hands over a null JSON value; the first assignment by key turns it
        // into an object.
        params["mid"] = mid;
        // Without a given player the request goes out as the president.
        params["token"] = (as ? *as : me).token;
        return host.server().handle(params);
    }
    static long long refusal(const DevServer::Reply& r) { return r.body.value("error_code", 0LL); }
    // Gives -1 when no row is found, which keeps "no such row" apart from a stored 0.
    long long one(const std::string& sql, long long a) {
        auto st = store().prepare(sql);
        st.bind(1, a);
        return st.step() ? st.integer(0) : -1;
    }
    // Yields 0 for an ordinary member, 1 for the president, 2 for a vice president and -1 for
    // someone in no guild.
    long long jobOf(long long player) {
        return one("SELECT job FROM guild_members WHERE player_id = ?", player);
    }
    // Counts robots as well as players, as the member limit does.
    long long members() { return one("SELECT COUNT(*) FROM guild_members WHERE guild_id = ?", guild); }
    // Robot members of the guild, in join order.
    std::vector<long long> robots(long long job) {
        // Players added by join() have no robot value and are left out, even when they hold the
        // same job. Callers take front() or back() directly, so the guild must have a robot of the
        // job asked for.
        auto st = store().prepare(
            "SELECT player_id FROM guild_members WHERE guild_id = ? AND job = ? AND robot IS NOT NULL ORDER "
            "BY "
            "player_id");
        st.bind(1, guild).bind(2, job);
        std::vector<long long> ids;
        while (st.step()) ids.push_back(st.integer(0));
        return ids;
    }

    DevServerHost host;
    Player me;
    long long guild = 0;
};

// Lee acts as vice president first, then is expelled and comes back as an ordinary member, so one
// player shows the rights of two ranks. Trying to expel oneself gets 34011, the same code as a
// target outside the guild; a lack of rank gets 34005.
TEST_F(GuildOfficerServerTest, APresidentExpelsAnyoneButHimselfAViceOnlyMembers) {
    const Player lee = login("lee");
    join(lee.id, 2);
    // Finds the robot vice president, not lee, who holds the same job.
    const long long vice = robots(2).front();
    const long long member = robots(0).front();
    // The vice president may not expel a vice president nor the president, nor himself.
    for (long long target : {vice, me.id, lee.id})
        EXPECT_EQ(refusal(send(mid::KICK_TEAM, {{"member_id", target}}, &lee)),
                  target == lee.id ? 34011 : 34005)
            << target;
    const long long before = members();
    const DevServer::Reply kicked = send(mid::KICK_TEAM, {{"member_id", member}}, &lee);
    ASSERT_EQ(refusal(kicked), 0) << kicked.body.dump();
    EXPECT_EQ(members(), before - 1);
    // The reply returns the member list as it stands after the expulsion.
    EXPECT_EQ(kicked.body["list"].size(), static_cast<std::size_t>(before - 1));
    // The president expels the vice president, whose record leaves the guild; not himself.
    EXPECT_EQ(refusal(send(mid::KICK_TEAM, {{"member_id", me.id}})), 34011);
    ASSERT_EQ(refusal(send(mid::KICK_TEAM, {{"member_id", lee.id}})), 0);
    // The member row must be gone and the record's guild_id back at 0; either one left behind
    // would leave him half in the guild.
    EXPECT_EQ(jobOf(lee.id), -1);
    EXPECT_EQ(record(lee.id, "guild_id"), 0);
    // Nobody outside the guild, and an ordinary member expels nobody.
    EXPECT_EQ(refusal(send(mid::KICK_TEAM, {{"member_id", lee.id}})), 34011);
    join(lee.id, 0);
    // The target is a robot still in the guild, so the refusal is about lee's rank and not about a
    // missing member.
    EXPECT_EQ(refusal(send(mid::KICK_TEAM, {{"member_id", robots(0).back()}}, &lee)), 34005);
}

// Covers promotion, demotion and the hand-over of the presidency. A hand-over moves two jobs and
// the guild's president field at once, so each is checked.
TEST_F(GuildOfficerServerTest, OnlyThePresidentAppointsAndAHandOverLeavesHimAMember) {
    const Player lee = login("lee");
    join(lee.id, 2);
    const long long member = robots(0).front();
    EXPECT_EQ(refusal(send(mid::APPOINT_JOB_TEAM, {{"job", 2}, {"member_id", member}}, &lee)), 34005);
    // These lie just outside the valid jobs 0 to 2.
    for (long long bad : {-1LL, 3LL})
        EXPECT_EQ(refusal(send(mid::APPOINT_JOB_TEAM, {{"job", bad}, {"member_id", member}})),
                  dev::code::BAD_REQUEST);
    const DevServer::Reply up = send(mid::APPOINT_JOB_TEAM, {{"job", 2}, {"member_id", member}});
    ASSERT_EQ(refusal(up), 0) << up.body.dump();
    EXPECT_EQ(jobOf(member), 2);
    EXPECT_EQ(up.body["list"].size(), static_cast<std::size_t>(members()));
    ASSERT_EQ(refusal(send(mid::APPOINT_JOB_TEAM, {{"job", 0}, {"member_id", member}})), 0);
    EXPECT_EQ(jobOf(member), 0);
    // The hand-over: lee presides, kim is an ordinary member and may appoint nobody now.
    ASSERT_EQ(refusal(send(mid::APPOINT_JOB_TEAM, {{"job", 1}, {"member_id", lee.id}})), 0);
    EXPECT_EQ(jobOf(lee.id), 1);
    EXPECT_EQ(jobOf(me.id), 0);
    // The guild's row must follow the member rows, since the president is recorded in both.
    EXPECT_EQ(one("SELECT president FROM guilds WHERE guild_id = ?", guild), lee.id);
    EXPECT_EQ(send(mid::LOAD_TEAM_BY_ID).body["self_guild_info"]["self_info"]["job"], 0);
    // The same request succeeded for kim before the hand-over, so only her changed rank can
    // explain the refusal.
    EXPECT_EQ(refusal(send(mid::APPOINT_JOB_TEAM, {{"job", 2}, {"member_id", member}})), 34005);
}

// Lee applies to two guilds and ann to one, which shows that accepting someone clears his
// applications everywhere and leaves other applicants alone.
TEST_F(GuildOfficerServerTest, AcceptingTakesTheApplicantOnceAndEndsHisOtherApplications) {
    const Player lee = login("lee"), ann = login("ann");
    auto other =
        store().prepare("SELECT guild_id FROM guilds WHERE region = 3 AND guild_id <> ? ORDER BY guild_id");
    other.bind(1, guild);
    ASSERT_TRUE(other.step());
    const long long elsewhere = other.integer(0);
    apply(lee.id, guild);
    apply(lee.id, elsewhere);
    apply(ann.id, guild);
    // Lee's application to the other guild must not appear here, so two entries are expected from
    // three rows.
    const nlohmann::json listed = send(mid::LOAD_APPLY_LIST_TEAM).body["list"];
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]["player_id"], lee.id);
    EXPECT_EQ(listed[0]["lev"], 40);
    // Full at the limit: refused; one below: taken, and the answer holds the rest.
    while (members() < 30) {
        auto robot = store().prepare(
            "INSERT INTO guild_members(player_id, guild_id, job, join_time, last_time, robot) VALUES(?, ?, "
            "0, 0, 0, "
            "'{}')");
        // The id is taken from the member count before the insert: with 29 members the new robot
        // is 900029 and the guild reaches 30. That is the row deleted below to free one place.
        robot.bind(1, 900000 + members()).bind(2, guild);
        robot.run();
    }
    EXPECT_EQ(refusal(send(mid::ACCEPT_APPLY_TEAM, {{"apply_player_id", lee.id}})), 34003);
    // A refusal because the guild is full must not admit him; his application stays, as he is
    // accepted with it further down.
    EXPECT_EQ(jobOf(lee.id), -1);
    exec("DELETE FROM guild_members WHERE player_id = ?", 900000 + 29);
    ASSERT_EQ(members(), 29);
    const DevServer::Reply taken = send(mid::ACCEPT_APPLY_TEAM, {{"apply_player_id", lee.id}});
    ASSERT_EQ(refusal(taken), 0) << taken.body.dump();
    EXPECT_EQ(jobOf(lee.id), 0);
    EXPECT_EQ(record(lee.id, "guild_id"), guild);
    // Counts across all guilds, so the application made elsewhere must be gone too.
    EXPECT_EQ(one("SELECT COUNT(*) FROM guild_applications WHERE player_id = ?", lee.id), 0);
    ASSERT_EQ(taken.body["list"].size(), 1u);
    EXPECT_EQ(taken.body["list"][0]["player_id"], ann.id);
    // His application was used up, so a second acceptance finds none.
    EXPECT_EQ(refusal(send(mid::ACCEPT_APPLY_TEAM, {{"apply_player_id", lee.id}})), 34008);
    // A player who joined another guild meanwhile is refused; rejecting ends the application.
    join(ann.id, 0, elsewhere);
    // Lee brought the guild back to 30. Another robot goes, so that the next refusal comes from
    // ann's new guild and not from a full one.
    exec("DELETE FROM guild_members WHERE player_id = ?", 900000 + 28);
    EXPECT_EQ(refusal(send(mid::ACCEPT_APPLY_TEAM, {{"apply_player_id", ann.id}})), 34002);
    // The refused acceptance left ann's application in place, so it can still be rejected here; a
    // second rejection finds nothing.
    const DevServer::Reply rejected = send(mid::REFUSE_APPLY_TEAM, {{"apply_player_id", ann.id}});
    ASSERT_EQ(refusal(rejected), 0);
    EXPECT_TRUE(rejected.body["list"].empty());
    EXPECT_EQ(refusal(send(mid::REFUSE_APPLY_TEAM, {{"apply_player_id", ann.id}})), 34008);
    // Only officers see or decide.
    EXPECT_EQ(refusal(send(mid::LOAD_APPLY_LIST_TEAM, {}, &lee)), 34005);
}

// Sets an ordinary member against a vice president on the same application. The member's attempts
// must change nothing, and the vice president's then succeeds on the untouched application.
TEST_F(GuildOfficerServerTest, OnlyAnOfficerAcceptsAnApplication) {
    const Player member = login("lee"), vice = login("ann"), applicant = login("bob");
    join(member.id, 0);
    join(vice.id, 2);
    apply(applicant.id, guild);
    // Joins the member count, the applicant's job and his number of applications into one text,
    // such as "12|-1|1", so that one comparison shows whether any of them changed.
    auto state = [&] {
        return std::to_string(members()) + "|" + std::to_string(jobOf(applicant.id)) + "|" +
               std::to_string(
                   one("SELECT COUNT(*) FROM guild_applications WHERE player_id = ?", applicant.id));
    };
    const std::string before = state();
    for (int mid : {mid::ACCEPT_APPLY_TEAM, mid::REFUSE_APPLY_TEAM})
        EXPECT_EQ(refusal(send(mid, {{"apply_player_id", applicant.id}}, &member)), 34005) << mid;
    EXPECT_EQ(state(), before);
    const DevServer::Reply taken = send(mid::ACCEPT_APPLY_TEAM, {{"apply_player_id", applicant.id}}, &vice);
    ASSERT_EQ(refusal(taken), 0) << taken.body.dump();
    EXPECT_EQ(jobOf(applicant.id), 0);
    EXPECT_EQ(record(applicant.id, "guild_id"), guild);
}

// Begins with no crystals, which proves that changes to level, type and icon are free as long as
// the name stays the same.
TEST_F(GuildOfficerServerTest, TheSettingsKeepTheirBoundsAndOnlyANewNameCosts) {
    // Sends the whole settings form each time, so a case must repeat the current name if it does
    // not mean to rename the guild.
    auto setting = [&](long long lev, long long type, const std::string& name) {
        return refusal(send(mid::SETTING_TEAM, {{"icon", 10001002},
                                                {"icon_frame", 0},
                                                {"min_allow_level", lev},
                                                {"apply_type", type},
                                                {"name", name}}));
    };
    // SQL cannot bind a column name as a parameter, so it is joined into the text; the names come
    // only from literals in this test.
    auto stored = [&](const char* column) {
        return one(std::string("SELECT ") + column + " FROM guilds WHERE guild_id = ?", guild);
    };
    const std::string name = "晨曦哨站";
    set(me.id, "crystal", 0);
    for (long long lev : {0LL, 91LL}) EXPECT_EQ(setting(lev, 1, name), dev::code::BAD_REQUEST) << lev;
    EXPECT_EQ(setting(5, 3, name), dev::code::BAD_REQUEST);
    // Still the level from before the refused requests, so a bad form is not saved in part.
    EXPECT_EQ(stored("min_lev"), 30);
    // The unchanged name costs nothing.
    for (long long lev : {1LL, 90LL}) {
        // Levels 1 and 90 are the accepted ends of the range; 0 and 91 above are the first values
        // outside it.
        EXPECT_EQ(setting(lev, 2, name), 0) << lev;
        EXPECT_EQ(stored("min_lev"), lev);
    }
    EXPECT_EQ(stored("apply_type"), 2);
    EXPECT_EQ(stored("icon"), 10001002);
    // A new name: one crystal short refused, exactly the price taken.
    set(me.id, "crystal", 199);
    // A new name costs 200. With 199 it is refused, and the next attempt with exactly 200 leaves
    // 0.
    EXPECT_EQ(setting(90, 2, "新名字"), dev::code::NOT_ENOUGH_CRYSTAL);
    set(me.id, "crystal", 200);
    EXPECT_EQ(setting(90, 2, "新名字"), 0);
    EXPECT_EQ(record(me.id, "crystal"), 0);
    // Another guild's name, a name too long, an ordinary member: refused.
    auto other = store().prepare("SELECT name FROM guilds WHERE region = 3 AND guild_id <> ? LIMIT 1");
    other.bind(1, guild);
    ASSERT_TRUE(other.step());
    set(me.id, "crystal", 1000);
    // The crystals were raised to 1000 before this, so the refusal is about the name being taken
    // and not about its price.
    EXPECT_EQ(setting(90, 2, other.text(0)), 34006);
    EXPECT_EQ(setting(90, 2, "七個中文字的名"), dev::code::NAME_INVALID);
    // Only the job in the member row is changed. The name sent next is already the guild's own,
    // which leaves rank as the reason for the refusal.
    exec("UPDATE guild_members SET job = 0 WHERE player_id = ?", me.id);
    EXPECT_EQ(setting(90, 2, "新名字"), 34005);
}

TEST_F(GuildOfficerServerTest, TheNoticeAndTheMailKeepTheirLengths) {
    // Lengths are measured in width, a wide character counting as two narrow ones. So "a" is too
    // short while "ab" and one Chinese character pass, and 120 narrow letters are exactly the
    // upper limit of sixty wide ones.
    struct Case {
        std::string des;
        long long code;
    };
    // Notice: at least one wide character (two narrow), at most sixty.
    for (const Case& c : {Case{"", 34020}, Case{"a", 34020}, Case{"ab", 0}, Case{"字", 0},
                          Case{std::string(120, 'x'), 0}, Case{std::string(121, 'x'), 34020}})
        EXPECT_EQ(refusal(send(mid::UPDATE_DES_TEAM, {{"des", c.des}})), c.code) << c.des.size();
    const Player lee = login("lee");
    join(lee.id, 2);
    // Counts only mails with this test's title, so other mail in a mailbox does not disturb the
    // numbers.
    auto mails = [&](long long player) {
        return one("SELECT COUNT(*) FROM mails WHERE player_id = ? AND title = '集合'", player);
    };
    // Mail: a title of twelve wide characters, a body of 240 narrow ones; one more of either is refused.
    const std::string twelve = "一二三四五六七八九十一二";
    // Thirteen wide characters are refused; the last check of the test sends exactly twelve and
    // succeeds.
    EXPECT_EQ(refusal(send(mid::MESSAGE_TEAM, {{"title", twelve + "三"}, {"content", "x"}})), 34021);
    EXPECT_EQ(refusal(send(mid::MESSAGE_TEAM, {{"title", "集合"}, {"content", std::string(241, 'x')}})),
              34021);
    EXPECT_EQ(refusal(send(mid::MESSAGE_TEAM, {{"title", "集合"}, {"content", ""}})), 34021);
    // Writing to all members is kept to the president: a vice president is refused.
    EXPECT_EQ(refusal(send(mid::MESSAGE_TEAM, {{"title", "集合"}, {"content", "x"}}, &lee)), 34005);
    // None of the refused mails may have been delivered.
    EXPECT_EQ(mails(lee.id), 0);
    const DevServer::Reply sent =
        send(mid::MESSAGE_TEAM, {{"title", "集合"}, {"content", std::string(240, 'x')}});
    ASSERT_EQ(refusal(sent), 0) << sent.body.dump();
    // One mail in each player member's mailbox; the robots have none.
    EXPECT_EQ(mails(lee.id), 1);
    EXPECT_EQ(mails(me.id), 1);
    // The reply counts mailboxes reached, here kim's and lee's, and not the guild's members.
    EXPECT_EQ(sent.body["sent"], 2);
    EXPECT_EQ(refusal(send(mid::MESSAGE_TEAM, {{"title", twelve}, {"content", "y"}})), 0);
}

// Both conditions are tried separately: a vice president, then a president with members left. Both
// give 34005. Afterwards nothing that points to the guild may remain.
TEST_F(GuildOfficerServerTest, OnlyAPresidentWhoIsTheLastMemberDissolves) {
    const Player lee = login("lee");
    join(lee.id, 2);
    EXPECT_EQ(refusal(send(mid::DISSOLUTION_TEAM, {}, &lee)), 34005);
    EXPECT_EQ(refusal(send(mid::DISSOLUTION_TEAM)), 34005);
    auto st = store().prepare("DELETE FROM guild_members WHERE guild_id = ? AND player_id <> ?");
    st.bind(1, guild).bind(2, me.id);
    st.run();
    ASSERT_EQ(members(), 1);
    // An open application is added so that the test can show it is removed along with the guild.
    const Player ann = login("ann");
    apply(ann.id, guild);
    ASSERT_EQ(refusal(send(mid::DISSOLUTION_TEAM)), 0);
    EXPECT_EQ(one("SELECT COUNT(*) FROM guilds WHERE guild_id = ?", guild), 0);
    EXPECT_EQ(members(), 0);
    EXPECT_EQ(one("SELECT COUNT(*) FROM guild_applications WHERE guild_id = ?", guild), 0);
    // The former president's record must let go of the guild too, or it would name one that no
    // longer exists.
    EXPECT_EQ(record(me.id, "guild_id"), 0);
    EXPECT_EQ(send(mid::GET_SELF_GUILD).body["guild_info"]["guild_id"], 0);
}

// Logs kim in a second time to read the start-up details, which are keyed by message id written as
// text.
TEST_F(GuildOfficerServerTest, TheWarAndTheTeaTalkAnswerAtStartUpAsNothingUnderWay) {
    DevServer::Reply again =
        host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "kim"}, {"region", 3}});
    // Refers into the reply's body, so that reply has to stay alive while detail and war are in
    // use.
    const nlohmann::json& detail = again.body["detail"];
    const nlohmann::json& war = detail[std::to_string(mid::GUILD_WAR_RED_POINT)];
    EXPECT_EQ(war["is_enroll"], false);
    EXPECT_EQ(war["step_id"], 0);
    EXPECT_TRUE(detail[std::to_string(mid::GET_TEA_TALK_INFO)]["self_wish_info"].empty());
    // The second login handed out a token, and the requests below are sent with it.
    me.token = again.body.value("token", "");
    EXPECT_EQ(refusal(send(mid::GET_TEA_TALK_INFO, {{"is_self", 1}})), 0);
    // The start-up details do hold an answer for the war, but asking for the war itself is refused
    // as not built.
    EXPECT_EQ(refusal(send(mid::GUILD_WAR_INFO)), dev::code::NOT_BUILT_YET);
}

// The message ids of the frames in the bytes, in order.
std::vector<int> frameIds(const std::string& bytes) {
    std::vector<int> ids;
    // Requires a whole 8-byte header before reading it: payload length first, message id four
    // bytes later. The step adds the header because the length covers only the payload, so a
    // 5-byte payload moves the position by 13.
    for (std::size_t at = 0; at + 8 <= bytes.size();) {
        ids.push_back(static_cast<int>(dev::DevRooms::word(bytes, at + 4)));
        at += 8 + dev::DevRooms::word(bytes, at);
    }
    return ids;
}

// Leaving, being expelled and dissolving: the guild room closes for the one going out and hears
// no more, and his posted heroes come back with what they earned.
TEST_F(GuildOfficerServerTest, WhoeverGoesOutHearsHisGuildRoomCloseAndTakesHisHeroesBack) {
    const Player lee = login("lee");
    struct Case {
        const char* what;
        bool president;  // the one going out is the president, who dissolves the guild
        std::function<DevServer::Reply()> goOut;
    };
    // The order matters: lee can be put back after leaving or being expelled, but nothing restores
    // the guild once it is dissolved, so that case comes last.
    const Case cases[] = {
        {"a member leaves", false, [&] { return send(mid::LEAVE_TEAM, {}, &lee); }},
        {"a member is expelled", false,
         [&] {
             return send(mid::KICK_TEAM, {{"member_id", lee.id}});
         }},
        {"the last member dissolves", true,
         [&] {
             // Leaves kim as the only member, which dissolving requires. The rows go by SQL, so
             // the server has no request that would close lee's room.
             exec("DELETE FROM guild_members WHERE guild_id = ? AND job <> 1", guild);
             return send(mid::DISSOLUTION_TEAM);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes lee an ordinary member again in each round, after the round before took him out.
        join(lee.id, 0);
        const Player& goer = c.president ? me : lee;
        const Player& stayer = c.president ? lee : me;
        RawSocket goerRoom(host.server().roomPort()), stayerRoom(host.server().roomPort());
        goerRoom.send(mid::TCP_LOGIN, {{"token", goer.token}, {"room_id", guild}});
        stayerRoom.send(mid::TCP_LOGIN, {{"token", stayer.token}, {"room_id", guild}});
        // Both stand in the room before anything happens.
        ASSERT_EQ(goerRoom.readUntilClosed(300), std::nullopt);
        ASSERT_EQ(stayerRoom.readUntilClosed(300), std::nullopt);
        // The failed reads above show that both connections are open; this shows that the server
        // counts the goer's as a room socket.
        ASSERT_EQ(host.server().roomSockets(goer.id), 1);
        // A hero posted two hours ago and hired once for 300.
        auto h = store().prepare("SELECT partner_id, record FROM heroes WHERE player_id = ? LIMIT 1");
        h.bind(1, goer.id);
        ASSERT_TRUE(h.step());
        const long long hero = h.integer(0);
        const long long heroLev = nlohmann::json::parse(h.text(1)).value("lev", 1LL);
        auto post = store().prepare(
            "INSERT INTO guild_hire_posts(owner_id, partner_id, rent_time, rent_award) VALUES(?, ?, ?, 300)");
        // Back-dating the post makes it two hours old without moving the server's clock.
        post.bind(1, goer.id).bind(2, hero).bind(3, host.clock().now() - 2 * 3600);
        post.run();
        // Read anew in each round, because lee's balance already holds the pay from the one
        // before.
        const long long mana = record(goer.id, "mana");

        const DevServer::Reply r = c.goOut();
        ASSERT_EQ(refusal(r), 0) << r.body.dump();
        const std::optional<std::string> heard = goerRoom.readUntilClosed(2000);
        ASSERT_TRUE(heard.has_value()) << "the guild room stays open";
        const std::vector<int> ids = frameIds(*heard);
        ASSERT_FALSE(ids.empty());
        // Whatever else was sent, the closing message must be the last frame he receives.
        EXPECT_EQ(ids.back(), mid::CLOSE_GUILD_CHAT);
        EXPECT_EQ(host.server().roomSockets(goer.id), 0);
        // The one who stays keeps his room; the one who went is let in no more.
        EXPECT_EQ(stayerRoom.readUntilClosed(200), std::nullopt);
        RawSocket again(host.server().roomPort());
        again.send(mid::TCP_LOGIN, {{"token", goer.token}, {"room_id", guild}});
        EXPECT_TRUE(again.readUntilClosed(2000).has_value());
        // The post is gone, paid as a recall pays: two whole hours and the hire.
        EXPECT_EQ(one("SELECT COUNT(*) FROM guild_hire_posts WHERE owner_id = ?", goer.id), 0);
        // For a hero of level 20 that is 2 * 5 * 20 + 300 = 500 mana.
        EXPECT_EQ(record(goer.id, "mana"), mana + 2 * 5 * heroLev + 300);
    }
}

TEST_F(GuildOfficerServerTest, WhoLeavesOrIsExpelledWaitsADayToApplyAgain) {
    const Player lee = login("lee");
    for (bool expelled : {false, true}) {
        SCOPED_TRACE(expelled ? "expelled" : "left");
        join(lee.id, 0);
        // The wait and the application of the first round are both removed; otherwise the count of
        // applications below would start from an old row.
        exec("DELETE FROM guild_waits WHERE player_id = ?", lee.id);
        exec("DELETE FROM guild_applications WHERE player_id = ?", lee.id);
        const DevServer::Reply out =
            expelled ? send(mid::KICK_TEAM, {{"member_id", lee.id}}) : send(mid::LEAVE_TEAM, {}, &lee);
        ASSERT_EQ(refusal(out), 0) << out.body.dump();
        // At 86399 s the wait has one second to run, and the refusal reports that 1 in its time
        // field.
        host.clock().advance(24 * 3600 - 1);
        const DevServer::Reply early = send(mid::APPLY_TEAM, {{"guild_id", guild}}, &lee);
        EXPECT_EQ(refusal(early), 3009);
        EXPECT_EQ(early.body["time"], 1);
        EXPECT_EQ(one("SELECT COUNT(*) FROM guild_applications WHERE player_id = ?", lee.id), 0);
        host.clock().advance(1);
        EXPECT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", guild}}, &lee)), 0);
        // This guild reviews its applicants, so success means an application waiting for an
        // officer and not a membership.
        EXPECT_EQ(one("SELECT COUNT(*) FROM guild_applications WHERE player_id = ?", lee.id), 1);
    }
}

}  // namespace
}  // namespace ozu::test
