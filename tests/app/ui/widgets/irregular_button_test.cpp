#include "app/ui/widgets/irregular_button.h"

#include <gtest/gtest.h>

#include "engine/native/image_data.h"
#include "framework/framework_fixture.h"

namespace ozu {
namespace {

// The sample building: 120 x 100, a roof triangle over a wall, transparent beside the roof, and a
// 6-pixel shadow of alpha 1 along the bottom.
constexpr const char* BUILDING = "images/map_1-normal.png";

class IrregularButtons : public test::SceneTest {
protected:
    // The button centred at (300, 200): its picture covers 240..360 x 150..250.
    IrregularButtonPtr place(const std::string& image = BUILDING) {
        auto b = IrregularButton::create(image);
        b->setPosition(300, 200);
        b->setTouchSwallowEnabled(true);
        b->onButtonPressed([this](const engine::PushButtonEvent&) { ++pressed_; });
        b->onButtonRelease(
            [this](const engine::PushButtonEvent& e) { released_.push_back(e.touchInTarget); });
        b->onButtonClicked([this](const engine::PushButtonEvent&) { ++clicked_; });
        scene_->addChild(b, 1);
        return b;
    }
    void addBehind() {
        auto behind = engine::Node::create();
        behind->setContentSize({1280, 720});
        scene_->addChild(behind, 0);
        auto l = std::make_shared<engine::TouchListener>();
        l->onBegan = [this](const engine::Touch&) {
            ++behind_;
            return true;
        };
        touches().addListener(behind, l);
    }
    void tap(engine::Vec2 p) {
        touches().touchBegan(1, p);
        touches().touchEnded(1, p);
    }

    int pressed_ = 0;
    int clicked_ = 0;
    int behind_ = 0;
    std::vector<bool> released_;
};

TEST_F(IrregularButtons, TransparentPixelsPassTheTouchToTheNodeBelow) {
    addBehind();
    auto b = place();
    EXPECT_FALSE(b->isloadNormalTransparentInfo());  // nothing decoded before the first touch
    tap({245, 245});                                 // top-left corner, beside the roof
    EXPECT_EQ(behind_, 1);
    EXPECT_EQ(pressed_, 0);
    EXPECT_TRUE(b->isloadNormalTransparentInfo());
    tap({300, 190});  // the wall
    EXPECT_EQ(clicked_, 1);
    tap({300, 152});  // the shadow: alpha 1 still counts
    EXPECT_EQ(clicked_, 2);
    EXPECT_EQ(behind_, 1);
}

TEST_F(IrregularButtons, TableRowsCountFromTheBottom) {
    auto b = place();
    engine::ImageData image(BUILDING);
    ASSERT_EQ(image.getWidth(), 120);
    // The bottom-left corner reads row 1, column 1: the bottom pixel row of the picture.
    EXPECT_EQ(b->getIsTransparentAtPoint(0, 0), image.getAlpha(1, 99) == 0);
    EXPECT_FALSE(b->getIsTransparentAtPoint(0, 0));
    EXPECT_TRUE(b->getIsTransparentAtPoint(2, 98));
    // Off the picture reads the nearest edge pixel.
    EXPECT_EQ(b->getIsTransparentAtPoint(-50, 98), b->getIsTransparentAtPoint(1, 98));
    EXPECT_EQ(b->getIsTransparentAtPoint(60, 500), b->getIsTransparentAtPoint(60, 100));
}

TEST_F(IrregularButtons, ADragOntoATransparentPixelReleasesWithoutAClick) {
    place();
    touches().touchBegan(1, {300, 190});
    touches().touchMoved(1, {245, 245});
    touches().touchEnded(1, {245, 245});
    EXPECT_EQ(pressed_, 1);
    EXPECT_EQ(released_, std::vector<bool>{false});
    EXPECT_EQ(clicked_, 0);
}

TEST_F(IrregularButtons, ThePressedPictureDoesNotChangeTheShape) {
    auto b = IrregularButton::create({BUILDING, "images/common/exp_bar_bg.png", BUILDING});
    b->setPosition(300, 200);
    scene_->addChild(b);
    touches().touchBegan(1, {300, 190});
    ASSERT_TRUE(b->isPressed());
    EXPECT_TRUE(b->getIsTransparentAtPoint(2, 98));
    touches().touchEnded(1, {300, 190});
}

TEST_F(IrregularButtons, AStretchedButtonMapsItsPointsOntoThePicture) {
    auto b = place();
    b->getImageSprite()->setStretchToContentSize(true);
    b->getImageSprite()->setContentSize({240, 200});
    // Node point (4, 196) is picture pixel (2, 98): beside the roof.
    EXPECT_TRUE(b->getIsTransparentAtPoint(4, 196));
    EXPECT_FALSE(b->getIsTransparentAtPoint(120, 100));
}

TEST_F(IrregularButtons, APictureThatCannotBeDecodedKeepsTheBoxTest) {
    addBehind();
    // An atlas frame has no file to decode.
    auto b = place("#no_such_frame.png");
    b->getImageSprite()->setContentSize({100, 100});
    b->setContentSize({100, 100});
    b->getImageSprite()->setPosition(50, 50);
    tap({300, 200});
    EXPECT_EQ(clicked_, 1);
    EXPECT_EQ(behind_, 0);
    EXPECT_FALSE(b->getIsTransparentAtPoint(10, 10));
}

}  // namespace
}  // namespace ozu
