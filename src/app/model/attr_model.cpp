/*
 * Builds the whole partner attribute table as text in the constructor, one line per table row, by
 * filling a Hero with fixed values and asking it for its attributes by colour. write() then puts
 * that finished text into a file and can be repeated without computing anything again.
 */
#include "app/model/attr_model.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "app/model/hero.h"
#include "lib/battle/tables/cells.h"
#include "lib/battle/tables/table.h"
#include "lib/battle/tables/table_item.h"
#include "lib/battle/tables/table_partner.h"

namespace ozu {

attr_model::attr_model(const battle::table_source& src, const battle::table_partner& heroes,
                       const battle::table_item& items) {
    std::string titles = "partner id", keys = "id";
    // Both header lines grow in the same loop so that their columns stay in step.
    for (int c = 1; c <= Hero::MAX_HERO_COLOR; ++c) {
        titles += ",attr value ( split with '|' ) color : " + std::to_string(c);
        keys += ",attr_color_" + std::to_string(c);
    }
    text_ = titles + "\n" + keys;
    src.parseRow("battle_partner", [&](const battle::table_row& row) {
        auto id = battle::to_number(row["id"]);
        // Converting a NaN or infinite double to int is undefined, so such an id stops the build
        // first.
        if (!id || !std::isfinite(*id))
            throw std::runtime_error("battle_partner: a row whose id is no number");
        parse(static_cast<int>(*id), heroes, items);
    });
}

void attr_model::parse(int id, const battle::table_partner& heroes, const battle::table_item& items) {
    // insert reports false in `second` when the id is already in the set.
    if (!written_.insert(id).second)
        throw std::runtime_error("duplicated hero table id " + std::to_string(id));
    // The record as the export fills it; only its table id reaches the values.
    Hero hero;
    hero.populate({{"color", 10},
                   {"lev", 40},
                   {"partner_id", -1},
                   {"star", 3},
                   {"table_id", id},
                   {"equips", {1, 1, 1, 1, 1, 1}},
                   {"fumo_levels", {0, 0, 0, 0, 0, 0}},
                   {"skills", {40, 40, 20, 20}}});
    std::string line = std::to_string(id);
    for (const std::string& colour : hero.exportAttrByColor(heroes, items)) line += "," + colour;
    text_ += "\n" + line;
}

bool attr_model::write(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::out | std::ios::trunc);
    if (!out) return false;
    out << text_;
    // Flushing brings a failed write to light before the stream state is tested; left to the
    // destructor, it would go unreported.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace ozu
