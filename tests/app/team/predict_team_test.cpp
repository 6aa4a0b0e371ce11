// The prophecy challenge's team window, reached as "dev" from the city by the shipped script
// (scripts/steps/predict_team_dev.json): it shows the challenge's recommended heroes.
#include <gtest/gtest.h>

#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/side_mode_tables.h"
#include "app/team/windows/select_team_window.h"
#include "engine/nodes/scroll_view.h"
#include "team_driver.h"

namespace ozu {
namespace {

using namespace team_test;

// Lets the script lead to the team window, works out the expected heroes from the client's own
// tables and compares them with the nodes on screen. The stage id is read from the window's open
// parameters, so the expectation follows the challenge the script ended on. Each list item carries
// its hero id in its node name, which lets one pass check both content and order.
TEST(PredictTeam, TheTeamWindowShowsTheChallengesRecommendedHeroesInTableOrder) {
    test::DevServerHost server;
    const long long dev = playerOf(server, "dev");
    ASSERT_TRUE(setStoredLevel(server, dev, 40));
    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->start());
    ASSERT_EQ(runScript(*driver, "predict_team_dev.json").size(), 1u);

    auto window = std::dynamic_pointer_cast<SelectTeamWindow>(
        driver->context().windowManager().getWindow("select_team_mercenary"));
    ASSERT_TRUE(window);
    const AppTables& tables = driver->context().tables();
    const long long stage = window->openParams().value("campaignID", 0LL);
    const auto kind = static_cast<int64_t>(tables.campaign->challengeType(stage));
    const std::vector<double>* expected = tables.challengeConfig->hero_recommend(kind);
    // An empty expectation would also match an empty list, so it has to fail before the
    // comparison.
    ASSERT_TRUE(expected && !expected->empty()) << "challenge " << kind;

    auto list = std::dynamic_pointer_cast<engine::ScrollView>(
        driver->findNode("select_team_mercenary/recommend_list"));
    ASSERT_TRUE(list);
    std::vector<double> shown;
    // Starting below zero lets a first item at x = 0 pass the strict comparison.
    float lastX = -1;
    for (const auto& item : list->getInnerContainer()->getChildren()) {
        const std::string name = item->getName();
        // rfind with position 0 tests for a prefix. "recommend_" has ten characters, so
        // "recommend_12" leaves "12" for the number below.
        ASSERT_EQ(name.rfind("recommend_", 0), 0u) << name;
        shown.push_back(std::stod(name.substr(10)));
        EXPECT_GT(item->getPositionX(), lastX);
        lastX = item->getPositionX();
    }
    EXPECT_EQ(shown, *expected);
    EXPECT_EQ(driver->labelText("select_team_mercenary/recommand_text"),
              driver->context().translate("RECOMMAND_HERO", false) + ":");
    // More than five scroll sideways.
    EXPECT_EQ(list->getDirection(), expected->size() > 5 ? engine::ScrollView::Direction::HORIZONTAL
                                                         : engine::ScrollView::Direction::NONE);
}

}  // namespace
}  // namespace ozu
