// A stage for heroines only: the team window lists them first, refuses a hero with a toast, and its
// music starts as it opens.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/sound_table.h"
#include "app/team/windows/select_team_window.h"
#include "engine/audio/recording_audio.h"
#include "engine/io/file_utils.h"
#include "engine/render/asset_paths.h"
#include "team_driver.h"

namespace ozu {
namespace {

constexpr long long HEROINES_STAGE = 3001;  // campaign type 13
constexpr long long NORMAL_STAGE = 100001;

// The tests take 2 as a heroine and 1 as a hero. A hero whose row gives no gender reads as 0,
// which cardOf finds under neither.
double genderOf(test::ClientDriver& driver, const HeroPtr& hero) {
    return driver.context().tables().hero->gender(static_cast<int>(hero->getTableID())).value_or(0);
}

// A tap takes a point on the screen, so the middle of the node's content is converted from its own
// space to world space.
engine::Vec2 centreOf(const engine::NodePtr& node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

class HeroinesStageTest : public testing::Test {
protected:
    void SetUp() override {
        driver = team_test::makeDriver(server);
        ASSERT_TRUE(driver->startInCity());
        ASSERT_TRUE(driver->frames(20));
    }
    // The campaign type comes from the stage's table row, so the same call opens either kind of
    // stage. Returns null if the window did not open, which callers must check.
    std::shared_ptr<SelectTeamWindow> open(long long stage) {
        WindowManager& windows = driver->context().windowManager();
        const double kind = driver->context().tables().campaign->campaignType(stage);
        windows.openWindow("select_team", {{"campaignID", stage}, {"campaignType", kind}});
        EXPECT_TRUE(driver->frames(20));
        return std::dynamic_pointer_cast<SelectTeamWindow>(windows.getWindow("select_team"));
    }
    // The strip's card of the first listed hero of that gender.
    HeroStripCardPtr cardOf(const SelectTeamWindow& window, double gender) {
        // Slot 3 is the first to hold a hero, so this looks at the first five places of an
        // unscrolled strip. Null means that none of them has the gender.
        for (int slot = 3; slot < 8; ++slot) {
            HeroStripCardPtr card = window.strip()->cardAt(slot);
            if (card && card->data && genderOf(*driver, card->data) == gender) return card;
        }
        return nullptr;
    }

    // Declared before the driver so that it is destroyed after it: the client goes away while its
    // server still exists.
    test::DevServerHost server;
    std::unique_ptr<test::ClientDriver> driver;
};

TEST_F(HeroinesStageTest, AHeroIsRefusedWithAToastAndAHeroineJoins) {
    auto window = open(HEROINES_STAGE);
    ASSERT_TRUE(window);
    // Heroines first, then the rest.
    const std::vector<HeroPtr>& heroes =
        *driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER)->heros_;
    // Finds the first hero who is not a heroine; from there on no heroine may follow. Genders 2,
    // 2, 1, 1 pass, while 2, 1, 2 fail on the last one. The assertion that one was found keeps the
    // check from passing on an empty range.
    auto firstHero = std::find_if(heroes.begin(), heroes.end(),
                                  [&](const HeroPtr& h) { return genderOf(*driver, h) != 2; });
    ASSERT_NE(firstHero, heroes.end());
    EXPECT_TRUE(
        std::all_of(firstHero, heroes.end(), [&](const HeroPtr& h) { return genderOf(*driver, h) != 2; }));

    // The team may already hold heroes when the window opens, so sizes are compared with this one
    // and not with fixed numbers.
    const std::size_t before = window->team().size();
    HeroStripCardPtr hero = cardOf(*window, 1);
    ASSERT_TRUE(hero);
    ASSERT_TRUE(driver->tap(centreOf(hero)));
    ASSERT_TRUE(driver->waitForWindow("toast", 30));
    EXPECT_NE(
        team_test::windowTexts(*driver, "toast").find(driver->context().translate("ROSE_REQUEST", false)),
        std::string::npos);
    EXPECT_EQ(window->team().size(), before);
    ASSERT_TRUE(driver->screenshot("heroines_stage_refused"));
    driver->context().windowManager().closeWindow("toast");

    HeroStripCardPtr heroine = cardOf(*window, 2);
    ASSERT_TRUE(heroine);
    // A tap toggles membership, so this has to be read before tapping. With two in the team, a
    // heroine already among them leaves one, and any other makes three.
    const bool inTeam =
        std::find(window->team().begin(), window->team().end(), heroine->data) != window->team().end();
    ASSERT_TRUE(driver->tap(centreOf(heroine)));
    ASSERT_TRUE(driver->frames(10));
    EXPECT_EQ(window->team().size(), inTeam ? before - 1 : before + 1);
}

TEST_F(HeroinesStageTest, TheSameHeroJoinsOnAnyOtherStage) {
    auto window = open(NORMAL_STAGE);
    ASSERT_TRUE(window);
    HeroStripCardPtr hero = cardOf(*window, 1);
    ASSERT_TRUE(hero);
    const bool inTeam =
        std::find(window->team().begin(), window->team().end(), hero->data) != window->team().end();
    const std::size_t before = window->team().size();
    ASSERT_TRUE(driver->tap(centreOf(hero)));
    ASSERT_TRUE(driver->frames(10));
    // The same kind of hero is tapped as on the heroines' stage, so the missing toast shows that
    // the refusal depends on the stage.
    EXPECT_FALSE(driver->context().windowManager().isWindowOpen("toast"));
    EXPECT_EQ(window->team().size(), inTeam ? before - 1 : before + 1);
}

TEST_F(HeroinesStageTest, OpeningTheWindowStartsItsMusic) {
    // The music can only be read back from the recording audio; with any other backend the cast
    // gives null and the test stops here.
    auto* audio = dynamic_cast<engine::RecordingAudio*>(&engine::audio());
    ASSERT_NE(audio, nullptr);
    const std::string& file = driver->context().tables().sound->getSound("campaign_bg_music");
    ASSERT_FALSE(file.empty());
    // No sound ships with the checkout: a stand-in file lets the engine take the request.
    const std::string standIn = driver->sandbox().write("music.mp3", "x").string();
    engine::setAssetResolver([file, standIn](std::string_view name) -> std::string {
        if (name == file) return standIn;
        return engine::FileUtils::getInstance().fullPathForFilename(std::string(name));
    });
    // Without this, the check after opening could pass on music that was already playing.
    EXPECT_NE(audio->music(), file);  // the city plays its own
    ASSERT_TRUE(open(NORMAL_STAGE));
    EXPECT_EQ(audio->music(), file);
    engine::setAssetResolver(nullptr);
}

}  // namespace
}  // namespace ozu
