// The buildings model against the development server: what the client holds of each building
// always equals the store after a request, whether the server took it or refused it.
#include <gtest/gtest.h>

#include <string>

#include "app/model/event_centre.h"
#include "dev_player_fixture.h"
#include "devserver/dev_player.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

constexpr long long CITY_HALL = 8;

class BuildingsTest : public DevPlayerTest {
protected:
    EventCentre& buildings() { return *client->models->load<EventCentre>(ModelType::EVENTCENTRE); }
    dev::DevPlayer stored() {
        auto p = dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0));
        EXPECT_TRUE(p);
        return *p;
    }
    // The store's building of that type.
    nlohmann::json storedBuilding(long long type) {
        return stored().at("_buildings").value(std::to_string(type), nlohmann::json());
    }
    void setStored(long long type, const char* field, long long value) {
        dev::DevPlayer p = stored();
        p.raw()["_buildings"][std::to_string(type)][field] = value;
        p.save(host.server().store());
    }
    using Request = void (EventCentre::*)(const nlohmann::json&, EventCentre::Callback);
    nlohmann::json call(Request request, long long type) {
        std::optional<nlohmann::json> out;
        (buildings().*request)({{"type", type}}, [&](error, const nlohmann::json& a) { out = a; });
        EXPECT_TRUE(client->pumpUntil([&] { return out.has_value(); }));
        return out.value_or(nullptr);
    }
    // Every building and the purses as the client holds them, against the store.
    void expectClientEqualsStore() {
        const dev::DevPlayer p = stored();
        ASSERT_TRUE(buildings().buildingInfo);
        const nlohmann::json& all = p.at("_buildings");
        ASSERT_EQ(buildings().buildingInfo->size(), all.size());
        for (const auto& [key, b] : all.items()) {
            const BuildingRecord* r = buildings().record(std::stoll(key));
            ASSERT_NE(r, nullptr) << key;
            EXPECT_EQ(r->levelInfo.lev, b.value("lev", 0LL)) << key;
            EXPECT_EQ(r->levelInfo.needTime, b.value("need_time", 0LL)) << key;
            EXPECT_EQ(r->levelInfo.startTime, b.value("start_time", 0LL)) << key;
        }
        EXPECT_EQ(self->food, p.get("food"));
        EXPECT_EQ(self->wood, p.get("wood"));
        EXPECT_EQ(self->crystal, p.get("crystal"));
    }
};

TEST(BuildingPrice, RemainingTimeCostsFiftyAnHourThenTwentyFiveThenOnePer432Seconds) {
    const std::pair<double, long long> cases[] = {
        {-5, 0},      {0, 0},       {1, 1},       {72, 1},      {73, 2},      {600, 9},
        {815, 12},    {3600, 50},   {14399, 200}, {14400, 200}, {15850, 211}, {21600, 250},
        {28800, 300}, {43200, 400}, {64800, 450}, {86400, 500}, {172800, 700}};
    for (const auto& [seconds, price] : cases)
        EXPECT_EQ(EventCentre::getUpgradeCost(seconds), price) << seconds;
}

// The login answer's list arrives with text keys; the model holds them by number. An upgrade
// charges the next row of building_government, runs for that row's time and ends at the next
// request once the time has passed.
TEST_F(BuildingsTest, AnUpgradeIsChargedRunsItsTimeAndEndsAtTheNextRequestAfterIt) {
    ASSERT_TRUE(buildings().buildingInfo) << "the login answer carries the list";
    ASSERT_NE(buildings().record(CITY_HALL), nullptr);
    EXPECT_EQ(buildings().record(CITY_HALL)->levelInfo.lev, 1);
    EXPECT_EQ(self->food, 2800);
    expectClientEqualsStore();

    const nlohmann::json answer = call(&EventCentre::upgradeBuilding, CITY_HALL);
    ASSERT_FALSE(answer.contains("error_code")) << answer.dump();
    EXPECT_EQ(storedBuilding(CITY_HALL).value("need_time", 0LL), 3);
    EXPECT_EQ(self->food, 0);
    EXPECT_EQ(self->wood, 0);
    expectClientEqualsStore();
    EXPECT_EQ(buildings().getUpgradings().count(CITY_HALL), 1u);

    // Past its end the upgrade is no longer running, though the list still names it until reloaded.
    host.clock().advance(4);
    send(mid::LOAD_PLAYER_INFO, nlohmann::json::object());
    EXPECT_TRUE(buildings().getUpgradings().empty());
    EXPECT_EQ(buildings().upgradings, std::vector<long long>{CITY_HALL});

    std::optional<error> listed;
    buildings().getBuildingList({}, [&](error e, const nlohmann::json&) { listed = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return listed.has_value(); }));
    EXPECT_EQ(buildings().record(CITY_HALL)->levelInfo.lev, 2);
    EXPECT_TRUE(buildings().upgradings.empty());
    expectClientEqualsStore();
}

// Refused requests change neither side: the store keeps its record, the model its copy.
TEST_F(BuildingsTest, ARefusedRequestChangesNeitherTheStoreNorTheClient) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        Request request;
        long long type;
        long long code;
    } cases[] = {
        {"a second upgrade while one runs", [&] { call(&EventCentre::upgradeBuilding, CITY_HALL); },
         &EventCentre::upgradeBuilding, CITY_HALL, 35001},
        {"finishing a building that is not upgrading", [] {}, &EventCentre::speedUpBuilding, 13, 35004},
        {"a building the player has not", [] {}, &EventCentre::upgradeBuilding, 21, 35000},
        {"a building without levels", [] {}, &EventCentre::upgradeBuilding, 12, 35002},
        {"the top level", [&] { setStored(13, "lev", 30); }, &EventCentre::upgradeBuilding, 13, 35002},
        {"too little wood", [&] { setAmount("wood", 2799); }, &EventCentre::upgradeBuilding, CITY_HALL,
         35006},
        {"a building below the level asked", [&] { setStored(12, "lev", 0); }, &EventCentre::upgradeBuilding,
         CITY_HALL, 35003},
    };
    const nlohmann::json fresh = stored().raw();
    for (const Case& c : cases) {
        dev::DevPlayer p = stored();
        p.raw() = fresh;
        p.save(host.server().store());
        c.arrange();
        // The client reads the restored purses again.
        answerOf([&](SelfPlayer::AnswerCallback done) { self->load(done, self->playerID.value_or(0)); });
        std::optional<error> listed;
        buildings().getBuildingList({}, [&](error e, const nlohmann::json&) { listed = e; });
        ASSERT_TRUE(client->pumpUntil([&] { return listed.has_value(); }));
        const nlohmann::json before = stored().raw();
        const nlohmann::json answer = call(c.request, c.type);
        EXPECT_EQ(answer.value("error_code", 0LL), c.code) << c.what;
        EXPECT_EQ(stored().raw(), before) << c.what;
        expectClientEqualsStore();
    }
}

// The server prices finishing now from its own clock and refuses a purse one crystal short.
TEST_F(BuildingsTest, FinishingNowCostsTheServersPriceOfTheRemainingTime) {
    setStored(CITY_HALL, "lev", 3);
    setAmount("food", 6290);
    setAmount("wood", 6290);
    setStored(12, "lev", 3);
    setStored(16, "lev", 3);
    std::optional<error> listed;
    buildings().getBuildingList({}, [&](error e, const nlohmann::json&) { listed = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return listed.has_value(); }));
    ASSERT_FALSE(call(&EventCentre::upgradeBuilding, CITY_HALL).contains("error_code"));
    ASSERT_EQ(storedBuilding(CITY_HALL).value("need_time", 0LL), 815);
    host.clock().advance(95);  // 720 s left: 10 crystals

    setAmount("crystal", 9);
    nlohmann::json refused = call(&EventCentre::speedUpBuilding, CITY_HALL);
    EXPECT_EQ(refused.value("error_code", 0LL), 20014);
    EXPECT_EQ(stored().get("crystal"), 9);
    EXPECT_EQ(buildings().record(CITY_HALL)->levelInfo.lev, 3);

    setAmount("crystal", 10);
    nlohmann::json done = call(&EventCentre::speedUpBuilding, CITY_HALL);
    ASSERT_FALSE(done.contains("error_code")) << done.dump();
    EXPECT_EQ(stored().get("crystal"), 0);
    EXPECT_EQ(buildings().record(CITY_HALL)->levelInfo.lev, 4);
    EXPECT_TRUE(buildings().getUpgradings().empty());
    expectClientEqualsStore();
}

// Level 2 of the city hall costs 2800 food and 2800 wood: one short of either is refused with
// nothing charged, not even the other purse, and exactly enough is taken to the last unit.
TEST_F(BuildingsTest, TheFoodAndWoodOfAnUpgradeAreCheckedToTheLastUnit) {
    const struct {
        long long food, wood, code, foodAfter, woodAfter;
    } cases[] = {
        {2799, 2800, 35005, 2799, 2800}, {2800, 2799, 35006, 2800, 2799}, {2799, 2799, 35005, 2799, 2799},
        {2800, 2800, 0, 0, 0},           {2801, 2802, 0, 1, 2},
    };
    const nlohmann::json fresh = stored().raw();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.food) + " food, " + std::to_string(c.wood) + " wood");
        dev::DevPlayer p = stored();
        p.raw() = fresh;
        p.set("food", c.food);
        p.set("wood", c.wood);
        p.save(host.server().store());
        answerOf([&](SelfPlayer::AnswerCallback done) { self->load(done, self->playerID.value_or(0)); });
        std::optional<error> listed;
        buildings().getBuildingList({}, [&](error e, const nlohmann::json&) { listed = e; });
        ASSERT_TRUE(client->pumpUntil([&] { return listed.has_value(); }));
        const nlohmann::json answer = call(&EventCentre::upgradeBuilding, CITY_HALL);
        EXPECT_EQ(answer.value("error_code", 0LL), c.code);
        EXPECT_EQ(stored().get("food"), c.foodAfter);
        EXPECT_EQ(stored().get("wood"), c.woodAfter);
        EXPECT_EQ(storedBuilding(CITY_HALL).value("need_time", 0LL), c.code ? 0 : 3);
        EXPECT_EQ(buildings().getUpgradings().count(CITY_HALL), c.code ? 0u : 1u);
        expectClientEqualsStore();
    }
}

// The one-building request answers the settled record of that building, and refuses a building
// the player has not.
TEST_F(BuildingsTest, TheBuildingInfoAnswersTheStoredRecord) {
    ASSERT_FALSE(call(&EventCentre::upgradeBuilding, CITY_HALL).contains("error_code"));
    host.clock().advance(4);
    const nlohmann::json info = call(&EventCentre::getBuildingInfo, CITY_HALL);
    ASSERT_FALSE(info.contains("error_code")) << info.dump();
    EXPECT_EQ(info.value("type", 0LL), CITY_HALL);
    EXPECT_EQ(info.at("level_info").value("lev", 0LL), 2) << "the finished upgrade is settled";
    EXPECT_EQ(info.at("level_info").value("need_time", -1LL), 0);
    EXPECT_EQ(storedBuilding(CITY_HALL).value("lev", 0LL), 2);
    EXPECT_EQ(call(&EventCentre::getBuildingInfo, 21).value("error_code", 0LL), 35000);
}

}  // namespace
}  // namespace ozu::test
