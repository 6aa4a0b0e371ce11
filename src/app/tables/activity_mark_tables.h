#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/tables/activity_table.h"
#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The tiers the activities model lights its marks by where no page reads a table: each row a tier,
// in row order. None of them names gifts (the claims are the server's).

// The server-wide recharge tiers (activity_server_charge): a tier is due once `num` players of the
// server have charged during the run and the player's VIP level reaches `vip`.
class ActivityServerChargeTable : public ActivityTable {
public:
    explicit ActivityServerChargeTable(const TableParser& parser);

    const std::vector<int64_t>& getIDs() const { return rows_.distinctIds(); }
    std::size_t rowCount() const { return rows_.size(); }
    double num(int64_t id) const { return rows_.number(id, &Row::num, 0); }
    double vip(int64_t id) const { return rows_.number(id, &Row::vip, 0); }
    const IdMap* rewardGifts() const override { return nullptr; }

private:
    struct Row {
        std::optional<double> num, vip;
    };
    RowsById<Row> rows_;
};

// The hero stone feedback's tiers (activity_stone): the days of the run a tier holds on, the total
// charge and the level it asks for.
class ActivityStoneTable : public ActivityTable {
public:
    explicit ActivityStoneTable(const TableParser& parser);

    const std::vector<int64_t>& getIDs() const { return rows_.distinctIds(); }
    std::size_t rowCount() const { return rows_.size(); }
    double dayMin(int64_t id) const { return rows_.number(id, &Row::dayMin, 0); }
    double dayMax(int64_t id) const { return rows_.number(id, &Row::dayMax, 0); }
    double recharge(int64_t id) const { return rows_.number(id, &Row::recharge, 0); }
    double level(int64_t id) const { return rows_.number(id, &Row::level, 0); }
    const IdMap* rewardGifts() const override { return nullptr; }

private:
    struct Row {
        std::optional<double> dayMin, dayMax, recharge, level;
    };
    RowsById<Row> rows_;
};

// The sakura festival's recharge tiers (activity_sakura_charge).
class ActivitySakuraChargeTable : public ActivityTable {
public:
    explicit ActivitySakuraChargeTable(const TableParser& parser);

    const std::vector<int64_t>& getIDs() const { return rows_.distinctIds(); }
    std::size_t rowCount() const { return rows_.size(); }
    double recharge(int64_t id) const { return rows_.number(id, &Row::recharge, 0); }
    const IdMap* rewardGifts() const override { return nullptr; }

private:
    struct Row {
        std::optional<double> recharge;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
