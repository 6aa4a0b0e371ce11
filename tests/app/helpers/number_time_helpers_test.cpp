/*
 * Checks how numbers and times are turned into text, along with the weighted choice and the
 * merging of JSON tables, mostly through lists of inputs and wanted results. Where a helper needs
 * translated words, the tests hand it a function that puts the key in brackets, so the result
 * shows which key was asked for without loading a language. The date tests depend on process-wide
 * state, the time zone and the device time source, so they share a fixture that sets the zone to
 * UTC before each test and restores both afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>

#include "app/core/number_helpers.h"
#include "app/core/time_helpers.h"

namespace ozu {
namespace {

std::string bracketed(std::string_view key) {
    return "[" + std::string(key) + "]";
}

TEST(NumberHelpers, DisplayNumbersGroupTheWholePart) {
    const std::map<double, std::string> cases{{1234567, "1,234,567"},
                                              {-1234.5, "-1,234.5"},
                                              {999, "999"},
                                              {1000, "1,000"},
                                              {12345, "12,345"},
                                              {0, "0"},
                                              {-7, "-7"},
                                              {100000, "100,000"}};
    for (const auto& [n, want] : cases) EXPECT_EQ(getDisplayNumber(n), want) << n;
}

// The short form begins at 100000, and digits past the first decimal are cut, not rounded: 123456
// is 123.4K and 999999 stays 999.9K instead of becoming 1M. A zero decimal is dropped, so 100000
// is 100K.
TEST(NumberHelpers, RoughNumbersCutToOneDecimal) {
    const std::map<double, std::string> cases{{99999, "99,999"},
                                              {100000, "100K"},
                                              {123456, "123.4K"},
                                              {999999, "999.9K"},
                                              {1000000, "1M"},
                                              {1250000, "1.2M"},
                                              {-150000, "-150K"},
                                              {2300000000, "2.3B"},
                                              {4.5e12, "4.5T"},
                                              {7e15, "7P"},
                                              // A fraction that should be .3 is not shown as .2 ...
                                              {1300000, "1.3M"},
                                              // ... and one just under a whole does not lift to ".10".
                                              {999999.9, "999.9K"}};
    for (const auto& [n, want] : cases) EXPECT_EQ(getRoughDisplayNumber(n), want) << n;
}

TEST(NumberHelpers, WeightedChoice) {
    battle::Random random(7);
    // The result is a position counted from 1: only the third weight is above zero, so it must be
    // 3 every time.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(weightedChoise({0, 0, 5}, random), 3);
    int ones = 0;
    for (int i = 0; i < 2000; ++i) ones += weightedChoise({1, 1}, random) == 1;
    // The fixed seed makes the count repeatable. For 2000 even draws the standard deviation is
    // about 22, so 120 leaves more than five of them on each side.
    EXPECT_NEAR(ones, 1000, 120);
    EXPECT_EQ(weightedChoise({}, random), std::nullopt);
    // When all weights are zero the last position is returned; only an empty list gives no value.
    EXPECT_EQ(weightedChoise({0, 0}, random), 2);
}

TEST(NumberHelpers, TableMergeGoesLevelByLevel) {
    auto t1 = nlohmann::json::parse(R"({"a": {"x": 1, "y": 2}, "c": [1, {"p": 1}]})");
    // Arrays merge by position: 1 becomes 9, the objects at the second place are joined, and 7 is
    // appended. Values in the second table win, and keys found only in the first are kept.
    tableMerge(t1, nlohmann::json::parse(R"({"a": {"y": 3}, "b": 4, "c": [9, {"q": 2}, 7]})"));
    EXPECT_EQ(t1, nlohmann::json::parse(R"({"a": {"x": 1, "y": 3}, "b": 4, "c": [9, {"p": 1, "q": 2}, 7]})"));
    const nlohmann::json before = t1;
    tableMerge(t1, nullptr);
    tableMerge(t1, nlohmann::json::object());
    EXPECT_EQ(t1, before);
}

TEST(TimeHelpers, SecondsToStringForms) {
    struct Case {
        double seconds;
        SecondsToStringParams params;
        std::string want;
    };
    // The first flag swaps colons for unit words; the second shortens the text, leaving just the
    // days or hours, though minutes keep their seconds. With both, 90061 s (a day, an hour, a
    // minute and a second) is 1[UNIT_DAY]. Fractions are cut, negative times count as zero, and
    // the hours drop out when zero.
    for (const Case& c :
         {Case{0, {}, "00:00"}, Case{65, {}, "01:05"}, Case{3725, {}, "01:02:05"},
          Case{90061, {}, "1d 01:01:01"}, Case{86465, {}, "1d 01:05"}, Case{86400, {}, "1d 00:00"},
          Case{86399, {}, "23:59:59"}, Case{-5, {}, "00:00"}, Case{59.9, {}, "00:59"},
          Case{59, {true, false}, "00[UNIT_MINUTE]59[UNIT_SECOND]"}, Case{90061, {true, true}, "1[UNIT_DAY]"},
          Case{3725, {true, true}, "01[UNIT_HOUR]"},
          Case{125, {true, true}, "02[UNIT_MINUTE]05[UNIT_SECOND]"},
          Case{90061, {true, false}, "1[UNIT_DAY]01[UNIT_HOUR]01[UNIT_MINUTE]01[UNIT_SECOND]"},
          Case{-100, {true, false}, "00[UNIT_MINUTE]00[UNIT_SECOND]"}}) {
        EXPECT_EQ(secondsToString(c.seconds, c.params, bracketed), c.want) << c.seconds;
    }
}

class DateInWords : public testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz) saved_ = tz;
        setenv("TZ", "UTC", 1);
        // A changed TZ variable is certain to be taken up by the local time functions only after
        // tzset, here and again when it is restored.
        tzset();
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        setDeviceTimeSource(nullptr);
    }
    // Empty when TZ was not set at all, so that TearDown removes the variable instead of setting
    // it to an empty text.
    std::optional<std::string> saved_;
};

TEST_F(DateInWords, DayBoundaries) {
    const double today = 1700006400;  // a midnight, UTC
    const double now = today + 10 * 3600;
    const auto words = [&](double t) {
        return getDateInWords(t, now, [](std::string_view key) {
            return key == "DAYS_AFTER" ? std::string("%d days on")
                   : key == "DAYS_AGO" ? "%d days ago"
                                       : bracketed(key);
        });
    };
    EXPECT_EQ(words(today + 24 * 3600), "[TODAY]00:00");
    EXPECT_EQ(words(today + 30 * 3600), "[THE_DAY_AFTER_TOMORROW]06:00");
    EXPECT_EQ(words(today + 9 * 3600 + 5 * 60), "[TODAY]09:05");
    EXPECT_EQ(words(today - 60), "[YESTERDAY]23:59");
    EXPECT_EQ(words(today - 86400 - 60), "[THE_DAY_BEFORE_YESTERDAY]23:59");
    // A begun day counts whole.
    EXPECT_EQ(words(today + 3 * 86400), "3 days on");
    // Five days and one second back has begun a sixth day. Likewise, the case before it lies 62
    // hours ahead of 10:00 and counts as 3.
    EXPECT_EQ(words(now - 5 * 86400 - 1), "6 days ago");
}

TEST_F(DateInWords, BeforeTheServerClockSyncsTheDeviceClockIsUsed) {
    setDeviceTimeSource([] { return 1700006400.0 + 3600; });
    EXPECT_DOUBLE_EQ(currentTime(), 1700006400.0 + 3600);
    // No current time is passed, so the day is judged by the device clock set above, 01:00 on the
    // same date.
    EXPECT_EQ(getDateInWords(1700006400.0 + 120, bracketed), "[TODAY]00:02");
}

}  // namespace
}  // namespace ozu
