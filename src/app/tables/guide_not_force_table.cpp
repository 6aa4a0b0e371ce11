/*
 * Loads the optional guide's steps and answers for each by id. Steps with the same kind belong
 * together, and once all rows are read the constructor counts how many each kind has. stepsCount
 * depends on that count, so rows and counts have to stay in step if loading ever changes.
 */
#include "app/tables/guide_not_force_table.h"

namespace ozu {

GuideNotForceTable::GuideNotForceTable(const TableParser& parser) {
    parser.parse("guide_not_force", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.kind = row.number("kind").value_or(0);
        r.step = row.number("step").value_or(0);
        r.x = row.number("x").value_or(0);
        r.y = row.number("y").value_or(0);
        r.width = row.number("width").value_or(0);
        r.height = row.number("height").value_or(0);
        r.dx = row.number("dx").value_or(0);
        r.dy = row.number("dy").value_or(0);
        r.dialog = row.flag("dialog");
        r.dflip = row.flag("dflip");
        r.windowName = row.text("window_name");
        r.desc = row.text("desc");
    });
    // Counted over the rows as finally kept, so a repeated id counts once.
    for (const auto& [id, row] : rows_.all()) ++kindCounts_[row.kind];
}

double GuideNotForceTable::kind(int64_t id) const {
    return rows_.value(id, &Row::kind, 0);
}
double GuideNotForceTable::step(int64_t id) const {
    return rows_.value(id, &Row::step, 0);
}

// Takes the id of a step, not a kind, and returns the size of that step's group. If ids 1 and 2
// have kind 5 and id 3 has kind 7, ids 1 and 2 give 2 and id 3 gives 1.
int GuideNotForceTable::stepsCount(int64_t id) const {
    const Row* row = rows_.find(id);
    if (!row) return 0;
    // at() finds an entry because the constructor counted the kind of every kept row.
    return kindCounts_.at(row->kind);
}

const std::string& GuideNotForceTable::windowName(int64_t id) const {
    return rows_.text(id, &Row::windowName);
}
double GuideNotForceTable::x(int64_t id) const {
    return rows_.value(id, &Row::x, 0);
}
double GuideNotForceTable::y(int64_t id) const {
    return rows_.value(id, &Row::y, 0);
}
double GuideNotForceTable::width(int64_t id) const {
    return rows_.value(id, &Row::width, 0);
}
double GuideNotForceTable::height(int64_t id) const {
    return rows_.value(id, &Row::height, 0);
}
bool GuideNotForceTable::dialog(int64_t id) const {
    return rows_.value(id, &Row::dialog, false);
}
// Unlike x and y, the offsets are optional to the caller. A row whose cell has no number still
// holds 0, so an empty result points to a missing row.
std::optional<double> GuideNotForceTable::dx(int64_t id) const {
    return rows_.maybe(id, &Row::dx);
}
std::optional<double> GuideNotForceTable::dy(int64_t id) const {
    return rows_.maybe(id, &Row::dy);
}
bool GuideNotForceTable::dflip(int64_t id) const {
    return rows_.value(id, &Row::dflip, false);
}
// A pointer, whereas windowName returns a reference, so here the caller must check for null.
const std::string* GuideNotForceTable::desc(int64_t id) const {
    return rows_.ptr(id, &Row::desc);
}

}  // namespace ozu
