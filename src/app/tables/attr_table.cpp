/*
 * Fills one record per attribute id, translating the name and suffix while parsing, so the
 * translation table has to be readable by then.
 */
#include "app/tables/attr_table.h"

namespace ozu {

AttrTable::AttrTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("attr", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.name = translation.translation(row.text("name"));
        r.suffix = translation.translation(row.text("suffix"));
        r.powerParam = row.number("power_param");
        r.percent = row.number("percent");
        r.attrType = row.number("attr_type");
    });
}

// The pointer leads into this table's own row, so it must not outlive the table.
const std::string* AttrTable::name(int64_t id) const {
    const Row* r = rows_.find(id);
    return r ? &r->name : nullptr;
}

}  // namespace ozu
