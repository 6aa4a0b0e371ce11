/*
 * Moves a player's JSON record between its row in the players table and memory. Reads and changes
 * work on the loaded copy alone, and a change reaches the table only when save writes the entire
 * record back. The typed getters give a default for a missing or wrongly typed field, while add
 * refuses a sum that overflows.
 */
#include "devserver/dev_player.h"

#include <cmath>

#include "devserver/dev_call.h"
#include "devserver/dev_numbers.h"
#include "devserver/dev_store.h"

namespace ozu::dev {

std::optional<DevPlayer> DevPlayer::load(DevStore& store, long long playerId) {
    auto st = store.prepare("SELECT record FROM players WHERE player_id = ?");
    st.bind(1, playerId);
    if (!st.step()) return std::nullopt;
    // With exceptions off, unreadable text parses to a discarded value; that is not an object, so
    // the player loads with an empty record.
    nlohmann::json record = nlohmann::json::parse(st.text(0), nullptr, false);
    if (!record.is_object()) record = nlohmann::json::object();
    return DevPlayer(playerId, std::move(record));
}

void DevPlayer::create(DevStore& store, long long playerId, const nlohmann::json& record) {
    auto st = store.prepare("INSERT INTO players(player_id, record) VALUES(?, ?)");
    st.bind(1, playerId).bind(2, record.dump());
    st.run();
}

void DevPlayer::save(DevStore& store) const {
    auto st = store.prepare("UPDATE players SET record = ? WHERE player_id = ?");
    st.bind(1, record_.dump()).bind(2, id_);
    st.run();
}

long long DevPlayer::get(std::string_view key, long long fallback) const {
    auto it = record_.find(key);
    if (it == record_.end()) return fallback;
    if (it->is_number_integer()) return it->get<long long>();
    // Rounds down, not toward zero: 2.9 reads as 2 and -2.5 as -3.
    if (it->is_number()) return static_cast<long long>(std::floor(it->get<double>()));
    return fallback;
}

void DevPlayer::add(std::string_view key, long long delta) {
    const std::optional<long long> sum = checkedSum(get(key), delta);
    // Thrown before set, so a refused sum leaves the field as it was.
    if (!sum) throw DevRefusal(code::BAD_REQUEST);
    set(key, *sum);
}

std::string DevPlayer::text(std::string_view key) const {
    auto it = record_.find(key);
    return it != record_.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const nlohmann::json& DevPlayer::at(std::string_view key) const {
    // Static, so the reference handed out for an absent key stays valid after the call; for a
    // present key it points into the record itself.
    static const nlohmann::json none;
    auto it = record_.find(key);
    return it == record_.end() ? none : *it;
}

nlohmann::json DevPlayer::answer() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : record_.items()) {
        if (!key.empty() && key[0] == '_') continue;
        out[key] = value;
    }
    return out;
}

}  // namespace ozu::dev
