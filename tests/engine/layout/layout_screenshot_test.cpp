/*
 * Checks the layout loader in two ways: by the pixels of a rendered sample screen and by the
 * fields of nodes built from JSON. The SampleScreen fixture loads a layout, runs it in a scene for
 * one frame, saves a screenshot and loads that picture back as a texture. Its tests then probe
 * colours at design coordinates, while the LayoutLoader tests need no renderer and inspect the
 * node tree directly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/checkout_assets.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/panel.h"
#include "engine/render/asset_paths.h"
#include "engine/render/software_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

using engine::Rgba;

// Runs before a layout is loaded or built, so that relative names such as
// layouts/sample_screen.json can be found.
void useSampleResources() {
    engine::test::useCheckoutAssets();
}

// Compares red, green and blue separately and ignores alpha. With the default tolerance a channel
// of 42 matches 40, but 43 does not.
bool near(Rgba a, Rgba b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Renders the sample screen through the director, as the program does, and
// reads the picture back from the PNG it wrote.
class SampleScreen : public testing::Test {
protected:
    void SetUp() override {
        useSampleResources();
        engine::Director& d = engine::Director::getInstance();
        d.reset();
        root_ = engine::LayoutLoader::load("layouts/sample_screen.json");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use root_
        // and shot_ without checking for null. TearDown still runs.
        ASSERT_TRUE(root_);
        auto scene = engine::Scene::create();
        scene->addChild(root_);
        d.runWithScene(scene);
        // The renderer must be in place before the step, since that single step draws the frame
        // the screenshot is taken from.
        d.setRenderer(&renderer_);
        d.step(1.0f / 30);
        // One file per test: ctest runs the cases side by side.
        const auto path =
            std::filesystem::temp_directory_path() /
            (std::string("ozu_") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        ASSERT_TRUE(renderer_.saveScreenshot(path.string()));
        shot_ = engine::Texture::load(path.string());
        // The picture is held in memory from here on, and the file is removed before the check, so
        // a failed load leaves nothing behind.
        std::filesystem::remove(path);
        ASSERT_TRUE(shot_);
    }
    // Runs while renderer_ is still alive; the director was given only a pointer to it.
    void TearDown() override { engine::Director::getInstance().reset(); }

    // The screenshot's pixel at design coordinates (y up).
    Rgba at(float x, float y) const {
        // Texture rows count from the top, so y has to be flipped: in a picture 720 high, y = 600
        // reads row 119 and y = 0 reads row 719. Fractions are cut off.
        return shot_->pixel(static_cast<int>(x), shot_->height() - 1 - static_cast<int>(y));
    }
    engine::Rect boxOf(const char* name) const {
        auto node = engine::findNodeByName(root_, name);
        // A missing node is recorded as a failure without stopping the test, so the next line
        // still has to cope with null and returns an empty box.
        EXPECT_TRUE(node) << name;
        return node ? node->getBoundingBox() : engine::Rect{};
    }

    // The same size as the picture the tests expect, so one design unit is one pixel and probe
    // coordinates need no scaling.
    engine::SoftwareRenderer renderer_{1280, 720};
    engine::NodePtr root_;
    std::shared_ptr<engine::Texture> shot_;
};

constexpr Rgba kBackground{30, 40, 60, 255};

TEST_F(SampleScreen, EverythingShowsWhereTheLayoutPutsIt) {
    ASSERT_EQ(shot_->width(), 1280);
    ASSERT_EQ(shot_->height(), 720);
    struct Probe {
        const char* what;
        float x, y;
        Rgba expected;
    };
    // Probes sit a few pixels off each edge. The sprite spans x = 68 to 132, so 131 is inside and
    // 134 outside. The nine-slice reaches (360, 520), so (356, 516) falls in its 8-pixel corner.
    // The panel ends at x = 620 while the bar would run on to 820, so background at 640 shows that
    // clipping works.
    const Probe probes[] = {
        {"background", 5, 5, kBackground},
        // Atlas frame at (100, 600), scaled twice: 64 x 64 around its centre.
        {"sprite centre", 100, 600, {220, 40, 40, 255}},
        {"sprite right edge", 131, 600, {220, 40, 40, 255}},
        {"just right of sprite", 134, 600, kBackground},
        // Nine-slice 300 x 160 at (60, 360): 8-px corners stay, edges and centre stretch.
        {"nine-slice corner", 63, 363, {200, 50, 50, 255}},
        {"nine-slice top-right corner", 356, 516, {200, 50, 50, 255}},
        {"nine-slice bottom edge", 210, 363, {50, 160, 60, 255}},
        {"nine-slice left edge", 63, 440, {50, 160, 60, 255}},
        {"nine-slice centre", 210, 440, {235, 235, 235, 255}},
        // Panel 200 x 150 at (420, 360) clips a 400-wide bar that starts at its left.
        {"panel background under bar", 500, 370, {90, 90, 90, 255}},
        {"bar inside panel", 500, 420, {40, 80, 220, 255}},
        {"bar's rotated-frame left end", 423, 420, {240, 220, 40, 255}},
        {"bar clipped past panel", 640, 420, kBackground},
        // Loading bar 300 wide at (700, 400), 60 %: filled to x = 880.
        {"progress filled", 750, 415, {250, 150, 30, 255}},
        {"progress end", 878, 415, {250, 150, 30, 255}},
        {"progress unfilled", 900, 415, kBackground},
    };
    for (const Probe& p : probes) {
        const Rgba got = at(p.x, p.y);
        EXPECT_TRUE(near(got, p.expected))
            << p.what << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
}

// Counts pixels by colour instead of comparing with a stored picture, so small differences in
// glyph shapes do not matter as long as enough fill and outline is drawn.
TEST_F(SampleScreen, ChineseTitleDrawsFillAndOutlineInsideItsBox) {
    const engine::Rect box = boxOf("title");
    // Ten characters at 48: wide, one line.
    EXPECT_GT(box.size.width, 400);
    EXPECT_LT(box.size.height, 100);
    int fill = 0, outline = 0, outside = 0;
    for (float y = box.getMinY(); y < box.getMaxY(); y += 1) {
        for (float x = box.getMinX(); x < box.getMaxX(); x += 1) {
            const Rgba p = at(x, y);
            // Blended pixels at glyph edges lie between the two colours and mostly count for
            // neither, so the totals are lower than the area the text covers.
            if (near(p, {255, 230, 120, 255}, 6)) ++fill;
            if (near(p, {0, 0, 0, 255}, 6)) ++outline;
        }
    }
    // A row just above and below the box stays background.
    for (float x = box.getMinX(); x < box.getMaxX(); x += 1) {
        // Samples lie 6 pixels beyond the top and bottom edges, so text or outline spilling that
        // far would be counted. The left and right sides are not sampled.
        if (!near(at(x, box.getMaxY() + 6), kBackground)) ++outside;
        if (!near(at(x, box.getMinY() - 6), kBackground)) ++outside;
    }
    EXPECT_GT(fill, 2000);
    EXPECT_GT(outline, 1000);
    EXPECT_EQ(outside, 0);
}

// Builds from JSON in memory, giving fields distinct values so that a mixed-up pair shows: the
// scale is 2 by 3, for instance, and the Y value is the one checked.
TEST(LayoutLoader, BuildsTypedNodesWithCommonFields) {
    useSampleResources();
    const auto json = nlohmann::json::parse(R"({
      "type": "Panel", "name": "root", "size": [300, 200], "clipping": true,
      "children": [
        {"type": "Node", "name": "group", "position": [10, 20], "anchor": [0.5, 0.5], "size": [40, 40],
         "tag": 7, "visible": false, "zOrder": 3, "rotation": 90, "scale": [2, 3], "opacity": 128,
         "children": [{"type": "Text", "name": "deep", "text": "abc"}]},
        {"type": "Sprite", "name": "missing", "image": "images/no_such.png", "size": [30, 20]},
        {"type": "Wobble", "name": "odd"}
      ]})");
    auto root = engine::LayoutLoader::build(json);
    ASSERT_TRUE(root);
    // The cast gives null unless the loader made a real Panel, so it tests the type name as well
    // as giving access to clipping.
    auto panel = std::dynamic_pointer_cast<engine::Panel>(root);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isClippingEnabled());

    auto group = engine::findNodeByName(root, "group");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->getPosition(), (engine::Vec2{10, 20}));
    EXPECT_EQ(group->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(group->getContentSize(), (engine::Size{40, 40}));
    EXPECT_EQ(group->getTag(), 7);
    EXPECT_FALSE(group->isVisible());
    EXPECT_EQ(group->getLocalZOrder(), 3);
    EXPECT_EQ(group->getRotation(), 90);
    EXPECT_EQ(group->getScaleY(), 3);
    EXPECT_EQ(group->getOpacity(), 128);

    // Lookup reaches through the whole tree.
    auto deep = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, "deep"));
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->getString(), "abc");
    // A name that occurs nowhere gives a null node and no error.
    EXPECT_FALSE(engine::findNodeByName(root, "nobody"));

    // A missing image keeps the asked size; an unknown type still gives a node.
    auto missing = engine::findNodeByName(root, "missing");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->getContentSize(), (engine::Size{30, 20}));
    EXPECT_TRUE(engine::findNodeByName(root, "odd"));
}

TEST(LayoutLoader, MissingOrBrokenFilesGiveNothing) {
    useSampleResources();
    EXPECT_FALSE(engine::LayoutLoader::load("layouts/does_not_exist.json"));
    const auto dir = std::filesystem::temp_directory_path() / "ozu_layout_test";
    std::filesystem::create_directories(dir);
    const auto bad = dir / "bad.json";
    std::FILE* f = std::fopen(bad.string().c_str(), "w");
    std::fputs("{ not json", f);
    std::fclose(f);
    // This resolver returns names unchanged, so the absolute path reaches the broken file itself.
    // It must be set before the load, or a null result could come from a failed lookup instead of
    // a failed parse.
    engine::setAssetResolver([](std::string_view name) { return std::string(name); });
    EXPECT_FALSE(engine::LayoutLoader::load(bad.string()));
    std::filesystem::remove_all(dir);
}

}  // namespace
