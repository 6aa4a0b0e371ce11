/*
 * Loads atlas descriptions into SpriteFrameCache and checks the frames it hands out by name. A
 * description comes from a file or from text given with a name of its own, and its frames share a
 * texture that TextureCache keeps. Both caches are singletons, so the fixture empties them before
 * each test. Ownership links the two: a frame holds its texture, so textures can be purged only
 * once their frames are gone.
 */
#include "engine/render/sprite_frame_cache.h"
#include "engine/checkout_assets.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/asset_paths.h"
#include "engine/render/texture_cache.h"

namespace {

using engine::SpriteFrameCache;
using engine::TextureCache;

class AtlasTest : public testing::Test {
protected:
    void SetUp() override {
        // Comes first, as the relative paths in the tests, such as atlases/sample.plist, need the
        // asset location set.
        engine::test::useCheckoutAssets();
        SpriteFrameCache::instance().removeSpriteFrames();
        TextureCache::instance().removeAllTextures();
    }
    SpriteFrameCache& frames() { return SpriteFrameCache::instance(); }
};

TEST_F(AtlasTest, FramesResolveByNameWithRectRotationAndOffset) {
    ASSERT_TRUE(frames().addSpriteFramesWithFile("atlases/sample.plist"));
    struct Case {
        const char* name;
        float x, y, w, h;
        bool rotated;
        float offsetX, offsetY, originalW, originalH;
    };
    // The rotated bar still reports its own size, 64 x 16, next to the flag. The trimmed frame
    // reports the 20 x 20 kept in the atlas and, separately, the 40 x 40 it had before trimming.
    const Case cases[] = {
        {"red_square.png", 0, 0, 32, 32, false, 0, 0, 32, 32},
        {"blue_bar.png", 40, 0, 64, 16, true, 0, 0, 64, 16},
        {"green_trimmed.png", 64, 0, 20, 20, false, 5, 5, 40, 40},
    };
    for (const Case& c : cases) {
        auto f = frames().spriteFrameByName(c.name);
        // Asserts instead of expecting, because the pointer is dereferenced right below.
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(f->rect.x, c.x) << c.name;
        EXPECT_EQ(f->rect.y, c.y) << c.name;
        EXPECT_EQ(f->rect.w, c.w) << c.name;
        EXPECT_EQ(f->rect.h, c.h) << c.name;
        EXPECT_EQ(f->rotated, c.rotated) << c.name;
        EXPECT_EQ(f->offsetX, c.offsetX) << c.name;
        EXPECT_EQ(f->offsetY, c.offsetY) << c.name;
        EXPECT_EQ(f->originalWidth, c.originalW) << c.name;
        EXPECT_EQ(f->originalHeight, c.originalH) << c.name;
        ASSERT_TRUE(f->texture) << c.name;
        EXPECT_EQ(f->texture->width(), 256);
    }
    // All frames of one atlas share its texture, loaded once.
    EXPECT_EQ(frames().spriteFrameByName("red_square.png")->texture,
              frames().spriteFrameByName("blue_bar.png")->texture);
    EXPECT_FALSE(frames().spriteFrameByName("nope.png"));
}

TEST_F(AtlasTest, ReadsTheOtherDescriptionFormats) {
    // Format 0 (numbers) and format 3 (texture rect, sprite size, offsets).
    const char* format0 = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>a.png</key><dict>
    <key>x</key><integer>2</integer><key>y</key><integer>4</integer>
    <key>width</key><integer>10</integer><key>height</key><integer>12</integer>
    <key>offsetX</key><real>1.5</real><key>offsetY</key><real>-2</real>
    <key>originalWidth</key><integer>14</integer><key>originalHeight</key><integer>-16</integer>
  </dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>0</integer></dict>
</dict></plist>)";
    const char* format3 = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>b.png</key><dict>
    <key>textureRect</key><string>{{3,5},{20,8}}</string>
    <key>spriteSize</key><string>{20,8}</string>
    <key>spriteOffset</key><string>{-1,2}</string>
    <key>spriteSourceSize</key><string>{24,12}</string>
    <key>textureRotated</key><true/>
  </dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>3</integer>
  <key>textureFileName</key><string>missing.png</string></dict>
</dict></plist>)";
    // The first text names no texture, so the path is passed as the last argument. The second
    // leaves that empty and relies on textureFileName in its own metadata.
    ASSERT_TRUE(frames().addSpriteFramesWithText(format0, "inline/zero.plist", "atlases/sample.png"));
    ASSERT_TRUE(frames().addSpriteFramesWithText(format3, "inline/three.plist", {}));
    auto a = frames().spriteFrameByName("a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->rect.x, 2);
    EXPECT_EQ(a->rect.h, 12);
    EXPECT_EQ(a->offsetX, 1.5f);
    // The text says -16: the sign of an original size is dropped, while offsets keep theirs.
    EXPECT_EQ(a->originalHeight, 16);
    auto b = frames().spriteFrameByName("b.png");
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->rotated);
    // The texture is turned, yet the width stays 20 as written in the text.
    EXPECT_EQ(b->rect.w, 20);
    EXPECT_EQ(b->offsetY, 2);
    EXPECT_EQ(b->originalWidth, 24);
    // Its texture is missing: the frame still resolves (it draws as a placeholder).
    EXPECT_FALSE(b->texture);
}

TEST_F(AtlasTest, BadOrMissingDescriptionsAddNothing) {
    EXPECT_FALSE(frames().addSpriteFramesWithFile("atlases/none.plist"));
    EXPECT_FALSE(frames().addSpriteFramesWithText("not a plist", "inline/bad.plist", {}));
    // A description that failed to parse is not recorded as loaded under its name.
    EXPECT_FALSE(frames().isLoaded("inline/bad.plist"));
}

TEST_F(AtlasTest, PurgeDropsOnlyWhatNothingHolds) {
    ASSERT_TRUE(frames().addSpriteFramesWithFile("atlases/sample.plist"));
    // This pointer is what keeps the red frame in use; blue_bar.png has no holder outside the
    // cache and goes with the purge.
    auto held = frames().spriteFrameByName("red_square.png");
    frames().removeUnusedSpriteFrames();
    EXPECT_TRUE(frames().spriteFrameByName("red_square.png"));
    EXPECT_FALSE(frames().spriteFrameByName("blue_bar.png"));
    // The texture is held by the remaining frame, so it survives its own purge.
    TextureCache::instance().removeUnusedTextures();
    // Looked up by the path of the image, not that of the description.
    EXPECT_TRUE(TextureCache::instance().textureForKey("atlases/sample.png"));
    // The description can be added again after a purge.
    EXPECT_TRUE(frames().addSpriteFramesWithFile("atlases/sample.plist"));
    // The purge removed this frame while another of the same atlas stayed, so adding the file
    // again must fill the gap and not stop because part of it is present.
    EXPECT_TRUE(frames().spriteFrameByName("blue_bar.png"));

    // The order matters: the held frame and the cached ones must go before the texture purge. A
    // frame still alive would keep its texture in use, and the count would not reach 0.
    held.reset();
    frames().removeSpriteFrames();
    TextureCache::instance().removeUnusedTextures();
    EXPECT_EQ(TextureCache::instance().size(), 0u);
}

}  // namespace
