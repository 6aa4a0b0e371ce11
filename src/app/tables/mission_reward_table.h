#pragma once

#include <cstdint>
#include <optional>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The activity chests of the mission window: daily chests 1 to 5, weekly chests 6 and 7.
class MissionRewardTable {
public:
    static constexpr int DAILY_MISSION_NUM = 5;

    explicit MissionRewardTable(const TableParser& parser);

    double medal(int64_t chest) const;  // 0
    // The gift of a player below the maximum team level, and of one at it.
    double gift(int64_t chest) const;
    double gift2(int64_t chest) const;

private:
    struct Row {
        std::optional<double> medal, gift, gift2;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
