// The development server's clock switch: the times it reads, and a program started on one.
#include <signal.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_clock.h"
#include "support/dev_client.h"
#include "support/dev_program.h"

namespace ozu::test {
namespace {

// The first two tests call the clock code directly, one for turning text into epoch seconds and
// one for a clock that keeps running from a given start. The other two start the real server
// program with the clock switch and judge it from outside, by the time in its answer or by its
// exit status and error output.
TEST(DevClockTimeTest, ReadsEpochSecondsAndCalendarTimes) {
    // Several rows name one moment: 04:30 UTC is 12:30 at +08:00 and 23:30 of the day before at
    // -05:00. A time without a zone is read as UTC, and a date alone as its midnight, 16200
    // seconds earlier than 04:30.
    const struct {
        const char* text;
        std::optional<long long> epoch;
    } cases[] = {
        {"1767241800", 1767241800LL},
        {"0", 0LL},
        {"2026-01-01T12:30+08:00", 1767241800LL},
        {"2026-01-01T04:30:00Z", 1767241800LL},
        {"2026-01-01T04:30", 1767241800LL},
        {"2026-01-01 04:30:00", 1767241800LL},
        {"2025-12-31T23:30-05:00", 1767241800LL},
        {"2026-01-01", 1767225600LL},
        {"2024-02-29T00:00Z", 1709164800LL},
        {"2000-03-01", 951868800LL},
        // Mistakes are refused rather than read as some other day.
        {"", std::nullopt},
        {"2025-02-29", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-00-10", std::nullopt},
        {"2026-01-32", std::nullopt},
        {"2026-01-01T24:00", std::nullopt},
        {"2026-01-01T12:60", std::nullopt},
        {"2026-01-01T12:30:60", std::nullopt},
        {"2026-01-01T12", std::nullopt},
        {"2026-01-01T12:30+8", std::nullopt},
        {"2026-01-01T12:30+08:00x", std::nullopt},
        {"2026-1-1", std::nullopt},
        {"-5", std::nullopt},
        {"12:30", std::nullopt},
        {"tomorrow", std::nullopt},
        {"1969-12-31", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(dev::parseClockTime(c.text), c.epoch) << '"' << c.text << '"';
}

TEST(DevClockTimeTest, AShiftedClockRunsOnFromItsStart) {
    const dev::ShiftedDevClock clock(1767241800);
    const long long first = clock.now();
    EXPECT_GE(first, 1767241800);
    // One second of slack, in case the real clock ticks over between construction and reading.
    EXPECT_LE(first, 1767241801);
    EXPECT_GE(clock.now(), first);
}

TEST(DevClockProgramTest, TheServerAnswersOnTheClockItWasGiven) {
    DevServerHost sandbox;
    DevServerProgram program(
        OZU_DEVSERVER_BIN, sandbox.dir(),
        {"--db", (sandbox.dir() / "clock.db").string(), "--clock", "2026-01-06T12:30+08:00"});
    ASSERT_FALSE(program.hostPort().empty()) << program.errors();
    const nlohmann::json answer = program.post({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
    ASSERT_TRUE(answer.contains("server_time")) << answer.dump();
    const long long now = answer["server_time"].get<long long>();
    // 12:30 at +08:00 is 04:30 UTC on 6 January, which is 1767673800. The upper bound leaves 30
    // seconds for the program to start and answer.
    EXPECT_GE(now, 1767673800);
    EXPECT_LT(now, 1767673800 + 30);
}

TEST(DevClockProgramTest, AClockItCannotReadStopsTheStart) {
    DevServerHost sandbox;
    // The date has the right form but names a day that February lacks, so the calendar check must
    // refuse it.
    DevServerProgram program(OZU_DEVSERVER_BIN, sandbox.dir(), {"--clock", "2026-02-30"});
    EXPECT_TRUE(program.hostPort().empty());
    // The status is 2, not the 0 of a clean stop, so a script can tell the refused start apart.
    EXPECT_EQ(program.stop(SIGTERM), 2);
    EXPECT_NE(program.errors().find("--clock"), std::string::npos) << program.errors();
}

}  // namespace
}  // namespace ozu::test
