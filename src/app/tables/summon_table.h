#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// The summon kinds: card texts and pictures, the currency and the price of each draw option. The
// position in the price list is the summon index a request carries.
class SummonTable {
public:
    SummonTable(const TableParser& parser, const TranslationTable& translation);

    const std::vector<int64_t>& getIds() const { return rows_.ids(); }
    std::optional<double> costType(int64_t id) const { return rows_.maybe(id, &Row::costType); }
    const std::string* getNamePic(int64_t id) const { return rows_.ptr(id, &Row::namePic); }
    const std::string* summonName(int64_t id) const { return rows_.ptr(id, &Row::summonName); }
    const std::vector<double>& summonCost(int64_t id) const { return rows_.list(id, &Row::cost); }
    const std::vector<double>* crystals(int64_t id) const { return rows_.ptr(id, &Row::cost); }
    const std::string& desc(int64_t id) const { return rows_.text(id, &Row::desc); }
    // The pool cell kept whole (one pool id or several joined by "|").
    const std::string& dropbox(int64_t id) const { return rows_.text(id, &Row::dropbox); }

    // Prices by position, 0 where the list is shorter. They need a kind with a row: another is
    // logged and answers 0.
    double crystal(int64_t id) const { return price(id, 1); }
    double stone(int64_t id) const { return price(id, 1); }
    double crystalTen(int64_t id) const { return price(id, 2); }
    double mana(int64_t id) const { return price(id, 2); }
    double manaTen(int64_t id) const { return price(id, 3); }
    double manaHundred(int64_t id) const { return price(id, 4); }

private:
    struct Row {
        std::optional<double> costType;
        std::string namePic, summonName, desc, dropbox;
        std::vector<double> cost;
    };
    double price(int64_t id, size_t position) const;
    RowsById<Row> rows_;
};

}  // namespace ozu
