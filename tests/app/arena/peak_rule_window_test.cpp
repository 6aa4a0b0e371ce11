// The peak arena's rules page: the detail block at the bottom holding the wrapped rules under
// their title, the other blocks standing on it, and the page scrolling over the detail block.
#include <gtest/gtest.h>

#include "app/arena/windows/peak_arena_rule_window.h"
#include "arena_fixture.h"

namespace ozu::test {
namespace {

using PeakRulesWindowTest = ArenaFixture;

struct Page {
    float bodyHeight = 0, detailHeight = 0, contentHeight = 0, top = 0;
};

TEST_F(PeakRulesWindowTest, TheBlocksStandOnTheWrappedDetailBlockWhoseHeightThePageScrollsOver) {
    std::vector<Page> pages;
    for (long long rank : {0LL, 37LL}) {
        SCOPED_TRACE(rank);
        windows().closeWindow("peak_arena_rule", {}, {.skipAnimation = true});
        windows().openWindow("peak_arena_rule", {{"rank", rank}});
        ASSERT_TRUE(driver->waitForWindow("peak_arena_rule", 60));
        auto* w = dynamic_cast<PeakArenaRuleWindow*>(windows().getWindow("peak_arena_rule").get());
        ASSERT_NE(w, nullptr);
        engine::NodePtr content = w->scroll()->getScrollNode();
        ASSERT_TRUE(content);
        engine::NodePtr detail = engine::findNodeByName(content, "detail_block");
        auto body = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(content, "rule_body"));
        engine::NodePtr title = engine::findNodeByName(content, "rule_title");
        ASSERT_TRUE(detail && body && title);

        // The long rules wrap at 730 and the detail block grows with them, the title on top.
        const float bodyHeight = body->getContentSize().height;
        EXPECT_LE(body->getContentSize().width, PeakArenaRuleWindow::TEXT_WIDTH);
        EXPECT_GT(bodyHeight, 4 * PeakArenaRuleWindow::TEXT_SIZE);
        EXPECT_EQ(body->getPosition(), (engine::Vec2{26, 0}));
        EXPECT_EQ(title->getParent(), detail.get());
        EXPECT_EQ(title->getPosition(), (engine::Vec2{26, bodyHeight + 20}));
        EXPECT_EQ(text(*w, "rule_title"), tr("PEAK_ARENA_RULE_TEXT_3"));
        EXPECT_EQ(text(*w, "rank_caption"), tr("HISTORY_RULE_TEXT") + tr("COLON"));

        const float detailHeight = detail->getContentSize().height;
        EXPECT_EQ(detailHeight, bodyHeight + 20);
        EXPECT_EQ(detail->getPosition(), (engine::Vec2{0, 0}));
        for (const char* name : {"rank_block", "award_block", "high_rank_block"}) {
            engine::NodePtr block = engine::findNodeByName(content, name);
            ASSERT_TRUE(block) << name;
            EXPECT_EQ(block->getParent(), content.get()) << name;
            EXPECT_EQ(block->getPosition().y, detailHeight) << name;
        }
        EXPECT_FALSE(engine::findNodeByName(content, "high_rank_block")->isVisible());
        // The scroll node is the detail block's height; the page's top starts 20 below the view's.
        EXPECT_EQ(content->getContentSize().height, detailHeight);
        const float top = content->getBoundingBoxWithChildren().getMaxY();
        EXPECT_FLOAT_EQ(top, w->scroll()->getViewRect().getMaxY() - 20);
        ASSERT_TRUE(driver->screenshot("peak_arena_rule_" + std::to_string(rank)));
        pages.push_back({bodyHeight, detailHeight, content->getContentSize().height, top});
    }
    // Any rank shows the same page.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].detailHeight, pages[1].detailHeight);
    EXPECT_EQ(pages[0].top, pages[1].top);
}

}  // namespace
}  // namespace ozu::test
