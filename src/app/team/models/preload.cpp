/*
 * Adds, replaces and deletes saved teams, on the server first and then in the player's own copy.
 * The three public requests each pack their change into a function and pass it to send, which
 * applies it once the server has agreed. The list helpers work only on the lists they are given.
 */
#include "app/team/models/preload.h"

#include "app/core/json_number.h"
#include "app/model/model_manager.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

namespace {

// A missing or unreadable field counts as 0. For team_index that is out of range, so resetTeam and
// deleteTeam then change nothing.
long long number(const nlohmann::json& fields, const char* key) {
    return fields.is_object() && fields.contains(key) ? wholeNumber(fields[key]).value_or(0) : 0;
}

std::string text(const nlohmann::json& fields, const char* key) {
    return fields.is_object() && fields.contains(key) && fields[key].is_string()
               ? fields[key].get<std::string>()
               : std::string();
}

// Exactly the four fields the server reads.
nlohmann::json saveFields(const nlohmann::json& fields) {
    return {{"team_type", number(fields, "team_type")},
            {"team_index", number(fields, "team_index")},
            {"team_str", text(fields, "team_str")},
            {"team_name_str", text(fields, "team_name_str")}};
}

}  // namespace

// Groups are keyed by their number as text, and the first team of a group creates its list.
void Preload::addTeam(SavedTeams& teams, long long group, const std::string& team, const std::string& name) {
    teams[std::to_string(group)].push_back({team, name});
}

// Indexes count from 1. The new team goes to the end, not into the old place: replacing 1 in A, B,
// C with D gives B, C, D.
void Preload::resetTeam(SavedTeams& teams, long long group, long long index, const std::string& team,
                        const std::string& name) {
    auto found = teams.find(std::to_string(group));
    // Uses find rather than [], so an unknown group doesn't gain an empty list. The size is cast
    // to signed so that it compares properly with the index.
    if (found == teams.end() || index < 1 || index > static_cast<long long>(found->second.size())) return;
    found->second.erase(found->second.begin() + (index - 1));
    found->second.push_back({team, name});
}

// Later teams move up: deleting 2 from A, B, C leaves C at index 2, so indexes held by a caller go
// stale. An emptied group keeps its key.
void Preload::deleteTeam(SavedTeams& teams, long long group, long long index) {
    auto found = teams.find(std::to_string(group));
    if (found == teams.end() || index < 1 || index > static_cast<long long>(found->second.size())) return;
    found->second.erase(found->second.begin() + (index - 1));
}

std::size_t Preload::countTeams(const SavedTeams& teams) {
    std::size_t n = 0;
    for (const auto& [group, list] : teams) n += list.size();
    return n;
}

// If the request fails, the local teams stay as they are and the callback is not called.
void Preload::send(const nlohmann::json& fields, std::function<void(SavedTeams&)> change, Callback callback) {
    request(mid::SAVE_TEAM, saveFields(fields),
            [this, change = std::move(change), callback = std::move(callback)](
                error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                // The change comes before the callback, so the callback already sees the new
                // lists.
                if (auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
                    change(self->saveTeam);
                if (callback) callback(err, answer);
            });
}

void Preload::addPreloadTeam(const nlohmann::json& fields, Callback callback) {
    const long long group = number(fields, "team_type");
    const std::string team = text(fields, "team_str"), name = text(fields, "team_name_str");
    // The values are captured by copy because the function runs when the answer arrives, when the
    // caller's fields may be gone.
    send(
        fields, [=](SavedTeams& teams) { addTeam(teams, group, team, name); }, std::move(callback));
}

void Preload::resetPreloadTeam(const nlohmann::json& fields, Callback callback) {
    const long long group = number(fields, "team_type"), index = number(fields, "team_index");
    const std::string team = text(fields, "team_str"), name = text(fields, "team_name_str");
    send(
        fields, [=](SavedTeams& teams) { resetTeam(teams, group, index, team, name); }, std::move(callback));
}

void Preload::deletePreloadTeam(const nlohmann::json& fields, Callback callback) {
    const long long group = number(fields, "team_type"), index = number(fields, "team_index");
    send(
        fields, [=](SavedTeams& teams) { deleteTeam(teams, group, index); }, std::move(callback));
}

}  // namespace ozu
