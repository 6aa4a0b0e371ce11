#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/checkout_assets.h"
#include "engine/nodes/sprite.h"
#include "engine/render/asset_paths.h"

namespace {

using engine::TextureCache;

class TextureCacheTest : public testing::Test {
protected:
    void SetUp() override {
        engine::test::useCheckoutAssets();
        cache().removeAllTextures();
    }
    void TearDown() override {
        cache().setRetainedBytes(TextureCache::DEFAULT_RETAINED_BYTES);
        cache().removeAllTextures();
    }
    static TextureCache& cache() { return TextureCache::instance(); }
};

constexpr const char* BUILDING = "images/buildings/build_1.png";

// A sprite that outlives nothing keeps nothing decoded; the next sprite of the same picture shows
// the picture again, not a stand-in.
TEST_F(TextureCacheTest, APictureNothingHoldsIsLetGoAndDecodedAgainOnItsNextUse) {
    cache().setRetainedBytes(0);
    std::weak_ptr<engine::Texture> first;
    {
        auto sprite = engine::Sprite::create(BUILDING);
        ASSERT_FALSE(sprite->isPlaceholder());
        first = sprite->getTexture();
        // While a sprite holds it, the picture is not decoded a second time.
        EXPECT_EQ(cache().addImage(BUILDING), first.lock());
        EXPECT_EQ(cache().textureForKey(BUILDING), first.lock());
    }
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(cache().textureForKey(BUILDING));
    EXPECT_EQ(cache().size(), 0u);

    auto again = engine::Sprite::create(BUILDING);
    ASSERT_FALSE(again->isPlaceholder());
    const auto fresh = engine::Texture::load(engine::resolveAsset(BUILDING));
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(again->getTexture()->pixels() == fresh->pixels());
    EXPECT_EQ(again->getContentSize().width, fresh->width());
}

// Pictures nothing holds stay up to the bound, the least recently used leaving first; one larger
// than a quarter of the bound is not kept at all.
TEST_F(TextureCacheTest, PicturesNothingHoldsAreKeptUpToTheBoundTheLeastRecentlyUsedLeavingFirst) {
    std::vector<std::string> names;
    std::size_t largest = 0, total = 0;
    for (int id = 1; id <= 24; ++id) {
        const std::string name = "images/buildings/build_" + std::to_string(id) + ".png";
        const auto t = engine::Texture::load(engine::resolveAsset(name));
        if (!t) continue;
        names.push_back(name);
        largest = std::max(largest, t->pixels().size());
        total += t->pixels().size();
    }
    const std::size_t bound = largest * 4;
    ASSERT_GT(total, bound) << "the pictures fit the bound and push nothing out";
    cache().setRetainedBytes(bound);

    cache().addImage(names[0]);
    cache().addImage(names[1]);
    for (std::size_t i = 2; i < names.size(); ++i) {
        cache().addImage(names[i]);
        cache().addImage(names[0]);  // used again each time: it stays
    }
    EXPECT_LE(cache().decodedBytes(), bound);
    EXPECT_TRUE(cache().textureForKey(names[0]));
    EXPECT_TRUE(cache().textureForKey(names.back()));
    EXPECT_FALSE(cache().textureForKey(names[1]));

    // Held by a sprite, a picture the cache pushed out is still the one handed out.
    {
        auto sprite = engine::Sprite::create(names[2]);
        const engine::TexturePtr held = sprite->getTexture();
        for (const std::string& name : names) cache().addImage(name);
        EXPECT_EQ(cache().addImage(names[2]), held);
    }

    cache().setRetainedBytes(largest * 4 - 1);
    cache().removeUnusedTextures();
    const std::string& big = *std::max_element(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return engine::Texture::load(engine::resolveAsset(a))->pixels().size() <
               engine::Texture::load(engine::resolveAsset(b))->pixels().size();
    });
    ASSERT_TRUE(cache().addImage(big));
    EXPECT_FALSE(cache().textureForKey(big));
}

}  // namespace
