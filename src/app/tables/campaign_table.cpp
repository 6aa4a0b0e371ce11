#include "app/tables/campaign_table.h"

#include <algorithm>

namespace ozu {

const std::vector<double> CampaignTable::NONE;

void OpenLevels::note(std::optional<double> chapter, std::optional<double> kind,
                      std::optional<double> level) {
    if (!level) return;
    if (chapter) chapter_.try_emplace(static_cast<int64_t>(*chapter), *level);
    if (kind) {
        auto [it, added] = kind_.try_emplace(static_cast<int64_t>(*kind), *level);
        if (!added) it->second = std::min(it->second, *level);
    }
}

double OpenLevels::byChapter(int64_t chapter) const {
    auto it = chapter_.find(chapter);
    return it == chapter_.end() ? 0 : it->second;
}

double OpenLevels::lowestOfKind(int64_t kind) const {
    auto it = kind_.find(kind);
    return it == kind_.end() ? 0 : it->second;
}

CampaignTable::CampaignTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("campaign", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("campaign_id"));
        r.kind = row.number("campaign_type");
        r.floorType = row.number("floor_type");
        r.floor = row.number("floor");
        r.challengeType = row.number("challenge_type");
        r.name = translation.translation(row.text("campaign_name"));
        r.desc = translation.translation(row.text("campaign_des"));
        r.chapter = row.number("chapter");
        r.energyCost = row.number("energy_cost");
        r.openLv = row.number("open_lv");
        r.trialLv = row.number("trial_lv");
        r.firstDisplay = row.numbers("first_display");
        r.firstNumber = row.numbers("first_number");
        r.monsterDisplay = row.numbers("monster_display");
        r.monsterDisplay2 = row.numbers("monster_display_2");
        r.monsterStar = row.numbers("monster_star");
        r.monsterQuality = row.numbers("monster_quality");
        r.monsterLevel = row.numbers("monster_level");
        r.itemDisplay = row.numbers("item_display");
        r.x = row.number("x");
        r.y = row.number("y");
        r.icon = row.text("icon");
        r.fightId = row.number("fight_id");
        r.fightId2 = row.number("fight_id_2");
        r.manaGain = row.number("mana_gain");
        r.relate = row.number("relate_campaign_id");
        r.teamRelate = row.number("team_relate_id");
        r.next = row.number("next_campaign_id");
        r.path = row.number("campaign_path");
        r.dailyLimit = row.number("daily_limit");
        r.combat = row.number("combat");
        r.lineAlign = row.number("line_align");
        r.boxId = row.number("box_id");
        r.picX = row.number("pic_x");
        r.picY = row.number("pic_y");
        levels_.note(r.chapter, r.kind, r.openLv);
    });
}

std::vector<int64_t> CampaignTable::getIdsByChapter(int64_t chapter) const {
    std::vector<int64_t> out;
    for (int64_t id : rows_.distinctIds()) {
        if (rows_.find(id)->chapter == static_cast<double>(chapter)) out.push_back(id);
    }
    return out;
}

ChapterTable::ChapterTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("chapter", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.name = translation.translation(row.text("name"));
        r.normal = row.numbers("normal");
        r.super = row.numbers("super");
        r.guild = row.numbers("team");
        r.titleX = row.number("title_X");
        r.titleY = row.number("title_Y");
        r.centerX = row.number("center_X");
        r.centerY = row.number("center_Y");
        r.campaignX = row.number("campaign_X");
        r.campaignY = row.number("campaign_Y");
        r.width = row.number("width");
        r.height = row.number("height");
        r.imageWidth = row.number("images_width");
        r.imageHeight = row.number("images_height");
        r.segmentation = row.text("segmentation");
        r.boxCoordinate = row.number("box_coordinate");
    });
}

const std::vector<double>& ChapterTable::challenge(int64_t) const {
    static const std::vector<double> none;
    return none;
}

}  // namespace ozu
