// The recycle building and the survivors' distribution against the development server, over a
// recycle table and item recycle columns of the test's own (the shipped data has neither).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/model/backpack.h"
#include "app/model/event_centre.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/recycle_tables.h"

namespace ozu::test {
namespace {

// Seconds for one point of fire to grow back: moving the clock by two intervals lifts 88 to 90 in
// the first test.
constexpr long long FIRE_INTERVAL = 360;

// Each test can compare three views of one action: the server's answer, the client's EventCentre
// and the player in the server's store. The account is the seasoned "dev", logged in before the
// test body runs.
class RecycleTest : public testing::Test {
protected:
    RecycleTest() : dir(recycleTables()), host(1767225600, dir) {}
    // A destructor's body runs before the members are destroyed, so the tables leave the disk
    // while the host and the client still exist.
    ~RecycleTest() override { std::filesystem::remove_all(dir); }
    void SetUp() override {
        client = std::make_unique<ClientServices>(host.url());
        self = client->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        ASSERT_TRUE(client->login("dev").is_object());
        // clientDist() reads a building record without asking the server, so the records have to
        // be there once the login is answered.
        ASSERT_TRUE(buildings().buildingInfo);
    }
    EventCentre& buildings() { return *client->models->load<EventCentre>(ModelType::EVENTCENTRE); }
    // Reads the player from the store anew at each call and returns a copy. To change the stored
    // player, a test edits such a copy and writes it back with save(), as the refusal test does
    // with the fire.
    dev::DevPlayer stored() {
        return *dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0));
    }
    // A missing row reads as 0, so the checks hold whether a used-up item loses its row or keeps
    // it with a count of 0.
    long long storedItem(long long item) {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, self->playerID.value_or(0)).bind(2, item);
        return st.step() ? st.integer(0) : 0;
    }
    // Sets the count instead of adding to it: plant(item, 5) leaves 5 even if the account already
    // held some, because a conflict on the key overwrites num.
    void plant(long long item, long long num) {
        auto st = host.server().store().prepare(
            "INSERT INTO items(player_id, item_id, num) VALUES(?, ?, ?) "
            "ON CONFLICT(player_id, item_id) DO UPDATE SET num = excluded.num");
        st.bind(1, self->playerID.value_or(0)).bind(2, item).bind(3, num);
        st.run();
    }
    using Request = void (EventCentre::*)(const nlohmann::json&, EventCentre::Callback);
    // Turns a callback request into a return value: it sends, pumps the client until the callback
    // has filled out, and hands back the pair. If no answer comes, the EXPECT reports it and the
    // caller gets ERROR with a null JSON value instead of an empty optional being read.
    std::pair<error, nlohmann::json> call(Request request, nlohmann::json params) {
        std::optional<std::pair<error, nlohmann::json>> out;
        (buildings().*request)(params, [&](error e, const nlohmann::json& a) { out.emplace(e, a); });
        EXPECT_TRUE(client->pumpUntil([&] { return out.has_value(); }));
        return out.value_or(std::pair{error::ERROR, nlohmann::json()});
    }
    // Each at() throws when its step of the path is missing, which fails the test. The result is
    // returned by value because the player it is read from is a temporary.
    nlohmann::json storedDist() {
        return stored()
            .at("_buildings")
            .at(std::to_string(wire(BuildingType::PEOPEL_CAMP)))
            .at("detail_info")
            .at("dist_info");
    }
    nlohmann::json clientDist() {
        return buildings().record(wire(BuildingType::PEOPEL_CAMP))->detailInfo.at("dist_info");
    }

    // Must stay declared above host: members are initialised in declaration order, and host is
    // built from this path.
    std::filesystem::path dir;
    DevServerHost host;
    std::unique_ptr<ClientServices> client;
    SelfPlayer* self = nullptr;
};

// The bag of 5 is used up by recycling 3 and then 2, so both the price in fire and the item count
// can be followed to the end.
TEST_F(RecycleTest, ARecycleCostsTheSavedFireTakesTheItemsAndTheEnergyRegrowsByTheInterval) {
    plant(RECYCLABLE_ITEM, 5);
    auto [err, info] = call(&EventCentre::getRecycleInfo, nlohmann::json::object());
    ASSERT_EQ(err, error::OK);
    EXPECT_EQ(info.value("energy", 0LL), 100);
    EXPECT_EQ(info.value("energy_limit", 0LL), 100);

    // 3 x ceil(7 x 0.5) = 12
    auto [ok, answer] = call(&EventCentre::recycleItems, {{"item_id", RECYCLABLE_ITEM}, {"item_num", 3}});
    ASSERT_EQ(ok, error::OK) << answer.dump();
    // The full 100 less the price of 12. The answer's energy_time is the moment of the recycle,
    // from which the regrowth below is counted.
    EXPECT_EQ(answer.value("energy", 0LL), 88);
    EXPECT_EQ(answer.value("energy_time", 0LL), host.clock().now());
    EXPECT_EQ(answer.at("resolve_types"), nlohmann::json({11, 12}));
    // Three items give 6 of type 11 and 9 of type 12, so one item yields 2 and 3. The two lists
    // run in parallel.
    EXPECT_EQ(answer.at("resolve_nums"), nlohmann::json({6, 9}));
    EXPECT_EQ(storedItem(RECYCLABLE_ITEM), 2);
    EXPECT_EQ(stored().get("magic_11"), 6);
    EXPECT_EQ(stored().raw().at("_recycle").value("energy", 0LL), 88);

    // Two intervals later two points have come back: 90 is enough for 2 x 4 = 8 and leaves 82.
    host.clock().advance(2 * FIRE_INTERVAL);
    auto [again, second] = call(&EventCentre::recycleItems, {{"item_id", RECYCLABLE_ITEM}, {"item_num", 2}});
    ASSERT_EQ(again, error::OK) << second.dump();
    EXPECT_EQ(second.value("energy", 0LL), 82);
    EXPECT_EQ(storedItem(RECYCLABLE_ITEM), 0);
}

TEST_F(RecycleTest, ARefusedRecycleChangesNothingInTheStore) {
    plant(RECYCLABLE_ITEM, 30);
    plant(UNLISTED_ITEM, 3);
    {
        // Ten points dated now leave no elapsed interval that could add fire, so 3 items at 4 each
        // (12) are too dear and 2 (8) are not.
        dev::DevPlayer p = stored();
        p.raw()["_recycle"] = {{"energy", 10}, {"energy_time", host.clock().now()}};
        p.save(host.server().store());
    }
    // Each case breaks one rule and expects its own code. Asking for 31 of 30 items would also
    // cost 124 fire, so its 20016 shows that the bag is checked before the fire.
    struct Case {
        const char* what;
        nlohmann::json params;
        long long code;
    } cases[] = {
        {"an item no level lists", {{"item_id", UNLISTED_ITEM}, {"item_num", 1}}, 37300},
        {"more than the bag holds", {{"item_id", RECYCLABLE_ITEM}, {"item_num", 31}}, 20016},
        {"more fire than there is", {{"item_id", RECYCLABLE_ITEM}, {"item_num", 3}}, 37301},
        {"no count", {{"item_id", RECYCLABLE_ITEM}, {"item_num", 0}}, 20002},
        {"a count of text", {{"item_id", RECYCLABLE_ITEM}, {"item_num", "2x"}}, 20002},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so the whole stored record is compared and not just the fields
        // a recycle is known to touch.
        const nlohmann::json before = stored().raw();
        auto [err, answer] = call(&EventCentre::recycleItems, c.params);
        (void)err;
        EXPECT_EQ(answer.value("error_code", 0LL), c.code) << c.what;
        EXPECT_EQ(stored().raw(), before) << c.what;
        EXPECT_EQ(storedItem(RECYCLABLE_ITEM), 30) << c.what;
    }
    // Ten points of fire buy two items at 4 each, though not three.
    auto [ok, answer] = call(&EventCentre::recycleItems, {{"item_id", RECYCLABLE_ITEM}, {"item_num", 2}});
    EXPECT_EQ(ok, error::OK) << answer.dump();
}

TEST_F(RecycleTest, TheDistributionIsCappedByRowAndSurvivorsAndTheModelKeepsTheStoresRows) {
    const auto row = [](BuildingType t, long long n) {
        return nlohmann::json{{"building_type", wire(t)}, {"num", n}};
    };
    // Holds before any request for the distribution is sent: the login alone has to bring the
    // client to the store's rows.
    EXPECT_EQ(clientDist(), storedDist());
    EXPECT_EQ(clientDist().size(), 3u);

    // 3 + 7 + 0 uses exactly the ten survivors, the largest total that is accepted. A farm row is
    // allowed as long as its count is 0.
    auto [ok, answer] =
        call(&EventCentre::distributeSurvivors,
             {{"dist_info",
               {row(BuildingType::CITY_HALL, 3), row(BuildingType::FUMO, 7), row(BuildingType::FARM, 0)}}});
    ASSERT_EQ(ok, error::OK) << answer.dump();
    // The rows are kept under the building's wire number as text: 8 for the city hall, 16 for FUMO
    // and 13 for the farm. The row with 0 stays in the store.
    EXPECT_EQ(storedDist(), (nlohmann::json{{"8", 3}, {"16", 7}, {"13", 0}}));
    EXPECT_EQ(clientDist(), storedDist());

    // 6 + 5 makes 11, one over the ten survivors. The farm's 1 and the repeated 2 + 2 stay well
    // below ten, so there the row itself is refused. A negative count gets 20002, the code that
    // the malformed counts of a recycle get too.
    struct Case {
        const char* what;
        nlohmann::json rows;
        long long code;
    } cases[] = {
        {"more than the survivors", {row(BuildingType::CITY_HALL, 6), row(BuildingType::FUMO, 5)}, 37302},
        {"above a row's cap", {row(BuildingType::CITY_HALL, 11)}, 37302},
        {"anyone on the farm", {row(BuildingType::FARM, 1)}, 37302},
        {"a building twice", {row(BuildingType::CITY_HALL, 2), row(BuildingType::CITY_HALL, 2)}, 37302},
        {"a negative count", {row(BuildingType::CITY_HALL, -1)}, 20002},
    };
    for (const Case& c : cases) {
        const nlohmann::json before = stored().raw();
        auto [err, refused] = call(&EventCentre::distributeSurvivors, {{"dist_info", c.rows}});
        EXPECT_EQ(refused.value("error_code", 0LL), c.code) << c.what;
        EXPECT_EQ(stored().raw(), before) << c.what;
        // A refusal must leave the client's model alone as well, or it would show rows that the
        // store does not have.
        EXPECT_EQ(clientDist(), storedDist()) << c.what;
    }
}

}  // namespace
}  // namespace ozu::test
