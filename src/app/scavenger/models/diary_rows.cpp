/*
 * Turns the scavenging log answer into the flat list of rows a diary can show. diaryRows finds the
 * list, drops entries without a normal award object and hands the others to addDiaryEntry, which
 * appends a title, a finish row and up to two more rows for the battle and the chest. The small
 * readers above them turn a missing part into an empty object and a missing number into 0, so the
 * row building can read nested fields without testing each level.
 */
#include "app/scavenger/models/diary_rows.h"

#include <optional>

#include "app/core/enums/treasure_product_type.h"
#include "app/core/json_number.h"

namespace ozu {

namespace {

long long diaryWhole(const nlohmann::json& r, const char* key) {
    return readWholeField(r, key).value_or(0);
}

// The result is a reference, so the fallback is a static object that outlives the call. A missing
// or non-object part reads as empty, which lets lookups be chained, as with award and then
// normal_award.
const nlohmann::json& diaryPart(const nlohmann::json& r, const char* key) {
    static const nlohmann::json none = nlohmann::json::object();
    return r.is_object() && r.contains(key) && r[key].is_object() ? r[key] : none;
}

bool diaryTimeSet(const nlohmann::json& r) {
    return r.contains("award_time") && diaryWhole(r, "award_time") != 0;
}

// Stones do not come through here: the caller lists them from their own items array. A product
// type without a case shows the item_id of the award itself.
long long diaryProductItem(const nlohmann::json& normal) {
    switch (static_cast<TreasureProductType>(diaryWhole(normal, "award_type"))) {
        case TreasureProductType::MANA:
            return -2;
        case TreasureProductType::DUST:
            return -11;
        case TreasureProductType::LIQUID:
            return -12;
        default:
            return diaryWhole(normal, "item_id");
    }
}

void addDiaryEntry(std::vector<DiaryRow>& rows, const nlohmann::json& entry) {
    const nlohmann::json& award = diaryPart(entry, "award");
    const nlohmann::json& normal = diaryPart(award, "normal_award");
    rows.push_back(
        {DiaryRowKind::TITLE, 0, {}, diaryWhole(entry, "team_id"), diaryWhole(entry, "treasure_type")});
    // Without an award time this row keeps kind NONE and time 0, but it is still pushed, with
    // whatever crystal, battle and chest awards are found below.
    DiaryRow finish;
    if (diaryTimeSet(normal)) {
        finish.kind = DiaryRowKind::NORMAL;
        finish.time = diaryWhole(normal, "award_time");
        if (static_cast<TreasureProductType>(diaryWhole(normal, "award_type")) ==
            TreasureProductType::STONE) {
            if (normal.contains("items") && normal["items"].is_array())
                for (const nlohmann::json& s : normal["items"])
                    finish.awards.push_back({diaryWhole(s, "item_id"), diaryWhole(s, "item_num")});
        } else {
            finish.awards.push_back({diaryProductItem(normal), diaryWhole(normal, "item_num")});
        }
    }
    if (const long long crystal = diaryWhole(award, "externa_crystal_award"); crystal > 0)
        finish.awards.push_back({-1, crystal});

    std::optional<DiaryRow> chest, battle;
    const nlohmann::json& chestPart = diaryPart(award, "chest_award");
    if (diaryTimeSet(chestPart) && diaryWhole(chestPart, "item_id") != 0)
        chest = DiaryRow{DiaryRowKind::CHEST,
                         diaryWhole(chestPart, "award_time"),
                         {{diaryWhole(chestPart, "item_id"), diaryWhole(chestPart, "item_num")}}};
    const nlohmann::json& battlePart = diaryPart(award, "battle_award");
    // A lost battle makes no row; a won one counts when it brought an item.
    if ((diaryWhole(entry, "with_battle") == 1 || diaryTimeSet(battlePart)) &&
        diaryWhole(entry, "is_win") != 0 && diaryWhole(battlePart, "item_id") != 0)
        battle = DiaryRow{
            DiaryRowKind::BATTLE_WIN,
            diaryTimeSet(battlePart) ? diaryWhole(battlePart, "award_time") : diaryWhole(entry, "time"),
            {{diaryWhole(battlePart, "item_id"), diaryWhole(battlePart, "item_num")}}};
    // These copies must be taken before the moves below empty the two rows. In the finish row the
    // battle award stands before the chest award whatever their times.
    if (battle) finish.awards.push_back(battle->awards.front());
    if (chest) finish.awards.push_back(chest->awards.front());
    rows.push_back(std::move(finish));
    if (chest && battle) {
        // The chest goes first only when strictly later.
        if (chest->time > battle->time) std::swap(chest, battle);
        // After a swap the variable names no longer tell the kinds, only the order. With a chest
        // at 200 and a battle at 100, battle holds the chest row here and is pushed first.
        rows.push_back(std::move(*battle));
        rows.push_back(std::move(*chest));
    } else if (chest) {
        rows.push_back(std::move(*chest));
    } else if (battle) {
        rows.push_back(std::move(*battle));
    }
}

}  // namespace

std::vector<DiaryRow> diaryRows(const nlohmann::json& answer) {
    std::vector<DiaryRow> rows;
    const nlohmann::json* list = &answer;
    if (answer.is_object() && answer.contains("logs")) list = &answer["logs"];
    if (!list->is_array() && !list->is_object()) return rows;
    // Iterating a JSON object visits its values, so a log keyed by id is read like an array, in
    // the order of its keys.
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) continue;
        const nlohmann::json& award = diaryPart(entry, "award");
        if (!award.contains("normal_award") || !award["normal_award"].is_object()) continue;
        addDiaryEntry(rows, entry);
    }
    return rows;
}

}  // namespace ozu
