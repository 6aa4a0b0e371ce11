// The peak arena's report window and the record window's peak rows: a battle row per report with
// the winner's side, a report that does not decode kept as its numbered row but out of date, and a
// record's detail fetched once; and the cross-region standard the other modes' heroes stand at.
#include <gtest/gtest.h>

#include "app/arena/models/peak_arena.h"
#include "app/arena/models/region_casual_arena.h"
#include "app/arena/windows/arena_record_window.h"
#include "app/arena/windows/peak_arena_report_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/notice_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/helpers/region_standard.h"
#include "peak_fixture.h"

namespace ozu::test {
namespace {

// Drives the peak report window, the record window and the cross-region hero standard through a
// running client, with plain model checks at the end. The stored record supplies a report key, the
// key fetches the fight's reports, and those reports are handed to the window as parameters or
// reached by tapping a record's detail. Requests are asynchronous, so each fetch is followed by a
// wait before its result is read. The remaining tests send a notice through the event dispatcher
// and apply the region standard to a hero built from the shipped tables.
class PeakReportTest : public PeakFixture {
protected:
    // The seeded veteran's stored peak record and its one report.
    nlohmann::json seededRecord() {
        // Left empty until the callback runs, so the comparison with error::OK below also fails
        // when no answer came.
        std::optional<error> done;
        peak().getPeakRecords([&](error e, const nlohmann::json&) { done = e; });
        EXPECT_TRUE(driver->waitForNetwork(300));
        EXPECT_EQ(done, error::OK);
        // An empty list gives a null JSON, which the callers' is_object() assertion catches before
        // any field is read.
        return peak().getRecords().empty() ? nlohmann::json() : peak().getRecords()[0];
    }
};

TEST_F(PeakReportTest, EachBattleHasItsRowAndOneThatDoesNotDecodeIsOutOfDate) {
    const nlohmann::json record = seededRecord();
    ASSERT_TRUE(record.is_object());
    std::optional<error> done;
    peak().getPeakReports({{"report_key", record["report_key"]}},
                          [&](error e, const nlohmann::json&) { done = e; });
    ASSERT_TRUE(driver->waitForNetwork(300));
    ASSERT_EQ(peak().getReports().size(), 1u);
    const nlohmann::json good = peak().getReports()[0];
    // A report is a string holding JSON, so it is parsed here to learn the winner independently of
    // the window. A missing win_team counts as side 1, and side 1 expects the mark at x 350.
    const long long winner = nlohmann::json::parse(good.get<std::string>()).value("win_team", 1LL);

    WindowManager& w = context().windowManager();
    w.openWindow("peak_arena_report",
                 {{"reports", {good, "not a report"}}, {"attackerName", "A"}, {"defenderName", "D"}});
    ASSERT_TRUE(driver->waitForWindow("peak_arena_report", 120));
    ASSERT_TRUE(driver->frames(5));
    auto window = std::dynamic_pointer_cast<PeakArenaReportWindow>(w.getWindow("peak_arena_report"));
    ASSERT_TRUE(window);
    ASSERT_EQ(window->rows().size(), 2u);
    EXPECT_EQ(window->rows()[0]->getName(), "report_1");
    EXPECT_EQ(window->rows()[1]->getName(), "report_2");
    // The heroes of both sides stand in their row.
    // The winner's side carries the mark.
    EXPECT_EQ(engine::findNodeByName(window->rows()[0], "win_mark")->getPosition().x,
              winner == 1 ? 350 : 570);
    EXPECT_TRUE(engine::findNodeByName(window->rows()[0], "left_1"));
    EXPECT_TRUE(engine::findNodeByName(window->rows()[0], "right_1"));
    EXPECT_FALSE(engine::findNodeByName(window->rows()[1], "left_1"));
    // Row indices are zero-based, so 1 is the row named report_2. Both of its buttons must answer
    // with the same toast.
    for (bool data : {false, true}) {
        SCOPED_TRACE(data);
        data ? window->tapData(1) : window->tapWatch(1);
        ASSERT_TRUE(driver->frames(3));
        EXPECT_EQ(toastText(), tr("ARENA_RECORD_OUT_OF_DATE"));
        EXPECT_FALSE(isOpen("battle_result"));
    }
    // The decodable row is tapped last: it shows that the same button does open the result when
    // the report can be read.
    window->tapData(0);
    ASSERT_TRUE(driver->waitForWindow("battle_result", 60));
}

TEST_F(PeakReportTest, ARecordsDetailIsFetchedOnceAndAnUnknownFightIsOutOfDate) {
    nlohmann::json record = seededRecord();
    ASSERT_TRUE(record.is_object());
    // The copy differs from the stored record in id, time and key, so tapDetail(0) asks for the
    // real fight and tapDetail(1) for one the server does not know.
    nlohmann::json lost = record;
    lost["id"] = 99;
    lost["time"] = record.value("time", 0LL) - 10;
    lost["report_key"] = "peak-0-0";
    WindowManager& w = context().windowManager();
    w.openWindow("arena_record", {{"type", wire(CampaignType::SINCITY)}, {"records", {record, lost}}});
    ASSERT_TRUE(driver->waitForWindow("arena_record", 120));
    ASSERT_TRUE(driver->frames(5));
    auto window = std::dynamic_pointer_cast<ArenaRecordWindow>(w.getWindow("arena_record"));
    ASSERT_TRUE(window);
    // Counted after the window has opened, so only requests caused by the taps below enter the
    // difference.
    const int asked = server.server().received(mid::PEAK_REPORTS);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        window->tapDetail(0);
        ASSERT_TRUE(driver->waitForWindow("peak_arena_report", 300));
        EXPECT_EQ(w.getWindow("peak_arena_report")->openParams()["reports"].size(), 1u);
        // Closed before the next round, otherwise the wait for the window would be met by the one
        // already open.
        w.closeWindow("peak_arena_report", {}, {.skipAnimation = true});
        ASSERT_TRUE(driver->frames(5));
    }
    EXPECT_EQ(server.server().received(mid::PEAK_REPORTS), asked + 1) << "the second came from the cache";
    window->tapDetail(1);
    ASSERT_TRUE(driver->waitForNetwork(300));
    ASSERT_TRUE(driver->frames(3));
    EXPECT_EQ(toastText(), tr("ARENA_RECORD_OUT_OF_DATE"));
    EXPECT_FALSE(isOpen("peak_arena_report"));
}

using CrossRegionTest = PeakFixture;

TEST_F(CrossRegionTest, ThePlayoffsReadyStepEndsACasualMatchSearch) {
    auto* casual = context().models().load<RegionCasualArena>(ModelType::REGION_CASUAL_ARENA);
    ASSERT_TRUE(casual);
    // A search in progress must be ended, and with none running the same notice must still open
    // the window without switching the flag on.
    for (bool searching : {true, false}) {
        casual->isMatching = searching;
        Event notice(event::PLAYER_NOTICE, {{"notice_type", wire(NoticeType::PLAYOFFS)},
                                            {"params", {{"is_open", 0}, {"stage", 1}}}});
        context().dispatcher().dispatchEvent(notice);
        ASSERT_TRUE(driver->waitForWindow("playoffs_vs_ready", 60));
        EXPECT_FALSE(casual->isMatching) << searching;
        context().windowManager().closeWindow("playoffs_vs_ready", {}, {.skipAnimation = true});
        ASSERT_TRUE(driver->frames(3));
    }
}

TEST(RegionStandard, TheSettingsSetLevelAndColourAndWithoutThemTheRecordKeepsItsOwn) {
    const AppTables& tables = shippedAppTables();
    // An absent setting leaves that one value alone. The hero starts at colour 2 and level 12:
    // settings 7 and 60 give 7 and 60, no settings keep 2 and 12, and colour 7 alone gives 7 and
    // 12.
    struct Case {
        std::optional<long long> color, level;
        int wantColor, wantLevel;
    } cases[] = {{7, 60, 7, 60}, {std::nullopt, std::nullopt, 2, 12}, {7, std::nullopt, 7, 12}};
    for (const Case& c : cases) {
        // Folds both expected values into one number for the trace: 760, 212 and 712 for the three
        // cases.
        SCOPED_TRACE(c.wantColor * 100 + c.wantLevel);
        auto hero = std::make_shared<Hero>();
        hero->initUnCollected(10001001, std::nullopt, {{"lev", 12}, {"color", 2}, {"star", 3}});
        // The null entry makes the call cope with a gap in the list next to a real hero.
        std::vector<HeroPtr> heroes{hero, nullptr};
        formatRegionArenaHerosAwake(heroes, {c.color, c.level, tables.hero.get(), tables.item.get()});
        EXPECT_EQ(hero->getColor(), c.wantColor);
        EXPECT_EQ(hero->getLevel(), c.wantLevel);
        // Star and collected state are outside the standard and must come through unchanged in
        // each case.
        EXPECT_EQ(hero->getStar(), 3);
        EXPECT_FALSE(hero->isCollected());
    }
}

}  // namespace
}  // namespace ozu::test
