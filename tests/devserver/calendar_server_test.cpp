// The development server's activities calendar: the newcomer's activities from the account's
// creation, their claims at their boundaries, the operator's schedule and notices, and the
// monthly sign-in with its VIP day.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include <httplib.h>

#include "app/net/message_ids.h"
#include "devserver/dev_board.h"
#include "devserver/dev_call.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/player_server_test.h"

namespace ozu::test {
namespace {

constexpr long long DAY = 86400;
constexpr long long LOGIN = 1002, TARGETS = 1003, LEVEL_GIFTS = 1004, PLAIN = 1005, FAN = 1008;

class CalendarServerTest : public PlayerServerTest {
protected:
    nlohmann::json listed(long long activity) {
        const nlohmann::json all = send(mid::ACTIVITIES);
        for (const nlohmann::json& r : all["list"])
            if (r.value("table_id", 0LL) == activity) return r;
        return nullptr;
    }
    nlohmann::json claim(long long activity, long long award) {
        return send(mid::GET_ACTIVITY_REWARD, {{"activity_id", activity}, {"award_id", award}});
    }
    long long refusal(const nlohmann::json& answer) { return answer.value("error_code", 0LL); }
    // What a claim may change: the purse and the bag.
    std::string wealth() {
        auto st = host.server().store().prepare(
            "SELECT COALESCE((SELECT group_concat(item_id || ':' || num) FROM items WHERE player_id = ?1), "
            "'') "
            "|| '/' || json_extract(record, '$.mana') || '/' || json_extract(record, '$.crystal') FROM "
            "players "
            "WHERE player_id = ?1");
        st.bind(1, player);
        return st.step() ? st.text(0) : std::string();
    }
    void expectRefused(const nlohmann::json& answer, long long code, const std::string& before) {
        EXPECT_EQ(refusal(answer), code) << answer.dump();
        EXPECT_EQ(answer.value("error_msg", std::string("x")), "");
        EXPECT_EQ(wealth(), before);
    }
    int postStatus(const char* path, const nlohmann::json& body) {
        httplib::Client http("127.0.0.1", host.server().port());
        auto res = http.Post(path, httplib::Params{{"payload", body.dump()}});
        return res ? res->status : 0;
    }
};

TEST_F(CalendarServerTest, ANewAccountsCalendarStartsAtItsCreationAndComesWithTheLogin) {
    const long long created = record("_created");
    ASSERT_GT(created, 0);
    const nlohmann::json login = listed(LOGIN);
    EXPECT_EQ(login.value("start_time", 0LL), created);
    EXPECT_EQ(login.value("end_time", 0LL), created + 7 * DAY);
    EXPECT_EQ(login["details"].value("day_count", 0), 1);
    EXPECT_EQ(login["details"].value("can_award", 0), 1);
    EXPECT_EQ(listed(TARGETS)["details"].value("end_time", 0LL), created + 7 * DAY);
    EXPECT_EQ(listed(LEVEL_GIFTS)["details"].value("is_awards", std::string()), "0|0|0|0|0");
    const nlohmann::json plain = listed(PLAIN);
    EXPECT_EQ(plain.value("days", 0), 3);
    EXPECT_EQ(plain.value("end_time", 0LL), created + 3 * DAY);
    EXPECT_EQ(listed(FAN)["details"].value("fb_like_num", -1), 0);
    EXPECT_EQ(listed(FAN)["details"]["award_info"].size(), 18u);
    // The login answer carries the same list.
    dev::DevServer::Reply again =
        host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
    token = again.body.value("token", "");
    const nlohmann::json& startUp = again.body["detail"][std::to_string(mid::ACTIVITIES)];
    EXPECT_EQ(startUp["list"].size(), send(mid::ACTIVITIES)["list"].size());
}

TEST_F(CalendarServerTest, TheSevenDayLoginGivesOneDayEachGameDayAndNothingAfterItsWeek) {
    std::string before = wealth();
    expectRefused(claim(LOGIN, 2), dev::code::NOT_REACHED, before);
    const nlohmann::json first = claim(LOGIN, 1);
    ASSERT_EQ(refusal(first), 0) << first.dump();
    EXPECT_FALSE(first["awards"].empty());
    EXPECT_EQ(listed(LOGIN)["details"].value("is_awarded", 0), 1);
    before = wealth();
    expectRefused(claim(LOGIN, 1), dev::code::ALREADY_CLAIMED, before);
    expectRefused(claim(LOGIN, 2), dev::code::NOT_REACHED, before);
    expectRefused(claim(LOGIN, 8), dev::code::BAD_REQUEST, before);

    host.clock().advance(DAY);
    EXPECT_EQ(listed(LOGIN)["details"].value("day_count", 0), 2);
    ASSERT_EQ(refusal(claim(LOGIN, 2)), 0);
    // The week is over at its end second.
    host.clock().set(record("_created") + 7 * DAY);
    before = wealth();
    expectRefused(claim(LOGIN, 3), dev::code::NOT_REACHED, before);
    EXPECT_TRUE(listed(LOGIN).is_null());
}

TEST_F(CalendarServerTest, TheLevelTargetsPickOneGiftAfterTheWeekByTheLevelReachedInIt) {
    std::string before = wealth();
    expectRefused(claim(TARGETS, 1), dev::code::NOT_REACHED, before);
    // The week ends at level 37 (row 1's level); the player is lower again later.
    setRecord("lev", 37);
    send(mid::QUERY_SERVER_TIME);
    host.clock().set(record("_created") + 7 * DAY);
    setRecord("lev", 30);
    EXPECT_EQ(listed(TARGETS)["details"].value("lev", 0), 37);
    before = wealth();
    expectRefused(claim(TARGETS, 2), dev::code::LEVEL_TOO_LOW, before);
    ASSERT_EQ(refusal(claim(TARGETS, 1)), 0);
    before = wealth();
    expectRefused(claim(TARGETS, 1), dev::code::ALREADY_CLAIMED, before);
    EXPECT_EQ(listed(TARGETS)["details"].value("is_awarded", 0), 1);
}

TEST_F(CalendarServerTest, ALevelGiftNeedsItsLevelAndAFanPageRowItsLikes) {
    // The veteran is level 30: row 3 exactly, row 4 one step short.
    std::string before = wealth();
    expectRefused(claim(LEVEL_GIFTS, 4), dev::code::LEVEL_TOO_LOW, before);
    ASSERT_EQ(refusal(claim(LEVEL_GIFTS, 3)), 0);
    EXPECT_EQ(listed(LEVEL_GIFTS)["details"].value("is_awards", std::string()), "0|0|1|0|0");
    before = wealth();
    expectRefused(claim(LEVEL_GIFTS, 3), dev::code::ALREADY_CLAIMED, before);

    host.server().scheduleActivity(FAN, 0, 0, -1, 1, 999);
    before = wealth();
    expectRefused(claim(FAN, 1), dev::code::NOT_REACHED, before);
    host.server().scheduleActivity(FAN, 0, 0, -1, 1, 1000);
    const nlohmann::json got = claim(FAN, 1);
    ASSERT_EQ(refusal(got), 0) << got.dump();
    EXPECT_FALSE(got["award"]["awards"].empty());
    EXPECT_EQ(listed(FAN)["details"]["award_info"][0], 1);
    // A plain page has nothing to claim.
    EXPECT_EQ(refusal(claim(PLAIN, 0)), dev::code::BAD_REQUEST);
}

TEST_F(CalendarServerTest, TheOperatorsScheduleListsWhatHasNotBegunAndWhatEndedLessThanADayAgo) {
    const long long now = host.clock().now();
    struct Case {
        const char* what;
        long long start, end, days, isOpen;
        bool listed;
        int open;
    } cases[] = {
        {"not begun, closed", now + 10, now + 3 * DAY, 3, 0, true, 0},
        {"running", now - 10, now + 10, 3, 1, true, 1},
        {"at its end", now - 10, now, 3, 1, true, 1},
        {"ended 86399 s ago", now - 3 * DAY, now - 86399, 3, 1, true, 0},
        {"ended 86400 s ago", now - 3 * DAY, now - DAY, 3, 1, false, 0},
        {"no days", now - 10, now + 10, 0, 1, true, 1},
        {"without end, closed", 0, 0, -1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.server().scheduleActivity(PLAIN, c.start, c.end, c.days, c.isOpen);
        const nlohmann::json r = listed(PLAIN);
        EXPECT_EQ(!r.is_null(), c.listed);
        if (!r.is_null()) {
            EXPECT_EQ(r.value("is_open", -1), c.open);
            EXPECT_EQ(r.value("days", 9), c.days);
            EXPECT_EQ(r.contains("details"), c.open == 1);
        }
    }
    EXPECT_EQ(
        postStatus(
            "/activity",
            {{"table_id", PLAIN}, {"start_time", now}, {"end_time", now + DAY}, {"days", 1}, {"is_open", 1}}),
        200);
    const struct {
        const char* what;
        nlohmann::json body;
    } refused[] = {
        {"unknown activity",
         {{"table_id", 999}, {"start_time", 0}, {"end_time", 0}, {"days", -1}, {"is_open", 1}}},
        {"days below -1",
         {{"table_id", PLAIN}, {"start_time", 0}, {"end_time", 0}, {"days", -2}, {"is_open", 1}}},
        {"open flag 2",
         {{"table_id", PLAIN}, {"start_time", 0}, {"end_time", 0}, {"days", 3}, {"is_open", 2}}},
        {"end before start",
         {{"table_id", PLAIN}, {"start_time", 10}, {"end_time", 5}, {"days", 3}, {"is_open", 1}}},
        {"a field missing", {{"table_id", PLAIN}, {"start_time", 0}, {"end_time", 0}, {"days", 3}}},
        {"likes below 0",
         {{"table_id", FAN},
          {"start_time", 0},
          {"end_time", 0},
          {"days", -1},
          {"is_open", 1},
          {"fb_like_num", -1}}},
    };
    for (const auto& r : refused) EXPECT_EQ(postStatus("/activity", r.body), 400) << r.what;
    EXPECT_EQ(listed(PLAIN).value("end_time", 0LL), now + DAY);
}

TEST_F(CalendarServerTest, NoticesComeNewestFirstAndBadOnesAreRefused) {
    EXPECT_TRUE(send(mid::GET_BOARD_INFO)["list"].empty());
    EXPECT_EQ(postStatus("/notice", {{"title", "一"}, {"content", "第一則"}}), 200);
    EXPECT_EQ(
        postStatus("/notice", {{"title", "二"}, {"content", "第二則"}, {"img_url", "example.com/a/b.png"}}),
        200);
    const nlohmann::json list = send(mid::GET_BOARD_INFO)["list"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].value("title", std::string()), "二");
    EXPECT_GT(list[0].value("notice_id", 0), list[1].value("notice_id", 0));
    const nlohmann::json content = nlohmann::json::parse(list[0].value("content", std::string("{}")));
    EXPECT_EQ(content.value("img_url", std::string()), "example.com/a/b.png");
    EXPECT_EQ(list[1].value("content", std::string()), "第一則");
    for (const nlohmann::json& body :
         {nlohmann::json{{"title", ""}, {"content", "x"}}, nlohmann::json{{"title", "x"}},
          nlohmann::json{{"title", "x"}, {"content", 5}}})
        EXPECT_EQ(postStatus("/notice", body), 400) << body.dump();
    // The text's limit, exactly and one byte over; bytes that are not UTF-8.
    EXPECT_GT(host.server().postNotice("三", std::string(dev::MAX_NOTICE_BYTES, 'a')), 0);
    EXPECT_THROW(host.server().postNotice("四", std::string(dev::MAX_NOTICE_BYTES + 1, 'a')),
                 dev::DevRefusal);
    EXPECT_THROW(host.server().postNotice("五", "\xff\xfe"), dev::DevRefusal);
    EXPECT_EQ(send(mid::GET_BOARD_INFO)["list"].size(), 3u);
}

class SignServerTest : public CalendarServerTest {
protected:
    nlohmann::json sign() { return send(mid::SIGN); }
    // The player as though it had signed `times` days of this month before today.
    void signedBefore(long long times) {
        const nlohmann::json info = send(mid::LOAD_SIGN_INFO);
        auto st = host.server().store().prepare("DELETE FROM sign_ins WHERE player_id = ?");
        st.bind(1, player);
        st.run();
        if (times == 0) return;
        // The month key the handlers use: the year and month of the server clock at UTC+8.
        const long long now = host.clock().now() + 8 * 3600;
        std::time_t t = static_cast<std::time_t>(now);
        std::tm tm{};
        gmtime_r(&t, &tm);
        auto add = host.server().store().prepare(
            "INSERT INTO sign_ins(player_id, month, times, last_day) VALUES(?, ?, ?, 0)");
        add.bind(1, player).bind(2, (tm.tm_year + 1900) * 100LL + tm.tm_mon + 1).bind(3, times);
        add.run();
        (void)info;
    }
};

// January's first day (double from VIP 1), fifth (VIP 3), second (no mark) and seventh (a hero).
TEST_F(SignServerTest, AVipDayAllowsASecondSignInFromItsLevelAndAPlainDayOne) {
    struct Case {
        const char* what;
        long long before;
        long long vip;
        long long firstSigned;
        bool second;
    } cases[] = {
        {"day 1, VIP 3 above its mark", 0, 3, 1, true},
        {"day 5, VIP exactly at its mark 3", 4, 3, 1, true},
        {"day 5, VIP 2 one short", 4, 2, 1, false},
        {"day 2 without a mark", 1, 15, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        signedBefore(c.before);
        setRecord("vip", c.vip);
        const nlohmann::json first = sign();
        ASSERT_EQ(refusal(first), 0) << first.dump();
        EXPECT_EQ(first.value("is_signed", 0), c.firstSigned);
        EXPECT_EQ(first.value("sign_times", 0), c.before + 1);
        EXPECT_TRUE(first["award"].is_object());
        EXPECT_FALSE(first.contains("awards"));
        const std::string before = wealth();
        const nlohmann::json second = sign();
        if (c.second) {
            ASSERT_EQ(refusal(second), 0) << second.dump();
            EXPECT_EQ(second.value("is_signed", 0), 2);
            EXPECT_EQ(second.value("sign_times", 0), c.before + 1);
            EXPECT_NE(wealth(), before);
            expectRefused(sign(), dev::code::ALREADY_CLAIMED, wealth());
        } else {
            expectRefused(second, c.firstSigned == 2 ? dev::code::ALREADY_CLAIMED : dev::code::NOT_REACHED,
                          before);
        }
        EXPECT_EQ(send(mid::LOAD_SIGN_INFO).value("is_signed", 0), c.second ? 2 : c.firstSigned);
        auto drop = host.server().store().prepare("DELETE FROM sign_seconds WHERE player_id = ?");
        drop.bind(1, player);
        drop.run();
    }
}

TEST_F(SignServerTest, AHeroDayGivesTheHeroOnceThenItsStones) {
    constexpr long long HERO = 10001031;
    auto drop = host.server().store().prepare("DELETE FROM heroes WHERE player_id = ? AND table_id = ?");
    drop.bind(1, player).bind(2, HERO);
    drop.run();
    signedBefore(6);
    const nlohmann::json first = sign();
    ASSERT_EQ(refusal(first), 0) << first.dump();
    EXPECT_TRUE(first["award"].value("is_partner", false));
    EXPECT_EQ(first["award"].value("table_id", 0LL), HERO);
    auto count =
        host.server().store().prepare("SELECT COUNT(*) FROM heroes WHERE player_id = ? AND table_id = ?");
    count.bind(1, player).bind(2, HERO);
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.integer(0), 1);
    // Its VIP day's second sign-in finds the hero owned.
    setRecord("vip", 15);
    const nlohmann::json second = sign();
    ASSERT_EQ(refusal(second), 0) << second.dump();
    EXPECT_TRUE(second["award"].value("to_stone", false));
    EXPECT_FALSE(second["award"].value("is_partner", true));
}

}  // namespace
}  // namespace ozu::test
