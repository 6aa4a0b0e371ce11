#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ozu {

class ItemTable;

// One rule for using energy items anywhere: what the player has plus what the items give must
// stay within the limit.
bool energyFits(long long energy, long long gain, long long limit);

// The bag's category tabs, in their order.
struct BackpackTab {
    std::string_view prefix;
    std::string_view label;
    std::vector<int> types;
};
const std::array<BackpackTab, 6>& backpackTabs();

// The summon ticket items.
inline constexpr std::array<std::int64_t, 3> SUMMON_ITEMS{50001017, 50001019, 50001020};

// What the bag's use button does for an item, first rule first.
enum class BagUse { EXP, ENERGY, STONE, SUMMON, FESTIVAL, SELECT_BOX, COMPOSE };
struct ItemKinds {
    bool exp = false, energy = false, summon = false, festival = false, selectBox = false, stone = false;
};
ItemKinds itemKinds(const ItemTable& items, std::int64_t id, std::optional<std::int64_t> festivalItem);
BagUse bagUseOf(const ItemKinds& kinds);
// The use button's label key, which follows its own order.
std::string_view bagUseLabel(const ItemKinds& kinds);

// The vertical offset a list is put back at after a sale left `entries` entries in it.
float offsetAfterSell(float offset, std::size_t entries, float viewHeight);

// The sell count's hold-to-repeat: whether tick t takes a step, and its size.
bool sellStepOnTick(int tick);
int sellStepSize(int tick);

// One step of the sell count between 1 and `held`. `bound` names the toast of a step taken at a
// bound ("SELL_NUM_LOWEST" or "SELL_NUM_MAX"), which also ends a repeat.
struct SellStep {
    long long num = 1;
    std::optional<std::string_view> bound;
};
SellStep stepSellNum(long long num, long long held, int size, bool plus);

// The description lines of an equipment tip: equal base attributes share a line, longest first,
// then every other attribute.
std::vector<std::string> equipmentTipLines(const ItemTable& items, std::int64_t id,
                                           const std::function<std::string(int)>& attrName);

}  // namespace ozu
