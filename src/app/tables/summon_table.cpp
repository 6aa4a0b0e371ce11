/*
 * Copies each row of the "summon" table into memory at construction, translating the description
 * on the way, so later look-ups need neither the file nor the translation table.
 */
#include "app/tables/summon_table.h"

#include "engine/base/log.h"

namespace ozu {

SummonTable::SummonTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("summon", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.costType = row.number("cost_type");
        r.cost = row.numbers("summon_cost");
        r.desc = translation.translation(row.text("dec"));
        r.namePic = row.text("name_pic");
        r.summonName = row.text("summon_name");
        r.dropbox = row.text("dropbox");
    });
}

double SummonTable::price(int64_t id, size_t position) const {
    const Row* r = rows_.find(id);
    if (!r) {
        engine::log("SummonTable: price of summon kind " + std::to_string(id) + ", which has no row");
        return 0;
    }
    // Positions count from 1, so 0 must not be passed. With costs 10|90, position 2 gives 90 and
    // position 3 gives 0.
    return position <= r->cost.size() ? r->cost[position - 1] : 0;
}

}  // namespace ozu
