// What the campaign map draws from the stage records: the stars of each passed key stage, the
// stages up to the next key one and no further, and the figure on the current stage, read back
// from the nodes after the server's answer and compared with the store.
#include <gtest/gtest.h>

#include <cmath>

#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "logged_in_dev.h"

namespace ozu {
namespace {

// Writes stage records and the player's current stage straight into the server's store, opens the
// map afresh and checks the drawn nodes against the store and the campaign table. The store has to
// be written before openMap(), because the reload() in it carries the records to the client, and
// the old window is closed first so that the route is built from the new records. The small
// helpers work out the expected values without asking the map window.
class CampaignMapStateTest : public test::LoggedInDev {
protected:
    void openMap() {
        WindowManager& windows = driver->context().windowManager();
        if (windows.isWindowOpen("campaign_map")) windows.closeWindow("campaign_map");
        ASSERT_TRUE(driver->frames(5));
        reload();
        windows.openWindow("campaign_map");
        ASSERT_TRUE(driver->frames(10));
    }
    // Reads the server's row, not the case's number, so the stars on screen are held against what
    // the store keeps. A stage without a row counts as 0 stars.
    long long storedStars(long long id) {
        auto st = store().prepare("SELECT star FROM stages WHERE player_id = ? AND campaign_id = ?");
        st.bind(1, playerId).bind(2, id);
        return st.step() ? st.integer(0) : 0;
    }
    bool isKey(long long id) { return driver->context().tables().campaign->campaignType(id) >= 2; }
    // The table counts y down from the top of the chapter picture while nodes count it up from the
    // bottom, hence the subtraction. The height is chapter 1's, so only its stages fit here.
    engine::Vec2 routePoint(long long id) {
        const CampaignTable& t = *driver->context().tables().campaign;
        const float h = static_cast<float>(driver->context().tables().chapter->imageHeight(1));
        return {static_cast<float>(t.x(id).value_or(0)), h - static_cast<float>(t.y(id).value_or(0))};
    }
};

TEST_F(CampaignMapStateTest, PassedKeyStagesShowTheirStarsAndTheRouteStopsAtTheNextKeyStage) {
    struct Case {
        const char* what;
        std::vector<std::pair<long long, long long>> passed;  // stage, stars
        long long current;
        long long nextKey;
    };
    const Case cases[] = {
        {"current on a plain stage", {{100001, 1}, {100002, 3}, {100003, 2}, {100004, 3}}, 100005, 100007},
        {"current on a key stage",
         {{100001, 3},
          {100002, 1},
          {100003, 1},
          {100004, 2},
          {100005, 1},
          {100006, 1},
          {100007, 1},
          {100008, 2},
          {100009, 3}},
         100010,
         100010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever records exist, so that only the case's own stages are on record.
        store().prepare("DELETE FROM stages").run();
        for (const auto& [id, stars] : c.passed) stage(id, stars, -1);
        setPlayer("normal_campaign_id", c.current);
        openMap();

        for (const auto& [id, stars] : c.passed) {
            const std::string dot = "route/dot_" + std::to_string(id);
            ASSERT_TRUE(driver->findNode(dot)) << id;
            if (!isKey(id)) continue;
            for (int i = 1; i <= 3; ++i) {
                engine::NodePtr star =
                    driver->findNode(dot + "/boss_info/star_node/star" + std::to_string(i));
                ASSERT_TRUE(star) << id << " star " << i;
                // With 2 stars in the store, star1 and star2 show and star3 is hidden.
                EXPECT_EQ(star->isVisible(), i <= storedStars(id)) << id << " star " << i;
            }
        }
        // Ahead: plain dots up to the next key stage, which waits as its boss; nothing past it.
        for (long long id = c.current; id < c.nextKey; ++id)
            EXPECT_TRUE(driver->findNode("route/dot_" + std::to_string(id))) << id;
        engine::NodePtr boss = driver->findNode("route/boss_node");
        ASSERT_TRUE(boss);
        EXPECT_EQ(boss->getTag(), c.nextKey);
        for (long long id = c.nextKey; id <= c.nextKey + 3; ++id)
            EXPECT_FALSE(driver->findNode("route/dot_" + std::to_string(id))) << id << " lies ahead";

        engine::NodePtr figure = driver->findNode("route/hero_model");
        ASSERT_TRUE(figure);
        const engine::Vec2 at = routePoint(c.current);
        // The boss takes the route point of a key stage, so there the figure keeps the height but
        // is moved sideways.
        EXPECT_EQ(figure->getPosition().y, at.y);
        if (isKey(c.current))
            EXPECT_NE(figure->getPosition().x, at.x) << "beside its boss";
        else
            EXPECT_EQ(figure->getPosition().x, at.x);
        EXPECT_EQ(self->normal_campaign_id, nlohmann::json(c.current));
    }
}

}  // namespace
}  // namespace ozu
