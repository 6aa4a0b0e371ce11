/*
 * Reads the steps of one guide version into rows keyed by id, then answers questions about step
 * order and about each step's look and placement. The constructor builds the table name from the
 * version, and the same name serves the parse and the log call in getScale. Order is a matter of
 * position in the id list, not of the size of the ids.
 */
#include "app/tables/new_guide_table.h"

#include <algorithm>

#include "app/core/constants.h"

namespace ozu {

NewGuideTable::NewGuideTable(const TableParser& parser, int version)
    : tableName_("new_guide" + std::to_string(version)) {
    parser.parse(tableName_, [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.originPoint = row.number("origin_point");
        r.desc = row.text("desc");
        r.mask = row.text("mask");
        r.uiRes = row.text("ui_res");
        r.dx = row.number("dx").value_or(0);
        r.dy = row.number("dy").value_or(0);
        r.x = row.number("x").value_or(0);
        r.y = row.number("y").value_or(0);
        r.scale = row.number("scale");
        r.dflip = row.flag("dflip");
        r.isMove = row.flag("is_move");
    });
}

int64_t NewGuideTable::getFirstID() const {
    return rows_.ids().empty() ? 0 : rows_.ids().front();
}

std::optional<int64_t> NewGuideTable::getLastID() const {
    if (rows_.ids().empty()) return std::nullopt;
    return rows_.ids().back();
}

int64_t NewGuideTable::getNextGuideID(int64_t id) const {
    const std::vector<int64_t>& ids = rows_.ids();
    // Has to come first: on an empty list size() - 1 below would wrap around.
    if (ids.empty()) return 0;
    auto it = std::find(ids.begin(), ids.end(), id);
    // With ids 5, 7, 9, id 5 gives index 1, so 7; id 9 gives index 3, clamped to 2, so 9 again; an
    // unknown id counts as index 0 and gives 7.
    size_t next = (it == ids.end() ? 0 : size_t(it - ids.begin())) + 1;
    return ids[std::min(next, ids.size() - 1)];
}

std::optional<double> NewGuideTable::getOriginPoint(int64_t id) const {
    if (const Row* row = rows_.find(id)) return row->originPoint;
    // Reached only when no row has the id 0, which is also what getFirstID gives for an empty
    // table.
    if (id == 0) return 0.0;
    return std::nullopt;
}

std::optional<engine::Vec2> NewGuideTable::getPos(int64_t id) const {
    const Row* row = rows_.find(id);
    if (!row) return std::nullopt;
    return engine::Vec2(float(row->x), float(row->y));
}

double NewGuideTable::dx(int64_t id) const {
    return rows_.value(id, &Row::dx, 0);
}
double NewGuideTable::dy(int64_t id) const {
    return rows_.value(id, &Row::dy, 0);
}
bool NewGuideTable::dflip(int64_t id) const {
    return rows_.value(id, &Row::dflip, false);
}
bool NewGuideTable::isMove(int64_t id) const {
    return rows_.value(id, &Row::isMove, false);
}
const std::string* NewGuideTable::desc(int64_t id) const {
    return rows_.ptr(id, &Row::desc);
}
const std::string* NewGuideTable::mask(int64_t id) const {
    return rows_.ptr(id, &Row::mask);
}
const std::string& NewGuideTable::UIRes(int64_t id) const {
    return rows_.text(id, &Row::uiRes);
}

double NewGuideTable::getScale(int64_t id) const {
    const Row* row = rows_.find(id);
    // A row whose scale cell holds no number takes the same path as a missing row.
    if (!row || !row->scale) {
        logMissingRow(tableName_, "getScale", id);
        return 0;
    }
    return *row->scale / DECIMAL_BASE;
}

}  // namespace ozu
