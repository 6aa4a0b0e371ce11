// The arena model against the development server: after each answer the model holds what the
// store holds, and each refusal comes at its exact boundary with the store left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/arena/models/arena.h"
#include "app/helpers/player_functions.h"
#include "app/model/dev_player_fixture.h"
#include "app/net/succeeded.h"

namespace ozu::test {
namespace {

// Drives the arena of a logged-in client against a development server whose store the tests read
// and write directly. A test first bends the stored record or the ladder, then loads so that the
// model catches up, then acts and compares answer, model and store. A store edit is invisible to
// the model until load() runs, and the player's crystals are brought over by a separate
// LOAD_PLAYER_INFO. Requests go either through the model's own calls, which hide a refusal's code,
// or raw through send(), which shows it. COOLDOWN is in seconds, the unit of the server clock.
constexpr long long COOLDOWN = 600;

class ArenaAgainstServerTest : public DevPlayerTest {
protected:
    Arena& arena() { return *client->models->load<Arena>(ModelType::ARENA); }
    long long me() { return self->playerID.value_or(0); }

    // The store's arena record of a player, and its place on the ladder.
    nlohmann::json stored(long long player) {
        auto st = host.server().store().prepare("SELECT record FROM arena_players WHERE player_id = ?");
        st.bind(1, player);
        // A player without a record gives a null JSON, so a caller that needs the fields checks
        // is_object() first.
        return st.step() ? nlohmann::json::parse(st.text(0)) : nullptr;
    }
    long long rankOf(long long player) {
        auto st = host.server().store().prepare("SELECT rank FROM arena_ranks WHERE player_id = ?");
        st.bind(1, player);
        // 0 means the player has no place on the ladder; places start at 1.
        return st.step() ? st.integer(0) : 0;
    }
    long long holderOf(long long rank) {
        auto st = host.server().store().prepare("SELECT player_id FROM arena_ranks WHERE rank = ?");
        st.bind(1, rank);
        return st.step() ? st.integer(0) : 0;
    }
    // Replaces the whole record. settle() comes first so that a request still under way cannot
    // write its own version over this one afterwards.
    void keep(long long player, const nlohmann::json& record) {
        settle();
        auto st = host.server().store().prepare("UPDATE arena_players SET record = ? WHERE player_id = ?");
        st.bind(1, record.dump()).bind(2, player);
        st.run();
    }
    // Changes one key and writes the rest back as read. The model keeps its old value until the
    // next load().
    void edit(const char* key, nlohmann::json value) {
        nlohmann::json record = stored(me());
        record[key] = std::move(value);
        keep(me(), record);
    }
    // Moves a player to a place, the holder there going to the player's old place.
    void placeAt(long long player, long long rank) {
        settle();
        // Both rows are read before the delete, since afterwards neither the old place nor the
        // displaced holder could be found. The target must be held by someone else: the second
        // insert hands that holder the old place.
        const long long old = rankOf(player), other = holderOf(rank);
        auto& store = host.server().store();
        // Both places are emptied before either is filled, so no place has two holders and no
        // player two places. A player moved from 120 to 4 leaves the former holder of 4 at 120.
        auto drop = store.prepare("DELETE FROM arena_ranks WHERE rank IN (?, ?)");
        drop.bind(1, old).bind(2, rank);
        drop.run();
        auto put = store.prepare("INSERT INTO arena_ranks(region, rank, player_id) VALUES(1, ?, ?)");
        put.bind(1, rank).bind(2, player);
        put.run();
        auto back = store.prepare("INSERT INTO arena_ranks(region, rank, player_id) VALUES(1, ?, ?)");
        back.bind(1, old).bind(2, other);
        back.run();
    }
    // Waits for the callback and passes on its error. The optional tells "no answer yet" from an
    // answer, and a timeout comes back as ERROR, so a caller's check against OK fails too.
    error load() {
        std::optional<error> done;
        arena().loadArenaInfo([&](error e, const nlohmann::json&) { done = e; });
        EXPECT_TRUE(client->pumpUntil([&] { return done.has_value(); }));
        return done.value_or(error::ERROR);
    }
    void expectModelEqualsStore() {
        const nlohmann::json kept = stored(me());
        // A fatal check leaves this helper but not the test that called it; it keeps the field
        // reads below from running on null.
        ASSERT_TRUE(kept.is_object());
        EXPECT_EQ(arena().rank, rankOf(me()));
        EXPECT_EQ(arena().bestRank, kept["best_rank"].get<long long>());
        EXPECT_EQ(arena().leftTime, kept["left_times"].get<long long>());
        EXPECT_EQ(arena().buyNum, kept["buy_num"].get<long long>());
        EXPECT_EQ(arena().lastBattleTime, kept["last_battle_time"].get<long long>());
        EXPECT_EQ(arena().winTime, kept["win_times"].get<long long>());
        EXPECT_EQ(nlohmann::json(arena().getDefense()), kept["defence_formation"]);
        // This compares the client's own crystal count, so a test that changed crystals in the
        // store sends LOAD_PLAYER_INFO before coming here.
        EXPECT_EQ(self->crystal, dev::DevPlayer::load(host.server().store(), me())->get("crystal"));
    }
    // A request through the model's own call; its answer.
    nlohmann::json viaModel(const std::function<void(LoadCallback)>& request) {
        // Stays empty when the model does not run the callback, which is how a refusal shows: the
        // caller then gets null.
        std::optional<nlohmann::json> out;
        request([&](error, const nlohmann::json& a) { out = a; });
        // The callback writes to a local of this method, so the request has to be finished before
        // the return.
        settle();
        return out.value_or(nullptr);
    }
    // Joins the ids of the first n heroes with bars, so ids 7 and 9 give "7|9". The player must
    // own at least n heroes, as the list is indexed unchecked.
    std::string team(std::size_t n) {
        std::string text;
        for (std::size_t k = 0; k < n; ++k)
            text += (k ? "|" : "") + std::to_string((*self->getHeros())[k]->getHeroID());
        return text;
    }
    // Goes past the model, so the answer of a refused fight is visible with its error code.
    nlohmann::json fight(long long enemy, const std::string& formation) {
        return send(mid::ARENA_FIGHT, {{"campaign_type", 4}, {"formation", formation}, {"enemy_id", enemy}});
    }
    // Reads the store and not the client's copy, so it is right straight after a fight or
    // purchase.
    long long crystals() { return dev::DevPlayer::load(host.server().store(), me())->get("crystal"); }
};

TEST_F(ArenaAgainstServerTest, TheLoginFillsTheModelAndTheVeteranStandsAmongTheRobots) {
    // The start-up block came with the login answer: no load was asked for.
    EXPECT_EQ(host.server().received(mid::LOAD_ARENA), 0);
    // The neighbours checked below are rank - 1 and rank + 1, so the veteran must not stand first.
    EXPECT_GT(arena().rank, 1);
    expectModelEqualsStore();
    EXPECT_EQ(arena().oldBestRank, arena().bestRank);
    // Robots hold the places around it: robot numbers of the region.
    for (long long place : {arena().rank - 1, arena().rank + 1}) {
        EXPECT_GT(holderOf(place), 0);
        EXPECT_TRUE(checkPlayerIsRobot(holderOf(place))) << place;
    }
    EXPECT_FALSE(checkPlayerIsRobot(me()));

    // A new account comes in last, and its first load lists three better places.
    ClientServices other(host.url());
    const long long newcomer = other.login("newcomer").value("player_id", 0LL);
    ASSERT_GT(newcomer, 0);
    // Asked after the login, so the largest rank already includes the newcomer, who must hold
    // exactly that place.
    auto last = host.server().store().prepare("SELECT MAX(rank) FROM arena_ranks");
    ASSERT_TRUE(last.step());
    EXPECT_EQ(rankOf(newcomer), last.integer(0));
    // Below the arena's level it is refused.
    std::optional<nlohmann::json> refused;
    // Sent through the second client's own backend, because send() speaks for the veteran.
    other.backend->request(mid::LOAD_ARENA, nlohmann::json::object(),
                           [&](error, const nlohmann::json& a, const nlohmann::json&) { refused = a; });
    ASSERT_TRUE(other.pumpUntil([&] { return refused.has_value(); }));
    EXPECT_EQ(refused->value("error_code", 0), 20028);

    ASSERT_EQ(load(), error::OK);
    // The model is loaded above; this second, raw request is there to read the offered list
    // straight from the answer.
    const nlohmann::json enemies = send(mid::LOAD_ARENA, nlohmann::json::object())["enemies"];
    ASSERT_EQ(enemies.size(), 3u);
    for (const auto& e : enemies) {
        // A smaller number is a better place, so each opponent offered stands above the veteran.
        EXPECT_LT(e["rank"].get<long long>(), arena().rank);
        EXPECT_FALSE(e["player_name"].get<std::string>().empty());
        EXPECT_FALSE(e["defence_info"].empty());
        EXPECT_GT(e["total_force"].get<long long>(), 0);
    }
}

TEST_F(ArenaAgainstServerTest, PurchasesStopAtTheVipLimitAndTheirPrice) {
    // VIP 3 buys one a day; the first costs the refresh table's first arena price.
    const long long price = static_cast<long long>(
        host.server().tables().table("refresh_cost").number(1, "buy_arena_cost").value());
    // Each refusal breaks one condition alone: at the limit the crystals suffice, and a crystal
    // short nothing has been bought yet. The code therefore names the condition that was tested.
    struct Case {
        const char* what;
        long long bought;
        long long crystal;
        bool taken;
        long long code;
    } cases[] = {
        {"one short of the limit", 0, price, true, 0},
        {"at the limit", 1, price, false, 31004},
        {"a crystal short", 0, price - 1, false, 20014},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A purchase needs the challenges used up; with some left it would be refused with 20002
        // before limit or price could show.
        edit("left_times", 0);
        edit("buy_num", c.bought);
        setAmount("crystal", c.crystal);
        ASSERT_EQ(load(), error::OK);
        send(mid::LOAD_PLAYER_INFO, nlohmann::json::object());
        // Taken after both loads, so a difference found later can come from the purchase alone.
        const nlohmann::json before = stored(me());
        const nlohmann::json answer = viaModel([&](LoadCallback cb) { arena().buyTicket(cb); });
        if (c.taken) {
            EXPECT_TRUE(succeeded(error::OK, answer)) << answer.dump();
            // The purchase fills the challenges from 0 back to 5, whatever the number bought
            // before.
            EXPECT_EQ(arena().leftTime, 5);
            EXPECT_EQ(arena().buyNum, c.bought + 1);
            EXPECT_EQ(crystals(), c.crystal - price);
        } else {
            EXPECT_TRUE(answer.is_null()) << "the callback runs on success only";
            EXPECT_EQ(host.server().received(mid::ARENA_BUY_TICKET) > 0, true);
            EXPECT_EQ(stored(me()), before);
            EXPECT_EQ(crystals(), c.crystal);
            // The model swallowed the refusal's code, so the same request is sent again raw. The
            // first refusal changed nothing, so the second meets the same state.
            EXPECT_EQ(send(mid::ARENA_BUY_TICKET, nlohmann::json::object()).value("error_code", 0), c.code);
        }
        expectModelEqualsStore();
    }
    // With challenges left there is nothing to buy back.
    edit("left_times", 2);
    edit("buy_num", 0);
    EXPECT_EQ(send(mid::ARENA_BUY_TICKET, nlohmann::json::object()).value("error_code", 0), 20002);
}

TEST_F(ArenaAgainstServerTest, TheCoolDownHoldsTheStartToItsLastSecondAndTheResetEndsIt) {
    // Every battle time below is counted back from this one reading.
    const long long now = host.clock().now();
    // A battle 599 seconds ago still has one second to run and is refused with 30021; at 600 the
    // start is allowed.
    for (long long ago : {COOLDOWN - 1, COOLDOWN}) {
        edit("last_battle_time", now - ago);
        const nlohmann::json answer = send(mid::ARENA_START_FIGHT, nlohmann::json::object());
        EXPECT_EQ(answer.value("error_code", 0), ago < COOLDOWN ? 30021 : 0) << ago;
    }
    // The loop ended with the cool-down run out, so the refusal here comes from the missing
    // challenges.
    edit("left_times", 0);
    EXPECT_EQ(send(mid::ARENA_START_FIGHT, nlohmann::json::object()).value("error_code", 0), 20029);

    // The reset: 50 crystals, only while the cool-down runs.
    edit("left_times", 3);
    edit("last_battle_time", now - 10);
    // The battle time is set once, before the loop: the refused turn at 49 crystals must leave it
    // in place for the turn at 50.
    for (long long crystal : {49LL, 50LL}) {
        setAmount("crystal", crystal);
        ASSERT_EQ(load(), error::OK);
        send(mid::LOAD_PLAYER_INFO, nlohmann::json::object());
        const nlohmann::json answer = viaModel([&](LoadCallback cb) { arena().resetTimer(cb); });
        EXPECT_EQ(answer.is_null(), crystal < 50) << crystal;
        // Ten seconds have passed, so a refused reset still shows 600 - 10 = 590 and a paid one
        // shows 0.
        EXPECT_EQ(arena().getLeftTime(), crystal < 50 ? COOLDOWN - 10 : 0) << crystal;
        expectModelEqualsStore();
    }
    // The paid reset has ended the cool-down, so there is nothing left to reset.
    EXPECT_EQ(send(mid::ARENA_RESET_TIMER, nlohmann::json::object()).value("error_code", 0), 20002);
}

TEST_F(ArenaAgainstServerTest, ALossKeepsTheRanksAndAWinOverABetterRankSwapsThem) {
    // Near the top the robots are far stronger than the veteran's team.
    placeAt(me(), 4);
    edit("best_rank", 4);
    // The offered opponents are kept in the record; emptying them makes the next load choose for
    // the new place.
    edit("enemies", nlohmann::json::array());
    ASSERT_EQ(load(), error::OK);
    const nlohmann::json offered = send(mid::LOAD_ARENA, nlohmann::json::object())["enemies"];
    ASSERT_FALSE(offered.empty());
    const long long top = offered[0]["player_id"].get<long long>();
    const nlohmann::json lost = fight(top, team(5));
    // A lost battle is still a successful answer. The loss shows in the unchanged rank and the
    // zero rank_diff and award.
    ASSERT_TRUE(succeeded(error::OK, lost)) << lost.dump();
    EXPECT_FALSE(lost["battle_report"].get<std::string>().empty());
    EXPECT_EQ(lost["rank"], 4);
    EXPECT_EQ(lost["rank_diff"], 0);
    EXPECT_EQ(lost["award_crystal"], 0);
    EXPECT_EQ(rankOf(me()), 4);
    EXPECT_EQ(rankOf(top), offered[0]["rank"].get<long long>());
    ASSERT_EQ(load(), error::OK);
    // The loss costs a challenge and starts the full cool-down all the same.
    EXPECT_EQ(arena().leftTime, 4);
    EXPECT_EQ(arena().getLeftTime(), COOLDOWN);
    expectModelEqualsStore();
    // The cool-down holds the next fight back.
    EXPECT_EQ(fight(top, team(5)).value("error_code", 0), 30021);

    // Back among its own kind, the veteran wins and takes the better place.
    placeAt(me(), 150);
    // The award pays for climbing past the best rank. Left at 4 from above, it would make a win
    // from 150 no improvement.
    edit("best_rank", 150);
    // Ends the cool-down that the lost fight started; otherwise this fight would be refused with
    // 30021.
    edit("last_battle_time", 0);
    edit("enemies", nlohmann::json::array());
    const nlohmann::json near = send(mid::LOAD_ARENA, nlohmann::json::object())["enemies"];
    ASSERT_EQ(near.size(), 3u);
    const long long rival = near[0]["player_id"].get<long long>();
    const long long theirs = near[0]["rank"].get<long long>();
    const long long crystalsBefore = crystals();
    const nlohmann::json won = fight(rival, team(5));
    ASSERT_TRUE(succeeded(error::OK, won)) << won.dump();
    EXPECT_EQ(won["rank"], theirs);
    // The difference is new place minus old, so a climb is negative: from 150 to 140 gives -10.
    EXPECT_EQ(won["rank_diff"], theirs - 150);
    EXPECT_EQ(rankOf(rival), 150);
    // The server's award is held against the model's own reckoning for the same climb, so the two
    // must use the same bands.
    EXPECT_EQ(won["award_crystal"], arena().getRankReward(150, theirs));
    EXPECT_GT(won["award_crystal"].get<long long>(), 0);
    EXPECT_EQ(crystals(), crystalsBefore + won["award_crystal"].get<long long>());
    ASSERT_EQ(load(), error::OK);
    send(mid::LOAD_PLAYER_INFO, nlohmann::json::object());
    EXPECT_EQ(arena().getBestRank(), theirs);
    // Loads since the login brought best ranks of 4 and then the rival's place, and this field
    // followed neither.
    EXPECT_EQ(arena().oldBestRank, 150) << "kept from the first load";
    expectModelEqualsStore();
    // Both fights are on the record, newest first, each with its report.
    const nlohmann::json records = send(mid::LOAD_ARENA_FIGHT_RECORDS, nlohmann::json::object())["records"];
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0]["rank_diff"], theirs - 150);
    EXPECT_EQ(records[0]["win"], 1);
    // The record list gives a report_key, and the report itself is fetched with it; its content
    // must equal what the fight answered.
    const nlohmann::json report =
        send(mid::LOAD_ARENA_FIGHT_REPORT, {{"player_id", me()}, {"report_key", records[0]["report_key"]}});
    ASSERT_EQ(report["report"].size(), 1u);
    EXPECT_EQ(report["report"][0]["content"], won["battle_report"]);
}

TEST_F(ArenaAgainstServerTest, FightsAreRefusedForHeroesNotOwnedAndOpponentsNotOffered) {
    const nlohmann::json offered = send(mid::LOAD_ARENA, nlohmann::json::object())["enemies"];
    ASSERT_FALSE(offered.empty());
    const long long rival = offered[0]["player_id"].get<long long>();
    // Taken after the load above, which may store the offered opponents; from here on no refusal
    // may change the record.
    const nlohmann::json before = stored(me());
    // Six heroes are five plus the first one again, so the list also holds a duplicate. The answer
    // 20002 instead of 30010 shows that the count is judged before the heroes.
    struct Case {
        const char* what;
        long long enemy;
        std::string formation;
        long long code;
    } cases[] = {
        {"a hero of nobody", rival, team(2) + "|999999", 30010},
        {"a hero twice", rival, team(1) + "|" + team(1), 30010},
        {"no hero", rival, "", 20002},
        {"six heroes", rival, team(5) + "|" + team(1), 20002},
        {"an opponent not offered", holderOf(1), team(5), 30003},
        {"oneself", me(), team(5), 30003},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fight(c.enemy, c.formation).value("error_code", 0), c.code) << c.what;
        EXPECT_EQ(stored(me()), before) << c.what;
    }
    // The defence takes one to five own heroes.
    for (const nlohmann::json& formation : {nlohmann::json::array(), nlohmann::json{999999}}) {
        EXPECT_NE(send(mid::SET_DEFENCE_FORMATION, {{"formation", formation}}).value("error_code", 0), 0);
        EXPECT_EQ(stored(me()), before);
    }
    const long long first = (*self->getHeros())[0]->getHeroID();
    std::optional<error> saved;
    arena().refreshDefenseTeam({first}, [&](error e) { saved = e; });
    settle();
    // Comparing the optional itself also fails when the callback did not run.
    ASSERT_EQ(saved, error::OK);
    // Braces around one number build an array of one element, which is the form a formation is
    // kept in.
    EXPECT_EQ(arena().teamsInfo["defence_formation"], nlohmann::json{first});
    EXPECT_EQ(stored(me())["defence_formation"], nlohmann::json{first});
    ASSERT_EQ(load(), error::OK);
    expectModelEqualsStore();
}

TEST_F(ArenaAgainstServerTest, ASecondAccountBeatingTheVeteranRaisesItsRankThroughTheNotice) {
    client->models->loadModel(ModelType::MESSAGE_MANAGER);
    // Both room sockets must be joined before the fight, since the notice reaches the veteran
    // through them.
    ASSERT_TRUE(client->pumpUntil([&] { return host.server().roomSockets(me()) == 2; }));
    settle();
    const long long veteranRank = arena().rank;

    // The challenger: level 10, heroes far above the veteran's, just below it, offered the veteran.
    ClientServices other(host.url());
    const long long challenger = other.login("challenger").value("player_id", 0LL);
    ASSERT_GT(challenger, 0);
    // The login's follow-up requests must be done before the store is edited behind them.
    other.pumpUntil([&] { return other.backend->liveRequests() == 0; });
    {
        auto p = dev::DevPlayer::load(host.server().store(), challenger);
        // A new account is below the arena's level and would be refused with 20028.
        p->set("lev", 10);
        p->save(host.server().store());
        // One statement raises every hero of the challenger. The inner json() makes the skills an
        // array; plain text would be stored as a string.
        auto up = host.server().store().prepare(
            "UPDATE heroes SET record = json_set(record, '$.lev', 80, '$.color', 7, '$.star', 5, "
            "'$.skills', json('[80,80,80,80]')) WHERE player_id = ?");
        up.bind(1, challenger);
        up.run();
    }
    // Directly below the veteran, so the swap costs exactly one place: 150 and 151 would change
    // holders.
    placeAt(challenger, veteranRank + 1);
    nlohmann::json theirs = stored(challenger);
    // A fight against somebody missing from this list is refused with 30003, so the veteran is
    // written in by hand.
    theirs["enemies"] = {me()};
    keep(challenger, theirs);
    auto heroes = host.server().store().prepare("SELECT partner_id FROM heroes WHERE player_id = ?");
    heroes.bind(1, challenger);
    ASSERT_TRUE(heroes.step());
    std::optional<nlohmann::json> won;
    other.backend->request(
        mid::ARENA_FIGHT,
        {{"campaign_type", 4}, {"formation", std::to_string(heroes.integer(0))}, {"enemy_id", me()}},
        [&](error, const nlohmann::json& a, const nlohmann::json&) { won = a; });
    ASSERT_TRUE(other.pumpUntil([&] { return won.has_value(); }));
    ASSERT_TRUE(succeeded(error::OK, *won)) << won->dump();
    ASSERT_EQ((*won)["rank"], veteranRank) << "the challenger's lone hero must win";

    // The veteran hears of it on its room socket and takes the lost places at once.
    ASSERT_TRUE(client->pumpUntil([&] { return arena().rank != veteranRank; }));
    // The rank changes while requests may still be running; the store is compared once they are
    // done.
    settle();
    EXPECT_EQ(arena().rank, veteranRank + 1);
    EXPECT_EQ(arena().rank, rankOf(me()));
    EXPECT_TRUE(self->arenaRedMarkEnable);
    // For the defender a lost place counts as positive, the reverse of the attacker's negative
    // climb.
    EXPECT_EQ(stored(me())["rank_diff"], 1);
}

}  // namespace
}  // namespace ozu::test
