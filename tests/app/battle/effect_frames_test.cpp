// The battle's interface effects play shipped frames: every clip the display and the result
// windows play has a row, its frames are in its atlas and fill the clip's length, and a node shows
// the frame its clip has reached.
#include <gtest/gtest.h>

#include <cmath>

#include "app/app_context.h"
#include "app/battle/nodes/view_spine.h"
#include "app/ui/animation_rows.h"
#include "app/ui/asset_loader.h"
#include "battle_fixture.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/skeleton/skeleton_data.h"

namespace ozu::test {
namespace {

using EffectFramesTest = BattleFixture;

struct Effect {
    const char* file;
    std::vector<int> clips;
};

// The effects the heads-up display and the result windows play, with the clips they use.
const Effect EFFECTS[] = {
    {"skeletons/common/fx_ui_victory003.json", {1, 2, 3, 4, 5, 6}},
    {"skeletons/common/fx_ui_victory002.json", {1}},
    {"skeletons/common/fx_ui_defeat002.json", {1}},
    {"skeletons/common/fx_ui_iconskill001.json", {1, 2, 3}},
    {"skeletons/common/fx_ui_iconskill002.json", {1}},
    {"skeletons/common/fx_ui_zhuanquan001.json", {1}},
    {"skeletons/effect/fx_ui_pointer001.json", {1, 2}},
    {"skeletons/common/fx_ui_cglow001.json", {1}},
    {"skeletons/common/fx_ui_cglow002.json", {1}},
};

TEST_F(EffectFramesTest, EveryClipTheWindowsPlayHasFramesFillingItsLength) {
    auto& assets = driver->context().assets();
    for (const Effect& effect : EFFECTS) {
        const auto data = engine::SkeletonData::load(effect.file);
        EXPECT_FALSE(data->generic) << effect.file << " has a descriptor";
        for (int clip : effect.clips) {
            const std::string name = ViewSpine::clipName(clip);
            const std::string row = ViewSpine::framesName(effect.file, name);
            const auto* anim = data->findAnimation(name);
            ASSERT_TRUE(anim) << effect.file << " " << name;
            ASSERT_TRUE(shippedAnimationRows().count(row)) << row << " is registered";
            const auto& shipped = shippedAnimationRows().at(row);
            EXPECT_NEAR(shipped.numberOfFrames * shipped.delay, anim->duration, 1e-4) << row;
            const auto frames = assets.loadAnimation(row, true);
            ASSERT_TRUE(frames) << row;
            for (const auto& frame : frames->frames) {
                const auto shown = engine::SpriteFrameCache::instance().spriteFrameByName(frame);
                EXPECT_TRUE(shown && shown->texture) << frame;
            }
        }
    }
}

TEST_F(EffectFramesTest, ANodeShowsTheFrameItsClipHasReachedAndEachRoundAgain) {
    // The ready glow: 8 frames over 0.8 s, looping.
    auto glow = ViewSpine::create("skeletons/common/fx_ui_iconskill001.json",
                                  "skeletons/common/fx_ui_iconskill001.atlas", 0.5f);
    glow->play({}, true, std::nullopt, 2);
    EXPECT_EQ(glow->shownFrame(), "fx_ui_iconskill001_texiao02_0001.png");
    glow->update(0.45f);
    EXPECT_EQ(glow->shownFrame(), "fx_ui_iconskill001_texiao02_0005.png");
    glow->update(0.4f);
    EXPECT_EQ(glow->shownFrame(), "fx_ui_iconskill001_texiao02_0001.png") << "the second round";
    glow->play({}, true, std::nullopt, 3);
    EXPECT_EQ(glow->shownFrame(), "fx_ui_iconskill001_texiao03_0001.png") << "another clip, its own frames";

    // A one-shot clip ends on its last frame, then the node stops and shows nothing.
    bool ended = false;
    glow->playOnce([&ended] { ended = true; }, 1);
    glow->update(0.47f);
    EXPECT_EQ(glow->shownFrame(), "fx_ui_iconskill001_texiao01_0006.png");
    glow->update(0.02f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(glow->shownFrame(), "");

    // A skeleton without frames keeps its figure.
    auto bare =
        ViewSpine::create("skeletons/common/no_such_effect.json", "skeletons/common/no_such_effect.atlas");
    bare->play({}, true, std::nullopt, 1);
    EXPECT_EQ(bare->shownFrame(), "");
}

}  // namespace
}  // namespace ozu::test
