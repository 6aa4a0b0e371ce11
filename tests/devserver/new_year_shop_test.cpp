// The new-year festival's purchases and prizes at their edges: the day's two challenges and the ones
// bought within the VIP allowance, the progress boxes at their fifths of the damage boss, the fight
// buffs within their highest level, the exchange within its limit and the items held, and the
// fight's item with the ranking it answers. A refusal names its reason and leaves the store as it
// was; after each step the client's record and bag equal the store.
#include <gtest/gtest.h>

#include "app/model/backpack.h"
#include "app/model/dev_player_fixture.h"
#include "devserver/dev_call.h"

namespace ozu::test {
namespace {

constexpr long long FESTIVAL_ACTIVITY = 1016;
constexpr long long FESTIVAL_ITEM = 90010001;
constexpr long long DAMAGE_BOSS_HP = 100000000;
constexpr long long BOSS_FALLEN = 38210;

class NewYearShopTest : public DevPlayerTest {
protected:
    void SetUp() override {
        DevPlayerTest::SetUp();
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO activity_opens(activity_id, is_open, start_time, end_time) VALUES(?, 1, "
            "0, 0)");
        st.bind(1, FESTIVAL_ACTIVITY);
        st.run();
        refresh();
    }
    // The kept record as the client asks for it.
    const nlohmann::json& refresh() {
        settle();
        bool done = false;
        self->getNewYearMonsterInfo([&] { done = true; });
        EXPECT_TRUE(client->pumpUntil([&] { return done; }));
        return self->newYearMonsterInfos_;
    }
    const nlohmann::json& mine() { return self->newYearMonsterInfos_["self_info"]; }
    long long stored(const std::string& sql) {
        settle();
        auto st = host.server().store().prepare(sql);
        return st.step() ? st.integer(0) : 0;
    }
    void setBossTaken(long long taken, long long total = DAMAGE_BOSS_HP) {
        settle();
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO new_year_bosses(boss_index, hp, total_hp) VALUES(1, ?, ?)");
        st.bind(1, total - taken).bind(2, total);
        st.run();
    }
    // A fight from start to result, as the team window and the battle send them.
    nlohmann::json fight(long long damage) {
        const nlohmann::json started = send(mid::NEW_YEAR_START_FIGHT, nlohmann::json::object());
        if (started.contains("error_code")) return started;
        return send(mid::NEW_YEAR_FIGHT_RESULT, {{"damage", damage}, {"formation", teamText()}});
    }
};

TEST_F(NewYearShopTest, TheDayHasTwoChallengesAndSellsMoreWithinTheVipAllowance) {
    setAmount("vip", 0);
    EXPECT_EQ(mine().value("daily_fight_times", -1), 2);
    EXPECT_EQ(mine().value("daily_buy_times", -1), 0);
    for (int left : {1, 0}) {
        ASSERT_FALSE(fight(100).contains("error_code"));
        EXPECT_EQ(refresh()["self_info"].value("daily_fight_times", -1), left);
    }
    expectRefused(mid::NEW_YEAR_START_FIGHT, nlohmann::json::object(), dev::code::NO_USES_LEFT);

    // The first challenge bought costs the price list's first entry, 20.
    setAmount("crystal", 19);
    expectRefused(mid::NEW_YEAR_MONSTER_BUY_TIMES, nlohmann::json::object(), dev::code::NOT_ENOUGH_CRYSTAL);
    setAmount("crystal", 20);
    const nlohmann::json bought = send(mid::NEW_YEAR_MONSTER_BUY_TIMES, nlohmann::json::object());
    ASSERT_FALSE(bought.contains("error_code")) << bought.dump();
    EXPECT_EQ(storedAmount("crystal"), 0);
    EXPECT_EQ(refresh()["self_info"].value("daily_fight_times", -1), 1);
    EXPECT_EQ(mine().value("daily_buy_times", -1), 1);
    // VIP 0 buys one a day; VIP 1 a second, at the second price.
    setAmount("crystal", 1000);
    expectRefused(mid::NEW_YEAR_MONSTER_BUY_TIMES, nlohmann::json::object(), dev::code::VIP_TOO_LOW);
    setAmount("vip", 1);
    ASSERT_FALSE(send(mid::NEW_YEAR_MONSTER_BUY_TIMES, nlohmann::json::object()).contains("error_code"));
    EXPECT_EQ(storedAmount("crystal"), 1000 - 40);
    EXPECT_EQ(refresh()["self_info"].value("daily_fight_times", -1), 2);

    // The day turn brings the allowance back and forgets what was bought.
    settle();
    host.clock().advance(86400);
    EXPECT_EQ(refresh()["self_info"].value("daily_fight_times", -1), 2);
    EXPECT_EQ(mine().value("daily_buy_times", -1), 0);

    // A fallen damage boss on its own days sells nothing.
    setBossTaken(DAMAGE_BOSS_HP);
    expectRefused(mid::NEW_YEAR_MONSTER_BUY_TIMES, nlohmann::json::object(), BOSS_FALLEN);
}

TEST_F(NewYearShopTest, ABoxOpensAtItsFifthOfTheBossTakenOnce) {
    // The progress is the share taken rounded up to a whole percent: one HP past 19 % is 20 %.
    struct Case {
        long long box, taken, code;
    };
    const Case cases[] = {
        {1, 19000000, dev::code::NOT_REACHED}, {1, 19000001, 0}, {1, 19000001, dev::code::ALREADY_CLAIMED},
        {4, 79000000, dev::code::NOT_REACHED}, {4, 80000000, 0}, {5, DAMAGE_BOSS_HP - 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.box << " at " << c.taken);
        setBossTaken(c.taken);
        if (c.code != 0) {
            expectRefused(mid::NEW_YEAR_MONSTER_AWARD, {{"id", c.box}}, c.code);
            continue;
        }
        const nlohmann::json answer = send(mid::NEW_YEAR_MONSTER_AWARD, {{"id", c.box}});
        ASSERT_TRUE(answer.contains("awards")) << answer.dump();
        self->handleRewardsWithoutShow(answer["awards"]);
        EXPECT_EQ(refresh()["self_info"]["box_award"][c.box - 1], 1);
        for (const auto& award : answer["awards"]) {
            const long long item = award.value("table_id", 0LL);
            EXPECT_EQ(bag(item), storedItem(item)) << item;
        }
    }
    EXPECT_EQ(mine()["box_award"], nlohmann::json::parse("[1,0,0,1,1]"));
    // A boss without HP has nothing taken.
    setBossTaken(0, 0);
    expectRefused(mid::NEW_YEAR_MONSTER_AWARD, {{"id", 2}}, dev::code::NOT_REACHED);
    for (long long box : {0, 6})
        expectRefused(mid::NEW_YEAR_MONSTER_AWARD, {{"id", box}}, dev::code::BAD_REQUEST);
}

TEST_F(NewYearShopTest, BuffsAreBoughtWithinTheirHighestLevelAndGoIntoTheFight) {
    // Levels 3, 0 and 2 at 10 crystals each.
    setAmount("crystal", 49);
    expectRefused(mid::NEW_YEAR_BUY_BUFF, {{"buffs", {3, 0, 2}}}, dev::code::NOT_ENOUGH_CRYSTAL);
    setAmount("crystal", 50);
    ASSERT_FALSE(send(mid::NEW_YEAR_BUY_BUFF, {{"buffs", {3, 0, 2}}}).contains("error_code"));
    EXPECT_EQ(storedAmount("crystal"), 0);
    EXPECT_EQ(refresh()["self_info"]["buffs"], nlohmann::json::parse("[3,0,2]"));

    setAmount("crystal", 1000);
    // 3 owned: 18 more would pass the highest level of 20, 17 reach it.
    expectRefused(mid::NEW_YEAR_BUY_BUFF, {{"buffs", {18, 0, 0}}}, dev::code::NO_USES_LEFT);
    for (const nlohmann::json& bad : {nlohmann::json{0, 0, 0}, nlohmann::json{-1, 1, 0}, nlohmann::json{1, 1},
                                      nlohmann::json{1, 1, 1, 1}})
        expectRefused(mid::NEW_YEAR_BUY_BUFF, {{"buffs", bad}}, dev::code::BAD_REQUEST);
    ASSERT_FALSE(send(mid::NEW_YEAR_BUY_BUFF, {{"buffs", {17, 0, 0}}}).contains("error_code"));
    EXPECT_EQ(storedAmount("crystal"), 1000 - 170);
    EXPECT_EQ(refresh()["self_info"]["buffs"], nlohmann::json::parse("[20,0,2]"));

    // The fight's auras are the owned levels, the unbought one at 0.
    const nlohmann::json started = send(mid::NEW_YEAR_START_FIGHT, nlohmann::json::object());
    ASSERT_EQ(started["auros"].size(), 3u) << started.dump();
    EXPECT_EQ(started["auros"][0], nlohmann::json({{"id", 90001001}, {"level", 20}}));
    EXPECT_EQ(started["auros"][1], nlohmann::json({{"id", 90002001}, {"level", 0}}));
    EXPECT_EQ(started["auros"][2], nlohmann::json({{"id", 90003001}, {"level", 2}}));
}

TEST_F(NewYearShopTest, AnExchangeTakesItsPriceWithinItsLimit) {
    struct Case {
        const char* what;
        long long row, held, code;
        long long item, got;  // what the bag gains
    };
    const Case cases[] = {
        {"one short of row 16's 2", 16, 1, dev::code::NOT_ENOUGH_ITEMS, 0, 0},
        {"exactly row 16's 2", 16, 2, 0, 50001008, 1},
        {"row 1's 800 once", 1, 800, 0, 40001047, 80},
        {"row 1 past its limit of 1", 1, 800, dev::code::NO_USES_LEFT, 0, 0},
        {"no row 17", 17, 800, dev::code::BAD_REQUEST, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plant(FESTIVAL_ITEM, c.held);
        reloadBag();
        if (c.code != 0) {
            expectRefused(mid::NEW_YEAR_MONSTER_EXCHANGE, {{"id", c.row}}, c.code);
            continue;
        }
        const long long before = bag(c.item);
        const nlohmann::json answer = send(mid::NEW_YEAR_MONSTER_EXCHANGE, {{"id", c.row}});
        ASSERT_TRUE(answer.contains("awards")) << answer.dump();
        // The window books the awards and takes the price itself.
        self->handleRewardsWithoutShow(answer["awards"]);
        self->getBackpack()->removeItem(FESTIVAL_ITEM, c.held);
        EXPECT_EQ(bag(c.item), before + c.got);
        EXPECT_EQ(bag(c.item), storedItem(c.item));
        EXPECT_EQ(bag(FESTIVAL_ITEM), storedItem(FESTIVAL_ITEM));
        EXPECT_EQ(refresh()["self_info"]["exchage_times"][c.row - 1], 1);
    }
    // Row 4 pays crystals.
    plant(FESTIVAL_ITEM, 20);
    const long long crystal = storedAmount("crystal");
    const nlohmann::json answer = send(mid::NEW_YEAR_MONSTER_EXCHANGE, {{"id", 4}});
    ASSERT_TRUE(answer.contains("awards")) << answer.dump();
    EXPECT_EQ(storedAmount("crystal"), crystal + 20);
    EXPECT_EQ(storedItem(FESTIVAL_ITEM), 0);
}

TEST_F(NewYearShopTest, AFightPaysTheEventItemAndNamesThePlayerToCatchUpWith) {
    const long long held = storedItem(FESTIVAL_ITEM);
    const nlohmann::json first = fight(500);
    ASSERT_FALSE(first.contains("error_code")) << first.dump();
    ASSERT_EQ(first["award"].size(), 1u);
    EXPECT_EQ(first["award"][0].value("item", 0LL), FESTIVAL_ITEM);
    const long long paid = first["award"][0].value("num", 0LL);
    EXPECT_GT(paid, 0);
    EXPECT_EQ(storedItem(FESTIVAL_ITEM), held + paid);
    // Alone in the ranking: first, no one to catch up with.
    EXPECT_EQ(first["self_rank_info"], nlohmann::json({{"my_rank", 1}, {"my_score", 500}}));
    EXPECT_TRUE(first["rank_tips"].empty());

    // Two others above: the nearer one is the target. The ranking keeps the best fight, not the sum.
    for (const auto& [sid, best] : {std::pair{"rival-a", 900}, std::pair{"rival-b", 700}}) {
        ClientServices rival(host.url());
        const long long id = rival.login(sid).value("player_id", 0LL);
        ASSERT_GT(id, 0);
        settle();
        auto st = host.server().store().prepare(
            "INSERT INTO new_year_players(player_id, story_flag, day_count, damage, best_damage, cure, "
            "best_cure) VALUES(?, 0, 1, ?, ?, 0, 0)");
        st.bind(1, id).bind(2, best).bind(3, best);
        st.run();
    }
    const nlohmann::json second = fight(300);
    ASSERT_FALSE(second.contains("error_code")) << second.dump();
    EXPECT_EQ(second["self_rank_info"], nlohmann::json({{"my_rank", 3}, {"my_score", 500}}));
    EXPECT_EQ(second["rank_tips"].value("rank", 0), 2);
    EXPECT_EQ(second["rank_tips"].value("damage", 0LL), 700);
    // The rival's card, whose name a new account has yet to choose.
    for (const char* field : {"player_name", "avatar_id", "avatar_frame_id"})
        EXPECT_TRUE(second["rank_tips"].contains(field)) << field;
    EXPECT_GE(second["rank_tips"].value("lev", 0), 1);

    // The damage board agrees with the result.
    const nlohmann::json board = send(mid::LOAD_ARENA_RANK, {{"rank_type", 10014}});
    EXPECT_EQ(board["my_rank"].value("my_rank", 0), 3) << board.dump();
    EXPECT_EQ(board["my_rank"].value("my_score", 0LL), 500) << board.dump();
    ASSERT_EQ(board["rank_list"].size(), 3u);
    EXPECT_EQ(board["rank_list"][0].value("my_score", 0LL), 900);
}

}  // namespace
}  // namespace ozu::test
