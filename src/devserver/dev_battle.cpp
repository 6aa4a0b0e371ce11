/*
 * Builds battle library models from hero records and monster ids to read their hit points and
 * attack, and turns a team's attack into a ceiling for its damage. A record or id the library
 * throws on is logged and comes back as nothing or 0; teamDamageBound makes a refusal of it.
 */
#include "devserver/dev_battle.h"

#include <cmath>
#include <exception>
#include <set>

#include "devserver/dev_battle_tables.h"
#include "devserver/dev_call.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_server.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/model/pawn_model.h"

namespace ozu::dev {

std::optional<HeroStrength> heroStrength(const DevCall& call, const nlohmann::json& record) {
    try {
        const battle::pawn_model model(*battleTables(call.tables().dir()), record);
        return HeroStrength{model.getAttr(battle::enums::attr::HP),
                            model.getAttr(battle::enums::attr::AD) + model.getAttr(battle::enums::attr::AP)};
    } catch (const std::exception& e) {
        call.server().log(std::string("devserver: hero not built: ") + e.what());
        return std::nullopt;
    }
}

long long teamDamageBound(DevCall& call, const std::vector<long long>& team, const nlohmann::json& hired) {
    // The hired hero takes one of the TEAM_SIZE places, and alone is enough for a team.
    const std::size_t size = team.size() + (hired.is_object() ? 1 : 0);
    if (size == 0 || size > TEAM_SIZE) call.refuse(code::BAD_REQUEST);
    std::set<long long> seen;
    double attack = 0;
    if (hired.is_object()) {
        const auto strength = heroStrength(call, hired);
        if (!strength) call.refuse(code::UNKNOWN);
        // A negative attack counts as 0, so it cannot lower the others' share: 300 and -50 make
        // 300.
        attack += std::max(0.0, strength->attack);
    }
    for (long long id : team) {
        if (!seen.insert(id).second) call.refuse(code::BAD_REQUEST);
        const auto strength = heroStrength(call, ownHero(call, id));
        if (!strength) call.refuse(code::UNKNOWN);
        attack += std::max(0.0, strength->attack);
    }
    // Rounded once after the sum, so fractions add up: two attacks of 10.5 count as 21 a frame.
    return static_cast<long long>(std::floor(attack * battle::consts::game_loops));
}

long long monsterFullHp(const DevCall& call, long long tableId) {
    try {
        const battle::monster_model model(*battleTables(call.tables().dir()), static_cast<int>(tableId));
        return static_cast<long long>(std::ceil(model.getAttr(battle::enums::attr::HP)));
    } catch (const std::exception& e) {
        call.server().log(std::string("devserver: monster not built: ") + e.what());
        return 0;
    }
}

}  // namespace ozu::dev
