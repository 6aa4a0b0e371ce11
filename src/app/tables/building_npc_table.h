#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The figures that stand, walk or can be tapped at the buildings.
class BuildingNpcTable {
public:
    explicit BuildingNpcTable(const TableParser& parser);

    const std::vector<int64_t>& getIDs() const { return rows_.ids(); }
    double modelType(int64_t id) const;  // 1
    // Parallel lists, one entry per skeleton or waypoint. The list defaults hold only for an id
    // without a row; a row with an empty cell gives an empty list.
    const std::vector<std::string>* json(int64_t id) const;
    const std::vector<std::string>* atlas(int64_t id) const;
    const std::vector<std::string>& walkAnimations(int64_t id) const;  // {"texiao01"}
    const std::vector<double>& walkDurations(int64_t id) const;
    const std::vector<std::string>& stayAnimations(int64_t id) const;  // {"texiao01"}
    const std::vector<double>& stayDurations(int64_t id) const;
    const std::vector<double>& scale(int64_t id) const;  // {1}
    double buildingId(int64_t id) const;                 // 1
    const std::vector<double>& x(int64_t id) const;      // {0}
    const std::vector<double>& y(int64_t id) const;      // {0}
    bool isShow(int64_t id) const;
    double disTime(int64_t id) const;  // 0
    double ifclick(int64_t id) const;  // 0
    const std::string& clicksound(int64_t id) const;

private:
    struct Row {
        std::vector<std::string> json, atlas, walkAnimations, stayAnimations;
        std::vector<double> walkDurations, stayDurations, scale, x, y;
        std::optional<double> type, buildingId, isShow, disTime, ifClick;
        std::string clickSound;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
