/*
 * Checks the readers of activity, arena, lucky-board and similar tables against small tables
 * written out in each test. A test adds its rows as strings to a FixtureTables, takes a
 * TableParser from it, builds the reader and compares the answers with the cells above. Readers
 * that turn name keys into text also get a TranslationTable, which is built from the same parser
 * first, so a translation table is added even where it has no rows. Much of the checking is about
 * what comes back for an empty cell or an absent row, because that differs between readers and
 * getters: a default number, an empty string, a null pointer or an optional without a value.
 */
#include <gtest/gtest.h>

#include "app/tables/activities_table.h"
#include "app/tables/activity_level_tables.h"
#include "app/tables/activity_table_factory.h"
#include "app/tables/arena_reward_table.h"
#include "app/tables/login_days_table.h"
#include "app/tables/lucky_board_tables.h"
#include "app/tables/new_year_monster_tables.h"
#include "app/tables/peak_arena_tables.h"
#include "app/tables/recharge_stalls_table.h"
#include "app/tables/red_packet_time_limit_tables.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using test::FixtureTables;

// Rows are matched to these names by position, so each activity row below gives fourteen cells in
// this order, with "" for an empty one.
const std::vector<std::string> ACTIVITY_KEYS = {
    "id",   "name", "table_class_name", "gift",  "days",      "cut-off_time", "ratio", "desc",
    "icon", "res",  "is_show",          "seque", "level_req", "is_extension"};

TEST(ActivitiesTable, ClassNamesAndDefaultsOfEmptyCells) {
    FixtureTables tables;
    // Only the two keys of row 1002 have a text. Rows 1001 and 1025 carry keys too, and those lead
    // to an empty string.
    tables.add("translation_zh_tw", {"name", "translation"},
               {{"132a1002", "七日登入"}, {"132b1002", "每天登入"}});
    // Row 1001 is mostly filled with explicit values, while 1002 and 1025 leave different cells
    // empty. Id 1005, asked for below, has no row.
    tables.add(
        "activity", ACTIVITY_KEYS,
        {{"1001", "132a1001", "0", "90001001", "-1", "-1", "0", "132b1001", "0", "0", "0", "1", "1", ""},
         {"1002", "132a1002", "ActivitySevenLoginTable", "", "-1", "7", "", "132b1002", "", "", "", "", "1",
          ""},
         {"1025", "132a1025", "ActivityChargeTable", "", "7", "", "", "132b1025", "", "a.csb", "", "", "",
          "1"}});
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    ActivitiesTable a(parser, translation);
    EXPECT_EQ(a.tableName(1001), "");  // "0" is none
    EXPECT_EQ(a.tableName(1002), "ActivitySevenLoginTable");
    EXPECT_EQ(a.tableName(1005), "");
    EXPECT_EQ(a.isShow(1001), 0);
    EXPECT_EQ(a.isShow(1002), 1);  // empty cell
    EXPECT_EQ(a.isShow(1005), 1);  // no row
    // An empty order cell answers 1, the same as the written 1 of row 1001. The defaults are per
    // column: the empty level cell of row 1025 gives 0.
    EXPECT_EQ(a.seque(1002), 1);
    EXPECT_EQ(a.seque(1001), 1);
    EXPECT_EQ(a.levelReq(1025), 0);
    EXPECT_EQ(a.is_extension(1025), 1);
    EXPECT_EQ(a.cutOffTime(1002), 7);
    EXPECT_EQ(a.cutOffTime(1025), 0);
    EXPECT_EQ(a.name(1002), "七日登入");
    EXPECT_EQ(a.desc(1002), "每天登入");
    EXPECT_EQ(a.name(1001), "");  // a key without a text
    EXPECT_EQ(a.desc(1005), "");
    // The fixture has no column called title, and the answer is an empty string even for a row
    // whose name and desc both translate.
    EXPECT_EQ(a.title(1002), "");
    EXPECT_EQ(a.res(1025), "a.csb");
    EXPECT_EQ(a.days(1001), -1);
}

TEST(ActivityTableFactory, BuildsByClassNameAndRefusesAnUnknownOne) {
    FixtureTables tables;
    tables.add("translation_zh_tw", {"name", "translation"}, {});
    // Only the second row fills glow_item, and its "5|6" has to come back as two numbers.
    tables.add("activity_christmas_signin", {"id", "name", "gift", "gift_tip", "gift_icon", "glow_item"},
               {{"1", "a", "90040001", "t", "", ""}, {"2", "b", "90040002", "t", "", "5|6"}});
    tables.add("activity_fund", {"id", "name", "level", "gift"}, {{"1", "x", "15", "90001021"}});
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    std::unique_ptr<ActivityTable> christmas =
        makeActivityTable("ActivityChristmasLoginTable", parser, translation);
    ASSERT_NE(christmas, nullptr);
    ASSERT_NE(christmas->rewardGifts(), nullptr);
    EXPECT_EQ(*christmas->rewardGifts(), (IdMap{{1, 90040001}, {2, 90040002}}));
    // The factory hands out the base type, so what is special to login tables is reached by a
    // cast. The cast also proves that this class name builds a kind of LoginDaysTable.
    auto* login = dynamic_cast<LoginDaysTable*>(christmas.get());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->glowItem(2), (std::vector<double>{5, 6}));
    // The fund counts its rows by level, not by gifts.
    std::unique_ptr<ActivityTable> fund = makeActivityTable("ActivityFundTable", parser, translation);
    ASSERT_NE(fund, nullptr);
    // Null is a regular answer here: a caller that holds just the base type must test the pointer
    // before it reads any gifts.
    EXPECT_EQ(fund->rewardGifts(), nullptr);
    EXPECT_EQ(dynamic_cast<ActivityFundTable*>(fund.get())->levels().size(), 1u);
    // An unknown or empty class name yields a null pointer and no exception, so the result has to
    // be checked before use.
    EXPECT_EQ(makeActivityTable("ActivityNoSuchTable", parser, translation), nullptr);
    EXPECT_EQ(makeActivityTable("", parser, translation), nullptr);
}

TEST(RechargeStallsTable, DefaultPartnerIsTheFirstRowsAndRowsCountByName) {
    FixtureTables tables;
    // The row with id 2 is written first on purpose. The expected default partner 10001023 belongs
    // to id 1, so it does not come from the row that happens to open the file.
    tables.add("activity_charge_new",
               {"id", "name", "recharge", "gift", "gift_operation", "gift_operation_card_nums",
                "gift_operation_stone_nums", "default_partner"},
               {{"2", "b", "980", "90001102", "90001072", "1", "0", "10001030"},
                {"1", "a", "300", "90001101", "90001071", "1", "0", "10001023"}});
    ActivityChargeNewTable c(tables.parser());
    EXPECT_EQ(c.defaultPartner(), 10001023);
    EXPECT_EQ(c.names().size(), 2u);
    EXPECT_EQ(c.recharge(2), 980);
    // The answer comes from gift_operation, which holds 90001071 for row 1, and not from gift,
    // which holds 90001101.
    EXPECT_EQ(c.giftOpen(1), 90001071);
    EXPECT_EQ(c.giftOperationStoneNums(9), 0);
    EXPECT_EQ(c.name(9), "");
}

const std::vector<std::string> BAND_KEYS = {
    "id",         "range",          "daily_diamond",      "daily_mana", "daily_arena_coin",
    "daily_item", "daily_item_num", "rank_reward_diamond"};

TEST(ArenaRewardTable, BandOfARankAndItsLimits) {
    FixtureTables tables;
    std::vector<std::vector<std::string>> rows;
    // Each value is the last rank of its band. Bands 1 to 10 hold one rank each, band 11 covers
    // ranks 11 to 20 and band 12 covers 21 to 30.
    const std::vector<int> ranges = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30};
    // Ids start at 1 while i starts at 0, so i == 11 is band 12, the one row whose item cells are
    // "0" and not a list of two.
    for (size_t i = 0; i < ranges.size(); ++i) {
        rows.push_back({std::to_string(i + 1), std::to_string(ranges[i]), "10", "20", "30",
                        i == 11 ? "0" : "1|2", i == 11 ? "0" : "3|4", "0.5"});
    }
    tables.add("arena_reward", BAND_KEYS, rows);
    ArenaRewardTable a = ArenaRewardTable::arena(tables.parser());
    struct Case {
        double rank;
        int64_t band;
    };
    // A rank belongs to the first band whose range is not below it: 11 passes range 10 and stops
    // at range 20, which is band 11. Rank 0 falls into band 1, and 31 lies past the last range and
    // gets 0, which is no band id.
    for (const Case& c : {Case{1, 1}, Case{0, 1}, Case{10, 10}, Case{11, 11}, Case{20, 11}, Case{21, 12},
                          Case{30, 12}, Case{31, 0}}) {
        EXPECT_EQ(a.getID(c.rank), c.band) << c.rank;
    }
    EXPECT_EQ(a.range(0), 0);
    EXPECT_EQ(a.range(13), 0);
    // A "0" cell is a list with one zero in it, whereas an absent band gives null. A caller has to
    // tell the two apart before it dereferences.
    EXPECT_EQ(*a.dailyItem(12), std::vector<double>{0});
    EXPECT_EQ(a.dailyItem(13), nullptr);
    EXPECT_EQ(a.rankRewardCrystal(1), 0.5);
    EXPECT_FALSE(a.rankRewardCrystal(13).has_value());
    EXPECT_EQ(a.getRangeTable().size(), 12u);
    EXPECT_EQ(a.dailyArenaCoin(1), 30);
}

TEST(ArenaRewardTable, TheWalkStopsAtABandWithoutRange) {
    FixtureTables tables;
    // Band 2 has no range. Rank 1 is settled in band 1 before the walk gets there, but rank 5
    // would fit band 3 with its range of 10 and still gets 0, so a gap hides every band behind it.
    tables.add("arena_reward", BAND_KEYS,
               {{"1", "1", "", "", "", "0", "0", ""}, {"2", "", "", "", "", "0", "0", ""},
                {"3", "10", "", "", "", "0", "0", ""}});
    ArenaRewardTable a = ArenaRewardTable::arena(tables.parser());
    EXPECT_EQ(a.getID(1), 1);
    EXPECT_EQ(a.getID(5), 0);
}

TEST(ArenaRewardTable, ThePeakArenaPaysFromItsOwnCoinColumn) {
    FixtureTables tables;
    // The coin column is daily_top_coin here, yet the getter keeps the name dailyArenaCoin. There
    // is no rank_reward_diamond column, which makes that reward an optional without a value.
    tables.add("top_reward",
               {"id", "range", "daily_diamond", "daily_mana", "daily_top_coin", "daily_item",
                "daily_item_num", "frame_id"},
               {{"1", "1", "450", "400000", "4200", "0", "0", "120001005"}});
    PeakArenaRewardTable p = PeakArenaRewardTable::peak(tables.parser());
    EXPECT_EQ(p.dailyArenaCoin(1), 4200);
    EXPECT_FALSE(p.rankRewardCrystal(1).has_value());
}

TEST(PeakArenaTables, SpotsLayoutsAndTheirDefaults) {
    FixtureTables tables;
    tables.add("peak_point", {"id", "x", "y", "is_left"}, {{"1", "166", "68", "0"}, {"6", "646", "70", "1"}});
    tables.add("peak_points", {"id", "points"}, {{"1", "1|2|7"}, {"2", "1|4|7"}});
    TableParser parser = tables.parser();
    PeakPointTable spots(parser);
    EXPECT_FALSE(spots.getIsLeft(1));
    EXPECT_TRUE(spots.getIsLeft(6));
    EXPECT_FALSE(spots.getIsLeft(9));
    EXPECT_EQ(spots.getX(9), 0);
    PeakPointsTable layouts(parser);
    EXPECT_EQ(layouts.maxIndex(), 2);
    EXPECT_EQ(layouts.getPoints(2), (std::vector<double>{1, 4, 7}));
    // A missing layout answers with a list holding a single 0, not with an empty list, so a loop
    // over it still runs once.
    EXPECT_EQ(layouts.getPoints(3), std::vector<double>{0});
}

TEST(TimeLimitTable, RowsFoundByChargeAndEmptyCellsAnswerNothing) {
    FixtureTables tables;
    // The charge id of row 5 is padded with spaces and must still be found as the number 90001005.
    // Its scale and position cells are empty and come back without a value, so they cannot be
    // mistaken for a written 0.
    tables.add(
        "activity_time_limit_980",
        {"id", "name", "gift_id", "charge_id", "hero_id", "main_hero_head_path", "scale", "pos_x", "pos_y"},
        {{"1", "a", "90011049", "90001001", "10001035", "", "", "0", "-35"},
         {"5", "b", "90011053", " 90001005 ", "10001005", "", "", "", ""}});
    TimeLimitTable t(tables.parser());
    EXPECT_EQ(t.getIdByCharge(90001005), 5);
    EXPECT_FALSE(t.getIdByCharge(90001002).has_value());
    EXPECT_FALSE(t.getScale(5).has_value());
    EXPECT_FALSE(t.getPosX(5).has_value());
    EXPECT_EQ(t.getPosY(1), -35);
    EXPECT_EQ(t.getHeroid(1), 10001035);
    EXPECT_FALSE(t.getHeroid(7).has_value());  // no row: logged, not a crash
}

TEST(NewYearMonsterTables, WholeColumnsByRowId) {
    FixtureTables tables;
    tables.add("nianshou_rate_award", {"id", "rate_hp", "item_id", "item_num"},
               {{"1", "20000000", "50001009|50001014", "4|2"}, {"2", "4e7", "90010001", "50"}});
    tables.add("nianshou_rank_award", {"id", "range", "item_id", "item_num"},
               {{"1", "1", "90010001", "700"}});
    TableParser parser = tables.parser();
    NewYearMonsterTable boxes(parser);
    // This column stays text while the item columns are split into numbers. A caller that needs
    // the amount has to convert it and cope with exponent notation.
    EXPECT_EQ(boxes.getRate_hp().at(2), "4e7");  // kept as written
    EXPECT_EQ(boxes.getItems_().at(1), (std::vector<double>{50001009, 50001014}));
    EXPECT_EQ(boxes.getItemNum_().at(2), std::vector<double>{50});
    NewYearMonsterAwardTable ranks(parser);
    EXPECT_EQ(ranks.getItemNum(1), 700);
    EXPECT_EQ(ranks.getRange(2), 0);
}

TEST(ActivityGoldIndianaTable, BothBoardsAreOneClassOverTheirOwnTable) {
    FixtureTables tables;
    tables.add("translation_zh_tw", {"name", "translation"}, {});
    // Both boards share one set of columns and both have a row 1, but with different items, so a
    // reader opened on the wrong table shows up at once.
    const std::vector<std::string> keys = {"id", "item_id", "name", "item_numb", "is_valua", "x", "y"};
    tables.add("activity_gold_indiana", keys, {{"1", "10001042", "a", "1", "1", "0", "0"}});
    tables.add("activity_gold_indiana_new", keys,
               {{"1", "10001048", "b", "1", "1", "0", "0"}, {"2", "50001014", "c", "5", "0", "1", "0"}});
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    ActivityGoldIndianaTable first(parser, translation);
    // The third argument selects activity_gold_indiana_new; without it the reader takes
    // activity_gold_indiana.
    ActivityGoldIndianaTable second(parser, translation, ActivityGoldIndianaTable::SECOND_BOARD);
    EXPECT_EQ(first.itemId(1), 10001042);
    EXPECT_EQ(second.itemId(1), 10001048);
    EXPECT_EQ(second.ids().size(), 2u);
    EXPECT_TRUE(second.isValua(1));
    EXPECT_FALSE(second.isValua(2));
    EXPECT_EQ(second.num(2), 5);
}

}  // namespace
}  // namespace ozu
