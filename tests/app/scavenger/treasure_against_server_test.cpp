// The camp model against the development server: sends, collections, the supply and refusals.
#include <gtest/gtest.h>

#include "app/model/treasure_awards.h"
#include "camp_fixture.h"

namespace ozu::test {
namespace {

// The first two kinds are accepted at CAMP_GAS. STONE_KIND is not yet open at the player's level
// and GUN_KIND belongs to another location, so the refusal test uses both.
constexpr long long GOLD_KIND = 1001, CAMP_DRINK_KIND = 1002, STONE_KIND = 1003, GUN_KIND = 2001;

// Gives -2 for a missing record and -1 for a missing key, so a failed comparison tells the two
// apart; neither can be mistaken for a start_time of 0, which means the team is at home.
long long field(const nlohmann::json* record, const char* key) {
    return record ? record->value(key, -1LL) : -2;
}

TEST_F(CampTest, ATripIsSentRunsAndIsCollectedOnceWithTheStoreAndTheClientAgreeing) {
    const std::vector<long long> team = heroesAt(CAMP_GAS);
    ASSERT_FALSE(team.empty());
    const long long drinkBefore = bag(CAMP_DRINK);
    auto [err, answer] = sendTeam(CAMP_GAS, CAMP_DRINK_KIND, team);
    ASSERT_EQ(err, error::OK);
    ASSERT_FALSE(answer.contains("error_code")) << answer.dump();
    // The start is stamped with the server's clock, which the test moves by hand, so exact
    // equality holds.
    EXPECT_EQ(field(camp->team(CAMP_GAS), "start_time"), host.clock().now());
    EXPECT_EQ(field(camp->team(CAMP_GAS), "need_time"), CAMP_TRIP);
    EXPECT_FALSE(camp->team(CAMP_GAS)->contains("sp_info"));
    // The yield is fixed at the start and shown while the team is out.
    EXPECT_EQ((*camp->team(CAMP_GAS))["award"]["normal_award"].value("item_num", 0LL),
              static_cast<long long>(team.size()));
    // A trip costs 10 supply points (the refusal test sees 20 fall to 10), so this one uses up all
    // that the player had.
    EXPECT_EQ(self->treasureSP.value_or(-1), 0);
    expectParity({CAMP_DRINK});

    // One second early is refused and changes nothing.
    host.clock().advance(CAMP_TRIP - 1);
    auto early = wait([&](LoadCallback cb) { camp->finishOneTeam(cb, CAMP_GAS); });
    EXPECT_EQ(early.second.value("error_code", 0LL), 20032);
    // The clock has moved CAMP_TRIP - 1 since the start, so this expression is the original start
    // time: the refused call did not restart or clear the trip.
    EXPECT_EQ(field(camp->team(CAMP_GAS), "start_time"), host.clock().now() - CAMP_TRIP + 1);
    EXPECT_EQ(bag(CAMP_DRINK), drinkBefore);

    // This second brings the elapsed time to exactly CAMP_TRIP, which shows that the end of the
    // trip is inclusive.
    host.clock().advance(1);
    auto done = wait([&](LoadCallback cb) { camp->finishOneTeam(cb, CAMP_GAS); });
    ASSERT_FALSE(done.second.contains("error_code")) << done.second.dump();
    EXPECT_EQ(field(camp->team(CAMP_GAS), "start_time"), 0);
    // The yield is one drink per hero sent, the same number that was shown at the start.
    EXPECT_EQ(bag(CAMP_DRINK), drinkBefore + static_cast<long long>(team.size()));
    expectParity({CAMP_DRINK});

    // The location is idle again with start_time 0, so a second collection gets the same code as
    // an early one and must not pay twice.
    auto again = wait([&](LoadCallback cb) { camp->finishOneTeam(cb, CAMP_GAS); });
    EXPECT_EQ(again.second.value("error_code", 0LL), 20032);
    EXPECT_EQ(bag(CAMP_DRINK), drinkBefore + static_cast<long long>(team.size()));

    nlohmann::json log = send(mid::TREASURE_LOG);
    ASSERT_TRUE(log["logs"].is_array());
    // Three finishes were asked for and one succeeded; refused ones leave no entry in the log.
    ASSERT_EQ(log["logs"].size(), 1u);
    EXPECT_EQ(log["logs"][0].value("team_id", 0LL), CAMP_GAS);
    EXPECT_EQ(log["logs"][0]["award"]["normal_award"].value("award_type", 0LL), 2);
}

TEST_F(CampTest, AGoldTripPaysTheEstimateAndItsChestIntoTheStoreAndTheClientSeesTheSame) {
    const std::vector<long long> team = heroesAt(CAMP_GAS);
    // The chest is drawn (below the location's 20 %), its first item: 10 of 60001001.
    host.server().setRandom(std::make_shared<FixedRandom>(std::deque<double>{0.1, 0.0}));
    constexpr long long CHEST = 60001001;
    const long long chestBefore = bag(CHEST);
    ASSERT_EQ(sendTeam(CAMP_GAS, GOLD_KIND, team).first, error::OK);
    EXPECT_EQ((*camp->team(CAMP_GAS))["award"]["chest_award"].value("item_num", 0LL), 10);
    const long long promised = (*camp->team(CAMP_GAS))["award"]["normal_award"].value("item_num", 0LL);
    // VIP 3 counts 1: 10000 + 2000 n, and 200 a colour, 300 a star, 20 a level per hero.
    long long expected = 10000 + 2000 * static_cast<long long>(team.size());
    for (long long id : team) {
        auto h = self->getHeroByID(id);
        expected += 200 * h->getColor() + 300 * h->getStar() + 20 * h->getLevel();
    }
    EXPECT_EQ(promised, expected);
    // Gold is paid into mana, not into the backpack, so it is compared apart from the chest item.
    const long long manaBefore = self->mana;
    host.clock().advance(CAMP_TRIP);
    ASSERT_EQ(wait([&](LoadCallback cb) { camp->finishOneTeam(cb, CAMP_GAS); }).first, error::OK);
    EXPECT_EQ(self->mana, manaBefore + promised);
    EXPECT_EQ(bag(CHEST), chestBefore + 10);
    expectParity({CHEST});
}

TEST_F(CampTest, EachRefusalLeavesTheClientAndTheStoreAsTheyWere) {
    const std::vector<long long> gas = heroesAt(CAMP_GAS);
    const std::vector<long long> guns = heroesAt(CAMP_GUNS);
    // The busy case at the end sends gas[0] and then gas[1], so it needs two different heroes from
    // the same location.
    ASSERT_GE(gas.size(), 2u);
    ASSERT_FALSE(guns.empty());
    // Each case breaks one rule and keeps the others valid, so the code it expects can only come
    // from that rule. Cases about kind or heroes have the full 10 points; the supply case has a
    // valid team and 9.
    struct Case {
        const char* what;
        long long location, kind;
        std::vector<long long> heroes;
        long long sp;
        long long code;
    } cases[] = {
        {"a kind the player's level has not opened", CAMP_GAS, STONE_KIND, gas, 10, 20032},
        {"another location's kind", CAMP_GAS, GUN_KIND, gas, 10, 20032},
        {"a hero the player does not own", CAMP_GAS, CAMP_DRINK_KIND, {gas[0], 99999999}, 10, 20002},
        {"a hero of another location", CAMP_GAS, CAMP_DRINK_KIND, {gas[0], guns[0]}, 10, 20002},
        {"a hero twice", CAMP_GAS, CAMP_DRINK_KIND, {gas[0], gas[0]}, 10, 20002},
        {"no hero", CAMP_GAS, CAMP_DRINK_KIND, {}, 10, 20002},
        {"too little supply", CAMP_GAS, CAMP_DRINK_KIND, gas, 9, 20013},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The store is written behind the client's back, so the model's copy is set by hand too;
        // otherwise the later comparison would start from two different values.
        setStore("_treasure_sp", c.sp);
        self->treasureSP = c.sp;
        auto [err, answer] = sendTeam(c.location, c.kind, c.heroes);
        // A refusal is a normal answer with an error_code in its body, so the call itself still
        // reports OK.
        EXPECT_EQ(err, error::OK);
        EXPECT_EQ(answer.value("error_code", 0LL), c.code) << answer.dump();
        EXPECT_EQ(field(camp->team(c.location), "start_time"), 0);
        EXPECT_EQ(self->treasureSP.value_or(-1), c.sp);
        EXPECT_EQ(store().get("_treasure_sp"), c.sp);
        // Asks the server again, so that a trip started there would show even if the client's
        // model had missed it. The list is in location order from 1, hence the index c.location -
        // 1.
        nlohmann::json info = send(mid::TREASURE_LOAD_INFO);
        EXPECT_EQ(info["teams_info"][c.location - 1].value("start_time", -1LL), 0);
    }
    // A location that is out takes no second team.
    setStore("_treasure_sp", 20);
    self->treasureSP = 20;
    ASSERT_EQ(sendTeam(CAMP_GAS, CAMP_DRINK_KIND, {gas[0]}).first, error::OK);
    const long long started = field(camp->team(CAMP_GAS), "start_time");
    // Moves the clock so that a wrongly restarted trip would have a different start_time; 5
    // seconds is too short for a supply point to come back.
    host.clock().advance(5);
    auto busy = sendTeam(CAMP_GAS, CAMP_DRINK_KIND, {gas[1]});
    EXPECT_EQ(busy.second.value("error_code", 0LL), 20032);
    EXPECT_EQ(field(camp->team(CAMP_GAS), "start_time"), started);
    // Only the first send was charged: 20 - 10.
    EXPECT_EQ(store().get("_treasure_sp"), 10);
    EXPECT_EQ(self->treasureSP.value_or(-1), 10);
}

// Starts with a send because the supply must be at 0 for the recovery to be counted from a known
// moment.
TEST_F(CampTest, TheSupplyComesBackOnePointAPeriodUpToTheLimitAndABuyIsPricedByTheDay) {
    ASSERT_EQ(sendTeam(CAMP_GAS, CAMP_DRINK_KIND, heroesAt(CAMP_GAS)).first, error::OK);
    ASSERT_EQ(store().get("_treasure_sp"), 0);
    // The advances add up. 1799 seconds give nothing and one more completes the 1800-second
    // period; 5405 more hold three full periods with 5 seconds over, so 1 + 3 = 4; twenty further
    // periods stop at the limit of 10.
    struct Step {
        long long advance, sp;
    } steps[] = {{1799, 0}, {1, 1}, {1800 * 3 + 5, 4}, {1800 * 20, 10}};
    for (const Step& s : steps) {
        host.clock().advance(s.advance);
        nlohmann::json sp = send(mid::TREASURE_LOAD_SP_INFO);
        EXPECT_EQ(sp.value("sp", -1LL), s.sp) << "after " << s.advance;
        EXPECT_EQ(self->treasureSP.value_or(-1), s.sp);
    }
    // The veteran is VIP 3: four buys a day, at 10, 20, 30 and 40 crystals.
    setStore("crystal", 1000);
    for (long long use = 1; use <= 4; ++use) {
        nlohmann::json a = send(mid::TREASURE_BUY_SP);
        ASSERT_FALSE(a.contains("error_code")) << a.dump();
        EXPECT_EQ(a.value("refresh_sp_times", 0LL), use);
    }
    // The four prices add up to 10 + 20 + 30 + 40 = 100.
    EXPECT_EQ(store().get("crystal"), 1000 - 100);
    // Each buy adds 10 points to the 10 already there, so bought supply may pass the limit that
    // stops the recovery.
    EXPECT_EQ(store().get("_treasure_sp"), 50);
    nlohmann::json fifth = send(mid::TREASURE_BUY_SP);
    // The day's buys are used up, and the 900 crystals left show that the refused buy costs
    // nothing.
    EXPECT_EQ(fifth.value("error_code", 0LL), 20029);
    EXPECT_EQ(store().get("crystal"), 900);
    expectParity({});
}

TEST_F(CampTest, TheMemoriesAreSeededByTheFirstLoadOnlyAndAZeroKindKeepsTheRememberedOne) {
    // firstLoad is already true here and the load below seeds nothing, so the flag stands for a
    // first load that has been done.
    EXPECT_TRUE(camp->firstLoad);
    // A location without a remembered team still has an entry holding an empty list, so at() does
    // not throw; the remembered kinds have no entry until one is set.
    EXPECT_TRUE(camp->MemeoryTeams.at(CAMP_GAS).empty());
    const std::vector<long long> team = heroesAt(CAMP_GAS);
    ASSERT_EQ(sendTeam(CAMP_GAS, CAMP_DRINK_KIND, team).first, error::OK);
    ASSERT_EQ(wait([&](LoadCallback cb) { camp->loadTreasureInfo(cb); }).first, error::OK);
    EXPECT_TRUE(camp->MemeoryTeams.at(CAMP_GAS).empty());
    EXPECT_EQ(camp->MemoryTreasureType.count(CAMP_GAS), 0u);
    EXPECT_EQ(field(camp->team(CAMP_GAS), "start_time"), host.clock().now());

    // A fresh model's first load seeds from the teams that are out.
    auto fresh = std::make_unique<ClientServices>(host.url());
    fresh->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_TRUE(fresh->login("dev").is_object());
    auto* other = fresh->models->load<Treasure>(ModelType::TREASURE);
    // The callback writes to this local, so it must stay alive until pumpUntil has seen the
    // answer.
    std::optional<error> done;
    other->loadTreasureInfo([&](error e, const nlohmann::json&) { done = e; });
    ASSERT_TRUE(fresh->pumpUntil([&] { return done.has_value(); }));
    EXPECT_EQ(other->MemeoryTeams.at(CAMP_GAS), team);
    EXPECT_EQ(other->MemoryTreasureType.at(CAMP_GAS), CAMP_DRINK_KIND);
    // Kind 0 is treated as no choice and does not overwrite the remembered kind.
    other->savedMemoryTreasureType(CAMP_GAS, 0);
    EXPECT_EQ(other->MemoryTreasureType.at(CAMP_GAS), CAMP_DRINK_KIND);
}

TEST_F(CampTest, TheTripSummarySumsByKindTheBattleSummaryStartsAfreshAndAnEmptyMatchStaysEmpty) {
    Backpack& bag = *self->getBackpack();
    const long long drinks = bag.getItemNumByID(CAMP_DRINK);
    // Finished trips add up in tempAwards, keyed by kind or by the item's id as a string: mana 300
    // + 200 = 500, drinks 3 + 2 = 5. Crystals come from crystal_num beside the award and get their
    // own key.
    camp->onFinishOneTeam({{"award", {{"type", 1}, {"mana", 300}}}, {"crystal_num", 4}});
    camp->onFinishOneTeam({{"award", {{"type", 1}, {"mana", 200}}}});
    camp->onFinishOneTeam({{"award", {{"type", 2}, {"item_id", CAMP_DRINK}, {"item_num", 3}}}});
    camp->onFinishOneTeam({{"award", {{"type", 2}, {"item_id", CAMP_DRINK}, {"item_num", 2}}}});
    EXPECT_EQ(camp->tempAwards.at("mana"),
              (nlohmann::json{{"table_id", -1}, {"mana", 500}, {"item_num", 500}}));
    EXPECT_EQ(camp->tempAwards.at("crystal").value("item_num", 0), 4);
    EXPECT_EQ(camp->tempAwards.at(std::to_string(CAMP_DRINK)).value("item_num", 0), 5);
    // The items go into the backpack as well as into the summary.
    EXPECT_EQ(bag.getItemNumByID(CAMP_DRINK), drinks + 5);

    // Unlike the trip summary, currentAwards is rebuilt by each result, so the dust and the 2
    // crystals from this call are gone after the next one. That next answer has no sp, and the
    // supply stays at 7.
    camp->onSaveBattleResult({{"sp", 7}, {"award", {{"type", 4}, {"magic_dust", 9}}}, {"crystal_award", 2}});
    camp->onSaveBattleResult({{"award", {{"type", 5}, {"magic_liquid", 6}}}, {"crystal_award", 1}});
    EXPECT_EQ(self->treasureSP, 7);
    EXPECT_EQ(camp->currentAwards, (nlohmann::json{{{"table_id", -1}, {"liquid", 6}, {"item_num", 6}},
                                                   {{"table_id", -1}, {"crystal", 1}, {"item_num", 1}}}));
    // An answer without an award block leaves the summary empty, even though it carries crystals.
    camp->onSaveBattleResult({{"crystal_award", 3}});
    EXPECT_TRUE(camp->currentAwards.empty());

    const nlohmann::json hurt = {{{"hero_id", 5}, {"hp", 40}, {"mp", 10}}};
    camp->updateHeroStatus(hurt, true);
    // Without a match there is nothing to update, and the call must not create a partial one.
    EXPECT_TRUE(camp->matchInfo.empty());
    camp->matchInfo = {{"herosStatus", nlohmann::json::object()}};
    camp->updateHeroStatus(hurt, true);
    camp->updateHeroStatus(hurt, false);
    // Heroes are keyed by id as a string. The values are set and not added: after two updates with
    // hp 40 the record still holds 40.
    EXPECT_EQ(camp->matchInfo,
              (nlohmann::json{{"herosStatus", {{"5", {{"health", 1}, {"hp", 40}, {"mp", 10}}}}}}));
}

TEST(TreasureAwards, EntriesFollowTheBlockAndMergeByItemId) {
    // Both zero amounts are deliberate input: the battle award of 0 gives no entry, while the
    // chest of 0 still does, which makes three entries.
    const nlohmann::json gold = {{"normal_award", {{"award_type", 1}, {"item_num", 3000}}},
                                 {"externa_crystal_award", 5},
                                 {"battle_award", {{"item_id", 70001015}, {"item_num", 0}}},
                                 {"chest_award", {{"item_id", 60001001}, {"item_num", 0}}}};
    nlohmann::json entries = treasureAwardEntries(gold);
    ASSERT_EQ(entries.size(), 3u) << entries.dump();
    // Gold and crystals have no item id, so they use -2 and -1, each with a marker key that names
    // the currency.
    EXPECT_EQ(entries[0], (nlohmann::json{{"item_id", -2}, {"item_num", 3000}, {"mana", 1}}));
    EXPECT_EQ(entries[1], (nlohmann::json{{"item_id", -1}, {"item_num", 5}, {"crystal", 1}}));
    EXPECT_EQ(entries[2].value("item_id", 0LL), 60001001);

    const nlohmann::json stone = {
        {"normal_award", {{"award_type", 3}, {"items", {{{"item_id", 40001015}, {"item_num", 2}}}}}}};
    // Listed items pass through unchanged, without a marker key.
    EXPECT_EQ(treasureAwardEntries(stone), (nlohmann::json{{{"item_id", 40001015}, {"item_num", 2}}}));
    EXPECT_TRUE(treasureAwardEntries(nullptr).empty());

    nlohmann::json merged = nlohmann::json::array();
    mergeTreasureAwards(merged, treasureAwardEntries(gold));
    mergeTreasureAwards(merged,
                        treasureAwardEntries({{"normal_award", {{"award_type", 1}, {"item_num", 500}}}}));
    ASSERT_EQ(merged.size(), 3u);
    // The second block's 500 is added to the entry with the same id, 3000 + 500, and no fourth
    // entry appears. The mana marker is a flag and stays 1.
    EXPECT_EQ(merged[0], (nlohmann::json{{"item_id", -2}, {"item_num", 3500}, {"mana", 1}}));
}

}  // namespace
}  // namespace ozu::test
