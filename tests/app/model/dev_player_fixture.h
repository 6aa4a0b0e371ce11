#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/store_image.h"

namespace ozu::test {

// The seeded veteran logged in against the development server: its roster of five is loaded.
class DevPlayerTest : public testing::Test {
protected:
    DevPlayerTest() = default;
    // Server and client reading other tables: a folder of them and the client's reading of it.
    DevPlayerTest(const std::filesystem::path& tables, const AppTables* appTables)
        : host(1767225600, tables), appTables_(appTables) {}

    void SetUp() override {
        client = std::make_unique<ClientServices>(host.url(), nullptr, appTables_);
        self = client->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        ASSERT_TRUE(client->login("dev").is_object());
        ASSERT_TRUE(self->getHeros());
        ASSERT_EQ(self->getHeros()->size(), 5u);
    }
    // A message straight through the connection; the answer.
    nlohmann::json send(int mid, nlohmann::json params) {
        std::optional<nlohmann::json> out;
        client->backend->request(mid, std::move(params),
                                 [&](error, const nlohmann::json& a, const nlohmann::json&) { out = a; });
        EXPECT_TRUE(client->pumpUntil([&] { return out.has_value(); }));
        return out.value_or(nullptr);
    }
    error wait(const std::function<void(SelfPlayer::ResultCallback)>& request) {
        std::optional<error> result;
        request([&](error e) { result = e; });
        EXPECT_TRUE(client->pumpUntil([&] { return result.has_value(); }));
        return result.value_or(error::ERROR);
    }
    // A model request with an (error, answer) callback; the answer, or null when it never called.
    nlohmann::json answerOf(const std::function<void(SelfPlayer::AnswerCallback)>& request) {
        std::optional<nlohmann::json> out;
        request([&](error, const nlohmann::json& a) { out = a; });
        client->pumpUntil([&] { return out.has_value() || client->backend->liveRequests() == 0; });
        return out.value_or(nullptr);
    }
    // The server's own record of a hero, null when it has none.
    nlohmann::json serverHero(long long id) {
        nlohmann::json all = send(mid::LOAD_HEROS, nlohmann::json::object());
        for (const auto& h : all["heros"])
            if (h.value("partner_id", 0LL) == id) return h;
        return nullptr;
    }
    // Puts a stack in the store as though the player had earned it.
    // The store is written only while no request is on its way: a request the server is serving
    // loads the player and saves it back, and would undo the write.
    void settle() {
        client->pumpUntil([&] { return client->backend->liveRequests() == 0; });
    }
    void plant(long long item, long long num) {
        settle();
        auto st = host.server().store().prepare(
            "INSERT INTO items(player_id, item_id, num) VALUES(?, ?, ?) "
            "ON CONFLICT(player_id, item_id) DO UPDATE SET num = excluded.num");
        st.bind(1, self->playerID.value_or(0)).bind(2, item).bind(3, num);
        st.run();
    }
    // Sets one of the player's amounts in the store.
    void setAmount(const char* key, long long value) {
        settle();
        auto p = dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0));
        ASSERT_TRUE(p);
        p->set(key, value);
        p->save(host.server().store());
    }
    // A request the server must refuse: its code with an empty text (the client shows the code's
    // toast rather than the restart alert), and the store exactly as it was.
    void expectRefused(int mid, nlohmann::json params, long long code) {
        settle();
        const std::string before = storeImage(host.server().store());
        const nlohmann::json answer = send(mid, std::move(params));
        EXPECT_EQ(answer.value("error_code", 0LL), code) << answer.dump();
        EXPECT_EQ(answer.value("error_msg", "-"), "");
        EXPECT_EQ(storeImage(host.server().store()), before) << "a refusal changed the store";
    }
    // The store's stack of an item (0 for none) and one of the player's amounts.
    long long storedItem(long long item) {
        settle();
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, self->playerID.value_or(0)).bind(2, item);
        return st.step() ? st.integer(0) : 0;
    }
    long long storedAmount(const char* key) {
        settle();
        auto p = dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0));
        return p ? p->get(key) : -1;
    }
    // Loads the bag again from the server.
    void reloadBag() {
        self->backpackLoaded_ = false;
        std::optional<error> done;
        self->loadBackpack([&](error e) { done = e; });
        ASSERT_TRUE(client->pumpUntil([&] { return done.has_value(); }));
        ASSERT_EQ(*done, error::OK);
    }
    long long bag(long long item) { return self->getBackpack()->getItemNumByID(item); }
    std::string teamText() {
        std::string team;
        for (const HeroPtr& h : *self->getHeros()) team += std::to_string(h->getHeroID()) + "|";
        return team;
    }

    DevServerHost host;
    const AppTables* appTables_ = nullptr;
    std::unique_ptr<ClientServices> client;
    SelfPlayer* self = nullptr;
};

}  // namespace ozu::test
