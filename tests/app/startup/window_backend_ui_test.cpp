/*
 * Runs a started game inside a test and checks two things: how the connection's dialogs behave
 * over it, and that a login token stays out of error text. The fixture starts the game in its
 * constructor, and the tests then move the director by hand, so frames pass just when a test asks
 * for them. Overlay and alert calls go through the UI adapter and are checked on the context's own
 * window manager and loading proxy. The login test fetches a token from a local fake server, pumps
 * the connection until the reply is in, and then passes the same token to the error handler.
 */
#include "app/window_backend_ui.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/common/network/backend.h"
#include "app/common/network/message_ids.h"
#include "app/common/ui/loading_proxy.h"
#include "app/common/ui/window_manager.h"
#include "app/error_scope.h"
#include "engine/scene/director.h"
#include "startup_fixture.h"
#include "support/fake_game_server.h"

namespace ozu {
namespace {

// Presses and releases at one world point, the middle of the node, with the same touch id for both
// halves so that they belong to one touch. The size is in node space, hence the conversion.
void tap(const engine::NodePtr& node) {
    const engine::Size s = node->getContentSize();
    const engine::Vec2 at = node->convertToWorldSpace({s.width / 2, s.height / 2});
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    touches.touchBegan(7, at);
    touches.touchEnded(7, at);
}

// The connection's dialogs, shown over the login scene of a started game.
class WindowBackendUiTest : public testing::Test {
protected:
    // The script path has to be in place before startGame, which loads from it. One frame is run
    // afterwards so that tests begin on a scene that has already been stepped.
    WindowBackendUiTest() {
        context.startup().scriptSearchPaths = {test::shippedScripts().string() + "/"};
        context.startGame();
        step(1.0f / 30);
    }
    // Time advances in frames of 1/30 s instead of one large jump, and a part of a frame counts as
    // a whole one: step(0.05f) runs two frames.
    void step(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 30) engine::Director::getInstance().step(1.0f / 30);
    }

    // Members are built in this order and destroyed in reverse, so the sandbox outlives the
    // context, and the context outlives the two objects that refer to it.
    test::StartupSandbox box;
    AppContext context;
    AppInstall install{context};
    WindowBackendUi ui{context};
};

TEST_F(WindowBackendUiTest, LoadingAndToastUseTheOverlays) {
    // Loading is counted: two adds and one remove leave 1, so the window stays. resetLoading drops
    // whatever is left in one go.
    ui.addLoading(0);
    ui.addLoading(0);
    ui.removeLoading();
    EXPECT_EQ(context.loadingProxy().count(), 1);
    EXPECT_TRUE(context.windowManager().isWindowOpen("loading"));
    ui.resetLoading();
    step(1);
    EXPECT_EQ(context.loadingProxy().count(), 0);
    EXPECT_FALSE(context.windowManager().isWindowOpen("loading"));

    ui.showToast("saved");
    EXPECT_TRUE(context.windowManager().isWindowOpen("toast"));
}

TEST_F(WindowBackendUiTest, AReplacedAlertIsDismissedAndTheNewOneAnswers) {
    std::vector<std::string> heard;
    // The text is captured by value because the parameter is gone once note returns; the list is
    // captured by reference so that all callbacks append to one record in call order.
    auto note = [&](std::string what) { return [&heard, what] { heard.push_back(what); }; };
    ui.showAlert(AlertType::YES_NO, {"first"}, note("first yes"), note("first no"), note("first dismissed"));
    EXPECT_TRUE(ui.isAlertOpen());
    ui.showAlert(AlertType::YES_NO, {"second"}, note("second yes"), note("second no"),
                 note("second dismissed"));
    EXPECT_EQ(heard, (std::vector<std::string>{"first dismissed"}));
    step(0.6f);
    tap(context.windowManager().getWindow("alert")->nodeByName("no"));
    step(0.6f);
    EXPECT_FALSE(ui.isAlertOpen());
    EXPECT_EQ(heard, (std::vector<std::string>{"first dismissed", "second no"}));

    // An answered alert is not dismissed by the next one.
    ui.showAlert(AlertType::CONFIRM, {"third"}, note("third yes"), {}, note("third dismissed"));
    step(0.6f);
    tap(context.windowManager().getWindow("alert")->nodeByName("yes"));
    step(0.6f);
    // Had the third alert still counted as open, showing this one would append "third dismissed"
    // and the last entry would differ.
    ui.showAlert(AlertType::CONFIRM, {"fourth"}, {}, {}, {});
    EXPECT_EQ(heard.back(), "third yes");
}

// The fill wires the connection to the shipped address and the login token it keeps to the error
// handler: once logged in, no log text carries the token.
TEST(ServerConnectionInTheFill, TheLoginTokenNeverReachesTheErrorLog) {
    test::StartupSandbox box;
    test::FakeGameServer server;
    const std::string token = "tok-SECRET-42";
    server.on("RETRIEVE_TOKEN", [&](const test::FakeGameServer::Request&) {
        return test::FakeGameServer::json({{"token", token}, {"region", 1}, {"log_url", server.url("/log")}});
    });
    // An updated misc table that points at the test server wins over the shipped one.
    nlohmann::json misc =
        nlohmann::json::parse(std::ifstream(test::shippedScripts() / "data/tables/misc.json"));
    // Each row is a pair of key and value, so the address is replaced in place and the other rows
    // stay as shipped.
    for (auto& row : misc["rows"])
        if (row[0] == "web_api_url") row[1] = server.url();
    box.write("update/data/tables/misc.json", misc.dump());

    AppContext context;
    AppInstall install(context);
    context.startup().scriptSearchPaths = {(box.dir() / "update").string() + "/",
                                           test::shippedScripts().string() + "/"};
    context.startGame();
    bool answered = false;
    context.backend().request(mid::RETRIEVE_TOKEN, {},
                              [&](error, const nlohmann::json&, const nlohmann::json&) { answered = true; });
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The deadline turns a lost reply into a failed assertion instead of a hang. The director is
    // stepped by zero seconds, so the loop pumps it without moving game time.
    while (!answered && std::chrono::steady_clock::now() < until) {
        context.backend().waitForActivity(5);
        engine::Director::getInstance().step(0);
    }
    ASSERT_TRUE(answered);
    ASSERT_EQ(context.backend().token(), token);

    ErrorScope scope("login");
    // The token goes in twice, once inside a scope value and once in the message, since both end
    // up in the handled text.
    scope.set("payload", "{\"t\":\"" + token + "\"}").set("count", 3);
    std::string text = context.errorHandler().handle("refused " + token);
    EXPECT_EQ(text.find(token), std::string::npos) << text;
    // Shows that scope values do reach the text, so the token is not absent merely because the
    // scope was left out.
    EXPECT_NE(text.find("--count   :   3"), std::string::npos) << text;
}

}  // namespace
}  // namespace ozu
