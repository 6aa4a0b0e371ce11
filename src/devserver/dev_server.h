#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/dev_clock.h"
#include "devserver/dev_random.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rooms.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "devserver/update_routes.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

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
    // The length of every scavenging trip, for scripted runs; the location table's when unset.
    std::optional<long long> treasureTime = std::nullopt;
    // Seconds for one point of scavenging supply to come back.
    long long treasureSpPeriod = 1800;
    // Serve the developer commands' game-master operations: every answer names the address.
    bool gm = false;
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

    // Binds 127.0.0.1 (0: a free port) and serves on a thread of its own, the chat-room sockets
    // on a free port beside it; the bound web port.
    int listen(int port = 0);
    // Serves the update store under "/res/" from the next listen on.
    void setUpdateStore(UpdateStoreOptions options) { updates_ = std::move(options); }
    void stop();
    int port() const { return port_; }
    // The web interface's address.
    std::string url() const;
    // The chat-room sockets' port, 0 while the server does not listen.
    int roomPort() const { return rooms_ ? rooms_->port() : 0; }
    // Sends a message to the player's chat-room socket now; false when the player has none.
    bool push(long long playerId, int mid, const nlohmann::json& message);
    // The operator's player notice {player_id, notice_type, params}, pushed as the game's services
    // push one; false when the player has no socket. An unknown player or type is refused.
    bool pushPlayerNotice(const nlohmann::json& body);
    // Logged-in chat-room sockets of the player.
    int roomSockets(long long playerId) const { return rooms_ ? rooms_->socketsOf(playerId) : 0; }

    // Runs fn for a player outside any client request (the payment platform's notice, say), in a
    // transaction, and keeps the player's record; the pushes fn asked for go out after it.
    // Refusals reach the caller.
    void asPlayer(long long playerId, const std::function<void(DevCall&)>& fn);
    // A paid charge as the payment platform reports it: booked, and pushed to the player.
    void bookCharge(long long playerId, long long chargeId);
    // The operator's mail to a player (devserver/dev_mail.h): stored, flagged for the player's next
    // answer and announced to him when online; the new mail's id.
    long long postMail(long long playerId, const nlohmann::json& mail);
    // The operator opens higher level caps (hero level, hero colour): every player below them gets
    // them and, when online, the notice that they rose.
    void raiseLevelCaps(long long maxLev, long long maxColor);
    // The operator's broadcast line, pushed to every logged-in player as a game master's
    // broadcast; the number of players reached. An empty or overlong text is refused.
    // The operator's activities calendar: the activity's span, days and open flag for every
    // player (and the fan page's like count with it); refusals reach the caller.
    void scheduleActivity(long long activity, long long start, long long end, long long days,
                          long long isOpen, std::optional<long long> likes = std::nullopt);
    // A notice for the activities window's board; its id. Refusals reach the caller.
    long long postNotice(const std::string& title, const std::string& content,
                         const std::string& imageUrl = {}, const std::string& startDate = {});
    static constexpr std::size_t MAX_BROADCAST_BYTES = 512;
    int broadcast(const std::string& text);
    // The same as the operator posts it: `msg` alone; `type` 1 to 5 with its `params` (a
    // congratulation); or `mid` of a template announcement (rune, summon, evolve, dungeon) with its
    // `params`. Every text is at most MAX_BROADCAST_BYTES; anything else is refused.
    int broadcast(const nlohmann::json& body);
    // A game-master operation as the /gm address takes it (only with --gm): `mid` one of the
    // operations and `player_id` a player of the store; the reply as for any request.
    Reply gmOperation(const nlohmann::json& payload);
    // The /gm address on this server's port; empty before it listens.
    std::string gmUrl() const;
    // The game master's answer to a player's question, and its notice when he is online; an empty
    // or overlong text, or no such player, is refused.
    void answerQuestion(long long playerId, const std::string& msg);

    // One request, as the HTTP front hands it over: the decoded payload.
    Reply handle(const nlohmann::json& payload);

    // For handlers: the services, inside the request's transaction.
    DevStore& store() { return *store_; }
    const DevTables& tables() const { return *tables_; }
    const DevRules& rules() const { return rules_; }
    DevClock& clock() const { return *clock_; }
    // The draws of chance (the golden hand's spread and crit), seeded at start.
    DevRandom& random() const { return *random_; }
    // Tests: draws from this source from the next request on.
    void setRandom(std::shared_ptr<DevRandom> random);
    const DevRegistry& registry() const { return registry_; }
    const DevServerOptions& options() const { return options_; }
    void log(std::string_view line) const;

    // Sessions: one token per player, replaced at each login.
    std::string openSession(long long playerId);
    std::optional<long long> sessionPlayer(const std::string& token);

    // A player for an account on a region, made at the first login ("dev" and "dev2" are the
    // seeded veterans).
    long long playerFor(const std::string& sid, long long region, bool& isNew);
    static bool isVeteran(const std::string& sid) { return sid == "dev" || sid == "dev2"; }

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
    // `asPlayer`: the player a game-master operation names, in place of a session.
    Reply serve(int mid, const nlohmann::json& params, std::optional<long long> asPlayer = std::nullopt);
    void deliver(const DevCall& call);
    // The chat-room sockets' login and messages, each under the request lock.
    std::optional<RoomEntry> enterRoom(const std::string& token, const nlohmann::json& room);
    void onRoomMessage(const RoomEntry& entry, int mid, const nlohmann::json& record);
    // An operator's request: the listed whole-number fields of its payload handed to fn; 400 for
    // a missing field or a refusal.
    void operatorCall(const httplib::Request& req, httplib::Response& res,
                      std::initializer_list<const char*> keys,
                      const std::function<void(const std::vector<long long>&)>& fn);
    static bool needsSession(int mid);

    DevServerOptions options_;
    std::unique_ptr<DevTables> tables_;
    DevRules rules_;
    std::shared_ptr<DevClock> clock_;
    std::shared_ptr<DevRandom> random_;
    std::unique_ptr<DevStore> store_;
    DevRegistry registry_;
    std::recursive_mutex mutex_;
    std::map<int, int> received_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<DevRooms> rooms_;
    std::thread thread_;
    int port_ = 0;
    UpdateStoreOptions updates_;
};

// Where the program keeps its store by default: <base>/devserver/dev.db, <base> being the
// client's data directory ($OZU_DATA_DIR, else $XDG_DATA_HOME/ozu, else ~/.local/share/ozu).
std::filesystem::path defaultStorePath();

}  // namespace ozu::dev
