// The peak arena model against the development server: after each answer the model holds what the
// store holds, each refusal comes at its exact boundary with the store left as it was, and the
// fights of a challenge replay to the outcome the server answered.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/arena/models/peak_arena.h"
#include "app/core/event_names.h"
#include "app/model/dev_player_fixture.h"
#include "app/net/succeeded.h"
#include "lib/battle/entity/replay_runner.h"
#include "lib/battle/tables/battle_tables.h"

namespace ozu::test {
namespace {

// The lowest level that opens the arena: the first test is refused at 54 and let in at 55.
constexpr long long OPENING_LEVEL = 55;
// Seconds a fought challenge makes the player wait; the fight test steps the clock to 299 and then
// 300.
constexpr long long COOL_DOWN = 300;

// The helpers work on two sides that do not follow each other by themselves. stored and edit go
// straight to the server's database, while peak() reads the client's model, which learns of an
// edit only through load(). A test that edits and then looks at the model has to call load() in
// between.
class PeakAgainstServerTest : public DevPlayerTest {
protected:
    void SetUp() override {
        DevPlayerTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the player is touched.
        if (HasFatalFailure()) return;
        setAmount("lev", OPENING_LEVEL);
    }
    PeakArena& peak() { return *client->models->load<PeakArena>(ModelType::PEAK_ARENA); }
    long long me() { return self->playerID.value_or(0); }

    // Settles first, so that a request still under way is finished before the row is read. Without
    // a row the result is a JSON null, which callers catch with is_object.
    nlohmann::json stored(long long player) {
        settle();
        auto st = host.server().store().prepare("SELECT record FROM peak_players WHERE player_id = ?");
        st.bind(1, player);
        return st.step() ? nlohmann::json::parse(st.text(0)) : nullptr;
    }
    // Lays the given fields over the stored record and writes the whole record back, so keys not
    // named keep their values. A field holding an array or object is replaced, not merged.
    void edit(const nlohmann::json& fields) {
        nlohmann::json record = stored(me());
        ASSERT_TRUE(record.is_object());
        for (auto it = fields.begin(); it != fields.end(); ++it) record[it.key()] = it.value();
        auto st = host.server().store().prepare("UPDATE peak_players SET record = ? WHERE player_id = ?");
        st.bind(1, record.dump()).bind(2, me());
        st.run();
    }
    // A model request; its answer, or null when the callback never came.
    nlohmann::json viaModel(const std::function<void(LoadCallback)>& request) {
        std::optional<nlohmann::json> out;
        // The callback writes to a local by reference, so settle has to run before this function
        // returns.
        request([&](error, const nlohmann::json& a) { out = a; });
        settle();
        return out.value_or(nullptr);
    }
    // Refreshes both halves of the client: the arena through its model, then the player info,
    // because expectModelEqualsStore also compares self->crystal with the store.
    void load() {
        const nlohmann::json answer = viaModel([&](LoadCallback cb) { peak().loadPeakArena(cb); });
        ASSERT_TRUE(succeeded(error::OK, answer)) << answer.dump();
        send(mid::LOAD_PLAYER_INFO, nlohmann::json::object());
    }
    // Joins heroes into the form a team has in a request. The arguments are positions in the
    // player's hero list, not ids: ids({0, 2}) gives the id of the first hero, a bar, and the id
    // of the third.
    std::string ids(std::initializer_list<std::size_t> slots) {
        std::string text;
        for (std::size_t k : slots) text += (text.empty() ? "" : "|") + std::to_string(heroId(k));
        return text;
    }
    long long heroId(std::size_t k) { return (*self->getHeros())[k]->getHeroID(); }
    long long crystals() { return storedAmount("crystal"); }

    // Compares the model with the stored record field by field. It holds only when the model has
    // been brought up to date since the last change to the store, by load() or by an answer that
    // carries the changed fields.
    void expectModelEqualsStore() {
        const nlohmann::json kept = stored(me());
        ASSERT_TRUE(kept.is_object());
        const long long now = host.clock().now();
        EXPECT_EQ(peak().point, kept["score"].get<long long>());
        EXPECT_EQ(peak().leftTimes, kept["challenge_times"].get<long long>());
        EXPECT_EQ(peak().buyTimes, kept["buy_times"].get<long long>());
        // The store keeps the moment the cool-down ends, the model the seconds left. With
        // cool_until at now + 100 the model must say 100; an end already past gives 0, not a
        // negative number.
        EXPECT_EQ(peak().coolTime, std::max(0LL, kept["cool_until"].get<long long>() - now));
        EXPECT_EQ(peak().hourlyCoin, kept["hourly_coin"].get<long long>());
        EXPECT_EQ(peak().dailyFirstWin, kept["daily_first_win"] == 1);
        EXPECT_EQ(peak().firstWinAwarded, kept["first_win_awarded"] == 1);
        for (int n = 1; n <= PeakArena::TEAM_COUNT; ++n) {
            // Starts as an empty array rather than a default JSON value, which would be null and
            // differ from the store's [] for a team without heroes. Arrays compare in order, so
            // the slots are checked as well as the heroes.
            nlohmann::json team = nlohmann::json::array();
            for (const HeroPtr& hero : peak().getTeam(n)) team.push_back(hero->getHeroID());
            EXPECT_EQ(team, kept["team" + std::to_string(n)]) << n;
        }
        // Fatal, because the loop below indexes the model's list by the store's length. The store
        // keeps bare player ids, the model a whole entry for each opponent.
        ASSERT_EQ(peak().getMatches().size(), kept["matches"].size());
        for (std::size_t k = 0; k < kept["matches"].size(); ++k)
            EXPECT_EQ(peak().getMatches()[k]["player_id"], kept["matches"][k]);
        EXPECT_EQ(self->crystal, crystals());
    }
};

TEST_F(PeakAgainstServerTest, TheArenaOpensAtItsLevelAndTheFirstLoadDealsTheTeamsAndThreeOpponents) {
    // SetUp has already raised the player to 55, so the level is lowered for the refusal and put
    // back before the load.
    setAmount("lev", OPENING_LEVEL - 1);
    expectRefused(mid::LOAD_PEAK_ARENA, nlohmann::json::object(), 20028);
    setAmount("lev", OPENING_LEVEL);
    load();
    expectModelEqualsStore();
    EXPECT_EQ(peak().point, 1000);
    EXPECT_EQ(peak().leftTimes, 5);
    // The exact rank depends on who else is in the arena, so only its lower bound is fixed.
    EXPECT_GE(peak().getMyRank(), 1);
    // The five heroes dealt over the three teams.
    EXPECT_EQ(peak().getTeam(1).size() + peak().getTeam(2).size() + peak().getTeam(3).size(), 5u);
    ASSERT_EQ(peak().getMatches().size(), 3u);
    for (const auto& enemy : peak().getMatches()) {
        EXPECT_FALSE(enemy.value("player_name", "").empty());
        for (const char* team : {"team1", "team2", "team3"}) EXPECT_FALSE(enemy[team].empty()) << team;
    }
}

TEST_F(PeakAgainstServerTest, ADefenceTakesOnlyTheirOwnHeroesOneToFiveATeamEachInOneTeam) {
    load();
    ClientServices other(host.url());
    // The second login makes sure that a hero exists which belongs to somebody else; the query
    // below takes the first one it finds.
    ASSERT_TRUE(other.login("second_hand").is_object());
    auto theirs = host.server().store().prepare("SELECT partner_id FROM heroes WHERE player_id <> ? LIMIT 1");
    theirs.bind(1, me());
    ASSERT_TRUE(theirs.step());
    const std::string stranger = std::to_string(theirs.integer(0));
    const std::string all = ids({0, 1, 2, 3, 4});
    // The first row also contains another player's hero and uses hero 0 twice, yet expects 20002,
    // so a badly formed line-up is refused as such before ownership counts. The 30010 row is well
    // formed apart from the foreign hero, which leaves ownership as the only reason.
    struct Case {
        const char* what;
        std::string team1, team2, team3;
        long long code;
    } cases[] = {
        {"a sixth hero", all + "|" + stranger, ids({0}), ids({1}), 20002},
        {"a hero in two teams", ids({0, 1}), ids({1, 2}), ids({3}), 20002},
        {"a hero twice in one team", ids({0, 0}), ids({2}), ids({3}), 20002},
        {"another's hero", ids({0}) + "|" + stranger, ids({2}), ids({3}), 30010},
        {"an empty team", ids({0, 1}), "", ids({3}), 20002},
        {"no id", ids({0}) + "|x", ids({2}), ids({3}), 20002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(mid::PEAK_CHANGE_TEAMS, {{"team1", c.team1}, {"team2", c.team2}, {"team3", c.team3}},
                      c.code);
    }
    // Five, one and none left over: five heroes in the first team is the most a team takes.
    PeakArena::Teams teams{{{(*self->getHeros())[0], (*self->getHeros())[1], (*self->getHeros())[2]},
                            {(*self->getHeros())[3]},
                            {(*self->getHeros())[4]}}};
    // Two wins in four defences make 50 %. The load has to follow, or the model would show no
    // percentage for the save to wipe out.
    edit({{"team1_total_defence", 4}, {"team1_defence_win_times", 2}});
    load();
    EXPECT_EQ(peak().getTeams().second[0], 50);
    std::optional<error> saved;
    peak().refreshDefenseTeam(teams, [&](error e) { saved = e; });
    settle();
    // The optional is empty until the callback runs, so this fails on a callback that never came
    // as well as on an error.
    ASSERT_EQ(saved, error::OK);
    EXPECT_EQ(peak().getTeams().second, (PeakArena::Percents{0, 0, 0})) << "a changed defence starts over";
    expectModelEqualsStore();
    // The counters must be zero in the store too, otherwise the next load would bring the old
    // percentage back.
    EXPECT_EQ(stored(me())["team1_total_defence"], 0);
    // The same heroes in the same slots keep the percentages; two of them trading slots do not.
    struct Save {
        const char* what;
        PeakArena::Teams teams;
        long long kept;
    } saves[] = {{"unchanged", teams, 50},
                 {"two slots traded", {{{teams[0][1], teams[0][0], teams[0][2]}, teams[1], teams[2]}}, 0}};
    // The order of the rows matters. The store already holds these teams from the save above, so
    // the first row really is unchanged; run after the traded one, it would count as a change and
    // give 0.
    for (const Save& s : saves) {
        SCOPED_TRACE(s.what);
        // Sets the counters again in each round, so that both rows start from 50 % whatever the
        // save before did to them.
        edit({{"team1_total_defence", 4}, {"team1_defence_win_times", 2}});
        load();
        ASSERT_EQ(peak().getTeams().second[0], 50);
        // Clears the last round's OK, which would otherwise pass for an answer to this save.
        saved.reset();
        peak().refreshDefenseTeam(s.teams, [&](error e) { saved = e; });
        settle();
        ASSERT_EQ(saved, error::OK);
        EXPECT_EQ(peak().getTeams().second[0], s.kept);
        expectModelEqualsStore();
    }
    EXPECT_EQ(send(mid::PEAK_CHANGE_TEAMS, {{"team1", all}, {"team2", ids({0})}, {"team3", ids({1})}})
                  .value("error_code", 0),
              20002)
        << "the full team's heroes stand in the other two";
}

TEST_F(PeakAgainstServerTest, PurchasesNeedVipThreeAndTheirPriceAndTheResetItsCrystals) {
    load();
    const long long price = static_cast<long long>(
        host.server().tables().table("refresh_cost").number(1, "buy_top_cost").value());
    // Pins the table's price, since the amounts below are built on it: 49 crystals must be refused
    // and 50 must be enough.
    ASSERT_EQ(price, 50);
    edit({{"challenge_times", 0}});
    struct Case {
        const char* what;
        long long vip, crystal, code;
    } refusals[] = {
        {"VIP 2", 2, 5000, 20028},
        {"a crystal short", 3, price - 1, 20014},
    };
    // Each row breaks one condition and meets the other: VIP 2 has crystals to spare, and VIP 3 is
    // a single crystal short. The code therefore tells which check refused.
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.what);
        setAmount("vip", c.vip);
        setAmount("crystal", c.crystal);
        expectRefused(mid::BUY_PEAK_TIMES, nlohmann::json::object(), c.code);
    }
    setAmount("vip", 3);
    setAmount("crystal", price);
    load();
    EXPECT_EQ(peak().leftTimes, 0);
    EXPECT_TRUE(succeeded(error::OK, viaModel([&](LoadCallback cb) { peak().buyChallengeTimes(cb); })));
    EXPECT_EQ(peak().leftTimes, 5);
    EXPECT_EQ(peak().buyTimes, 0) << "the count comes with the next load";
    EXPECT_EQ(crystals(), 0);
    // The purchase updated leftTimes in the model but not buyTimes, so the model and the store
    // agree again only after this load.
    load();
    EXPECT_EQ(peak().buyTimes, 1);
    expectModelEqualsStore();
    // VIP 3 buys one a day.
    edit({{"challenge_times", 0}});
    // With plenty of crystals and no challenges left, the day's purchase limit is the only thing
    // that can refuse.
    setAmount("crystal", 5000);
    expectRefused(mid::BUY_PEAK_TIMES, nlohmann::json::object(), 31004);

    // The reset: the misc price, only while a cool-down runs.
    edit({{"challenge_times", 2}, {"cool_until", 0}});
    // The 5000 crystals are still there, so this refusal comes from the missing cool-down and not
    // from the price.
    expectRefused(mid::RESET_PEAK_TIME, nlohmann::json::object(), 20002);
    edit({{"cool_until", host.clock().now() + 100}});
    // One short of the price while the cool-down runs, so the price alone decides.
    setAmount("crystal", 49);
    expectRefused(mid::RESET_PEAK_TIME, nlohmann::json::object(), 20014);
    setAmount("crystal", 50);
    load();
    EXPECT_EQ(peak().coolTime, 100);
    EXPECT_TRUE(peak().coolTimerRunning());
    EXPECT_TRUE(succeeded(error::OK, viaModel([&](LoadCallback cb) { peak().resetCoolTime(cb); })));
    EXPECT_EQ(peak().coolTime, 0);
    EXPECT_FALSE(peak().coolTimerRunning());
    // Fetches the player's crystals after the reset was paid for, as the comparison that follows
    // includes them.
    send(mid::LOAD_PLAYER_INFO, nlohmann::json::object());
    expectModelEqualsStore();
}

TEST_F(PeakAgainstServerTest, AChallengeWaitsOutTheCoolDownToTheSecondAndNeedsOneLeft) {
    load();
    const long long now = host.clock().now();
    // The end lies one second ahead: refused at cool_until - 1, and accepted once the clock stands
    // exactly on cool_until.
    edit({{"cool_until", now + 1}});
    expectRefused(mid::PEAK_PRE_FIGHT, nlohmann::json::object(), 30021);
    host.clock().advance(1);
    EXPECT_FALSE(send(mid::PEAK_PRE_FIGHT, nlohmann::json::object()).contains("error_code"));
    // The cool-down is over by now, which leaves the empty count as the only cause of the refusal.
    edit({{"challenge_times", 0}});
    expectRefused(mid::PEAK_PRE_FIGHT, nlohmann::json::object(), 20029);
}

TEST_F(PeakAgainstServerTest, AChallengeFightsTeamByTeamMovesThePointsAndKeepsTheFightWithItsReports) {
    load();
    const nlohmann::json enemy = peak().getMatches()[0];
    const nlohmann::json teams = {{"team1", ids({0, 1})}, {"team2", ids({2, 3})}, {"team3", ids({4})}};
    // An opponent not on offer, and the player itself, are refused as changed.
    for (long long id : {me(), enemy["player_id"].get<long long>() + 100000}) {
        nlohmann::json asked = teams;
        asked["enemy_id"] = id;
        expectRefused(mid::PEAK_START_FIGHT, asked, 30003);
    }
    nlohmann::json asked = teams;
    asked["enemy_id"] = enemy["player_id"];
    // Sent directly and not through the model, so the model knows nothing of the fight until
    // top_info is handed to it below.
    const nlohmann::json answer = send(mid::PEAK_START_FIGHT, asked);
    ASSERT_FALSE(answer.contains("error_code")) << answer.dump();
    const nlohmann::json& reports = answer["reports"];
    // The challenge ends as soon as one side has two wins, so there are two battles, or three
    // after one win each.
    ASSERT_GE(reports.size(), 2u);
    ASSERT_LE(reports.size(), 3u);

    // Team selection hands the top_info to the model.
    Event taken(event::LOAD_PEAK_ARENA, answer["top_info"]);
    peak().onLoadPeakArena_(taken);
    expectModelEqualsStore();
    EXPECT_EQ(peak().leftTimes, 4);
    EXPECT_EQ(peak().coolTime, COOL_DOWN);
    // The player had no win today before this challenge, so the flag must follow its outcome. The
    // points are checked only for having moved, because a loss changes them too.
    EXPECT_EQ(peak().dailyFirstWin, answer["is_win"] == 1);
    EXPECT_NE(peak().point, 1000) << "the points moved";

    // Each battle replays headless to the outcome answered: two wins or two losses decide it.
    const battle::tables_ptr tables =
        battle::load_battle_tables(std::filesystem::path(OZU_SOURCE_DIR) / "src/data/tables");
    int wins = 0, losses = 0;
    for (const auto& report : reports) {
        const nlohmann::json replayed =
            nlohmann::json::parse(battle::replay_report(tables, report.get<std::string>(), "peak"));
        // A battle counts as won when at least one pawn of team type 1 is still alive at the end
        // of the replay.
        bool attackerStands = false;
        for (const auto& pawn : replayed["pawns"])
            if (pawn.value("team_type", 0) == 1 && pawn.value("alive", false)) attackerStands = true;
        (attackerStands ? wins : losses) += 1;
    }
    EXPECT_EQ(answer["is_win"] == 1, wins == 2) << wins << " won, " << losses << " lost";
    // Exactly two: 2-0 and 2-1 pass, 1-1 would be undecided, and 3-0 would mean a battle fought
    // after the decision.
    EXPECT_EQ(std::max(wins, losses), 2);

    // The record and its reports, read back through the model.
    const nlohmann::json records = viaModel([&](LoadCallback cb) { peak().getPeakRecords(cb); });
    ASSERT_FALSE(peak().getRecords().empty()) << records.dump();
    // Searches for the latest time instead of relying on the order in which the records arrive.
    nlohmann::json newest = peak().getRecords()[0];
    for (const auto& r : peak().getRecords())
        if (r.value("time", 0LL) > newest.value("time", 0LL)) newest = r;
    EXPECT_EQ(newest["win"], answer["is_win"]);
    EXPECT_EQ(newest["is_attack"], 1);
    // The answer itself is dropped, since the check is on what the model keeps from it.
    viaModel([&](LoadCallback cb) { peak().getPeakReports({{"report_key", newest["report_key"]}}, cb); });
    EXPECT_EQ(peak().getReports(), reports);

    // The next one is a second early until the cool-down ends.
    host.clock().advance(COOL_DOWN - 1);
    expectRefused(mid::PEAK_PRE_FIGHT, nlohmann::json::object(), 30021);
    host.clock().advance(1);
    EXPECT_FALSE(send(mid::PEAK_PRE_FIGHT, nlohmann::json::object()).contains("error_code"));
}

TEST_F(PeakAgainstServerTest, TheBoxOpensOnceAfterAWinAndTheHourlyCoinsFollowThePoints) {
    load();
    expectRefused(mid::GET_DAILY_AWARD, nlohmann::json::object(), 20032);
    // Sets the flag by hand, so the test does not depend on winning a fight.
    edit({{"daily_first_win", 1}});
    const long long crystal = crystals();
    const nlohmann::json award = send(mid::GET_DAILY_AWARD, nlohmann::json::object());
    ASSERT_FALSE(award.contains("error_code")) << award.dump();
    EXPECT_FALSE(award["awards"].empty());
    // The awards need not include crystals, so the balance may stay the same but must not fall.
    EXPECT_GE(crystals(), crystal);
    load();
    EXPECT_TRUE(peak().firstWinAwarded);
    expectRefused(mid::GET_DAILY_AWARD, nlohmann::json::object(), 20031);

    // Nothing earned yet; then two full hours at 1500 points pay 6 each.
    expectRefused(mid::GET_HOURLY_COIN, nlohmann::json::object(), 20032);
    // Coins are counted from coin_time, so it is set to the present to make the hours below exact.
    // The extra 59 seconds earn nothing: 2 full hours at 6 make 12.
    edit({{"score", 1500}, {"coin_time", host.clock().now()}});
    host.clock().advance(2 * 3600 + 59);
    load();
    EXPECT_EQ(peak().hourlyCoin, 12);
    const long long coins = storedAmount("top_coin");
    const nlohmann::json got = send(mid::GET_HOURLY_COIN, nlohmann::json::object());
    EXPECT_EQ(got.value("reward_top_coin", 0), 12);
    // The default of -1 keeps a missing field from passing for an emptied purse.
    EXPECT_EQ(got.value("hourly_coin", -1), 0);
    EXPECT_EQ(storedAmount("top_coin"), coins + 12);
    expectRefused(mid::GET_HOURLY_COIN, nlohmann::json::object(), 20032);
}

TEST_F(PeakAgainstServerTest, TheCrossRegionMessagesAreRefusedAsEveryUnhandledOne) {
    for (int asked : {mid::GET_REARENA_INFO, mid::REGION_CASUAL_GET_INFO, mid::PLAYOFFS_GET_PLAYOFF_INFO})
        EXPECT_EQ(send(asked, nlohmann::json::object()).value("error_code", 0), 35200) << asked;
}

}  // namespace
}  // namespace ozu::test
