// The shipped practice script (scripts/steps/practice_dev.json) as "dev" on a Tuesday of the
// server's clock, when trial 12 opens: the map, the cards, a won fight through the team window
// and the cards again with the new star and one attempt fewer, the open dates and an award dialog.
#include <gtest/gtest.h>

#include <filesystem>

#include "../team/team_driver.h"
#include "app/app_context.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "devserver/dev_player.h"
#include "engine/render/texture.h"

namespace ozu {
namespace {

// 2026-01-06 at 10:00 at UTC+8, a Tuesday.
constexpr long long A_TUESDAY = 1767664800;
constexpr long long FIRST_STAGE = 2001;
constexpr long long SECOND_STAGE = 2002;
constexpr long long TRIAL = 12;

long long storedStar(test::DevServerHost& host, long long player, long long stage) {
    auto st =
        host.server().store().prepare("SELECT star FROM stages WHERE player_id = ? AND campaign_id = ?");
    st.bind(1, player).bind(2, stage);
    return st.step() ? st.integer(0) : 0;
}

long long usedToday(test::DevServerHost& host, long long player) {
    auto st =
        host.server().store().prepare("SELECT used FROM trial_days WHERE player_id = ? AND trial_id = ?");
    st.bind(1, player).bind(2, TRIAL);
    return st.step() ? st.integer(0) : 0;
}

TEST(PracticeScript, WinsTheSecondCardThroughTheTeamWindowOnATrialDay) {
    test::DevServerHost host(A_TUESDAY);
    const long long dev = team_test::playerOf(host, "dev");
    ASSERT_GT(dev, 0);
    {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO stages(player_id, campaign_id, star, count, daily_limit, reset_count) "
            "VALUES(?, ?, 3, 1, -1, 0)");
        st.bind(1, dev).bind(2, FIRST_STAGE);
        st.run();
        // Heroes strong enough for the second card's level-35 waves.
        auto heroes = host.server().store().prepare(
            "UPDATE heroes SET record = json_set(record, '$.lev', 40, '$.color', 5, '$.skills', "
            "json('[40,40,40,40]')) WHERE player_id = ?");
        heroes.bind(1, dev);
        heroes.run();
        auto p = dev::DevPlayer::load(host.server().store(), dev);
        p->set("lev", 40);
        p->save(host.server().store());
    }
    auto driver = team_test::makeDriver(host);
    ASSERT_TRUE(driver->start());
    // A fixed seed, so the fight goes the same way on every run (an unseeded one is lost now and then).
    driver->context().setSeedSource({[] { return 20260106ULL; }, [] { return 20260106ULL; }});
    const auto pictures = team_test::runScript(*driver, "practice_dev.json");
    ASSERT_FALSE(pictures.empty());
    for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;

    EXPECT_GT(storedStar(host, dev, SECOND_STAGE), 0);
    EXPECT_EQ(usedToday(host, dev), 1);
}

}  // namespace
}  // namespace ozu
