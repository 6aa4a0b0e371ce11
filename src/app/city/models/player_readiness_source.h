/*
 * Declares the adapter through which HeroReadiness sees the live player and the loaded tables; it
 * implements the whole source interface with const methods and holds nothing but two references.
 */
#pragma once

#include "app/city/models/hero_readiness.h"

namespace ozu {

class SelfPlayer;
struct AppTables;

// The hero tests' inputs from the player model, the bag and the data tables.
class PlayerReadinessSource : public HeroReadinessSource {
public:
    // Both objects are kept by reference, so they must outlive this source and any HeroReadiness
    // built on it.
    PlayerReadinessSource(SelfPlayer& self, const AppTables& tables) : self_(self), tables_(tables) {}

    long long playerLevel() const override;
    long long mana() const override;
    long long skillPoint() const override;
    std::vector<ReadinessHero> heroes() const override;
    long long held(long long item) const override;
    ReadinessRecipe recipe(long long item) const override;
    long long itemExp(long long item) const override;
    std::vector<long long> expItems() const override;
    long long heroMaxLev(long long playerLevel) const override;
    long long levelExp(long long level) const override;
    long long totalExp(long long level) const override;
    std::vector<TableHero> tableHeroes() const override;
    long long summonNum(int star) const override;
    std::vector<long long> starFragments() const override;

private:
    SelfPlayer& self_;
    const AppTables& tables_;
};

}  // namespace ozu
