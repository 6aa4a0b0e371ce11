/*
 * Works out what a recipe lacks against the held counts and crafts it from the bottom up.
 * ComposeChain::step looks at the top of the shared stack: it sends a compose when the parts are
 * there, else pushes the short part and looks again. Each successful compose pops back to the
 * parent, until the target itself is made.
 */
#include "app/heroes/models/compose_chain.h"

#include <map>

#include "app/tables/item_table.h"

namespace ozu {

Recipe recipeOf(const ItemTable& items, long long id) {
    Recipe out;
    const auto& parts = items.compose(id);
    const auto& nums = items.composeNum(id);
    if (parts.empty() || parts.front() <= 0) return out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] <= 0) continue;
        out.emplace_back(static_cast<long long>(parts[i]),
                         i < nums.size() ? static_cast<long long>(nums[i]) : 0);
    }
    return out;
}

std::optional<long long> shortPart(const Recipe& recipe, const HeldCount& held) {
    std::map<long long, long long> left;
    for (const auto& [part, num] : recipe) {
        auto it = left.find(part);
        // Held is asked once per part and then used up, so repeats share one stock: with 2 held,
        // lines of 2 and 1 for the same part leave 0 after the first and report the second as
        // short.
        if (it == left.end()) it = left.emplace(part, held(part)).first;
        if (num > it->second) return part;
        it->second -= num;
    }
    return std::nullopt;
}

bool partsHeld(const Recipe& recipe, const HeldCount& held) {
    return !recipe.empty() && !shortPart(recipe, held);
}

std::vector<long long> slotCounts(const Recipe& recipe, const HeldCount& held) {
    std::vector<long long> out;
    for (std::size_t i = 0; i < recipe.size(); ++i) {
        const long long have = held(recipe[i].first);
        const bool sameAsLeft = i > 0 && recipe[i - 1].first == recipe[i].first;
        out.push_back(sameAsLeft && have == 1 ? 0 : have);
    }
    return out;
}

void ComposeChain::start() {
    if (running_) return;
    running_ = true;
    // Fixed here because the stack's top moves while the chain runs; step compares against it to
    // know when to stop.
    target_ = stack_.current();
    step();
}

void ComposeChain::step() {
    // The tables promise a tree; an update that breaks the promise must not run away.
    if (stack_.items().size() > MAX_DEPTH) {
        end(false);
        return;
    }
    const long long top = stack_.current();
    if (partsHeld(recipes_(top), held_)) {
        // The callback uses this chain and its stack, so both must outlive the request.
        compose_(top, [this, top](bool made) {
            if (!made) {
                end(false);
                return;
            }
            // Tested before the pop, so the target stays on the stack.
            if (top == target_) {
                end(true);
                return;
            }
            stack_.pop();
            if (onStep) onStep();
            // The parent is checked afresh: if it needs 2 of a part and holds none, that part is
            // pushed and made twice.
            step();
        });
        return;
    }
    // A short part without a recipe cannot be made, and an item without a recipe has no short
    // part; both fall through to failure.
    if (auto part = shortPart(recipes_(top), held_); part && !recipes_(*part).empty()) {
        stack_.push(*part);
        if (onStep) onStep();
        step();
        return;
    }
    end(false);
}

void ComposeChain::end(bool made) {
    // Cleared before onEnd, so the handler may start the chain again.
    running_ = false;
    if (onEnd) onEnd(made);
}

}  // namespace ozu
