// The sakura festival model against a scripted server: its monsters at the player's level, the
// formations kept in the state store across model lifetimes, and what composing and opening
// change in the bag.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/activities/models/sakura.h"
#include "app/core/event_names.h"
#include "app/model/activities.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/pet.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/storage/database.h"
#include "app/storage/state_variable.h"
#include "app/tables/app_tables.h"
#include "app/tables/festival_tables.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// The state store keeps its values per player, so the formations saved under this id are the ones
// a later model of the same player finds.
constexpr long long SAKURA_PLAYER = 9;
// The shipped monster table's highest colour starts at this level.
constexpr long long TOP_COLOUR_LEVEL = 80;
constexpr long long FESTIVAL_ITEM = 50001107;  // two of 50001001 and one of 50001005
constexpr long long WATER = 50001001, MEDICINE = 50001005;

// Joins a scripted server, a database on disk and the client's services. Tests reach the model in
// two ways: model() is the shared instance that keeps its memory, while freshModel() starts with
// none and can know a formation only from the store.
class SakuraTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps tests apart, but the seed can repeat from run to run, so a
        // directory left by an earlier run is removed before the database opens there.
        dir = std::filesystem::temp_directory_path() /
              ("sakura_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        db = std::make_unique<Database>();
        ASSERT_TRUE(db->init(dir));
        // The services take a raw pointer to the database, so the database must be ready before
        // them and must outlive them.
        services = std::make_unique<ClientServices>(fake.url("/api"), db.get());
        self = services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        // The level and the player id arrive by the same event, so this call also tells the client
        // who is playing.
        playerAtLevel(30);
        // The three heroes the player owns. Their ids are in no sorted order, which lets the
        // formation tests tell a kept order from a sorted one.
        Event heroes(event::HEROS, {{"heros",
                                     {{{"partner_id", 12}, {"table_id", 10001001}},
                                      {{"partner_id", 7}, {"table_id", 10001002}},
                                      {{"partner_id", 9}, {"table_id", 10001003}}}}});
        heroes.userdata = {{"player_id", SAKURA_PLAYER}};
        services->dispatcher.dispatchEvent(heroes);
        ASSERT_TRUE(self->getHeros());
        // An empty bag, so that later counts come only from what a test adds or the model changes.
        Event bag(event::LOAD_BACKPACK, {{"list", nlohmann::json::array()}});
        services->dispatcher.dispatchEvent(bag);
    }
    void TearDown() override {
        // The order matters: the services go before the database they point to, and the database
        // goes before the directory that holds its files.
        services.reset();
        db.reset();
        std::filesystem::remove_all(dir);
    }
    void playerAtLevel(long long lev) {
        Event info(event::PLAYER_INFO, {{"player_id", SAKURA_PLAYER}, {"lev", lev}});
        services->dispatcher.dispatchEvent(info);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(self->lev, lev);
    }
    // A model as a fresh start of the program makes it.
    std::unique_ptr<Sakura> freshModel() {
        // A second model on the same context, and so on the same database. The model manager does
        // not build this one, which is why onRegister is called by hand.
        auto m = std::make_unique<Sakura>(services->models->context());
        m->onRegister();
        return m;
    }
    Sakura& model() { return *services->models->load<Sakura>(ModelType::SAKURA); }
    void reply(int mid, nlohmann::json body) {
        // The body is moved into the handler because it must outlive this call. A later reply for
        // the same message takes the place of this one.
        fake.on(mid, [body = std::move(body)](const auto&) { return FakeGameServer::json(body); });
    }
    // Sends with an empty callback and pumps until no request is live, so a test reads the outcome
    // from the model and the bag, not from the answer.
    void run(const std::function<void(FestivalModel::Callback)>& send) {
        send({});
        ASSERT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    }
    long long bag(long long item) { return self->getBackpack()->getItemNumByID(item); }

    std::filesystem::path dir;
    FakeGameServer fake;
    std::unique_ptr<Database> db;
    std::unique_ptr<ClientServices> services;
    SelfPlayer* self = nullptr;
};

TEST_F(SakuraTest, MonstersAndPetsAreBuiltAtThePlayersLevel) {
    struct Case {
        long long level;
        // The first two skills stand at the player's level and the others 20, 40, 60 and 60 below
        // it, never under 0. Level 70 gives 70, 70, 50, 30, 10, 10; level 30 gives 30, 30, 10 and
        // then zeros.
        std::vector<long long> skills;
        // Equipment is worn only above the level where the highest colour starts: at 80 the flags
        // are still 0, at 81 they are 1.
        int equip;
    } cases[] = {
        {30, {30, 30, 10, 0, 0, 0}, 0},
        {70, {70, 70, 50, 30, 10, 10}, 0},
        {TOP_COLOUR_LEVEL, {80, 80, 60, 40, 20, 20}, 0},
        {TOP_COLOUR_LEVEL + 1, {81, 81, 61, 41, 21, 21}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The level changes under the same shared model, so the monster must take the level at the
        // moment it is built and not one remembered from an earlier case.
        playerAtLevel(c.level);
        const HeroPtr monster = model().populateMonsterWithTableID(10001001);
        ASSERT_TRUE(monster);
        EXPECT_FALSE(monster->isCollected());
        EXPECT_EQ(monster->getLevel(), c.level);
        const ActivitySakura2MonsterTable& grades =
            *services->models->context().tables().activitySakura2Monster;
        // The colour and star are looked up in the loaded table, while the skills and equips are
        // checked against the literals above.
        const int colour = grades.getColorByLevel(c.level);
        EXPECT_EQ(monster->getColor(), colour);
        EXPECT_EQ(monster->getStar(), grades.star(colour));
        EXPECT_EQ(monster->record()["skills"], nlohmann::json(c.skills));
        for (int flag : monster->equips()) EXPECT_EQ(flag, c.equip);

        // The pet is built from the same table id and follows the same level, colour and equipment
        // rules as the monster.
        const std::shared_ptr<Pet> pet = model().populatePetWithTableID(10001001);
        ASSERT_TRUE(pet);
        EXPECT_EQ(pet->getLevel(), c.level);
        EXPECT_EQ(pet->getColor(), colour);
        for (int flag : pet->toParams()["equips"]) EXPECT_EQ(flag, c.equip);
    }
}

TEST_F(SakuraTest, FormationsSurviveARestartAndSkipWhatIsGoneOrUnreadable) {
    // With nothing stored the ids are absent, not an empty list, while the heroes come back as an
    // empty list that can be walked without a check.
    EXPECT_FALSE(model().getPreHeroIDs()) << "nothing stored";
    EXPECT_TRUE(model().getPreHeros().empty());

    model().setPreHerosFormation("12|7|9");
    model().setPrePetFormation("3|4");
    // This model never saw the two setters, so the ids it gives must have been read from the
    // store.
    auto again = freshModel();
    EXPECT_EQ(again->getPreHeroIDs(), (std::vector<long long>{12, 7, 9}));
    EXPECT_EQ(again->getPrePetIDs(), (std::vector<long long>{3, 4}));
    std::vector<long long> order;
    for (const HeroPtr& h : again->getPreHeros()) order.push_back(h->getHeroID());
    EXPECT_EQ(order, (std::vector<long long>{12, 7, 9}));

    // A hero no longer owned and a word that is no id are skipped.
    model().setPreHerosFormation("12|7x|40|9|");
    order.clear();
    // Of the five words, 12 and 9 remain. 7x is dropped although hero 7 is owned, 40 is no hero of
    // this player, and the bar at the end leaves an empty word.
    for (const HeroPtr& h : model().getPreHeros()) order.push_back(h->getHeroID());
    EXPECT_EQ(order, (std::vector<long long>{12, 9}));

    // An absent hero formation is forgotten in memory only; an absent pet one is stored as no ids.
    model().setPreHerosFormation(std::nullopt);
    model().setPrePetFormation(std::nullopt);
    EXPECT_FALSE(model().getPreHeroIDs());
    auto third = freshModel();
    // The text is stored exactly as it was set, bad words included. Skipping happens when the
    // heroes are read, so a formation may name heroes the player does not have.
    EXPECT_EQ(third->getPreHerosFormation(), "12|7x|40|9|");
    EXPECT_FALSE(third->getPrePetIDs());
    // The stored value is an empty text and not a missing one. The key must match the model's
    // spelling letter for letter, or the state would not be found.
    EXPECT_EQ(db->stateVariable()->getState(SAKURA_PLAYER, "skaura_pre_pet_formation"), "");
}

TEST_F(SakuraTest, ComposingTakesEachListedMaterialAndAddsTheItemOnlyWhenAnswered) {
    // One water more than the recipe needs and exactly enough medicine, so a success must leave 3
    // - 2 = 1 and 1 - 1 = 0.
    self->getBackpack()->addItemsByID(WATER, 3);
    self->getBackpack()->addItemsByID(MEDICINE, 1);
    // A refusal comes first: the materials must still be there and the item must not count as
    // made.
    reply(mid::COMPOSE_SAKURA_ITEM, {{"error_code", 20016}, {"error_msg", ""}});
    run([&](auto cb) { model().composeItem({{"item_id", FESTIVAL_ITEM}}, cb); });
    EXPECT_EQ(bag(WATER), 3);
    EXPECT_FALSE(model().isItemMaked(FESTIVAL_ITEM));

    reply(mid::COMPOSE_SAKURA_ITEM, {{"item_id", FESTIVAL_ITEM}});
    run([&](auto cb) { model().composeItem({{"item_id", FESTIVAL_ITEM}}, cb); });
    EXPECT_EQ(bag(WATER), 1) << "the material listed twice goes twice";
    EXPECT_EQ(bag(MEDICINE), 0);
    EXPECT_EQ(bag(FESTIVAL_ITEM), 1);
    EXPECT_TRUE(model().isItemMaked(FESTIVAL_ITEM));
    // Composing has already listed the item, so naming it again must not give a second entry.
    model().updateUsedItems(FESTIVAL_ITEM);
    EXPECT_EQ(model().details()["used_items"], nlohmann::json({FESTIVAL_ITEM}));

    reply(mid::OPEN_SAKURA_EVENT, {{"event_id", 1}});
    // Opening takes the item that composing added, so its count goes from 1 to 0.
    run([&](auto cb) { model().openEvent({{"item_id", FESTIVAL_ITEM}}, cb); });
    EXPECT_EQ(bag(FESTIVAL_ITEM), 0);

    // The record's own list replaces what composing added; a refused load keeps it.
    reply(mid::LOAD_SINGLE_ACTIVITY, {{"table_id", 1034}, {"details", {{"used_items", {50001015}}}}});
    run([&](auto cb) { model().loadInfo(cb); });
    EXPECT_FALSE(model().isItemMaked(FESTIVAL_ITEM));
    EXPECT_TRUE(model().isItemMaked(50001015));
    reply(mid::LOAD_SINGLE_ACTIVITY, {{"error_code", 20002}, {"error_msg", ""}});
    run([&](auto cb) { model().loadInfo(cb); });
    EXPECT_TRUE(model().isItemMaked(50001015));
    // The caller gave no id, so the model puts in the festival's own. A missing field would read
    // as 0 and fail here.
    EXPECT_EQ(fake.requestsFor(mid::LOAD_SINGLE_ACTIVITY).back().payload.value("activity_id", 0), 1034);
}

TEST_F(SakuraTest, TheRewardNamesTheFestivalWhateverTheCallerSent) {
    reply(mid::GET_ACTIVITY_REWARD, nlohmann::json::object());
    // The activity id given here is wrong on purpose: the model must write 1034 over it and let
    // the award id through.
    run([&](auto cb) { model().getReward({{"award_id", 2}, {"activity_id", 1}}, cb); });
    const nlohmann::json sent = fake.requestsFor(mid::GET_ACTIVITY_REWARD).back().payload;
    EXPECT_EQ(sent.value("activity_id", 0), 1034);
    EXPECT_EQ(sent.value("award_id", 0), 2);
}

// A claim without an award id (the first-charge rewards) carries none; with one it carries it.
TEST_F(SakuraTest, AnActivityClaimCarriesAnAwardIdOnlyWhenGivenOne) {
    reply(mid::GET_ACTIVITY_REWARD, nlohmann::json::object());
    auto& activities = *services->models->load<ActivitiesModel>(ModelType::ACTIVITIES);
    // Each claim is pumped to its end before the next one goes out, so the order of the recorded
    // requests is certain.
    activities.getActivityReward(21, std::nullopt, {});
    ASSERT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    activities.getActivityReward(22, 3, {});
    ASSERT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    const auto sent = fake.requestsFor(mid::GET_ACTIVITY_REWARD);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].payload.value("activity_id", 0), 21);
    // This asks for the key itself, since reading it with a default of 0 could not tell a missing
    // award id from a zero one.
    EXPECT_FALSE(sent[0].payload.contains("award_id"));
    EXPECT_EQ(sent[1].payload.value("award_id", 0), 3);
}

}  // namespace
}  // namespace ozu::test
