#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/campaign_table.h"
#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// The guild stages, keyed by stage id (which is also the battle id of the guild fight), with the
// three monster groups each shows.
class TeamCampaignTable {
public:
    TeamCampaignTable(const TableParser& parser, const TranslationTable& translation);

    double campaignType(int64_t id) const { return rows_.number(id, &Row::kind, 0); }
    const std::string& campaignName(int64_t id) const { return rows_.text(id, &Row::name); }
    const std::string& campaignDesc(int64_t id) const { return rows_.text(id, &Row::desc); }
    double chapter(int64_t id) const { return rows_.number(id, &Row::chapter, 0); }
    double energyCost(int64_t id) const { return rows_.number(id, &Row::energyCost, 0); }
    const std::vector<double>& itemDisplay(int64_t id) const { return rows_.list(id, &Row::items); }
    double x(int64_t id) const { return rows_.number(id, &Row::x, 0); }
    double y(int64_t id) const { return rows_.number(id, &Row::y, 0); }
    const std::string* icon(int64_t id) const { return rows_.ptr(id, &Row::icon); }
    double openLv(int64_t id) const { return rows_.number(id, &Row::openLv, 0); }
    // The table has no trial_lv or mana_gain column.
    double trialLv(int64_t) const { return 0; }
    double gainMana(int64_t) const { return 0; }
    double fightID(int64_t id) const { return rows_.number(id, &Row::fightId, 0); }
    // The normal boss stage the guild stage stands on.
    double relateCampaign(int64_t id) const { return rows_.number(id, &Row::relate, 0); }
    double lastCampaignID(int64_t id) const { return rows_.number(id, &Row::last, 0); }
    double nextCampaignID(int64_t id) const { return rows_.number(id, &Row::next, 0); }
    // Group 1 to 3; an empty list outside.
    const std::vector<double>& monsterDisplay(int64_t id, int group) const { return group_(id, group, 0); }
    const std::vector<double>& monsterStar(int64_t id, int group) const { return group_(id, group, 1); }
    const std::vector<double>& monsterQualitys(int64_t id, int group) const { return group_(id, group, 2); }
    const std::vector<double>& monsterLevels(int64_t id, int group) const { return group_(id, group, 3); }
    const std::vector<double>& monsterDisplay1(int64_t id) const { return monsterDisplay(id, 1); }
    const std::vector<double>& monsterDisplay2(int64_t id) const { return monsterDisplay(id, 2); }
    const std::vector<double>& monsterDisplay3(int64_t id) const { return monsterDisplay(id, 3); }
    const std::vector<double>& monsterStar1(int64_t id) const { return monsterStar(id, 1); }
    const std::vector<double>& monsterStar2(int64_t id) const { return monsterStar(id, 2); }
    const std::vector<double>& monsterStar3(int64_t id) const { return monsterStar(id, 3); }
    const std::vector<double>& monsterQualitys1(int64_t id) const { return monsterQualitys(id, 1); }
    const std::vector<double>& monsterQualitys2(int64_t id) const { return monsterQualitys(id, 2); }
    const std::vector<double>& monsterQualitys3(int64_t id) const { return monsterQualitys(id, 3); }
    const std::vector<double>& monsterLevels1(int64_t id) const { return monsterLevels(id, 1); }
    const std::vector<double>& monsterLevels2(int64_t id) const { return monsterLevels(id, 2); }
    const std::vector<double>& monsterLevels3(int64_t id) const { return monsterLevels(id, 3); }
    // The open level of the chapter's first row in file order, 0 for a chapter without rows.
    double openLevByChapter(int64_t chapter) const { return levels_.byChapter(chapter); }
    double minLevInCampaignType(int64_t kind) const { return levels_.lowestOfKind(kind); }

private:
    struct Row {
        std::optional<double> kind, chapter, energyCost, x, y, openLv, fightId, relate, last, next;
        std::string name, desc, icon;
        std::vector<double> items;
        std::array<std::array<std::vector<double>, 4>, 3> groups;  // display, star, quality, level
    };
    const std::vector<double>& group_(int64_t id, int group, int part) const;
    RowsById<Row> rows_;
    OpenLevels levels_;
};

// The guild chapters 7 to 12: portrait, name, opening cost and completion bonus.
class TeamDungeonSelectTable {
public:
    TeamDungeonSelectTable(const TableParser& parser, const TranslationTable& translation);

    double headPortrait(int64_t id) const { return rows_.number(id, &Row::portrait, 0); }
    const std::string& chapterName(int64_t id) const { return rows_.text(id, &Row::name); }
    const std::vector<double>& itemDisplay(int64_t id) const { return rows_.list(id, &Row::items); }
    // Guild activity points that opening (and each reset) needs.
    double dungeonOpen(int64_t id) const { return rows_.number(id, &Row::open, 0); }
    double coinReward(int64_t id) const { return rows_.number(id, &Row::coins, 0); }
    double additionReward(int64_t id) const { return rows_.number(id, &Row::bonus, 0); }
    double plotNum(int64_t id) const { return rows_.number(id, &Row::plots, 0); }
    // The last chapter in file order; 0 for an empty table.
    int64_t getLastChapter() const { return rows_.ids().empty() ? 0 : rows_.ids().back(); }

private:
    struct Row {
        std::optional<double> portrait, open, coins, bonus, plots;
        std::string name;
        std::vector<double> items;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
