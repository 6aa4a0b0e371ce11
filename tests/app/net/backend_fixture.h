/*
 * Sets up a real Backend against a fake game server, with recorded dialogs and hooks in place of
 * the game around it. Two clocks are kept apart: network traffic is awaited in real time while the
 * scheduler stands still, and timers run only when a test moves virtual time. A test that changes
 * the hooks builds a new Backend afterwards.
 */
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/event_dispatcher.h"
#include "app/net/backend.h"
#include "app/net/backend_ui.h"
#include "app/net/message_ids.h"
#include "engine/scene/scheduler.h"
#include "support/fake_chat_server.h"
#include "support/fake_game_server.h"

namespace ozu::test {

// The dialogs as calls: overlay count, toasts, and the one open alert.
class RecordingUi : public BackendUi {
public:
    struct Alert {
        AlertType type;
        std::vector<std::string> lines;
        std::function<void()> yes, no;
    };

    void addLoading(double delay) override {
        ++loading;
        // Kept after the overlay is removed, so the size tells how many overlays were asked for in
        // total.
        delays.push_back(delay);
    }
    void removeLoading() override {
        // Not held at zero: a remove without a matching add shows up as a negative count.
        --loading;
        ++removes;
    }
    void resetLoading() override {
        loading = 0;
        ++resets;
    }
    void showToast(const std::string& message) override { toasts.push_back(message); }
    void showAlert(AlertType type, const std::vector<std::string>& lines, std::function<void()> onYes,
                   std::function<void()> onNo) override {
        // A second alert replaces an unanswered first one; alertsShown still counts both.
        alert = Alert{type, lines, std::move(onYes), std::move(onNo)};
        ++alertsShown;
    }
    bool isAlertOpen() const override { return alert.has_value(); }

    // The player answers the open alert.
    void answer(bool yes) {
        ASSERT_TRUE(alert.has_value());
        // The alert is taken out and closed before its function runs, so that function can open
        // another alert without having it wiped afterwards.
        auto a = std::move(*alert);
        alert.reset();
        if (yes && a.yes) a.yes();
        if (!yes && a.no) a.no();
    }

    int loading = 0;
    int removes = 0;
    int resets = 0;
    std::vector<double> delays;
    std::vector<std::string> toasts;
    std::optional<Alert> alert;
    int alertsShown = 0;
};

// The callback points back to this object, so a Reply must stay alive and in place until its
// request is done. A repeated call overwrites the values but shows in calls.
struct Reply {
    int calls = 0;
    error err = error::OK;
    nlohmann::json response;
    nlohmann::json userdata;

    Backend::Callback callback() {
        return [this](error e, const nlohmann::json& r, const nlohmann::json& u) {
            ++calls;
            err = e;
            response = r;
            userdata = u;
        };
    }
};

// A connection to a fake game server on 127.0.0.1, with the scheduler driven by hand.
class BackendTest : public testing::Test {
protected:
    // A derived fixture calls this first and then replaces hooks and the Backend.
    void SetUp() override {
        hooks.webApiUrl = [this] { return server.url("/api"); };
        hooks.log = [this](std::string_view line) { logLines.emplace_back(line); };
        hooks.checkPing = [this](const std::string& url) { pings.push_back(url); };
        hooks.resourceVersion = [] { return std::string("1.0.7"); };
        hooks.appVersion = [] { return std::string("1.0.0"); };
        // Only code 1001 has a text here, so tests can compare a code with a message against one
        // without.
        hooks.messageContent = [](std::int64_t code) {
            return code == 1001 ? std::string("Not enough gold") : "";
        };
        hooks.resetServerTime = [this](double t) { serverTimes.push_back(t); };
        hooks.allowGameMaster = true;
        backend = std::make_unique<Backend>(dispatcher, scheduler, ui, hooks);
    }
    // Must happen here: a derived fixture's members are destroyed before this class's, and the
    // hooks and listeners a closing connection may call write to them.
    void TearDown() override { backend.reset(); }

    // Frames without time until `done` holds (bounded by real time).
    bool pumpUntil(const std::function<bool()>& done, int ms = 5000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            backend->waitForActivity(5);
            // A zero step runs what is due without using up time, so no time limit runs down while
            // a test waits for the network.
            scheduler.update(0);
        }
        return true;
    }
    // Lets network traffic settle for a short real while (to show that nothing arrives).
    void settle(int ms = 150) {
        // The condition is never true, so the full time passes and the result carries no meaning.
        pumpUntil([] { return false; }, ms);
    }
    // Virtual time, in frames of at most a quarter second.
    void advance(double seconds) {
        // Repeated subtraction can leave a tiny rest, which would otherwise cost one more frame.
        // advance(0.6) runs 0.25, 0.25 and about 0.1.
        while (seconds > 1e-9) {
            double dt = std::min(seconds, 0.25);
            scheduler.update(static_cast<float>(dt));
            seconds -= dt;
        }
    }
    // Makes the token, the region and the log address known to the backend by a real request. It
    // also adds one overlay to ui.delays, which tests counting overlays must allow for.
    void login(const std::string& token = "tok-SECRET-42", nlohmann::json region = 3) {
        std::string logUrl = server.url("/log");
        server.on("RETRIEVE_TOKEN", [token, region, logUrl](const FakeGameServer::Request&) {
            return FakeGameServer::json({{"token", token}, {"region", region}, {"log_url", logUrl}});
        });
        Reply r;
        backend->request(mid::RETRIEVE_TOKEN, {}, r.callback());
        ASSERT_TRUE(pumpUntil([&] { return r.calls > 0; }));
    }
    bool logged(std::string_view text) const {
        for (auto& l : logLines) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }

    FakeGameServer server;
    EventDispatcher dispatcher;
    engine::Scheduler scheduler;
    RecordingUi ui;
    BackendHooks hooks;
    std::vector<std::string> logLines;
    std::vector<std::string> pings;
    std::vector<double> serverTimes;
    // Declared last so that it is destroyed before the dispatcher, scheduler and dialogs it was
    // built with.
    std::unique_ptr<Backend> backend;
};

}  // namespace ozu::test
