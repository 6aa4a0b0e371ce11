/*
 * Loads the tip steps and groups them by function. A caller takes the step ids from getFunctionIDs
 * and passes each one to the other getters, which read the stored row. Both structures are filled
 * in the same pass, so each id in a group has a row.
 */
#include "app/tables/function_guide_table.h"

namespace ozu {

FunctionGuideTable::FunctionGuideTable(const TableParser& parser) {
    parser.parse("function_guide", [&](const TableRow& row) {
        const int64_t id = row.key("id");
        Row& r = rows_.replace(id);
        r.desc = row.text("desc");
        r.dx = row.number("dx").value_or(0);
        r.dy = row.number("dy").value_or(0);
        r.x = row.number("x").value_or(0);
        r.y = row.number("y").value_or(0);
        r.width = row.number("k_width").value_or(0);
        r.height = row.number("k_height").value_or(0);
        r.dflip = row.flag("dflip");
        r.isMove = row.flag("is_move");
        // Appending keeps file order, which is the order of the steps: rows 1 and 2 with
        // function_id 4 give the list 1, 2 for guide 4.
        steps_[row.key("function_id")].push_back(id);
    });
}

const std::vector<int64_t>& FunctionGuideTable::getFunctionIDs(int64_t functionGuide) const {
    static const std::vector<int64_t> none;
    auto it = steps_.find(functionGuide);
    return it == steps_.end() ? none : it->second;
}

// A cell without a number was stored as 0 at load, so 0 does not tell whether the row exists.
double FunctionGuideTable::getKuangX(int64_t id) const {
    return rows_.value(id, &Row::x, 0);
}
double FunctionGuideTable::getKuangY(int64_t id) const {
    return rows_.value(id, &Row::y, 0);
}
double FunctionGuideTable::getKuangWidth(int64_t id) const {
    return rows_.value(id, &Row::width, 0);
}
double FunctionGuideTable::getKuangHeight(int64_t id) const {
    return rows_.value(id, &Row::height, 0);
}
double FunctionGuideTable::dx(int64_t id) const {
    return rows_.value(id, &Row::dx, 0);
}
double FunctionGuideTable::dy(int64_t id) const {
    return rows_.value(id, &Row::dy, 0);
}
bool FunctionGuideTable::dflip(int64_t id) const {
    return rows_.value(id, &Row::dflip, false);
}
bool FunctionGuideTable::isMove(int64_t id) const {
    return rows_.value(id, &Row::isMove, false);
}
// Returned as a pointer so that a missing row differs from a row whose text is empty.
const std::string* FunctionGuideTable::desc(int64_t id) const {
    return rows_.ptr(id, &Row::desc);
}

}  // namespace ozu
