// The forced guide's steps that start from the city's bottom bar, against a development server:
// the hand on the hero button, with and without its tip, and the story after which the guide's
// stones are shown and the bag holds what the store holds.
#include <gtest/gtest.h>

#include "app/city/windows/main_bottom_window.h"
#include "app/guide/windows/guide_window.h"
#include "app/helpers/shared_fixture.h"
#include "app/model/backpack.h"
#include "app/model/self_player.h"
#include "devserver/dev_player.h"

namespace ozu::test {
namespace {

class BottomGuideTest : public SharedTest {
protected:
    MainBottomWindow& bar() {
        return *std::dynamic_pointer_cast<MainBottomWindow>(windows().getWindow("main_bottom_main"));
    }
    long long storedStones() {
        auto st = host.server().store().prepare(
            "SELECT COALESCE(SUM(num), 0) FROM items WHERE player_id = ? AND item_id = 40001004");
        st.bind(1, self().playerID.value_or(0));
        return st.step() ? st.integer(0) : -1;
    }
};

TEST_F(BottomGuideTest, TheHandGoesOnTheHeroButtonWithItsTipOnlyWhereTheStepSaysSo) {
    struct Case {
        long long step;
        bool hand;
        bool tip;
    };
    const Case cases[] = {{300146, true, true},   {300156, true, true},  {300149, true, false},
                          {300157, true, false},  {300168, true, true},  {300172, true, true},
                          {300175, true, false},  {300178, true, false}, {300145, false, false},
                          {300150, false, false}, {300185, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        forcedGuideAt(c.step);
        bar().checkGuide();
        ASSERT_TRUE(client->frames(3));
        auto overlay = std::dynamic_pointer_cast<GuideWindow>(windows().getWindow("guide"));
        ASSERT_EQ(overlay != nullptr, c.hand);
        EXPECT_EQ(self().storyData().getGuideID(), c.step) << "a hand moves no step";
        if (!overlay) continue;
        EXPECT_EQ(overlay->openParams().value("noTip", true), !c.tip);
        // The hole lies over the hero button and only there.
        auto centre = [](const char* name, const WindowPtr& bar) {
            engine::NodePtr button = bar->nodeByName(name);
            return button->getParent()->convertToWorldSpace(button->getPosition());
        };
        WindowPtr bottom = windows().getWindow("main_bottom_main");
        EXPECT_TRUE(overlay->isTouchInContent(overlay->convertToNodeSpace(centre("hero_btn", bottom))));
        EXPECT_FALSE(overlay->isTouchInContent(overlay->convertToNodeSpace(centre("guild_btn", bottom))));
        EXPECT_FALSE(overlay->isTouchInContent(overlay->convertToNodeSpace({640, 360})));
        windows().closeWindow("guide", {}, {.skipAnimation = true});
        ASSERT_TRUE(client->frames(2));
    }
}

TEST_F(BottomGuideTest, TheFifthLevelUpGoesOnToTheStoryAfterWhichTheStonesShowAndAreInTheBag) {
    const long long before = storedStones();
    forcedGuideAt(300166);
    bar().checkGuide();
    EXPECT_EQ(self().storyData().getGuideID(), 300167);
    ASSERT_TRUE(client->waitForWindow("story", 30));
    EXPECT_EQ(windows().getWindow("story")->openParams().value("story_id", 0LL), 1203);
    EXPECT_FALSE(windows().getWindow("main_top_left")->isVisible()) << "the city is hidden for the story";
    windows().closeWindow("story");
    ASSERT_TRUE(client->frames(5));
    EXPECT_TRUE(windows().getWindow("main_top_left")->isVisible());
    EXPECT_EQ(self().storyData().getGuideID(), 300168);
    ASSERT_TRUE(windows().isWindowOpen("award"));
    // The award shows the ten experience potions alone.
    EXPECT_EQ(windows().getWindow("award")->openParams().value("awards", nlohmann::json()),
              nlohmann::json::parse(R"([{"table_id": 40001004, "item_num": 10}])"));
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_EQ(storedStones(), before + 10);
    EXPECT_EQ(self().getBackpack()->getItemNumByID(40001004), before + 10);
    // What the server adds for the guided summon that follows reaches the bag as well.
    auto st = host.server().store().prepare(
        "SELECT COALESCE(SUM(num), 0) FROM items WHERE player_id = ? AND item_id = 60001004");
    st.bind(1, self().playerID.value_or(0));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(self().getBackpack()->getItemNumByID(60001004), st.integer(0));
    auto stored = dev::DevPlayer::load(host.server().store(), self().playerID.value_or(0));
    ASSERT_TRUE(stored);
    EXPECT_EQ(self().mana, stored->get("mana"));
}

}  // namespace
}  // namespace ozu::test
