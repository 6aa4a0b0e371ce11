#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// The open levels of stage tables: per chapter the first one met in file order, per stage kind
// the lowest; 0 for a chapter or kind without rows.
class OpenLevels {
public:
    // A row whose chapter, kind or level is no number takes no part.
    void note(std::optional<double> chapter, std::optional<double> kind, std::optional<double> level);
    double byChapter(int64_t chapter) const;
    double lowestOfKind(int64_t kind) const;

private:
    std::map<int64_t, double> chapter_, kind_;
};

// Every stage of the campaign maps, the daily trials and challenges and the boss modes.
class CampaignTable {
public:
    CampaignTable(const TableParser& parser, const TranslationTable& translation);

    double campaignType(int64_t id) const { return rows_.number(id, &Row::kind, 0); }
    // A pet campaign's floor type and floor, 1 where the table gives none (the shipped one has
    // neither column).
    double getFloorType(int64_t id) const { return rows_.number(id, &Row::floorType, 1); }
    double getFloor(int64_t id) const { return rows_.number(id, &Row::floor, 1); }
    double challengeType(int64_t id) const { return rows_.number(id, &Row::challengeType, 0); }
    const std::string& campaignName(int64_t id) const { return rows_.text(id, &Row::name); }
    const std::string& campaignDesc(int64_t id) const { return rows_.text(id, &Row::desc); }
    double chapter(int64_t id) const { return rows_.number(id, &Row::chapter, 0); }
    double energyCost(int64_t id) const { return rows_.number(id, &Row::energyCost, 0); }
    double openLv(int64_t id) const { return rows_.number(id, &Row::openLv, 0); }
    double trialLv(int64_t id) const { return rows_.number(id, &Row::trialLv, 0); }
    const std::vector<double>& firstDisplay(int64_t id) const { return rows_.list(id, &Row::firstDisplay); }
    const std::vector<double>& firstNumber(int64_t id) const { return rows_.list(id, &Row::firstNumber); }
    const std::vector<double>& monsterDisplay(int64_t id) const {
        return rows_.list(id, &Row::monsterDisplay);
    }
    const std::vector<double>& monsterDisplay2(int64_t id) const {
        return rows_.list(id, &Row::monsterDisplay2);
    }
    const std::vector<double>& monsterStar(int64_t id) const { return rows_.list(id, &Row::monsterStar); }
    const std::vector<double>& monsterQuality(int64_t id) const {
        return rows_.list(id, &Row::monsterQuality);
    }
    const std::vector<double>& monsterLevel(int64_t id) const { return rows_.list(id, &Row::monsterLevel); }
    const std::vector<double>& itemDisplay(int64_t id) const { return rows_.list(id, &Row::itemDisplay); }
    std::optional<double> x(int64_t id) const { return rows_.maybe(id, &Row::x); }
    std::optional<double> y(int64_t id) const { return rows_.maybe(id, &Row::y); }
    const std::string* icon(int64_t id) const { return rows_.ptr(id, &Row::icon); }
    double fightID(int64_t id) const { return rows_.number(id, &Row::fightId, 0); }
    double fightID2(int64_t id) const { return rows_.number(id, &Row::fightId2, 0); }
    double gainMana(int64_t id) const { return rows_.number(id, &Row::manaGain, 0); }
    double relateCampaign(int64_t id) const { return rows_.number(id, &Row::relate, 0); }
    double teamRelateCampaign(int64_t id) const { return rows_.number(id, &Row::teamRelate, 0); }
    double campaignPath(int64_t id) const { return rows_.number(id, &Row::path, 0); }
    double dailyLimit(int64_t id) const { return rows_.number(id, &Row::dailyLimit, 0); }
    // The stage that follows on the campaign's road; 0 after the last.
    double nextCampaign(int64_t id) const { return rows_.number(id, &Row::next, 0); }
    bool has(int64_t id) const { return rows_.find(id) != nullptr; }
    double combat(int64_t id) const { return rows_.number(id, &Row::combat, 0); }
    // The corner of the route-line picture at (picX, picY): 1 top left to 4 bottom left.
    double lineAlign(int64_t id) const { return rows_.number(id, &Row::lineAlign, 1); }
    // The chapter box's gift, on a chapter's last stage.
    double boxID(int64_t id) const { return rows_.number(id, &Row::boxId, 0); }
    double picX(int64_t id) const { return rows_.number(id, &Row::picX, 0); }
    double picY(int64_t id) const { return rows_.number(id, &Row::picY, 0); }

    // Columns the table does not carry, and getters no column feeds.
    const std::vector<double>& awakeDropboxIds(int64_t) const { return NONE; }
    const std::vector<double>& awakeMissionIds(int64_t) const { return NONE; }
    const std::vector<double>& awakeTwiceMissionIds(int64_t) const { return NONE; }
    const std::vector<double>& awakeTwiceDropboxIds(int64_t) const { return NONE; }
    const std::vector<double>& selfTeams(int64_t) const { return NONE; }
    const std::vector<double>& assistPartner(int64_t) const { return NONE; }
    const std::vector<double>& storyDropPartner(int64_t) const { return NONE; }
    double getFatigue(int64_t) const { return 0; }
    double firstFightID(int64_t) const { return 0; }

    // The open level of the chapter's first row (file order) that has one; 0 for a chapter without rows.
    double openLevByChapter(int64_t chapter) const { return levels_.byChapter(chapter); }
    // The lowest open level of a stage kind; 0 for a kind without rows.
    double minLevInCampaignType(int64_t kind) const { return levels_.lowestOfKind(kind); }
    // The stages of a chapter, in file order.
    std::vector<int64_t> getIdsByChapter(int64_t chapter) const;
    const std::vector<int64_t>& ids() const { return rows_.ids(); }

private:
    static const std::vector<double> NONE;

    struct Row {
        std::optional<double> kind, challengeType, chapter, energyCost, openLv, trialLv, x, y, fightId,
            fightId2, manaGain, relate, teamRelate, next, path, dailyLimit, combat, lineAlign, boxId, picX,
            picY, floorType, floor;
        std::string name, desc, icon;
        std::vector<double> firstDisplay, firstNumber, monsterDisplay, monsterDisplay2, monsterStar,
            monsterQuality, monsterLevel, itemDisplay;
    };
    RowsById<Row> rows_;
    OpenLevels levels_;
};

// The chapters of the campaign map: their stage lists and their place on the map.
class ChapterTable {
public:
    ChapterTable(const TableParser& parser, const TranslationTable& translation);

    const std::string& name(int64_t id) const { return rows_.text(id, &Row::name); }
    const std::vector<double>& normal(int64_t id) const { return rows_.list(id, &Row::normal); }
    const std::vector<double>& super(int64_t id) const { return rows_.list(id, &Row::super); }
    // The guild stages; "0" gives the list holding 0.
    const std::vector<double>& guild(int64_t id) const { return rows_.list(id, &Row::guild); }
    // The table has no challenge column.
    const std::vector<double>& challenge(int64_t) const;
    double titleX(int64_t id) const { return rows_.number(id, &Row::titleX, 0); }
    double titleY(int64_t id) const { return rows_.number(id, &Row::titleY, 0); }
    double centerX(int64_t id) const { return rows_.number(id, &Row::centerX, 0); }
    double centerY(int64_t id) const { return rows_.number(id, &Row::centerY, 0); }
    double campaignX(int64_t id) const { return rows_.number(id, &Row::campaignX, 0); }
    double campaignY(int64_t id) const { return rows_.number(id, &Row::campaignY, 0); }
    double width(int64_t id) const { return rows_.number(id, &Row::width, 0); }
    double height(int64_t id) const { return rows_.number(id, &Row::height, 0); }
    double imageWidth(int64_t id) const { return rows_.number(id, &Row::imageWidth, 0); }
    double imageHeight(int64_t id) const { return rows_.number(id, &Row::imageHeight, 0); }
    const std::string& segmentation(int64_t id) const { return rows_.text(id, &Row::segmentation); }
    // 1 puts the chapter box on one side of the last stage, any other value on the other.
    double boxCoordinate(int64_t id) const { return rows_.number(id, &Row::boxCoordinate, 1); }
    const std::vector<int64_t>& ids() const { return rows_.ids(); }

private:
    struct Row {
        std::string name, segmentation;
        std::vector<double> normal, super, guild;
        std::optional<double> titleX, titleY, centerX, centerY, campaignX, campaignY, width, height,
            imageWidth, imageHeight, boxCoordinate;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
