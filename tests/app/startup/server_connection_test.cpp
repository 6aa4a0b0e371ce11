#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/error_scope.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "engine/scene/director.h"
#include "support/fake_game_server.h"
#include "support/startup_fixture.h"

namespace ozu {
namespace {

// The fill points the connection at the misc table's address and gives the login token it keeps to the
// error handler: once logged in, no log text carries the token.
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
    while (!answered && std::chrono::steady_clock::now() < until) {
        context.backend().waitForActivity(5);
        engine::Director::getInstance().step(0);
    }
    ASSERT_TRUE(answered);
    ASSERT_EQ(context.backend().token(), token);

    ErrorScope scope("login");
    scope.set("payload", "{\"t\":\"" + token + "\"}").set("count", 3);
    std::string text = context.errorHandler().handle("refused " + token);
    EXPECT_EQ(text.find(token), std::string::npos) << text;
    EXPECT_NE(text.find("--count   :   3"), std::string::npos) << text;
}

}  // namespace
}  // namespace ozu
