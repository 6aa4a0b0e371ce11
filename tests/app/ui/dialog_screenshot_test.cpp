/*
 * Checks the dialogs by drawing them into memory and reading single pixels, then checks the base
 * scene's stage placement, border bars, shelter and broadcasts without drawing. A pixel test
 * builds a WindowSystem for one frame size, steps its clock, renders a frame and samples at
 * offsets from the stage's origin, so the same offsets serve both screen shapes. All tests share
 * the one Director, so a renderer is attached for a single step and each scene change is followed
 * by a step that carries it out.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/core/event_names.h"
#include "app/ui/alert_window.h"
#include "app/ui/toast_window.h"
#include "engine/nodes/layer_color.h"
#include "engine/render/software_renderer.h"
#include "window_fixture.h"

namespace ozu {
namespace {

using engine::Rgba;
using test::commonDialogRows;
using test::WindowSystem;

// Compares each colour channel on its own and ignores alpha. With the default 12, a red of 58
// accepts 46 to 70.
bool near(Rgba a, Rgba b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Draws one frame; the picture stays in $OZU_SCREENSHOT_DIR when that is set.
void render(engine::SoftwareRenderer& renderer, const std::string& name) {
    auto& director = engine::Director::getInstance();
    // The renderer belongs to the calling test, so the director holds its address only for this
    // one step and never past the test's end.
    director.setRenderer(&renderer);
    director.step(1.0f / 30);
    director.setRenderer(nullptr);
    if (const char* dir = std::getenv("OZU_SCREENSHOT_DIR"))
        renderer.saveScreenshot((std::filesystem::path(dir) / (name + ".png")).string());
}

// The test paints kStage itself; the other two are the fills expected of the windows. They lie
// further apart than twice the tolerance in some channel (stage and panel 38 in red, stage and
// toast 40 in green), so no pixel can match the stage and a window at once.
constexpr Rgba kStage{20, 60, 30, 255};
constexpr Rgba kPanel{58, 48, 38, 255};
constexpr Rgba kToast{24, 20, 16, 255};

class DialogScreens : public testing::TestWithParam<engine::Size> {};

TEST_P(DialogScreens, AlertAndToastSitOnTheStage) {
    const engine::Size frame = GetParam();
    WindowSystem ws(commonDialogRows(), frame);
    // The negative z keeps this layer behind the windows, so reading kStage at a point means that
    // nothing covers it.
    ws.scene->addChild(engine::LayerColor::create({kStage.r, kStage.g, kStage.b, 255}, 1280, 720), -1);
    const engine::Vec2 origin = ws.scene->stage()->getPosition();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // The picture is as large as the visible area, margins included, so one design unit is one
    // pixel.
    engine::SoftwareRenderer renderer(static_cast<int>(visible.width), static_cast<int>(visible.height));

    AlertWindow::open(*ws.manager, AlertType::YES_NO, {"Leave the city?", "Unsaved teams are lost."});
    ws.step(0.6f);
    render(renderer, "alert_" + std::to_string(static_cast<int>(frame.width)));
    // Panel in the stage centre, the stage around it, nothing drawn outside the stage but the bars.
    EXPECT_TRUE(near(renderer.readPixel(origin.x + 640, origin.y + 420), kPanel));
    EXPECT_TRUE(near(renderer.readPixel(origin.x + 100, origin.y + 100), kStage));
    // Two short lines leave the panel at its minimum height of 300, so its edge is at 360 - 150 =
    // 210: 215 is still panel, 200 is not.
    EXPECT_TRUE(near(renderer.readPixel(origin.x + 640, origin.y + 360 - 150 + 5), kPanel));
    EXPECT_FALSE(near(renderer.readPixel(origin.x + 640, origin.y + 360 - 150 - 10), kPanel));
    // Only the 1024 x 768 frame leaves a margin here. The sample is at half its 120 units, where a
    // bar must cover the stage colour.
    if (origin.y > 0) {
        EXPECT_FALSE(near(renderer.readPixel(visible.width / 2, origin.y / 2), kStage));
    }

    AlertWindow::close(*ws.manager);
    ToastWindow::open(*ws.manager, "Saved");
    // Kept short because a toast closes by itself after about a second and a half.
    ws.step(0.1f);
    render(renderer, "toast_" + std::to_string(static_cast<int>(frame.width)));
    WindowPtr toast = ws.manager->getWindow("toast");
    const engine::Size box = toast->nodeByName("container")->getContentSize();
    // The toast is as wide as its text needs, so the left edge comes from the container: 4 units
    // inside is toast, 6 outside is bare stage.
    EXPECT_TRUE(near(renderer.readPixel(origin.x + 640 - box.width / 2 + 4, origin.y + 360), kToast));
    EXPECT_TRUE(near(renderer.readPixel(origin.x + 640 - box.width / 2 - 6, origin.y + 360), kStage));
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogScreens,
                         testing::Values(engine::Size{1280, 720}, engine::Size{1024, 768}));

TEST(BaseScene, StageAndBorderBarsByScreenShape) {
    struct Case {
        engine::Size frame;
        engine::Vec2 stage;
        size_t bars;
    };
    // The frame is scaled until 1280 x 720 just fits, and the rest is split in two. 1024 x 768
    // gives 1280 x 960, so (960 - 720) / 2 = 120 above and below; 2880 x 1440 gives 1440 x 720, so
    // 80 at each side.
    for (const Case& c : {Case{{1280, 720}, {0, 0}, 0}, Case{{1920, 1080}, {0, 0}, 0},
                          Case{{1024, 768}, {0, 120}, 2}, Case{{2880, 1440}, {80, 0}, 2}}) {
        WindowSystem ws({}, c.frame);
        EXPECT_EQ(ws.scene->stage()->getPosition(), c.stage) << c.frame.width;
        EXPECT_EQ(ws.scene->borderBars().size(), c.bars) << c.frame.width;
        EXPECT_EQ(ws.scene->getContentSize(), (engine::Size{1280, 720}));
        for (const auto& bar : ws.scene->borderBars()) {
            const engine::Rect box = bar->getBoundingBox();
            if (c.stage.x > 0) {
                // The side bars fill the 80-unit margins, 2 units over the stage's edge.
                EXPECT_FLOAT_EQ(box.size.width, 80);
                EXPECT_TRUE(box.getMaxX() == 82 || box.getMinX() == 80 + 1280 - 2) << box.getMinX();
            } else {
                EXPECT_NEAR(box.size.height, 120, 0.01);
                EXPECT_NEAR(box.size.width, 1280, 0.01);
            }
        }
    }
}

TEST(BaseScene, ShelterHidesOnEntryUnlessTheGuideKeepsItAndLeavingClosesEveryWindow) {
    // The row asks for a closing animation, so the window can be gone after a step of zero only if
    // leaving the scene skips it.
    WindowSystem ws({test::windowRow("a", {{"close_animation", "2"}})});
    EXPECT_FALSE(ws.scene->isShelterShown());
    ws.manager->openWindow("a");
    ws.manager->getLayer_(4);
    auto next = std::make_shared<BaseScene>(*ws.manager);
    next->init();
    EXPECT_TRUE(next->isShelterShown());
    engine::Director::getInstance().replaceScene(next);
    engine::Director::getInstance().step(0);
    EXPECT_FALSE(ws.manager->isWindowOpen("a"));  // closed at once, no animation
    EXPECT_TRUE(ws.manager->getWindowHistory().empty());
    // The battle scene is not a guide scene: its shelter always goes.
    EXPECT_FALSE(next->isShelterShown());
}

class TopRightBar : public BaseWindow, public BroadcastHost {
public:
    using BaseWindow::BaseWindow;
    void showBroadcast(const nlohmann::json& b) override { shown.push_back(b); }
    std::vector<nlohmann::json> shown;
};

TEST(BaseScene, BroadcastsGoToTheTopRightBarOnlyWhileItIsOpen) {
    // The fixture's own manager does not know TopRightBar, so a second one is built on the same
    // table, assets and dispatcher.
    WindowSystem ws({test::windowRow("main_top_right", {{"class", "TopRightBar"}})});
    WindowClassRegistry classes;
    classes.add<TopRightBar>("TopRightBar");
    WindowManager manager(engine::Director::getInstance(), *ws.windowTable, *ws.assets, ws.dispatcher,
                          std::move(classes));
    auto scene = std::make_shared<BaseScene>(manager);
    scene->init();
    engine::Director::getInstance().replaceScene(scene);
    engine::Director::getInstance().step(0);
    // No bar is open yet, so this message is lost, not queued: the bar ends up with two entries,
    // not three.
    ws.dispatcher.dispatchEvent(Event(event::SHOW_BROADCAST, {{"msg", "dropped"}}));
    auto bar = std::static_pointer_cast<TopRightBar>(manager.openWindow("main_top_right"));
    ws.dispatcher.dispatchEvent(Event(event::SHOW_BROADCAST, {{"msg", "hello"}}));
    ws.dispatcher.dispatchEvent(
        Event(event::SHOW_BROADCAST, {{"msg", "typed"}, {"type", 2}, {"params", {1, 2}}}));
    ASSERT_EQ(bar->shown.size(), 2u);
    // A message sent without a time gets 5; type and params pass through as given.
    EXPECT_EQ(bar->shown[0], (nlohmann::json{{"time", 5}, {"msg", "hello"}}));
    EXPECT_EQ(bar->shown[1]["type"], 2);
    EXPECT_EQ(bar->shown[1]["params"], (nlohmann::json{1, 2}));
    engine::Director::getInstance().reset();  // the scene leaves while its manager is alive
}

}  // namespace
}  // namespace ozu
