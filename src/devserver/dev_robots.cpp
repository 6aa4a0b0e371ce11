/*
 * Collects name parts and avatar ids from the tables once into a RobotLooks, then draws robots'
 * names and avatars from those lists with the caller's engine, and builds the JSON of a robot's
 * hero.
 */
#include "devserver/dev_robots.h"

#include <algorithm>

#include "devserver/dev_call.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

RobotLooks robotLooks(DevCall& call) {
    RobotLooks looks;
    const DevTable& names = call.tables().table("random_name");
    for (const std::string& id : names.ids()) {
        const std::string text = names.text(id, "text").value_or("");
        const long long kind = static_cast<long long>(names.number(id, "name_type").value_or(0));
        if (text.empty()) continue;
        if (kind == 1) looks.first.push_back(text);
        if (kind == 2) looks.last.push_back(text);
    }
    const DevTable& avatarRows = call.tables().table("avatar");
    // Only ids of type 1 rows are converted; std::stoll throws on one that does not start with a
    // number.
    for (const std::string& id : avatarRows.ids())
        if (avatarRows.number(id, "type").value_or(0) == 1) looks.avatars.push_back(std::stoll(id));
    return looks;
}

std::string RobotLooks::name(std::mt19937_64& draw, const std::string& standIn) const {
    // Keeps the modulo below from dividing by zero, and takes no draw from the engine.
    if (first.empty() || last.empty()) return standIn;
    return first[draw() % first.size()] + last[draw() % last.size()];
}

long long RobotLooks::avatar(std::mt19937_64& draw) const {
    return avatars.empty() ? 0 : avatars[draw() % avatars.size()];
}

// The colour starts at 1 and rises by one every 15 levels up to 6: level 14 gives 1, level 15
// gives 2, and level 75 or more gives 6.
nlohmann::json robotHero(long long partnerId, long long tableId, long long star, long long lev) {
    return {{"partner_id", partnerId},
            {"table_id", tableId},
            {"star", star},
            {"lev", lev},
            {"color", std::clamp<long long>(1 + lev / 15, 1, 6)},
            {"exp", 0},
            {"equips", nlohmann::json::array()},
            {"skills", NEW_HERO_SKILLS}};
}

}  // namespace ozu::dev
