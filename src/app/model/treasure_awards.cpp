/*
 * Flattens a trip's award block into a JSON array of entries and folds such arrays into a running
 * total keyed by item id. The first function picks the parts of the block that count and gives the
 * plain yields a fixed id. The second relies on those ids to recognise the same yield in a later
 * trip.
 */
#include "app/model/treasure_awards.h"

#include "app/core/enums/treasure_product_type.h"
#include "app/core/json_number.h"

namespace ozu {

namespace {

// Fixed ids for yields whose entry is built here; they double as merge keys, so mana of 50 and
// then 70 meet under -2 as 120.
constexpr long long AWARD_CRYSTAL_ID = -1, AWARD_MANA_ID = -2, AWARD_DUST_ID = -11, AWARD_LIQUID_ID = -12;

long long awardWhole(const nlohmann::json& record, const char* key) {
    return readWholeField(record, key).value_or(0);
}

// The result points into `award`, so it must not outlive it.
const nlohmann::json* awardPart(const nlohmann::json& award, const char* key) {
    if (!award.is_object() || !award.contains(key) || !award[key].is_object()) return nullptr;
    return &award[key];
}

}  // namespace

nlohmann::json treasureAwardEntries(const nlohmann::json& award) {
    nlohmann::json out = nlohmann::json::array();
    if (const nlohmann::json* normal = awardPart(award, "normal_award");
        normal && (normal->contains("item_num") || normal->contains("items"))) {
        // A kind without a case of its own falls to the default, which passes the block on as
        // sent.
        const auto type = static_cast<TreasureProductType>(awardWhole(*normal, "award_type"));
        const long long num = awardWhole(*normal, "item_num");
        switch (type) {
            // A stone yield is a list: its items go out one by one and `item_num` is not used.
            case TreasureProductType::STONE:
                if (normal->contains("items") && (*normal)["items"].is_array())
                    for (const nlohmann::json& item : (*normal)["items"])
                        if (item.is_object()) out.push_back(item);
                break;
            case TreasureProductType::MANA:
                out.push_back({{"item_id", AWARD_MANA_ID}, {"item_num", num}, {"mana", 1}});
                break;
            case TreasureProductType::DUST:
                out.push_back({{"item_id", AWARD_DUST_ID}, {"item_num", num}});
                break;
            case TreasureProductType::LIQUID:
                out.push_back({{"item_id", AWARD_LIQUID_ID}, {"item_num", num}});
                break;
            default:
                out.push_back(*normal);
        }
    }
    if (const long long crystal = awardWhole(award, "externa_crystal_award"); crystal != 0)
        out.push_back({{"item_id", AWARD_CRYSTAL_ID}, {"item_num", crystal}, {"crystal", 1}});
    if (const nlohmann::json* battle = awardPart(award, "battle_award");
        battle && awardWhole(*battle, "item_num") > 0)
        out.push_back(*battle);
    if (const nlohmann::json* chest = awardPart(award, "chest_award"); chest && chest->contains("item_num"))
        out.push_back(*chest);
    return out;
}

void mergeTreasureAwards(nlohmann::json& merged, const nlohmann::json& entries) {
    if (!merged.is_array()) merged = nlohmann::json::array();
    if (!entries.is_array()) return;
    for (const nlohmann::json& entry : entries) {
        const long long id = awardWhole(entry, "item_id");
        bool found = false;
        for (nlohmann::json& have : merged) {
            if (awardWhole(have, "item_id") != id) continue;
            have["item_num"] = awardWhole(have, "item_num") + awardWhole(entry, "item_num");
            found = true;
        }
        // Appended entries are searched too, so an id repeated within `entries` is also summed.
        if (!found) merged.push_back(entry);
    }
}

}  // namespace ozu
