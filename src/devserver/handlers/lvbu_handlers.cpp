// The Lvbu festival: a team of heroes the player does not own, drawn in groups, walked through the
// festival's campaigns, with summons, repairs, exchanges and matches the battle library judges.
//
// Rules, while the festival's activity runs:
// - A draw offers GROUP_SIZE heroes; the first FREE_CHANGES draws are free, later ones cost the
//   misc setting `lvbuTeamChange` in crystals. A drawn group stays pending until a team is set
//   from it (1 to TEAM_PICK of its heroes) or it is given up; heroes picked one by one are the
//   group's `cur_select`.
// - A step forward takes one walk; EVENTS steps finish a campaign, and after CAMPAIGNS campaigns
//   the second stage (campaign -1) begins. WALK_PACK more walks cost WALK_PRICE crystals, up to
//   WALK_CAP.
// - A summon (normal or super) brings festival coins; a normal one is free while free summons
//   last (FREE_SUMMONS a game day).
// - A lost match breaks the card of the team's first hero still whole; a repair mends one with a
//   broken card (misc `lvbuBrokenCard`). A match costs one match ticket (misc `lubuMatchTicket`)
//   and needs a whole hero; a won one brings coins. Coins buy cards and tickets.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/core/enums/activities.h"
#include "app/net/message_ids.h"
#include "devserver/dev_activities.h"
#include "devserver/dev_call.h"
#include "devserver/dev_fights.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

// Named, not anonymous: the handler files are built together.
namespace lvbu_store {

// Each player's whole festival is one JSON text under their id, so a new state key needs no new
// column but must have a default where it is read. Match records are separate rows whose growing
// ids give recordList its order.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS lvbu_players(player_id INTEGER PRIMARY KEY, state TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS lvbu_records(record_id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL, time INTEGER NOT NULL, win INTEGER NOT NULL, rival TEXT NOT NULL,
    report TEXT NOT NULL);
)sql";

constexpr long long FESTIVAL = static_cast<long long>(Activities::LvbuFestival);
// Refusal codes of the festival's own, passed to call.refuse beside the shared ones in `code`.
constexpr long long NO_GROUP = 38720;
constexpr long long NOT_IN_GROUP = 38721;
constexpr long long NO_TEAM = 38722;
constexpr long long NO_WALK = 38723;
constexpr long long NOT_BROKEN = 38724;

// A draw needs at least this many heroes outside the team. The rotation in randomTeam also steps
// by this number, so changing it moves the groups that stored draw counts lead to.
constexpr std::size_t GROUP_SIZE = 5;
constexpr std::size_t TEAM_PICK = 3;
constexpr long long FREE_CHANGES = 2;
constexpr long long FREE_SUMMONS = 1;
constexpr long long START_WALK = 5;
constexpr long long WALK_PACK = 5;
constexpr long long WALK_PRICE = 20;
constexpr long long WALK_CAP = 20;
// In the first stage event_id runs from 0 to EVENTS - 1; the step that would reach EVENTS starts
// the next campaign at 0.
constexpr long long EVENTS = 5;
constexpr long long CAMPAIGNS = 3;
// Stored in campaign_id itself, so code that compares or adds to campaign numbers has to test for
// it first.
constexpr long long SECOND_STAGE = -1;
constexpr long long NORMAL_SUMMON = 1, SUPER_SUMMON = 2;
constexpr long long SUMMON_PRICE = 20, SUPER_PRICE = 100;
constexpr long long SUMMON_COINS = 10, SUPER_COINS = 60;
constexpr long long WIN_COINS = 30;
// What festival coins buy: an item and its price in coins.
constexpr long long CARD_COINS = 40, TICKET_COINS = 50;
constexpr int MATCH_FIGHT = 1;

// Hero lists are kept in the state as joined text, written with joinNumbers and read back here. A
// key that is absent reads as empty text.
std::vector<long long> ids(const nlohmann::json& state, const char* key) {
    return splitNumbers(state.value(key, std::string()));
}

// A misc setting that is absent reads as 0, and a fraction is cut off.
long long setting(DevCall& call, const char* key) {
    return static_cast<long long>(call.tables().misc(key).value_or(0));
}

// Used for a player with no stored row and also when the stored text is not a JSON object. The
// counters `draws` and `matches` are not set here; their readers take 0 until the first draw or
// match writes them.
nlohmann::json freshState(DevCall& call) {
    return {{"partner_ids", ""},
            {"random_ids", ""},
            {"cur_select", ""},
            {"broken", ""},
            {"free_change_times", FREE_CHANGES},
            {"free_summon_times", FREE_SUMMONS},
            {"summon_day", DevRules::dayOf(call.now())},
            {"is_awards", "0|0|0"},
            {"campaign_id", 1},
            {"event_id", 0},
            {"status", 0},
            {"walk", START_WALK},
            {"normal", 0},
            {"super", 0},
            {"summon_times", 0}};
}

// The player's festival; free summons come back each game day.
nlohmann::json stateOf(DevCall& call) {
    auto st = call.store().prepare("SELECT state FROM lvbu_players WHERE player_id = ?");
    st.bind(1, call.player().id());
    // With exceptions turned off, unreadable text parses to a discarded value. That is no object,
    // so the check below replaces it with a fresh state instead of failing the request.
    nlohmann::json s = st.step() ? nlohmann::json::parse(st.text(0), nullptr, false) : nlohmann::json();
    if (!s.is_object()) s = freshState(call);
    const long long today = DevRules::dayOf(call.now());
    // Free summons are set to the daily number, not added to it, so unused ones do not pile up.
    // The change is made only in the returned copy: a handler that saves keeps it, and a plain
    // read works it out again next time.
    if (s.value("summon_day", 0LL) != today) {
        s["summon_day"] = today;
        s["free_summon_times"] = FREE_SUMMONS;
    }
    return s;
}

// Replaces the whole row, so a handler must pass the complete state it loaded, not just the keys
// it changed.
void saveState(DevCall& call, const nlohmann::json& s) {
    auto st = call.store().prepare("INSERT OR REPLACE INTO lvbu_players(player_id, state) VALUES(?, ?)");
    st.bind(1, call.player().id()).bind(2, s.dump());
    st.run();
}

// The gate for handlers that play the festival. Reading details, the record list or a report goes
// around it and works after the festival has closed.
nlohmann::json openState(DevCall& call) {
    if (!activitySpan(call, FESTIVAL).open) call.refuse(code::ACTIVITY_CLOSED);
    return stateOf(call);
}

// A festival hero at the festival strength, as the battle library reads a hero record.
nlohmann::json festivalHero(DevCall& call, long long tableId, long long partnerId) {
    // Colour decides how many skills the hero has: colour 1 gives [90], colour 2 or 3 gives [90,
    // 90], colour 5 gives [90, 90, 70], and 7 or more gives all four. The checks build on each
    // other, so their order is the order of the skills.
    const long long color = setting(call, "regionHeroColor");
    nlohmann::json skills = nlohmann::json::array({90});
    if (color >= 2) skills.push_back(90);
    if (color >= 4) skills.push_back(70);
    if (color >= 7) skills.push_back(50);
    return {{"partner_id", partnerId},
            {"table_id", tableId},
            {"star", 5},
            {"lev", setting(call, "regionHeroLevel")},
            {"color", color},
            {"exp", 0},
            {"equips", {0, 1, 1, 1, 1, 1}},
            {"skills", skills}};
}

nlohmann::json details(DevCall&, const nlohmann::json& s) {
    // Works on a copy, so erasing the day mark leaves the caller's state whole. Without that mark
    // in the saved state, the free summons would be renewed on each load.
    nlohmann::json d = s;
    d.erase("summon_day");
    return d;
}

// Drawing again while a group is pending is allowed: the new group replaces the old one and clears
// the heroes picked from it.
nlohmann::json randomTeam(DevCall& call) {
    nlohmann::json s = openState(call);
    const long long free = s.value("free_change_times", 0LL);
    if (free > 0)
        s["free_change_times"] = free - 1;
    else
        spendCrystal(call, setting(call, "lvbuTeamChange"));
    // The group rotates through the heroes the battle library fights with, past the team.
    std::vector<long long> pool = robotHeroes(call);
    const std::vector<long long> team = ids(s, "partner_ids");
    // Heroes already in the team are not offered again. The remaining ones keep their order, which
    // the rotation below depends on.
    pool.erase(
        std::remove_if(pool.begin(), pool.end(),
                       [&](long long id) { return std::find(team.begin(), team.end(), id) != team.end(); }),
        pool.end());
    // Besides filling the group, this keeps the modulo below from dividing by zero and from naming
    // one position twice within a group.
    if (pool.size() < GROUP_SIZE) call.refuse(code::UNKNOWN);
    // Counts all draws, free or paid, and picks the place in the pool. With 12 heroes left, draw 0
    // takes positions 0 to 4, draw 1 takes 5 to 9, and draw 2 takes 10, 11, 0, 1, 2. Setting
    // another team changes the pool, so the same count can then lead to other heroes.
    const long long draws = s.value("draws", 0LL);
    std::vector<long long> group;
    for (std::size_t i = 0; i < GROUP_SIZE; ++i)
        group.push_back(pool[(static_cast<std::size_t>(draws) * GROUP_SIZE + i) % pool.size()]);
    s["draws"] = draws + 1;
    s["random_ids"] = joinNumbers(group);
    s["cur_select"] = "";
    saveState(call, s);
    return {{"partner_ids", joinNumbers(group)}, {"free_change_times", s["free_change_times"]}};
}

// An empty `random_ids` is the only mark that no group is pending, so whatever ends a group has to
// clear it.
std::vector<long long> pendingGroup(DevCall& call, const nlohmann::json& s) {
    std::vector<long long> group = ids(s, "random_ids");
    if (group.empty()) call.refuse(NO_GROUP);
    return group;
}

// Also refuses repeats, by searching only the entries before the current one. For picks 7, 9, 7
// from a group holding both, the third entry finds the first 7 and is refused as a bad request. An
// empty list passes, so callers that need a hero check that themselves.
void refuseOutside(DevCall& call, const std::vector<long long>& group, const std::vector<long long>& picked) {
    for (std::size_t i = 0; i < picked.size(); ++i) {
        if (std::find(group.begin(), group.end(), picked[i]) == group.end()) call.refuse(NOT_IN_GROUP);
        if (std::find(picked.begin(), picked.begin() + static_cast<long>(i), picked[i]) !=
            picked.begin() + static_cast<long>(i))
            call.refuse(code::BAD_REQUEST);
    }
}

// The team comes from the request alone; heroes gathered in `cur_select` are not consulted, only
// cleared. Clearing `random_ids` uses up the group, so another change needs a new draw. The broken
// list belonged to the former team and is emptied with it.
nlohmann::json setTeam(DevCall& call) {
    nlohmann::json s = openState(call);
    const std::vector<long long> group = pendingGroup(call, s);
    const std::vector<long long> picked = call.idList("partner_ids", TEAM_PICK);
    if (picked.empty()) call.refuse(code::BAD_REQUEST);
    refuseOutside(call, group, picked);
    s["partner_ids"] = joinNumbers(picked);
    s["random_ids"] = "";
    s["cur_select"] = "";
    s["broken"] = "";
    saveState(call, s);
    return {{"partner_ids", s["partner_ids"]}};
}

// One more hero of the pending group chosen; the group stays pending.
nlohmann::json setCurrentHero(DevCall& call) {
    nlohmann::json s = openState(call);
    const std::vector<long long> group = pendingGroup(call, s);
    std::vector<long long> chosen = ids(s, "cur_select");
    const long long hero = call.whole("table_id", range::ID);
    // Tested before the size, so repeating a hero in a full selection is answered as a bad
    // request, not as no uses left.
    if (std::find(chosen.begin(), chosen.end(), hero) != chosen.end()) call.refuse(code::BAD_REQUEST);
    if (chosen.size() >= TEAM_PICK) call.refuse(code::NO_USES_LEFT);
    chosen.push_back(hero);
    // Checked with the new hero already appended; a refusal comes before the save, so the stored
    // selection stays as it was.
    refuseOutside(call, group, chosen);
    s["cur_select"] = joinNumbers(chosen);
    saveState(call, s);
    return {{"cur_select", s["cur_select"]}, {"random_ids", s["random_ids"]}};
}

nlohmann::json giveUp(DevCall& call) {
    nlohmann::json s = openState(call);
    // Called only for its refusal when nothing is pending. The current team stays, and the draw
    // count and any free change used are not given back.
    pendingGroup(call, s);
    s["random_ids"] = "";
    s["cur_select"] = "";
    saveState(call, s);
    return nlohmann::json::object();
}

nlohmann::json goForward(DevCall& call) {
    nlohmann::json s = openState(call);
    if (ids(s, "partner_ids").empty()) call.refuse(NO_TEAM);
    const long long walk = s.value("walk", 0LL);
    if (walk <= 0) call.refuse(NO_WALK);
    s["walk"] = walk - 1;
    long long campaign = s.value("campaign_id", 1LL);
    long long event = s.value("event_id", 0LL) + 1;
    // From campaign 1, event 4, a step gives campaign 2, event 0; from campaign 3, event 4, it
    // gives campaign -1, event 0. In the second stage the event number just keeps growing. The
    // status is worked out after this reset, so finishing a campaign lands on a plain step.
    if (campaign != SECOND_STAGE && event >= EVENTS) {
        event = 0;
        campaign = campaign >= CAMPAIGNS ? SECOND_STAGE : campaign + 1;
    }
    s["campaign_id"] = campaign;
    s["event_id"] = event;
    // The event reached: 0 a plain step, 1 a match point, 2 a chest.
    s["status"] = event % 3;
    saveState(call, s);
    return {{"campaign_id", campaign},
            {"event_id", event},
            {"partner_ids", s["partner_ids"]},
            {"status", s["status"]},
            {"walk", s["walk"]}};
}

nlohmann::json buyWalk(DevCall& call) {
    nlohmann::json s = openState(call);
    const long long walk = s.value("walk", 0LL);
    // The full pack has to fit: 15 walks may become 20, while 16 are refused. The check stands
    // before the payment, so this refusal costs no crystals.
    if (walk + WALK_PACK > WALK_CAP) call.refuse(code::NO_USES_LEFT);
    spendCrystal(call, WALK_PRICE);
    s["walk"] = walk + WALK_PACK;
    saveState(call, s);
    return {{"walk", s["walk"]}};
}

nlohmann::json summon(DevCall& call) {
    nlohmann::json s = openState(call);
    // The range admits just the two kinds, which lets the else branch below stand for the super
    // summon.
    const long long kind = call.whole("type", {NORMAL_SUMMON, SUPER_SUMMON});
    const long long free = s.value("free_summon_times", 0LL);
    long long coins = SUPER_COINS;
    if (kind == NORMAL_SUMMON) {
        coins = SUMMON_COINS;
        // The first normal summon of a day brings 10 coins free, the next one 10 coins for 20
        // crystals. A super summon costs 100 for 60 coins and leaves the free count alone.
        if (free > 0)
            s["free_summon_times"] = free - 1;
        else
            spendCrystal(call, SUMMON_PRICE);
        s["normal"] = s.value("normal", 0LL) + 1;
    } else {
        spendCrystal(call, SUPER_PRICE);
        s["super"] = s.value("super", 0LL) + 1;
    }
    s["summon_times"] = s.value("summon_times", 0LL) + 1;
    // Coins are kept on the player, not in the festival state. The reply's `lvbu_coin` is the
    // amount gained, not the balance.
    call.player().add("lvbu_coin", coins);
    saveState(call, s);
    return {{"normal", s["normal"]},
            {"super", s["super"]},
            {"summon_times", s["summon_times"]},
            {"free_summon_times", s["free_summon_times"]},
            {"lvbu_coin", coins}};
}

nlohmann::json repair(DevCall& call) {
    nlohmann::json s = openState(call);
    const long long hero = call.whole("table_id", range::ID);
    std::vector<long long> broken = ids(s, "broken");
    // The card is taken only after the hero is found, so asking for a whole hero uses none. A hero
    // is in the list at most once, since battle adds only whole ones, so erasing one entry mends
    // it.
    auto it = std::find(broken.begin(), broken.end(), hero);
    if (it == broken.end()) call.refuse(NOT_BROKEN);
    takeItem(call, setting(call, "lvbuBrokenCard"), 1);
    broken.erase(it);
    s["broken"] = joinNumbers(broken);
    saveState(call, s);
    return {{"broken", s["broken"]}};
}

nlohmann::json exchangeItems(DevCall& call) {
    // Only the open check is wanted; the exchange touches no festival state, so nothing is saved.
    openState(call);
    const long long item = call.whole("item_id", range::ID);
    const long long num = call.whole("num", range::COUNT);
    long long price = 0;
    if (item == setting(call, "lvbuBrokenCard"))
        price = CARD_COINS;
    else if (item == setting(call, "lubuMatchTicket"))
        price = TICKET_COINS;
    else {
        call.server().log("devserver: the Lvbu festival exchanges no item " + std::to_string(item));
        call.refuse(code::BAD_REQUEST);
    }
    // Three tickets, for example, cost 150 coins.
    const long long cost = call.times(price, num);
    DevPlayer& me = call.player();
    if (me.get("lvbu_coin") < cost) call.refuse(code::NOT_ENOUGH_ITEMS);
    const nlohmann::json awards = nlohmann::json::array({{{"table_id", item}, {"item_num", num}}});
    // Stands before the coins are taken, so a refusal here leaves the balance as it was.
    refuseUnlessFits(call, awards);
    me.add("lvbu_coin", -cost);
    addItem(call, item, num);
    return {{"awards", awards}};
}

// The rival: another player's festival team when one is set, else a stand-in drawn after the team.
std::pair<std::string, nlohmann::json> rivalOf(DevCall& call, const std::vector<long long>& team) {
    auto st = call.store().prepare(
        "SELECT player_id, state FROM lvbu_players WHERE player_id != ? ORDER BY player_id");
    st.bind(1, call.player().id());
    // Takes the first other player, by id, whose state can be read and has a team, without
    // comparing strength. Their broken heroes are not looked at, so the rival's full team fights.
    while (st.step()) {
        const nlohmann::json other = nlohmann::json::parse(st.text(1), nullptr, false);
        if (!other.is_object()) continue;
        const std::vector<long long> theirs = ids(other, "partner_ids");
        if (theirs.empty()) continue;
        nlohmann::json heroes = nlohmann::json::array();
        // Partner ids count from 100 on the rival's side, apart from the attackers' ids, which
        // begin at 1.
        for (std::size_t i = 0; i < theirs.size(); ++i)
            heroes.push_back(festivalHero(call, theirs[i], 100 + static_cast<long long>(i)));
        const std::optional<DevPlayer> who = DevPlayer::load(call.store(), st.integer(0));
        return {who ? who->text("player_name") : std::string(), heroes};
    }
    nlohmann::json heroes = nlohmann::json::array();
    for (long long id : robotHeroes(call)) {
        if (heroes.size() == team.size()) break;
        if (std::find(team.begin(), team.end(), id) != team.end()) continue;
        heroes.push_back(festivalHero(call, id, 100 + static_cast<long long>(heroes.size())));
    }
    return {call.tables().translate("ARENA_STAND_IN_DEFENDER"), heroes};
}

nlohmann::json battle(DevCall& call) {
    nlohmann::json s = openState(call);
    const std::vector<long long> team = ids(s, "partner_ids");
    std::vector<long long> broken = ids(s, "broken");
    nlohmann::json attackers = nlohmann::json::array();
    std::vector<long long> whole;
    for (std::size_t i = 0; i < team.size(); ++i) {
        if (std::find(broken.begin(), broken.end(), team[i]) != broken.end()) continue;
        whole.push_back(team[i]);
        // The id comes from the hero's place in the full team: with the second of three broken,
        // the attackers are 1 and 3.
        attackers.push_back(festivalHero(call, team[i], static_cast<long long>(i) + 1));
    }
    // Covers both having no team and having every hero broken, and comes before a ticket is taken.
    if (whole.empty()) call.refuse(NO_TEAM);
    takeItem(call, setting(call, "lubuMatchTicket"), 1);
    const auto [rival, defenders] = rivalOf(call, team);
    // The match count makes two matches at the same time differ. Player 7 at time 1000 with 2
    // matches behind them gets 131000 + 119 + 2 = 131121.
    const long long seed = call.now() * 131 + call.player().id() * 17 + s.value("matches", 0LL);
    std::optional<Fought> fought = runFight(call, MATCH_FIGHT, attackers, defenders, seed);
    if (!fought) call.refuse(code::UNKNOWN);
    s["matches"] = s.value("matches", 0LL) + 1;
    if (fought->won) {
        call.player().add("lvbu_coin", WIN_COINS);
    } else {
        // Picked from the whole heroes, so repeated losses break the team from front to back until
        // no one is left to fight.
        broken.push_back(whole.front());
        s["broken"] = joinNumbers(broken);
    }
    saveState(call, s);
    auto keep = call.store().prepare(
        "INSERT INTO lvbu_records(player_id, time, win, rival, report) VALUES(?, ?, ?, ?, ?)");
    keep.bind(1, call.player().id())
        .bind(2, call.now())
        .bind(3, fought->won ? 1 : 0)
        .bind(4, rival)
        .bind(5, fought->report);
    // Must come after saveState, which also inserts a row: the reply takes the last inserted id as
    // the record's.
    keep.run();
    return {{"win", fought->won ? 1 : 0},
            {"lvbu_coin", fought->won ? WIN_COINS : 0},
            {"broken", s["broken"]},
            {"record_id", call.store().lastInsertId()}};
}

// Shows the newest 20 without their reports, which are fetched one at a time through battleReport.
// Older rows stay stored.
nlohmann::json recordList(DevCall& call) {
    nlohmann::json list = nlohmann::json::array();
    auto st = call.store().prepare(
        "SELECT record_id, time, win, rival FROM lvbu_records WHERE player_id = ? ORDER BY record_id DESC "
        "LIMIT 20");
    st.bind(1, call.player().id());
    while (st.step())
        list.push_back(
            {{"id", st.integer(0)}, {"time", st.integer(1)}, {"win", st.integer(2)}, {"rival", st.text(3)}});
    return {{"records", list}};
}

nlohmann::json battleReport(DevCall& call) {
    const long long id = call.whole("id", range::ID);
    // Matching the player as well keeps other players' reports out of reach; their ids get the
    // same refusal as ids that do not exist.
    auto st = call.store().prepare("SELECT report FROM lvbu_records WHERE record_id = ? AND player_id = ?");
    st.bind(1, id).bind(2, call.player().id());
    if (!st.step()) {
        call.server().log("devserver: no Lvbu match record " + std::to_string(id) + " of this player");
        call.refuse(code::BAD_REQUEST);
    }
    // Parsed so the reply carries the report as nested JSON rather than as a quoted string.
    const nlohmann::json report = nlohmann::json::parse(st.text(0), nullptr, false);
    return {{"battle_report", report}};
}

}  // namespace lvbu_store

// Skips the open check, and shows renewed free summons on a new day without saving them.
nlohmann::json lvbuDetails(DevCall& call) {
    return lvbu_store::details(call, lvbu_store::stateOf(call));
}

void registerLvbuHandlers(DevRegistry& r) {
    using namespace lvbu_store;
    r.schema(SCHEMA);
    r.handle(mid::LVBU_RANDOM_TEAM, randomTeam);
    r.handle(mid::LVBU_SET_TEAM, setTeam);
    r.handle(mid::LVBU_SET_CURRENT_HERO, setCurrentHero);
    r.handle(mid::LVBU_GIVE_UP_TEAM, giveUp);
    r.handle(mid::LVBU_GO_FORWARD, goForward);
    r.handle(mid::LVBU_BUY_WALK, buyWalk);
    r.handle(mid::LVBU_SUMMON, summon);
    r.handle(mid::LVBU_REPAIR, repair);
    r.handle(mid::LVBU_EXCHANGE_ITEMS, exchangeItems);
    r.handle(mid::LVBU_BATTLE, battle);
    r.handle(mid::LV_GET_RECORD_LIST, recordList);
    r.handle(mid::LV_GET_BATTLE_REPORT, battleReport);
}

}  // namespace ozu::dev
