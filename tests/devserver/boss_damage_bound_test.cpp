// A boss fight's reported damage against what the reported team could deal: the team's attack, as
// the battle library builds its heroes, in every frame a fight may last. Up to that the shared
// boss takes it (never more than it has left); one more is refused, for the world boss and the
// new-year boss alike, and so is a result without an open fight of the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "app/model/dev_player_fixture.h"
#include "devserver/dev_call.h"
#include "devserver/dev_tables.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/entity/admin_server.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/tables/battle_tables.h"

namespace ozu::test::boss_bound {
namespace {

// 2026-01-01 at 12:30 at UTC+8: the day's first world boss is open.
constexpr long long BOSS_HOURS = 1767225600 + 4 * 3600 + 1800;
constexpr long long NO_BOSS_FIGHT = 37602;
constexpr long long NO_FESTIVAL_FIGHT = 38201;
constexpr long long FESTIVAL = 1016;
constexpr long long FESTIVAL_BOSS_STAGE = 91001;

const battle::tables_ptr& battleTables() {
    static const battle::tables_ptr tables = battle::load_battle_tables(shippedTableDir());
    return tables;
}

class BossDamageBoundTest : public DevPlayerTest {
protected:
    void SetUp() override {
        host.clock().set(BOSS_HOURS);
        DevPlayerTest::SetUp();
        for (const HeroPtr& h : *self->getHeros()) heroes.push_back(h->getHeroID());
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO activity_opens(activity_id, is_open, start_time, end_time) "
            "VALUES(?, 1, 0, 0)");
        st.bind(1, FESTIVAL);
        st.run();
    }
    nlohmann::json storedRecord(long long partner) {
        auto st =
            host.server().store().prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
        st.bind(1, self->playerID.value_or(0)).bind(2, partner);
        EXPECT_TRUE(st.step());
        nlohmann::json record = nlohmann::json::parse(st.text(0));
        record["partner_id"] = partner;
        return record;
    }
    // What the team could deal at most: the heroes' physical and magic attack in each frame.
    long long mostOf(const std::vector<long long>& team) {
        double attack = 0;
        for (long long id : team) {
            const battle::pawn_model hero(*battleTables(), storedRecord(id));
            attack += hero.getAttr(battle::enums::attr::AD) + hero.getAttr(battle::enums::attr::AP);
        }
        return static_cast<long long>(std::floor(attack * battle::consts::game_loops));
    }
    // The battle library's own fight of the team against a boss monster, left to run its frames.
    double judgedDamage(const std::vector<long long>& team, long long monster) {
        nlohmann::json side = nlohmann::json::array();
        for (long long id : team) side.push_back(storedRecord(id));
        battle::admin_server fight(battleTables(), 2, side, nlohmann::json::array({{{"id", monster}}}), 7);
        const auto result = fight.run();
        EXPECT_TRUE(result);
        return result ? result->damage : -1;
    }
    static std::string formationOf(const std::vector<long long>& team) {
        std::string text;
        for (long long id : team) text += std::to_string(id) + "|";
        return text;
    }
    long long stored(const std::string& sql) {
        settle();
        auto st = host.server().store().prepare(sql);
        return st.step() ? st.integer(0) : -1;
    }
    long long tableNumber(const char* table, long long row, const char* column) {
        return static_cast<long long>(host.server().tables().table(table).number(row, column).value_or(0));
    }

    std::vector<long long> heroes;
};

struct Case {
    const char* what;
    int heroes;             // the first n of the roster fight; 0 names no team
    long long overTheMost;  // the damage reported: the team's most and this much more
    long long hpLeft;       // the boss's hp before the result; 0 plenty
    long long code;
};

constexpr long long NEARLY_DOWN = 1000;

const Case CASES[] = {
    {"the most the whole team could deal", 5, 0, 0, 0},
    {"one more than the whole team could deal", 5, 1, 0, dev::code::BAD_REQUEST},
    {"the most one hero could deal", 1, 0, 0, 0},
    {"one more than one hero could deal", 1, 1, 0, dev::code::BAD_REQUEST},
    {"no team named", 0, 0, 0, dev::code::BAD_REQUEST},
    {"the team's most against a boss nearly down", 5, 0, NEARLY_DOWN, 0},
};

// Plenty: more than any case deals.
constexpr long long PLENTY = 2000000000;

TEST_F(BossDamageBoundTest, TheWorldBossTakesNoMoreThanTheReportedTeamCouldDeal) {
    // Thursday's first boss.
    long long bossMonster = 0;
    const dev::DevTable& bosses = host.server().tables().table("world_boss");
    for (const std::string& row : bosses.ids())
        if (bosses.number(row, "week") == 4 && bosses.number(row, "day_num") == 1)
            bossMonster = static_cast<long long>(bosses.number(row, "monster_id").value_or(0));
    ASSERT_GT(bossMonster, 0);
    EXPECT_LE(judgedDamage(heroes, bossMonster), static_cast<double>(mostOf(heroes)))
        << "the bound holds what the battle library makes of the fight";
    ASSERT_TRUE(succeeded(error::OK, send(mid::WORLD_BOSS_GET_INFO, nlohmann::json::object())));
    const char* hpOfBoss = "SELECT hp FROM world_bosses WHERE boss_index = 1";
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        const std::vector<long long> team(heroes.begin(), heroes.begin() + c.heroes);
        const long long damage = c.heroes > 0 ? mostOf(team) + c.overTheMost : 1;
        settle();
        auto plant = host.server().store().prepare("UPDATE world_bosses SET hp = ? WHERE boss_index = 1");
        plant.bind(1, c.hpLeft > 0 ? c.hpLeft : PLENTY);
        plant.run();
        ASSERT_TRUE(succeeded(error::OK, send(mid::WORLD_BOSS_START_FIGHT,
                                              {{"boss_index", 1}, {"formation", formationOf(team)}})));
        nlohmann::json result = {{"boss_index", 1}, {"damage", damage}};
        if (!team.empty()) result["formation"] = formationOf(team);
        if (c.code != 0) {
            expectRefused(mid::WORLD_BOSS_FIGHT_RESULT, result, c.code);
            continue;
        }
        const long long hp = stored(hpOfBoss);
        const nlohmann::json answer = answerOf([&](auto cb) { self->sendWorldBossResult(result, cb); });
        ASSERT_TRUE(succeeded(error::OK, answer)) << answer.dump();
        EXPECT_EQ(stored(hpOfBoss), hp - std::min(hp, damage));
        EXPECT_EQ(self->worldBossInfos_[1].value("hp", -1LL), stored(hpOfBoss));
    }
    // A boss at its full strength again; 2^31 - 1 as a cheat sends it, a team of one hero named twice,
    // and a result with no open fight.
    settle();
    host.server().store().exec("UPDATE world_bosses SET hp = total_hp");
    ASSERT_TRUE(succeeded(error::OK, send(mid::WORLD_BOSS_START_FIGHT,
                                          {{"boss_index", 1}, {"formation", formationOf(heroes)}})));
    expectRefused(mid::WORLD_BOSS_FIGHT_RESULT,
                  {{"boss_index", 1}, {"damage", 2147483647LL}, {"formation", formationOf(heroes)}},
                  dev::code::BAD_REQUEST);
    expectRefused(mid::WORLD_BOSS_FIGHT_RESULT,
                  {{"boss_index", 1}, {"damage", 1}, {"formation", formationOf({heroes[0], heroes[0]})}},
                  dev::code::BAD_REQUEST);
    ASSERT_TRUE(
        succeeded(error::OK, send(mid::WORLD_BOSS_FIGHT_RESULT,
                                  {{"boss_index", 1}, {"damage", 1}, {"formation", formationOf(heroes)}})));
    expectRefused(mid::WORLD_BOSS_FIGHT_RESULT,
                  {{"boss_index", 1}, {"damage", 1}, {"formation", formationOf(heroes)}}, NO_BOSS_FIGHT);
}

TEST_F(BossDamageBoundTest, TheNewYearBossTakesNoMoreThanTheReportedTeamCouldDeal) {
    const long long fight = tableNumber("campaign", FESTIVAL_BOSS_STAGE, "fight_id");
    const long long bossMonster = tableNumber("battle", fight, "monster_1");
    ASSERT_GT(bossMonster, 0);
    EXPECT_LE(judgedDamage(heroes, bossMonster), static_cast<double>(mostOf(heroes)));
    const char* hpOfBoss = "SELECT hp FROM new_year_bosses WHERE boss_index = 1";
    auto clientHp = [&] {
        // The hub asks for the festival's record again when the battle has ended.
        bool done = false;
        self->getNewYearMonsterInfo([&] { done = true; });
        EXPECT_TRUE(client->pumpUntil([&] { return done; }));
        return self->newYearMonsterInfos_["boss_info"].value("current_hp", -1LL);
    };
    clientHp();
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        const std::vector<long long> team(heroes.begin(), heroes.begin() + c.heroes);
        const long long damage = c.heroes > 0 ? mostOf(team) + c.overTheMost : 1;
        settle();
        auto plant = host.server().store().prepare("UPDATE new_year_bosses SET hp = ? WHERE boss_index = 1");
        plant.bind(1, c.hpLeft > 0 ? c.hpLeft : PLENTY);
        plant.run();
        // Two challenges a day: each case on a day of its own.
        host.clock().advance(86400);
        // The team window sends no fields.
        ASSERT_TRUE(succeeded(error::OK, send(mid::NEW_YEAR_START_FIGHT, nlohmann::json::object())));
        nlohmann::json result = {{"damage", damage}, {"story_flag", 0}};
        if (!team.empty()) result["formation"] = formationOf(team);
        if (c.code != 0) {
            expectRefused(mid::NEW_YEAR_FIGHT_RESULT, result, c.code);
            continue;
        }
        const long long hp = stored(hpOfBoss);
        ASSERT_TRUE(succeeded(error::OK, send(mid::NEW_YEAR_FIGHT_RESULT, result)));
        EXPECT_EQ(stored(hpOfBoss), hp - std::min(hp, damage));
        EXPECT_EQ(clientHp(), stored(hpOfBoss));
    }
    settle();
    host.server().store().exec("UPDATE new_year_bosses SET hp = total_hp");
    host.clock().advance(86400);
    ASSERT_TRUE(succeeded(error::OK, send(mid::NEW_YEAR_START_FIGHT, nlohmann::json::object())));
    expectRefused(mid::NEW_YEAR_FIGHT_RESULT, {{"damage", 2147483647LL}, {"formation", formationOf(heroes)}},
                  dev::code::BAD_REQUEST);
    ASSERT_TRUE(succeeded(
        error::OK, send(mid::NEW_YEAR_FIGHT_RESULT, {{"damage", 1}, {"formation", formationOf(heroes)}})));
    expectRefused(mid::NEW_YEAR_FIGHT_RESULT, {{"damage", 1}, {"formation", formationOf(heroes)}},
                  NO_FESTIVAL_FIGHT);
}

}  // namespace
}  // namespace ozu::test::boss_bound
