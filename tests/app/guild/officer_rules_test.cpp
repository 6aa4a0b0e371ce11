// The officers' screens' rules: the member order, who may act on whom, the last-entry text in the
// device's zone, the admission rule's steps, the typed level, the mail's cut, and the guild war's
// and tea talk's figures of the guild model.
#include "app/guild/officer_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/core/enums/rank_type.h"
#include "app/guild/models/self_guild.h"

namespace ozu::officer_rules_test {

namespace orl = ozu::officer_rules;

// Wraps each key in angle brackets, so an expected text shows which key was looked up. The
// day-count key gives a pattern instead, because lastEnterText fills in its number: 3 turns "<%d
// days>" into "<3 days>".
std::string tr(std::string_view key) {
    if (key == "TEAM_MEMBER_N_DAYS_NOT_ONLINE") return "<%d days>";
    return "<" + std::string(key) + ">";
}

// Reduces a list to its player ids in list order, so that one comparison checks the whole
// ordering. A member without an id would read as 0.
std::vector<long long> ids(const nlohmann::json& list) {
    std::vector<long long> out;
    for (const auto& m : list) out.push_back(m.value("player_id", 0LL));
    return out;
}

TEST(OfficerRules, MembersGoByJobThenByTheTabsKey) {
    const nlohmann::json members = {
        {{"player_id", 1}, {"job", 0}, {"last_time", 500}, {"seven_huoyue", 9}, {"lev", 30}},
        {{"player_id", 2}, {"job", 2}, {"last_time", 100}, {"seven_huoyue", 1}, {"lev", 30}},
        {{"player_id", 3}, {"job", 0}, {"last_time", 900}, {"seven_huoyue", 9}, {"lev", 40}},
        {{"player_id", 4}, {"job", 1}, {"last_time", 50}, {"seven_huoyue", 0}, {"lev", 10}},
        {{"player_id", 5}, {"job", 2}, {"last_time", 300}, {"seven_huoyue", 5}, {"lev", 30}},
        {{"player_id", 6}, {"job", 0}, {"last_time", 700}, {"seven_huoyue", 20}, {"lev", 20}},
    };
    // The jobs do not sort by number: 1 comes first, then 2, then 0. Within job 2, player 5
    // (last_time 300) precedes player 2 (100); within job 0 the times 900, 700, 500 give 3, 6, 1.
    EXPECT_EQ(ids(orl::sortManaged(members, orl::LAST_ENTER)), (std::vector<long long>{4, 5, 2, 3, 6, 1}));
    // Equal activity: the higher level first.
    EXPECT_EQ(ids(orl::sortManaged(members, orl::SEVEN_DAYS)), (std::vector<long long>{4, 5, 2, 6, 3, 1}));
}

// Rank is not the numeric order of the jobs: 1 outranks 2, and 2 outranks 0. Equal jobs never act
// on each other, not even two holders of job 1.
TEST(OfficerRules, AViewerActsOnlyOnMembersHeOutranks) {
    struct Case {
        long long viewer, member;
        bool acts;
    };
    for (const Case& c : {Case{1, 0, true}, Case{1, 2, true}, Case{1, 1, false}, Case{2, 0, true},
                          Case{2, 2, false}, Case{2, 1, false}, Case{0, 0, false}})
        EXPECT_EQ(orl::mayActOn(c.viewer, c.member), c.acts) << c.viewer << " on " << c.member;
}

// The time zone belongs to the whole process, so each test sets it and puts the former one back
// for the tests that run after it.
class LocalZone : public testing::Test {
protected:
    void SetUp() override {
        // The value is copied because the pointer from getenv may not survive the setenv below.
        // With TZ unset, saved_ stays empty, which differs from a TZ set to an empty text.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // Eight hours east of UTC, so that a UTC day would read wrong.
        setenv("TZ", "CST-8", 1);
        // The C library may go on using the old zone until tzset reads TZ again. In the POSIX form
        // the minus sign means east, so local time here is UTC plus eight hours.
        tzset();
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> saved_;
};

TEST_F(LocalZone, TheLastEntryReadsByTheLocalDay) {
    // 2026-12-30 10:00 local (02:00 UTC); local midnight began at 2026-12-29 16:00 UTC.
    const long long now = 1798596000;
    // The clock reads 10:00, so local midnight lies 36000 seconds back, at 1798560000. The cases
    // count from this point, as the text turns on calendar days and not on spans of 24 hours.
    const long long midnight = now - 10 * 3600;
    struct Case {
        long long last;
        std::string text;
    };
    // The first second of a day belongs to that day: midnight - 86400 is yesterday 00:00, and one
    // second earlier is the day before at 23:59. Beyond that, days are counted by the calendar:
    // midnight - 172801 is about 2.4 days before now, yet reads as 3 days.
    for (const Case& c : {Case{now, "<TODAY>10:00"}, Case{midnight, "<TODAY>00:00"},
                          Case{midnight - 60, "<YESTERDAY>23:59"}, Case{midnight - 86400, "<YESTERDAY>00:00"},
                          Case{midnight - 86401, "<THE_DAY_BEFORE_YESTERDAY>23:59"},
                          Case{midnight - 172800, "<THE_DAY_BEFORE_YESTERDAY>00:00"},
                          Case{midnight - 172801, "<3 days>"}, Case{midnight - 259201, "<4 days>"}})
        EXPECT_EQ(orl::lastEnterText(now, c.last, tr), c.text) << midnight - c.last;
}

TEST(OfficerRules, TheAdmissionRuleWrapsAround) {
    EXPECT_EQ(orl::stepApplyType(2, 1), 0);
    // Stepping back from 0 has to land on 2. A bare remainder would not do, since -1 % 3 is -1 in
    // C++.
    EXPECT_EQ(orl::stepApplyType(0, -1), 2);
    EXPECT_EQ(orl::stepApplyType(1, 1), 2);
    EXPECT_EQ(orl::applyTypeKey(0), "TEAM_APPLY_TYPE_NEED");
    EXPECT_EQ(orl::applyTypeKey(1), "TEAM_APPLY_TYPE_ALL");
    EXPECT_EQ(orl::applyTypeKey(2), "TEAM_APPLY_TYPE_NO");
}

TEST(OfficerRules, ATypedLevelIsOnlyDigitsWithinTheRange) {
    struct Case {
        const char* text;
        long long lowest, highest;
        // An empty optional means the text was refused, so a refusal can't be taken for a level.
        std::optional<long long> level;
    };
    // Leading zeros are accepted, so "007" is 7, but a sign, a blank or an exponent refuses the
    // whole text, where strtoll would read " 5" as 5 and "1e9" as 1. The run of nines is too large
    // for a long long and must be refused, not wrapped into the range.
    for (const Case& c :
         {Case{"1", 1, 90, 1}, Case{"90", 1, 90, 90}, Case{"91", 1, 90, std::nullopt},
          Case{"0", 1, 90, std::nullopt}, Case{"007", 1, 90, 7}, Case{"", 1, 90, std::nullopt},
          Case{"1e9", 1, 90, std::nullopt}, Case{"-5", 1, 90, std::nullopt}, Case{"+5", 1, 90, std::nullopt},
          Case{" 5", 1, 90, std::nullopt}, Case{"99999999999999999999999", 1, 90, std::nullopt},
          // A two-digit lowest level: the first digit typed is out of range.
          Case{"1", 10, 90, std::nullopt}, Case{"15", 10, 90, 15}})
        EXPECT_EQ(orl::typedLevel(c.text, c.lowest, c.highest), c.level) << c.text;
}

TEST(OfficerRules, AnOverLongMailTextIsCutByDisplayLength) {
    const std::string twelve = "一二三四五六七八九十一二";
    struct Case {
        std::string typed;
        double limit;
        std::string kept;
        bool cut;
    };
    // A Chinese character counts one unit and a Latin letter half, so 240 letters just fill a
    // limit of 120 and stay whole. One more makes 120.5 and starts the cut, which ends at 239
    // letters, or 119.5 units.
    for (const Case& c : {Case{twelve, 12, twelve, false}, Case{twelve + "三", 12, twelve, true},
                          Case{std::string(240, 'x'), 120, std::string(240, 'x'), false},
                          // The cut stops when half a unit is left: one letter less than twice the limit.
                          Case{std::string(241, 'x'), 120, std::string(239, 'x'), true}}) {
        const orl::Entry e = orl::enterText(c.typed, c.limit);
        EXPECT_TRUE(e.entered);
        EXPECT_EQ(e.text, c.kept) << c.typed.size();
        EXPECT_EQ(e.cut, c.cut) << c.typed.size();
    }
    // An empty text is reported as not entered, which keeps it apart from a text that was entered
    // and kept or cut.
    const orl::Entry none = orl::enterText("", 12);
    EXPECT_FALSE(none.entered);
    EXPECT_TRUE(none.text.empty());
}

TEST(GuildWarFigures, PathOutcomesGiveTheResultOnceEveryPathEnded) {
    auto score = [](std::vector<int> paths) { return ozu::SelfGuild::scorePaths(nlohmann::json(paths)); };
    // A path of 1 is a star for the own guild and a 2 one for the enemy, here 3 against 1. The
    // result is 1 for more stars, 0 for fewer and -1 for a tie, so it can't be read as a plain yes
    // or no.
    const ozu::SelfGuild::PathScore won = score({1, 1, 1, 2});
    EXPECT_EQ(won.result, 1);
    EXPECT_EQ(won.stars, 3);
    EXPECT_EQ(won.enemyStars, 1);
    // A single path of 3 holds the result back, although the stars so far are still counted.
    const ozu::SelfGuild::PathScore open = score({1, 1, 1, 2, 3});
    EXPECT_EQ(open.result, std::nullopt);
    EXPECT_EQ(open.stars, 3);
    EXPECT_EQ(score({2, 2, 1}).result, 0);
    EXPECT_EQ(score({1, 2}).result, -1);
    EXPECT_EQ(ozu::SelfGuild::scorePaths(nullptr).result, std::nullopt);
}

TEST(GuildWarFigures, FinishedWishesGoLastInTheirOrder) {
    auto wish = [](int id, int current, int need) {
        return nlohmann::json{{"id", id}, {"wish_info", {{"current_num", current}, {"need_num", need}}}};
    };
    // Wish 1 has 5 of 5 and moves to the end. Wishes 2 and 3 are unfinished and keep the order
    // they came in, whatever their progress.
    const nlohmann::json sorted = ozu::SelfGuild::sortWishList({wish(1, 5, 5), wish(2, 1, 5), wish(3, 0, 2)});
    std::vector<int> order;
    for (const auto& w : sorted) order.push_back(w["id"].get<int>());
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
}

TEST(GuildWarFigures, TheOwnQueueRestartsItsPositionsAtEachNewState) {
    auto entry = [](int type, int team, int win) {
        return nlohmann::json{{"type", type}, {"team_id", team}, {"is_win", win}};
    };
    // Type 1 is a finished fight, 0 a running one and -1 a waiting one. An is_win of 2 marks a
    // beaten team.
    const nlohmann::json answer = {
        {"self_queue", {entry(1, 11, 1), entry(1, 12, 2), entry(0, 13, -1), entry(-1, 14, -1)}},
        {"enemy_queue", {entry(1, 21, 1), entry(1, 22, 2), entry(0, 23, -1)}},
        {"self_team_num", 4},
        {"enemy_team_num", 5}};
    const ozu::SelfGuild::FightLists lists = ozu::SelfGuild::buildFightLists(answer);
    // Finished positions 1 and 2, fighting 1, waiting 1; the enemy's second finished team fills
    // the second pair.
    ASSERT_EQ(lists.finished.size(), 2u);
    EXPECT_EQ(lists.finished[0]["mine"]["team_id"], 11);
    EXPECT_EQ(lists.finished[0]["enemy"]["team_id"], 21);
    EXPECT_EQ(lists.finished[1]["mine"]["team_id"], 12);
    EXPECT_EQ(lists.finished[1]["enemy"]["team_id"], 22);
    ASSERT_EQ(lists.fighting.size(), 1u);
    // Team 13 stands third in its queue but first among the fighting, so it meets team 23. With
    // one running count over the whole queue the two would pair only by luck.
    EXPECT_EQ(lists.fighting[0]["mine"]["team_id"], 13);
    EXPECT_EQ(lists.fighting[0]["enemy"]["team_id"], 23);
    ASSERT_EQ(lists.waiting.size(), 1u);
    EXPECT_EQ(lists.waiting[0]["mine"]["team_id"], 14);
    // Teams 12 and 22 lost: each side has one team beaten.
    EXPECT_EQ(lists.selfLeft, 3);
    // The teams left are the side's total less its beaten teams: 4 - 1 for the own guild and 5 - 1
    // for the enemy.
    EXPECT_EQ(lists.enemyLeft, 4);
}

TEST(GuildWarFigures, RanksHoldOnlyTheBlocksThatCame) {
    // The ranks are keyed by the number of their RankType, and the second value names the one to
    // show first. An empty block such as this force_rank makes no entry.
    auto [ranks, first] = ozu::SelfGuild::buildWarRanks(
        {{"battle_rank", {{"rank_list", {{{"name", "a"}}}}, {"my_rank", {{"rank", 3}}}}},
         {"force_rank", nlohmann::json::object()}});
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_EQ(first, static_cast<int>(ozu::RankType::BATTLE));
    const nlohmann::json& battle = ranks.at(first);
    EXPECT_EQ(battle["title"], "FIGHTING_SENCE");
    EXPECT_EQ(battle["list"][0]["myRank"]["rank"], 3);
    auto none = ozu::SelfGuild::buildWarRanks(nlohmann::json::object());
    EXPECT_TRUE(none.first.empty());
    // With no ranks at all the first type is still FIGHT_PREPARE, though the map has no such
    // entry, so check the map before looking it up.
    EXPECT_EQ(none.second, static_cast<int>(ozu::RankType::FIGHT_PREPARE));
    auto both = ozu::SelfGuild::buildWarRanks(
        {{"hero_num_rank", {{"rank_list", nlohmann::json::array()}, {"my_rank", {{"hero_num", 7}}}}},
         {"force_rank", {{"rank_list", nlohmann::json::array()}}}});
    // Both blocks share the FIGHT_PREPARE entry, hero numbers first. An empty rank_list still
    // counts as a block that came. The own score is taken from hero_num, and a block without
    // my_rank gets no myRank key.
    const nlohmann::json& prepare = both.first.at(static_cast<int>(ozu::RankType::FIGHT_PREPARE));
    ASSERT_EQ(prepare["list"].size(), 2u);
    EXPECT_EQ(prepare["list"][0]["myScore"], 7);
    EXPECT_FALSE(prepare["list"][1].contains("myRank"));
}

TEST(GuildWarFigures, TheLogLeavesOutTreatsNewestFirst) {
    // The entry of type 1 is dropped although it is the newest; the other two follow by falling
    // time, 30 before 10.
    const nlohmann::json log = ozu::SelfGuild::buildGuildLog(
        {{{"type", 2}, {"time", 10}}, {{"type", 1}, {"time", 50}}, {{"type", 3}, {"time", 30}}});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0]["time"], 30);
    EXPECT_EQ(log[1]["time"], 10);
}

}  // namespace ozu::officer_rules_test
