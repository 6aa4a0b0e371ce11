// What the guild screens show and accept: the description cut, the name and id checks, the wait
// text and the member sorts.
#include "app/guild/guild_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ozu {
namespace {

namespace gt = guild_texts;

// Replaces the real translations. A key comes back unchanged, so an expectation can name the key
// itself; the two wait texts get short forms, with %d:%d taking minutes and then seconds.
std::string tr(std::string_view key) {
    if (key == "GUILD_CANT_JOIN_WORDS_ALERT") return "wait ";
    if (key == "GUILD_CANT_JOIN_TIME_ALERT") return "%d:%d";
    return std::string(key);
}

// Repeats a whole string because a Chinese character takes several bytes in UTF-8, which the
// count-and-char constructor of std::string cannot repeat.
std::string repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

TEST(GuildTexts, ALongDescriptionIsCutToEighteen) {
    struct Case {
        std::string des;
        std::string shown;
    };
    // A wide character measures 1 and a Latin letter 0.5. Text up to 18.5 stays whole; at 19 it is
    // cut and gets an ellipsis. The cut ends at the first character that brings the width to 17.5
    // or more: 35 Latin letters land on 17.5, while the 18th wide character goes from 17 to 18.
    const Case cases[] = {
        {"", "TEAM_JOIN_ITEM_DEFAULT_DES"},
        {repeat("公", 18) + "a", repeat("公", 18) + "a"},           // 18.5: whole
        {repeat("公", 19), repeat("公", 18) + "…"},                 // 19: 18 wide characters
        {repeat("a", 38), repeat("a", 35) + "…"},                   // 19: 35 Latin letters
        {repeat("a", 37), repeat("a", 37)},                         // 18.5
        {repeat("公", 17) + "abcd", repeat("公", 17) + "a" + "…"},  // 19: the cut stops at 17.5
    };
    for (const Case& c : cases) EXPECT_EQ(gt::description(c.des, tr), c.shown) << c.des;
}

TEST(GuildTexts, NamesAndIdsAreMeasuredAsTheScreenSays) {
    // The limit of 6 is a width, not a character count: 6 wide characters or 12 Latin letters fill
    // it, 13 letters make 6.5 and fail, and 5 wide ones plus "ab" come to exactly 6.
    EXPECT_TRUE(gt::nameFits(repeat("公", 6), 6));
    EXPECT_FALSE(gt::nameFits(repeat("公", 7), 6));
    EXPECT_TRUE(gt::nameFits(repeat("a", 12), 6));
    EXPECT_FALSE(gt::nameFits(repeat("a", 13), 6));
    EXPECT_TRUE(gt::nameFits(repeat("公", 5) + "ab", 6));
    struct Case {
        const char* text;
        bool accepted;
    };
    // Empty text is accepted, and so are up to eight ASCII digits. Signs, spaces, letters and
    // full-width digits are refused, even where a number parser might take them.
    for (const Case& c :
         {Case{"", true}, Case{"12345678", true}, Case{"123456789", false}, Case{"-1", false},
          Case{"+1", false}, Case{"1 2", false}, Case{" 1", false}, Case{"1a", false}, Case{"１２", false}})
        EXPECT_EQ(gt::idAccepted(c.text, 8), c.accepted) << c.text;
}

TEST(GuildTexts, TheWaitShowsOneSecondLessInMinutesAndSeconds) {
    // One second is taken off before the split, so 61 becomes 60 and shows 1:0. Minutes never roll
    // over into hours: 86400 becomes 86399, which is 1439 minutes and 59 seconds. Neither part is
    // padded with zeros.
    EXPECT_EQ(gt::rejoinWait(1, tr), "wait 0:0");
    EXPECT_EQ(gt::rejoinWait(61, tr), "wait 1:0");
    EXPECT_EQ(gt::rejoinWait(3600, tr), "wait 59:59");
    EXPECT_EQ(gt::rejoinWait(86400, tr), "wait 1439:59");
}

TEST(GuildTexts, EachSortPutsItsHighestFirst) {
    auto m = [](long long id, long long job, long long lev, long long power, long long activity) {
        return nlohmann::json{{"player_id", id},
                              {"job", job},
                              {"lev", lev},
                              {"total_force", power},
                              {"seven_huoyue", activity}};
    };
    // The values differ within each of level, power and activity, so those orders have no ties.
    // Jobs do repeat, which makes the job sort fall back on level: 5 (level 45) comes before 2
    // (level 30), and 4 (level 50) before 1 (level 40).
    const nlohmann::json members = {m(1, 0, 40, 900, 10), m(2, 2, 30, 500, 80), m(3, 1, 20, 100, 50),
                                    m(4, 0, 50, 300, 20), m(5, 2, 45, 700, 0)};
    auto ids = [](const nlohmann::json& list) {
        std::vector<long long> out;
        for (const auto& e : list) out.push_back(e["player_id"]);
        return out;
    };
    using S = gt::MemberSort;
    EXPECT_EQ(ids(gt::sortMembers(members, S::POWER)), (std::vector<long long>{1, 5, 2, 4, 3}));
    EXPECT_EQ(ids(gt::sortMembers(members, S::ACTIVITY)), (std::vector<long long>{2, 3, 4, 1, 5}));
    EXPECT_EQ(ids(gt::sortMembers(members, S::LEVEL)), (std::vector<long long>{4, 5, 1, 2, 3}));
    // The president, the vice presidents by level, the members by level.
    EXPECT_EQ(ids(gt::sortMembers(members, S::JOB)), (std::vector<long long>{3, 5, 2, 4, 1}));
    // Job numbers do not follow rank: 1 leads, 2 comes next and 0 is the plain member, so sorting
    // by the raw number would give the wrong order.
    EXPECT_EQ(gt::jobKey(0), "TEAM_MEMBER");
    EXPECT_EQ(gt::jobKey(1), "TEAM_PRESIDENT");
    EXPECT_EQ(gt::jobKey(2), "TEAM_VICE_PRESIDENT");
    // A job number other than 0 and 1 reads as vice president.
    EXPECT_EQ(gt::jobKey(7), "TEAM_VICE_PRESIDENT");
}

}  // namespace
}  // namespace ozu
