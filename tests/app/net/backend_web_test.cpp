/*
 * Runs a Backend against a fake game server and a recording UI, with time moved on by hand. The
 * usual path is to register an answer for a message name, send the message with request, pump
 * until the Reply has counted a callback, then check what the server received, what the UI showed
 * and what was logged. An answer marked hold leaves its request open, so that advance can carry it
 * past its time-out. The server's request list, the log lines and the UI's counters add up within
 * a test, so many expectations are totals over the requests sent so far. The retry tests start
 * from a shared helper that leaves two failed requests in the queue.
 */
#include <atomic>
#include <filesystem>
#include <fstream>

#include "app/core/event_names.h"
#include "app/core/script_error.h"
#include "backend_fixture.h"
#include "engine/base/callback_guard.h"

namespace ozu::test {
namespace {

using Answer = FakeGameServer::Answer;

// Checks which messages send their payload deflated and which send it as a plain form field. Both
// kinds must give the server the same readable payload, with the client version added as v_.
TEST_F(BackendTest, EachKindOfMessageTravelsInItsEncoding) {
    struct Case {
        int mid;
        bool deflated;
    };
    // FIGHT_RESULT stays plain although the other fight results listed are deflated, so the choice
    // goes by message and not by a common name. LOAD_HEROS stands for an ordinary load.
    for (Case c : {Case{mid::FIGHT_RESULT, false}, Case{mid::ARENA_FIGHT_RESULT, true},
                   Case{mid::PEAK_FIGHT_RESULT, true}, Case{mid::TREASURE_SAVE_BATTLE_RESULT, true},
                   Case{mid::REARENA_END_FIGHT, true}, Case{mid::REGION_FIGHT_RESULT, true},
                   Case{mid::CONQUER_SCHOOL_FIGHT_RESULT, true}, Case{mid::LOAD_HEROS, false}}) {
        Reply r;
        // The text holds the characters that have a meaning in a form body. Sent unescaped, the
        // payload field would end at the ampersand and the rest would read as a second field named
        // b.
        backend->request(c.mid, {{"stars", 3}, {"text", "a&b=c%"}}, r.callback());
        ASSERT_TRUE(pumpUntil([&] { return r.calls > 0; })) << c.mid;
        auto got = server.requestsFor(c.mid);
        ASSERT_EQ(got.size(), 1u) << c.mid;
        EXPECT_EQ(got[0].payloadDeflated, c.deflated) << c.mid;
        // A deflated request has no payload form field at all, while a plain one has exactly one.
        EXPECT_EQ(got[0].form.count("payload"), c.deflated ? 0u : 1u) << c.mid;
        EXPECT_EQ(got[0].payload["text"], "a&b=c%") << c.mid;
        EXPECT_EQ(got[0].payload["v_"], "1.0.7");
        EXPECT_NE(got[0].acceptEncoding.find("gzip"), std::string::npos);
    }
    // The loading count goes up with an overlay and down with its removal, so zero after eight
    // requests means that each overlay was taken away again.
    EXPECT_EQ(ui.loading, 0);
    EXPECT_EQ(ui.delays.front(), 1.5);
}

// Both requests start together and the steps fall a quarter second to either side of the limits.
// At 9.75 s nothing has failed, at 10.25 s only FIGHT_RESULT has, and at 30.25 s
// ARENA_FIGHT_RESULT has too.
TEST_F(BackendTest, FightResultsWaitThirtySecondsOthersTen) {
    server.on("ARENA_FIGHT_RESULT", [](const auto&) { return Answer{.hold = true}; });
    server.on("FIGHT_RESULT", [](const auto&) { return Answer{.hold = true}; });
    Reply arena, fight;
    // Without this option a time-out would open the retry prompt and keep the callback waiting for
    // the player's choice.
    backend->request(mid::ARENA_FIGHT_RESULT, {}, arena.callback(), {.skipRetryPromptOnFailure = true});
    backend->request(mid::FIGHT_RESULT, {}, fight.callback(), {.skipRetryPromptOnFailure = true});
    // Time may move only once both requests have reached the server, so that the time-outs
    // measured are those of held requests.
    ASSERT_TRUE(pumpUntil([&] { return server.requests().size() == 2; }));
    advance(9.75);
    EXPECT_EQ(fight.calls, 0);
    advance(0.5);
    EXPECT_EQ(fight.calls, 1);
    EXPECT_EQ(arena.calls, 0);
    advance(20);
    EXPECT_EQ(arena.calls, 1);
    EXPECT_EQ(arena.err, error::ERROR);
    EXPECT_TRUE(arena.response.is_null());
}

// Sends the same two messages before and after a login. The caller's token is never used: it is
// dropped before the login and replaced by the stored one after it. The region is filled in from
// the login only where the caller gave none, so LOAD_SHOP keeps its 7 both times while LOAD_HEROS
// goes from no region to 3.
TEST_F(BackendTest, LoginFieldsAreCompletedAndTheTokenNeverPrinted) {
    Reply before;
    backend->request(mid::LOAD_HEROS, {{"token", "caller"}}, before.callback());
    backend->request(mid::LOAD_SHOP, {{"region", 7}}, before.callback());
    ASSERT_TRUE(pumpUntil([&] { return before.calls == 2; }));
    auto first = server.requestsFor(mid::LOAD_HEROS)[0].payload;
    EXPECT_FALSE(first.contains("token"));
    EXPECT_FALSE(first.contains("region"));
    EXPECT_EQ(server.requestsFor(mid::LOAD_SHOP)[0].payload["region"], 7);

    // The token contains a marker word, which the loop at the end looks for in the whole log.
    login("tok-SECRET-42", 3);
    Reply after;
    backend->request(mid::LOAD_HEROS, {{"token", "caller"}}, after.callback());
    backend->request(mid::LOAD_SHOP, {{"region", 7}}, after.callback());
    ASSERT_TRUE(pumpUntil([&] { return after.calls == 2; }));
    // Index 1 is the request sent after the login, as index 0 was sent before it.
    auto heros = server.requestsFor(mid::LOAD_HEROS)[1].payload;
    EXPECT_EQ(heros["token"], "tok-SECRET-42");
    EXPECT_EQ(heros["region"], 3);
    EXPECT_EQ(heros["mid"], mid::LOAD_HEROS);
    EXPECT_EQ(server.requestsFor(mid::LOAD_SHOP)[1].payload["region"], 7);

    // A failure line too.
    server.on("LOAD_MAIL_LIST", [](const auto&) { return Answer{.hold = true}; });
    Reply failed;
    backend->request(mid::LOAD_MAIL_LIST, {}, failed.callback(), {.skipRetryPromptOnFailure = true});
    ASSERT_TRUE(pumpUntil([&] { return server.requestsFor(mid::LOAD_MAIL_LIST).size() == 1; }));
    advance(11);
    ASSERT_EQ(failed.calls, 1);

    // These three show that an answer line, a send line and a failure line were really logged.
    // Without them the search below would also pass on an empty log.
    EXPECT_TRUE(logged("Received from web code(200) -- {\"log_url\""));
    EXPECT_TRUE(logged("Sent to web 0x0031 (payload length: "));
    EXPECT_TRUE(logged("Web request failed, mid = " + std::to_string(mid::LOAD_MAIL_LIST)));
    for (auto& line : logLines) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

// Compares maskSecrets output with exact text, first by key alone and then with a stored token
// whose value is hidden wherever it stands.
TEST_F(BackendTest, MaskingHidesTheSessionAndTheTokenUnderAnyKey) {
    struct Case {
        std::string in, out;
    };
    // Masking works on text and does not need valid JSON: the cut-off case has words in front and
    // no closing quote, and still comes out masked with the quote added. A number is replaced by a
    // quoted mask, and an escaped quote does not end the value early. Keys that contain token are
    // covered, but side and sidx, which merely begin like sid, must stay as they are.
    const std::vector<Case> beforeLogin = {
        {R"({"sid":"s-1","a":1})", R"({"sid":"******","a":1})"},
        {R"({"sid": 42, "a": 1})", R"({"sid": "******", "a": 1})"},
        {R"({"token":"t","token_":"u","login_token":"v"})",
         R"({"token":"******","token_":"******","login_token":"******"})"},
        {R"({"x":{"sid":"inner\"quoted"}})", R"({"x":{"sid":"******"}})"},
        {R"(cut here {"sid":"s-1)", R"(cut here {"sid":"******")"},
        {R"({"side":"left","sidx":1})", R"({"side":"left","sidx":1})"},
    };
    for (const auto& c : beforeLogin) EXPECT_EQ(backend->maskSecrets(c.in), c.out) << c.in;

    login("tok-SECRET-42", 3);
    // Once logged in, the token is hidden under an unrelated key and in plain prose, at each place
    // it occurs. Where the key rule and the value rule meet on one value, the result is still a
    // single mask.
    const std::vector<Case> afterLogin = {
        {R"({"auth":"tok-SECRET-42"})", R"({"auth":"******"})"},
        {"Bearer tok-SECRET-42, again tok-SECRET-42", "Bearer ******, again ******"},
        {R"({"token":"tok-SECRET-42","sid":"s"})", R"({"token":"******","sid":"******"})"},
    };
    for (const auto& c : afterLogin) EXPECT_EQ(backend->maskSecrets(c.in), c.out) << c.in;
}

// A non-zero error_code in the login answer must leave the token and region of the earlier login
// in place. The callback still runs.
TEST_F(BackendTest, RefusedLoginKeepsTheStoredToken) {
    login("tok-first", 3);
    server.on("RETRIEVE_TOKEN", [](const auto&) { return FakeGameServer::json({{"error_code", 12}}); });
    Reply r;
    backend->request(mid::RETRIEVE_TOKEN, {}, r.callback());
    ASSERT_TRUE(pumpUntil([&] { return r.calls > 0; }));
    EXPECT_EQ(backend->token(), "tok-first");
    EXPECT_EQ(backend->region(), 3);
}

// The mere presence of error_code is no refusal; its value decides. With zero, the token, region
// and log address are all taken over from the new answer.
TEST_F(BackendTest, LoginWithErrorCodeZeroIsASuccess) {
    login("tok-first", 3);
    std::string logUrl = server.url("/log");
    server.on("RETRIEVE_TOKEN", [logUrl](const auto&) {
        return FakeGameServer::json({{"error_code", 0},
                                     {"error_msg", ""},
                                     {"token", "tok-second"},
                                     {"region", 4},
                                     {"log_url", logUrl}});
    });
    Reply r;
    backend->request(mid::RETRIEVE_TOKEN, {}, r.callback());
    ASSERT_TRUE(pumpUntil([&] { return r.calls > 0; }));
    EXPECT_EQ(backend->token(), "tok-second");
    EXPECT_EQ(backend->region(), 4);
    EXPECT_EQ(backend->logURL(), logUrl);
    // A success is no error to show.
    EXPECT_TRUE(ui.toasts.empty());
    EXPECT_FALSE(ui.alert.has_value());
}

// Exceptions from event listeners go to the callback error handler one by one, and the request
// still finishes with OK, its callback run and its overlay gone.
TEST_F(BackendTest, AThrowingListenerNeitherKeepsTheOverlayNorSkipsTheCallback) {
    std::vector<std::string> reported;
    engine::setCallbackErrorHandler([&](const std::exception& e) { reported.emplace_back(e.what()); });
    dispatcher.addEventListener(event::HEROS, [](Event&) { throw ScriptError("listener broke"); });
    dispatcher.addEventListener(event::ECONOMY, [](Event&) { throw ScriptError("economy broke"); });
    // The economy_ part of the answer raises ECONOMY besides the HEROS event of the message
    // itself. ECONOMY comes first, which fixes the order of the two reports expected below.
    server.on("LOAD_HEROS", [](const auto&) { return FakeGameServer::json({{"economy_", {{"mana", 1}}}}); });
    Reply r;
    backend->request(mid::LOAD_HEROS, {}, r.callback());
    ASSERT_TRUE(pumpUntil([&] { return r.calls > 0; }));
    // The handler writes to a local vector by reference, so it must be taken out before that
    // vector goes out of scope.
    engine::setCallbackErrorHandler({});
    EXPECT_EQ(r.err, error::OK);
    EXPECT_EQ(ui.loading, 0);
    EXPECT_EQ(reported, (std::vector<std::string>{"economy broke", "listener broke"}));
}

// Covers the multipart upload: two requests without a usable file, then a good one whose parts are
// counted.
TEST_F(BackendTest, UploadSendsFileAndEachFieldOnce) {
    login("tok-up", 3);
    std::string dir = testing::TempDir();
    std::string path = dir + "avatar.png";
    std::ofstream(path, std::ios::binary) << "PNGDATA";

    Reply missing;
    int loadingBefore = ui.loading;
    std::size_t sentBefore = server.requests().size();
    // A file that does not exist, and below it a request with no file_path, both end before
    // anything is sent. They show no overlay, and their callback is never run, so a caller must
    // not wait for it.
    backend->request(mid::UPLOAD_SPACE_AVATAR,
                     {{"form_name", "pic"}, {"file_path", dir + "nope.png"}, {"file_name", "nope.png"}},
                     missing.callback());
    backend->request(mid::UPLOAD_SPACE_AVATAR, {{"form_name", "pic"}, {"file_name", "x"}},
                     missing.callback());
    EXPECT_EQ(ui.delays.size(), 1u);  // only the login's overlay
    EXPECT_TRUE(logged("File path is not exists. filePath = \t" + dir + "nope.png"));

    Reply r;
    backend->request(mid::UPLOAD_SPACE_AVATAR,
                     {{"form_name", "pic"}, {"file_path", path}, {"file_name", "avatar.png"}, {"region", 9}},
                     r.callback());
    ASSERT_TRUE(pumpUntil([&] { return r.calls > 0; }));
    // Gives a stray second request or a late callback time to show up before the totals are
    // checked.
    settle();
    EXPECT_EQ(missing.calls, 0);
    EXPECT_EQ(ui.loading, loadingBefore);
    auto sent = server.requests();
    ASSERT_EQ(sent.size(), sentBefore + 1);
    const auto& up = sent.back();
    // The value of form_name becomes the name of the part that carries the file.
    ASSERT_NE(up.part("pic"), nullptr);
    EXPECT_EQ(up.part("pic")->content, "PNGDATA");
    EXPECT_EQ(up.part("pic")->filename, "avatar.png");
    // Some of these fields come from the caller and some are filled in by Backend, so a field
    // given by both could appear twice. Region is such a field here.
    for (const char* field : {"mid", "token", "region", "v_", "form_name", "file_path", "file_name"})
        EXPECT_EQ(up.partCount(field), 1u) << field;
    EXPECT_EQ(up.part("mid")->content, "1844");
    EXPECT_EQ(up.part("token")->content, "tok-up");
    // The caller passed 9, but the upload carries the region of the login. This differs from
    // LOAD_SHOP above, where the caller's region stands.
    EXPECT_EQ(up.part("region")->content, "3");
    EXPECT_EQ(up.part("v_")->content, "1.0.7");
}

// Starts each test from two timed-out requests waiting for the player's answer. The handlers and
// both Reply objects are members, so a test can go on using them after the helper returns.
class RetryQueueTest : public BackendTest {
protected:
    // Two requests that time out while the prompt is open.
    void failTwo() {
        // The flag is read at each request, so the same handler holds the first attempt and
        // answers a later one once failing is false.
        server.on("LOAD_SHOP", [this](const auto&) { return failing ? Answer{.hold = true} : Answer{}; });
        server.on("LOAD_HEROS", [this](const auto&) { return failing ? Answer{.hold = true} : Answer{}; });
        backend->request(mid::LOAD_SHOP, {{"n", 1}}, shop.callback(), {.userdata = "shop-data"});
        ASSERT_TRUE(pumpUntil([&] { return server.requests().size() == 1; }));
        // The second request starts 5 s after the first, so that they time out apart. At 10.25 s
        // the first has failed and opened the prompt while the second is only 5.25 s old, hence
        // one overlay left. At 15.25 s the second fails too.
        advance(5);
        backend->request(mid::LOAD_HEROS, {{"n", 2}}, heros.callback(), {.userdata = "hero-data"});
        ASSERT_TRUE(pumpUntil([&] { return server.requests().size() == 2; }));
        advance(5.25);
        ASSERT_TRUE(ui.alert.has_value());
        EXPECT_EQ(ui.alert->type, AlertType::YES_NO);
        EXPECT_EQ(ui.alert->lines, std::vector<std::string>{"RETRY_PROMPT_ON_REQUEST_FAILURE"});
        EXPECT_EQ(ui.loading, 1);
        advance(5);
        // The second failure shows the prompt once more and joins the same queue. Both overlays
        // are gone by now, yet neither callback has run, because the outcome is still open.
        EXPECT_EQ(ui.alertsShown, 2);
        EXPECT_EQ(backend->pendingRetries(), 2u);
        EXPECT_EQ(ui.loading, 0);
        EXPECT_EQ(shop.calls + heros.calls, 0);
    }
    // Atomic, so that a test can change it even while a handler on another thread reads it.
    std::atomic<bool> failing{true};
    Reply shop, heros;
};

TEST_F(RetryQueueTest, YesSendsBothAgainInFailureOrder) {
    failTwo();
    // Must come before the answer to the prompt, or the repeated requests would be held like the
    // first ones.
    failing = false;
    // Leaves only the lines of the repeated requests to be counted. They are logged during answer
    // itself, so no pumping is needed before the check.
    logLines.clear();
    ui.answer(true);
    EXPECT_EQ(ui.loading, 2);
    // Sent again in the order they failed (the server may see them in either order).
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[0].rfind("Sent to web 0x0020 ", 0), 0u);
    EXPECT_EQ(logLines[1].rfind("Sent to web 0x0031 ", 0), 0u);
    ASSERT_TRUE(pumpUntil([&] { return shop.calls + heros.calls == 2; }));
    // Two held attempts plus two repeats. The user data given with the first attempt comes back
    // with the answer to the repeat.
    EXPECT_EQ(server.requests().size(), 4u);
    EXPECT_EQ(shop.err, error::OK);
    EXPECT_EQ(shop.userdata, "shop-data");
    EXPECT_EQ(ui.loading, 0);
    EXPECT_EQ(backend->pendingRetries(), 0u);
}

TEST_F(RetryQueueTest, NoFailsBothWithoutRemovingTheOverlayTwice) {
    failTwo();
    // The time-outs have already removed both overlays. Saying no must not remove them again, or
    // the loading count would fall below zero. Both callbacks run during answer, with an error and
    // a null response.
    int removes = ui.removes;
    ui.answer(false);
    EXPECT_EQ(shop.calls, 1);
    EXPECT_EQ(heros.calls, 1);
    EXPECT_EQ(shop.err, error::ERROR);
    EXPECT_TRUE(heros.response.is_null());
    EXPECT_EQ(heros.userdata, "hero-data");
    EXPECT_EQ(ui.removes, removes);
    EXPECT_EQ(ui.loading, 0);
}

TEST_F(RetryQueueTest, QueueOutlivesAnAlertThatReplacesItsPrompt) {
    failTwo();
    // Another alert takes the place of the prompt while two requests are queued. The queue must
    // neither push that alert away nor be lost with it.
    ui.showAlert(AlertType::CONFIRM, {"someone else"}, {}, {});
    advance(1);
    EXPECT_EQ(ui.alert->lines, std::vector<std::string>{"someone else"});
    // This answers the other alert, so it neither repeats nor fails the queued requests. A quarter
    // second later the prompt is back, and its own answer settles both.
    ui.answer(true);
    advance(0.25);
    ASSERT_TRUE(ui.alert.has_value());
    EXPECT_EQ(ui.alert->lines, std::vector<std::string>{"RETRY_PROMPT_ON_REQUEST_FAILURE"});
    ui.answer(false);
    EXPECT_EQ(shop.calls + heros.calls, 2);
}

TEST_F(BackendTest, FailuresThatSkipThePromptCallBackAtOnce) {
    server.on("QUERY_SERVER_TIME", [](const auto&) { return Answer{.hold = true}; });
    server.on("LOAD_CHAT_ROOM_INFO", [](const auto&) { return Answer{.hold = true}; });
    Reply time, room;
    backend->request(mid::QUERY_SERVER_TIME, {}, time.callback(),
                     {.userdata = "ud", .skipRetryPromptOnFailure = true});
    // This request sets only showLoading to false, not the skip option, and its time-out still
    // reaches the callback without a prompt.
    backend->request(mid::LOAD_CHAT_ROOM_INFO, {}, room.callback(), {.showLoading = false});
    ASSERT_TRUE(pumpUntil([&] { return server.requests().size() == 2; }));
    advance(10.5);
    EXPECT_EQ(time.calls, 1);
    EXPECT_EQ(time.err, error::ERROR);
    EXPECT_EQ(time.userdata, "ud");
    EXPECT_EQ(room.calls, 1);
    EXPECT_EQ(room.err, error::ERROR);
    EXPECT_FALSE(ui.alert.has_value());
    EXPECT_EQ(ui.loading, 0);
}

// Each answer must complete its request exactly once, whatever its status or body. Only the
// readable 500 record hands its content on together with the error; an unreadable body or a list
// gives null. The gzipped record shows that compressed answers are unpacked before parsing.
TEST_F(BackendTest, AnswersThatAreNotRecordsCompleteOnceWithAnError) {
    struct Case {
        Answer answer;
        error err;
        nlohmann::json response;
    };
    std::vector<Case> cases = {
        {Answer{.status = 500, .body = R"({"error_code":1001,"error_msg":""})"},
         error::ERROR,
         {{"error_code", 1001}, {"error_msg", ""}}},
        {Answer{.status = 502, .body = "<html>"}, error::ERROR, nullptr},
        {Answer{.status = 200, .body = "[1,2]"}, error::ERROR, nullptr},
        {Answer{.status = 200, .body = R"({"cut":)"}, error::ERROR, nullptr},
        {Answer{.status = 200, .body = R"({"ok":1})", .gzip = true}, error::OK, {{"ok", 1}}},
    };
    for (auto& c : cases) {
        server.on("LOAD_BACKPACK", [&](const auto&) { return c.answer; });
        Reply r;
        // No option skips the prompt here, yet the callback comes without the player's help: an
        // answer that arrived, however bad, is not queued for retry as a time-out is.
        backend->request(mid::LOAD_BACKPACK, {}, r.callback());
        ASSERT_TRUE(pumpUntil([&] { return r.calls > 0; }));
        // Leaves time for a second callback, which the exact count below would catch.
        settle(30);
        EXPECT_EQ(r.calls, 1) << c.answer.body;
        EXPECT_EQ(r.err, c.err) << c.answer.body;
        EXPECT_EQ(r.response, c.response) << c.answer.body;
        EXPECT_EQ(ui.loading, 0) << c.answer.body;
    }
    // The error code of the 500 answer still reached the player.
    EXPECT_EQ(ui.toasts, std::vector<std::string>{"Not enough gold"});
}

// A message answered by a list hands it on as it came; what is neither list nor record is still
// no answer.
TEST_F(BackendTest, AListAnswerOfAListMessageArrivesAsItCame) {
    struct Case {
        std::string body;
        error err;
        nlohmann::json response;
    };
    // An empty list is a success and arrives as an empty array, not as null. The bare number and
    // the bare string are valid JSON too, but they fail. For LOAD_BACKPACK in the test above, a
    // list is an error, so the message decides whether one is accepted.
    const std::vector<Case> cases = {
        {R"([{"guild_id":10001},{"guild_id":10002}])", error::OK,
         nlohmann::json::array({{{"guild_id", 10001}}, {{"guild_id", 10002}}})},
        {"[]", error::OK, nlohmann::json::array()},
        {"7", error::ERROR, nullptr},
        {R"("list")", error::ERROR, nullptr},
    };
    for (const Case& c : cases) {
        server.on("LOAD_ALL_TEAMS", [&](const auto&) { return Answer{.body = c.body}; });
        Reply r;
        backend->request(mid::LOAD_ALL_TEAMS, {}, r.callback());
        ASSERT_TRUE(pumpUntil([&] { return r.calls > 0; }));
        settle(30);
        EXPECT_EQ(r.calls, 1) << c.body;
        EXPECT_EQ(r.err, c.err) << c.body;
        EXPECT_EQ(r.response, c.response) << c.body;
        EXPECT_EQ(ui.loading, 0) << c.body;
    }
    EXPECT_TRUE(ui.toasts.empty());
    EXPECT_FALSE(ui.alert.has_value());
}

// The failure line says what happened, the message named; the login's failure text and a
// headless run's last line show it.
TEST_F(BackendTest, AFailureNamesWhatHappened) {
    struct Case {
        Answer answer;
        std::string failure;
    };
    // Each text starts with the name of the message, not its number. A bad status is reported by
    // itself, while a 200 needs a further reason: not JSON, a refusal code or too many bytes. The
    // oversized body is just one byte above the limit.
    const std::vector<Case> cases = {
        {Answer{.status = 500, .body = ""}, "LOAD_BACKPACK: HTTP 500"},
        {Answer{.status = 200, .body = "<html>busy</html>"}, "LOAD_BACKPACK: HTTP 200, not JSON"},
        {Answer{.status = 200, .body = R"({"error_code":20015,"error_msg":""})"},
         "LOAD_BACKPACK: refused with code 20015"},
        // Dropped as it arrives, and taken as no answer at all.
        {Answer{.status = 200, .body = std::string(Backend::MAX_ANSWER_BYTES + 1, ' ')},
         "LOAD_BACKPACK: answer over " + std::to_string(Backend::MAX_ANSWER_BYTES) + " bytes, dropped"},
        {Answer{.hold = true}, "LOAD_BACKPACK: time-out after 10 s"},
    };
    // Before the first failure the text is empty, not a placeholder.
    EXPECT_EQ(backend->lastFailure(), "");
    for (const Case& c : cases) {
        server.on("LOAD_BACKPACK", [&](const auto&) { return c.answer; });
        Reply r;
        backend->request(mid::LOAD_BACKPACK, {}, r.callback(), {.skipRetryPromptOnFailure = true});
        if (c.answer.hold) {
            ASSERT_TRUE(pumpUntil([&] { return !server.requestsFor(mid::LOAD_BACKPACK).empty(); }));
            advance(10.5);
            server.releaseHeld();
        }
        ASSERT_TRUE(pumpUntil([&] { return r.calls > 0; }, 20000)) << c.failure;
        EXPECT_EQ(backend->lastFailure(), c.failure);
        // The log carries the same text as lastFailure, after a fixed prefix.
        EXPECT_TRUE(logged("Web request " + c.failure)) << c.failure;
    }
    EXPECT_EQ(ui.toasts, std::vector<std::string>{});
}

// Records events and callbacks in one list to prove their order. The event gets the answer's
// record as its params and the same user data as the callback.
TEST_F(BackendTest, MappedEventRunsBeforeTheCallbackWithTheSameUserData) {
    std::vector<std::string> order;
    dispatcher.addEventListener(event::HEROS, [&](Event& e) {
        order.push_back("event:" + e.userdata.get<std::string>() + ":" + e.params["x"].dump());
    });
    dispatcher.addEventListener(event::ANNOUNCE, [&](Event&) { order.push_back("announce"); });
    server.on("LOAD_HEROS", [](const auto&) { return FakeGameServer::json({{"x", 5}}); });
    Reply r;
    backend->request(mid::LOAD_HEROS, {},
                     [&](error, const nlohmann::json&, const nlohmann::json& u) {
                         order.push_back("callback:" + u.get<std::string>());
                         ++r.calls;
                     },
                     {.userdata = "mine"});
    ASSERT_TRUE(pumpUntil([&] { return r.calls == 1; }));
    // Message 7 is sent by its bare number and raises ANNOUNCE, which shows that the event is
    // chosen by the message id.
    backend->request(7, {}, r.callback());
    ASSERT_TRUE(pumpUntil([&] { return r.calls == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"event:mine:5", "callback:mine", "announce"}));
}

TEST_F(BackendTest, NewVersionDropsThisAndEveryLaterWebAnswer) {
    std::vector<std::string> opened;
    hooks.openUrl = [&](const std::string& url) { opened.push_back(url); };
    hooks.versionUpdateUrl = [] { return std::string("https://store.example/app"); };
    int restarts = 0;
    hooks.restartGame = [&] { ++restarts; };
    // The hooks are filled in first and the Backend is built anew, so that the new one is
    // constructed with them.
    backend = std::make_unique<Backend>(dispatcher, scheduler, ui, hooks);

    int events = 0;
    dispatcher.addEventListener(event::HEROS, [&](Event&) { ++events; });
    // The v_ here differs from the 1.0.7 that the client sends, which marks the answer as coming
    // from a newer version. The server time in it is still taken over, although the event and the
    // callback are dropped.
    server.on("LOAD_HEROS", [](const auto&) {
        return FakeGameServer::json({{"v_", "2.0"}, {"server_time", 1700000000}});
    });
    // Keeps one request open while the new version is noticed, to show that its overlay goes away
    // as well.
    server.on("LOAD_SHOP", [](const auto&) { return Answer{.hold = true}; });
    Reply shop, heros;
    backend->request(mid::LOAD_SHOP, {}, shop.callback());
    ASSERT_TRUE(pumpUntil([&] { return server.requests().size() == 1; }));
    backend->request(mid::LOAD_HEROS, {}, heros.callback());
    ASSERT_TRUE(pumpUntil([&] { return backend->needsRestart(); }));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(heros.calls, 0);
    EXPECT_EQ(ui.loading, 0);
    EXPECT_EQ(serverTimes, std::vector<double>{1700000000});
    ASSERT_TRUE(ui.alert.has_value());
    EXPECT_EQ(ui.alert->type, AlertType::CONFIRM);
    EXPECT_EQ(ui.alert->lines, std::vector<std::string>{"NEW_VERSION_RESTART_PROMPT"});

    // The held request's time-out is dropped too, and nothing new goes out.
    advance(11);
    EXPECT_EQ(shop.calls, 0);
    EXPECT_EQ(ui.alert->lines, std::vector<std::string>{"NEW_VERSION_RESTART_PROMPT"});
    Reply later;
    backend->request(mid::LOAD_BACKPACK, {}, later.callback());
    settle();
    // Only the held request and the one that brought the version were sent. The later one never
    // left and showed no overlay.
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(ui.loading, 0);

    ui.answer(true);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app"});
    // With a store address to open, confirming the prompt opens it and does not restart the game.
    EXPECT_EQ(restarts, 0);
}

TEST_F(BackendTest, NewVersionWithoutStoreRestarts) {
    int restarts = 0;
    std::vector<std::string> opened;
    hooks.restartGame = [&] { ++restarts; };
    hooks.openUrl = [&](const std::string& url) { opened.push_back(url); };
    hooks.versionUpdateUrl = [] { return std::string("file:///etc/passwd"); };
    backend = std::make_unique<Backend>(dispatcher, scheduler, ui, hooks);
    // Two rounds that differ only in is_appstore. The counters run across both, so the single
    // restart expected at the end is their sum.
    for (nlohmann::json store : {nlohmann::json(0), nlohmann::json(1)}) {
        // Cleared so that the wait below can be met only by the alert of this round.
        ui.alert.reset();
        server.on("LOAD_HEROS", [store](const auto&) {
            // The version is a number here and a string in the test above; both are recognised as
            // a new version.
            return FakeGameServer::json({{"v_", 1}, {"is_appstore", store}});
        });
        backend->request(mid::LOAD_HEROS, {});
        ASSERT_TRUE(pumpUntil([&] { return ui.alert.has_value(); }));
        ui.answer(true);
        // Needed again for the second case: the flag only blocks web requests.
        backend = std::make_unique<Backend>(dispatcher, scheduler, ui, hooks);
    }
    EXPECT_EQ(restarts, 1);
    // A store address that is not a web address is never opened.
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace ozu::test
