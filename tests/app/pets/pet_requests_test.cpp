// The pet requests against a server that answers as the test says: what the server does reaches
// the record and the bag, and what it refuses changes neither.
#include <gtest/gtest.h>

#include <optional>

#include "app/core/event_names.h"
#include "app/model/backpack.h"
#include "app/model/pet.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "pet_tables.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// The egg, the fragments and the skill book carry the ids that petTableFixture gives to pet
// 10010001 and to the book item, so a change there has to be made here too.
constexpr long long EGG = 60001001;
constexpr long long FRAGMENT = 60001002;
constexpr long long BOOK = 60009001;
constexpr long long PIECE = 20001004;  // colour 1, slot 1 of pet one

// Each test gets its own fake server and its own client holding one player. holdBag and owned set
// the starting state, the fake server is told how to answer, and run sends a request and waits for
// its callback, after which the test reads the pet and the bag.
class PetRequestsTest : public testing::Test {
protected:
    void SetUp() override {
        // The client talks to the fake server's address and reads the shared pet tables, so the
        // expected costs and pieces follow the fixture.
        services = std::make_unique<ClientServices>(fake.url("/api"), nullptr, &petAppTables());
        self = services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        services->dispatcher.dispatchEvent(Event(event::PLAYER_INFO, {{"player_id", 9}, {"lev", 30}}));
        // Hatching is measured against this clock: a pet born at 990 that takes 30 seconds has 990
        // + 30 - 1000 = 20 seconds left.
        services->serverTime->resetServerTime(1000);
    }
    // Loads the bag through the client's own event. A later call replaces what was held, which the
    // tests rely on when they refill a spent stack or pass an empty list to clear the bag.
    void holdBag(const std::vector<std::pair<long long, long long>>& stacks) {
        nlohmann::json list = nlohmann::json::array();
        for (auto [id, num] : stacks) list.push_back({{"table_id", id}, {"item_num", num}});
        services->dispatcher.dispatchEvent(Event(event::LOAD_BACKPACK, {{"list", list}}));
    }
    // The record comes by value, so the defaults go into a copy. It must be a JSON object, since
    // value() throws on any other kind. One record is loaded, and the front of the list is taken
    // as that pet.
    std::shared_ptr<Pet> owned(nlohmann::json record) {
        record["table_id"] = record.value("table_id", 10010001);
        record["pet_id"] = record.value("pet_id", 5);
        self->fillPets({{"pets", {record}}});
        return self->collectedPets.front();
    }
    // Every request of the pet is answered with `answer`.
    void answerAll(const nlohmann::json& answer) {
        // The handler keeps its own copy of the answer, so it can still reply once the caller's
        // JSON is gone.
        for (int m : {mid::PET_CLEAN_CD, mid::PET_SET_SHOW, mid::PET_EVOLVE, mid::PET_FEED, mid::PET_EQUIP,
                      mid::PET_UPGRADE_ALL_SKILL, mid::PET_SUMMON, mid::PET_ONE_KEY_UP,
                      mid::PET_ONE_KEY_EQUIP, mid::PET_USE_EXP_ITEMS, mid::PET_ADVANCE})
            fake.on(m, [answer](const FakeGameServer::Request&) { return FakeGameServer::json(answer); });
    }
    // Runs a request to its callback; the result code.
    error run(const std::function<void(Pet::Callback)>& send) {
        // Stays empty until the callback runs, whether inside send or while pumping. Without a
        // callback the expectation fails and ERROR is returned, so the return value alone does not
        // tell a callback with ERROR from none.
        std::optional<error> result;
        send([&](error e, const nlohmann::json&) { result = e; });
        EXPECT_TRUE(services->pumpUntil([&] { return result.has_value(); }));
        return result.value_or(error::ERROR);
    }
    long long bag(long long id) { return self->getBackpack()->getItemNumByID(id); }

    // Declared before the client and so destroyed after it, which keeps the server there while the
    // client shuts down.
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    SelfPlayer* self = nullptr;
};

TEST_F(PetRequestsTest, ARefusedRequestChangesNeitherThePetNorTheBag) {
    answerAll({{"error_code", 20002}, {"error_msg", ""}});
    // Some of each item is held, so that a wrong deduction shows up in a count.
    holdBag({{EGG, 1}, {FRAGMENT, 500}, {BOOK, 100}, {PIECE, 2}});
    std::shared_ptr<Pet> pet =
        owned({{"star", 2}, {"color", 1}, {"lev", 10}, {"is_show", 0}, {"skills", {5, 5}}});
    const nlohmann::json before = pet->toParams();
    // A wait that is not zero gives clearCD something to clear, and it must still read 4 after
    // each refusal.
    pet->setHatchLeft(4);
    // The requests take different arguments, so each is wrapped to take a callback alone. The name
    // labels a failed check.
    const std::vector<std::pair<const char*, std::function<void(Pet::Callback)>>> requests = {
        {"clearCD", [&](Pet::Callback cb) { pet->clearCD(cb); }},
        {"setShow", [&](Pet::Callback cb) { pet->setShow(cb, 5); }},
        {"evolution", [&](Pet::Callback cb) { pet->evolution(cb); }},
        {"feed",
         [&](Pet::Callback cb) {
             // The callback of feed has three arguments. The wrapper drops the middle one to fit
             // the two of Pet::Callback.
             pet->feed({{"item_id", BOOK}, {"item_num", 3}},
                       [cb](error e, const nlohmann::json&, const nlohmann::json& a) { cb(e, a); });
         }},
        {"equipItems", [&](Pet::Callback cb) { pet->equipItems(1, cb); }},
        {"skilllevelUp", [&](Pet::Callback cb) { pet->skilllevelUp({2}, cb, {2}); }},
        {"stoneSummonHero", [&](Pet::Callback cb) { pet->stoneSummonHero(cb); }},
        {"oneKeyPowerUp", [&](Pet::Callback cb) { pet->oneKeyPowerUp(cb); }},
        {"oneKeyEquip",
         [&](Pet::Callback cb) {
             pet->oneKeyEquip({1, 2}, cb);
         }},
        {"selfDrink",
         [&](Pet::Callback cb) {
             pet->selfDrink({{{"item_id", BOOK}, {"item_num", 4}}}, cb);
         }},
        {"powerUp", [&](Pet::Callback cb) { pet->powerUp(cb); }},
    };
    // The requests share one pet and one bag, so a change made by one also fails the checks of
    // those after it. The first name reported is the one to look at.
    for (const auto& [name, send] : requests) {
        run(send);
        EXPECT_EQ(pet->toParams(), before) << name;
        EXPECT_EQ(pet->hatchLeft(), 4) << name;
        EXPECT_EQ(bag(EGG), 1) << name;
        EXPECT_EQ(bag(FRAGMENT), 500) << name;
        EXPECT_EQ(bag(BOOK), 100) << name;
        EXPECT_EQ(bag(PIECE), 2) << name;
        // A refused stoneSummonHero must not add a pet to the list.
        EXPECT_EQ(self->collectedPets.size(), 1u) << name;
    }
    EXPECT_FALSE(pet->isEquipped(1));
}

TEST_F(PetRequestsTest, EquippingTakesTheNoticeCodeAsDoneAndAnyOtherCodeAsRefused) {
    holdBag({{PIECE, 2}});
    struct Case {
        nlohmann::json answer;
        bool worn;
    };
    // An answer without an error code counts as done. 30002 stands beside 30001 to show that the
    // neighbouring code is not let through with it.
    const std::vector<Case> cases = {
        {nlohmann::json::object(), true},
        {{{"error_code", 30001}, {"error_msg", ""}}, true},
        {{{"error_code", 30002}, {"error_msg", ""}}, false},
        {{{"error_code", 20002}, {"error_msg", ""}}, false},
    };
    for (const Case& c : cases) {
        // An accepted case leaves one piece in the bag, so the stack goes back to 2 before the
        // next one. The new record names no worn pieces, which frees slot 1 again.
        holdBag({{PIECE, 2}});
        std::shared_ptr<Pet> pet = owned({{"color", 1}});
        fake.on(mid::PET_EQUIP,
                [&](const FakeGameServer::Request&) { return FakeGameServer::json(c.answer); });
        int changed = 0;
        // The value -1 means the event was not heard, which no real count can be mistaken for.
        long long heldAtEvent = -1;
        Subscription heard(services->dispatcher, event::HERO_EQUIP_CHANGED, [&](Event&) {
            ++changed;
            heldAtEvent = bag(PIECE);
        });
        const error result = run([&](Pet::Callback cb) { pet->equipItems(1, cb); });
        // The change is told first; the piece leaves the bag after it.
        if (c.worn) {
            EXPECT_EQ(heldAtEvent, 2) << c.answer.dump();
        }
        EXPECT_EQ(pet->isEquipped(1), c.worn) << c.answer.dump();
        EXPECT_EQ(bag(PIECE), c.worn ? 1 : 2) << c.answer.dump();
        EXPECT_EQ(changed, c.worn ? 1 : 0) << c.answer.dump();
        if (c.worn) {
            EXPECT_EQ(result, error::OK) << c.answer.dump();
        }
    }
    // A slot whose piece is not held sends nothing.
    holdBag({});
    std::shared_ptr<Pet> pet = owned({{"color", 1}});
    // The loop above has already sent equip requests, so the count is compared with the one taken
    // here and not with zero.
    const std::size_t sent = fake.requestsFor(mid::PET_EQUIP).size();
    EXPECT_EQ(run([&](Pet::Callback cb) { pet->equipItems(1, cb); }), error::ERROR);
    EXPECT_EQ(fake.requestsFor(mid::PET_EQUIP).size(), sent);
}

TEST_F(PetRequestsTest, ASummonSpendsTheEggBeforeTheFragmentsAndCountsByTheAnsweredStar) {
    struct Case {
        long long eggs;
        long long eggsLeft, fragmentsLeft;
    };
    // The summon answer's star is 2: a fragment summon costs the fragments up to star 2 (10 + 20).
    const std::vector<Case> cases = {{1, 0, 100}, {0, 0, 70}};
    for (const Case& c : cases) {
        holdBag({{EGG, c.eggs}, {FRAGMENT, 100}});
        // Drops the pet summoned in the previous turn, so that the size of 1 below counts this
        // summon alone.
        self->collectedPets.clear();
        // Made as the client's own pet, so it reaches the bag and the server.
        auto clientPet = std::make_shared<Pet>(self->context());
        clientPet->initUnCollected(10010001, std::nullopt, {{"star", 1}});
        // Holds in both cases: with an egg in the bag, and with no egg but 100 fragments.
        ASSERT_TRUE(clientPet->canSummon());
        fake.on(mid::PET_SUMMON, [](const FakeGameServer::Request&) {
            return FakeGameServer::json(
                {{"pet_id", 77}, {"table_id", 10010001}, {"star", 2}, {"birthday", 990}});
        });
        EXPECT_EQ(run([&](Pet::Callback cb) { clientPet->stoneSummonHero(cb); }), error::OK);
        EXPECT_EQ(bag(EGG), c.eggsLeft) << c.eggs;
        // With no egg, 100 - (10 + 20) = 70 remain. Counting by the star 1 the pet had when it
        // asked would take 10 and leave 90, so this tells the two apart.
        EXPECT_EQ(bag(FRAGMENT), c.fragmentsLeft) << c.eggs;
        ASSERT_EQ(self->collectedPets.size(), 1u);
        EXPECT_EQ(self->collectedPets.front()->getPetID(), 77);
        EXPECT_TRUE(clientPet->isCollected());
        // Hatching 30 seconds from 990, asked at 1000.
        EXPECT_EQ(clientPet->hatchLeft(), 20);
    }
}

TEST_F(PetRequestsTest, SkillBooksAreCountedFromTheStoredLevelsWhichTheRequestLeaves) {
    holdBag({{BOOK, 1000}});
    // Green 10, Blue 20 (base 0 + offset 20) at colour 4.
    std::shared_ptr<Pet> pet = owned({{"color", 4}, {"skills", {1, 10, 0}}});
    // The book count below starts from these two levels, so the test stops here if they differ.
    // Skill 3 is stored as 0 and reads 20 through its offset.
    ASSERT_EQ(pet->getSkillLevel(2), 10);
    ASSERT_EQ(pet->getSkillLevel(3), 20);
    // Whatever the answer carries, the record keeps its levels; books cost their level in the fixture.
    fake.on(mid::PET_UPGRADE_ALL_SKILL, [](const FakeGameServer::Request&) {
        // The levels here differ from the stored ones on purpose, so taking them over would show
        // in the checks below.
        return FakeGameServer::json({{"skills", {1, 11, 2}}});
    });
    int heard = 0;
    Subscription books(services->dispatcher, event::PET_UPDATE_SKILL_BOOK, [&](Event&) { ++heard; });
    EXPECT_EQ(run([&](Pet::Callback cb) { pet->skilllevelUp({2, 3}, cb, {1, 2}); }), error::OK);
    EXPECT_EQ(pet->getSkillLevel(2), 10);
    EXPECT_EQ(pet->getSkillLevel(3), 20);
    // Books are counted downwards from the stored level. Skill 2 at 10 raised once costs level 9,
    // and skill 3 at 20 raised twice costs levels 19 and 18, which makes 46 books and leaves 954.
    EXPECT_EQ(bag(BOOK), 1000 - (9 + 19 + 18));
    // One event for the whole request, although two skills were raised.
    EXPECT_EQ(heard, 1);
    const nlohmann::json sent = fake.requestsFor(mid::PET_UPGRADE_ALL_SKILL).back().payload;
    // The skills and their raises travel as lists joined with a bar, in the same order: skill 2 by
    // 1 and skill 3 by 2.
    EXPECT_NE(sent.dump().find("2|3"), std::string::npos) << sent.dump();
    EXPECT_NE(sent.dump().find("1|2"), std::string::npos) << sent.dump();
}

TEST_F(PetRequestsTest, EvolutionSpendsTheNextStarsFragmentsAndAdvancesKeepAwakenSlots) {
    // The answers carry no star or colour, so the new values checked below are worked out by the
    // client once a request is accepted.
    answerAll(nlohmann::json::object());
    holdBag({{FRAGMENT, 100}});
    std::shared_ptr<Pet> pet =
        owned({{"star", 2}, {"color", 1}, {"equips", {1, 1, 0}}, {"fumos", {5, 6, 0}}});
    EXPECT_EQ(run([&](Pet::Callback cb) { pet->evolution(cb); }), error::OK);
    EXPECT_EQ(pet->getStar(), 3);
    EXPECT_EQ(bag(FRAGMENT), 50) << "the fragments of star 3";

    // An advance takes off the pieces and their enchantment, and opens Green at colour 2.
    EXPECT_EQ(run([&](Pet::Callback cb) { pet->powerUp(cb); }), error::OK);
    EXPECT_EQ(pet->getColor(), 2);
    EXPECT_FALSE(pet->isEquipped(1));
    EXPECT_EQ(pet->getFumoCount(), 0);
    EXPECT_EQ(pet->getSkillLevel(2), 1);

    // At the pets' top colour (3 in the fixture) the one-key advance wears the pieces instead.
    std::shared_ptr<Pet> top = owned({{"color", 3}});
    // The bag was never given the piece of this slot, so here wearing it follows from the accepted
    // answer and not from a held item.
    EXPECT_EQ(run([&](Pet::Callback cb) { top->oneKeyPowerUp(cb); }), error::OK);
    EXPECT_EQ(top->getColor(), 3);
    EXPECT_TRUE(top->isEquipped(1)) << "colour 3 slot 1 holds a piece";
    EXPECT_FALSE(top->isEquipped(2)) << "an empty slot stays empty";
}

// A slot's piece can be composed when the bag holds its recipe; an empty slot never.
TEST_F(PetRequestsTest, APieceIsComposableFromTheBagsMaterials) {
    // This material is not the recipe of 20001004, the piece of colour 1 slot 1, while 30001004
    // below is. The second load replaces the first, so that one material is enough by itself.
    holdBag({{30001001, 1}});
    std::shared_ptr<Pet> pet = owned({{"color", 1}});
    EXPECT_FALSE(pet->canComposeItem(1));
    holdBag({{30001004, 1}});
    EXPECT_TRUE(pet->canComposeItem(1));
    EXPECT_FALSE(pet->canComposeItem(3)) << "colour 1 has no piece in slot 3";
}

}  // namespace
}  // namespace ozu::test
