#pragma once

#include <array>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevCall;

inline constexpr std::size_t HERO_SLOTS = 6;

// The hero table's pieces of the hero's colour, slot 1 first (0: no piece).
std::vector<long long> colourPieces(DevCall& call, const nlohmann::json& record);
// A six-entry slot list of the record ("equips", "fumos", "fumo_levels"), 0 where it says nothing.
std::array<long long, HERO_SLOTS> slotFlags(const nlohmann::json& record, const char* key);
long long pieceLevel(DevCall& call, long long item);

// What a one-click wear or advance of a hero takes, counted the way the client counts it before it
// asks, so that both sides take the same: finished pieces the bag holds first, a missing piece
// made from its recipe (its mana paid), experience items in the misc list's order to reach a
// piece's level.
struct HeroAdvanceCost {
    std::map<long long, long long> items;    // item id -> count
    std::map<long long, long long> potions;  // experience item id -> count
    long long mana = 0;
    std::vector<std::size_t> slots;  // the slots worn, 0-based
};

// The advance of the hero's colour: every slot not yet worn filled. Refused when a piece needs a
// level above the hero level cap, when the experience items cannot reach a piece's level, when a
// piece can be neither found nor made, or when the mana falls short.
HeroAdvanceCost advanceCost(DevCall& call, const nlohmann::json& record);
// The slots a one-click wear fills, each with its own materials, skipping those it cannot.
// Refused when it fills none.
HeroAdvanceCost wearCost(DevCall& call, const nlohmann::json& record);
// Takes the cost from the bag and the mana, gives the hero the items' experience and wears the
// slots.
void payHeroAdvance(DevCall& call, nlohmann::json& record, const HeroAdvanceCost& cost);

}  // namespace ozu::dev
