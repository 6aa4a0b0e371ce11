/*
 * Checks the requests that go to addresses the backend learns while running: game-master
 * operations and log uploads. The game-master address comes in a player information answer and the
 * log address in the login answer, so a test must fetch the one it needs first. Each test sends a
 * request, pumps frames until its reply counter moves, then inspects what the fake server
 * recorded, what the dialogs were asked to show and which lines were printed.
 */
#include <fstream>

#include "app/core/event_names.h"
#include "backend_fixture.h"
#include "engine/net/zlib_stream.h"

namespace ozu::test {
namespace {

using Answer = FakeGameServer::Answer;
// In hexadecimal this is 0x9000, the form in which the printed line shows it.
constexpr int GM_ADD_ITEM = 36864;

class EndpointsTest : public BackendTest {
protected:
    // Waits for the reply, so the address has been taken in before a test sends an operation to
    // it. A failed ASSERT leaves only this helper, not the test that called it.
    void handOutGameMaster() {
        server.on("LOAD_PLAYER_INFO", [this](const auto&) {
            return FakeGameServer::json({{"gm_url", server.url("/gm")}});
        });
        Reply r;
        backend->request(mid::LOAD_PLAYER_INFO, {}, r.callback());
        ASSERT_TRUE(pumpUntil([&] { return r.calls > 0; }));
    }
    std::vector<FakeGameServer::Request> at(std::string_view path) const {
        std::vector<FakeGameServer::Request> out;
        for (auto& r : server.requests()) {
            if (r.path == path) out.push_back(r);
        }
        return out;
    }
};

// The server echoes the session and the token, under their own keys and others, on the web
// and the game-master address; no printed line may show either.
TEST_F(EndpointsTest, NoPrintedLineShowsTheSessionOrTheToken) {
    // This is the same text the server echoes as "copy" and the requests send as "note", so hiding
    // values by key name alone wouldn't pass.
    login("tok-SECRET-42", 3);
    handOutGameMaster();
    const auto echo = [](const auto&) {
        return FakeGameServer::json({{"sid", "sid-HIDDEN-7"}, {"copy", "tok-SECRET-42"}, {"ok", 1}});
    };
    server.on("LOAD_HEROS", echo);
    server.onPath("/gm", echo);
    // The server keeps this answer back, so the request must run into its time limit and print the
    // failure line.
    server.on("LOAD_MAIL_LIST", [](const auto&) { return Answer{.hold = true}; });
    Reply web, gm, failed;
    backend->request(mid::LOAD_HEROS, {{"sid", "sid-HIDDEN-7"}, {"note", "tok-SECRET-42"}}, web.callback());
    backend->request(GM_ADD_ITEM, {{"sid", "sid-HIDDEN-7"}, {"note", "tok-SECRET-42"}}, gm.callback());
    backend->request(mid::LOAD_MAIL_LIST, {{"sid", "sid-HIDDEN-7"}}, failed.callback(),
                     {.skipRetryPromptOnFailure = true});
    // The held request must have reached the server before time is moved, and pumping itself adds
    // no virtual time.
    ASSERT_TRUE(pumpUntil([&] {
        return web.calls == 1 && gm.calls == 1 && server.requestsFor(mid::LOAD_MAIL_LIST).size() == 1;
    }));
    advance(11);
    ASSERT_EQ(failed.calls, 1);
    // These three checks show that sending, receiving and failing each printed a line. Without
    // them the search below would also pass on an empty log.
    EXPECT_TRUE(logged("Sent to web 0x9000"));
    EXPECT_TRUE(logged("Received from web code(200) -- {\"copy\""));
    EXPECT_TRUE(logged("Web request failed"));
    for (auto& line : logLines) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
        EXPECT_EQ(line.find("HIDDEN"), std::string::npos) << line;
    }
}

TEST_F(EndpointsTest, GameMasterOperationWaitsForAnAddressAndCarriesOnlyItsFields) {
    login();
    Reply early;
    // With no address known the operation isn't sent, its callback isn't called and no ping check
    // is made.
    backend->request(GM_ADD_ITEM, {{"num", 1}}, early.callback());
    settle();
    EXPECT_TRUE(at("/gm").empty());
    EXPECT_EQ(early.calls, 0);
    EXPECT_TRUE(pings.empty());

    handOutGameMaster();
    server.onPath("/gm", [](const auto&) {
        // On an ordinary request this code with an empty message brings up the "Not enough gold"
        // toast, so the empty toast list below shows that game-master answers skip that step.
        return FakeGameServer::json({{"error_code", 1001}, {"error_msg", ""}, {"ok", 1}});
    });
    Reply r;
    int events = 0;
    dispatcher.addEventListener(event::TOKEN, [&](Event&) { ++events; });
    backend->request(GM_ADD_ITEM, {{"table_id", 5}, {"num", 2}}, r.callback(), {.userdata = "ignored"});
    ASSERT_TRUE(pumpUntil([&] { return r.calls > 0; }));
    auto sent = at("/gm");
    // One request and not two: the operation asked for before the address was known is dropped,
    // not sent later.
    ASSERT_EQ(sent.size(), 1u);
    // The comparison is exact: beside the caller's fields only the message id is added, and no
    // token or region although the login has supplied them.
    EXPECT_EQ(sent[0].payload, (nlohmann::json{{"table_id", 5}, {"num", 2}, {"mid", GM_ADD_ITEM}}));
    // err is OK although the body carries an error_code; the caller has to read the code from the
    // response.
    EXPECT_EQ(r.err, error::OK);
    EXPECT_EQ(r.response["ok"], 1);
    EXPECT_TRUE(r.userdata.is_null());
    // No overlay, no error presentation.
    EXPECT_EQ(ui.loading, 0);
    // The login and the player information request each asked for an overlay, which makes two. The
    // operation added none.
    EXPECT_EQ(ui.delays.size(), 2u);
    settle(30);
    EXPECT_TRUE(ui.toasts.empty());
    EXPECT_EQ(events, 0);
}

TEST_F(EndpointsTest, GameMasterAnswersReachTheirCallbackInEveryCase) {
    // No login comes first: the address alone is enough for an operation to go out.
    handOutGameMaster();
    struct Case {
        Answer answer;
        error err;
        nlohmann::json response;
    };
    // A bad status and a body that isn't JSON both give ERROR with a null response, even when the
    // refused body was valid JSON. The others pass the body on whole.
    std::vector<Case> cases = {
        {Answer{.status = 500, .body = R"({"why":1})"}, error::ERROR, nullptr},
        {Answer{.status = 200, .body = "not json"}, error::ERROR, nullptr},
        {Answer{.status = 200, .body = R"({"v_":"9"})"}, error::OK, {{"v_", "9"}}},
        // After the new-version flag: still answered.
        {Answer{.status = 200, .body = R"({"done":true})"}, error::OK, {{"done", true}}},
    };
    for (auto& c : cases) {
        server.onPath("/gm", [&](const auto&) { return c.answer; });
        Reply r;
        backend->request(GM_ADD_ITEM, {}, r.callback());
        ASSERT_TRUE(pumpUntil([&] { return r.calls > 0; })) << c.answer.body;
        EXPECT_EQ(r.err, c.err) << c.answer.body;
        EXPECT_EQ(r.response, c.response) << c.answer.body;
    }
    // Every answer, refused or not, is followed by a ping check of the address.
    EXPECT_EQ(pings, std::vector<std::string>(cases.size(), server.url("/gm")));
    // The "v_" answer in the third case sets this flag and opens the prompt, yet the fourth
    // operation is still sent and answered.
    EXPECT_TRUE(backend->needsRestart());
    ASSERT_TRUE(ui.alert.has_value());
    EXPECT_EQ(ui.alert->lines, std::vector<std::string>{"NEW_VERSION_RESTART_PROMPT"});
}

TEST_F(EndpointsTest, LogUploadsNeedAnAddressAndReportAcceptance) {
    std::vector<bool> results;
    auto record = [&](bool ok) { results.push_back(ok); };
    backend->log(0, "[]", record);
    EXPECT_EQ(results, std::vector<bool>{false});  // at once: no address before login

    login("tok-log", 3);
    std::string path = testing::TempDir() + "crash-1.dmp";
    // The temporary stream is destroyed at the end of this statement, so the bytes are written out
    // before the upload reads the file.
    std::ofstream(path, std::ios::binary) << "DUMP";
    // The handler reads this on each request, so storing 500 later changes the answer without a
    // new handler. It is atomic because the handler may run beside the test.
    std::atomic<int> status{200};
    server.onPath("/log", [&](const auto&) { return Answer{.status = status.load()}; });

    results.clear();
    backend->log(0, R"([{"rowid":1}])", record);
    // Each upload is finished before the next starts, which fixes the order of the recorded
    // requests read below.
    ASSERT_TRUE(pumpUntil([&] { return results.size() == 1; }));
    backend->log(1, {{"filename", "crash-1.dmp"}, {"path", path}}, record);
    ASSERT_TRUE(pumpUntil([&] { return results.size() == 2; }));
    status = 500;
    backend->log(0, "[]", record);
    ASSERT_TRUE(pumpUntil([&] { return results.size() == 3; }));
    // A null payload is refused at once and nothing is sent: four results, but only three
    // requests.
    backend->log(0, nullptr, record);
    EXPECT_EQ(results, (std::vector<bool>{true, true, false, false}));

    auto sent = at("/log");
    ASSERT_EQ(sent.size(), 3u);
    ASSERT_NE(sent[0].part("payload"), nullptr);
    // Log rows travel compressed in the "payload" part, so they are inflated before comparing.
    EXPECT_EQ(engine::inflateZlib(sent[0].part("payload")->content), R"([{"rowid":1}])");
    // A dump goes as the file's bytes, uncompressed, in a part named after the file. The version
    // and token parts carry the values from the hooks and the login.
    const auto& dump = sent[1];
    EXPECT_EQ(dump.part("app_v")->content, "1.0.0");
    EXPECT_EQ(dump.part("v")->content, "1.0.7");
    EXPECT_EQ(dump.part("token")->content, "tok-log");
    ASSERT_NE(dump.part("crash-1.dmp"), nullptr);
    EXPECT_EQ(dump.part("crash-1.dmp")->content, "DUMP");
    EXPECT_EQ(dump.part("crash-1.dmp")->contentType, "multipart/form-data");
}

}  // namespace
}  // namespace ozu::test
