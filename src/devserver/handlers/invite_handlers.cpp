// Invitations: every player's own code, the code a new player enters once, and the invite
// missions the inviting player claims as the invited players come along.
//
// Tables:
//   invite_codes   one code per player, made on first need.
//   invitations    who entered whose code (a player has one invitor at most).
//   invite_claims  the missions of `invitation_mission` each player has claimed.
// A player's missions are the heads of the table's chains (`pre_task_id` 0), each followed by its
// `next_task_id` once claimed; a chain whose last mission is claimed shows no more.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_mail.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

const char* INVITE_SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS invite_codes(player_id INTEGER PRIMARY KEY, code TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS invitations(player_id INTEGER PRIMARY KEY, invitor_id INTEGER NOT NULL,
    time INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS invitations_by_invitor ON invitations(invitor_id);
CREATE TABLE IF NOT EXISTS invite_claims(player_id INTEGER NOT NULL, mission_id INTEGER NOT NULL,
    time INTEGER NOT NULL, PRIMARY KEY(player_id, mission_id));
)sql";

// The message of a code that can no longer be entered: an invitor already, or too high a level.
constexpr long long INVITE_CLOSED = 20033;
// A code that names no other player (none, unknown, one's own): its message is the entry
// window's own, so the player reads one text.
constexpr long long INVITE_CODE_WRONG = 20018;
// From this level on a code can no longer be entered.
constexpr long long INVITE_LEVEL_LIMIT = 50;
// The mail of the code-entry reward and what it carries.
constexpr long long INVITE_MAIL_DISPLAY = 5001;
constexpr long long INVITE_MAIL_CRYSTAL = 50;
constexpr long long INVITE_TYPE_COUNT = 1;
constexpr long long INVITE_TYPE_LEVEL = 3;
constexpr long long INVITE_TYPE_VIP = 5;

// Eight base-36 digits; multiplying by a number prime to 2 and 3 keeps the ids apart.
std::string inviteCodeFor(long long playerId) {
    static const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr unsigned long long span = 2821109907456ULL;  // 36^8
    unsigned long long v = (static_cast<unsigned long long>(playerId) * 2654435761ULL) % span;
    std::string code(8, '0');
    for (int i = 7; i >= 0; --i, v /= 36) code[static_cast<std::size_t>(i)] = digits[v % 36];
    return code;
}

std::string ownInviteCode(DevCall& call, long long playerId) {
    auto st = call.store().prepare("SELECT code FROM invite_codes WHERE player_id = ?");
    st.bind(1, playerId);
    if (st.step()) return st.text(0);
    const std::string code = inviteCodeFor(playerId);
    auto add = call.store().prepare("INSERT INTO invite_codes(player_id, code) VALUES(?, ?)");
    add.bind(1, playerId).bind(2, code);
    add.run();
    return code;
}

long long invitorOf(DevCall& call, long long playerId) {
    auto st = call.store().prepare("SELECT invitor_id FROM invitations WHERE player_id = ?");
    st.bind(1, playerId);
    return st.step() ? st.integer(0) : 0;
}

std::vector<DevPlayer> invitedPlayers(DevCall& call) {
    auto st = call.store().prepare(
        "SELECT player_id FROM invitations WHERE invitor_id = ? ORDER BY time, player_id");
    st.bind(1, call.player().id());
    std::vector<long long> ids;
    while (st.step()) ids.push_back(st.integer(0));
    std::vector<DevPlayer> out;
    for (long long id : ids)
        if (std::optional<DevPlayer> p = DevPlayer::load(call.store(), id)) out.push_back(std::move(*p));
    return out;
}

bool claimed(DevCall& call, long long mission) {
    auto st = call.store().prepare("SELECT 1 FROM invite_claims WHERE player_id = ? AND mission_id = ?");
    st.bind(1, call.player().id()).bind(2, mission);
    return st.step();
}

long long inviteNumber(DevCall& call, long long mission, const char* column) {
    return static_cast<long long>(
        call.tables().table("invitation_mission").number(mission, column).value_or(0));
}

// How far the invited players have come for the mission, and its target.
std::pair<long long, long long> inviteProgress(DevCall& call, long long mission,
                                               const std::vector<DevPlayer>& invited) {
    const std::vector<long long> need = splitNumbers(
        call.tables().table("invitation_mission").text(std::to_string(mission), "task_num").value_or(""));
    const long long target = need.empty() ? 0 : need[0];
    const long long threshold = need.size() > 1 ? need[1] : 0;
    long long done = 0;
    switch (inviteNumber(call, mission, "type")) {
        case INVITE_TYPE_COUNT:
            done = static_cast<long long>(invited.size());
            break;
        case INVITE_TYPE_LEVEL:
            for (const DevPlayer& p : invited) done += p.get("lev", 1) >= threshold ? 1 : 0;
            break;
        case INVITE_TYPE_VIP:
            for (const DevPlayer& p : invited) done += p.get("vip") >= threshold ? 1 : 0;
            break;
        default:
            break;
    }
    return {done, target};
}

// The mission each chain stands at.
std::vector<long long> currentMissions(DevCall& call) {
    const DevTable& table = call.tables().table("invitation_mission");
    std::vector<long long> out;
    for (const std::string& key : table.ids()) {
        if (table.number(key, "pre_task_id").value_or(0) != 0) continue;
        long long m = std::stoll(key);
        // A chain is no longer than the table.
        for (std::size_t guard = 0; m != 0 && claimed(call, m) && guard <= table.ids().size(); ++guard)
            m = inviteNumber(call, m, "next_task_id");
        if (m != 0 && table.has(m)) out.push_back(m);
    }
    return out;
}

nlohmann::json inviteState(DevCall& call) {
    const std::vector<DevPlayer> invited = invitedPlayers(call);
    nlohmann::json missions = nlohmann::json::array();
    for (long long m : currentMissions(call)) {
        const auto [done, target] = inviteProgress(call, m, invited);
        missions.push_back({{"mission_id", m}, {"can_award", target > 0 && done >= target}});
    }
    nlohmann::json players = nlohmann::json::array();
    for (const DevPlayer& p : invited)
        players.push_back({{"player_name", p.text("player_name")},
                           {"lev", p.get("lev", 1)},
                           {"vip", p.get("vip")},
                           {"charge", p.get("charge")},
                           {"region", p.get("region")},
                           {"region_name", p.text("region_name")},
                           {"avatar_id", p.get("avatar_id")},
                           {"avatar_frame_id", p.get("avatar_frame_id")}});
    return {{"missions", std::move(missions)}, {"invite_players", std::move(players)}};
}

nlohmann::json loadInviteInfos(DevCall& call) {
    nlohmann::json answer = inviteState(call);
    const long long self = call.player().id();
    answer["invite_code"] = ownInviteCode(call, self);
    const long long invitor = invitorOf(call, self);
    answer["invitor_id"] = invitor;
    std::optional<DevPlayer> who = invitor ? DevPlayer::load(call.store(), invitor) : std::nullopt;
    answer["invitor_name"] = who ? who->text("player_name") : std::string();
    return answer;
}

nlohmann::json getInviteAward(DevCall& call) {
    const long long mission = call.whole("mission_id", range::ID);
    if (!call.tables().table("invitation_mission").has(mission)) call.refuse(code::BAD_REQUEST);
    if (claimed(call, mission)) call.refuse(code::ALREADY_CLAIMED);
    const std::vector<long long> current = currentMissions(call);
    if (std::find(current.begin(), current.end(), mission) == current.end()) call.refuse(code::NOT_REACHED);
    const auto [done, target] = inviteProgress(call, mission, invitedPlayers(call));
    if (target <= 0 || done < target) call.refuse(code::NOT_REACHED);
    const long long crystal = inviteNumber(call, mission, "diamond");
    if (crystal < 0) call.refuse(code::BAD_REQUEST);
    call.player().add("crystal", crystal);
    auto st = call.store().prepare("INSERT INTO invite_claims(player_id, mission_id, time) VALUES(?, ?, ?)");
    st.bind(1, call.player().id()).bind(2, mission).bind(3, call.now());
    st.run();
    return {
        {"awards", nlohmann::json::array({{{"table_id", -1}, {"item_num", crystal}, {"crystal", crystal}}})},
        {"new_infos", inviteState(call)}};
}

nlohmann::json sendInviteCode(DevCall& call) {
    const std::string code = call.text("invite_code");
    DevPlayer& p = call.player();
    if (invitorOf(call, p.id()) != 0 || p.get("lev", 1) >= INVITE_LEVEL_LIMIT) call.refuse(INVITE_CLOSED);
    if (code.empty()) call.refuse(INVITE_CODE_WRONG);
    auto st = call.store().prepare("SELECT player_id FROM invite_codes WHERE code = ?");
    st.bind(1, code);
    if (!st.step()) call.refuse(INVITE_CODE_WRONG);
    const long long invitor = st.integer(0);
    if (invitor == p.id()) call.refuse(INVITE_CODE_WRONG);
    std::optional<DevPlayer> who = DevPlayer::load(call.store(), invitor);
    if (!who) call.refuse(INVITE_CODE_WRONG);
    auto add = call.store().prepare("INSERT INTO invitations(player_id, invitor_id, time) VALUES(?, ?, ?)");
    add.bind(1, p.id()).bind(2, invitor).bind(3, call.now());
    add.run();
    postMail(call, {{"display_id", INVITE_MAIL_DISPLAY},
                    {"params", nlohmann::json::array()},
                    {"attach", {{{"item", "crystal"}, {"num", INVITE_MAIL_CRYSTAL}}}}});
    return {{"invitor_id", invitor}, {"invitor_name", who->text("player_name")}};
}

}  // namespace

void registerInviteHandlers(DevRegistry& r) {
    r.schema(INVITE_SCHEMA);
    r.seed([](DevCall& call, bool) { ownInviteCode(call, call.player().id()); });
    r.handle(mid::LOAD_INVITE_INFOS, loadInviteInfos);
    r.startUp(mid::LOAD_INVITE_INFOS);
    r.handle(mid::GET_INVITE_AWARD, getInviteAward);
    r.handle(mid::SEND_INVITE_CODE, sendInviteCode);
}

}  // namespace ozu::dev
