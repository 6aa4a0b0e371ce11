// The march: fifteen stage teams fought in order, with every hero's wounds carried from one fight
// to the next. The store keeps one march per player as one record; a fight's session remembers
// who went in, so that the result may claim nobody else.
#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_battle.h"
#include "devserver/dev_call.h"
#include "devserver/dev_guild_hire.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// Both tables are keyed by the player alone. A march is stored whole as JSON, so a new field in
// the record needs no new column, and a player has at most one fight open. `heroes` and `enemies`
// hold JSON lists of ids.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS marches(player_id INTEGER PRIMARY KEY, record TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS march_sessions(player_id INTEGER PRIMARY KEY, stage INTEGER NOT NULL,
    heroes TEXT NOT NULL, enemies TEXT NOT NULL);
)sql";

constexpr const char* MARCH_FUNCTION = "8";
// Sets the number of teams dealt, the highest stage whose box can be opened and the divisor of the
// robots' levels.
constexpr int STAGES = 15;
// The battle's mana cap.
constexpr double MP_LIMIT = 1000;
// Codes of this feature's own refusals.
constexpr long long NOT_THIS_STAGE = 37500;
constexpr long long HERO_DEAD = 37501;
// Answers a result with no open fight as well as one whose session belongs to a stage the march is
// no longer at.
constexpr long long NO_MARCH_FIGHT = 37502;
constexpr long long NOT_IN_FIGHT = 37503;
constexpr long long BOX_NOT_READY = 37504;
constexpr long long NO_RESETS_LEFT = 37505;
constexpr long long MARCH_FINISHED = 37506;
// What one stage's box holds, times the stage number: no box-award table ships.
constexpr long long BOX_MANA = 1000;
constexpr long long BOX_MARCH_COIN = 20;
// These ids serve the reward list of the answer; the booking itself names the amounts by text.
constexpr long long MANA_ID = -2;
constexpr long long MARCH_COIN_ID = -106;

// Health 0 is untouched, 1 wounded and 2 dead. An untouched hero is stored with `hp` 0, so `hp`
// counts only when health is 1. An empty object reads as health 0 and is therefore alive, which
// the status of a freshly hired hero relies on.
bool deadStatus(const nlohmann::json& s) {
    const long long health = s.value("health", 0LL);
    return health == 2 || (health == 1 && s.value("hp", 0.0) <= 0);
}

// A VIP level without a row or value gives no restarts.
long long resetsOfVip(DevCall& call) {
    return static_cast<long long>(
        call.tables().table("vip").number(call.player().get("vip", 0), "crusade").value_or(0));
}

// Fifteen robot teams from the robot table, stronger stage by stage; the deal number varies them
// from one march to the next.
nlohmann::json dealTeams(DevCall& call, long long deal) {
    const DevTable& robots = call.tables().table("top_robot");
    const std::vector<std::string>& rows = robots.ids();
    const std::vector<long long> pool = robotHeroes(call);
    // Player and deal number fix the seed: player 7 with deal 1 gives 7 * 1000003 + 1 = 7000022. A
    // restart raises the deal number and so draws from another seed.
    std::mt19937_64 draw(static_cast<unsigned long long>(call.player().id()) * 1000003ULL +
                         static_cast<unsigned long long>(deal));
    nlohmann::json teams = nlohmann::json::array();
    for (int stage = 1; stage <= STAGES; ++stage) {
        // The test for an empty table also avoids a remainder by zero. A row without `npc_level`
        // falls back to level 55 in the next line.
        const std::string row = rows.empty() ? "" : rows[draw() % rows.size()];
        const long long npcLevel = static_cast<long long>(robots.number(row, "npc_level").value_or(55));
        // Whole-number share of the robot's level: from 55, stage 1 gets 55 * 1 / 15 = 3 and stage
        // 15 the full 55. The lower bound matters for weak rows, as 10 * 1 / 15 is 0.
        const long long lev = std::max<long long>(1, npcLevel * stage / STAGES);
        // Three heroes on stages 1 to 3, then one more every three stages up to seven on stages 13
        // to 15, cut at TEAM_SIZE.
        const std::size_t size = std::min<std::size_t>(TEAM_SIZE, 2 + (stage + 2) / 3);
        // Each stage shuffles a fresh copy and takes its front, so one team does not draw the same
        // place of the pool twice, while a hero may return on another stage.
        std::vector<long long> picks = pool;
        std::shuffle(picks.begin(), picks.end(), draw);
        // A pool smaller than the wanted size gives a smaller team.
        picks.resize(std::min(size, picks.size()));
        nlohmann::json heroes = nlohmann::json::array();
        for (std::size_t k = 0; k < picks.size(); ++k) {
            // `hero_id` is the place in the team, from 1, and is what fights and results refer to;
            // `partner_id` is the id in the hero table. Color rises by one every three stages,
            // from 1 on stage 1 to 5 on stage 15.
            heroes.push_back(
                {{"hero_id", static_cast<long long>(k + 1)},
                 {"partner_id", picks[k]},
                 {"star", static_cast<long long>(
                              call.tables().table("battle_partner").number(picks[k], "star").value_or(1))},
                 {"lev", lev},
                 {"color", 1 + (stage - 1) / 3},
                 {"equips", nlohmann::json::array()},
                 {"skills", {1, 1, 1, 1}},
                 {"health", 0},
                 {"hp", 0},
                 {"mp", 0},
                 {"is_reborn", 0}});
        }
        teams.push_back({{"name", call.tables().translate("MARCH_ROBOT_TEAM") + " " + std::to_string(stage)},
                         {"level", lev},
                         {"avatar", 1},
                         {"avatar_frame", 0},
                         {"is_robot", 1},
                         {"heroes", heroes}});
    }
    return teams;
}

// A march before its first fight. `self_list` is empty until withOwnHeroes fills it. There is no
// `rent` entry, so a new march may hire again. `deal` is kept in the record so that a restart can
// count on from it.
nlohmann::json freshMarch(DevCall& call, long long deal, long long resetsLeft) {
    return {
        {"map_info",
         {{"passed_stage", 0},
          {"stage_done", 0},
          {"has_fight", 0},
          {"resets_left", resetsLeft},
          {"is_reborn", 0},
          {"is_external_award", 0}}},
        {"hero_status", {{"self_list", nlohmann::json::object()}, {"rent_list", nlohmann::json::object()}}},
        {"enemies", dealTeams(call, deal)},
        {"deal", deal}};
}

// Replaces the whole record, so pass a complete march, loaded and then changed; a partial one
// would wipe the rest.
void saveMarch(DevCall& call, const nlohmann::json& march) {
    auto st = call.store().prepare(
        "INSERT INTO marches(player_id, record) VALUES(?, ?) ON CONFLICT(player_id) DO UPDATE SET "
        "record = excluded.record");
    st.bind(1, call.player().id()).bind(2, march.dump());
    st.run();
}

// Every hero the player owns has a status, a hero that joined since included.
void withOwnHeroes(DevCall& call, nlohmann::json& march) {
    nlohmann::json& self = march["hero_status"]["self_list"];
    auto heroes =
        call.store().prepare("SELECT partner_id FROM heroes WHERE player_id = ? ORDER BY partner_id");
    heroes.bind(1, call.player().id());
    while (heroes.step()) {
        const std::string key = std::to_string(heroes.integer(0));
        // Adds only what is missing, so wounds already recorded stay. Entries are not removed
        // here.
        if (!self.contains(key)) self[key] = {{"health", 0}, {"hp", 0}, {"mp", 0}, {"is_reborn", 0}};
    }
}

// The player's march, made on first use.
nlohmann::json loadMarch(DevCall& call) {
    // The handlers that play the march all start with this function, so this one check keeps every
    // one of them closed until the feature is open to the player.
    if (!DevRules(call.tables()).isFuncOpen(call.player(), MARCH_FUNCTION)) call.refuse(code::LEVEL_TOO_LOW);
    auto st = call.store().prepare("SELECT record FROM marches WHERE player_id = ?");
    st.bind(1, call.player().id());
    // The first march has deal number 1 and the restarts of the player's current VIP level.
    nlohmann::json march =
        st.step() ? nlohmann::json::parse(st.text(0)) : freshMarch(call, 1, resetsOfVip(call));
    withOwnHeroes(call, march);
    // Saved even when the player only looks, so the teams dealt on first use and the entries of
    // new heroes are kept.
    saveMarch(call, march);
    return march;
}

// Picks the fields the client gets; `deal` and the `rent` record stay on the server.
nlohmann::json clientView(const nlohmann::json& march) {
    return {{"map_info", march["map_info"]},
            {"hero_status", march["hero_status"]},
            {"enemies", march["enemies"]}};
}

// The stage to be fought now. With nothing passed it is 1; after the fifteenth box it is 16, which
// startFight reads as a finished march.
long long currentStage(const nlohmann::json& march) {
    return march["map_info"].value("passed_stage", 0LL) + 1;
}

// Without a session the delete does nothing, so callers need not ask first. Once it has run, a
// repeated result is refused with NO_MARCH_FIGHT.
void closeSession(DevCall& call) {
    auto st = call.store().prepare("DELETE FROM march_sessions WHERE player_id = ?");
    st.bind(1, call.player().id());
    st.run();
}

nlohmann::json loadMarchAnswer(DevCall& call) {
    return clientView(loadMarch(call));
}

// Checks stage, hired hero and team, then records who goes in. Nobody's wounds change here; that
// is left to marchFightResult.
nlohmann::json startFight(DevCall& call) {
    nlohmann::json march = loadMarch(call);
    // Read for its range check; the value is not used.
    call.optionalWhole("campaign_type", range::INDEX);
    const long long stage = currentStage(march);
    if (stage > STAGES) call.refuse(MARCH_FINISHED);
    if (auto asked = call.optionalWhole("stage", range::ID); asked && *asked != stage)
        call.refuse(NOT_THIS_STAGE);
    // The stage is already won and waits for its box. Only openBox moves the march on.
    if (march["map_info"].value("stage_done", 0LL) == 1) call.refuse(NOT_THIS_STAGE);
    const std::vector<long long> team = call.idList("formation", TEAM_SIZE);
    // One guild mate's hero goes along for the whole march: hired, and paid, at its first fight.
    std::optional<GuildHire> hire;
    // `contains` comes first because indexing a missing key of a march that is not const would add
    // a null `rent`, and that would be saved with the record. `hired` is a copy, so the assignment
    // further down does not change it.
    const nlohmann::json& hired = march.contains("rent") ? march["rent"] : nlohmann::json();
    const long long rentOwner = call.optionalWhole("rent_player_id", range::ID_OR_NONE).value_or(0);
    const long long rentHero = call.optionalWhole("rent_formation", range::ID_OR_NONE).value_or(0);
    if (rentOwner != 0 && hired.is_object()) {
        // Once a hero is hired, a request that brings one must name the same owner and the same
        // hero.
        if (hired.value("player_id", 0LL) != rentOwner || hired.value("partner_id", 0LL) != rentHero)
            call.refuse(code::BAD_REQUEST);
        if (deadStatus(march["hero_status"]["rent_list"])) call.refuse(HERO_DEAD);
        // Later fights use the hero as stored at hiring and do not call takeGuildHire, so they
        // cost nothing more.
        hire = GuildHire{rentOwner, rentHero, hired["hero"]};
        checkHireTeam(call, team, *hire);
    } else if ((hire = guildHire(call))) {
        // Comes before takeGuildHire, so a team it refuses has not yet been charged for the hire.
        checkHireTeam(call, team, *hire);
        takeGuildHire(call, *hire);
        march["rent"] = {{"player_id", hire->ownerId}, {"partner_id", hire->partnerId}, {"hero", hire->hero}};
        // The empty status counts as alive and stays so until a result reports the hired hero.
        march["hero_status"]["rent_list"] = nlohmann::json::object();
        saveMarch(call, march);
    }
    // A hired hero may fight alone; without one, at least one own hero is needed.
    if (team.empty() && !hire) call.refuse(code::BAD_REQUEST);
    // Held under the start message's id. marchFightResult must ask for it and drop it under the
    // same id.
    holdFightHire(call, mid::MARCH_START_FIGHT, hire);
    std::set<long long> seen;
    const nlohmann::json& self = march["hero_status"]["self_list"];
    nlohmann::json heroes = nlohmann::json::array();
    for (long long id : team) {
        auto st = call.store().prepare("SELECT 1 FROM heroes WHERE partner_id = ? AND player_id = ?");
        st.bind(1, id).bind(2, call.player().id());
        // Refuses a hero the player does not own as well as one named twice in the formation.
        if (!st.step() || !seen.insert(id).second) call.refuse(code::NO_SUCH_HERO);
        // `self` is const, and indexing a const object with a missing key is undefined, so
        // `contains` must be asked first.
        if (self.contains(std::to_string(id)) && deadStatus(self[std::to_string(id)])) call.refuse(HERO_DEAD);
        heroes.push_back(id);
    }
    nlohmann::json enemies = nlohmann::json::array();
    // Stages count from 1, the list from 0. Enemies killed in an earlier fight on this stage are
    // left out, so a result cannot report them again and bring them back.
    for (const auto& hero : march["enemies"][stage - 1]["heroes"])
        if (!deadStatus(hero)) enemies.push_back(hero["hero_id"]);
    // Starting again replaces a fight that was never reported, so a broken-off fight does not
    // block the march.
    auto st = call.store().prepare(
        "INSERT INTO march_sessions(player_id, stage, heroes, enemies) VALUES(?, ?, ?, ?) ON "
        "CONFLICT(player_id) "
        "DO UPDATE SET stage = excluded.stage, heroes = excluded.heroes, enemies = excluded.enemies");
    st.bind(1, call.player().id()).bind(2, stage).bind(3, heroes.dump()).bind(4, enemies.dump());
    st.run();
    return nlohmann::json::object();
}

// A hero's full hit points as the battle library builds them from its record, whole as the client
// reports them: no fight leaves a hero with more, whatever is reported.
double fullHp(DevCall& call, const nlohmann::json& record) {
    const auto strength = heroStrength(call, record);
    // Without a computed strength there is no upper bound for the reported hit points, so the
    // result is refused.
    if (!strength) call.refuse(code::UNKNOWN);
    // Rounded up to match the whole numbers of the report: 1234.2 gives 1235.
    return std::ceil(strength->hp);
}

// A robot enemy as the battle library takes it: the robot's hero id is its table id.
nlohmann::json robotRecord(const nlohmann::json& robot) {
    // Works on a copy, so `table_id` does not get into the saved march.
    nlohmann::json record = robot;
    record["table_id"] = robot.value("partner_id", 0LL);
    return record;
}

// A reported status in the store's form: nothing left is dead; otherwise wounded, with no more
// than the hero's full hit points.
nlohmann::json statusOf(DevCall& call, const nlohmann::json& entry, double full) {
    // With a full value of 3000, a report of 5000 is stored as 3000. A missing or negative `hp`
    // becomes 0 and means dead. `full` must not be below zero, as `std::clamp` needs its bounds in
    // order.
    const double hp = std::clamp<double>(
        static_cast<double>(call.wholeOf(entry.value("hp", nlohmann::json(0)), range::INT32)), 0, full);
    const double mp = std::clamp<double>(
        static_cast<double>(call.wholeOf(entry.value("mp", nlohmann::json(0)), range::INT32)), 0, MP_LIMIT);
    const long long reborn = call.wholeOf(entry.value("is_reborn", nlohmann::json(0)), range::FLAG);
    // Death clears the mana but keeps the reborn mark. A survivor is stored as wounded even with
    // full hit points, so its `hp` is what counts from then on.
    if (hp <= 0) return {{"health", 2}, {"hp", 0}, {"mp", 0}, {"is_reborn", reborn}};
    return {{"health", 1}, {"hp", hp}, {"mp", mp}, {"is_reborn", reborn}};
}

// Takes over a fight's outcome. Every reported hero must be in the session and reported once;
// those left out keep their stored status. Changes are made to the march in memory and saved near
// the end, so a refusal on the way leaves no half-applied result.
nlohmann::json marchFightResult(DevCall& call) {
    nlohmann::json march = loadMarch(call);
    auto session =
        call.store().prepare("SELECT stage, heroes, enemies FROM march_sessions WHERE player_id = ?");
    session.bind(1, call.player().id());
    if (!session.step()) call.refuse(NO_MARCH_FIGHT);
    const long long stage = session.integer(0);
    const nlohmann::json inTeam = nlohmann::json::parse(session.text(1));
    const nlohmann::json inEnemies = nlohmann::json::parse(session.text(2));
    if (stage != currentStage(march)) call.refuse(NO_MARCH_FIGHT);
    // If the field is sent, 0 is the only value accepted.
    call.optionalWhole("cost_drink", {0, 0});

    // A reference into the march, so writing to it changes the record that is saved below.
    nlohmann::json& selfList = march["hero_status"]["self_list"];
    nlohmann::json changedSelf = nlohmann::json::object();
    std::set<long long> reportedOwn;
    const nlohmann::json hire = heldFightHire(call, mid::MARCH_START_FIGHT);
    bool hireReported = false;
    for (const auto& entry : call.list("hero_status", TEAM_SIZE)) {
        if (!entry.is_object()) call.refuse(code::BAD_REQUEST);
        const long long id = call.wholeOf(entry.value("hero_id", nlohmann::json()), range::ID);
        // An entry with another player's id is the hired hero. One with the caller's id, or with
        // none, is an own hero.
        if (entry.contains("player_id") &&
            call.wholeOf(entry["player_id"], range::ID) != call.player().id()) {
            // The hired hero's state is the march's one rent status.
            if (!hire.is_object() || hireReported || hire.value("player_id", 0LL) != entry["player_id"] ||
                hire.value("partner_id", 0LL) != id)
                call.refuse(NOT_IN_FIGHT);
            hireReported = true;
            march["hero_status"]["rent_list"] = statusOf(call, entry, fullHp(call, hire));
            continue;
        }
        // The insert both records the id and detects a repeat, which is refused like a hero that
        // was not in the fight.
        if (std::find(inTeam.begin(), inTeam.end(), id) == inTeam.end() || !reportedOwn.insert(id).second)
            call.refuse(NOT_IN_FIGHT);
        nlohmann::json status = statusOf(call, entry, fullHp(call, ownHero(call, id)));
        selfList[std::to_string(id)] = status;
        changedSelf[std::to_string(id)] = status;
    }
    // Also a reference into the march: the new statuses land in the stage's team and carry over to
    // the next attempt.
    nlohmann::json& heroes = march["enemies"][stage - 1]["heroes"];
    nlohmann::json changedEnemies = nlohmann::json::array();
    std::set<long long> reportedEnemies;
    for (const auto& entry : call.list("enemy_status", TEAM_SIZE)) {
        if (!entry.is_object()) call.refuse(code::BAD_REQUEST);
        const long long id = call.wholeOf(entry.value("hero_id", nlohmann::json()), range::ID);
        if (std::find(inEnemies.begin(), inEnemies.end(), id) == inEnemies.end() ||
            !reportedEnemies.insert(id).second)
            call.refuse(NOT_IN_FIGHT);
        // Looked up before the update below. The ids in `inEnemies` were taken from this same team
        // when the fight began, so a match is expected.
        double full = 0;
        for (const auto& hero : heroes)
            if (hero.value("hero_id", 0LL) == id) full = fullHp(call, robotRecord(hero));
        nlohmann::json status = statusOf(call, entry, full);
        // `update` overwrites the four status fields and leaves level, skills and the rest of the
        // robot as dealt.
        for (auto& hero : heroes)
            if (hero.value("hero_id", 0LL) == id) hero.update(status);
        nlohmann::json reported = status;
        reported["hero_id"] = id;
        changedEnemies.push_back(reported);
    }
    // Looks at the whole team, not only at those reported. With three enemies, one dead since an
    // earlier fight and two reported with 0 hit points, the stage is cleared.
    const bool enemiesDown = std::all_of(heroes.begin(), heroes.end(), deadStatus);
    // An own hero missing from the report counts by its stored status, which already includes this
    // fight's changes for the others.
    const bool ownAlive = std::any_of(inTeam.begin(), inTeam.end(), [&](const nlohmann::json& id) {
        const std::string key = std::to_string(id.get<long long>());
        return !selfList.contains(key) || !deadStatus(selfList[key]);
    });
    nlohmann::json& map = march["map_info"];
    map["has_fight"] = 1;
    // The hired hero counts as a survivor only if this result reported it.
    const bool hireAlive = hireReported && !deadStatus(march["hero_status"]["rent_list"]);
    // Winning needs a survivor as well as a beaten team. Otherwise the stage stays open, and the
    // wounds on both sides remain for the next fight.
    if (enemiesDown && (ownAlive || hireAlive)) map["stage_done"] = 1;
    saveMarch(call, march);
    // Ends the fight, so the same result cannot be sent twice.
    closeSession(call);
    dropFightHire(call, mid::MARCH_START_FIGHT);
    nlohmann::json changed = {{"self_list", changedSelf}};
    if (hireReported) changed["rent_list"] = march["hero_status"]["rent_list"];
    return {{"map_info",
             {{"passed_stage", map["passed_stage"]}, {"stage_done", map["stage_done"]}, {"has_fight", 1}}},
            {"hero_status", changed},
            {"enemy_status", changedEnemies}};
}

// Pays the box of the stage just won and moves the march to the next one. The asked stage must be
// the current one, so boxes open in order, none skipped.
nlohmann::json openBox(DevCall& call) {
    nlohmann::json march = loadMarch(call);
    const long long stage = call.whole("stage", {1, STAGES});
    nlohmann::json& map = march["map_info"];
    if (stage != currentStage(march) || map.value("stage_done", 0LL) != 1) call.refuse(BOX_NOT_READY);
    DevPlayer& p = call.player();
    // Amounts grow with the stage: the box of stage 3 holds 3000 mana and 60 march coins.
    p.add("mana", call.times(BOX_MANA, stage));
    p.add("march_coin", call.times(BOX_MARCH_COIN, stage));
    // Both fields change together. The current stage is then one higher and not yet won, so a
    // second request for this box is refused.
    map["passed_stage"] = stage;
    map["stage_done"] = 0;
    saveMarch(call, march);
    return {{"map_info", {{"passed_stage", stage}, {"stage_done", 0}}},
            {"hero_status", nlohmann::json::object()},
            {"rewards",
             {{{"table_id", MANA_ID}, {"item_num", BOX_MANA * stage}},
              {{"table_id", MARCH_COIN_ID}, {"item_num", BOX_MARCH_COIN * stage}}}}};
}

// Allowed at any point of the march, even with a fight open. Progress, wounds, the hired hero and
// an unopened box are given up with the old record.
nlohmann::json restart(DevCall& call) {
    nlohmann::json march = loadMarch(call);
    const long long left = march["map_info"].value("resets_left", 0LL);
    if (left < 1) call.refuse(NO_RESETS_LEFT);
    // The next deal number gives other teams, and the count of restarts is carried over one lower.
    nlohmann::json fresh = freshMarch(call, march.value("deal", 1LL) + 1, left - 1);
    withOwnHeroes(call, fresh);
    saveMarch(call, fresh);
    // A fight begun on the old march must not be reported against the new one, where the stage
    // number could match.
    closeSession(call);
    return clientView(fresh);
}

// A new day gives back the VIP level's restarts.
void refillResets(DevCall& call) {
    auto st = call.store().prepare("SELECT record FROM marches WHERE player_id = ?");
    st.bind(1, call.player().id());
    // A player without a march needs nothing: loadMarch gives the full count when it makes the
    // first one. The record is read directly, so neither the level check nor the making of a march
    // happens here.
    if (!st.step()) return;
    nlohmann::json march = nlohmann::json::parse(st.text(0));
    // Set, not added, so unused restarts do not pile up: with 2 a day and 1 left, the new day
    // gives 2. Stage and wounds stay as they were.
    march["map_info"]["resets_left"] = resetsOfVip(call);
    saveMarch(call, march);
}

}  // namespace

// Connects the handlers to their messages and hooks refillResets to the change of day.
void registerMarchHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::LOAD_MARCH, loadMarchAnswer);
    r.handle(mid::MARCH_START_FIGHT, startFight);
    r.handle(mid::MARCH_FIGHT_RESULT, marchFightResult);
    r.handle(mid::MARCH_OPEN_BOX, openBox);
    r.handle(mid::RESTART_MARCH, restart);
    r.dayTurn(refillResets);
}

}  // namespace ozu::dev
