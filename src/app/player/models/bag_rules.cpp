/*
 * Holds the rules of the bag screen as functions without stored state: the tabs and their item
 * types, what using an item does, how the sell counter moves and what an equipment tip says.
 * itemKinds reads the item table once into flags; bagUseOf and bagUseLabel then decide from those
 * flags alone. For a held sell button, sellStepOnTick says whether a tick counts, sellStepSize how
 * much it is worth, and stepSellNum applies that amount.
 */
#include "app/player/models/bag_rules.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/core/enums/attribute_type.h"
#include "app/core/enums/item_type.h"
#include "app/tables/item_table.h"

namespace ozu {

namespace {

constexpr int t(ItemType type) {
    return static_cast<int>(type);
}

constexpr float ITEM_ROW_HEIGHT = 125;

std::string number(double v) {
    // The bound keeps the cast within the range of long long. Other values lose their trailing
    // zeros: 2.5 is first "2.500000", then "2.5".
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    // Tiny values can lose all six decimals: "0.000000" shrinks to "0." and then to "0".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// Reaching the limit exactly still fits: 100 plus 20 with a limit of 120 is true.
bool energyFits(long long energy, long long gain, long long limit) {
    return energy + gain <= limit;
}

const std::array<BackpackTab, 6>& backpackTabs() {
    static const std::array<BackpackTab, 6> tabs{{
        {"all",
         "BACKPACK_ALL",
         {t(ItemType::EQUIPMENT), t(ItemType::STONE), t(ItemType::CONSUMABLES), t(ItemType::REEL),
          t(ItemType::EQUIPMENT_FRAGMENT), t(ItemType::REEL_FRAGMENT), t(ItemType::PET_STONE),
          t(ItemType::PET_EQUIP), t(ItemType::INSCRIPTION)}},
        {"consum", "BACKPACK_CONSUM", {t(ItemType::CONSUMABLES)}},
        {"item", "BACKPACK_ITEM", {t(ItemType::EQUIPMENT), t(ItemType::PET_EQUIP)}},
        {"recipe", "BACKPACK_RECIPE", {t(ItemType::REEL)}},
        {"honor", "BACKPACK_HONOR", {t(ItemType::STONE)}},
        {"debris", "BACKPACK_DEBRIS", {t(ItemType::EQUIPMENT_FRAGMENT), t(ItemType::REEL_FRAGMENT)}},
    }};
    return tabs;
}

// The flags are independent and several may be set at once; the callers choose by their order of
// tests. An id without a table value counts as 0 and sets no flag from it.
ItemKinds itemKinds(const ItemTable& items, std::int64_t id, std::optional<std::int64_t> festivalItem) {
    ItemKinds k;
    k.exp = items.exp(id).value_or(0) > 0;
    k.energy = items.energy(id).value_or(0) > 0;
    k.summon = std::find(SUMMON_ITEMS.begin(), SUMMON_ITEMS.end(), id) != SUMMON_ITEMS.end();
    k.festival = festivalItem && *festivalItem == id;
    const auto& gifts = items.gifts(id);
    k.selectBox = std::any_of(gifts.begin(), gifts.end(), [](double g) { return g != 0; });
    k.stone = items.type(id).value_or(0) == t(ItemType::STONE);
    return k;
}

// The first match wins, so an item that gives both experience and energy is used for experience.
// COMPOSE is what remains when no flag is set.
BagUse bagUseOf(const ItemKinds& k) {
    if (k.exp) return BagUse::EXP;
    if (k.energy) return BagUse::ENERGY;
    if (k.stone) return BagUse::STONE;
    if (k.summon) return BagUse::SUMMON;
    if (k.festival) return BagUse::FESTIVAL;
    if (k.selectBox) return BagUse::SELECT_BOX;
    return BagUse::COMPOSE;
}

std::string_view bagUseLabel(const ItemKinds& k) {
    if (k.exp || k.energy || k.summon || k.selectBox || k.festival) return "USE";
    if (k.stone) return "ACQUIRE";
    return "MAKE";
}

float offsetAfterSell(float offset, std::size_t entries, float viewHeight) {
    if (offset <= 0) return offset;
    // Five items share a row and a started row counts in full: 11 entries make 3 rows, 375 high.
    const float rows = ITEM_ROW_HEIGHT * static_cast<float>((entries + 4) / 5);
    // Pulls the list back when selling has left it scrolled beyond its rows: offset 500 with 375
    // of rows and a view of 300 becomes 375.
    if (offset > rows && offset > viewHeight + 2) return rows;
    return offset;
}

// Holding the button speeds up in stages: no steps up to tick 6, then 8, 12, 16 and 20, then the
// even ticks from 24 to 46, and from 48 on each tick.
bool sellStepOnTick(int tick) {
    if (tick <= 6) return false;
    if (tick <= 23) return tick % 4 == 0;
    if (tick <= 47) return tick % 2 == 0;
    return true;
}

int sellStepSize(int tick) {
    if (tick <= 100) return 1;
    if (tick <= 150) return 2;
    if (tick <= 200) return 5;
    return 10;
}

// The message comes only when the number is already at its limit. A step that would overshoot is
// cut without one: 95 of 100 held plus 10 gives 100, and the next plus reports SELL_NUM_MAX.
SellStep stepSellNum(long long num, long long held, int size, bool plus) {
    if (!plus && num <= 1) return {1, "SELL_NUM_LOWEST"};
    if (plus && num >= held) return {held, "SELL_NUM_MAX"};
    const long long next = plus ? std::min(held, num + size) : std::max<long long>(1, num - size);
    return {next, std::nullopt};
}

std::vector<std::string> equipmentTipLines(const ItemTable& items, std::int64_t id,
                                           const std::function<std::string(int)>& attrName) {
    const ItemTable::LevelMap& attrs = items.attrs(id);
    // Keyed by value, so base attributes with equal values share one line: two of them at 5 become
    // "first,second+5".
    std::map<double, std::vector<int>> base;
    std::vector<std::string> others;
    for (const auto& [attr, value] : attrs) {
        const bool isBase = attr == static_cast<int>(AttributeType::STRENGTH) ||
                            attr == static_cast<int>(AttributeType::WISE) ||
                            attr == static_cast<int>(AttributeType::AGILE);
        if (isBase)
            base[value].push_back(attr);
        else
            others.push_back(attrName(attr) + "+" + number(value));
    }
    std::vector<std::string> lines;
    for (const auto& [value, group] : base) {
        std::string line;
        for (int attr : group) line += (line.empty() ? "" : ",") + attrName(attr);
        lines.push_back(line + "+" + number(value));
    }
    // Longest line first, measured in bytes. The sort is stable, so lines of equal length stay in
    // the map's order of rising value.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    // Added after the sort, so the other attributes stay below the base lines in table order.
    lines.insert(lines.end(), others.begin(), others.end());
    return lines;
}

}  // namespace ozu
