#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/backpack.h"
#include "app/model/hero.h"

namespace ozu {

class HeroTable;
class ItemTable;

// Today's quick enchants from the load answer's `buy_times`, "gold uses|enchant uses"; anything
// else counts as none.
int quickCountOf(const nlohmann::json& buyTimes);

// The units picked for one slot's piece: the stored points S, the working points W (S plus every
// picked unit) and the piece's total T.
class EnchantSelection {
public:
    enum class Added { ADDED, AT_TOP, OUT_OF_MATERIAL };

    void reset(double stored, double total);
    void clear() { reset(stored_, total_); }
    // Up to n units of a material worth `points` each, of which `held` are in the bag: never more
    // than are free, and no unit past the one that reaches the total.
    Added add(long long id, double points, long long held, long long n);
    // One unit less; false when none was picked.
    bool removeOne(long long id, double points);

    long long count(long long id) const;
    bool empty() const { return units_.empty(); }
    double stored() const { return stored_; }
    double working() const { return working_; }
    double total() const { return total_; }
    // The points the server will keep: what was picked, cut at the total.
    double applied() const;
    // {"item id": count} as the enchant request sends it.
    nlohmann::json materials() const;
    const std::vector<long long>& units() const { return units_; }

private:
    double stored_ = 0;
    double working_ = 0;
    double total_ = 0;
    double picked_ = 0;
    std::map<long long, long long> counts_;
    std::vector<long long> units_;
};

// The bag's enchant materials: consumables first (best first), then equipment, scrolls and their
// fragments from the lowest quality up; only items with points.
std::vector<BagEntryPtr> enchantMaterials(const Backpack& bag, const ItemTable& items);

// Every collected piece of the hero's six slots at its top star (pieces without stars count as
// there; a hero with nothing collected too).
bool checkHeroCanFumo(Hero& hero, const HeroTable& heroes, const ItemTable& items, const Backpack* bag);

// The chooser's order, on a copy: heroes with something left to enchant first, then the higher
// level, star and colour.
std::vector<HeroPtr> chooserOrder(const std::vector<HeroPtr>& heroes, const std::vector<bool>& full);

// The minus control's hold: units to take on one repeat tick, moving the counter on.
int minusRepeatUnits(double& counter);

// The quarantine room's states, in the order the window works them out.
enum class IsolateState { UNCALL = 0, CURING = 1, RELEASE = 2, DEAD = 3 };
IsolateState isolateState(bool released, bool dead, bool ownsDoctor);
// "DD<day>HH:MM:SS" for the seconds left (at least 0).
std::string isolateCountDown(long long seconds, const std::string& dayUnit);

}  // namespace ozu
