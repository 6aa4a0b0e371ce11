#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "app/model/model_access.h"
#include "app/model/stand_in_models.h"

namespace ozu {

// SELF_GUILD until the guild is built: of the guild it knows only the heroes its members post for
// hire, as LOAD_ALL_TEAM_HEROS lists them. Without the guild function it asks nothing and answers
// at once that there is no guild to hire from.
class GuildHireStandIn : public SelfGuild, public GuildHireAccess {
public:
    explicit GuildHireStandIn(ModelContext& context);
    void onRegister() override;

    void loadAllTeamHeros(const nlohmann::json& params, LoadCallback callback) override;
    const nlohmann::json& getAllTeamHeros() const { return allTeamHeros_; }
    const nlohmann::json& getAllMarchTeamHeros() const { return allMarchTeamHeros_; }

private:
    nlohmann::json allTeamHeros_ = nlohmann::json::array();
    nlohmann::json allMarchTeamHeros_ = nlohmann::json::array();
    // The count that came with the held list, and the place of the last load.
    std::optional<long long> rentCount_;
    std::optional<long long> loadPlace_;
};

}  // namespace ozu
