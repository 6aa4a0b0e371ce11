#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/core/error_code.h"
#include "app/model/base_model.h"
#include "app/model/self_player.h"

namespace ozu {

// The player's named teams, kept by the server in numbered groups. Every change goes through
// SAVE_TEAM and reaches the player's `saveTeam` only once the server has taken it.
class Preload : public BaseModel {
public:
    using Callback = std::function<void(error, const nlohmann::json&)>;

    explicit Preload(ModelContext& context) : BaseModel(context) {}

    // Each takes {team_type, team_index, team_str, team_name_str} and calls back only on success.
    void addPreloadTeam(const nlohmann::json& fields, Callback callback);
    void resetPreloadTeam(const nlohmann::json& fields, Callback callback);
    void deletePreloadTeam(const nlohmann::json& fields, Callback callback);

    // The changes themselves; `index` is 1-based, a position outside the group changes nothing.
    static void addTeam(SavedTeams& teams, long long group, const std::string& team, const std::string& name);
    static void resetTeam(SavedTeams& teams, long long group, long long index, const std::string& team,
                          const std::string& name);
    static void deleteTeam(SavedTeams& teams, long long group, long long index);
    // Presets over all groups.
    static std::size_t countTeams(const SavedTeams& teams);

private:
    void send(const nlohmann::json& fields, std::function<void(SavedTeams&)> change, Callback callback);
};

}  // namespace ozu
