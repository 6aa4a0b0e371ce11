#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/tables/activity_table.h"
#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// One row per recharge stall: its threshold, its gifts and the featured hero's cards or stones.
class RechargeStallsTable : public ActivityTable {
public:
    RechargeStallsTable(const TableParser& parser, std::string_view table);

    double recharge(int64_t id) const;  // 0
    const std::string& name(int64_t id) const;
    // The stall titles by row id; the activities model counts the rows by it.
    const std::map<int64_t, std::string>& names() const { return names_; }
    double gift(int64_t id) const { return valueOf(gifts_, id); }
    const IdMap& gifts() const { return gifts_; }
    double giftOpen(int64_t id) const { return valueOf(giftsOpen_, id); }
    const IdMap& giftsOpen() const { return giftsOpen_; }
    double giftOperationCardNums(int64_t id) const;
    double giftOperationStoneNums(int64_t id) const;
    // The featured hero of the first row.
    std::optional<double> defaultPartner() const;
    const IdMap* rewardGifts() const override { return &gifts_; }

private:
    struct Row {
        std::optional<double> recharge, cards, stones, partner;
    };
    RowsById<Row> rows_;
    std::map<int64_t, std::string> names_;
    IdMap gifts_, giftsOpen_;
};

// The recharge tiers of activity 1012 (activity_charge).
class ActivityChargeTable : public RechargeStallsTable {
public:
    explicit ActivityChargeTable(const TableParser& parser)
        : RechargeStallsTable(parser, "activity_charge") {}
};

// The recharge tiers of activity 1032 (activity_charge_new).
class ActivityChargeNewTable : public RechargeStallsTable {
public:
    explicit ActivityChargeNewTable(const TableParser& parser)
        : RechargeStallsTable(parser, "activity_charge_new") {}
};

}  // namespace ozu
