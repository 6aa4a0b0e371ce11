/*
 * Collects each row's plist and texture, in the order the parser delivers them.
 */
#include "app/tables/atlas_table.h"

namespace ozu {

AtlasTable::AtlasTable(const TableParser& parser) {
    parser.parse("atlas", [this](const TableRow& row) {
        atlases_.push_back({row.text("plist"), row.text("texture")});
    });
}

}  // namespace ozu
