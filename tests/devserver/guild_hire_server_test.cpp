// Guild mercenaries on the development server: posting within the VIP limit, the recall lock and
// its pay, the guild's hire list with its owners taken for the day, and a stage fight with a hire.
#include <gtest/gtest.h>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_guild_hire.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// The error_code values this suite expects for refusals about posting and hiring. A reply without
// an error_code reads as 0 through refusal(), so 0 means success in the checks below.
constexpr long long POSTED = 34018;
constexpr long long LIMIT = 34019;
constexpr long long TOO_SOON = 34040;
constexpr long long HIRED_OWNER = 34042;
constexpr long long CANNOT_HIRE = 34043;

// Runs one player, level 35 and VIP 0 in region 1, against a server of its own. Tests act through
// send() and then compare the reply with what store() holds, so a reply that claims a change the
// database lacks is caught. Conditions a request cannot bring about quickly, such as a level or a
// balance, are written straight into the store with set().
class GuildHireServerTest : public testing::Test {
protected:
    // A failed ASSERT here ends SetUp(), and gtest then skips the test body, so no test runs with
    // an empty token or player id 0.
    void SetUp() override {
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
        ASSERT_EQ(r.status, 200) << r.body.dump();
        token = r.body.value("token", "");
        playerId = r.body.value("player_id", 0LL);
        ASSERT_GT(playerId, 0);
        set("lev", 35);
        set("vip", 0);
    }
    dev::DevStore& store() { return host.server().store(); }
    // Takes the parameters by value, so a caller can keep one JSON object, change a field and send
    // it again, as the fight tests do. The message id and token are written last and replace any
    // the caller put in.
    DevServer::Reply send(int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        params["token"] = token;
        return host.server().handle(params);
    }
    static long long refusal(const DevServer::Reply& r) { return r.body.value("error_code", 0LL); }
    // Loads the record anew for each change, so the save does not write back values from before
    // the server's last request.
    void set(const char* key, nlohmann::json value) {
        auto p = dev::DevPlayer::load(store(), playerId);
        p->set(key, std::move(value));
        p->save(store());
    }
    // Reads the stored record rather than a reply, which proves that a payment was really saved.
    long long record(const char* key) { return dev::DevPlayer::load(store(), playerId)->get(key); }
    // Joins the region's first seeded guild, whose fourth member is a robot that posts.
    long long joinSeededGuild() {
        send(mid::LOAD_ALL_TEAMS);
        // An aggregate without GROUP BY yields one row even over an empty table, so step() needs
        // no check here.
        auto st = store().prepare("SELECT min(guild_id) FROM guilds WHERE region = 1");
        st.step();
        const long long guild = st.integer(0);
        // Membership is held in two places: this row and the guild_id in the player's record, set
        // below. Both are written so that they agree. Job 0 is an ordinary member.
        auto add = store().prepare(
            "INSERT INTO guild_members(player_id, guild_id, job, join_time, last_time) VALUES(?, ?, 0, 0, "
            "0)");
        add.bind(1, playerId).bind(2, guild);
        add.run();
        set("guild_id", guild);
        return guild;
    }
    // Sorted by partner_id, so that an index into the result names the same hero throughout a test
    // and the ids compare directly with the server's list of used heroes.
    std::vector<long long> ownHeroes() {
        auto st = store().prepare("SELECT partner_id FROM heroes WHERE player_id = ? ORDER BY partner_id");
        st.bind(1, playerId);
        std::vector<long long> ids;
        while (st.step()) ids.push_back(st.integer(0));
        return ids;
    }
    // The stored posts of the player, as the sent list reads them.
    nlohmann::json storedPosts() {
        // The order matters because the lists are compared whole: oldest post first, and posts
        // made in the same second by partner_id.
        auto st = store().prepare(
            "SELECT partner_id, rent_time, rent_award FROM guild_hire_posts WHERE owner_id = ? ORDER BY "
            "rent_time, "
            "partner_id");
        st.bind(1, playerId);
        nlohmann::json list = nlohmann::json::array();
        while (st.step())
            list.push_back(
                {{"partner_id", st.integer(0)}, {"rent_time", st.integer(1)}, {"rent_award", st.integer(2)}});
        return list;
    }
    // The server's entries carry an award that storedPosts() does not read, so it is removed
    // before the comparison. The list is a copy and the reply keeps its awards.
    static nlohmann::json withoutAward(nlohmann::json list) {
        for (auto& r : list) r.erase("award");
        return list;
    }

    DevServerHost host;
    std::string token;
    long long playerId = 0;
};

// Time is counted from the first post: hero 0 is posted at 0 s, heroes 1 and 2 at 60 s. The
// recalls are then tried at 1799 s (refused), 1800 s (hero 0) and 7260 s (hero 1, by then 7200 s
// old).
TEST_F(GuildHireServerTest, PostingStopsAtTheVipLimitAndARecallWaitsHalfAnHour) {
    EXPECT_EQ(refusal(send(mid::LOAD_SENT_HEROS)), 34011) << "not in a guild";
    joinSeededGuild();
    const std::vector<long long> heroes = ownHeroes();
    // Four heroes are needed: three fill the VIP 12 limit and the fourth is refused by it.
    ASSERT_GE(heroes.size(), 4u);
    EXPECT_EQ(send(mid::LOAD_SENT_HEROS).body["list"], nlohmann::json::array());

    DevServer::Reply first = send(mid::RENT_HERO, {{"partner_id", heroes[0]}});
    ASSERT_EQ(refusal(first), 0) << first.body.dump();
    EXPECT_EQ(withoutAward(first.body["rent_info"]), storedPosts());
    EXPECT_EQ(refusal(send(mid::RENT_HERO, {{"partner_id", heroes[0]}})), POSTED);
    EXPECT_EQ(refusal(send(mid::RENT_HERO, {{"partner_id", 99999}})), dev::code::NO_SUCH_HERO);
    // Setting the posts a minute apart gives the first one an age of its own and fixes its place
    // at the head of the list.
    host.clock().advance(60);
    ASSERT_EQ(refusal(send(mid::RENT_HERO, {{"partner_id", heroes[1]}})), 0);
    // VIP 0 posts two; VIP 12 a third, and only one more.
    EXPECT_EQ(refusal(send(mid::RENT_HERO, {{"partner_id", heroes[2]}})), LIMIT);
    // The refused third post must not have left a row behind.
    EXPECT_EQ(storedPosts().size(), 2u);
    set("vip", 12);
    ASSERT_EQ(refusal(send(mid::RENT_HERO, {{"partner_id", heroes[2]}})), 0);
    EXPECT_EQ(refusal(send(mid::RENT_HERO, {{"partner_id", heroes[3]}})), LIMIT);
    EXPECT_EQ(send(mid::LOAD_USED_PARTNER).body["used_partners"],
              nlohmann::json({heroes[0], heroes[1], heroes[2]}));

    // The first hero was posted 60 seconds before the others: 1799 s after it is one short.
    host.clock().advance(1800 - 60 - 1);
    // Read after all posting is done, so that later differences come from recalls alone.
    const long long mana = record("mana");
    EXPECT_EQ(refusal(send(mid::CANCEL_RENT_HERO, {{"partner_id", heroes[0]}})), TOO_SOON);
    EXPECT_EQ(record("mana"), mana);
    // At 1800 s it comes back with what hires of it earned; no whole hour of posting yet.
    host.clock().advance(1);
    // Books the earnings directly instead of staging a hire by another player. The value is chosen
    // apart from any hourly award, so the two sums can be told apart.
    auto booked = store().prepare("UPDATE guild_hire_posts SET rent_award = 300 WHERE partner_id = ?");
    booked.bind(1, heroes[0]);
    booked.run();
    DevServer::Reply back = send(mid::CANCEL_RENT_HERO, {{"partner_id", heroes[0]}});
    ASSERT_EQ(refusal(back), 0) << back.body.dump();
    // Only whole hours count: 1800 s is half an hour and gives 0, while the 300 from hires is paid
    // regardless.
    EXPECT_EQ(back.body["award"], 0);
    EXPECT_EQ(back.body["rent_award"], 300);
    EXPECT_EQ(record("mana"), mana + 300);
    EXPECT_EQ(withoutAward(back.body["rent_list"]), storedPosts());
    EXPECT_EQ(storedPosts().size(), 2u);
    // The second, two whole hours after its post, earns them by its level.
    host.clock().advance(2 * 3600 - 1800 + 60);
    auto lev = store().prepare("SELECT json_extract(record, '$.lev') FROM heroes WHERE partner_id = ?");
    lev.bind(1, heroes[1]);
    ASSERT_TRUE(lev.step());
    // Two whole hours times the rate times the hero's level, so a hero of level 3 brings six times
    // the constant.
    const long long award = 2 * dev::HIRE_AWARD_PER_LEV_HOUR * lev.integer(0);
    // With hero 0 recalled, hero 1 heads the list: hero 2 was posted in the same second but has
    // the higher id. Listing shows the award without paying it; the recall below pays it.
    EXPECT_EQ(send(mid::LOAD_SENT_HEROS).body["list"][0].value("award", 0LL), award);
    back = send(mid::CANCEL_RENT_HERO, {{"partner_id", heroes[1]}});
    ASSERT_EQ(refusal(back), 0) << back.body.dump();
    EXPECT_EQ(record("mana"), mana + 300 + award);
    // A hero already recalled has no post left, which gets its own code and pays nothing twice.
    EXPECT_EQ(refusal(send(mid::CANCEL_RENT_HERO, {{"partner_id", heroes[0]}})), 34041);
}

// Follows one hire through its money: refused at one mana short, taken at the exact fee, booked to
// the owner's post. It then checks that the owner is closed to this player until the next game
// day.
TEST_F(GuildHireServerTest, AHireCostsItsFeeOncePerOwnerAndDay) {
    joinSeededGuild();
    DevServer::Reply list = send(mid::LOAD_ALL_TEAM_HEROS, {{"load_place", 0}});
    ASSERT_EQ(refusal(list), 0) << list.body.dump();
    const nlohmann::json partners = list.body["partners"];
    ASSERT_EQ(partners.size(), 2u) << "the robot mate's two heroes";
    EXPECT_EQ(list.body["rent_count"], 0);
    const nlohmann::json hero = partners[0];
    EXPECT_TRUE(hero["can_rent"].get<bool>());
    EXPECT_FALSE(hero.value("player_name", "").empty());
    const long long fee = hero["rent_need_mana"];
    // The fee shown in the list must be the one rentFee() works out from that same entry.
    EXPECT_EQ(fee, dev::rentFee(hero));

    const long long owner = hero["player_id"], partner = hero["partner_id"];
    const std::vector<long long> heroes = ownHeroes();
    // The team is text, with ids joined by a bar when there are several. The hire is named apart
    // from it by its owner and its own id.
    nlohmann::json fight = {{"campaign_id", 100001},
                            {"campaign_type", 1},
                            {"formation", std::to_string(heroes[0])},
                            {"rent_player_id", owner},
                            {"rent_formation", std::to_string(partner)}};
    // One short of the fee is refused and takes nothing; exactly the fee is taken.
    set("mana", fee - 1);
    EXPECT_EQ(refusal(send(mid::FIGHT, fight)), dev::code::NOT_ENOUGH_MANA);
    // A refused fight must not count as a hire, or it would use up the owner for the day without
    // payment.
    EXPECT_EQ(send(mid::LOAD_ALL_TEAM_HEROS, {{"load_place", 0}}).body["rent_count"], 0);
    set("mana", fee);
    // The hired hero alone is a team.
    fight["formation"] = "";
    DevServer::Reply started = send(mid::FIGHT, fight);
    ASSERT_EQ(refusal(started), 0) << started.body.dump();
    EXPECT_EQ(record("mana"), 0);
    auto booked =
        store().prepare("SELECT rent_award FROM guild_hire_posts WHERE owner_id = ? AND partner_id = ?");
    booked.bind(1, owner).bind(2, partner);
    ASSERT_TRUE(booked.step());
    // The whole fee goes to the post's rent_award, which a recall later pays out. Equality also
    // requires that the seeded post started with nothing booked.
    EXPECT_EQ(booked.integer(0), fee);

    // The owner is taken for the day: both his heroes, whichever is asked for.
    set("mana", 10 * fee);
    // The purse was filled to ten fees first, so that a refusal here comes from the owner being
    // taken and not from a lack of mana. dump() turns the numeric id into the plain text the field
    // expects.
    fight["rent_formation"] = partners[1]["partner_id"].dump();
    EXPECT_EQ(refusal(send(mid::FIGHT, fight)), HIRED_OWNER);
    list = send(mid::LOAD_ALL_TEAM_HEROS, {{"load_place", 0}});
    EXPECT_EQ(list.body["rent_count"], 1);
    for (const auto& h : list.body["partners"]) EXPECT_FALSE(h["can_rent"].get<bool>());
    // The next game day he may be hired again.
    host.clock().advance(24 * 3600);
    // A full 24 hours crosses a day change whatever hour the game day begins at, so the test need
    // not know that hour.
    EXPECT_EQ(refusal(send(mid::FIGHT, fight)), 0);
}

// Tries one broken condition at a time with plenty of mana in hand. The balance check at the end
// covers all the refusals together: none of them may take a fee.
TEST_F(GuildHireServerTest, OnlyAGuildMatesPostedHeroIsHired) {
    const long long guild = joinSeededGuild();
    const nlohmann::json hero = send(mid::LOAD_ALL_TEAM_HEROS).body["partners"][0];
    const long long owner = hero["player_id"], partner = hero["partner_id"];
    set("mana", 1000000);
    const std::vector<long long> heroes = ownHeroes();
    // Reduces a fight to its refusal code, so each case below differs only in owner, hired hero
    // and own team.
    auto fight = [&](long long who, long long what, std::string formation) {
        return refusal(send(mid::FIGHT, {{"campaign_id", 100001},
                                         {"formation", formation},
                                         {"rent_player_id", who},
                                         {"rent_formation", std::to_string(what)}}));
    };
    EXPECT_EQ(fight(owner, partner + 100, std::to_string(heroes[0])), CANNOT_HIRE);
    // The player's own hero, offered under his own id, is no hire either.
    EXPECT_EQ(fight(playerId, heroes[1], std::to_string(heroes[0])), CANNOT_HIRE);
    // Id 0 is turned down as a malformed request, unlike a well-formed id that is not on offer.
    EXPECT_EQ(fight(owner, 0, std::to_string(heroes[0])), dev::code::BAD_REQUEST);
    // Five own heroes leave no place for the hire.
    ASSERT_GE(heroes.size(), 5u);
    std::string five;
    // The separator is left out before the first id, giving "a|b|c|d|e". Five own heroes and a
    // hire would make six.
    for (std::size_t k = 0; k < 5; ++k) five += (k ? "|" : "") + std::to_string(heroes[k]);
    EXPECT_EQ(fight(owner, partner, five), dev::code::BAD_REQUEST);
    // A hero of the hire's kind in the own team.
    auto kind = store().prepare("UPDATE heroes SET table_id = ? WHERE partner_id = ?");
    // Only table_id is made equal; the two heroes still have different partner ids. The refusal
    // therefore rests on the kind of hero.
    kind.bind(1, hero.value("table_id", 0LL)).bind(2, heroes[0]);
    kind.run();
    EXPECT_EQ(fight(owner, partner, std::to_string(heroes[0])), CANNOT_HIRE);
    // A member who left offers nothing.
    auto leave = store().prepare("UPDATE guild_members SET guild_id = ? WHERE player_id = ?");
    // The owner keeps his member row and his post but belongs to another guild. Present membership
    // decides, not the post's existence.
    leave.bind(1, guild + 1000).bind(2, owner);
    leave.run();
    // Uses hero 1, because hero 0 now shares the hire's kind and would bring the same code for
    // that other reason.
    EXPECT_EQ(fight(owner, partner, std::to_string(heroes[1])), CANNOT_HIRE);
    EXPECT_EQ(record("mana"), 1000000);
}

TEST_F(GuildHireServerTest, TheHireListNeedsTheGuildFunctionAndCheckedFields) {
    // Being in no guild gives an empty list here, whereas asking for one's own posts without a
    // guild is refused.
    DevServer::Reply none = send(mid::LOAD_ALL_TEAM_HEROS, {{"load_place", 0}});
    ASSERT_EQ(refusal(none), 0) << "a player in no guild is offered nobody";
    EXPECT_EQ(none.body["partners"], nlohmann::json::array());
    joinSeededGuild();
    set("lev", 31);
    EXPECT_EQ(refusal(send(mid::LOAD_ALL_TEAM_HEROS, {{"load_place", 0}})), dev::code::LEVEL_TOO_LOW);
    set("lev", 35);
    DevServer::Reply march = send(mid::LOAD_ALL_TEAM_HEROS, {{"load_place", 0}, {"rent_type", 7}});
    EXPECT_EQ(march.body.value("rent_type", 0), 7);
    // Each request carries a single bad field and leaves out the rest, so a refusal can be traced
    // to that field. A value of the wrong type must also end in a refusal.
    for (const nlohmann::json& b : {nlohmann::json{{"load_place", 2}}, nlohmann::json{{"rent_type", 3}},
                                    nlohmann::json{{"rent_count", -1}}, nlohmann::json{{"load_place", "x"}}})
        EXPECT_EQ(refusal(send(mid::LOAD_ALL_TEAM_HEROS, b)), dev::code::BAD_REQUEST) << b.dump();
    for (const int m : {mid::RENT_HERO, mid::CANCEL_RENT_HERO})
        EXPECT_EQ(refusal(send(m, {{"partner_id", "1; DROP"}})), dev::code::BAD_REQUEST);
}

// A march pays for its hire once and is then bound to that hero, in contrast to a stage fight,
// where the owner is closed after one use.
TEST_F(GuildHireServerTest, AMarchKeepsItsOneHireWhoseStateItsResultsCarry) {
    joinSeededGuild();
    set("mana", 1000000);
    nlohmann::json march = send(mid::LOAD_MARCH).body;
    // The body is wrapped in a Reply only to reuse refusal(); the message is cut to 200 characters
    // because a march is large.
    ASSERT_EQ(refusal({200, march}), 0) << march.dump().substr(0, 200);
    const nlohmann::json list =
        send(mid::LOAD_ALL_TEAM_HEROS, {{"load_place", 0}, {"rent_type", 7}}).body["partners"];
    ASSERT_EQ(list.size(), 2u);
    for (const auto& h : list) EXPECT_FALSE(h["have_rent"].get<bool>());
    const nlohmann::json hero = list[0], other = list[1];
    const std::vector<long long> heroes = ownHeroes();
    // The own team stays the same in each call, so only the hire can change the outcome.
    auto start = [&](const nlohmann::json& h) {
        return send(mid::MARCH_START_FIGHT, {{"campaign_type", 7},
                                             {"formation", std::to_string(heroes[0])},
                                             {"rent_player_id", h["player_id"]},
                                             {"rent_formation", h["partner_id"].dump()}});
    };
    ASSERT_EQ(refusal(start(hero)), 0);
    const long long fee = hero["rent_need_mana"];
    EXPECT_EQ(record("mana"), 1000000 - fee);
    // The same hire again costs nothing and shows as the march's own; no other hero may come.
    ASSERT_EQ(refusal(start(hero)), 0);
    EXPECT_EQ(record("mana"), 1000000 - fee);
    EXPECT_EQ(refusal(start(other)), dev::code::BAD_REQUEST);
    const nlohmann::json again =
        send(mid::LOAD_ALL_TEAM_HEROS, {{"load_place", 0}, {"rent_type", 7}}).body["partners"];
    // The hero already hired stays available to this march although its owner has been used today,
    // while the owner's other hero does not.
    EXPECT_TRUE(again[0]["have_rent"].get<bool>());
    EXPECT_TRUE(again[0]["can_rent"].get<bool>());
    EXPECT_FALSE(again[1]["can_rent"].get<bool>());

    // The result carries the hire's state under its owner; a dead hire cannot start again.
    march = send(mid::LOAD_MARCH).body;
    nlohmann::json enemies = nlohmann::json::array();
    // Takes the enemy ids from the loaded march, so that the report matches the server's own first
    // fight. Each is left with 1 hp, in keeping with a lost fight.
    for (const auto& h : march["enemies"][0]["heroes"])
        enemies.push_back({{"hero_id", h["hero_id"]}, {"hp", 1}, {"mp", 0}, {"is_reborn", 0}});
    // Own and hired heroes share one hero_status list and are told apart by player_id. The hire is
    // reported with 0 hp.
    nlohmann::json result = {
        {"win", false},
        {"cost_drink", 0},
        {"hero_status",
         {{{"hero_id", heroes[0]}, {"player_id", playerId}, {"hp", 10}, {"mp", 0}, {"is_reborn", 0}},
          {{"hero_id", hero["partner_id"]},
           {"player_id", hero["player_id"]},
           {"hp", 0},
           {"mp", 0},
           {"is_reborn", 0}}}},
        {"enemy_status", enemies},
        {"formation", std::to_string(heroes[0])},
        {"rent_formation", hero["partner_id"].dump()},
        {"rent_player_id", hero["player_id"]}};
    DevServer::Reply done = send(mid::MARCH_FIGHT_RESULT, result);
    ASSERT_EQ(refusal(done), 0) << done.body.dump();
    // Reported at 0 hp, the hire is kept with health 2, and the start below is refused because of
    // it.
    EXPECT_EQ(done.body["hero_status"]["rent_list"].value("health", 0), 2);
    EXPECT_EQ(refusal(start(hero)), 37501);
}

}  // namespace
}  // namespace ozu::test
