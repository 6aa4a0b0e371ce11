/*
 * Checks the readers behind the rank list, the hero sources, the robot display lines and the
 * treasure tables. Most cases run on small fixture tables; one reads the shipped tables to confirm
 * that their ids still fit the positions expected of them. The random parts take their generator
 * as an argument, so a test can pass ScriptedRandom for chosen draws or a seeded battle::Random
 * for many varied ones.
 */
#include <gtest/gtest.h>

#include <deque>

#include "app/tables/person_display_words_table.h"
#include "app/tables/rank_table.h"
#include "app/tables/treasure_tables.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

// Hands out the queued whole numbers (clamped into the asked range), for draws a test must steer.
class ScriptedRandom : public battle::random_source {
public:
    explicit ScriptedRandom(std::deque<int64_t> next) : next_(std::move(next)) {}
    double uniform() override { return 0; }
    // Takes one queued number per call and moves it into the range: a queued 0 asked for 5 to 15
    // gives 5. An empty queue gives lo, so a generator built with no numbers repeats the lowest
    // value.
    int64_t range(int64_t lo, int64_t hi) override {
        int64_t v = next_.empty() ? lo : next_.front();
        if (!next_.empty()) next_.pop_front();
        // std::clamp is undefined when the upper bound lies below the lower one; std::max turns
        // such a range into lo alone.
        return std::clamp(v, lo, std::max(lo, hi));
    }

private:
    std::deque<int64_t> next_;
};

TEST(RankTable, EmptyCellsAndTheInfoList) {
    test::FixtureTables t;
    t.add("translation_zh_tw", {"name", "translation"}, {{"110a10001", "戰力排行"}});
    t.add("rank", {"id", "name", "is_realtime", "type", "is_show"},
          {{"10001", "110a10001", "1", "1", "1"}, {"10002", "", "", "", ""}, {"10003", "", "0", "6", "0"}});
    TableParser p = t.parser();
    TranslationTable tr(p);
    RankTable rank(p, tr);
    EXPECT_TRUE(rank.isShow(10002));  // empty counts as shown
    EXPECT_FALSE(rank.isShow(10003));
    EXPECT_FALSE(rank.isShow(10009));
    EXPECT_FALSE(rank.isRealtime(10002));
    EXPECT_EQ(rank.rankType(10002), 1);
    EXPECT_FALSE(rank.rankType(10009).has_value());
    EXPECT_EQ(rank.name(10009), nullptr);
    const auto& infos = rank.getInfos();
    // Compares addresses, not contents: both calls must return the same list object rather than a
    // new copy.
    EXPECT_EQ(&infos, &rank.getInfos());
    // The info list holds 10003 too, although isShow is false for it; hiding such a row is left to
    // the caller.
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[0].name, "戰力排行");
    EXPECT_TRUE(infos[0].isRealtime);
    // The index counts from 1, so 3 is the last of three entries and 4 is already past the end.
    EXPECT_EQ(rank.getInfoByIndex(3)->id, 10003);
    EXPECT_EQ(rank.getInfoByIndex(4), nullptr);
}

TEST(RankTable, ShippedListsMatchTheirRankTypePositions) {
    TableParser p = test::shippedTables();
    TranslationTable tr(p);
    RankTable rank(p, tr);
    // Position n must hold id 10000 + n, without gaps or reordering, so that a position can be
    // turned into an id by adding 10000.
    for (size_t n = 1; n <= rank.getIds().size(); ++n) EXPECT_EQ(rank.getIds()[n - 1], int64_t(10000 + n));
    EXPECT_FALSE(rank.isShow(10005));
    EXPECT_FALSE(rank.isShow(10013));
    HeroGetWayTable ways(p, tr);
    EXPECT_EQ(ways.getTotalWay(), 9u);
    EXPECT_EQ(ways.getIcon(1), "windows/main_bottom/shop/arena_icon.png");
    EXPECT_FALSE(ways.getTranslation(9).empty());
    EXPECT_EQ(ways.getIcon(0), "");
}

struct RobotFixture : ::testing::Test {
    test::FixtureTables t;
    RobotFixture() {
        t.add("translation_zh_tw", {"name", "translation"}, {});
        t.add("person_display_words",
              {"id", "type", "person_display_desc", "range", "is_random", "range_random_nums"},
              {{"1001", "1", "", "", "1", "5|15"},
               {"1002", "4", "", "", "1", "1|3"},
               {"1003", "3", "", "", "1", "25|35"},
               {"1004", "1", "", "", "0", "0"}});
    }
};

TEST_F(RobotFixture, FourDrawnLinesGiveEveryRobotLineOnce) {
    TableParser p = t.parser();
    TranslationTable tr(p);
    PersonDisplayWordsTable words(p, tr);
    // Four lines are asked for but only three rows are random: all three, each inside its range.
    ScriptedRandom draw({4, 0, 0, 0, 0, 15, 3, 25});
    auto list = words.getRobotRandomList(draw);
    ASSERT_EQ(list.size(), 3u);
    // Row 1004 has is_random "0" and must stay out. The bounds below treat an id other than 1001
    // and 1002 as 1003, so they have no range for it.
    EXPECT_EQ(list.count(1004), 0u);
    for (auto [id, value] : list) {
        EXPECT_GE(value, id == 1001 ? 5 : id == 1002 ? 1 : 25);
        EXPECT_LE(value, id == 1001 ? 15 : id == 1002 ? 3 : 35);
    }
}

TEST_F(RobotFixture, DrawsNeverRepeatWhateverTheGenerator) {
    // A generator stuck on one value gave up after 100 draws before; picks must stay distinct.
    ScriptedRandom stuck({});
    EXPECT_EQ(PersonDisplayWordsTable::getRandomIds(3, 3, stuck), (std::set<int64_t>{1, 2, 3}));
    // Asks for four ids where 1 to 2 holds two. Four distinct ids still come back, so the count
    // wins over the upper bound, and the call must end.
    EXPECT_EQ(PersonDisplayWordsTable::getRandomIds(4, 2, stuck).size(), 4u);
    battle::Random seeded(7);
    for (int n = 0; n < 50; ++n) {
        auto ids = PersonDisplayWordsTable::getRandomIds(3, 5, seeded);
        EXPECT_EQ(ids.size(), 3u);
        // With enough ids to choose from, here three out of five, the picks stay inside 1 to 5.
        for (auto id : ids) EXPECT_TRUE(id >= 1 && id <= 5);
    }
    TableParser p = t.parser();
    TranslationTable tr(p);
    PersonDisplayWordsTable words(p, tr);
    for (int n = 0; n < 50; ++n) {
        auto list = words.getRobotRandomList(seeded);
        // Three rows are random, so a list holds one to three lines whatever number was drawn.
        EXPECT_GE(list.size(), 1u);
        EXPECT_LE(list.size(), 3u);
        // The count check comes first because operator[] would insert a 0 for a missing id, and
        // that 0 would fail the range.
        if (list.count(1003)) {
            EXPECT_TRUE(list[1003] >= 25 && list[1003] <= 35);
        }
    }
}

TEST(TreasureTables, ChestsLevelsAndDefaults) {
    test::FixtureTables t;
    t.add("translation_zh_tw", {"name", "translation"}, {{"129a1", "每名英雄減少消耗%d冰塊"}});
    t.add("treasure_type", {"id", "name", "note", "product_type", "chest", "chest_num", "req_type", "req"},
          {{"1", "", "", "1", "0|5", "1|1", "", "14"}, {"2", "", "", "2", "60001001", "10", "2", "100005"}});
    t.add("treasure_skill", {"id", "desc", "num"}, {{"1", "129a1", "1"}});
    t.add("treasure_location",
          {"id", "name", "treasure_type", "icon", "offset", "scale", "base_time", "base_ice", "chest_rate",
           "enemy_rate", "max_member"},
          {{"3", "", "1|2", "shop", "5", "", "36000", "10", "20", "20", "10"},
           {"1", "", "", "", "", "", "", "", "", "", ""}});
    TableParser p = t.parser();
    TranslationTable tr(p);
    TreasureTypeTable types(p, tr);
    TreasureSkillTable skills(p, tr);
    TreasureLocationTable places(p, tr);
    EXPECT_TRUE(types.chest(1).empty());  // starts with 0
    EXPECT_EQ(types.chest(2), (std::vector<double>{60001001}));
    EXPECT_TRUE(types.chest(9).empty());
    EXPECT_EQ(types.reqType(1), 1);  // empty
    EXPECT_EQ(types.reqType(2), 2);
    // The text comes back with its %d still in place; putting the number in is up to the caller.
    EXPECT_EQ(skills.desc(1), "每名英雄減少消耗%d冰塊");
    EXPECT_EQ(skills.num(9), 0);
    // Row order, not sorted order: 3 stands before 1 in the fixture.
    EXPECT_EQ(places.getAll(), (std::vector<int64_t>{3, 1}));
    EXPECT_EQ(places.scale(3), 1);  // empty cell
    EXPECT_EQ(places.baseIce(3), 10);
    EXPECT_EQ(places.treasureType(3), (std::vector<double>{1, 2}));
    EXPECT_EQ(places.maxMember(9), 0);
}

}  // namespace
}  // namespace ozu
