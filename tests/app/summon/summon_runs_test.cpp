// The summon screens played through as a player plays them, with screenshots: a new account's
// guide steps from the city's summon step to its end, and the veteran's crystal ten pull from the
// city's summon building (scripts/steps/summon_dev.json).
#include <gtest/gtest.h>

#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/team/team_driver.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "engine/render/texture.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu {
namespace {

// Plays two whole runs with a real client against a development server started by the test. The
// player is prepared or read in the server's store first, then the client logs in and is driven by
// taps and waits, and at the end the store is read again to see what was kept. The guide run is
// one long chain in which a tap needs the window left by the step before, so its order cannot be
// changed. This helper loads the player afresh from the store at each call, so it shows the saved
// state and not the client's.
long long storedRecordField(test::DevServerHost& server, long long player, const char* key) {
    return dev::DevPlayer::load(server.server().store(), player)->get(key);
}

TEST(SummonRuns, ANewAccountWalksTheGuidesSummonSteps) {
    test::DevServerHost server;
    // A new account that has named itself and stands at the city's summon step.
    const long long player = team_test::playerOf(server, "summon_first_day");
    ASSERT_GT(player, 0);
    {
        auto p = dev::DevPlayer::load(server.server().store(), player);
        // The step has to be in the store before the client starts, since the login is what brings
        // it to the client. Saving is a step of its own after the change.
        p->set("guide_id", wire(GuideVersionB::SUMMON_FIND));
        p->save(server.server().store());
    }
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "summon_first_day";
    test::ClientDriver driver(options);
    ASSERT_TRUE(driver.start());
    ASSERT_TRUE(driver.waitForScene("MainScene", 1800));
    ASSERT_TRUE(driver.waitForNetwork(600));
    ASSERT_TRUE(driver.frames(30));
    SelfPlayer& self = *driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // Reads the step from the client's own player at the time of the call, so the same lambda
    // follows the guide through the whole run.
    auto guide = [&] { return self.storyData().getGuideID(); };
    ASSERT_EQ(guide(), wire(GuideVersionB::SUMMON_FIND));
    // The city tells story 1204 at this step, then puts its hand on the summon building, whose tap
    // loads the free pulls and opens the screen.
    ASSERT_TRUE(driver.waitForWindow("story", 300));
    // The default of 0 turns a missing story_id into a failed comparison instead of an exception.
    EXPECT_EQ(driver.context().windowManager().getWindow("story")->openParams().value("story_id", 0LL), 1204);
    ASSERT_TRUE(driver.frames(20));
    ASSERT_TRUE(driver.screenshot("summon_guide_0_story"));
    ASSERT_TRUE(driver.tap(Target::named("story_skip")));
    // The story has to be gone before the guide's hand is awaited, which comes after it.
    ASSERT_TRUE(driver.waitFor(!Condition::window("story"), 120));
    ASSERT_TRUE(driver.waitForWindow("guide", 120));
    ASSERT_TRUE(driver.frames(30));
    ASSERT_TRUE(driver.screenshot("summon_guide_0_hand"));
    ASSERT_TRUE(driver.tap("my_map/build_15"));
    ASSERT_TRUE(driver.waitForWindow("summon", 300));
    ASSERT_TRUE(driver.waitForWindow("guide", 60));
    ASSERT_TRUE(driver.frames(15));
    ASSERT_TRUE(driver.screenshot("summon_guide_1_check"));

    ASSERT_TRUE(driver.tap("summon/card_1/check"));
    // The tap on check turns the card, and its pull button can be tapped once it is shown on the
    // opened side.
    ASSERT_TRUE(driver.waitUntilShown("summon/card_1/one", 120));
    ASSERT_TRUE(driver.frames(10));
    EXPECT_EQ(guide(), wire(GuideVersionB::NORMAL_SUMMON_2));
    ASSERT_TRUE(driver.screenshot("summon_guide_2_free_mana"));
    ASSERT_TRUE(driver.tap("summon/card_1/one"));
    ASSERT_TRUE(driver.waitForWindow("summon_award", 300));
    // The step has moved on as soon as the results open, before the reveal is closed or the
    // results are confirmed.
    EXPECT_EQ(guide(), wire(GuideVersionB::NORMAL_SUMMON_END));
    // The guide's first pull brings its new hero: the reveal.
    ASSERT_TRUE(driver.waitForWindow("summon_hero", 120));
    // The frames let the reveal's opening play out, so that the tap on the screen's middle finds
    // it waiting for one and the picture shows the finished card.
    ASSERT_TRUE(driver.frames(70));
    ASSERT_TRUE(driver.screenshot("summon_guide_3_reveal_card"));
    ASSERT_TRUE(driver.tap(engine::Vec2{640, 360}));
    ASSERT_TRUE(driver.frames(20));
    ASSERT_TRUE(driver.screenshot("summon_guide_4_reveal_panel"));
    ASSERT_TRUE(driver.tap("summon_hero/close"));
    ASSERT_TRUE(driver.waitFor(!Condition::window("summon_hero"), 120));
    // The confirm button stays hidden while the reveal is open and cards are still to come, so it
    // marks the end of the whole show.
    ASSERT_TRUE(driver.waitUntilShown("summon_award/confirm", 120));
    ASSERT_TRUE(driver.waitForWindow("guide", 60));
    ASSERT_TRUE(driver.frames(10));
    ASSERT_TRUE(driver.screenshot("summon_guide_5_results"));
    ASSERT_TRUE(driver.tap("summon_award/confirm"));
    ASSERT_TRUE(driver.waitFor(!Condition::window("summon_award"), 120));
    ASSERT_TRUE(driver.frames(10));
    EXPECT_EQ(guide(), wire(GuideVersionB::HIGH_SUMMON_1));

    ASSERT_TRUE(driver.tap("summon/card_2/check"));
    ASSERT_TRUE(driver.waitUntilShown("summon/card_2/one", 120));
    ASSERT_TRUE(driver.frames(10));
    ASSERT_TRUE(driver.screenshot("summon_guide_6_free_crystal"));
    ASSERT_TRUE(driver.tap("summon/card_2/one"));
    ASSERT_TRUE(driver.waitForWindow("summon_award", 300));
    EXPECT_EQ(guide(), wire(GuideVersionB::HIGH_SUMMON_3));
    // This pull may bring no hero, so a reveal that does not come within the wait is no failure.
    // When it does come, it has to be closed or the confirm button below would not appear.
    if (driver.waitForWindow("summon_hero", 60)) {
        ASSERT_TRUE(driver.frames(70));
        ASSERT_TRUE(driver.tap(engine::Vec2{640, 360}));
        ASSERT_TRUE(driver.frames(20));
        ASSERT_TRUE(driver.tap("summon_hero/close"));
        ASSERT_TRUE(driver.waitFor(!Condition::window("summon_hero"), 120));
    }
    ASSERT_TRUE(driver.waitUntilShown("summon_award/confirm", 120));
    ASSERT_TRUE(driver.frames(10));
    ASSERT_TRUE(driver.screenshot("summon_guide_7_results"));
    ASSERT_TRUE(driver.tap("summon_award/confirm"));
    // Waits for the summon screen itself to close and not just the results: at this step the
    // confirm button leads back to the city.
    ASSERT_TRUE(driver.waitFor(!Condition::window("summon"), 120));
    // The network has to be quiet before the store is read, or the last guide step could still be
    // on its way to the server.
    ASSERT_TRUE(driver.waitForNetwork(300));
    ASSERT_TRUE(driver.frames(15));
    EXPECT_EQ(guide(), wire(GuideVersionB::HIGH_SUMMON_END));
    EXPECT_EQ(storedRecordField(server, player, "guide_id"), wire(GuideVersionB::HIGH_SUMMON_END)) << "saved";
    EXPECT_TRUE(driver.context().windowManager().isWindowOpen("main_building_main"));
    ASSERT_TRUE(driver.screenshot("summon_guide_8_city"));
}

TEST(SummonRuns, TheVeteransCrystalTenPullFromTheCity) {
    test::DevServerHost server;
    const long long dev = team_test::playerOf(server, "dev");
    // Read before the client starts, as the base for the amount spent at the end.
    const long long crystal = storedRecordField(server, dev, "crystal");
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    ASSERT_TRUE(driver.start());
    const auto pictures = team_test::runScript(driver, "summon_dev.json");
    EXPECT_GE(pictures.size(), 4u);
    // Loading each picture as a texture shows that the file was written and can be decoded.
    for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;
    // 2590 is the full crystal price of the ten pull, so exactly one pull was made and no ticket
    // paid for it.
    EXPECT_EQ(storedRecordField(server, dev, "crystal"), crystal - 2590);
}

}  // namespace
}  // namespace ozu
