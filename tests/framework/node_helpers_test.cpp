/*
 * Checks the small helpers that windows build on: callbacks tied to a node's life, pictures fitted
 * to a container, and changes applied to a whole subtree. Each test builds its own nodes, and the
 * shared fixture supplies the scene they hang in.
 */
#include "framework/node_helpers.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/nodes/sprite.h"
#include "framework_fixture.h"

namespace ozu {
namespace {

using NodeHelpers = test::SceneTest;

TEST_F(NodeHelpers, GuardedCallbacksStopOnceTheNodeIsRemovedForGood) {
    auto window = engine::Node::create();
    scene_->addChild(window);
    int calls = 0;
    // The wrapper keeps the callback's signature, so it fits a std::function with arguments. Each
    // call adds the code and the text's length: 1 + 2 gives 3, then 1 + 0 gives 4.
    std::function<void(int, const std::string&)> answer = scb(
        window, [&](int code, const std::string& text) { calls += code + static_cast<int>(text.size()); });
    answer(1, "ab");
    EXPECT_EQ(calls, 3);
    // Parked (out of the scene without cleanup) is not closed.
    window->removeFromParent(false);
    answer(1, "");
    EXPECT_EQ(calls, 4);
    // Closed, though something still holds it.
    scene_->addChild(window);
    window->removeFromParent(true);
    answer(1, "");
    EXPECT_EQ(calls, 4);
    // Released.
    auto other = engine::Node::create();
    auto later = scb(other, [&] { ++calls; });
    // The wrapper must not own the node: if it did, the node would outlive this line and the
    // callback would still count.
    other.reset();
    later();
    EXPECT_EQ(calls, 4);
}

TEST_F(NodeHelpers, PicturesFillTheirContainer) {
    auto container = engine::Node::create();
    container->setContentSize({100, 100});
    auto sprite = engine::Sprite::create();
    sprite->setContentSize({50, 100});
    displaySpriteOnContainer(sprite, container);
    // Each axis is scaled on its own, 100 / 50 and 100 / 100, so the picture's proportions are not
    // kept.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 1);
    EXPECT_EQ(sprite->getPosition(), (engine::Vec2{50, 50}));
    EXPECT_EQ(sprite->getParent(), container.get());

    // A container of no size takes the size of what it holds.
    auto holder = engine::Node::create();
    auto inside = engine::Node::create();
    inside->setContentSize({80, 40});
    holder->addChild(inside);
    auto icon = engine::Sprite::create();
    icon->setContentSize({40, 40});
    displaySpriteOnContainer(icon, holder);
    // The holder's own size is zero, so the child's 80 x 40 is used: 80 / 40 and 40 / 40.
    EXPECT_FLOAT_EQ(icon->getScaleX(), 2);
    EXPECT_FLOAT_EQ(icon->getScaleY(), 1);

    // A picture that did not load has no size: it keeps the scale 1 rather than an infinite one.
    auto missing = engine::Sprite::create("images/no_such_picture.png");
    displaySpriteOnContainer(missing, container);
    EXPECT_FLOAT_EQ(missing->getScaleX(), 1);
    EXPECT_FLOAT_EQ(missing->getScaleY(), 1);

    auto kept = engine::Sprite::create();
    kept->setContentSize({10, 10});
    // The false turns the scaling off, and the alignment moves the picture from the centre to the
    // corner.
    displaySpriteOnContainer(kept, container, false, DisplayAlign::BOTTOM_LEFT);
    EXPECT_FLOAT_EQ(kept->getScaleX(), 1);
    EXPECT_EQ(kept->getPosition(), (engine::Vec2{0, 0}));
}

TEST_F(NodeHelpers, LabelsAndOpacityThroughTheTree) {
    auto root = engine::Node::create();
    auto mid = engine::Node::create();
    auto label = engine::Label::createWithTTF("x", "", 20);
    label->setTextColor({10, 20, 30, 40});
    mid->addChild(label);
    root->addChild(mid);
    int formatted = 0;
    formatAllLabels(*root, [&](engine::Label&) { ++formatted; });
    EXPECT_EQ(formatted, 1);
    // The callback leaves the colour alone, so it is the helper that raises the alpha from 40 to
    // 255.
    EXPECT_EQ(label->getTextColor().a, 255);
    setCascadeOpacityEnabled(*root, true);
    // The label sits two levels below the root, so the setting has to go down through the whole
    // tree.
    EXPECT_TRUE(label->isCascadeOpacityEnabled());
    setCascadeOpacityEnabled(*root, false);
    EXPECT_FALSE(mid->isCascadeOpacityEnabled());
}

}  // namespace
}  // namespace ozu
