// The roster's awakening: the lookup across a hero's awakened form and the request that spends the
// awakening's essences, on a hero table that names them (the shipped one does not), against a
// server that answers as the test says; and the rune sale and player search that only pass on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "support/dev_client.h"
#include "support/edited_hero_table.h"
#include "support/fake_game_server.h"
#include "support/table_fixture.h"

namespace ozu::test {
namespace {

// Runs SelfPlayer inside a ClientServices whose requests go to a FakeGameServer. SetUp loads the
// model and announces the player; a test then feeds a roster by event or registers the server's
// answer for a message id, sends through the model and pumps until the callback has run. Both
// sides are checked: the model's state and the payload the server received. The last test uses the
// same edited tables on plain Hero objects and needs no server.
constexpr long long PLAYER = 9;
constexpr long long BASE = 10001001, AWAKENED = 10001002;

// The shipped tables with hero 10001001 awakening into 10001002 for 3 of essence 1 and 5 of 2.
const AppTables& awakenTables() {
    static const AppTables tables = [] {
        AppTables t;
        buildAppTables(t, shippedTables(), shippedTableDir());
        // Replaces the hero table that buildAppTables has just made, and needs the translation
        // table from that same call, so it cannot come first.
        t.hero = editedHeroTable("awaken", *t.translation, [](nlohmann::json& partner) {
            partner["keys"].push_back("after_awaken");
            partner["keys"].push_back("essences");
            // Each row gets a cell for both new keys, empty where the hero does not awaken, so
            // cells and keys stay in step.
            for (auto& row : partner["rows"]) {
                const bool base = row[0] == std::to_string(BASE);
                row.push_back(base ? std::to_string(AWAKENED) : "");
                row.push_back(base ? "1:3|2:5" : "");
            }
        });
        return t;
    }();
    return tables;
}

class HeroAwakenTest : public testing::Test {
protected:
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"), nullptr, &awakenTables());
        self = services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        services->dispatcher.dispatchEvent(Event(event::PLAYER_INFO, {{"player_id", PLAYER}, {"lev", 30}}));
    }
    void roster(const nlohmann::json& heroes) {
        Event e(event::HEROS, {{"heros", heroes}});
        e.userdata = {{"player_id", PLAYER}};
        services->dispatcher.dispatchEvent(e);
    }
    // The callback writes into a local, so pumping must finish before this returns. If no answer
    // has come by then, the expectation fails and error::ERROR is handed back in place of a
    // result.
    error run(const std::function<void(std::function<void(error)>)>& send) {
        std::optional<error> result;
        send([&](error e) { result = e; });
        EXPECT_TRUE(services->pumpUntil([&] { return result.has_value(); }));
        return result.value_or(error::ERROR);
    }

    // Declared before services so that it is destroyed after the client that was given its
    // address.
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    SelfPlayer* self = nullptr;
};

TEST_F(HeroAwakenTest, AHeroIsFoundByItsOwnIdOrTheAwakenedFormOfTheOneAskedFor) {
    // The base hero is not in the roster, only the form it awakens into: the exact lookup misses,
    // while the other one reaches partner 5 through 10001002.
    roster({{{"partner_id", 4}, {"table_id", 10001003}}, {{"partner_id", 5}, {"table_id", AWAKENED}}});
    EXPECT_FALSE(self->getHeroByTableID(BASE));
    ASSERT_TRUE(self->getHeroIgnoreAwaken(BASE));
    EXPECT_EQ(self->getHeroIgnoreAwaken(BASE)->getHeroID(), 5);
    EXPECT_EQ(self->getHeroIgnoreAwaken(10001003)->getHeroID(), 4);
    EXPECT_FALSE(self->getHeroIgnoreAwaken(AWAKENED + 10)) << "no row names it";
}

// The awakening's essences leave the counts only when the server took it; a count that reaches 0
// leaves the map, one above stays.
TEST_F(HeroAwakenTest, AnAwakeningSpendsItsEssencesOnlyWhenTheServerTookIt) {
    roster({{{"partner_id", 5}, {"table_id", BASE}, {"star", 2}}});
    // Against a cost of 3 and 5, essence 1 falls to 3 - 3 = 0, essence 2 to 9 - 5 = 4, and essence
    // 3 is not part of the cost.
    self->essences_ = std::map<long long, long long>{{1, 3}, {2, 9}, {3, 1}};
    fake.on(mid::AWAKE_HERO, [](const auto&) { return FakeGameServer::json({{"error_code", 20016}}); });
    auto awake = [&](auto cb) {
        self->awakeHero({{"partner_id", 5}}, [cb](error e, const nlohmann::json&) { cb(e); });
    };
    // error::OK despite the refusal: awakeHero reports that an answer came, and the refusal is in
    // the answer's error_code. The essences therefore cannot be spent on the error value alone.
    ASSERT_EQ(run(awake), error::OK);
    EXPECT_EQ(*self->essences_, (std::map<long long, long long>{{1, 3}, {2, 9}, {3, 1}})) << "refused";

    fake.on(mid::AWAKE_HERO, [](const auto&) {
        return FakeGameServer::json({{"partner_id", 5}, {"table_id", BASE}, {"star", 3}});
    });
    ASSERT_EQ(run(awake), error::OK);
    EXPECT_EQ(*self->essences_, (std::map<long long, long long>{{2, 4}, {3, 1}}));
    EXPECT_EQ(self->getHeroByID(5)->getStar(), 3) << "the answer's record is taken";
    EXPECT_EQ(fake.requestsFor(mid::AWAKE_HERO).back().payload.value("partner_id", 0), 5);
}

TEST_F(HeroAwakenTest, ARuneSaleAndAPlayerSearchPassTheirFieldsAndTheAnswerOn) {
    fake.on(mid::SEARCH_PLAYER, [](const auto&) {
        return FakeGameServer::json({{"players", {{{"player_id", 7}}}}});
    });
    std::optional<nlohmann::json> found;
    self->searchPlayer({{"player_name", "kim"}}, [&](error, const nlohmann::json& a) { found = a; });
    ASSERT_TRUE(services->pumpUntil([&] { return found.has_value(); }));
    EXPECT_EQ((*found)["players"][0]["player_id"], 7);
    EXPECT_EQ(fake.requestsFor(mid::SEARCH_PLAYER).front().payload.value("player_name", ""), "kim");

    fake.on(mid::SELL_RUNES, [](const auto&) { return FakeGameServer::json({{"error_code", 20002}}); });
    // Unlike awakeHero, sellRunes turns a refusal in the answer into error::ERROR, as this
    // callback gets no answer to look into.
    EXPECT_EQ(run([&](auto cb) { self->sellRunes({11, 12}, cb); }), error::ERROR);
    EXPECT_EQ(fake.requestsFor(mid::SELL_RUNES).front().payload["rune_ids"], nlohmann::json({11, 12}));
}

}  // namespace
}  // namespace ozu::test

namespace ozu::test {
namespace {

TEST(HeroAwakenForms, AnAwakenedFormTellsTheHeroItAwakensFrom) {
    const HeroTable& heroes = *awakenTables().hero;
    EXPECT_EQ(heroes.beforeAwaken(static_cast<int>(AWAKENED)), BASE);
    EXPECT_FALSE(heroes.beforeAwaken(static_cast<int>(BASE)));
    Hero awakened, base;
    awakened.initUnCollected(AWAKENED, std::nullopt, nullptr);
    base.initUnCollected(BASE, std::nullopt, nullptr);
    EXPECT_TRUE(awakened.isAwakenForm(heroes));
    EXPECT_FALSE(base.isAwakenForm(heroes));
    // The table id stays the base's, so the flag alone makes the answer true.
    base.populate({{"is_awaken", 1}});
    EXPECT_TRUE(base.isAwakenForm(heroes)) << "a record that says so";
}

}  // namespace
}  // namespace ozu::test
