#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The red packet tiers: the recharge that earns a packet, its shares and its crystals.
class ActivityRedPacketTable {
public:
    explicit ActivityRedPacketTable(const TableParser& parser);

    size_t getItemMaxNum() const { return rows_.ids().size(); }
    double amount(int64_t id) const { return rows_.number(id, &Row::amount, 0); }
    double packetAmount(int64_t id) const { return rows_.number(id, &Row::shares, 0); }
    double packetMoney(int64_t id) const { return rows_.number(id, &Row::money, 0); }
    double packetMin(int64_t id) const { return rows_.number(id, &Row::least, 0); }

private:
    struct Row {
        std::optional<double> amount, shares, money, least;
    };
    RowsById<Row> rows_;
};

// The time-limited hero packs: cells kept as written and read as numbers when asked, so an empty
// cell answers nothing.
class TimeLimitTable {
public:
    explicit TimeLimitTable(const TableParser& parser);

    // The row whose charge id equals the one given, both read as numbers.
    std::optional<int64_t> getIdByCharge(double chargeId) const;
    // Nothing for an empty cell or a row id without a row.
    std::optional<double> getGiftid(int64_t id) const { return cell(id, &Row::gift); }
    std::optional<double> getChargeid(int64_t id) const { return cell(id, &Row::charge); }
    std::optional<double> getHeroid(int64_t id) const { return cell(id, &Row::hero); }
    std::optional<double> getScale(int64_t id) const { return cell(id, &Row::scale); }
    std::optional<double> getPosX(int64_t id) const { return cell(id, &Row::x); }
    std::optional<double> getPosY(int64_t id) const { return cell(id, &Row::y); }

private:
    struct Row {
        std::string gift, charge, hero, scale, x, y;
    };
    std::optional<double> cell(int64_t id, std::string Row::*field) const;

    RowsById<Row> rows_;
};

}  // namespace ozu
