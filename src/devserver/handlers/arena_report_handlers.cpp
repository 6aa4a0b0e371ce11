// The arena and peak-arena reports behind the stored fight records. A seasoned player starts with
// one fight of each: its own five heroes attacked a stand-in defender, and the battle library ran
// the fight, so a record's report replays as the game server's would.
#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_fights.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// Seeds a veteran's first stored fights and answers the requests that replay them. Seeding builds
// the player's team, derives a defender from it, runs one fight per kind, and writes the report
// and the record that lists it under one shared report_key. That key is the only link between the
// two: a client sends it back, and reportsOf looks it up together with the calling player's id.
// The handlers only read; rows are written here during seeding alone.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS arena_reports(player_id INTEGER NOT NULL, report_key TEXT NOT NULL,
    place INTEGER NOT NULL, content TEXT NOT NULL, PRIMARY KEY(player_id, report_key, place));
)sql";

constexpr long long ARENA = 1;
constexpr long long PEAK = 2;
constexpr int PLAYERS_FIGHT = 1;
constexpr int TIMED_FIGHT = 3;
// A fixed seed, not one drawn from the clock, goes into the first fight; the second takes this
// value plus one, so the two don't share a seed.
constexpr long long ARENA_SEED = 20261229;

// The player's stored heroes as the battle library takes them, first five.
nlohmann::json storedTeam(DevCall& call) {
    nlohmann::json team = nlohmann::json::array();
    auto st = call.store().prepare(
        "SELECT partner_id, record FROM heroes WHERE player_id = ? ORDER BY partner_id LIMIT ?");
    st.bind(1, call.player().id()).bind(2, static_cast<long long>(TEAM_SIZE));
    while (st.step()) {
        // Parsing with exceptions off turns a malformed record into a discarded value, which the
        // object check below drops. The LIMIT has already been applied by then, so a dropped row
        // leaves the team one hero short instead of pulling in the sixth.
        nlohmann::json hero = nlohmann::json::parse(st.text(1), nullptr, false);
        if (!hero.is_object()) continue;
        // The id comes from the column and overwrites whatever the JSON held, so the row's key is
        // what the fight sees.
        hero["partner_id"] = st.integer(0);
        team.push_back(std::move(hero));
    }
    return team;
}

// The defender: the heroes after the player's in the hero table, at the player's heroes' level.
nlohmann::json standInDefender(DevCall& call, const nlohmann::json& attackers) {
    std::set<long long> taken;
    long long lev = 1;
    for (const auto& hero : attackers) {
        taken.insert(hero.value("table_id", 0LL));
        // The highest level among the attackers wins, with 1 as the floor: heroes at 10, 12 and 7
        // give every defender level 12.
        lev = std::max(lev, hero.value("lev", 1LL));
    }
    nlohmann::json team = nlohmann::json::array();
    const DevTable& heroes = call.tables().table("battle_partner");
    for (const std::string& id : heroes.ids()) {
        // Stops at a full team; a table with too few untaken heroes simply yields a smaller one.
        if (team.size() == TEAM_SIZE) break;
        const long long tableId = std::stoll(id);
        if (taken.count(tableId)) continue;
        // Ids count up from the team's size before the push, so they run 101, 102 and so on and
        // stay distinct within the defending team.
        team.push_back({{"partner_id", 100 + static_cast<long long>(team.size()) + 1},
                        {"table_id", tableId},
                        {"star", static_cast<long long>(heroes.number(id, "star").value_or(1))},
                        {"lev", lev},
                        {"color", 3},
                        {"exp", 0},
                        {"equips", nlohmann::json::array()},
                        {"skills", nlohmann::json::array()}});
    }
    return team;
}

// The primary key is player, key and place, so storing the same place again replaces its content
// instead of failing. Place is the battle's position within one record, and reportsOf sorts by it.
void keepReport(DevCall& call, const std::string& key, long long place, const Fought& fought) {
    auto st = call.store().prepare(
        "INSERT OR REPLACE INTO arena_reports(player_id, report_key, place, content) VALUES(?, ?, ?, ?)");
    st.bind(1, call.player().id()).bind(2, key).bind(3, place).bind(4, fought.report);
    st.run();
}

void keepRecord(DevCall& call, long long kind, long long id, const std::string& key, bool won) {
    const DevPlayer& p = call.player();
    // Higher ids lie further in the past, one hour each: id 1 is dated 3600 seconds before now.
    // The same value goes into the JSON and the time column, so the two agree.
    const long long time = call.now() - 3600 * id;
    const nlohmann::json record = {{"id", id},
                                   {"time", time},
                                   {"is_attack", 1},
                                   {"win", won ? 1 : 0},
                                   {"rank_diff", 0},
                                   {"attacker_name", p.text("player_name")},
                                   {"attacker_lev", p.get("lev")},
                                   {"attacker_avatar", p.get("avatar_id")},
                                   {"attacker_avatar_frame", p.get("avatar_frame_id")},
                                   {"defencer_name", call.tables().translate("ARENA_STAND_IN_DEFENDER")},
                                   {"defencer_lev", p.get("lev")},
                                   {"defencer_avatar", 0},
                                   {"defencer_avatar_frame", 0},
                                   {"report_key", key}};
    auto st =
        call.store().prepare("INSERT INTO arena_records(player_id, kind, time, record) VALUES(?, ?, ?, ?)");
    st.bind(1, p.id()).bind(2, kind).bind(3, time).bind(4, record.dump());
    st.run();
}

void seedReports(DevCall& call, bool veteran) {
    if (!veteran) return;
    const nlohmann::json attackers = storedTeam(call);
    // Without a readable hero there is nobody to attack with, so the player starts with no fights.
    if (attackers.empty()) return;
    const nlohmann::json defender = standInDefender(call, attackers);
    const std::string player = std::to_string(call.player().id());
    // A fight that yields no result leaves neither report nor record, so no seeded record points
    // at a missing report. For player 7 the key is "arena-7-1"; the prefix keeps it apart from the
    // peak key of the same player.
    if (auto fought = runFight(call, PLAYERS_FIGHT, attackers, defender, ARENA_SEED)) {
        const std::string key = "arena-" + player + "-1";
        keepReport(call, key, 1, *fought);
        keepRecord(call, ARENA, 1, key, fought->won);
    }
    // Runs independently of the first fight, with the same two teams, so either one can be missing
    // while the other is stored.
    if (auto fought = runFight(call, TIMED_FIGHT, attackers, defender, ARENA_SEED + 1)) {
        const std::string key = "peak-" + player + "-1";
        keepReport(call, key, 1, *fought);
        keepRecord(call, PEAK, 1, key, fought->won);
    }
}

// The reports of one of the player's records, in battle order; none for a key it does not hold.
nlohmann::json reportsOf(DevCall& call) {
    const std::string key = call.text("report_key");
    nlohmann::json list = nlohmann::json::array();
    auto st = call.store().prepare(
        "SELECT content FROM arena_reports WHERE player_id = ? AND report_key = ? ORDER BY place");
    st.bind(1, call.player().id()).bind(2, key);
    while (st.step()) list.push_back(st.text(0));
    return list;
}

// A report the server no longer holds is an empty one: the client says it is out of date.
nlohmann::json arenaReport(DevCall& call) {
    nlohmann::json report = nlohmann::json::array();
    // Each stored text is wrapped in an object with a content member, unlike the peak answer,
    // which lists the bare strings.
    for (const auto& content : reportsOf(call)) report.push_back({{"content", content}});
    return {{"report", report}};
}

nlohmann::json peakReports(DevCall& call) {
    nlohmann::json list = reportsOf(call);
    // Here an unknown key is refused, where arenaReport would answer with an empty list.
    if (list.empty()) call.refuse(code::BAD_REQUEST);
    return {{"reports", list}};
}

}  // namespace

void registerArenaReportHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.seed(seedReports);
    r.handle(mid::LOAD_ARENA_FIGHT_REPORT, arenaReport);
    r.handle(mid::ARENA_MODE_RECORD_DETAIL, arenaReport);
    r.handle(mid::PEAK_REPORTS, peakReports);
}

}  // namespace ozu::dev
