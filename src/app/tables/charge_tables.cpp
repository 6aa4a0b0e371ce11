#include "app/tables/charge_tables.h"

namespace ozu {

namespace {
std::optional<int64_t> at(const std::vector<int64_t>& ids, size_t position) {
    if (position < 1 || position > ids.size()) return std::nullopt;
    return ids[position - 1];
}
}  // namespace

ChargeTable::ChargeTable(const TableParser& parser) {
    parser.parse("charge", [this](const TableRow& row) {
        Row& r = rows_.replace(row.key("charge_id"));
        r.name = row.text("name");
        r.icon = row.text("icon");
        r.productId = row.text("ios_product_id");
        r.charge = row.number("charge");
        r.diamond = row.number("diamond");
        r.firstExtraDiamond = row.number("first_extra_diamond");
        r.extraDiamond = row.number("extra_diamond");
        r.monthCard = row.number("month_card");
        r.firstRecommend = row.number("first_recommend");
        r.recommend = row.number("recommend");
    });
}

std::optional<int64_t> ChargeTable::chargeId(size_t position) const {
    return at(rows_.ids(), position);
}

GiftbagTable::GiftbagTable(const TableParser& parser) {
    parser.parse("giftbag", [this](const TableRow& row) {
        const int64_t id = row.key("charge_id");
        Row& r = rows_.replace(id);
        r.name = row.text("name");
        r.condition = row.text("condition");
        r.icon = row.text("icon");
        r.title = row.text("title");
        r.productId = row.text("ios_product_id");
        r.chargeView = row.number("charge_view");
        r.type = row.number("type");
        r.charge = row.number("charge");
        r.originalCharge = row.number("original_charge");
        r.diamond = row.number("diamond");
        r.start = row.number("start");
        r.time = row.number("time");
        r.requireCharge = row.number("require_charge");
        r.nextCharge = row.number("next_charge");
        r.totalValue = row.number("total_value");
        r.giftId = row.number("gift_id");
        r.recommend = row.number("recommend");
        if (row.number("is_open") == 0.0) listed_.push_back(id);
    });
}

std::optional<int64_t> GiftbagTable::chargeId(size_t position) const {
    return at(listed_, position);
}

}  // namespace ozu
