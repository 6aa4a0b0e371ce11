// The practice record, the board hero, the first-naming flag, the new-year monster record and the
// smaller queries of the player model.
#include <gtest/gtest.h>

#include "app/core/enum_value.h"
#include "app/core/enums/function_id.h"
#include "app/core/event_names.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// The moment at which each test's server clock starts. The practice test counts its cool-down from
// here.
constexpr double SERVICES_NOW = 1767225600;

// Runs the player model inside a real ClientServices whose requests end at a fake server. Tests
// read and write the model's public fields directly, plant answers with fake.on, and drain the
// traffic with pump.
class SmallServicesTest : public testing::Test {
protected:
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"));
        services->serverTime->resetServerTime(SERVICES_NOW);
        // Called for its effect: the player model is loaded before the record is dispatched, so
        // the event finds a model to fill.
        self();
        Event record(event::PLAYER_INFO, {{"player_id", 9}, {"lev", 30}, {"region", 3}});
        services->dispatcher.dispatchEvent(record);
    }
    void TearDown() override { services.reset(); }
    SelfPlayer& self() { return *services->models->load<SelfPlayer>(ModelType::SELF_PLAYER); }
    // Dispatches a whole roster, which replaces the one before it. The player_id in userdata
    // matches the record from SetUp, so the heroes belong to this player.
    void roster(nlohmann::json heros) {
        Event e(event::HEROS, {{"heros", std::move(heros)}});
        e.userdata = {{"player_id", 9}};
        services->dispatcher.dispatchEvent(e);
    }
    // Runs the client until no request is open, whether it was answered or refused. The handlers
    // capture a test's locals by reference, so a test drains its requests before those locals go.
    void pump() {
        EXPECT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    }

    // Declared before services: members are destroyed in reverse order, so the server outlives its
    // client.
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
};

TEST_F(SmallServicesTest, AStageCountsAsPassedOnlyWithAStar) {
    EXPECT_FALSE(self().worldMapPassed(100001));  // before the world map
    // The map is an optional; until it is filled, no stage counts as passed. The writes below need
    // it to exist.
    self().worldMaps_.emplace();
    (*self().worldMaps_)[100001].star = 3;
    (*self().worldMaps_)[100002].star = 0;
    (*self().worldMaps_)[100003].count = 1;
    // Four cases: three stars pass; a row with star 0, a row with a count but no star, and a stage
    // without a row do not.
    EXPECT_TRUE(self().worldMapPassed(100001));
    EXPECT_FALSE(self().worldMapPassed(100002));
    EXPECT_FALSE(self().worldMapPassed(100003));
    EXPECT_FALSE(self().worldMapPassed(100004));
}

TEST_F(SmallServicesTest, TheBoardHeroIsTheFirstRepresentativeAndTheAwakenCheckIsKept) {
    EXPECT_EQ(self().getBoardHero(), nullptr);
    // Heroes 2 and 3 both carry is_rep, so roster order decides and hero 2 is taken.
    roster({{{"partner_id", 1}, {"table_id", 10001001}},
            {{"partner_id", 2}, {"table_id", 10001002}, {"is_rep", 1}, {"is_awaken", 1}},
            {{"partner_id", 3}, {"table_id", 10001003}, {"is_rep", 1}}});
    ASSERT_TRUE(self().getBoardHero());
    EXPECT_EQ(self().getBoardHero()->getHeroID(), 2);
    EXPECT_TRUE(self().checkHaveAwakenHero());
    // Kept from the first walk, whatever the roster holds later.
    roster({{{"partner_id", 1}, {"table_id", 10001001}}});
    EXPECT_TRUE(self().checkHaveAwakenHero());
    // Unlike the awaken check, the board hero is looked up in the present roster. The one hero
    // left has no is_rep, so the answer is null.
    EXPECT_EQ(self().getBoardHero(), nullptr);
}

TEST_F(SmallServicesTest, TheSkillClockAndTheConquestLevelTakeOnlyRealValues) {
    self().lastSkillPoint = 100;
    // An empty, a zero and a negative value each leave the 100 in place.
    for (std::optional<long long> ignored :
         {std::optional<long long>{}, std::optional<long long>{0}, std::optional<long long>{-5}})
        self().updateLastSkillPoint(ignored);
    EXPECT_EQ(self().lastSkillPoint, 100);
    self().updateLastSkillPoint(1767225000);
    EXPECT_EQ(self().lastSkillPoint, 1767225000);

    self().updateConquerLev(7);
    EXPECT_EQ(self().conquerLev, 7);
    // A missing level is not ignored like a missing skill time: it takes the level from 7 to 0.
    self().updateConquerLev(std::nullopt);
    EXPECT_EQ(self().conquerLev, 0);
}

TEST_F(SmallServicesTest, ThePracticeRecordIsAskedOnceAndItsMarkWaitsForTheCoolDown) {
    int asked = 0;
    // 599 seconds ago against a cool-down of 600: the mark is still down at SERVICES_NOW and comes
    // up one second later, so exactly 600 is enough.
    long long lastTime = static_cast<long long>(SERVICES_NOW) - 599;
    fake.on(mid::GET_PRACTICE_INFO, [&](const auto&) {
        ++asked;
        return FakeGameServer::json({{"last_time", lastTime}});
    });
    // The awakened hero is there from the start, so opening the function is the one change between
    // the check that asks nothing and the check that loads.
    roster({{{"partner_id", 2}, {"table_id", 10001002}, {"is_awaken", 1}}});
    // Without the function nothing is asked.
    EXPECT_FALSE(self().checkPracticeRedMark());
    pump();
    EXPECT_EQ(asked, 0);

    // The map is keyed by the function's wire number, not by the enum value itself.
    self().openFuncMap = std::map<long long, bool>{{wire(FunctionID::ID_PRACTICE), true}};
    EXPECT_FALSE(self().checkPracticeRedMark());  // starts the load
    pump();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(self().checkPracticeRedMark());  // one second of the cool-down left
    services->serverTime->resetServerTime(SERVICES_NOW + 1);
    EXPECT_TRUE(self().checkPracticeRedMark());

    nlohmann::json kept;
    self().getPracticeInfo([&](const nlohmann::json& answer) { kept = answer; });
    // Read before any pump, so the callback must have run inside the call, from the kept record.
    // The pump below then shows that no second request was queued.
    EXPECT_EQ(kept.value("last_time", 0LL), lastTime);
    pump();
    EXPECT_EQ(asked, 1);
}

TEST_F(SmallServicesTest, AFailedPracticeLoadCallsNothingAndIsAskedAgain) {
    int asked = 0;
    fake.on(mid::GET_PRACTICE_INFO, [&](const auto&) {
        ++asked;
        return FakeGameServer::json({{"error_code", 20002}});
    });
    bool called = false;
    self().getPracticeInfo([&](const nlohmann::json&) { called = true; });
    // The first request is finished before the second call, so two requests show a new try after a
    // failure and not two calls made side by side.
    pump();
    self().getPracticeInfo([&](const nlohmann::json&) { called = true; });
    pump();
    EXPECT_FALSE(called);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(self().practiceInfo);
}

TEST_F(SmallServicesTest, TheNamingWindowIsAskedForOnlyWhileTheFlagIsDown) {
    int asked = 0;
    bool refuse = true;
    fake.on(mid::SHOW_EDIT_NAME_WINDOW, [&](const auto&) {
        ++asked;
        return FakeGameServer::json(refuse ? nlohmann::json{{"error_code", 20002}}
                                           : nlohmann::json::object());
    });
    int ok = 0;
    // Counts successes alone, so a refusal leaves ok at 0 whether or not it reaches the callback.
    auto count = [&](error e) { ok += e == error::OK; };
    self().showEditNameFlag = 0;
    self().loadEditPlayerName(count);
    pump();
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(self().showEditNameFlag, 0);

    refuse = false;
    self().loadEditPlayerName(count);
    pump();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(self().showEditNameFlag, 1);
    self().loadEditPlayerName(count);
    // Checked before pumping: with the flag up, the callback runs at once and no request goes out.
    // The two requests counted below are the refused one and the granted one.
    EXPECT_EQ(ok, 2);
    pump();
    EXPECT_EQ(asked, 2);
}

TEST_F(SmallServicesTest, TheNewYearRecordIsReplacedWholeAndKeptOnFailure) {
    nlohmann::json answer = {{"boss_info", {{"current_hp", 500}}}, {"self_info", {{"day_count", 2}}}};
    // The handler reads answer by reference, so assigning to it changes what the next request
    // receives.
    fake.on(mid::NEW_YEAR_MONSTER_INFO, [&](const auto&) { return FakeGameServer::json(answer); });
    int called = 0;
    self().getNewYearMonsterInfo([&] { ++called; });
    pump();
    EXPECT_EQ(self().newYearMonsterInfos_["boss_info"]["current_hp"], 500);
    answer = {{"self_info", {{"day_count", 3}}}};
    self().getNewYearMonsterInfo([&] { ++called; });
    pump();
    // The second answer has no boss_info. A merge would have kept the old block with its 500 hp.
    EXPECT_FALSE(self().newYearMonsterInfos_.contains("boss_info"));
    EXPECT_EQ(self().newYearMonsterInfos_["self_info"]["day_count"], 3);
    answer = {{"error_code", 20002}};
    self().getNewYearMonsterInfo([&] { ++called; });
    pump();
    // The refused load did not run its callback, so the count stays at 2 and day 3 stays in the
    // record.
    EXPECT_EQ(called, 2);
    EXPECT_EQ(self().newYearMonsterInfos_["self_info"]["day_count"], 3);
}

TEST_F(SmallServicesTest, TheFeaturedSummonIdsAreThoseOfTheSummonInformation) {
    // The mana id comes as a string and the others as numbers; the getter hands them all out as
    // numbers.
    self().onLoadSummonInfo({{"main_ids", {10001002, 10001003}},
                             {"second_ids", {10001004}},
                             {"mana_id", "10001005"},
                             {"crystal_id", 10001006},
                             {"pet_id", 20001001}});
    const SelfPlayer::HotSummonStone hot = self().getHotSummonStone();
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(hot.main_ids, (nlohmann::json{10001002, 10001003}));
    EXPECT_EQ(hot.second_ids, (nlohmann::json{10001004}));
    EXPECT_EQ(hot.mana_id, 10001005);
    EXPECT_EQ(hot.crystal_id, 10001006);
    EXPECT_EQ(hot.pet_id, 20001001);
}

}  // namespace
}  // namespace ozu::test
