/*
 * Turns a need of experience into a list of items to spend, and lets a level-up window move its
 * target level up and down. planExp does the greedy choice over the kinds that expItemsOf reads.
 * LevUpPlanner calls it once or twice when built and again on each step, keeping the target and
 * the plan in agreement.
 */
#include "app/heroes/models/exp_plan.h"

#include <algorithm>

#include "app/model/backpack.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "app/tables/misc_table.h"

namespace ozu {

long long ExpPlan::gained(const std::vector<ExpItem>& kinds) const {
    long long sum = 0;
    for (const ExpPlanEntry& e : items)
        for (const ExpItem& k : kinds)
            if (k.id == e.id) {
                sum += e.num * k.exp;
                break;
            }
    return sum;
}

std::vector<ExpItem> expItemsOf(const AppTables& tables, const Backpack* bag) {
    std::vector<ExpItem> out;
    const std::vector<double>* ids = tables.misc ? tables.misc->getNumbers("exp_items") : nullptr;
    // Without the list or the item table there is nothing to plan with; a missing bag still lists
    // the kinds, with 0 held.
    if (!ids || !tables.item) return out;
    for (double raw : *ids) {
        const auto id = static_cast<long long>(raw);
        if (id <= 0) continue;
        out.push_back({id, static_cast<long long>(tables.item->exp(id).value_or(0)),
                       bag ? bag->getItemNumByID(id) : 0,
                       static_cast<long long>(tables.item->stack(id).value_or(0))});
    }
    return out;
}

ExpPlan planExp(long long need, const std::vector<ExpItem>& items) {
    ExpPlan plan;
    plan.left = need;
    for (const ExpItem& item : items) {
        if (item.exp <= 0 || item.held <= 0) continue;
        if (plan.left <= 0) break;
        // Rounds up, so the last piece may overshoot: a need of 250 with 100 per piece takes 3 and
        // leaves -50, while only 2 held would leave 50 for the next kind.
        const long long n = std::min((plan.left + item.exp - 1) / item.exp, item.held);
        plan.left -= n * item.exp;
        plan.items.push_back({item.id, n});
    }
    return plan;
}

bool expRepeatStep(int t) {
    // Ticks 8, 12, 16 and 20 step, then each even tick from 24 to 46, then each tick from 48 on.
    if (t <= 6) return false;
    return (t % 4 == 0 && t < 24) || (t >= 24 && t % 2 == 0 && t < 48) || t >= 48;
}

LevUpPlanner::LevUpPlanner(int level, long long exp, int cap, std::function<long long(long long)> completed,
                           std::vector<ExpItem> items)
    : level_(level), exp_(exp), cap_(cap), completed_(std::move(completed)), items_(std::move(items)) {
    if (std::none_of(items_.begin(), items_.end(), [](const ExpItem& i) { return i.held > 0; }))
        emptyTip_ = "NO_SOURCE_TOAST";
    target_ = cap_;
    long long need = needFor(cap_);
    // A need of exactly 0 would give an empty plan; 1 makes it take one piece if a useful one is
    // held.
    if (need == 0) need = 1;
    ExpPlan first = planExp(need, items_);
    if (first.left > 0) {
        // The held items fall short: the target is the highest level they reach, and all go.
        const long long reach = exp_ + (need - first.left);
        target_ = level_;
        // Searched from the top so that the first level whose threshold is within reach is the
        // highest one.
        for (int l = cap_; l >= level_; --l)
            if (completed_(l - 1) <= reach) {
                target_ = l;
                break;
            }
        // Planned again for just what the items are worth, so left ends at 0. With a need of 500
        // and three items of 100, left was 200; the second plan asks for 300 and takes the same
        // three.
        first = planExp(need - first.left, items_);
    }
    plan_ = std::move(first);
}

long long LevUpPlanner::needFor(long long target) const {
    // Reaching a level means completing the one below it, hence the minus 1. The result is
    // negative when the experience is already past that point.
    return completed_(target - 1) - exp_;
}

bool LevUpPlanner::minus() {
    if (!canMinus()) return false;
    // Until the first step down, canPlus refuses.
    plusOpen_ = true;
    --target_;
    plan_ = planExp(needFor(target_), items_);
    return true;
}

bool LevUpPlanner::plus() {
    if (!canPlus()) return false;
    // Planned on the side, so a shortfall leaves the current plan and target as they were.
    ExpPlan next = planExp(needFor(target_ + 1), items_);
    if (next.left > 0) return false;
    plan_ = std::move(next);
    ++target_;
    return true;
}

}  // namespace ozu
