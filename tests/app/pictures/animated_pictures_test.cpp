/*
 * Drives sprites, effects and hero models through fixed time steps and checks what they show and
 * when their callbacks run. Time moves when a test calls step, which advances the engine's
 * director, so a node has to be added to the scene before it can animate. Skeletons are small JSON
 * descriptors written to the temporary folder, which lets a test choose the clips, lengths and
 * bones it needs. The checks are mostly about edges: frames that overshoot, loops, missing clips,
 * and animations replaced before they end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/ui/hero_animation.h"
#include "app/ui/widgets/shader_sprites.h"
#include "app/ui/widgets/spine_effect.h"
#include "pictures_fixture.h"

namespace ozu {
namespace {

class AnimatedPictures : public test::PictureTest {
protected:
    // A skeleton descriptor written for the test; descriptors are cached by file, so each has its own.
    std::string skeleton(const std::string& name, const nlohmann::json& descriptor) {
        // The running test's name is part of the file name, so two tests may use the same short
        // name. Within one test each descriptor needs a name of its own.
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        const auto path = std::filesystem::path(testing::TempDir()) / (test + "_" + name + ".json");
        // The stream is a temporary that closes at the end of this statement, so the file is fully
        // written before its path is handed out.
        std::ofstream(path) << descriptor.dump();
        return path.string();
    }
    // Advances the engine by n frames of dt seconds. Several short frames let a clip end and start
    // again between them, as it would while running.
    void step(float dt, int n = 1) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().step(dt);
    }
};

TEST_F(AnimatedPictures, ColourTransitionsEndExactlyOnTargetOnce) {
    auto sprite = ColoredSprite::create(*assets_, std::string("images/common/star_small.png"));
    scene_->addChild(sprite);
    int done = 0;
    sprite->setColorDelta({0, 128, 255, 255}, 1.0f, [&] { ++done; });
    // Uneven frames that sum past the duration.
    for (float dt : {0.07f, 0.31f, 0.013f, 0.2f, 0.29f}) step(dt);
    // The frames so far add up to 0.883 of 1 second. The next one brings the sum to 1.083, past
    // the end, and the factor must still land on the target itself.
    EXPECT_TRUE(sprite->isTransitioning());
    step(0.2f);
    EXPECT_FALSE(sprite->isTransitioning());
    EXPECT_FLOAT_EQ(sprite->factor().r, 0);
    // Colours are given from 0 to 255 and kept as fractions of 255.
    EXPECT_FLOAT_EQ(sprite->factor().g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(sprite->factor().b, 1);
    EXPECT_EQ(sprite->getShaderProgram()->uniform("colordelta"), (std::vector<float>{0, 128 / 255.0f, 1, 1}));
    // Frames after the end must not run the callback again.
    step(0.5f, 3);
    EXPECT_EQ(done, 1);
    // No duration: at once; a pending callback runs first.
    int first = 0, second = 0;
    sprite->setColorDelta({255, 255, 255, 255}, 2.0f, [&] { ++first; });
    sprite->setColorDelta({10, 10, 10, 10}, 0.0f, [&] { ++second; });
    // Both callbacks have run although no frame was stepped: replacing the transition finished the
    // first one, and a duration of zero finished the second within the call.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(sprite->factor().a, 10 / 255.0f);
    // Opacity moves the factor's alpha and keeps where the colour was headed.
    sprite->setColorDelta({255, 0, 0, 255}, 1.0f);
    sprite->setOpacity(51);
    // Red is at its target with no frame stepped since the transition began, so setting the
    // opacity jumps to where the colour was headed. The alpha is then 51 / 255 = 0.2, not the 1
    // that was asked for with the colour.
    EXPECT_FLOAT_EQ(sprite->factor().r, 1);
    EXPECT_FLOAT_EQ(sprite->factor().a, 0.2f);
}

TEST_F(AnimatedPictures, ShaderSpritesKeepThePictureTheLoaderFinds) {
    auto grey = GrayedSprite::create(*assets_, std::string("images/common/star_small.png"));
    EXPECT_EQ(grey->getContentSize(), (engine::Size{18, 18}));
    EXPECT_FLOAT_EQ(grey->getShaderProgram()->effect().grayScale, 1);
    auto bright = BrightSprite::create(*assets_, std::string("images/common/star_small.png"));
    EXPECT_GT(bright->getShaderProgram()->effect().brightness, 0);
    auto masked = MaskedSprite::create(*assets_, std::string("images/common/star_small.png"));
    // Without an argument the mask is one half in all four channels. Unsetting it writes zeros to
    // the uniform.
    masked->setMaskColor();
    EXPECT_TRUE(masked->isMasked());
    EXPECT_EQ(masked->getShaderProgram()->uniform("maskColor"), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
    masked->unsetMaskColor();
    EXPECT_EQ(masked->getShaderProgram()->uniform("maskColor"), (std::vector<float>{0, 0, 0, 0}));
    // A picture that is not found still gives a sprite, one that shows the default picture, so the
    // caller does not get null.
    EXPECT_TRUE(GrayedSprite::create(*assets_, std::string("no/such.png"))->isDefaultPicture());
}

TEST_F(AnimatedPictures, EffectsCallBackOnceEvenWhenLooping) {
    const std::string file =
        skeleton("effect", {{"animations", {{"texiao01", {{"duration", 0.5}, {"loop", true}}}}},
                            {"bones", {{"Pleft", {-30, 0}}, {"Pright", {50, 0}}}}});
    auto effect = SpineEffect::create(*assets_, file, "", 1);
    scene_->addChild(effect);
    // The width is the distance between the two side bones: 50 - (-30) = 80.
    EXPECT_FLOAT_EQ(effect->getSizeX(), 80);
    int calls = 0;
    effect->play([&] { ++calls; }, true);
    // Three seconds cover six rounds of the half-second clip, yet the callback runs once.
    step(0.1f, 30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(effect->skeleton()->getCurrentAnimation(), "texiao01");
    // Without the clip nothing plays and nothing calls back.
    auto empty = SpineEffect::create(
        *assets_, skeleton("no_clip", {{"animations", {{"other", {{"duration", 1}}}}}}), "");
    scene_->addChild(empty);
    // This skeleton has a clip of another name, so the count stays at the 1 reached above.
    empty->play([&] { ++calls; });
    step(0.1f, 30);
    EXPECT_EQ(calls, 1);
}

class HeroAnimations : public AnimatedPictures {
protected:
    // Builds a hero from the given clips and bones and puts it in the scene so that step reaches
    // it. The descriptor name is fixed, so a test should call this once: a second call would reuse
    // the same file, which is cached.
    std::shared_ptr<HeroAnimation> make(const nlohmann::json& animations, const nlohmann::json& bones) {
        const std::string file = skeleton("hero", {{"animations", animations}, {"bones", bones}});
        auto node = HeroAnimation::createWithFiles(10001001, 10001001, file, "", true, 1, sources());
        scene_->addChild(node);
        return node;
    }
};

TEST_F(HeroAnimations, PointsSkillsAndSize) {
    auto node =
        make({{"skill1", {{"duration", 1}}}, {"skill2", {{"duration", 1}}}, {"skill4", {{"duration", 1}}}},
             {{"Pleft", {-40.6, 0}},
              {"Pright", {50.9, 0}},
              {"Phead", {0, 160.7}},
              {"Pskill1", {10.5, 20.5}},
              {"Pskill2", {-3.2, 4}},
              {"Pskill4", {99, 99}},
              {"Pchest", {5, 90}},
              {"Pfoot", {7, 0}}});
    // Skills are counted up to the first gap. With no skill3 clip, skill4 is not counted.
    EXPECT_EQ(node->skillCount(), 2);
    // Points are rounded down, not towards zero: -3.2 becomes -4. A skill without a bone has its
    // point at the origin.
    EXPECT_EQ(node->getSkillPoint(2), (engine::Vec2{-4, 4}));
    EXPECT_EQ(node->getSkillPoint(3), (engine::Vec2{0, 0}));
    // The sides round down to -41 and 50, which gives a width of 91, and the head's 160.7 gives a
    // height of 160.
    EXPECT_EQ(node->getContentSize(), (engine::Size{50 - (-41), 160}));
    EXPECT_EQ(node->getHurtPoint(), (engine::Vec2{0, 0}));

    // Flipping mirrors the points; again with the same flag changes nothing; back restores them.
    node->flipX(true);
    // Flipping swaps the sides as well as their signs, so the old right edge at 50 becomes the
    // left edge at -50. The foot point is left as it is.
    EXPECT_EQ(node->getLeftPoint(), (engine::Vec2{-50, 0}));
    EXPECT_EQ(node->getRightPoint(), (engine::Vec2{41, 0}));
    EXPECT_EQ(node->getChestPoint(), (engine::Vec2{-5, 90}));
    EXPECT_EQ(node->getFootPoint(), (engine::Vec2{7, 0}));
    node->flipX(true);
    EXPECT_EQ(node->getChestPoint(), (engine::Vec2{-5, 90}));
    node->flipX(false);
    EXPECT_EQ(node->getLeftPoint(), (engine::Vec2{-41, 0}));
    EXPECT_EQ(node->getSkillPoint(1), (engine::Vec2{10, 20}));
    EXPECT_EQ(node->getFootPoint(), (engine::Vec2{7, 0}));
}

TEST_F(HeroAnimations, CallbacksOfOneShotLoopingAndMissingAnimations) {
    auto node = make({{"attack", {{"duration", 0.5}}},
                      {"wait3", {{"duration", 0.4}, {"loop", true}}},
                      {"win", {{"duration", 0.3}}},
                      {"win1", {{"duration", 0.2}, {"loop", true}}}},
                     nlohmann::json::object());
    int calls = 0;
    node->attack([&] { ++calls; });
    EXPECT_EQ(node->getCurrentAnimation(), "attack");
    // Runs for 0.8 seconds, past the clip's 0.5, after which no animation is current.
    step(0.1f, 8);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->getCurrentAnimation());
    node->playAnimation_("wait3", true, [&] { ++calls; });
    // Two seconds are five rounds of the 0.4 second loop, and they add one call in all.
    step(0.1f, 20);
    EXPECT_EQ(calls, 1);
    // A missing animation calls back at once and keeps what plays.
    EXPECT_FALSE(node->playAnimation_("dance", false, [&] { ++calls; }));
    // The count rises without a step, so the call came from playAnimation_ itself.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->skeleton()->getCurrentAnimation(), "wait3");
    // "win" once, then "win1" looping when the model has it.
    node->win(true);
    EXPECT_EQ(node->skeleton()->getCurrentAnimation(), "win");
    // Half a second is enough to pass the 0.3 seconds of the first clip and move on to the second.
    step(0.1f, 5);
    EXPECT_EQ(node->skeleton()->getCurrentAnimation(), "win1");
    // A further second is five rounds of win1, so this shows that it loops.
    step(0.1f, 10);
    EXPECT_EQ(node->skeleton()->getCurrentAnimation(), "win1");
    // A one-shot animation replaced before its end never calls its own callback.
    int replaced = 0;
    node->attack([&] { ++replaced; });
    // Stops at 0.2 of the clip's 0.5 seconds, so the attack is still running when it is replaced.
    step(0.1f, 2);
    node->playAnimation_("wait3", true);
    step(0.1f, 10);
    EXPECT_EQ(replaced, 0);
}

TEST_F(HeroAnimations, WinLoopsItselfWithoutASecondClip) {
    auto node = make({{"win", {{"duration", 0.3}}}}, nlohmann::json::object());
    node->win(true);
    // One second is more than three times the clip's length. A clip played once would no longer be
    // current by then, as the attack in the test above shows.
    step(0.1f, 10);
    EXPECT_EQ(node->skeleton()->getCurrentAnimation(), "win");
}

TEST_F(HeroAnimations, HeaderViewBarsAndFloatingTexts) {
    auto node =
        make({{"stand", {{"duration", 1}}}}, {{"Phead", {0, 150}}, {"Pchest", {0, 90}}, {"Pright", {40, 0}}});
    node->setHPProgress(0.5f, false);  // no header yet: nothing
    node->showHeaderView(HeroClass::FIRE, 12);
    ASSERT_TRUE(node->headerView());
    // The header sits at the head bone.
    EXPECT_EQ(node->headerView()->getPosition(), (engine::Vec2{0, 150}));
    EXPECT_EQ(node->headerView()->getContentSize(), (engine::Size{100, 36}));
    int barDone = 0;
    node->setHPProgress(0.5f, true, [&] { ++barDone; });
    step(0.1f, 5);
    // Progress is given as a fraction, while the bar holds a percentage.
    EXPECT_FLOAT_EQ(node->headerView()->hpBar()->getPercentage(), 50);
    EXPECT_EQ(barDone, 1);
    // A hero whose class no one gives shows no border.
    node->showHeaderView(std::nullopt, 12);
    EXPECT_EQ(node->headerView()->getContentSize(), (engine::Size{100, 36}));
    node->setArrowVisible(true, RetrainType::RETRAIN);
    // Kept to compare with the arrow after the same request is repeated, which must not build a
    // new one.
    const auto arrow = node->headerView()->arrow();
    node->setArrowVisible(true, RetrainType::RETRAIN);
    EXPECT_EQ(node->headerView()->arrow(), arrow);
    node->setArrowVisible(false);
    EXPECT_FALSE(node->headerView()->arrow());

    int floated = 0;
    node->playAttackResultTypes({AttackResultType::CRIT, AttackResultType::MISS}, [&] { ++floated; });
    // After 1.2 seconds the texts are still under way, and by 1.5 seconds both are done. The
    // callback belongs to the whole list, so two results give one call.
    step(0.1f, 12);
    EXPECT_EQ(floated, 0);
    step(0.1f, 3);
    EXPECT_EQ(floated, 1);
    // With no results there is nothing to wait for, and the callback runs within the call.
    node->playAttackResultTypes({}, [&] { ++floated; });
    EXPECT_EQ(floated, 2);
}

}  // namespace
}  // namespace ozu
