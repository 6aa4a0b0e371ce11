#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// When each game function opens: the requirement of the function table's `level` cell, and the
// texts and picture of the function's tip.
class FunctionOpenTable {
public:
    // A level cell with fewer than two numbers asks for this much energy.
    static constexpr double DEFAULT_ENERGY = 500;

    FunctionOpenTable(const TableParser& parser, const TranslationTable& translation);

    // Nothing for an id without a row.
    const std::string* name(int64_t id) const;
    const std::string* desc(int64_t id) const;
    const std::string* image(int64_t id) const;

    // A function keeps at most one requirement; the others read as their defaults.
    double level(int64_t id) const;   // 1
    double stage(int64_t id) const;   // 0
    double vip(int64_t id) const;     // 0
    double energy(int64_t id) const;  // 0

    double condition(int64_t id) const;
    double icon(int64_t id) const;
    double isOnLevelupWnd(int64_t id) const;

    int64_t getMaxId() const { return rows_.maxId(); }
    const std::vector<int64_t>& ids() const { return rows_.ids(); }

    // False as soon as one requirement above 0 is not met.
    bool is_open(int64_t id, double level, double stage, double vip, double energy) const;
    // Need a row; for another id they answer false and log.
    bool show_tip(int64_t id, double level) const;
    bool show_icon(int64_t id, double level) const;

    // Ids in file order whose stage requirement is above 0 and at most `stageID`.
    std::vector<int64_t> getAllOpenIDByStageID(double stageID) const;
    // Ids in file order with a stored level requirement above 0 and at most `level` (the default
    // level 1 of other functions does not count).
    std::vector<int64_t> getAllOpenIDByLevel(double level) const;

private:
    struct Row {
        std::string name, desc, image;
        std::optional<double> level, stage, vip, energy;
        double condition = 0, icon = 0, isOnLevelupWnd = 0;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
