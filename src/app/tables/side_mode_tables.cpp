/*
 * Loads the trial places, the daily challenges and the march thresholds, one table in one pass
 * each. Names and skill texts are translated while the rows are read, so their getters return
 * finished text. The challenge rows also feed an index from type to ids, which `heroCount` reads.
 */
#include "app/tables/side_mode_tables.h"

namespace ozu {

TrialConfigTable::TrialConfigTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("trial_config", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("trial_type_id"));
        r.trials = row.numbers("trials");
        r.openDates = row.numbers("open_date");
        r.items = row.numbers("item_display");
        r.energyCost = row.number("energy_cost");
        r.limit = row.number("daily_limit");
        r.x = row.number("pos_x");
        r.y = row.number("pos_y");
        // Translated once and stored as a copy, so a later change in the translation table
        // wouldn't reach it.
        r.desc = translation.translation(row.text("trial_type_des"));
        r.name = translation.translation(row.text("trail_type_name"));
        r.icon = row.text("icon");
        r.textIcon = row.text("text_icon");
        r.cardIcon = row.text("card_icon");
        r.nameBg = row.text("name_bg");
    });
}

ChallengeConfigTable::ChallengeConfigTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("challenge_config", [&](const TableRow& row) {
        const int64_t id = row.key("challenge_id");
        Row& r = rows_.replace(id);
        r.name = translation.translation(row.text("challenge_type_name"));
        r.descKey = row.text("challenge_type_des");
        r.skillTitle1 = translation.translation(row.text("skill_title1"));
        r.skillText1 = translation.translation(row.text("skill_translation1"));
        r.skillTitle2 = translation.translation(row.text("skill_title2"));
        r.skillText2 = translation.translation(row.text("skill_translation2"));
        r.dailyLimit = row.text("daily_limit");
        r.icon = row.text("icon");
        r.items = row.numbers("item_display");
        r.stages = row.numbers("challenges");
        r.heroes = row.numbers("hero_recommend");
        r.next = row.number("next_challenge_id");
        r.energyCost = row.number("energy_cost");
        r.last80 = row.number("last_campaign_80");
        r.last85 = row.number("last_campaign_85");
        r.last90 = row.number("last_campaign_90");
        r.boss = row.number("monster_modle");
        r.scale = row.number("modle_scale");
        r.battleScale = row.number("battle_modle_scale");
        r.position = row.number("modle_postion");
        // A challenge without a type keeps its row but joins no type's list. The cast turns the
        // parsed 2.0 into the index key 2.
        if (std::optional<double> type = row.number("type"))
            byType_[static_cast<int64_t>(*type)].push_back(id);
    });
}

const std::vector<int64_t>& ChallengeConfigTable::heroCount(int64_t type) const {
    // Static because the function returns a reference: a local list would be gone by the time the
    // caller reads it.
    static const std::vector<int64_t> none;
    auto it = byType_.find(type);
    return it == byType_.end() ? none : it->second;
}

MarchAdvancedTable::MarchAdvancedTable(const TableParser& parser) {
    parser.parse("march_advance", [this](const TableRow& row) {
        // The thresholds are stored in cell order and nothing here sorts them, so their rising
        // order has to come from the table.
        rows_.replace(row.key("college_level")).rates = row.numbers("rate_fight");
    });
}

}  // namespace ozu
