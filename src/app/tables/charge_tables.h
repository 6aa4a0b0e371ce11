#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The crystal packs and the month card of the store, in file order. Every getter gives 0 (the
// empty text for texts) for an id without a row.
class ChargeTable {
public:
    explicit ChargeTable(const TableParser& parser);

    const std::vector<int64_t>& getChargeIds() const { return rows_.ids(); }
    // The id at a position from 1; nothing past the end.
    std::optional<int64_t> chargeId(size_t position) const;
    const std::string& chargeName(int64_t id) const { return rows_.text(id, &Row::name); }
    double charge(int64_t id) const { return rows_.number(id, &Row::charge, 0); }
    double diamond(int64_t id) const { return rows_.number(id, &Row::diamond, 0); }
    double firstExtraDiamond(int64_t id) const { return rows_.number(id, &Row::firstExtraDiamond, 0); }
    double extraDiamond(int64_t id) const { return rows_.number(id, &Row::extraDiamond, 0); }
    double monthCard(int64_t id) const { return rows_.number(id, &Row::monthCard, 0); }
    const std::string& iconUrl(int64_t id) const { return rows_.text(id, &Row::icon); }
    const std::string& iosProductID(int64_t id) const { return rows_.text(id, &Row::productId); }
    double firstRecommend(int64_t id) const { return rows_.number(id, &Row::firstRecommend, 0); }
    double recommend(int64_t id) const { return rows_.number(id, &Row::recommend, 0); }

private:
    struct Row {
        std::string name, icon, productId;
        std::optional<double> charge, diamond, firstExtraDiamond, extraDiamond, monthCard, firstRecommend,
            recommend;
    };
    RowsById<Row> rows_;
};

// Gift packs sold for real money. Every pack is readable by id; the id list holds only the packs
// whose is_open reads as 0, in file order.
class GiftbagTable {
public:
    explicit GiftbagTable(const TableParser& parser);

    const std::vector<int64_t>& getChargeIds() const { return listed_; }
    std::optional<int64_t> chargeId(size_t position) const;
    const std::string& chargeName(int64_t id) const { return rows_.text(id, &Row::name); }
    double chargeView(int64_t id) const { return rows_.number(id, &Row::chargeView, 0); }
    double type(int64_t id) const { return rows_.number(id, &Row::type, 0); }
    double charge(int64_t id) const { return rows_.number(id, &Row::charge, 0); }
    double originalCharge(int64_t id) const { return rows_.number(id, &Row::originalCharge, 0); }
    double diamond(int64_t id) const { return rows_.number(id, &Row::diamond, 0); }
    // The server's offer condition, kept whole ("1:1", "6:1021").
    const std::string& condition(int64_t id) const { return rows_.text(id, &Row::condition); }
    double startTime(int64_t id) const { return rows_.number(id, &Row::start, 0); }
    double time(int64_t id) const { return rows_.number(id, &Row::time, 0); }
    double requireCharge(int64_t id) const { return rows_.number(id, &Row::requireCharge, 0); }
    double nextCharge(int64_t id) const { return rows_.number(id, &Row::nextCharge, 0); }
    double totalValue(int64_t id) const { return rows_.number(id, &Row::totalValue, 0); }
    const std::string& icon(int64_t id) const { return rows_.text(id, &Row::icon); }
    const std::string* title(int64_t id) const { return rows_.ptr(id, &Row::title); }
    double giftId(int64_t id) const { return rows_.number(id, &Row::giftId, 0); }
    double recommend(int64_t id) const { return rows_.number(id, &Row::recommend, 0); }
    const std::string& iosProductID(int64_t id) const { return rows_.text(id, &Row::productId); }

private:
    struct Row {
        std::string name, condition, icon, title, productId;
        std::optional<double> chargeView, type, charge, originalCharge, diamond, start, time, requireCharge,
            nextCharge, totalValue, giftId, recommend;
    };
    RowsById<Row> rows_;
    std::vector<int64_t> listed_;
};

}  // namespace ozu
