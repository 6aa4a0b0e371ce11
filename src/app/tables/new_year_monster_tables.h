#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/tables/activity_table.h"
#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The new-year monster's progress boxes (nianshou_rate_award), handed out as whole columns.
class NewYearMonsterTable {
public:
    explicit NewYearMonsterTable(const TableParser& parser);

    const std::vector<int64_t>& getIDs() const { return ids_; }
    // The cells as written, not converted.
    const std::map<int64_t, std::string>& getRate_hp() const { return rateHp_; }
    const std::map<int64_t, std::vector<double>>& getItems_() const { return items_; }
    const std::map<int64_t, std::vector<double>>& getItemNum_() const { return counts_; }

private:
    std::vector<int64_t> ids_;
    std::map<int64_t, std::string> rateHp_;
    std::map<int64_t, std::vector<double>> items_, counts_;
};

// The battle buffs on sale (nianshou_buff_buy), by buff 1 to 3, as whole columns.
class NewYearMonsterBuffTable {
public:
    explicit NewYearMonsterBuffTable(const TableParser& parser);

    const std::vector<int64_t>& getIDs() const { return ids_; }
    const IdMap& getBuyLimit() const { return buyLimit_; }
    // The aura each buff gives in the festival battle.
    const IdMap& getAuroId() const { return auroId_; }
    const IdMap& getAttrNum() const { return attrNum_; }
    const IdMap& getPrice() const { return price_; }
    const std::map<int64_t, std::string>& getAttrDesc() const { return attrDesc_; }
    // A display format with one "%d" for the total percent.
    const std::map<int64_t, std::string>& getAttrPlus() const { return attrPlus_; }

private:
    std::vector<int64_t> ids_;
    IdMap buyLimit_, auroId_, attrNum_, price_;
    std::map<int64_t, std::string> attrDesc_, attrPlus_;
};

// The rank rewards of both phases (nianshou_rank_award), by band.
class NewYearMonsterAwardTable {
public:
    explicit NewYearMonsterAwardTable(const TableParser& parser);

    const std::vector<int64_t>& getIDs() const { return rows_.ids(); }
    double getRange(int64_t id) const { return rows_.number(id, &Row::range, 0); }
    double getItem(int64_t id) const { return rows_.number(id, &Row::item, 0); }
    double getItemNum(int64_t id) const { return rows_.number(id, &Row::count, 0); }

private:
    struct Row {
        std::optional<double> range, item, count;
    };
    RowsById<Row> rows_;
};

// The exchange of the festival token for prizes (nianshou_award_exchange), as whole columns.
class NewYearMonsterExchangeTable {
public:
    explicit NewYearMonsterExchangeTable(const TableParser& parser);

    const std::vector<int64_t>& getIDs() const { return ids_; }
    const IdMap& getExchangeLimit() const { return limit_; }
    // 0 where the prize is crystals.
    const IdMap& getAwardId() const { return awardId_; }
    const IdMap& getAwardNum() const { return awardNum_; }
    const IdMap& getGoladNum() const { return gold_; }
    const IdMap& getExchangeItemId() const { return payId_; }
    const IdMap& getNeedNum() const { return payNum_; }

private:
    std::vector<int64_t> ids_;
    IdMap limit_, awardId_, awardNum_, gold_, payId_, payNum_;
};

}  // namespace ozu
