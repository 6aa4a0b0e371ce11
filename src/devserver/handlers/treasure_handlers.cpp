// The scavenger camp: one team record per location, the scavenging supply that comes back with
// time, the trips' fixed awards settled at the start and granted at collection, and the diary.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// Runs scavenging trips from the sending of a team to the collection of its yield. setPartner
// checks the request, takes the supply and stores a JSON record holding the heroes, the times and
// the finished award; finishOneTeam pays that award out once the time is up, writes the diary and
// puts the team back to idle. A nonzero start_time in the record is what marks a team as out. The
// supply lives in the player's _treasure_sp fields and is only brought up to date on demand, so
// the handlers that show, buy or spend it call regainSp first.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS treasure_teams(player_id INTEGER NOT NULL, team_id INTEGER NOT NULL,
    record TEXT NOT NULL, PRIMARY KEY(player_id, team_id));
CREATE TABLE IF NOT EXISTS treasure_log(id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL, entry TEXT NOT NULL);
)sql";

// Award types, the treasure_type table's product_type.
constexpr long long GOLD = 1, DRINK = 2, STONE = 3, DUST = 4, LIQUID = 5;
constexpr long long DRINK_ITEM = 50001001;
// Level requirements are any req_type but the chapter one.
constexpr long long REQ_CHAPTER = 2;
// A diary keeps the newest trips.
constexpr long long LOG_KEPT = 50;

long long spLimit(const DevTables& t) {
    return static_cast<long long>(t.misc("treasure_sp_limit").value_or(10));
}

// The supply brought up to now: one point a period up to the limit; a full supply starts no period.
void regainSp(DevCall& call) {
    DevPlayer& p = call.player();
    const long long limit = spLimit(call.tables());
    // A player seen for the first time starts with a full supply.
    if (!p.has("_treasure_sp")) {
        p.set("_treasure_sp", limit);
        p.set("_treasure_sp_time", call.now());
        return;
    }
    long long sp = p.get("_treasure_sp");
    long long last = p.get("_treasure_sp_time");
    // The supply may stand above the limit after a purchase; the surplus is kept, and the clock is
    // moved along so that time spent full earns nothing later.
    if (sp >= limit) {
        p.set("_treasure_sp_time", call.now());
        return;
    }
    // Whole periods only; a clock that went backwards gives zero steps, not a loss. With a limit
    // of 10, a period of 600, 7 points and last at 1000, a call at 2500 gives 2 steps: 9 points
    // and last at 2200, so the 300 seconds already run still count towards the next point.
    const long long steps = std::max(0LL, (call.now() - last) / call.server().options().treasureSpPeriod);
    sp = std::min(limit, sp + steps);
    last = sp >= limit ? call.now() : last + steps * call.server().options().treasureSpPeriod;
    p.set("_treasure_sp", sp);
    p.set("_treasure_sp_time", last);
}

// Reads the fields as they stand, so the caller must have run regainSp before it.
nlohmann::json spInfo(DevCall& call) {
    DevPlayer& p = call.player();
    return {{"sp", p.get("_treasure_sp")},
            {"sp_last_refresh_time", p.get("_treasure_sp_time")},
            {"refresh_sp_times", p.get("_treasure_sp_buys")}};
}

// The record of a team at home. Both setPartner and finishOneTeam tell it by start_time 0, and its
// empty partners list keeps no hero busy.
nlohmann::json idleTeam(long long teamId) {
    return {{"team_id", teamId},  {"partners", nlohmann::json::array()},
            {"treasure_type", 0}, {"start_time", 0},
            {"need_time", 0},     {"with_external_award", 0}};
}

nlohmann::json loadTeam(DevCall& call, long long teamId) {
    auto st = call.store().prepare("SELECT record FROM treasure_teams WHERE player_id = ? AND team_id = ?");
    st.bind(1, call.player().id()).bind(2, teamId);
    // A team that was never sent out has no row and counts as idle, so no rows need to be made
    // beforehand.
    if (!st.step()) return idleTeam(teamId);
    // Parsing without exceptions turns a damaged text into a discarded value, which is no object,
    // so the team falls back to idle instead of failing the call.
    nlohmann::json record = nlohmann::json::parse(st.text(0), nullptr, false);
    return record.is_object() ? record : idleTeam(teamId);
}

// Inserts or replaces the whole record. The row's key is taken from the record's own team_id, so a
// record must carry it or it lands under team 0.
void storeTeam(DevCall& call, const nlohmann::json& record) {
    auto st = call.store().prepare(
        "INSERT INTO treasure_teams(player_id, team_id, record) VALUES(?, ?, ?) "
        "ON CONFLICT(player_id, team_id) DO UPDATE SET record = excluded.record");
    st.bind(1, call.player().id()).bind(2, record.value("team_id", 0LL)).bind(3, record.dump());
    st.run();
}

std::vector<long long> locationIds(const DevTables& t) {
    std::vector<long long> ids;
    // The table's ids are text; they are sorted as numbers because text order would put 10 before
    // 2.
    for (const std::string& id : t.table("treasure_location").ids()) ids.push_back(std::stoll(id));
    std::sort(ids.begin(), ids.end());
    return ids;
}

nlohmann::json loadInfo(DevCall& call) {
    regainSp(call);
    nlohmann::json teams = nlohmann::json::array();
    for (long long id : locationIds(call.tables())) teams.push_back(loadTeam(call, id));
    nlohmann::json sp = spInfo(call);
    // The purchase count belongs to the answer of loadSpInfo; here and in setPartner it is left
    // out.
    sp.erase("refresh_sp_times");
    return {{"teams_info", teams}, {"sp_info", sp}};
}

nlohmann::json loadSpInfo(DevCall& call) {
    regainSp(call);
    return spInfo(call);
}

nlohmann::json buySp(DevCall& call) {
    regainSp(call);
    DevPlayer& p = call.player();
    // The number of this purchase within the day, counted from 1. It is both checked against the
    // allowance of the player's vip row and used as the row of the price.
    const long long use = p.get("_treasure_sp_buys") + 1;
    const auto allowed = static_cast<long long>(
        call.tables().table("vip").number(p.get("vip"), "treasure_num_sp").value_or(0));
    const std::optional<double> price = call.tables().table("refresh_cost").number(use, "treasure_buy_sp");
    // A purchase without a price row is refused like one beyond the allowance. Reading the price
    // below relies on refuse not returning.
    if (use > allowed || !price) call.refuse(code::NO_USES_LEFT);
    const auto cost = static_cast<long long>(*price);
    if (p.get("crystal") < cost) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    p.add("crystal", -cost);
    // A purchase adds a full limit on top of what is there, without a cap: with a limit of 10, a
    // supply of 4 becomes 14. regainSp leaves such a surplus alone.
    p.add("_treasure_sp", spLimit(call.tables()));
    p.set("_treasure_sp_buys", use);
    return spInfo(call);
}

// Tells whether the player has reached a kind of trip. The chapter requirement takes req as a
// campaign and wants at least one of its stages with a star; the others compare req with the
// player's level. A missing req counts as 0.
bool kindOpen(DevCall& call, long long kind) {
    const DevTable& kinds = call.tables().table("treasure_type");
    const auto reqType = static_cast<long long>(kinds.number(kind, "req_type").value_or(1));
    const auto req = static_cast<long long>(kinds.number(kind, "req").value_or(0));
    if (reqType == REQ_CHAPTER) {
        auto st =
            call.store().prepare("SELECT 1 FROM stages WHERE player_id = ? AND campaign_id = ? AND star > 0");
        st.bind(1, call.player().id()).bind(2, req);
        return st.step();
    }
    return req <= call.player().get("lev", 1);
}

// The trip's yield, fixed at its start: gold by the estimate of the team, the drink and the
// materials by the team's size, the chest at the location's chance.
nlohmann::json tripAward(DevCall& call, long long location, long long kind,
                         const std::vector<nlohmann::json>& heroes, long long end) {
    const DevTables& t = call.tables();
    const DevTable& kinds = t.table("treasure_type");
    const auto product = static_cast<long long>(kinds.number(kind, "product_type").value_or(0));
    const auto n = static_cast<long long>(heroes.size());
    // The two lists run in parallel: chest_num at a position is the amount for the chest item at
    // the same position.
    const std::vector<long long> chest = splitNumbers(kinds.text(std::to_string(kind), "chest").value_or(""));
    const std::vector<long long> chestNum =
        splitNumbers(kinds.text(std::to_string(kind), "chest_num").value_or(""));
    nlohmann::json normal = {{"award_type", product}, {"award_time", end}};
    if (product == GOLD) {
        // The vip factor multiplies only the base, which grows with the team's size, and not the
        // part earned by the heroes' color, star and level. A factor of 1.5, a base of 1000 and an
        // extra of 120.7 give 1620.7, cut to 1620. Without a table value the factor is 1.
        const double vip = t.table("vip").number(call.player().get("vip"), "tresure_reward").value_or(1);
        double extra = 0;
        for (const auto& h : heroes)
            extra += t.misc("treasure_color_param").value_or(0) * h.value("color", 1LL) +
                     t.misc("treasure_star_param").value_or(0) * h.value("star", 1LL) +
                     t.misc("treasure_level_param").value_or(0) * h.value("lev", 1LL);
        const double base =
            t.misc("treasure_gold_param1").value_or(0) + t.misc("treasure_gold_param2").value_or(0) * n;
        normal["item_id"] = -2;
        normal["item_num"] = static_cast<long long>(vip * base + extra);
    } else if (product == DRINK) {
        normal["item_id"] = DRINK_ITEM;
        normal["item_num"] = n;
    } else if (product == STONE) {
        // One piece of the first chest item for each hero; with no such item the list stays empty
        // and the trip yields no stones.
        nlohmann::json items = nlohmann::json::array();
        if (!chest.empty() && chest[0] > 0) items.push_back({{"item_id", chest[0]}, {"item_num", n}});
        normal["items"] = items;
    } else if (product == DUST || product == LIQUID) {
        // Ten for each hero, so three heroes bring 30. These two ids only describe the yield in
        // the record; finishOneTeam pays it by award_type.
        normal["item_id"] = product == DUST ? -11 : -12;
        normal["item_num"] = n * 10;
    }
    // grants reads the crystal amount under exactly this key, so the spelling must stay the same
    // in both places.
    nlohmann::json award = {{"normal_award", normal}, {"externa_crystal_award", 0}};
    // The table gives the chance in percent: 25 becomes 0.25.
    const double chance = t.table("treasure_location").number(location, "chest_rate").value_or(0) / 100.0;
    if (!chest.empty() && chest[0] > 0 && call.server().random().next() < chance) {
        // A second draw picks the position: 0.7 with three items gives 2.1, so position 2. The
        // upper bound keeps the index inside the list, and a position without an amount gives one
        // piece.
        const auto pick = std::min(
            chest.size() - 1,
            static_cast<std::size_t>(call.server().random().next() * static_cast<double>(chest.size())));
        award["chest_award"] = {{"item_id", chest[pick]},
                                {"item_num", pick < chestNum.size() ? chestNum[pick] : 1},
                                {"award_time", end}};
    }
    return award;
}

nlohmann::json setPartner(DevCall& call) {
    // Comes before the cost is compared, or points earned since the last call would be missing.
    regainSp(call);
    const DevTables& t = call.tables();
    const DevTable& locations = t.table("treasure_location");
    const long long location = call.whole("team_id", range::ID);
    const long long kind = call.whole("treasure_type", range::ID);
    if (!locations.has(location)) call.refuse(code::BAD_REQUEST);
    // A location offers only the kinds in its own list, and the player must also have reached the
    // kind.
    const std::vector<long long> offered =
        splitNumbers(locations.text(std::to_string(location), "treasure_type").value_or(""));
    if (std::find(offered.begin(), offered.end(), kind) == offered.end() || !kindOpen(call, kind))
        call.refuse(code::NOT_REACHED);
    nlohmann::json team = loadTeam(call, location);
    // A team that is out, or back but not yet collected, cannot be sent again; that would
    // overwrite its award.
    if (team.value("start_time", 0LL) != 0) call.refuse(code::NOT_REACHED);

    const nlohmann::json& sent = call.list("partners", 100);
    // A missing max_member counts as 0, which refuses any team.
    const auto most = static_cast<std::size_t>(locations.number(location, "max_member").value_or(0));
    if (sent.empty() || sent.size() > most) call.refuse(code::BAD_REQUEST);
    // Heroes held by the other locations' teams. This location is skipped because its team has
    // just been found idle.
    std::set<long long> busy;
    for (long long other : locationIds(t)) {
        if (other == location) continue;
        for (const auto& id : loadTeam(call, other).value("partners", nlohmann::json::array()))
            if (id.is_number_integer()) busy.insert(id.get<long long>());
    }
    const DevTable& partners = t.table("partner");
    std::set<long long> seen;
    std::vector<nlohmann::json> heroes;
    long long skilled = 0;
    nlohmann::json ids = nlohmann::json::array();
    for (const auto& entry : sent) {
        const long long id = call.wholeOf(entry, range::ID);
        // The insertion fails when the request names the same hero twice; either case refuses the
        // whole request. Nothing has been written up to here, so no refusal leaves a half-made
        // trip.
        if (!seen.insert(id).second || busy.count(id)) call.refuse(code::BAD_REQUEST);
        nlohmann::json hero;
        // Whatever reason ownHero has for refusing, the client gets the plain bad request.
        try {
            hero = ownHero(call, id);
        } catch (const DevRefusal&) {
            call.refuse(code::BAD_REQUEST);
        }
        const long long tableId = hero.value("table_id", 0LL);
        // Each hero can scavenge only at the location its partner row names.
        if (static_cast<long long>(partners.number(tableId, "treasure_location").value_or(0)) != location)
            call.refuse(code::BAD_REQUEST);
        if (static_cast<long long>(partners.number(tableId, "treasure_skill").value_or(0)) == 1) ++skilled;
        heroes.push_back(hero);
        ids.push_back(id);
    }
    // Each skilled hero saves one point, down to a free trip: a base of 3 costs 1 with two skilled
    // heroes and 0 with four.
    const long long cost =
        std::max(0LL, static_cast<long long>(locations.number(location, "base_ice").value_or(0)) - skilled);
    DevPlayer& p = call.player();
    if (p.get("_treasure_sp") < cost) call.refuse(code::NOT_ENOUGH_ENERGY);
    // Must be read before the cost is taken, as the remaining supply no longer shows whether it
    // was full.
    const bool wasFull = p.get("_treasure_sp") >= spLimit(t);
    p.add("_treasure_sp", -cost);
    // A period starts when the supply drops below the limit.
    if (wasFull) p.set("_treasure_sp_time", call.now());

    // A set treasureTime replaces the base_time of every location.
    const long long needTime = call.server().options().treasureTime.value_or(
        static_cast<long long>(locations.number(location, "base_time").value_or(0)));
    // The award goes into the record now, so collecting late or changing the heroes meanwhile does
    // not alter it.
    team = {{"team_id", location},
            {"partners", ids},
            {"treasure_type", kind},
            {"start_time", call.now()},
            {"need_time", needTime},
            {"with_external_award", 0},
            {"award", tripAward(call, location, kind, heroes, call.now() + needTime)}};
    storeTeam(call, team);
    // A copy takes the supply for the client, so that sp_info stays out of the stored record.
    nlohmann::json answer = team;
    nlohmann::json sp = spInfo(call);
    sp.erase("refresh_sp_times");
    answer["sp_info"] = sp;
    return answer;
}

// The yield as the bag and the amounts take it.
nlohmann::json grants(const nlohmann::json& award) {
    // Dust and liquid add nothing to this list, because finishOneTeam puts them straight into the
    // player's own amounts; adding them here as well would pay them twice.
    nlohmann::json out = nlohmann::json::array();
    const nlohmann::json normal = award.value("normal_award", nlohmann::json::object());
    const long long type = normal.value("award_type", 0LL);
    if (type == STONE) {
        for (const auto& item : normal.value("items", nlohmann::json::array()))
            out.push_back(
                {{"table_id", item.value("item_id", 0LL)}, {"item_num", item.value("item_num", 0LL)}});
    } else if (type == GOLD) {
        out.push_back({{"table_id", -2}, {"item_num", normal.value("item_num", 0LL)}});
    } else if (type == DRINK) {
        out.push_back(
            {{"table_id", normal.value("item_id", 0LL)}, {"item_num", normal.value("item_num", 0LL)}});
    }
    if (const long long crystal = award.value("externa_crystal_award", 0LL); crystal > 0)
        out.push_back({{"table_id", -1}, {"item_num", crystal}});
    // A part the award lacks reads as item_id 0 and is passed over.
    for (const char* key : {"battle_award", "chest_award"}) {
        const nlohmann::json part = award.value(key, nlohmann::json::object());
        if (part.value("item_id", 0LL) != 0)
            out.push_back(
                {{"table_id", part.value("item_id", 0LL)}, {"item_num", part.value("item_num", 0LL)}});
    }
    return out;
}

nlohmann::json finishOneTeam(DevCall& call) {
    const long long location = call.whole("team_id", range::ID);
    if (!call.tables().table("treasure_location").has(location)) call.refuse(code::BAD_REQUEST);
    nlohmann::json team = loadTeam(call, location);
    const long long start = team.value("start_time", 0LL);
    // The test for 0 is needed: an idle team also has need_time 0, so the time test alone would
    // let it through. A trip can be collected from the very second it ends.
    if (start == 0 || call.now() < start + team.value("need_time", 0LL)) call.refuse(code::NOT_REACHED);
    const nlohmann::json award = team.value("award", nlohmann::json::object());
    grantAwards(call, grants(award));
    const long long type = award.value("normal_award", nlohmann::json::object()).value("award_type", 0LL);
    // The lookup in the constant award needs the key to exist, which a type other than 0 proves.
    if (type == DUST || type == LIQUID)
        call.player().add(type == DUST ? "magic_dust" : "magic_liquid",
                          award["normal_award"].value("item_num", 0LL));

    nlohmann::json entry = {{"team_id", location},
                            {"treasure_type", team.value("treasure_type", 0LL)},
                            {"award", award},
                            {"with_battle", 0},
                            {"is_win", 1},
                            {"time", call.now()},
                            {"partners_info", team.value("partners", nlohmann::json::array())}};
    auto st = call.store().prepare("INSERT INTO treasure_log(player_id, entry) VALUES(?, ?)");
    st.bind(1, call.player().id()).bind(2, entry.dump());
    st.run();
    // Ids grow with each entry, so the highest ones are the newest. With 50 kept, the 51st entry
    // removes this player's oldest one and leaves other players' diaries alone.
    auto trim = call.store().prepare(
        "DELETE FROM treasure_log WHERE player_id = ? AND id NOT IN "
        "(SELECT id FROM treasure_log WHERE player_id = ? ORDER BY id DESC LIMIT ?)");
    trim.bind(1, call.player().id()).bind(2, call.player().id()).bind(3, LOG_KEPT);
    trim.run();

    // Going back to idle frees the heroes and makes a second collection fail on start_time 0.
    nlohmann::json idle = idleTeam(location);
    storeTeam(call, idle);
    return {{"award", award}, {"team_info", idle}};
}

nlohmann::json treasureLog(DevCall& call) {
    nlohmann::json logs = nlohmann::json::array();
    auto st = call.store().prepare("SELECT entry FROM treasure_log WHERE player_id = ? ORDER BY id DESC");
    st.bind(1, call.player().id());
    while (st.step()) {
        nlohmann::json entry = nlohmann::json::parse(st.text(0), nullptr, false);
        // An entry that cannot be read is left out, and the rest of the diary still arrives,
        // newest first.
        if (entry.is_object()) logs.push_back(std::move(entry));
    }
    return {{"logs", logs}, {"server_time", call.now()}};
}

void dayTurn(DevCall& call) {
    // The next purchase is the first of the day again, with the first price and the whole
    // allowance. The supply itself is not touched.
    call.player().set("_treasure_sp_buys", 0);
}

}  // namespace

void registerTreasureHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::TREASURE_LOAD_INFO, loadInfo);
    r.handle(mid::TREASURE_LOAD_SP_INFO, loadSpInfo);
    r.handle(mid::TREASURE_BUY_SP, buySp);
    r.handle(mid::TREASURE_SET_PARTNER, setPartner);
    r.handle(mid::TREASURE_FINISH_ONE_TEAM, finishOneTeam);
    r.handle(mid::TREASURE_LOG, treasureLog);
    r.dayTurn(dayTurn);
    r.startUp(mid::TREASURE_LOAD_INFO);
}

}  // namespace ozu::dev
