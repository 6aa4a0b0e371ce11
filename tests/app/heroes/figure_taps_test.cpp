// Which animation a tap on the hero's figure plays, and what loops after it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/heroes/models/figure_taps.h"

namespace ozu {
namespace {

// The animations are counted from 1 in the order of `all`, win being 1 and skill6 being 9, and 0
// means that nothing has played yet. The pick starts at last + step, takes the remainder past 9,
// and walks on one by one over what the model lacks. From 7 with step 5 that is 12, so 3.
TEST(FigureTaps, TheStepWrapsPastTheLastAndSkipsWhatTheModelLacksOrJustPlayed) {
    const std::set<std::string> all{"win",    "run",    "attack", "skill1", "skill2",
                                    "skill3", "skill4", "skill5", "skill6"};
    struct Case {
        const char* what;
        int last, step;
        std::set<std::string> has;
        std::optional<int> picked;
    };
    const std::vector<Case> cases = {
        {"the first tap counts from 0", 0, 3, all, 3},
        {"exactly the last index does not wrap", 1, 8, all, 9},
        {"past the last it takes the remainder", 7, 5, all, 3},
        {"the widest step from the end", 9, 8, all, 8},
        {"missing ones are passed over", 0, 3, {"win", "skill2", "skill6"}, 5},
        {"the search wraps from the end to the start", 0, 8, {"win", "run"}, 1},
        // Only the one just played is there: going round once finds nothing.
        {"the one just played is never repeated", 2, 8, {"run"}, std::nullopt},
        {"a model with none of them", 0, 4, {"wait3"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto has = [&](std::string_view name) { return c.has.count(std::string(name)) > 0; };
        EXPECT_EQ(figure_taps::pick(c.last, c.step, has), c.picked);
    }
}

TEST(FigureTaps, AfterAVictoryItsOwnLoopWhenThereTheRunKeepsRunningTheRestIdle) {
    auto with = [](std::set<std::string> names) {
        // The names are captured by value because the predicate outlives the parameter of `with`.
        return [names](std::string_view n) { return names.count(std::string(n)) > 0; };
    };
    EXPECT_EQ(figure_taps::after("win", with({"win", "win1"})), "win1");
    EXPECT_EQ(figure_taps::after("win", with({"win"})), "wait3");
    EXPECT_EQ(figure_taps::after("run", with({"run"})), "run");
    EXPECT_EQ(figure_taps::after("skill2", with({"skill2", "win1"})), "wait3");
}

}  // namespace
}  // namespace ozu
