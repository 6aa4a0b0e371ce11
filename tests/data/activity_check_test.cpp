// The shipped activity, festival, arena and invitation tables hold together, their readers build
// from them, and each rule catches its fault.
#include <gtest/gtest.h>

#include "activity_rules.h"
#include "app/tables/activities_table.h"
#include "app/tables/activity_level_tables.h"
#include "app/tables/activity_page_tables.h"
#include "app/tables/activity_spending_tables.h"
#include "app/tables/activity_table_factory.h"
#include "app/tables/arena_reward_table.h"
#include "app/tables/invite_mission_table.h"
#include "app/tables/login_days_table.h"
#include "app/tables/lucky_board_tables.h"
#include "app/tables/new_year_monster_tables.h"
#include "app/tables/peak_arena_tables.h"
#include "app/tables/recharge_stalls_table.h"
#include "app/tables/red_packet_time_limit_tables.h"
#include "support/table_edit.h"
#include "support/table_fixture.h"

namespace ozu::activity_data {
namespace {

using test::EditedTables;
using Rule = void (*)(const LoadedTables&, CheckReport&);

TEST(ActivityTables, ShippedTablesPassEveryRule) {
    // Spelling out Rule gives the list one function pointer type. A new rule has to be added here
    // as well, or the shipped tables are never held against it by this test.
    for (Rule rule : {checkActivityRegistry, checkActivityRewards, checkLuckyAndPacks, checkNewYearMonster,
                      checkArenas, checkSignInAndInvitations}) {
        // The report is made anew for each rule, so a failure prints the text of that rule alone.
        CheckReport report;
        rule(LoadedTables::shipped(), report);
        EXPECT_TRUE(report.ok()) << report.text();
    }
}

// Follows the path from an activity id to its class name and on to a reader made by the factory. A
// class name in the table that the factory does not know fails here.
TEST(ActivityTables, EveryClassNameOfTheActivityTableBuildsThroughTheFactory) {
    TableParser parser = test::shippedTables();
    TranslationTable translation(parser);
    ActivitiesTable activities(parser, translation);
    // Counts the activities that name a class. Without the check of this count after the loop, a
    // table with no class names would pass without building a single reader.
    int named = 0;
    for (int64_t id : activities.ids()) {
        const std::string& cls = activities.tableName(id);
        // An activity may have no table of its own, as 1001 does below; it is skipped and not
        // counted.
        if (cls.empty()) continue;
        ++named;
        std::unique_ptr<ActivityTable> reader = makeActivityTable(cls, parser, translation);
        // Must be an ASSERT, because the lines below dereference the reader. The id and class name
        // are printed to show which row failed.
        ASSERT_NE(reader, nullptr) << id << " " << cls;
        // The normal page lists one row per gift; the fund counts by level.
        if (cls != "ActivityFundTable") {
            // rewardGifts may give a null pointer, so this too ends the test before the next line
            // reads through it.
            ASSERT_NE(reader->rewardGifts(), nullptr) << cls;
            EXPECT_FALSE(reader->rewardGifts()->empty()) << cls;
        }
    }
    // Changes whenever an activity with a class name is added or removed, so update it together
    // with the table.
    EXPECT_EQ(named, 11);
    EXPECT_EQ(activities.tableName(1022), "ActivityChristmasLoginTable");
    EXPECT_EQ(activities.tableName(1001), "");
    // One hidden and one shown activity, so a reader that gave the same answer for both would
    // fail.
    EXPECT_EQ(activities.isShow(1001), 0);
    EXPECT_EQ(activities.isShow(1002), 1);
}

// Compares a few known values for each reader, which shows that the columns are read from the
// right table and in the right type. The numbers are shipped data, so an edit to a table can call
// for an edit here.
TEST(ActivityTables, ReadersBuildFromTheShippedFiles) {
    TableParser parser = test::shippedTables();
    TranslationTable translation(parser);
    // An unnamed reader lives until the end of its statement. Readers that are asked more than
    // once, such as fb and packs, are named instead.
    EXPECT_EQ(ActivitySevenLoginTable(parser).gifts().size(), 7u);
    EXPECT_EQ(ActivityChargeNewTable(parser).defaultPartner(), 10001023);
    EXPECT_EQ(ActivityFundTable(parser).levels().size(), 7u);
    ActivityFBTable fb(parser, translation);
    EXPECT_EQ(fb.likeNum(18), 100000);
    // The name comes back as translated text rather than a key, which is why this reader also
    // takes the translation table.
    EXPECT_EQ(fb.name(1), "按讚數達到1000");
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    EXPECT_EQ(ActivityDailyRollTable(parser).multiple(5), (std::vector<double>{3.5, 3, 2.5, 2, 1.5, 1}));
    TimeLimitTable packs(parser);
    // Looks the pack up the other way round, from its charge id to its row id.
    EXPECT_EQ(packs.getIdByCharge(90001005), 5);
    // Pack 5 sets no scale and no position, and the reader must say so with an empty optional
    // rather than a made-up 0.
    EXPECT_FALSE(packs.getScale(5).has_value());
    EXPECT_FALSE(packs.getPosX(5).has_value());
    EXPECT_EQ(ActivityRedPacketTable(parser).getItemMaxNum(), 5u);
    ArenaRewardTable arena = ArenaRewardTable::arena(parser);
    // The ranks sit on the edges of the bands. Rank 20 is the last of band 11 and rank 21 the
    // first of band 12; 100000 still belongs to band 30, while 100001 lies past the end and gives
    // 0, meaning no band. Rank 0 falls into band 1, as nothing bounds the first band from below.
    for (auto [rank, band] : std::vector<std::pair<double, int64_t>>{
             {1, 1}, {11, 11}, {20, 11}, {21, 12}, {100000, 30}, {100001, 0}, {0, 1}}) {
        EXPECT_EQ(arena.getID(rank), band) << rank;
    }
    // This band yields a list holding a single 0, not an empty list, so callers have to expect
    // that form.
    EXPECT_EQ(*arena.dailyItem(29), std::vector<double>{0});
    EXPECT_EQ(PeakArenaRewardTable::peak(parser).dailyArenaCoin(1), 4200);
    EXPECT_EQ(PeakPointsTable(parser).maxIndex(), 2);
    EXPECT_EQ(NewYearMonsterBuffTable(parser).getAuroId().at(2), 90002001);
    EXPECT_EQ(InviteMissionTable(parser).condition(100011), (std::vector<double>{1, 10}));
    // The same reader class serves more than one board; the last argument picks which one it
    // reads.
    ActivityGoldIndianaTable second(parser, translation, ActivityGoldIndianaTable::SECOND_BOARD);
    EXPECT_EQ(second.itemId(1), 10001048);
}

using Case = test::PlantedCase;

// One list shared by all the cases below. Besides the activity tables it names those that rules
// look ids up in, such as item, partner, auro, giftbag and the translations. A rule that starts
// using another table needs it added here.
const std::set<std::string> ACTIVITY_TABLES = {"activity",
                                               "activity_week",
                                               "activity_christmas_signin",
                                               "activity_sign_in",
                                               "activity_levelup",
                                               "activity_new_levelup",
                                               "activity_charge",
                                               "activity_charge_new",
                                               "activity_consume",
                                               "activity_daily_charge",
                                               "activity_daily_charge_new",
                                               "activity_fund",
                                               "activity_facebook_like",
                                               "activity_daily_rolling",
                                               "activity_cleanjs_gift",
                                               "activity_server_charge",
                                               "activity_stone",
                                               "activity_sakura_charge",
                                               "activity_gold_indiana",
                                               "activity_gold_indiana_new",
                                               "activity_gold_indiana_gift",
                                               "activity_redpackets",
                                               "activity_time_limit_980",
                                               "nianshou_rate_award",
                                               "nianshou_buff_buy",
                                               "nianshou_rank_award",
                                               "nianshou_award_exchange",
                                               "arena_reward",
                                               "top_reward",
                                               "top_hour_reward",
                                               "peak_point",
                                               "peak_points",
                                               "invitation_mission",
                                               "sign_in",
                                               "sign_in_partner",
                                               "top_robot",
                                               "friend_dailygift",
                                               "item",
                                               "partner",
                                               "auro",
                                               "gift",
                                               "giftbag",
                                               "translation_zh_tw"};

// Carries no state; each case arrives through GetParam.
class ActivityPlantedFault : public ::testing::TestWithParam<Case> {};

TEST_P(ActivityPlantedFault, IsReportedWithTableRowAndColumn) {
    // A copy is needed because GetParam returns a const reference and the next line fills in the
    // table list, which the cases leave out.
    Case c = GetParam();
    c.tables = ACTIVITY_TABLES;
    test::expectPlantedFaultReported(c);
}

// Edits address a row by its id, while the expected text gives its position too: sign_in 20150602
// is row 2. The column reported need not be the one edited. A changed like_num is reported at
// name, whose text states the number, and an item added to a sign-in day is reported at
// award_crystal. BandBelowTheOneBefore sets band 12 to 15, although band 11 already reaches rank
// 20. LoginDayMissing removes the last day, so its text names no row, just where the ids end.
// RobotColumnMissing has no setter for keys and edits the document itself.
const Case CASES[] = {
    {"ActivityWhereNoneBelongs", [](EditedTables& t) { t.set("activity", "1027", "id", "1026"); },
     checkActivityRegistry, "activity, row 26 (id 1026), column id: expected id 1027"},
    {"ActivityClassNoReader",
     [](EditedTables& t) { t.set("activity", "1003", "table_class_name", "ActivityLevel"); },
     checkActivityRegistry, "activity, row 3 (id 1003), column table_class_name"},
    {"ActivityTitleKeyOfAnotherRow", [](EditedTables& t) { t.set("activity", "1012", "name", "132a1013"); },
     checkActivityRegistry, "(id 1012), column name"},
    {"LoginDayMissing", [](EditedTables& t) { t.erase("activity_week", "7"); }, checkActivityRewards,
     "activity_week: column id ends at 6, expected 7"},
    {"GlowOfNoItem", [](EditedTables& t) { t.set("activity_week", "5", "glow_item", "123"); },
     checkActivityRewards, "activity_week, row 5 (id 5), column glow_item: \"123\" is not an item"},
    {"FeaturedNoHero", [](EditedTables& t) { t.set("activity_charge", "1", "default_partner", "20001001"); },
     checkActivityRewards, "activity_charge, row 1 (id 1), column default_partner"},
    {"RollBoxesUnpaired", [](EditedTables& t) { t.set("activity_daily_rolling", "3", "multiple", "3|2"); },
     checkActivityRewards, "activity_daily_rolling, row 3 (id 3), column multiple"},
    {"LikeTextOffItsThreshold",
     [](EditedTables& t) { t.set("activity_facebook_like", "2", "like_num", "2500"); }, checkActivityRewards,
     "activity_facebook_like, row 2 (id 2), column name"},
    {"MarkTierNotRising", [](EditedTables& t) { t.set("activity_server_charge", "3", "num", "3"); },
     checkActivityRewards, "activity_server_charge, row 3 (id 3), column num"},
    {"SecondGrandPrize", [](EditedTables& t) { t.set("activity_gold_indiana", "4", "is_valua", "1"); },
     checkLuckyAndPacks, "activity_gold_indiana, row 4 (id 4), column is_valua: only row 1"},
    {"RaffleCountsNotRising",
     [](EditedTables& t) { t.set("activity_gold_indiana_gift", "3", "raffle_times", "12"); },
     checkLuckyAndPacks, "activity_gold_indiana_gift, row 3 (id 3), column raffle_times"},
    {"PackChargeTwice",
     [](EditedTables& t) { t.set("activity_time_limit_980", "4", "charge_id", "90001003"); },
     checkLuckyAndPacks, "activity_time_limit_980, row 4 (id 4), column charge_id"},
    {"PackOfNoHero", [](EditedTables& t) { t.set("activity_time_limit_980", "6", "hero_id", "50001001"); },
     checkLuckyAndPacks, "(id 6), column hero_id"},
    {"PackGiftOffItsGiftBag",
     [](EditedTables& t) { t.set("activity_time_limit_980", "3", "gift_id", "90011050"); },
     checkLuckyAndPacks,
     "activity_time_limit_980, row 3 (id 3), column gift_id: the gift bag of this charge id"},
    {"FriendGiftMissing", [](EditedTables& t) { t.set("friend_dailygift", "40", "gift_id", "90039999"); },
     checkSignInAndInvitations, "friend_dailygift, row 40 (id 40), column gift_id"},
    {"BuffNoAura", [](EditedTables& t) { t.set("nianshou_buff_buy", "2", "buff_id", "90002002"); },
     checkNewYearMonster, "nianshou_buff_buy, row 2 (id 2), column buff_id: \"90002002\" is not an aura"},
    {"BuffFormatWithoutPlaceholder",
     [](EditedTables& t) { t.set("nianshou_buff_buy", "3", "attr_addition", "治療"); }, checkNewYearMonster,
     "(id 3), column attr_addition"},
    {"ExchangePaysInNoItem",
     [](EditedTables& t) { t.set("nianshou_award_exchange", "9", "exchange_item_id", "9"); },
     checkNewYearMonster, "nianshou_award_exchange, row 9 (id 9), column exchange_item_id"},
    {"BandBelowTheOneBefore", [](EditedTables& t) { t.set("arena_reward", "12", "range", "15"); },
     checkArenas, "arena_reward, row 12 (id 12), column range"},
    {"RobotColumnMissing", [](EditedTables& t) { t.doc("top_robot")["keys"].erase(6); }, checkArenas,
     "top_robot: keys are [id, npc_level, team1, team2, team3, point], expected"},
    {"LayoutOfTwoSpots", [](EditedTables& t) { t.set("peak_points", "2", "points", "1|4"); }, checkArenas,
     "peak_points, row 2 (id 2), column points: must hold three spots"},
    {"LayoutOfNoSpot", [](EditedTables& t) { t.set("peak_points", "1", "points", "1|2|12"); }, checkArenas,
     "peak_points, row 1 (id 1), column points: \"12\" is not a spot"},
    {"HourlyBandsOverlap", [](EditedTables& t) { t.set("top_hour_reward", "7", "integral_min", "3050"); },
     checkArenas, "top_hour_reward, row 7 (id 7), column integral_min"},
    {"InvitationOfUnknownType", [](EditedTables& t) { t.set("invitation_mission", "100012", "type", "4"); },
     checkSignInAndInvitations, "invitation_mission, row 12 (id 100012), column type"},
    {"SignInDayGivingBoth",
     [](EditedTables& t) { t.set("sign_in", "20150602", "award_item_id", "40001001"); },
     checkSignInAndInvitations, "sign_in, row 2 (id 20150602), column award_crystal"},
};

// The case name ends the test name, so a single case can be run by filter. Names must be unique
// within CASES and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rules, ActivityPlantedFault, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozu::activity_data
