#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "devserver/dev_clock.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace httplib {
class Server;
}

namespace ozu::dev {

struct DevServerOptions {
    // The store; ":memory:" for one that goes with the server.
    std::filesystem::path db = ":memory:";
    // Start over: the store's file is removed first.
    bool reset = false;
    // The shipped data tables.
    std::filesystem::path tables;
    // Now; the system clock when none is given. Tests move their own.
    std::shared_ptr<DevClock> clock;
    // Where log lines go; standard output when empty.
    std::function<void(std::string_view)> log;
};

// The development server: the game server's web interface on 127.0.0.1, answering from the state
// it keeps in SQLite and the shipped tables, as a real server would.
class DevServer {
public:
    struct Reply {
        int status = 200;
        nlohmann::json body = nlohmann::json::object();
    };

    explicit DevServer(DevServerOptions options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds 127.0.0.1 (0: a free port) and serves on a thread of its own; the bound port.
    int listen(int port = 0);
    void stop();
    int port() const { return port_; }
    // The web interface's address.
    std::string url() const;

    // One request, as the HTTP front hands it over: the decoded payload.
    Reply handle(const nlohmann::json& payload);

    // For handlers: the services, inside the request's transaction.
    DevStore& store() { return *store_; }
    const DevTables& tables() const { return *tables_; }
    const DevRules& rules() const { return rules_; }
    DevClock& clock() const { return *clock_; }
    const DevRegistry& registry() const { return registry_; }
    void log(std::string_view line) const;

    // Sessions: one token per player, replaced at each login.
    std::string openSession(long long playerId);
    std::optional<long long> sessionPlayer(const std::string& token);

    // A player for an account on a region, made at the first login ("dev" is the seeded veteran).
    long long playerFor(const std::string& sid, long long region, bool& isNew);

    // Runs the message's handler for the call's player and gives its answer (refusals as the answer
    // the client would get); the login answer gathers its start-up data this way.
    nlohmann::json answerFor(int mid, DevCall& call);

    // Tests: runs fn under the request lock and a transaction (committed when fn returns).
    void inTransaction(const std::function<void()>& fn);
    // How many requests of a message reached the server.
    int received(int mid);
    // How many requests of any message reached the server.
    int receivedAll();

private:
    Reply serve(int mid, const nlohmann::json& params);
    static bool needsSession(int mid);

    DevServerOptions options_;
    std::unique_ptr<DevTables> tables_;
    DevRules rules_;
    std::shared_ptr<DevClock> clock_;
    std::unique_ptr<DevStore> store_;
    DevRegistry registry_;
    std::recursive_mutex mutex_;
    std::map<int, int> received_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
};

// Where the program keeps its store by default: <base>/devserver/dev.db, <base> being the
// client's data directory ($OZU_DATA_DIR, else $XDG_DATA_HOME/ozu, else ~/.local/share/ozu).
std::filesystem::path defaultStorePath();

}  // namespace ozu::dev
