#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "app/core/event_names.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/side_mode_model_tables.h"
#include "app/tables/table_parser.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"
#include "support/table_fixture.h"

namespace ozu::test {

// The shipped tables with small stand-ins for the side-mode tables the data does not hold:
// - pet floors: normal floors 1 to 30, super floors 1 to 20;
// - conquest stages: 1 with two teams of three slots, 2 with only empty slots, 3 with one slot of
//   two zeros, 4 closed;
// - dungeon map 7 with normal stages 701 > 702 > 703 and hard stage 704; the illusion chain 5 > 6.
inline const AppTables& sideModeTables() {
    static const AppTables tables = [] {
        AppTables t;
        buildAppTables(t, shippedTables(), shippedTableDir());
        FixtureTables f;
        f.add("pet_campaign", {"id", "floor_type", "floor"},
              {{"1", "1", "1"}, {"2", "1", "30"}, {"3", "2", "20"}});
        f.add("conquer_school_campaign", {"id", "is_open", "teams"},
              {{"1", "1", "1,2|0|3"}, {"2", "1", "0|0|0"}, {"3", "1", "0,0|0"}, {"4", "0", "5"}});
        f.add("stage", {"id", "map_id", "next_stage_id", "level"},
              {{"701", "7", "702", "1"},
               {"702", "7", "703", "1"},
               {"703", "7", "0", "1"},
               {"704", "7", "0", "2"}});
        f.add("dungeon_map", {"id", "dungeon_type", "drop_info"}, {{"7", "3", "40001002|40001003"}});
        f.add("illusion_campaign", {"id", "next_boss"}, {{"5", "6"}, {"6", "0"}});
        const TableParser parser = f.parser();
        t.petCampaign = std::make_unique<PetCampaignTable>(parser);
        t.conquerSchoolCampaign = std::make_unique<ConquestStageTable>(parser);
        t.stage = std::make_unique<StageTable>(parser);
        t.map = std::make_unique<DungeonMapTable>(parser);
        t.illusionCampaign = std::make_unique<IllusionCampaignTable>(parser);
        return t;
    }();
    return tables;
}

// A side-mode model against a fake server whose answers each test scripts.
class SideModeTest : public testing::Test {
protected:
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"), nullptr, &sideModeTables());
        // An empty bag, as after the login's bag answer.
        services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        Event bag(event::LOAD_BACKPACK, {{"list", nlohmann::json::array()}});
        services->dispatcher.dispatchEvent(bag);
    }
    template <class M>
    M& model(ModelType type) {
        M* m = services->models->load<M>(type);
        EXPECT_NE(m, nullptr);
        return *m;
    }
    void pump() {
        EXPECT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    }
    static FakeGameServer::Answer answer(nlohmann::json body) {
        return FakeGameServer::json(std::move(body));
    }
    static FakeGameServer::Answer refused() { return answer({{"error_code", 20002}}); }
    void reply(int mid, nlohmann::json body) {
        fake.on(mid, [body = std::move(body)](const auto&) { return answer(body); });
    }
    void refuse(int mid) {
        fake.on(mid, [](const auto&) { return refused(); });
    }
    std::size_t sent(int mid) const { return fake.requestsFor(mid).size(); }

    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
};

}  // namespace ozu::test
