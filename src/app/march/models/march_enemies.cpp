/*
 * Turns the heroes of a stage team into the list of records the fight works on. marchEnemyRecords
 * walks `heroes`, given as an array or as an object, and passes each object entry with its key to
 * prepared, which edits a copy; entries of other kinds are dropped.
 */
#include "app/march/models/march_enemies.h"

#include <string>

#include "app/core/json_number.h"
#include "app/core/text_helpers.h"
#include "app/model/json_fields.h"

namespace ozu {
namespace {

nlohmann::json prepared(const nlohmann::json& entry, const std::string& key, bool robot) {
    nlohmann::json copy = entry;
    // Has to come before `partner_id` is overwritten below, or the robot's table id would be lost.
    if (robot && copy.contains("partner_id")) copy["table_id"] = copy["partner_id"];
    const std::optional<long long> id = readWholeField(entry, "hero_id");
    // An array entry without a `hero_id` goes by its place counted from 1; a key that is no whole
    // number gives 0.
    copy["partner_id"] =
        id ? nlohmann::json(*id) : nlohmann::json(wholeNumber(nlohmann::json(key)).value_or(0));
    for (const char* field : {"equips", "fumo_levels", "fumos", "skills"}) {
        if (!copy.contains(field) || !copy[field].is_string()) continue;
        nlohmann::json numbers = nlohmann::json::array();
        // Parts that are no whole number drop out and later ones move up: "1|x|3" becomes [1, 3].
        for (const std::string& part : splitByPattern(copy[field].get<std::string>(), '|'))
            if (auto n = wholeNumber(nlohmann::json(part))) numbers.push_back(*n);
        copy[field] = numbers;
    }
    return copy;
}

}  // namespace

nlohmann::json marchEnemyRecords(const nlohmann::json& team) {
    nlohmann::json out = nlohmann::json::array();
    const nlohmann::json& heroes = jsonField(team, "heroes");
    const bool robot = readWholeField(team, "is_robot") == 1;
    if (heroes.is_array()) {
        for (std::size_t k = 0; k < heroes.size(); ++k)
            if (heroes[k].is_object()) out.push_back(prepared(heroes[k], std::to_string(k + 1), robot));
    } else if (heroes.is_object()) {
        for (auto it = heroes.begin(); it != heroes.end(); ++it)
            if (it->is_object()) out.push_back(prepared(*it, it.key(), robot));
    }
    return out;
}

}  // namespace ozu
