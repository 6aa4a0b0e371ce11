#pragma once

namespace ozu::economy {

// The counters the shipped tables give no period or cap for, chosen here in one place.

// Invitations: one back every hour, up to five at every level.
inline constexpr long long INVITATION_PERIOD = 3600;
inline constexpr long long INVITATION_CAP = 5;

// Scavenger-camp points: one back every 30 minutes; the cap is the misc table's
// "treasure_sp_limit", this when the table has none.
inline constexpr long long TREASURE_SP_INTERVAL = 1800;
inline constexpr long long TREASURE_SP_LIMIT = 10;

// The periods the misc table names, when it lacks them.
inline constexpr long long DEFAULT_ENERGY_PERIOD = 300;
inline constexpr long long DEFAULT_SKILL_POINT_PERIOD = 300;
inline constexpr long long DEFAULT_CRYSTAL_SUMMON_PERIOD = 172800;
inline constexpr long long DEFAULT_MANA_SUMMON_PERIOD = 600;

// Hero slots: the misc table's "expandHeroSlotNum" per expansion, this when it has none.
inline constexpr long long HERO_SLOT_EXPANSION = 5;

}  // namespace ozu::economy
