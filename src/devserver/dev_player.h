#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevStore;

// A player id carries its region: region × 100000 plus the player's number within it. Numbers
// below 25000 are the game's robot players, so accounts are numbered from 25001 up.
namespace player_ids {
inline constexpr long long REGION_DIGITS = 100'000;
inline constexpr long long ROBOT_BELOW = 25'000;
inline constexpr long long FIRST_NUMBER = ROBOT_BELOW + 1;
constexpr long long first(long long region) {
    return region * REGION_DIGITS + FIRST_NUMBER;
}
constexpr long long last(long long region) {
    return region * REGION_DIGITS + REGION_DIGITS - 1;
}
constexpr long long robot(long long region, long long number) {
    return region * REGION_DIGITS + number;
}
}  // namespace player_ids

// One player's record as the store keeps it: the fields of the player-record answer under their
// wire names, and the server's own bookkeeping under names that start with "_" (never sent).
class DevPlayer {
public:
    DevPlayer(long long playerId, nlohmann::json record) : id_(playerId), record_(std::move(record)) {}

    // Null when the store has no such player.
    static std::optional<DevPlayer> load(DevStore& store, long long playerId);
    static void create(DevStore& store, long long playerId, const nlohmann::json& record);
    void save(DevStore& store) const;

    long long id() const { return id_; }
    long long get(std::string_view key, long long fallback = 0) const;
    std::string text(std::string_view key) const;
    void set(std::string_view key, nlohmann::json value) { record_[std::string(key)] = std::move(value); }
    // An amount never wraps: a sum past 64 bits refuses the request.
    void add(std::string_view key, long long delta);
    bool has(std::string_view key) const { return record_.contains(std::string(key)); }
    const nlohmann::json& at(std::string_view key) const;
    nlohmann::json& raw() { return record_; }

    // The record as the client sees it: without the server's bookkeeping.
    nlohmann::json answer() const;

private:
    long long id_;
    nlohmann::json record_;
};

}  // namespace ozu::dev
