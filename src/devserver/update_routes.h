#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace ozu::dev {

// The update store served as static files under "/res/": uncompressed, 206 for a range, 416 for one
// past the end. The other switches make a poor network for tests.
struct UpdateStoreOptions {
    std::filesystem::path store;
    // Bytes per second of each answer; 0 for no limit.
    std::int64_t throttle = 0;
    // Cut every answer after this many bytes, sent without a length so the cut looks like an end.
    std::int64_t dropAfter = 0;
    // A file whose name is this (or this followed by "." and its md5) is served with one byte changed.
    std::string corrupt;
    // Answer every range with the whole file, as a server without range support does.
    bool ignoreRanges = false;
    // The first answer for the file of this name (or this followed by "." and its md5) is cut after
    // cutOnceAfter bytes of its body (half of it when 0), its length announced; later answers are
    // whole.
    std::string cutOnce;
    std::int64_t cutOnceAfter = 0;
};

void addUpdateRoutes(httplib::Server& http, const UpdateStoreOptions& options,
                     std::function<void(std::string_view)> log);

// The update centre at "/center/v1": the game server, the chat host and the store, all this server.
// `base` gives "http://127.0.0.1:<port>" once the port is bound.
void addCenterRoute(httplib::Server& http, std::function<std::string()> base,
                    std::function<void(std::string_view)> log);

// The answer to the version request: the store's current.json, or {} without a store, which
// starts the client at once.
nlohmann::json versionAnswer(const UpdateStoreOptions& options);

}  // namespace ozu::dev
