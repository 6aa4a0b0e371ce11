#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/heroes/models/exp_plan.h"
#include "app/model/hero.h"

namespace ozu {

class PartnerExpTable;
class SelfPlayer;

// A hero's level and experience, kept to put back when the server refuses what was shown.
struct HeroGrowth {
    int lev = 1;
    long long exp = 0;
    static HeroGrowth of(const Hero& hero) { return {hero.getLevel(), hero.getExp()}; }
};

// What a feeding does with the hero beside the request.
struct FeedOptions {
    // Put back when the server refuses or does not answer.
    std::optional<HeroGrowth> undo;
    // Added (against `cap`) once the server has taken the items.
    long long gain = 0;
    int cap = 0;
    const PartnerExpTable* levels = nullptr;
};

// Spends experience items on a hero. On success the hero gains `gain`; the answer is not read.
void feedHero(SelfPlayer& self, const HeroPtr& hero, const std::vector<ExpPlanEntry>& items,
              const FeedOptions& options, std::function<void(bool ok)> done);

}  // namespace ozu
