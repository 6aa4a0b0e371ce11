/*
 * Checks that a model manager makes a kind once, hands the same object back afterwards and cuts
 * dropped models off from events and answers. Most tests use a manager built here from two
 * factories, on the dispatcher and backend of a ClientServices; the last test uses the client's
 * own manager. The counters that must outlast a model are static, and SetUp sets them back to
 * zero.
 */
#include "app/model/model_manager.h"

#include <gtest/gtest.h>

#include "app/chat/models/message_manager.h"
#include "app/core/enum_value.h"
#include "app/core/event_names.h"
#include "app/core/script_error.h"
#include "app/features.h"
#include "app/model/base_model.h"
#include "app/model/pet.h"
#include "app/model/self_player.h"
#include "app/model/stand_in_models.h"
#include "app/social/models/other_players.h"
#include "app/net/message_ids.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// A model that counts its registrations and the events and answers it hears.
class CountingModel : public BaseModel {
public:
    explicit CountingModel(ModelContext& context) : BaseModel(context) { ++made; }
    void onRegister() override {
        ++registered;
        registerEvent("PING", [this](Event&) { ++heard; });
        // Asks for its own kind while registration is still running. The manager must hold the
        // model by then, or it would make a second one.
        if (askForSelf) sawSelf = context().models().loadModel(ModelType::ARENA);
    }
    void ask(int mid) {
        request(mid, {}, [this](error, const nlohmann::json&, const nlohmann::json&) {
            ++answersHeard;
            ++answers;
        });
    }
    static inline int made = 0;
    static inline bool askForSelf = false;
    // Static, so it can still be read after the model that sent the request is destroyed; the
    // member answers cannot.
    static inline int answersHeard = 0;
    int registered = 0;
    int heard = 0;
    int answers = 0;
    RegisteredModel* sawSelf = nullptr;
};

class ModelManagerTest : public testing::Test {
protected:
    void SetUp() override {
        CountingModel::made = 0;
        CountingModel::askForSelf = false;
        CountingModel::answersHeard = 0;
        services = std::make_unique<ClientServices>(fake.url("/api"));
        ModelFactories factories;
        factories.add(ModelType::ARENA, [](ModelContext& c) { return std::make_unique<CountingModel>(c); });
        factories.add(ModelType::MISSION, [](ModelContext& c) -> std::unique_ptr<RegisteredModel> {
            // A constructor that asks for its own kind.
            c.models().loadModel(ModelType::MISSION);
            return std::make_unique<CountingModel>(c);
        });
        ModelServices s;
        s.dispatcher = &services->dispatcher;
        s.backend = services->backend.get();
        s.tables = &shippedAppTables();
        models = std::make_unique<ModelManager>(std::move(s), std::move(factories));
    }
    void TearDown() override {
        // The manager holds plain pointers to the dispatcher and the backend, so it must go before
        // the services that own them.
        models.reset();
        services.reset();
    }
    // The first call makes and registers the model, so some tests call this just for that effect.
    CountingModel* arena() { return models->load<CountingModel>(ModelType::ARENA); }

    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    std::unique_ptr<ModelManager> models;
};

TEST_F(ModelManagerTest, AKindIsMadeOnceAndRegisteredOnce) {
    CountingModel* first = arena();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(arena(), first);
    EXPECT_EQ(CountingModel::made, 1);
    EXPECT_EQ(first->registered, 1);
}

TEST_F(ModelManagerTest, KindsWithoutAClassGiveNothingEveryTime) {
    // Two known kinds without a class, then numbers that no model answers to. Each is asked for
    // twice, since a first miss must not change the second answer.
    for (int kind : {wire(ModelType::GIFTBOX), wire(ModelType::RECOMMEND_GUILDS), 0, 60, -1}) {
        EXPECT_EQ(models->loadModel(kind), nullptr) << kind;
        EXPECT_EQ(models->loadModel(kind), nullptr) << kind;
    }
    EXPECT_EQ(models->existing(ModelType::GIFTBOX), nullptr);
}

TEST_F(ModelManagerTest, RegistrationMayAskForItsOwnKindAndGetsItself) {
    CountingModel::askForSelf = true;
    CountingModel* model = arena();
    EXPECT_EQ(model->sawSelf, model);
    EXPECT_EQ(CountingModel::made, 1);
}

TEST_F(ModelManagerTest, AConstructorAskingForItsOwnKindIsAScriptError) {
    EXPECT_THROW(models->loadModel(ModelType::MISSION), ScriptError);
    // The failed attempt must leave no half-made entry behind.
    EXPECT_EQ(models->existing(ModelType::MISSION), nullptr);
}

TEST_F(ModelManagerTest, AfterResetOnlyTheNewModelHearsEvents) {
    CountingModel* old = arena();
    services->dispatcher.dispatchEvent(Event("PING"));
    EXPECT_EQ(old->heard, 1);
    // This destroys the first model, so old must not be used from here on. Its listener captured
    // the model, and one left behind would run on freed memory at the next PING.
    models->reset();
    CountingModel* fresh = arena();
    EXPECT_EQ(CountingModel::made, 2);
    EXPECT_EQ(fresh->registered, 1);
    services->dispatcher.dispatchEvent(Event("PING"));
    EXPECT_EQ(fresh->heard, 1);
}

TEST_F(ModelManagerTest, AnAnswerForADroppedModelReachesNothing) {
    fake.on(mid::LOAD_MAIL_LIST, [](const auto&) {
        FakeGameServer::Answer a;
        a.hold = true;
        return a;
    });
    arena()->ask(mid::LOAD_MAIL_LIST);
    // Waiting until the server has the request puts the reset between the request and its answer,
    // which is held back until releaseHeld.
    ASSERT_TRUE(services->pumpUntil([&] { return !fake.requestsFor(mid::LOAD_MAIL_LIST).empty(); }));
    // Dropped while its request is in flight; the answer then arrives for a model that is gone.
    models->reset();
    fake.releaseHeld();
    EXPECT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    EXPECT_EQ(CountingModel::answersHeard, 0);
    // The loading count must be at zero even though the model that asked is gone.
    EXPECT_EQ(services->ui.loading, 0);
}

TEST_F(ModelManagerTest, TheAccountsListenersAreTaggedAndGoWithoutTheOthers) {
    arena();
    int other = 0;
    services->dispatcher.addEventListener(
        "PING", [&](Event&) { ++other; }, "asset loader");
    services->dispatcher.removeEventListenersByTag(ModelManager::LISTENER_TAG);
    services->dispatcher.dispatchEvent(Event("PING"));
    // Removing listeners by tag does not drop the model: arena() returns the one made above, which
    // no longer hears PING. The listener under another tag still does.
    EXPECT_EQ(arena()->heard, 0);
    EXPECT_EQ(other, 1);
}

TEST(RegisteredModelsTest, EveryKindWithAClassGivesAModelOfItsClass) {
    ClientServices services("http://127.0.0.1:9/api");
    ModelManager& models = *services.models;
    // Walks every number from 1 to the ISOLATE_ROOM kind, so a kind in this range that loses its
    // factory fails here with its number.
    for (int kind = 1; kind <= wire(ModelType::ISOLATE_ROOM); ++kind) {
        bool none = kind == wire(ModelType::RECOMMEND_GUILDS) || kind == wire(ModelType::GIFTBOX);
        EXPECT_EQ(models.loadModel(kind) == nullptr, none) << kind;
    }
    EXPECT_NE(models.load<SelfPlayer>(ModelType::SELF_PLAYER), nullptr);
    EXPECT_NE(models.load<Friends>(ModelType::FRIENDS), nullptr);
    EXPECT_NE(models.load<MessageManager>(ModelType::MESSAGE_MANAGER), nullptr);
    // The pet record is no model, and starts empty.
    Pet* pet = models.load<Pet>(ModelType::PET);
    // A dynamic_cast of null is null too, so the check below means something only once the pet is
    // known to exist.
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(dynamic_cast<BaseModel*>(models.loadModel(ModelType::PET)), nullptr);
    EXPECT_EQ(pet->getPlayerID(), 0);
    EXPECT_EQ(pet->getPetID(), -1);
}

}  // namespace
}  // namespace ozu::test
