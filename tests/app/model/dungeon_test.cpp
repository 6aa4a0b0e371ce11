// The dungeons, the illusion and the incubus stages, with a scripted server.
#include <gtest/gtest.h>

#include "app/core/event_names.h"
#include "app/model/backpack.h"
#include "app/model/dungeon.h"
#include "app/model/illusion.h"
#include "app/model/incubus.h"
#include "app/model/self_player.h"
#include "side_mode_fixture.h"

namespace ozu::test {
namespace {

// Opening times below are written as offsets from this fixed moment, so no result depends on the
// machine's clock.
constexpr long long DUNGEON_NOW = 1767225600;

class DungeonTest : public SideModeTest {
protected:
    void SetUp() override {
        SideModeTest::SetUp();
        services->serverTime->resetServerTime(static_cast<double>(DUNGEON_NOW));
    }
    Dungeon& dungeons() { return model<Dungeon>(ModelType::DUNGEON); }
    // The answer's error code (0 for an answer taken or served from memory).
    std::optional<long long> load(bool force) {
        // Stays empty if the callback never runs, which then compares unequal to every expected
        // code, 0 included.
        std::optional<long long> out;
        // An error other than OK becomes -1. An OK answer gives its own error_code, or 0 when it
        // has none or is not an object.
        dungeons().load(force, [&](error e, const nlohmann::json& a) {
            out = e == error::OK ? (a.is_object() ? a.value("error_code", 0LL) : 0) : -1;
        });
        // The callback writes to the local above, so the answer has to be pumped through before
        // the return.
        pump();
        return out;
    }
    // Announces a finished battle the way the dungeon model reads it: the three fields travel in
    // the event's extra, while its params stay an empty object.
    void battleEnded(long long type, bool won, long long stage) {
        Event e(event::BATTLE_ENDED, nlohmann::json::object());
        e.extra = {{"instance_type", type}, {"is_win", won}, {"instance_id", stage}};
        services->dispatcher.dispatchEvent(e);
    }
    long long bagCount(long long item) {
        return model<SelfPlayer>(ModelType::SELF_PLAYER).getBackpack()->getItemNumByID(item);
    }
};

// The seconds left are rounded up to whole days and never fall below 0: 86400 gives 1, 86401 gives
// 2, and a start 10 seconds ago gives 0.
TEST_F(DungeonTest, DaysUntilOpeningCountAnyPartOfADayAsOne) {
    const std::pair<long long, long long> cases[] = {{-10, 0},   {0, 0},     {1, 1},
                                                     {86400, 1}, {86401, 2}, {3 * 86400, 3}};
    for (const auto& [in, days] : cases) {
        const DungeonItem item({{"table_id", 7}, {"start_time", DUNGEON_NOW + in}}, sideModeTables(),
                               services->serverTime.get());
        EXPECT_EQ(item.getNextOpenDay(), days) << in;
    }
}

// loaded_ records that a load was tried, not that it worked. Only a forced load or the reload flag
// makes the model ask the server again.
TEST_F(DungeonTest, AFailedLoadStillCountsAsLoadedUntilAForcedLoadOrTheReloadFlag) {
    refuse(mid::LOAD_DUNGEON);
    EXPECT_EQ(load(false), 20002);
    EXPECT_TRUE(dungeons().loaded_);
    EXPECT_EQ(load(false), 0);
    // The second load answered 0 from memory, so the refused request is still the only one sent.
    EXPECT_EQ(sent(mid::LOAD_DUNGEON), 1u);

    reply(mid::LOAD_DUNGEON,
          {{"list", {{{"table_id", 7}, {"is_open", 1}}, {{"table_id", 8}, {"is_open", 0}}}}});
    EXPECT_EQ(load(true), 0);
    ASSERT_EQ(dungeons().dungeonItems_.size(), 2u);
    // Both entries are kept, but only the one with is_open 1 counts as open.
    ASSERT_EQ(dungeons().getOpenDungeonItems().size(), 1u);
    EXPECT_EQ(dungeons().getOpenDungeonItems()[0]->getMapID(), 7);

    // The key alone is not enough: secret_open 0 leaves the model loaded, and 1 clears the flag,
    // so that the next unforced load sends a request.
    Event quiet(event::RELOAD, {{"secret_open", 0}});
    services->dispatcher.dispatchEvent(quiet);
    EXPECT_TRUE(dungeons().loaded_);
    Event reload(event::RELOAD, {{"secret_open", 1}});
    services->dispatcher.dispatchEvent(reload);
    EXPECT_FALSE(dungeons().loaded_);
    refuse(mid::LOAD_DUNGEON);
    EXPECT_EQ(load(false), 20002);
    EXPECT_EQ(dungeons().dungeonItems_.size(), 2u) << "a failed reload keeps the items held";
}

TEST_F(DungeonTest, StagesComeFromTheTableUnlessTheEntryListsItsOwn) {
    reply(mid::LOAD_DUNGEON,
          {{"list",
            {{{"table_id", 7}, {"is_open", 1}},
             {{"table_id", 9}, {"stages", {{{"table_id", 901}, {"player_name", "Ann"}}}}}}}});
    ASSERT_EQ(load(false), 0);
    const DungeonItem* map = dungeons().getDungeonItemByID(7);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getStages(), (std::vector<long long>{701, 702, 703}));
    // The index counts from 1 along the table's stages, so 702 in 701, 702, 703 is 2; a stage
    // outside the table's list gives -1.
    EXPECT_EQ(map->getStageIdx(702), 2);
    EXPECT_EQ(map->getStageIdx(704), -1);
    EXPECT_EQ(map->getDungeonType(), 3);
    const DungeonItem* own = dungeons().getDungeonItemByID(9);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getStages(), std::vector<long long>{901});
    // Stages listed by the entry itself have no index: 901 is returned by getStages and still
    // gives -1.
    EXPECT_EQ(own->getStageIdx(901), -1);
    EXPECT_EQ(own->stages_->at(0).playerName_, "Ann");
    EXPECT_EQ(dungeons().getDungeonItemByID(8), nullptr);
}

// A win moves the map only if the stage lies beyond the passed one. Winning 702 after 701 makes
// 702 passed and 703 current; winning 703, which has no successor, leaves 703 current. Instance
// type 2 is the one that counts here.
TEST_F(DungeonTest, AWonDungeonStageAdvancesTheMapUnlessTheMapIsAlreadyFurther) {
    struct Case {
        const char* what;
        long long passed, current;
        long long type;
        bool won;
        long long stage;
        long long passedAfter, currentAfter;
    } cases[] = {
        {"the first win", 0, 701, 2, true, 701, 701, 702},
        {"the next stage", 701, 702, 2, true, 702, 702, 703},
        {"the last stage stays current", 702, 703, 2, true, 703, 703, 703},
        {"an earlier stage", 702, 703, 2, true, 701, 702, 703},
        {"the passed stage again", 702, 703, 2, true, 702, 702, 703},
        {"a loss", 0, 701, 2, false, 701, 0, 701},
        {"another kind of battle", 0, 701, 1, true, 701, 0, 701},
    };
    for (const Case& c : cases) {
        reply(
            mid::LOAD_DUNGEON,
            {{"list", {{{"table_id", 7}, {"passed_stage_id", c.passed}, {"current_stage_id", c.current}}}}});
        // The load is forced because the previous case already left the model loaded, and an
        // unforced one would keep that case's stages.
        ASSERT_EQ(load(true), 0);
        // Nothing is pumped after this, so the map has to be updated while the event is being
        // dispatched.
        battleEnded(c.type, c.won, c.stage);
        const DungeonItem* map = dungeons().getDungeonItemByID(7);
        EXPECT_EQ(map->getPassedStageID(), c.passedAfter) << c.what;
        EXPECT_EQ(map->getCurrentStageID(), c.currentAfter) << c.what;
    }
    // The battle scenes' own record carries none of the fields.
    Event plain(event::BATTLE_ENDED, {{"is_win", true}});
    // This event has params but no extra. The last case left the passed stage at 0, so 0 below
    // means that nothing moved.
    services->dispatcher.dispatchEvent(plain);
    EXPECT_EQ(dungeons().getDungeonItemByID(7)->getPassedStageID(), 0);
}

// A count of 0 keeps boss 5 and leaves the illusion open. Any fight, whether the count is 1 or 3,
// moves on by one link to boss 6 and closes it.
TEST_F(DungeonTest, AnIllusionBossWithAFightMovesOnAlongTheChain) {
    auto& illusion = model<Illusion>(ModelType::ILLUSION);
    int checks = 0;
    services->dispatcher.addEventListener(event::CHECK_MIDDLE_RED_MARK, [&](Event&) { ++checks; });
    struct Case {
        long long count, id;
        bool open;
    } cases[] = {{0, 5, true}, {1, 6, false}, {3, 6, false}};
    for (const Case& c : cases) {
        reply(mid::ILLUSION_LOAD_INFO, {{"paradise_info", {{"paradise_id", 5}, {"count", c.count}}},
                                        {"challenge_times", 2},
                                        {"buy_times", 1},
                                        {"hurt", 900},
                                        {"rank", 4}});
        std::optional<error> e;
        illusion.loadIllusionInfos([&](error err) { e = err; });
        pump();
        EXPECT_EQ(e, error::OK);
        EXPECT_EQ(illusion.id, c.id) << c.count;
        EXPECT_EQ(illusion.isOpen, c.open) << c.count;
    }
    // Each of the three loads asks for one check of the red mark.
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(illusion.damage, 900);
    refuse(mid::ILLUSION_BUY_TIMES);
    illusion.buyTimes();
    pump();
    // A refused purchase leaves the 2 from the last load; the accepted one below copies both
    // numbers from its answer.
    EXPECT_EQ(illusion.times, 2);
    reply(mid::ILLUSION_BUY_TIMES, {{"challenge_times", 3}, {"buy_times", 2}});
    illusion.buyTimes();
    pump();
    EXPECT_EQ(illusion.times, 3);
    EXPECT_EQ(illusion.buyPre, 2);
}

TEST_F(DungeonTest, AnIncubusSweepSumsRepeatedItemsAndAddsEveryPartToTheBag) {
    constexpr long long A = 40001002, B = 40001003;
    auto& incubus = model<Incubus>(ModelType::INCUBUS);
    reply(mid::INCUBUS_LOAD_INFO,
          {{"left_times", 3}, {"buy_times", 0}, {"fight_counts", {{{"id", 4}, {"count", 1}}}}});
    incubus.loadIncubusInfos();
    pump();
    ASSERT_NE(incubus.getInfoById(4), nullptr);
    // The bag may already hold some of these items, so later checks compare with the counts taken
    // here.
    const long long a = bagCount(A), b = bagCount(B);

    // Item A comes in three parts at different depths of the nested lists, 2 + 3 + 1 = 6, and B
    // once. The answer carries no new counts, so the fight count going from 1 to 2 and the times
    // from 3 to 2 are the client's own arithmetic.
    reply(mid::INCUBUS_SWEEP,
          {{"items",
            {{{{{"item_id", A}, {"item_num", 2}}, {{"item_id", B}, {"item_num", 1}}}},
             {{{{"item_id", A}, {"item_num", 3}}}, {{{"item_id", A}, {"item_num", 1}}}}}}});
    std::optional<nlohmann::json> awards;
    incubus.sweep({{"incubus_id", 4}}, [&](const nlohmann::json& list) { awards = list; });
    pump();
    ASSERT_TRUE(awards);
    // The callback gets the parts merged into a single list, where each item stands once with its
    // total.
    ASSERT_EQ(awards->size(), 1u);
    std::map<long long, long long> totals;
    // This assigns and does not add, so an item left unmerged in the list would show only its last
    // part and fail the comparison.
    for (const auto& e : (*awards)[0])
        totals[e.at("item_id").get<long long>()] = e.at("item_num").get<long long>();
    EXPECT_EQ(totals, (std::map<long long, long long>{{A, 6}, {B, 1}}));
    EXPECT_EQ(bagCount(A), a + 6);
    EXPECT_EQ(bagCount(B), b + 1);
    EXPECT_EQ(incubus.getInfoById(4)->count, 2);
    EXPECT_EQ(incubus.times, 2);

    refuse(mid::INCUBUS_SWEEP);
    // Emptied first, so that a value after the refusal could only come from a callback that should
    // not have run.
    awards.reset();
    incubus.sweep({{"incubus_id", 4}}, [&](const nlohmann::json& list) { awards = list; });
    pump();
    EXPECT_FALSE(awards);
    EXPECT_EQ(incubus.times, 2);
    EXPECT_EQ(bagCount(A), a + 6);
}

}  // namespace
}  // namespace ozu::test
