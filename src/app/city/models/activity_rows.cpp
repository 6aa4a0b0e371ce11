/*
 * Decides which activity buttons appear in two rows and where they stand. layout walks each row's
 * fixed name list in order and keeps the names whose test passes against the given state, mostly
 * read from the server's answer by activity number. Names kept close up, so a button's slot
 * follows from how many passed before it. Missing or malformed records hide the buttons that
 * depend on them.
 */
#include "app/city/models/activity_rows.h"

#include "app/core/enums/activities.h"
#include "app/core/json_number.h"

namespace ozu::activity_rows {

namespace {

// The record of an activity in the answer, or null when it is missing.
const nlohmann::json* rowRecord(const nlohmann::json& answer, Activities id) {
    if (!answer.is_object()) return nullptr;
    // The answer is keyed by the activity's number written as text.
    auto it = answer.find(std::to_string(static_cast<int>(id)));
    return it != answer.end() && it->is_object() ? &*it : nullptr;
}

long long rowField(const nlohmann::json& record, const char* key, long long fallback) {
    return readWholeField(record, key).value_or(fallback);
}

// The pointer leads into the answer itself, so it is valid only as long as the answer lives
// unchanged.
const nlohmann::json* rowDetails(const nlohmann::json* record) {
    if (!record) return nullptr;
    auto it = record->find("details");
    return it != record->end() && it->is_object() ? &*it : nullptr;
}

bool rowOpenWithDetails(const nlohmann::json* record) {
    return record && rowField(*record, "is_open", 0) != 0 && rowDetails(record);
}

// The charge count of the record's `charge_info`; nothing when the entry is missing.
std::optional<long long> rowChargeCount(const nlohmann::json* record) {
    const nlohmann::json* d = rowDetails(record);
    if (!d) return std::nullopt;
    auto it = d->find("charge_info");
    if (it == d->end() || !it->is_object()) return std::nullopt;
    // An entry without a count gives 0, which callers take as not yet charged; a missing entry
    // gives nothing and hides the button.
    return rowField(*it, "charge_count", 0);
}

bool firstRowPasses(const std::string& button, const ActivityRowState& s) {
    if (button == "rank_btn" || button == "activity_btn" || button == "invite_btn") return true;
    if (button == "sign_btn") return s.level >= SIGN_IN_LEVEL;
    // An unknown binding state hides the button, as a finished binding does.
    if (button == "binding_btn") return s.binded.has_value() && !*s.binded;
    if (button == "first_btn") {
        const nlohmann::json* d = rowDetails(rowRecord(s.answer, Activities::FirstStoreAward));
        // is_open is not consulted here, and a missing is_awarded counts as not awarded.
        return d && rowField(*d, "is_awarded", 0) != 1;
    }
    if (button == "lucky_crystal_btn")
        return rowOpenWithDetails(rowRecord(s.answer, Activities::LuckyCrystal));
    if (button == "lucky_crystal_2_btn")
        return rowOpenWithDetails(rowRecord(s.answer, Activities::LuckyCrystal2));
    return false;
}

bool secondRowPasses(const std::string& button, const ActivityRowState& s) {
    if (button == "world_boss_btn") return s.worldBossShowing;
    if (button == "time_limited_btn") {
        const nlohmann::json* r = rowRecord(s.answer, Activities::TimeLimitAct980);
        const std::optional<long long> count = rowChargeCount(r);
        // A count exists only when the record does, so testing it first keeps r from being
        // dereferenced as null.
        return count && *count <= 0 && rowField(*r, "is_open", 0) != 0;
    }
    if (button == "chrismas_activity_btn") {
        const nlohmann::json* r = rowRecord(s.answer, Activities::ChrismasGiftActivity);
        if (!rowOpenWithDetails(r)) return false;
        const nlohmann::json& infos = (*rowDetails(r)).value("charge_infos", nlohmann::json());
        if (!infos.is_array()) return false;
        // One offer not yet charged is enough: counts 2 and 0 show the button, 2 and 1 do not. A
        // missing count reads as -1 and does not qualify.
        for (const nlohmann::json& info : infos)
            if (info.is_object() && rowField(info, "charge_count", -1) == 0) return true;
        return false;
    }
    if (button == "one_charge_btn") {
        const nlohmann::json* r = rowRecord(s.answer, Activities::OneCharge);
        const std::optional<long long> count = rowChargeCount(r);
        return rowOpenWithDetails(r) && count && *count <= 0;
    }
    if (button == "red_packet_btn" || button == "new_year_monster_btn") {
        const nlohmann::json* r = rowRecord(
            s.answer, button == "red_packet_btn" ? Activities::RedPacket : Activities::NewYearMonster);
        // Unlike the buttons above, these two need no details.
        return r && rowField(*r, "is_open", 0) != 0;
    }
    return false;
}

}  // namespace

// The order is the display order, and each name needs a branch in firstRowPasses, which refuses
// names it does not know.
const std::vector<std::string>& firstRowButtons() {
    static const std::vector<std::string> row = {"rank_btn",          "activity_btn",       "sign_btn",
                                                 "first_btn",         "binding_btn",        "invite_btn",
                                                 "lucky_crystal_btn", "lucky_crystal_2_btn"};
    return row;
}

const std::vector<std::string>& secondRowButtons() {
    static const std::vector<std::string> row = {"world_boss_btn",        "time_limited_btn",
                                                 "chrismas_activity_btn", "one_charge_btn",
                                                 "red_packet_btn",        "new_year_monster_btn"};
    return row;
}

ActivityRows layout(const ActivityRowState& state) {
    ActivityRows rows;
    if (state.hideAll) return rows;
    for (const std::string& b : firstRowButtons())
        if (firstRowPasses(b, state)) rows.first.push_back(b);
    for (const std::string& b : secondRowButtons())
        if (secondRowPasses(b, state)) rows.second.push_back(b);
    return rows;
}

engine::Vec2 slotPosition(int row, int k) {
    // Slots run leftwards from x = 45, one SLOT_WIDTH apart; a row other than 1 is placed as the
    // second.
    return {45 - SLOT_WIDTH * static_cast<float>(k), row == 1 ? 30.0f : -60.0f};
}

engine::Size stripSize(std::size_t buttons) {
    return {SLOT_WIDTH * static_cast<float>(buttons), STRIP_HEIGHT};
}

engine::Vec2 stripPosition(int row) {
    // Each strip sits 3 above the y of its row's slots: 33 against 30, and -57 against -60. The
    // two functions must change together.
    return {0, row == 1 ? 33.0f : -57.0f};
}

bool worldBossInShowTime(const std::map<long long, nlohmann::json>& bosses, long long second,
                         const std::function<std::optional<BossShowTime>(long long)>& showTimeOf) {
    for (const auto& [index, record] : bosses) {
        // Bosses without a readable id or without a show time are skipped and do not end the
        // search.
        const std::optional<long long> id = record.is_object() ? readWholeField(record, "id") : std::nullopt;
        if (!id) continue;
        const std::optional<BossShowTime> time = showTimeOf(*id);
        // Both ends count: a boss shown from 100 to 200 is showing at 100 and at 200.
        if (time && time->start <= second && second <= time->end) return true;
    }
    return false;
}

}  // namespace ozu::activity_rows
