/*
 * Fills the result window of a world boss fight from the server's record, without changing any
 * player data itself. willOpen takes this fight's damage, the awards and the target from the top
 * of the record, and the total, place and challenge count from the player's own entry for the
 * fought boss, which ownRecord digs out. Limits come from the misc table. Missing values turn into
 * zeros or empty objects on the way, so a thin record still gives a complete window.
 */
#include "app/battle/windows/world_boss_end_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/model/json_fields.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/translate.h"

namespace ozu {

namespace world_boss_end {
namespace {

// Gives 0 when there is no app, no misc table or no such key.
double bossMisc(const char* key) {
    return hasApp() && app().tables().misc ? app().tables().misc->getNumber(key).value_or(0) : 0;
}

}  // namespace
}  // namespace world_boss_end

// The entries of self_info are keyed by the index as text: boss_index 2 reads self_info["2"]. A
// missing index or an entry that is not an object gives an empty object, so the reads that follow
// fall back to their defaults.
nlohmann::json WorldBossEndWindow::ownRecord(const nlohmann::json& params) {
    const nlohmann::json& boss = jsonField(params, "boss_info");
    const nlohmann::json& self = jsonField(params, "self_info");
    const std::optional<long long> index = readWholeField(boss, "boss_index");
    if (!index || !self.is_object()) return nlohmann::json::object();
    const nlohmann::json& own = jsonField(self, std::to_string(*index));
    return own.is_object() ? own : nlohmann::json::object();
}

bool WorldBossEndWindow::manaLimitReached(const nlohmann::json& own, double limit) {
    // The limit itself counts as reached: with a limit of 500, 500 is enough and 499 is not. A
    // missing field counts as 0.
    return limit <= readNumberField(own, "daily_mana_coin").value_or(0);
}

void WorldBossEndWindow::willOpen(const nlohmann::json& params) {
    BossEndWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    // Held as a local value because rank below refers into it; own must outlive each use of rank.
    const nlohmann::json own = ownRecord(p);
    const nlohmann::json& rank = jsonField(own, "rank_info");
    const int text = wire(fontType::TEXT);
    setEndText("rank_label", tr("NOW_RANK_TEXT", true), wire(fontType::YELLOW_LIGHT));
    setEndText("award_label", tr("WORLD_BOSS_END_GET_AWARD", true), wire(fontType::YELLOW_LIGHT));
    setEndText("harm_text", tr("THIS_TURN_HARM", true) + wholeText(p, "damage", 0), text);
    setEndText("total_text", tr("TOTAL_DAMAGE", true) + wholeText(rank, "my_score", 0), text);
    setEndText("target_label", tr("WORLD_BOSS_END_DESC_3", true), wire(fontType::YELLOW_LIGHT));
    // The misc number is a double and is cast so that both arguments are whole: 3 used of 5.0
    // reads "3/5".
    setEndText("challenge_text",
               tr("WORLD_BOSS_END_DESC_4", true) +
                   formatText("%d/%d", readWholeField(own, "challenge_times").value_or(0),
                              static_cast<long long>(world_boss_end::bossMisc("world_boss_challenge_time"))),
               text);
    require("mana_note")
        ->setVisible(manaLimitReached(own, world_boss_end::bossMisc("world_boss_mana_limited")));
    setEndText("mana_note", tr("WORLD_BOSS_END_DESC_2"), wire(fontType::RED));
    showPlace(readWholeField(rank, "my_rank").value_or(0));
    playVictoryEffect();
    const nlohmann::json& target = jsonField(p, "rank_tips");
    if (showTarget(target))
        setEndText("his_damage", tr("HIS_DAMAGE", true) + wholeText(target, "damage", 0), text);

    // Both rows start hidden and the list opens those it names. A second entry of the same kind
    // overwrites the number; nothing is summed.
    require("award_1")->setVisible(false);
    require("award_2")->setVisible(false);
    const nlohmann::json& awards = jsonField(p, "award");
    if (awards.is_array())
        for (const nlohmann::json& award : awards) {
            const nlohmann::json& item = jsonField(award, "item");
            // Only named currencies have a row here, so awards with a numeric item id are passed
            // over.
            if (!item.is_string()) continue;
            const std::string num = wholeText(award, "num", 0);
            if (item == "mana") {
                require("award_1")->setVisible(true);
                setEndText("award_1_num", num, wire(fontType::WHITE_TEXT));
            } else if (item == "world_boss_coin") {
                require("award_2")->setVisible(true);
                setEndText("award_2_num", num, wire(fontType::WHITE_TEXT));
                setEndText("award_2_desc", tr("WORLD_BOSS_END_DESC_1"), wire(fontType::GREEN));
            }
        }
    finishLayout();
}

}  // namespace ozu
