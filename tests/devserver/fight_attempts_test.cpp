// A fight's result against the day's attempts: the start holds one of them, which no sweep can
// take, and the result that spends it is refused when its fight was never started, is closed
// already, or finds no attempt left. A refusal leaves the store as it was; a success leaves the
// client's stage record, amounts and bag where the store has them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/event_names.h"
#include "app/model/backpack.h"
#include "app/model/dev_player_fixture.h"
#include "devserver/dev_call.h"

namespace ozu::test::fight_attempts {
namespace {

// Three attempts a day; the trial of Thursdays (the clock's day) has five for its stages.
constexpr long long LIMITED = 100019;
constexpr long long LIMITED_DAILY = 3;
constexpr long long TRIAL = 11;
constexpr long long TRIAL_STAGE = 1001;
constexpr long long OTHER_TRIAL_STAGE = 1002;
constexpr long long TRIAL_DAILY = 5;

enum class Act { START, SWEEP, SWEEP_OTHER, RESULT, SPEND_ELSEWHERE };

struct Step {
    Act act;
    long long code;  // 0: served
};

class FightAttemptsTest : public DevPlayerTest {
protected:
    void SetUp() override {
        DevPlayerTest::SetUp();
        team = teamText();
    }
    bool isTrial(long long stage) const { return stage == TRIAL_STAGE || stage == OTHER_TRIAL_STAGE; }
    // The day of a case: the stages won with three stars, and what is left of the attempts
    // (a stage's -1 is a day not yet fought).
    void plantDay(long long stage, long long left) {
        settle();
        host.server().store().exec("DELETE FROM stages; DELETE FROM trial_days; DELETE FROM fight_sessions;");
        for (long long s : {LIMITED, TRIAL_STAGE, OTHER_TRIAL_STAGE}) {
            auto st = host.server().store().prepare(
                "INSERT INTO stages(player_id, campaign_id, star, daily_limit) VALUES(?, ?, 3, ?)");
            st.bind(1, playerId()).bind(2, s).bind(3, s == LIMITED ? left : -1);
            st.run();
        }
        if (isTrial(stage)) {
            auto st = host.server().store().prepare(
                "INSERT INTO trial_days(player_id, trial_id, used) VALUES(?, ?, ?)");
            st.bind(1, playerId()).bind(2, TRIAL).bind(3, TRIAL_DAILY - left);
            st.run();
        }
        setAmount("lev", 60);
        setAmount("energy", 200);
        plant(50001013, 10);  // sweep tickets
        ASSERT_TRUE(client->login("dev").is_object());
        reloadBag();
    }
    long long playerId() { return self->playerID.value_or(0); }
    long long stored(const std::string& sql, long long key) {
        auto st = host.server().store().prepare(sql);
        st.bind(1, playerId()).bind(2, key);
        return st.step() ? st.integer(0) : -99;
    }
    // What the store says is left today.
    long long storedLeft(long long stage) {
        if (isTrial(stage))
            return TRIAL_DAILY - std::max(0LL, stored("SELECT used FROM trial_days WHERE player_id = ? AND "
                                                      "trial_id = ?",
                                                      TRIAL));
        const long long left =
            stored("SELECT daily_limit FROM stages WHERE player_id = ? AND campaign_id = ?", stage);
        return left < 0 ? LIMITED_DAILY : left;
    }
    // The amounts, the bag's stacks of what was granted and the stage's record with its attempts; a
    // sweep's answer carries no count of the stage's fights, a result's carries no trial attempts.
    void expectClientAsStore(long long stage, const nlohmann::json& items, bool withCount, bool withLeft) {
        settle();
        EXPECT_EQ(self->mana, storedAmount("mana"));
        EXPECT_EQ(self->energy.value_or(-1), storedAmount("energy"));
        for (const auto& item : items)
            EXPECT_EQ(bag(item.value("item_id", 0LL)), storedItem(item.value("item_id", 0LL))) << item.dump();
        ASSERT_TRUE(self->worldMaps_ && self->worldMaps_->count(stage));
        const StageRecord& record = self->worldMaps_->at(stage);
        EXPECT_EQ(record.star.value_or(-1),
                  stored("SELECT star FROM stages WHERE player_id = ? AND campaign_id = ?", stage));
        if (withCount) {
            EXPECT_EQ(record.count.value_or(-1),
                      stored("SELECT count FROM stages WHERE player_id = ? AND campaign_id = ?", stage));
        }
        if (!withLeft) return;
        if (isTrial(stage)) {
            EXPECT_EQ(self->trialInfos_[TRIAL].leftTimes.value_or(-1), storedLeft(stage));
        } else {
            EXPECT_EQ(record.dailyLimit.value_or(-1), storedLeft(stage));
        }
    }
    void run(long long stage, const Step& s) {
        const nlohmann::json sweep = {{"sweep_num", 1}, {"sweep_type", 1}};
        switch (s.act) {
            case Act::START: {
                const nlohmann::json params = {{"campaign_id", stage}, {"formation", team}};
                if (s.code != 0) return expectRefused(mid::FIGHT, params, s.code);
                const nlohmann::json a = send(mid::FIGHT, params);
                ASSERT_FALSE(a.contains("error_code")) << a.dump();
                drops = a["items"];
                return;
            }
            case Act::SWEEP:
            case Act::SWEEP_OTHER: {
                const long long swept = s.act == Act::SWEEP ? stage : OTHER_TRIAL_STAGE;
                nlohmann::json params = sweep;
                params["campaign_id"] = swept;
                if (s.code != 0) return expectRefused(mid::SWEEP_CAMPAIGN, params, s.code);
                const nlohmann::json a = send(mid::SWEEP_CAMPAIGN, params);
                ASSERT_FALSE(a.contains("error_code")) << a.dump();
                self->bookSweep(swept, 1, a);
                nlohmann::json items = a["additional"];
                for (const auto& run : a["items"])
                    for (const auto& item : run) items.push_back(item);
                return expectClientAsStore(swept, items, false, true);
            }
            case Act::RESULT: {
                const nlohmann::json params = {{"campaign_id", stage}, {"star", 3}, {"formation", team}};
                if (s.code != 0) return expectRefused(mid::FIGHT_RESULT, params, s.code);
                const nlohmann::json a = send(mid::FIGHT_RESULT, params);
                ASSERT_FALSE(a.contains("error_code")) << a.dump();
                // As the battle scene takes a won answer in.
                client->dispatcher.dispatchEvent(Event(event::BATTLE_ENDED, a));
                for (const auto& item : drops)
                    self->getBackpack()->addItemsByID(item.value("item_id", 0LL),
                                                      item.value("item_num", 0LL));
                expectClientAsStore(stage, drops, true, !isTrial(stage));
                if (!isTrial(stage)) return;
                // The trials' window, shown again after the battle, loads their attempts anew.
                EXPECT_EQ(wait([&](SelfPlayer::ResultCallback cb) { self->loadTrialInfos(cb); }), error::OK);
                EXPECT_EQ(self->trialInfos_[TRIAL].leftTimes.value_or(-1), storedLeft(stage));
                return;
            }
            case Act::SPEND_ELSEWHERE: {
                settle();
                auto st = host.server().store().prepare(
                    "UPDATE stages SET daily_limit = 0 WHERE player_id = ? AND campaign_id = ?");
                st.bind(1, playerId()).bind(2, stage);
                st.run();
                return;
            }
        }
    }

    std::string team;
    nlohmann::json drops = nlohmann::json::array();
};

TEST_F(FightAttemptsTest, TheResultSpendsTheAttemptItsStartHeld) {
    constexpr long long SERVED = 0;
    constexpr long long NONE_LEFT = dev::code::NO_USES_LEFT;
    constexpr long long NO_FIGHT = dev::code::BAD_REQUEST;
    struct Case {
        const char* what;
        long long stage;
        long long left;  // before; -1 a day not yet fought
        std::vector<Step> steps;
        long long leftAfter;
    };
    const Case cases[] = {
        {"the last attempt", LIMITED, 1, {{Act::START, SERVED}, {Act::RESULT, SERVED}}, 0},
        {"a sweep cannot take the attempt the open fight holds",
         LIMITED,
         1,
         {{Act::START, SERVED}, {Act::SWEEP, NONE_LEFT}, {Act::RESULT, SERVED}},
         0},
        {"three sweeps after the start: the third finds the last attempt held",
         LIMITED,
         -1,
         {{Act::START, SERVED},
          {Act::SWEEP, SERVED},
          {Act::SWEEP, SERVED},
          {Act::SWEEP, NONE_LEFT},
          {Act::RESULT, SERVED}},
         0},
        {"a result without a start", LIMITED, 2, {{Act::RESULT, NO_FIGHT}}, 2},
        {"a result of a fight already closed",
         LIMITED,
         2,
         {{Act::START, SERVED}, {Act::RESULT, SERVED}, {Act::RESULT, NO_FIGHT}},
         1},
        {"the day's attempts gone by the time of the result",
         LIMITED,
         1,
         {{Act::START, SERVED}, {Act::SPEND_ELSEWHERE, SERVED}, {Act::RESULT, NONE_LEFT}},
         0},
        {"no attempt left to start with", LIMITED, 0, {{Act::START, NONE_LEFT}}, 0},
        {"a trial's last attempt, held from its sweeps",
         TRIAL_STAGE,
         1,
         {{Act::START, SERVED}, {Act::SWEEP, NONE_LEFT}, {Act::RESULT, SERVED}},
         0},
        {"the trial's hold covers its other stages",
         TRIAL_STAGE,
         1,
         {{Act::START, SERVED},
          {Act::SWEEP_OTHER, NONE_LEFT},
          {Act::RESULT, SERVED},
          {Act::RESULT, NO_FIGHT}},
         0},
        {"a trial with two left sweeps one beside the open fight",
         TRIAL_STAGE,
         2,
         {{Act::START, SERVED}, {Act::SWEEP_OTHER, SERVED}, {Act::RESULT, SERVED}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plantDay(c.stage, c.left);
        for (const Step& s : c.steps) run(c.stage, s);
        EXPECT_EQ(storedLeft(c.stage), c.leftAfter);
    }
}

}  // namespace
}  // namespace ozu::test::fight_attempts
