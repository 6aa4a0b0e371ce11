/*
 * Checks how an error becomes log text: with the values of the scopes it passed through, without
 * secrets, and stored once per distinct error. An ErrorScope holds named values, and when an
 * exception unwinds through it a snapshot remains for the handler to collect, innermost scope
 * first. A test either throws through real scopes or passes snapshots to handle directly. The
 * remaining tests cover stale snapshots and the plain framed output of runFirstHandler.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/error_scope.h"
#include "app/script_error_handler.h"
#include "app/storage/database.h"
#include "support/startup_fixture.h"

namespace ozu {
namespace {

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The text between a level's header and the next header (or the end).
std::string level(const std::string& text, int n) {
    // The space and newline after the number belong to the header, and they keep level 2 from
    // matching a level such as 20.
    std::string header = "\nstack level :" + std::to_string(n) + " \n";
    size_t at = text.find(header);
    // The marker keeps a missing header apart from a header with no values under it, which gives
    // an empty string.
    if (at == std::string::npos) return "<no header>";
    at += header.size();
    size_t end = text.find("\nstack level :", at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The callbacks capture this and read the fields when called, so a test may set the log, token or
// sid after construction. For the same reason the object must stay where it was built.
struct Handler {
    std::vector<std::string> prints;
    ErrorLog* log = nullptr;
    std::string token, sid;
    ScriptErrorHandler handler{[this] { return log; }, [this](const std::string& t) { prints.push_back(t); }};
    Handler() {
        handler.addSecretSource([this] { return std::vector<std::string>{token, sid}; });
    }
};

void loadHero(int count, const nlohmann::json& params) {
    ErrorScope scope("loadHero");
    scope.set("count", count).set("params", params);
    throw std::runtime_error("hero table broken");
}

void openWindow() {
    ErrorScope scope("openWindow");
    scope.set("name", "hero_info");
    // Only id and name are expected in the log: the token is dropped by its name, and the list and
    // the nested object are not written out.
    loadHero(3, {{"id", 42}, {"name", "Mia"}, {"token", "abc"}, {"list", {1, 2}}, {"nested", {{"a", 1}}}});
}

TEST(ScriptErrorHandler, LogsTheValuesOfTheFailingScopesOutward) {
    Handler h;
    std::string text;
    try {
        openWindow();
    } catch (const std::exception& e) {
        text = h.handler.handle(e.what());
    }
    // Numbering starts at 2 with the innermost scope, so loadHero is level 2 and openWindow level
    // 3.
    EXPECT_EQ(level(text, 2), "--count   :   3\n--params.id   :   42\n--params.name   :   Mia\n");
    EXPECT_EQ(level(text, 3), "--name   :   hero_info\n");
    // Levels that do not exist add their header alone.
    for (int n : {4, 5, 6}) EXPECT_EQ(level(text, n), "") << n;
    EXPECT_NE(text.find("[script error] hero table broken\nstack traceback:\n\tloadHero\n\topenWindow\n"),
              std::string::npos)
        << text;
    // Printed twice: the traceback, then the traceback with the values; nothing to store yet.
    ASSERT_EQ(h.prints.size(), 2u);
    EXPECT_EQ(h.prints[0].find("stack level"), std::string::npos);
    EXPECT_EQ(h.prints[1], text);
}

TEST(ScriptErrorHandler, LeavesOutTheTokenAndSidByNameAndByValue) {
    Handler h;
    h.token = "T0KEN-9f8e";
    h.sid = "S1D-77";
    ScopeSnapshot scope{"login", {}};
    // The value is not itself a secret, so only the name can be the reason these entries vanish.
    for (const char* name : {"token", "token_", "login_token", "sid"})
        scope.values.emplace_back(name, "visible?");
    // A scope value that contains a secret is dropped whole, not masked, so neither url nor note
    // appears in the expected text.
    scope.values.emplace_back("url", "https://x/?t=T0KEN-9f8e");
    scope.values.emplace_back("note", "sid S1D-77 seen");
    scope.values.emplace_back("kept", "plain");
    // Fields of a response are filtered one by one: sid goes by name, echo by value, and ok is
    // kept.
    scope.values.emplace_back("response", nlohmann::json{{"sid", 5}, {"echo", "T0KEN-9f8e"}, {"ok", true}});
    scope.values.emplace_back("flag", true);                       // a truth value of a scope is not shown
    scope.values.emplace_back("other", nlohmann::json{{"x", 1}});  // nor an object under another name
    std::string text = h.handler.handle("failed for T0KEN-9f8e", {scope});

    EXPECT_EQ(level(text, 2), "--kept   :   plain\n--response.ok   :   true\n");
    EXPECT_EQ(text.find("T0KEN-9f8e"), std::string::npos) << text;
    EXPECT_EQ(text.find("S1D-77"), std::string::npos) << text;
    EXPECT_EQ(text.find("visible?"), std::string::npos) << text;
    // In the message the secret is replaced by *** and the words around it stay.
    EXPECT_NE(text.find("failed for ***"), std::string::npos) << text;
}

TEST(ScriptErrorHandler, StoresOnceTheLogExistsAndTheSameErrorOnce) {
    test::StartupSandbox box;
    Database db;
    ASSERT_TRUE(db.init(box.dir() / "documents"));
    Handler h;
    // The log pointer is still null here, so this error is printed but never stored, not even
    // after the log opens.
    h.handler.handle("before the log opened");
    h.log = db.errorLog();
    h.handler.handle("broken", {});
    h.handler.handle("broken", {});
    h.handler.handle("other", {});
    nlohmann::json rows = db.errorLog()->getAll();
    // Three errors are handled with the log open and one repeats, which leaves two rows.
    ASSERT_EQ(rows.size(), 2u) << rows.dump();
    std::string first = rows[0]["log"].get<std::string>();
    EXPECT_NE(first.find("[script error] broken"), std::string::npos);
    // Levels 2 to 6 get their header even when no scopes are passed, hence five.
    EXPECT_EQ(count(first, "stack level :"), 5u);
    EXPECT_NE(rows[1]["log"].get<std::string>().find("other"), std::string::npos);
}

TEST(ErrorScope, SnapshotsOfAnEarlierHandledErrorDoNotLeakIntoTheNext) {
    try {
        openWindow();
    } catch (const std::exception&) {
        // handled here without the error handler
    }
    ErrorScope outer("tick");
    outer.set("frame", 7);
    std::vector<ScopeSnapshot> scopes = ErrorScope::takeFailedScopes();
    // The live scope counts as well, so the result is "tick" alone. Leftovers from loadHero and
    // openWindow would make it three.
    ASSERT_EQ(scopes.size(), 1u);
    EXPECT_EQ(scopes[0].where, "tick");
    EXPECT_EQ(scopes[0].values.at(0).second, 7);
}

TEST(FirstHandler, FramesTheMessageWithRules) {
    std::string printed;
    runFirstHandler("boom", [&](const std::string& t) { printed = t; });
    const std::string rule(40, '-');
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // check.
    EXPECT_EQ(printed.rfind(rule + "\n[script error] boom\n\nstack traceback:\n", 0), 0u) << printed;
    // The tail is 41 characters long: the rule of 40 dashes and its newline.
    EXPECT_EQ(printed.substr(printed.size() - rule.size() - 1), rule + "\n");
}

}  // namespace
}  // namespace ozu
