/*
 * Stores the lines of player cards and draws random ones for robots. The constructor also copies
 * the id and bounds of each row marked random into robots_; getRobotRandomList picks positions in
 * that list through getRandomIds, then draws a value for each picked row.
 */
#include "app/tables/person_display_words_table.h"

#include <algorithm>
#include <numeric>

namespace ozu {

PersonDisplayWordsTable::PersonDisplayWordsTable(const TableParser& parser,
                                                 const TranslationTable& translation) {
    parser.parse("person_display_words", [&](const TableRow& row) {
        const int64_t id = row.key("id");
        ids_[id] = id;
        Row& r = rows_.replace(id);
        r.desc = translation.translation(row.text("person_display_desc"));
        r.range = row.text("range");
        r.isRandom = row.number("is_random");
        r.bounds = row.numbers("range_random_nums");
        if (r.isRandom == 1.0) robots_.emplace_back(id, r.bounds);
    });
}

// A partial shuffle: every pick is new, so the set always holds `num` numbers.
std::set<int64_t> PersonDisplayWordsTable::getRandomIds(int64_t num, int64_t endNum,
                                                        battle::random_source& random) {
    std::set<int64_t> out;
    if (num <= 0) return out;
    // Guarantees enough numbers to draw: a call for 4 with an end of 2 draws from 1 to 4 and
    // returns all four.
    endNum = std::max(endNum, num);
    std::vector<int64_t> pool(static_cast<size_t>(endNum));
    std::iota(pool.begin(), pool.end(), 1);
    for (int64_t k = 0; k < num; ++k) {
        // Positions before k hold earlier picks, so drawing from k onward cannot repeat one.
        const int64_t pick = random.range(k, endNum - 1);
        std::swap(pool[static_cast<size_t>(k)], pool[static_cast<size_t>(pick)]);
        out.insert(pool[static_cast<size_t>(k)]);
    }
    return out;
}

std::map<int64_t, int64_t> PersonDisplayWordsTable::getRobotRandomList(battle::random_source& random) const {
    std::map<int64_t, int64_t> out;
    const int64_t count = random.range(1, 4);
    for (int64_t index : getRandomIds(count, static_cast<int64_t>(robots_.size()), random)) {
        // With two random rows and a count of 4 the indices are 1 to 4; 3 and 4 have no row and
        // are dropped.
        if (index > static_cast<int64_t>(robots_.size())) continue;
        const auto& [id, bounds] = robots_[static_cast<size_t>(index - 1)];
        const auto lo = static_cast<int64_t>(bounds.empty() ? 0 : bounds[0]);
        // A missing upper bound repeats the lower one, so {10} gives 10.
        const auto hi = static_cast<int64_t>(bounds.size() < 2 ? lo : bounds[1]);
        out[id] = random.range(lo, std::max(lo, hi));
    }
    return out;
}

}  // namespace ozu
