/*
 * Turns the fighters of a battle report into two lists of flat rows, one list per team, filling
 * fields a fighter lacks with defaults so that an incomplete hero still gets its row.
 */
#include "app/arena/models/report_statistics.h"

#include "app/core/json_number.h"
#include "app/model/json_fields.h"

namespace ozu {

namespace {

constexpr long long HERO = 1;

}  // namespace

nlohmann::json reportStatistics(const nlohmann::json& report) {
    nlohmann::json teams = {nlohmann::json::array(), nlohmann::json::array()};
    const nlohmann::json& fighters = jsonField(report, "model");
    if (!fighters.is_array()) return teams;
    for (const nlohmann::json& fighter : fighters) {
        if (readWholeField(fighter, "pawn_type").value_or(0) != HERO) continue;
        const long long team = readWholeField(fighter, "team_type").value_or(0);
        if (team != 1 && team != 2) continue;
        const nlohmann::json& output = jsonField(fighter, "output");
        // Slot k of output as a number, or 0 when the list is too short or the slot does not
        // parse. An output of [0, 5, 1200] gives isDead true and harm 1200; a missing output gives
        // isDead true and harm 0.
        const auto at = [&output](std::size_t k) {
            return output.is_array() && output.size() > k ? parseNumber(output[k]).value_or(0) : 0.0;
        };
        nlohmann::json entry = {{"hero", readWholeField(fighter, "table_id").value_or(0)},
                                {"isDead", at(0) <= 0},
                                {"harm", at(2)},
                                {"color", readWholeField(fighter, "color").value_or(1)},
                                {"level", readWholeField(fighter, "lev").value_or(1)},
                                {"star", readWholeField(fighter, "star").value_or(1)}};
        teams[team == 1 ? 0 : 1].push_back(std::move(entry));
    }
    return teams;
}

}  // namespace ozu
