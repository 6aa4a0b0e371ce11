#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "engine/base/geometry.h"

namespace ozu {

// The steps of the forced guide of one guide version, read from `new_guide` followed by the
// version number. Steps run in file order; the last row ends the guide.
class NewGuideTable {
public:
    NewGuideTable(const TableParser& parser, int version);

    const std::string& tableName() const { return tableName_; }
    const std::vector<int64_t>& ids() const { return rows_.ids(); }

    // The first step; 0 for an empty table.
    int64_t getFirstID() const;
    // The last step; nothing for an empty table.
    std::optional<int64_t> getLastID() const;
    // The step after `id` in file order. The last step gives itself, an id the table lacks the
    // second step (the only one of a one-row table); 0 for an empty table.
    int64_t getNextGuideID(int64_t id) const;
    // The step the guide resumes from; 0 for the id 0, nothing for another id without a row.
    std::optional<double> getOriginPoint(int64_t id) const;

    std::optional<engine::Vec2> getPos(int64_t id) const;
    double dx(int64_t id) const;
    double dy(int64_t id) const;
    bool dflip(int64_t id) const;
    bool isMove(int64_t id) const;
    const std::string* desc(int64_t id) const;
    const std::string* mask(int64_t id) const;
    const std::string& UIRes(int64_t id) const;
    // The mask hole's scale (ten-thousandths read as a fraction). Needs a row with a number; for
    // another id it answers 0 and logs.
    double getScale(int64_t id) const;

private:
    struct Row {
        std::optional<double> originPoint;
        std::string desc, mask, uiRes;
        double dx = 0, dy = 0, x = 0, y = 0;
        std::optional<double> scale;
        bool dflip = false, isMove = false;
    };
    std::string tableName_;
    RowsById<Row> rows_;
};

}  // namespace ozu
