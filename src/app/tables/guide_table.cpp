/*
 * Loads the `guide` rows into `rows_` by id, then derives `sorted_`, the ids in ascending weight.
 * The two step lookups walk `sorted_`, while the other getters read one row by id and give a
 * default or nothing when it is absent. Both members are filled in the constructor, and the order
 * is not rebuilt afterwards.
 */
#include "app/tables/guide_table.h"

#include <algorithm>

#include "app/core/script_error.h"

namespace ozu {

GuideTable::GuideTable(const TableParser& parser) {
    parser.parse("guide", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        std::optional<double> weight = row.number("weight");
        // Weight alone has no fallback: a 0 in place of a bad cell would silently move the step
        // within the order.
        if (!weight) {
            throw ScriptError("data table \"guide\", row " + std::to_string(row.index()) +
                              ", column weight: \"" + row.text("weight") + "\" is not a number");
        }
        r.weight = *weight;
        r.record = row.number("record").value_or(0);
        r.dx = row.number("dx").value_or(0);
        r.dy = row.number("dy").value_or(0);
        r.x = row.number("x").value_or(0);
        r.y = row.number("y").value_or(0);
        r.dflip = row.flag("dflip");
        r.desc = row.text("desc");
        r.mask = row.text("mask");
        r.uiRes = row.text("ui_res");
    });
    sorted_ = rows_.distinctIds();
    // The result of find is used without a null test because the sorted ids come from `rows_`
    // itself.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [&](int64_t a, int64_t b) { return rows_.find(a)->weight < rows_.find(b)->weight; });
}

double GuideTable::weight(int64_t id) const {
    return rows_.value(id, &Row::weight, 0);
}
double GuideTable::record(int64_t id) const {
    return rows_.value(id, &Row::record, 0);
}

int64_t GuideTable::getNextId(int64_t id) const {
    auto it = std::find(sorted_.begin(), sorted_.end(), id);
    if (it == sorted_.end() || it + 1 == sorted_.end()) return -1;
    return *(it + 1);
}

int64_t GuideTable::getRecordId(int64_t id) const {
    int64_t last = 0;
    for (int64_t step : sorted_) {
        // Testing the mark before the id lets a recorded step answer itself: in the order 10
        // (record 1), 11 (0), 12 (1), id 11 gives 10 and id 12 gives 12.
        if (rows_.find(step)->record == 1) last = step;
        if (step == id) break;
    }
    return last;
}

std::optional<engine::Vec2> GuideTable::getPos(int64_t id) const {
    const Row* row = rows_.find(id);
    if (!row) return std::nullopt;
    return engine::Vec2(float(row->x), float(row->y));
}

double GuideTable::dx(int64_t id) const {
    return rows_.value(id, &Row::dx, 0);
}
double GuideTable::dy(int64_t id) const {
    return rows_.value(id, &Row::dy, 0);
}
bool GuideTable::dflip(int64_t id) const {
    return rows_.value(id, &Row::dflip, false);
}
const std::string* GuideTable::desc(int64_t id) const {
    return rows_.ptr(id, &Row::desc);
}
const std::string* GuideTable::mask(int64_t id) const {
    return rows_.ptr(id, &Row::mask);
}
const std::string& GuideTable::UIRes(int64_t id) const {
    return rows_.text(id, &Row::uiRes);
}

}  // namespace ozu
