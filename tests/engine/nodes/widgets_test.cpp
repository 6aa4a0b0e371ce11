/*
 * Exercises the button, text field, loading bar, list view and frame animation inside a running
 * scene, through the same entry points that real input uses: the TouchDispatcher for touches, the
 * TextInput singleton for typing and Director::step() for time. The tests check state, sizes and
 * event order rather than pixels. Since the director is shared, the fixture resets it before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/checkout_assets.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/button.h"
#include "engine/nodes/list_view.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/text_field.h"
#include "engine/render/asset_paths.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/text_input.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

class Widgets : public testing::Test {
protected:
    void SetUp() override {
        engine::Director& d = engine::Director::getInstance();
        d.reset();
        scene_ = engine::Scene::create();
        d.runWithScene(scene_);
        d.step(1.0f / 30);
    }
    void TearDown() override { engine::Director::getInstance().reset(); }
    engine::TouchDispatcher& touches() { return engine::Director::getInstance().getTouchDispatcher(); }
    engine::ScenePtr scene_;
};

TEST_F(Widgets, ButtonClicksOnlyWhenReleasedOnIt) {
    auto b = engine::Button::create("images/a.png", "images/b.png");
    b->setContentSize({100, 40});
    b->setPosition(200, 100);  // centred: covers 150..250 x 80..120
    scene_->addChild(b);
    std::vector<engine::Button::TouchEventType> events;
    int clicks = 0;
    b->addTouchEventListener([&](engine::Button&, engine::Button::TouchEventType t) { events.push_back(t); });
    b->addClickEventListener([&](engine::Button&) { ++clicks; });

    // The lower-left corner itself belongs to the button; one unit further left does not.
    EXPECT_TRUE(b->hitTest({150, 80}));
    EXPECT_FALSE(b->hitTest({149, 100}));

    touches().touchBegan(1, {160, 100});
    EXPECT_TRUE(b->isHighlighted());
    touches().touchEnded(1, {170, 110});
    EXPECT_EQ(clicks, 1);

    // Dragged off before release: no click.
    touches().touchBegan(2, {160, 100});
    touches().touchMoved(2, {400, 300});
    EXPECT_FALSE(b->isHighlighted());
    touches().touchEnded(2, {400, 300});
    EXPECT_EQ(clicks, 1);
    // Letting go off the button ends the gesture with CANCELED, which is how a listener can tell
    // it from a click.
    EXPECT_EQ(events.back(), engine::Button::TouchEventType::CANCELED);

    // Disabled buttons take no touch at all.
    b->setEnabled(false);
    touches().touchBegan(3, {160, 100});
    touches().touchEnded(3, {160, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, TextFieldEditsOneLineWithEvents) {
    auto f = engine::TextField::create("name", {}, 20);
    f->setMaxLengthEnabled(true);
    // The limit counts characters, not bytes: "城市ab" fills it with four characters, although it is
    // eight bytes long in UTF-8.
    f->setMaxLength(4);
    std::vector<engine::TextField::EventType> events;
    f->addEventListener([&](engine::TextField&, engine::TextField::EventType t) { events.push_back(t); });
    scene_->addChild(f);
    // The renderer's string is what is displayed, and it can differ from getString(): here it
    // shows the placeholder, further down the password mask.
    EXPECT_EQ(f->getRenderer()->getString(), "name");  // placeholder while empty

    f->attachWithIME();
    EXPECT_TRUE(f->isAttached());
    engine::TextInput::instance().insertText("城市ab");
    engine::TextInput::instance().insertText("cd");  // over the limit: dropped
    EXPECT_EQ(f->getString(), "城市ab");
    engine::TextInput::instance().deleteBackward();
    EXPECT_EQ(f->getString(), "城市a");
    // A line break ends the edit; the text before it stays.
    engine::TextInput::instance().insertText("x\ny");
    EXPECT_EQ(f->getString(), "城市ax");
    EXPECT_FALSE(f->isAttached());
    using E = engine::TextField::EventType;
    // The dropped "cd" leaves no INSERT_TEXT behind, so the two in this list belong to "城市ab" and
    // "x".
    EXPECT_EQ(events, (std::vector<E>{E::ATTACH_WITH_IME, E::INSERT_TEXT, E::DELETE_BACKWARD, E::INSERT_TEXT,
                                      E::DETACH_WITH_IME}));
    // Typing without focus changes nothing.
    engine::TextInput::instance().insertText("zz");
    EXPECT_EQ(f->getString(), "城市ax");

    f->setPasswordEnabled(true);
    EXPECT_EQ(f->getRenderer()->getString(), "****");
}

TEST_F(Widgets, TextFieldLeavingTheSceneEndsTheEdit) {
    auto f = engine::TextField::create();
    scene_->addChild(f);
    int ended = 0;
    f->addEventListener([&](engine::TextField&, engine::TextField::EventType t) {
        if (t == engine::TextField::EventType::DETACH_WITH_IME) ++ended;
    });
    f->attachWithIME();
    // Removing the node must end the edit by itself, with one DETACH_WITH_IME, and must leave
    // TextInput without a focused field.
    f->removeFromParent();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(engine::TextInput::instance().focused());
}

TEST_F(Widgets, LoadingBarClampsItsPercent) {
    auto bar = engine::LoadingBar::create("images/missing_bar.png");
    bar->setContentSize({200, 20});
    for (auto [in, out] : {std::pair{-5.0f, 0.0f}, {30.0f, 30.0f}, {250.0f, 100.0f}}) {
        bar->setPercent(in);
        EXPECT_EQ(bar->getPercent(), out);
    }
    bar->setPercent(30);
    // The visible region is given in fractions of the sprite, not in pixels, so 30 percent is a
    // width of 0.3 at full height.
    EXPECT_EQ(bar->getBarSprite()->getVisibleRegion(), (engine::Rect{0, 0, 0.3f, 1}));
    bar->setDirection(engine::LoadingBar::Direction::RIGHT);
    // Filling from the right shows the last 30 percent, so the region starts at 1 - 0.3 = 0.7. The
    // comparison allows for rounding in that subtraction.
    EXPECT_FLOAT_EQ(bar->getBarSprite()->getVisibleRegion().origin.x, 0.7f);
}

TEST_F(Widgets, ListViewStacksItemsFromTheTop) {
    auto list = engine::ListView::create();
    list->setContentSize({100, 100});
    list->setItemsMargin(10);
    for (int i = 0; i < 3; ++i) {
        auto item = engine::Node::create();
        item->setContentSize({100, 50});
        list->pushBackCustomItem(item);
    }
    // 3 x 50 + 2 x 10 = 170 high; the first item at the top.
    EXPECT_EQ(list->getInnerContainerSize(), (engine::Size{100, 170}));
    // Positions count up from the bottom of the container: the first item sits at 170 - 50 = 120
    // and the last one at 0.
    EXPECT_EQ(list->getItem(0)->getPositionY(), 120);
    EXPECT_EQ(list->getItem(2)->getPositionY(), 0);
    // The content is 70 higher than the view, so y = 100 - 170 = -70 lines up the two top edges.
    EXPECT_EQ(list->getInnerContainerPosition().y, -70);
    // A scroll far past the end stops at 0, where the bottom of the content meets the bottom of
    // the view.
    list->scrollBy({0, 500});
    EXPECT_EQ(list->getInnerContainerPosition().y, 0);
    list->removeItem(0);
    EXPECT_EQ(list->getItems().size(), 2u);
    // Removing an item takes its margin away too: 2 x 50 + 10 = 110.
    EXPECT_EQ(list->getInnerContainerSize().height, 110);
}

TEST_F(Widgets, FrameAnimationShowsAtlasFramesOnASprite) {
    engine::test::useCheckoutAssets();
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("atlases/sample.plist");
    auto sprite = engine::Sprite::createWithSpriteFrameName("white.png");
    scene_->addChild(sprite);
    engine::Animation anim;
    anim.frames = {"red_square.png", "blue_bar.png"};
    // Each frame lasts 0.1 s, so the two take 0.2 s. The steps below reach 0.05 (first frame),
    // 0.15 (second) and 0.25, past the end, where restoreOriginalFrame brings back "white.png".
    anim.delayPerUnit = 0.1f;
    anim.restoreOriginalFrame = true;
    sprite->runAction(engine::Animate::create(anim));
    engine::Director::getInstance().step(0.05f);
    EXPECT_EQ(sprite->shownFrame(), "red_square.png");
    // The sprite takes on the size of the frame it is showing, not that of the frame it was
    // created with.
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{32, 32}));
    engine::Director::getInstance().step(0.1f);
    EXPECT_EQ(sprite->shownFrame(), "blue_bar.png");
    engine::Director::getInstance().step(0.1f);
    EXPECT_EQ(sprite->shownFrame(), "white.png");
}

}  // namespace
