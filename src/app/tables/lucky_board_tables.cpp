/*
 * Reads the cells of a draw board and the extra boxes into rows by id. Numbers stay optional in
 * the rows, and the getters in the header turn a missing one into 0.
 */
#include "app/tables/lucky_board_tables.h"

namespace ozu {

// Names are translated during the read and the translation table is not kept, so it must be usable
// before this constructor runs.
ActivityGoldIndianaTable::ActivityGoldIndianaTable(const TableParser& parser,
                                                   const TranslationTable& translation,
                                                   std::string_view table) {
    parser.parse(table, [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.name = translation.translation(row.text("name"));
        r.item = row.number("item_id");
        r.count = row.number("item_numb");
        r.valua = row.number("is_valua");
    });
}

ActivityGoldIndianaGiftTable::ActivityGoldIndianaGiftTable(const TableParser& parser) {
    parser.parse("activity_gold_indiana_gift", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.raffles = row.number("raffle_times");
        r.item = row.number("item_id");
        r.gift = row.number("gift_id");
        r.count = row.number("item_numb");
    });
}

}  // namespace ozu
