/*
 * Maps each bitmap font's name to its font file and image; when a name repeats, the later row
 * replaces the earlier.
 */
#include "app/tables/bmfont_table.h"

namespace ozu {

BMFontTable::BMFontTable(const TableParser& parser) {
    parser.parse("bmfont", [this](const TableRow& row) {
        fonts_.insert_or_assign(row.textKey("name"), Resource{row.text("font_file"), row.text("image")});
    });
}

const BMFontTable::Resource& BMFontTable::resource(std::string_view name) const {
    // Static, so the reference returned for an unknown name stays valid after the call.
    static const Resource none;
    auto it = fonts_.find(name);
    return it == fonts_.end() ? none : it->second;
}

}  // namespace ozu
