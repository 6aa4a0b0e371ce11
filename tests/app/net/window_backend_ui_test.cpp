/*
 * Drives one request through Backend with real windows on top: it times out, the player is asked
 * whether to retry, and the second attempt succeeds. Backend works through WindowBackendUi, which
 * opens the alert and keeps the overlay count in LoadingProxy. Network work and frames move
 * separately, so the test has to pump both.
 */
#include "app/ui/window_backend_ui.h"

#include <atomic>
#include <chrono>

#include <gtest/gtest.h>

#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/ui/alert_window.h"
#include "app/ui/loading_proxy.h"
#include "app/ui/window_fixture.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Touches the node's centre in world coordinates; the same touch id joins the two halves into one
// tap.
void tap(const engine::NodePtr& node) {
    const engine::Size s = node->getContentSize();
    const engine::Vec2 at = node->convertToWorldSpace({s.width / 2, s.height / 2});
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    touches.touchBegan(7, at);
    touches.touchEnded(7, at);
}

// The retry prompt and the overlay as real windows.
TEST(WindowBackendUi, RetryPromptIsTheAlertDialogAndKeepsTheOverlayCountBalanced) {
    WindowSystem ws(commonDialogRows());
    LoadingProxy loading(*ws.manager);
    WindowBackendUi ui(*ws.manager, loading);
    FakeGameServer server;
    std::atomic<bool> failing{true};
    server.on("LOAD_SHOP", [&](const auto&) {
        return failing ? FakeGameServer::Answer{.hold = true} : FakeGameServer::json({{"ok", 1}});
    });
    BackendHooks hooks;
    hooks.webApiUrl = [&] { return server.url("/api"); };
    hooks.log = [](std::string_view) {};
    auto& director = engine::Director::getInstance();
    Backend backend(ws.dispatcher, director.getScheduler(), ui, hooks);
    auto pumpUntil = [&](const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until) {
            backend.waitForActivity(5);
            // A zero step runs a frame without passing game time, so pumping does not bring the
            // request nearer its time limit.
            director.step(0);
        }
        return done();
    };

    int calls = 0;
    error err = error::ERROR;
    backend.request(mid::LOAD_SHOP, {}, [&](error e, const nlohmann::json&, const nlohmann::json&) {
        ++calls;
        err = e;
    });
    EXPECT_EQ(loading.count(), 1);
    ASSERT_TRUE(pumpUntil([&] { return !server.requests().empty(); }));
    ws.step(10.5f, 0.25f);
    ASSERT_TRUE(ws.manager->isWindowOpen("alert"));
    auto alert = std::dynamic_pointer_cast<AlertWindow>(ws.manager->getWindow("alert"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertType(), AlertType::YES_NO);
    // The overlay is released while the prompt is up; a retry that left it unbalanced would show
    // in the last count.
    EXPECT_EQ(loading.count(), 0);

    // Cleared before the tap, so the retry finds a server that answers; the caller hears only of
    // that success, in a single callback.
    failing = false;
    ws.step(0.6f);
    tap(alert->nodeByName("yes"));
    ASSERT_TRUE(pumpUntil([&] { return calls == 1; }));
    EXPECT_EQ(err, error::OK);
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(loading.count(), 0);
}

}  // namespace
}  // namespace ozu::test
