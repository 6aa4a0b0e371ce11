// The pet tower's floors and counters as its answers set them, with a scripted server.
#include <gtest/gtest.h>

#include "app/model/backpack.h"
#include "app/model/pet_campaign.h"
#include "app/model/self_player.h"
#include "side_mode_fixture.h"

namespace ozu::test {
namespace {

constexpr long long TOP_NORMAL = 30;
constexpr long long PET_AWARD_ITEM = 40001002;

// Scripts an answer with reply() or refuse(), sends one model call through run(), and then reads
// the model's fields. The floors in an answer are one lower than those the model shows: an
// answered now_floor of 5 becomes 6, and max_floor is raised in the same way. Near the top,
// now_floor may be held back while real_now_floor keeps the raised value.
class PetCampaignTest : public SideModeTest {
protected:
    PetCampaign& pets() { return model<PetCampaign>(ModelType::PET_COMPAIGN); }
    // Passes a recording callback to send, pumps, and returns what was recorded. An empty result
    // means that the callback never ran, which several tests rely on; a refusal that does call
    // back gives a filled one. The callback writes to a local variable, so the pump has to come
    // before the return.
    template <typename Send>
    std::optional<std::pair<error, nlohmann::json>> run(Send send) {
        std::optional<std::pair<error, nlohmann::json>> out;
        send([&](error e, const nlohmann::json& a) { out.emplace(e, a); });
        pump();
        return out;
    }
    void loadInfo(nlohmann::json body) {
        reply(mid::PET_CAMPAIGN_LOAD_INFO, std::move(body));
        ASSERT_TRUE(run([&](auto cb) { pets().getCampaignInfo(cb); }));
    }
    long long bagCount(long long item) {
        return model<SelfPlayer>(ModelType::SELF_PLAYER).getBackpack()->getItemNumByID(item);
    }
};

// In normal mode a loss ends locally with OK and an empty answer. In super mode it is reported to
// the server, but only lastSuperMaxFloor is updated, from the model's own max_floor.
TEST_F(PetCampaignTest, ALostNormalFightSendsNothingAndALostSuperFightOnlyRecordsTheTopFloor) {
    auto lost = run([&](auto cb) { pets().battleResult(cb, {{"is_win", false}, {"floor", 3}}); });
    ASSERT_TRUE(lost) << "the callback runs at once";
    EXPECT_EQ(lost->first, error::OK);
    EXPECT_TRUE(lost->second.empty());
    EXPECT_EQ(sent(mid::PET_CAMPAIGN_BATTLE_RESULT), 0u);

    // State 2 selects the super tower, whose floors 4 and 6 become 5 and 7.
    loadInfo({{"super", {{"state", 2}, {"now_floor", 4}, {"max_floor", 6}}}, {"is_super_open", 1}});
    ASSERT_EQ(pets().state, PetCampaignFloorType::SUPER);
    EXPECT_EQ(pets().max_floor, 7);
    // Nines are chosen to stand out: had the answer been applied, both floors would read 10.
    reply(mid::PET_CAMPAIGN_BATTLE_RESULT, {{"now_floor", 9}, {"max_floor", 9}});
    ASSERT_TRUE(run([&](auto cb) { pets().battleResult(cb, {{"is_win", false}}); }));
    ASSERT_EQ(sent(mid::PET_CAMPAIGN_BATTLE_RESULT), 1u);
    EXPECT_EQ(fake.requestsFor(mid::PET_CAMPAIGN_BATTLE_RESULT)[0].payload.value("is_win", true), false);
    EXPECT_EQ(pets().lastSuperMaxFloor, 7);
    EXPECT_EQ(pets().now_floor, 5) << "the answer's floors are not taken";
    EXPECT_EQ(pets().max_floor, 7);
}

// The top floor stays on offer once reached; below it the next floor is offered.
TEST_F(PetCampaignTest, AWinOffersTheNextFloorUntilTheTopAndKeepsTheSuperTopFloorBeforeTheAnswers) {
    // The second case stands on 29 and clears 30, so it is offered 31. The third already stands on
    // 30 and stays there. What decides is the floor before the fight, not the answered one.
    struct Case {
        long long before, answered, nowFloor;
    } cases[] = {
        {5, 6, 7}, {TOP_NORMAL - 1, TOP_NORMAL, TOP_NORMAL + 1}, {TOP_NORMAL, TOP_NORMAL, TOP_NORMAL}};
    for (const Case& c : cases) {
        // The login entry is a short way to set the starting floor without a request: it raises by
        // one, so before - 1 goes in and before comes out.
        pets().onLoadPetCampaignAwards(
            Event("x", {{"now_floor", c.before - 1}, {"max_floor", c.before - 1}}));
        reply(mid::PET_CAMPAIGN_BATTLE_RESULT, {{"now_floor", c.answered}, {"max_floor", c.answered + 2}});
        auto r = run([&](auto cb) { pets().battleResult(cb, {{"is_win", true}}); });
        ASSERT_TRUE(r);
        EXPECT_EQ(pets().now_floor, c.nowFloor) << c.before;
        // Both values ignore the top floor. With an answer of 30 the real floor is 31, and the
        // answered maximum of 32 becomes 33.
        EXPECT_EQ(pets().real_now_floor, c.answered + 1);
        EXPECT_EQ(pets().max_floor, c.answered + 3);
        // The stored normal record keeps the server's number, without the added one.
        EXPECT_EQ(pets().normal.value("now_floor", 0), c.answered);
    }

    loadInfo({{"super", {{"state", 2}, {"now_floor", 3}, {"max_floor", 3}}}});
    // The two maxima differ to reveal the order. The info is applied first and gives 10 + 1 = 11,
    // which is saved as lastSuperMaxFloor; then the outer fields overwrite max_floor with 4 + 1 =
    // 5. Saving before the info would have recorded the old 4.
    reply(mid::PET_CAMPAIGN_BATTLE_RESULT,
          {{"now_floor", 4},
           {"max_floor", 4},
           {"info", {{"super", {{"now_floor", 4}, {"max_floor", 10}}}, {"normal", {{"now_floor", 1}}}}}});
    ASSERT_TRUE(run([&](auto cb) { pets().battleResult(cb, {{"is_win", true}}); }));
    EXPECT_EQ(pets().lastSuperMaxFloor, 11) << "max floor as the info's full update left it";
    EXPECT_EQ(pets().max_floor, 5);
    EXPECT_EQ(pets().now_floor, 5);
    // The value 1 comes from the info; a super win must not write its own floor 4 into the normal
    // record.
    EXPECT_EQ(pets().normal.value("now_floor", 0), 1);
}

TEST_F(PetCampaignTest, AnAwakeSweepWithoutParametersRunsToFloorFiftyAndCallsBackOnlyWithARecord) {
    reply(mid::PET_CAMPAIGN_AWAKE_SWEEP,
          {{"info", {{"normal", {{"mission_sweep_times", 4}, {"now_floor", 12}}}}}});
    // Starts with a field the answer lacks, to show that the answer is merged into the record:
    // now_floor is replaced, challenge_times survives and mission_sweep_times is added.
    pets().normal = {{"now_floor", 2}, {"challenge_times", 3}};
    auto r = run([&](auto cb) { pets().awakeSweep(cb); });
    ASSERT_TRUE(r);
    EXPECT_EQ(fake.requestsFor(mid::PET_CAMPAIGN_AWAKE_SWEEP)[0].payload.value("floor", 0), 50);
    EXPECT_EQ(pets().mission_sweep_times, 4);
    EXPECT_EQ(pets().normal,
              (nlohmann::json{{"now_floor", 12}, {"challenge_times", 3}, {"mission_sweep_times", 4}}));

    ASSERT_TRUE(run([&](auto cb) { pets().awakeSweep(cb, {{"floor", 20}}); }));
    EXPECT_EQ(fake.requestsFor(mid::PET_CAMPAIGN_AWAKE_SWEEP)[1].payload.value("floor", 0), 20);

    // An info without a normal record leaves the caller without a callback, just as a refusal
    // does, so a caller cannot count on hearing back.
    reply(mid::PET_CAMPAIGN_AWAKE_SWEEP, {{"info", nlohmann::json::object()}});
    EXPECT_FALSE(run([&](auto cb) { pets().awakeSweep(cb); }));
    refuse(mid::PET_CAMPAIGN_AWAKE_SWEEP);
    EXPECT_FALSE(run([&](auto cb) { pets().awakeSweep(cb); }));
    EXPECT_EQ(pets().mission_sweep_times, 4);
}

// Both answers name floor 30. The restart offers 31, while the sweep offers 30 and moves only
// real_now_floor to 31.
TEST_F(PetCampaignTest, ARestartIgnoresTheTopFloorWhileAFinishedSweepKeepsToIt) {
    reply(mid::PET_CAMPAIGN_RESTART,
          {{"now_floor", TOP_NORMAL}, {"begin_sweep_time", 77}, {"challenge_times", 2}});
    ASSERT_TRUE(run([&](auto cb) { pets().restart(cb); }));
    EXPECT_EQ(pets().now_floor, TOP_NORMAL + 1);
    EXPECT_EQ(pets().real_now_floor, TOP_NORMAL + 1);
    EXPECT_EQ(pets().last_now_floor, TOP_NORMAL + 1);
    EXPECT_EQ(pets().begin_sweep_time, 77);
    EXPECT_EQ(pets().challenge_times, 2);
    // The answer has no can_sweep_times; the restart leaves it at zero.
    EXPECT_EQ(pets().can_sweep_times, 0);

    // Brings the floor down to 2 first. The sweep is thus held at 30 even when it did not start
    // from the top, unlike a won fight from 29.
    loadInfo({{"normal", {{"now_floor", 1}}}});
    reply(mid::PET_CAMPAIGN_SWEEP, {{"now_floor", TOP_NORMAL}, {"can_sweep_times", 1}});
    ASSERT_TRUE(run([&](auto cb) { pets().finishSweep(cb, {}); }));
    EXPECT_EQ(pets().now_floor, TOP_NORMAL);
    EXPECT_EQ(pets().real_now_floor, TOP_NORMAL + 1);
    EXPECT_EQ(pets().can_sweep_times, 1);
}

// An absent list and an empty one behave alike. With awards the red mark is set and
// begin_sweep_time becomes 1 in place of the entry's 40.
TEST_F(PetCampaignTest, TheLoginEntryMarksAwardsOnlyWhenThereAreSome) {
    struct Case {
        nlohmann::json awards;
        bool red;
        long long beginSweep;
    } cases[] = {{nullptr, false, 40},
                 {nlohmann::json::array(), false, 40},
                 {{{{"table_id", PET_AWARD_ITEM}}}, true, 1}};
    for (const Case& c : cases) {
        // A new client per case gives a new model, so no field set by one case can carry over into
        // the next.
        services = std::make_unique<ClientServices>(fake.url("/api"), nullptr, &sideModeTables());
        nlohmann::json entry = {{"now_floor", TOP_NORMAL}, {"max_floor", 8}, {"begin_sweep_time", 40}};
        // The null case leaves the key out altogether instead of sending a null.
        if (!c.awards.is_null()) entry["awards"] = c.awards;
        pets().onLoadPetCampaignAwards(Event("PET_CAMPAIGN_RED_POINT", entry));
        EXPECT_EQ(pets().has_red, c.red) << c.awards;
        EXPECT_EQ(pets().begin_sweep_time, c.beginSweep) << c.awards;
        EXPECT_EQ(pets().now_floor, TOP_NORMAL);
        EXPECT_EQ(pets().real_now_floor, TOP_NORMAL + 1);
        EXPECT_EQ(pets().max_floor, 9);
        // The login entry fills the floors but leaves the state unset, so the first info load can
        // still decide it.
        EXPECT_FALSE(pets().state);
    }
    EXPECT_EQ(sent(mid::PET_CAMPAIGN_LOAD_INFO), 0u);
}

// The first info decides between normal and super; later ones update the data only. Awards are
// added each time an answer carries them: 3 after the first such answer and 6 after the second,
// with no check for a repeat.
TEST_F(PetCampaignTest, TheFirstInfoFixesTheStateAndSuperAwardsAreBookedOncePerAnswer) {
    const nlohmann::json opened = {{"super",
                                    {{"state", 2},
                                     {"now_floor", 2},
                                     {"awards", {{{"table_id", PET_AWARD_ITEM}, {"item_num", 3}}}},
                                     {"test_formation", {{"1", "11|12@7"}, {"2", "@9"}, {"3", "13"}}}}},
                                   {"normal", {{"now_floor", 5}}}};
    const long long before = bagCount(PET_AWARD_ITEM);
    loadInfo({{"normal", {{"now_floor", 5}}}, {"super", {{"state", 1}}}});
    ASSERT_EQ(pets().state, PetCampaignFloorType::NORMAL);
    EXPECT_EQ(pets().now_floor, 6);
    EXPECT_FALSE(pets().openSuper);

    loadInfo(opened);
    EXPECT_EQ(pets().state, PetCampaignFloorType::NORMAL) << "only the first load sets the state";
    EXPECT_EQ(bagCount(PET_AWARD_ITEM), before + 3);
    EXPECT_FALSE(pets().superFloor);
    using F = PetCampaign::TestFormation;
    // Ids separated by | come before the @ and a single number after it, and either side may be
    // missing: "11|12@7" gives {11, 12} and 7, "@9" no ids and 9, "13" one id and no number.
    EXPECT_EQ(pets().testFormation,
              (std::map<long long, F>{{1, F{{11, 12}, 7}}, {2, F{{}, 9}}, {3, F{{13}, {}}}}));
    loadInfo(opened);
    EXPECT_EQ(bagCount(PET_AWARD_ITEM), before + 6);

    // A refused load keeps everything.
    const long long floor = pets().now_floor;
    refuse(mid::PET_CAMPAIGN_LOAD_INFO);
    auto r = run([&](auto cb) { pets().getCampaignInfo(cb); });
    // Here a refusal reaches the caller with its error code, whereas awakeSweep stays silent.
    ASSERT_TRUE(r) << "a refusal still calls back";
    EXPECT_EQ(r->second.value("error_code", 0), 20002);
    EXPECT_EQ(pets().now_floor, floor);
    EXPECT_EQ(bagCount(PET_AWARD_ITEM), before + 6);
}

TEST_F(PetCampaignTest, SavingTheSuperFloorSwitchesTheStateOnlyWhenTheServerTakesIt) {
    loadInfo({{"normal", {{"now_floor", 5}}}});
    refuse(mid::PET_CAMPAIGN_SAVE_SUPER);
    pets().saveSuperFloor({{"state", 2}, {"floor", 8}});
    pump();
    EXPECT_EQ(pets().state, PetCampaignFloorType::NORMAL);
    EXPECT_EQ(pets().now_floor, 6);

    // The accepted answer is empty, so the new state and floor come from the request: 8 becomes 9.
    reply(mid::PET_CAMPAIGN_SAVE_SUPER, nlohmann::json::object());
    pets().saveSuperFloor({{"state", 2}, {"floor", 8}});
    pump();
    EXPECT_EQ(pets().state, PetCampaignFloorType::SUPER);
    EXPECT_EQ(pets().now_floor, 9);
    // The super record holds the raised floor 9, unlike the normal record after a win, which keeps
    // the server's number.
    EXPECT_EQ(pets().super.value("now_floor", 0), 9);
}

}  // namespace
}  // namespace ozu::test
