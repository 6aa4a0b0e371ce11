/*
 * Reads each sound row into three containers: the keys in row order, and two maps from key to file
 * and to description.
 */
#include "app/tables/sound_table.h"

namespace ozu {

SoundTable::SoundTable(const TableParser& parser) {
    parser.parse("sound", [this](const TableRow& row) {
        const std::string& key = row.textKey("key");
        // A repeated key is listed once per row, while the maps keep its last values.
        keys_.push_back(key);
        sounds_.insert_or_assign(key, row.text("sound"));
        descs_.insert_or_assign(key, row.text("desc"));
    });
}

const std::string& SoundTable::getSound(std::string_view key) const {
    static const std::string empty;
    auto it = sounds_.find(key);
    return it == sounds_.end() ? empty : it->second;
}

}  // namespace ozu
