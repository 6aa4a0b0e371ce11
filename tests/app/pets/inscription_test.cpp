// The inscription requests keep the bag in step with what the server did, and the exchange takes
// the held materials whole.
#include <gtest/gtest.h>

#include "app/core/event_names.h"
#include "app/heroes/models/inscription.h"
#include "app/model/backpack.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "pet_tables.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

constexpr long long STONE = 20001004;
constexpr long long LOOSE = 20001001;
// The exchange test relies on the exchange taking these three and leaving STONE. MATERIAL_A
// doubles as the replaced piece in the insert test and as a level 2 item in the listing test.
constexpr long long MATERIAL_A = 60003001, MATERIAL_B = 60003002, MATERIAL_C = 60003003;

// Each test gets its own fake server, client services and models, so a canned answer or a bag
// never carries over. A test fills the bag with holdBag, sets the reply with answer, sends through
// the model, and then reads the bag back.
class InscriptionTest : public testing::Test {
protected:
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"), nullptr, &petAppTables());
        self = services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        // The player record arrives as an event, so SelfPlayer is loaded first to be there when it
        // is dispatched.
        services->dispatcher.dispatchEvent(Event(event::PLAYER_INFO, {{"player_id", 9}, {"lev", 30}}));
        model = services->models->load<Inscription>(ModelType::INSCRIPTION);
        ASSERT_TRUE(model);
    }
    // Fills the bag through the same event bus as the player record rather than by writing to the
    // backpack. An empty list is valid and stands for a bag with nothing in it.
    void holdBag(const std::vector<std::pair<long long, long long>>& stacks) {
        nlohmann::json list = nlohmann::json::array();
        for (auto [id, num] : stacks) list.push_back({{"table_id", id}, {"item_num", num}});
        services->dispatcher.dispatchEvent(Event(event::LOAD_BACKPACK, {{"list", list}}));
    }
    // The handler keeps its own copy of the body, since it runs later, when the request arrives.
    // Calling this again for the same message changes the reply for the requests that follow,
    // which is how a test goes from a refusal to a success.
    void answer(int message, nlohmann::json body) {
        fake.on(message, [body](const FakeGameServer::Request&) { return FakeGameServer::json(body); });
    }
    // Turns a callback request into a blocking call by pumping the client until the callback
    // stores its code. If the pump gives up first, the expectation fails and ERROR comes back, so
    // a missing answer can't pass as OK.
    error run(const std::function<void(LoadCallback)>& send) {
        std::optional<error> result;
        send([&](error e, const nlohmann::json&) { result = e; });
        EXPECT_TRUE(services->pumpUntil([&] { return result.has_value(); }));
        return result.value_or(error::ERROR);
    }
    long long bag(long long id) { return self->getBackpack()->getItemNumByID(id); }
    // Tells whether the bag has an entry at all, which a count of zero from bag does not settle.
    bool holds(long long id) { return self->getBackpack()->getItemByID(id) != nullptr; }

    // Declared before services so that it is destroyed after them: the server outlives the client
    // that talks to it.
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    SelfPlayer* self = nullptr;
    Inscription* model = nullptr;
};

TEST_F(InscriptionTest, ResolvingAWholeStackRemovesItAndARefusalChangesNothing) {
    holdBag({{STONE, 3}});
    answer(mid::INSCRIPTION_RESOLVE, {{"error_code", 20002}, {"error_msg", ""}});
    // The returned code is ignored here; what matters is that the count stays at 3 after the
    // refusal.
    run([&](LoadCallback cb) { model->resolve({{"item_id", STONE}, {"resolve_num", 3}}, cb); });
    EXPECT_EQ(bag(STONE), 3);
    answer(mid::INSCRIPTION_RESOLVE, nlohmann::json::object());
    EXPECT_EQ(run([&](LoadCallback cb) {
                  model->resolve({{"item_id", STONE}, {"resolve_num", 3}}, cb);
              }),
              error::OK);
    EXPECT_FALSE(holds(STONE)) << "the emptied stack leaves the bag";
}

TEST_F(InscriptionTest, InsertAndRemoveMoveOnePieceEach) {
    holdBag({{STONE, 2}, {MATERIAL_A, 1}});
    answer(mid::INSCRIPTION_INSERT, nlohmann::json::object());
    answer(mid::INSCRIPTION_REMOVE, nlohmann::json::object());
    // One piece goes in and one is replaced, so STONE falls from 2 to 1 and MATERIAL_A from 1 to
    // 0.
    run([&](LoadCallback cb) { model->insert({{"item_id", STONE}, {"replace_item_id", MATERIAL_A}}, cb); });
    EXPECT_EQ(bag(STONE), 1);
    EXPECT_EQ(bag(MATERIAL_A), 0) << "the replaced piece is lowered by one";
    // Taking out a piece the bag does not hold makes a stack of one.
    run([&](LoadCallback cb) { model->remove({{"item_id", LOOSE}}, cb); });
    EXPECT_EQ(bag(LOOSE), 1);
}

TEST_F(InscriptionTest, TheExchangeTakesEveryHeldMaterialWhole) {
    holdBag({{MATERIAL_A, 5}, {MATERIAL_B, 4}, {STONE, 2}});
    // An answer that refuses takes nothing.
    answer(mid::EXCHANGE_MATERIALS, {{"error_code", 20002}, {"error_msg", ""}});
    std::optional<error> done;
    model->handleExchangeMaterials([&](error e, const nlohmann::json&) { done = e; });
    ASSERT_TRUE(services->pumpUntil([&] { return done.has_value(); }));
    EXPECT_EQ(bag(MATERIAL_A), 5);
    answer(mid::EXCHANGE_MATERIALS, {{"currency_change", {{"mana", 90}}}});
    // Without the reset, the value left by the refused exchange would end the next wait at once,
    // before the new answer had arrived.
    done.reset();
    model->handleExchangeMaterials([&](error e, const nlohmann::json&) { done = e; });
    ASSERT_TRUE(services->pumpUntil([&] { return done.has_value(); }));
    EXPECT_FALSE(holds(MATERIAL_A));
    EXPECT_FALSE(holds(MATERIAL_B));
    EXPECT_EQ(bag(STONE), 2) << "not an exchange material";
    // The refused request counts too: one refusal and one success.
    ASSERT_EQ(fake.requestsFor(mid::EXCHANGE_MATERIALS).size(), 2u);

    // Without the list the answer stands for what was held when asked.
    holdBag({{MATERIAL_C, 2}});
    answer(mid::EXCHANGE_MATERIALS, {{"currency_change", {{"mana", 10}}}});
    done.reset();
    model->handleExchangeMaterials([&](error e, const nlohmann::json&) { done = e; });
    ASSERT_TRUE(services->pumpUntil([&] { return done.has_value(); }));
    EXPECT_EQ(bag(MATERIAL_C), 0);

    // Nothing held: nothing is sent.
    holdBag({});
    model->handleExchangeMaterials();
    // There is no callback to wait on, so the pump runs until no request is live. The count below
    // must then still be 3: the two earlier requests and the one for MATERIAL_C.
    services->pumpUntil([&] { return services->backend->liveRequests() == 0; }, 200);
    EXPECT_EQ(fake.requestsFor(mid::EXCHANGE_MATERIALS).size(), 3u);
}

// Two rows of kind 1: row 11 (level 2) holds the stones, row 12 (level 1) the loose piece.
class FixtureInscriptionRows : public InscriptionTables {
public:
    int level(long long row) const override { return row == 11 ? 2 : 1; }
    std::vector<long long> itemIDs(long long row) const override {
        return row == 11 ? std::vector<long long>{STONE, MATERIAL_A} : std::vector<long long>{LOOSE};
    }
    // Lists the level 1 row first, so a result with level 2 in front shows that the model did the
    // sorting.
    std::vector<long long> rowsOfKind(long long kind) const override {
        return kind == 1 ? std::vector<long long>{12, 11} : std::vector<long long>{};
    }
    // The braces make a list holding one row id, not a list of that length. Any level other than 2
    // gives row 12.
    std::vector<long long> rowsOfLevel(int level) const override { return {level == 2 ? 11 : 12}; }
    std::vector<long long> rowsOfKindAndLevel(long long kind, int level) const override {
        return kind == 1 ? rowsOfLevel(level) : std::vector<long long>{};
    }
};

TEST_F(InscriptionTest, HeldInscriptionsListByLevelThenNewestFirst) {
    model->setTables(std::make_shared<FixtureInscriptionRows>());
    // LOOSE has the latest time, 900, but the lowest level, so it must still come last. Within
    // level 2, MATERIAL_A at 300 goes before STONE at 100.
    services->dispatcher.dispatchEvent(
        Event(event::LOAD_BACKPACK, {{"list",
                                      {{{"table_id", STONE}, {"item_num", 1}, {"time", 100}},
                                       {{"table_id", MATERIAL_A}, {"item_num", 2}, {"time", 300}},
                                       {{"table_id", LOOSE}, {"item_num", 1}, {"time", 900}}}}}));
    std::vector<long long> ids;
    for (const BagEntryPtr& e : model->getRedoItemsBaseOnType(1)) ids.push_back(e->itemID);
    EXPECT_EQ(ids, (std::vector<long long>{MATERIAL_A, STONE, LOOSE})) << "level 2 first, newer first";
    ids.clear();
    for (const BagEntryPtr& e : model->getInscriptionItemsBaseOnTypeAndLevel(1, 2)) ids.push_back(e->itemID);
    EXPECT_EQ(ids, (std::vector<long long>{MATERIAL_A, STONE}));
    // This call returns ids instead of bag entries and ignores the times: STONE comes first, as in
    // itemIDs, although it is the older one.
    EXPECT_EQ(model->getRedoItemsBaseOnLev(2), (std::vector<long long>{STONE, MATERIAL_A})) << "table order";
    EXPECT_TRUE(model->getRedoItemsBaseOnType(2).empty());
}

TEST_F(InscriptionTest, MaterialCountersComeFromThePlayerRecord) {
    // The three counts differ, so an id that read the wrong counter would show. Id 22 has no
    // counter here and gives 0.
    self->degreeCer = 3;
    self->graduateCer = 7;
    self->patentCer = 1;
    EXPECT_EQ(model->getMaterialNumByID(19), 3);
    EXPECT_EQ(model->getMaterialNumByID(20), 7);
    EXPECT_EQ(model->getMaterialNumByID(21), 1);
    EXPECT_EQ(model->getMaterialNumByID(22), 0);
    EXPECT_EQ(model->getMaterialIconPath(20), "images/icon/eco/model_star.png");
}

}  // namespace
}  // namespace ozu::test
