/*
 * Holds one row per VIP level and answers questions about a level through small getters. Each
 * getter hands the row store a level and a pointer to a field, so adding a column takes three
 * matching steps: a field in Row, a line in the constructor and a getter. The rows are written
 * only by the constructor, and the getters are const, so the order in which they are called does
 * not matter.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// What each VIP level allows. A level without a row answers 0, false, the empty text, and 1 for
// numStudy and tresureReward. Some getters read columns the shipped table does not carry
// (bless_value, num_worship, advadnce_worship, num_study, reward_item, incubus, paradise_buy_num), so
// they answer their defaults for every level.
class VipTable {
public:
    // The parser and the translation table are used only while constructing; no member keeps a
    // reference to them.
    VipTable(const TableParser& parser, const TranslationTable& translation);

    // Answers the id stored in the row, not the argument. If the table has a row for level 3,
    // vipLevel(3) gives 3, and without that row it gives 0. Level 0 gives 0 either way.
    double vipLevel(int64_t level) const { return rows_.number(level, &Row::id, 0); }
    double chargeReq(int64_t level) const { return rows_.number(level, &Row::chargeReq, 0); }
    double sweepCard(int64_t level) const { return rows_.number(level, &Row::sweepCard, 0); }
    double numEnergy(int64_t level) const { return rows_.number(level, &Row::numEnergy, 0); }
    // Reads the num_midas column; the getter and the column have different names, so look for both
    // when changing either.
    double dianJinNum(int64_t level) const { return rows_.number(level, &Row::numMidas, 0); }
    // Reads the num_elite column.
    double resetFuben(int64_t level) const { return rows_.number(level, &Row::numElite, 0); }
    double numArena(int64_t level) const { return rows_.number(level, &Row::numArena, 0); }
    // Yes/no columns are held as numbers like the others and become a bool only on reading,
    // through flag.
    bool sweepBuy(int64_t level) const { return rows_.flag(level, &Row::sweepBuy); }
    bool skillBuy(int64_t level) const { return rows_.flag(level, &Row::skillBuy); }
    bool arenaReset(int64_t level) const { return rows_.flag(level, &Row::arenaReset); }
    bool quickSweep(int64_t level) const { return rows_.flag(level, &Row::quickSweep); }
    // Reads the skill_max column.
    double skillPoint(int64_t level) const { return rows_.number(level, &Row::skillMax, 0); }
    bool goblinMarket(int64_t level) const { return rows_.flag(level, &Row::goblin); }
    double yuanZhengNum(int64_t level) const { return rows_.number(level, &Row::crusade, 0); }
    bool blackMarket(int64_t level) const { return rows_.flag(level, &Row::blackMarket); }
    double soulBox(int64_t level) const { return rows_.number(level, &Row::soulBox, 0); }
    // Reads the num_mercenary column.
    double employee(int64_t level) const { return rows_.number(level, &Row::numMercenary, 0); }
    double treasureTeamOpen(int64_t level) const { return rows_.number(level, &Row::treasureTeamOpen, 0); }
    double treasureNumSP(int64_t level) const { return rows_.number(level, &Row::treasureNumSp, 0); }
    // Answers a reference, not a copy, so a caller must not keep it longer than the table lives.
    const std::string& vipPrivilege(int64_t level) const { return rows_.text(level, &Row::privilege1); }
    const std::string& vipPrivilege2(int64_t level) const { return rows_.text(level, &Row::privilege2); }
    // Factor of the scavenger camp's rewards.
    double tresureReward(int64_t level) const { return rows_.number(level, &Row::tresureReward, 1); }
    double buyWorldBossTime(int64_t level) const { return rows_.number(level, &Row::worldBossTimes, 0); }
    double buyNewYearMonsterTime(int64_t level) const { return rows_.number(level, &Row::nianshouTimes, 0); }
    double getBlessValue(int64_t level) const { return rows_.number(level, &Row::blessValue, 0); }
    double numWorship(int64_t level) const { return rows_.number(level, &Row::numWorship, 0); }
    bool advanceWorship(int64_t level) const { return rows_.flag(level, &Row::advanceWorship); }
    double yuanzhengProduct(int64_t level) const { return rows_.number(level, &Row::crusadeProduct, 0); }
    double numStudy(int64_t level) const { return rows_.number(level, &Row::numStudy, 1); }
    // The gift id of the level's reward.
    double gift(int64_t level) const { return rows_.number(level, &Row::rewardItem, 0); }
    double incubusReset(int64_t level) const { return rows_.number(level, &Row::incubus, 0); }
    // Reads the paradise_buy_num column.
    double illusionReset(int64_t level) const { return rows_.number(level, &Row::paradiseBuyNum, 0); }

private:
    struct Row {
        // Optional keeps a cell without a number apart from a written 0. That matters most for
        // numStudy and tresureReward, whose fallback is 1: a missing value must read as 1 there,
        // not as 0.
        std::optional<double> id, chargeReq, sweepCard, numEnergy, numMidas, numElite, numArena, sweepBuy,
            skillBuy, arenaReset, quickSweep, skillMax, goblin, crusade, blackMarket, soulBox, numMercenary,
            treasureTeamOpen, treasureNumSp, tresureReward, worldBossTimes, nianshouTimes, blessValue,
            numWorship, advanceWorship, crusadeProduct, numStudy, rewardItem, incubus, paradiseBuyNum;
        // Already translated when stored; the keys from the file are not kept.
        std::string privilege1, privilege2;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
