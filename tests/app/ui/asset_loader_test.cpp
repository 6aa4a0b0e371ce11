/*
 * Checks how the asset loader finds sprite frames, plain images, button images, skeleton files,
 * labels and frame animations. The fixture builds a small asset folder on disk, points the
 * engine's resolver at it and lists three atlases in a table, two of which have a description file
 * at the start. A loader indexes the frame names of these descriptions when it is created and
 * loads an atlas only when a sprite or animation needs it. The engine's frame cache and resolver
 * are global, so the fixture resets the director around each test, and files must be in place
 * before the loader that indexes them is made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/ui/asset_loader.h"
#include "engine/nodes/nine_slice_sprite.h"
#include "engine/render/asset_paths.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/director.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

namespace fs = std::filesystem;

// Builds an atlas description with one entry for each given name. Each key is on a line of its own
// and the text ends with a line feed, which the scan needs in order to see the last line.
std::string description(const std::vector<std::string>& frames) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n    "
        "<key>frames</key>\n    <dict>\n";
    for (const std::string& f : frames) {
        text += "        <key>" + f + "</key>\n        <dict>\n";
        // Every frame is 8 by 8, so a sprite of that size shows that the frame was really found,
        // while a missing one measures 0 by 0.
        text += "            <key>frame</key>\n            <string>{{0,0},{8,8}}</string>\n";
        text += "            <key>rotated</key>\n            <false/>\n";
        text += "            <key>sourceSize</key>\n            <string>{8,8}</string>\n        </dict>\n";
    }
    // The metadata comes after the frames and has keys of its own, so each description also tests
    // that the scan stops at the end of the frames.
    text +=
        "    </dict>\n    <key>metadata</key>\n    <dict>\n        <key>format</key>\n        "
        "<integer>2</integer>\n";
    text +=
        "        <key>textureFileName</key>\n        <string>x.png</string>\n    "
        "</dict>\n</dict>\n</plist>\n";
    return text;
}

class AssetLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        // The folder carries the running test's name, so two tests of this fixture never share
        // files.
        root_ = fs::temp_directory_path() /
                ("ozu_assets_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left. Without it copy_file would throw on the
        // existing default.png.
        fs::remove_all(root_);
        fs::create_directories(root_ / "atlases");
        fs::create_directories(root_ / "images");
        fs::copy_file(fs::path(OZU_SOURCE_DIR) / "res/atlases/sample.png", root_ / "images/default.png");
        // The resolver holds its own copy of the root path and so does not point into the fixture.
        // A name without a file gives an empty string, which is how the tests present an absent
        // asset.
        engine::setAssetResolver([root = root_](std::string_view name) {
            const fs::path p = root / name;
            return fs::exists(p) ? p.string() : std::string();
        });
        // The order of the rows matters, because a later atlas wins a frame name that several
        // contain. The third row has no description file yet, so its frames are unknown until a
        // test writes one.
        tables_.add("atlas", {"plist", "texture"},
                    {{"atlases/first.plist", "atlases/first.png"},
                     {"atlases/second.plist", "atlases/second.png"},
                     {"atlases/later.plist", "atlases/later.png"}});
        tables_.add("bmfont", {"name", "font_file", "image"}, {});
        // shared.png is in both atlases and only_first.png in one, which lets a test tell
        // precedence from plain lookup.
        write("atlases/first.plist", description({"shared.png", "only_first.png"}));
        write("atlases/second.plist", description({"shared.png"}));
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        fs::remove_all(root_);
    }
    // The temporary stream is flushed and closed at the end of the statement, so the next line can
    // already read the whole file. The folder must exist, as the stream does not create it.
    void write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }

    fs::path root_;
    test::FixtureTables tables_;
    // Given only to the loaders that must hear of finished downloads. The other tests create
    // theirs without a dispatcher.
    EventDispatcher dispatcher_;
};

TEST(FrameScan, RecordsOnlyTheTopLevelKeysOfTheFramesDictionary) {
    EXPECT_EQ(scanFrameNames(description({"a.png", "b.png"})), (std::vector<std::string>{"a.png", "b.png"}));
    // Nested dictionaries inside a frame and the metadata after the frames are never recorded.
    const std::string nested =
        "<key>frames</key>\n<dict>\n<key>a.png</key>\n<dict>\n<key>inner</key>\n<dict>\n<key>deep</key>\n"
        "</dict>\n</dict>\n</dict>\n<key>metadata</key>\n<dict>\n<key>format</key>\n</dict>\n";
    EXPECT_EQ(scanFrameNames(nested), std::vector<std::string>{"a.png"});
    // A last line without its line feed is not scanned.
    EXPECT_EQ(scanFrameNames("<key>frames</key>\n<dict>\n<key>a.png</key>"), std::vector<std::string>{});
    // The layout's extension is replaced by .json, and a name without an extension simply gets it
    // added.
    EXPECT_EQ(layoutFileFor("windows/others/toast/toast.csb"), "windows/others/toast/toast.json");
    EXPECT_EQ(layoutFileFor("windows/plain"), "windows/plain.json");
}

TEST_F(AssetLoaderTest, LaterAtlasWinsAndFramesLoadTheirAtlasOnDemand) {
    AssetLoader loader(tables_.parser(), &dispatcher_);
    ASSERT_TRUE(loader.frameInfo("shared.png"));
    // Both atlases contain this frame. The second one's row comes later, so its entry replaces the
    // first.
    EXPECT_EQ(loader.frameInfo("shared.png")->plist, "atlases/second.plist");
    EXPECT_EQ(loader.frameInfo("only_first.png")->image, "atlases/first.png");
    // Looking a frame up in the index must not load its atlas.
    EXPECT_FALSE(engine::SpriteFrameCache::instance().isLoaded("atlases/first.plist"));
    // loadFrame finds only frames whose atlas is already loaded, so it fails here and succeeds
    // after loadSprite has brought the atlas in. The order of these calls is the point of the
    // test.
    EXPECT_FALSE(loader.loadFrame("only_first.png"));
    engine::SpritePtr sprite = loader.loadSprite(std::string("only_first.png"));
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(engine::SpriteFrameCache::instance().isLoaded("atlases/first.plist"));
    EXPECT_TRUE(loader.loadFrame("only_first.png"));
}

TEST_F(AssetLoaderTest, FrameOfAnAtlasNotYetDownloadedIsAFileUntilTheIndexIsRebuilt) {
    AssetLoader loader(tables_.parser(), &dispatcher_);
    EXPECT_FALSE(loader.frameInfo("late.png"));
    // The name is not in the index, so it is treated as a file. That file is absent too, yet the
    // caller still gets a sprite, of size 0 by 0, and not null.
    engine::SpritePtr before = loader.loadSprite(std::string("late.png"));
    ASSERT_TRUE(before);
    EXPECT_EQ(before->getContentSize(), (engine::Size{0, 0}));
    // The file has to be written before the event, because the event makes the loader read the
    // descriptions again.
    write("atlases/later.plist", description({"late.png"}));
    dispatcher_.dispatchEvent(Event(event::SILENCE_DOWNLOAD_SUCCESS, {{"priority", 1}}));
    ASSERT_TRUE(loader.frameInfo("late.png"));
    engine::SpritePtr after = loader.loadSprite(std::string("late.png"));
    EXPECT_TRUE(engine::SpriteFrameCache::instance().isLoaded("atlases/later.plist"));
    EXPECT_EQ(after->getContentSize(), (engine::Size{8, 8}));
}

TEST_F(AssetLoaderTest, AbsentNamesAndDefaults) {
    AssetLoader loader(tables_.parser());
    EXPECT_FALSE(loader.loadSprite(std::nullopt));
    // The default replaces a named image that is missing, not an absent name: without a name the
    // result is null even though a default is given.
    EXPECT_FALSE(loader.loadSpriteDefault(std::nullopt, std::string("images/default.png")));
    EXPECT_FALSE(loader.loadSpriteDefault(std::string("images/missing.png"), std::nullopt));
    SpriteParams params;
    params.size = engine::Size{30, 20};
    // The insets ask for a nine-slice sprite. The fallback must keep them and the requested size,
    // and report the default's name as its resource.
    engine::SpritePtr fallback =
        loader.loadSpriteDefault(std::string("images/missing.png"), std::string("images/default.png"),
                                 engine::Rect{2, 2, 2, 2}, params);
    auto nine = std::dynamic_pointer_cast<engine::NineSliceSprite>(fallback);
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->getCapInsets(), (engine::Rect{2, 2, 2, 2}));
    EXPECT_EQ(nine->getContentSize(), (engine::Size{30, 20}));
    EXPECT_EQ(nine->getResourceName(), "images/default.png");
}

TEST_F(AssetLoaderTest, ButtonImagesFallBack) {
    AssetLoader loader(tables_.parser());
    fs::copy_file(root_ / "images/default.png", root_ / "images/ok-normal.png");
    ButtonImages chosen;
    // A single base name is completed with a suffix for each state. Only ok-normal.png exists, so
    // the pressed state takes the normal image.
    loader.loadButton(std::string("images/ok"), {}, &chosen);
    EXPECT_EQ(chosen.normal, "images/ok-normal.png");
    EXPECT_EQ(chosen.pressed, "images/ok-normal.png");
    EXPECT_EQ(chosen.disabled, "");

    // A list gives the images for normal, pressed and disabled in that order, with "#" marking an
    // atlas frame. The unknown "#nowhere" makes pressed fall back to the first entry, while
    // "#shared" is found and kept.
    loader.loadButton(std::vector<std::string>{"#only_first", "#nowhere", "#shared"}, {}, &chosen);
    EXPECT_EQ(chosen.pressed, "#only_first.png");
    EXPECT_EQ(chosen.disabled, "#shared.png");
    ButtonOptions sized;
    sized.size = engine::Size{90, 40};
    // The same result object is reused. Its disabled image was "#shared.png", so the check below
    // proves that this call replaced it.
    loader.loadButton(std::vector<std::string>{"images/ok-normal"}, sized, &chosen);
    EXPECT_EQ(chosen.disabled, "images/ok-normal.png");
}

TEST_F(AssetLoaderTest, SkeletonReadinessChecksTheTextureFirst) {
    AssetLoader loader(tables_.parser());
    EXPECT_FALSE(loader.isSkeletonAnimationReady(std::nullopt, std::string("a.atlas")));
    write("hero.json", "{}");
    write("hero.atlas", "");
    // The data and atlas files are both present, but hero.png is not, so the skeleton is not
    // ready. Writing the texture is the only change before the second check.
    EXPECT_FALSE(loader.isSkeletonAnimationReady(std::string("hero.json"), std::string("hero.atlas")));
    write("hero.png", "");
    EXPECT_TRUE(loader.isSkeletonAnimationReady(std::string("hero.json"), std::string("hero.atlas")));
}

TEST_F(AssetLoaderTest, CreatingTheLoaderEmptiesTheFrameCache) {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("atlases/first.plist", "atlases/first.png");
    ASSERT_TRUE(engine::SpriteFrameCache::instance().spriteFrameByName("shared.png"));
    // The construction itself is the step under test. Frames added to the shared cache beforehand
    // are lost, so a loader must exist before anything relies on cached frames.
    AssetLoader loader(tables_.parser());
    EXPECT_FALSE(engine::SpriteFrameCache::instance().spriteFrameByName("shared.png"));
}

TEST_F(AssetLoaderTest, LabelsAreAnchoredLeftMiddle) {
    AssetLoader loader(tables_.parser());
    LabelOptions options;
    options.text = "hi";
    options.x = 4;
    options.y = 5;
    engine::LabelPtr label = loader.loadLabel(options);
    EXPECT_EQ(label->getAnchorPoint(), (engine::Vec2{0, 0.5f}));
    EXPECT_EQ(label->getPosition(), (engine::Vec2{4, 5}));
    // Neither the size nor the font was set in the options, so these are the defaults.
    EXPECT_EQ(label->getFontSize(), 24);
    EXPECT_EQ(label->getFontFile(), AssetLoader::FONT_NAME);
}

}  // namespace
}  // namespace ozu

namespace ozu {
namespace {

TEST_F(AssetLoaderTest, FrameAnimationsFromTheirRowsAreCached) {
    AssetLoader loader(tables_.parser());
    EXPECT_FALSE(loader.loadAnimation("none", true));
    // The row gives the atlas, the first number 9, the count 3 and the delay 0.1. The names use
    // four digits, so 9, 10 and 11 become 0009, 0010 and 0011.
    loader.setAnimationRow("hit_", {"atlases/first.plist", "atlases/first.png", 9, 3, 0.1f});
    auto sequence = loader.loadAnimation("hit_", true);
    ASSERT_TRUE(sequence);
    EXPECT_EQ(sequence->frames, (std::vector<std::string>{"hit_0009.png", "hit_0010.png", "hit_0011.png"}));
    EXPECT_FLOAT_EQ(sequence->delayPerUnit, 0.1f);
    // Loading the animation also loads its atlas. The sequence holds frame names only, and these
    // need not occur in the atlas: first.plist has no hit_ frame.
    EXPECT_TRUE(engine::SpriteFrameCache::instance().isLoaded("atlases/first.plist"));
    // Cached under its name: the flag of a later call changes nothing.
    EXPECT_EQ(loader.loadAnimation("hit_", false)->frames, sequence->frames);
}

}  // namespace
}  // namespace ozu
