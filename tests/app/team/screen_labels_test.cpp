// The texts a player reads on the road's team, battle and victory screens come from the translation
// table: no English stand-in and no developer's caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/battle/world_admin.h"
#include "engine/nodes/button.h"
#include "engine/nodes/clip_captions.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"
#include "team_driver.h"

namespace ozu {
namespace {

using namespace team_test;

// Every text the running scene shows: its visible labels and button titles.
void shownTexts(const engine::NodePtr& node, std::vector<std::string>& out) {
    // A hidden node ends the walk for its whole subtree, so a label under a hidden parent is left
    // out even when its own flag says visible.
    if (!node->isVisible()) return;
    if (auto label = std::dynamic_pointer_cast<engine::Label>(node)) out.push_back(label->getString());
    if (auto button = std::dynamic_pointer_cast<engine::Button>(node)) out.push_back(button->getTitleText());
    for (const auto& child : node->getChildren()) shownTexts(child, out);
}

// The English stand-ins and clip names seen on these screens before.
std::vector<std::string> foreignTexts() {
    std::vector<std::string> texts;
    // Without a running scene the list is empty, which equals a passing result, so each call in
    // the test comes after an assertion that its window or scene is up.
    auto scene = engine::Director::getInstance().getRunningScene();
    if (scene) shownTexts(scene, texts);
    const std::vector<std::string> banned = {"teams", "fight", "wave", "level up", "exp",
                                             "idle",  "wait1", "run",  "texiao01", "win"};
    std::vector<std::string> found;
    for (std::string text : texts) {
        std::string lower = text;
        // The lambda takes unsigned char because tolower is undefined for negative values, which
        // the bytes of non-ASCII text become where char is signed.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // The rfind from position 0 is a prefix test: "Wave / 3" is lowered and caught by "wave
        // /", while "waves" passes. The text is reported in its original case.
        for (const std::string& word : banned) {
            // The whole text, or one side of "a / b".
            if (lower == word || lower.rfind(word + " /", 0) == 0) found.push_back(text);
        }
    }
    return found;
}

// One client walks through all three screens, each reached from the one before. Navigation uses
// ASSERT because later steps depend on it; the text checks use EXPECT, so a bad label on one
// screen still lets the others be checked.
TEST(ScreenLabels, TheTeamBattleAndVictoryScreensShowOnlyTranslatedTexts) {
    test::DevServerHost server;
    auto driver = makeDriver(server);
    ASSERT_TRUE(openTeamWindow(*driver));
    EXPECT_FALSE(engine::clipCaptions());
    EXPECT_EQ(foreignTexts(), std::vector<std::string>{}) << "team window";
    ASSERT_TRUE(driver->screenshot("labels_team"));

    for (const char* hero : {"hero_list/mynode3", "hero_list/mynode4", "hero_list/mynode5"}) {
        ASSERT_TRUE(driver->tap(hero));
        ASSERT_TRUE(driver->frames(2));
    }
    ASSERT_TRUE(driver->frames(40));
    ASSERT_TRUE(driver->tap("btn_start"));
    // Only three of the dev account's five heroes are placed, so the start asks first. With all
    // five in the team no alert would open and this wait would fail.
    ASSERT_TRUE(driver->waitForWindow("alert", 60));
    ASSERT_TRUE(driver->tap("alert/yes"));
    ASSERT_TRUE(driver->waitForScene("CampaignBattleScene", 600));
    ASSERT_TRUE(driver->frames(30));
    EXPECT_EQ(foreignTexts(), std::vector<std::string>{}) << "battle";
    ASSERT_TRUE(driver->screenshot("labels_battle"));

    // The fight opens on its first wave, so two taps are needed: the first must bring up
    // map_wave_2, the second map_wave_3. After that the victory window is awaited without another
    // tap.
    for (int wave = 2; wave <= 3; ++wave) {
        ASSERT_TRUE(driver->waitUntilShown("next_wave", 2700));
        ASSERT_TRUE(driver->tap("next_wave"));
        ASSERT_TRUE(driver->waitForNode("map_wave_" + std::to_string(wave), 300));
    }
    ASSERT_TRUE(driver->waitForWindow("battle_victory", 2700));
    ASSERT_TRUE(driver->frames(90));
    EXPECT_EQ(foreignTexts(), std::vector<std::string>{}) << "victory";
    ASSERT_TRUE(driver->screenshot("labels_victory"));
    // Confirming the victory leads out of the battle to the main scene, so no WorldAdmin exit is
    // called here as in tests that stop during a fight.
    ASSERT_TRUE(driver->tap("battle_victory/confirm_btn"));
    ASSERT_TRUE(driver->waitForScene("MainScene", 60));
}

}  // namespace
}  // namespace ozu
