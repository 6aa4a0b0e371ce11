/*
 * Builds a throwaway publisher, server and client for the update tests, all inside one temporary
 * folder. The constructor points the process-wide data folder at the sandbox and refreshes the
 * file and settings singletons, so a sandbox made later takes the data folder over from one made
 * earlier. Tests put files, publish them, serve the store and only then ask for a plan, because
 * the plan carries the address of the running server.
 */
#include "update_fixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/update/update_keys.h"
#include "engine/io/file_utils.h"
#include "engine/io/user_default.h"

namespace ozu::test {

namespace fs = std::filesystem;

// The same size and seed give the same bytes each time, so a test can call this again for the
// expected content. The unsigned state wraps by definition, and each byte is taken from bit 16
// upwards because the low bits of such a generator repeat after a short period.
std::string patternBytes(std::size_t size, unsigned seed) {
    std::string s(size, '\0');
    unsigned x = seed * 2654435761u + 1;
    for (char& c : s) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    return s;
}

// A file that cannot be opened gives an empty string, so comparing with expected bytes fails for a
// missing file too.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

UpdateSandbox::UpdateSandbox() {
    // The process id keeps test programs running side by side apart, the counter the sandboxes
    // within one, as in ozu-update-4711-0 and ozu-update-4711-1.
    static std::atomic<int> counter{0};
    dir = fs::temp_directory_path() /
          ("ozu-update-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    root = dir / "root";
    store = dir / "store";
    fs::create_directories(root);
    // Set before the singletons are refreshed; the other way round they would be refreshed under
    // the previous data folder.
    setenv("OZU_DATA_DIR", (dir / "data").c_str(), 1);
    engine::FileUtils::getInstance().reset();
    engine::UserDefault::getInstance().reload();
    updatePath = (dir / "data" / "update").string() + "/";
    fs::create_directories(updatePath);
    keys = *engine::generateSigningKeys();
    keyFile = dir / "keys" / "update.key";
    pubFile = dir / "keys" / "update.pub";
    fs::create_directories(keyFile.parent_path());
    writeKeyFile(keyFile, keys.privateKey, true);
    writeKeyFile(pubFile, keys.publicKey, false);
}

UpdateSandbox::~UpdateSandbox() {
    // The server's log callback uses logMutex_ and log_, which are declared after server_ and
    // would be destroyed before it. Dropping the server here keeps a late request from reaching
    // them.
    server_.reset();
    records_.reset();
    unsetenv("OZU_DATA_DIR");
    engine::FileUtils::getInstance().reset();
    engine::UserDefault::getInstance().reload();
    std::error_code ec;
    // The overload with an error code reports a failure without throwing, which a destructor must
    // not do.
    fs::remove_all(dir, ec);
}

void UpdateSandbox::put(const std::string& relative, const std::string& bytes) const {
    fs::path p = root / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

PackOutcome UpdateSandbox::publish(const std::string& version, std::vector<std::string> lazy) const {
    PublishOptions o;
    o.root = root;
    o.version = version;
    o.keyFile = keyFile;
    o.store = store;
    o.lazy = std::move(lazy);
    return publishStore(o);
}

std::string UpdateSandbox::serve(dev::UpdateStoreOptions options) {
    // The request log outlives a restart, so a test that counts only the new server's requests
    // clears it after this call.
    server_.reset();
    dev::DevServerOptions o;
    o.tables = fs::path(OZU_SOURCE_DIR) / "src" / "data" / "tables";
    o.log = [this](std::string_view line) {
        std::lock_guard lock(logMutex_);
        if (line.find("/res/") != std::string_view::npos) log_.emplace_back(line);
    };
    server_ = std::make_unique<dev::DevServer>(o);
    options.store = store;
    server_->setUpdateStore(std::move(options));
    // Port 0 lets the system pick a free port, so the base URL can change with each call.
    server_->listen(0);
    return baseUrl();
}

std::string UpdateSandbox::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(server_->port()) + "/res/";
}

std::vector<std::string> UpdateSandbox::requests() {
    std::lock_guard lock(logMutex_);
    return log_;
}

void UpdateSandbox::clearRequests() {
    std::lock_guard lock(logMutex_);
    log_.clear();
}

// Replaces the records object, so a reference from an earlier call dangles. An installer built on
// the old one must not be used after this.
VersionRecords& UpdateSandbox::records(const std::string& packageVersion) {
    VersionRecords::Options o;
    o.updatePath = updatePath;
    o.packagedListPath = (root / "src" / "version.json").string();
    o.packageVersion = packageVersion;
    records_ = std::make_unique<VersionRecords>(engine::UserDefault::getInstance(), o);
    return *records_;
}

// Needs a running server for the base URL. The whole list goes into kept, but only entries with
// force 1 into fetch.
InstallPlan UpdateSandbox::plan(const std::string& version) {
    InstallPlan p;
    p.version = version;
    p.listBytes = readFile(store / "android" / ("version" + version + ".json"));
    p.signature = readFile(store / "android" / ("version" + version + ".json.sig"));
    ParsedList list = parseVersionList(p.listBytes, version);
    p.kept = list.entries;
    for (const VersionEntry& e : list.entries)
        if (e.force == 1) p.fetch.push_back(e);
    p.baseUrl = baseUrl();
    return p;
}

bool UpdateSandbox::pumpUntil(UpdateInstaller& installer, const std::function<bool()>& done, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The condition is tested before the clock, so one met by the last poll still counts when the
    // time has run out.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        installer.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace ozu::test
