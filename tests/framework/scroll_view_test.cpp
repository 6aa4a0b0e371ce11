/*
 * Plays touch sequences against a vertical scroll view and checks where its content ends up and
 * which events it sends. A drag passes touches to the view, the view moves content_, and the
 * listener set in makeView records the event names in events_ in the order they arrive. Inertia
 * and the elastic return need time, so tests let seconds or frames pass before they read the final
 * position. Positions read right after a drag show the direct movement alone.
 */
#include "framework/ui_scroll_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework_fixture.h"

namespace ozu {
namespace {

// A 200 x 400 vertical view at (100, 100) over content of the given height, its top at the view's
// top: world x 100..300, y 100..500.
class ScrollViews : public test::SceneTest {
protected:
    // The content starts with its top at the view's top, at y = 400 - height. For 1200 that is
    // -800, and y = 0 puts its bottom edge on the view's bottom, so -800 to 0 is the range without
    // a gap.
    UIScrollViewPtr makeView(float contentHeight, engine::NodePtr parent = nullptr) {
        ScrollViewParams params;
        params.viewRect = engine::Rect{0, 0, 200, 400};
        params.direction = UIScrollView::DIRECTION_VERTICAL;
        view_ = UIScrollView::create(params);
        view_->setPosition(100, 100);
        content_ = engine::Node::create();
        content_->setContentSize({200, contentHeight});
        content_->setPosition(0, 400 - contentHeight);
        view_->addScrollNode(content_);
        view_->onScroll([this](const ScrollEvent& e) {
            events_.push_back(e.name);
            EXPECT_EQ(e.scrollView, view_.get());
        });
        (parent ? parent : scene_)->addChild(view_);
        return view_;
    }
    // 400 means the content's top edge is on the view's, whatever the content's height; less means
    // it has been pulled down and left a gap.
    float top() const { return content_->getPositionY() + content_->getContentSize().height; }

    UIScrollViewPtr view_;
    engine::NodePtr content_;
    std::vector<std::string> events_;
};

TEST_F(ScrollViews, AFourPointMoveIsAClick) {
    makeView(1200);
    // The last point is 8 from the one before it but only 4 from the start on each axis, and the
    // touch still ends as a click with the content unmoved.
    drag(1, {{200, 300}, {204, 296}, {196, 304}});
    EXPECT_EQ(events_, (std::vector<std::string>{"began", "clicked"}));
    EXPECT_FLOAT_EQ(content_->getPositionY(), -800);
}

TEST_F(ScrollViews, AFastReleaseCarriesOnTenTimesTheLastStep) {
    makeView(1200);
    drag(1, {{200, 300}, {200, 312}});
    EXPECT_EQ(events_, (std::vector<std::string>{"began", "moved", "ended"}));
    // The drag itself gives -800 + 12; the inertia then adds 10 x 12 and ends at -668.
    EXPECT_FLOAT_EQ(content_->getPositionY(), -788);
    seconds(0.3f);
    EXPECT_NEAR(content_->getPositionY(), -668, 0.01);
    seconds(0.5f);
    // Still inside its bounds: no spring back.
    EXPECT_EQ(events_.back(), "ended");
}

TEST_F(ScrollViews, ASlowReleaseStopsAndOnlyAnEdgeSpringsBack) {
    makeView(1200);
    // Two steps of 9 give -782 and no inertia, where a last step of 12 has it.
    drag(1, {{200, 300}, {200, 309}, {200, 318}});
    seconds(0.5f);
    EXPECT_FLOAT_EQ(content_->getPositionY(), -782);
    EXPECT_EQ(events_.back(), "ended");

    // Pulled down past its top edge: back to the top, then "scrollEnd".
    events_.clear();
    // Down by 19 from -782 is -801, one point past the edge, which is enough for a return.
    drag(2, {{200, 300}, {200, 290}, {200, 281}});
    EXPECT_LT(top(), 400);
    seconds(0.35f);
    EXPECT_NEAR(top(), 400, 0.01);
    EXPECT_EQ(events_, (std::vector<std::string>{"began", "moved", "moved", "ended", "scrollEnd"}));
}

TEST_F(ScrollViews, InertiaPastAnEdgeEndsInTheElasticReturn) {
    makeView(1200);
    view_->scrollTo(0, -60);  // 60 from the bottom edge
    drag(1, {{200, 300}, {200, 320}});
    seconds(0.3f);
    // The drag ends at -40 and the inertia adds 10 x 20. It may overshoot the edge at 0 by 160,
    // and the return starts only after that.
    EXPECT_NEAR(content_->getPositionY(), -40 + 200, 0.5);
    seconds(0.35f);
    EXPECT_NEAR(content_->getPositionY(), 0, 0.01);
    EXPECT_EQ(events_.back(), "scrollEnd");
}

TEST_F(ScrollViews, ACancelledDragSpringsBack) {
    makeView(1200);
    drag(1, {{200, 300}, {200, 250}, {200, 200}}, true);
    // The content follows the finger 100 points past its top edge, so 400 becomes 300; a cancelled
    // touch still has to start the return.
    EXPECT_NEAR(top(), 300, 0.01);
    seconds(0.35f);
    EXPECT_NEAR(top(), 400, 0.01);
    EXPECT_EQ(events_.back(), "scrollEnd");
    EXPECT_FALSE(view_->isDragging());
}

TEST_F(ScrollViews, ShortContentReturnsToTheTopUnderScaledAncestors) {
    auto holder = engine::Node::create();
    holder->setScale(0.5f);
    scene_->addChild(holder);
    makeView(150, holder);
    // World: the view is 100 x 200 at (50, 50).
    drag(1, {{100, 150}, {100, 120}, {100, 100}});
    seconds(0.4f);
    EXPECT_NEAR(top(), 400, 0.01);
}

TEST_F(ScrollViews, WithoutBounceADragStopsAtTheEdge) {
    auto holder = engine::Node::create();
    holder->setScale(2);
    scene_->addChild(holder);
    makeView(1200, holder)->setBounceable(false);
    // World: the view is 400 x 800 at (200, 200); the content's top is at its top.
    drag(1, {{300, 600}, {300, 500}, {300, 300}});
    EXPECT_FLOAT_EQ(top(), 400);
    // A step is applied as it comes, in world points; the edge limit is in the view's own.
    drag(2, {{300, 300}, {300, 800}});
    // From -800 the 500 points lead to -300, inside the range. The next 700 would lead to 400, so
    // the edge holds the content at 0.
    EXPECT_FLOAT_EQ(content_->getPositionY(), -300);
    drag(3, {{300, 300}, {300, 1000}});
    EXPECT_FLOAT_EQ(content_->getPositionY(), 0);
}

TEST_F(ScrollViews, LocksAndNoInertia) {
    makeView(1200);
    view_->setViewCanNotScroll(true);
    drag(1, {{200, 300}, {200, 200}});
    // A locked view doesn't even report "began".
    EXPECT_TRUE(events_.empty());
    EXPECT_FLOAT_EQ(content_->getPositionY(), -800);

    view_->setViewCanNotScroll(false);
    // This turns off the elastic return as well as the inertia: the content stays 50 points past
    // its edge.
    view_->disableScrollAuto(true);
    drag(2, {{200, 300}, {200, 250}});
    seconds(0.5f);
    EXPECT_FLOAT_EQ(top(), 350);
}

TEST_F(ScrollViews, TouchesOutsideTheViewOrTheContentAreRefused) {
    makeView(200);  // content covers the view's upper half only: world y 300..500
    drag(1, {{200, 90}, {200, 60}});
    // This point is inside the view but below the content. With setTouchType(false) the same drag
    // is accepted.
    drag(2, {{200, 200}, {200, 150}});
    EXPECT_TRUE(events_.empty());
    view_->setTouchType(false);
    drag(3, {{200, 200}, {200, 150}});
    EXPECT_EQ(events_.front(), "began");
}

TEST_F(ScrollViews, ATouchDownFreezesTheReturnButScrollToDoesNot) {
    makeView(1200);
    drag(1, {{200, 300}, {200, 250}, {200, 200}});
    frames(5);
    view_->scrollTo(0, -700);
    frames(1);
    // The running return sets the position again on the next frame, so the value given to scrollTo
    // doesn't last.
    EXPECT_NE(content_->getPositionY(), -700);  // the return still runs
    // The finger must land on both the view and the content to be taken. It stays down while the
    // position is compared, because the release is not part of this check.
    touches().touchBegan(2, {200, 300});
    const float frozen = content_->getPositionY();
    seconds(0.5f);
    EXPECT_FLOAT_EQ(content_->getPositionY(), frozen);
    touches().touchEnded(2, {200, 300});
}

}  // namespace
}  // namespace ozu
