/*
 * Works out whether the hero button should light by simulating what the bag, the mana and the
 * experience items could pay for. walk() books the items a wish would use into a reservation map
 * and adds up the composing mana, and bagHolds() then compares the bookings with the bag.
 * CheckOneClickJinjie() shares one map across the missing slots, so one copy cannot serve two of
 * them, while isCanCompose() starts a fresh map for its single item. checkHeroRedPoint() stops at
 * the first reason found.
 */
#include "app/city/models/hero_readiness.h"

#include <algorithm>

namespace ozu {

namespace {

// A recipe that names its own product further down stops the walk rather than looping.
constexpr int MAX_DEPTH = 16;

}  // namespace

// Say one A is held, A is composed of two B for 100 mana, and two A are wanted. The first call
// books the held A; the second finds held equal to booked, adds 100 and books two B.
void HeroReadiness::walk(long long item, std::map<long long, long long>& reserved, long long& mana,
                         int depth) const {
    long long& taken = reserved[item];
    const ReadinessRecipe recipe = source_.recipe(item);
    // Owned copies go first; only once none is left is the item composed.
    if (recipe.parts.empty() || source_.held(item) != taken || depth >= MAX_DEPTH) {
        // This books even what the bag lacks; bagHolds finds the shortage afterwards.
        ++taken;
        return;
    }
    mana += recipe.mana;
    for (std::size_t i = 0; i < recipe.parts.size(); ++i) {
        const long long times = i < recipe.counts.size() ? recipe.counts[i] : 1;
        for (long long n = 0; n < times; ++n) walk(recipe.parts[i], reserved, mana, depth + 1);
    }
}

bool HeroReadiness::bagHolds(const std::map<long long, long long>& reserved) const {
    return std::all_of(reserved.begin(), reserved.end(),
                       [this](const auto& entry) { return source_.held(entry.first) >= entry.second; });
}

bool HeroReadiness::CheckOneClickJinjie(const ReadinessHero& hero) const {
    const bool missing = std::any_of(hero.slots.begin(), hero.slots.end(),
                                     [](const ReadinessSlot& s) { return s.tableId > 0 && !s.onHero; });
    if (!missing) return true;
    std::map<long long, long long> reserved;
    long long mana = 0;
    long long neededLevel = 0;
    const long long cap = source_.heroMaxLev(source_.playerLevel());
    for (const ReadinessSlot& slot : hero.slots) {
        if (slot.tableId <= 0 || slot.onHero) continue;
        if (slot.level > cap) return false;
        if (hero.level < slot.level) neededLevel = std::max(neededLevel, slot.level);
        walk(slot.tableId, reserved, mana);
    }
    if (neededLevel != 0) {
        long long need = 0;
        for (long long lev = hero.level; lev < neededLevel; ++lev) need += source_.levelExp(lev);
        // hero.exp is a running total, so the part already earned within this level is deducted.
        // At level 10 with 1050, where level 9 ends at 1000 and the next two levels cost 200 and
        // 250, reaching 12 needs 450 - 50 = 400.
        need -= hero.exp - source_.totalExp(hero.level - 1);
        long long worth = 0;
        for (long long item : source_.expItems()) worth += source_.held(item) * source_.itemExp(item);
        if (worth < need) return false;
    }
    if (mana > source_.mana()) return false;
    return bagHolds(reserved);
}

bool HeroReadiness::isCanCompose(long long item) const {
    std::map<long long, long long> reserved;
    long long mana = 0;
    walk(item, reserved, mana);
    // A recipe whose counts are all 0 books nothing, which bagHolds alone would let pass.
    const bool reservedAny =
        std::any_of(reserved.begin(), reserved.end(), [](const auto& entry) { return entry.second > 0; });
    return reservedAny && bagHolds(reserved) && mana <= source_.mana();
}

bool HeroReadiness::canSummonFromFragments() const {
    const std::vector<ReadinessHero> owned = source_.heroes();
    for (const HeroReadinessSource::TableHero& h : source_.tableHeroes()) {
        const bool has = std::any_of(owned.begin(), owned.end(),
                                     [&](const ReadinessHero& o) { return o.modelId == h.id; });
        if (!has && source_.held(h.fragmentItem) >= source_.summonNum(h.baseStar)) return true;
    }
    return false;
}

bool HeroReadiness::checkHeroRedPoint() const {
    const std::vector<long long> stars = source_.starFragments();
    for (const ReadinessHero& hero : source_.heroes()) {
        // The list is indexed by the current star, so a hero at the highest star has no entry and
        // skips this test.
        if (hero.star >= 0 && hero.star < static_cast<int>(stars.size()) &&
            hero.fragments >= stars[static_cast<std::size_t>(hero.star)])
            return true;
        if (CheckOneClickJinjie(hero)) return true;
        for (const ReadinessSlot& slot : hero.slots) {
            if (slot.tableId <= 0 || slot.onHero || slot.level > hero.level) continue;
            if (source_.held(slot.tableId) > 0 || isCanCompose(slot.tableId)) return true;
        }
        if (source_.skillPoint() > 0 &&
            std::any_of(hero.skills.begin(), hero.skills.end(), [](long long s) { return s < SKILL_CAP; }))
            return true;
    }
    return canSummonFromFragments();
}

}  // namespace ozu
