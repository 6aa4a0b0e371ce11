/*
 * Two tables for activity pages, filled in their constructors and read by id afterwards. The like
 * thresholds implement the common ActivityTable interface and offer their gifts through it, while
 * the daily roll stands apart from it and holds lists of items, counts and multipliers.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/activity_table.h"
#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// The fan-page like thresholds (activity_facebook_like).
class ActivityFBTable : public ActivityTable {
public:
    // The translation table is used during construction only; no reference to it is kept.
    ActivityFBTable(const TableParser& parser, const TranslationTable& translation);

    const std::vector<int64_t>& getIDs() const { return rows_.ids(); }
    const std::string& name(int64_t id) const { return rows_.text(id, &Row::name); }
    double gift(int64_t id) const { return valueOf(gifts_, id); }
    const IdMap& gifts() const { return gifts_; }
    double likeNum(int64_t id) const { return rows_.number(id, &Row::likes, 0); }
    // Never null here; without rows the map is simply empty.
    const IdMap* rewardGifts() const override { return &gifts_; }

private:
    struct Row {
        std::string name;
        std::optional<double> likes;
    };
    RowsById<Row> rows_;
    IdMap gifts_;
};

// The daily roll (activity_daily_rolling): per weekday six boxes with their items and multipliers.
class ActivityDailyRollTable {
public:
    explicit ActivityDailyRollTable(const TableParser& parser);

    // The three lists go together by position: entry 2 here belongs with entry 2 of itemNum() and
    // multiple() for the same weekday.
    const std::vector<double>& itemId(int64_t weekday) const { return rows_.list(weekday, &Row::items); }
    const std::vector<double>& itemNum(int64_t weekday) const { return rows_.list(weekday, &Row::counts); }
    const std::vector<double>& multiple(int64_t weekday) const {
        return rows_.list(weekday, &Row::multiples);
    }

private:
    struct Row {
        std::vector<double> items, counts, multiples;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
