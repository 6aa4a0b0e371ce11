#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ozu {

// The update store the publisher writes and the development server serves under "/res/":
//   current.json                      the last version published, and the minimum hot version
//   <platform>/version<S>.json        the list of version S
//   <platform>/version<S>.json.sig    its signature
//   <platform>/<name>.<md5>           every file by its base name and md5
struct PublishOptions {
    std::filesystem::path root;
    std::string version;
    std::filesystem::path keyFile;
    std::filesystem::path store;
    // The new version becomes the minimum hot version: clients below it must update.
    bool minHot = false;
    // Resource files matching any of these patterns are fetched later, not at start.
    std::vector<std::string> lazy;
    std::string platform = "android";
};

struct PackOutcome {
    bool ok = false;
    std::string message;
};

PackOutcome publishStore(const PublishOptions& options);
// Every list of the store against the public key file, and every object a list names.
PackOutcome verifyStore(const std::filesystem::path& store, const std::filesystem::path& publicKeyFile);
// A new key pair into the folder: update.key (mode 0600) and update.pub.
PackOutcome generateStoreKeys(const std::filesystem::path& folder);

// Where keygen writes by default: $OZU_DATA_DIR/devstore/ (the client's data directory).
std::filesystem::path defaultKeyFolder();

}  // namespace ozu
