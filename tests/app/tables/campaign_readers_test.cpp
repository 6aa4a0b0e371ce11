/*
 * Checks the readers for battles, campaign stages, chapters and side modes such as guild stages,
 * challenges, trials and bosses. Most tests use small tables written out in place, and the last
 * one reads the shipped tables to see that stages, battles and chapters fit together. Stage and
 * chapter readers need a TranslationTable made from the same parser first, while the battle and
 * boss readers need the parser alone. The cases pin down list splitting, the choice between first
 * and lowest values, and the different answers for absent rows.
 */
#include <gtest/gtest.h>

#include "app/core/script_error.h"
#include "app/tables/battle_table.h"
#include "app/tables/campaign_table.h"
#include "app/tables/monster_boss_table.h"
#include "app/tables/side_mode_tables.h"
#include "app/tables/team_campaign_tables.h"
#include "app/tables/world_boss_tables.h"
#include "lib/battle/tables/battle_tables.h"
#include "support/table_check.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

// Rows below list fourteen cells in this order. The three monster and three coordinate columns
// belong to waves 1 to 3, and is_npc decides how fighters are placed.
const std::vector<std::string> BATTLE_KEYS = {
    "fight_id",    "campaign_type", "map",         "bgm",       "monster_1", "monster_2", "monster_3",
    "coordinate1", "coordinate2",   "coordinate3", "story1_id", "story2_id", "is_npc",    "ex_params"};

TEST(BattleTable, WavesCellsAndPlacement) {
    test::FixtureTables t;
    t.add("battle", BATTLE_KEYS,
          {{"1", "2", "a.png|b.png|c.png", "m.mp3", "80110501|80110502", "", "", "10,3|9,x", "", "",
            "1000121|0|0", "", "", "5|2"},
           {"2", "1", "a.png|b.png", "", "80110612|80110501|80110519", "80110500", "", "", "", "", "",
            "0|0|1000122", "0", ""},
           {"3", "2", "a.png", "", "80110501", "", "80110502", "", "", "", "", "", "2", ""}});
    BattleTable battles(t.parser());
    // Waves are indexed from 0 in this result, whereas mapOfWave and waveByDistance count them
    // from 1. An empty monster cell still takes up its place as an empty list.
    const auto& w = *battles.monsters(1);
    EXPECT_EQ(w[0], (std::vector<double>{80110501, 80110502}));
    EXPECT_TRUE(w[1].empty());
    EXPECT_TRUE(w[2].empty());
    const auto& cells = *battles.coordinates(1);
    // The cell is split at "|" into places and then at "," into numbers, so "10,3|9,x" gives two
    // places, the second with just one number.
    ASSERT_EQ(cells[0].size(), 2u);
    EXPECT_EQ(cells[0][0], (std::vector<double>{10, 3}));
    EXPECT_EQ(cells[0][1], (std::vector<double>{9}));  // a piece that is no number is left out
    EXPECT_TRUE(cells[1].empty());
    EXPECT_EQ(*battles.storyID1(1), (std::vector<double>{1000121, 0, 0}));
    EXPECT_EQ(*battles.map(1), "a.png|b.png|c.png");
    EXPECT_EQ(battles.mapOfWave(2, 2), "b.png");
    // Fight 2 has two pictures, so wave 3 goes back to the first one and does not repeat the last.
    EXPECT_EQ(battles.mapOfWave(2, 3), "a.png");  // fewer pictures than waves
    EXPECT_EQ(battles.isNPC(1), 1);               // empty cell
    EXPECT_EQ(battles.isNPC(2), 0);
    // Listed cells are used for an is_npc of 0 alone. The empty cell of fight 1 reads as 1, so
    // that fight is placed automatically even though it has coordinates.
    EXPECT_FALSE(battles.usesListedCells(1));
    EXPECT_TRUE(battles.usesListedCells(2));
    EXPECT_FALSE(battles.usesListedCells(3));  // any value but 0 places automatically
    EXPECT_EQ(*battles.exParams(1), (std::vector<double>{5, 2}));
    EXPECT_FALSE(battles.campaignType(9).has_value());
    EXPECT_EQ(battles.monsters(9), nullptr);

    // Ordering a wave by attack distance works on a copy.
    auto tables = battle::load_battle_tables(test::LoadedTables::shippedDir());
    // The distances come from the hero table of the shipped battle data, loaded separately, so
    // this order depends on that data as well as on the fixture.
    const std::vector<int> sorted = battles.waveByDistance(2, 1, tables->hero);
    EXPECT_EQ(sorted, (std::vector<int>{80110501, 80110612, 80110519}));
    // The stored wave must keep its file order, since later readers of the same fight see this
    // list.
    EXPECT_EQ((*battles.monsters(2))[0], (std::vector<double>{80110612, 80110501, 80110519}));
}

TEST(BattleTable, RepeatedFightIdStopsTheLoad) {
    test::FixtureTables t;
    t.add("battle", BATTLE_KEYS,
          {{"7", "2", "", "", "", "", "", "", "", "", "", "", "", ""},
           {"7", "1", "", "", "", "", "", "", "", "", "", "", "", ""}});
    // The error is caught by hand because its text matters too: it has to name the repeated id.
    // FAIL ends the test if the constructor returns normally.
    try {
        BattleTable battles(t.parser());
        FAIL() << "loaded";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "battle table: fight id 7 is duplicated");
    }
}

TEST(CampaignTables, DerivedLevelsAndDefaults) {
    test::FixtureTables t;
    t.add("translation_zh_tw", {"name", "translation"}, {{"120a3", "死寂醫院"}});
    // Stages 300001 and 300002 share type 1 and chapter 3, with open levels 5 and 2. That
    // separates the two rules below: the chapter takes 5 from its first row, the type takes the
    // lowest, 2.
    t.add("campaign", {"campaign_id", "campaign_type", "chapter", "open_lv", "x", "line_align", "pic_x"},
          {{"300001", "1", "3", "5", "10", "", ""},
           {"300002", "1", "3", "2", "", "3", "7"},
           {"90001", "9", "0", "x", "", "", ""}});
    t.add("chapter", {"id", "name", "normal", "super", "team", "box_coordinate"},
          {{"3", "120a3", "300001|300002", "", "0", ""}, {"7", "", "", "", "700028|700029", "2"}});
    TableParser p = t.parser();
    TranslationTable tr(p);
    CampaignTable stages(p, tr);
    EXPECT_EQ(stages.openLevByChapter(3), 5);  // the first row's, not the lowest
    EXPECT_EQ(stages.minLevInCampaignType(1), 2);
    EXPECT_EQ(stages.minLevInCampaignType(9), 0);  // its open level is no number
    EXPECT_EQ(stages.openLevByChapter(4), 0);
    EXPECT_EQ(stages.x(300001), 10);
    // Some columns report an absent stage as no value and others as a plain number: x has no
    // value, while picX gives 0.
    EXPECT_FALSE(stages.x(400001).has_value());
    EXPECT_EQ(stages.picX(400001), 0);
    EXPECT_EQ(stages.lineAlign(300001), 1);
    EXPECT_EQ(stages.lineAlign(300002), 3);
    EXPECT_EQ(stages.campaignType(400001), 0);
    EXPECT_EQ(stages.chapter(400001), 0);
    EXPECT_EQ(stages.campaignName(400001), "");
    EXPECT_EQ(stages.getIdsByChapter(3), (std::vector<int64_t>{300001, 300002}));
    EXPECT_EQ(stages.getFloorType(1), 1);
    EXPECT_TRUE(stages.awakeMissionIds(300001).empty());

    ChapterTable chapters(p, tr);
    // The guild list is read from the team column, and a "0" there stays in the list as an id of
    // 0. Only a chapter without a row gives an empty list.
    EXPECT_EQ(chapters.guild(3), (std::vector<double>{0}));
    EXPECT_TRUE(chapters.guild(5).empty());
    EXPECT_EQ(chapters.boxCoordinate(3), 1);
    EXPECT_EQ(chapters.boxCoordinate(7), 2);
    EXPECT_EQ(chapters.name(3), "死寂醫院");
    EXPECT_TRUE(chapters.challenge(3).empty());
}

// Each numbered getter reads its own group's column: a swapped group or part shows as a wrong list.
TEST(SideModeTables, GuildStageMonsterGroupsByNumber) {
    test::FixtureTables t;
    t.add("translation_zh_tw", {"name", "translation"}, {});
    std::vector<std::string> columns = {"campaign_id"};
    std::vector<std::string> row = {"700028"};
    const char* parts[] = {"display", "star", "quality", "level"};
    // Twelve columns are generated with values that name their origin: part * 10 + group, then the
    // same plus 100. Quality is part 2, so its group 3 holds "23|123", and no two columns share a
    // value.
    for (int part = 0; part < 4; ++part)
        for (int group = 1; group <= 3; ++group) {
            columns.push_back(std::string("monster_") + parts[part] + "_" + std::to_string(group));
            row.push_back(std::to_string(part * 10 + group) + "|" + std::to_string(100 + part * 10 + group));
        }
    t.add("team_campaign", columns, {row});
    TableParser p = t.parser();
    TranslationTable tr(p);
    TeamCampaignTable guild(p, tr);
    using Getter = const std::vector<double>& (TeamCampaignTable::*)(int64_t) const;
    // The rows must follow the order of parts and the columns the group number, because the loop
    // below picks getters[part][group - 1].
    const Getter getters[4][3] = {{&TeamCampaignTable::monsterDisplay1, &TeamCampaignTable::monsterDisplay2,
                                   &TeamCampaignTable::monsterDisplay3},
                                  {&TeamCampaignTable::monsterStar1, &TeamCampaignTable::monsterStar2,
                                   &TeamCampaignTable::monsterStar3},
                                  {&TeamCampaignTable::monsterQualitys1, &TeamCampaignTable::monsterQualitys2,
                                   &TeamCampaignTable::monsterQualitys3},
                                  {&TeamCampaignTable::monsterLevels1, &TeamCampaignTable::monsterLevels2,
                                   &TeamCampaignTable::monsterLevels3}};
    for (int part = 0; part < 4; ++part)
        for (int group = 1; group <= 3; ++group) {
            // Adds the part and group to any failure message inside the loop, which otherwise
            // would not show which of the twelve getters went wrong.
            SCOPED_TRACE(std::string(parts[part]) + " " + std::to_string(group));
            double first = part * 10 + group;
            // The parentheses around the member pointer expression are required, because a call
            // binds tighter than the .* operator.
            EXPECT_EQ((guild.*getters[part][group - 1])(700028), (std::vector<double>{first, 100 + first}));
            EXPECT_TRUE((guild.*getters[part][group - 1])(1).empty());
        }
}

TEST(SideModeTables, GuildChaptersChallengesMarchTrialsAndBosses) {
    test::FixtureTables t;
    t.add("translation_zh_tw", {"name", "translation"}, {});
    t.add("team_campaign", {"campaign_id", "campaign_type", "chapter", "open_lv", "monster_display_3"},
          {{"700028", "7", "7", "41", "80719013|80719008"},
           {"700029", "7", "7", "30", ""},
           {"800028", "7", "8", "-1", ""}});
    // Chapter 9 is written before 7, so the last chapter in file order and the highest id are
    // different.
    t.add("team_dungeon_select", {"id", "head_portrait", "dungeon_open"},
          {{"9", "1", "50000"}, {"7", "2", "40000"}});
    t.add("challenge_config", {"challenge_id", "type", "daily_limit", "challenges"},
          {{"16", "1", "2", "16001|16002"}, {"17", "2", "2", ""}, {"18", "1", "", ""}});
    t.add("march_advance", {"college_level", "rate_fight"}, {{"65", "7560|22680|30240|37800"}});
    t.add("trial_config", {"trial_type_id", "pos_x", "pos_y"}, {{"11", "181", "429"}});
    t.add("world_boss", {"order_num", "week", "day_num", "show_time_start"}, {{"1", "", "2", "39600"}});
    t.add("monster_boss", {"id", "boss_id", "pianyi_x"}, {{"1", "80110500", "-20"}, {"2", "80210500", "5"}});
    TableParser p = t.parser();
    TranslationTable tr(p);

    TeamCampaignTable guild(p, tr);
    EXPECT_EQ(guild.openLevByChapter(7), 41);  // first row, though a later one is lower
    // A written -1 is returned unchanged, while a chapter without stages gives 0, so the two can
    // be told apart.
    EXPECT_EQ(guild.openLevByChapter(8), -1);
    EXPECT_EQ(guild.openLevByChapter(9), 0);
    EXPECT_EQ(guild.trialLv(700028), 0);
    EXPECT_EQ(guild.gainMana(700028), 0);
    EXPECT_EQ(guild.monsterDisplay3(700028).back(), 80719008);
    // Groups run from 1 to 3. A number outside that range gives an empty list, even for a stage
    // that exists.
    EXPECT_TRUE(guild.monsterDisplay(700028, 4).empty());
    TeamDungeonSelectTable chapters(p, tr);
    EXPECT_EQ(chapters.getLastChapter(), 7);  // file order, not the highest key
    EXPECT_EQ(chapters.dungeonOpen(9), 50000);

    ChallengeConfigTable challenges(p, tr);
    // Despite its name this returns the ids of the challenges of a type, in file order: 16 and 18
    // have type 1, and 17 has type 2.
    EXPECT_EQ(challenges.heroCount(1), (std::vector<int64_t>{16, 18}));
    EXPECT_TRUE(challenges.heroCount(3).empty());
    // The limit is handed out as a pointer to the cell's text, so a caller checks for null and
    // converts the number itself.
    EXPECT_EQ(*challenges.dailyLimit(16), "2");
    EXPECT_EQ(challenges.dailyLimit(19), nullptr);
    EXPECT_EQ(challenges.challenges(16), (std::vector<double>{16001, 16002}));

    MarchAdvancedTable march(p);
    ASSERT_NE(march.rateValue(65), nullptr);
    EXPECT_EQ(march.rateValue(65)->size(), 4u);
    EXPECT_EQ(march.rateValue(64), nullptr);

    TrialConfigTable trials(p, tr);
    EXPECT_EQ(trials.getPos(11).x, 181);
    // The position is returned even for an unknown trial, with both coordinates lacking a value.
    EXPECT_FALSE(trials.getPos(12).x.has_value());
    EXPECT_FALSE(trials.getPos(12).y.has_value());

    WorldBossTable bosses(p);
    EXPECT_EQ(bosses.week(1), 1);  // empty cell
    EXPECT_EQ(bosses.dayNum(1), 2);
    EXPECT_EQ(bosses.showTimeStart(1), 39600);
    EXPECT_FALSE(bosses.showTimeStart(2).has_value());

    MonsterBossTable intro(p);
    // The lookup goes from a boss id to the number of its row, 2 here. The other getters take that
    // row number and not the boss id.
    EXPECT_EQ(intro.isMonsterBoss(80210500), 2);
    EXPECT_FALSE(intro.isMonsterBoss(80110501).has_value());
    EXPECT_EQ(*intro.boss_pianyi(1), "-20");
    EXPECT_EQ(intro.boss_name(3), nullptr);
}

TEST(CampaignTables, ShippedStagesBattlesAndBosses) {
    // From here on the expected values come from the shipped tables and have to follow when that
    // data changes.
    TableParser p = test::shippedTables();
    TranslationTable tr(p);
    BattleTable battles(p);
    CampaignTable stages(p, tr);
    ChapterTable chapters(p, tr);
    WorldBossTable bosses(p);
    WorldBossAwardTable awards(p);
    MarchAdvancedTable march(p);
    EXPECT_EQ(stages.fightID(100001), 110001);
    EXPECT_EQ(battles.campaignType(110001), 1);
    // The relation is checked in both directions: 100001 points to 100019 and that stage points
    // back.
    EXPECT_EQ(stages.relateCampaign(100001), 100019);
    EXPECT_EQ(stages.relateCampaign(100019), 100001);
    EXPECT_EQ(chapters.normal(12).size(), 20u);
    EXPECT_EQ(chapters.super(12).size(), 8u);
    EXPECT_EQ(chapters.guild(12).size(), 8u);
    // This -1 is a value of an existing fight. A fight without a row would give no value at all,
    // so a negative type must not be read as absent.
    EXPECT_EQ(battles.campaignType(30004), -1);
    EXPECT_EQ(bosses.campaignId(2), 90001);
    EXPECT_EQ(bosses.openTimeEnd(14), 72000);
    EXPECT_EQ(awards.dailyCoin(awards.getIds().back()), 260);
    const std::vector<double>* rates = march.rateValue(65);
    ASSERT_NE(rates, nullptr);
    // Rates must not fall from one entry to the next, though equal neighbours would pass.
    EXPECT_TRUE(std::is_sorted(rates->begin(), rates->end()));
    // A key without a translation reads as an empty name, so this loop finds any shipped chapter
    // whose text is missing and prints its id.
    for (int64_t chapter : chapters.ids()) EXPECT_FALSE(chapters.name(chapter).empty()) << chapter;
}

}  // namespace
}  // namespace ozu
