#include "app/scavenger/models/diary_rows.h"

#include <optional>

#include "app/core/enums/treasure_product_type.h"
#include "app/core/json_number.h"

namespace ozu {

namespace {

long long whole(const nlohmann::json& r, const char* key) {
    return readWholeField(r, key).value_or(0);
}

const nlohmann::json& partOf(const nlohmann::json& r, const char* key) {
    static const nlohmann::json none = nlohmann::json::object();
    return r.is_object() && r.contains(key) && r[key].is_object() ? r[key] : none;
}

bool timeSet(const nlohmann::json& r) {
    return r.contains("award_time") && whole(r, "award_time") != 0;
}

long long productItem(const nlohmann::json& normal) {
    switch (static_cast<TreasureProductType>(whole(normal, "award_type"))) {
        case TreasureProductType::MANA:
            return -2;
        case TreasureProductType::DUST:
            return -11;
        case TreasureProductType::LIQUID:
            return -12;
        default:
            return whole(normal, "item_id");
    }
}

void addEntry(std::vector<DiaryRow>& rows, const nlohmann::json& entry) {
    const nlohmann::json& award = partOf(entry, "award");
    const nlohmann::json& normal = partOf(award, "normal_award");
    rows.push_back({DiaryRowKind::TITLE, 0, {}, whole(entry, "team_id"), whole(entry, "treasure_type")});
    DiaryRow finish;
    if (timeSet(normal)) {
        finish.kind = DiaryRowKind::NORMAL;
        finish.time = whole(normal, "award_time");
        if (static_cast<TreasureProductType>(whole(normal, "award_type")) == TreasureProductType::STONE) {
            if (normal.contains("items") && normal["items"].is_array())
                for (const nlohmann::json& s : normal["items"])
                    finish.awards.push_back({whole(s, "item_id"), whole(s, "item_num")});
        } else {
            finish.awards.push_back({productItem(normal), whole(normal, "item_num")});
        }
    }
    if (const long long crystal = whole(award, "externa_crystal_award"); crystal > 0)
        finish.awards.push_back({-1, crystal});

    std::optional<DiaryRow> chest, battle;
    const nlohmann::json& chestPart = partOf(award, "chest_award");
    if (timeSet(chestPart) && whole(chestPart, "item_id") != 0)
        chest = DiaryRow{DiaryRowKind::CHEST,
                         whole(chestPart, "award_time"),
                         {{whole(chestPart, "item_id"), whole(chestPart, "item_num")}}};
    const nlohmann::json& battlePart = partOf(award, "battle_award");
    // A lost battle makes no row; a won one counts when it brought an item.
    if ((whole(entry, "with_battle") == 1 || timeSet(battlePart)) && whole(entry, "is_win") != 0 &&
        whole(battlePart, "item_id") != 0)
        battle = DiaryRow{DiaryRowKind::BATTLE_WIN,
                          timeSet(battlePart) ? whole(battlePart, "award_time") : whole(entry, "time"),
                          {{whole(battlePart, "item_id"), whole(battlePart, "item_num")}}};
    if (battle) finish.awards.push_back(battle->awards.front());
    if (chest) finish.awards.push_back(chest->awards.front());
    rows.push_back(std::move(finish));
    if (chest && battle) {
        // The chest goes first only when strictly later.
        if (chest->time > battle->time) std::swap(chest, battle);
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
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) continue;
        const nlohmann::json& award = partOf(entry, "award");
        if (!award.contains("normal_award") || !award["normal_award"].is_object()) continue;
        addEntry(rows, entry);
    }
    return rows;
}

}  // namespace ozu
