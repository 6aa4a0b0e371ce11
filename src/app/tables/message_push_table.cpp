/*
 * Copies the push rows into an ordered map by id, with title and tip translated during the read.
 * Lookups go through find() and answer an unknown id with an empty text or 0.
 */
#include "app/tables/message_push_table.h"

namespace ozu {

MessagePushTable::MessagePushTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("message_push", [&](const TableRow& row) {
        // A repeated id keeps its last row, and a missing show number counts as 0.
        rows_.insert_or_assign(row.key("id"),
                               Row{translation.translation(row.text("title")),
                                   translation.translation(row.text("tip")), row.number("show").value_or(0)});
    });
}

const MessagePushTable::Row* MessagePushTable::find(int64_t id) const {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : &it->second;
}

const std::string& MessagePushTable::title(int64_t id) const {
    static const std::string empty;
    const Row* row = find(id);
    return row ? row->title : empty;
}

const std::string& MessagePushTable::tip(int64_t id) const {
    static const std::string empty;
    const Row* row = find(id);
    return row ? row->tip : empty;
}

double MessagePushTable::show(int64_t id) const {
    const Row* row = find(id);
    return row ? row->show : 0;
}

// The order comes from the map's sorted keys, not from the table. The list is built anew on each
// call, so the caller owns it.
std::vector<int64_t> MessagePushTable::ids() const {
    std::vector<int64_t> out;
    out.reserve(rows_.size());
    for (const auto& [id, row] : rows_) out.push_back(id);
    return out;
}

}  // namespace ozu
