// The development server's refusals with a number in them, at the number and on either side: the
// energy a stage costs, the team's size, the rating prompt's level and count, a skill raised to the
// hero's level with the points and mana it takes.
#include <gtest/gtest.h>

#include "app/net/message_ids.h"
#include "app/tables/campaign_table.h"
#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

class RefusalBoundariesTest : public testing::Test {
protected:
    void SetUp() override {
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
        token = r.body.value("token", "");
        ASSERT_FALSE(token.empty()) << r.body.dump();
        self = send(mid::LOAD_PLAYER_INFO).body.value("player_id", 0LL);
        ASSERT_GT(self, 0);
        // A sixth hero, so a team one too large can be sent.
        auto add = host.server().store().prepare(
            "INSERT INTO heroes(player_id, table_id, record) SELECT player_id, 10001006, "
            "json_set(record, '$.table_id', 10001006) FROM heroes WHERE player_id = ? LIMIT 1");
        add.bind(1, self);
        add.run();
        const nlohmann::json owned = send(mid::LOAD_HEROS).body;
        for (const auto& h : owned["heros"]) heroes.push_back(h["partner_id"].get<long long>());
    }
    DevServer::Reply send(int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        params["token"] = token;
        return host.server().handle(params);
    }
    void set(const std::map<std::string, long long>& fields) {
        auto p = dev::DevPlayer::load(host.server().store(), self);
        ASSERT_TRUE(p);
        for (const auto& [key, value] : fields) p->set(key, value);
        p->save(host.server().store());
    }
    long long stored(const std::string& key) {
        return dev::DevPlayer::load(host.server().store(), self)->get(key);
    }
    std::string team(size_t size) {
        std::string s;
        for (size_t i = 0; i < size; ++i) s += (s.empty() ? "" : "|") + std::to_string(heroes.at(i));
        return s;
    }
    static long long refusal(const DevServer::Reply& r) { return r.body.value("error_code", 0LL); }

    DevServerHost host;
    std::string token;
    long long self = 0;
    std::vector<long long> heroes;
};

constexpr long long FIRST_STAGE = 100001;
constexpr long long STAGE_1_ENERGY = 6;

TEST_F(RefusalBoundariesTest, AFightNeedsTheStagesEnergyAndChargesItOnTheResult) {
    const auto& stages = *shippedAppTables().campaign;
    ASSERT_EQ(stages.energyCost(FIRST_STAGE), STAGE_1_ENERGY);
    for (const auto& [energy, code] : {std::pair{STAGE_1_ENERGY - 1, dev::code::NOT_ENOUGH_ENERGY},
                                       std::pair{STAGE_1_ENERGY, 0LL}, std::pair{STAGE_1_ENERGY + 1, 0LL}}) {
        SCOPED_TRACE("energy " + std::to_string(energy));
        set({{"energy", energy}, {"energy_time", host.clock().now()}});
        EXPECT_EQ(refusal(send(mid::FIGHT, {{"campaign_id", FIRST_STAGE}, {"formation", team(3)}})), code);
        EXPECT_EQ(stored("energy"), energy) << "nothing is charged before the result";
    }
}

TEST_F(RefusalBoundariesTest, ATeamHoldsOneToFiveHeroes) {
    ASSERT_GE(heroes.size(), 6u);
    for (const auto& [size, code] :
         {std::pair{size_t{0}, dev::code::BAD_REQUEST}, std::pair{size_t{1}, 0LL}, std::pair{size_t{4}, 0LL},
          std::pair{size_t{5}, 0LL}, std::pair{size_t{6}, dev::code::BAD_REQUEST}}) {
        SCOPED_TRACE("heroes " + std::to_string(size));
        set({{"energy", 60}, {"energy_time", 0}});
        EXPECT_EQ(refusal(send(mid::FIGHT, {{"campaign_id", FIRST_STAGE}, {"formation", team(size)}})), code);
    }
}

TEST_F(RefusalBoundariesTest, TheRatingPromptWaitsForLevelTenAndStopsAfterSixShows) {
    struct Case {
        long long lev, shown, code;
    };
    const Case cases[] = {
        {9, 0, dev::code::LEVEL_TOO_LOW}, {10, 0, 0}, {11, 0, 0}, {30, 4, 0}, {30, 5, 0},
        {30, 6, dev::code::NO_USES_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.lev) + " shown " + std::to_string(c.shown));
        set({{"lev", c.lev}, {"is_commented", 0}, {"show_comment_times", c.shown}, {"last_comment_time", 0}});
        const DevServer::Reply r = send(mid::SHOW_COMMENT_TIPS);
        EXPECT_EQ(refusal(r), c.code) << r.body.dump();
        EXPECT_EQ(stored("show_comment_times"), c.code ? c.shown : c.shown + 1);
    }
}

// A skill goes up to exactly the hero's level, paid with one point a level and the mana of each level
// it passes; one level past it, one point or one mana short is refused and takes nothing.
TEST_F(RefusalBoundariesTest, ASkillRisesToExactlyTheHerosLevelWithExactlyThePointsAndMana) {
    constexpr long long OVER_LEVEL = 30017, SHORT_OF_POINTS = 30018;
    const nlohmann::json hero = send(mid::LOAD_HEROS).body["heros"][0];
    const long long partner = hero["partner_id"], level = hero["lev"];
    const long long from = hero["skills"][0];  // slot 1 carries no offset
    const long long n = level - from;
    ASSERT_GT(n, 1) << hero.dump();
    long long mana = 0;
    for (long long lev = from; lev < level; ++lev)
        mana += static_cast<long long>(
            host.server().tables().table("skill_price").number(lev, "mana").value_or(-1));
    ASSERT_GT(mana, 0);
    auto raise = [&](long long count) {
        return refusal(
            send(mid::SET_ALL_SKILL_LEVEL,
                 {{"partner_id", partner}, {"skill_colors", "1"}, {"skill_counts", std::to_string(count)}}));
    };
    auto skill = [&] { return send(mid::LOAD_HEROS).body["heros"][0]["skills"][0].get<long long>(); };
    struct Case {
        const char* what;
        long long points, mana, count, code;
    } cases[] = {
        {"one level past the hero's", n + 1, mana * 2, n + 1, OVER_LEVEL},
        {"one point short", n - 1, mana, n, SHORT_OF_POINTS},
        {"one mana short", n, mana - 1, n, dev::code::NOT_ENOUGH_MANA},
        {"exactly enough", n, mana, n, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set({{"skill_point", c.points}, {"mana", c.mana}});
        EXPECT_EQ(raise(c.count), c.code);
        if (c.code == 0) {
            EXPECT_EQ(skill(), level);
            EXPECT_EQ(stored("skill_point"), 0);
            EXPECT_EQ(stored("mana"), 0);
        } else {
            EXPECT_EQ(skill(), from);
            EXPECT_EQ(stored("skill_point"), c.points);
            EXPECT_EQ(stored("mana"), c.mana);
        }
    }
}

}  // namespace
}  // namespace ozu::test
