/*
 * Works out what it takes to fill a hero's empty equipment slots, and pays for it. advanceCost
 * wants every missing piece and refuses if one cannot be had, while wearCost takes the pieces that
 * can be afforded and skips the rest. Both plan through CostCounter, which reads the bag without
 * changing it, and return a HeroAdvanceCost. payHeroAdvance then spends that plan, so it must
 * follow on the same record before the bag or mana changes.
 */
#include "devserver/dev_hero_advance.h"

#include <algorithm>
#include <string>

#include "devserver/dev_call.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_items.h"
#include "devserver/dev_player.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

constexpr long long ADVANCE_ITEMS_MISSING = 30016;
// Recipes nest a few deep; a longer chain is a table mistake and counts as a base material.
constexpr int MOST_COMPOSE_DEPTH = 8;
// The hero table's equipment list of each colour, colour 1 first.
constexpr std::array<const char*, 11> COLOR_COLUMNS = {"white",   "green",   "green1", "blue",
                                                       "blue1",   "blue2",   "purple", "purple1",
                                                       "purple2", "purple3", "purple4"};

long long countIn(const std::map<long long, long long>& m, long long id) {
    auto it = m.find(id);
    return it == m.end() ? 0 : it->second;
}

// Plans item use for one hero. Bag counts are remembered at first sight, so a counter must not be
// used again after items were taken; it also refers to the call and the record, which have to
// outlive it.
class CostCounter {
public:
    CostCounter(DevCall& call, const nlohmann::json& record)
        : call_(call), items_(call.tables().table("item")), record_(record) {
        expItems_ = splitNumbers(call.tables().table("misc").text("exp_items", "value").value_or(""));
    }

    long long held(long long id) {
        auto it = held_.find(id);
        if (it == held_.end()) it = held_.emplace(id, itemCount(call_, id)).first;
        return it->second;
    }

    // One unit of an item into `need`: made from its recipe when the bag holds no more of it than
    // `need` and `promised` already take, else counted as itself (held or not).
    void reserve(long long id, std::map<long long, long long>& need, long long& mana,
                 const std::map<long long, long long>& promised = {}, int depth = 0) {
        const std::vector<long long> parts =
            splitNumbers(items_.text(std::to_string(id), "compose").value_or(""));
        // A recipe that is empty or starts with 0 marks an item that cannot be made.
        const bool composable = !parts.empty() && parts.front() != 0;
        // Only the items on the current path are listed, so a recipe that leads back to itself
        // stops, while two branches may still use the same material.
        const bool onItsWay = std::find(visiting_.begin(), visiting_.end(), id) != visiting_.end();
        if (!composable || onItsWay || depth >= MOST_COMPOSE_DEPTH ||
            held(id) > countIn(need, id) + countIn(promised, id)) {
            // This may count more than the bag holds; the callers compare `need` with the bag
            // afterwards.
            ++need[id];
            return;
        }
        visiting_.push_back(id);
        mana = call_.plus(mana, static_cast<long long>(items_.number(id, "compose_mana").value_or(0)));
        const std::vector<long long> nums =
            splitNumbers(items_.text(std::to_string(id), "compose_num").value_or(""));
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const long long n = i < nums.size() ? nums[i] : 0;
            // Units are reserved one by one because the bag can run out midway: with 2 held and 3
            // wanted, two are counted as themselves and the third is made from its recipe.
            for (long long k = 0; k < n; ++k) reserve(parts[i], need, mana, promised, depth + 1);
        }
        visiting_.pop_back();
    }

    // The experience from the hero's place to the start of a level.
    long long expTo(long long lev) const {
        // A hero already past that level's start needs nothing rather than a negative amount.
        return std::max(0LL, heroExpFloor(call_, lev) - record_.value("exp", 0LL));
    }
    long long potionExp(long long id) const {
        return static_cast<long long>(items_.number(id, "exp").value_or(0));
    }
    long long stock() {
        long long total = 0;
        for (long long id : expItems_) total = call_.plus(total, call_.times(held(id), potionExp(id)));
        return total;
    }
    // Experience items in the list's order for `need`; what they leave uncovered.
    long long allocate(long long need, std::map<long long, long long>& potions) {
        // For a need of 250 with two items of 100 and five of 60, the first kind gives 200 and the
        // remaining 50 take (50 + 59) / 60 = 1 of the second. Rounding up may grant a little more
        // than was needed.
        for (long long id : expItems_) {
            if (need <= 0) break;
            const long long each = potionExp(id);
            const long long have = held(id);
            // Skipping items that give no experience also keeps the division below from dividing
            // by zero.
            if (each <= 0 || have <= 0) continue;
            if (have * each >= need) {
                potions[id] += (need + each - 1) / each;
                return 0;
            }
            potions[id] += have;
            need -= have * each;
        }
        return need;
    }

private:
    DevCall& call_;
    const DevTable& items_;
    const nlohmann::json& record_;
    std::vector<long long> expItems_;
    std::map<long long, long long> held_;
    std::vector<long long> visiting_;
};

}  // namespace

std::vector<long long> colourPieces(DevCall& call, const nlohmann::json& record) {
    const long long color = record.value("color", 1LL);
    // Colours count from 1 and the columns from 0, so colour 3 reads "green1"; the check keeps the
    // index inside the array.
    if (color < 1 || color > static_cast<long long>(COLOR_COLUMNS.size())) call.refuse(code::BAD_REQUEST);
    return splitNumbers(call.tables()
                            .table("battle_partner")
                            .text(std::to_string(record.value("table_id", 0LL)), COLOR_COLUMNS[color - 1])
                            .value_or(""));
}

// A missing list, a short one or an entry that is no integer reads as 0, an empty slot.
std::array<long long, HERO_SLOTS> slotFlags(const nlohmann::json& record, const char* key) {
    std::array<long long, HERO_SLOTS> out{};
    auto it = record.find(key);
    if (it == record.end() || !it->is_array()) return out;
    for (std::size_t i = 0; i < HERO_SLOTS && i < it->size(); ++i)
        out[i] = (*it)[i].is_number_integer() ? (*it)[i].get<long long>() : 0;
    return out;
}

long long pieceLevel(DevCall& call, long long item) {
    return static_cast<long long>(call.tables().table("item").number(item, "level").value_or(0));
}

HeroAdvanceCost advanceCost(DevCall& call, const nlohmann::json& record) {
    HeroAdvanceCost cost;
    CostCounter counter(call, record);
    const std::vector<long long> pieces = colourPieces(call, record);
    const std::array<long long, HERO_SLOTS> worn = slotFlags(record, "equips");
    const long long cap = heroLevelCap(call);
    const long long lev = record.value("lev", 1LL);
    long long needLev = 0;
    for (std::size_t i = 0; i < HERO_SLOTS; ++i) {
        const long long item = i < pieces.size() ? pieces[i] : 0;
        if (item <= 0 || worn[i] != 0) continue;
        const long long level = pieceLevel(call, item);
        // No potion can lift the hero past the cap, so one such piece refuses the whole advance.
        if (level > cap) call.refuse(code::LEVEL_TOO_LOW);
        // Only the highest level counts, since reaching it satisfies the lower pieces too.
        if (level > lev) needLev = std::max(needLev, level);
        // All slots share one map, so a material that two pieces need is added up before it is
        // compared with the bag.
        counter.reserve(item, cost.items, cost.mana);
        cost.slots.push_back(i);
    }
    if (needLev > 0 && counter.allocate(counter.expTo(needLev), cost.potions) > 0)
        call.refuse(code::LEVEL_TOO_LOW);
    for (const auto& [id, num] : cost.items)
        if (counter.held(id) < num) call.refuse(ADVANCE_ITEMS_MISSING);
    if (call.player().get("mana") < cost.mana) call.refuse(code::NOT_ENOUGH_MANA);
    return cost;
}

HeroAdvanceCost wearCost(DevCall& call, const nlohmann::json& record) {
    HeroAdvanceCost cost;
    CostCounter counter(call, record);
    const std::vector<long long> pieces = colourPieces(call, record);
    const std::array<long long, HERO_SLOTS> worn = slotFlags(record, "equips");
    const long long cap = heroLevelCap(call);
    const long long lev = record.value("lev", 1LL);
    const long long mana = call.player().get("mana");
    // All the experience the bag could give; a piece that needs more is passed over below.
    const long long stock = counter.stock();
    long long most = 0;
    for (std::size_t i = 0; i < HERO_SLOTS; ++i) {
        const long long item = i < pieces.size() ? pieces[i] : 0;
        if (item <= 0 || worn[i] != 0) continue;
        const long long level = pieceLevel(call, item);
        if (level > cap) continue;
        // An awakening piece is worn by no one-key wear.
        if (call.tables().table("item").number(item, "is_awaken_item").value_or(0) != 0) continue;
        // Each piece is planned apart, so one that turns out too dear leaves the running cost
        // untouched.
        std::map<long long, long long> mats;
        long long price = 0;
        // What earlier slots took is passed as promised, so the same unit is not counted twice.
        counter.reserve(item, mats, price, cost.items);
        if (price > mana - cost.mana) continue;
        const bool enough = std::all_of(mats.begin(), mats.end(), [&](const auto& m) {
            // With 5 held and 3 taken by earlier slots, 2 remain, and a piece that needs 3 is
            // skipped.
            return counter.held(m.first) - countIn(cost.items, m.first) >= m.second;
        });
        if (!enough) continue;
        if (lev < level) {
            const long long need = counter.expTo(level);
            if (need > stock) continue;
            // The largest need and not the sum: pieces that want 300 and 500 experience together
            // cost 500.
            most = std::max(most, need);
        }
        // The piece is booked only after all its tests passed. Slots are tried in order, so the
        // earlier one gets a scarce material.
        cost.mana += price;
        for (const auto& [id, num] : mats) cost.items[id] += num;
        cost.slots.push_back(i);
    }
    // This code is also the answer when mana or level was what ruled out the pieces.
    if (cost.slots.empty()) call.refuse(code::NOT_ENOUGH_ITEMS);
    // The result can be ignored, because each need was held against the stock before it entered
    // `most`.
    if (most > 0) counter.allocate(most, cost.potions);
    return cost;
}

// Checks nothing against the plan itself and relies on the cost functions for that.
void payHeroAdvance(DevCall& call, nlohmann::json& record, const HeroAdvanceCost& cost) {
    DevPlayer& p = call.player();
    p.add("mana", -cost.mana);
    for (const auto& [id, num] : cost.items) takeItem(call, id, num);
    const DevTable& items = call.tables().table("item");
    long long gained = 0;
    for (const auto& [id, num] : cost.potions) {
        takeItem(call, id, num);
        gained =
            call.plus(gained, call.times(num, static_cast<long long>(items.number(id, "exp").value_or(0))));
    }
    // The potions' experience is summed and granted in one go, before the new pieces are marked as
    // worn.
    if (gained > 0) gainHeroExp(call, record, gained);
    // The flags are read afresh and only the planned slots set, so pieces already worn stay on.
    std::array<long long, HERO_SLOTS> worn = slotFlags(record, "equips");
    for (std::size_t slot : cost.slots) worn[slot] = 1;
    record["equips"] = worn;
}

}  // namespace ozu::dev
