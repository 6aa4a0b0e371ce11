/*
 * Sends the playoff requests and keeps their answers as JSON members, through the base class's
 * send, whose success step runs before the caller's callback. The base answer replaces the five
 * info blocks. Answers about a group, a declaration or a support patch single records inside
 * players_info, so those edits last only until the next base answer. Group building and the
 * membership test both read the id list under key "2" of battle_status.
 */
#include "app/arena/models/playoffs.h"

#include <string>

#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

namespace playoffs_model {
namespace {

// Text, because it is a key inside battle_status; the numeric stage of playoff_info is compared
// separately.
constexpr const char* JOIN_STAGE = "2";

}  // namespace
}  // namespace playoffs_model

// The base class asks for this when it fetches a battle report, so the shared flow sends the
// playoffs' own message.
int Playoffs::fightMessage() const {
    return mid::PLAYOFFS_BATTLE;
}

void Playoffs::getBasePlayers(Callback callback) {
    send(mid::PLAYOFFS_GET_PLAYOFF_INFO, nlohmann::json::object(), std::move(callback),
         [this](const nlohmann::json& answer) {
             // A field that does not come as an object empties its member, so no block of an older
             // answer survives beside the new ones.
             for (auto [field, into] : {std::pair{"battle_status", &battle_status},
                                        {"players_info", &players_info},
                                        {"player_info", &player_info},
                                        {"playoff_info", &playoff_info},
                                        {"support_info", &support_info}}) {
                 const nlohmann::json& v = jsonField(answer, field);
                 *into = v.is_object() ? v : nlohmann::json::object();
             }
             // Has to follow the loop, as it reads the playoff_info and battle_status just stored.
             // Below stage 2, or without a readable stage, group_info keeps what it held.
             if (readWholeField(playoff_info, "stage").value_or(0) >= 2) rebuildGroups();
         });
}

void Playoffs::rebuildGroups() {
    group_info.clear();
    const nlohmann::json& ids = jsonField(battle_status, playoffs_model::JOIN_STAGE);
    for (int g = 0; g < GROUPS; ++g) {
        std::vector<long long> group;
        for (int k = 0; k < GROUP_SIZE; ++k) {
            // The place in the list alone decides the group: for g = 5 the indexes are 20 to 23.
            // An unreadable id is left out of its group, and later groups do not shift.
            const std::size_t at = static_cast<std::size_t>(g * GROUP_SIZE + k);
            if (ids.is_array() && at < ids.size())
                if (auto id = wholeNumber(ids[at])) group.push_back(*id);
        }
        // Pushed even when empty, so a rebuild always ends with GROUPS entries and a group's index
        // stays its number from 0.
        group_info.push_back(std::move(group));
    }
}

bool Playoffs::hasJoin() const {
    const nlohmann::json& ids = jsonField(battle_status, playoffs_model::JOIN_STAGE);
    if (!ids.is_array()) return false;
    const long long me = ownID();
    // An entry that is no whole number gives an empty optional, which equals no id, so it needs no
    // check of its own.
    for (const auto& id : ids)
        if (wholeNumber(id) == std::optional<long long>(me)) return true;
    return false;
}

nlohmann::json Playoffs::matchList(const nlohmann::json& playerId) const {
    // Null, unreadable and 0 all fall together here and return the whole list as a copy.
    const long long id = wholeNumber(playerId).value_or(0);
    if (id == 0) return match_list;
    nlohmann::json fights = nlohmann::json::array();
    const nlohmann::json& all = jsonField(match_list, "fight_list");
    if (all.is_array())
        for (const auto& fight : all)
            if (readWholeField(fight, "A_player_id") == std::optional<long long>(id) ||
                readWholeField(fight, "B_player_id") == std::optional<long long>(id))
                fights.push_back(fight);
    // The filtered result has just these two keys, while the unfiltered one carries whatever else
    // the server put in match_list.
    return {{"fight_list", fights}, {"playoff_info", jsonField(match_list, "playoff_info")}};
}

void Playoffs::getRecordList(const nlohmann::json& playerId, const nlohmann::json& stage, Callback callback) {
    // An unreadable player id goes out as 0; the stage is passed on exactly as given.
    send(mid::PLAYOFFS_RECORD, {{"player_id", wholeNumber(playerId).value_or(0)}, {"stage", stage}},
         std::move(callback));
}

// Asking for a record creates it, so the id appears in players_info afterwards. Both checks are
// needed because operator[] with a text key throws on an array or a number. The reference points
// into players_info: use it at once and do not keep it past the next base answer, which replaces
// the object.
nlohmann::json& Playoffs::playerRecord(long long id) {
    if (!players_info.is_object()) players_info = nlohmann::json::object();
    nlohmann::json& record = players_info[std::to_string(id)];
    if (!record.is_object()) record = nlohmann::json::object();
    return record;
}

void Playoffs::getGroupDetail(const nlohmann::json& groupId, Callback callback) {
    send(mid::PLAYOFFS_GET_GROUP_DETAILS, {{"index", groupId}}, std::move(callback),
         [this](const nlohmann::json& answer) {
             if (!answer.is_object()) return;
             for (auto it = answer.begin(); it != answer.end(); ++it) {
                 // The answer is keyed by player id in text form; keys that are no whole number,
                 // and values that are no object, are passed over.
                 const std::optional<long long> id = wholeNumber(nlohmann::json(it.key()));
                 if (!id || !it.value().is_object()) continue;
                 nlohmann::json& record = playerRecord(*id);
                 // Merged key by key and only when sent, so the rest of the record, such as a kept
                 // "dec", stays.
                 for (const char* key : {"fans", "sign_up_times", "win_times"})
                     if (it.value().contains(key)) record[key] = it.value()[key];
             }
         });
}

void Playoffs::setDeclaration(const nlohmann::json& params, Callback callback) {
    const nlohmann::json fields = params.is_object() ? params : nlohmann::json::object();
    // Copied now because the success step keeps the declaration that was sent and does not read
    // the answer.
    const nlohmann::json dec = jsonField(fields, "dec");
    // Without a callback the declaration is sent but not kept: nobody is there to show it.
    if (!callback) return send(mid::PLAYOFFS_SET_DECLARATION, fields, {});
    send(mid::PLAYOFFS_SET_DECLARATION, fields, std::move(callback),
         [this, dec](const nlohmann::json&) { playerRecord(ownID())["dec"] = dec; });
}

void Playoffs::addFans(long long id, long long delta) {
    nlohmann::json& record = playerRecord(id);
    // A missing count starts at 0, so a first fan gives 1.
    record["fans"] = readWholeField(record, "fans").value_or(0) + delta;
}

void Playoffs::support(const nlohmann::json& params, Callback callback) {
    const nlohmann::json fields = params.is_object() ? params : nlohmann::json::object();
    // Without a callback the request still goes out, but support_info and the fan counts are not
    // updated from its answer.
    if (!callback) return send(mid::PLAYOFFS_SUPPORT, fields, {});
    send(mid::PLAYOFFS_SUPPORT, fields, std::move(callback), [this](const nlohmann::json& answer) {
        // The former choice must be read before support_info is overwritten. Moving from player 7
        // to player 9 takes one fan from 7 and gives one to 9; choosing 7 again takes one and
        // gives it back. An id of 0 means nobody and touches no record.
        const long long before = readWholeField(support_info, "support_player").value_or(0);
        if (before != 0) addFans(before, -1);
        support_info = answer;
        const long long now = readWholeField(answer, "support_player").value_or(0);
        if (now != 0) addFans(now, 1);
    });
}

void Playoffs::getMatchList(Callback callback) {
    send(mid::PLAYOFFS_GET_MATCH_LIST, nlohmann::json::object(), std::move(callback),
         [this](const nlohmann::json& answer) { match_list = answer; });
}

void Playoffs::getBattleScoresInfo(const nlohmann::json& playerId, Callback callback) {
    // The same message as the region arena's getBattleScoresInfo, here with a player id; nothing
    // of the answer is kept.
    send(mid::GET_REARENA_PARTNERS, {{"player_id", playerId}}, std::move(callback));
}

}  // namespace ozu
