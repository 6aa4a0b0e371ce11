// The arena's rules page: the band the rank falls in, the reward rows, and a rank past every band.
#include <gtest/gtest.h>

#include "app/arena/windows/exer_rule_window.h"
#include "app/core/text_format.h"
#include "app/tables/arena_reward_table.h"
#include "app/tables/translation_table.h"
#include "arena_fixture.h"

namespace ozu::test {
namespace {

// Serves both as the lookup handed to the window's text functions and as the source of the
// expected texts, so the tests hold whatever the wording is.
std::string translated(std::string_view key) {
    return shippedAppTables().translation->translation(key);
}

TEST(ArenaRules, TheRankTextNamesTheBandsRanksOrTheRankAloneForABandOfOne) {
    const ArenaRewardTable& table = *shippedAppTables().arenaReward;
    const std::string band = translated("TX_RULE_RANK_TEXT"), single = translated("TX_RULE_RANK_TEXT2");
    // Ranks 1 and 5 are bands of their own. 25 lies inside 21 to 30, and 15000 is the last rank of
    // 10001 to 15000, so the upper end belongs to the band.
    struct Case {
        long long rank;
        std::string text;
    } cases[] = {
        {1, formatText(single, 1, 1)},
        {5, formatText(single, 5, 5)},
        {25, formatText(band, 25, 21, 30)},
        {15000, formatText(band, 15000, 10001, 15000)},
        {19527, formatText(band, 19527, 15001, 100000)},
        // Past every band: the last band's text.
        {100001, formatText(band, 100001, 15001, 100000)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExerRuleWindow::rankText(table, c.rank, translated), c.text) << c.rank;
    const std::string one = translated("TX_ARENA_RULE_ITEM_TITLE_1"),
                      two = translated("TX_ARENA_RULE_ITEM_TITLE_2");
    // The first six rows cover one rank each, equal to the row's number, and get the short
    // heading. Row 11 covers 11 to 20 and gets the one with both ends.
    for (long long row = 1; row <= 6; ++row)
        EXPECT_EQ(ExerRuleWindow::rowHeading(table, row, translated), formatText(one, row)) << row;
    EXPECT_EQ(ExerRuleWindow::rowHeading(table, 11, translated), formatText(two, 11, 20));
}

using ArenaRulesWindowTest = ArenaFixture;

TEST_F(ArenaRulesWindowTest, TheOwnRewardShowsWhatTheBandPaysAndARankPastEveryBandNone) {
    // A null row stands for a rank with no reward section. Rank 12000 still has its section, but
    // with both slots and the coins hidden.
    struct Case {
        long long rank;
        const char* row;
        int items;
        bool coin;
    } cases[] = {
        {5, "reward_row_5", 2, true},        // two items
        {250, "reward_row_18", 1, true},     // one item
        {12000, "reward_row_29", 0, false},  // items "0", no coins
        {100001, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        windows().closeWindow("exer_rule_desc", {}, {.skipAnimation = true});
        // The best rank is 7 in each case, so a label that followed the current rank would fail.
        windows().openWindow("exer_rule_desc", {{"rank", c.rank}, {"bestRank", 7}});
        ASSERT_TRUE(driver->waitForWindow("exer_rule_desc", 60));
        WindowPtr w = windows().getWindow("exer_rule_desc");
        engine::NodePtr content = engine::findNodeByName(w, "rule_content");
        ASSERT_TRUE(content);
        // The sections top to bottom: the rank, the own reward (when there is one), the best rank, the
        // details.
        const auto& sections = content->getChildren();
        // Without an own reward the section is absent rather than hidden, so best_section moves up
        // from index 2 to 1.
        ASSERT_EQ(sections.size(), c.row ? 4u : 3u);
        EXPECT_EQ(sections[0]->getName(), "rank_section");
        EXPECT_EQ(sections[c.row ? 2 : 1]->getName(), "best_section");
        EXPECT_EQ(text(*w, "best_rank_label"), "7");
        // From here on sections[1] is read as the own reward, which it is only when there is one.
        if (!c.row) continue;
        const engine::NodePtr& own = sections[1];
        EXPECT_EQ(own->getName(), c.row);
        int slots = 0;
        // Counts the visible slots. Both nodes must exist even when hidden, since they are
        // dereferenced unchecked.
        for (const char* item : {"item_1", "item_2"}) slots += engine::findNodeByName(own, item)->isVisible();
        EXPECT_EQ(slots, c.items);
        EXPECT_EQ(engine::findNodeByName(own, "coin_icon")->isVisible(), c.coin);
        EXPECT_EQ(engine::findNodeByName(own, "coin_num")->isVisible(), c.coin);
    }
    // The details list the first six rows under their headings.
    engine::NodePtr details = engine::findNodeByName(windows().getWindow("exer_rule_desc"), "details");
    // The window of the last case, rank 100001, is still open, so the details are shown to need no
    // own reward. The search starts at details because an own reward section has the same kind of
    // name, such as reward_row_5.
    ASSERT_TRUE(details);
    for (int row = 1; row <= 6; ++row)
        EXPECT_TRUE(engine::findNodeByName(details, "reward_row_" + std::to_string(row))) << row;
    EXPECT_FALSE(engine::findNodeByName(details, "reward_row_7"));
}

}  // namespace
}  // namespace ozu::test
