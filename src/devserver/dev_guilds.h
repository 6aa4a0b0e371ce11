#pragma once

#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevCall;
class DevStore;

inline constexpr long long GUILD_JOB_MEMBER = 0;
inline constexpr long long GUILD_JOB_PRESIDENT = 1;
inline constexpr long long GUILD_JOB_VICE = 2;

// The session player's place in his guild.
struct GuildMembership {
    long long guildId = 0;
    long long job = GUILD_JOB_MEMBER;
    long long joinTime = 0;
};
// Refuses without the guild function and for a player in no guild.
GuildMembership requireGuildMember(DevCall& call);
// The members of a guild, robots included, in the order they joined.
std::vector<long long> guildMemberIds(DevStore& store, long long guildId);
// A robot member, whose card the store keeps instead of a player record.
bool isGuildRobot(DevStore& store, long long playerId);
// A member's card as the guild screens show it: name, lev, avatar_id, avatar_frame_id.
nlohmann::json guildMemberCard(DevCall& call, long long playerId);
// A guild's name and emblem for the all-server records: {name, icon}; null for none.
nlohmann::json guildBadge(DevStore& store, long long guildId);

// The campaign history a seeded guild starts with (guild_campaign_handlers.cpp): `seeded` is its
// place among the region's seeded guilds.
void seedGuildCampaign(DevCall& call, long long guildId, std::size_t seeded);

}  // namespace ozu::dev
