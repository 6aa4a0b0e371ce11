#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace ozu {

class GiftTable;
class ItemTable;

// One square of a gift's reward row: an item (a hero when its item type is -1) or a currency
// (crystal -1, mana -2).
struct GiftEntry {
    std::int64_t itemId = 0;
    double count = 0;
    bool hero = false;
    bool currency() const { return itemId < 0; }
};

// The gift's items in order (a list of the single id 0 is none), then its crystals and its mana,
// each only when above 0. A gift the table lacks has none.
std::vector<GiftEntry> giftEntries(const GiftTable& gifts, const ItemTable& items, std::int64_t giftId);
// "x" and the count: items as plain digits, currencies in the rough form.
std::string giftCountText(const GiftEntry& entry);

struct GiftRowStyle {
    // The slot of the first entry (counted from 0).
    int firstSlot = 0;
    int heroStars = 1;
    float labelSize = 17;
    int fontType = 0;
    // Where the count sits: under the square, or inside it at the bottom right.
    bool countInside = false;
};

// Squares as high as the container, a quarter of that apart, left to right.
void layGiftRow(const engine::NodePtr& container, const std::vector<GiftEntry>& entries,
                const GiftRowStyle& style);
// Slot k's left edge in a row of squares of that side.
float giftSlotX(int k, float side);

}  // namespace ozu
