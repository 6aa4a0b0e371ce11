/*
 * Holds the gift table in memory after one parse and answers by gift id. Amount getters turn a
 * missing value into 0, while exBadge passes the absence on. The list and text getters return
 * references to stored data, so the table must outlive their use.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// Reward bundles by gift id: items with counts (paired by position) and currency amounts.
class GiftTable {
public:
    explicit GiftTable(const TableParser& parser);

    // Tells an unknown id from a gift that grants nothing, since the amount getters answer 0 for
    // both.
    bool hasGift(int64_t id) const { return rows_.find(id) != nullptr; }
    // Read together with itemNum: the count at index i belongs to the item at index i. Nothing
    // here checks that both lists have the same length.
    const std::vector<double>& items(int64_t id) const { return rows_.list(id, &Row::items); }
    const std::vector<double>& itemNum(int64_t id) const { return rows_.list(id, &Row::itemNums); }
    const std::vector<double>& drops(int64_t id) const { return rows_.list(id, &Row::drops); }
    double crystal(int64_t id) const { return rows_.number(id, &Row::crystal, 0); }
    double mana(int64_t id) const { return rows_.number(id, &Row::mana, 0); }
    double arenaCoin(int64_t id) const { return rows_.number(id, &Row::arenaCoin, 0); }
    double marchCoin(int64_t id) const { return rows_.number(id, &Row::marchCoin, 0); }
    double luckyCoin(int64_t id) const { return rows_.number(id, &Row::luckyCoin, 0); }
    double exp(int64_t id) const { return rows_.number(id, &Row::exp, 0); }
    double soul(int64_t id) const { return rows_.number(id, &Row::soul, 0); }
    // Guild coins; ex_badge is added from VIP level `vip` on.
    double badge(int64_t id) const { return rows_.number(id, &Row::badge, 0); }
    double vip(int64_t id) const { return rows_.number(id, &Row::vip, 0); }
    // Optional, so a caller can tell a gift without this cell from one whose extra amount is 0.
    std::optional<double> exBadge(int64_t id) const { return rows_.maybe(id, &Row::exBadge); }
    const std::string& desc(int64_t id) const { return rows_.text(id, &Row::desc); }

private:
    struct Row {
        std::vector<double> items, itemNums, drops;
        std::optional<double> crystal, mana, arenaCoin, marchCoin, luckyCoin, exp, soul, badge, vip, exBadge;
        std::string desc;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
