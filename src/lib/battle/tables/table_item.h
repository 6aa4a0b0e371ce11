#pragma once

#include <array>
#include <map>
#include <vector>

#include "lib/battle/tables/table.h"

namespace battle {

// Equipment attributes and enchant values.
class table_item : public table {
public:
    explicit table_item(const table_source& src);

    // Empty for an id the table lacks.
    const std::vector<int>& attrIds(int id) const;
    const std::vector<double>& attrValues(int id) const;
    // Enchant values of a level 1..5 as running totals over the levels up to it;
    // empty for an id the table lacks or a level outside 1..5.
    const std::vector<double>& fumoValues(int id, int level) const;
    const std::array<std::vector<double>, 6>* fumoValues(int id) const;

protected:
    // The app's item reader visits the rows itself and hands each row's cells here first.
    table_item() = default;
    void parse_row(int id, cell_ref attr_ids, cell_ref attr_values,
                   const std::array<cell_text, 5>& fumo_values);

private:
    std::map<int, std::vector<int>> attrIds_;
    std::map<int, std::vector<double>> attrValues_;
    std::map<int, std::array<std::vector<double>, 6>> fumoValues_;  // level 1..5
};

}  // namespace battle
