// Each rule of the campaign data check catches its fault: the shipped tables with one planted
// fault fail with the table, row and column of that fault.
#include <gtest/gtest.h>

#include "campaign_rules.h"
#include "support/table_edit.h"

namespace ozu::campaign_data {
namespace {

using test::EditedTables;
using test::PlantedCase;

// Breaks one rule at a time in the campaign tables and expects the matching check to say so. Each
// row of CASES carries a test name, an edit of the tables, the check to run, the text its report
// must hold and the tables involved. The row reaches the single parameterized test through
// GetParam, which passes it whole to a shared helper. The edit functions capture nothing and
// change just the EditedTables they are given, so a row can be read, moved or removed without
// regard to the others.
class PlantedCampaignFault : public ::testing::TestWithParam<PlantedCase> {};

// The body holds no assertion of its own: the outcome rests on the helper and on the row, so a new
// rule needs a new row in CASES rather than a new test.
TEST_P(PlantedCampaignFault, IsReportedWithTableRowAndColumn) {
    test::expectPlantedFaultReported(GetParam());
}

// Battle checks need the two stage tables as well, because a battle is also judged by whether a
// stage names it: BattleNoStageFights edits only battle, yet its fault shows only against the
// stages. The three sets are defined above CASES because its rows use them, and objects at
// namespace scope in one file are initialized in order of definition.
const std::set<std::string> BATTLES = {"battle", "monster", "campaign", "team_campaign"};
// Stage rules compare tables in both directions, so the row reported may lie in another table than
// the row edited. CureStageFightingTheDamageMode changes battle 101002 and expects the fault at
// stage 91002; DropStageWithoutTheItem shortens a stage's item_display and expects it at item
// 20001008, column map.
const std::set<std::string> STAGES = {"campaign", "battle", "monster", "item", "chapter", "team_campaign"};
// Side modes name their stages from several tables, even from a misc value, and a guild chapter is
// matched with its shop, hence shop_config beside team_dungeon_select.
const std::set<std::string> SIDE = {"campaign", "trial_config",  "challenge_config",    "world_boss",
                                    "misc",     "team_campaign", "team_dungeon_select", "shop_config"};

// Edits find a row by its key, while the reports also give its position: trial_config key 12 is
// "row 2 (id 12)". Where the edit changes the key itself, the expected text has the new one, as in
// SideStageInsideAChapter, where 91001 becomes 900005. Many texts start at "(id" and so leave out
// table and row number; keep the id and column in them, or a report on another row could match.
// Values are picked to miss one condition: spawn time 2200 falls outside 85 to 2115, and erasing
// prologue row 92, the last, leaves ids that end at 91 without a gap in the middle.
const PlantedCase CASES[] = {
    {"UnknownMode", [](EditedTables& t) { t.set("battle", "110002", "campaign_type", "11"); }, checkBattles,
     "(id 110002), column campaign_type: \"11\" is no battle mode", BATTLES},
    {"SpecialBattleOfAnotherMode", [](EditedTables& t) { t.set("battle", "30004", "campaign_type", "2"); },
     checkBattles, "(id 30004), column campaign_type: the special battle needs mode -1", BATTLES},
    {"SpecialBattleMissing", [](EditedTables& t) { t.erase("battle", "30005"); }, checkBattles,
     "battle: no row for the special battle 30005", BATTLES},
    {"WaveOfNoMonster", [](EditedTables& t) { t.set("battle", "210002", "monster_2", "80210503|42"); },
     checkBattles, "(id 210002), column monster_2: 42 is not a monster", BATTLES},
    {"CellOffTheGrid", [](EditedTables& t) { t.set("battle", "110001", "coordinate1", "11,1|13,12"); },
     checkBattles, "(id 110001), column coordinate1: cell \"13,12\" is not on the grid", BATTLES},
    {"FewerCellsThanMonsters", [](EditedTables& t) { t.set("battle", "110001", "coordinate2", "11,1"); },
     checkBattles, "(id 110001), column coordinate2: 1 cells for 3 monsters", BATTLES},
    {"WaveAfterAnEmptyOne", [](EditedTables& t) { t.set("battle", "210003", "monster_2", ""); }, checkBattles,
     "(id 210003), column monster_3: a wave after an empty one is never fought", BATTLES},
    {"FourStories", [](EditedTables& t) { t.set("battle", "110001", "story1_id", "1000121|0|0|0"); },
     checkBattles, "(id 110001), column story1_id: more story ids than waves", BATTLES},
    {"OneWaveModeWithTwoWaves", [](EditedTables& t) { t.set("battle", "100001", "monster_2", "90001001"); },
     checkBattles, "(id 100001), column monster_2: mode 6 fights one wave", BATTLES},
    {"HealingBattleOfTwoBosses",
     [](EditedTables& t) { t.set("battle", "101002", "monster_1", "80990002|80990001"); }, checkBattles,
     "(id 101002), column monster_1: the healing battle names one friendly boss", BATTLES},
    {"HealingBattleWithoutRaiders", [](EditedTables& t) { t.set("battle", "101002", "monster_2", ""); },
     checkBattles, "(id 101002), column monster_2: the healing battle has no raiders", BATTLES},
    // The wounded guard's 8700 HP would hold the boss at its limit: nothing it is healed counts.
    {"HealingBossWithoutHeadroom",
     [](EditedTables& t) { t.set("battle", "101002", "monster_1", "92002001"); }, checkBattles,
     "(id 101002), column monster_1: the friendly boss's HP does not exceed the 10000000 it starts with",
     BATTLES},
    {"HealingBattleWithoutCell", [](EditedTables& t) { t.set("battle", "101002", "ex_params", "450|5"); },
     checkBattles, "(id 101002), column ex_params: needs a summon interval, a count of summons and a cell",
     BATTLES},
    {"HealingSummonsPastTheEnd", [](EditedTables& t) { t.set("battle", "101002", "ex_params", "900|3|6|5"); },
     checkBattles, "(id 101002), column ex_params: the last summon comes after the battle's end", BATTLES},
    {"CureStageFightingTheDamageMode",
     [](EditedTables& t) { t.set("battle", "101002", "campaign_type", "9"); }, checkStages,
     "(id 91002), column fight_id: battle 101002 has mode 9, which a stage of kind 17 does not fight",
     STAGES},
    {"ArenaWithWavePictures",
     [](EditedTables& t) {
         // The number of pictures is the fault here, not their names: the one bar splits the value
         // into two paths, which gives the "2 pictures" of the expected text.
         t.set("battle", "30001", "map", "images/stage/default_jjc.png|images/stage/wq_01.png");
     },
     checkBattles, "(id 30001), column map: mode 3 with 2 pictures", BATTLES},
    {"BattleNoStageFights",
     [](EditedTables& t) {
         // The copy is made first so that a battle 110002 can remain for the stages that name it.
         // Renaming the only such row would add a second fault, a stage whose battle does not
         // exist.
         t.duplicate("battle", "110002");
         // The new id 110099 must stay one that no stage's fight column names, or the battle would
         // count as fought and the case would find nothing.
         t.set("battle", "110002", "fight_id", "110099");
     },
     checkBattles, "(id 110099), column fight_id: no stage fights this battle", BATTLES},
    {"PrologueSpawnTooLate",
     [](EditedTables& t) { t.set("prologue_battle", "92", "time", "2200"); },
     checkPrologue,
     "prologue_battle, row 92 (id 92), column time: 2200 lies outside 85 to 2115",
     {"prologue_battle"}},
    {"PrologueOfAnotherMonster",
     [](EditedTables& t) { t.set("prologue_battle", "5", "monster_id", "80110501"); },
     checkPrologue,
     "prologue_battle, row 5 (id 5), column monster_id: 80110501",
     {"prologue_battle"}},
    {"PrologueShort",
     [](EditedTables& t) { t.erase("prologue_battle", "92"); },
     checkKeysAndTexts,
     "prologue_battle: column id ends at 91, expected 92",
     {"prologue_battle", "translation_zh_tw"}},
    {"StageFightsAGuildBattle", [](EditedTables& t) { t.set("campaign", "100002", "fight_id", "700028"); },
     checkStages, "(id 100002), column fight_id: battle 700028 has mode 7", STAGES},
    {"StageOfNoBattle", [](EditedTables& t) { t.set("campaign", "1001", "fight_id_2", "5"); }, checkStages,
     "(id 1001), column fight_id_2: 5 is not a battle", STAGES},
    {"StageInTheWrongChapter", [](EditedTables& t) { t.set("campaign", "300004", "chapter", "2"); },
     checkStages, "(id 300004), column chapter", STAGES},
    {"ChapterListOffByOne",
     [](EditedTables& t) { t.set("chapter", "3", "super", "300017|300018|300019|300020|300021"); },
     checkStages, "chapter, row 3 (id 3), column super: expected 300017|300018|300019|300020|300021|300022",
     STAGES},
    {"SuperStageUnpaired",
     [](EditedTables& t) { t.set("campaign", "100004", "relate_campaign_id", "100021"); }, checkStages,
     "(id 100004), column relate_campaign_id: boss stage 2 must relate to super stage 100020", STAGES},
    {"BossWithoutItsGuildStage", [](EditedTables& t) { t.set("campaign", "700006", "team_relate_id", "0"); },
     checkStages, "(id 700006), column team_relate_id: must name guild stage 700029", STAGES},
    {"GuildStageOnAnotherBoss",
     [](EditedTables& t) { t.set("team_campaign", "700029", "relate_campaign_id", "700009"); }, checkStages,
     "team_campaign, row 2 (id 700029), column relate_campaign_id: must name boss stage 700006", STAGES},
    {"BossStageShowsNoBoss",
     [](EditedTables& t) {
         // Position matters in this list: the rule looks at the last of the four ids, here
         // 80110501, so a boss placed earlier would not satisfy it.
         t.set("campaign", "100004", "monster_display", "80110613|80110614|80110618|80110501");
     },
     checkStages,
     "(id 100004), column monster_display: the last shown monster of a boss stage must be a boss", STAGES},
    {"ShownItemWithoutTheStage",
     [](EditedTables& t) { t.set("campaign", "100002", "item_display", "20001015|40001003"); }, checkStages,
     "(id 100002), column item_display: item 40001003 does not list this stage", STAGES},
    {"DropStageWithoutTheItem",
     [](EditedTables& t) { t.set("campaign", "100002", "item_display", "20001015"); }, checkStages,
     "(id 20001008), column map: stage 100002 does not show this item", STAGES},
    {"BoxOnAnInnerStage", [](EditedTables& t) { t.set("campaign", "100005", "box_id", "93000011"); },
     checkStages, "(id 100005), column box_id: a box stands only on a list's last stage", STAGES},
    {"TrialNamesAnotherKind",
     [](EditedTables& t) { t.set("trial_config", "12", "trials", "2001|2002|3003|2004"); }, checkSideModes,
     "trial_config, row 2 (id 12), column trials: stage 3003 is not a stage of kind 12", SIDE},
    {"ChallengeStageOfAnotherChallenge",
     [](EditedTables& t) { t.set("campaign", "17002", "challenge_type", "16"); }, checkSideModes,
     "(id 17002), column challenge_type: must name challenge 17", SIDE},
    {"NewYearBossInAChapter",
     [](EditedTables& t) { t.set("misc", "nianshou_fuben_boss1_campaign", "value", "900001"); },
     checkSideModes,
     "(id nianshou_fuben_boss1_campaign), column value: stage 900001 is not a stage of kind 10", SIDE},
    {"SideStageInsideAChapter", [](EditedTables& t) { t.set("campaign", "91001", "campaign_id", "900005"); },
     checkSideModes, "(id 900005), column campaign_id: a side-mode stage inside chapter 9", SIDE},
    {"GuildChapterWithAnotherShop",
     [](EditedTables& t) { t.set("team_dungeon_select", "9", "shop_config_id", "8"); }, checkSideModes,
     "team_dungeon_select, row 3 (id 9), column shop_config_id: is not the guild shop of chapter 9", SIDE},
    {"StageTextOfAnotherStage",
     [](EditedTables& t) { t.set("campaign", "200003", "campaign_name", "114a200004"); },
     checkKeysAndTexts,
     "(id 200003), column campaign_name: \"114a200004\" where the key \"114a200003\" belongs",
     {"campaign", "translation_zh_tw"}},
    {"BandsOutOfOrder",
     [](EditedTables& t) { t.set("world_boss_award", "12", "range", "15"); },
     checkKeysAndTexts,
     "world_boss_award, row 12 (id 12), column range: does not rise above the row before",
     {"world_boss_award", "translation_zh_tw"}},
};

// ValuesIn takes the whole array, so a row added to CASES becomes a test without further
// registration. The row's name ends the test's full name, as in
// Rules/PlantedCampaignFault.IsReportedWithTableRowAndColumn/UnknownMode, which lets a filter run
// one case. GoogleTest accepts only letters, digits and underscores there and stops on a
// duplicate, so each name must be unique and free of spaces and hyphens.
INSTANTIATE_TEST_SUITE_P(Rules, PlantedCampaignFault, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozu::campaign_data
