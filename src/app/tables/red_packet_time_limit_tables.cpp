/*
 * Loads the red packet tiers as numbers and the time-limited packs as text. A pack is normally
 * reached in two steps: its charge id is turned into a row id, and that id is passed to the
 * getters, which parse the cell on each call.
 */
#include "app/tables/red_packet_time_limit_tables.h"

#include "app/core/cell_functions.h"

namespace ozu {

ActivityRedPacketTable::ActivityRedPacketTable(const TableParser& parser) {
    parser.parse("activity_redpackets", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.amount = row.number("amount");
        r.shares = row.number("pac_amount");
        r.money = row.number("pac_money");
        r.least = row.number("pac_min");
    });
}

TimeLimitTable::TimeLimitTable(const TableParser& parser) {
    parser.parse("activity_time_limit_980", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.gift = row.text("gift_id");
        r.charge = row.text("charge_id");
        r.hero = row.text("hero_id");
        r.scale = row.text("scale");
        r.x = row.text("pos_x");
        r.y = row.text("pos_y");
    });
}

std::optional<int64_t> TimeLimitTable::getIdByCharge(double chargeId) const {
    // Ids are tried in the order first read, so the first row wins when several share a charge id.
    // Each has a row, so find cannot give null here.
    for (int64_t id : rows_.distinctIds()) {
        if (parseNumber(rows_.find(id)->charge) == chargeId) return id;
    }
    return std::nullopt;
}

std::optional<double> TimeLimitTable::cell(int64_t id, std::string Row::*field) const {
    const std::string* text = rows_.ptr(id, field);
    // A missing row is logged, but an empty cell gives nothing without a log line.
    if (!text) {
        // Callers pass ids found by getIdByCharge.
        logMissingRow("activity_time_limit_980", "get", id);
        return std::nullopt;
    }
    return parseNumber(*text);
}

}  // namespace ozu
