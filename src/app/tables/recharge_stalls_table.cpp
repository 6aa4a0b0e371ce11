/*
 * Loads one recharge table, named by the caller, into two kinds of storage filled in the same
 * pass. Cells read singly go into rows, where an empty one stays unset, while titles and gifts go
 * into maps by id that are also handed out whole.
 */
#include "app/tables/recharge_stalls_table.h"

namespace ozu {

RechargeStallsTable::RechargeStallsTable(const TableParser& parser, std::string_view table) {
    parser.parse(table, [&](const TableRow& row) {
        const int64_t id = row.key("id");
        Row& r = rows_.replace(id);
        r.recharge = row.number("recharge");
        r.cards = row.number("gift_operation_card_nums");
        r.stones = row.number("gift_operation_stone_nums");
        r.partner = row.number("default_partner");
        names_[id] = row.text("name");
        // An empty gift cell is stored as 0, so every row id has an entry in both gift maps.
        gifts_[id] = row.number("gift").value_or(0);
        giftsOpen_[id] = row.number("gift_operation").value_or(0);
    });
}

double RechargeStallsTable::recharge(int64_t id) const {
    return rows_.number(id, &Row::recharge, 0);
}
const std::string& RechargeStallsTable::name(int64_t id) const {
    static const std::string none;
    auto it = names_.find(id);
    return it == names_.end() ? none : it->second;
}
double RechargeStallsTable::giftOperationCardNums(int64_t id) const {
    return rows_.number(id, &Row::cards, 0);
}
double RechargeStallsTable::giftOperationStoneNums(int64_t id) const {
    return rows_.number(id, &Row::stones, 0);
}
std::optional<double> RechargeStallsTable::defaultPartner() const {
    // Looks up row id 1, wherever it stands in the file; nothing if that row or its number is
    // missing.
    return rows_.maybe(1, &Row::partner);
}

}  // namespace ozu
