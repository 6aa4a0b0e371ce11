#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace ozu {

struct AppTables;
class Backpack;

// One kind of experience item: its experience per piece and how many are held.
struct ExpItem {
    long long id = 0;
    long long exp = 0;
    long long held = 0;
    long long stack = 0;
};

struct ExpPlanEntry {
    long long id = 0;
    long long num = 0;
    bool operator==(const ExpPlanEntry&) const = default;
};

struct ExpPlan {
    std::vector<ExpPlanEntry> items;
    long long left = 0;  // experience the held items leave uncovered; at most 0 when they cover it
    long long gained(const std::vector<ExpItem>& kinds) const;
};

// The experience items of the misc list, in its order, with the bag's counts.
std::vector<ExpItem> expItemsOf(const AppTables& tables, const Backpack* bag);

// Greedy in list order: as many of each item as the rest of the need takes, at most those held.
// Items worth no experience are passed over.
ExpPlan planExp(long long need, const std::vector<ExpItem>& items);

// The hold-to-repeat rhythm of the level controls and the hero cards: whether tick t (0.05 s
// each, counted from 1) takes a step.
bool expRepeatStep(int tick);

// The target level of the level-up window and the plan that reaches it.
class LevUpPlanner {
public:
    // `completed(n)` is the experience at which level n is complete.
    LevUpPlanner(int level, long long exp, int cap, std::function<long long(long long)> completed,
                 std::vector<ExpItem> items);

    int target() const { return target_; }
    const ExpPlan& plan() const { return plan_; }
    long long gained() const { return plan_.gained(items_); }
    bool canMinus() const { return target_ > level_ + 1; }
    bool canPlus() const { return plusOpen_ && target_ < cap_; }
    // The toast of an OK on an empty plan.
    std::string_view emptyTip() const { return emptyTip_; }

    // A step down; false when the target is already at the lowest.
    bool minus();
    // A step up; false when the held items do not reach it (the plan and target stay).
    bool plus();

private:
    long long needFor(long long target) const;

    int level_;
    long long exp_;
    int cap_;
    std::function<long long(long long)> completed_;
    std::vector<ExpItem> items_;
    int target_ = 0;
    ExpPlan plan_;
    bool plusOpen_ = false;
    std::string_view emptyTip_ = "MAX_LEV_TIP";
};

}  // namespace ozu
