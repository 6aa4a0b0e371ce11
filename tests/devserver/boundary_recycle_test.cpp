// The recycle's fire and bag at their exact edge, and the survivors' distribution kept to the camp's
// own rows, against the development server over a recycle table of the test's own (none ships).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/model/event_centre.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// Level 1 of the recycle lists this item: 7 fire less half, so 4 fire a unit.
constexpr long long EDGE_RECYCLED = 40001002;
constexpr long long EDGE_FIRE_PER_UNIT = 4;

std::filesystem::path edgeRecycleTables() {
    std::random_device device;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ozu-recycle-edge-" + std::to_string(device()));
    std::filesystem::create_directories(dir);
    for (const auto& entry : std::filesystem::directory_iterator(shippedTableDir()))
        std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
    nlohmann::json items;
    std::ifstream(shippedTableDir() / "item.json") >> items;
    const std::size_t width = items["keys"].size();
    for (const char* key : {"resolve_energy", "resolve_res_type", "resolve_res_num"})
        items["keys"].push_back(key);
    for (auto& row : items["rows"]) {
        row.get_ref<nlohmann::json::array_t&>().resize(width, "");
        const bool ours = row[0] == std::to_string(EDGE_RECYCLED);
        for (const char* cell : {"7", "11", "2"}) row.push_back(ours ? cell : "");
    }
    std::ofstream(dir / "item.json") << items.dump();
    nlohmann::json levels = {{"keys", {"level", "recount_item", "cut_cost_energy"}}};
    levels["rows"] =
        nlohmann::json::array({nlohmann::json::array({"1", std::to_string(EDGE_RECYCLED), "0.5"})});
    std::ofstream(dir / "event_centre_recycle.json") << levels.dump();
    return dir;
}

class RecycleEdgeTest : public testing::Test {
protected:
    RecycleEdgeTest() : dir(edgeRecycleTables()), host(1767225600, dir) {}
    ~RecycleEdgeTest() override { std::filesystem::remove_all(dir); }
    void SetUp() override {
        client = std::make_unique<ClientServices>(host.url());
        self = client->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        ASSERT_TRUE(client->login("dev").is_object());
        ASSERT_TRUE(centre().buildingInfo);
    }
    EventCentre& centre() { return *client->models->load<EventCentre>(ModelType::EVENTCENTRE); }
    dev::DevPlayer inStore() {
        return *dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0));
    }
    long long unitsInStore() {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, self->playerID.value_or(0)).bind(2, EDGE_RECYCLED);
        return st.step() ? st.integer(0) : 0;
    }
    using Request = void (EventCentre::*)(const nlohmann::json&, EventCentre::Callback);
    nlohmann::json ask(Request request, const nlohmann::json& params) {
        std::optional<nlohmann::json> out;
        (centre().*request)(params, [&](error, const nlohmann::json& a) { out = a; });
        EXPECT_TRUE(client->pumpUntil([&] { return out.has_value(); }));
        return out.value_or(nullptr);
    }
    std::string camp() const { return std::to_string(wire(BuildingType::PEOPEL_CAMP)); }
    nlohmann::json distInStore() {
        return inStore().at("_buildings").at(camp()).at("detail_info").at("dist_info");
    }
    nlohmann::json distOfClient() {
        return centre().record(wire(BuildingType::PEOPEL_CAMP))->detailInfo.at("dist_info");
    }

    std::filesystem::path dir;
    DevServerHost host;
    std::unique_ptr<ClientServices> client;
    SelfPlayer* self = nullptr;
};

TEST_F(RecycleEdgeTest, ARecycleTakesExactlyTheFireAndUnitsThereAreAndRefusesOneShort) {
    struct Case {
        const char* what;
        long long fire, held, units;
        long long code;
    };
    const Case cases[] = {
        {"the fire of two units", 2 * EDGE_FIRE_PER_UNIT, 5, 2, 0},
        {"one fire short of two units", 2 * EDGE_FIRE_PER_UNIT - 1, 5, 2, 37301},
        {"every unit held", 100, 3, 3, 0},
        {"one unit more than held", 100, 3, 4, dev::code::NOT_ENOUGH_ITEMS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            dev::DevPlayer p = inStore();
            p.raw()["_recycle"] = {{"energy", c.fire}, {"energy_time", host.clock().now()}};
            p.save(host.server().store());
        }
        auto plant = host.server().store().prepare(
            "INSERT INTO items(player_id, item_id, num) VALUES(?, ?, ?) "
            "ON CONFLICT(player_id, item_id) DO UPDATE SET num = excluded.num");
        plant.bind(1, self->playerID.value_or(0)).bind(2, EDGE_RECYCLED).bind(3, c.held);
        plant.run();
        const nlohmann::json before = inStore().raw();
        const nlohmann::json answer =
            ask(&EventCentre::recycleItems, {{"item_id", EDGE_RECYCLED}, {"item_num", c.units}});
        EXPECT_EQ(answer.value("error_code", 0LL), c.code) << answer.dump();
        if (c.code == 0) {
            EXPECT_EQ(answer.value("energy", -1LL), c.fire - c.units * EDGE_FIRE_PER_UNIT);
            EXPECT_EQ(inStore().raw().at("_recycle").value("energy", -1LL), answer.value("energy", -2LL));
            EXPECT_EQ(unitsInStore(), c.held - c.units);
        } else {
            EXPECT_EQ(answer.value("error_msg", "-"), "");
            EXPECT_EQ(inStore().raw(), before);
            EXPECT_EQ(unitsInStore(), c.held);
        }
    }
}

TEST_F(RecycleEdgeTest, TheDistributionKeepsTheCampsRowsAndTakesNoOtherBuilding) {
    const auto row = [](BuildingType t, long long n) {
        return nlohmann::json{{"building_type", wire(t)}, {"num", n}};
    };
    const std::string hall = std::to_string(wire(BuildingType::CITY_HALL));
    const std::string farm = std::to_string(wire(BuildingType::FARM));
    const std::string fumo = std::to_string(wire(BuildingType::FUMO));
    ASSERT_EQ(distInStore(), (nlohmann::json{{hall, 0}, {farm, 0}, {fumo, 0}}));
    struct Case {
        const char* what;
        nlohmann::json rows;
        long long code;
        nlohmann::json after;  // when taken
    };
    const Case cases[] = {
        {"every survivor sent",
         {row(BuildingType::CITY_HALL, 4), row(BuildingType::FUMO, 6)},
         0,
         {{hall, 4}, {farm, 0}, {fumo, 6}}},
        {"one survivor more than there are",
         {row(BuildingType::CITY_HALL, 5), row(BuildingType::FUMO, 6)},
         37302,
         nullptr},
        {"a row at its cap", {row(BuildingType::FUMO, 10)}, 0, {{hall, 0}, {farm, 0}, {fumo, 10}}},
        {"a row one past its cap", {row(BuildingType::FUMO, 11)}, 37302, nullptr},
        {"a building the camp does not send to",
         {{{"building_type", 999}, {"num", 1}}},
         dev::code::BAD_REQUEST,
         nullptr},
        {"a row left out has nobody",
         {row(BuildingType::CITY_HALL, 2)},
         0,
         {{hall, 2}, {farm, 0}, {fumo, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const nlohmann::json before = inStore().raw();
        const nlohmann::json answer = ask(&EventCentre::distributeSurvivors, {{"dist_info", c.rows}});
        EXPECT_EQ(answer.value("error_code", 0LL), c.code) << answer.dump();
        if (c.code == 0) {
            EXPECT_EQ(distInStore(), c.after);
        } else {
            EXPECT_EQ(answer.value("error_msg", "-"), "");
            EXPECT_EQ(inStore().raw(), before);
        }
        EXPECT_EQ(distOfClient(), distInStore());
    }
}

}  // namespace
}  // namespace ozu::test
