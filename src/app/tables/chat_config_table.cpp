/*
 * Loads the chat_config rows into a map by channel number and answers both getters from that map.
 */
#include "app/tables/chat_config_table.h"

namespace ozu {

ChatConfigTable::ChatConfigTable(const TableParser& parser) {
    parser.parse("chat_config", [&](const TableRow& row) {
        // A later row for the same channel overwrites the earlier one, and a max_record without a
        // number is stored as 0.
        rows_.insert_or_assign(
            row.key("channel"),
            Row{row.flag("record_open") ? 1 : 0, static_cast<int64_t>(row.number("max_record").value_or(0))});
    });
}

int ChatConfigTable::isRecordOpen(int64_t channel) const {
    auto it = rows_.find(channel);
    return it == rows_.end() ? 0 : it->second.recordOpen;
}

int64_t ChatConfigTable::maxRecordNum(int64_t channel) const {
    auto it = rows_.find(channel);
    return it == rows_.end() ? 0 : it->second.maxRecord;
}

}  // namespace ozu
