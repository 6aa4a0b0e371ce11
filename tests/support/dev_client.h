#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/core/event_dispatcher.h"
#include "app/core/server_time.h"
#include "app/model/model_manager.h"
#include "app/net/backend.h"
#include "app/net/backend_ui.h"
#include "app/tables/app_tables.h"
#include "devserver/dev_server.h"
#include "engine/base/clock.h"
#include "engine/scene/scheduler.h"

namespace ozu {
class Database;
}

namespace ozu::test {

// The client's dialogs as calls, for tests that look at what the connection showed.
class RecordedUi : public BackendUi {
public:
    void addLoading(double) override { ++loading; }
    void removeLoading() override { --loading; }
    void resetLoading() override { loading = 0; }
    void showToast(const std::string& message) override { toasts.push_back(message); }
    void showAlert(AlertType, const std::vector<std::string>& lines, std::function<void()> onYes,
                   std::function<void()>) override {
        alerts.push_back(lines.empty() ? std::string() : lines.front());
        lastYes = std::move(onYes);
    }
    bool isAlertOpen() const override { return false; }

    int loading = 0;
    std::vector<std::string> toasts;
    std::vector<std::string> alerts;
    std::function<void()> lastYes;
};

// The shipped data tables the models read, loaded once per test program.
const AppTables& shippedAppTables();
std::filesystem::path shippedTableDir();

// A development server on 127.0.0.1 with a store in a temporary folder and a clock moved by hand.
class DevServerHost {
public:
    explicit DevServerHost(long long startTime = 1767225600);  // 2026-01-01 08:00 at UTC+8
    // A server reading its tables from another folder.
    DevServerHost(long long startTime, std::filesystem::path tables, bool gm = false);
    ~DevServerHost();

    dev::DevServer& server() { return *server_; }
    dev::ManualDevClock& clock() { return *clock_; }
    std::string url() const { return server_->url(); }
    // Stops the server and starts a new one on the same store, as a restart of the program.
    void restart();
    // The same, on a copy of a store saved earlier (`VACUUM INTO`).
    void restartFrom(const std::filesystem::path& saved);
    const std::filesystem::path& dir() const { return dir_; }
    // The id of the account's player on the region, or without one of its only player; 0 when it
    // has none (or, without a region, several). Tests read ids here or from the login answer: the
    // server numbers players by region.
    long long playerId(const std::string& sid, std::optional<long long> region = std::nullopt);
    // Makes "dev" and then "dev2" on the region a login picks (the highest), so both stand in one
    // guild; the region, or 0 when the server refused either.
    long long makeVeterans();
    std::vector<std::string> logLines;
    // The server's log lines holding the text so far, safe while its threads still log.
    std::size_t logCount(std::string_view part) const;

private:
    void start();

    std::filesystem::path dir_;
    std::filesystem::path tables_;
    std::shared_ptr<dev::ManualDevClock> clock_;
    // The game-master address of the developer commands (--gm).
    bool gm_ = false;
    std::unique_ptr<dev::DevServer> server_;
    mutable std::mutex logMutex_;
};

// The services the models run on, talking to a server at a web address: the dispatcher, the
// connection (its scheduler driven by hand), the server clock and the model registry with every
// registered model class.
class ClientServices {
public:
    // `db` holds the local records (saved teams and the like) when a test needs them; `tables`
    // stands in for the shipped tables.
    explicit ClientServices(const std::string& url, Database* db = nullptr,
                            const AppTables* tables = nullptr);
    ~ClientServices();

    // Frames without time until `done` holds. The real-time bound only stops a hang: a judged
    // fight of a debug build on a loaded machine can take seconds.
    bool pumpUntil(const std::function<bool()>& done, int ms = 30000);
    // Logs in through the connection as the account on region 1; the token answer, or null.
    nlohmann::json login(const std::string& sid, long long region = 1);

    EventDispatcher dispatcher;
    engine::Scheduler scheduler;
    engine::ManualClock clock;
    RecordedUi ui;
    std::unique_ptr<Backend> backend;
    std::unique_ptr<ServerTime> serverTime;
    std::unique_ptr<ModelManager> models;
    // The class name of the running scene the models see.
    std::string runningScene;
};

}  // namespace ozu::test
