/*
 * Checks the update decision from a table of inputs and expected rules, then the reading of the
 * server's answer and the texts and numbers shown during an update. A rule case starts from
 * rules(), which fills five version strings, and chained setters add the rarer inputs before
 * decideVersionRule gets the result. The tests pass plain values and share no state, so each can
 * be changed on its own.
 */
#include <gtest/gtest.h>

#include "app/update/update_texts.h"
#include "app/update/version_rules.h"

namespace ozu {
namespace {

// R, S, P, Pmin and Hmin, and the rest as the named setters give them.
struct RulesCase : RuleInputs {
    // Changes this object and returns a copy of it, so the setters chain on the temporary that
    // rules() gives, each one working on the result of the one before.
    RulesCase withT(std::string t) {
        T = std::move(t);
        return *this;
    }
    RulesCase withTmpFolder(bool v) {
        tmpFolderReady = v;
        return *this;
    }
    RulesCase withJournalPending(bool v) {
        journalPending = v;
        return *this;
    }
    RulesCase withBadS(bool v) {
        sBad = v;
        return *this;
    }
};

// Fields not named here keep the defaults of RuleInputs, and the cases without a setter rely on
// them.
RulesCase rules(std::string r, std::string s, std::string p, std::string pmin, std::string hmin) {
    RulesCase in;
    in.R = std::move(r);
    in.S = std::move(s);
    in.P = std::move(p);
    in.Pmin = std::move(pmin);
    in.Hmin = std::move(hmin);
    return in;
}

TEST(VersionRules, TheFirstRuleThatHoldsDecides) {
    struct Case {
        const char* name;
        // A RulesCase is cut down to its RuleInputs base when stored here. Nothing is lost,
        // because RulesCase adds functions but no fields.
        RuleInputs in;
        VersionRule expected;
    };
    using R = VersionRule;
    // The cases fix the order of the rules as well as their conditions. In the first, Pmin 9.0.0
    // is above P 1.0.0, yet the empty S wins and gives START instead of STORE_PROMPT. In the
    // fourth, 1.10.0 would sort below 1.9.9 as text, and with Hmin 2.0.0 the answer would turn
    // into DOWNLOAD.
    const Case cases[] = {
        {"no curr_version starts at once, whatever else", rules("1.0.0", "", "1.0.0", "9.0.0", "9.0.0"),
         R::START},
        {"R equal to S", rules("1.0.1", "1.0.1", "1.0.0", "", "1.0.1"), R::START},
        {"R above S", rules("1.2.0", "1.0.1", "1.0.0", "", "1.0.1"), R::START},
        {"numbers, not texts", rules("1.10.0", "1.9.9", "1.0.0", "", "2.0.0"), R::START},
        {"package too old, even above Hmin", rules("1.0.5", "1.0.6", "1.0.0", "1.0.1", "1.0.0"),
         R::STORE_PROMPT},
        {"no Pmin never prompts", rules("1.0.0", "1.0.1", "1.0.0", "", "1.0.1"), R::DOWNLOAD},
        {"Pmin equal to P does not prompt", rules("1.0.0", "1.0.1", "1.0.0", "1.0.0", "1.0.1"), R::DOWNLOAD},
        {"a waiting temporary download newer than R",
         rules("1.0.0", "1.0.2", "1.0.0", "", "1.0.2").withT("1.0.1").withTmpFolder(true), R::TMP_INSTALL},
        {"a temporary version without its folder",
         rules("1.0.0", "1.0.2", "1.0.0", "", "1.0.2").withT("1.0.1"), R::DOWNLOAD},
        {"a temporary folder not newer than R",
         rules("1.0.1", "1.0.2", "1.0.0", "", "1.0.0").withT("1.0.1").withTmpFolder(true), R::START_AS_IS},
        {"no Hmin never downloads", rules("1.0.0", "1.0.1", "1.0.0", "", ""), R::START_AS_IS},
        {"R at Hmin starts with what it has", rules("1.0.1", "1.0.3", "1.0.0", "", "1.0.1"), R::START_AS_IS},
        {"R below Hmin downloads", rules("1.0.0", "1.0.1", "1.0.0", "", "1.0.1"), R::DOWNLOAD},
        {"a pending journal blocks starting as is",
         rules("1.0.1", "1.0.3", "1.0.0", "", "1.0.1").withJournalPending(true), R::DOWNLOAD},
        {"a version that broke a start is not fetched again",
         rules("1.0.0", "1.0.1", "1.0.0", "", "1.0.1").withBadS(true), R::START_AS_IS},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the name tells which one failed.
    for (const Case& c : cases) EXPECT_EQ(decideVersionRule(c.in), c.expected) << c.name;
}

// Desktop shares the Android minimum and both Apple devices take the iOS one, so the two values in
// the answer differ on purpose.
TEST(VersionRules, TheAnswerIsReadForThePlatform) {
    const nlohmann::json answer = {{"curr_version", "1.0.2"},   {"android_mini_app_v", "1.0.1"},
                                   {"ios_mini_app_v", "2.0.0"}, {"min_hot_version", "1.0.2"},
                                   {"backendurl", "http://b"},  {"title", "T"},
                                   {"content", {"one", "two"}}};
    const VersionAnswer android = readVersionAnswer(answer, {PlatformId::ANDROID, true});
    EXPECT_EQ(android.minAppVersion, "1.0.1");
    EXPECT_EQ(readVersionAnswer(answer, {PlatformId::DESKTOP, true}).minAppVersion, "1.0.1");
    EXPECT_EQ(readVersionAnswer(answer, {PlatformId::IPHONE, true}).minAppVersion, "2.0.0");
    EXPECT_EQ(readVersionAnswer(answer, {PlatformId::IPAD, false}).minAppVersion, "2.0.0");
    EXPECT_EQ(android.currVersion, "1.0.2");
    EXPECT_EQ(android.minHotVersion, "1.0.2");
    EXPECT_EQ(android.backendUrl, "http://b");
    // The title is followed by a blank line, and each content line ends with its own newline, the
    // last one included.
    EXPECT_EQ(maintenanceText(android), "T\n\none\ntwo\n");
    EXPECT_FALSE(android.maintenance);

    struct Flag {
        nlohmann::json value;
        bool set;
    };
    // The flag is accepted as a boolean, a number or a string. The string "0" counts as unset like
    // the number, while "yes" counts as set.
    const Flag flags[] = {{true, true}, {1, true},    {"1", true},  {"yes", true},   {false, false},
                          {0, false},   {"0", false}, {0.0, false}, {nullptr, false}};
    for (const Flag& f : flags) {
        // The nested braces make a JSON object with one key, not an array, because the inner pair
        // starts with a string.
        nlohmann::json a = {{"is_maintenance", f.value}};
        EXPECT_EQ(readVersionAnswer(a, {}).maintenance, f.set) << f.value.dump();
    }
    // Without a title or lines the plain maintenance alert is shown.
    EXPECT_EQ(maintenanceText(readVersionAnswer({{"title", "T"}}, {})), "");
    EXPECT_EQ(maintenanceText(readVersionAnswer({{"content", {"x"}}}, {})), "");
}

// Percentages are padded on the left to the width of 100.00%, so the text keeps its length while
// the number grows. The speed has two decimals but no padding.
TEST(UpdateTexts, FormatsOfTheProgressSpeedAndVersion) {
    EXPECT_EQ(percentText(512, 1024), " 50.00%");
    EXPECT_EQ(percentText(0, 1024), "  0.00%");
    EXPECT_EQ(percentText(1024, 1024), "100.00%");
    EXPECT_EQ(percentText(1, 3), " 33.33%");
    EXPECT_EQ(speedText(12.345), "12.35KB/S");
    EXPECT_EQ(speedText(0), "0.00KB/S");
    EXPECT_EQ(versionLabelText("1.0.1"), "v1.0.1");
    EXPECT_EQ(fillPlaceholder("下載進度：%s", " 50.00%"), "下載進度： 50.00%");
    EXPECT_EQ(fillPlaceholder("no placeholder", "x"), "no placeholder");
}

// offer() returns the highest value since the last reset, capped at 1: 0.2 after 0.4 still gives
// 0.4, and 1.5 gives 1.0. Without reset() the final 0.1 would come back as 1.0.
TEST(UpdateTexts, TheBarOnlyGrows) {
    ProgressMaximum bar;
    EXPECT_DOUBLE_EQ(bar.offer(0.4), 0.4);
    EXPECT_DOUBLE_EQ(bar.offer(0.2), 0.4);
    EXPECT_DOUBLE_EQ(bar.offer(0.7), 0.7);
    EXPECT_DOUBLE_EQ(bar.offer(1.5), 1.0);
    bar.reset();
    EXPECT_DOUBLE_EQ(bar.offer(0.1), 0.1);
}

}  // namespace
}  // namespace ozu
