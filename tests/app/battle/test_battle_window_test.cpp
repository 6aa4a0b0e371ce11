// The developer's avatar row: each hero's avatar in its place with the portrait clipped round,
// taps that reach the hero and pass by elsewhere, the hp bar swapped once, and the energy circles.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/app_context.h"
#include "app/battle/windows/test_battle_window.h"
#include "app/model/hero.h"
#include "app/pictures/borders.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"
#include "support/driver.h"

namespace ozu::test {
namespace {

class RowHero : public TestBattleWindow::Entry {
public:
    explicit RowHero(long long model) { hero_.populate({{"model_id", model}, {"star", 3}}); }
    const Hero& getHero() const override { return hero_; }
    void clickAvatar() override { ++clicks; }
    int clicks = 0;

private:
    Hero hero_;
};

class TestBattleWindowTest : public testing::Test {
protected:
    static constexpr long long DUEL_HERO = 10001047;
    static constexpr long long DUEL_FOE = 10001025;
    // The id whose avatar is expected to fall back to DEFAULT_PORTRAIT.
    static constexpr long long NO_MODEL = 99999999;

    // The driver must be up and a scene running before any node is added. A failed ASSERT returns
    // from here at once, leaving the later members null.
    void SetUp() override {
        driver = std::make_unique<ClientDriver>();
        ASSERT_TRUE(driver->start());
        ASSERT_TRUE(driver->waitForScene("LoadingScene", 90));
        auto scene = engine::Director::getInstance().getRunningScene();
        // What the row lies over: it hears every touch the row lets pass.
        below = engine::Node::create();
        below->setContentSize({1280, 720});
        auto listener = std::make_shared<engine::TouchListener>();
        // With the bounds check off, the listener does not depend on where the touch falls within
        // the node.
        listener->hitTestBounds = false;
        // The comma expression counts the touch and then yields true, so the listener claims it.
        listener->onBegan = [this](const engine::Touch&) { return ++belowTouches, true; };
        engine::Director::getInstance().getTouchDispatcher().addListener(below, listener);
        scene->addChild(below, 900);

        // The order fixes the numbering used below: heros[0] is avatar 1 and heros[2] is avatar 3.
        // The fixture keeps its own RowHero pointers because the window's list knows them only as
        // entries, without the click count.
        heros = {std::make_shared<RowHero>(DUEL_HERO), std::make_shared<RowHero>(DUEL_FOE),
                 std::make_shared<RowHero>(NO_MODEL)};
        window = std::make_shared<TestBattleWindow>(driver->context().windowManager(),
                                                    TestBattleWindow::Heros(heros.begin(), heros.end()));
        window->init();
        // One above the listening node's 900, so the row lies over it.
        scene->addChild(window, 901);
        ASSERT_TRUE(driver->frames(1));
    }
    // Runs even when SetUp stopped early, hence the null checks. The nodes leave the scene while
    // the driver is still alive.
    void TearDown() override {
        if (window) window->removeFromParent();
        if (below) below->removeFromParent();
        window.reset();
        driver.reset();
    }

    // Searches inside one avatar only, because every avatar carries parts with the same names. The
    // index counts from 1.
    engine::NodePtr part(int index, const char* name) const {
        return engine::findNodeByName(window->avatarAt(index), name);
    }
    engine::Vec2 centreOf(int index) const {
        const auto avatar = window->avatarAt(index);
        const engine::Size s = avatar->getContentSize();
        return avatar->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // Takes the clip's first child as the portrait. A missing clip, an empty one or a child of
    // another type gives "", so the comparison fails instead of dereferencing null.
    std::string pictureOf(int index) const {
        auto clip = std::dynamic_pointer_cast<engine::ClippingNode>(part(index, "avatar_clip"));
        if (!clip || clip->getChildren().empty()) return "";
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(clip->getChildren().front());
        return sprite ? sprite->getResourceName() : "";
    }

    std::unique_ptr<ClientDriver> driver;
    std::vector<std::shared_ptr<RowHero>> heros;
    std::shared_ptr<TestBattleWindow> window;
    engine::NodePtr below;
    int belowTouches = 0;
};

TEST_F(TestBattleWindowTest, EachHeroStandsInItsPlaceWithItsPortraitClippedOverTheHiddenIcon) {
    auto contain = window->require("hero_contain");
    const struct {
        int index;
        std::string picture;
    } cases[] = {
        {1, "images/avatars/10001047.png"}, {2, "images/avatars/10001025.png"}, {3, DEFAULT_PORTRAIT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        auto avatar = window->avatarAt(c.index);
        ASSERT_TRUE(avatar);
        EXPECT_EQ(avatar->getParent(), contain.get());
        // The step is multiplied by the index counted from 1, so the three avatars stand at x 150,
        // 300 and 450, not from 0.
        EXPECT_FLOAT_EQ(avatar->getPosition().x, 150.0f * c.index);
        EXPECT_FLOAT_EQ(avatar->getPosition().y, 0);
        EXPECT_EQ(avatar->getAnchorPoint(), (engine::Vec2{0, 0}));

        auto icon = part(c.index, "icon");
        EXPECT_FALSE(icon->isVisible());
        auto clip = std::dynamic_pointer_cast<engine::ClippingNode>(part(c.index, "avatar_clip"));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->getParent(), icon->getParent());
        EXPECT_EQ(clip->getLocalZOrder(), 1);
        const engine::Size s = icon->getContentSize();
        // The clip sits at the icon's middle, shifted by 3 both ways, counting from the icon's
        // position as its lower left corner. An icon at x 10 and 100 wide puts the clip at 10 + 50
        // + 3 = 63.
        EXPECT_FLOAT_EQ(clip->getPosition().x, icon->getPosition().x + s.width / 2 + 3);
        EXPECT_FLOAT_EQ(clip->getPosition().y, icon->getPosition().y + s.height / 2 + 3);
        EXPECT_FLOAT_EQ(clip->getScale(), 0.98f);
        EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0);
        EXPECT_FALSE(clip->isInverted());
        EXPECT_EQ(pictureOf(c.index), c.picture) << "the model table's avatar, else the default";
        EXPECT_EQ(part(c.index, "stars")->getLocalZOrder(), 2) << "above the portrait";

        auto circle = part(c.index, "light_circle");
        EXPECT_FALSE(circle->isVisible());
        EXPECT_FLOAT_EQ(circle->getScale(), 1.05f);
    }
    // Three heroes fill indexes 1 to 3, so the first one past the end gives null.
    EXPECT_FALSE(window->avatarAt(4));

    // Sets up the screenshot only: avatar 1 has circle and timer, avatar 2 the timer alone, avatar
    // 3 neither.
    window->lightEnergyCircle(1);
    window->setHpBar(1, 100, false);
    window->setHpBar(2, 100, false);
    std::filesystem::path shot;
    EXPECT_TRUE(driver->screenshot("test_battle_window", &shot));
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(TestBattleWindowTest, ATapOnAnAvatarReachesItsHeroAndOneBesideThemPassesBelow) {
    // Both circles are lit first, so the test can tell putting out one circle from putting out
    // all.
    window->lightEnergyCircle(2);
    window->lightEnergyCircle(1);
    ASSERT_TRUE(driver->tap(centreOf(2)));
    EXPECT_EQ(heros[1]->clicks, 1);
    EXPECT_EQ(heros[0]->clicks, 0);
    EXPECT_EQ(heros[2]->clicks, 0);
    EXPECT_FALSE(part(2, "light_circle")->isVisible()) << "the tapped hero's circle goes out";
    EXPECT_TRUE(part(1, "light_circle")->isVisible()) << "the others stay lit";
    EXPECT_EQ(belowTouches, 0) << "the avatar keeps its own tap";

    // Far right of the last avatar, which starts at x 450, and well above the row's base at y 0.
    ASSERT_TRUE(driver->tap(engine::Vec2{1000, 600}));
    EXPECT_EQ(belowTouches, 1) << "the row lets the battle below hear the rest";
    EXPECT_EQ(heros[0]->clicks + heros[1]->clicks + heros[2]->clicks, 1);
}

TEST_F(TestBattleWindowTest, TheFirstHpCallSwapsTheLayoutBarForAFullTimerAndLaterCallsChangeNothing) {
    EXPECT_FALSE(window->hpProgressAt(2));
    auto image = part(2, "Image_3");
    auto layoutBar = engine::findNodeByName(image, "hp_bar");
    // Checked beforehand, since finding the bar hidden later proves a swap only if it was visible
    // before.
    ASSERT_TRUE(layoutBar->isVisible());

    // The 40 is deliberately not 100: the timer is still expected to read 100, so the first call
    // builds it full whatever value it is given.
    window->setHpBar(2, 40, true);
    auto timer = window->hpProgressAt(2);
    ASSERT_TRUE(timer);
    EXPECT_FALSE(layoutBar->isVisible());
    EXPECT_EQ(timer->getParent(), image.get());
    EXPECT_GT(timer->getLocalZOrder(), layoutBar->getLocalZOrder());
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    EXPECT_EQ(timer->getAnchorPoint(), (engine::Vec2{0, 0}));
    const engine::Size s = layoutBar->getContentSize();
    const engine::Vec2 a = layoutBar->getAnchorPoint();
    // The timer is anchored at its corner while the layout bar may not be, so the bar's anchor
    // offset is taken off. A bar at x 60, 100 wide and anchored at 0.5, gives 60 - 50 = 10.
    EXPECT_FLOAT_EQ(timer->getPosition().x, layoutBar->getPosition().x - s.width * a.x);
    EXPECT_FLOAT_EQ(timer->getPosition().y, layoutBar->getPosition().y - s.height * a.y);
    auto sprite = timer->getSprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getResourceName(), "windows/battle_window/hp.png");

    // Counted after the swap, so a second timer added by the next call would show up as one child
    // more.
    const std::size_t children = image->getChildren().size();
    window->setHpBar(2, 10, false);
    EXPECT_EQ(window->hpProgressAt(2), timer);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    EXPECT_EQ(image->getChildren().size(), children);

    EXPECT_FALSE(window->hpProgressAt(1)) << "each avatar gets its own on its own first call";
    EXPECT_TRUE(engine::findNodeByName(part(1, "Image_3"), "hp_bar")->isVisible());
    // Indexes just outside 1 to 3 on both sides must return without touching an avatar.
    window->setHpBar(0, 50, false);
    window->setHpBar(4, 50, false);
    EXPECT_FALSE(window->hpProgressAt(4));
}

TEST_F(TestBattleWindowTest, TheEnergyCirclePulsesWhileLitAndMissingIndexesDoNothing) {
    auto circle = part(1, "light_circle");
    window->lightEnergyCircle(1);
    EXPECT_TRUE(circle->isVisible());
    EXPECT_FALSE(part(2, "light_circle")->isVisible());
    // Turns 0.8 s into frames: at an interval of 1/60 s that is 48. Rounding matters because the
    // division can land just under the whole number, and a plain cast would then lose a frame.
    const int fade =
        static_cast<int>(std::lround(0.8 / engine::Director::getInstance().getAnimationInterval()));
    ASSERT_TRUE(driver->frames(fade));
    // Opacity runs from 0 to 255, and the margin of 20 absorbs a few frames of drift between the
    // count and the fade.
    EXPECT_LT(circle->getOpacity(), 20) << "faded out after 0.8 s";
    ASSERT_TRUE(driver->frames(fade));
    EXPECT_GT(circle->getOpacity(), 235) << "and back in after another 0.8 s";
    // A third leg tells a repeating pulse from a single fade out and in, which would stay bright
    // here.
    ASSERT_TRUE(driver->frames(fade));
    EXPECT_LT(circle->getOpacity(), 20) << "for as long as it runs";
    window->unlighteEnergyCirle(1);
    EXPECT_FALSE(circle->isVisible());

    for (int missing : {0, -1, 4}) {
        window->lightEnergyCircle(missing);
        window->unlighteEnergyCirle(missing);
        EXPECT_FALSE(window->getMpBarByIndex(missing)) << missing;
    }
    auto mp = window->getMpBarByIndex(3);
    ASSERT_TRUE(mp);
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::LoadingBar>(mp));
    // The very node from the avatar's layout, not a copy or a replacement like the hp timer.
    EXPECT_EQ(mp, engine::findNodeByName(window->avatarAt(3), "mp_bar"));
}

}  // namespace
}  // namespace ozu::test
