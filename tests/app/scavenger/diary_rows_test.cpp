// The diary's rows from the log answer.
#include <gtest/gtest.h>

#include "app/scavenger/models/diary_rows.h"

namespace ozu::test {
namespace {

using K = DiaryRowKind;

// Every entry is for location 2 at time 50, so cases differ only in the award block and the battle
// flags. The defaults describe a trip without a battle; is_win is then 1 as well, so a caller that
// wants a lost battle must pass both flags, as in entry(award, 1, 0).
nlohmann::json entry(nlohmann::json award, long long withBattle = 0, long long isWin = 1) {
    return {{"team_id", 2},
            {"treasure_type", 2001},
            {"award", std::move(award)},
            {"with_battle", withBattle},
            {"is_win", isWin},
            {"time", 50},
            {"partners_info", nlohmann::json::array()}};
}
// Award type 2 names its item directly: 3 of 50001001. The default time of 10 lies before the
// chest and battle times used beside it, so the NORMAL row leads.
nlohmann::json drink(long long time = 10) {
    return {{"award_type", 2}, {"item_id", 50001001}, {"item_num", 3}, {"award_time", time}};
}

std::vector<K> kinds(const std::vector<DiaryRow>& rows) {
    std::vector<K> out;
    for (const DiaryRow& r : rows) out.push_back(r.kind);
    return out;
}

// Only the order of the last two rows depends on the times. A chest at 200 comes before a battle
// at 100, so the later event is shown first; on a tie the battle goes first.
TEST(DiaryRows, TheChestAndTheWonBattleAreOrderedByTimeAndBothJoinTheFinishRow) {
    const nlohmann::json win100 = {{"item_id", 70001015}, {"item_num", 1}, {"award_time", 100}};
    struct Case {
        const char* what;
        long long chestTime;
        std::vector<K> order;
    } cases[] = {
        {"chest later", 200, {K::TITLE, K::NORMAL, K::CHEST, K::BATTLE_WIN}},
        {"equal times", 100, {K::TITLE, K::NORMAL, K::BATTLE_WIN, K::CHEST}},
        {"chest earlier", 50, {K::TITLE, K::NORMAL, K::BATTLE_WIN, K::CHEST}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json award = {
            {"normal_award", drink()},
            {"battle_award", win100},
            {"chest_award", {{"item_id", 60001001}, {"item_num", 10}, {"award_time", c.chestTime}}}};
        std::vector<DiaryRow> rows = diaryRows(nlohmann::json::array({entry(award, 1)}));
        EXPECT_EQ(kinds(rows), c.order);
        // Stops the test here if the finish row is missing, because rows[1] is read next.
        ASSERT_GE(rows.size(), 2u);
        // Inside the finish row the order is fixed as normal, battle, chest, whatever the times
        // are: the chest stays last even at 50.
        EXPECT_EQ(rows[1].awards, (std::vector<DiaryAward>{{50001001, 3}, {70001015, 1}, {60001001, 10}}));
    }
}

TEST(DiaryRows, ProductsCrystalsLostBattlesAndBadEntries) {
    // Award type 3 carries a list of items in place of a single item_id.
    const nlohmann::json stones = {{"award_type", 3},
                                   {"award_time", 10},
                                   {"items",
                                    {{{"item_id", 40001001}, {"item_num", 1}},
                                     {{"item_id", 40001002}, {"item_num", 2}},
                                     {{"item_id", 40001005}, {"item_num", 3}}}}};
    const nlohmann::json lost = {{"item_id", 70001015}, {"item_num", 1}, {"award_time", 30}};
    nlohmann::json logs = nlohmann::json::array({
        entry({{"normal_award", stones}, {"externa_crystal_award", 5}}),
        entry({{"normal_award", {{"award_type", 1}, {"item_num", 3000}, {"award_time", 10}}}}),
        entry({{"chest_award", {{"item_id", 1}, {"item_num", 1}, {"award_time", 1}}}}),
        entry({{"normal_award", drink()}, {"battle_award", lost}}, 1, 0),
    });
    std::vector<DiaryRow> rows = diaryRows({{"logs", logs}, {"server_time", 99}});
    // The entry without a fixed yield is left out; the one after it still shows.
    ASSERT_EQ(kinds(rows), (std::vector<K>{K::TITLE, K::NORMAL, K::TITLE, K::NORMAL, K::TITLE, K::NORMAL}));
    // Crystals have no item id in the answer, so they appear under -1, after the three products.
    EXPECT_EQ(rows[1].awards,
              (std::vector<DiaryAward>{{40001001, 1}, {40001002, 2}, {40001005, 3}, {-1, 5}}));
    // Award type 1 is shown under the id -2 with its amount, 3000.
    EXPECT_EQ(rows[3].awards, (std::vector<DiaryAward>{{-2, 3000}}));
    // The battle was lost, so its 70001015 neither joins the finish row nor gets a row of its own.
    EXPECT_EQ(rows[5].awards, (std::vector<DiaryAward>{{50001001, 3}}));
    EXPECT_EQ(rows[0].location, 2);
    EXPECT_EQ(rows[0].treasureType, 2001);
    // The bare list form reads the same, and a finish without its time has no kind.
    nlohmann::json untimed = entry({{"normal_award", {{"award_type", 2}, {"item_id", 5}, {"item_num", 1}}},
                                    {"externa_crystal_award", 2}});
    std::vector<DiaryRow> bare = diaryRows(nlohmann::json::array({untimed}));
    ASSERT_EQ(bare.size(), 2u);
    EXPECT_EQ(bare[1].kind, K::NONE);
    // Without award_time the normal award itself is dropped from the row, and only the 2 crystals
    // remain.
    EXPECT_EQ(bare[1].awards, (std::vector<DiaryAward>{{-1, 2}}));
    // An object without logs and a null answer both give no rows instead of throwing.
    EXPECT_TRUE(diaryRows(nlohmann::json::object()).empty());
    EXPECT_TRUE(diaryRows(nullptr).empty());
}

}  // namespace
}  // namespace ozu::test
