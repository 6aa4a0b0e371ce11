#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ozu {

// What the arena's rank groups are gathered from besides the board answer.
struct RankDataSources {
    nlohmann::json guildRank;  // the GUILD_RANK answer
    bool hasGuild = false;
    std::string guildName;
    long long guildIcon = 0;
    // The order number in the world boss table of a boss id, when it names a row.
    std::function<std::optional<long long>(long long bossId)> bossOrder;
};

// The rank groups by kind (the key is the kind's number as text): {title, type, subList}, each
// sub-list {info_text, sub_type, title, rankList[, myRank][, boss_id]}.
nlohmann::json buildRankData(const nlohmann::json& ranks, const RankDataSources& sources);
// The illusion group from the ILLUSION_RANK_LIST answer.
nlohmann::json buildIllusionGroup(const nlohmann::json& answer);

}  // namespace ozu
