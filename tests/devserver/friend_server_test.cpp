// The development server's friends: requests and their refusals, agreeing up to the friend limit,
// the day's gifts, private lines and the offline ones, the other player's reload flag, the
// recommended and searched players and the recall threshold, each limit at its boundary.
#include <gtest/gtest.h>

#include <map>

#include "app/net/message_ids.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// These are the values the tests expect in an answer's error_code. An answer without that key
// counts as 0, meaning the call was accepted. A few codes stand as bare numbers in the tests that
// use them, such as 20031, 20032, 30010 and 33013.
constexpr long long BAD_REQUEST = 20002;
constexpr long long FRIENDS_FULL = 33001;
constexpr long long OTHER_FULL = 33002;
constexpr long long ONESELF = 33003;
constexpr long long ALREADY_FRIEND = 33004;
constexpr long long ALREADY_ASKED = 33005;
constexpr long long BLOCKED = 33006;
constexpr long long NOT_FRIEND = 33007;
constexpr long long GIFT_TODAY = 33008;
constexpr long long GIFTS_USED = 33009;
constexpr long long CHAT_BLOCKED = 33010;
constexpr long long NO_REQUEST = 33011;
constexpr long long NO_FIGHT_RECORD = 33012;
constexpr long long NO_NOTICE = 33015;
constexpr long long FIGHT_ONESELF = 33016;
constexpr long long FIGHT_ASKED = 33017;
constexpr long long NO_INVITATION = 33018;
constexpr long long RECALLED = 33019;

// gtest builds a new fixture object for each test, so the host and the seven logins start over and
// no test sees another's friendships. Tests name a player by index 0 to 6, which picks the token
// to send with and the id to send about.
class FriendServerTest : public testing::Test {
protected:
    // Tokens and ids are pushed together in login order, so one index means the same player in
    // both. A failed ASSERT here makes gtest skip the test body, which would otherwise index
    // vectors that are too short.
    void SetUp() override {
        for (const char* sid : {"kim", "lee", "park", "choi", "jung", "kang", "yoon"}) {
            DevServer::Reply r =
                host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", 3}});
            ASSERT_EQ(r.status, 200) << r.body.dump();
            tokens.push_back(r.body.value("token", ""));
            ids.push_back(r.body.value("player_id", 0LL));
        }
    }
    dev::DevStore& store() { return host.server().store(); }
    // The parameters come by value, so adding the message id and token never changes the caller's
    // object. The index is not range checked, and only the body comes back: a test judges the
    // outcome by error_code, not by the HTTP status.
    nlohmann::json send(std::size_t who, int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        params["token"] = tokens[who];
        return host.server().handle(params).body;
    }
    // A missing error_code reads as 0, so comparing with 0 is the test for success. The body has
    // to be a JSON object, since value() throws on anything else.
    static long long refusal(const nlohmann::json& answer) { return answer.value("error_code", 0LL); }
    // Meant for COUNT(*) queries with one placeholder. Such a query yields a row even when nothing
    // matches, so the result of step() needs no check. Placeholders count from 1, result columns
    // from 0.
    long long count(const std::string& sql, long long a) {
        auto st = store().prepare(sql);
        st.bind(1, a);
        st.step();
        return st.integer(0);
    }
    // A friendship made through the server is stored once for each side, so this counts one
    // player's own rows and has to be asked separately for the other.
    long long friends(long long id) {
        return count("SELECT COUNT(*) FROM friendships WHERE player_id = ?", id);
    }
    long long requests(long long to) {
        return count("SELECT COUNT(*) FROM friend_requests WHERE to_id = ?", to);
    }
    // Friends that are no players: only their number matters to the limits.
    void fillFriends(long long id, long long n) {
        // The rows go straight into the store, with no request, flag or limit check, and only on
        // this player's side. The ids run from 9'000'000 upwards, so n = 20 gives 9'000'000 to
        // 9'000'019. Each call starts from the same number, so a second call for one player would
        // repeat the same pairs.
        for (long long k = 0; k < n; ++k) {
            auto st = store().prepare("INSERT INTO friendships(player_id, friend_id, since) VALUES(?, ?, 0)");
            st.bind(1, id).bind(2, 9'000'000 + k);
            st.run();
        }
    }
    // Goes through the real request and acceptance, so the friend_list flag is left waiting for
    // a's next answer. An ASSERT that fails in here leaves only this helper, not the test that
    // called it.
    void befriend(std::size_t a, std::size_t b) {
        ASSERT_EQ(refusal(send(a, mid::REQUEST_FRIEND, {{"player_ids", {ids[b]}}})), 0);
        const nlohmann::json answer = send(b, mid::ACCEPT_FRIEND_REQUEST, {{"player_ids", {ids[a]}}});
        // Acceptance reports per id: a refusal sits inside the list entry while the answer as a
        // whole still succeeds. Checking only the outer error_code would miss it.
        ASSERT_EQ(answer["list"].size(), 1u);
        ASSERT_FALSE(answer["list"][0].contains("error_code")) << answer.dump();
    }
    // Every row of a table, to hold a refusal's store against what it was before.
    std::string rows(const std::string& table) {
        // The map is also the list of permitted tables: at() throws for a name that is not here.
        // Columns are spelled out because json_array needs them one by one, so a new column goes
        // unnoticed until it is added here.
        static const std::map<std::string, std::string> columns = {
            {"friend_requests", "from_id, to_id, time"},
            {"friend_notices", "notice_id, player_id, from_id, type, time, is_read"},
            {"friend_flags", "player_id, list"},
            {"friend_fight_invites", "from_id, to_id, mode, team, time"},
            {"friend_fights", "record_id, a_id, b_id, record"},
            {"friend_recalls", "player_id, friend_id, time, lev, partner_num, charge"},
            {"recall_awards", "player_id, mission_id, time"}};
        // json_array turns a row into a single text, and sorting by that text makes the result
        // independent of storage order. Two snapshots are therefore equal exactly when the listed
        // columns hold the same rows. An empty table gives an empty string.
        auto st =
            store().prepare("SELECT json_array(" + columns.at(table) + ") FROM " + table + " ORDER BY 1");
        std::string out;
        while (st.step()) out += st.text(0) + ";";
        return out;
    }
    // Loads, changes and saves the player's record directly in the store, so a test can reach a
    // state such as level 29 without playing up to it.
    void set(std::size_t who, const char* key, long long value) {
        auto p = dev::DevPlayer::load(store(), ids[who]);
        p->set(key, value);
        p->save(store());
    }
    long long get(std::size_t who, const char* key) {
        return dev::DevPlayer::load(store(), ids[who])->get(key);
    }
    // Ordered by id so that the first element, which the fight test uses as its whole team, is the
    // same hero on every call.
    std::vector<long long> heroes(std::size_t who) {
        std::vector<long long> out;
        auto st = store().prepare("SELECT partner_id FROM heroes WHERE player_id = ? ORDER BY partner_id");
        st.bind(1, ids[who]);
        while (st.step()) out.push_back(st.integer(0));
        return out;
    }
    // Keeps the order of the answer, so comparisons check the order too. An entry without a
    // player_id shows up as 0 instead of vanishing.
    std::vector<long long> listIds(const nlohmann::json& list) {
        std::vector<long long> out;
        for (const nlohmann::json& r : list) out.push_back(r.value("player_id", 0LL));
        return out;
    }

    DevServerHost host;
    std::vector<std::string> tokens;
    std::vector<long long> ids;
};

TEST_F(FriendServerTest, ARequestIsRefusedForOneselfAFriendOneAskedABlockerAndAFullList) {
    EXPECT_EQ(refusal(send(0, mid::REQUEST_FRIEND, {{"player_ids", {ids[0]}}})), ONESELF);
    // The valid id comes first on purpose: a server that stored requests while still checking the
    // list would leave a row for it. The request to the same player just below would then fail as
    // already asked.
    EXPECT_EQ(refusal(send(0, mid::REQUEST_FRIEND, {{"player_ids", {ids[1], 399'999}}})), BAD_REQUEST);
    // A refused request keeps none of its ids.
    EXPECT_EQ(requests(ids[1]), 0);
    ASSERT_EQ(refusal(send(0, mid::REQUEST_FRIEND, {{"player_ids", {ids[1]}}})), 0);
    EXPECT_EQ(refusal(send(0, mid::REQUEST_FRIEND, {{"player_ids", {ids[1]}}})), ALREADY_ASKED);
    befriend(2, 3);
    EXPECT_EQ(refusal(send(2, mid::REQUEST_FRIEND, {{"player_ids", {ids[3]}}})), ALREADY_FRIEND);
    // The block is set by the asked player against the asker, and it is the asker who gets the
    // refusal.
    ASSERT_EQ(refusal(send(4, mid::ADD_BLACK_LIST, {{"player_id", ids[0]}})), 0);
    EXPECT_EQ(refusal(send(0, mid::REQUEST_FRIEND, {{"player_ids", {ids[4]}}})), BLOCKED);
    // 49 friends may still ask; 50 may not; nor may anyone ask a player with 50.
    fillFriends(ids[5], 49);
    EXPECT_EQ(refusal(send(5, mid::REQUEST_FRIEND, {{"player_ids", {ids[6]}}})), 0);
    fillFriends(ids[6], 50);
    EXPECT_EQ(refusal(send(6, mid::REQUEST_FRIEND, {{"player_ids", {ids[2]}}})), FRIENDS_FULL);
    // Player 2 has a single friend, so the refusal can only come from the full list on the asked
    // side. The line before tests the asker's own limit with the same full player.
    EXPECT_EQ(refusal(send(2, mid::REQUEST_FRIEND, {{"player_ids", {ids[6]}}})), OTHER_FULL);
}

TEST_F(FriendServerTest, AgreeingAnswersEachIdOnceUpToTheLimitAndFlagsTheAsker) {
    for (std::size_t asker : {1u, 2u, 3u})
        ASSERT_EQ(refusal(send(asker, mid::REQUEST_FRIEND, {{"player_ids", {ids[0]}}})), 0);
    // The third asker's own first answer carries the flag once.
    fillFriends(ids[0], 48);
    // Starting from 48 friends: ids[1] makes 49, its repeat gets no entry of its own, ids[4] never
    // asked, ids[2] makes 50 and ids[3] finds the list full. Five ids sent give four entries, in
    // the order sent.
    const nlohmann::json answer =
        send(0, mid::ACCEPT_FRIEND_REQUEST, {{"player_ids", {ids[1], ids[1], ids[4], ids[2], ids[3]}}});
    ASSERT_EQ(answer["list"].size(), 4u) << answer.dump();
    EXPECT_EQ(answer["list"][0].value("player_id", 0LL), ids[1]);
    EXPECT_FALSE(answer["list"][0].contains("error_code"));
    EXPECT_EQ(answer["list"][1].value("error_code", 0LL), NO_REQUEST);
    // The 50th friend is taken, the 51st refused in its entry.
    EXPECT_FALSE(answer["list"][2].contains("error_code"));
    EXPECT_EQ(answer["list"][3].value("error_code", 0LL), FRIENDS_FULL);
    EXPECT_EQ(friends(ids[0]), 50);
    EXPECT_EQ(friends(ids[1]), 1);
    // Agreed requests go; the refused one waits.
    EXPECT_EQ(requests(ids[0]), 1);
    const nlohmann::json first = send(1, mid::LOAD_FRIEND_INFO, {{"list_type", 1}});
    // The answer is const, and operator[] on a const json object with a missing key is undefined
    // behaviour. This check has to stop the test before the flag is read.
    ASSERT_TRUE(first.contains("flag_")) << first.dump();
    EXPECT_EQ(first["flag_"].value("friend_list", 0), 1);
    EXPECT_EQ(listIds(first["list"]), std::vector<long long>{ids[0]});
    EXPECT_FALSE(send(1, mid::LOAD_FRIEND_INFO, {{"list_type", 1}}).contains("flag_"));
}

TEST_F(FriendServerTest, TheLoadListsTheStoreAndARequestFlagsTheOthersNextAnswer) {
    ASSERT_EQ(refusal(send(1, mid::REQUEST_FRIEND, {{"player_ids", {ids[0]}}})), 0);
    // The asked player's next answer, whatever it answers, flags the request list once.
    const nlohmann::json blocked = send(0, mid::ADD_BLACK_LIST, {{"player_id", ids[2]}});
    ASSERT_EQ(refusal(blocked), 0);
    ASSERT_TRUE(blocked.contains("flag_")) << blocked.dump();
    EXPECT_EQ(blocked["flag_"].value("friend_req", 0), 1);
    // The fallback is the opposite of the expected value, so a missing key fails too. The flag
    // block must name friend_list and say 0.
    EXPECT_EQ(blocked["flag_"].value("friend_list", 1), 0);
    const nlohmann::json load = send(0, mid::LOAD_FRIENDS);
    // The flag was used up by the answer to the blocking call, although that call had nothing to
    // do with requests.
    EXPECT_FALSE(load.contains("flag_"));
    EXPECT_EQ(listIds(load["request_list"]), std::vector<long long>{ids[1]});
    EXPECT_EQ(listIds(load["blacklist"]), std::vector<long long>{ids[2]});
    EXPECT_TRUE(load["friend_list"].empty());
    // Ignoring, unblocking and refusing what is not there change nothing.
    EXPECT_EQ(refusal(send(0, mid::IGNORE_FRIEND_REQUEST, {{"player_ids", {ids[1], ids[3]}}})), NO_REQUEST);
    EXPECT_EQ(requests(ids[0]), 1);
    EXPECT_EQ(refusal(send(0, mid::IGNORE_FRIEND_REQUEST, {{"player_ids", {ids[1]}}})), 0);
    EXPECT_EQ(requests(ids[0]), 0);
    EXPECT_EQ(refusal(send(0, mid::REMOVE_BLACK_LIST, {{"player_id", ids[3]}})), BAD_REQUEST);
    EXPECT_EQ(refusal(send(0, mid::DELETE_FRIEND, {{"player_id", ids[3]}})), NOT_FRIEND);
    EXPECT_EQ(refusal(send(0, mid::CLEAR_BLACK_LIST)), 0);
    EXPECT_TRUE(send(0, mid::LOAD_FRIENDS)["blacklist"].empty());
}

TEST_F(FriendServerTest, AGiftGoesOncePerFriendADayAndTwentyADay) {
    befriend(0, 1);
    EXPECT_EQ(refusal(send(0, mid::SEND_SOCIAL_GIFT, {{"player_id", ids[2]}})), NOT_FRIEND);
    ASSERT_EQ(refusal(send(0, mid::SEND_SOCIAL_GIFT, {{"player_id", ids[1]}})), 0);
    EXPECT_EQ(refusal(send(0, mid::SEND_SOCIAL_GIFT, {{"player_id", ids[1]}})), GIFT_TODAY);
    const nlohmann::json load = send(0, mid::LOAD_FRIENDS);
    EXPECT_EQ(load.value("send_gift_count", -1), 1);
    EXPECT_EQ(load["friend_list"][0].value("is_sent", false), true);
    EXPECT_EQ(send(1, mid::LOAD_FRIENDS).value("receive_gift_count", -1), 1);
    fillFriends(ids[0], 20);
    // One gift has already gone to ids[1], so nineteen more make exactly twenty. Each goes to a
    // different friend, which keeps the once-per-friend rule out of the way.
    for (long long k = 0; k < 19; ++k)
        ASSERT_EQ(refusal(send(0, mid::SEND_SOCIAL_GIFT, {{"player_id", 9'000'000 + k}})), 0) << k;
    // The 21st gift of the day is refused, and the next day opens again.
    EXPECT_EQ(refusal(send(0, mid::SEND_SOCIAL_GIFT, {{"player_id", 9'000'019}})), GIFTS_USED);
    // A full day of 86400 seconds passes one day turn whatever the starting hour. The count read
    // afterwards is 1, not 21, so the total starts again as well.
    host.clock().advance(86400);
    EXPECT_EQ(refusal(send(0, mid::SEND_SOCIAL_GIFT, {{"player_id", 9'000'019}})), 0);
    EXPECT_EQ(send(0, mid::LOAD_FRIENDS).value("send_gift_count", -1), 1);
}

TEST_F(FriendServerTest, APrivateLineOf511BytesIsKeptForTheOfflineFriendAndDeliveredOnce) {
    befriend(0, 1);
    // The limit is 511 bytes: this text passes, and the same text with one more letter, 512, is
    // refused. With plain ASCII letters, bytes and characters are the same number.
    const std::string longest(511, 'a');
    EXPECT_EQ(refusal(send(0, mid::CHAT_TO_FRIEND, {{"player_id", ids[1]}, {"msg", longest + "a"}})),
              BAD_REQUEST);
    EXPECT_EQ(refusal(send(0, mid::CHAT_TO_FRIEND, {{"player_id", ids[1]}, {"msg", ""}})), BAD_REQUEST);
    EXPECT_EQ(refusal(send(0, mid::CHAT_TO_FRIEND, {{"player_id", ids[2]}, {"msg", "hi"}})), NOT_FRIEND);
    const nlohmann::json sent = send(0, mid::CHAT_TO_FRIEND, {{"player_id", ids[1]}, {"msg", longest}});
    ASSERT_EQ(refusal(sent), 0);
    EXPECT_TRUE(sent.contains("server_time"));
    host.clock().advance(5);
    ASSERT_EQ(refusal(send(0, mid::CHAT_TO_FRIEND, {{"player_id", ids[1]}, {"msg", "second"}})), 0);
    // Reading the list also empties it, so both lines must be checked on this one answer. They
    // come oldest first, with the sender's id in player_id.
    const nlohmann::json load = send(1, mid::LOAD_FRIENDS);
    ASSERT_EQ(load["offline_msg_list"].size(), 2u);
    EXPECT_EQ(load["offline_msg_list"][0].value("message", ""), longest);
    EXPECT_EQ(load["offline_msg_list"][1].value("message", ""), "second");
    EXPECT_EQ(load["offline_msg_list"][0].value("player_id", 0LL), ids[0]);
    EXPECT_TRUE(send(1, mid::LOAD_FRIENDS)["offline_msg_list"].empty());
    // A friend who blocks the sender hears nothing more.
    ASSERT_EQ(refusal(send(1, mid::ADD_BLACK_LIST, {{"player_id", ids[0]}})), 0);
    EXPECT_EQ(refusal(send(0, mid::CHAT_TO_FRIEND, {{"player_id", ids[1]}, {"msg", "x"}})), NOT_FRIEND);
    befriend(2, 3);
    // Blocking through the server ended the friendship above, which is why the refusal there was
    // NOT_FRIEND. To have a friendship and a block at once, the block is written directly into the
    // store.
    auto block = store().prepare("INSERT INTO black_lists(player_id, blocked_id, time) VALUES(?, ?, 0)");
    block.bind(1, ids[3]).bind(2, ids[2]);
    block.run();
    EXPECT_EQ(refusal(send(2, mid::CHAT_TO_FRIEND, {{"player_id", ids[3]}, {"msg", "x"}})), CHAT_BLOCKED);
}

TEST_F(FriendServerTest, RecommendationsAreFiveStrangersAndASearchNeverFindsOneself) {
    befriend(0, 1);
    ASSERT_EQ(refusal(send(0, mid::REQUEST_FRIEND, {{"player_ids", {ids[2]}}})), 0);
    const std::vector<long long> shown = listIds(send(0, mid::GET_RECOMMEND_FRIENDS)["list"]);
    EXPECT_LE(shown.size(), 5u);
    EXPECT_EQ(shown.size(), 4u);  // seven players: oneself, a friend and one asked are no strangers
    for (long long id : {ids[0], ids[1], ids[2]})
        EXPECT_EQ(std::count(shown.begin(), shown.end(), id), 0) << id;
    // The search text can be a player's number written as digits or, as further down, a name. Both
    // come in the same msg field.
    EXPECT_EQ(listIds(send(0, mid::SEARCH_PLAYER, {{"msg", std::to_string(ids[3])}})["list"]),
              std::vector<long long>{ids[3]});
    EXPECT_TRUE(send(0, mid::SEARCH_PLAYER, {{"msg", std::to_string(ids[0])}})["list"].empty());
    const std::string name = "雪原獵人";
    // The name lives inside the JSON record, so json_set replaces that one field and leaves the
    // rest of the record alone.
    auto named = store().prepare(
        "UPDATE players SET record = json_set(record, '$.player_name', ?) WHERE player_id = ?");
    named.bind(1, name).bind(2, ids[3]);
    named.run();
    EXPECT_EQ(listIds(send(0, mid::SEARCH_PLAYER, {{"msg", name}})["list"]), std::vector<long long>{ids[3]});
    EXPECT_TRUE(send(3, mid::SEARCH_PLAYER, {{"msg", name}})["list"].empty());
}

TEST_F(FriendServerTest, ADenialOrACancelNeedsAWaitingRequestAndTheDeniedAskerReadsItsNoticeOnce) {
    const std::string tables[] = {"friend_requests", "friend_notices", "friend_flags"};
    // The tables are joined with a separator so that a row in one cannot pass for a row in
    // another. Since friend_flags is among them, a refused call must not use up a waiting flag
    // either.
    auto snapshot = [&] {
        std::string out;
        for (const std::string& t : tables) out += rows(t) + "|";
        return out;
    };
    ASSERT_EQ(refusal(send(0, mid::REQUEST_FRIEND, {{"player_ids", {ids[1]}}})), 0);
    // A list naming one player who never asked is refused whole.
    std::string before = snapshot();
    EXPECT_EQ(refusal(send(1, mid::DENY_FRIEND_REQUEST, {{"player_ids", {ids[0], ids[2]}}})), NO_REQUEST);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(refusal(send(1, mid::DENY_FRIEND_REQUEST, {{"player_ids", {ids[0]}}})), 0);
    EXPECT_EQ(requests(ids[1]), 0);
    before = snapshot();
    EXPECT_EQ(refusal(send(1, mid::DENY_FRIEND_REQUEST, {{"player_ids", {ids[0]}}})), NO_REQUEST);
    EXPECT_EQ(snapshot(), before);

    // The asker's next answer flags his notices; the load lists the one notice, by name.
    const nlohmann::json load = send(0, mid::LOAD_FRIENDS);
    EXPECT_EQ(load["flag_"].value("friend_notice", 0), 1);
    ASSERT_EQ(load["notice_list"].size(), 1u);
    EXPECT_EQ(load["notice_list"][0]["player_id"], ids[1]);
    EXPECT_TRUE(load["notice_list"][0].contains("player_name"));
    const long long notice = load["notice_list"][0].value("notice_id", 0LL);
    // A notice belonging to someone else gets the same code as one that does not exist, and the
    // refused attempt leaves it unread for its owner.
    EXPECT_EQ(refusal(send(2, mid::READ_NOTICE, {{"notice_id", notice}})), NO_NOTICE);
    EXPECT_EQ(refusal(send(0, mid::READ_NOTICE, {{"notice_id", notice}})), 0);
    EXPECT_TRUE(send(0, mid::LOAD_FRIENDS)["notice_list"].empty());
    before = snapshot();
    EXPECT_EQ(refusal(send(0, mid::READ_NOTICE, {{"notice_id", notice}})), NO_NOTICE);
    EXPECT_EQ(snapshot(), before);

    // Only the asker takes his request back, once; the other side reloads its requests.
    ASSERT_EQ(refusal(send(0, mid::REQUEST_FRIEND, {{"player_ids", {ids[2]}}})), 0);
    // Takes the flag left by the request itself. Without this call the friend_req flag checked
    // after the cancel could be the old one and would prove nothing.
    send(2, mid::LOAD_FRIENDS);
    before = snapshot();
    // The request runs from player 0 to player 2. The asked side naming the asker is the pair the
    // wrong way round, so it finds nothing to cancel.
    EXPECT_EQ(refusal(send(2, mid::CANCEL_REQUEST_FRIEND, {{"player_id", ids[0]}})), NO_REQUEST);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(refusal(send(0, mid::CANCEL_REQUEST_FRIEND, {{"player_id", ids[2]}})), 0);
    EXPECT_EQ(requests(ids[2]), 0);
    EXPECT_EQ(send(2, mid::LOAD_FRIENDS)["flag_"].value("friend_req", 0), 1);
    before = snapshot();
    EXPECT_EQ(refusal(send(0, mid::CANCEL_REQUEST_FRIEND, {{"player_id", ids[2]}})), NO_REQUEST);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(FriendServerTest, AFightIsOfferedOnceToAFriendAndTheAcceptedOneIsJudgedRoundByRound) {
    befriend(0, 1);
    const std::vector<long long> mine = heroes(0), theirs = heroes(1);
    ASSERT_FALSE(mine.empty());
    ASSERT_FALSE(theirs.empty());
    // A formation is sent as text; a single hero's id is enough for a valid team here.
    auto team = [](const std::vector<long long>& h) { return std::to_string(h[0]); };
    auto snapshot = [&] { return rows("friend_fight_invites") + "|" + rows("friend_fights"); };
    std::string before = snapshot();
    struct Case {
        std::size_t who;
        long long to;
        std::string formation;
        long long code;
    };
    // None of these may leave a trace, so one snapshot serves all four: oneself, a stranger, a
    // team made of the other player's hero (30010) and an empty formation.
    for (const Case& c : {Case{0, ids[0], team(mine), FIGHT_ONESELF}, Case{0, ids[2], team(mine), NOT_FRIEND},
                          Case{0, ids[1], team(theirs), 30010}, Case{0, ids[1], "", BAD_REQUEST}}) {
        EXPECT_EQ(
            refusal(send(c.who, mid::INVITE_FRIEND_FIGHT, {{"player_id", c.to}, {"formation", c.formation}})),
            c.code)
            << c.to << " " << c.formation;
        EXPECT_EQ(snapshot(), before);
    }
    ASSERT_EQ(refusal(send(0, mid::INVITE_FRIEND_FIGHT, {{"player_id", ids[1]}, {"formation", team(mine)}})),
              0);
    before = snapshot();
    EXPECT_EQ(refusal(send(0, mid::INVITE_FRIEND_FIGHT, {{"player_id", ids[1]}, {"formation", team(mine)}})),
              FIGHT_ASKED);
    EXPECT_EQ(snapshot(), before);
    // Only the one invited answers it.
    EXPECT_EQ(
        refusal(send(2, mid::ACCEPT_FRIEND_FIGHT, {{"player_id", ids[0]}, {"formation", team(heroes(2))}})),
        NO_INVITATION);
    EXPECT_EQ(snapshot(), before);

    // Accepting also judges the fight: the answer already holds the winner and the number under
    // which the rounds can be fetched.
    const nlohmann::json judged =
        send(1, mid::ACCEPT_FRIEND_FIGHT, {{"player_id", ids[0]}, {"formation", team(theirs)}});
    ASSERT_EQ(refusal(judged), 0) << judged.dump();
    const long long record = judged.value("record_id", 0LL);
    ASSERT_GT(record, 0);
    EXPECT_TRUE(rows("friend_fight_invites").empty());
    EXPECT_EQ(
        refusal(send(1, mid::ACCEPT_FRIEND_FIGHT, {{"player_id", ids[0]}, {"formation", team(theirs)}})),
        NO_INVITATION);

    // Each side fetches every round; the winner won most of them.
    long long inviterWins = 0;
    // Rounds count from 1. The indexes 0 and 4 below are the nearest ones outside and are refused
    // like a record that does not exist.
    for (long long round = 1; round <= 3; ++round) {
        const nlohmann::json r = send(0, mid::FRIEND_FIGHT_RECORD, {{"record_id", record}, {"index", round}});
        ASSERT_EQ(refusal(r), 0) << r.dump();
        const nlohmann::json& info = r["record_info"];
        EXPECT_EQ(info["A_player_id"], ids[0]);
        EXPECT_EQ(info["B_player_id"], ids[1]);
        EXPECT_EQ(info["battle_count"], 3);
        // The inviter's team stands before the bar and the accepter's after it, matching the A and
        // B ids.
        EXPECT_EQ(info["team_" + std::to_string(round)], team(mine) + "|" + team(theirs));
        EXPECT_TRUE(r["A_partners_info"].contains(team(mine)));
        ASSERT_EQ(r["report"].size(), 1u);
        EXPECT_FALSE(r["report"][0].value("content", "").empty());
        if (info["win_" + std::to_string(round)] == ids[0]) ++inviterWins;
        EXPECT_EQ(refusal(send(1, mid::FRIEND_FIGHT_RECORD, {{"record_id", record}, {"index", round}})), 0);
    }
    // The outcome is not fixed, so the expected winner is worked out from the rounds: two or three
    // wins give it to the inviter, none or one to the other side.
    EXPECT_EQ(judged["winner_id"], inviterWins >= 2 ? ids[0] : ids[1]);
    for (long long index : {0LL, 4LL})
        EXPECT_EQ(refusal(send(0, mid::FRIEND_FIGHT_RECORD, {{"record_id", record}, {"index", index}})),
                  NO_FIGHT_RECORD);
    EXPECT_EQ(refusal(send(2, mid::FRIEND_FIGHT_RECORD, {{"record_id", record}, {"index", 1}})),
              NO_FIGHT_RECORD);

    // A refusal ends an invitation: it can be made again, and no longer be accepted.
    ASSERT_EQ(refusal(send(0, mid::INVITE_FRIEND_FIGHT, {{"player_id", ids[1]}, {"formation", team(mine)}})),
              0);
    EXPECT_EQ(refusal(send(1, mid::REJECT_FRIEND_FIGHT, {{"player_id", ids[0]}})), 0);
    EXPECT_EQ(
        refusal(send(1, mid::ACCEPT_FRIEND_FIGHT, {{"player_id", ids[0]}, {"formation", team(theirs)}})),
        NO_INVITATION);
}

TEST_F(FriendServerTest, ARecallMissionPaysOnceWhenTheRecalledFriendHasComeBackFarEnough) {
    befriend(0, 1);
    // A call by the friend marks when he was last seen, and the recall period runs from there. The
    // clock then goes one second past seven days, the first moment at which a recall is accepted.
    send(1, mid::LOAD_FRIENDS);
    host.clock().advance(7 * 86400 + 1);
    ASSERT_EQ(refusal(send(0, mid::recall_friend, {{"friend_id", ids[1]}})), 0);
    std::string before = rows("friend_recalls");
    EXPECT_EQ(refusal(send(0, mid::recall_friend, {{"friend_id", ids[1]}})), RECALLED);
    EXPECT_EQ(rows("friend_recalls"), before);
    nlohmann::json load = send(0, mid::LOAD_FRIENDS);
    // A recalled friend stays in got_recall and is also in doing_recall until he comes back; then
    // he moves to done_recall.
    EXPECT_EQ(load["got_recall"], nlohmann::json::array({ids[1]}));
    EXPECT_EQ(load["doing_recall"], nlohmann::json::array({ids[1]}));
    EXPECT_TRUE(load["done_recall"].empty());

    auto claim = [&](long long mission) {
        return refusal(send(0, mid::get_recall_award, {{"mission_id", mission}}));
    };
    // A refused claim must leave both the crystals and the award rows as they were. Here 20032
    // means the mission's condition is not met and 20031 that it has already been paid.
    auto expectUnpaid = [&](long long mission, long long code) {
        const long long crystal = get(0, "crystal");
        const std::string awards = rows("recall_awards");
        EXPECT_EQ(claim(mission), code) << mission;
        EXPECT_EQ(get(0, "crystal"), crystal);
        EXPECT_EQ(rows("recall_awards"), awards);
    };
    // One completed recall is needed, and the friend has not come back yet.
    expectUnpaid(101, 20032);
    expectUnpaid(999, BAD_REQUEST);
    set(1, "lev", 29);
    // It is the friend's own call that counts as coming back. Only the recaller's load after it
    // shows the recall as done.
    send(1, mid::LOAD_FRIENDS);
    load = send(0, mid::LOAD_FRIENDS);
    EXPECT_TRUE(load["doing_recall"].empty());
    ASSERT_EQ(load["done_recall"].size(), 1u);
    EXPECT_EQ(load["done_recall"][0]["cur_lev"], 29);

    const long long crystal = get(0, "crystal");
    EXPECT_EQ(claim(101), 0);
    EXPECT_EQ(get(0, "crystal"), crystal + 20);
    expectUnpaid(101, 20031);
    expectUnpaid(102, 20032);
    // Level 30 is mission 201's condition: one short is refused, exactly enough pays.
    expectUnpaid(201, 20032);
    set(1, "lev", 30);
    // The friend makes no call between the change of level and this claim, so the claim goes by
    // his stored level at that moment.
    EXPECT_EQ(claim(201), 0);
    // The sum covers both missions: 20 crystals from 101 and 30 from 201.
    EXPECT_EQ(get(0, "crystal"), crystal + 50);
    EXPECT_EQ(send(0, mid::LOAD_FRIENDS)["recall_awarded"], nlohmann::json::array({101, 201}));
}

TEST_F(FriendServerTest, ARecallWaitsPastTheRecallDaysAndAnUnknownFightRecordIsRefused) {
    befriend(0, 1);
    // The friend was last seen now; seven days later exactly is not yet long enough.
    send(1, mid::LOAD_FRIENDS);
    host.clock().advance(7 * 86400);
    // The refused attempt must not be recorded, or the one a second later would be answered as
    // already recalled.
    EXPECT_EQ(refusal(send(0, mid::recall_friend, {{"friend_id", ids[1]}})), 33013);
    host.clock().advance(1);
    EXPECT_EQ(refusal(send(0, mid::recall_friend, {{"friend_id", ids[1]}})), 0);
    EXPECT_EQ(refusal(send(0, mid::recall_friend, {{"friend_id", ids[2]}})), NOT_FRIEND);
    EXPECT_EQ(refusal(send(0, mid::FRIEND_FIGHT_RECORD, {{"record_id", 5}, {"index", 1}})), 33012);
    EXPECT_EQ(refusal(send(0, mid::REJECT_FRIEND_FIGHT, {{"player_id", ids[2]}})), NOT_FRIEND);
    // Rejecting a friend who has sent no invitation succeeds and does nothing, unlike accepting,
    // which answers NO_INVITATION. Being friends is still required, as the line before shows.
    EXPECT_EQ(refusal(send(0, mid::REJECT_FRIEND_FIGHT, {{"player_id", ids[1]}})), 0);
}

}  // namespace
}  // namespace ozu::test
