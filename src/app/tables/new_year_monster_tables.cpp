/*
 * Fills four festival tables, each from its own sheet and entirely in its constructor. Three of
 * them keep one map per column, all keyed by the row id, beside a list of ids in the order the
 * rows arrive; the rank rewards keep whole rows instead.
 */
#include "app/tables/new_year_monster_tables.h"

namespace ozu {

NewYearMonsterTable::NewYearMonsterTable(const TableParser& parser) {
    parser.parse("nianshou_rate_award", [&](const TableRow& row) {
        const int64_t id = row.key("id");
        // A repeated id would be listed twice here, while the maps below keep just its last
        // values.
        ids_.push_back(id);
        rateHp_[id] = row.text("rate_hp");
        items_[id] = row.numbers("item_id");
        counts_[id] = row.numbers("item_num");
    });
}

NewYearMonsterBuffTable::NewYearMonsterBuffTable(const TableParser& parser) {
    parser.parse("nianshou_buff_buy", [&](const TableRow& row) {
        const int64_t id = row.key("id");
        ids_.push_back(id);
        // A cell without a number is stored as 0, so each listed id has an entry in every column
        // map.
        buyLimit_[id] = row.number("buy_limit").value_or(0);
        auroId_[id] = row.number("buff_id").value_or(0);
        attrNum_[id] = row.number("attr_num").value_or(0);
        price_[id] = row.number("gold_buy").value_or(0);
        attrDesc_[id] = row.text("attr_description");
        attrPlus_[id] = row.text("attr_addition");
    });
}

NewYearMonsterAwardTable::NewYearMonsterAwardTable(const TableParser& parser) {
    parser.parse("nianshou_rank_award", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        // These cells may stay empty; the getters supply the 0.
        r.range = row.number("range");
        r.item = row.number("item_id");
        r.count = row.number("item_num");
    });
}

NewYearMonsterExchangeTable::NewYearMonsterExchangeTable(const TableParser& parser) {
    parser.parse("nianshou_award_exchange", [&](const TableRow& row) {
        const int64_t id = row.key("id");
        ids_.push_back(id);
        limit_[id] = row.number("exchange_num_limit").value_or(0);
        awardId_[id] = row.number("award_item_id").value_or(0);
        awardNum_[id] = row.number("award_item_num").value_or(0);
        gold_[id] = row.number("award_gold").value_or(0);
        payId_[id] = row.number("exchange_item_id").value_or(0);
        payNum_[id] = row.number("exchange_item_num").value_or(0);
    });
}

}  // namespace ozu
