// The pawn view's bars, floating numbers and their timings.
#include <gtest/gtest.h>

#include "app/battle/nodes/bar_motion.h"
#include "battle_fixture.h"
#include "engine/nodes/sprite.h"

namespace ozu::test {
namespace {

using PawnViewTest = BattleFixture;

TEST_F(PawnViewTest, ABarDropsMostOfTheWayThenBrakes) {
    auto admin = start(1);
    standingScene(*admin);
    auto bar = engine::ProgressTimer::create(engine::Sprite::create());
    admin->scene()->addChild(bar);
    bar->setPercentage(100);
    bool arrived = false;
    BarMotion::move(bar, 0.5f, true, [&arrived] { arrived = true; });
    // 0.3 s plus 0.01 s per point to 80 percent of the way, then 0.1 s.
    ASSERT_TRUE(driver->frames(24));
    EXPECT_NEAR(bar->getPercentage(), 60, 0.01);
    EXPECT_FALSE(arrived);
    ASSERT_TRUE(driver->frames(3));
    EXPECT_NEAR(bar->getPercentage(), 50, 0.01);
    // The callback comes after the motion itself, so one more frame is allowed for it.
    ASSERT_TRUE(driver->frames(1));
    EXPECT_TRUE(arrived);

    bool jumped = false;
    // Without animation the bar is set and the callback run before move returns, so no frame
    // passes before the checks.
    BarMotion::move(bar, 0.2f, false, [&jumped] { jumped = true; });
    EXPECT_FLOAT_EQ(bar->getPercentage(), 20);
    EXPECT_TRUE(jumped);
}

TEST_F(PawnViewTest, FloatingMotionsLastTheirTimes) {
    auto node = engine::Node::create();
    const std::pair<engine::FiniteActionPtr, float> motions[] = {{FloatMotion::pop(*node, 1), 0.6f},
                                                                 {FloatMotion::rise(*node, 1), 0.85f},
                                                                 {FloatMotion::drift(*node, 1), 0.8f}};
    for (const auto& [motion, seconds] : motions) EXPECT_NEAR(motion->getDuration(), seconds, 1e-5);
    // Called for its side effect: building the pop already scales the node, here to half of 1.2,
    // before any action runs.
    FloatMotion::pop(*node, 1.2f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.6f) << "a pop starts at half size";
}

TEST_F(PawnViewTest, HpNumbersBySignAndStyle) {
    struct Case {
        double change;
        int style;
        const char* text;
        const char* font;
    };
    // Zero counts as a gain and fractions are dropped from the text. Style 3 is orange for both
    // signs, while the other rows take green for gains and the harm font for a loss.
    const Case cases[] = {
        {0, 1, "+0", "battle_float_green"},    {-12.4, 1, "-12", "battle_float_harm"},
        {5, 2, "+5", "battle_float_green"},    {-30, 3, "-30", "battle_float_orange"},
        {30, 3, "+30", "battle_float_orange"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PawnView::hpText(c.change), c.text) << c.change;
        EXPECT_EQ(PawnView::hpFont(c.change, c.style), c.font) << c.change << " style " << c.style;
    }
    EXPECT_EQ(PawnView::mpText(20), "+20");
    EXPECT_EQ(PawnView::mpText(-20), "-20");
}

TEST_F(PawnViewTest, TheHeadBarsHideThreeSecondsAfterTheLastChange) {
    auto admin = start(1);
    BattleScene& scene = standingScene(*admin);
    scene.handleCommand();
    // Takes the first view without a check, so handleCommand has to run before it and at least one
    // pawn must have a view.
    PawnViewPtr view = scene.pawnViews().begin()->second;
    const auto& head = view->getHeadView();

    view->setHPProgress(0.8f, true, true);
    EXPECT_TRUE(head->isVisible());
    ASSERT_TRUE(driver->frames(60));
    view->setHPProgress(0.6f, true, true);
    EXPECT_FLOAT_EQ(view->hpBar()->getPercentage(), 60) << "a loss drops the HP bar at once";
    EXPECT_FLOAT_EQ(view->trailBar()->getPercentage(), 80) << "the trail follows";
    // Now 120 frames after the first change, past its 90, but only 60 after the second. The 31
    // below make 91 and hide the head.
    ASSERT_TRUE(driver->frames(60));
    EXPECT_TRUE(head->isVisible()) << "the second change started the wait again";
    ASSERT_TRUE(driver->frames(31));
    EXPECT_FALSE(head->isVisible());

    // A shield keeps the head shown; when it runs out the head goes 3 s later.
    view->setShiledProgress(0.5f, false);
    view->setHPProgress(0.5f, true, true);
    // 100 frames exceed the usual 90, so only the shield can be keeping the head up. Once it is 0
    // a new wait runs, still on at 85 frames and over by 95.
    ASSERT_TRUE(driver->frames(100));
    EXPECT_TRUE(head->isVisible());
    view->setShiledProgress(0, false);
    EXPECT_FALSE(view->shieldBar()->isVisible());
    ASSERT_TRUE(driver->frames(85));
    EXPECT_TRUE(head->isVisible());
    ASSERT_TRUE(driver->frames(10));
    EXPECT_FALSE(head->isVisible());

    // At 0 the head goes as soon as the trail bar arrives.
    view->setHPProgress(0, true, true);
    // 40 frames are well short of the 90 of the usual wait, so that wait cannot be what hides the
    // head.
    ASSERT_TRUE(driver->frames(40));
    EXPECT_FALSE(head->isVisible());
}

}  // namespace
}  // namespace ozu::test
