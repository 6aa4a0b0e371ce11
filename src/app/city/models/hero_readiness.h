#pragma once

#include <array>
#include <map>
#include <vector>

namespace ozu {

// One equipment slot of a hero: the item's table id (0 for an empty slot), its level, and whether
// the hero already wears it.
struct ReadinessSlot {
    long long tableId = 0;
    long long level = 0;
    bool onHero = false;
};

// What the hero tests read of one owned hero.
struct ReadinessHero {
    long long modelId = 0;
    int star = 0;
    long long level = 1;
    long long exp = 0;
    long long fragments = 0;
    std::array<long long, 4> skills{};
    std::array<ReadinessSlot, 6> slots{};
};

// A recipe: the component ids, how many of each, and the mana price of composing.
struct ReadinessRecipe {
    std::vector<long long> parts;
    std::vector<long long> counts;
    long long mana = 0;
};

// Everything the tests read of the player, the bag and the tables; they change nothing.
class HeroReadinessSource {
public:
    virtual ~HeroReadinessSource() = default;
    virtual long long playerLevel() const = 0;
    virtual long long mana() const = 0;
    virtual long long skillPoint() const = 0;
    virtual std::vector<ReadinessHero> heroes() const = 0;
    virtual long long held(long long item) const = 0;
    // Nothing in `parts` for an item without a recipe.
    virtual ReadinessRecipe recipe(long long item) const = 0;
    virtual long long itemExp(long long item) const = 0;
    virtual std::vector<long long> expItems() const = 0;
    virtual long long heroMaxLev(long long playerLevel) const = 0;
    // Experience from a level to the next, and up to the end of a level.
    virtual long long levelExp(long long level) const = 0;
    virtual long long totalExp(long long level) const = 0;
    // Heroes of the hero table in table order: their id, base star and fragment item.
    struct TableHero {
        long long id = 0;
        int baseStar = 1;
        long long fragmentItem = 0;
    };
    virtual std::vector<TableHero> tableHeroes() const = 0;
    virtual long long summonNum(int star) const = 0;
    // Fragments for each next star; its length is the highest star.
    virtual std::vector<long long> starFragments() const = 0;
};

// The tests with which the bottom bar lights the hero button.
class HeroReadiness {
public:
    static constexpr long long SKILL_CAP = 40;

    explicit HeroReadiness(const HeroReadinessSource& source) : source_(source) {}

    bool checkHeroRedPoint() const;
    // True when the hero wears every slot's item, or one press of the one-click advance would do.
    bool CheckOneClickJinjie(const ReadinessHero& hero) const;
    bool isCanCompose(long long item) const;
    // Some hero the player does not own can be summoned from its fragments.
    bool canSummonFromFragments() const;

private:
    void walk(long long item, std::map<long long, long long>& reserved, long long& mana, int depth = 0) const;
    bool bagHolds(const std::map<long long, long long>& reserved) const;

    const HeroReadinessSource& source_;
};

}  // namespace ozu
