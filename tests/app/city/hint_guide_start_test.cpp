// The bottom bar's start check of the hint guides, run by CHECK_NFGUIDE from a closing screen.
#include <gtest/gtest.h>

#include "app/core/event_names.h"
#include "app/model/guide_not_force.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "city_support.h"

namespace ozu::test {
namespace {

int hintReports(DevServerHost& server) {
    return server.server().received(mid::NFGUIDE_SET);
}

void closingScreenAsksForHints(ClientDriver& driver) {
    driver.context().dispatcher().dispatchEvent(Event(event::CHECK_NFGUIDE));
    ASSERT_TRUE(driver.waitForNetwork(600));
}

// After a player info the hints are all over: however often a screen closes, nothing starts and
// the server hears nothing. With them pending the check starts the skills hint, the first that
// applies here, once, though the event reaches the check twice (the bar and the player model).
TEST(HintGuideStart, NothingStartsAfterAPlayerInfoAndAPendingKindStartsOnce) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    auto* self = driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    auto* hints = driver.context().models().load<GuideNotForce>(ModelType::GNF_GUIDE);
    ASSERT_TRUE(self && hints);
    ASSERT_GE(self->lev, 20) << "the skills hint needs the skill-up function open";
    EXPECT_TRUE(self->nfGuideAllOver);
    for (int i = 0; i < 3; ++i) closingScreenAsksForHints(driver);
    EXPECT_EQ(hintReports(server), 0);
    EXPECT_TRUE(hints->guideList().empty());

    // The missions and advancing hints ran before; summoning ran too and no hero can be made now.
    self->nfGuideAllOver = false;
    self->nfGuideInfo = {{1, 1003}, {2, 0}, {3, 3003}, {4, 4004}};
    closingScreenAsksForHints(driver);
    EXPECT_EQ(hintReports(server), 1);
    EXPECT_EQ(hints->guideList(), std::vector<long long>{2001});
    EXPECT_EQ(self->nfGuideInfo[2], 2001);

    // Every kind reported: the next check starts nothing more.
    closingScreenAsksForHints(driver);
    EXPECT_EQ(hintReports(server), 1);
}

}  // namespace
}  // namespace ozu::test
