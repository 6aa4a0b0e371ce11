/*
 * Drives several small widgets inside a running test scene: two kinds of bar, a layer switcher,
 * buttons that react to a held finger, and two menus. SmallWidgets supplies an asset loader over
 * tables without rows; LongTouches and Menus extend it with a member that their callbacks append
 * to, so a test compares one list with the expected order of events. Time is advanced with
 * seconds(), and fingers are played through touches() or drag(), so nothing waits on a real clock.
 * Entries of the menus and of the layer switcher are counted from 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/script_error.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/bars.h"
#include "app/ui/widgets/layer_multiplex.h"
#include "app/ui/widgets/tips_menu.h"
#include "engine/nodes/nine_slice_sprite.h"
#include "framework/framework_fixture.h"
#include "framework/long_touchable_button.h"
#include "framework/touch_menu.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

class SmallWidgets : public test::SceneTest {
protected:
    void SetUp() override {
        // The scene comes first, then the tables with their column names but no rows, and last the
        // loader built on their parser.
        SceneTest::SetUp();
        tables_.add("atlas", {"plist", "texture"}, {});
        tables_.add("bmfont", {"name", "font_file", "image"}, {});
        assets_ = std::make_unique<AssetLoader>(tables_.parser());
    }
    void TearDown() override {
        // The loader is dropped before the scene is torn down and while the tables it was built on
        // are still alive.
        assets_.reset();
        SceneTest::TearDown();
    }
    // Must stay declared above assets_: members are destroyed in reverse order, so the parser
    // outlives the loader.
    test::FixtureTables tables_;
    std::unique_ptr<AssetLoader> assets_;
};

// The bar is 204 wide with a margin of 2 on both sides, which leaves 200 for the fill: 50 percent
// gives 100. Zero and negative values stop at a width of 1, and 150 percent stops at 200.
TEST_F(SmallWidgets, ExpBarIsNeverEmptyAndNeverOverfull) {
    auto fill = engine::Sprite::create("images/common/exp_bar_fill.png");
    auto cap = engine::Sprite::create("images/common/exp_bar_end.png");  // 6 wide
    auto bar =
        ExpBar::create({engine::Sprite::create("images/common/exp_bar_bg.png"), fill, cap, {204, 20}, 2});
    struct Case {
        float percent, fill;
    };
    for (const Case& c : {Case{0, 1}, Case{-20, 1}, Case{50, 100}, Case{100, 200}, Case{150, 200}}) {
        bar->setPercent(c.percent);
        EXPECT_FLOAT_EQ(bar->fillWidth(), c.fill) << c.percent;
        // A plain sprite keeps its scale and shows only a part of its picture, so a fill of 100
        // shows 100 / 200 = 0.5 of it.
        EXPECT_FLOAT_EQ(fill->getVisibleRegion().size.width, c.fill / 200) << c.percent;
        // The cap starts where the fill ends, counted from the left margin: 2 + 100 = 102 at 50
        // percent.
        EXPECT_FLOAT_EQ(cap->getPositionX(), 2 + c.fill) << c.percent;
        // A cap wider than the fill is squeezed to the fill's width. At a fill of 1 the 6 wide cap
        // gets scale 1/6; from a fill of 6 on it keeps scale 1.
        EXPECT_FLOAT_EQ(cap->getScaleX(), c.fill < 6 ? c.fill / 6 : 1) << c.percent;
    }
    // A stretchable fill narrower than its picture is squeezed instead of cut.
    auto nine = engine::NineSliceSprite::create("images/common/exp_bar_fill.png");  // 40 wide
    // Background and cap may both be null; the fill alone is then laid out by the same arithmetic.
    auto stretchy = ExpBar::create({nullptr, nine, nullptr, {204, 20}, 2});
    // 10 percent of 200 is 20, half of the picture's 40, hence scale 0.5. At 60 percent the 120
    // exceed the 40, so the sprite is resized and its scale returns to 1.
    stretchy->setPercent(10);
    EXPECT_FLOAT_EQ(nine->getScaleX(), 20.0f / 40);
    stretchy->setPercent(60);
    EXPECT_FLOAT_EQ(nine->getScaleX(), 1);
    EXPECT_FLOAT_EQ(nine->getContentSize().width, 120);
}

TEST_F(SmallWidgets, ProgressBarAnimatesToExactlyItsTarget) {
    auto bar = ProgressBar::create(*assets_, "images/common/progress_fill.png");
    // Never sized: the fill keeps its picture's size and the bar reports 0.
    bar->setPercent(0.7f);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);
    EXPECT_EQ(bar->fill()->getContentSize(), (engine::Size{40, 12}));

    bar->setBarSize(300, 20);
    // This bar takes a fraction from 0 to 1, unlike ExpBar, and clamps what lies above.
    bar->setPercent(2);
    EXPECT_FLOAT_EQ(bar->getPercent(), 1);
    bar->setPercent(0);
    scene_->addChild(bar);
    int done = 0;
    // Runs from 0 to 0.5 in one second, so half a second in it stands near 0.25. The tolerance
    // allows for the frame steps; the end value is compared exactly, with a fill of 300 * 0.5 =
    // 150.
    bar->setPercent(0.5f, true, 1, [&] { ++done; });
    seconds(0.5f);
    EXPECT_NEAR(bar->getPercent(), 0.25f, 0.01f);
    EXPECT_EQ(done, 0);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0.5f);
    EXPECT_FLOAT_EQ(bar->fill()->getContentSize().width, 150);
    EXPECT_EQ(done, 1);
    // Time beyond the end must not run the completion a second time.
    seconds(0.5f);
    EXPECT_EQ(done, 1);

    // A new value during an animation first finishes the earlier completion.
    int first = 0, second = 0;
    bar->setPercent(1, true, 2, [&] { ++first; });
    seconds(0.5f);
    // Set without animation while the 2 second one is still running: the earlier completion is
    // called, the new value applies at once and its own completion runs too.
    bar->setPercent(0.2f, false, std::nullopt, [&] { ++second; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0.2f);
    // Long enough for the replaced animation to have ended, which shows that it no longer moves
    // the bar.
    seconds(3);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0.2f);
    EXPECT_EQ(first, 1);
}

TEST_F(SmallWidgets, LayerMultiplexSwitchesWithinItsLayers) {
    std::vector<engine::NodePtr> layers;
    for (int i = 0; i < 3; ++i) {
        layers.push_back(engine::Node::create());
        layers.back()->setContentSize({100.0f * (i + 1), 50});
    }
    auto multiplex = LayerMultiplex::create(layers);
    EXPECT_EQ(layers[0]->getParent(), multiplex.get());
    // Positions count from 1, so 3 means layers[2]. The layer shown before is detached, not
    // hidden.
    multiplex->switchTo(3);
    EXPECT_EQ(layers[2]->getParent(), multiplex.get());
    EXPECT_EQ(layers[0]->getParent(), nullptr);
    // Positions outside 1 to 3 throw before anything is switched, so the third layer stays
    // attached.
    EXPECT_THROW(multiplex->switchTo(4), ScriptError);
    EXPECT_THROW(multiplex->switchTo(0), ScriptError);
    EXPECT_EQ(multiplex->shownLayer(), layers[2]);
    EXPECT_EQ(layers[2]->getParent(), multiplex.get());
}

class LongTouches : public SmallWidgets {
protected:
    // Puts a button of either class at (200, 200) and logs its long touches and clicks. The
    // long-touch callback also checks the reported point, so a test must keep the finger there
    // until it fires.
    template <typename T>
    std::shared_ptr<T> place() {
        auto b = T::create({"button/close-normal.png", "", ""});
        b->setPosition(200, 200);
        b->onLongTouch([this](const engine::PushButtonEvent& e) {
            log_.push_back("long");
            EXPECT_TRUE(e.touchInTarget);
            EXPECT_EQ(e.point, (engine::Vec2{200, 200}));
        });
        b->onButtonClicked([this](const engine::PushButtonEvent&) { log_.push_back("clicked"); });
        scene_->addChild(b);
        return b;
    }
    std::vector<std::string> log_;
};

TEST_F(LongTouches, AHeldFingerGivesOneLongTouchAndStillClicks) {
    place<LongTouchableButton>();
    touches().touchBegan(1, {200, 200});
    seconds(0.3f);
    touches().touchEnded(1, {200, 200});
    EXPECT_EQ(log_, (std::vector<std::string>{"long", "clicked"}));

    log_.clear();
    touches().touchBegan(2, {200, 200});
    seconds(0.1f);
    // Moving 11 sideways before the hold has fired cancels the long touch. The finger is still on
    // the button when lifted, so the click remains.
    touches().touchMoved(2, {211, 200});
    seconds(0.3f);
    touches().touchEnded(2, {211, 200});
    EXPECT_EQ(log_, (std::vector<std::string>{"clicked"}));
}

TEST_F(LongTouches, RepeatModeTicksWhileHeldAndSwallowsTheClick) {
    auto b = place<MultiFuncButton>();
    b->setLongTouchRepeat(true);
    b->onTouchEnd([this](const engine::PushButtonEvent&) { log_.push_back("end"); });
    // A hold of 0.7 seconds ticks three times, and the release then reports only the end of the
    // touch, without a click.
    touches().touchBegan(1, {200, 200});
    seconds(0.7f);
    touches().touchEnded(1, {200, 200});
    EXPECT_EQ(log_, (std::vector<std::string>{"long", "long", "long", "end"}));
    // Nothing more arrives after the release, so the ticking has stopped with the touch.
    seconds(0.5f);
    EXPECT_EQ(log_.size(), 4u);

    log_.clear();
    // With repeating off, a short press clicks again, and the click is logged ahead of the end.
    b->setLongTouchRepeat(false);
    touches().touchBegan(2, {200, 200});
    seconds(0.1f);
    touches().touchEnded(2, {200, 200});
    EXPECT_EQ(log_, (std::vector<std::string>{"clicked", "end"}));
}

// Three toggle items side by side, 100 wide, at x 0, 100 and 200.
class Menus : public SmallWidgets {
protected:
    // The number i counts from 1 and is captured by value, so the callback can log it after this
    // call has returned.
    std::shared_ptr<engine::MenuItemToggle> toggle(int i) {
        auto normal = engine::Node::create();
        normal->setContentSize({100, 50});
        auto on = engine::Node::create();
        on->setContentSize({100, 50});
        auto item = engine::MenuItemToggle::create(
            {engine::MenuItemSprite::create(normal), engine::MenuItemSprite::create(on)},
            [this, i](engine::MenuItem&) { activated_.push_back(i); });
        // Anchored at its lower left corner, item i covers x from 100 * (i - 1) to 100 * i; a
        // touch at x 150 is on the second.
        item->setAnchorPoint({0, 0});
        item->setPosition(100.0f * static_cast<float>(i - 1), 0);
        return item;
    }
    // Item numbers in the order in which their callbacks ran.
    std::vector<int> activated_;
};

TEST_F(Menus, ExclusiveMenuChoosesOneAtATime) {
    auto menu = ExclusiveMenu::create();
    for (int i = 1; i <= 3; ++i) menu->addItem(toggle(i));
    scene_->addChild(menu);
    drag(1, {{50, 25}});
    EXPECT_EQ(menu->getSelectedIndex(), 1u);
    // Lifting on the chosen item again changes nothing.
    drag(2, {{50, 25}});
    EXPECT_EQ(activated_, std::vector<int>{1});
    // Down on the first, lifted on the third: the third is chosen, the first back to state 0.
    drag(3, {{50, 25}, {150, 25}, {250, 25}});
    EXPECT_EQ(menu->getSelectedIndex(), 3u);
    EXPECT_EQ(std::static_pointer_cast<engine::MenuItemToggle>(menu->getItemAtIndex(1))->getSelectedIndex(),
              0u);
    EXPECT_EQ(std::static_pointer_cast<engine::MenuItemToggle>(menu->getItemAtIndex(3))->getSelectedIndex(),
              1u);
    EXPECT_FALSE(menu->getItemAtIndex(2)->isSelected());
    // Dropping an earlier entry keeps the choice on its item.
    menu->removeItems(1);
    EXPECT_EQ(menu->getSelectedIndex(), 2u);
    menu->removeItems(2);
    EXPECT_EQ(menu->getSelectedIndex(), std::nullopt);
    menu->removeItems(9);
    EXPECT_EQ(menu->itemCount(), 1u);
    // A touch on no item is refused.
    drag(4, {{600, 25}});
    EXPECT_EQ(activated_, (std::vector<int>{1, 3}));
}

TEST_F(Menus, TipsMenuShowsThePanelOnlyWhileHeld) {
    auto menu = TipsMenu::create();
    auto panel = TipsLayer::create(*assets_);
    ASSERT_TRUE(panel);
    menu->setTipsLayer(panel);
    // Measured while the panel holds no text, as the height it must return to after the release.
    const float baseHeight = panel->getContentSize().height;
    for (int i = 1; i <= 2; ++i) {
        auto image = engine::Node::create();
        image->setContentSize({100, 50});
        auto item =
            TipsMenuItem::create(image, "Title " + std::to_string(i), "Text of item " + std::to_string(i));
        item->setAnchorPoint({0, 0});
        item->setPosition(100.0f * static_cast<float>(i - 1), 0);
        menu->addItem(item);
    }
    scene_->addChild(menu);
    EXPECT_FALSE(panel->isVisible());
    touches().touchBegan(1, {50, 25});
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(menu->getItemAtIndex(1)->isSelected());
    const float grown = panel->getContentSize().height;
    EXPECT_GT(grown, baseHeight);
    // Sliding to the neighbour moves the selection and replaces the text.
    touches().touchMoved(1, {150, 25});
    EXPECT_FALSE(menu->getItemAtIndex(1)->isSelected());
    EXPECT_TRUE(menu->getItemAtIndex(2)->isSelected());
    EXPECT_FLOAT_EQ(panel->getContentSize().height, grown);  // one text, not two
    // Lifting hides the panel, removes its text and deselects the item.
    touches().touchEnded(1, {150, 25});
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getContentSize().height, baseHeight);
    EXPECT_FALSE(menu->getItemAtIndex(2)->isSelected());
}

TEST_F(Menus, TipsLayerStacksItsTextsUpward) {
    auto panel = TipsLayer::create(*assets_);
    ASSERT_TRUE(panel);
    panel->setWidth(400);
    // The text layer is 36 narrower than the panel: 400 - 36 = 364.
    EXPECT_FLOAT_EQ(panel->descLayer()->getContentSize().width, 364);
    panel->addDescText("first");
    panel->addDescText("second");
    const auto& texts = panel->descLayer()->getChildren();
    ASSERT_EQ(texts.size(), 2u);
    // y grows upward, so a later text lies above the earlier one.
    EXPECT_GT(texts[1]->getPositionY(), texts[0]->getPositionY());
    panel->clearAllDescText();
    EXPECT_TRUE(panel->descLayer()->getChildren().empty());
    EXPECT_FLOAT_EQ(panel->background()->getContentSize().height, 56);
}

}  // namespace
}  // namespace ozu
