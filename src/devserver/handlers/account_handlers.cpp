// Accounts, regions, the login and the announcement.
#include <algorithm>
#include <cctype>
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// The last story scene a campaign battle plays: the veteran has seen every one of them, so its
// stages are fought without the tutorial's talks.
long long veteranStory(DevCall& call) {
    const DevTable& battles = call.tables().table("battle");
    // The starting value is a floor: it is returned when no matching battle names a higher story.
    long long last = 100127;
    for (const std::string& id : battles.ids()) {
        // Rows without a campaign_type read as 0 and are skipped like those of other types.
        if (battles.number(id, "campaign_type").value_or(0) != 1) continue;
        for (const char* column : {"story1_id", "story2_id"})
            for (long long story : splitNumbers(battles.text(id, column).value_or("")))
                last = std::max(last, story);
    }
    return last;
}

// IF NOT EXISTS lets the statement run again on a store that already has the table and its rows.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS announcements(id INTEGER PRIMARY KEY, title TEXT NOT NULL, content TEXT NOT NULL);
)sql";

// Account ids are what the player types on the desktop: short, plain characters.
bool validSid(const std::string& sid) {
    // The limit is in bytes. An empty id is refused too.
    if (sid.empty() || sid.size() > 32) return false;
    // The unsigned type matters: isalnum is undefined for the negative values a plain char may
    // give for bytes above 127.
    for (unsigned char c : sid) {
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    }
    return true;
}

// A fresh store offers the regions of the server_select table.
void ensureRegions(DevStore& store, const DevTables& tables) {
    auto count = store.prepare("SELECT COUNT(*) FROM regions");
    count.step();
    // Only an empty regions table is filled, so later changes to server_select do not reach a
    // store that already has regions. The count query yields one row even then, which is why its
    // step needs no test.
    if (count.integer(0) > 0) return;
    const DevTable& regions = tables.table("server_select");
    for (const std::string& id : regions.ids()) {
        auto add = store.prepare("INSERT INTO regions(region_id, name) VALUES(?, ?)");
        // The id must be numeric, since stoll throws otherwise. A region without a server_name is
        // named by its id.
        add.bind(1, std::stoll(id)).bind(2, regions.text(id, "server_name").value_or(id));
        add.run();
    }
}

nlohmann::json regionList(DevStore& store, const DevTables& tables) {
    ensureRegions(store, tables);
    nlohmann::json list = nlohmann::json::array();
    auto st = store.prepare("SELECT region_id, name FROM regions ORDER BY region_id");
    while (st.step()) list.push_back({{"region_id", st.integer(0)}, {"name", st.text(1)}});
    return list;
}

bool regionExists(DevStore& store, const DevTables& tables, long long region) {
    // Filled here as well as in regionList, so a login works on a fresh store even if the client
    // never asked for the list.
    ensureRegions(store, tables);
    auto st = store.prepare("SELECT 1 FROM regions WHERE region_id = ?");
    st.bind(1, region);
    return st.step();
}

nlohmann::json userRegions(DevCall& call) {
    nlohmann::json players = nlohmann::json::array();
    std::string sid = call.text("sid");
    // Without a sid the answer still carries the regions, with an empty players list.
    if (!sid.empty()) {
        auto st = call.store().prepare("SELECT player_id FROM accounts WHERE sid = ? ORDER BY region");
        st.bind(1, sid);
        while (st.step()) {
            auto player = DevPlayer::load(call.store(), st.integer(0));
            // An account whose player cannot be loaded is left out, and the rest are still listed.
            if (!player) continue;
            players.push_back({{"region", player->get("region")},
                               {"lev", player->get("lev", 1)},
                               {"name", player->text("player_name")},
                               {"avatar_id", player->get("avatar_id")},
                               {"avatar_frame_id", player->get("avatar_frame_id")}});
        }
    }
    return {{"regions", regionList(call.store(), call.tables())}, {"players", players}};
}

nlohmann::json announcement(DevCall& call) {
    nlohmann::json contents = nlohmann::json::array();
    auto st = call.store().prepare("SELECT title, content FROM announcements ORDER BY id");
    while (st.step()) contents.push_back({{"title", st.text(0)}, {"content", st.text(1)}});
    nlohmann::json record = {{"contents", contents}};
    // The inner record is sent as a string, not as nested JSON, so the client has to parse it a
    // second time. With no announcements the field holds the text {"contents":[]}.
    return {{"contents", record.dump()}};
}

// Logs an account into a region. The sid and region are checked before playerFor looks up the
// player, so a refused login gets no player and no session. The player is then brought up to date,
// and the token is sent with the start-up answers the client needs.
nlohmann::json retrieveToken(DevCall& call) {
    DevServer& server = call.server();
    std::string sid = call.text("sid");
    // A refused login: another status and a text, which the client shows before it exits.
    if (!validSid(sid))
        throw DevRefusal(code::NO_ACCOUNT, server.tables().messageText(code::NO_ACCOUNT), 403);
    auto region = call.optionalWhole("region", range::ID);
    // The region is dereferenced right after this, so the code relies on refuse not returning.
    if (!region || !regionExists(call.store(), call.tables(), *region)) call.refuse(code::BAD_REQUEST);

    bool isNew = false;
    long long id = server.playerFor(sid, *region, isNew);
    auto player = DevPlayer::load(call.store(), id);
    if (!player) call.refuse(code::UNKNOWN);
    const bool dayTurned = server.rules().bringUpToDate(*player, call.now());
    player->save(call.store());
    // The player is moved into the call, so from here on only call.player() may be used. The day
    // turns and start-up handlers below work through it, which is why this comes before them.
    call.setPlayer(std::move(*player));
    // Run before the start-up answers are built, so those already show the state after the day
    // turn.
    if (dayTurned)
        for (const DevDayTurn& turn : server.registry().dayTurns()) turn(call);

    std::string token = server.openSession(id);
    nlohmann::json detail = nlohmann::json::object();
    // Each start-up message is answered through its own handler and stored under its id as text,
    // which spares the client a request for each.
    for (int mid : server.registry().startUpMessages())
        detail[std::to_string(mid)] = server.answerFor(mid, call);
    // Without a port there is no address to give, and log_url stays empty.
    std::string logUrl =
        server.port() > 0 ? "http://127.0.0.1:" + std::to_string(server.port()) + "/log" : "";
    // The uid is the player id shifted by 800000: player 7 gets 800007.
    nlohmann::json answer = {{"token", token},     {"region", *region}, {"log_url", logUrl},
                             {"uid", 800000 + id}, {"player_id", id},   {"is_new", isNew ? 1 : 0},
                             {"detail", detail}};
    // Sent only when the player's record has the field, so the client can get an answer without
    // it.
    if (call.player().has("story_type")) answer["story_type"] = call.player().at("story_type");
    return answer;
}

// What every player starts with; the seeded veterans are mid-game players.
void seedRecord(DevCall& call, bool veteran) {
    // Writes each field outright, so running it on a player in progress would reset them. The _sid
    // and region fields are read here and have to be set beforehand.
    DevPlayer& p = call.player();
    const DevRules& rules = call.rules();
    long long lev = veteran ? 30 : 1;
    long long vip = veteran ? 3 : 0;
    // Each veteran is named after its account ("dev指揮官", "dev2指揮官").
    p.set("player_name", veteran ? p.text("_sid") + "指揮官" : "");
    auto region = call.store().prepare("SELECT name FROM regions WHERE region_id = ?");
    region.bind(1, p.get("region"));
    p.set("region_name", region.step() ? region.text(0) : std::string());
    p.set("lev", lev);
    // Experience is looked up for the level below, 29 for a level 30 veteran, and is 0 when the
    // rules have no total for it.
    p.set("exp", veteran ? rules.totalExp(lev - 1).value_or(0) : 0);
    p.set("max_lev", DevRules::MAX_TEAM_LEV);
    p.set("max_color", 6);
    p.set("vip", vip);
    // Taken from the vip table so that the amount charged agrees with the vip level set above.
    p.set("charge",
          veteran ? static_cast<long long>(call.tables().table("vip").number(vip, "charge_req").value_or(0))
                  : 0);
    p.set("mana", veteran ? 250000 : 10000);
    p.set("crystal", veteran ? 3000 : 100);
    // A veteran starts at the cap for its level; a new player gets the misc table's amount, or 60
    // when there is none.
    p.set("energy", veteran ? rules.energyCap(lev)
                            : static_cast<long long>(call.tables().misc("game_init_energy").value_or(60)));
    p.set("energy_time", 0);
    // The veteran has spent some skill points, and they are growing back.
    p.set("skill_point", veteran ? 4 : 10);
    p.set("skill_time", veteran ? call.now() : 0);
    for (const char* key :
         {"buy_mana_times", "buy_energy_times", "buy_skill_times", "arena_coin", "march_coin", "top_coin",
          "world_boss_coin", "guild_coin", "team_dungeon_coin", "guild_id"})
        p.set(key, 0);
    p.set("avatar_id", 0);
    p.set("avatar_frame_id", 0);
    // The veteran is past the opening guide (at its last step) and the first chapter's story scenes.
    const std::vector<std::string>& guide = call.tables().table("new_guide1").ids();
    // ids() is in file order, so the last step is the last row of the file. An empty guide table
    // gives 0.
    p.set("guide_id", veteran && !guide.empty() ? std::stoll(guide.back()) : 0);
    p.set("story_id", veteran ? veteranStory(call) : 0);
    p.set("story_state", veteran ? 1 : 0);
    p.set("first_edit_name", veteran ? 1 : 0);
    p.set("show_edit_name_flag", veteran ? 1 : 0);
    p.set("preset_teams", nlohmann::json::object());
    p.set("_reset_day", DevRules::dayOf(call.now()));
}

}  // namespace

// Hands the table, the handlers and the seeding function to the registry. LOAD_REGIONS wraps the
// same regionList that LOAD_USER_REGIONS uses, so both show the same regions.
void registerAccountHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::RETRIEVE_TOKEN, retrieveToken);
    r.handle(mid::LOAD_USER_REGIONS, userRegions);
    r.handle(mid::LOAD_REGIONS, [](DevCall& call) {
        return nlohmann::json{{"regions", regionList(call.store(), call.tables())}};
    });
    r.handle(mid::LOAD_ANNOUNCE, announcement);
    r.seed(seedRecord);
}

}  // namespace ozu::dev
