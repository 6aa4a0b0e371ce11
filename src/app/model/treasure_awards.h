#pragma once

#include <nlohmann/json.hpp>

namespace ozu {

// The award entries of a trip's award block, in the order the camp lists them: the fixed yield,
// the extra crystals, a battle award above 0, then the chest (0 included). Each entry has
// `item_id` and `item_num`; gold carries `mana` 1 and crystals `crystal` 1. Null or no block: none.
nlohmann::json treasureAwardEntries(const nlohmann::json& award);

// Adds each entry's number to the merged entry of the same item id, or appends the entry: one entry
// per item id, in the order the ids first came, the first entry's markers kept.
void mergeTreasureAwards(nlohmann::json& merged, const nlohmann::json& entries);

}  // namespace ozu
