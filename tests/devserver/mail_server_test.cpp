// The development server's mailboxes: the operator's mails, the list and its deadline, reading
// and taking with each refusal at its boundary and the store unchanged by it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <httplib.h>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_mail.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// Posts mails as the operator and lists, reads and takes them as two logged-in players of an
// in-process server. Mails without attachments are listed under "1" as messages, those with
// attachments under "2" as awards; a message must be read before it can be taken, an award need
// not be. The helpers that count hit the store directly and look at player 0, so a test can show
// that a refusal left the bag and the mailbox as they were. Player 1 serves as somebody else's
// mailbox, and the host's clock is moved to reach the deadline.
class MailServerTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* sid : {"kim", "lee"}) {
            DevServer::Reply r =
                host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", 3}});
            ASSERT_EQ(r.status, 200) << r.body.dump();
            tokens.push_back(r.body.value("token", ""));
            ids.push_back(r.body.value("player_id", 0LL));
        }
        playerId = ids[0];
    }
    dev::DevStore& store() { return host.server().store(); }
    DevServer::Reply send(int mid, nlohmann::json params = nlohmann::json::object(), std::size_t who = 0) {
        params["mid"] = mid;
        params["token"] = tokens[who];
        return host.server().handle(params);
    }
    static long long refusal(const DevServer::Reply& r) { return r.body.value("error_code", 0LL); }
    // Goes to the server directly, without a player's token. It returns the new mail's id, and a
    // refused mail shows as a thrown DevRefusal, not as an error_code.
    long long post(nlohmann::json mail, std::size_t who = 0) {
        return host.server().postMail(ids[who], mail);
    }
    long long record(const char* key) { return dev::DevPlayer::load(store(), playerId)->get(key); }
    // A sum without GROUP BY gives one row even when nothing matches, and COALESCE turns its null
    // into 0, so the step needs no check.
    long long items(long long item) {
        auto st =
            store().prepare("SELECT COALESCE(SUM(num), 0) FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, playerId).bind(2, item);
        st.step();
        return st.integer(0);
    }
    // Counts rows, not listed mails: an award mail that was taken keeps its row and still counts.
    long long mails() {
        auto st = store().prepare("SELECT COUNT(*) FROM mails WHERE player_id = ?");
        st.bind(1, playerId);
        st.step();
        return st.integer(0);
    }
    nlohmann::json lists() { return send(mid::LOAD_MAIL_LIST).body["mail_list"]; }

    DevServerHost host;
    std::vector<std::string> tokens;
    std::vector<long long> ids;
    long long playerId = 0;
};

// Shows both ways to name an attachment: a player record by its name, and an item by its number.
const nlohmann::json GIFT = {
    {"title", "t"},
    {"content", "c"},
    {"attach", {{{"item", "mana"}, {"num", 100}}, {{"item", 50001013}, {"num", 3}}}}};

TEST_F(MailServerTest, AnOperatorsMailIsListedFlaggedOnceAndLeavesTheListAtItsDeadline) {
    // Taken just before the post, because the deadline checks below count the mail's lifetime from
    // it.
    const long long sent = host.clock().now();
    const long long id = post({{"title", "hello"}, {"content", "a\nb"}, {"from", "ops"}});
    const DevServer::Reply first = send(mid::LOAD_MAIL_LIST);
    EXPECT_EQ(first.body.value("new_mail_flag_", 0), 1) << first.body.dump();
    // The first load handed the flag over, so the second no longer carries it although the mail is
    // still unread.
    EXPECT_FALSE(send(mid::LOAD_MAIL_LIST).body.contains("new_mail_flag_"));
    const nlohmann::json msg = first.body["mail_list"]["1"];
    ASSERT_EQ(msg.size(), 1u);
    EXPECT_EQ(msg[0]["id"], id);
    EXPECT_EQ(msg[0]["content"], "a\nb");
    EXPECT_EQ(msg[0]["from"], "ops");
    EXPECT_EQ(msg[0]["is_show"], 0);
    EXPECT_TRUE(first.body["mail_list"]["2"].empty());
    EXPECT_EQ(first.body["new_mail_total"], 1);
    // Another player sees none of it.
    EXPECT_TRUE(send(mid::LOAD_MAIL_LIST, {}, 1).body["mail_list"]["1"].empty());
    // One second short of twenty days it is listed, at twenty days it is gone.
    host.clock().set(sent + dev::MAIL_LIFETIME - 1);
    EXPECT_EQ(lists()["1"].size(), 1u);
    host.clock().set(sent + dev::MAIL_LIFETIME);
    EXPECT_TRUE(lists()["1"].empty());
    // Past its deadline the mail cannot be read by its id either; it is answered like an unknown
    // one.
    EXPECT_EQ(refusal(send(mid::READ_MAIL, {{"ids", {id}}})), dev::code::BAD_REQUEST);
}

TEST_F(MailServerTest, TheOperatorsMalformedMailsAreRefusedAndNothingIsStored) {
    // Each mail breaks one rule: an empty title, a name that is no record, an unknown item, a
    // count of zero, a count given as text, a line break in the title, an unknown display id, and
    // a content of 5000 characters. A line break in the content is fine, as the mail "a\nb" above
    // shows.
    for (const nlohmann::json& bad :
         {nlohmann::json{{"title", ""}, {"content", "x"}},
          nlohmann::json{{"title", "t"}, {"content", "x"}, {"attach", {{{"item", "gold_bar"}, {"num", 1}}}}},
          nlohmann::json{{"title", "t"}, {"content", "x"}, {"attach", {{{"item", 99999999}, {"num", 1}}}}},
          nlohmann::json{{"title", "t"}, {"content", "x"}, {"attach", {{{"item", "mana"}, {"num", 0}}}}},
          nlohmann::json{{"title", "t"}, {"content", "x"}, {"attach", {{{"item", "mana"}, {"num", "1e9"}}}}},
          nlohmann::json{{"title", "t\n"}, {"content", "x"}}, nlohmann::json{{"display_id", 4242}},
          nlohmann::json{{"title", "t"}, {"content", std::string(5000, 'x')}}})
        EXPECT_THROW(post(bad), dev::DevRefusal) << bad.dump();
    EXPECT_EQ(mails(), 0);
    // The receiver is checked too: an id that belongs to no player is refused.
    EXPECT_THROW(host.server().postMail(99999999, {{"title", "t"}}), dev::DevRefusal);
}

// The operator's mail of the mail example in docs/SCRIPTS.md, posted as its curl line sends it.
TEST_F(MailServerTest, TheGuidesOperatorMailPostsAsWritten) {
    // If the guide cannot be opened, the text stays empty and the search for the heading fails the
    // test.
    std::ifstream in(std::string(OZU_SOURCE_DIR) + "/docs/SCRIPTS.md");
    std::stringstream doc;
    doc << in.rdbuf();
    const std::string text = doc.str();
    const std::size_t example = text.find("## Example: mail and invitations");
    ASSERT_NE(example, std::string::npos);
    const std::size_t from = text.find("payload=", example);
    // Searching from npos finds nothing, so both positions may be looked up before they are
    // checked; the checks must still come before substr.
    const std::size_t to = text.find("' \"${URL%/api}/mail\"", from);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // 8 is the length of "payload=", and the end lies before the quote that closes the shell's
    // argument.
    std::string payload = text.substr(from + 8, to - from - 8);
    // The shell closes the quotes around $P to put the player's id there.
    const std::size_t p = payload.find("'$P'");
    ASSERT_NE(p, std::string::npos);
    // The four characters are the two quotes, the dollar sign and the P, so the bare digits of the
    // id take their place in the JSON.
    payload.replace(p, 4, std::to_string(playerId));
    const long long crystal = record("crystal");

    // The mail address lies beside /api and not under it, so that ending is cut off to leave
    // scheme, host and port.
    httplib::Client http(host.url().substr(0, host.url().rfind("/api")));
    const auto res = http.Post("/mail", httplib::Params{{"payload", payload}});
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body << " for " << payload;
    EXPECT_EQ(mails(), 1);
    const nlohmann::json listed = lists();
    ASSERT_FALSE(listed.empty()) << listed.dump();
    // Its attachments are taken as they were written.
    auto mail = store().prepare("SELECT mail_id FROM mails WHERE player_id = ?");
    mail.bind(1, playerId);
    ASSERT_TRUE(mail.step());
    const DevServer::Reply taken = send(mid::SET_MAIL_READ, {{"ids", {mail.integer(0)}}});
    ASSERT_EQ(refusal(taken), 0) << taken.body.dump();
    // The 60 crystals and the 2 items are those written in the guide's example; changing them
    // there means changing them here.
    EXPECT_EQ(record("crystal"), crystal + 60);
    EXPECT_EQ(items(50001013), 2);
}

TEST_F(MailServerTest, ReadingMarksOnlyOwnMails) {
    const long long mine = post({{"title", "a"}});
    const long long theirs = post({{"title", "b"}}, 1);
    // One foreign id refuses the whole request, so the own mail in the same list stays unread.
    EXPECT_EQ(refusal(send(mid::READ_MAIL, {{"ids", {mine, theirs}}})), dev::code::BAD_REQUEST);
    EXPECT_EQ(lists()["1"][0]["is_show"], 0);
    // No ids, the same id twice, and an id that is not a number.
    for (const nlohmann::json& bad :
         {nlohmann::json::array(), nlohmann::json{mine, mine}, nlohmann::json{"x"}})
        EXPECT_EQ(refusal(send(mid::READ_MAIL, {{"ids", bad}})), dev::code::BAD_REQUEST) << bad.dump();
    EXPECT_EQ(refusal(send(mid::READ_MAIL, {{"ids", {mine}}})), 0);
    EXPECT_EQ(lists()["1"][0]["is_show"], 1);
    EXPECT_EQ(send(mid::LOAD_MAIL_LIST).body["new_mail_total"], 0);
}

TEST_F(MailServerTest, ATakeBooksTheAttachmentsOnceAndDeletesReadMessages) {
    const long long gift = post(GIFT);
    const long long note = post({{"title", "note"}});
    const long long mana = record("mana");
    // An unread message cannot be taken; nothing of the request is kept.
    EXPECT_EQ(refusal(send(mid::SET_MAIL_READ, {{"ids", {gift, note}}})), dev::code::BAD_REQUEST);
    EXPECT_EQ(record("mana"), mana);
    EXPECT_EQ(items(50001013), 0);
    // Reading the note is the only change before the same request is sent again, so the unread
    // message was what refused it.
    ASSERT_EQ(refusal(send(mid::READ_MAIL, {{"ids", {note}}})), 0);
    const DevServer::Reply taken = send(mid::SET_MAIL_READ, {{"ids", {gift, note}}});
    ASSERT_EQ(refusal(taken), 0) << taken.body.dump();
    // This answer keys the awards by item id or record name, while the one-key answer gives a list
    // of entries.
    EXPECT_EQ(taken.body["awards"], (nlohmann::json{{"50001013", 3}, {"mana", 100}}));
    // True because the note, a message, was deleted along with the award; the take of an award
    // alone at the end gives false.
    EXPECT_EQ(taken.body["changed"], true);
    // The taken award mail has left the box's list.
    EXPECT_EQ(taken.body["mail_list"]["mail_list"]["2"], nlohmann::json::array());
    EXPECT_EQ(record("mana"), mana + 100);
    EXPECT_EQ(items(50001013), 3);
    // The note's row is gone and the gift's remains, marked as taken. That is why a second take of
    // the gift is answered as already claimed and not as an unknown mail.
    EXPECT_EQ(mails(), 1);
    // Taken once: a second take, another's mail and an unknown one are refused, the bag unchanged.
    EXPECT_EQ(refusal(send(mid::SET_MAIL_READ, {{"ids", {gift}}})), dev::code::ALREADY_CLAIMED);
    EXPECT_EQ(refusal(send(mid::SET_MAIL_READ, {{"ids", {post(GIFT, 1)}}})), dev::code::BAD_REQUEST);
    EXPECT_EQ(refusal(send(mid::SET_MAIL_READ, {{"ids", {999999}}})), dev::code::BAD_REQUEST);
    EXPECT_EQ(record("mana"), mana + 100);
    EXPECT_EQ(items(50001013), 3);
    // Taking an award mail alone changes no other list.
    EXPECT_EQ(send(mid::SET_MAIL_READ, {{"ids", {post(GIFT)}}}).body["changed"], false);
}

TEST_F(MailServerTest, OneKeyTakesEveryWaitingAwardMail) {
    post(GIFT);
    post(GIFT);
    const long long crystal = record("crystal");
    post({{"title", "c"}, {"attach", {{{"item", "crystal"}, {"num", 7}}}}});
    const DevServer::Reply all = send(mid::MAIL_ONEKEY);
    ASSERT_EQ(refusal(all), 0) << all.body.dump();
    // The three mails are added up by kind: 3 + 3 = 6 items, 7 crystals and 100 + 100 = 200 mana.
    // Records have no table id, so they carry -1 and their amount under their own name.
    EXPECT_EQ(all.body["awards"], (nlohmann::json{{{"table_id", 50001013}, {"item_num", 6}},
                                                  {{"table_id", -1}, {"item_num", 7}, {"crystal", 7}},
                                                  {{"table_id", -1}, {"item_num", 200}, {"mana", 200}}}));
    EXPECT_EQ(all.body["mail_list"]["total"], 0);
    EXPECT_EQ(items(50001013), 6);
    EXPECT_EQ(record("crystal"), crystal + 7);
    EXPECT_TRUE(send(mid::MAIL_ONEKEY).body["awards"].empty());
}

TEST_F(MailServerTest, OneKeyLeavesWaitingWhatTheBagCannotHoldAndLeavesMessagesAlone) {
    // The stack holds 9999: three more fit exactly, a fourth does not.
    auto bag = store().prepare("INSERT INTO items(player_id, item_id, num) VALUES(?, 50001013, 9996)");
    bag.bind(1, playerId);
    bag.run();
    // Posted first, yet it is the one left waiting: the gift fills the stack, 9996 + 3 = 9999, and
    // one more would make 10000. In posting order the single item would go in first and the gift
    // would be left, since 9997 + 3 = 10000. The order of these posts therefore matters to the
    // result.
    const long long tooMany = post({{"title", "x"}, {"attach", {{{"item", 50001013}, {"num", 1}}}}});
    const long long note = post({{"title", "note"}});
    const long long gift = post(GIFT);
    const long long mana = record("mana");
    const DevServer::Reply all = send(mid::MAIL_ONEKEY);
    // A mail that does not fit is no error for the request; the others are still booked.
    ASSERT_EQ(refusal(all), 0) << all.body.dump();
    EXPECT_EQ(items(50001013), 9999);
    EXPECT_EQ(record("mana"), mana + 100);
    const nlohmann::json left = all.body["mail_list"]["mail_list"];
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["id"], tooMany);
    const nlohmann::json now = lists();
    ASSERT_EQ(now["1"].size(), 1u);
    EXPECT_EQ(now["1"][0]["id"], note);
    EXPECT_EQ(now["1"][0]["is_show"], 0);
    // Both award mails are still listed, and only the one taken carries "received".
    for (const nlohmann::json& m : now["2"]) EXPECT_EQ(m.contains("received"), m["id"] == gift) << m.dump();
    // Made room for, the waiting mail is taken by the next one-key.
    auto take = store().prepare("UPDATE items SET num = 9998 WHERE player_id = ? AND item_id = 50001013");
    // 9998 leaves room for exactly the one item of the waiting mail.
    take.bind(1, playerId);
    take.run();
    EXPECT_EQ(send(mid::MAIL_ONEKEY).body["awards"],
              (nlohmann::json{{{"table_id", 50001013}, {"item_num", 1}}}));
    EXPECT_EQ(items(50001013), 9999);
}

}  // namespace
}  // namespace ozu::test
