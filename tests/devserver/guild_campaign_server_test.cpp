// The development server's guild campaign: each refusal at its exact boundary with the store
// unchanged, exactly enough taken, the reservation, and what a fight's result keeps.
#include <gtest/gtest.h>

#include "app/net/message_ids.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// A joined member as the tests use it: send() puts the token into each request, the id is compared
// with the copy's holder, and the hero is the whole formation of a fight.
struct Player {
    std::string token;
    long long id = 0;
    long long hero = 0;
};

// Requests go straight into the server through handle(), and the same host's store is read beside
// them, so a test can check what was answered against what was written. SetUp joins both players
// before a test body runs, and gtest builds the fixture anew for each test.
class GuildCampaignServerTest : public testing::Test {
protected:
    void SetUp() override {
        // The job decides who may open a chapter: "kim" with job 1 is let through, while "lee"
        // with job 0 is refused with 34005.
        me = join("kim", 1);
        mate = join("lee", 0);
        auto st = store().prepare("SELECT huoyue FROM guilds WHERE guild_id = ?");
        st.bind(1, guild);
        // points() steps its query without checking for a row, so a guild that is not there has to
        // stop the test here.
        ASSERT_TRUE(st.step());
    }
    dev::DevStore& store() { return host.server().store(); }
    // A player of region 3 at level 45, in the first seeded guild with that job since long before
    // its runs began.
    Player join(const std::string& sid, long long job) {
        // Region 3 has to agree with the region in the guild query below, or the player would join
        // a guild of another region.
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", 3}});
        EXPECT_EQ(r.status, 200) << r.body.dump();
        Player p{r.body.value("token", ""), r.body.value("player_id", 0LL)};
        auto record = dev::DevPlayer::load(store(), p.id);
        record->set("lev", 45);
        // The name is the sid, which is how the records of all servers are later searched for
        // "kim".
        record->set("player_name", sid);
        record->save(store());
        // The lowest id is taken each time, so both joins land in the same guild and the second
        // one sets the fixture's guild to the value it already had.
        auto g = store().prepare("SELECT guild_id FROM guilds WHERE region = 3 ORDER BY guild_id LIMIT 1");
        EXPECT_TRUE(g.step());
        guild = g.integer(0);
        // A zero join_time lies before the start of any run. The last test moves it to the present
        // to get the member refused.
        auto add = store().prepare(
            "INSERT OR REPLACE INTO guild_members(player_id, guild_id, job, join_time, last_time) VALUES(?, "
            "?, ?, 0, 0)");
        add.bind(1, p.id).bind(2, guild).bind(3, job);
        add.run();
        // No order is given because any hero will do, but a new player must own at least one for a
        // formation to exist.
        auto h = store().prepare("SELECT partner_id FROM heroes WHERE player_id = ? LIMIT 1");
        h.bind(1, p.id);
        EXPECT_TRUE(h.step());
        p.hero = h.integer(0);
        return p;
    }
    // The parameters are taken by value, so adding the message id and the token leaves the
    // caller's object alone. They must be a JSON object, as keys are assigned to them.
    DevServer::Reply send(const Player& p, int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        params["token"] = p.token;
        return host.server().handle(params);
    }
    // An answer without an error_code reads as 0, so comparing with 0 is the check for success.
    static long long refusal(const DevServer::Reply& r) { return r.body.value("error_code", 0LL); }
    long long points() {
        auto st = store().prepare("SELECT huoyue FROM guilds WHERE guild_id = ?");
        st.bind(1, guild);
        st.step();
        return st.integer(0);
    }
    // Writes the row directly, past the server. campaignState() includes this number, so a test
    // that changes it between two snapshots must put the old value back before comparing them.
    void setPoints(long long n) {
        auto st = store().prepare("UPDATE guilds SET huoyue = ? WHERE guild_id = ?");
        st.bind(1, n).bind(2, guild);
        st.run();
    }
    // Every table of the guild's campaign as text: what a refusal must leave as it was.
    std::string campaignState() {
        // Rows are read in a fixed order, so two texts differ only when the contents do, not
        // because rows came back in another sequence.
        std::string all;
        for (const char* sql : {"SELECT chapter_id, is_open, start_time, have_win, is_win FROM "
                                "guild_chapters WHERE guild_id = ? ORDER BY 1",
                                "SELECT copy_id, is_open, monsters, holder, stage FROM guild_copies WHERE "
                                "guild_id = ? ORDER BY 1",
                                "SELECT chapter_id, player_id, challenge_times, best_damage FROM "
                                "guild_chapter_fights WHERE guild_id = ? "
                                "ORDER BY 1, 2"}) {
            auto st = store().prepare(sql);
            st.bind(1, guild);
            while (st.step())
                for (int c = 0; c < 5; ++c) all += st.text(c) + ",";
            all += "|";
        }
        // The points go last, so a refusal that charged the guild shows up even when the three
        // tables are unchanged.
        return all + std::to_string(points());
    }
    nlohmann::json detail(long long copy) {
        return send(me, mid::LOAD_GUILD_MAP_DETAIL, {{"copy_id", copy}}).body;
    }
    // The copy's waves as a result reports them, with `hp` for each monster of each wave.
    static nlohmann::json report(const nlohmann::json& waves,
                                 const std::function<long long(int, const nlohmann::json&)>& hp) {
        nlohmann::json list = nlohmann::json::array();
        // Waves are counted from 0 in the array but from 1 in the report and in the number handed
        // to hp: waves[1] is reported with index 2. Monsters are passed by reference to the
        // caller's own elements, which lets a callback recognise one by its address.
        for (std::size_t w = 0; w < waves.size(); ++w)
            for (const auto& m : waves[w])
                list.push_back({{"hero_id", m["table_id"]},
                                {"hp", hp(static_cast<int>(w) + 1, m)},
                                {"is_reborn", 0},
                                {"index", w + 1}});
        return list;
    }
    // Succeeds only for the player who holds the copy, so a GUILD_FIGHT_PREPARE by the same player
    // has to come first; otherwise the answer is 34017.
    DevServer::Reply start(const Player& p, long long copy, long long chapter) {
        return send(p, mid::GUILD_START_FIGHT,
                    {{"copy_id", copy}, {"formation", std::to_string(p.hero)}, {"chapter_id", chapter}});
    }
    // total_damage is sent as 0 throughout, yet tests expect a positive damage in the answer, so
    // that figure has to come from the hit points in monster_status.
    DevServer::Reply result(const Player& p, long long copy, long long chapter,
                            const nlohmann::json& status) {
        return send(p, mid::GUILD_FIGHT_RESULT,
                    {{"star", 0},
                     {"copy_id", copy},
                     {"chapter_id", chapter},
                     {"total_damage", 0},
                     {"current_index", 1},
                     {"monster_status", status},
                     {"formation", std::to_string(p.hero)}});
    }

    DevServerHost host;
    long long guild = 0;
    Player me, mate;
};

TEST_F(GuildCampaignServerTest, OpeningTakesExactlyItsCostFromAnOfficer) {
    // The seeded guild has won chapter 7 and runs it again; chapter 8 waits.
    const nlohmann::json list = send(me, mid::LOAD_GUILD_CAMPAIGN_LIST).body["list"];
    // Fatal, since the list is const and reading list[1] past its end would be undefined.
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0]["chapter_id"], 7);
    EXPECT_EQ(list[0]["have_win"], 1);
    EXPECT_EQ(list[1]["is_open"], 0);

    // One point short of the cost of 40000. The same 39999 is set again before the comparison
    // below, so the snapshots can match.
    setPoints(40000 - 1);
    const std::string before = campaignState();
    EXPECT_EQ(refusal(send(me, mid::OPEN_CHAPTER, {{"chapter_id", 8}})), 34033);
    // The guild is short of points here too, so 34005 also shows that the job is judged before the
    // cost.
    EXPECT_EQ(refusal(send(mate, mid::OPEN_CHAPTER, {{"chapter_id", 8}})), 34005);
    // Chapter 9 waits for chapter 8 won.
    setPoints(100000);
    // With 100000 points the cost cannot be the reason, which leaves the order of the chapters as
    // the cause of the refusal.
    EXPECT_EQ(refusal(send(me, mid::OPEN_CHAPTER, {{"chapter_id", 9}})), 34032);
    EXPECT_EQ(refusal(send(me, mid::OPEN_CHAPTER, {{"chapter_id", 3}})), 34030);
    // A chapter that was never opened has no run to reset; the code is the same one a closed copy
    // gives.
    EXPECT_EQ(refusal(send(me, mid::RESET_CHAPTER, {{"chapter_id", 8}})), 34014);
    setPoints(40000 - 1);
    EXPECT_EQ(campaignState(), before);

    // Exactly the cost must be enough and leave 0, which checks the comparison and the amount
    // charged at once.
    setPoints(40000);
    const DevServer::Reply opened = send(me, mid::OPEN_CHAPTER, {{"chapter_id", 8}});
    ASSERT_EQ(refusal(opened), 0) << opened.body.dump();
    EXPECT_EQ(opened.body["guild_huoyue"], 0);
    EXPECT_EQ(points(), 0);
    EXPECT_EQ(opened.body["chapter_list"][1]["is_open"], 1);
    // The guild has 0 points by now, so 34031 instead of 34033 shows that an open chapter is
    // noticed before the cost is looked at.
    EXPECT_EQ(refusal(send(me, mid::OPEN_CHAPTER, {{"chapter_id", 8}})), 34031);
    const nlohmann::json copies = send(me, mid::LOAD_GUILD_MAP).body["copy_list"];
    EXPECT_EQ(copies["800028"]["is_open"], 1);
    EXPECT_EQ(copies["800029"]["is_open"], 0);
    EXPECT_EQ(copies["800028"]["percent"], 0.0);

    // A reset costs the same and starts the run again: every copy whole, the fights gone.
    setPoints(40000);
    const DevServer::Reply reset = send(me, mid::RESET_CHAPTER, {{"chapter_id", 7}});
    ASSERT_EQ(refusal(reset), 0) << reset.body.dump();
    EXPECT_EQ(points(), 0);
    const nlohmann::json after = send(me, mid::LOAD_GUILD_MAP).body;
    EXPECT_EQ(after["copy_list"]["700028"]["percent"], 0.0);
    // The seeded run had already reached 700030, so the second copy being closed shows the run is
    // back at its first.
    EXPECT_EQ(after["copy_list"]["700029"]["is_open"], 0);
    EXPECT_TRUE(send(me, mid::GUILD_CHAPTER_DAMAGE_RANK, {{"chapter_id", 7}}).body["rank_list"].empty());
}

TEST_F(GuildCampaignServerTest, TheFirstToPrepareHoldsTheCopyUntilItsTimeRunsOut) {
    // Gives 0 if the seed does not have 700030 open, and the assertion then stops the test. The
    // other tests take this copy for granted.
    const long long copy =
        send(me, mid::LOAD_GUILD_MAP).body["copy_list"]["700030"]["is_open"] == 1 ? 700030 : 0;
    ASSERT_EQ(copy, 700030);
    const nlohmann::json held = send(mate, mid::GUILD_FIGHT_PREPARE, {{"copy_id", copy}}).body;
    EXPECT_EQ(held["current_fight_player"], mate.id);
    EXPECT_EQ(held["stage"], 1);
    // Anyone else hears the holder and takes nothing.
    const nlohmann::json other = send(me, mid::GUILD_FIGHT_PREPARE, {{"copy_id", copy}}).body;
    EXPECT_EQ(other["current_fight_player"], mate.id);
    EXPECT_FALSE(other["fight_info"]["player_name"].get<std::string>().empty());
    EXPECT_EQ(refusal(start(me, copy, 7)), 34017);
    // Neither the other player's prepare nor the refused start has moved the hold.
    EXPECT_EQ(detail(copy)["current_fight_player"], mate.id);
    // Sixty seconds on the reservation has lapsed.
    host.clock().advance(60);
    EXPECT_EQ(detail(copy)["current_fight_player"], 0);
    EXPECT_EQ(send(me, mid::GUILD_FIGHT_PREPARE, {{"copy_id", copy}}).body["current_fight_player"], me.id);
    // A closed copy is held by nobody.
    EXPECT_EQ(refusal(send(me, mid::GUILD_FIGHT_PREPARE, {{"copy_id", 700031}})), 34014);
}

// The clock is not advanced in this test, so each new prepare also depends on the result before it
// having released the copy.
TEST_F(GuildCampaignServerTest, AMemberFightsAChapterTwiceAtMost) {
    const long long copy = 700030;
    for (int fight = 1; fight <= 2; ++fight) {
        send(me, mid::GUILD_FIGHT_PREPARE, {{"copy_id", copy}});
        const DevServer::Reply started = start(me, copy, 7);
        ASSERT_EQ(refusal(started), 0) << fight << started.body.dump();
        // The fight resumes at the second wave, because the first is already dead in the seeded
        // copy.
        EXPECT_EQ(started.body["current_index"], 2);
        ASSERT_EQ(started.body["enemy_status"].size(), 3u);
        // The first wave is dead, the second half down.
        EXPECT_EQ(started.body["enemy_status"][0][0]["health"], 2);
        // A monster's health is a state, not an amount: 0 is untouched, 1 is wounded and 2 is
        // dead. The amount is in hp.
        EXPECT_EQ(started.body["enemy_status"][1][0]["health"], 1);
        const nlohmann::json waves = started.body["enemy_status"];
        // Each monster is reported with the hit points it had, so nothing is hurt and the second
        // round meets the same waves. The fight counts all the same.
        const DevServer::Reply ended = result(
            me, copy, 7, report(waves, [](int, const nlohmann::json& m) { return m.value("hp", 0LL); }));
        ASSERT_EQ(refusal(ended), 0) << ended.body.dump();
    }
    // With no fight left he cannot reserve the copy either, and holds it from nobody.
    const std::string before = campaignState();
    // Refused at the prepare, so the copy is never reserved by someone who could not fight it. The
    // start below then fails with 34017, as for any player without the hold.
    EXPECT_EQ(refusal(send(me, mid::GUILD_FIGHT_PREPARE, {{"copy_id", copy}})), 34015);
    EXPECT_EQ(campaignState(), before);
    EXPECT_EQ(refusal(start(me, copy, 7)), 34017);
    EXPECT_EQ(campaignState(), before);
    EXPECT_EQ(send(me, mid::LOAD_GUILD_CAMPAIGN_LIST).body["list"][0]["challenge_times"], 2);
    EXPECT_EQ(send(mate, mid::GUILD_FIGHT_PREPARE, {{"copy_id", copy}}).body["current_fight_player"],
              mate.id);
}

TEST_F(GuildCampaignServerTest, AHoldersRepeatedPrepareDoesNotExtendTheHold) {
    const long long copy = 700030;
    EXPECT_EQ(send(mate, mid::GUILD_FIGHT_PREPARE, {{"copy_id", copy}}).body["current_fight_player"],
              mate.id);
    // One second short of the sixty a hold lasts, so the repeated prepare still finds the first
    // one in force.
    host.clock().advance(59);
    const nlohmann::json again = send(mate, mid::GUILD_FIGHT_PREPARE, {{"copy_id", copy}}).body;
    EXPECT_EQ(again["current_fight_player"], mate.id);
    // The time reported is that of the first prepare, 59 seconds ago. Had the repeat renewed the
    // hold, it would equal the present time and the copy would not be free one second later.
    EXPECT_EQ(again["last_fight_time"], host.clock().now() - 59);
    // Sixty seconds after the first prepare the copy is free for the president.
    host.clock().advance(1);
    EXPECT_EQ(send(me, mid::GUILD_FIGHT_PREPARE, {{"copy_id", copy}}).body["current_fight_player"], me.id);
}

// The copy's certain drops: a stack of 9999 and one of 99.
constexpr long long COPY_DROP = 50001001;
// The test works at this number and one below it, so it must equal the item's cap in the server's
// tables.
constexpr long long COPY_DROP_STACK = 9999;

// Room for the drops is a condition of the start alone. Once a fight is open, a full stack costs
// the player the drop but not the result.
TEST_F(GuildCampaignServerTest, AFightStartsOnlyWhenItsDropsFitAndItsResultAlwaysCounts) {
    const long long copy = 700030;
    auto setItem = [&](long long num) {
        auto st = store().prepare("INSERT OR REPLACE INTO items(player_id, item_id, num) VALUES(?, ?, ?)");
        st.bind(1, me.id).bind(2, COPY_DROP).bind(3, num);
        st.run();
    };
    // A missing row counts as none held.
    auto items = [&] {
        auto st = store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, me.id).bind(2, COPY_DROP);
        return st.step() ? st.integer(0) : 0;
    };
    // Loads the player anew on each call, so it sees what the server has written since the last
    // one.
    auto energy = [&] { return dev::DevPlayer::load(store(), me.id)->get("energy"); };
    setItem(COPY_DROP_STACK);
    send(me, mid::GUILD_FIGHT_PREPARE, {{"copy_id", copy}});
    // Taken after the prepare, which itself writes the holder. The refused start must therefore
    // leave the reservation standing, and the start below relies on it without preparing again.
    const std::string before = campaignState();
    const long long energyBefore = energy();
    EXPECT_EQ(refusal(start(me, copy, 7)), 20030);
    EXPECT_EQ(campaignState(), before);
    EXPECT_EQ(energy(), energyBefore);
    // One below its stack the drop has room.
    setItem(COPY_DROP_STACK - 1);
    const DevServer::Reply started = start(me, copy, 7);
    ASSERT_EQ(refusal(started), 0) << started.body.dump();
    // The bag fills while the fight runs: the result still counts, the stack stays at its size.
    setItem(COPY_DROP_STACK);
    const nlohmann::json waves = started.body["enemy_status"];
    // Kills the second wave and leaves the others with the hit points they had.
    const DevServer::Reply ended = result(me, copy, 7, report(waves, [](int w, const nlohmann::json& m) {
                                              return w == 2 ? 0LL : m.value("hp", 0LL);
                                          }));
    ASSERT_EQ(refusal(ended), 0) << ended.body.dump();
    EXPECT_GT(ended.body["damage"].get<long long>(), 0);
    EXPECT_EQ(items(), COPY_DROP_STACK);
    // The drop that found no room is left out of the answer as well, so the answer does not
    // promise an item the store did not take.
    for (const auto& drop : ended.body["normal_drop"]) EXPECT_NE(drop["item_id"], COPY_DROP) << drop.dump();
    EXPECT_EQ(detail(copy)["monster_status"][1][0]["health"], 2);
}

TEST_F(GuildCampaignServerTest, AMisshapenReportIsRefusedAndTheFightStaysOpen) {
    const long long copy = 700030;
    send(me, mid::GUILD_FIGHT_PREPARE, {{"copy_id", copy}});
    ASSERT_EQ(refusal(start(me, copy, 7)), 0);
    // The shapes run from entries that are not objects, through fields of the wrong type and a
    // wave 9 where the copy has three, to reports that are not lists at all.
    const nlohmann::json shapes[] = {
        nlohmann::json::array({1, 2}),
        nlohmann::json::array({nlohmann::json::array({1})}),
        nlohmann::json::array({"a"}),
        nlohmann::json::array({{{"index", "2"}, {"hero_id", {1}}, {"hp", 0}}}),
        nlohmann::json::array({{{"index", 2}, {"hero_id", 70719004}, {"hp", {{"v", 1}}}}}),
        nlohmann::json::array({{{"index", 9}, {"hero_id", 70719004}, {"hp", 0}}}),
        {{"index", 2}},
        "x",
    };
    const std::string before = campaignState();
    for (const nlohmann::json& shape : shapes) {
        const DevServer::Reply r = result(me, copy, 7, shape);
        // A bad report must come back as an ordinary answer carrying a refusal, not as a failed
        // request.
        EXPECT_EQ(r.status, 200) << shape.dump();
        EXPECT_EQ(refusal(r), 20002) << shape.dump();
        EXPECT_EQ(campaignState(), before) << shape.dump();
    }
    // The fight is still the player's to end.
    const nlohmann::json waves = detail(copy)["monster_status"];
    // Dead monsters stay at 0 and the rest are left with 1 hit point, a report the server can
    // accept. Its success shows that none of the refused ones closed the fight.
    EXPECT_EQ(refusal(result(me, copy, 7,
                             report(waves,
                                    [](int, const nlohmann::json& m) {
                                        return m.value("health", 0LL) == 2 ? 0LL : 1LL;
                                    }))),
              0);
}

TEST_F(GuildCampaignServerTest, AResultKeepsHitPointsUpToWhatTheMonstersHad) {
    const long long copy = 700030;
    send(me, mid::GUILD_FIGHT_PREPARE, {{"copy_id", copy}});
    const DevServer::Reply started = start(me, copy, 7);
    ASSERT_EQ(refusal(started), 0) << started.body.dump();
    // The waves as the fight began, every monster with its hit points.
    const nlohmann::json waves = started.body["enemy_status"];
    // A reference into waves, not a copy, because the report below finds this monster by its
    // address.
    const nlohmann::json& wounded = waves[1][0];
    const long long had = wounded["hp"];
    ASSERT_EQ(wounded["health"], 1);
    // Builds a report in which the wounded monster ends with the given hit points, so that one
    // number alone decides between refusal and success.
    auto leaving = [&](long long first) {
        return report(waves, [&, first](int w, const nlohmann::json& m) {
            if (&m == &wounded) return first;
            // The rest of the fought wave dies; the untouched one keeps what it had.
            return w == 2 ? 0LL : m.value("hp", 0LL);
        });
    };
    const std::string before = campaignState();
    // One hit point more than it had at the start would mean the monster gained health. The
    // refusal leaves the fight open, so the valid result below can still be given.
    EXPECT_EQ(refusal(result(me, copy, 7, leaving(had + 1))), 20002);
    EXPECT_EQ(campaignState(), before);

    // Keeping exactly what it had is the upper limit and is accepted; the damage then comes from
    // the others of its wave.
    const DevServer::Reply taken = result(me, copy, 7, leaving(had));
    ASSERT_EQ(refusal(taken), 0) << taken.body.dump();
    const nlohmann::json now = detail(copy)["monster_status"];
    EXPECT_EQ(now[1][0]["hp"], had);
    EXPECT_EQ(now[1][1]["health"], 2);
    EXPECT_EQ(now[2][0]["health"], 0);
    EXPECT_GT(taken.body["damage"].get<long long>(), 0);
    // The third wave is untouched and the wounded monster lives, so the copy cannot count as
    // cleared.
    EXPECT_LT(taken.body["copy_info"]["percent"].get<double>(), 1.0);
    // The fight is over: a second result is refused.
    EXPECT_EQ(refusal(result(me, copy, 7, leaving(had))), 34034);
    // The damage stands in the chapter's rank and in every server's records.
    const nlohmann::json rank =
        send(me, mid::GUILD_CHAPTER_DAMAGE_RANK, {{"chapter_id", 7}}).body["rank_list"];
    ASSERT_FALSE(rank.empty());
    EXPECT_EQ(rank[0]["rank"], 1);
    bool mine = false;
    const nlohmann::json records = send(me, mid::GUILF_ALL_SERVER_DAMAGE_RANK, {{"copy_id", copy}}).body;
    // The whole list is searched, since it may hold other players' records and the row's place in
    // it is not fixed.
    for (const auto& row : records["rank_list"])
        mine = mine || (row["player_name"] == "kim" && row["damage"] == taken.body["damage"]);
    EXPECT_TRUE(mine) << records.dump() << " " << taken.body.dump();
}

TEST_F(GuildCampaignServerTest, AClearedCopyOpensTheNextAndTheLastWinsTheRun) {
    const long long copy = 700030;
    send(me, mid::GUILD_FIGHT_PREPARE, {{"copy_id", copy}});
    ASSERT_EQ(refusal(start(me, copy, 7)), 0);
    const nlohmann::json waves = detail(copy)["monster_status"];
    // With 0 for every monster of every wave, one fight clears the copy.
    const DevServer::Reply cleared =
        result(me, copy, 7, report(waves, [](int, const nlohmann::json&) { return 0LL; }));
    ASSERT_EQ(refusal(cleared), 0) << cleared.body.dump();
    EXPECT_EQ(cleared.body["copy_info"]["percent"], 1.0);
    const nlohmann::json copies = send(me, mid::LOAD_GUILD_MAP).body["copy_list"];
    EXPECT_EQ(copies["700031"]["is_open"], 1);
    // Only the next copy opens; the one after it has to wait for 700031.
    EXPECT_EQ(copies["700032"]["is_open"], 0);
    EXPECT_EQ(detail(copy)["is_win"], 1);
    // A cleared copy cannot be reserved again, and the code differs from the 34014 of a copy not
    // yet open.
    EXPECT_EQ(refusal(send(me, mid::GUILD_FIGHT_PREPARE, {{"copy_id", copy}})), 34016);
    // The first kill of the copy is the player's.
    const nlohmann::json records = send(me, mid::GUILF_ALL_SERVER_DAMAGE_RANK, {{"copy_id", copy}}).body;
    EXPECT_TRUE(records.contains("boss_killer"));
    EXPECT_TRUE(records.contains("fast_boss_killer"));
}

TEST_F(GuildCampaignServerTest, AMemberWhoJoinedAfterTheRunBeganCannotFightIt) {
    // Moves the joining to the present, later than the start of the seeded run. The member still
    // has fights left and the copy is open, so the joining time alone causes the refusal.
    auto st = store().prepare("UPDATE guild_members SET join_time = ? WHERE player_id = ?");
    st.bind(1, host.clock().now()).bind(2, me.id);
    st.run();
    EXPECT_EQ(refusal(send(me, mid::GUILD_FIGHT_PREPARE, {{"copy_id", 700030}})), 34035);
}

}  // namespace
}  // namespace ozu::test
