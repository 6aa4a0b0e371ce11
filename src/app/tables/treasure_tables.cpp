/*
 * Loads three treasure tables into rows held by id, each in its constructor, with names and
 * descriptions translated while parsing. The translation table must therefore be filled
 * beforehand; it is not kept afterwards.
 */
#include "app/tables/treasure_tables.h"

namespace ozu {

TreasureLocationTable::TreasureLocationTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("treasure_location", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.name = translation.translation(row.text("name"));
        r.icon = row.text("icon");
        r.kinds = row.numbers("treasure_type");
        // A missing column or a cell that is no number leaves the field without a value, which
        // stays distinct from a stored 0.
        r.maxMember = row.number("max_member");
        r.baseIce = row.number("base_ice");
        r.baseTime = row.number("base_time");
        r.scale = row.number("scale");
        r.offset = row.number("offset");
    });
}

TreasureTypeTable::TreasureTypeTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("treasure_type", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.name = translation.translation(row.text("name"));
        r.productType = row.number("product_type");
        r.chest = row.numbers("chest");
        r.chestNum = row.numbers("chest_num");
        r.reqType = row.number("req_type");
        r.req = row.number("req");
    });
}

// A list that starts with 0 counts as no chest: "0" and "0|5" both give the empty list, while
// "3|7" comes back whole. The emptiness test comes first because front() needs an element, and the
// static list keeps the returned reference valid.
const std::vector<double>& TreasureTypeTable::chest(int64_t id) const {
    static const std::vector<double> none;
    const std::vector<double>& list = rows_.list(id, &Row::chest);
    return !list.empty() && list.front() == 0 ? none : list;
}

TreasureSkillTable::TreasureSkillTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("treasure_skill", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.desc = translation.translation(row.text("desc"));
        r.num = row.number("num");
    });
}

}  // namespace ozu
