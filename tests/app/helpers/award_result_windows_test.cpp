// The award pop-ups other screens open, each with what its opener hands over: what a recycle
// yielded, awards under the opener's title, the currencies exchanged materials became, and what a
// firework notice gave, shown as the common pop-up shows its awards.
#include <gtest/gtest.h>

#include "app/core/text_format.h"
#include "app/dialogs/award_result_windows.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "engine/layout/layout_loader.h"
#include "shared_fixture.h"

namespace ozu::test {
namespace {

// The three lists are read side by side by index. A kind without a count is dropped, but a kind
// without a multiplier is kept with 1, and so is one whose multiplier is 0. A count that is text
// gives nothing: "2x" is not read as 2.
TEST(RecycleYields, EachKindWithACountAboveZeroIsOneYieldWithItsMultiplier) {
    struct Case {
        const char* what;
        nlohmann::json params;
        nlohmann::json yields;
    } cases[] = {
        {"a multiplier for each",
         {{"resolve_types", {11, 12}}, {"resolve_nums", {4, 6}}, {"resolve_crits", {1, 2}}},
         {{{"kind", 11}, {"num", 4}, {"crit", 1}}, {{"kind", 12}, {"num", 6}, {"crit", 2}}}},
        {"a missing or spoilt multiplier counts once",
         {{"resolve_types", {11, 13}}, {"resolve_nums", {4, 2}}, {"resolve_crits", {0}}},
         {{{"kind", 11}, {"num", 4}, {"crit", 1}}, {{"kind", 13}, {"num", 2}, {"crit", 1}}}},
        {"counts that are none, negative or text give nothing",
         {{"resolve_types", {11, 12, 13}}, {"resolve_nums", {0, -3, "2x"}}},
         nlohmann::json::array()},
        {"kinds beyond the counts give nothing",
         {{"resolve_types", {11, 12}}, {"resolve_nums", {5}}},
         {{{"kind", 11}, {"num", 5}, {"crit", 1}}}},
        {"no lists", nlohmann::json::object(), nlohmann::json::array()},
    };
    for (const Case& c : cases) EXPECT_EQ(RecycleAwardWindow::yields(c.params), c.yields) << c.what;
}

TEST(ExchangedMaterials, OnlyTheCurrenciesThatRoseBecomeAwards) {
    // Crystal didn't rise, guild_coin fell and no_such_coin is no known currency, so two awards
    // are left. Each carries its amount twice, under its own key and as item_num, with a table_id
    // of -1. nlohmann::json sorts object keys, so the order written here doesn't matter.
    EXPECT_EQ(
        ExchangeMaterialWindow::currencyAwards(
            {{"mana", 300}, {"crystal", 0}, {"magic_dust", 12}, {"no_such_coin", 5}, {"guild_coin", -4}}),
        (nlohmann::json{{{"table_id", -1}, {"magic_dust", 12}, {"item_num", 12}},
                        {{"table_id", -1}, {"mana", 300}, {"item_num", 300}}}));
    const nlohmann::json list = {{{"table_id", 20001001}, {"item_num", 2}}};
    // A list is taken as finished awards and passed through unchanged, while a value that is
    // neither list nor object gives an empty list.
    EXPECT_EQ(ExchangeMaterialWindow::currencyAwards(list), list);
    EXPECT_EQ(ExchangeMaterialWindow::currencyAwards("300"), nlohmann::json::array());
}

class AwardResultWindowsTest : public SharedTest {
protected:
    // The window opened and its first page shown, its caption too.
    AwardWindow* open(const std::string& name, const nlohmann::json& params) {
        windows().openWindow(name, params);
        EXPECT_TRUE(client->waitForWindow(name, 60));
        // An open window has not yet shown its content; the frames give the first page and the
        // caption time to appear before anything is read.
        EXPECT_TRUE(client->frames(45));
        // The result is null if the window is missing or of another type, so callers assert it
        // first. The pointer is only borrowed and must not be used after the window has closed.
        return dynamic_cast<AwardWindow*>(windows().getWindow(name).get());
    }
    // A missing label comes back as a text with its name, so the comparison fails with a readable
    // message and no null pointer is followed.
    static std::string label(const engine::NodePtr& root, const char* name) {
        auto l = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name));
        return l ? l->getString() : std::string("(no label ") + name + ")";
    }
    std::string caption(const std::string& window) {
        return label(windows().getWindow(window), "mission_text");
    }
    // Taps until the window has closed.
    testing::AssertionResult closeByTaps(const std::string& window) {
        // The window is checked before each tap, so that no tap falls through to a window below
        // once this one has closed. The limit of four turns a window that never closes into a
        // failure and not an endless loop.
        for (int i = 0; i < 4 && windows().isWindowOpen(window); ++i) {
            if (auto r = client->tap(engine::Vec2{40, 40}); !r) return r;
            if (auto r = client->frames(30); !r) return r;
        }
        if (windows().isWindowOpen(window)) return testing::AssertionFailure() << window << " stays open";
        return testing::AssertionSuccess();
    }
};

TEST_F(AwardResultWindowsTest, ARecycleShowsEachYieldedKindWithItsPictureCountAndMultiplier) {
    AwardWindow* w =
        open("recycle_award",
             {{"resolve_types", {11, 12, 13}}, {"resolve_nums", {4, 6, 2}}, {"resolve_crits", {1, 2, 1}}});
    ASSERT_TRUE(w);
    ASSERT_EQ(w->pageItems().size(), 3u);
    // Kinds 11, 12 and 13 appear as dust, liquid and energy. Only a multiplier above 1 adds its
    // text to the name, here the 2 of the liquid.
    const std::string names[] = {
        tr("MAGIC_DUST"), tr("MAGIC_LIQUID") + " " + formatText(tr("RECYCLE_CRIT"), 2), tr("MAGIC_ENERGY")};
    // The count shown is the one handed over, not multiplied: the liquid reads 6 and not 12.
    const char* counts[] = {"4", "6", "2"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const engine::NodePtr& item = w->pageItems()[i];
        EXPECT_EQ(label(item, "name"), names[i]);
        EXPECT_EQ(label(item, "count"), counts[i]);
        EXPECT_TRUE(engine::findNodeByName(item, "icon"));
    }
    EXPECT_EQ(caption("recycle_award"), tr("TITLE_RECYCLE_AWARD"));
    ASSERT_TRUE(client->screenshot("recycle_award"));
    ASSERT_TRUE(closeByTaps("recycle_award"));
}

TEST_F(AwardResultWindowsTest, TheOtherPopUpsShowTheirAwardsUnderTheirTitles) {
    const ItemTable& items = *context().tables().item;
    // One table_id is a number and the other a text, and both have to find their item's name.
    const nlohmann::json twoItems = {{{"table_id", 20001001}, {"item_num", 2}},
                                     {{"table_id", "30001002"}, {"item_num", 5}}};
    // alert_award comes twice, since a name in its parameters replaces the default title.
    // halloween_award_items also comes twice, because it takes its list from either awards or
    // items.
    struct Case {
        const char* window;
        nlohmann::json params;
        std::string caption;
        std::vector<std::string> names;
    } cases[] = {
        {"alert_award",
         {{"awards", twoItems}, {"name", tr("SKYCITY_HARD_OPEN_TIP_1")}},
         tr("SKYCITY_HARD_OPEN_TIP_1"),
         {items.name(20001001), items.name(30001002)}},
        {"alert_award",
         {{"awards", twoItems}},
         tr("TITLE_ALERT_AWARD"),
         {items.name(20001001), items.name(30001002)}},
        {"exchange_material",
         {{"currency_change", {{"mana", 300}, {"crystal", 20}}}},
         tr("TITLE_EXCHANGE_MATERIAL"),
         {tr("CRYSTAL"), tr("MANA")}},
        {"halloween_award_items",
         {{"awards", twoItems}},
         tr("TITLE_HALLOWEEN_AWARD_ITEMS"),
         {items.name(20001001), items.name(30001002)}},
        {"halloween_award_items",
         {{"items", {twoItems[0]}}},
         tr("TITLE_HALLOWEEN_AWARD_ITEMS"),
         {items.name(20001001)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window + c.params.dump());
        AwardWindow* w = open(c.window, c.params);
        ASSERT_TRUE(w);
        std::vector<std::string> names;
        for (const engine::NodePtr& item : w->pageItems()) names.push_back(label(item, "name"));
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(caption(c.window), c.caption);
        ASSERT_TRUE(client->screenshot(c.window));
        // The same window name opens again in the next case, so this one has to be gone first, or
        // the old content might be read.
        ASSERT_TRUE(closeByTaps(c.window));
    }
}

// The common pop-up closes the sign-in window it was opened over; the others leave what they were
// opened over alone.
TEST_F(AwardResultWindowsTest, ClosingAnotherPopUpLeavesTheWindowBelowOpen) {
    for (const char* window :
         {"recycle_award", "alert_award", "exchange_material", "halloween_award_items"}) {
        SCOPED_TRACE(window);
        windows().openWindow("sign_in");
        ASSERT_TRUE(client->waitForWindow("sign_in", 60));
        // The empty parameters also show that each window opens with no awards at all.
        ASSERT_TRUE(open(window, nlohmann::json::object()));
        ASSERT_TRUE(closeByTaps(window));
        // This would fail if one of these windows closed what lies below it on its own closing, or
        // if closeByTaps tapped once too often.
        EXPECT_TRUE(windows().isWindowOpen("sign_in"));
        // The sign-in window is closed without its animation so that the next round starts with
        // none open.
        windows().closeWindow("sign_in", {}, {.skipAnimation = true});
        ASSERT_TRUE(client->frames(5));
    }
}

}  // namespace
}  // namespace ozu::test
