/*
 * Translates the message rows while reading them and keeps them by id, next to a list of the ids
 * in table order.
 */
#include "app/tables/message_table.h"

namespace ozu {

MessageTable::MessageTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("message", [&](const TableRow& row) {
        int64_t id = row.key("id");
        // Runs for each row, so an id that occurs twice is listed twice, while rows_ keeps just
        // its last row.
        ids_.push_back(id);
        rows_.insert_or_assign(id, Row{translation.translation(row.text("name")),
                                       translation.translation(row.text("content")), row.number("type")});
    });
}

const std::string& MessageTable::getContent(int64_t id) const {
    static const std::string empty;
    auto it = rows_.find(id);
    return it == rows_.end() ? empty : it->second.content;
}

}  // namespace ozu
