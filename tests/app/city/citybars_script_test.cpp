// The shipped run of the city's bars and buildings (scripts/steps/citybars_dev.json) as the seeded
// dev player, level 30: the guild stays closed to him (no guild request goes out, only its
// notice), and the city hall's upgrade leaves the client's purse and buildings equal to the store.
#include <gtest/gtest.h>

#include "app/model/event_centre.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "city_support.h"
#include "support/shipped_steps.h"

namespace ozu::test {
namespace {

bool tapsOn(const nlohmann::json& step, const char* target) {
    return step.contains("tap") && step["tap"].is_string() && step["tap"] == target;
}

TEST(CityBarsScript, TheGuildStaysClosedAtThirtyAndTheHallsUpgradeMatchesTheStore) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));

    std::size_t guildLoads = 0;
    int guildTaps = 0, hallChecks = 0;
    // From a guild tap to the next tap.
    bool afterGuildTap = false;
    bool upgraded = false;
    ShippedStepHooks hooks;
    hooks.before = [&](std::size_t, const nlohmann::json& step) {
        if (step.contains("tap")) afterGuildTap = false;
        if (tapsOn(step, "main_bottom_main/guild_btn") || tapsOn(step, "my_map/build_1")) {
            guildLoads = server.server().received(mid::LOAD_TEAM_BY_ID);
            afterGuildTap = true;
            ++guildTaps;
        }
        upgraded = upgraded || tapsOn(step, "building_lev_up/lev_up_btn");
    };
    hooks.settled = [&](std::size_t n, const nlohmann::json& step) {
        SCOPED_TRACE("step " + std::to_string(n) + ": " + step.dump());
        if (afterGuildTap) {
            EXPECT_EQ(server.server().received(mid::LOAD_TEAM_BY_ID), guildLoads);
        }
        if (!upgraded || !step.contains("wait")) return;
        auto* self = dynamic_cast<SelfPlayer*>(driver.context().models().existing(ModelType::SELF_PLAYER));
        auto* buildings =
            dynamic_cast<EventCentre*>(driver.context().models().existing(ModelType::EVENTCENTRE));
        auto stored = storedPlayer(server, "dev");
        ASSERT_TRUE(self && buildings && stored);
        EXPECT_EQ(self->food, stored->get("food"));
        EXPECT_EQ(self->wood, stored->get("wood"));
        EXPECT_EQ(self->crystal, stored->get("crystal"));
        const BuildingRecord* hall = buildings->record(8);
        ASSERT_TRUE(hall);
        const nlohmann::json& kept = stored->at("_buildings")["8"];
        EXPECT_EQ(hall->levelInfo.lev, kept.value("lev", 0LL));
        EXPECT_EQ(hall->levelInfo.needTime, kept.value("need_time", 0LL));
        EXPECT_EQ(hall->levelInfo.startTime, kept.value("start_time", 0LL));
        ++hallChecks;
    };
    ASSERT_TRUE(runShippedSteps(driver, "citybars_dev.json", hooks));
    EXPECT_EQ(guildTaps, 2);
    EXPECT_GT(hallChecks, 0);
    // The hall's upgrade went out once and was taken: three seconds under way.
    EXPECT_EQ(server.server().received(mid::UPGRADE_BUILDING), 1);
    auto stored = storedPlayer(server, "dev");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->at("_buildings")["8"].value("need_time", 0LL), 3);
}

}  // namespace
}  // namespace ozu::test
