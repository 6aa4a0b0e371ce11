// The preset list of the roster against the development server: presets made, adjusted and deleted
// through the team and save windows, each change the server's, the count held to the limit.
#include <gtest/gtest.h>

#include "app/core/enum_value.h"
#include "app/core/enums/select_team_type.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/team/windows/preload_save_window.h"
#include "app/team/windows/preload_window.h"
#include "app/team/windows/select_team_window.h"
#include "devserver/dev_player.h"
#include "team_driver.h"

namespace ozu {
namespace {

using namespace team_test;

// The player's presets as the server keeps them, read the way the client reads its login answer.
SavedTeams stored(test::DevServerHost& server, long long player) {
    auto p = dev::DevPlayer::load(server.server().store(), player);
    if (!p || !p->has("preset_teams")) return {};
    return SelfPlayer::saveTeamParse(p->at("preset_teams"));
}

std::vector<std::pair<std::string, std::string>> flat(const SavedTeams& teams) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [group, list] : teams)
        for (const SavedTeam& t : list)
            out.push_back({group + ":" + t.team_str, t.team_name_str.value_or("")});
    return out;
}

class PresetListTest : public testing::Test {
protected:
    void SetUp() override {
        player = playerOf(server, "dev");
        driver = makeDriver(server);
        ASSERT_TRUE(driver->startInCity());
        ASSERT_TRUE(driver->tap("hero_btn"));
        ASSERT_TRUE(driver->waitForWindow("hero_collect", 60));
        ASSERT_TRUE(driver->waitForNetwork(120));
        ASSERT_TRUE(driver->tap("hero_collect/preload_btn"));
        ASSERT_TRUE(driver->waitForWindow("preload", 60));
        ASSERT_TRUE(driver->frames(5));
    }
    PreloadWindow& list() {
        return *std::dynamic_pointer_cast<PreloadWindow>(
            driver->context().windowManager().getWindow("preload"));
    }
    void typeName(const std::string& text) {
        auto save = std::dynamic_pointer_cast<PreloadSaveWindow>(
            driver->context().windowManager().getWindow("preload_save"));
        ASSERT_TRUE(save);
        save->inputField()->attachWithIME();
        save->inputField()->setString("");
        save->inputField()->insertText(text);
        save->inputField()->detachWithIME();
    }
    // The save window over the team window, as the start button opens it, named and saved.
    void saveAs(const std::string& name) {
        ASSERT_TRUE(driver->tap("btn_start"));
        ASSERT_TRUE(driver->waitForWindow("preload_save", 30));
        typeName(name);
        ASSERT_TRUE(driver->tap("preload_save/save_btn"));
        ASSERT_TRUE(driver->waitFor(!Condition::window("preload_save"), 120));
        ASSERT_TRUE(driver->frames(5));
    }
    // A new preset of the five heroes of the strip, in the order tapped.
    void makePreset(const std::string& name, std::vector<int> slots) {
        ASSERT_TRUE(driver->tap("preload/add_btn"));
        ASSERT_TRUE(driver->waitForWindow("select_team", 60));
        ASSERT_TRUE(driver->frames(10));
        for (int slot : slots) {
            ASSERT_TRUE(driver->tap("hero_list/mynode" + std::to_string(slot)));
            ASSERT_TRUE(driver->frames(3));
        }
        ASSERT_TRUE(driver->frames(40));
        saveAs(name);
    }
    std::string countText() { return driver->labelText("preload/team_num_text").value_or(""); }
    std::string countOf(int n) {
        return driver->context().translate("TEAM_NUM", false) + ":" + std::to_string(n) + "/5";
    }

    test::DevServerHost server;
    long long player = 0;
    std::unique_ptr<test::ClientDriver> driver;
};

TEST_F(PresetListTest, APresetIsMadeAdjustedAndDeletedAndTheNextTeamWindowAppliesIt) {
    WindowManager& windows = driver->context().windowManager();
    EXPECT_EQ(countText(), countOf(0));
    makePreset("Front", {3, 4, 5, 6, 7});
    EXPECT_FALSE(windows.isWindowOpen("select_team"));
    ASSERT_TRUE(windows.isWindowOpen("preload"));
    EXPECT_EQ(driver->labelText("preload/preset_1/preset_name"), "Front");
    makePreset("Back", {7, 6, 5, 4, 3});
    EXPECT_EQ(countText(), countOf(2));
    EXPECT_EQ(flat(selfOf(*driver).saveTeam), flat(stored(server, player)));
    // Newest first.
    EXPECT_GT(driver->findNode("preload/preset_2")->getPosition().y,
              driver->findNode("preload/preset_1")->getPosition().y);
    ASSERT_TRUE(driver->screenshot("preset_list"));

    // Adjusting the older one renames it and moves it to the end of its group, the top of the list.
    ASSERT_TRUE(driver->tap("preload/preset_1/adjust_btn"));
    ASSERT_TRUE(driver->waitForWindow("select_team", 60));
    ASSERT_TRUE(driver->frames(40));
    saveAs("Night");
    EXPECT_EQ(driver->labelText("preload/preset_2/preset_name"), "Night");
    EXPECT_EQ(driver->labelText("preload/preset_1/preset_name"), "Back");
    EXPECT_EQ(flat(selfOf(*driver).saveTeam), flat(stored(server, player)));

    // Deleting asks first; the list and the count follow the server.
    ASSERT_TRUE(driver->tap("preload/preset_1/delete_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert", 30));
    ASSERT_TRUE(driver->tap("alert/yes"));
    ASSERT_TRUE(driver->waitForNetwork(120));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_FALSE(driver->findNode("preload/preset_2"));
    EXPECT_EQ(driver->labelText("preload/preset_1/preset_name"), "Night");
    EXPECT_EQ(countText(), countOf(1));
    ASSERT_EQ(stored(server, player)["1"].size(), 1u);
    EXPECT_EQ(flat(selfOf(*driver).saveTeam), flat(stored(server, player)));
    const std::string night = stored(server, player)["1"].front().team_str;

    // The team window of a stage offers it and puts it in place.
    windows.closeWindow("preload");
    windows.closeWindow("hero_collect");
    windows.openWindow("select_team", {{"type", wire(SelectTeamType::CAMPAIGN)}, {"campaignID", 100001}});
    ASSERT_TRUE(driver->waitForWindow("select_team", 60));
    ASSERT_TRUE(driver->frames(10));
    ASSERT_TRUE(driver->tap("pre_btn"));
    ASSERT_TRUE(driver->waitForWindow("preload_choose", 30));
    ASSERT_TRUE(driver->tap("preload_choose/preset_1/use_btn"));
    ASSERT_TRUE(driver->frames(40));
    auto team = std::dynamic_pointer_cast<SelectTeamWindow>(windows.getWindow("select_team"));
    ASSERT_TRUE(team);
    EXPECT_EQ(team->getFormationStr(), night);
}

// At the limit the new-preset button refuses with its toast from any group and the presets stay;
// one short of it a new one is still made.
TEST_F(PresetListTest, TheLimitRefusesANewPresetAndKeepsTheOthers) {
    for (int i = 1; i <= 4; ++i) makePreset("T" + std::to_string(i), {3, 4, 5, 6, 7});
    EXPECT_EQ(countText(), countOf(4));
    // Saved from the second tab into the first group: the list stays on its group, the count moves.
    ASSERT_TRUE(driver->tap("preload/tab_2"));
    makePreset("Last", {3, 4, 5, 6, 7});
    EXPECT_EQ(countText(), countOf(5));
    EXPECT_EQ(list().shownGroup(), 2);
    EXPECT_FALSE(driver->findNode("preload/preset_1"));
    EXPECT_EQ(selfOf(*driver).saveTeam["1"].size(), 5u);
    const SavedTeams before = stored(server, player);
    for (const char* tab : {"preload/tab_2", "preload/tab_1", "preload/tab_4"}) {
        ASSERT_TRUE(driver->tap(tab));
        driver->context().windowManager().closeWindow("toast");
        ASSERT_TRUE(driver->tap("preload/add_btn"));
        ASSERT_TRUE(driver->waitForWindow("toast", 30)) << tab;
        EXPECT_NE(windowTexts(*driver, "toast").find(driver->context().translate("PRESET_TEAM_FULL", false)),
                  std::string::npos);
        ASSERT_TRUE(driver->frames(20));
        EXPECT_FALSE(driver->context().windowManager().isWindowOpen("select_team")) << tab;
    }
    EXPECT_EQ(flat(stored(server, player)), flat(before));
    EXPECT_EQ(flat(selfOf(*driver).saveTeam), flat(before));
    EXPECT_EQ(countText(), countOf(5));
}

}  // namespace
}  // namespace ozu
