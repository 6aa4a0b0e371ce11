/*
 * Three activity tables behind a common base, each filled in its constructor and only read
 * afterwards. Code that holds a plain ActivityTable reaches the gifts through rewardGifts(), which
 * gives a map by id or null, so the result needs a check before use. Code that knows the concrete
 * table uses the getters, which draw on the row store or on the map kept beside it.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/activity_table.h"
#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The seven-day level goal (activity_levelup): a gift per player level reached.
class ActivityLevelUpTable : public ActivityTable {
public:
    explicit ActivityLevelUpTable(const TableParser& parser);

    const std::string& name(int64_t id) const { return rows_.text(id, &Row::name); }
    double gift(int64_t id) const { return valueOf(gifts_, id); }
    const IdMap& gifts() const { return gifts_; }
    double level(int64_t id) const { return rows_.number(id, &Row::level, 0); }
    const std::string& desc(int64_t id) const { return rows_.text(id, &Row::desc); }
    // Points at the member map, so the pointer is good only as long as this table lives.
    const IdMap* rewardGifts() const override { return &gifts_; }

private:
    struct Row {
        std::string name, desc;
        // Optional, so an empty cell stays apart from a written 0 until level() turns it into 0.
        std::optional<double> level;
    };
    RowsById<Row> rows_;
    // Kept outside the rows because gifts() and rewardGifts() hand out the whole map, which a
    // field in each row could not give.
    IdMap gifts_;
};

// The level-up gifts (activity_new_levelup).
class ActivityNewLevUpTable : public ActivityTable {
public:
    explicit ActivityNewLevUpTable(const TableParser& parser);

    const std::vector<int64_t>& getIDs() const { return rows_.ids(); }
    const std::string& name(int64_t id) const { return rows_.text(id, &Row::name); }
    double gift(int64_t id) const { return valueOf(gifts_, id); }
    const IdMap& gifts() const { return gifts_; }
    double level(int64_t id) const { return rows_.number(id, &Row::level, 0); }
    const std::string& giftDesc(int64_t id) const { return rows_.text(id, &Row::giftDesc); }
    const std::string& giftIcon(int64_t id) const { return rows_.text(id, &Row::icon); }
    const IdMap* rewardGifts() const override { return &gifts_; }

private:
    struct Row {
        std::string name, giftDesc, icon;
        std::optional<double> level;
    };
    RowsById<Row> rows_;
    IdMap gifts_;
};

// The growth fund (activity_fund): its page counts the rows by `levels`, not by gifts.
class ActivityFundTable : public ActivityTable {
public:
    explicit ActivityFundTable(const TableParser& parser);

    double level(int64_t id) const { return valueOf(levels_, id); }
    const std::string& name(int64_t id) const { return rows_.text(id, &Row::name); }
    double gift(int64_t id) const { return rows_.number(id, &Row::gift, 0); }
    const IdMap& levels() const { return levels_; }
    // Null even though the rows do carry gifts: the map in this class holds levels, and returning
    // it would pass levels off as gifts. Read gift() by id instead.
    const IdMap* rewardGifts() const override { return nullptr; }

private:
    struct Row {
        std::string name;
        std::optional<double> gift;
    };
    RowsById<Row> rows_;
    IdMap levels_;
};

}  // namespace ozu
