// The school conquest's record, promotions and team slots, with a scripted server.
#include <gtest/gtest.h>

#include "app/model/conquer_school.h"
#include "app/model/self_player.h"
#include "side_mode_fixture.h"

namespace ozu::test {
namespace {

// Drives the ConquerSchool model through answers set in advance for each message id. A test sets a
// reply or a refusal, makes the request, pumps until the answer has been delivered, then reads the
// model's state. An answer stays in force until another is set for the same id, so repeated
// requests can share one. Promotion results also reach the SelfPlayer model, which is why one test
// reads both.
class ConquerSchoolTest : public SideModeTest {
protected:
    ConquerSchool& school() { return model<ConquerSchool>(ModelType::CONQUER_SCHOOL); }
    bool load(bool reload = false) {
        // Starts as false, so a load whose callback never runs reads the same as a failed one.
        bool answered = false;
        school().loadConquerSchoolInfo([&](bool ok) { answered = ok; }, reload);
        pump();
        return answered;
    }
    // The answer's error code (0 when the server took it); nothing when no callback ran.
    std::optional<long long> fight(nlohmann::json params) {
        std::optional<long long> out;
        school().fightResult(params,
                             [&](error, const nlohmann::json& a) { out = a.value("error_code", 0LL); });
        pump();
        return out;
    }
    // Team 1 has status 1 and team 2 status 0; teams beyond these have no entry. The passed stage
    // is 0 unless a test gives one.
    static nlohmann::json record(long long current, long long passed = 0) {
        return {{"current_id", current},
                {"passed_id", passed},
                {"left_times", 5},
                {"team_status", {{"1", 1}, {"2", 0}}},
                {"used_heroes", {11, 12}}};
    }
};

TEST_F(ConquerSchoolTest, ALoadIsAskedOnceUnlessAReloadIsAsked) {
    EXPECT_TRUE(school().getUsedHeros().empty());
    reply(mid::GET_CONQUER_SCHOOL_INFO, {{"info", record(1)}});
    EXPECT_TRUE(load());
    EXPECT_TRUE(load());
    // The second load was answered from the record already held, with no message sent.
    EXPECT_EQ(sent(mid::GET_CONQUER_SCHOOL_INFO), 1u);
    EXPECT_TRUE(load(true));
    EXPECT_EQ(sent(mid::GET_CONQUER_SCHOOL_INFO), 2u);
    EXPECT_EQ(school().getUsedHeros(), nlohmann::json({11, 12}));
    EXPECT_EQ(school().getLeftTimes(), 5);

    // Teams without a status may fight; status 1 may not.
    EXPECT_FALSE(school().checkTeamCanFight(1));
    EXPECT_TRUE(school().checkTeamCanFight(2));
    EXPECT_TRUE(school().checkTeamCanFight(9));

    refuse(mid::GET_CONQUER_SCHOOL_INFO);
    EXPECT_FALSE(load(true)) << "a failed load gives no callback";
    // The failed reload left the earlier record in place.
    EXPECT_EQ(school().currentID, 1);
}

TEST_F(ConquerSchoolTest, TeamSlotsCountWhenTheyHoldMoreThanOneValueOrOneThatIsNotZero) {
    struct Case {
        long long stage, teams;
        // Having no slots is not the same as the end: stages 2 and 99 count 0 teams and are not
        // ended, while stage 4 has a slot and is.
        bool ended;
    } cases[] = {{1, 2, false}, {2, 0, false}, {3, 1, false}, {4, 1, true}, {99, 0, false}};
    for (const Case& c : cases) {
        reply(mid::GET_CONQUER_SCHOOL_INFO, {{"info", record(c.stage)}});
        // The reload is needed from the second case on, since a plain load would keep the previous
        // stage's record.
        ASSERT_TRUE(load(true));
        EXPECT_EQ(school().getMaxTeamNum(), c.teams) << c.stage;
        EXPECT_EQ(school().checkEnd(), c.ended) << c.stage;
    }
    // Stage 2 was not ended in the cases above with passed_id 0; here only passed_id differs.
    reply(mid::GET_CONQUER_SCHOOL_INFO, {{"info", record(2, 2)}});
    ASSERT_TRUE(load(true));
    EXPECT_TRUE(school().checkEnd()) << "the stage being fought is already passed";
}

TEST_F(ConquerSchoolTest, APromotionHoldsTheWonStageAndItsAwardsUntilAReset) {
    reply(mid::GET_CONQUER_SCHOOL_INFO, {{"info", record(1)}});
    ASSERT_TRUE(load());
    auto& self = model<SelfPlayer>(ModelType::SELF_PLAYER);

    // Awards without a promotion, now or before, are not kept.
    reply(mid::CONQUER_SCHOOL_FIGHT_RESULT, {{"awards", {{{"item_id", 1}}}}, {"info", record(1)}});
    EXPECT_EQ(fight({{"team_id", 2}}), 0);
    EXPECT_TRUE(school().getAwards().empty());
    EXPECT_EQ(school().getLastID(), 0);
    // The team comes from the request's parameters, not from the answer.
    EXPECT_EQ(school().getLastTeamID(), 2);

    const nlohmann::json awards = {{{"item_id", 40001002}, {"item_num", 2}}};
    reply(mid::CONQUER_SCHOOL_FIGHT_RESULT, {{"is_promote", true},
                                             {"conquer_lev", 4},
                                             {"conquer_region", 3},
                                             {"awards", awards},
                                             {"info", record(2)}});
    EXPECT_EQ(fight({{"team_id", 1}}), 0);
    EXPECT_TRUE(school().getPromote());
    EXPECT_EQ(school().getAwards(), awards);
    // The won stage is the one held before this answer's record, which already names stage 2. It
    // has to be noted before the new record replaces it.
    EXPECT_EQ(school().getLastID(), 1);
    EXPECT_EQ(school().getLastLeftTimes(), 5);
    EXPECT_EQ(school().currentID, 2);
    // The field follows the server's record at once, but the getter gives the won stage while the
    // promotion is held. Code that needs the real stage must read the field.
    EXPECT_EQ(school().getCurrentID(), 1) << "the won stage is still the one shown";
    // Stage 1 has 2 slots and stage 2 has 0, so the 2 here shows which stage was counted.
    EXPECT_EQ(school().getMaxTeamNum(), 2) << "counted on the won stage";
    EXPECT_EQ(self.conquerLev, 4);
    EXPECT_EQ(self.conquerRegion, 3);

    // A refused result changes nothing but the team of the last fight.
    refuse(mid::CONQUER_SCHOOL_FIGHT_RESULT);
    EXPECT_EQ(fight({{"team_id", 3}}), 20002);
    EXPECT_EQ(school().getLastTeamID(), 3);
    EXPECT_EQ(school().getAwards(), awards);
    EXPECT_EQ(self.conquerLev, 4);

    refuse(mid::RESET_CONQUER_SCHOOL);
    // An empty callback is accepted. The refused reset keeps the promotion, so the won stage is
    // still there to show.
    school().reset({}, {});
    pump();
    EXPECT_TRUE(school().getPromote());
    reply(mid::RESET_CONQUER_SCHOOL, {{"info", record(2)}});
    school().reset({}, {});
    pump();
    EXPECT_FALSE(school().getPromote());
    // With the promotion gone, the getter falls back to the stage in the record.
    EXPECT_EQ(school().getCurrentID(), 2);
    EXPECT_EQ(school().getLastTeamID(), 0);
    EXPECT_TRUE(school().getAwards().empty());
}

TEST_F(ConquerSchoolTest, StartingAFightSpendsOneOnlyWhenTheServerTakesIt) {
    reply(mid::GET_CONQUER_SCHOOL_INFO, {{"info", record(1)}});
    ASSERT_TRUE(load());
    refuse(mid::START_CONQUER_SCHOOL_FIGHT);
    std::optional<long long> code;
    school().startFight({}, [&](error, const nlohmann::json& a) { code = a.value("error_code", 0LL); });
    pump();
    EXPECT_EQ(code, 20002);
    EXPECT_EQ(school().getLeftTimes(), 5);
    reply(mid::START_CONQUER_SCHOOL_FIGHT, nlohmann::json::object());
    school().startFight({}, {});
    pump();
    // The answer carries no count, so the model takes the one off itself, from 5 to 4.
    EXPECT_EQ(school().getLeftTimes(), 4);

    reply(mid::GET_CONQUER_SCHOOL_REPORT_LIST, {{"reports", {{{"id", 1}}}}});
    school().getReportList({{"team_id", 2}}, {});
    pump();
    EXPECT_EQ(school().reportList.size(), 1u);
    // Asking for a team's reports also makes it the last team, just as a fight result does.
    EXPECT_EQ(school().getLastTeamID(), 2);
}

}  // namespace
}  // namespace ozu::test
