/*
 * Covers the small generic helpers for lists and maps and the conversions from colours to vector
 * values. Most list helpers are checked on plain integers or strings, including empty input, which
 * yields an empty result rather than an error. Random selection is tested twice: with scripted
 * draws to pin down the exact swaps, and with a seeded generator to check the selection as a set.
 */
#include "app/core/list_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/core/table_helpers.h"
#include "app/core/vector_helpers.h"
#include "lib/battle/utils/random.h"

namespace ozu {
namespace {

TEST(ListHelpersTest, AppendFillAndPopFront) {
    std::vector<int> list{1};
    list::append(list, {2, 3});
    list::fill(list, 9, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 9, 9}));
    EXPECT_EQ(list::popFront(list), 1);
    EXPECT_EQ(list, (std::vector<int>{2, 3, 9, 9}));
    std::vector<int> empty;
    EXPECT_FALSE(list::popFront(empty));
}

TEST(ListHelpersTest, ReduceFoldsFromTheFirstElement) {
    int calls = 0;
    auto sub = [&](int a, int b) {
        ++calls;
        return a - b;
    };
    EXPECT_EQ(list::reduce(std::vector<int>{5}, sub), 5);
    EXPECT_EQ(calls, 0);
    // Folding from the left gives (10 - 3) - 2 = 5; from the right it would be 10 - (3 - 2) = 9.
    // Subtraction is used because it shows the difference.
    EXPECT_EQ(list::reduce(std::vector<int>{10, 3, 2}, sub), 5);
    EXPECT_FALSE(list::reduce(std::vector<int>{}, sub));
}

TEST(ListHelpersTest, ContainsAndUnique) {
    std::vector<std::string> list{"a", "b", "a"};
    EXPECT_TRUE(list::contains(list, std::string("b")));
    EXPECT_FALSE(list::contains(list, std::string("c")));
    auto distinct = list::unique(list);
    // Sorted first so that the check does not depend on the order in which the distinct values
    // come back.
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(distinct, (std::vector<std::string>{"a", "b"}));
}

// Draws fixed positions, so the partial shuffle's swaps can be checked exactly.
struct ScriptedRng {
    std::vector<int64_t> picks;
    size_t next = 0;
    std::vector<std::pair<int64_t, int64_t>> asked;
    // Records the bounds it was asked for and returns the next scripted position unchecked, so a
    // test must supply at least as many picks as there are draws.
    int64_t range(int64_t lo, int64_t hi) {
        asked.emplace_back(lo, hi);
        return picks[next++];
    }
};

TEST(ListHelpersTest, RandomSelectIsAPartialShuffle) {
    std::vector<char> list{'a', 'b', 'c', 'd', 'e'};
    ScriptedRng rng;
    // Step i swaps position i with the drawn one. Drawing 3 gives d b c a e, drawing 1 at position
    // 1 changes nothing, and drawing 4 at position 2 gives d b e a c. The first three are the
    // selection, and the caller's list stays rearranged.
    rng.picks = {3, 1, 4};
    EXPECT_EQ(list::randomSelect(list, 3, rng), (std::vector<char>{'d', 'b', 'e'}));
    EXPECT_EQ(list, (std::vector<char>{'d', 'b', 'e', 'a', 'c'}));
    EXPECT_EQ(rng.asked, (std::vector<std::pair<int64_t, int64_t>>{{0, 4}, {1, 4}, {2, 4}}));
}

TEST(ListHelpersTest, RandomSelectStopsWhenTheListRunsOut) {
    std::vector<int> list{1, 2, 3};
    battle::Random rng(7);
    // Five are wanted from three, so each element comes out once and the selection ends there
    // without repeats.
    auto taken = list::randomSelect(list, 5, rng);
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3}));
    std::vector<int> empty;
    EXPECT_TRUE(list::randomSelect(empty, 2, rng).empty());
}

TEST(TableHelpersTest, SortedKeysAndContains) {
    std::map<int, std::string> tab{{3, "c"}, {1, "a"}, {2, "b"}};
    EXPECT_EQ(table::sortedKeys(tab), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(table::sortedKeys(tab, std::greater<int>()), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(table::contains(tab, std::string("b")));
    EXPECT_FALSE(table::contains(tab, std::string("z")));
}

TEST(VectorHelpersTest, ColoursBecomeUniformValues) {
    // Channels keep their 0 to 255 scale as they become floats; nothing is divided by 255 here.
    EXPECT_EQ(v4Fromc4(color::WHITE_2), (Vec4{232, 232, 232, 204}));
    EXPECT_EQ(v3Fromc3(Rgb{1, 2, 3}), (Vec3{1, 2, 3}));
    EXPECT_EQ(vertex4f(1, 2, 3, 4), (Vec4{1, 2, 3, 4}));
}

}  // namespace
}  // namespace ozu
