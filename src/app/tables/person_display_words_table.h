#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"
#include "lib/battle/utils/random.h"

namespace ozu {

// The lines a player card can show, and the random values shown on robot players' cards.
class PersonDisplayWordsTable {
public:
    PersonDisplayWordsTable(const TableParser& parser, const TranslationTable& translation);

    const std::map<int64_t, int64_t>& ids() const { return ids_; }
    const std::string& personDisplayDesc(int64_t id) const { return rows_.text(id, &Row::desc); }
    const std::string& range(int64_t id) const { return rows_.text(id, &Row::range); }
    // A robot's card: 1 to 4 lines (never more than the rows marked random), each a distinct
    // random row mapped to a whole number between its two bounds, both included.
    std::map<int64_t, int64_t> getRobotRandomList(battle::random_source& random) const;
    // `num` distinct numbers from 1 to max(num, endNum), drawn without replacement.
    static std::set<int64_t> getRandomIds(int64_t num, int64_t endNum, battle::random_source& random);

private:
    struct Row {
        std::string desc, range;
        std::optional<double> isRandom;
        std::vector<double> bounds;
    };
    RowsById<Row> rows_;
    std::map<int64_t, int64_t> ids_;
    std::vector<std::pair<int64_t, std::vector<double>>> robots_;
};

}  // namespace ozu
