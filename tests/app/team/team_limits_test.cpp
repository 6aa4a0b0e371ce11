// The team window at the team's size limit, and the power it shows for the placed heroes, set
// against the heroes' records in the store.
#include <gtest/gtest.h>

#include <cmath>

#include "app/core/enum_value.h"
#include "app/core/enums/select_team_type.h"
#include "app/helpers/shared_fixture.h"
#include "app/model/self_player.h"
#include "app/team/windows/select_team_window.h"
#include "lib/battle/model/pawn_model.h"
#include "team_driver.h"

namespace ozu {
namespace {

using namespace team_test;

// The power of the placed heroes as their stored records give it.
double storedPower(test::DevServerHost& server, test::ClientDriver& driver, const SelectTeamWindow& window) {
    double total = 0;
    // The client only says which heroes are placed; their scores are worked out from the server's
    // rows, so the label is not checked against the client's own hero data.
    for (const HeroPtr& hero : window.team()) {
        auto st = server.server().store().prepare("SELECT record FROM heroes WHERE partner_id = ?");
        st.bind(1, hero->getHeroID());
        // EXPECT rather than ASSERT, since a fatal gtest assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(st.step()) << hero->getHeroID();
        nlohmann::json record = nlohmann::json::parse(st.text(0));
        record["partner_id"] = hero->getHeroID();
        total += battle::pawn_model(driver.context().battleTables(), record).getAttrScore();
    }
    // Rounded down once, after the sum: scores of 10.6 and 10.6 give 21, where rounding each hero
    // first would give 20.
    return std::floor(total);
}

TEST(TeamLimits, TheFifthHeroIsPlacedTheSixthIsRefusedAndThePowerFollowsThePlacedHeroes) {
    test::DevServerHost server;
    // A sixth hero beside the seeded five, a copy of the first under another hero.
    const long long player = playerOf(server, "dev");
    // The table id is changed both in the column and inside the JSON record, so the two agree. The
    // column list has no partner_id, so the copy does not take over the source hero's id.
    auto add = server.server().store().prepare(
        "INSERT INTO heroes(player_id, table_id, record) SELECT player_id, 10001006, "
        "json_set(record, '$.table_id', 10001006) FROM heroes WHERE player_id = ? LIMIT 1");
    add.bind(1, player);
    // The row has to be stored before the client starts, so that the login already finds six
    // heroes.
    add.run();
    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->startInCity());
    const long long owned = static_cast<long long>(
        driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER)->heros_->size());
    // Cards start at slot 3, so the sixth hero sits at slot 8. With fewer than six owned, the
    // refused tap below would have no hero to try.
    ASSERT_GE(owned, 6);
    WindowManager& windows = driver->context().windowManager();
    // The window is opened straight from the city with an empty formation, so the count starts at
    // zero and the first tap must give a team of one.
    windows.openWindow("select_team", {{"type", wire(SelectTeamType::PRELOAD_NEW)},
                                       {"formationData", nlohmann::json::array()}});
    ASSERT_TRUE(driver->waitForWindow("select_team", 60));
    ASSERT_TRUE(driver->frames(10));
    auto window = std::dynamic_pointer_cast<SelectTeamWindow>(windows.getWindow("select_team"));
    ASSERT_TRUE(window);

    struct Step {
        int card;
        size_t teamSize;
        bool full;
    };
    // The steps build on each other and must run in this order: cards 3 to 7 give sizes 1 to 5,
    // then card 8 leaves the size at 5 and is refused.
    const Step steps[] = {{3, 1, false}, {4, 2, false}, {5, 3, false},
                          {6, 4, false}, {7, 5, false}, {8, 5, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE("card " + std::to_string(s.card));
        ASSERT_TRUE(driver->tap("hero_list/mynode" + std::to_string(s.card)));
        ASSERT_TRUE(driver->frames(40));
        EXPECT_EQ(window->team().size(), s.teamSize);
        // Compared both ways: the first five taps must open no toast, and the sixth must open one.
        EXPECT_EQ(windows.isWindowOpen("toast"), s.full);
        if (s.full) {
            EXPECT_NE(test::textBelow(windows.getWindow("toast"))
                          .find(driver->context().translate("HERO_IS_FULL", false)),
                      std::string::npos);
            windows.closeWindow("toast");
        }
        auto label = window->nodeAs<engine::Label>("force_num");
        ASSERT_TRUE(label);
        // The expected power is computed afresh after each tap, so the refused sixth must leave
        // the sum of the same five. The cast to an integer keeps to_string from adding decimals.
        EXPECT_EQ(label->getString(),
                  std::to_string(static_cast<long long>(storedPower(server, *driver, *window))));
    }
}

}  // namespace
}  // namespace ozu
