#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The assistant heroes lent to the player's team in the guided battles, by assist id.
class GuideAssist {
public:
    explicit GuideAssist(const TableParser& parser);

    double getPartnerID(int64_t id) const;  // 0
    double getLevle(int64_t id) const;
    double getStar(int64_t id) const;
    double getQuality(int64_t id) const;
    // Every whole number of the cell, read on each call; empty for an id without a row.
    std::vector<int64_t> getEquips(int64_t id) const;
    std::vector<int64_t> getFumoLev(int64_t id) const;
    std::vector<int64_t> getSkillLev(int64_t id) const;

private:
    struct Row {
        double partnerId = 0, level = 0, star = 0, quality = 0;
        std::string equips, fumoLevel, skillLevel;
    };
    std::vector<int64_t> digits(int64_t id, std::string Row::*cell) const;

    RowsById<Row> rows_;
};

}  // namespace ozu
