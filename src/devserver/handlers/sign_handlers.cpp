// The monthly sign-in and the clock query.
#include <algorithm>
#include <ctime>
#include <optional>

#include "app/net/message_ids.h"
#include "devserver/dev_activities.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"

namespace ozu::dev {

namespace {

const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS sign_ins(player_id INTEGER NOT NULL, month INTEGER NOT NULL, times INTEGER NOT NULL,
    last_day INTEGER NOT NULL, PRIMARY KEY(player_id, month));
CREATE TABLE IF NOT EXISTS sign_seconds(player_id INTEGER NOT NULL, day INTEGER NOT NULL,
    PRIMARY KEY(player_id, day));
)sql";

// isSigned: not today, once (a VIP day's second sign-in may still come), complete.
constexpr long long SIGNED_NONE = 0;
constexpr long long SIGNED_ONCE = 1;
constexpr long long SIGNED_DONE = 2;

// The calendar month of a time at UTC+8, as year * 100 + month.
long long monthOf(long long now) {
    std::time_t t = static_cast<std::time_t>(now + DevRules::ZONE_OFFSET);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return (tm.tm_year + 1900) * 100 + tm.tm_mon + 1;
}

// The sign-in table's days of a month. The table covers a few years: a month past its end takes
// the days of the latest year that has the same month.
std::vector<std::string> daysOf(const DevTable& table, long long month, long long* shownYear) {
    long long want = month % 100;
    long long bestYear = -1;
    for (const std::string& id : table.ids()) {
        long long y = static_cast<long long>(table.number(id, "year").value_or(0));
        if (table.number(id, "month").value_or(0) == want && y <= month / 100 && y > bestYear) bestYear = y;
    }
    std::vector<std::string> out;
    for (const std::string& id : table.ids()) {
        if (table.number(id, "month").value_or(0) == want && table.number(id, "year").value_or(0) == bestYear)
            out.push_back(id);
    }
    std::sort(out.begin(), out.end(), [&](const std::string& a, const std::string& b) {
        return table.number(a, "time").value_or(0) < table.number(b, "time").value_or(0);
    });
    *shownYear = bestYear;
    return out;
}

struct SignState {
    long long times = 0;
    bool today = false;
    // Today's second sign-in was made.
    bool second = false;
};

SignState signState(DevCall& call, long long month) {
    auto st = call.store().prepare("SELECT times, last_day FROM sign_ins WHERE player_id = ? AND month = ?");
    st.bind(1, call.player().id()).bind(2, month);
    if (!st.step()) return {};
    SignState s{st.integer(0), st.integer(1) == DevRules::dayOf(call.now())};
    auto again = call.store().prepare("SELECT 1 FROM sign_seconds WHERE player_id = ? AND day = ?");
    again.bind(1, call.player().id()).bind(2, DevRules::dayOf(call.now()));
    s.second = s.today && again.step();
    return s;
}

// The VIP level from which a day allows its second sign-in; nothing for a day without the mark.
std::optional<long long> doubleFrom(const DevTable& table, const std::string& day) {
    const long long lv = static_cast<long long>(table.number(day, "double_vip_lv").value_or(-1));
    return lv >= 0 ? std::optional(lv) : std::nullopt;
}

long long signedState(const SignState& s, std::optional<long long> vipMark) {
    if (!s.today) return SIGNED_NONE;
    return vipMark && !s.second ? SIGNED_ONCE : SIGNED_DONE;
}

nlohmann::json signInfo(DevCall& call) {
    long long month = monthOf(call.now());
    const DevTable& table = call.tables().table("sign_in");
    long long year = 0;
    nlohmann::json awards = nlohmann::json::array();
    for (const std::string& id : daysOf(table, month, &year)) {
        awards.push_back({{"time", table.number(id, "time").value_or(0)},
                          {"award_item_id", table.number(id, "award_item_id").value_or(-1)},
                          {"award_item_num", table.number(id, "award_item_num").value_or(-1)},
                          {"award_crystal", table.number(id, "award_crystal").value_or(-1)},
                          {"double_vip_lv", table.number(id, "double_vip_lv").value_or(-1)}});
    }
    const DevTable& partners = call.tables().table("sign_in_partner");
    std::string key = std::to_string(year * 100 + month % 100);
    SignState s = signState(call, month);
    std::vector<std::string> days = daysOf(table, month, &year);
    // Today's day is the last one signed once today is signed.
    const long long today = s.today ? s.times - 1 : s.times;
    const std::optional<long long> mark = today >= 0 && today < static_cast<long long>(days.size())
                                              ? doubleFrom(table, days[today])
                                              : std::nullopt;
    return {{"awards", awards},
            {"is_signed", signedState(s, mark)},
            {"sign_times", s.times},
            {"month", month % 100},
            {"partner_id", partners.number(key, "partner_id").value_or(0)},
            {"is_skin", partners.number(key, "is_skin").value_or(0)}};
}

// Signing in takes the next day's award of the month, once a day; on a day with a VIP mark a
// player of that VIP level or above may sign in a second time that day for the award again.
nlohmann::json sign(DevCall& call) {
    long long month = monthOf(call.now());
    SignState s = signState(call, month);
    const DevTable& table = call.tables().table("sign_in");
    long long year = 0;
    std::vector<std::string> days = daysOf(table, month, &year);
    const bool second = s.today;
    const long long index = second ? s.times - 1 : s.times;
    if (index < 0 || index >= static_cast<long long>(days.size()))
        call.refuse(second ? code::ALREADY_CLAIMED : code::NOT_REACHED);
    const std::string& day = days[static_cast<std::size_t>(index)];
    const std::optional<long long> mark = doubleFrom(table, day);
    if (second) {
        if (!mark || s.second) call.refuse(code::ALREADY_CLAIMED);
        if (call.player().get("vip") < *mark) call.refuse(code::NOT_REACHED);
    }
    nlohmann::json award;
    long long item = static_cast<long long>(table.number(day, "award_item_id").value_or(-1));
    long long num = static_cast<long long>(table.number(day, "award_item_num").value_or(-1));
    long long crystal = static_cast<long long>(table.number(day, "award_crystal").value_or(-1));
    if (item > 0 && num > 0) {
        award = grantPrize(call, {{"table_id", item}, {"item_num", num}});
    } else if (crystal > 0) {
        award = {{"table_id", -1}, {"item_num", crystal}, {"crystal", crystal}};
        grantAwards(call, nlohmann::json::array({award}));
    } else {
        call.refuse(code::UNKNOWN);
    }
    if (second) {
        auto st = call.store().prepare("INSERT INTO sign_seconds(player_id, day) VALUES(?, ?)");
        st.bind(1, call.player().id()).bind(2, DevRules::dayOf(call.now()));
        st.run();
        s.second = true;
    } else {
        auto st = call.store().prepare(
            "INSERT INTO sign_ins(player_id, month, times, last_day) VALUES(?, ?, ?, ?) "
            "ON CONFLICT(player_id, month) DO UPDATE SET times = excluded.times, last_day = "
            "excluded.last_day");
        st.bind(1, call.player().id())
            .bind(2, month)
            .bind(3, s.times + 1)
            .bind(4, DevRules::dayOf(call.now()));
        st.run();
        s.times += 1;
        s.today = true;
    }
    return {{"is_signed", signedState(s, mark)}, {"sign_times", s.times}, {"award", award}};
}

}  // namespace

void registerSignHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::LOAD_SIGN_INFO, signInfo);
    r.handle(mid::SIGN, sign);
    r.handle(mid::QUERY_SERVER_TIME, [](DevCall& call) {
        (void)call.player();
        return nlohmann::json::object();
    });
    // The login answer carries the same data, so the city knows at once whether to offer the sign-in.
    r.startUp(mid::LOAD_SIGN_INFO);
}

}  // namespace ozu::dev
