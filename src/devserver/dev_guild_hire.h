#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevCall;

// A posted hero may be called back this long after it was posted.
inline constexpr long long RECALL_LOCK_SECONDS = 1800;
// A posting earns this much mana per whole hour and hero level; a hire costs this per hero level.
inline constexpr long long HIRE_AWARD_PER_LEV_HOUR = 5;
inline constexpr long long HIRE_FEE_PER_LEV = 100;

// A guild mate's posted hero that a fight's start hires.
struct GuildHire {
    long long ownerId = 0;
    long long partnerId = 0;
    // The hero as it fights: its owner's record, with partner_id and player_id the owner's.
    nlohmann::json hero;
};

// The mana a hire of that hero costs.
long long rentFee(const nlohmann::json& hero);
// The hire a fight's start asks for with rent_player_id and rent_formation; nothing without them.
// Refused for a hero that is no guild mate's posted hero and for an owner hired from today.
std::optional<GuildHire> guildHire(DevCall& call);
// A team of own heroes beside the hire: one place left for it, and no own hero of its kind.
void checkHireTeam(DevCall& call, const std::vector<long long>& team, const GuildHire& hire);
// Charges the fee, books it to the owner's post and counts the day's hire of the owner.
void takeGuildHire(DevCall& call, const GuildHire& hire);
// The hire of the player's open fight of a kind (its start message), kept from the start to the
// result; null when the fight hired none.
void holdFightHire(DevCall& call, int kind, const std::optional<GuildHire>& hire);
nlohmann::json heldFightHire(DevCall& call, int kind);
void dropFightHire(DevCall& call, int kind);
// A player leaving his guild takes his posted heroes back, paid what they earned as a recall pays.
void endGuildHirePosts(DevCall& call, long long ownerId);
// Two heroes that a seeded guild's robot member posts.
void seedGuildHire(DevCall& call, long long ownerId, std::size_t seeded);

}  // namespace ozu::dev
