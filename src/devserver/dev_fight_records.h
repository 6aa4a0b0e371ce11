#pragma once

#include <string>
#include <vector>

namespace ozu::dev {

class DevCall;

// One side of a kept fight as the fight records show it.
struct FightSide {
    std::string name;
    long long lev = 1, avatar = 0, frame = 0;
};

// The next id of a player's fight records of one kind (the arena's, the peak arena's).
long long nextFightRecordId(DevCall& call, long long playerId, long long kind);
// Keeps a fight among the player's records of its kind, with its battle reports in order.
void keepFightRecord(DevCall& call, long long playerId, long long kind, bool attacked, bool won,
                     long long diff, const FightSide& attacker, const FightSide& defender,
                     const std::string& key, const std::vector<std::string>& reports);

}  // namespace ozu::dev
