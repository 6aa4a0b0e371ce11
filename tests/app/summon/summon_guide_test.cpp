// The forced guide's summon steps on the summon screen: the hands, when the step moves, and what a
// refused guide pull leaves.
#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/guide/windows/guide_window.h"
#include "app/summon/windows/summon_award_window.h"
#include "app/summon/windows/summon_window.h"
#include "summon_fixture.h"

namespace ozu::test {
namespace {

class SummonGuideTest : public SummonTest {
protected:
    StoryData& story() { return self().storyData(); }
    void guideAt(GuideVersionB step) {
        store("guide_id", wire(step));
        story().onDataFromBackend({{"guide_id", wire(step)}});
        story().setGuideID_(wire(step));
        ASSERT_EQ(story().getGuideID(), wire(step));
    }
    long long guide() { return story().getGuideID(); }
    engine::Vec2 centreOf(const std::string& path) {
        engine::NodePtr n = client->findNode(path);
        if (!n) return {-2, -2};
        return n->getParent()->convertToWorldSpace(n->getPosition());
    }
    // The guide's hole lets a touch through at the node's centre and holds one far off.
    testing::AssertionResult handOn(const std::string& path) {
        auto overlay = std::dynamic_pointer_cast<GuideWindow>(windows().getWindow("guide"));
        if (!overlay) return testing::AssertionFailure() << "no guide overlay";
        const engine::Vec2 c = centreOf(path);
        if (!overlay->isTouchInContent(overlay->convertToNodeSpace(c)))
            return testing::AssertionFailure()
                   << "the hole is not over " << path << " at " << c.x << "," << c.y;
        if (overlay->isTouchInContent(overlay->convertToNodeSpace({c.x + 200, c.y + 200})))
            return testing::AssertionFailure() << "the hole reaches far past " << path;
        return testing::AssertionSuccess();
    }
};

TEST_F(SummonGuideTest, TheTutorialPullsMoveTheGuideOnlyWithTheirAnswers) {
    guideAt(GuideVersionB::SUMMON_FIND);
    setBoth("vip", 8);
    ASSERT_TRUE(openSummon());
    auto summon = std::dynamic_pointer_cast<SummonWindow>(windows().getWindow("summon"));
    EXPECT_EQ(summon->cards().size(), 2u);
    EXPECT_EQ(guide(), wire(GuideVersionB::NORMAL_SUMMON_1));
    // The hands stand where the two-card layout puts the buttons.
    EXPECT_NEAR(centreOf("summon/card_1/check").x, 365, 1);
    EXPECT_NEAR(centreOf("summon/card_1/check").y, 140, 1);
    EXPECT_TRUE(handOn("summon/card_1/check"));
    ASSERT_TRUE(flip(1));
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(guide(), wire(GuideVersionB::NORMAL_SUMMON_2));
    EXPECT_TRUE(handOn("summon/card_1/one"));
    EXPECT_NEAR(centreOf("summon/card_1/one").y, 360, 1);

    // The store already spent today's free mana pulls a minute ago: the pull is refused.
    store("_mana_free_day", dev::DevRules::dayOf(host.clock().now()));
    store("_mana_free_used", 1);
    store("_mana_free_time", host.clock().now() - 60);
    const int sent = pulls();
    ASSERT_TRUE(tapPull(1, false));
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(pulls(), sent + 1);
    EXPECT_EQ(guide(), wire(GuideVersionB::NORMAL_SUMMON_2)) << "a refused pull leaves the step";
    EXPECT_FALSE(windows().isWindowOpen("summon_award"));
    EXPECT_TRUE(handOn("summon/card_1/one")) << "the hand comes back to the same button";

    // Once due, the same button's pull goes through and the step moves on.
    store("_mana_free_time", 0);
    store("_mana_free_used", 0);
    ASSERT_TRUE(tapPull(1, false));
    ASSERT_TRUE(until([&] { return windows().isWindowOpen("summon_award"); }));
    EXPECT_EQ(guide(), wire(GuideVersionB::NORMAL_SUMMON_END));
}

TEST_F(SummonGuideTest, AtVipNineTheGuideMeetsThreeCardsAndItsHandsFollowTheButtons) {
    guideAt(GuideVersionB::SUMMON_FIND);
    setBoth("vip", 9);
    ASSERT_TRUE(openSummon());
    auto summon = std::dynamic_pointer_cast<SummonWindow>(windows().getWindow("summon"));
    EXPECT_EQ(summon->cards().size(), 3u);
    EXPECT_TRUE(handOn("summon/card_1/check"));
    ASSERT_TRUE(flip(1));
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(guide(), wire(GuideVersionB::NORMAL_SUMMON_2));
    EXPECT_TRUE(handOn("summon/card_1/one"));
}

TEST_F(SummonGuideTest, AResultWithoutANewHeroStillPointsAtConfirmAndClosingMovesOn) {
    guideAt(GuideVersionB::NORMAL_SUMMON_2);
    ASSERT_TRUE(openSummon());
    // The guide's free mana pull has been answered.
    guideAt(GuideVersionB::NORMAL_SUMMON_END);
    // A guide pull that brought an item: no reveal, yet the hand must reach the confirm button.
    windows().openWindow(
        "summon_award",
        {{"reward", {{{"table_id", 50001002}, {"item_num", 1}}}}, {"summon_type", 1}, {"summon_index", 1}});
    ASSERT_TRUE(until([&] { return windows().isWindowOpen("guide"); }));
    EXPECT_TRUE(handOn("summon_award/confirm"));
    ASSERT_TRUE(client->tap("summon_award/confirm"));
    ASSERT_TRUE(until([&] { return !windows().isWindowOpen("summon_award"); }));
    ASSERT_TRUE(client->frames(5));
    // Closing at NORMAL_SUMMON_END moves to the crystal card.
    EXPECT_EQ(guide(), wire(GuideVersionB::HIGH_SUMMON_1));
    EXPECT_TRUE(handOn("summon/card_2/check"));
    ASSERT_TRUE(flip(2));
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(guide(), wire(GuideVersionB::HIGH_SUMMON_2));
    EXPECT_TRUE(handOn("summon/card_2/one"));
    ASSERT_TRUE(tapPull(2, false));
    ASSERT_TRUE(until([&] { return windows().isWindowOpen("summon_award"); }));
    EXPECT_EQ(guide(), wire(GuideVersionB::HIGH_SUMMON_3));
    windows().closeWindow("summon_hero");
    ASSERT_TRUE(until([&] {
        return std::dynamic_pointer_cast<SummonAwardWindow>(windows().getWindow("summon_award"))
                   ->require("confirm")
                   ->isVisible() &&
               windows().isWindowOpen("guide");
    }));
    ASSERT_TRUE(client->tap("summon_award/confirm"));
    ASSERT_TRUE(until([&] { return !windows().isWindowOpen("summon"); }));
    EXPECT_EQ(guide(), wire(GuideVersionB::HIGH_SUMMON_END)) << "the screen closes at the end of the steps";
}

}  // namespace
}  // namespace ozu::test
