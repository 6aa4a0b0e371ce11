#pragma once

#include <map>
#include <optional>

#include "app/tables/table_parser.h"

namespace ozu {

// The new-year bosses by id: what the boss looks like (its monster and model) and, for the
// server, its strength, its daily challenges and the crystal price of one more.
class NianBossTable {
public:
    struct Boss {
        long long monsterId = 0;
        long long modelId = 0;
        double scale = 1;
    };
    explicit NianBossTable(const TableParser& parser);

    // None for a boss the table lacks.
    std::optional<Boss> boss(long long id) const;

private:
    std::map<long long, Boss> bosses_;
};

}  // namespace ozu
