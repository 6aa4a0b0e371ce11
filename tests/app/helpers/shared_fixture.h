#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/app_context.h"
#include "app/helpers/asset_download.h"
#include "app/helpers/platform_bridge.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/ui/base_window.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "engine/nodes/label.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/guide_step.h"

namespace ozu::test {

// A window of a feature built later: opened by name, it only keeps its parameters.
class PlainWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 0> REQUIRED_NODES{};
    using BaseWindow::BaseWindow;
};

inline std::string textBelow(const engine::NodePtr& node) {
    std::string text;
    std::function<void(const engine::NodePtr&)> walk = [&](const engine::NodePtr& n) {
        if (auto label = std::dynamic_pointer_cast<engine::Label>(n)) text += label->getString();
        for (const auto& child : n->getChildren()) walk(child);
    };
    if (node) walk(node);
    return text;
}

// The client logged in as the seeded veteran against a development server, in its city.
class SharedTest : public testing::Test {
protected:
    void SetUp() override {
        ClientDriver::Options options;
        options.serverUrl = serverUrl();
        options.loginAccount = account();
        std::tie(options.width, options.height) = screen();
        client = std::make_unique<ClientDriver>(options);
        ASSERT_TRUE(client->start());
        ASSERT_TRUE(client->waitForScene("MainScene"));
        ASSERT_TRUE(client->waitForNetwork());
        // The veteran has not signed today.
        if (account() == "dev") {
            ASSERT_TRUE(client->closeSignIn());
        }
    }
    void TearDown() override {
        clearModelAccess();
        setAssetDownload(nullptr);
        setPlatformBridge(nullptr);
        client.reset();
    }
    virtual std::string account() const { return "dev"; }
    // Where the client sends its requests: the development server, or a front standing before it.
    virtual std::string serverUrl() { return host.url(); }
    virtual std::pair<int, int> screen() const { return {1280, 720}; }

    AppContext& context() { return client->context(); }
    WindowManager& windows() { return context().windowManager(); }
    SelfPlayer& self() { return *context().models().load<SelfPlayer>(ModelType::SELF_PLAYER); }
    std::string tr(std::string_view key) { return context().translate(key, false); }

    // Stands plain windows in for the classes later features build.
    void standIn(std::initializer_list<const char*> classNames) {
        for (const char* name : classNames) windows().classes().add<PlainWindow>(name);
    }
    std::string alertText() {
        WindowPtr alert = windows().getWindow("alert");
        return alert ? textBelow(alert->nodeByName("message")) : std::string();
    }
    std::string toastText() {
        WindowPtr toast = windows().getWindow("toast");
        return toast ? textBelow(toast) : std::string();
    }
    // Answers the open alert: yes (true) or no.
    testing::AssertionResult answerAlert(bool yes) {
        if (!windows().isWindowOpen("alert")) return testing::AssertionFailure() << "no alert open";
        auto r = client->tap(yes ? "alert/yes" : "alert/no");
        if (!r) return r;
        return client->frames(30);
    }

    // The forced guide at a step, on the client and in the store alike: the store holds the
    // step's origin, as after a login, and the client moves on to the step as the guide does.
    void forcedGuideAt(long long step) {
        auto player = dev::DevPlayer::load(host.server().store(), self().playerID.value_or(0));
        ASSERT_TRUE(player);
        player->set("guide_id", step);
        player->save(host.server().store());
        ASSERT_TRUE(standAtGuideStep(self().storyData(), step));
        ASSERT_TRUE(client->waitForNetwork());
        ASSERT_EQ(self().storyData().getGuideID(), step);
    }

    DevServerHost host;
    std::unique_ptr<ClientDriver> client;
};

}  // namespace ozu::test
