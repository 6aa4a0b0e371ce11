/*
 * Loads two tables once and answers from memory afterwards. The pool table first collects its
 * entries as rows and then builds an index from pool to items, which itemsFromDropbox searches.
 * The daily purchase table keeps its cells as text; its getters fetch the row through require and
 * convert the text on each call.
 */
#include "app/tables/dropbox_table.h"

#include "app/core/cell_functions.h"
#include "engine/base/log.h"

namespace ozu {

DropboxTable::DropboxTable(const TableParser& parser) {
    parser.parse("dropbox", [this](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.pool = row.number("dropbox_id");
        r.item = row.number("item_id");
    });
    // Indexed after the pass, so a repeated entry id counts once, as its last row.
    for (int64_t id : rows_.distinctIds()) {
        const Row& r = *rows_.find(id);
        // An entry lacking either number stays out of the index. An entry first seen in pool 7 and
        // repeated later in pool 8 is listed under 8 alone.
        if (r.pool && r.item) byPool_[static_cast<int64_t>(*r.pool)].push_back(static_cast<int64_t>(*r.item));
    }
}

std::vector<int64_t> DropboxTable::itemsFromDropbox(int64_t pool) const {
    engine::log("itemsFromDropbox " + std::to_string(pool));
    auto it = byPool_.find(pool);
    return it == byPool_.end() ? std::vector<int64_t>{} : it->second;
}

DailyConsumeTable::DailyConsumeTable(const TableParser& parser) {
    parser.parse("daily_consume", [this](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.name = row.text("name");
        r.cost = row.text("cost");
        r.num = row.text("num");
        r.value = row.text("value");
    });
}

const DailyConsumeTable::Row* DailyConsumeTable::require(int64_t id) const {
    const Row* r = rows_.find(id);
    if (!r) engine::log("DailyConsumeTable: no row " + std::to_string(id));
    return r;
}

const std::string& DailyConsumeTable::getName(int64_t id) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    const Row* r = require(id);
    return r ? r->name : empty;
}

// Nothing can mean either a missing row, which is logged, or a cell that parseNumber gives no
// number for, which is not logged here.
std::optional<double> DailyConsumeTable::getCost(int64_t id) const {
    const Row* r = require(id);
    return r ? parseNumber(std::string_view(r->cost)) : std::nullopt;
}

std::optional<double> DailyConsumeTable::getNum(int64_t id) const {
    const Row* r = require(id);
    return r ? parseNumber(std::string_view(r->num)) : std::nullopt;
}

std::optional<double> DailyConsumeTable::getValue(int64_t id) const {
    const Row* r = require(id);
    return r ? parseNumber(std::string_view(r->value)) : std::nullopt;
}

}  // namespace ozu
