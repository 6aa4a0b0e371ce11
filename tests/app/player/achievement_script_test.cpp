// The shipped achievement script (scripts/steps/achievement_dev.json): from the city's mission book
// into the achievement page, both reached level awards taken, against a development server.
#include <gtest/gtest.h>

#include "app/net/message_ids.h"
#include "app/team/team_driver.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "engine/render/texture.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu {
namespace {

long long takenAwards(test::DevServerHost& server, long long player) {
    auto st = server.server().store().prepare("SELECT COUNT(*) FROM achievement_awards WHERE player_id = ?");
    st.bind(1, player);
    return st.step() ? st.integer(0) : 0;
}

TEST(AchievementScript, TakesBothReachedLevelAwardsFromThePage) {
    test::DevServerHost server;
    const long long dev = team_test::playerOf(server, "dev");
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    ASSERT_TRUE(driver.start());
    const auto pictures = team_test::runScript(driver, "achievement_dev.json");
    ASSERT_EQ(pictures.size(), 3u);
    for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;
    // Level 2 was taken before; 3 and 4 now, each once.
    EXPECT_EQ(server.server().received(mid::GET_ACHIEVEMENT_AWARD), 2);
    EXPECT_EQ(takenAwards(server, dev), 3);
}

}  // namespace
}  // namespace ozu
