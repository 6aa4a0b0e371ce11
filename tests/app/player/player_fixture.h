#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/common/shared/model_access.h"
#include "app/common/ui/base_window.h"
#include "app/common/ui/window_manager.h"
#include "app/guide/guide_functions.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "devserver/dev_store.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"
#include "support/dev_client.h"
#include "support/driver.h"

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

// Records what moving the guide on asks of the guide progress.
class RecordingProgress : public GuideProgressAccess, public ModelAccess {
public:
    void setNextGuideID() override { ++moves; }
    int moves = 0;
};

// The client logged in against a development server, in its city.
class PlayerWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ClientDriver::Options options;
        options.serverUrl = host.url();
        options.loginAccount = account();
        client = std::make_unique<ClientDriver>(options);
        ASSERT_TRUE(client->start());
        ASSERT_TRUE(client->waitForScene("MainScene", 600));
        ASSERT_TRUE(client->waitForNetwork());
    }
    virtual std::string account() const { return "dev"; }

    AppContext& context() { return client->context(); }
    WindowManager& windows() { return context().windowManager(); }
    SelfPlayer& self() { return *context().models().load<SelfPlayer>(ModelType::SELF_PLAYER); }
    std::string tr(std::string_view key) { return context().translate(key, false); }
    std::string label(const std::string& window, const std::string& node) {
        WindowPtr w = windows().getWindow(window);
        auto l = w ? w->nodeAs<engine::Label>(node) : nullptr;
        return l ? l->getString() : "(no label " + window + "/" + node + ")";
    }
    std::string alertText() {
        WindowPtr alert = windows().getWindow("alert");
        return alert ? textBelow(alert->nodeByName("message")) : std::string();
    }
    std::string toastText() {
        WindowPtr toast = windows().getWindow("toast");
        return toast ? textBelow(toast) : std::string();
    }
    // Stands plain windows in for the classes later features build.
    void standIn(std::initializer_list<const char*> classNames) {
        for (const char* name : classNames) windows().classes().add<PlainWindow>(name);
    }
    // A field of the player's stored record on the server.
    long long stored(const std::string& field) {
        auto st = host.server().store().prepare(
            "SELECT json_extract(record, '$.' || ?) FROM players WHERE player_id = ?");
        st.bind(1, field).bind(2, self().playerID.value_or(0));
        return st.step() ? st.integer(0) : -1;
    }
    void store(const std::string& field, long long value) {
        auto st = host.server().store().prepare(
            "UPDATE players SET record = json_set(record, '$.' || ?, ?) WHERE player_id = ?");
        st.bind(1, field).bind(2, value).bind(3, self().playerID.value_or(0));
        st.step();
    }
    // A finger held on the node's centre until `release` is called.
    void press(const std::string& path) {
        engine::NodePtr node = client->findNode(path);
        ASSERT_TRUE(node) << path;
        const engine::Size s = node->getContentSize();
        held_ = node->convertToWorldSpace({s.width / 2, s.height / 2});
        client->session().director().getTouchDispatcher().touchBegan(7, held_);
    }
    void release() { client->session().director().getTouchDispatcher().touchEnded(7, held_); }

    DevServerHost host;
    std::unique_ptr<ClientDriver> client;

private:
    engine::Vec2 held_;
};

}  // namespace ozu::test
