#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The spots of the peak arena map where matched enemies stand.
class PeakPointTable {
public:
    explicit PeakPointTable(const TableParser& parser);

    double getX(int64_t id) const { return rows_.number(id, &Row::x, 0); }
    double getY(int64_t id) const { return rows_.number(id, &Row::y, 0); }
    // The enemy's card opens toward the left of the spot.
    bool getIsLeft(int64_t id) const { return rows_.flag(id, &Row::left); }

private:
    struct Row {
        std::optional<double> x, y, left;
    };
    RowsById<Row> rows_;
};

// The layouts of the three enemies: three spot ids each.
class PeakPointsTable {
public:
    explicit PeakPointsTable(const TableParser& parser);

    // The spots of a layout; {0} for a layout without a row.
    const std::vector<double>& getPoints(int64_t id) const;
    int64_t maxIndex() const { return rows_.maxId(); }

private:
    struct Row {
        std::vector<double> points;
    };
    RowsById<Row> rows_;
};

// The peak arena's hourly coins by band of points (both ends included).
class TopHourRewardTable {
public:
    explicit TopHourRewardTable(const TableParser& parser);

    const std::vector<int64_t>& getIds() const { return rows_.ids(); }
    double integralMin(int64_t id) const { return rows_.number(id, &Row::low, 0); }
    double integralMax(int64_t id) const { return rows_.number(id, &Row::high, 0); }
    double hourReward(int64_t id) const { return rows_.number(id, &Row::reward, 0); }

private:
    struct Row {
        std::optional<double> low, high, reward;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
