// The monthly sign-in and the clock query.
#include <algorithm>
#include <ctime>

#include "app/net/message_ids.h"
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
)sql";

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
};

SignState signState(DevCall& call, long long month) {
    auto st = call.store().prepare("SELECT times, last_day FROM sign_ins WHERE player_id = ? AND month = ?");
    st.bind(1, call.player().id()).bind(2, month);
    if (!st.step()) return {};
    return {st.integer(0), st.integer(1) == DevRules::dayOf(call.now())};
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
    return {{"awards", awards},
            {"is_signed", s.today ? 1 : 0},
            {"sign_times", s.times},
            {"month", month % 100},
            {"partner_id", partners.number(key, "partner_id").value_or(0)},
            {"is_skin", partners.number(key, "is_skin").value_or(0)}};
}

// Signing in takes the next day's award of the month, doubled from its VIP level on.
nlohmann::json sign(DevCall& call) {
    long long month = monthOf(call.now());
    SignState s = signState(call, month);
    if (s.today) call.refuse(code::ALREADY_CLAIMED);
    const DevTable& table = call.tables().table("sign_in");
    long long year = 0;
    std::vector<std::string> days = daysOf(table, month, &year);
    if (s.times >= static_cast<long long>(days.size())) call.refuse(code::NOT_REACHED);
    const std::string& day = days[s.times];
    long long doubleFrom = static_cast<long long>(table.number(day, "double_vip_lv").value_or(-1));
    long long times = doubleFrom > 0 && call.player().get("vip") >= doubleFrom ? 2 : 1;
    nlohmann::json awards = nlohmann::json::array();
    long long item = static_cast<long long>(table.number(day, "award_item_id").value_or(-1));
    long long num = static_cast<long long>(table.number(day, "award_item_num").value_or(-1));
    if (item > 0 && num > 0) awards.push_back({{"table_id", item}, {"item_num", num * times}});
    long long crystal = static_cast<long long>(table.number(day, "award_crystal").value_or(-1));
    if (crystal > 0)
        awards.push_back({{"table_id", -1}, {"item_num", crystal * times}, {"crystal", crystal * times}});
    grantAwards(call, awards);
    auto st = call.store().prepare(
        "INSERT INTO sign_ins(player_id, month, times, last_day) VALUES(?, ?, ?, ?) "
        "ON CONFLICT(player_id, month) DO UPDATE SET times = excluded.times, last_day = excluded.last_day");
    st.bind(1, call.player().id()).bind(2, month).bind(3, s.times + 1).bind(4, DevRules::dayOf(call.now()));
    st.run();
    return {{"is_signed", 1}, {"sign_times", s.times + 1}, {"awards", awards}};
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
