/*
 * Walks the model table and then the skill_model table, and looks up each skeleton and atlas name
 * it finds under the resource folder. All the work happens in the constructor, so the object is a
 * finished report from then on. Each missing file goes both into the plain path list and, with the
 * row that names it, into the log. A file named by several rows is reported once for each.
 */
#include "lib/export/spine_check.h"

#include <cmath>

#include "lib/battle/tables/cells.h"
#include "lib/battle/tables/table.h"

namespace ozu {

namespace {

std::string idText(battle::cell_ref cell) {
    // Finite is checked first, since casting NaN or infinity to an integer is undefined. A cell
    // without a usable number gives an empty id; 12.0 gives "12".
    auto v = battle::to_number(cell);
    return v && std::isfinite(*v) ? std::to_string(static_cast<long long>(*v)) : std::string();
}

}  // namespace

spine_check::spine_check(const battle::table_source& tables, std::filesystem::path resourceRoot)
    : root_(std::move(resourceRoot)) {
    lines_.push_back("start check model resource");
    tables.parseRow("model", [&](const battle::table_row& r) {
        const std::string owner = "    modelID:" + idText(r["id"]);
        // An absent cell becomes an empty name, which test() skips.
        test(battle::cell_resource(r["json"]).value_or(""), true, owner);
        test(battle::cell_resource(r["atlas"]).value_or(""), false, owner);
    });
    // The skill files by the kind of effect they draw: on the caster, on the ground, in flight,
    // on the target.
    struct Kind {
        const char* name;
        std::vector<std::pair<const char*, const char*>> columns;  // skeleton, atlas
    };
    const std::vector<Kind> kinds = {
        {"selfResource", {{"json_shifa", "atlas_shifa"}}},
        {"areaResource",
         {{"ground_json_shouji", "ground_atlas_shouji"},
          {"ground_json_chixu", "ground_atlas_chixu"},
          {"ground_json_chixushouji", "ground_atlas_chixushouji"}}},
        {"unitResource", {{"json_dandao", "atlas_dandao"}}},
        {"hurtResource", {{"json_shouji", "atlas_shouji"}}},
    };
    // The table is read once per kind, so the log stays grouped by kind.
    for (const Kind& kind : kinds) {
        lines_.push_back(std::string("start check ") + kind.name);
        tables.parseRow("skill_model", [&](const battle::table_row& r) {
            const std::string owner = "    skillID:" + idText(r["skill_id"]);
            for (const auto& [skeleton, atlas] : kind.columns) {
                // One cell may name several files.
                for (const std::string& name : battle::cell_strings(r[skeleton])) test(name, true, owner);
                for (const std::string& name : battle::cell_strings(r[atlas])) test(name, false, owner);
            }
        });
    }
    lines_.push_back("check finished");
}

void spine_check::test(const std::string& name, bool skeleton, const std::string& owner) {
    if (name.empty()) return;
    const std::filesystem::path full = root_ / name;
    // With an error code the lookup does not throw; a path that cannot be examined counts as
    // missing, and so does a folder.
    std::error_code ec;
    if (std::filesystem::is_regular_file(full, ec)) return;
    missing_.push_back(full.generic_string());
    lines_.push_back(std::string(skeleton ? "json data doesn't exist: " : "atlas data doesn't exist: ") +
                     full.generic_string() + owner);
}

}  // namespace ozu
