/*
 * Works out whether a hero's empty equipment slots can be filled from the bag, and what that costs
 * in pieces, potions and mana. checkOneClick first tries all slots together; if that falls short,
 * it looks for the slots that can be filled on their own. Both checks share isMaterialEnough for
 * recipes and allocatePotions for missing experience, and change neither bag nor hero.
 * spendAdvanceNeeds later applies the counted costs.
 */
#include "app/heroes/models/advance_check.h"

#include <algorithm>

#include "app/model/backpack.h"
#include "app/model/hero.h"
#include "app/model/model_context.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/partner_exp_table.h"

namespace ozu {

namespace {

long long countIn(const std::map<long long, long long>& m, long long id) {
    auto it = m.find(id);
    return it == m.end() ? 0 : it->second;
}

}  // namespace

long long AdvanceCheck::held(long long id) const {
    return bag_ ? bag_->getItemNumByID(id) : 0;
}

// Counts from the total up to the end of level to - 1, which is where `to` starts. A hero already
// past that point needs 0, never a negative amount.
long long AdvanceCheck::expTo(long long to) const {
    if (!tables_.partnerExp) return 0;
    const auto done = static_cast<long long>(tables_.partnerExp->totalExp(to - 1));
    return std::max(0LL, done - hero_.getExp());
}

// Takes potions greedily in table order and returns what stays uncovered. For a need of 250 with
// two potions worth 100 and five worth 60, it takes both of the first, leaving 50, then one of the
// second.
long long AdvanceCheck::allocatePotions(long long need, std::map<long long, long long>& potions) const {
    const std::vector<double>* ids = tables_.misc ? tables_.misc->getNumbers("exp_items") : nullptr;
    if (!ids || !tables_.item) return need;
    for (double raw : *ids) {
        if (need <= 0) break;
        const auto id = static_cast<long long>(raw);
        const auto each = static_cast<long long>(tables_.item->exp(id).value_or(0));
        const long long have = held(id);
        if (each <= 0 || have <= 0) continue;
        if (have * each >= need) {
            // Rounds up, so the last potion may give more than needed: 50 at 60 each is (50 + 59)
            // / 60 = 1.
            potions[id] += (need + each - 1) / each;
            need = 0;
            break;
        }
        potions[id] += have;
        need -= have * each;
    }
    return need;
}

void AdvanceCheck::isMaterialEnough(long long id, std::map<long long, long long>& need, long long& gold,
                                    const std::map<long long, long long>& promised, int depth) {
    const ItemTable& items = *tables_.item;
    const std::vector<double>& parts = items.compose(id);
    const bool composable = !parts.empty() && parts.front() != 0;
    const bool onItsWay = std::find(visiting_.begin(), visiting_.end(), id) != visiting_.end();
    // The comparison is strict because one more unit is about to be taken. With one piece in the
    // bag, the first request reserves it (1 > 0) and the second goes to the recipe (1 > 1 fails).
    // Whatever cannot be composed is counted too, even when the bag lacks it, so callers must
    // compare `need` with the bag afterwards.
    if (!composable || onItsWay || depth >= MOST_COMPOSE_DEPTH ||
        held(id) > countIn(need, id) + countIn(promised, id)) {
        ++need[id];
        return;
    }
    // visiting_ holds the recipes now being opened, so an item that contains itself ends the
    // recursion. Each push needs its pop below, or the item would look like a cycle in the next
    // slot.
    visiting_.push_back(id);
    gold += static_cast<long long>(items.composeMana(id).value_or(0));
    const std::vector<double>& nums = items.composeNum(id);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto n = i < nums.size() ? static_cast<long long>(nums[i]) : 0;
        for (long long k = 0; k < n; ++k)
            isMaterialEnough(static_cast<long long>(parts[i]), need, gold, promised, depth + 1);
    }
    visiting_.pop_back();
}

AdvanceType AdvanceCheck::checkOneClickJinjie(AdvanceNeeds& out) {
    out.needEquip.clear();
    out.needPotion.clear();
    out.needGold = 0;
    out.needExp = 0;
    if (!tables_.hero || !tables_.item) return AdvanceType::EQUIP_FULL;
    long long level = 0;
    bool full = true;
    for (int slot = 1; slot <= Hero::MAX_ITEM_NUM; ++slot) {
        const Item* item = hero_.getEquipByIndex(slot, *tables_.hero, *tables_.item, bag_);
        if (!item || hero_.isEquipped(slot)) continue;
        full = false;
        const long long need = item->getLevel();
        // Leaves at once, so `out` then covers just the slots before this one.
        if (need > maxLev_) return AdvanceType::PLAYER_LEV;
        // The highest level asked for is enough, since reaching it also meets the lower ones.
        if (need > hero_.getLevel()) level = std::max(level, need);
        isMaterialEnough(item->getTableID(), out.needEquip, out.needGold);
    }
    if (full) return AdvanceType::EQUIP_FULL;
    if (level > 0) {
        // The verdicts have an order: missing experience is reported before missing mana, and mana
        // before missing pieces.
        const long long rest = allocatePotions(expTo(level), out.needPotion);
        if (rest > 0) {
            out.needExp = rest;
            return AdvanceType::NEED_EXP;
        }
    }
    if (out.needGold > mana_) return AdvanceType::MONEY_TOO_LOW;
    for (const auto& [id, num] : out.needEquip)
        if (held(id) < num) return AdvanceType::NEED_ITEM;
    return AdvanceType::OK;
}

// Accepts slots one by one in ascending order, each against what earlier accepted slots left over.
// `out` is written at the very end, so a false result leaves the figures of the check before it
// untouched.
bool AdvanceCheck::checkOneClickEquip(AdvanceNeeds& out) {
    if (!tables_.hero || !tables_.item) return false;
    std::map<long long, long long> reserved;
    long long gold = 0;
    long long most = 0;
    std::vector<int> slots;
    long long stock = 0;
    if (const std::vector<double>* ids = tables_.misc ? tables_.misc->getNumbers("exp_items") : nullptr) {
        for (double raw : *ids)
            stock += held(static_cast<long long>(raw)) *
                     static_cast<long long>(tables_.item->exp(static_cast<long long>(raw)).value_or(0));
    }
    for (int slot = 1; slot <= Hero::MAX_ITEM_NUM; ++slot) {
        const Item* item = hero_.getEquipByIndex(slot, *tables_.hero, *tables_.item, bag_);
        if (!item || hero_.isEquipped(slot) || item->getLevel() > maxLev_) continue;
        // An awakening piece is never worn by the one-key wear.
        if (tables_.item->isAwakenItem(item->getTableID()) != 0) continue;
        // The slot's materials go into their own map first and join `reserved` on acceptance, so a
        // rejected slot ties up nothing.
        std::map<long long, long long> mats;
        long long cost = 0;
        isMaterialEnough(item->getTableID(), mats, cost, reserved);
        // With 1000 mana and 700 already promised, a slot costing 400 is skipped, but a later one
        // costing 300 still fits.
        if (cost > mana_ - gold) continue;
        const bool enough = std::all_of(mats.begin(), mats.end(), [&](const auto& m) {
            return held(m.first) - countIn(reserved, m.first) >= m.second;
        });
        if (!enough) continue;
        if (hero_.getLevel() < item->getLevel()) {
            const long long need = expTo(item->getLevel());
            if (need > stock) continue;
            // The largest need and not the sum: the hero levels up once, and that serves all
            // accepted slots.
            most = std::max(most, need);
        }
        gold += cost;
        for (const auto& [id, num] : mats) reserved[id] += num;
        slots.push_back(slot);
    }
    if (slots.empty()) return false;
    std::map<long long, long long> potions;
    // The uncovered rest is not looked at, because each accepted need was compared with the whole
    // potion stock above.
    if (most > 0) allocatePotions(most, potions);
    out.needEquip = std::move(reserved);
    out.needPotion = std::move(potions);
    out.needGold = gold;
    out.canEquipIndex = std::move(slots);
    return true;
}

AdvanceNeeds AdvanceCheck::checkOneClick() {
    AdvanceNeeds out;
    out.verdict = checkOneClickJinjie(out);
    if (out.verdict != AdvanceType::EQUIP_FULL && out.verdict != AdvanceType::OK && checkOneClickEquip(out))
        out.verdict = AdvanceType::ONE_KEY_EQUIP;
    return out;
}

void spendAdvanceNeeds(SelfPlayer& self, Hero& hero, const AdvanceNeeds& spent,
                       const nlohmann::json& answer) {
    Backpack* bag = self.getBackpack();
    const AppTables& tables = self.context().tables();
    if (!bag || !tables.item) return;
    for (const auto& [id, num] : spent.needEquip) bag->removeItem(id, num);
    long long gained = 0;
    for (const auto& [id, num] : spent.needPotion) {
        bag->removeItem(id, num);
        gained += num * static_cast<long long>(tables.item->exp(id).value_or(0));
    }
    // The experience is summed first and given in one call, so the level cap is applied to the
    // total.
    if (gained > 0 && tables.partnerExp) hero.addExp(gained, self.heroLevelCap(), *tables.partnerExp);
    self.takeMana(spent.needGold, answer);
}

}  // namespace ozu
