/*
 * Reads the window table into rows found by name, and answers questions about one window at a
 * time. While reading, it also notes under each dependency the windows that name it, and keeps the
 * names in order of first appearance. Rows marked as function pages get the default names to show
 * and hide added at that point, so the getters return finished lists. After construction nothing
 * changes any more.
 */
#include "app/tables/window_table.h"

#include <algorithm>
#include <cctype>

#include "app/core/cell_functions.h"

namespace ozu {
namespace {

bool contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// "a||b" gives "a", an empty name and "b". An empty cell gives one empty name, so the result has
// at least one entry and a caller can't test for an empty cell with empty().
std::vector<std::string> splitWindowNames(std::string_view cell) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t bar = cell.find('|', start);
        out.emplace_back(
            cell.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        // Leaves only after the last part is stored, so the text behind the final bar is kept even
        // when it is empty.
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return out;
}

// Anything that is not a digit separates codes. "12,-3" gives 12 and -3, but "5-6" gives 5 and -6,
// because the minus stands directly before the 6. An empty cell gives an empty list.
std::vector<int> parseAnimationCodes(std::string_view cell) {
    std::vector<int> out;
    size_t i = 0;
    while (i < cell.size()) {
        // The cast is needed because isdigit is undefined for negative char values, which bytes
        // above 127 can be.
        if (!std::isdigit(static_cast<unsigned char>(cell[i]))) {
            ++i;
            continue;
        }
        const bool negative = i > 0 && cell[i - 1] == '-';
        long long value = 0;
        while (i < cell.size() && std::isdigit(static_cast<unsigned char>(cell[i]))) {
            // The cap is applied at each digit, so the next multiplication can't overflow and the
            // final cast to int fits however long the run of digits is.
            value = std::min<long long>(value * 10 + (cell[i] - '0'), 1'000'000'000);
            ++i;
        }
        out.push_back(static_cast<int>(negative ? -value : value));
    }
    return out;
}

// A fraction is cut off, not rounded: 2.9 gives 2.
int layoutCode(const std::optional<std::string>& cell) {
    if (!cell) return 0;
    std::optional<double> n = parseNumber(*cell);
    return n ? static_cast<int>(*n) : 0;
}

WindowTable::WindowTable(const TableParser& parser) {
    parser.parse("window", [this](const TableRow& row) { read(row); });
}

// Builds the whole row in a local first, because the function page defaults depend on the show and
// hide lists already read.
void WindowTable::read(const TableRow& cells) {
    const std::string name = cells.textKey("win_name");
    Row r;
    r.className = cells.text("class");
    r.resource = cells.text("res");
    r.type = cells.number("type");
    r.layout = cells.text("layout");
    r.offset = {static_cast<float>(cells.number("off_x").value_or(0)),
                static_cast<float>(cells.number("off_y").value_or(0))};
    r.priority = cells.number("priority");
    r.dependency = cells.text("dependency");
    r.hide = splitWindowNames(cells.text("hide"));
    r.show = splitWindowNames(cells.text("show"));
    r.except = splitWindowNames(cells.text("except"));
    // Left unset for an empty cell, since splitting it would give a list with one empty name. The
    // hide, show and except lists above do hold that empty name when their cell is empty.
    if (!cells.text("side_by_side").empty()) r.sideBySide = splitWindowNames(cells.text("side_by_side"));
    r.openAnimations = parseAnimationCodes(cells.text("open_animation"));
    r.closeAnimations = parseAnimationCodes(cells.text("close_animation"));
    r.showBackground = cells.number("show_background");
    r.hideBgEffect = cells.number("hide_bg_effect");
    r.hideTouch = cells.number("hide_touch");
    r.showFunction = cells.number("show_function");

    // Windows without a dependency are gathered under the empty name. The parent need not have
    // been read yet, so row order doesn't matter.
    children_[r.dependency].push_back(name);

    // A default is added only if the row names that window in neither list, so the row's own
    // choice wins. If a row hides main_top_right, only main_bottom_main is added to show, and both
    // default hidden windows are added to hide.
    if (r.showFunction == 1.0) {
        for (std::string_view shown : FUNCTION_PAGE_SHOWN)
            if (!contains(r.show, shown) && !contains(r.hide, shown)) r.show.emplace_back(shown);
        for (std::string_view hidden : FUNCTION_PAGE_HIDDEN)
            if (!contains(r.show, hidden) && !contains(r.hide, hidden)) r.hide.emplace_back(hidden);
    }
    // Must come before the row is stored, or the name would always be found and never listed. A
    // repeated name keeps its first place in the order but takes the content of its last row.
    if (!rows_.count(name)) order_.push_back(name);
    rows_[name] = std::move(r);
}

// Null for an unknown name, which the getters below turn into their own "nothing" answer. The
// pointer leads into the map, which is not changed after construction.
const WindowTable::Row* WindowTable::row(std::string_view name) const {
    auto it = rows_.find(name);
    return it == rows_.end() ? nullptr : &it->second;
}

bool WindowTable::hasWindow(std::string_view name) const {
    return row(name) != nullptr;
}

// Nothing means the window is unknown; a known window with an empty cell answers an empty text.
std::optional<std::string> WindowTable::className(std::string_view name) const {
    const Row* r = row(name);
    return r ? std::optional(r->className) : std::nullopt;
}

// Answers 0 both for an unknown window and for a row without a type; use hasWindow to tell them
// apart.
int WindowTable::windowType(std::string_view name) const {
    const Row* r = row(name);
    return r && r->type ? static_cast<int>(*r->type) : 0;
}

std::optional<std::string> WindowTable::resource(std::string_view name) const {
    const Row* r = row(name);
    return r ? std::optional(r->resource) : std::nullopt;
}

std::optional<std::string> WindowTable::layoutType(std::string_view name) const {
    const Row* r = row(name);
    return r ? std::optional(r->layout) : std::nullopt;
}

std::optional<engine::Vec2> WindowTable::offset(std::string_view name) const {
    const Row* r = row(name);
    return r ? std::optional(r->offset) : std::nullopt;
}

std::optional<int> WindowTable::priority(std::string_view name) const {
    const Row* r = row(name);
    return r && r->priority ? std::optional(static_cast<int>(*r->priority)) : std::nullopt;
}

std::vector<int> WindowTable::openAnimations(std::string_view name) const {
    const Row* r = row(name);
    return r ? r->openAnimations : std::vector<int>{};
}

std::vector<int> WindowTable::closeAnimations(std::string_view name) const {
    const Row* r = row(name);
    return r ? r->closeAnimations : std::vector<int>{};
}

std::optional<std::string> WindowTable::dependency(std::string_view name) const {
    const Row* r = row(name);
    return r ? std::optional(r->dependency) : std::nullopt;
}

// Looks in the child lists, not the rows, so a name used only as a dependency also has an answer.
// A window without children gives nothing, not an empty list.
std::optional<WindowTable::Names> WindowTable::childWindowNames(std::string_view name) const {
    auto it = children_.find(name);
    return it == children_.end() ? std::nullopt : std::optional(it->second);
}

// Only a written 0 turns the background off; an empty cell or an unknown window answers true.
bool WindowTable::showBackground(std::string_view name) const {
    const Row* r = row(name);
    return !(r && r->showBackground == 0.0);
}

std::optional<WindowTable::Names> WindowTable::exceptNames(std::string_view name) const {
    const Row* r = row(name);
    return r ? std::optional(r->except) : std::nullopt;
}

// Includes the defaults added for function pages.
std::optional<WindowTable::Names> WindowTable::hideNames(std::string_view name) const {
    const Row* r = row(name);
    return r ? std::optional(r->hide) : std::nullopt;
}

std::optional<WindowTable::Names> WindowTable::showNames(std::string_view name) const {
    const Row* r = row(name);
    return r ? std::optional(r->show) : std::nullopt;
}

std::optional<WindowTable::Names> WindowTable::sideBySideNames(std::string_view name) const {
    const Row* r = row(name);
    return r ? r->sideBySide : std::nullopt;
}

std::optional<int> WindowTable::hideBgEffect(std::string_view name) const {
    const Row* r = row(name);
    return r && r->hideBgEffect ? std::optional(static_cast<int>(*r->hideBgEffect)) : std::nullopt;
}

std::optional<int> WindowTable::hideTouch(std::string_view name) const {
    const Row* r = row(name);
    return r && r->hideTouch ? std::optional(static_cast<int>(*r->hideTouch)) : std::nullopt;
}

// Only exactly 1 counts, the same test that adds the defaults on reading.
bool WindowTable::showFunction(std::string_view name) const {
    const Row* r = row(name);
    return r && r->showFunction == 1.0;
}

}  // namespace ozu
