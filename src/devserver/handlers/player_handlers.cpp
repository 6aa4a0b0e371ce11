// The player record, heroes, formations, campaign records and the functions the player opened.
#include <algorithm>
#include <set>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_charges.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_records.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_stages.h"
#include "devserver/dev_trials.h"

namespace ozu::dev {

namespace {

// Four of these tables are keyed on player_id with a second column; heroes and operation_logs are
// the ones that allow many like rows per player. partner_id is handed out by the database across
// all players, so it names one hero by itself. The primary key of formations is what the upsert in
// storeFormation relies on.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS heroes(partner_id INTEGER PRIMARY KEY AUTOINCREMENT, player_id INTEGER NOT NULL,
    table_id INTEGER NOT NULL, record TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS heroes_by_player ON heroes(player_id);
CREATE TABLE IF NOT EXISTS formations(player_id INTEGER NOT NULL, type INTEGER NOT NULL, list TEXT NOT NULL,
    PRIMARY KEY(player_id, type));
CREATE TABLE IF NOT EXISTS stages(player_id INTEGER NOT NULL, campaign_id INTEGER NOT NULL,
    star INTEGER NOT NULL DEFAULT 0, count INTEGER NOT NULL DEFAULT 0, daily_limit INTEGER NOT NULL DEFAULT -1,
    reset_count INTEGER NOT NULL DEFAULT 0, is_rewarded INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY(player_id, campaign_id));
CREATE TABLE IF NOT EXISTS items(player_id INTEGER NOT NULL, item_id INTEGER NOT NULL, num INTEGER NOT NULL,
    PRIMARY KEY(player_id, item_id));
CREATE TABLE IF NOT EXISTS operation_logs(player_id INTEGER NOT NULL, operation_id INTEGER NOT NULL,
    at INTEGER NOT NULL);
)sql";

// Formation kinds of the client (FormationType).
constexpr long long INSTANCE = 1;
// INSTANCE and DEFENSE are also the two ends of the range setFormation takes, so kinds 2 and 3 are
// accepted as well. Changing either value changes what a client may store.
constexpr long long DEFENSE = 4;
// More places than any formation has: five heroes, the rest kept empty with -1.
constexpr std::size_t FORMATION_PLACES = 16;

// Returns the heroes in the order they were created, since partner_id grows with each insert.
nlohmann::json heroesOf(DevStore& store, long long playerId) {
    nlohmann::json list = nlohmann::json::array();
    auto st = store.prepare("SELECT partner_id, record FROM heroes WHERE player_id = ? ORDER BY partner_id");
    st.bind(1, playerId);
    while (st.step()) {
        // With exceptions off, bad JSON gives a discarded value instead of a throw. That is not an
        // object, so one unreadable row is skipped and the rest of the list still goes out.
        nlohmann::json hero = nlohmann::json::parse(st.text(1), nullptr, false);
        if (!hero.is_object()) continue;
        // The ids come from the row and overwrite whatever the record holds. The seeded records
        // carry no partner_id, because it is not known until the insert is done.
        hero["partner_id"] = st.integer(0);
        hero["player_id"] = playerId;
        list.push_back(std::move(hero));
    }
    return list;
}

// One query gathers all ids, so setFormation can check every place of a formation without going
// back to the database.
std::set<long long> heroIdsOf(DevStore& store, long long playerId) {
    std::set<long long> ids;
    auto st = store.prepare("SELECT partner_id FROM heroes WHERE player_id = ?");
    st.bind(1, playerId);
    while (st.step()) ids.insert(st.integer(0));
    return ids;
}

nlohmann::json formationOf(DevStore& store, long long playerId, long long type) {
    auto st = store.prepare("SELECT list FROM formations WHERE player_id = ? AND type = ?");
    st.bind(1, playerId).bind(2, type);
    // A formation never stored and one that does not parse to an array both come back as an empty
    // array, so callers need no null check.
    if (!st.step()) return nlohmann::json::array();
    nlohmann::json list = nlohmann::json::parse(st.text(0), nullptr, false);
    return list.is_array() ? list : nlohmann::json::array();
}

// Replaces the whole list of that player and type, or creates the row if there is none. Nothing is
// checked here: ownership and duplicates are the caller's task.
void storeFormation(DevStore& store, long long playerId, long long type, const nlohmann::json& list) {
    auto st = store.prepare(
        "INSERT INTO formations(player_id, type, list) VALUES(?, ?, ?) "
        "ON CONFLICT(player_id, type) DO UPDATE SET list = excluded.list");
    st.bind(1, playerId).bind(2, type).bind(3, list.dump());
    st.run();
}

// Lets the loaders tell an unknown player, which they refuse, from a known one who merely has no
// heroes or formation.
bool playerExists(DevStore& store, long long playerId) {
    auto st = store.prepare("SELECT 1 FROM players WHERE player_id = ?");
    st.bind(1, playerId);
    return st.step();
}

nlohmann::json pushesOf(DevStore& store, long long playerId) {
    nlohmann::json list = nlohmann::json::array();
    auto st =
        store.prepare("SELECT message_type FROM message_pushes WHERE player_id = ? ORDER BY message_type");
    st.bind(1, playerId);
    while (st.step()) list.push_back(st.integer(0));
    return list;
}

// Answers in two shapes: the full record for the caller, and a short fixed set of fields for
// another player. A field added to the full record therefore does not reach other players unless
// it is also listed in the short one.
nlohmann::json playerInfo(DevCall& call) {
    DevPlayer& self = call.player();
    long long asked = call.optionalWhole("player_id", range::ID).value_or(self.id());
    if (asked != self.id()) {
        auto other = DevPlayer::load(call.store(), asked);
        // other is dereferenced right after this, so the code relies on refuse not returning.
        if (!other) call.refuse(code::NO_ACCOUNT);
        return {{"player_id", other->id()},
                {"player_name", other->text("player_name")},
                {"lev", other->get("lev", 1)},
                {"vip", other->get("vip")},
                {"avatar_id", other->get("avatar_id")},
                {"avatar_frame_id", other->get("avatar_frame_id")},
                {"guild_id", other->get("guild_id")}};
    }
    // The fields added below are worked out on each request and replace any of the same name in
    // the answer.
    nlohmann::json record = self.answer();
    record["player_id"] = self.id();
    record["message_pushes"] = pushesOf(call.store(), self.id());
    // The functions the function table opens at the player's level, stage and VIP level.
    record["func_ids"] = DevRules(call.tables()).openFunctions(self);
    record["left_card_day"] = monthCardDaysLeft(self, call.now());
    return record;
}

// Heroes of any existing player can be asked for, but the sort order is the caller's own setting:
// for another owner it is sent as 0.
nlohmann::json loadHeros(DevCall& call) {
    long long owner = call.optionalWhole("player_id", range::ID).value_or(call.player().id());
    if (!playerExists(call.store(), owner)) call.refuse(code::NO_ACCOUNT);
    return {{"heros", heroesOf(call.store(), owner)},
            {"sort_type", owner == call.player().id() ? call.player().get("_sort_type") : 0}};
}

nlohmann::json loadFormation(DevCall& call) {
    long long type = call.whole("type", range::INDEX);
    long long owner = call.optionalWhole("player_id", range::ID).value_or(call.player().id());
    if (!playerExists(call.store(), owner)) call.refuse(code::NO_ACCOUNT);
    return {{"list", formationOf(call.store(), owner, type)}};
}

// Every place is checked before anything is stored, so a refused list leaves the earlier formation
// as it was.
nlohmann::json setFormation(DevCall& call) {
    long long type = call.whole("type", {INSTANCE, DEFENSE});
    const nlohmann::json& ids = call.list("partner_ids", FORMATION_PLACES);
    std::set<long long> owned = heroIdsOf(call.store(), call.player().id());
    nlohmann::json list = nlohmann::json::array();
    // insert reports false for an id already present, which catches duplicates. With heroes 7 and
    // 9 owned, [7, -1, 9, -1] passes, as -1 skips both checks, while [7, -1, 7] is refused at the
    // third place.
    std::set<long long> seen;
    for (const auto& v : ids) {
        // 0 lies within these bounds but is still refused by the ownership check, as generated
        // hero ids start at 1.
        const long long id = call.wholeOf(v, {-1, range::ID.hi});
        // -1 keeps a place empty; anything else must be an own hero, once.
        if (id != -1 && (!owned.count(id) || !seen.insert(id).second)) call.refuse(code::NO_SUCH_HERO);
        list.push_back(id);
    }
    storeFormation(call.store(), call.player().id(), type, list);
    return nlohmann::json::object();
}

nlohmann::json worldMap(DevCall& call) {
    DevPlayer& p = call.player();
    // A set, so a current stage that already has a row is listed once, and the stages go out in
    // ascending id order.
    std::set<long long> stages;
    auto st = call.store().prepare("SELECT campaign_id FROM stages WHERE player_id = ?");
    st.bind(1, p.id());
    while (st.step()) stages.insert(st.integer(0));
    // The current normal and super stages always have a record, without stars until they are won:
    // the campaign map and the stage detail read it.
    stages.insert(p.get("normal_campaign_id", FIRST_STAGE));
    // 0 or less means the player has no current super stage, so none is added.
    if (p.get("super_campaign_id") > 0) stages.insert(p.get("super_campaign_id"));
    nlohmann::json normal = nlohmann::json::array();
    nlohmann::json elite = nlohmann::json::array();
    for (long long id : stages) {
        // A stage without a campaign_type counts as type 1. Types 1 and 2 thus go to the normal
        // list and 3 to the super list.
        const double type = call.tables().table("campaign").number(id, "campaign_type").value_or(1);
        // Any stage above the two normal kinds is a super stage.
        (type > 2 ? elite : normal).push_back(stageEntry(call, id));
    }
    nlohmann::json maps = nlohmann::json::array();
    const DevTable& chapters = call.tables().table("chapter");
    // Stops at the first chapter the table lacks, even if the player's number is higher: with
    // normal_chapter_id 3 and a table holding chapters 1 and 2, two maps are sent.
    for (long long chapter = 1; chapter <= p.get("normal_chapter_id", 1) && chapters.has(chapter); ++chapter)
        maps.push_back(mapRecord(call, chapter));
    return {{"normal", normal},
            {"super", elite},
            {"challenge", nlohmann::json::array()},
            {"chapter_info", chapterInfo(call)},
            {"maps", maps}};
}

nlohmann::json trialInfos(DevCall& call) {
    return {{"trial_info", trialInfoRecord(call)},
            {"world_boss_info", worldBossInfo(call)},
            {"challenge_info", challengeInfoRecord(call)}};
}

// A new player's first hero, the misc table's "hero:level:star" (the first piece of it).
void seedFirstPartner(DevCall& call) {
    const std::string text =
        call.tables().table("misc").text("game_init_first_partner", "value").value_or("");
    // Turning colons into bars makes all the numbers one flat list: "101:5:2" becomes "101|5|2",
    // read as hero 101, level 5, star 2.
    std::string bars = text;
    std::replace(bars.begin(), bars.end(), ':', '|');
    const std::vector<long long> parts = splitNumbers(bars);
    // With no number or an id the hero table does not know, the player simply starts without a
    // hero.
    if (parts.empty() || !call.tables().table("battle_partner").has(parts[0])) return;
    const long long lev = parts.size() > 1 ? parts[1] : 1, star = parts.size() > 2 ? parts[2] : 1;
    nlohmann::json record = {{"table_id", parts[0]},
                             {"star", star},
                             {"lev", lev},
                             {"color", 1},
                             {"exp", heroExpFloor(call, lev)},
                             {"equips", nlohmann::json::array()},
                             {"skills", NEW_HERO_SKILLS}};
    // No formation is stored along with this hero, so loadFormation answers with an empty list
    // until the player sets one.
    auto st = call.store().prepare("INSERT INTO heroes(player_id, table_id, record) VALUES(?, ?, ?)");
    st.bind(1, call.player().id()).bind(2, parts[0]).bind(3, record.dump());
    st.run();
}

// The veteran's heroes: the first five heroes of the hero table, at level 30 with their base star.
void seedHeroes(DevCall& call, bool veteran) {
    DevPlayer& p = call.player();
    // Set before the branch, so new players and veterans both start at the first chapter and
    // stage.
    p.set("normal_chapter_id", 1);
    p.set("normal_campaign_id", FIRST_STAGE);
    if (!veteran) {
        seedFirstPartner(call);
        return;
    }
    const DevTable& heroes = call.tables().table("battle_partner");
    nlohmann::json team = nlohmann::json::array();
    for (const std::string& id : heroes.ids()) {
        // A hero table with fewer than five rows just gives a smaller team.
        if (team.size() == 5) break;
        long long star = static_cast<long long>(heroes.number(id, "star").value_or(1));
        // std::stoll throws on an id that does not begin with a number, so the keys of this table
        // must be numeric.
        nlohmann::json record = {{"table_id", std::stoll(id)},
                                 {"star", star},
                                 {"lev", 30},
                                 {"color", 3},
                                 {"exp", heroExpFloor(call, 30)},
                                 {"equips", nlohmann::json::array()},
                                 {"skills", NEW_HERO_SKILLS}};
        auto st = call.store().prepare("INSERT INTO heroes(player_id, table_id, record) VALUES(?, ?, ?)");
        st.bind(1, p.id()).bind(2, std::stoll(id)).bind(3, record.dump());
        st.run();
        // Must be read straight after the insert: another insert in between would change the id it
        // returns, and the formations below are built from these ids.
        team.push_back(call.store().lastInsertId());
    }
    storeFormation(call.store(), p.id(), INSTANCE, team);
    storeFormation(call.store(), p.id(), DEFENSE, team);
    // The same team again as text, with a bar after each id, the last included: heroes 4, 5 and 6
    // give "4|5|6|".
    std::string text;
    for (const auto& id : team) text += std::to_string(id.get<long long>()) + "|";
    p.set("formation", text);
    // A few things in the bag.
    const std::pair<long long, long long> items[] = {{40001001, 20}, {40001002, 10}, {50001001, 5}};
    // A plain insert without a conflict clause, so seeding has to run once per player: a second
    // run would hit the primary key of items.
    for (const auto& [item, num] : items) {
        auto st = call.store().prepare("INSERT INTO items(player_id, item_id, num) VALUES(?, ?, ?)");
        st.bind(1, p.id()).bind(2, item).bind(3, num);
        st.run();
    }
}

// The client's record of a step the player took (the opening's steps): kept for the operator.
nlohmann::json operationLog(DevCall& call) {
    // The table has no unique key, so a step reported twice is kept as two rows, each with its own
    // time.
    const long long operation = call.whole("operation_id", range::ID);
    auto st = call.store().prepare("INSERT INTO operation_logs(player_id, operation_id, at) VALUES(?, ?, ?)");
    st.bind(1, call.player().id()).bind(2, operation).bind(3, call.now());
    st.run();
    return nlohmann::json::object();
}

// When the player last practised; no practice is served, so none until one is planted.
nlohmann::json practiceInfo(DevCall& call) {
    return {{"last_time", call.player().get("_practice_last_time")}};
}

}  // namespace

// Ties the functions above to their message ids and hands over the tables and the seeding they
// depend on. A new handler in this group takes effect only once it is added here.
void registerPlayerHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::LOAD_PLAYER_INFO, playerInfo);
    r.handle(mid::LOAD_HEROS, loadHeros);
    r.handle(mid::LOAD_BATTLE_FORMATION, loadFormation);
    r.handle(mid::SET_FORMATION, setFormation);
    r.handle(mid::LOAD_WORLD_MAP, worldMap);
    r.handle(mid::LOAD_TRIAL_INFOS, trialInfos);
    r.handle(mid::SEND_OPERATION_LOG, operationLog);
    r.handle(mid::GET_PRACTICE_INFO, practiceInfo);
    // The caps the server holds for the player (a notice tells the client when they rise).
    r.handle(mid::GET_MAXLEVEL, [](DevCall& call) {
        const DevPlayer& p = call.player();
        // The type is spelled out because a lambda cannot deduce its return type from a bare
        // braced list.
        return nlohmann::json{{"max_lev", p.get("max_lev")}, {"max_color", p.get("max_color")}};
    });
    r.seed(seedHeroes);
    // Each of these ids has its handler registered above, and none of the four handlers itself
    // demands a request field: a missing player_id falls back to the caller. loadFormation
    // differs, as it requires a type.
    for (int mid : {mid::LOAD_PLAYER_INFO, mid::LOAD_HEROS, mid::LOAD_WORLD_MAP, mid::LOAD_TRIAL_INFOS})
        r.startUp(mid);
}

}  // namespace ozu::dev
