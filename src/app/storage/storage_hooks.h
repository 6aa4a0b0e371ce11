#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ozu {

// What the records need from the rest of the client, handed in by the owner of the database so the
// storage module depends on no singleton. An empty hook gives the neutral answer noted beside it.
struct StorageHooks {
    std::function<std::int64_t()> serverTime;      // whole seconds; 0 while the clock has no time
    std::function<std::string()> appVersion;       // package version name; empty
    std::function<std::string()> resourceVersion;  // resource version; empty
    std::function<std::string()> generateUUID;     // a random identifier text; a local fallback
    std::function<void(float)> setMusicVolume;     // 1 full, 0 silent; ignored
    std::function<void(float)> setEffectsVolume;   // 1 full, 0 silent; ignored
    // The self-player's id at the time of the call; nothing while no player is loaded.
    std::function<std::optional<std::int64_t>()> selfPlayerId;

    std::int64_t now() const { return serverTime ? serverTime() : 0; }
    std::string newId() const;
    std::optional<std::int64_t> playerId() const {
        return selfPlayerId ? selfPlayerId() : std::optional<std::int64_t>();
    }
};

}  // namespace ozu
