/*
 * Logs a client in against its own development server and loads the camp model before each test,
 * so that tests can compare what the client booked with what the store holds. Requests answer
 * through callbacks; the helpers send one, pump the client until it has answered and return the
 * result, so tests read in a straight line. The store helpers go past the client to the server's
 * database, so a change made there does not touch the client's model by itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/model/backpack.h"
#include "app/model/self_player.h"
#include "app/model/treasure.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/fixed_random.h"

namespace ozu::test {

// The gas station and the gun shop, their ten-hour trips, and the drink the camp brings.
inline constexpr long long CAMP_GAS = 1, CAMP_GUNS = 2;
inline constexpr long long CAMP_TRIP = 36000;
inline constexpr long long CAMP_DRINK = 50001001;

// The seeded veteran logged in against the development server, with its camp model.
class CampTest : public testing::Test {
protected:
    void SetUp() override {
        // No chest unless a test asks for one.
        host.server().setRandom(std::make_shared<FixedRandom>(std::deque<double>{0.99}));
        client = std::make_unique<ClientServices>(host.url());
        self = client->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        // The login has to succeed before the camp is asked for, because the camp information
        // belongs to the logged-in player.
        ASSERT_TRUE(client->login("dev").is_object());
        camp = client->models->load<Treasure>(ModelType::TREASURE);
        ASSERT_TRUE(camp);
        ASSERT_EQ(wait([&](LoadCallback cb) { camp->loadTreasureInfo(cb); }).first, error::OK);
    }
    // A camp request; (code, answer), ERROR and null when it never called back.
    std::pair<error, nlohmann::json> wait(const std::function<void(LoadCallback)>& send) {
        // The optional tells "never called back" from an answer that is itself null.
        std::optional<std::pair<error, nlohmann::json>> out;
        send([&](error e, const nlohmann::json& a) { out = std::make_pair(e, a); });
        client->pumpUntil([&] { return out.has_value(); });
        return out.value_or(std::make_pair(error::ERROR, nlohmann::json()));
    }
    nlohmann::json send(int mid, nlohmann::json params = nlohmann::json::object()) {
        std::optional<nlohmann::json> out;
        // Goes straight to the backend instead of through the camp model, so a test can send
        // parameters of its own choosing and look at the raw answer.
        client->backend->request(mid, std::move(params),
                                 [&](error, const nlohmann::json& a, const nlohmann::json&) { out = a; });
        EXPECT_TRUE(client->pumpUntil([&] { return out.has_value(); }));
        return out.value_or(nullptr);
    }
    // The veteran's heroes that may scavenge at the location, by hero id.
    std::vector<long long> heroesAt(long long location) {
        std::vector<long long> out;
        const HeroTable& table = *shippedAppTables().hero;
        for (const auto& h : *self->getHeros()) {
            // The table lists table ids while requests name heroes by hero id, so the match is
            // made on one and the other is returned. Two copies of the same hero both qualify.
            const auto& list = table.getTreasureHeros(static_cast<int>(location));
            if (std::find(list.begin(), list.end(), static_cast<int>(h->getTableID())) != list.end())
                out.push_back(h->getHeroID());
        }
        return out;
    }
    std::pair<error, nlohmann::json> sendTeam(long long location, long long kind,
                                              std::vector<long long> heroes) {
        // The location travels as team_id and the kind as treasure_type; partners are hero ids,
        // such as heroesAt() returns.
        nlohmann::json params = {
            {"partners", heroes}, {"treasure_type", kind}, {"team_id", location}, {"sp_num", 10}};
        return wait([&](LoadCallback cb) { camp->setTreasurePartner(cb, params); });
    }
    dev::DevPlayer store() {
        // The result is a copy of the moment: load it again after a request, and save it for a
        // change to reach the store.
        auto p = dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0));
        EXPECT_TRUE(p);
        return *p;
    }
    void setStore(const char* key, long long value) {
        dev::DevPlayer p = store();
        p.set(key, value);
        p.save(host.server().store());
    }
    long long storeItem(long long item) {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, self->playerID.value_or(0)).bind(2, item);
        // No row means the player has none, so it counts as 0.
        return st.step() ? st.integer(0) : 0;
    }
    long long bag(long long item) { return self->getBackpack()->getItemNumByID(item); }
    // The client's figures are the store's.
    void expectParity(const std::vector<long long>& items) {
        dev::DevPlayer p = store();
        EXPECT_EQ(self->mana, p.get("mana"));
        // The -1 keeps a supply the client never received from passing as a supply spent down to
        // 0.
        EXPECT_EQ(self->treasureSP.value_or(-1), p.get("_treasure_sp"));
        for (long long item : items) EXPECT_EQ(bag(item), storeItem(item)) << "item " << item;
    }

    // Declared before the client, so it is destroyed after it and the server outlives its
    // connection.
    DevServerHost host;
    std::unique_ptr<ClientServices> client;
    // Both models are borrowed from the client's model manager and must not be used once the
    // client is gone.
    SelfPlayer* self = nullptr;
    Treasure* camp = nullptr;
};

}  // namespace ozu::test
