/*
 * Runs a development server inside the test process and builds the client services that talk to
 * it. DevServerHost keeps the store folder, the clock and the log lines itself, so they carry over
 * when a restart replaces the server object. ClientServices ties the connection, the server time
 * and the models together through hooks that reach back into it. Its scheduler moves only when
 * pumpUntil turns it, so a test sends a request and then pumps until the answer has been handled.
 */
#include "support/dev_client.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>

#include "app/features.h"
#include "app/model/mission.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/tables/message_table.h"
#include "support/table_fixture.h"

namespace ozu::test {

// Without OZU_SOURCE_DIR the path is relative, so the tests must then run from the top of the
// checkout.
std::filesystem::path shippedTableDir() {
    const char* root = std::getenv("OZU_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "src" / "data" / "tables";
}

const AppTables& shippedAppTables() {
    // A local static is built on the first call, even when several threads arrive at once, and
    // later calls return the same object.
    static const AppTables tables = [] {
        AppTables t;
        buildAppTables(t, shippedTables(), shippedTableDir());
        return t;
    }();
    return tables;
}

DevServerHost::DevServerHost(long long startTime) : clock_(std::make_shared<dev::ManualDevClock>(startTime)) {
    std::random_device device;
    // The random number keeps the stores of test programs that run side by side apart.
    dir_ = std::filesystem::temp_directory_path() / ("ozu-devserver-" + std::to_string(device()));
    std::filesystem::create_directories(dir_);
    start();
}

DevServerHost::DevServerHost(long long startTime, std::filesystem::path tables, bool gm)
    : tables_(std::move(tables)), clock_(std::make_shared<dev::ManualDevClock>(startTime)), gm_(gm) {
    std::random_device device;
    dir_ = std::filesystem::temp_directory_path() / ("ozu-devserver-" + std::to_string(device()));
    std::filesystem::create_directories(dir_);
    start();
}

DevServerHost::~DevServerHost() {
    // The server goes first: it works on the store in this folder, and its log callback uses
    // members of this object. The error code overload keeps a failed removal from throwing out of
    // the destructor.
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void DevServerHost::start() {
    dev::DevServerOptions options;
    options.db = dir_ / "dev.db";
    options.tables = tables_.empty() ? shippedTableDir() : tables_;
    options.clock = clock_;
    options.gm = gm_;
    // The server's threads call this, so the append takes the same mutex as logCount.
    options.log = [this](std::string_view line) {
        std::lock_guard lock(logMutex_);
        logLines.emplace_back(line);
    };
    server_ = std::make_unique<dev::DevServer>(std::move(options));
    // Port 0 lets the system pick a free port, so the address can change with a restart and url()
    // has to be read again afterwards.
    server_->listen(0);
}

void DevServerHost::restart() {
    // Without this reset, start() would construct the new server while the old one still had the
    // store.
    server_.reset();
    start();
}

std::size_t DevServerHost::logCount(std::string_view part) const {
    std::lock_guard lock(logMutex_);
    return static_cast<std::size_t>(
        std::count_if(logLines.begin(), logLines.end(),
                      [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

void DevServerHost::restartFrom(const std::filesystem::path& saved) {
    server_.reset();
    // SQLite keeps recent writes in the two side files. Left behind, they would belong to the old
    // database and not to the copy. Removing a file that does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(dir_ / ("dev.db" + std::string(suffix)));
    // copy_file throws when the target exists, which is another reason for the removal above.
    std::filesystem::copy_file(saved, dir_ / "dev.db");
    start();
}

long long DevServerHost::makeVeterans() {
    long long region = 1;
    const auto regions = server_->handle({{"mid", mid::LOAD_USER_REGIONS}, {"sid", "dev"}});
    // The highest id wins: regions 1 and 3 give 3, and an empty list leaves 1.
    for (const auto& r : regions.body["regions"]) region = std::max(region, r.value("region_id", 1LL));
    for (const char* sid : {"dev", "dev2"})
        if (server_->handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", region}}).status != 200)
            return 0;
    return region;
}

long long DevServerHost::playerId(const std::string& sid, std::optional<long long> region) {
    long long id = 0;
    server_->inTransaction([&] {
        // A null region switches the region filter off. Two rows are enough to tell a single
        // player from several, hence the limit.
        auto st = server_->store().prepare(
            "SELECT player_id FROM accounts WHERE sid = ? AND (? IS NULL OR region = ?) LIMIT 2");
        st.bind(1, sid);
        if (region)
            st.bind(2, *region).bind(3, *region);
        else
            st.bind(2, nullptr).bind(3, nullptr);
        if (st.step()) id = st.integer(0);
        // A second row means the account alone does not name one player.
        if (!region && st.step()) id = 0;
    });
    return id;
}

ClientServices::ClientServices(const std::string& url, Database* db, const AppTables* tables) {
    BackendHooks hooks;
    hooks.webApiUrl = [url] { return url; };
    hooks.log = [](std::string_view) {};
    // The hooks that use serverTime and models look them up when called, because neither exists
    // yet when the backend is built.
    hooks.resetServerTime = [this](double t) { serverTime->resetServerTime(t); };
    hooks.messageContent = [](std::int64_t code) { return shippedAppTables().message->getContent(code); };
    hooks.onNewFuncOpen = [this](const nlohmann::json& list) {
        // When the model is absent or of another type the cast gives null and the list is dropped.
        if (auto* self = dynamic_cast<SelfPlayer*>(models->existing(ModelType::SELF_PLAYER)))
            self->onNewFuncOpen(list);
    };
    hooks.onMissionEvent = [this](const nlohmann::json& list) {
        if (auto* missions = models->load<Mission>(ModelType::MISSION)) missions->onMissionEvent(list);
    };
    backend = std::make_unique<Backend>(dispatcher, scheduler, ui, hooks);
    serverTime = std::make_unique<ServerTime>(dispatcher, scheduler, clock, nullptr);
    Features features;
    registerFeatures(features);
    ModelServices services;
    services.dispatcher = &dispatcher;
    services.backend = backend.get();
    services.tables = tables ? tables : &shippedAppTables();
    services.serverTime = serverTime.get();
    services.db = db;
    services.runningSceneName = [this] { return runningScene; };
    models = std::make_unique<ModelManager>(std::move(services), features.models);
}

ClientServices::~ClientServices() {
    // Reverse order of construction: the models were given plain pointers to the other two.
    models.reset();
    serverTime.reset();
    backend.reset();
}

bool ClientServices::pumpUntil(const std::function<bool()>& done, int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The condition is tested before the deadline, so one that already holds returns true without
    // a frame. A single round can overrun the limit, since the time is read only between rounds.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        backend->waitForActivity(5);
        scheduler.update(0);
    }
    return true;
}

nlohmann::json ClientServices::login(const std::string& sid, long long region) {
    nlohmann::json answer;
    bool done = false;
    backend->request(mid::RETRIEVE_TOKEN, {{"sid", sid}, {"login_token", ""}, {"region", region}},
                     [&](error, const nlohmann::json& a, const nlohmann::json&) {
                         answer = a;
                         done = true;
                     });
    if (!pumpUntil([&] { return done; })) return nullptr;
    return answer;
}

}  // namespace ozu::test
