/*
 * Feeds touches straight into the director's TouchDispatcher and checks how PushButton answers:
 * which events it raises, in what order, and whether a node below hears the same touch. The
 * fixture's button() logs its events as text, so a whole gesture can be compared with one list,
 * and below() counts the touches that get past the button. A last test, outside the fixture,
 * covers how MenuItemToggle steps and swaps its items.
 */
#include "engine/nodes/push_button.h"
#include "engine/checkout_assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/menu_item.h"
#include "engine/render/asset_paths.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

// 44 x 44, from the sample art.
constexpr const char* IMAGE = "button/close-normal.png";

class PushButtons : public testing::Test {
protected:
    void SetUp() override {
        engine::test::useCheckoutAssets();
        engine::Director& d = engine::Director::getInstance();
        // The director is one instance shared by the tests, so it is reset on both sides of each
        // one; otherwise a scene or listener could carry over.
        d.reset();
        scene_ = engine::Scene::create();
        d.runWithScene(scene_);
        d.step(1.0f / 30);
    }
    void TearDown() override { engine::Director::getInstance().reset(); }
    engine::TouchDispatcher& touches() { return engine::Director::getInstance().getTouchDispatcher(); }

    // A button centred at (200, 100): it covers 178..222 x 78..122.
    engine::PushButtonPtr button() {
        auto b = engine::PushButton::create(IMAGE);
        b->setPosition(200, 100);
        scene_->addChild(b, 1);
        for (auto kind : {engine::PushButtonEventKind::PRESSED, engine::PushButtonEventKind::RELEASED,
                          engine::PushButtonEventKind::CLICKED}) {
            b->addEventListener(kind, [this](const engine::PushButtonEvent& e) {
                // Indexed by the enum's numeric value, so these names have to keep the order
                // PRESSED, RELEASED, CLICKED. The sign added to the name tells whether the touch
                // was on the button.
                static const char* NAMES[] = {"pressed", "released", "clicked"};
                log_.push_back(std::string(NAMES[static_cast<int>(e.kind)]) + (e.touchInTarget ? "+" : "-"));
            });
        }
        return b;
    }
    // A listener on a node below the button, covering the same place.
    std::shared_ptr<int> below() {
        // The counter is shared with the listener, so it stays valid after this method has
        // returned, for as long as either side holds it.
        auto heard = std::make_shared<int>(0);
        auto under = engine::Node::create();
        under->setContentSize({400, 400});
        scene_->addChild(under, 0);
        auto l = std::make_shared<engine::TouchListener>();
        l->onBegan = [heard](const engine::Touch&) {
            ++*heard;
            return true;
        };
        touches().addListener(under, l);
        return heard;
    }

    engine::ScenePtr scene_;
    std::vector<std::string> log_;
};

TEST_F(PushButtons, EventsFollowTheFingerInAndOut) {
    auto b = button();
    EXPECT_EQ(b->getContentSize(), (engine::Size{44, 44}));
    touches().touchBegan(1, {190, 100});
    EXPECT_TRUE(b->isPressed());
    // At x = 260 the finger is past the right edge at 222, which gives "released-". The next move
    // stays outside and adds nothing, coming back to 210 presses again, and lifting there gives
    // "released+" and then "clicked+".
    touches().touchMoved(1, {260, 100});
    EXPECT_FALSE(b->isPressed());
    touches().touchMoved(1, {265, 100});
    touches().touchMoved(1, {210, 110});
    touches().touchEnded(1, {212, 110});
    EXPECT_EQ(log_, (std::vector<std::string>{"pressed+", "released-", "pressed+", "released+", "clicked+"}));
}

TEST_F(PushButtons, NoClickOffTheButtonOrOnACancelledTouch) {
    auto b = button();
    touches().touchBegan(1, {190, 100});
    touches().touchMoved(1, {260, 100});
    touches().touchEnded(1, {260, 100});
    EXPECT_EQ(log_, (std::vector<std::string>{"pressed+", "released-"}));

    log_.clear();
    touches().touchBegan(2, {190, 100});
    // The finger is still over the button, yet a cancel is logged as being off it, and no click
    // follows.
    touches().touchCancelled(2);
    EXPECT_EQ(log_, (std::vector<std::string>{"pressed+", "released-"}));
    EXPECT_FALSE(b->isPressed());

    log_.clear();
    b->setButtonEnabled(false);
    touches().touchBegan(3, {190, 100});
    touches().touchEnded(3, {190, 100});
    EXPECT_TRUE(log_.empty());
}

TEST_F(PushButtons, SwallowingDecidesWhetherTheNodeBelowHearsTheTouch) {
    auto heard = below();
    auto b = button();
    touches().touchBegan(1, {200, 100});
    touches().touchEnded(1, {200, 100});
    EXPECT_EQ(*heard, 0);
    // Without swallowing, the touch reaches both: the node below counts it and the button still
    // clicks.
    b->setTouchSwallowEnabled(false);
    touches().touchBegan(2, {200, 100});
    touches().touchEnded(2, {200, 100});
    EXPECT_EQ(*heard, 1);
    EXPECT_EQ(log_.back(), "clicked+");
}

// Only the right half of the picture counts.
class HalfButton : public engine::PushButton {
public:
    // Narrows the base test instead of replacing it. In node space the button is 44 wide, so x
    // must be at least 22: world 185 maps to 7 and is refused, 215 maps to 37 and passes.
    bool checkTouchInSprite_(engine::Vec2 world) override {
        return PushButton::checkTouchInSprite_(world) &&
               convertToNodeSpace(world).x >= getContentSize().width / 2;
    }
};

TEST_F(PushButtons, AReplacedHitTestDecidesAtDownAndAtTheEnd) {
    auto heard = below();
    // PushButton::create() was not overridden for this class, so the object is made directly and
    // then needs init() before use.
    auto b = std::make_shared<HalfButton>();
    b->init({IMAGE, IMAGE, IMAGE});
    b->setPosition(200, 100);
    scene_->addChild(b, 1);
    int clicks = 0;
    b->onButtonClicked([&](const engine::PushButtonEvent&) { ++clicks; });
    touches().touchBegan(1, {185, 100});  // left half: refused, goes below
    touches().touchEnded(1, {185, 100});
    EXPECT_EQ(*heard, 1);
    touches().touchBegan(2, {215, 100});
    touches().touchEnded(2, {185, 100});  // ends on the left half: no click
    EXPECT_EQ(clicks, 0);
    touches().touchBegan(3, {215, 100});
    touches().touchEnded(3, {220, 100});
    EXPECT_EQ(clicks, 1);
    // Still 1 from the refused first touch: the two that began on the right half were swallowed.
    EXPECT_EQ(*heard, 1);
}

TEST(MenuItems, ToggleStepsItsStateBeforeTheCallback) {
    std::vector<std::size_t> seen;
    auto a = engine::MenuItemSprite::create(engine::Node::create(), engine::Node::create());
    auto b = engine::MenuItemSprite::create(engine::Node::create());
    auto toggle = engine::MenuItemToggle::create({a, b}, [&](engine::MenuItem& i) {
        // The callback reads the index after the step, so from 0 the two activations record 1 and
        // then, wrapping round, 0.
        seen.push_back(static_cast<engine::MenuItemToggle&>(i).getSelectedIndex());
    });
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    // The toggle passes its selected state on to the current item, which shows one of its two
    // images and hides the other.
    toggle->selected();
    EXPECT_TRUE(a->isSelected());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    toggle->unselected();
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    toggle->activate();
    toggle->activate();
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 0}));
    // Choosing an item makes it the toggle's child and detaches the previous one. It does not run
    // the callback, as the final count of 2 shows.
    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->getSelectedItem(), b);
    EXPECT_EQ(b->getParent(), toggle.get());
    EXPECT_EQ(a->getParent(), nullptr);
    // An index past the end is ignored and the current choice stays.
    toggle->setSelectedIndex(7);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    toggle->setEnabled(false);
    toggle->activate();
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
