#pragma once

#include <utility>
#include <vector>

namespace ozu::dev {

class DevStore;

// The day's damage of every player to one world boss, kept by the world boss's fight results and
// read by its boards. The table is `world_boss_damage`.
extern const char* BOSS_DAMAGE_SCHEMA;

struct BossDamage {
    long long damage = 0;
    long long mana = 0;
};

BossDamage bossDamageOf(DevStore& store, long long day, long long index, long long playerId);
void addBossDamage(DevStore& store, long long day, long long index, long long playerId, long long damage,
                   long long mana);
// (player, damage) of the day's board, most damage first; players who dealt nothing are not on it.
std::vector<std::pair<long long, long long>> bossDamageBoard(DevStore& store, long long day, long long index);
// The player's place on that board from 1, or -1.
long long bossPlaceOf(DevStore& store, long long day, long long index, long long playerId);

}  // namespace ozu::dev
