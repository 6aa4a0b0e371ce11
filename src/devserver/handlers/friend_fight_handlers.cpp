// Friend fights: a friend is invited with a team, answers with his own, and the server judges the
// rounds with the battle library; the record is what FRIEND_FIGHT_RECORD hands out round by round.
//
// Tables:
//   friend_fight_invites  an invitation waiting for its answer, with the inviter's team.
#include <string>
#include <vector>

#include "app/core/enums/notice_type.h"
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_fights.h"
#include "devserver/dev_friends.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_numbers.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_store.h"

namespace ozu::dev {

namespace friend_fights {

// The primary key allows one waiting invitation per ordered pair, so A may have invited B while B
// has also invited A. The team column holds only hero ids, as a JSON array such as [12,13]; the
// heroes themselves are read when the fight is accepted.
const char* FIGHT_SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS friend_fight_invites(from_id INTEGER NOT NULL, to_id INTEGER NOT NULL,
    mode INTEGER NOT NULL, team TEXT NOT NULL, time INTEGER NOT NULL, PRIMARY KEY(from_id, to_id));
)sql";

constexpr long long NOT_FRIEND = 33007;
constexpr long long FIGHT_ONESELF = 33016;
constexpr long long ALREADY_INVITED = 33017;
// Also the answer when the invitation exists but none of its heroes can be found any more.
constexpr long long NO_INVITATION = 33018;
// Both teams stand as they are; no other mode is judged here.
constexpr long long PLAIN_MODE = 1;
// An odd count, so one side has the majority of the rounds and no tie needs handling.
constexpr long long ROUNDS = 3;
constexpr int FIGHT_TYPE = 1;

// The session player's team of a request: his own heroes, each once.
nlohmann::json ownTeam(DevCall& call) {
    const std::vector<long long> ids = call.idList("formation", TEAM_SIZE);
    if (ids.empty()) call.refuse(code::BAD_REQUEST);
    nlohmann::json team = nlohmann::json::array();
    for (std::size_t k = 0; k < ids.size(); ++k) {
        // Compared with the earlier picks only: for 12, 13, 12 the third is refused at k = 2,
        // since k = 0 already holds that id.
        for (std::size_t j = 0; j < k; ++j)
            if (ids[j] == ids[k]) call.refuse(code::BAD_REQUEST);
        team.push_back(ownHero(call, ids[k]));
    }
    return team;
}

// The heroes of another player's team as they stand now; those gone since are left out.
nlohmann::json storedTeam(DevCall& call, long long playerId, const nlohmann::json& ids) {
    // Unlike ownTeam this refuses nothing: an id that is no integer, a missing row or a record
    // that does not parse just shortens the team, down to an empty one that the caller has to
    // check for.
    nlohmann::json team = nlohmann::json::array();
    for (const nlohmann::json& id : ids) {
        if (!id.is_number_integer()) continue;
        auto st = call.store().prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
        st.bind(1, playerId).bind(2, id.get<long long>());
        if (!st.step()) continue;
        nlohmann::json hero = nlohmann::json::parse(st.text(0), nullptr, false);
        if (!hero.is_object()) continue;
        // Both ids are written over whatever the stored record holds, since describe and teamText
        // read partner_id from the hero.
        hero["partner_id"] = id;
        hero["player_id"] = playerId;
        team.push_back(std::move(hero));
    }
    return team;
}

bool invited(DevCall& call, long long from, long long to) {
    auto st = call.store().prepare("SELECT 1 FROM friend_fight_invites WHERE from_id = ? AND to_id = ?");
    st.bind(1, from).bind(2, to);
    return st.step();
}

nlohmann::json inviteFriendFight(DevCall& call) {
    const long long me = call.player().id();
    const long long id = call.whole("player_id", range::ID);
    const long long mode = call.optionalWhole("mode", {PLAIN_MODE, PLAIN_MODE}).value_or(PLAIN_MODE);
    if (id == me) call.refuse(FIGHT_ONESELF);
    if (!friends_store::areFriends(call, me, id)) call.refuse(NOT_FRIEND);
    // Asked before the insert, which would otherwise run into the primary key on a second
    // invitation to the same player.
    if (invited(call, me, id)) call.refuse(ALREADY_INVITED);
    nlohmann::json ids = nlohmann::json::array();
    // ownTeam checks the whole team, but only the ids are kept, so a hero that changes before the
    // answer fights as he is by then.
    for (const nlohmann::json& hero : ownTeam(call)) ids.push_back(hero["partner_id"]);
    auto st = call.store().prepare(
        "INSERT INTO friend_fight_invites(from_id, to_id, mode, team, time) VALUES(?, ?, ?, ?, ?)");
    st.bind(1, me).bind(2, id).bind(3, mode).bind(4, ids.dump()).bind(5, call.now());
    st.run();
    // playerRecord is dereferenced unchecked because for the caller it is built from the call's
    // own player and cannot be empty.
    call.push(id, mid::PLAYER_NOTICE,
              {{"notice_type", static_cast<int>(NoticeType::FRIEND_FIGHT)},
               {"params", {{"player_info", *friends_store::playerRecord(call, me)}, {"mode", mode}}}});
    return nlohmann::json::object();
}

// One side of the record: its player, its partners by id, no pets.
void describe(DevCall& call, nlohmann::json& record, const char* side, long long playerId,
              const nlohmann::json& team) {
    // For a player who is not in the store p stays empty, and the names below become empty
    // strings.
    const std::optional<DevPlayer> p = playerId == call.player().id()
                                           ? std::optional<DevPlayer>(call.player())
                                           : DevPlayer::load(call.store(), playerId);
    // The region is the id without its last five digits: 1200034 / 100000 gives 12.
    record[std::string(side) + "_player_info"] = {{"region_name", p ? p->text("region_name") : std::string()},
                                                  {"guild_name", p ? p->text("guild_name") : std::string()},
                                                  {"region", playerId / 100000}};
    // Starting from an object keeps an empty team as {} instead of null.
    nlohmann::json partners = nlohmann::json::object();
    for (const nlohmann::json& hero : team)
        partners[std::to_string(hero.value("partner_id", 0LL))] = {
            {"table_id", hero.value("table_id", 0LL)}, {"star", hero.value("star", 1LL)},
            {"color", hero.value("color", 1LL)},       {"is_skin_on", hero.value("is_skin_on", 0LL)},
            {"has_skin", hero.value("has_skin", 0LL)}, {"skin_id", hero.value("skin_id", 0LL)}};
    record[std::string(side) + "_partners_info"] = std::move(partners);
    record[std::string(side) + "_pet_info"] = nlohmann::json::object();
}

// Heroes 12 and 13 give "12:13"; an empty team gives an empty string.
std::string teamText(const nlohmann::json& team) {
    std::string out;
    for (const nlohmann::json& hero : team) {
        if (!out.empty()) out += ":";
        out += std::to_string(hero.value("partner_id", 0LL));
    }
    return out;
}

// All rounds are judged before this handler writes anything, so a refusal on the way comes before
// the record is stored or the invitation dropped. The friendship is asked again because it may
// have ended since the invitation was sent.
nlohmann::json acceptFriendFight(DevCall& call) {
    const long long me = call.player().id();
    const long long inviter = call.whole("player_id", range::ID);
    auto st = call.store().prepare("SELECT team FROM friend_fight_invites WHERE from_id = ? AND to_id = ?");
    st.bind(1, inviter).bind(2, me);
    if (!st.step()) call.refuse(NO_INVITATION);
    // Text that does not parse yields no usable ids, so storedTeam returns an empty team and the
    // invitation is refused below.
    const nlohmann::json theirIds = nlohmann::json::parse(st.text(0), nullptr, false);
    if (!friends_store::areFriends(call, me, inviter)) call.refuse(NOT_FRIEND);
    const nlohmann::json mine = ownTeam(call);
    const nlohmann::json theirs = storedTeam(call, inviter, theirIds);
    // The inviter has parted with every hero he named: the invitation no longer stands.
    if (theirs.empty()) call.refuse(NO_INVITATION);

    nlohmann::json info = {{"A_player_id", inviter}, {"B_player_id", me}, {"battle_count", ROUNDS}};
    nlohmann::json reports = nlohmann::json::array();
    long long aWins = 0;
    const std::string teams = teamText(theirs) + "|" + teamText(mine);
    for (long long round = 1; round <= ROUNDS; ++round) {
        // The round number goes into the seed so that the three rounds, fought by the same teams
        // at nearly the same time, get different seeds.
        const long long seed = call.now() * 1000003LL + inviter * 31 + me * 7 + round;
        std::optional<Fought> fought = runFight(call, FIGHT_TYPE, theirs, mine, seed);
        if (!fought) call.refuse(code::UNKNOWN);
        if (fought->won) ++aWins;
        info["team_" + std::to_string(round)] = teams;
        info["pet_id_" + std::to_string(round)] = "0|0";
        // Holds the id of the round's winner, not a yes or no.
        info["win_" + std::to_string(round)] = fought->won ? inviter : me;
        reports.push_back(fought->report);
    }
    // Two of three rounds decide: aWins = 2 gives 4 > 3 and the inviter wins, aWins = 1 gives 2 >
    // 3, which is false, and the accepting player wins.
    const long long winner = aWins * 2 > ROUNDS ? inviter : me;
    info["winner_id"] = winner;
    nlohmann::json record = {{"record_info", info}, {"reports", reports}};
    describe(call, record, "A", inviter, theirs);
    describe(call, record, "B", me, mine);
    auto keep = call.store().prepare("INSERT INTO friend_fights(a_id, b_id, record) VALUES(?, ?, ?)");
    keep.bind(1, inviter).bind(2, me).bind(3, record.dump());
    keep.run();
    // Read straight after the insert, because a later insert would replace the value.
    const long long recordId = call.store().lastInsertId();
    // Removing the row is also what lets the inviter invite this player again, as
    // inviteFriendFight refuses while it exists.
    dropFightInvitation(call, inviter, me);
    return {{"record_id", recordId}, {"battle_count", ROUNDS}, {"winner_id", winner}};
}

}  // namespace friend_fights

// Lives outside friend_fights because rejectFriendFight uses it too. The order of the ids matters,
// and a pair without an invitation simply deletes nothing.
void dropFightInvitation(DevCall& call, long long inviter, long long invited) {
    auto st = call.store().prepare("DELETE FROM friend_fight_invites WHERE from_id = ? AND to_id = ?");
    st.bind(1, inviter).bind(2, invited);
    st.run();
}

void registerFriendFightHandlers(DevRegistry& r) {
    using namespace friend_fights;
    // Creates the invitations only; friend_fights, where the judged records go, belongs to the
    // schema of the friend handlers.
    r.schema(FIGHT_SCHEMA);
    r.handle(mid::INVITE_FRIEND_FIGHT, inviteFriendFight);
    r.handle(mid::ACCEPT_FRIEND_FIGHT, acceptFriendFight);
}

}  // namespace ozu::dev
