/*
 * Picks one pawn id out of a list of candidates by a numbered rule, and splits the short text code
 * that names such a rule. pickBySelector turns the selector into a value read from each candidate
 * and a way to compare, then hands both to the one scan loop. No state is kept between calls, so
 * the result depends on the arguments, on candidate order when values tie, and on the draws of the
 * passed-in generator.
 */
#include "lib/battle/component/target_selector.h"

#include <charconv>
#include <cmath>

namespace battle {

// "b12" gives letter b and number 12. Reading stops at the first character that is no digit, so
// "b12x" gives 12 too, while "b" alone or a number too large for int leaves number empty.
targeting_code parseTargetingCode(std::string_view code) {
    targeting_code out;
    if (code.empty()) return out;
    out.letter = code[0];
    std::string_view rest = code.substr(1);
    int n = 0;
    auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (ec == std::errc() && ptr != rest.data()) out.number = n;
    return out;
}

namespace {

// A lowest-first scan compares strictly against this start, so a value at or above it is never
// picked.
constexpr double kLowStart = 9999999999.0;
constexpr double kMpLimit = 1000;

enum class Keep { LowestFirst, HighestFirst, HighestLast };

// For values 5, 3, 3 LowestFirst keeps the first 3; for 3, 5, 5 HighestLast keeps the last 5. The
// highest scans start from 0, so HighestLast accepts a value of 0 while HighestFirst needs more
// than 0.
template <typename Value>
int scan(std::span<const target_candidate> cs, Keep keep, Value value) {
    int best = 0;
    double best_v = keep == Keep::LowestFirst ? kLowStart : 0;
    for (const auto& c : cs) {
        const std::optional<double> v = value(c);
        if (!v) continue;
        bool take = false;
        switch (keep) {
            case Keep::LowestFirst:
                take = *v < best_v;
                break;
            case Keep::HighestFirst:
                take = *v > best_v;
                break;
            case Keep::HighestLast:
                take = *v >= best_v;
                break;
        }
        if (take) {
            best = c.id;
            best_v = *v;
        }
    }
    return best;
}

double ratio(const target_candidate& c) {
    // A limit of 0 counts as ratio 0, which avoids the division and ranks the candidate lowest.
    return c.hp_limit == 0 ? 0 : c.hp / c.hp_limit;
}

}  // namespace

int pickBySelector(int selector, std::span<const target_candidate> cs, double fx, double fy,
                   const std::function<double()>& uniform) {
    // The distance is the sum of both axes: 30 across and 40 down count as 70.
    auto dist = [&](const target_candidate& c) -> std::optional<double> {
        return std::abs(c.x - fx) + std::abs(c.y - fy);
    };
    if (selector <= 2) return scan(cs, Keep::LowestFirst, dist);
    switch (selector) {
        case 3:
            return scan(cs, Keep::LowestFirst,
                        [&](const target_candidate&) -> std::optional<double> { return uniform(); });
        case 4:
            return scan(cs, Keep::LowestFirst,
                        [](const target_candidate& c) -> std::optional<double> { return c.hp; });
        case 5:
            return scan(cs, Keep::HighestFirst,
                        [](const target_candidate& c) -> std::optional<double> { return c.hp; });
        case 6:
        case 9:
            return scan(cs, Keep::LowestFirst,
                        [](const target_candidate& c) -> std::optional<double> { return ratio(c); });
        case 7:
            return scan(cs, Keep::HighestFirst,
                        [](const target_candidate& c) -> std::optional<double> { return ratio(c); });
        case 8:
            return scan(cs, Keep::HighestLast,
                        [](const target_candidate& c) -> std::optional<double> { return c.mp; });
        case 10:
            return scan(cs, Keep::LowestFirst,
                        [](const target_candidate& c) -> std::optional<double> { return c.id; });
        case 11:
            return scan(cs, Keep::HighestLast, [](const target_candidate& c) -> std::optional<double> {
                // A candidate at the limit is left out rather than ranked: of 999 and 1000 the
                // pawn with 999 wins.
                if (c.mp >= kMpLimit) return std::nullopt;
                return c.mp;
            });
        case 12:
            return scan(cs, Keep::HighestLast,
                        [](const target_candidate& c) -> std::optional<double> { return c.intellect; });
        case 13:
            return scan(cs, Keep::HighestLast, dist);
        case 14:
            return scan(cs, Keep::HighestLast,
                        [](const target_candidate& c) -> std::optional<double> { return c.model_ad; });
        case 15:
            return scan(cs, Keep::HighestLast,
                        [](const target_candidate& c) -> std::optional<double> { return c.model_ap; });
        default:
            return 0;
    }
}

}  // namespace battle
