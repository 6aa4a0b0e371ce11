/*
 * Loads the guild stages and guild chapters into rows held by id. Both constructors read their
 * whole table before returning, translating names as they go, and the accessors then answer from
 * memory. The stage table also feeds each row to levels_, which answers the open-level questions
 * by chapter and by kind.
 */
#include "app/tables/team_campaign_tables.h"

namespace ozu {

TeamCampaignTable::TeamCampaignTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("team_campaign", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("campaign_id"));
        r.kind = row.number("campaign_type");
        r.name = translation.translation(row.text("campaign_name"));
        r.desc = translation.translation(row.text("campaign_des"));
        r.chapter = row.number("chapter");
        r.energyCost = row.number("energy_cost");
        r.items = row.numbers("item_display");
        r.x = row.number("x");
        r.y = row.number("y");
        r.icon = row.text("icon");
        r.openLv = row.number("open_lv");
        r.fightId = row.number("fight_id");
        r.relate = row.number("relate_campaign_id");
        r.last = row.number("last_campaign_id");
        r.next = row.number("next_campaign_id");
        // The order here fixes the part numbers 0 to 3 that the monster accessors pass to group_,
        // so the two must change together.
        static const char* const PARTS[4] = {"monster_display_", "monster_star_", "monster_quality_",
                                             "monster_level_"};
        for (int g = 0; g < 3; ++g) {
            // Columns count groups from 1 and the array from 0: "monster_star_2" lands in
            // groups[1][1].
            for (int p = 0; p < 4; ++p) r.groups[g][p] = row.numbers(PARTS[p] + std::to_string(g + 1));
        }
        // Must follow the assignments above, since it passes on the fields just read.
        levels_.note(r.chapter, r.kind, r.openLv);
    });
}

const std::vector<double>& TeamCampaignTable::group_(int64_t id, int group, int part) const {
    static const std::vector<double> none;
    const Row* r = rows_.find(id);
    // The group is range-checked but the part is not; callers must keep it within 0 to 3.
    if (!r || group < 1 || group > 3) return none;
    return r->groups[group - 1][part];
}

TeamDungeonSelectTable::TeamDungeonSelectTable(const TableParser& parser,
                                               const TranslationTable& translation) {
    parser.parse("team_dungeon_select", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.portrait = row.number("head_portrait");
        r.name = translation.translation(row.text("chapter_name"));
        r.items = row.numbers("item_display");
        r.open = row.number("dungeon_open");
        r.coins = row.number("coin_reward");
        r.bonus = row.number("addition_reward");
        r.plots = row.number("plot_num");
    });
}

}  // namespace ozu
