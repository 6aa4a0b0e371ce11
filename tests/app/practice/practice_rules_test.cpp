// The practice map's rules that need no screen: which difficulty cards show and which are locked,
// the count-downs, the open-date sentence, the award dialog's height, the red mark and the world
// boss cell's states.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/practice/practice_rules.h"

namespace ozu {
namespace {

// Calls the practice map's rules with plain values and compares the results, with no window or
// server running. Time goes in as a number of seconds, and texts come from small functions that
// return the key itself or the key in brackets, so an expected string shows which keys were used
// and in what order. The card tests feed star records through this helper. The world boss tests
// build a cell at one moment and then tick it forward, reading its state and its view after each
// step.
std::map<long long, StageRecord> starsOf(const std::vector<std::pair<long long, long long>>& stages) {
    std::map<long long, StageRecord> records;
    for (auto [id, star] : stages) records[id].star = star;
    return records;
}

TEST(PracticeCards, TheRowEndsOneCardAfterTheFirstWithoutStarsOrBeforeAStageWithoutARecord) {
    const std::vector<long long> stages = {1, 2, 3, 4, 5};
    struct Case {
        const char* what;
        std::vector<std::pair<long long, long long>> records;
        std::vector<long long> cards;
    };
    // Traced for 3, 3, 0, 0, 0: stage 3 is the first without stars, stage 4 is the one more card,
    // and stage 5 is left out. A missing record ends the row at once, so in the gap case stage 4
    // does not show although it has a record, and without a record of stage 1 the row is empty.
    const Case cases[] = {
        {"3, 3, 0, 0, 0", {{1, 3}, {2, 3}, {3, 0}, {4, 0}, {5, 0}}, {3, 3, 0, 0}},
        {"0, 0, 0", {{1, 0}, {2, 0}, {3, 0}}, {0, 0}},
        {"all won", {{1, 3}, {2, 2}, {3, 1}, {4, 3}, {5, 3}}, {3, 2, 1, 3, 3}},
        {"a gap in the records", {{1, 3}, {2, 3}, {4, 0}}, {3, 3}},
        {"no record of the first stage", {{2, 3}, {3, 3}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(cardStars(stages, starsOf(c.records)), c.cards) << c.what;
    EXPECT_TRUE(cardStars(stages, std::nullopt).empty()) << "before the world map has loaded";
}

TEST(PracticeCards, ACardWithoutStarsAfterOneWithoutStarsIsLocked) {
    // Indexes count from 0. A card is locked when both it and the one before it have no stars, so
    // index 2 is open after a 3 and index 3 is locked after a 0.
    const std::vector<long long> row = {3, 3, 0, 0};
    EXPECT_FALSE(cardLocked(row, 0));
    EXPECT_FALSE(cardLocked(row, 1));
    EXPECT_FALSE(cardLocked(row, 2)) << "the first card without stars opens";
    EXPECT_TRUE(cardLocked(row, 3));
    const std::vector<long long> fresh = {0, 0};
    EXPECT_FALSE(cardLocked(fresh, 0)) << "the first card is never locked";
    EXPECT_TRUE(cardLocked(fresh, 1));
}

TEST(PracticeClock, TheCountDownRunsToTheNextWholeDayOfServerTime) {
    struct Case {
        long long serverTime;
        const char* text;
    };
    // 15:54:51 into a day leaves 08:05:09. Exactly on the boundary the rule gives a full day and
    // not zero, so the text reads 24:00:00 and never 00:00:00.
    const Case cases[] = {
        {86400LL * 20000 + 3600 * 15 + 54 * 60 + 51, "08:05:09"},
        {86400LL * 20000, "24:00:00"},
        {86400LL * 20000 - 1, "00:00:01"},
        // 2026-01-01 08:00 at UTC+8 is midnight of the server's day count: a full day is left.
        {1767225600, "24:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(clockText(secondsToDayEnd(c.serverTime)), c.text) << c.serverTime;
}

std::string bracketed(std::string_view key) {
    return "[" + std::string(key) + "]";
}

TEST(PracticeOpenDates, TheSentenceJoinsTheDayNamesWithSundayByItsOwnName) {
    // Days 1 to 6 use TEXT_ and their number, while 7 uses TEXT_SUN. The break goes between days,
    // so a single day has none.
    EXPECT_EQ(openDateSentence({1, 3, 7}, bracketed),
              "[EVERY_WEEK][TEXT_1][BREAK_CH][TEXT_3][BREAK_CH][TEXT_SUN][OPEN_FOR]");
    EXPECT_EQ(openDateSentence({6}, bracketed), "[EVERY_WEEK][TEXT_6][OPEN_FOR]");
}

TEST(PracticeAwards, TheDialogGrowsALineForEveryTwentyCharactersAboveTwenty) {
    // The part above 20 is divided by 20 and rounded up: 20.5 gives 1, 40 still gives 1, and 41
    // gives 2. Widths up to 20 give 0, not a negative count.
    const std::pair<double, int> cases[] = {{0, 0}, {1, 0}, {20, 0}, {20.5, 1}, {21, 1}, {40, 1}, {41, 2}};
    for (auto [width, lines] : cases) EXPECT_EQ(awardExtraLines(width), lines) << width;
}

TEST(PracticeRedMark, ShowsOnlyForAnOpenTrialWithAttemptsWhoseFirstStageTheLevelReaches) {
    // Trial 11 gets stages 1101 and 1102, so dividing a stage by 100 in openLvOf gives the trial
    // back.
    const auto stagesOf = [](long long id) { return std::vector<long long>{id * 100 + 1, id * 100 + 2}; };
    // The first stage of trial 11 opens at 25, of trial 12 at 40.
    const auto openLvOf = [](long long stage) { return stage / 100 == 11 ? 25LL : 40LL; };
    std::map<long long, TrialInfo> trials;
    trials[11] = TrialInfo{11, 0, 1, 5, std::nullopt};
    trials[12] = TrialInfo{12, 3, 1, 5, std::nullopt};
    EXPECT_FALSE(practiceRedMark(trials, 30, stagesOf, openLvOf))
        << "the only trial with attempts opens above the player's level";
    // Level 40 equals the opening level of trial 12, so the limit itself counts as reached.
    EXPECT_TRUE(practiceRedMark(trials, 40, stagesOf, openLvOf));
    trials[11].leftTimes = 2;
    EXPECT_TRUE(practiceRedMark(trials, 30, stagesOf, openLvOf));
    trials[11].isOpen = 0;
    // Trial 11 is now closed in spite of its attempts, and trial 12 is still above level 30, so
    // nothing is left to mark.
    EXPECT_FALSE(practiceRedMark(trials, 30, stagesOf, openLvOf));
}

class WorldBossCellTest : public testing::Test {
protected:
    // The first pair bounds the time the cell is shown, 1000 to 5000; the second pair bounds the
    // fight, 2000 to 4000.
    static constexpr WorldBossTimes TIMES{1000, 5000, 2000, 4000};
    static std::string tr(std::string_view key) { return std::string(key); }
};

TEST_F(WorldBossCellTest, RunsFromTheCountDownToTheOpeningThroughTheOpenTimeToItsRemoval) {
    WorldBossCell cell(TIMES, 1990, 800.0, 1000.0, tr);
    EXPECT_EQ(cell.state(), WorldBossCell::State::WAITING);
    EXPECT_EQ(cell.view().tips, "00:00:10AFTER_OPEN");
    EXPECT_EQ(cell.view().font, wire(fontType::YELLOW_LIGHT));
    EXPECT_FALSE(cell.view().barShown);
    EXPECT_EQ(cell.tick(1999, 800.0, 1000.0).tips, "00:00:01AFTER_OPEN");
    // At zero the bar shows and the cell opens.
    const WorldBossView opened = cell.tick(2000, 800.0, 1000.0);
    EXPECT_EQ(cell.state(), WorldBossCell::State::OPEN);
    EXPECT_EQ(opened.tips, "WORLD_BOSS_STATE_2");
    EXPECT_TRUE(opened.barShown);
    // Then the count-down to the close, in the white font, and the bar rounded up.
    const WorldBossView running = cell.tick(2001, 799.0, 1000.0);
    EXPECT_EQ(running.tips, "00:33:19");
    EXPECT_EQ(running.font, wire(fontType::WHITE_TEXT));
    EXPECT_DOUBLE_EQ(running.percent, 80);
    // No health left ends the count-down and hides the bar, though the opening time runs on to
    // 4000.
    const WorldBossView killed = cell.tick(2500, 0.0, 1000.0);
    EXPECT_EQ(killed.tips, "WORLD_BOSS_PASS");
    EXPECT_EQ(killed.font, wire(fontType::RED));
    EXPECT_FALSE(killed.barShown);
    const WorldBossView left = cell.tick(4001, 0.0, 1000.0);
    EXPECT_EQ(cell.state(), WorldBossCell::State::CLOSED);
    EXPECT_EQ(left.tips, "WORLD_BOSS_STATE_4");
    EXPECT_EQ(left.font, wire(fontType::RED));
    EXPECT_FALSE(cell.tick(5000, 0.0, 1000.0).removed) << "shown to the end of the show time";
    EXPECT_TRUE(cell.tick(5001, 0.0, 1000.0).removed);
}

TEST_F(WorldBossCellTest, TheFirstViewFollowsTheTimeItIsBuiltAt) {
    // 4000 - 3000 leaves 1000 seconds, which is 16:40. The fonts of a first view differ from those
    // a tick sets: yellow here against white for a running fight, and brown below against red for
    // a killed boss.
    const WorldBossCell open(TIMES, 3000, 500.0, 1000.0, tr);
    EXPECT_EQ(open.state(), WorldBossCell::State::OPEN);
    EXPECT_EQ(open.view().tips, "00:16:40");
    EXPECT_EQ(open.view().font, wire(fontType::YELLOW_LIGHT));
    EXPECT_TRUE(open.view().barShown);
    const WorldBossCell killed(TIMES, 3000, 0.0, 1000.0, tr);
    EXPECT_EQ(killed.view().tips, "WORLD_BOSS_PASS");
    EXPECT_EQ(killed.view().font, wire(fontType::BROWN_DESC));
    EXPECT_FALSE(killed.view().barShown);
    // 4500 lies after the close but before the end of the show time, so the cell is closed and
    // still there.
    const WorldBossCell late(TIMES, 4500, 500.0, 1000.0, tr);
    EXPECT_EQ(late.state(), WorldBossCell::State::CLOSED);
    EXPECT_EQ(late.view().tips, "WORLD_BOSS_STATE_4");
}

TEST_F(WorldBossCellTest, OnlyTheFirstBossInItsShowTimeIsShown) {
    // The map key and the id inside the record are different numbers: the id goes to timesOf, and
    // the key is what comes back. At 3000 both 8 and 9 are in their show time, and the lower key,
    // 2, wins.
    std::map<long long, nlohmann::json> bosses = {{1, {{"id", 7}}}, {2, {{"id", 8}}}, {3, {{"id", 9}}}};
    const auto timesOf = [](long long id) -> std::optional<WorldBossTimes> {
        if (id == 7) return WorldBossTimes{0, 100, 10, 90};
        return WorldBossTimes{1000, 5000, 2000, 4000};  // 8 and 9 overlap
    };
    EXPECT_EQ(shownWorldBoss(bosses, 50, timesOf), 1);
    EXPECT_EQ(shownWorldBoss(bosses, 3000, timesOf), 2);
    EXPECT_EQ(shownWorldBoss(bosses, 6000, timesOf), std::nullopt);
}

}  // namespace
}  // namespace ozu
