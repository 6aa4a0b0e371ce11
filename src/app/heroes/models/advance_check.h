#pragma once

#include <map>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu {

class Backpack;
class Hero;
class SelfPlayer;
struct AppTables;

// What the advance button of a hero offers.
enum class AdvanceType {
    EQUIP_FULL = 1,
    PLAYER_LEV = 2,
    MONEY_TOO_LOW = 3,
    NEED_ITEM = 4,
    NEED_EXP = 5,
    OK = 6,
    ONE_KEY_EQUIP = 7,
};

// The verdict on a hero's equipment and what acting on it takes from the bag.
struct AdvanceNeeds {
    AdvanceType verdict = AdvanceType::EQUIP_FULL;
    std::map<long long, long long> needEquip;   // item table id -> count
    std::map<long long, long long> needPotion;  // experience item id -> count
    long long needGold = 0;
    long long needExp = 0;
    std::vector<int> canEquipIndex;  // slots a one-key wear fills, ascending
};

// The hero's equipment checks against the bag, the mana and the hero level cap `maxLev`.
class AdvanceCheck {
public:
    AdvanceCheck(Hero& hero, const AppTables& tables, const Backpack* bag, long long mana, int maxLev)
        : hero_(hero), tables_(tables), bag_(bag), mana_(mana), maxLev_(maxLev) {}

    // The advance now, composing what is missing; then, unless all is worn or ready, whether a
    // one-key wear can fill some slots (ONE_KEY_EQUIP).
    AdvanceNeeds checkOneClick();
    AdvanceType checkOneClickJinjie(AdvanceNeeds& out);
    bool checkOneClickEquip(AdvanceNeeds& out);

    // Reserves one unit of an item into `need`, composing it from its recipe when the bag holds
    // no more of it than `need` (and `promised`) already take. A recipe deeper than the cap or
    // naming an item on its own way up stops as a base material.
    void isMaterialEnough(long long id, std::map<long long, long long>& need, long long& gold,
                          const std::map<long long, long long>& promised = {}, int depth = 0);
    static constexpr int MOST_COMPOSE_DEPTH = 8;

private:
    long long held(long long id) const;
    // Experience from the hero's place to the start of level `to`.
    long long expTo(long long to) const;
    // Potions in the table's order for `need` experience; what the potions leave uncovered.
    long long allocatePotions(long long need, std::map<long long, long long>& potions) const;

    Hero& hero_;
    const AppTables& tables_;
    const Backpack* bag_;
    long long mana_;
    int maxLev_;
    std::vector<long long> visiting_;
};

// After the server took a one-key advance or wear: the counted pieces and experience items leave
// the bag, the items' experience goes to the hero against the hero level cap, and the mana is paid.
void spendAdvanceNeeds(SelfPlayer& self, Hero& hero, const AdvanceNeeds& spent, const nlohmann::json& answer);

}  // namespace ozu
