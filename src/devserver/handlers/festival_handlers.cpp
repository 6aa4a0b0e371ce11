// The small festivals: fireworks and photos, scratch cards and lucky coins, the beach boss and the
// star-treasure tower. Their rules (prices, limits, prizes) are the development server's own and
// are written down in docs/ARCHITECTURE.md; every spending is checked against the store before
// anything changes, and a request that fits none of the rules is refused with BAD_REQUEST and a
// log line.
//
// Fireworks and photos run while the firework activity runs; the other three have no activity of
// the activity table and run at all times.
#include <algorithm>
#include <string>

#include "app/core/enums/activities.h"
#include "app/net/message_ids.h"
#include "devserver/dev_activities.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_mode_records.h"
#include "devserver/dev_random.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// Runs the festival games on one JSON record per player and game, with a further table that gains
// a row for each descent in the tower. A handler that changes something reads the record, checks
// the request, takes the price or grants the prize, and then stores the record. Changes made in
// memory count for nothing until keepFestival() runs. Refusals must end the request at once, since
// the handlers go straight on to use what was checked. Crystals and lucky coins belong to the
// player and not to these records.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS festival_fireworks(player_id INTEGER PRIMARY KEY, record TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS festival_scratch(player_id INTEGER PRIMARY KEY, record TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS festival_beach(player_id INTEGER PRIMARY KEY, record TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS festival_star(player_id INTEGER PRIMARY KEY, record TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS festival_star_records(record_id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL, floor INTEGER NOT NULL, awards TEXT NOT NULL, time INTEGER NOT NULL);
)sql";

constexpr long long FESTIVAL_CRYSTAL = -1;
constexpr long long FESTIVAL_SMALL_POTION = 40001001;
constexpr long long FESTIVAL_MIDDLE_POTION = 40001002;
constexpr long long FESTIVAL_LARGE_POTION = 40001003;

constexpr long long FIREWORK_PRICE = 10;
// Caps one request, not the whole run: the sent count adds up over requests. MOST_COINS and
// MOST_TOOLS work the same way.
constexpr long long MOST_FIREWORKS = 10;
constexpr long long PHOTO_PRIZE = FESTIVAL_SMALL_POTION;

constexpr long long LUCKY_COIN_PRICE = 20;
constexpr long long MOST_COINS = 100;
constexpr long long FREE_GROUP_CHANGES = 1;
constexpr long long GROUP_CHANGE_PRICE = 50;
// Three cards a group; a shuffle scratches one of them.
struct ScratchPrize {
    long long item, num;
};
constexpr long long SCRATCH_CARDS = 3;
// A stored group_id counts from 1 and this array from 0, so readers subtract 1. Players' records
// hold these numbers, so removing a group could leave a stored id past the end.
constexpr ScratchPrize SCRATCH_GROUPS[][SCRATCH_CARDS] = {
    {{FESTIVAL_SMALL_POTION, 2}, {FESTIVAL_MIDDLE_POTION, 1}, {FESTIVAL_CRYSTAL, 20}},
    {{FESTIVAL_MIDDLE_POTION, 2}, {FESTIVAL_LARGE_POTION, 1}, {FESTIVAL_CRYSTAL, 30}},
    {{FESTIVAL_SMALL_POTION, 5}, {FESTIVAL_LARGE_POTION, 1}, {FESTIVAL_CRYSTAL, 50}},
};
constexpr long long SCRATCH_GROUP_COUNT = static_cast<long long>(std::size(SCRATCH_GROUPS));

constexpr long long BEACH_PLAYS_PER_DAY = 3;
constexpr long long BEACH_FREE_ATTACKS = 5;
constexpr long long BEACH_HIT = 100;
constexpr long long BEACH_CARDS = 3;
constexpr long long CRIT_PRICE = 20;
constexpr long long ATTACK_PRICE = 30;
// Crystals for each boss felled, times the boss's place.
constexpr long long BOSS_PRIZE = 10;

constexpr int STAR_ROWS = 5, STAR_COLUMNS = 6;
constexpr long long STAR_HOLE = -1;
// These numbers are also the keys of the stored tools object, as text. freshStar() and starNext()
// spell the keys out, so a change here must be made there too.
constexpr long long ROPE = 1, LAMP = 2;
constexpr long long ROPE_PRICE = 10, LAMP_PRICE = 50;
constexpr long long MOST_TOOLS = 99;
constexpr long long RESTART_PRICE = 100;
constexpr long long WORLD_RECORDS = 20;

// A balance equal to the price is enough. Handlers call this before they store their record, so a
// request that cannot be paid leaves the record alone.
void festivalSpend(DevCall& call, long long price) {
    DevPlayer& p = call.player();
    if (p.get("crystal") < price) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    p.add("crystal", -price);
}

// Without a stored record the fresh one is returned but not written, so a mere read creates no
// row.
nlohmann::json festivalState(DevCall& call, const char* table, nlohmann::json fresh) {
    std::optional<nlohmann::json> kept = loadModeRecord(call.store(), table, call.player().id());
    if (!kept) return fresh;
    // Fields added later read as their fresh values.
    for (auto& [key, value] : fresh.items())
        if (!kept->contains(key)) (*kept)[key] = value;
    return *kept;
}

void keepFestival(DevCall& call, const char* table, const nlohmann::json& state) {
    saveModeRecord(call.store(), table, call.player().id(), state);
}

// A missing key reads as 0, which suits flags and counters but not group_id, which must be at
// least 1 for its table lookup.
long long festivalNumber(const nlohmann::json& state, const char* key) {
    return state.value(key, 0LL);
}

nlohmann::json festivalPrize(long long item, long long num) {
    return {{"table_id", item}, {"item_num", num}};
}

// Every item of the list fits before any is granted; the list as granted.
nlohmann::json grantFestival(DevCall& call, const nlohmann::json& awards) {
    // This check comes first and callers store their record after the grant, so a prize that does
    // not fit uses up no photo, coin, attack or rope.
    refuseUnlessFits(call, awards);
    grantAwards(call, awards);
    return awards;
}

// --- fireworks ---------------------------------------------------------------------------------

constexpr long long FIREWORK_ID = static_cast<long long>(Activities::FIREWORK);

// The player's record of the running firework festival; a new run starts it over.
nlohmann::json fireworkState(DevCall& call) {
    const ActivitySpan span = activitySpan(call, FIREWORK_ID);
    if (!span.open) call.refuse(code::ACTIVITY_CLOSED);
    nlohmann::json state =
        festivalState(call, "festival_fireworks", {{"run", span.start}, {"sent", 0}, {"photo", 0}});
    // The start of the span identifies the run. A record with another start belongs to a different
    // run, so its firework count and its photo flag are both dropped.
    if (festivalNumber(state, "run") != span.start) state = {{"run", span.start}, {"sent", 0}, {"photo", 0}};
    return state;
}

nlohmann::json fireworkSend(DevCall& call) {
    nlohmann::json state = fireworkState(call);
    const long long num = call.whole("num", {1, MOST_FIREWORKS});
    // Ten fireworks cost 10 * 10 = 100 crystals. The price is taken before the count rises, so a
    // player who cannot pay keeps the old total.
    festivalSpend(call, call.times(num, FIREWORK_PRICE));
    state["sent"] = festivalNumber(state, "sent") + num;
    keepFestival(call, "festival_fireworks", state);
    return {{"num", num}, {"firework_count", state["sent"]}};
}

// One photo a run, and its prize with it.
nlohmann::json fireworkPhoto(DevCall& call) {
    nlohmann::json state = fireworkState(call);
    if (festivalNumber(state, "photo") == 1) call.refuse(code::ALREADY_CLAIMED);
    // The explicit array() keeps the single prize inside a list; plain braces around one JSON
    // value may just copy that value.
    const nlohmann::json awards = grantFestival(call, nlohmann::json::array({festivalPrize(PHOTO_PRIZE, 1)}));
    state["photo"] = 1;
    keepFestival(call, "festival_fireworks", state);
    return {{"awards", awards}};
}

// --- scratch cards -----------------------------------------------------------------------------

nlohmann::json scratchFresh() {
    return {{"group_id", 1}, {"changes", 0}, {"auto_status", 0}};
}

nlohmann::json scratchAnswer(const nlohmann::json& state) {
    nlohmann::json cards = nlohmann::json::array();
    for (const ScratchPrize& c : SCRATCH_GROUPS[festivalNumber(state, "group_id") - 1])
        cards.push_back(festivalPrize(c.item, c.num));
    return {{"group_id", state["group_id"]},
            {"cards", cards},
            {"free_changes", std::max(0LL, FREE_GROUP_CHANGES - festivalNumber(state, "changes"))},
            {"auto_status", state["auto_status"]}};
}

nlohmann::json buyLuckyCoins(DevCall& call) {
    const long long num = call.whole("num", {1, MOST_COINS});
    festivalSpend(call, call.times(num, LUCKY_COIN_PRICE));
    // Coins are an amount of the player, so resetting the scratch record at the day turn does not
    // touch them.
    call.player().add("lucky_coin", num);
    return {{"num", num}};
}

// A lucky coin scratches one of the group's three cards.
nlohmann::json shuffleScratchCard(DevCall& call) {
    nlohmann::json state = festivalState(call, "festival_scratch", scratchFresh());
    DevPlayer& p = call.player();
    if (p.get("lucky_coin") < 1) call.refuse(code::NOT_ENOUGH_ITEMS);
    // A draw of 0.7 gives 2.1, cut to index 2, the third card. The minimum keeps a draw of exactly
    // 1 inside the group.
    const auto index =
        std::min(SCRATCH_CARDS - 1, static_cast<long long>(call.server().random().next() * SCRATCH_CARDS));
    const ScratchPrize& card = SCRATCH_GROUPS[festivalNumber(state, "group_id") - 1][index];
    const nlohmann::json awards =
        grantFestival(call, nlohmann::json::array({festivalPrize(card.item, card.num)}));
    p.add("lucky_coin", -1);
    keepFestival(call, "festival_scratch", state);
    nlohmann::json answer = scratchAnswer(state);
    answer["card_index"] = index + 1;
    answer["awards"] = awards;
    return answer;
}

// The day's first change is free, each later one costs crystals.
nlohmann::json changeCardsGroup(DevCall& call) {
    nlohmann::json state = festivalState(call, "festival_scratch", scratchFresh());
    // The count is read before it is raised: the first change sees 0 and is free, the second sees
    // 1 and costs 50.
    if (festivalNumber(state, "changes") >= FREE_GROUP_CHANGES) festivalSpend(call, GROUP_CHANGE_PRICE);
    state["changes"] = festivalNumber(state, "changes") + 1;
    // Steps through the groups in a ring: 1 % 3 + 1 is 2, and 3 % 3 + 1 is back to 1.
    state["group_id"] = festivalNumber(state, "group_id") % SCRATCH_GROUP_COUNT + 1;
    keepFestival(call, "festival_scratch", state);
    return scratchAnswer(state);
}

nlohmann::json changeAutoStatus(DevCall& call) {
    nlohmann::json state = festivalState(call, "festival_scratch", scratchFresh());
    state["auto_status"] = 1 - festivalNumber(state, "auto_status");
    keepFestival(call, "festival_scratch", state);
    return scratchAnswer(state);
}

// --- the beach boss ----------------------------------------------------------------------------

nlohmann::json freshBeach() {
    // An attack uses up can_attack_times and crit_left, while the two buy counts record the
    // purchases of this game. The play count belongs to the day and not to the game, so
    // startBeach() has to carry it over.
    return {{"is_fighting", 0},
            {"boss_index", 0},
            {"boss_hp", 0},
            {"boss_card_index", 0},
            {"can_attack_times", 0},
            {"buy_attack_times", 0},
            {"buy_critical_times", 0},
            {"crit_left", 0},
            {"play_times", 0},
            {"boss_attack_times", nlohmann::json::array()}};
}

// The count doubles as the place of the last boss, so the table's ids must run from 1 without
// gaps; beachBossHp() looks a boss up by its place.
long long beachBossCount(DevCall& call) {
    return static_cast<long long>(call.tables().table("beach_boss").ids().size());
}

long long beachBossHp(DevCall& call, long long index) {
    return static_cast<long long>(call.tables().table("beach_boss").number(index, "boss_hp").value_or(0));
}

// Cards count from 1: a draw of 0.5 gives 1.5, cut to 1, and adding 1 makes card 2. The minimum
// holds a draw of exactly 1 to card 3.
long long beachCard(DevCall& call) {
    return std::min(BEACH_CARDS, static_cast<long long>(call.server().random().next() * BEACH_CARDS) + 1);
}

// The game as the client reads it; the crits left are the server's own.
nlohmann::json beachAnswer(nlohmann::json state) {
    // The parameter is a copy, so the caller's record keeps its crits.
    state.erase("crit_left");
    return state;
}

nlohmann::json runningBeach(DevCall& call) {
    nlohmann::json state = festivalState(call, "festival_beach", freshBeach());
    // Attacks, purchases and giving up all pass through here, so none of them can act on a game
    // that has ended or was not started.
    if (festivalNumber(state, "is_fighting") != 1) refuseUnruled(call, "no beach game runs");
    return state;
}

// Starting while a game runs answers that game; a new one takes one of the day's plays.
nlohmann::json startBeach(DevCall& call) {
    nlohmann::json state = festivalState(call, "festival_beach", freshBeach());
    // Answered before the day's limit is tested, so a player in the last play of the day can still
    // come back to it.
    if (festivalNumber(state, "is_fighting") == 1) return beachAnswer(state);
    if (festivalNumber(state, "play_times") >= BEACH_PLAYS_PER_DAY) call.refuse(code::NO_USES_LEFT);
    if (beachBossCount(call) < 1) refuseUnruled(call, "the beach has no boss");
    // Worked out before the record is replaced on the next line; otherwise the day's plays would
    // count from 0 again at each start.
    const long long plays = festivalNumber(state, "play_times") + 1;
    state = freshBeach();
    state["is_fighting"] = 1;
    state["boss_index"] = 1;
    state["boss_hp"] = beachBossHp(call, 1);
    state["boss_card_index"] = beachCard(call);
    state["can_attack_times"] = BEACH_FREE_ATTACKS;
    state["play_times"] = plays;
    keepFestival(call, "festival_beach", state);
    return beachAnswer(state);
}

// A hit on the boss's card does double harm, a bought crit doubles it again. A felled boss pays
// its prize once and the next one comes at full strength; the game ends with the last boss or the
// last attack.
nlohmann::json beachAttack(DevCall& call) {
    nlohmann::json state = runningBeach(call);
    const long long card = call.whole("card_index", {1, BEACH_CARDS});
    if (festivalNumber(state, "can_attack_times") < 1) call.refuse(code::NO_USES_LEFT);
    // The doublings multiply: the boss's card with a crit gives 100 * 2 * 2 = 400. A crit is used
    // up by the next hit, whichever card was chosen.
    long long harm = BEACH_HIT;
    if (card == festivalNumber(state, "boss_card_index")) harm *= 2;
    if (festivalNumber(state, "crit_left") > 0) {
        harm *= 2;
        state["crit_left"] = festivalNumber(state, "crit_left") - 1;
    }
    const long long hp = festivalNumber(state, "boss_hp");
    // Harm is cut to what the boss has left: 400 against 350 counts as 350, and that is the damage
    // recorded and answered. The rest does not carry over to the next boss.
    harm = std::min(harm, hp);
    nlohmann::json awards = nlohmann::json::array();
    const long long boss = festivalNumber(state, "boss_index");
    state["boss_hp"] = hp - harm;
    state["can_attack_times"] = festivalNumber(state, "can_attack_times") - 1;
    // The list holds the harm of each hit on the present boss, not a number of attacks, and is
    // emptied when the next boss comes.
    state["boss_attack_times"].push_back(harm);
    if (hp - harm <= 0) {
        // Felling the third boss pays 10 * 3 = 30 crystals.
        awards =
            grantFestival(call, nlohmann::json::array({festivalPrize(FESTIVAL_CRYSTAL, BOSS_PRIZE * boss)}));
        if (boss < beachBossCount(call)) {
            state["boss_index"] = boss + 1;
            state["boss_hp"] = beachBossHp(call, boss + 1);
            state["boss_card_index"] = beachCard(call);
            state["boss_attack_times"] = nlohmann::json::array();
        } else {
            state["is_fighting"] = 0;
        }
    }
    // This also runs after a boss has fallen, so a last attack that fells one still ends the game,
    // with the next boss untouched. Extra attacks therefore have to be bought while at least one
    // is left.
    if (festivalNumber(state, "can_attack_times") == 0) state["is_fighting"] = 0;
    keepFestival(call, "festival_beach", state);
    nlohmann::json answer = beachAnswer(state);
    answer["awards"] = awards;
    answer["damage"] = harm;
    return answer;
}

// A purchase during a game: its price, then one more of each of the two counts.
nlohmann::json beachPurchase(DevCall& call, long long price, const char* bought, const char* gained) {
    nlohmann::json state = runningBeach(call);
    festivalSpend(call, price);
    // The first count records purchases in this game and the second is what an attack uses up.
    // They rise together here, but beachAttack() lowers just the second.
    for (const char* key : {bought, gained}) state[key] = festivalNumber(state, key) + 1;
    keepFestival(call, "festival_beach", state);
    return beachAnswer(state);
}

nlohmann::json buyCrit(DevCall& call) {
    return beachPurchase(call, CRIT_PRICE, "buy_critical_times", "crit_left");
}

nlohmann::json buyAttackTimes(DevCall& call) {
    return beachPurchase(call, ATTACK_PRICE, "buy_attack_times", "can_attack_times");
}

nlohmann::json beachGiveUp(DevCall& call) {
    nlohmann::json state = runningBeach(call);
    // The play stays used, and the boss's state remains in the record until the next startBeach()
    // replaces it.
    state["is_fighting"] = 0;
    keepFestival(call, "festival_beach", state);
    return beachAnswer(state);
}

// --- the star-treasure tower -------------------------------------------------------------------

long long starFloorCount(DevCall& call) {
    // Floors are looked up by number, as the bosses are, so the table's ids must run from 1 up to
    // this count.
    return static_cast<long long>(call.tables().table("star_treasure_explore").ids().size());
}

std::vector<long long> starSpecialItems(DevCall& call, long long floor) {
    return splitNumbers(call.tables()
                            .table("star_treasure_explore")
                            .text(std::to_string(floor), "special_item")
                            .value_or(""));
}

// A floor's 30 cells, row by row: 0 for earth, a hole at as many places as the floor is deep.
nlohmann::json floorGrid(long long floor) {
    nlohmann::json cells = nlohmann::json::array();
    for (int i = 0; i < STAR_ROWS * STAR_COLUMNS; ++i) cells.push_back(0);
    // Holes start at seven times the floor and go on in steps of 11, wrapped at 30: floor 3 gets
    // cells 21, 32 - 30 = 2 and 43 - 30 = 13. As 11 and 30 share no factor, no cell repeats up to
    // floor 30. A floor gives the same grid each time, so the grid is not stored.
    for (long long k = 0; k < floor; ++k)
        cells[(floor * 7 + k * 11) % (STAR_ROWS * STAR_COLUMNS)] = STAR_HOLE;
    return cells;
}

nlohmann::json freshStar() {
    return {{"current_floor", 1}, {"max_floor", 1}, {"tools", {{"1", 0}, {"2", 0}}}};
}

nlohmann::json floorInfo(DevCall& call, const nlohmann::json& state) {
    const long long floor = festivalNumber(state, "current_floor");
    // One zero for each special item, so the length of the list tells how many treasures the floor
    // has.
    nlohmann::json status = nlohmann::json::array();
    for (std::size_t i = 0; i < starSpecialItems(call, floor).size(); ++i) status.push_back(0);
    return {{"shadow_map", floorGrid(floor)},
            {"current_floor", floor},
            {"max_floor", state["max_floor"]},
            {"award_status", status},
            {"tools", state["tools"]}};
}

nlohmann::json starInfo(DevCall& call) {
    const nlohmann::json state = festivalState(call, "festival_star", freshStar());
    return {{"details", floorInfo(call, state)}};
}

// Climbing down takes a rope and the floor's treasures, once a climb; the last floor has no way
// further down.
nlohmann::json starNext(DevCall& call) {
    nlohmann::json state = festivalState(call, "festival_star", freshStar());
    const long long floor = festivalNumber(state, "current_floor");
    if (floor >= starFloorCount(call)) refuseUnruled(call, "the last floor has no way down");
    const long long ropes = state["tools"].value("1", 0LL);
    if (ropes < 1) call.refuse(code::NOT_ENOUGH_ITEMS);
    nlohmann::json awards = nlohmann::json::array();
    // The treasures are those of the floor being left, and the row added to the records names that
    // floor too.
    for (long long item : starSpecialItems(call, floor)) awards.push_back(festivalPrize(item, 1));
    grantFestival(call, awards);
    state["tools"]["1"] = ropes - 1;
    state["current_floor"] = floor + 1;
    // The deepest floor reached survives a restart: at 5, climbing again from 1 to 2 leaves it at
    // 5.
    state["max_floor"] = std::max(festivalNumber(state, "max_floor"), floor + 1);
    keepFestival(call, "festival_star", state);
    auto st = call.store().prepare(
        "INSERT INTO festival_star_records(player_id, floor, awards, time) VALUES(?, ?, ?, ?)");
    st.bind(1, call.player().id()).bind(2, floor).bind(3, awards.dump()).bind(4, call.now());
    st.run();
    nlohmann::json answer = floorInfo(call, state);
    answer["awards"] = awards;
    return answer;
}

// Back to the top for crystals; only once the player has climbed down.
nlohmann::json starRestart(DevCall& call) {
    nlohmann::json state = festivalState(call, "festival_star", freshStar());
    if (festivalNumber(state, "current_floor") <= 1) refuseUnruled(call, "restart on the first floor");
    festivalSpend(call, RESTART_PRICE);
    // Tools and max_floor stay as they are. The floors pay their treasures again on the new way
    // down, as starNext() does not ask whether they were paid before.
    state["current_floor"] = 1;
    keepFestival(call, "festival_star", state);
    return floorInfo(call, state);
}

nlohmann::json starBuy(DevCall& call) {
    nlohmann::json state = festivalState(call, "festival_star", freshStar());
    const long long tool = call.whole("tool_id", {ROPE, LAMP});
    const long long num = call.whole("num", {1, MOST_TOOLS});
    // Three ropes cost 30 crystals, three lamps 150.
    festivalSpend(call, call.times(num, tool == ROPE ? ROPE_PRICE : LAMP_PRICE));
    const std::string key = std::to_string(tool);
    state["tools"][key] = state["tools"].value(key, 0LL) + num;
    keepFestival(call, "festival_star", state);
    return {{"tools", state["tools"]}};
}

nlohmann::json starRecords(DevCall& call) {
    nlohmann::json self = nlohmann::json::array(), world = nlohmann::json::array();
    // The player's own records come oldest first and without a limit. The world list runs newest
    // first, stops at 20 and includes the player's own descents.
    auto mine = call.store().prepare(
        "SELECT floor, awards, time FROM festival_star_records WHERE player_id = ? ORDER BY record_id");
    mine.bind(1, call.player().id());
    // The awards text was written by starNext() with dump(), so it is parsed without a fallback;
    // malformed text would throw here.
    while (mine.step())
        self.push_back({{"floor", mine.integer(0)},
                        {"awards", nlohmann::json::parse(mine.text(1))},
                        {"time", mine.integer(2)}});
    auto all = call.store().prepare(
        "SELECT floor, awards, time, player_id FROM festival_star_records ORDER BY record_id DESC LIMIT ?");
    all.bind(1, WORLD_RECORDS);
    while (all.step()) {
        const std::optional<DevPlayer> who = DevPlayer::load(call.store(), all.integer(3));
        world.push_back({{"floor", all.integer(0)},
                         {"awards", nlohmann::json::parse(all.text(1))},
                         {"time", all.integer(2)},
                         {"player_name", who ? who->text("player_name") : std::string()}});
    }
    return {{"self_record", self}, {"world_record", world}};
}

// The day's free group change and beach plays come back.
void festivalDayTurn(DevCall& call) {
    // A player without a record is left without one, since a fresh record starts at 0 anyway. The
    // chosen card group stays, and a running beach game goes on with the attacks it has left.
    if (std::optional<nlohmann::json> s =
            loadModeRecord(call.store(), "festival_scratch", call.player().id())) {
        (*s)["changes"] = 0;
        keepFestival(call, "festival_scratch", *s);
    }
    if (std::optional<nlohmann::json> b =
            loadModeRecord(call.store(), "festival_beach", call.player().id())) {
        (*b)["play_times"] = 0;
        keepFestival(call, "festival_beach", *b);
    }
}

}  // namespace

// Defined outside the anonymous namespace to match its declaration in an included header, through
// which the handlers above call it. The reason goes to the log, while the refusal carries just the
// code.
void refuseUnruled(DevCall& call, const std::string& why) {
    call.server().log("devserver: festival message " + std::to_string(call.mid()) + " refused: " + why);
    call.refuse(code::BAD_REQUEST);
}

void registerFestivalHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.dayTurn(festivalDayTurn);
    r.handle(mid::FIREWORK_SEND, fireworkSend);
    r.handle(mid::FIREWORK_TAKE_PHOTO, fireworkPhoto);
    r.handle(mid::BUY_LUCKY_COINS, buyLuckyCoins);
    r.handle(mid::SHUFFLE_SCRATCH_CARD, shuffleScratchCard);
    r.handle(mid::CHANGE_CARDS_GROUP, changeCardsGroup);
    r.handle(mid::CHANGE_AUTO_STATUS, changeAutoStatus);
    r.handle(mid::START_BEACH, startBeach);
    r.handle(mid::BEACH_ATTACK, beachAttack);
    r.handle(mid::BUY_CRIT, buyCrit);
    r.handle(mid::BUY_ATTACK_TIMES, buyAttackTimes);
    r.handle(mid::BEACH_GIVE_UP, beachGiveUp);
    r.handle(mid::STAR_TREASURE_INFO, starInfo);
    r.handle(mid::STAR_TREASURE_NEXT, starNext);
    r.handle(mid::STAR_TREASURE_RESTART, starRestart);
    r.handle(mid::STAR_TREASURE_BUY, starBuy);
    r.handle(mid::STAR_TREASURE_RECORD, starRecords);
}

}  // namespace ozu::dev
