/*
 * Holds three in-memory tables of spending rewards, each filled by its constructor and then read
 * through const getters. A table keeps its rows in rows_ and the gift column apart in gifts_, so
 * that the whole column can be handed out as one map. Code that knows the concrete type asks for
 * single cells by id, while code that has only an ActivityTable reaches the gifts through
 * rewardGifts().
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/activity_table.h"
#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The consumption tiers (activity_consume).
class ActivityConsumeTable : public ActivityTable {
public:
    explicit ActivityConsumeTable(const TableParser& parser);

    const std::vector<int64_t>& getIDs() const { return rows_.ids(); }
    double consume(int64_t id) const { return rows_.number(id, &Row::consume, 0); }
    const std::string& name(int64_t id) const { return rows_.text(id, &Row::name); }
    // An unknown id and a row without a gift both give 0; looking the id up in gifts() tells them
    // apart.
    double gift(int64_t id) const { return valueOf(gifts_, id); }
    const IdMap& gifts() const { return gifts_; }
    // Points at this table's own map, so it is never null but must not be used after the table is
    // gone.
    const IdMap* rewardGifts() const override { return &gifts_; }

private:
    struct Row {
        std::string name;
        std::optional<double> consume;
    };
    RowsById<Row> rows_;
    IdMap gifts_;
};

// The five-day recharge streak (activity_daily_charge): five day boxes and the final prize.
class ActivityDailyChargeTable : public ActivityTable {
public:
    explicit ActivityDailyChargeTable(const TableParser& parser);

    const std::vector<int64_t>& getIDs() const { return rows_.ids(); }
    const std::string& name(int64_t id) const { return rows_.text(id, &Row::name); }
    double gift(int64_t id) const { return valueOf(gifts_, id); }
    const IdMap& gifts() const { return gifts_; }
    const IdMap* rewardGifts() const override { return &gifts_; }

private:
    struct Row {
        std::string name;
    };
    RowsById<Row> rows_;
    IdMap gifts_;
};

// The daily recharge tiers (activity_daily_charge_new).
class ActivityDailyChargeNewTable : public ActivityTable {
public:
    explicit ActivityDailyChargeNewTable(const TableParser& parser);

    const std::vector<int64_t>& getIDs() const { return rows_.ids(); }
    const std::string& name(int64_t id) const { return rows_.text(id, &Row::name); }
    double gift(int64_t id) const { return valueOf(gifts_, id); }
    double recharge(int64_t id) const { return rows_.number(id, &Row::recharge, 0); }
    const std::string& desc(int64_t id) const { return rows_.text(id, &Row::desc); }
    const std::string& icon(int64_t id) const { return rows_.text(id, &Row::icon); }
    const IdMap& gifts() const { return gifts_; }
    const IdMap* rewardGifts() const override { return &gifts_; }

private:
    struct Row {
        std::string name, desc, icon;
        // Empty when the row has no recharge value, which keeps that case distinct from a stored
        // 0.
        std::optional<double> recharge;
    };
    RowsById<Row> rows_;
    IdMap gifts_;
};

}  // namespace ozu
