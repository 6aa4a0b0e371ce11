// The city's world-boss watch and the hiding of its HUD: the world-boss button comes and goes
// within a second of a boss's show time, and hiding the HUD for a story scene gives back exactly
// what was shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/city/models/activity_rows.h"
#include "app/core/enum_value.h"
#include "app/core/enums/function_id.h"
#include "app/model/model_manager.h"
#include "app/tables/app_tables.h"
#include "app/tables/function_open_table.h"
#include "city_support.h"

namespace ozu::test {
namespace {

TEST(WorldBossShowTime, BothEndsOfEachBossesShowTimeCount) {
    const auto showTimeOf = [](long long id) -> std::optional<activity_rows::BossShowTime> {
        if (id == 1) return activity_rows::BossShowTime{39600, 54000};
        if (id == 2) return activity_rows::BossShowTime{61200, 75600};
        return std::nullopt;
    };
    const std::map<long long, nlohmann::json> both = {{1, {{"id", 1}}}, {2, {{"id", 2}}}};
    const std::map<long long, nlohmann::json> unknownFirst = {{1, {{"id", 9}}}, {2, {{"id", 2}}}};
    const struct {
        const std::map<long long, nlohmann::json>* bosses;
        long long second;
        bool shown;
    } cases[] = {
        {&both, 39599, false}, {&both, 39600, true},          {&both, 54000, true},
        {&both, 54001, false}, {&both, 61200, true},          {&both, 75600, true},
        {&both, 75601, false}, {&unknownFirst, 40000, false}, {&unknownFirst, 70000, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(activity_rows::worldBossInShowTime(*c.bosses, c.second, showTimeOf), c.shown) << c.second;
    EXPECT_FALSE(activity_rows::worldBossInShowTime({{1, nlohmann::json("id")}}, 40000, showTimeOf));
}

bool bossButtonLaidOut(MainBuildingWindow& city) {
    const auto& buttons = city.activityButtons()->buttons();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const CityActivityButtons::Entry& e) { return e.nodeName == "world_boss_btn"; });
}

class CityWatchTest : public CityAsDevTest {
protected:
    void SetUp() override {
        CityAsDevTest::SetUp();
        if (HasFatalFailure()) return;
        self = driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        ASSERT_NE(self, nullptr);
        city->setDayClock([this] { return second; });
    }
    SelfPlayer* self = nullptr;
    long long second = 39590;
};

// The first boss row shows from 39600 to 54000 at UTC+8; its button follows within a second of
// each end, and below the function's level the watch never leaves its first state.
TEST_F(CityWatchTest, TheWorldBossButtonFollowsTheShowTimeWithinASecond) {
    const double openLevel = driver->context().tables().functionOpen->level(wire(FunctionID::ID_WORLD_BOSS));
    ASSERT_GE(static_cast<double>(self->lev), openLevel);
    self->worldBossInfos_ = {{1, {{"id", 1}, {"hp", 100}, {"total_hp", 100}}}};
    const struct {
        long long second;
        bool shown;
    } steps[] = {{39599, false}, {39600, true}, {54000, true}, {54001, false}};
    for (const auto& s : steps) {
        second = s.second;
        ASSERT_TRUE(driver->frames(31));
        ASSERT_TRUE(driver->waitForNetwork(300));
        EXPECT_EQ(city->waitingForWorldBossEnd(), s.shown) << s.second;
        EXPECT_EQ(bossButtonLaidOut(*city), s.shown) << s.second;
    }

    self->lev = static_cast<long long>(openLevel) - 1;
    second = 40000;
    ASSERT_TRUE(driver->frames(90));
    EXPECT_FALSE(city->waitingForWorldBossEnd());
    EXPECT_FALSE(city->showWorldBoss());
}

// Hiding the HUD hides the bars, every laid-out button, the strips and the mail button; showing
// it again brings back exactly what was shown, and no button that was not laid out.
TEST_F(CityWatchTest, ShowingTheHudAgainGivesBackExactlyWhatItShowed) {
    self->worldBossInfos_ = {{1, {{"id", 1}}}};
    second = 40000;
    ASSERT_TRUE(driver->frames(31));
    ASSERT_TRUE(driver->waitForNetwork(300));
    CityActivityButtons& rows = *city->activityButtons();
    std::vector<std::string> names = activity_rows::firstRowButtons();
    const auto& second_row = activity_rows::secondRowButtons();
    names.insert(names.end(), second_row.begin(), second_row.end());
    names.insert(names.end(), {"time_limited_node", "mail_btn"});
    const auto visibility = [&] {
        std::map<std::string, bool> out;
        for (const std::string& n : names)
            if (engine::NodePtr node = rows.node(n)) out[n] = node->isVisible();
        return out;
    };
    const std::map<std::string, bool> before = visibility();
    ASSERT_TRUE(before.at("world_boss_btn"));
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](const auto& v) { return !v.second; }))
        << "some button stays out of the rows";
    const bool strips[] = {rows.stripVisible(1), rows.stripVisible(2)};
    ASSERT_TRUE(strips[1]);

    city->showOtherWindown(false);
    for (const auto& [name, shown] : visibility()) EXPECT_FALSE(shown) << name;
    EXPECT_FALSE(rows.stripVisible(1) || rows.stripVisible(2));
    EXPECT_FALSE(driver->context().windowManager().getWindow("main_bottom_main")->isVisible());

    city->showOtherWindown(true);
    EXPECT_EQ(visibility(), before);
    EXPECT_TRUE(driver->context().windowManager().getWindow("main_bottom_main")->isVisible());
    EXPECT_EQ(rows.stripVisible(1), strips[0]);
    EXPECT_EQ(rows.stripVisible(2), strips[1]);
}

}  // namespace
}  // namespace ozu::test
