// The development server's chat rooms and game-master conversation: who may enter which room,
// the history each room keeps and gives, the questions at their length bounds, and the veterans'
// shared guild.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/raw_room_socket.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// Starts each test with kim logged in to region 3. Ordinary requests go through send, chat lines
// go over a raw socket to the room port, and the store is read directly to see what was kept.
class ChatServerTest : public testing::Test {
protected:
    void SetUp() override { login("kim", 3); }
    // Switches token and playerId together, so later requests and queries concern the same player.
    void login(const std::string& sid, long long region) {
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", region}});
        ASSERT_EQ(r.status, 200) << r.body.dump();
        token = r.body.value("token", "");
        playerId = r.body.value("player_id", 0LL);
    }
    dev::DevStore& store() { return host.server().store(); }
    DevServer::Reply send(int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        params["token"] = token;
        return host.server().handle(params);
    }
    static long long refusal(const DevServer::Reply& r) { return r.body.value("error_code", 0LL); }
    // Returns the first column of the first row for a query with one id parameter. Besides counts,
    // it also serves to read a single value such as a guild's president.
    long long count(const std::string& sql, long long id) {
        auto st = store().prepare(sql);
        st.bind(1, id);
        st.step();
        return st.integer(0);
    }
    // Gives 0 for a player without a membership row.
    long long guildOf(long long player) {
        auto st = store().prepare("SELECT guild_id FROM guild_members WHERE player_id = ?");
        st.bind(1, player);
        return st.step() ? st.integer(0) : 0;
    }
    // The player joins the region's open guild, as its own request does.
    long long joinOpenGuild() {
        // The level is raised and saved before the request, because the server works from the
        // stored player.
        auto p = dev::DevPlayer::load(store(), playerId);
        p->set("lev", 40);
        p->save(store());
        auto st = store().prepare("SELECT guild_id FROM guilds WHERE region = 3 AND apply_type = 1");
        EXPECT_TRUE(st.step());
        const long long guild = st.integer(0);
        EXPECT_EQ(refusal(send(mid::APPLY_TEAM, {{"guild_id", guild}})), 0);
        return guild;
    }

    DevServerHost host;
    std::string token;
    long long playerId = 0;
};

TEST_F(ChatServerTest, APlayerEntersHisRegionTheCrossServerRoomAndHisGuildOnly) {
    const long long own = joinOpenGuild();
    long long other = 0;
    // A guild of the same region, so the refusal below can only come from not being a member.
    auto st = store().prepare("SELECT guild_id FROM guilds WHERE region = 3 AND guild_id <> ? LIMIT 1");
    st.bind(1, own);
    ASSERT_TRUE(st.step());
    other = st.integer(0);
    struct Case {
        nlohmann::json room;
        long long code;
    };
    // Region 3, the cross-server room 99999 and the player's own guild are open to him. Another
    // region, another guild, 0 and null are refused, while the text "3" is accepted like the
    // number.
    for (const Case& c : {Case{3, 0}, Case{99999, 0}, Case{own, 0}, Case{2, 20002}, Case{other, 20002},
                          Case{0, 20002}, Case{"3", 0}, Case{nullptr, 20002}}) {
        const DevServer::Reply r = send(mid::LOAD_CHAT_ROOM_INFO, {{"room_id", c.room}});
        EXPECT_EQ(refusal(r), c.code) << c.room;
        if (c.code == 0) {
            EXPECT_EQ(r.body["port"], host.server().roomPort()) << c.room;
        }
    }
}

TEST_F(ChatServerTest, ARoomKeepsItsNewestFiftyLinesAndTheHistoryGivesOwnRoomsNewestFirst) {
    RawSocket s(host.server().roomPort());
    s.send(mid::TCP_LOGIN, {{"token", token}, {"region", 3}, {"room_id", 3}});
    // Level 8 is saved before the first line goes out; the socket's login came earlier and isn't
    // repeated.
    auto p = dev::DevPlayer::load(store(), playerId);
    p->set("lev", 8);
    p->save(store());
    for (int k = 1; k <= 51; ++k)
        s.send(mid::CHAT_TO_PLAYER,
               {{"message", "line " + std::to_string(k)}, {"channel", 0}, {"room_id", 3}});
    // The socket's lines are taken in order: the last one in means all were.
    for (int wait = 0; wait < 400; ++wait) {
        long long last = 0;
        // The count runs inside inTransaction because the room may be storing lines at the same
        // moment.
        host.server().inTransaction([&] {
            last = count("SELECT COUNT(*) FROM chat_lines WHERE message = 'line 51' AND player_id = ?",
                         playerId);
        });
        if (last == 1) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asks for his region's room, the cross-server room and a foreign region's room in one
    // request. The foreign one doesn't fail the request; it's just left out of the answer.
    const DevServer::Reply log = send(mid::GET_CHAT_LOG, {{"room_ids", {3, 99999, 2}}});
    ASSERT_EQ(refusal(log), 0) << log.body.dump();
    const nlohmann::json& lines = log.body["log_list"]["3"]["log_list"];
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines.front()["message"], "line 51");
    EXPECT_EQ(lines.back()["message"], "line 2");
    EXPECT_EQ(lines.front()["player_id"], playerId);
    // A room he may read but where nobody has spoken is present with an empty list, unlike the
    // foreign room, which has no entry.
    EXPECT_TRUE(log.body["log_list"]["99999"]["log_list"].empty());
    // Another region's room is not his to read.
    EXPECT_FALSE(log.body["log_list"].contains("2"));
    // Neither a bare text in place of a list nor a list of four rooms is accepted.
    for (const nlohmann::json& bad : {nlohmann::json("3"), nlohmann::json{3, 99999, 5, 6}})
        EXPECT_EQ(refusal(send(mid::GET_CHAT_LOG, {{"room_ids", bad}})), 20002) << bad;
}

// A line with a control character or broken bytes is dropped: the lines after it are kept, it
// never is.
TEST_F(ChatServerTest, ALineWithAControlCharacterIsNeitherKeptNorSent) {
    RawSocket s(host.server().roomPort());
    s.send(mid::TCP_LOGIN, {{"token", token}, {"region", 3}, {"room_id", 3}});
    auto p = dev::DevPlayer::load(store(), playerId);
    p->set("lev", 8);
    p->save(store());
    for (const char* bad : {"a\tb", "ring\a", "new\nline", "del\x7f", "bad \xff\xfe"}) {
        // The ignore handler is needed because dump throws on invalid UTF-8 by default. It drops
        // the broken bytes, though, so the frame for that case is put together by hand below.
        std::string frame = dev::DevRooms::frame(
            mid::CHAT_TO_PLAYER, nlohmann::json{{"message", bad}, {"channel", 0}, {"room_id", 3}}.dump(
                                     -1, ' ', false, nlohmann::json::error_handler_t::ignore));
        // Broken bytes go out as they are, as a hostile client would send them.
        if (std::string(bad).find('\xff') != std::string::npos) {
            frame =
                dev::DevRooms::frame(mid::CHAT_TO_PLAYER, std::string(R"({"message":"bad )") + "\xff\xfe" +
                                                              R"(","channel":0,"room_id":3})");
        }
        s.sendBytes(frame);
    }
    // Sent last on the same socket: once this line is stored, all the bad ones before it have been
    // dealt with.
    s.send(mid::CHAT_TO_PLAYER, {{"message", "plain"}, {"channel", 0}, {"room_id", 3}});
    long long plain = 0;
    for (int wait = 0; wait < 400 && plain == 0; ++wait) {
        host.server().inTransaction([&] {
            plain =
                count("SELECT COUNT(*) FROM chat_lines WHERE message = 'plain' AND player_id = ?", playerId);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(plain, 1);
    // Counts every line of the player, whatever its text. A total of 1 means that only the plain
    // line was kept.
    long long all = 0;
    host.server().inTransaction(
        [&] { all = count("SELECT COUNT(*) FROM chat_lines WHERE player_id = ?", playerId); });
    EXPECT_EQ(all, 1);
}

TEST_F(ChatServerTest, AQuestionIsKeptUpTo511BytesAndTheAnswerJoinsTheConversation) {
    // Counted before and after each request, so a refused question is seen to leave no row.
    const auto questions = [&] {
        long long n = 0;
        host.server().inTransaction(
            [&] { n = count("SELECT COUNT(*) FROM gm_questions WHERE player_id = ?", playerId); });
        return n;
    };
    struct Case {
        std::string msg;
        long long code;
    };
    // The lengths lie on both sides of each bound: 0 and 512 bytes are refused, 511 is kept.
    for (const Case& c :
         {Case{"", 20002}, Case{std::string(512, 'q'), 20002}, Case{std::string(511, 'q'), 0}}) {
        const long long before = questions();
        EXPECT_EQ(refusal(send(mid::ASK_GM_QUESTION, {{"msg", c.msg}})), c.code) << c.msg.size();
        EXPECT_EQ(questions(), before + (c.code == 0 ? 1 : 0)) << c.msg.size();
    }
    host.server().answerQuestion(playerId, "收到");
    // An answer of 512 bytes is refused like a question of that length, and so is one to a player
    // who doesn't exist. These calls bypass the request handler, so the refusal arrives as an
    // exception, not an error code.
    EXPECT_THROW(host.server().answerQuestion(playerId, std::string(512, 'a')), dev::DevRefusal);
    EXPECT_THROW(host.server().answerQuestion(99999999, "無此人"), dev::DevRefusal);
    const nlohmann::json list = send(mid::LOAD_GM_QUESTIONS).body["list"];
    // The one accepted question and its answer, in that order; the refused texts appear nowhere.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["talker_id"], playerId);
    // The answer is listed under talker id 10000, which tells it apart from the player's own
    // lines.
    EXPECT_EQ(list[1]["talker_id"], 10000);
    EXPECT_EQ(list[1]["msg"], "收到");
    // Another player's conversation is his own.
    login("lee", 3);
    EXPECT_TRUE(send(mid::LOAD_GM_QUESTIONS).body["list"].empty());
}

TEST_F(ChatServerTest, TheVeteransShareAGuildWhicheverLogsInFirst) {
    struct Case {
        const char* first;
        const char* second;
        long long region;
    };
    // Each login order gets a region of its own, so the guild made for the first pair can't affect
    // the second.
    for (const Case& c : {Case{"dev", "dev2", 5}, Case{"dev2", "dev", 6}}) {
        login(c.first, c.region);
        const long long firstId = playerId;
        EXPECT_EQ(guildOf(firstId), 0) << c.first << " alone";
        login(c.second, c.region);
        // Read for the first veteran, who had no guild after his own login: it's the second one's
        // login that puts both in.
        const long long guild = guildOf(firstId);
        ASSERT_NE(guild, 0) << c.region;
        EXPECT_EQ(guildOf(playerId), guild);
        // Membership is held twice, in guild_members and in the player's record, and the two must
        // agree for both players.
        EXPECT_EQ(dev::DevPlayer::load(store(), firstId)->get("guild_id"), guild);
        EXPECT_EQ(dev::DevPlayer::load(store(), playerId)->get("guild_id"), guild);
        // The president is the one who logged in first, whichever of the two names that is.
        EXPECT_EQ(count("SELECT president FROM guilds WHERE guild_id = ?", guild), firstId);
    }
    // A veteran already in a guild takes the other into it.
    login("dev", 3);
    // Here dev joins an existing guild before dev2 appears, so dev2's login must use that guild
    // and not found another.
    const long long own = joinOpenGuild();
    login("dev2", 3);
    EXPECT_EQ(guildOf(playerId), own);
}

}  // namespace
}  // namespace ozu::test
