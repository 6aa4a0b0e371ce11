// The shipped skills script (scripts/steps/hero_skills_dev.json): three levels of a skill bought in
// the hero detail, sent when the player pages on, the tooltip, the attribute tab and the fragment
// sources, against a fresh development server.
#include <gtest/gtest.h>

#include "app/team/team_driver.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "engine/render/texture.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu {
namespace {

TEST(HeroSkillsScript, ThreeLevelsReachTheStoreWhenThePlayerPagesOn) {
    test::DevServerHost server;
    const long long dev = team_test::playerOf(server, "dev");
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    ASSERT_TRUE(driver.start());
    const auto pictures = team_test::runScript(driver, "hero_skills_dev.json");
    ASSERT_EQ(pictures.size(), 6u);
    for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;

    auto st =
        server.server().store().prepare("SELECT record FROM heroes WHERE player_id = ? AND table_id = ?");
    st.bind(1, dev).bind(2, 10001001);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(nlohmann::json::parse(st.text(0))["skills"], nlohmann::json({4, 1, 1, 1}));
    auto p = dev::DevPlayer::load(server.server().store(), dev);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->get("skill_point"), 1);
}

}  // namespace
}  // namespace ozu
