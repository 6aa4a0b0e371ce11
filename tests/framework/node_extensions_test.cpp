/*
 * Drives timers, one-shot actions, cloning, centre positions, mask and grey shader state and frame
 * animations through the engine's singleton director. The fixture resets that director before and
 * after each test and gives it an empty scene, so nothing is left for the next test. Time passes
 * only when a test calls step, which makes the frame counts and the expected results exact. Some
 * tests leave their node out of the scene on purpose, because the helper has to work there too.
 */
#include <gtest/gtest.h>

#include "engine/actions/interval_actions.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "framework/mask_shader.h"
#include "framework/node_actions.h"
#include "framework/node_extras.h"
#include "framework/node_timers.h"

namespace ozu {
namespace {

// The director is global state shared by the tests here, so both ends of the fixture reset it;
// scene_ keeps the running scene at hand for tests that need a parent.
class NodeExtensions : public testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        scene_ = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene_);
        // A frame of zero length: the scene has been stepped once, yet no time has passed when the
        // test body starts.
        engine::Director::getInstance().step(0);
    }
    void TearDown() override { engine::Director::getInstance().reset(); }
    // With the default dt five frames make half a second, and a 0.1 second timer fires once a
    // frame.
    void step(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance().step(dt);
    }
    engine::ScenePtr scene_;
};

// A timer is known by its node and its name. The second "t" takes the place of the first before
// any frame has run, so first stays at 0 while second counts five frames.
TEST_F(NodeExtensions, NamedTimersReplaceAndStopWithTheirNode) {
    auto node = engine::Node::create();
    int first = 0, second = 0;
    performWithTimer(*node, "t", 0.1f, [&](engine::Node&) { ++first; });
    performWithTimer(*node, "t", 0.1f, [&](engine::Node&) { ++second; });
    step(5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 5);  // fires off the scene too
    removeTimer(*node, "t");
    // Removing a name that was not registered has to be harmless.
    removeTimer(*node, "never");
    step(2);
    EXPECT_EQ(second, 5);
    int orphan = 0;
    performWithTimer(*node, "o", 0.1f, [&](engine::Node&) { ++orphan; });
    // This drops the node's last reference. The timer must neither keep the node alive nor call
    // back with a reference to it, so orphan stays 0.
    node.reset();
    step(3);
    EXPECT_EQ(orphan, 0);
}

TEST_F(NodeExtensions, RunActionOnceRemovesBeforeTheCompletion) {
    auto node = engine::Node::create();
    scene_->addChild(node);
    // Starts as true, so the last check fails both when the completion runs before the removal and
    // when it does not run at all.
    bool attachedAtCompletion = true;
    runActionOnce(
        *node, engine::MoveBy::create(0.2f, {10, 0}), true,
        [&] { attachedAtCompletion = node->getParent() != nullptr; }, 0.1f);
    step(2);
    EXPECT_TRUE(node->getParent());
    step(3);
    EXPECT_FALSE(node->getParent());
    EXPECT_FALSE(attachedAtCompletion);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

TEST_F(NodeExtensions, CloneKeepsKindPropertiesAndChildren) {
    auto layer = engine::LayerColor::create({10, 20, 30, 128}, 50, 40);
    layer->setPosition(3, 4);
    // The copy comes back as a plain node pointer, so the cast is what proves that the layer kept
    // its kind.
    auto copy = cloneNode(*layer);
    auto layerCopy = std::dynamic_pointer_cast<engine::LayerColor>(copy);
    ASSERT_TRUE(layerCopy);
    EXPECT_EQ(layerCopy->getColor(), (engine::Color3B{10, 20, 30}));
    EXPECT_EQ(layerCopy->getOpacity(), 128);
    EXPECT_EQ(layerCopy->getPosition(), (engine::Vec2{3, 4}));

    auto label = engine::Label::createWithTTF("text", "", 20);
    label->setName("caption");
    label->setTag(7);
    label->setScaleX(2);
    label->addChild(engine::Sprite::create());
    auto plain = cloneNode(*label);
    // A label is not copied as a label: the copy keeps name, tag, scale and children, but a caller
    // can't expect to find the text in it.
    EXPECT_FALSE(std::dynamic_pointer_cast<engine::Label>(plain));
    EXPECT_EQ(plain->getName(), "caption");
    EXPECT_EQ(plain->getTag(), 7);
    EXPECT_EQ(plain->getScaleX(), 2);
    ASSERT_EQ(plain->getChildrenCount(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Sprite>(plain->getChildren()[0]));
}

TEST_F(NodeExtensions, CentrePositionIgnoresTheAnchor) {
    auto node = engine::Node::create();
    node->setContentSize({100, 40});
    node->setAnchorPoint({0, 0});
    node->setPosition(10, 10);
    // With the anchor at the lower left the centre is 10 + 50, 10 + 20. With the anchor at the
    // upper right, below, it is 10 - 50, 10 - 20.
    EXPECT_EQ(centerPosition(*node), (engine::Vec2{60, 30}));
    node->setAnchorPoint({1, 1});
    EXPECT_EQ(centerPosition(*node), (engine::Vec2{-40, -10}));
}

TEST_F(NodeExtensions, MaskAndGreyStatesWriteOnlyWhatChanged) {
    auto sprite = engine::Sprite::create();
    EXPECT_FALSE(isGLStateDiff(*sprite, shader::Default_Color));
    unsetGrayScale(*sprite);  // never greyed: nothing happens
    EXPECT_FALSE(sprite->getShaderProgram());

    setMaskColor(*sprite);
    const auto& program = sprite->getShaderProgram();
    ASSERT_TRUE(program);
    EXPECT_EQ(program->fragmentFile(), "shaders/no_mvp.fsh");
    EXPECT_EQ(program->uniform("maskColor"), (std::vector<float>{0.35f, 0.35f, 0.35f, 1}));

    setGrayScale(*sprite, 0.7f);
    // Greying also zeroes the mask uniform, without touching the recorded mask colour. Record and
    // uniform differ from here on.
    EXPECT_EQ(program->uniform("maskColor"), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(program->uniform("grayScale"), std::vector<float>{0.7f});
    // The recorded mask colour is still dusk: asking for it again writes nothing.
    setMaskColor(*sprite);
    EXPECT_EQ(program->uniform("maskColor"), (std::vector<float>{0, 0, 0, 0}));
    // White differs from the recorded colour, so this call does write and replaces the zeros.
    unsetMaskColor(*sprite);
    EXPECT_EQ(program->uniform("maskColor"), (std::vector<float>{1, 1, 1, 1}));

    auto node = engine::Node::create();
    setupMaskShader(*node);
    ASSERT_TRUE(findExtras(*node));
    // A plain node gets a variant of its own, and its program is read from the extras.
    EXPECT_EQ(findExtras(*node)->variant, MaskVariant::NODE);
    setGrayScale(*node);
    EXPECT_EQ(findExtras(*node)->program->uniform("grayScale"), std::vector<float>{1});
}

}  // namespace
}  // namespace ozu

namespace ozu {
namespace {

// Two frames of 0.1 seconds last 0.2: the animation is still running after one step and is over
// after three, with the sprite removed from the scene.
TEST_F(NodeExtensions, FrameAnimationPlaysOnceThenCompletes) {
    auto sprite = engine::Sprite::create();
    scene_->addChild(sprite);
    engine::Animation animation;
    animation.frames = {"a.png", "b.png"};
    animation.delayPerUnit = 0.1f;
    bool done = false;
    playAnimationOnce(*sprite, animation, true, [&] { done = true; });
    step(1);
    EXPECT_FALSE(done);
    step(2);
    EXPECT_TRUE(done);
    EXPECT_FALSE(sprite->getParent());

    auto looping = engine::Sprite::create();
    scene_->addChild(looping);
    playAnimationForever(*looping, animation, 0.1f);
    step(10);
    // After a full second, several rounds of the animation, there is still a single action:
    // looping must not pile up new ones.
    EXPECT_EQ(looping->getNumberOfRunningActions(), 1u);
}

}  // namespace
}  // namespace ozu
