/*
 * Runs the casual matchmaking requests and tracks whether the player is waiting for an opponent.
 * isMatching rises when a match request succeeds and falls on a successful cancel, on
 * stopMatching, or when the base class starts a battle. A refused request leaves it unchanged.
 */
#include "app/arena/models/region_casual_arena.h"

#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

int RegionCasualArena::fightMessage() const {
    return mid::REGION_CASUAL_GET_FIGHT_REPORT;
}

void RegionCasualArena::getRegionCasualArenaInfo(Callback callback) {
    send(mid::REGION_CASUAL_GET_INFO, nlohmann::json::object(), std::move(callback),
         [this](const nlohmann::json& answer) {
             casualInfo = answer;
             // Taken from the server's match_time here, but from the server clock when a match is
             // requested, so the two must stay in the same unit.
             lastMatchTime = readWholeField(answer, "match_time").value_or(0);
         });
}

void RegionCasualArena::getRecordList(Callback callback) {
    send(mid::REGION_CASUAL_GET_RECORD_LIST, nlohmann::json::object(), std::move(callback));
}

void RegionCasualArena::getReports(const nlohmann::json& params, Callback callback) {
    // Fetching reports no one reads is no use: without a callback nothing is sent.
    if (!callback) return;
    send(mid::REGION_CASUAL_GET_RECORD_REPORT, params.is_object() ? params : nlohmann::json::object(),
         std::move(callback));
}

void RegionCasualArena::matchPlayer(Callback callback) {
    send(mid::REGION_CASUAL_MATCH_ENEMY, nlohmann::json::object(), std::move(callback),
         [this](const nlohmann::json& answer) {
             isMatching = true;
             needMatchTime = readWholeField(answer, "need_match_time").value_or(0);
             ServerTime* clock = context().serverTime();
             // Becomes 0 when there is no clock or it has no time yet.
             lastMatchTime = clock ? clock->getServerTime().value_or(0) : 0;
         });
}

void RegionCasualArena::cancelMatch(Callback callback) {
    send(mid::REGION_CASUAL_CANCEL_MATCH, nlohmann::json::object(), std::move(callback),
         [this](const nlohmann::json&) { isMatching = false; });
}

}  // namespace ozu
