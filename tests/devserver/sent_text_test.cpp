// The texts players and operators send: well-formed UTF-8 without control characters, a line
// break only where the field takes one. A text that breaks the rule is refused and nothing of it
// is kept, whichever way it came (a form value, a deflated payload or an upload form's part).
#include <gtest/gtest.h>

#include <httplib.h>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// Texts no field takes, beside a line break, which only some do.
const char* const BAD_TEXTS[] = {"a\tb",     "ring\a", "bad \xff\xfe", "del\x7f", "line\xe2\x80\xa8sep",
                                 "\xc0\xafx"};

class SentTextTest : public testing::Test {
protected:
    struct Who {
        std::string token;
        long long id = 0;
    };
    void SetUp() override {
        kim = login("kim");
        lee = login("lee");
        auto g = store().prepare("SELECT guild_id FROM guilds WHERE region = 3 ORDER BY guild_id LIMIT 1");
        ASSERT_TRUE(g.step());
        guild = g.integer(0);
        for (const char* sql : {"UPDATE guild_members SET job = 0 WHERE guild_id = ? AND job = 1",
                                "UPDATE guilds SET president = 0 WHERE guild_id = ?"}) {
            auto st = store().prepare(sql);
            st.bind(1, guild);
            st.run();
        }
        auto add = store().prepare(
            "INSERT OR REPLACE INTO guild_members(player_id, guild_id, job, join_time, last_time) VALUES(?, "
            "?, "
            "1, 0, 0)");
        add.bind(1, kim.id).bind(2, guild);
        add.run();
        auto lead = store().prepare("UPDATE guilds SET president = ? WHERE guild_id = ?");
        lead.bind(1, kim.id).bind(2, guild);
        lead.run();
        for (auto [a, b] : {std::pair{kim.id, lee.id}, std::pair{lee.id, kim.id}}) {
            auto f = store().prepare("INSERT INTO friendships(player_id, friend_id, since) VALUES(?, ?, 0)");
            f.bind(1, a).bind(2, b);
            f.run();
        }
    }
    Who login(const std::string& sid) {
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", 3}});
        EXPECT_EQ(r.status, 200) << r.body.dump();
        Who w{r.body.value("token", ""), r.body.value("player_id", 0LL)};
        auto p = dev::DevPlayer::load(store(), w.id);
        p->set("lev", 40);
        p->set("crystal", 100000);
        p->save(store());
        return w;
    }
    dev::DevStore& store() { return host.server().store(); }
    DevServer::Reply send(int mid, nlohmann::json params) {
        params["mid"] = mid;
        params["token"] = kim.token;
        return host.server().handle(params);
    }
    // Every table a sent text ends up in.
    std::string kept() {
        std::string all;
        for (const char* sql :
             {"SELECT to_id, message FROM friend_offline",
              "SELECT player_id, title || content || sender FROM mails",
              "SELECT guild_id, name || '|' || des FROM guilds", "SELECT player_id, msg FROM gm_questions",
              "SELECT player_id, message FROM chat_lines"}) {
            auto st = store().prepare(sql);
            while (st.step()) all += st.text(0) + ":" + st.text(1) + ";";
            all += "|";
        }
        return all + dev::DevPlayer::load(store(), kim.id)->text("player_name");
    }

    DevServerHost host;
    Who kim, lee;
    long long guild = 0;
};

TEST_F(SentTextTest, EveryPlayersTextIsRefusedWithAControlCharacterOrBrokenBytes) {
    struct Field {
        const char* what;
        long long code;
        std::function<nlohmann::json(const std::string&)> request;
    };
    const Field fields[] = {
        {"a friend message", dev::code::TEXT_INVALID,
         [&](const std::string& t) {
             return send(mid::CHAT_TO_FRIEND, {{"player_id", lee.id}, {"msg", t}}).body;
         }},
        {"a question to the game master", dev::code::TEXT_INVALID,
         [&](const std::string& t) {
             return send(mid::ASK_GM_QUESTION, {{"msg", t}}).body;
         }},
        {"the guild notice", dev::code::TEXT_INVALID,
         [&](const std::string& t) {
             return send(mid::UPDATE_DES_TEAM, {{"des", t}}).body;
         }},
        {"the guild mail's title", dev::code::TEXT_INVALID,
         [&](const std::string& t) {
             return send(mid::MESSAGE_TEAM, {{"title", t}, {"content", "ok"}}).body;
         }},
        {"the guild mail's body", dev::code::TEXT_INVALID,
         [&](const std::string& t) {
             return send(mid::MESSAGE_TEAM, {{"title", "ok"}, {"content", t}}).body;
         }},
        {"the player's name", dev::code::NAME_INVALID,
         [&](const std::string& t) {
             return send(mid::EDIT_PLAYER_NAME, {{"player_name", t}}).body;
         }},
    };
    std::vector<std::string> texts(std::begin(BAD_TEXTS), std::end(BAD_TEXTS));
    texts.push_back("two\nlines");
    for (const Field& f : fields)
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::string(f.what) + " " +
                         nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
            const std::string before = kept();
            EXPECT_EQ(f.request(text).value("error_code", 0LL), f.code);
            EXPECT_EQ(kept(), before);
        }
    // The same fields take a plain text.
    EXPECT_EQ(
        send(mid::CHAT_TO_FRIEND, {{"player_id", lee.id}, {"msg", "你好"}}).body.value("error_code", 0LL), 0);
    EXPECT_EQ(send(mid::UPDATE_DES_TEAM, {{"des", "每晚九點集合"}}).body.value("error_code", 0LL), 0);
}

TEST_F(SentTextTest, AnOperatorsMailTakesALineBreakInItsBodyOnly) {
    const nlohmann::json lines = {{"title", "t"}, {"content", "one\ntwo"}};
    EXPECT_GT(host.server().postMail(kim.id, lines), 0);
    const std::string before = kept();
    for (const char* bad : BAD_TEXTS) {
        EXPECT_THROW(host.server().postMail(kim.id, {{"title", "t"}, {"content", bad}}), dev::DevRefusal);
        EXPECT_THROW(host.server().postMail(kim.id, {{"title", bad}, {"content", "c"}}), dev::DevRefusal);
    }
    EXPECT_THROW(host.server().postMail(kim.id, {{"title", "t\nu"}, {"content", "c"}}), dev::DevRefusal);
    EXPECT_EQ(kept(), before);
}

// An upload form carries its fields as raw parts: bytes that are not UTF-8 are refused there too,
// and the friend's list still loads.
TEST_F(SentTextTest, AnUploadFormsPartIsCheckedAsAFormValueIs) {
    httplib::Client http(host.url().substr(0, host.url().rfind("/api")));
    const std::string before = kept();
    httplib::MultipartFormDataItems parts = {{"mid", std::to_string(mid::CHAT_TO_FRIEND), "", ""},
                                             {"token", kim.token, "", ""},
                                             {"player_id", std::to_string(lee.id), "", ""},
                                             {"msg", "bad \xff\xfe", "", ""}};
    const auto res = http.Post("/api", parts);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(nlohmann::json::parse(res->body).value("error_code", 0LL), dev::code::TEXT_INVALID)
        << res->body;
    EXPECT_EQ(kept(), before);
    const DevServer::Reply friends = host.server().handle({{"mid", mid::LOAD_FRIENDS}, {"token", lee.token}});
    EXPECT_EQ(friends.status, 200);
    // A field no handler reads as a text is held to the same rule on the way in.
    const auto saved = http.Post(
        "/api", httplib::MultipartFormDataItems{{"mid", std::to_string(mid::SAVE_CLIENT_DATA), "", ""},
                                                {"token", kim.token, "", ""},
                                                {"value_type", "kind\xff", "", ""},
                                                {"value", "1", "", ""}});
    ASSERT_TRUE(saved);
    EXPECT_EQ(nlohmann::json::parse(saved->body).value("error_code", 0LL), dev::code::TEXT_INVALID)
        << saved->body;
    auto values = store().prepare("SELECT COUNT(*) FROM client_values WHERE player_id = ?");
    values.bind(1, kim.id);
    ASSERT_TRUE(values.step());
    EXPECT_EQ(values.integer(0), 0);
    // The same form with a plain text goes through.
    parts.back().content = "你好";
    const auto fine = http.Post("/api", parts);
    ASSERT_TRUE(fine);
    EXPECT_EQ(nlohmann::json::parse(fine->body).value("error_code", 0LL), 0) << fine->body;
    EXPECT_NE(kept(), before);
}

}  // namespace
}  // namespace ozu::test
