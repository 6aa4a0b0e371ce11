/*
 * Runs the local game server: it opens the store, gathers message handlers in a registry and
 * answers the game's requests over HTTP. A game request goes from the /api route through
 * decodePayload and handle to serve, which loads the player, runs the handler in a transaction,
 * adds the changed amounts to the answer and then delivers the pushes left on the DevCall.
 * Operator routes change the same store through asPlayer or small transactions of their own. The
 * chat rooms call back into enterRoom and onRoomMessage. listen starts both fronts, and stop ends
 * the web server before the rooms.
 */
#include "devserver/dev_server.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

#include <sys/socket.h>

#include <httplib.h>

#include "app/core/enums/notice_type.h"
#include "app/net/message_ids.h"
#include "devserver/dev_activities.h"
#include "devserver/dev_board.h"
#include "devserver/dev_calendar.h"
#include "devserver/dev_call.h"
#include "devserver/dev_charges.h"
#include "devserver/dev_chat.h"
#include "devserver/dev_mail.h"
#include "devserver/dev_text.h"
#include "devserver/request_payload.h"

namespace ozu::dev {

namespace {

// The amounts the economy block reports when a request changed them.
constexpr const char* ECONOMY_KEYS[] = {
    "exp",
    "charge",
    "mana",
    "crystal",
    "food",
    "wood",
    "vip",
    "arena_coin",
    "march_coin",
    "top_coin",
    "world_boss_coin",
    "guild_coin",
    "team_dungeon_coin",
    "region_coin",
    "energy",
    "honor_coin",
    "king_coin",
    "lucky_coin",
    "paradise_coin",
    "spirit_stone",
    "skill_point",
    "magic_dust",
    "magic_liquid",
    "magic_energy",
    "friendship_coin",
    "friend_medal",
    "lvbu_coin",
    "magic_exp",
    "degree_cer",
    "graduate_cer",
    "patent_cer",
    "conquer_lev",
    "conquer_region",
    "invitation",
    "social",
    "lev",
    "glory",
    "point",
};

// A key the player does not have is left out rather than written as 0, so serve can tell an amount
// that first appears during a request from one that was there before.
nlohmann::json economyOf(const DevPlayer& player) {
    nlohmann::json out = nlohmann::json::object();
    for (const char* key : ECONOMY_KEYS) {
        if (player.has(key)) out[key] = player.at(key);
    }
    return out;
}

std::string messageName(int mid) {
    for (const auto& n : mid::ALL) {
        if (n.id == mid) return std::string(n.name);
    }
    return "unnamed";
}

// Gives nothing alike for a body that is no object, an absent key, a value wholeNumber does not
// take and a number outside range::ID, so callers have one case to refuse. The contains test has
// to come first: indexing a const json object by an absent key is undefined.
std::optional<long long> wholeField(const nlohmann::json& body, const char* key) {
    if (!body.is_object() || !body.contains(key)) return std::nullopt;
    std::optional<long long> n = wholeNumber(body[key]);
    return n && range::ID.holds(*n) ? n : std::nullopt;
}

// 32 hex digits of 4 random bits each make 128 bits. Each digit is drawn from the random device
// itself, so there is no seed from which later tokens would follow.
std::string newToken() {
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string token;
    for (int i = 0; i < 32; ++i) token += "0123456789abcdef"[nibble(device)];
    return token;
}

// The update scene's version request.
constexpr int VERSION_CHECK_MID = 2;
// Enough workers for every client to keep its connection open: a worker serves one connection
// for as long as it stays open, and a connection beyond the workers waits for one to close.
constexpr std::size_t WORKERS = 64;
// A connection stays open this long between requests, for this many requests.
constexpr time_t KEEP_ALIVE_SECONDS = 5;
constexpr std::size_t KEEP_ALIVE_REQUESTS = 100000;
// Connections waiting to be taken; the library's own 5 resets a burst of new clients.
constexpr int LISTEN_BACKLOG = 512;
// A body over the limit is still read up to this many bytes, so its refusal arrives cleanly.
constexpr std::size_t DRAIN_BYTES = 8 * MAX_REQUEST_BYTES;

// Has to run before the server binds, because the socket options are applied when the listening
// socket is made. The shared pointer carries that socket back to listen, which raises its backlog.
void configure(httplib::Server& http, std::shared_ptr<int> listenSocket) {
    http.new_task_queue = [] { return new httplib::ThreadPool(WORKERS); };
    // Without it each answer's second write waits for the client's delayed acknowledgement.
    http.set_tcp_nodelay(true);
    http.set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    http.set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    // The library's limit sits at the drain size, not at MAX_REQUEST_BYTES, so a body between the
    // two still reaches the /api handler and gets the game's own refusal instead of the library's.
    http.set_payload_max_length(DRAIN_BYTES);
    http.set_socket_options([listenSocket](socket_t socket) {
        httplib::default_socket_options(socket);
        *listenSocket = socket;
    });
}

// IF NOT EXISTS lets this run at each start on a store that already has players. An account has
// one player in each region, and the UNIQUE player_id in sessions allows a player one token at a
// time.
const char* CORE_SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS regions(region_id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts(sid TEXT NOT NULL, region INTEGER NOT NULL,
    player_id INTEGER NOT NULL UNIQUE, PRIMARY KEY(sid, region));
CREATE TABLE IF NOT EXISTS players(player_id INTEGER PRIMARY KEY, record TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(token TEXT PRIMARY KEY, player_id INTEGER NOT NULL UNIQUE,
    created INTEGER NOT NULL);
)sql";

}  // namespace

// The first variable that is set and not empty wins. OZU_DATA_DIR is taken as the data folder
// itself, so /x gives /x/devserver/dev.db, while XDG_DATA_HOME=/x gives /x/ozu/devserver/dev.db.
// With none of the three the store lands under the working directory.
std::filesystem::path defaultStorePath() {
    std::filesystem::path base;
    if (const char* data = std::getenv("OZU_DATA_DIR"); data && *data)
        base = data;
    else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = std::filesystem::path(xdg) / "ozu";
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share" / "ozu";
    else
        base = ".";
    return base / "devserver" / "dev.db";
}

// Members are initialised in the order the class declares them, whatever the order here: options_
// has to come before tables_ and clock_, and tables_ before rules_, which keeps a reference to it.
DevServer::DevServer(DevServerOptions options)
    : options_(std::move(options)),
      tables_(std::make_unique<DevTables>(options_.tables)),
      rules_(*tables_),
      clock_(options_.clock ? options_.clock : std::make_shared<SystemDevClock>()),
      random_(std::make_shared<SeededDevRandom>()) {
    // The side files go with the database, since SQLite would take a journal or log left from the
    // old store as belonging to the new one. remove does nothing for a file that is not there, and
    // an in-memory store has no files.
    if (options_.reset && options_.db != ":memory:") {
        std::filesystem::remove(options_.db);
        for (const char* side : {"-journal", "-wal", "-shm"})
            std::filesystem::remove(options_.db.string() + side);
    }
    store_ = std::make_unique<DevStore>(options_.db);
    // Registration has to be finished before the schema loop below, which runs just the schemas
    // the registry holds by then.
    registerAccountHandlers(registry_);
    registerPlayerHandlers(registry_);
    registerPushHandlers(registry_);
    registerEconomyHandlers(registry_);
    registerFightResultHandlers(registry_);
    registerPlatformHandlers(registry_);
    registerItemHandlers(registry_);
    registerMissionHandlers(registry_);
    registerSignHandlers(registry_);
    registerChargeHandlers(registry_);
    registerRoomHandlers(registry_);
    registerGmHandlers(registry_);
    if (options_.gm) registerGmOperationHandlers(registry_);
    registerCampaignFightHandlers(registry_);
    registerCampaignHandlers(registry_);
    registerNameHandlers(registry_);
    registerHeroHandlers(registry_);
    registerTeamHandlers(registry_);
    registerSummonHandlers(registry_);
    registerRecordHandlers(registry_);
    registerClickHandlers(registry_);
    registerAvatarHandlers(registry_);
    registerRedeemHandlers(registry_);
    registerCommentHandlers(registry_);
    registerStoryHandlers(registry_);
    registerGuildHireHandlers(registry_);
    registerGuildHandlers(registry_);
    registerGuildCampaignHandlers(registry_);
    registerMailHandlers(registry_);
    registerInviteHandlers(registry_);
    registerFriendHandlers(registry_);
    registerClassHandlers(registry_);
    registerAchievementHandlers(registry_);
    registerZombieHandlers(registry_);
    registerGoldenHandHandlers(registry_);
    registerBuildingHandlers(registry_);
    registerShopHandlers(registry_);
    registerSkillHandlers(registry_);
    registerFumoHandlers(registry_);
    registerIsolateHandlers(registry_);
    registerOnlineGiftHandlers(registry_);
    registerPetHandlers(registry_);
    registerRecycleHandlers(registry_);
    registerTreasureHandlers(registry_);
    registerMarchHandlers(registry_);
    registerActivityHandlers(registry_);
    registerPaidActivityHandlers(registry_);
    registerRedPacketHandlers(registry_);
    registerBoardHandlers(registry_);
    registerLuckyHandlers(registry_);
    registerHintGuideHandlers(registry_);
    registerPlayerCardHandlers(registry_);
    registerNewYearHandlers(registry_);
    registerFestivalHandlers(registry_);
    registerSingleDayHandlers(registry_);
    registerJigsawHandlers(registry_);
    registerKiteHandlers(registry_);
    registerSakuraHandlers(registry_);
    registerLvbuHandlers(registry_);
    registerDragonBoatHandlers(registry_);
    registerNianBossHandlers(registry_);
    registerArenaReportHandlers(registry_);
    registerArenaHandlers(registry_);
    registerPeakHandlers(registry_);
    registerRankHandlers(registry_);

    // One transaction for all tables, the core ones first so that a handler's schema can refer to
    // them. If a statement throws, the commit is not reached and the constructor fails.
    DevTransaction tx(*store_);
    store_->exec(CORE_SCHEMA);
    for (const std::string& sql : registry_.schemas()) store_->exec(sql);
    tx.commit();
}

DevServer::~DevServer() {
    stop();
}

void DevServer::log(std::string_view line) const {
    if (options_.log)
        options_.log(line);
    else
        std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
}

// Starts both fronts and returns the web port; port 0 lets the system choose one. The routes are
// added before the bind, the accept loop then starts in its own thread, and the rooms come last. A
// server that is already listening is stopped first. Throws when the port cannot be bound.
int DevServer::listen(int port) {
    stop();
    http_ = std::make_unique<httplib::Server>();
    auto listenSocket = std::make_shared<int>(-1);
    configure(*http_, listenSocket);
    if (!updates_.store.empty())
        addUpdateRoutes(*http_, updates_, [this](std::string_view line) { log(line); });
    // The address is given as a callback because port_ is known only after the bind further down.
    addCenterRoute(
        *http_, [this] { return "http://127.0.0.1:" + std::to_string(port_); },
        [this](std::string_view line) { log(line); });
    // The body is read here, not by the library, whose own limit on form bodies is 8 KB.
    http_->Post(R"(/api(/.*)?)", [this](const httplib::Request& req, httplib::Response& res,
                                        const httplib::ContentReader& reader) {
        // With a content reader the library leaves req.body empty, so the body is gathered into a
        // request of its own. It is decoded only when all of it came within the limit.
        httplib::Request full;
        const BodyRead read = readBody(req, reader, MAX_REQUEST_BYTES, DRAIN_BYTES, full);
        DecodedPayload decoded;
        if (read == BodyRead::COMPLETE)
            decoded = decodePayload(full);
        else
            decoded.tooLarge = true;
        Reply reply;
        if (decoded.tooLarge) {
            log("devserver: a request of more than " + std::to_string(MAX_REQUEST_BYTES) + " bytes refused");
            reply.body = {
                {"error_code", code::BAD_REQUEST}, {"error_msg", ""}, {"server_time", clock_->now()}};
            // What was not read of the body would be taken for the next request.
            if (read == BodyRead::CUT) res.set_header("Connection", "close");
        } else if (decoded.badText) {
            reply.body = {
                {"error_code", code::TEXT_INVALID}, {"error_msg", ""}, {"server_time", clock_->now()}};
        } else if (!decoded.payload.is_object()) {
            reply.status = 400;
            reply.body = {{"error_code", code::BAD_REQUEST},
                          {"error_msg", tables_->messageText(code::BAD_REQUEST)}};
        } else {
            reply = handle(decoded.payload);
        }
        if (options_.gm && reply.body.is_object()) reply.body["gm_url"] = gmUrl();
        res.status = reply.status;
        res.set_content(reply.body.dump(), "application/json");
    });
    // The developer commands' game-master operations, only with --gm and from this machine: they
    // name their player and carry no session.
    http_->Post("/gm", [this](const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        if (!options_.gm || (req.remote_addr != "127.0.0.1" && req.remote_addr != "::1")) {
            reply.status = 404;
            reply.body = nlohmann::json::object();
        } else {
            const nlohmann::json payload = decodePayload(req).payload;
            reply = gmOperation(payload);
        }
        res.status = reply.status;
        res.set_content(reply.body.dump(), "application/json");
    });
    // The client's error-log uploads: accepted and dropped.
    http_->Post("/log", [this](const httplib::Request& req, httplib::Response& res) {
        log("devserver: log upload of " + std::to_string(req.body.size()) + " bytes");
        res.status = 200;
        res.set_content("{}", "application/json");
    });
    // The operator's tools beside the game: the payment platform's notice of a paid charge, and
    // higher level caps. Only this machine reaches them, as it does the login.
    http_->Post("/charge", [this](const httplib::Request& req, httplib::Response& res) {
        operatorCall(req, res, {"player_id", "charge_id"},
                     [this](const std::vector<long long>& v) { bookCharge(v[0], v[1]); });
    });
    http_->Post("/broadcast", [this](const httplib::Request& req, httplib::Response& res) {
        const nlohmann::json body = decodePayload(req).payload;
        try {
            const int reached = broadcast(body);
            res.status = 200;
            res.set_content(nlohmann::json{{"reached", reached}}.dump(), "application/json");
        } catch (const DevRefusal& refusal) {
            res.status = 400;
            res.set_content(nlohmann::json{{"error_code", refusal.code}}.dump(), "application/json");
        }
    });
    // The game master answers a player's question: a line of his conversation, and the notice.
    http_->Post("/gm_answer", [this](const httplib::Request& req, httplib::Response& res) {
        const nlohmann::json body = decodePayload(req).payload;
        const std::optional<long long> player = wholeField(body, "player_id");
        // value() throws on a body that is no object, so that is tested first. A missing msg
        // becomes null and is refused below as no string.
        const nlohmann::json msg = body.is_object() ? body.value("msg", nlohmann::json()) : nlohmann::json();
        try {
            if (!player || !msg.is_string()) throw DevRefusal(code::BAD_REQUEST);
            answerQuestion(*player, msg.get<std::string>());
            res.status = 200;
            res.set_content(nlohmann::json{{"player_id", *player}}.dump(), "application/json");
        } catch (const DevRefusal& refusal) {
            res.status = 400;
            res.set_content(nlohmann::json{{"error_code", refusal.code}}.dump(), "application/json");
        }
    });
    // An operator's mail to one player.
    http_->Post("/mail", [this](const httplib::Request& req, httplib::Response& res) {
        const nlohmann::json body = decodePayload(req).payload;
        const std::optional<long long> player = wholeField(body, "player_id");
        try {
            if (!player || !body.contains("mail")) throw DevRefusal(code::BAD_REQUEST);
            const long long id = postMail(*player, body["mail"]);
            res.status = 200;
            res.set_content(nlohmann::json{{"player_id", *player}, {"mail_id", id}}.dump(),
                            "application/json");
        } catch (const DevRefusal& refusal) {
            res.status = 400;
            res.set_content(nlohmann::json{{"error_code", refusal.code}}.dump(), "application/json");
        }
    });
    // The activities calendar for every player, and the fan page's like count.
    http_->Post("/activity", [this](const httplib::Request& req, httplib::Response& res) {
        operatorCall(req, res, {"table_id", "start_time", "end_time", "days", "is_open"},
                     [this, &req](const std::vector<long long>& v) {
                         // operatorCall hands over only the required numbers, so the body is
                         // decoded again for the optional count. Capturing req by reference works
                         // because operatorCall runs this function before it returns.
                         const nlohmann::json body = decodePayload(req).payload;
                         const std::optional<long long> likes =
                             body.is_object() && body.contains("fb_like_num")
                                 ? wholeField(body, "fb_like_num")
                                 : std::nullopt;
                         // An absent count leaves the stored one alone; one that is there but
                         // malformed refuses the call before anything is scheduled.
                         if (body.is_object() && body.contains("fb_like_num") && !likes)
                             throw DevRefusal(code::BAD_REQUEST);
                         scheduleActivity(v[0], v[1], v[2], v[3], v[4], likes);
                     });
    });
    // A notice for the board of the activities window.
    http_->Post("/notice", [this](const httplib::Request& req, httplib::Response& res) {
        const nlohmann::json body = decodePayload(req).payload;
        // Tells two cases apart: an absent field counts as an empty text, which passes, while a
        // field of another type gives nothing and refuses the notice. A body with only a title
        // therefore passes with three empty texts.
        auto text = [&](const char* key) -> std::optional<std::string> {
            if (!body.is_object() || !body.contains(key)) return std::string();
            return body[key].is_string() ? std::optional(body[key].get<std::string>()) : std::nullopt;
        };
        try {
            const auto title = text("title"), content = text("content"), image = text("img_url"),
                       date = text("start_date");
            if (!title || !content || !image || !date) throw DevRefusal(code::BAD_REQUEST);
            const long long id = postNotice(*title, *content, *image, *date);
            res.status = 200;
            res.set_content(nlohmann::json{{"notice_id", id}}.dump(), "application/json");
        } catch (const DevRefusal& refusal) {
            res.status = 400;
            res.set_content(nlohmann::json{{"error_code", refusal.code}}.dump(), "application/json");
        }
    });
    // A player notice as the game's services send one (a festival's change, say).
    http_->Post("/player_notice", [this](const httplib::Request& req, httplib::Response& res) {
        const nlohmann::json body = decodePayload(req).payload;
        try {
            const bool pushed = pushPlayerNotice(body);
            res.status = 200;
            res.set_content(nlohmann::json{{"player_id", body["player_id"]}, {"pushed", pushed}}.dump(),
                            "application/json");
        } catch (const DevRefusal& refusal) {
            res.status = 400;
            res.set_content(nlohmann::json{{"error_code", refusal.code}}.dump(), "application/json");
        }
    });
    http_->Post("/level_caps", [this](const httplib::Request& req, httplib::Response& res) {
        operatorCall(req, res, {"max_lev", "max_color"},
                     [this](const std::vector<long long>& v) { raiseLevelCaps(v[0], v[1]); });
    });
    // The desktop login is a bare account id, so nothing but this machine may reach it.
    port_ = port == 0 ? http_->bind_to_any_port("127.0.0.1")
                      : (http_->bind_to_port("127.0.0.1", port) ? port : -1);
    // Either kind of bind leaves -1 here when it fails. http_ is dropped before the throw, so a
    // later stop finds no server to end.
    if (port_ <= 0) {
        http_.reset();
        throw std::runtime_error("devserver: cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    // Listening again on the bound socket only raises its backlog.
    if (*listenSocket >= 0) ::listen(*listenSocket, LISTEN_BACKLOG);
    // listen_after_bind blocks until the server is stopped, hence the thread. The loop then waits
    // until the server is up, so that a caller can connect, or stop it again, as soon as listen
    // returns.
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running()) std::this_thread::yield();
    // The rooms ask back through these functions who may enter and what a message does. enterRoom
    // and onRoomMessage take the server's lock themselves, since they are not called from within a
    // request.
    rooms_ = std::make_unique<DevRooms>(
        [this](const std::string& token, const nlohmann::json& room) { return enterRoom(token, room); },
        [this](const RoomEntry& entry, int mid, const nlohmann::json& record) {
            onRoomMessage(entry, mid, record);
        },
        [this](const std::string& line) { log(line); });
    rooms_->listen();
    return port_;
}

// Can be called again, or before listen: each front is skipped when it is not there. The thread is
// joined before http_ is reset, because it runs inside that object.
void DevServer::stop() {
    // The web front first: its requests push to the rooms until its last one is answered.
    if (http_) {
        http_->stop();
        if (thread_.joinable()) thread_.join();
        http_.reset();
    }
    if (rooms_) rooms_->stop();
    rooms_.reset();
}

std::string DevServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/api";
}

// Takes a decoded game request. The lock is held until the answer is complete, so requests that
// come this way run one after another.
DevServer::Reply DevServer::handle(const nlohmann::json& payload) {
    std::lock_guard lock(mutex_);
    int mid = 0;
    if (payload.is_object() && payload.contains("mid")) {
        // An id past 32 bits is no message at all, not the one its low bits name.
        const std::optional<long long> sent = wholeNumber(payload["mid"]);
        // 4294967298 cut to 32 bits would be 2, the version request. Such ids are counted under 0
        // and do not reach the cast below.
        if (!sent || !range::ID.holds(*sent)) {
            ++received_[0];
            Reply reply;
            reply.body = {
                {"error_code", code::BAD_REQUEST}, {"error_msg", ""}, {"server_time", clock_->now()}};
            return reply;
        }
        mid = static_cast<int>(*sent);
    }
    ++received_[mid];
    // The version request comes before any login and is answered by the update store.
    if (mid == VERSION_CHECK_MID) {
        Reply reply;
        reply.body = versionAnswer(updates_);
        return reply;
    }
    return serve(mid, payload);
}

// For the ids listed, serve runs the handler without a player and adds no economy block. Any other
// id falls to the default, so a new message needs a session unless it is added here.
bool DevServer::needsSession(int mid) {
    switch (mid) {
        case mid::RETRIEVE_TOKEN:
        case mid::LOAD_USER_REGIONS:
        case mid::LOAD_ANNOUNCE:
        case mid::LOAD_REGIONS:
            return false;
        default:
            return true;
    }
}

// Runs a game-master message for the player the payload names, in place of a token's player.
// isGMOperation keeps ordinary messages from being run this way. The order of the tests matters:
// mid is dereferenced only once it is known to hold a value.
DevServer::Reply DevServer::gmOperation(const nlohmann::json& payload) {
    Reply reply;
    const std::optional<long long> mid = wholeField(payload, "mid");
    const std::optional<long long> player = wholeField(payload, "player_id");
    if (!options_.gm || !mid || !isGMOperation(static_cast<int>(*mid)) || !player) {
        reply.body = {{"error_code", code::BAD_REQUEST}, {"error_msg", ""}};
        return reply;
    }
    ++received_[static_cast<int>(*mid)];
    return serve(static_cast<int>(*mid), payload, *player);
}

// Cuts the last /api off url() and puts /gm in its place.
std::string DevServer::gmUrl() const {
    const std::string api = url();
    const std::size_t at = api.rfind("/api");
    return api.empty() || at == std::string::npos ? std::string() : api.substr(0, at) + "/gm";
}

// Runs one message from player to answer. The order is fixed: load the player, bring the counters
// up to date, take the snapshots, run the day's turns and the handler, settle the level, compare
// with the snapshots, save, commit, push. asPlayer, when given, stands in for the session's
// player.
DevServer::Reply DevServer::serve(int mid, const nlohmann::json& params, std::optional<long long> asPlayer) {
    long long now = clock_->now();
    Reply reply;
    const DevHandler* handler = registry_.find(mid);
    if (!handler) {
        // Refused, not answered empty: the client would take an empty answer as done. The text stays
        // empty, so the client shows the code's toast rather than its restart alert.
        log("devserver: no handler yet for message " + std::to_string(mid) + " (" + messageName(mid) + ")");
        reply.body = {{"error_code", code::NOT_BUILT_YET}, {"error_msg", ""}, {"server_time", now}};
        return reply;
    }
    DevCall call(*this, mid, params, now);
    try {
        DevTransaction tx(*store_);
        bool dayTurned = false;
        bool tracked = needsSession(mid);
        nlohmann::json before;
        std::vector<long long> openBefore;
        if (tracked) {
            const nlohmann::json& token = params.contains("token") ? params["token"] : nlohmann::json();
            std::optional<long long> id = asPlayer            ? asPlayer
                                          : token.is_string() ? sessionPlayer(token.get<std::string>())
                                                              : std::nullopt;
            std::optional<DevPlayer> player = id ? DevPlayer::load(*store_, *id) : std::nullopt;
            if (!player) throw DevRefusal(code::SESSION_EXPIRED, tables_->messageText(code::SESSION_EXPIRED));
            // Comes before the snapshots, so energy that merely grew with time is not reported as
            // a change made by this request, and the handler works with the current amount.
            dayTurned = rules_.bringUpToDate(*player, now);
            before = economyOf(*player);
            openBefore = rules_.openFunctions(*player);
            call.setPlayer(std::move(*player));
            // These run after the snapshot, so what a new day grants shows up in the economy
            // block.
            if (dayTurned)
                for (const DevDayTurn& turn : registry_.dayTurns()) turn(call);
        }
        reply.body = (*handler)(call);
        if (!reply.body.is_object()) reply.body = nlohmann::json::object();
        if (tracked) {
            DevPlayer& player = call.player();
            // Whatever granted the experience, the level follows it here.
            const bool rose = rules_.raiseLevel(player, now);
            // Run after the level has risen and before the economy is compared, so they see the
            // new level, and what they change is reported and saved.
            for (const DevAfterRequest& after : registry_.afterRequests()) after(call);
            // With energy 50 and mana 900 before and energy 44 after, the block is {"energy": 44}:
            // the new amount, not the difference, and nothing for mana.
            nlohmann::json after = economyOf(player);
            nlohmann::json economy = nlohmann::json::object();
            for (const auto& [key, value] : after.items()) {
                // A level's energy is told even when the same request spent as much: the client's
                // level-up shows the energy it now holds.
                if (!before.contains(key) || before[key] != value || (rose && key == "energy"))
                    economy[key] = value;
            }
            // The counters are read after the handler, so if it raised one from the reset's 0 to
            // 1, the client is told 1.
            if (dayTurned) {
                economy["daily_updates"] = 1;
                economy["updates"] = {{"buy_mana_times", player.get("buy_mana_times")},
                                      {"buy_energy_times", player.get("buy_energy_times")},
                                      {"buy_skill_times", player.get("buy_skill_times")}};
            }
            player.save(*store_);
            if (!economy.empty()) reply.body["economy_"] = std::move(economy);
            if (!call.missionBlock().empty()) reply.body["mission_"] = call.missionBlock();
            for (const auto& [key, value] : call.sideBlocks().items()) reply.body[key] = value;
            // The functions this request opened (a level, a stage or a VIP level reached).
            nlohmann::json opened = nlohmann::json::array();
            // Compared with the list taken before the handler ran, so a function that was already
            // open is not announced again.
            for (long long id : rules_.openFunctions(player))
                if (std::find(openBefore.begin(), openBefore.end(), id) == openBefore.end())
                    opened.push_back(id);
            if (!opened.empty()) reply.body["new_funcs_"] = std::move(opened);
        }
        // Pushes go out only once the commit is through: a handler that throws leaves by a catch
        // below, and nobody is told of changes that were not stored.
        tx.commit();
        deliver(call);
    } catch (const DevRefusal& refusal) {
        reply.status = refusal.status;
        // A refused login (another status) carries its text alone: the client shows it and exits.
        if (refusal.status == 200)
            reply.body = refusal.body();
        else
            reply.body = {{"error_msg", refusal.message}};
    } catch (const std::exception& e) {
        log("devserver: message " + std::to_string(mid) + " failed: " + e.what());
        reply.status = 500;
        reply.body = {{"error_code", code::UNKNOWN}, {"error_msg", ""}};
    }
    // Set last, so the answers from the catch blocks carry it too. It is the time the request
    // began, the same one the DevCall was given.
    reply.body["server_time"] = now;
    return reply;
}

// Lets a handler build its answer out of others: it runs the start-up handler of another message
// inside the caller's request, at the same time and with no fields. An id without such a handler
// gives an empty object, and a refusal becomes that part's body instead of ending the outer
// request. Nothing is saved or committed here.
nlohmann::json DevServer::answerFor(int mid, DevCall& call) {
    const DevHandler* handler = registry_.findStartUp(mid);
    if (!handler) return nlohmann::json::object();
    static const nlohmann::json noFields = nlohmann::json::object();
    DevCall sub(*this, mid, noFields, call.now());
    if (call.hasPlayer()) sub.setPlayer(call.player());
    try {
        return (*handler)(sub);
    } catch (const DevRefusal& refusal) {
        return refusal.body();
    }
}

// The common frame of operator routes whose fields are whole numbers. The values reach fn in the
// order of keys, so v[0] is the first key, and the answer repeats them. The first field that is
// missing or malformed ends the call with 400 before fn has run; a DevRefusal from fn becomes 400
// with its code.
void DevServer::operatorCall(const httplib::Request& req, httplib::Response& res,
                             std::initializer_list<const char*> keys,
                             const std::function<void(const std::vector<long long>&)>& fn) {
    nlohmann::json body = decodePayload(req).payload;
    std::vector<long long> values;
    nlohmann::json answer = nlohmann::json::object();
    for (const char* key : keys) {
        auto v = wholeField(body, key);
        if (!v) {
            res.status = 400;
            res.set_content(nlohmann::json{{"error_code", code::BAD_REQUEST}}.dump(), "application/json");
            return;
        }
        values.push_back(*v);
        answer[key] = *v;
    }
    try {
        fn(values);
        res.status = 200;
    } catch (const DevRefusal& refusal) {
        res.status = 400;
        answer = {{"error_code", refusal.code}};
    }
    res.set_content(answer.dump(), "application/json");
}

// The calendar entry and the like count share one transaction, so when either throws, neither is
// committed.
void DevServer::scheduleActivity(long long activity, long long start, long long end, long long days,
                                 long long isOpen, std::optional<long long> likes) {
    std::lock_guard lock(mutex_);
    DevTransaction tx(*store_);
    // The namespace is needed: inside this method the bare name would find the method itself.
    ozu::dev::scheduleActivity(*store_, *tables_, activity, start, end, days, isOpen);
    if (likes) setLikeCount(*store_, *likes);
    tx.commit();
}

long long DevServer::postNotice(const std::string& title, const std::string& content,
                                const std::string& imageUrl, const std::string& startDate) {
    std::lock_guard lock(mutex_);
    DevTransaction tx(*store_);
    const long long id = ozu::dev::postNotice(*store_, title, content, imageUrl, startDate);
    tx.commit();
    return id;
}

// A cap of 70 needs a total_exp for level 69, the experience to leave it; a cap of 1 needs no row.
// raiseLevel takes a max_lev above 0 in place of MAX_TEAM_LEV, so players who already have the
// experience rise on their next request.
void DevServer::raiseLevelCaps(long long maxLev, long long maxColor) {
    // A cap the level table cannot reach would strand the players below it.
    if (maxLev < 1 || maxColor < 1 || (maxLev > 1 && !rules_.totalExp(maxLev - 1)))
        throw DevRefusal(code::BAD_REQUEST);
    std::lock_guard lock(mutex_);
    // Lives outside the transaction's block, so the notices go out after the commit, and only to
    // players whose record changed.
    std::vector<long long> raised;
    {
        DevTransaction tx(*store_);
        std::vector<long long> ids;
        auto st = store_->prepare("SELECT player_id FROM players ORDER BY player_id");
        while (st.step()) ids.push_back(st.integer(0));
        for (long long id : ids) {
            std::optional<DevPlayer> p = DevPlayer::load(*store_, id);
            // Skips only when both caps are high enough. With 70 and 3 stored and a call for 65
            // and 5, the record ends at 70 and 5.
            if (!p || (p->get("max_lev") >= maxLev && p->get("max_color") >= maxColor)) continue;
            // Caps only rise.
            p->set("max_lev", std::max(p->get("max_lev"), maxLev));
            p->set("max_color", std::max(p->get("max_color"), maxColor));
            p->save(*store_);
            raised.push_back(id);
        }
        tx.commit();
    }
    for (long long id : raised)
        push(id, mid::PLAYER_NOTICE,
             {{"notice_type", static_cast<int>(NoticeType::OPEN_LEVEL)},
              {"params", nlohmann::json::object()}});
}

// Takes three shapes: a body with neither type nor mid is a plain text, type picks a kind of the
// game-master broadcast, and mid picks another push message. type and mid together are refused.
// Returns what pushAll reports, or 0 while there are no rooms.
int DevServer::broadcast(const nlohmann::json& body) {
    if (!body.is_object()) throw DevRefusal(code::BAD_REQUEST);
    // Borrowed for its field checks, whole and wholeOf; it has no player, and its id and time are
    // 0.
    const DevCall call(*this, 0, body, 0);
    const bool kind = body.contains("type");
    const bool templ = body.contains("mid");
    if (!kind && !templ) {
        const nlohmann::json& msg = body.value("msg", nlohmann::json());
        if (!msg.is_string()) throw DevRefusal(code::BAD_REQUEST);
        return broadcast(msg.get<std::string>());
    }
    if (kind && templ) throw DevRefusal(code::BAD_REQUEST);
    const nlohmann::json& params = body.value("params", nlohmann::json());
    if (!params.is_object()) throw DevRefusal(code::BAD_REQUEST);
    // Only the fields the client reads go out, each checked: texts by their length, numbers whole.
    nlohmann::json details = nlohmann::json::object();
    for (const char* key : {"player_name"}) {
        if (!params.contains(key)) continue;
        if (!params[key].is_string() || params[key].get<std::string>().size() > MAX_BROADCAST_BYTES)
            throw DevRefusal(code::BAD_REQUEST);
        if (!isSentText(params[key].get<std::string>(), false)) throw DevRefusal(code::TEXT_INVALID);
        details[key] = params[key];
    }
    for (const char* key : {"rank", "level", "path", "hero_id", "player_id", "table_id", "rune_id", "star"})
        if (params.contains(key)) details[key] = call.wholeOf(params[key], range::ID);
    nlohmann::json message;
    int pushed = mid::GM_BROADCAST;
    if (kind) {
        const long long type = call.whole("type", {1, 5});
        message = {{"type", type}, {"msg", ""}, {"params", {{"type", type}, {"params", details}}}};
    } else {
        pushed = static_cast<int>(call.whole("mid", {mid::RUNE_MAX_MESSAGE, mid::SECRET_DUNGEON_MESSAGE}));
        message = {{"params", details}};
    }
    try {
        (void)message.dump();
    } catch (const nlohmann::json::exception&) {
        throw DevRefusal(code::BAD_REQUEST);
    }
    return rooms_ ? rooms_->pushAll(pushed, message) : 0;
}

// The limit counts bytes, so a text whose letters take three bytes each fits a third as many
// letters.
int DevServer::broadcast(const std::string& text) {
    if (text.empty() || text.size() > MAX_BROADCAST_BYTES) throw DevRefusal(code::BAD_REQUEST);
    if (!isSentText(text, false)) throw DevRefusal(code::TEXT_INVALID);
    // Bytes that are not UTF-8 would make the push's JSON unwritable.
    nlohmann::json message;
    try {
        message = {{"msg", text}};
        (void)message.dump();
    } catch (const nlohmann::json::exception&) {
        throw DevRefusal(code::BAD_REQUEST);
    }
    return rooms_ ? rooms_->pushAll(mid::GM_BROADCAST, message) : 0;
}

// Checks and stores first, pushes last. The result is what push reports, so false is not a
// refusal: the notice itself was valid.
bool DevServer::pushPlayerNotice(const nlohmann::json& body) {
    const std::optional<long long> player = wholeField(body, "player_id");
    const std::optional<long long> type = wholeField(body, "notice_type");
    const nlohmann::json params =
        body.is_object() ? body.value("params", nlohmann::json::object()) : nlohmann::json();
    if (!player || !type || *type < static_cast<long long>(NoticeType::ACHIEVEMENT) ||
        *type > static_cast<long long>(NoticeType::TOP) || !params.is_object())
        throw DevRefusal(code::BAD_REQUEST);
    {
        // The block gives the lock back before asPlayer below takes it again.
        std::lock_guard lock(mutex_);
        if (!DevPlayer::load(*store_, *player)) throw DevRefusal(code::BAD_REQUEST);
    }
    // A jigsaw count the notice tells is the store's too, so a later load agrees with it.
    if (*type == static_cast<long long>(NoticeType::JIGSAW_CHANGE)) {
        const std::optional<long long> kind = wholeField(params, "type");
        const std::optional<long long> count =
            params.contains("count") ? wholeNumber(params["count"]) : std::nullopt;
        if (!kind || !count || *kind < 1 || *count < 0) throw DevRefusal(code::BAD_REQUEST);
        // asPlayer has committed when it returns, so the push below does not tell of a count that
        // was not stored.
        asPlayer(*player, [&](DevCall& call) { setJigsawCount(call, *kind, *count); });
    }
    log("devserver: player notice " + std::to_string(*type) + " for player " + std::to_string(*player));
    return push(*player, mid::PLAYER_NOTICE, {{"notice_type", *type}, {"params", params}});
}

// Also false while there are no rooms, as before listen and after stop; the message is then not
// kept for later.
bool DevServer::push(long long playerId, int mid, const nlohmann::json& message) {
    return rooms_ && rooms_->push(playerId, mid, message);
}

// Belongs after the commit. Single players come first, then rooms, then everyone. Closing guild
// rooms comes last, so a line pushed to a guild room by the same request is queued before the room
// closes.
void DevServer::deliver(const DevCall& call) {
    // Only queued: the rooms' thread writes them, so the request lock held here waits on no socket
    // and the pushes keep the order of the requests that made them.
    for (const DevCall::Push& p : call.pushes()) push(p.player, p.mid, p.message);
    if (!rooms_) return;
    for (const DevCall::RoomPush& p : call.roomPushes()) rooms_->pushRoom(p.kind, p.room, p.mid, p.message);
    for (const DevCall::EveryonePush& p : call.everyonePushes()) rooms_->pushAll(p.mid, p.message);
    for (long long player : call.closedGuildRooms())
        rooms_->closeRoomsOf(player, room_kind::GUILD, mid::CLOSE_GUILD_CHAT, nlohmann::json::object());
}

// Asked by the rooms when a client wants to enter with its session token. An empty result refuses
// the entry: for an unknown token, a room that is not a whole number, a player without a record,
// or a no from admitToRoom.
std::optional<RoomEntry> DevServer::enterRoom(const std::string& token, const nlohmann::json& room) {
    std::lock_guard lock(mutex_);
    const std::optional<long long> id = sessionPlayer(token);
    const std::optional<long long> roomId = wholeNumber(room);
    if (!id || !roomId) return std::nullopt;
    static const nlohmann::json noFields = nlohmann::json::object();
    DevCall call(*this, mid::TCP_LOGIN, noFields, clock_->now());
    DevTransaction tx(*store_);
    std::optional<DevPlayer> player = DevPlayer::load(*store_, *id);
    if (!player) return std::nullopt;
    call.setPlayer(std::move(*player));
    std::optional<RoomEntry> entry = admitToRoom(call, *roomId);
    tx.commit();
    if (!entry)
        log("devserver: player " + std::to_string(*id) + " may not enter room " + std::to_string(*roomId));
    return entry;
}

// Handles a record sent over a room connection. entry names the player, so no token is looked up,
// but the player is loaded anew for each message because web requests may have changed the record
// since. A refusal is only logged, as there is no answer to carry it, and its pushes are not
// delivered.
void DevServer::onRoomMessage(const RoomEntry& entry, int mid, const nlohmann::json& record) {
    std::lock_guard lock(mutex_);
    DevCall call(*this, mid, record, clock_->now());
    try {
        DevTransaction tx(*store_);
        std::optional<DevPlayer> player = DevPlayer::load(*store_, entry.player);
        if (!player) return;
        call.setPlayer(std::move(*player));
        ozu::dev::onRoomMessage(call, entry);
        tx.commit();
    } catch (const DevRefusal& refusal) {
        log("devserver: chat-room message " + std::to_string(mid) + " of player " +
            std::to_string(entry.player) + " dropped: " + refusal.what());
        return;
    }
    deliver(call);
}

void DevServer::answerQuestion(long long playerId, const std::string& msg) {
    asPlayer(playerId, [&](DevCall& call) { addGmAnswer(call, msg); });
}

// Runs fn on one player outside a client request: load, change, save, commit, then push. Unlike
// serve it settles no level and builds no economy block, so nothing here reports changed amounts
// to the client except the pushes fn leaves on the call. An unknown player is refused before fn
// runs.
void DevServer::asPlayer(long long playerId, const std::function<void(DevCall&)>& fn) {
    std::lock_guard lock(mutex_);
    static const nlohmann::json noFields = nlohmann::json::object();
    long long now = clock_->now();
    DevCall call(*this, 0, noFields, now);
    {
        DevTransaction tx(*store_);
        std::optional<DevPlayer> player = DevPlayer::load(*store_, playerId);
        if (!player) throw DevRefusal(code::NO_ACCOUNT);
        // No day turn here: the player's next request reports it with the daily updates.
        call.setPlayer(std::move(*player));
        fn(call);
        call.player().save(*store_);
        tx.commit();
    }
    // Outside the transaction's block but still under the lock, so pushes keep the order of the
    // changes.
    deliver(call);
}

// id is filled in through the captured reference while asPlayer runs. When the mail is refused,
// the exception passes through and no id is returned.
long long DevServer::postMail(long long playerId, const nlohmann::json& mail) {
    long long id = 0;
    asPlayer(playerId, [&](DevCall& call) { id = ozu::dev::postMail(call, mail); });
    return id;
}

void DevServer::bookCharge(long long playerId, long long chargeId) {
    asPlayer(playerId, [&](DevCall& call) { ozu::dev::bookCharge(call, chargeId); });
}

void DevServer::setRandom(std::shared_ptr<DevRandom> random) {
    std::lock_guard lock(mutex_);
    random_ = std::move(random);
}

// operator[] adds an id that was not seen yet with a count of 0, so even this reading may write to
// the map and needs the lock.
int DevServer::received(int mid) {
    std::lock_guard lock(mutex_);
    return received_[mid];
}

int DevServer::receivedAll() {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& [mid, count] : received_) total += count;
    return total;
}

// fn runs with the lock held and a transaction open. When it throws, the commit is skipped and the
// exception reaches the caller.
void DevServer::inTransaction(const std::function<void()>& fn) {
    std::lock_guard lock(mutex_);
    DevTransaction tx(*store_);
    fn();
    tx.commit();
}

// The old row has to go first, because player_id is UNIQUE in sessions and the insert would fail
// beside it. A new login therefore ends the earlier one, whose token sessionPlayer no longer
// finds. No transaction is opened here, so keeping both statements together is up to the caller.
std::string DevServer::openSession(long long playerId) {
    std::string token = newToken();
    auto drop = store_->prepare("DELETE FROM sessions WHERE player_id = ?");
    drop.bind(1, playerId);
    drop.run();
    auto add = store_->prepare("INSERT INTO sessions(token, player_id, created) VALUES(?, ?, ?)");
    add.bind(1, token).bind(2, playerId).bind(3, clock_->now());
    add.run();
    return token;
}

std::optional<long long> DevServer::sessionPlayer(const std::string& token) {
    auto st = store_->prepare("SELECT player_id FROM sessions WHERE token = ?");
    st.bind(1, token);
    if (!st.step()) return std::nullopt;
    return st.integer(0);
}

// Finds the player of an account in a region, or makes one: a number, the account row, the record,
// then the seeders and a save. isNew tells the caller which of the two happened.
long long DevServer::playerFor(const std::string& sid, long long region, bool& isNew) {
    auto find = store_->prepare("SELECT player_id FROM accounts WHERE sid = ? AND region = ?");
    find.bind(1, sid).bind(2, region);
    if (find.step()) {
        isNew = false;
        return find.integer(0);
    }
    isNew = true;
    // The next number in the region; accounts numbered before the regions had ranges keep theirs.
    auto next = store_->prepare(
        "SELECT COALESCE(MAX(player_id) + 1, ?) FROM accounts WHERE player_id BETWEEN ? AND ?");
    // In a region without accounts MAX is null and COALESCE gives the first number. If the first
    // is 1000 and 1000 to 1004 are taken, the next is 1005. Numbers outside the region's range are
    // not looked at.
    next.bind(1, player_ids::first(region))
        .bind(2, player_ids::first(region))
        .bind(3, player_ids::last(region));
    next.step();
    long long id = next.integer(0);
    // Once the last number is taken the query gives one past the end. A full region is refused
    // before anything is written, so no number beyond its range is handed out.
    if (id > player_ids::last(region)) throw DevRefusal(code::UNKNOWN);
    auto add = store_->prepare("INSERT INTO accounts(sid, region, player_id) VALUES(?, ?, ?)");
    add.bind(1, sid).bind(2, region).bind(3, id);
    add.run();
    // The record has to exist before the load below, whose result is used without a test.
    DevPlayer::create(*store_, id, {{"player_id", id}, {"region", region}, {"_sid", sid}});

    static const nlohmann::json noFields = nlohmann::json::object();
    DevCall call(*this, 0, noFields, clock_->now());
    call.setPlayer(*DevPlayer::load(*store_, id));
    // The seeders share one call, so each sees what the ones before it put on the player, and the
    // one save afterwards stores it all.
    for (const DevSeeder& seed : registry_.seeders()) seed(call, isVeteran(sid));
    call.player().save(*store_);
    return id;
}

}  // namespace ozu::dev
