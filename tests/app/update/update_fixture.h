#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/update/store_publish.h"
#include "app/update/update_installer.h"
#include "app/update/version_records.h"
#include "devserver/dev_server.h"
#include "engine/io/signing.h"

namespace ozu::test {

// A data folder of its own, a checkout-like root to publish, a store, and a development server
// serving it on loopback.
class UpdateSandbox {
public:
    UpdateSandbox();
    ~UpdateSandbox();

    std::filesystem::path dir;
    std::filesystem::path root;
    std::filesystem::path store;
    std::string updatePath;
    engine::SigningKeys keys;
    std::filesystem::path keyFile;
    std::filesystem::path pubFile;

    // Writes a file under the root to publish.
    void put(const std::string& relative, const std::string& bytes) const;
    PackOutcome publish(const std::string& version, std::vector<std::string> lazy = {}) const;

    // (Re)starts the server on the store with these switches; the base of "/res/".
    std::string serve(dev::UpdateStoreOptions options = {});
    std::string baseUrl() const;
    std::vector<std::string> requests();
    void clearRequests();

    // The records of a client whose package is `packageVersion`.
    VersionRecords& records(const std::string& packageVersion = "1.0.0");
    // The plan of a published version, as the client builds it from a verified list.
    InstallPlan plan(const std::string& version);

    // Polls until done or the time is up.
    static bool pumpUntil(UpdateInstaller& installer, const std::function<bool()>& done, int ms = 20000);

private:
    std::unique_ptr<dev::DevServer> server_;
    std::unique_ptr<VersionRecords> records_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

// Bytes that differ at every position, so a misplaced byte shows in the digest.
std::string patternBytes(std::size_t size, unsigned seed = 1);
std::string readFile(const std::filesystem::path& p);

}  // namespace ozu::test
