// Award lists, the avatar's expiry, the click sample, the rating prompt, world-boss records and
// battle awards of the player model.
#include <gtest/gtest.h>

#include <fstream>

#include "app/core/enum_value.h"
#include "app/core/enums/item_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/tables/avatar_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/table_parser.h"
#include "app/tables/table_source.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"
#include "support/table_fixture.h"

namespace ozu::test {
namespace {

// The server time that start() gives the client; the rating cases count their seconds back from
// it.
constexpr double REWARDS_NOW = 1767225600;

// Feeds the player model by dispatching the events that server answers would raise, while the fake
// server takes the requests the model sends. No login takes place, so start() has to come first in
// each test.
class RewardsTest : public testing::Test {
protected:
    // self() must come before the events, because the model has to exist to hear them. The hero
    // list carries the player's id in userdata, since a list for another player is ignored. The
    // start state is hero 5 at level 1 and an empty bag. A second call builds a new client, but
    // the fake server and its request log stay.
    void start(long long player, long long lev, const AppTables* tables = nullptr) {
        services = std::make_unique<ClientServices>(fake.url("/api"), nullptr, tables);
        services->serverTime->resetServerTime(REWARDS_NOW);
        self();
        Event record(event::PLAYER_INFO, {{"player_id", player}, {"lev", lev}, {"region", 3}});
        services->dispatcher.dispatchEvent(record);
        Event heros(event::HEROS, {{"heros", {{{"partner_id", 5}, {"lev", 1}, {"exp", 0}}}}});
        heros.userdata = {{"player_id", player}};
        services->dispatcher.dispatchEvent(heros);
        Event bag(event::LOAD_BACKPACK, {{"list", nlohmann::json::array()}});
        services->dispatcher.dispatchEvent(bag);
    }
    // The client goes first, while the fake server it talks to still exists.
    void TearDown() override { services.reset(); }
    SelfPlayer& self() { return *services->models->load<SelfPlayer>(ModelType::SELF_PLAYER); }
    // Hero 5 from start() has no table id and so appears as 0. The hero list is dereferenced
    // unchecked, so it must have been loaded.
    std::vector<long long> roster() {
        std::vector<long long> ids;
        for (const HeroPtr& h : *self().getHeros()) ids.push_back(h->getTableID());
        return ids;
    }
    // Returns once no request is open, which is at once if none was sent.
    void pump() {
        EXPECT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    }

    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
};

constexpr long long ITEM = 40001001;
constexpr long long HERO_A = 10001002;
constexpr long long HERO_B = 10001003;

TEST_F(RewardsTest, AwardsGoToTheBagAndTheRosterTheFirstHeroLast) {
    start(9, 30);
    // The stone's id comes from the shipped hero table, so the award below names the stone that
    // really belongs to HERO_A.
    const long long stone = static_cast<long long>(shippedAppTables().hero->stoneID(HERO_A));
    // One award of each kind: heroes marked with true and with 1, a plain item, a hero turned to
    // stones, and a currency with table id -1. HERO_A comes first in the list but must enter the
    // roster after HERO_B.
    self().handleRewards({{{"table_id", HERO_A}, {"partner_id", 70}, {"is_partner", true}, {"item_num", 1}},
                          {{"table_id", ITEM}, {"item_num", 3}},
                          {{"table_id", HERO_B}, {"partner_id", 71}, {"is_partner", 1}},
                          {{"table_id", stone}, {"item_num", 20}, {"to_stone", true}},
                          {{"table_id", -1}, {"item_num", 50}, {"crystal", 50}}});
    // The later hero first, then the first hero award, which its own window shows.
    EXPECT_EQ(roster(), (std::vector<long long>{0, HERO_B, HERO_A}));
    EXPECT_EQ(self().getBackpack()->getItemNumByID(ITEM), 3);
    EXPECT_EQ(self().getBackpack()->getItemNumByID(stone), 20);
    EXPECT_EQ(self().getBackpack()->getItemNumByID(HERO_A), 0) << "a hero is no item";
    EXPECT_EQ(self().getBackpack()->getItemNumByID(-1), 0) << "currencies come with the economy block";

    // The same routing on the path without a window: 3 + 2 makes 5 of the item, and partner 72 is
    // a second hero with HERO_A's table id.
    self().handleRewardsWithoutShow({{{"table_id", HERO_A}, {"partner_id", 72}, {"is_partner", true}},
                                     {{"table_id", ITEM}, {"item_num", 2}}});
    EXPECT_EQ(roster().back(), HERO_A);
    EXPECT_EQ(self().getBackpack()->getItemNumByID(ITEM), 5);
}

TEST_F(RewardsTest, ARechargesItemsAreRoutedAsAwards) {
    start(9, 30);
    // The push wraps its content in "params". The items go the way of awards, while "total"
    // becomes the player's crystal.
    Event push(event::RECHARGE, {{"params",
                                  {{"items",
                                    {{{"table_id", ITEM}, {"item_num", 4}},
                                     {{"table_id", HERO_B}, {"partner_id", 80}, {"is_partner", true}}}},
                                   {"total", 100}}}});
    services->dispatcher.dispatchEvent(push);
    EXPECT_EQ(self().getBackpack()->getItemNumByID(ITEM), 4);
    EXPECT_EQ(roster().back(), HERO_B);
    EXPECT_EQ(self().crystal, 100);
    // Lets the requests that the push may have started finish before the client is destroyed.
    pump();
}

TEST_F(RewardsTest, OnlyASmallSampleOfNewPlayersReportsClicks) {
    // Player 201 is in the sample and 202 is not, even at level 1. Level 11 still reports and
    // level 12 no longer does.
    struct Case {
        long long player, lev;
        bool sampled;
    } cases[] = {{201, 11, true}, {201, 12, false}, {202, 1, false}};
    for (const auto& c : cases) {
        start(c.player, c.lev);
        // The fake server's log outlives the client that start() replaces, so each case counts
        // from what earlier cases left there.
        const std::size_t before = fake.requestsFor(mid::FUNCTION_CLICK).size();
        self().saveClickButtonInfo(3);
        self().saveClickButtonInfo(3);
        self().sendFunctionClick();
        pump();
        // The first send emptied the list, so this one must not produce a request. A sampled
        // player therefore adds one request, not two.
        self().sendFunctionClick();
        pump();
        auto sent = fake.requestsFor(mid::FUNCTION_CLICK);
        ASSERT_EQ(sent.size(), before + (c.sampled ? 1 : 0)) << c.player << " " << c.lev;
        if (c.sampled) {
            // Clicks are listed one by one, not merged: two clicks on 3 arrive as [3, 3].
            EXPECT_EQ(sent.back().payload["click_infos"], nlohmann::json({3, 3}));
        }
    }
}

TEST_F(RewardsTest, TheRatingPromptWaitsForLevelTenThreeDaysAndAtMostSixShowings) {
    start(9, 10);
    // The first row sits on every limit at once: level 10, five showings and 259200 seconds, which
    // is 3 x 86400. Each later row breaks one rule: a sixth showing, level 9, a comment already
    // given, or one second too few.
    struct Case {
        long long lev, isComment, shown, ago;
        bool can;
    } cases[] = {{10, 0, 5, 259200, true},
                 {10, 0, 6, 259200, false},
                 {9, 0, 0, 259200, false},
                 {10, 1, 0, 259200, false},
                 {10, 0, 5, 259199, false}};
    for (const auto& c : cases) {
        self().lev = c.lev;
        self().isComment = c.isComment;
        self().showCommentTimes = c.shown;
        self().lastCommentTime = static_cast<long long>(REWARDS_NOW) - c.ago;
        EXPECT_EQ(self().canShowComment(), c.can)
            << c.lev << " " << c.isComment << " " << c.shown << " " << c.ago;
    }
    // On a refusal the callback is not called and the count stays at the 5 left by the last case
    // above.
    fake.on(mid::SHOW_COMMENT_TIPS, [](const auto&) {
        return FakeGameServer::json({{"error_code", 20002}});
    });
    bool called = false;
    self().showCommentTips([&](error, const nlohmann::json&) { called = true; });
    pump();
    EXPECT_FALSE(called);
    EXPECT_EQ(self().showCommentTimes, 5);
    // Replaces the refusing handler. An accepted showing raises the count from 5 to 6 and stamps
    // the time, which starts the three days again.
    fake.on(mid::SHOW_COMMENT_TIPS,
            [](const auto&) { return FakeGameServer::json(nlohmann::json::object()); });
    self().showCommentTips([&](error, const nlohmann::json&) { called = true; });
    pump();
    EXPECT_TRUE(called);
    EXPECT_EQ(self().showCommentTimes, 6);
    EXPECT_EQ(self().lastCommentTime, static_cast<long long>(REWARDS_NOW));
}

TEST_F(RewardsTest, WorldBossRecordsMergeThePlayersOwnAndARefusalChangesNothing) {
    start(9, 30);
    // Both blocks are keyed by the boss index as text, while the model keys its records by number.
    // Index 1 is in both and is merged into one record; index 3 is only in the player's own block.
    fake.on(mid::WORLD_BOSS_GET_INFO, [](const auto&) {
        return FakeGameServer::json({{"boss_infos", {{"1", {{"id", 7}, {"hp", 100}}}}},
                                     {"self_info", {{"1", {{"buy_times", 2}}}, {"3", {{"buy_times", 1}}}}}});
    });
    self().getWorldBossInfo();
    pump();
    EXPECT_EQ(self().worldBossInfos_.at(1), nlohmann::json({{"id", 7}, {"hp", 100}, {"buy_times", 2}}));
    EXPECT_EQ(self().worldBossInfos_.at(3), nlohmann::json({{"buy_times", 1}})) << "an index of its own";

    // Unlike the rating prompt, a refused purchase does call back, with ERROR, and buy_times stays
    // at 2.
    fake.on(mid::WORLD_BOSS_BUY_CHALLENGE_TIMES, [](const auto&) {
        return FakeGameServer::json({{"error_code", 20014}});
    });
    std::optional<error> bought;
    self().buyWorldBossTime(1, [&](error e) { bought = e; });
    pump();
    EXPECT_EQ(bought, error::ERROR);
    EXPECT_EQ(self().worldBossInfos_.at(1)["buy_times"], 2);
    // Only buy_times and challenge_times are taken from the answer. The extra "x" must not reach
    // the record, and id and hp stay as they were.
    fake.on(mid::WORLD_BOSS_BUY_CHALLENGE_TIMES, [](const auto&) {
        return FakeGameServer::json(
            {{"challenge_info", {{"buy_times", 3}, {"challenge_times", 4}, {"x", 1}}}});
    });
    self().buyWorldBossTime(1, [&](error e) { bought = e; });
    pump();
    EXPECT_EQ(bought, error::OK);
    EXPECT_EQ(self().worldBossInfos_.at(1),
              nlohmann::json({{"id", 7}, {"hp", 100}, {"buy_times", 3}, {"challenge_times", 4}}));

    // The answer names its boss with the text "1", which still has to find the record under the
    // number 1.
    fake.on(mid::WORLD_BOSS_FIGHT_RESULT, [](const auto&) {
        return FakeGameServer::json({{"boss_info", {{"boss_index", "1"}, {"hp", 40}}}});
    });
    self().sendWorldBossResult({{"boss_index", 1}, {"damage", 60}});
    pump();
    EXPECT_EQ(self().worldBossInfos_.at(1)["hp"], 40);
}

TEST_F(RewardsTest, ABattleAwardFeedsTheRosterAndItsDrop) {
    start(9, 30);
    // Partner 99 is not in the roster, so its share is skipped. Hero 5 climbs from level 1 to 3
    // and keeps all 60 points, because experience counts as a total and not from the last level.
    self().addBattleAward(
        {{"exp", {{{"partner_id", 5}, {"exp", 60}}, {{"partner_id", 99}, {"exp", 60}}}},
         {"drop", {{"item_type", wire(ItemType::SCROLL)}, {"item", {{"table_id", 3}, {"num", 2}}}}}});
    EXPECT_EQ(self().getHero(5)->getExp(), 60);
    EXPECT_EQ(self().getHero(5)->getLevel(), 3);
    EXPECT_FALSE(self().scrolls_) << "no scrolls before they loaded";

    // An empty table counts as loaded, so from here on scroll drops are booked.
    self().scrolls_.emplace();
    self().addBattleAward(
        {{"drop", {{"item_type", wire(ItemType::SCROLL)}, {"item", {{"table_id", 3}, {"num", 0}}}}}});
    EXPECT_TRUE(self().scrolls_->empty());
    // Drops of the same scroll add up: 2 + 1 makes 3. The drop of 0 above left no entry at all.
    for (long long num : {2, 1})
        self().addBattleAward(
            {{"drop", {{"item_type", wire(ItemType::SCROLL)}, {"item", {{"table_id", 3}, {"num", num}}}}}});
    EXPECT_EQ(self().scrolls_->at(3), 3);
    // A hero drop carries the hero's own record rather than a count. The hero joins the roster and
    // is marked as new.
    self().addBattleAward(
        {{"drop",
          {{"item_type", wire(ItemType::HERO)}, {"item", {{"partner_id", 40}, {"table_id", HERO_A}}}}}});
    EXPECT_TRUE(self().getHero(40));
    EXPECT_TRUE(self().isNewHero(40));
}

TEST(AvatarExpiryTest, ATimeLimitedAvatarLastsItsDaysThenTheDefaultTakesOver) {
    constexpr long long LIMITED = 10001002;
    // The shipped avatars never expire; this one lasts seven days.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ozu-avatar-tables";
    // Does not fail if an earlier run left the directory behind, and the file below is written
    // over.
    std::filesystem::create_directories(dir / "data" / "tables");
    nlohmann::json avatars;
    std::ifstream(shippedTableDir() / "avatar.json") >> avatars;
    // Cells are text: the first holds the avatar's id and the tenth its days, which the check on
    // getAvatarTime() confirms.
    for (auto& row : avatars["rows"])
        if (row[0] == std::to_string(LIMITED)) row[9] = "7";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the parser reads it.
    std::ofstream(dir / "data" / "tables" / "avatar.json") << avatars.dump();
    const char* root = std::getenv("OZU_SOURCE_DIR");
    AppTables tables;
    // The changed directory is listed ahead of the source tree so that its avatar.json is the one
    // read.
    buildAppTables(
        tables,
        TableParser(TableSource::fromDirectories({dir, std::filesystem::path(root ? root : ".") / "src"})),
        shippedTableDir());
    ASSERT_EQ(tables.avatar->getAvatarTime(LIMITED), 7);

    FakeGameServer fake;
    ClientServices services(fake.url("/api"), nullptr, &tables);
    auto& self = *services.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    Event record(event::PLAYER_INFO,
                 {{"player_id", 9}, {"avatar_id", LIMITED}, {"region", 3}, {"guild_id", 4}});
    services.dispatcher.dispatchEvent(record);
    const long long start = 1767225600;
    // The item's time is the moment the avatar was gained, from which its seven days run.
    Event bag(event::LOAD_BACKPACK, {{"list", {{{"table_id", LIMITED}, {"item_num", 1}, {"time", start}}}}});
    services.dispatcher.dispatchEvent(bag);

    // Seven days are 604800 seconds. The avatar is still worn at exactly start + 604800 and gone
    // one second later, when its item has left the bag too.
    services.serverTime->resetServerTime(static_cast<double>(start + 7 * 86400));
    EXPECT_EQ(self.getMyCurrentAvatarID(), LIMITED) << "the last second still counts";
    services.serverTime->resetServerTime(static_cast<double>(start + 7 * 86400 + 1));
    EXPECT_EQ(self.getMyCurrentAvatarID(), DEFAULT_AVATAR_ID);
    EXPECT_EQ(self.getBackpack()->getItemNumByID(LIMITED), 0);

    // An avatar id of 0 means none is chosen, so the default is shown without any expiry.
    Event none(event::PLAYER_INFO, {{"player_id", 9}, {"avatar_id", 0}});
    services.dispatcher.dispatchEvent(none);
    EXPECT_EQ(self.getMyCurrentAvatarID(), DEFAULT_AVATAR_ID);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ozu::test
