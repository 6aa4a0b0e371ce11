// The single-day festival: two players pairUp as fellows through an application one sends and the
// other accepts, pairPart again by a removal the other accepts (or at once, for crystals), and fight
// the day's mission together: each win of either counts for the pairUp's rank, and the day's first
// win makes the day's award ready. Runs while the single-day activity runs.
//
// Fights are judged here: the chosen heroes against the fellow's strongest, in the battle library.
#include <algorithm>
#include <string>
#include <vector>

#include "app/core/enums/activities.h"
#include "app/core/enums/notice_type.h"
#include "app/net/message_ids.h"
#include "devserver/dev_activities.h"
#include "devserver/dev_call.h"
#include "devserver/dev_fights.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_mode_records.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_store.h"

namespace ozu::dev {

namespace {

// One row per player, with everything the festival keeps about that player inside one JSON record.
// A pair has no row of its own: each fellow's record names the other, so whatever changes a pair
// has to write both records.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS single_day_players(player_id INTEGER PRIMARY KEY, record TEXT NOT NULL);
)sql";
const char* PAIRS_TABLE = "single_day_players";

constexpr long long SINGLE_DAY_ID = static_cast<long long>(Activities::SingleDay);
// Values of remove_apply, which differ on the two sides of one request: the asker holds
// REMOVE_SENT while the fellow holds REMOVE_RECEIVED. After a denial the asker holds
// REMOVE_REJECTED and the fellow is back at REMOVE_NONE.
constexpr long long REMOVE_NONE = 0, REMOVE_SENT = 1, REMOVE_RECEIVED = 2, REMOVE_REJECTED = 3;
// Caps the recommended players and the search results alike.
constexpr std::size_t PAIRS_FOUND = 5;
// Counts the applications waiting with the player who receives them, not those a player has sent.
constexpr std::size_t PAIR_APPLIES = 10;
// Task ids run from 1 to this number; 0 in a day's entry means no task chosen yet.
constexpr long long PAIR_TASKS = 3;
constexpr long long PAIR_FIGHTS_A_DAY = 3;
// Added to the score of both fellows for each win, whichever of them fought.
constexpr long long PAIR_WIN_SCORE = 10;
constexpr long long PAIR_FORCE_DELETE_PRICE = 100;
constexpr std::size_t PAIR_TEAM = 5;
constexpr int PAIR_FIGHT_TYPE = 1;
constexpr std::size_t PAIRS_RANKED = 20;

// The record of a player who has none stored yet. It also supplies the defaults for pairState, so
// a key that other code indexes without checking, such as applies or daily, has to be present
// here.
nlohmann::json freshPair() {
    return {{"fellow_id", 0}, {"remove_apply", REMOVE_NONE},        {"has_new_apply", 0},
            {"score", 0},     {"applies", nlohmann::json::array()}, {"daily", nlohmann::json::object()},
            {"partner_id", 0}};
}

// Lays the stored record over a fresh one, so a key missing from the stored record still gets its
// default. The result is a copy: changes to it last only once keepPair writes them, and a copy
// taken before another function saved the same player is out of date.
nlohmann::json pairState(DevCall& call, long long player) {
    std::optional<nlohmann::json> kept = loadModeRecord(call.store(), PAIRS_TABLE, player);
    nlohmann::json state = freshPair();
    if (kept)
        for (auto& [key, value] : kept->items()) state[key] = value;
    return state;
}

void keepPair(DevCall& call, long long player, const nlohmann::json& state) {
    saveModeRecord(call.store(), PAIRS_TABLE, player, state);
}

// An absent key reads as 0. The fight code relies on this, since a new day's entry has no
// "fighting" key until a fight starts.
long long pairNum(const nlohmann::json& state, const char* key) {
    return state.value(key, 0LL);
}

void requireSingleDay(DevCall& call) {
    if (!activitySpan(call, SINGLE_DAY_ID).open) call.refuse(code::ACTIVITY_CLOSED);
}

// The day number as text, because the keys of the daily object are JSON strings.
std::string pairDay(DevCall& call) {
    return std::to_string(DevRules::dayOf(call.now()));
}

// The day's entry: the mission, the task chosen, the fights and wins, the award's state (1 ready).
nlohmann::json pairDaily(DevCall& call, const nlohmann::json& state) {
    // When today has no entry yet, a blank one is returned but not stored; it enters the record
    // only through pairSaveDaily. All daily limits reset this way, by the key changing with the
    // day, with no clean-up step.
    const nlohmann::json& daily = state["daily"];
    const std::string day = pairDay(call);
    if (daily.contains(day)) return daily[day];
    return {{"day", DevRules::dayOf(call.now())},
            {"mission_open", 0},
            {"task_id", 0},
            {"fight_times", 0},
            {"win_times", 0},
            {"award_status", 0}};
}

// The stored days plus today, so the list has an entry for today even when the player has done
// nothing yet. That added entry is not saved.
nlohmann::json pairDailyList(DevCall& call, const nlohmann::json& state) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& [day, entry] : state["daily"].items()) list.push_back(entry);
    if (!state["daily"].contains(pairDay(call))) list.push_back(pairDaily(call, state));
    return list;
}

// The caller is taken from the call itself, and another player is loaded from the store. A player
// who can't be loaded gives null, which callers put into their answers as it is.
nlohmann::json pairBase(DevCall& call, long long player) {
    const std::optional<DevPlayer> p = player == call.player().id() ? std::optional<DevPlayer>(call.player())
                                                                    : DevPlayer::load(call.store(), player);
    if (!p) return nullptr;
    return {{"player_id", player},
            {"player_name", p->text("player_name")},
            {"lev", p->get("lev", 1)},
            {"avatar_id", p->get("avatar_id")}};
}

// The player's public fields with the pair fields added. The state is passed in rather than read
// again, so a handler can answer with the state it has just changed.
nlohmann::json pairSelfBase(DevCall& call, const nlohmann::json& state) {
    nlohmann::json base = pairBase(call, call.player().id());
    base["has_new_apply"] = pairNum(state, "has_new_apply");
    base["fellow_id"] = pairNum(state, "fellow_id");
    base["remove_apply"] = pairNum(state, "remove_apply");
    base["score"] = pairNum(state, "score");
    return base;
}

// The four fields the model keeps of its record, as they stand.
nlohmann::json pairRecord(DevCall& call, const nlohmann::json& state) {
    nlohmann::json out = {{"self_base_info", pairSelfBase(call, state)},
                          {"self_daily_infos", pairDailyList(call, state)}};
    // Without a fellow, fellow_base_info is left out altogether, while fellow_daily_infos is still
    // present as an empty list.
    const long long fellow = pairNum(state, "fellow_id");
    if (fellow > 0) {
        out["fellow_base_info"] = pairBase(call, fellow);
        out["fellow_daily_infos"] = pairDailyList(call, pairState(call, fellow));
    } else {
        out["fellow_daily_infos"] = nlohmann::json::array();
    }
    return out;
}

// Another player of the store, never oneself.
long long pairOther(DevCall& call) {
    const long long other = call.whole("player_id", range::ID);
    if (other == call.player().id() || !DevPlayer::load(call.store(), other))
        refuseUnruled(call, "no such fellow");
    return other;
}

// The types sent from this file: 1 an application arrived, 2 an application was accepted, 3 a
// removal was asked for, 4 the pair was parted, by agreement or by force, 5 a removal was denied.
void notifyPair(DevCall& call, long long player, long long type) {
    call.push(player, mid::PLAYER_NOTICE,
              {{"notice_type", static_cast<int>(NoticeType::SINGLE_DAY)}, {"params", {{"type", type}}}});
}

// Compares JSON values rather than C++ integers. The library compares numbers by value, so an id
// parsed from the store matches one just built from a signed integer.
bool listHas(const nlohmann::json& list, long long id) {
    return std::find(list.begin(), list.end(), nlohmann::json(id)) != list.end();
}

// Copies the other ids into a new array and puts it in place of the list, so the order is kept and
// repeated entries of the id all go. The change is in memory only; the caller saves the record.
void listDrop(nlohmann::json& list, long long id) {
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& v : list)
        if (v != id) kept.push_back(v);
    list = kept;
}

// Reads all ids before returning, so the callers' own queries for each player run after this
// statement has been stepped to its end.
std::vector<long long> pairCandidates(DevCall& call) {
    std::vector<long long> ids;
    auto st = call.store().prepare("SELECT player_id FROM players ORDER BY player_id");
    while (st.step()) ids.push_back(st.integer(0));
    return ids;
}

nlohmann::json pairFound(DevCall& call, const std::vector<long long>& ids) {
    nlohmann::json list = nlohmann::json::array();
    for (long long id : ids) list.push_back(pairBase(call, id));
    return {{"players", list}};
}

// Players without a fellow, in the order they came.
nlohmann::json pairRecommend(DevCall& call) {
    requireSingleDay(call);
    std::vector<long long> ids;
    for (long long id : pairCandidates(call)) {
        if (ids.size() == PAIRS_FOUND) break;
        // A player who never touched the festival has no stored record, and the fresh one has
        // fellow_id 0, so such players are recommended too. Lower ids come first.
        if (id != call.player().id() && pairNum(pairState(call, id), "fellow_id") == 0) ids.push_back(id);
    }
    return pairFound(call, ids);
}

nlohmann::json pairSearch(DevCall& call) {
    requireSingleDay(call);
    const std::string name = call.text("player_name");
    if (name.empty()) refuseUnruled(call, "pairSearch without a name");
    std::vector<long long> ids;
    for (long long id : pairCandidates(call)) {
        if (ids.size() == PAIRS_FOUND) break;
        const std::optional<DevPlayer> p = DevPlayer::load(call.store(), id);
        // Matches any part of the name, with case counting: "an" finds "Hana" but not "Andy".
        // Unlike the recommendations, players who already have a fellow are listed as well.
        if (id != call.player().id() && p && p->text("player_name").find(name) != std::string::npos)
            ids.push_back(id);
    }
    return pairFound(call, ids);
}

// An application lives only in the receiver's record; the sender's record is read to check for a
// fellow but not changed. Cancelling therefore has to edit the other player's record too.
nlohmann::json pairApply(DevCall& call) {
    requireSingleDay(call);
    const long long other = pairOther(call);
    const nlohmann::json mine = pairState(call, call.player().id());
    nlohmann::json theirs = pairState(call, other);
    if (pairNum(mine, "fellow_id") != 0 || pairNum(theirs, "fellow_id") != 0)
        refuseUnruled(call, "already paired");
    // The repeat check comes before the full-list check, so a player already on a full list is
    // told of the repeat. With ten waiting, an eleventh applicant is refused.
    if (listHas(theirs["applies"], call.player().id())) call.refuse(code::ALREADY_CLAIMED);
    if (theirs["applies"].size() >= PAIR_APPLIES) call.refuse(code::NO_USES_LEFT);
    theirs["applies"].push_back(call.player().id());
    theirs["has_new_apply"] = 1;
    keepPair(call, other, theirs);
    notifyPair(call, other, 1);
    return {{"player_id", other}};
}

nlohmann::json pairCancelApply(DevCall& call) {
    requireSingleDay(call);
    const long long other = pairOther(call);
    nlohmann::json theirs = pairState(call, other);
    if (!listHas(theirs["applies"], call.player().id())) refuseUnruled(call, "no application to cancel");
    listDrop(theirs["applies"], call.player().id());
    // The mark goes out only with the last application. If others still wait it stays as it was,
    // which may be 0 when the list has been read already.
    if (theirs["applies"].empty()) theirs["has_new_apply"] = 0;
    keepPair(call, other, theirs);
    return {{"player_id", other}};
}

// Reading the list clears the waiting mark.
nlohmann::json pairApplyList(DevCall& call) {
    requireSingleDay(call);
    nlohmann::json state = pairState(call, call.player().id());
    nlohmann::json list = nlohmann::json::array();
    // The applications stay on the list after reading; they leave it by being cancelled or when
    // the player pairs up.
    for (const nlohmann::json& id : state["applies"]) list.push_back(pairBase(call, id.get<long long>()));
    state["has_new_apply"] = 0;
    keepPair(call, call.player().id(), state);
    return {{"apply_list", list}};
}

// Writes both directions of the link, so each record names the other player. Both application
// lists are emptied, but applications these two sent to other players remain in those players'
// records, which is why accepting checks both sides for a fellow again. The callers do the checks;
// this function makes none.
void pairUp(DevCall& call, long long a, long long b) {
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
        nlohmann::json s = pairState(call, self);
        s["fellow_id"] = other;
        s["remove_apply"] = REMOVE_NONE;
        s["applies"] = nlohmann::json::array();
        s["has_new_apply"] = 0;
        keepPair(call, self, s);
    }
}

// Clears the link, the removal state and the lent hero on both sides. Scores and daily entries are
// left alone, so the fights and the award state of the day carry on after parting.
void pairPart(DevCall& call, long long a, long long b) {
    for (long long self : {a, b}) {
        nlohmann::json s = pairState(call, self);
        s["fellow_id"] = 0;
        s["remove_apply"] = REMOVE_NONE;
        s["partner_id"] = 0;
        keepPair(call, self, s);
    }
}

nlohmann::json pairAcceptFellow(DevCall& call) {
    requireSingleDay(call);
    const long long other = pairOther(call);
    const nlohmann::json mine = pairState(call, call.player().id());
    if (!listHas(mine["applies"], other)) refuseUnruled(call, "no such application");
    // The applicant may have found a fellow since applying. Without this check pairUp would
    // overwrite that link and leave a third player naming someone who no longer names them.
    if (pairNum(mine, "fellow_id") != 0 || pairNum(pairState(call, other), "fellow_id") != 0)
        refuseUnruled(call, "already paired");
    pairUp(call, call.player().id(), other);
    notifyPair(call, other, 2);
    // Read again, because pairUp saved its own copy and the one loaded above still shows no
    // fellow.
    return pairRecord(call, pairState(call, call.player().id()));
}

// Returns the fellow's id or refuses the call. Some handlers ignore the result and call it only to
// insist on being paired.
long long pairFellow(DevCall& call, const nlohmann::json& state) {
    const long long fellow = pairNum(state, "fellow_id");
    if (fellow == 0) refuseUnruled(call, "no fellow");
    return fellow;
}

// Both sides' removal states, and the fellow told; the player's state as it now stands.
nlohmann::json pairRemoval(DevCall& call, nlohmann::json& mine, long long fellow, long long own,
                           long long theirs, long long notice) {
    // The fellow's record is loaded here and both are saved together, so the two removal states
    // change as one step. The caller's record is changed through the reference, and the answer is
    // built from it without another read.
    nlohmann::json other = pairState(call, fellow);
    mine["remove_apply"] = own;
    other["remove_apply"] = theirs;
    keepPair(call, call.player().id(), mine);
    keepPair(call, fellow, other);
    notifyPair(call, fellow, notice);
    return {{"self_base_info", pairSelfBase(call, mine)}};
}

nlohmann::json pairRemoveFellow(DevCall& call) {
    requireSingleDay(call);
    nlohmann::json mine = pairState(call, call.player().id());
    const long long fellow = pairFellow(call, mine);
    // Only a pending request blocks a new one. After a denial the asker holds REMOVE_REJECTED,
    // which passes, so they may ask again.
    if (pairNum(mine, "remove_apply") == REMOVE_SENT || pairNum(mine, "remove_apply") == REMOVE_RECEIVED)
        refuseUnruled(call, "a removal is under way");
    return pairRemoval(call, mine, fellow, REMOVE_SENT, REMOVE_RECEIVED, 3);
}

nlohmann::json pairAcceptRemove(DevCall& call) {
    requireSingleDay(call);
    const nlohmann::json mine = pairState(call, call.player().id());
    const long long fellow = pairFellow(call, mine);
    // Only the side that was asked can accept; the asker holds REMOVE_SENT and is refused here.
    if (pairNum(mine, "remove_apply") != REMOVE_RECEIVED) refuseUnruled(call, "no removal to accept");
    pairPart(call, call.player().id(), fellow);
    notifyPair(call, fellow, 4);
    const nlohmann::json now = pairState(call, call.player().id());
    return {{"self_base_info", pairSelfBase(call, now)}, {"self_daily_infos", pairDailyList(call, now)}};
}

nlohmann::json pairDenyRemove(DevCall& call) {
    requireSingleDay(call);
    nlohmann::json mine = pairState(call, call.player().id());
    const long long fellow = pairFellow(call, mine);
    if (pairNum(mine, "remove_apply") != REMOVE_RECEIVED) refuseUnruled(call, "no removal to deny");
    // The request ends on both sides while fellow_id stays, so the pair goes on. The asker's
    // record keeps the rejection until a new request, a parting or a new pairing changes it.
    return pairRemoval(call, mine, fellow, REMOVE_NONE, REMOVE_REJECTED, 5);
}

// Parting at once, without the fellow's word, costs crystals.
nlohmann::json pairForceDelete(DevCall& call) {
    requireSingleDay(call);
    const long long fellow = pairFellow(call, pairState(call, call.player().id()));
    // Having exactly the price is enough: 100 crystals pass and leave 0, 99 are refused. The check
    // comes before the deduction and the parting, so a refused call changes nothing. A pending
    // removal makes no difference here, as pairPart resets it.
    if (call.player().get("crystal") < PAIR_FORCE_DELETE_PRICE) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    call.player().add("crystal", -PAIR_FORCE_DELETE_PRICE);
    pairPart(call, call.player().id(), fellow);
    notifyPair(call, fellow, 4);
    return {{"self_base_info", pairSelfBase(call, pairState(call, call.player().id()))}};
}

// One own hero lent to the pairUp's fights; a later one takes its place.
nlohmann::json pairAddPartner(DevCall& call) {
    requireSingleDay(call);
    nlohmann::json mine = pairState(call, call.player().id());
    pairFellow(call, mine);
    const long long hero = call.whole("partner_id", range::ID);
    ownHero(call, hero);
    mine["partner_id"] = hero;
    keepPair(call, call.player().id(), mine);
    return {{"partner_id", hero}};
}

// Puts the day's entry back into the caller's state and saves the whole record. pairDaily hands
// out a copy, so without this step changes to the entry are lost. The state is updated as well, so
// pairDailyList can answer from it right away.
void pairSaveDaily(DevCall& call, nlohmann::json& state, const nlohmann::json& daily) {
    state["daily"][pairDay(call)] = daily;
    keepPair(call, call.player().id(), state);
}

// The first step of the day's order: open the mission, choose a task, then start a fight and
// report its result. Each later step checks the mark left by the one before it.
nlohmann::json pairOpenMission(DevCall& call) {
    requireSingleDay(call);
    nlohmann::json mine = pairState(call, call.player().id());
    pairFellow(call, mine);
    nlohmann::json daily = pairDaily(call, mine);
    if (pairNum(daily, "mission_open") == 1) call.refuse(code::ALREADY_CLAIMED);
    daily["mission_open"] = 1;
    pairSaveDaily(call, mine, daily);
    return {{"self_daily_infos", pairDailyList(call, mine)}};
}

nlohmann::json pairSelectTask(DevCall& call) {
    requireSingleDay(call);
    nlohmann::json mine = pairState(call, call.player().id());
    nlohmann::json daily = pairDaily(call, mine);
    if (pairNum(daily, "mission_open") != 1) refuseUnruled(call, "no mission open");
    // A chosen task stands for the rest of the day, because any task id other than 0 blocks a
    // second choice.
    if (pairNum(daily, "task_id") != 0) call.refuse(code::ALREADY_CLAIMED);
    daily["task_id"] = call.whole("task_id", {1, PAIR_TASKS});
    pairSaveDaily(call, mine, daily);
    return {{"self_daily_infos", pairDailyList(call, mine)}};
}

// The fellow's strongest heroes by level: the day's opponents.
nlohmann::json pairFellowTeam(DevCall& call, long long fellow) {
    nlohmann::json team = nlohmann::json::array();
    auto st = call.store().prepare("SELECT partner_id, table_id, record FROM heroes WHERE player_id = ?");
    st.bind(1, fellow);
    while (st.step()) {
        nlohmann::json hero = nlohmann::json::parse(st.text(2));
        hero["partner_id"] = st.integer(0);
        hero["table_id"] = st.integer(1);
        team.push_back(std::move(hero));
    }
    // Strength here is the level alone, highest first, and a hero without a level counts as 0.
    // With levels 30, 80, 50, 10, 60 and 70 the team is 80, 70, 60, 50 and 30. A smaller
    // collection is used whole, and a fellow without heroes gives an empty team.
    std::sort(team.begin(), team.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return a.value("lev", 0) > b.value("lev", 0);
    });
    if (team.size() > PAIR_TEAM) team.erase(team.begin() + PAIR_TEAM, team.end());
    return team;
}

nlohmann::json pairStartFight(DevCall& call) {
    requireSingleDay(call);
    nlohmann::json mine = pairState(call, call.player().id());
    pairFellow(call, mine);
    nlohmann::json daily = pairDaily(call, mine);
    if (pairNum(daily, "task_id") == 0) refuseUnruled(call, "no task chosen");
    // fight_times counts finished fights, so 0, 1 and 2 let a fight start and 3 refuses it.
    if (pairNum(daily, "fight_times") >= PAIR_FIGHTS_A_DAY) call.refuse(code::NO_USES_LEFT);
    // Marks the fight as started without using up one of the day's fights; the result does that.
    // Starting again before reporting leaves the same mark, so it costs nothing more.
    daily["fighting"] = 1;
    pairSaveDaily(call, mine, daily);
    return {{"task_id", daily["task_id"]}, {"fight_times", daily["fight_times"]}};
}

// The started fight, judged here with the heroes named; the first win of the day readies its
// award, each win adds to both fellows' score.
nlohmann::json pairFightResult(DevCall& call) {
    requireSingleDay(call);
    nlohmann::json mine = pairState(call, call.player().id());
    const long long fellow = pairFellow(call, mine);
    nlohmann::json daily = pairDaily(call, mine);
    // The mark sits in the entry of the day the fight started. If the day changes before the
    // result is sent, the new day's entry has no mark and the result is refused.
    if (pairNum(daily, "fighting") != 1) refuseUnruled(call, "no fight started");
    const std::vector<long long> formation = call.idList("formation", PAIR_TEAM);
    if (formation.empty()) call.refuse(code::BAD_REQUEST);
    nlohmann::json attackers = nlohmann::json::array();
    for (long long id : formation) {
        // A hero may be named only once; otherwise one strong hero could fill several places in
        // the team.
        if (std::count(formation.begin(), formation.end(), id) > 1) call.refuse(code::BAD_REQUEST);
        attackers.push_back(ownHero(call, id));
    }
    const nlohmann::json defenders = pairFellowTeam(call, fellow);
    // The seed comes from the time and the player, so the same player at the same time value gets
    // the same seed. For time 1000 and player 7 it is 1000 * 7919 + 7 = 7919007.
    const long long seed = call.now() * 7919 + call.player().id();
    // A fellow without heroes leaves nobody to fight, so the fight counts as won without running
    // the battle.
    std::optional<Fought> fought = defenders.empty()
                                       ? std::optional<Fought>(Fought{true, {}})
                                       : runFight(call, PAIR_FIGHT_TYPE, attackers, defenders, seed);
    if (!fought) call.refuse(code::UNKNOWN);
    // Removing the mark lets each started fight be reported once. It happens after the refusals
    // above, so a bad formation or a battle that gave no result leaves the fight open to be
    // reported again and uses up none of the day's fights.
    daily.erase("fighting");
    daily["fight_times"] = pairNum(daily, "fight_times") + 1;
    if (fought->won) {
        daily["win_times"] = pairNum(daily, "win_times") + 1;
        // Moves the award only from 0 to 1, so a later win can't set an award back to ready once
        // its state has moved on.
        if (pairNum(daily, "award_status") == 0) daily["award_status"] = 1;
        mine["score"] = pairNum(mine, "score") + PAIR_WIN_SCORE;
        // The fellow's score is saved in the fellow's own record. Their daily entry is not
        // touched, so the fight, the win and the award count for the caller only.
        nlohmann::json theirs = pairState(call, fellow);
        theirs["score"] = pairNum(theirs, "score") + PAIR_WIN_SCORE;
        keepPair(call, fellow, theirs);
    }
    pairSaveDaily(call, mine, daily);
    return {{"win", fought->won ? 1 : 0},
            {"self_daily_infos", pairDailyList(call, mine)},
            {"score", mine["score"]}};
}

// Pairs by score, each pairUp once.
nlohmann::json pairRankInfo(DevCall& call) {
    requireSingleDay(call);
    struct Pair {
        long long a, b, score;
    };
    std::vector<Pair> pairs;
    auto st = call.store().prepare("SELECT player_id FROM single_day_players ORDER BY player_id");
    std::vector<long long> ids;
    while (st.step()) ids.push_back(st.integer(0));
    for (long long id : ids) {
        const nlohmann::json s = pairState(call, id);
        const long long fellow = pairNum(s, "fellow_id");
        // Both fellows have a record, so each pair is met twice; it is taken only at the lower id.
        // For players 3 and 8 it is added when reading 3 and skipped when reading 8. A player
        // without a fellow has 0 here and is skipped as well.
        if (fellow > id) pairs.push_back({id, fellow, pairNum(s, "score")});
    }
    // Pairs with equal scores keep the order of their lower ids, so their places don't change
    // between calls. They still get different ranks, since a rank is the position in the list.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& x, const Pair& y) { return x.score > y.score; });
    nlohmann::json list = nlohmann::json::array();
    // Stays -1 for a player without a fellow. The loop runs over all pairs, not just the ones
    // listed, so a pair in place 35 learns its rank though the list ends at 20.
    long long selfRank = -1;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        if (p.a == call.player().id() || p.b == call.player().id()) selfRank = static_cast<long long>(i) + 1;
        if (i < PAIRS_RANKED)
            list.push_back({{"rank", i + 1},
                            {"score", p.score},
                            {"players", {pairBase(call, p.a), pairBase(call, p.b)}}});
    }
    return {{"rank_list", list}, {"self_rank", selfRank}};
}

}  // namespace

// The caller's whole festival record for use outside this file. Unlike the handlers, it does not
// check that the activity is open.
nlohmann::json singleDayDetails(DevCall& call) {
    return pairRecord(call, pairState(call, call.player().id()));
}

// Hands over the table's schema and ties each message to its handler. The handlers check the
// activity themselves on every call, so registering them does not depend on the festival running.
void registerSingleDayHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::SINGLE_DAY_RECOMMEND_FELLOWS, pairRecommend);
    r.handle(mid::SINGLE_DAY_SEARCH_PLAYERS, pairSearch);
    r.handle(mid::SINGLE_DAY_APPLY_FELLOW, pairApply);
    r.handle(mid::SINGLE_DAY_CANCEL_APPLY, pairCancelApply);
    r.handle(mid::SINGLE_DAY_GET_APPLY_LIST, pairApplyList);
    r.handle(mid::SINGLE_DAY_ACCEPT_FELLOW, pairAcceptFellow);
    r.handle(mid::SINGLE_DAY_REMOVE_FELLOW, pairRemoveFellow);
    r.handle(mid::SINGLE_DAY_ACCEPT_REMOVE, pairAcceptRemove);
    r.handle(mid::SINGLE_DAY_DENY_REMOVE, pairDenyRemove);
    r.handle(mid::SINGLE_DAY_FORCE_DELETE_PARTENER, pairForceDelete);
    r.handle(mid::SINGLE_DAY_ADD_PARTENER, pairAddPartner);
    r.handle(mid::SINGLE_DAY_OPEN_MISSION, pairOpenMission);
    r.handle(mid::SINGLE_DAY_SELECT_TASK, pairSelectTask);
    r.handle(mid::SINGLE_DAY_START_FIGHT, pairStartFight);
    r.handle(mid::SINGLE_DAY_FIGHT_RESULT, pairFightResult);
    r.handle(mid::SINGLE_DAY_RANK_INFO, pairRankInfo);
}

}  // namespace ozu::dev
