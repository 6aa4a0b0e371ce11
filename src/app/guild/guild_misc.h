#pragma once

#include <string_view>
#include <vector>

namespace ozu {

// The guild's settings of the misc table; the fallback without a running client or the key.
long long guildMisc(std::string_view key, long long fallback);
// The emblem ids of `guild_avatar`, in their order; the first is a new guild's.
std::vector<long long> guildEmblemIds();

}  // namespace ozu
