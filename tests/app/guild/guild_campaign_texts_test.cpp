// What the guild campaign's rows, bars and ranks show, apart from the screens: the chapter rows by
// state and job, the week's countdown and reward, the go checks, the HP and rank bars, the rank
// bonuses and the all-server times.
#include <gtest/gtest.h>

#include "app/guild/guild_campaign_texts.h"

namespace ozu::guild_campaign {
namespace {

// Takes the place of the text lookup by returning the key in angle brackets, so an expected string
// such as "1<UNIT_DAY>" shows which text was asked for and where it went.
std::string key(std::string_view k) {
    return "<" + std::string(k) + ">";
}

// A fixed time, so elapsed spans are exact and do not depend on the clock.
constexpr long long NOW = 1'000'000'000;

// A chapter row that started startAgo seconds before NOW. Its end_time of 0 means not cleared yet;
// a test that needs a cleared run sets it afterwards.
nlohmann::json entry(long long open, double percent = 0, long long startAgo = 0, long long haveWin = 0) {
    return {{"chapter_id", 7}, {"is_open", open},    {"percent", percent}, {"start_time", NOW - startAgo},
            {"end_time", 0},   {"have_win", haveWin}};
}

TEST(GuildChapterRows, TheRowFollowsTheChaptersStateAndThePlayersJob) {
    using Button = ChapterRow::Button;
    // The cases keep pointers to these rows as their previous chapter, so the rows must outlive
    // the table.
    const nlohmann::json openWon = entry(1, 0.5, 10, 1);
    const nlohmann::json openNotWon = entry(1, 0.5, 10, 0);
    const nlohmann::json closedOne = entry(0);
    struct Case {
        const char* what;
        // Null stands for the first chapter, which has none before it.
        const nlohmann::json* previous;
        nlohmann::json row;
        long long job;
        bool mask;
        Button button;
    };
    const Case cases[] = {
        {"open, member", nullptr, openWon, 0, false, Button::GO},
        {"open, president", nullptr, openWon, 1, false, Button::ACTION},
        {"open, vice president", nullptr, openWon, 2, false, Button::ACTION},
        {"first and closed, member", nullptr, closedOne, 0, true, Button::NONE},
        {"first and closed, president", nullptr, closedOne, 1, false, Button::OPEN},
        {"after a won open one, vice president", &openWon, closedOne, 2, false, Button::OPEN},
        {"after a won open one, member", &openWon, closedOne, 0, true, Button::NONE},
        {"after an open one not won, president", &openNotWon, closedOne, 1, true, Button::NONE},
        {"after a closed one, president", &closedOne, closedOne, 1, true, Button::NONE},
    };
    for (const Case& c : cases) {
        const ChapterRow row = chapterRow(c.row, c.previous, c.job, NOW, key);
        EXPECT_EQ(row.mask, c.mask) << c.what;
        EXPECT_EQ(row.button, c.button) << c.what;
        // The closed rows must also show no progress, whatever the job or the chapter before.
        if (c.row["is_open"] == 0) {
            EXPECT_EQ(row.progressText, "<GUILD_CHAPTER_NOT_OPEN>") << c.what;
            EXPECT_EQ(row.percent, 0) << c.what;
            EXPECT_EQ(row.block, ChapterRow::Block::NONE) << c.what;
        }
    }
}

TEST(GuildChapterRows, TheWeekShowsTheRewardOrTheTimeLeftUntilItEnds) {
    using Block = ChapterRow::Block;
    struct Case {
        double percent;
        long long elapsed;
        Block block;
        const char* progress;
        const char* countdown;
    };
    // The period's last second still counts: exactly CHAPTER_PERIOD gives the reward, one second
    // more gives nothing. With 90000 seconds left the text is 1 day and 01 hour (86400 + 3600);
    // with 3599 left it is 0 and 00. Percentages are cut, not rounded, so 0.999 shows 99%.
    const Case cases[] = {
        {1, CHAPTER_PERIOD, Block::REWARD, "100%", ""},
        {1, CHAPTER_PERIOD + 1, Block::NONE, "100%", ""},
        {0.5, CHAPTER_PERIOD - 90000, Block::COUNTDOWN, "50%", "1<UNIT_DAY>01<UNIT_HOUR>"},
        {0.999, CHAPTER_PERIOD - 3599, Block::COUNTDOWN, "99%", "0<UNIT_DAY>00<UNIT_HOUR>"},
        {0.2, CHAPTER_PERIOD - (3 * 86400 + 5 * 3600), Block::COUNTDOWN, "20%", "3<UNIT_DAY>05<UNIT_HOUR>"},
        {0.2, CHAPTER_PERIOD + 10, Block::NONE, "20%", ""},
    };
    for (const Case& c : cases) {
        const ChapterRow row = chapterRow(entry(1, c.percent, c.elapsed), nullptr, 0, NOW, key);
        EXPECT_EQ(row.block, c.block) << c.percent << " after " << c.elapsed;
        EXPECT_EQ(row.progressText, c.progress) << c.percent;
        EXPECT_EQ(row.countdown, c.countdown) << c.percent << " after " << c.elapsed;
    }
    // A cleared run counts up to its end, not up to now.
    nlohmann::json cleared = entry(1, 1, 3 * CHAPTER_PERIOD);
    // The run started three periods ago but ended after 100 seconds. Measured to its end it is
    // within the period and gives the reward; measured to NOW it would give no block.
    cleared["end_time"] = cleared["start_time"].get<long long>() + 100;
    EXPECT_EQ(chapterRow(cleared, nullptr, 0, NOW, key).block, ChapterRow::Block::REWARD);
}

TEST(GuildChapterRows, GoingNeedsTheCampaignChapterFirstThenTheLevel) {
    // The arguments are the player's chapter and level, then the chapter and level needed. Chapter
    // 6 of 7 is refused even at level 60, level 40 of 41 is refused next, and meeting both exactly
    // is enough.
    EXPECT_EQ(goRefusal(6, 60, 7, 41), "NORMAL_MAP_ALERT");
    EXPECT_EQ(goRefusal(7, 40, 7, 41), "GUILD_CAMPAIGN_CANNOT_TIP2");
    EXPECT_EQ(goRefusal(7, 41, 7, 41), std::nullopt);
    // A chapter no level opens yet (-1) never stops a member's go.
    EXPECT_EQ(goRefusal(8, 1, 7, -1), std::nullopt);
}

TEST(GuildCampaignBars, AnEnemysBarIsItsHitPointsOverTheTables) {
    struct Case {
        nlohmann::json enemy;
        double tableHp;
        double bar;
    };
    // A given "hp" decides: 250 of 1000 is 0.25, and 1500 is capped at 1. Without it "health"
    // decides, where 0 means a full bar and 1 or 2 an empty one.
    const Case cases[] = {
        {{{"hp", 0}, {"health", 2}}, 1000, 0},
        {{{"hp", 250}, {"health", 1}}, 1000, 0.25},
        {{{"health", 0}}, 1000, 1},
        {{{"health", 1}}, 1000, 0},
        {{{"health", 2}}, 1000, 0},
        // A table HP of 0 gives an empty bar, no division by it.
        {{{"hp", 250}, {"health", 1}}, 0, 0},
        {{{"hp", 1500}, {"health", 1}}, 1000, 1},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(hpBar(c.enemy, c.tableHp), c.bar) << c.enemy.dump();
}

TEST(GuildCampaignBars, TheStripCountsItsDotsToThreeAndStartsAgain) {
    const char* shown[] = {"s", "s.", "s..", "s...", "s", "s."};
    // The text repeats every four ticks, so t = 4 looks like t = 0.
    for (long long t = 0; t < 6; ++t) EXPECT_EQ(stripText("s", t), shown[t]) << t;
}

TEST(GuildDamageRanks, DamagesBonusesAndBars) {
    EXPECT_EQ(dottedNumber(999), "999");
    EXPECT_EQ(dottedNumber(1000), "1.000");
    EXPECT_EQ(dottedNumber(1234567), "1.234.567");
    // Each bound is the last rank of its group and pairs with the reward at the same index. Rank 2
    // is past 1 but within 3, so it gets 30; rank 11 is past the last bound and gets 0.
    const std::vector<long long> bounds = {1, 3, 10}, rewards = {50, 30, 20};
    struct Case {
        long long rank, bonus;
    };
    for (const Case& c : {Case{1, 50}, Case{2, 30}, Case{3, 30}, Case{10, 20}, Case{11, 0}})
        EXPECT_EQ(rankBonus(c.rank, bounds, rewards), c.bonus) << c.rank;
    EXPECT_DOUBLE_EQ(rankBar(500, 1000), 0.5);
    EXPECT_DOUBLE_EQ(rankBar(1000, 1000), 1);
    // Without a rank-1 row, or with its damage 0, the bars stay empty.
    EXPECT_DOUBLE_EQ(rankBar(500, std::nullopt), 0);
    EXPECT_DOUBLE_EQ(rankBar(500, 0), 0);
}

TEST(GuildDamageRanks, AClearTimeDropsSecondsAndEmptyParts) {
    // Under a full minute nothing is left to show. 90061 is 86400 + 3600 + 60 + 1, one of each
    // unit with the second dropped, and unlike the countdown the hours have no leading zero.
    EXPECT_EQ(clearTime(59, key), "");
    EXPECT_EQ(clearTime(3600, key), "1<UNIT_HOUR>");
    EXPECT_EQ(clearTime(90061, key), "1<UNIT_DAY>1<UNIT_HOUR>1<UNIT_MINUTE>");
    EXPECT_EQ(clearTime(86400 + 120, key), "1<UNIT_DAY>2<UNIT_MINUTE>");
}

TEST(GuildDamageRanks, AKillDateIsTheDevicesOwnDay) {
    // Half an hour before midnight at UTC: the next day eight hours east, the same day at UTC.
    const long long late = 1767225600 - 1800;
    // POSIX zone strings count westward, so "CST-8" is eight hours east of UTC. The C library
    // takes up the changed variable with tzset(), so that call has to follow each change.
    setenv("TZ", "CST-8", 1);
    tzset();
    EXPECT_EQ(killDate(late, key), "2026<UNIT_YEAR>01<UNIT_MONTH>01<UNIT_DAY>");
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(killDate(late, key), "2025<UNIT_YEAR>12<UNIT_MONTH>31<UNIT_DAY>");
    // TZ belongs to the whole process, so it is removed again for the tests that follow. The
    // checks above are EXPECTs, so a failure there still reaches this line.
    unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace ozu::guild_campaign
