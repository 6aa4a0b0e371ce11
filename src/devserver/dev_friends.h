#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevCall;
class DevRegistry;

namespace friends_store {

bool areFriends(DevCall& call, long long a, long long b);
bool hasRequest(DevCall& call, long long from, long long to);
// The ids of a request's `player_ids`, each once, in their order.
std::vector<long long> requestIds(DevCall& call);
// A player as the friend lists show him; nothing for an unknown id.
std::optional<nlohmann::json> playerRecord(DevCall& call, long long id);
// When the player last made a request; 0 when never.
long long lastSeen(DevCall& call, long long id);
// The other player reloads the list ("friend_list", "friend_req", "friend_notice").
void flagFor(DevCall& call, long long other, const std::string& list);

}  // namespace friends_store

// Notices of refused requests, kept for the asker until read.
nlohmann::json friendNotices(DevCall& call);
void registerFriendNoticeHandlers(DevRegistry& r);

// Invitations to friend fights and the fights the server judges.
void dropFightInvitation(DevCall& call, long long inviter, long long invited);
void registerFriendFightHandlers(DevRegistry& r);

// Recalls and their missions: the recall fields of the friends load.
nlohmann::json recallState(DevCall& call);
void bookRecall(DevCall& call, long long friendId);
void registerFriendRecallHandlers(DevRegistry& r);

}  // namespace ozu::dev
