/*
 * Reads a login-day table in one pass, filling the rows and a separate map from id to gift. The
 * table's name comes from the caller, so the derived classes differ only in the name they pass.
 */
#include "app/tables/login_days_table.h"

namespace ozu {

LoginDaysTable::LoginDaysTable(const TableParser& parser, std::string_view table) {
    parser.parse(table, [&](const TableRow& row) {
        const int64_t id = row.key("id");
        Row& r = rows_.replace(id);
        r.name = row.text("name");
        r.giftTip = row.text("gift_tip");
        r.giftIcon = row.text("gift_icon");
        r.glowItem = row.numbers("glow_item");
        // Gifts are kept outside Row so that gifts() and rewardGifts() can hand out the whole map.
        // A row without a gift number still gets an entry, with 0.
        gifts_[id] = row.number("gift").value_or(0);
    });
}

const std::string& LoginDaysTable::name(int64_t id) const {
    return rows_.text(id, &Row::name);
}
double LoginDaysTable::gift(int64_t id) const {
    return valueOf(gifts_, id);
}
const std::string* LoginDaysTable::giftTip(int64_t id) const {
    return rows_.ptr(id, &Row::giftTip);
}
const std::vector<double>& LoginDaysTable::glowItem(int64_t id) const {
    return rows_.list(id, &Row::glowItem);
}
const std::string& LoginDaysTable::giftIcon(int64_t id) const {
    return rows_.text(id, &Row::giftIcon);
}

}  // namespace ozu
