#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ozu {

class ItemTable;

using HeldCount = std::function<long long(long long id)>;
// An item's parts and counts in recipe order.
using Recipe = std::vector<std::pair<long long, long long>>;
using RecipeOf = std::function<Recipe(long long id)>;

// Empty when the item has no recipe (none, or a first part 0).
Recipe recipeOf(const ItemTable& items, long long id);
// Whether the bag holds every part; a part named twice must be held in the sum of both counts.
bool partsHeld(const Recipe& recipe, const HeldCount& held);
// The first part the bag holds too few of, counting as partsHeld does.
std::optional<long long> shortPart(const Recipe& recipe, const HeldCount& held);
// The count a part slot shows: the held count, but 0 in the second of two neighbouring slots of
// the same part when exactly one is held.
std::vector<long long> slotCounts(const Recipe& recipe, const HeldCount& held);

// The way down the compose tree: the item the window was opened for at the bottom, the item now
// shown on top. The bottom entry never goes.
class ComposeStack {
public:
    explicit ComposeStack(long long root) : items_{root} {}
    const std::vector<long long>& items() const { return items_; }
    long long current() const { return items_.back(); }
    long long root() const { return items_.front(); }
    void push(long long id) { items_.push_back(id); }
    void pop() {
        if (items_.size() > 1) items_.pop_back();
    }
    // Drops every entry above the k-th (from 0).
    void cutTo(std::size_t k) {
        if (k < items_.size()) items_.resize(k + 1);
    }

private:
    std::vector<long long> items_;
};

// Makes the target from the bag, first making every short part from its own parts, one unit and
// one request at a time, depth first. `compose` sends one and calls back with whether it was made.
class ComposeChain {
public:
    using Compose = std::function<void(long long id, std::function<void(bool made)> done)>;
    static constexpr std::size_t MAX_DEPTH = 16;

    ComposeChain(RecipeOf recipes, HeldCount held, Compose compose, ComposeStack& stack)
        : recipes_(std::move(recipes)), held_(std::move(held)), compose_(std::move(compose)), stack_(stack) {}

    // Starts on the stack's current item.
    void start();
    bool running() const { return running_; }
    long long target() const { return target_; }
    // Heard after every change of the stack, and once at the end (true when the target was made).
    std::function<void()> onStep;
    std::function<void(bool made)> onEnd;

private:
    void step();
    void end(bool made);

    RecipeOf recipes_;
    HeldCount held_;
    Compose compose_;
    ComposeStack& stack_;
    long long target_ = 0;
    bool running_ = false;
};

}  // namespace ozu
