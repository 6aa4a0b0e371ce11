// The shipped run as "dev" from the city (scripts/steps/loose_ends_dev.json): a preset made from the
// roster, the hero poster's full view and a page with the arrows, a stage fought with the preset,
// then the prophecy challenge's team window with its recommended heroes. The store and the client
// agree on the preset afterwards.
#include <gtest/gtest.h>

#include "devserver/dev_player.h"
#include "engine/render/texture.h"
#include "team_driver.h"

namespace ozu {
namespace {

using namespace team_test;

TEST(LooseEndsScript, APresetFromTheRosterFightsAStageAndThePosterAndTheProphecyShow) {
    test::DevServerHost server;
    const long long dev = playerOf(server, "dev");
    ASSERT_TRUE(setStoredLevel(server, dev, 40));
    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->start());
    const auto pictures = runScript(*driver, "loose_ends_dev.json");
    ASSERT_FALSE(pictures.empty());
    for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;

    auto stored = dev::DevPlayer::load(server.server().store(), dev);
    ASSERT_TRUE(stored && stored->has("preset_teams"));
    EXPECT_EQ(SelfPlayer::saveTeamParse(stored->at("preset_teams"))["1"].size(), 1u);
    EXPECT_EQ(selfOf(*driver).saveTeam["1"].size(), 1u);
    EXPECT_EQ(selfOf(*driver).saveTeam["1"].front().team_str,
              SelfPlayer::saveTeamParse(stored->at("preset_teams"))["1"].front().team_str);
}

}  // namespace
}  // namespace ozu
