// Where a sources list lets the player go: the lock checks of a stage and the entry that loads
// the world map, opens the campaign map and goes to the stage.
#include <gtest/gtest.h>

#include "app/heroes/models/item_sources.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// Chapter 1 of the shipped campaign: a boss stage, two ordinary ones, and a super stage that
// belongs to the boss stage.
constexpr long long BOSS = 100001, SECOND = 100002, THIRD = 100003, SUPER = 100019;

StageProgress at(long long normal, long long super, long long bossStars = 0) {
    StageProgress p;
    p.known = true;
    p.normalChapter = 1;
    p.normalCampaign = normal;
    p.superChapter = 1;
    p.superCampaign = super;
    p.stages[BOSS].star = bossStars;
    return p;
}

TEST(ItemSourcesTest, StagesOpenUpToThePlayersProgress) {
    const CampaignTable& stages = *shippedAppTables().campaign;
    struct Case {
        const char* what;
        long long stage;
        StageProgress progress;
        bool forceGo;
        StageEntryCheck expected;
    };
    const Case cases[] = {
        {"the player's own stage", SECOND, at(SECOND, 0), false, StageEntryCheck::OPEN},
        {"one beyond it", THIRD, at(SECOND, 0), false, StageEntryCheck::LOCKED},
        {"beyond it, forced", THIRD, at(SECOND, 0), true, StageEntryCheck::OPEN},
        {"a super stage beyond the super progress", SUPER, at(THIRD, 0, 3), false, StageEntryCheck::LOCKED},
        {"its normal stage is the current one, no stars", SUPER, at(BOSS, SUPER, 0), false,
         StageEntryCheck::NOT_PASS_NORMAL},
        {"its normal stage won", SUPER, at(BOSS, SUPER, 3), false, StageEntryCheck::OPEN},
        {"its normal stage not reached", SUPER, at(0, SUPER, 0), false, StageEntryCheck::NOT_PASS_NORMAL},
        {"no such stage", 0, at(THIRD, SUPER), true, StageEntryCheck::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(checkStageEntry(c.stage, c.progress, stages, c.forceGo), c.expected);
    }
    EXPECT_EQ(stageEntryToast(StageEntryCheck::LOCKED), "CAMPAIGN_LOCKED");
    EXPECT_EQ(stageEntryToast(StageEntryCheck::NOT_PASS_NORMAL), "NOT_PASS_NORMAL_CAMPAIGN");
    EXPECT_EQ(at(SECOND, 0).dailyLeft(THIRD), 3) << "no record: three tries";
}

// An entry whose world map and campaign map answer when the test says so.
class StageEntryTest : public testing::Test {
protected:
    std::vector<std::function<void(bool)>> loads;
    std::vector<std::function<void()>> maps;
    std::vector<long long> went;
    std::vector<std::string> toasts;
    double clock = 0;
    StageProgress progress = at(SECOND, 0);

    StageEntry make(bool forceGo = false) {
        StageEntry::Hooks h;
        h.loadWorldMap = [this](std::function<void(bool)> done) { loads.push_back(std::move(done)); };
        h.progress = [this] { return progress; };
        h.toast = [this](std::string_view key) { toasts.emplace_back(key); };
        h.openMap = [this](int, std::function<void()> opened) { maps.push_back(std::move(opened)); };
        h.goToStage = [this](long long s) { went.push_back(s); };
        h.now = [this] { return clock; };
        StageEntry e(*shippedAppTables().campaign, std::move(h), forceGo);
        e.takeProgress();
        return e;
    }
};

TEST_F(StageEntryTest, ASecondTapWhileTheFirstIsUnderWayStartsNothing) {
    StageEntry e = make();
    e.enter(SECOND);
    e.enter(BOSS);
    ASSERT_EQ(loads.size(), 1u);
    loads[0](true);
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_TRUE(e.underWay()) << "until the map is open";
    maps[0]();
    EXPECT_EQ(went, (std::vector<long long>{SECOND}));
    EXPECT_FALSE(e.underWay());
}

TEST_F(StageEntryTest, EveryEndClearsTheMark) {
    StageEntry e = make();
    // A failed load.
    e.enter(SECOND);
    loads.back()(false);
    EXPECT_FALSE(e.underWay());
    // A refusal.
    e.enter(THIRD);
    EXPECT_EQ(toasts, (std::vector<std::string>{"CAMPAIGN_LOCKED"}));
    EXPECT_FALSE(e.underWay());
    // A map whose pictures never come: a later tap still starts.
    e.enter(SECOND);
    ASSERT_EQ(loads.size(), 2u);
    loads.back()(true);
    EXPECT_TRUE(e.underWay());
    clock += StageEntry::ENTRY_TIMEOUT + 1;
    EXPECT_FALSE(e.underWay());
    e.enter(SECOND);
    EXPECT_EQ(loads.size(), 3u);
    // The stale map opening late does not send the player anywhere.
    maps.front()();
    EXPECT_TRUE(went.empty());
}

TEST_F(StageEntryTest, WithoutProgressTheWorldMapLoadsFirst) {
    progress.known = false;
    StageEntry e = make();
    progress = at(SECOND, 0);
    e.enter(SECOND);
    ASSERT_EQ(loads.size(), 1u);
    loads[0](true);
    ASSERT_EQ(loads.size(), 2u) << "the progress taken, the entry goes on";
    loads[1](true);
    maps.back()();
    EXPECT_EQ(went, (std::vector<long long>{SECOND}));
}

}  // namespace
}  // namespace ozu::test
