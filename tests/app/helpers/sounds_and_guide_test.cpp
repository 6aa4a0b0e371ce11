// Sound keys, the guide overlay and the function-open alert, on the running client.
#include "app/helpers/sounds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/helpers/prompts.h"

#include "app/core/text_format.h"
#include "app/helpers/guide_functions.h"
#include "app/tables/campaign_table.h"
#include "app/tables/function_open_table.h"
#include "app/tables/sound_table.h"
#include "app/ui/asset_loader.h"
#include "engine/audio/recording_audio.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "shared_fixture.h"

namespace ozu::test {
namespace {

class SoundsAndGuideTest : public SharedTest {};

// Every call as it comes, files or not.
struct Audio : engine::RecordingAudio {
    // Effects and music share one list, so the order between them is kept.
    struct Call {
        std::string op, path;
        bool loop;
    };
    int playEffect(const std::string& path, bool loop) override {
        calls_.push_back({"effect", path, loop});
        // The returned id is the number of calls so far: 1 for the first, then rising, so no two
        // effects share one.
        return static_cast<int>(calls_.size());
    }
    void playMusic(const std::string& path, bool loop) override { calls_.push_back({"music", path, loop}); }
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> calls_;
};

TEST_F(SoundsAndGuideTest, SoundKeysBecomeFilesAndMusicAlwaysLoops) {
    auto owned = std::make_unique<Audio>();
    // setAudio takes the ownership, so this plain pointer is good only until another audio object
    // is set at the end of the test.
    Audio* audio = owned.get();
    engine::setAudio(std::move(owned));
    const std::size_t from = 0;
    auto call = [&](std::size_t n) { return audio->calls()[from + n]; };
    const SoundTable& sounds = *context().tables().sound;
    playButtonSound();
    // An unknown key still reaches the audio layer, with an empty path, and therefore counts as
    // one of the four calls.
    playSound("no such sound key");
    playSound("ui_getaward", true);
    // Asks for no loop on purpose; the recorded call must loop all the same.
    playMusic("home_bg_music", false);
    ASSERT_EQ(audio->calls().size(), from + 4);
    EXPECT_EQ(call(0).path, sounds.getSound("ui_button_click"));
    EXPECT_FALSE(call(0).loop);
    EXPECT_EQ(call(1).path, "");
    EXPECT_TRUE(call(2).loop);
    EXPECT_EQ(call(3).op, "music");
    EXPECT_TRUE(call(3).loop);
    // The windows' button sounds are bound to the same keys.
    windows().hooks().playExitButtonSound();
    EXPECT_EQ(audio->calls().back().path, sounds.getSound("ui_backward"));
    // Destroys the recorder, after which the audio pointer must not be read.
    engine::setAudio(std::make_unique<engine::RecordingAudio>());
}

TEST_F(SoundsAndGuideTest, AttentionEffectsRepeatAndTheLevelUpPlaysOnce) {
    const double frame = engine::Director::getInstance().getAnimationInterval();
    // Rounds to the nearest whole frame. At an interval of 1/60 s, 0.8 s would be 48 frames.
    auto framesFor = [&](double seconds) { return static_cast<int>(std::lround(seconds / frame)); };
    auto scene = engine::Director::getInstance().getRunningScene();
    auto icon = engine::Node::create();
    icon->setPosition(50, 100);
    auto glow = engine::Sprite::create();
    scene->addChild(icon);
    scene->addChild(glow);
    // Both actions start before the next frame, so one clock serves for the icon and the glow.
    icon->runAction(newIconAnimation());
    glow->runAction(highlightAnimation());
    // Up 7 in 1.2 s and down again; half opacity at 0.8 s, full at 1.6 s, held to 2.4 s; and again.
    const struct {
        double at;
        float y;
        // Half opacity is taken as 128; at 1.2 s the fade is midway from 128 to 255, hence 191.
        int opacity;
    } marks[] = {{0.8, 100 + 7 * 0.8f / 1.2f, 128}, {1.2, 107, 191},
                 {1.6, 107 - 7 * 0.4f / 1.2f, 255}, {2.4, 100, 255},
                 {3.2, 100 + 7 * 0.8f / 1.2f, 128}, {3.6, 107, 191}};
    double now = 0;
    for (const auto& m : marks) {
        // Runs only the time since the last mark: 0.8 s to the first, then 0.4 s to reach 1.2 s.
        ASSERT_TRUE(client->frames(framesFor(m.at - now)));
        now = m.at;
        // The icon moves 7 units in 1.2 s, about 5.8 a second, so 0.3 allows for some 0.05 s of
        // drift from frame rounding.
        EXPECT_NEAR(icon->getPositionY(), m.y, 0.3) << m.at;
        EXPECT_NEAR(glow->getOpacity(), m.opacity, 4) << m.at;
    }
    EXPECT_NEAR(icon->getPositionX(), 50, 1e-4);

    // The shipped level-up frames play once at (320, 400) at twice their size, then the sprite goes.
    const auto before = scene->getChildren();
    playLevelUpAnimation();
    ASSERT_EQ(scene->getChildren().size(), before.size() + 1);
    engine::NodePtr shown;
    // The helper returns no handle to its sprite, so it is found as the one child that was not in
    // the list taken before the call.
    for (const auto& child : scene->getChildren()) {
        if (std::find(before.begin(), before.end(), child) == before.end()) shown = child;
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getPosition(), (engine::Vec2{320, 400}));
    EXPECT_FLOAT_EQ(shown->getScaleX(), 2);
    auto* frames = dynamic_cast<engine::Sprite*>(shown.get());
    ASSERT_TRUE(frames);
    ASSERT_TRUE(client->frames(1));
    EXPECT_EQ(frames->shownFrame(), "a_00001.png");
    // Five changes of picture within about 0.41 s bring the sixth into view.
    ASSERT_TRUE(client->frames(framesFor(0.41)));
    EXPECT_EQ(frames->shownFrame(), "a_00006.png");
    // The rising arrow in the middle of the ring, drawn at twice its size.
    std::filesystem::path shot;
    ASSERT_TRUE(client->screenshot("level_up_effect", &shot));
    const auto picture = engine::Texture::load(shot.string());
    ASSERT_TRUE(picture);
    // Picture pixels per unit of the stage: a picture 2560 wide on a stage of 1280 gives 2.
    const float pixels =
        static_cast<float>(picture->width()) / engine::Director::getInstance().getWinSize().width;
    auto at = [&](float x, float y) {
        // Stage heights count from the bottom and picture rows from the top, so y is turned round.
        // In a picture 720 high at scale 1, y 372 is row 347.
        return picture->pixel(static_cast<int>(x * pixels),
                              picture->height() - 1 - static_cast<int>(y * pixels));
    };
    EXPECT_EQ(at(320, 372), (engine::Rgba{255, 245, 200, 255}));
    // The same height 40 units to the right must differ, so a picture filled with one colour would
    // not pass.
    EXPECT_NE(at(360, 372), (engine::Rgba{255, 245, 200, 255}));
    ASSERT_TRUE(client->frames(framesFor(0.4)));
    // The test's own reference keeps the sprite alive after it has left the scene, which is why
    // its parent can still be asked for.
    EXPECT_EQ(shown->getParent(), nullptr);

    // The scene shakes from the origin and comes back to it.
    scene->setPosition(3, 4);
    playSceneShaking(0.3f, 8);
    EXPECT_EQ(scene->getPosition(), (engine::Vec2{0, 0}));
    ASSERT_TRUE(client->frames(2));
    EXPECT_FALSE(scene->getPosition() == (engine::Vec2{0, 0}));
    // Longer than the 0.3 s of shaking, so the movement has ended.
    ASSERT_TRUE(client->frames(framesFor(0.4)));
    EXPECT_EQ(scene->getPosition(), (engine::Vec2{0, 0}));
}

// Acts as both the guide window and the overlay interface, and stores what showGuideWnd passes.
// The hand starts as TOP, so finding LEFT later proves that it was set.
struct Overlay : BaseWindow, GuideOverlay {
    static constexpr std::array<std::string_view, 0> REQUIRED_NODES{};
    using BaseWindow::BaseWindow;
    void setCallback(std::function<void()> callback) override { tapped = std::move(callback); }
    void addNode() override { ++added; }
    void setStencil(float w, float h, float x, float y, GuideHand hand, const nlohmann::json& tip) override {
        // Kept as width, height, x, y; the expected arrays below use this order.
        stencil = {w, h, x, y};
        this->hand = hand;
        this->tip = tip;
    }
    std::function<void()> tapped;
    int added = 0;
    std::array<float, 4> stencil{};
    GuideHand hand = GuideHand::TOP;
    nlohmann::json tip;
};

TEST_F(SoundsAndGuideTest, TheGuideOverlayCutsItsHoleOverTheNodeOrThePoint) {
    // Registered under the name the helper opens, so the window it creates is this recorder.
    windows().classes().add<Overlay>("GuideWindow");
    auto button = engine::Node::create();
    button->setContentSize({120, 60});
    button->setAnchorPoint({0.5f, 0.5f});
    auto holder = engine::Node::create();
    holder->setPosition(100, 50);
    holder->addChild(button);
    button->setPosition(200, 300);
    engine::Director::getInstance().getRunningScene()->addChild(holder);
    int taps = 0;
    GuideWindowOptions options;
    options.hand = GuideHand::LEFT;
    options.tipType = true;
    options.callback = [&] { ++taps; };
    showGuideWnd(button, options);
    auto overlay = std::dynamic_pointer_cast<Overlay>(windows().getWindow("guide"));
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->openParams()["noTip"], true);
    EXPECT_EQ(overlay->added, 1);
    // The button's centre on the stage is the holder's (100, 50) plus (200, 300). The overlay
    // needs it in its own coordinates.
    const engine::Vec2 inWindow = overlay->convertToNodeSpace({300, 350});
    EXPECT_EQ(overlay->stencil, (std::array<float, 4>{120, 60, inWindow.x, inWindow.y}));
    EXPECT_EQ(overlay->hand, GuideHand::LEFT);
    overlay->tapped();
    EXPECT_EQ(taps, 1);

    // An explicit point and size: the node may be absent; a tip type of 2 keeps the tip.
    GuideWindowOptions byPoint;
    byPoint.point = engine::Vec2{10, 20};
    byPoint.size = engine::Size{30, 40};
    byPoint.tipType = 2;
    showGuideWnd(nullptr, byPoint);
    auto again = std::dynamic_pointer_cast<Overlay>(windows().getWindow("guide"));
    ASSERT_TRUE(again);
    // A second call opens a fresh overlay; the first stays readable only because the test still
    // holds it.
    EXPECT_NE(again, overlay);
    EXPECT_EQ(again->openParams()["noTip"], false);
    // The given point is passed on unchanged, unlike a node's place, which is converted.
    EXPECT_EQ(again->stencil, (std::array<float, 4>{30, 40, 10, 20}));
    EXPECT_EQ(again->tip["tipType"], 2);
}

// A level condition is tried on any row with a level above 1. The stage condition needs a row
// without one, so that only the stage can be named.
TEST_F(SoundsAndGuideTest, AClosedFunctionNamesWhatItNeeds) {
    const FunctionOpenTable& table = *context().tables().functionOpen;
    std::optional<std::int64_t> byLevel, byStage, none;
    for (std::int64_t id : table.ids()) {
        if (!byLevel && table.level(id) > 1) byLevel = id;
        if (!byStage && table.level(id) <= 1 && table.stage(id) > 0) byStage = id;
        if (!none && table.level(id) <= 1 && table.stage(id) <= 0) none = id;
    }
    ASSERT_TRUE(byLevel);
    functionOpenCondition(*byLevel);
    ASSERT_TRUE(client->frames(20));
    EXPECT_EQ(alertText(),
              formatText(tr("FUNCTION_OPEN_CONDITION_LEVEL"), static_cast<long long>(table.level(*byLevel))));
    // Closed at once, so that the next text read cannot be this one.
    windows().closeWindow("alert", {}, {.skipAnimation = true});
    // The table may have no row that depends on a stage alone; the case is then skipped.
    if (byStage) {
        functionOpenCondition(*byStage);
        ASSERT_TRUE(client->frames(20));
        const auto stage = static_cast<std::int64_t>(table.stage(*byStage));
        EXPECT_EQ(alertText(), formatText(tr("FUNCTION_OPEN_CONDITION_MAP"),
                                          context().tables().campaign->campaignName(stage)));
        windows().closeWindow("alert", {}, {.skipAnimation = true});
    }
    // An id outside the table opens no alert.
    functionOpenCondition(987654321);
    ASSERT_TRUE(client->frames(5));
    EXPECT_FALSE(windows().isWindowOpen("alert"));
    // The veteran is past the forced guide, and the window manager asks the same check.
    EXPECT_FALSE(isDuringForceGuide());
    // The same answer has to come through the window manager's hook, which is a separate way to
    // the check.
    EXPECT_FALSE(windows().hooks().forcedGuideActive());
}

}  // namespace
}  // namespace ozu::test

namespace ozu::test {
namespace {

// A player made at the first login is in the forced guide.
class NewPlayerTest : public SharedTest {
    // With any account other than "dev" the fixture's set-up leaves the sign-in window alone.
    std::string account() const override { return "newcomer"; }
};

TEST_F(NewPlayerTest, TheForcedGuideRunsAndTheWindowsKnowIt) {
    EXPECT_TRUE(isDuringForceGuide());
    EXPECT_TRUE(windows().hooks().forcedGuideActive());
    // The newcomer's step lies below the one just after the base id.
    EXPECT_TRUE(nowGuideLowerThan(guide::NEW_GUIDE_BASE_ID + 1));
}

// On a 4:3 screen the stage stands centred with room above and below.
class TallScreenTest : public SharedTest {
    std::pair<int, int> screen() const override { return {1024, 768}; }
};

// Checks that the tip is placed in the coordinates of the layer, although the touch arrives in
// those of the whole screen.
TEST_F(TallScreenTest, ALongPressTipStandsAboveTheNodeInTheLayersSpace) {
    standIn({"ItemTipsWindow"});
    const std::int64_t item = 20001001;
    auto node = engine::Node::create();
    node->setContentSize({80, 80});
    node->setPosition(500, 300);
    WindowPtr city = windows().getWindow("main_building_main");
    ASSERT_TRUE(city);
    // Added beside the city window, so the node's position is measured in the layer that holds
    // that window.
    city->getParent()->addChild(node, 100);
    addTips(node, {{"id", item}, {"hasNum", true}});
    // (540, 340) is the middle of the 80 by 80 node at (500, 300). It is converted because touches
    // are given in world coordinates.
    const engine::Vec2 world = node->getParent()->convertToWorldSpace({540, 340});
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    touches.touchBegan(1, world);
    WindowPtr tip = windows().getWindow("item_tips");
    ASSERT_TRUE(tip);
    // This tip receives the item under "id", as passed to addTips, where showTip uses "table_id".
    EXPECT_EQ(tip->openParams()["id"], item);
    EXPECT_FLOAT_EQ(tip->getPosition().x, 480);
    EXPECT_FLOAT_EQ(tip->getPosition().y, 310);
    // A drag of more than 30 upright closes it.
    touches.touchMoved(1, {world.x, world.y + 31});
    ASSERT_TRUE(client->frames(20));
    EXPECT_FALSE(windows().isWindowOpen("item_tips"));
    touches.touchEnded(1, {world.x, world.y + 31});
}

}  // namespace
}  // namespace ozu::test
