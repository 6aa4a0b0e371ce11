// The arena's rank groups gathered from the board answer and the guild board: which groups and
// sub-lists are filed, the player's own entries, and the world boss sub-lists by order number.
#include <gtest/gtest.h>

#include "app/arena/models/arena_rank_data.h"
#include "app/core/enum_value.h"
#include "app/core/enums/rank_type.h"

namespace ozu::rank_groups {
namespace {

// The groups are looked up by the decimal text of the kind's wire value, because JSON object keys
// are strings.
std::string key(RankType kind) {
    return std::to_string(wire(kind));
}

// Sources with nothing to file for guilds: an empty board and a self_rank of -1. The order number
// is the id less 10000, so 10012 gives 12.
RankDataSources noGuild() {
    RankDataSources s;
    s.guildRank = {{"rank_list", nlohmann::json::array()}, {"self_rank", -1}};
    s.bossOrder = [](long long id) -> std::optional<long long> { return id - 10000; };
    return s;
}

TEST(ArenaRankData, OnlyTheArenaBlockFilesTheArenaGroupAndAnEmptyPowerGroup) {
    const nlohmann::json ranks = {
        {"arena_rank", {{"realtime", {{{"player_name", "a"}}}}, {"my_realtime", {{"rank", 7}}}}}};
    const nlohmann::json data = buildRankData(ranks, noGuild());
    // The lookup below goes through a const document, and nlohmann's const operator[] needs a key
    // that exists, so presence is asserted first.
    ASSERT_TRUE(data.contains(key(RankType::PK)));
    const nlohmann::json& pk = data[key(RankType::PK)]["subList"];
    // The casual sub-list has no block: it is filed with nothing in it only when its block came.
    ASSERT_EQ(pk.size(), 1u);
    EXPECT_EQ(pk[0]["info_text"], "ARENA_RANK_INFO");
    // The score is the rank out of my_realtime, since this board carries no separate score for the
    // player.
    EXPECT_EQ(pk[0]["myRank"]["score"], 7);
    ASSERT_TRUE(data.contains(key(RankType::Power)));
    EXPECT_TRUE(data[key(RankType::Power)]["subList"].empty());
    // The guild board came with an empty rank_list, which files no group at all.
    EXPECT_FALSE(data.contains(key(RankType::Guild)));
    EXPECT_FALSE(data.contains(key(RankType::WB)));
}

TEST(ArenaRankData, WorldBossSubListsSkipTheLowIdsAndFollowTheOrderNumber) {
    // The ids arrive as 12, 5, 7 by order number. 5 is dropped, and 7 and 12 come out ascending,
    // so neither the order of arrival nor my_rank decides the places.
    const nlohmann::json ranks = {
        {"boss_rank",
         {{{"boss_id", 10012}, {"infos", nlohmann::json::array()}, {"my_rank", 2}, {"my_hurt", 99.7}},
          {{"boss_id", 10005}, {"infos", nlohmann::json::array()}, {"my_rank", 1}, {"my_hurt", 5}},
          {{"boss_id", 10007}, {"infos", nlohmann::json::array()}, {"my_rank", 0}, {"my_hurt", 0}}}}};
    const nlohmann::json data = buildRankData(ranks, noGuild());
    const nlohmann::json& wb = data[key(RankType::WB)]["subList"];
    ASSERT_EQ(wb.size(), 2u);
    EXPECT_EQ(wb[0]["sub_type"], 7);
    EXPECT_EQ(wb[0]["title"], "BOSS_RANK_TITLE_7");
    // A my_rank of 0 leaves the own entry out.
    EXPECT_FALSE(wb[0].contains("myRank")) << "not ranked";
    EXPECT_EQ(wb[1]["sub_type"], 12);
    // Damage of 99.7 becomes 99: the fraction is cut, not rounded.
    EXPECT_EQ(wb[1]["myRank"]["score"], 99);
    EXPECT_EQ(wb[1]["boss_id"], 10012);
}

TEST(ArenaRankData, TheGuildSubListCarriesTheOwnGuildOnlyWhenItIsRanked) {
    struct Case {
        const char* what;
        bool hasGuild;
        long long selfRank;
        bool own;
    } cases[] = {{"no guild", false, 3, false}, {"not ranked", true, -1, false}, {"ranked", true, 3, true}};
    // The board lists one guild in each case, so the sub-list is there each time and only the own
    // entry varies. It takes both a guild and a rank: a selfRank of 3 without a guild gives none.
    for (const Case& c : cases) {
        RankDataSources s = noGuild();
        s.guildRank = {
            {"rank_list", {{{"name", "g"}}}}, {"self_rank", c.selfRank}, {"self_three_huoyue", 40}};
        s.hasGuild = c.hasGuild;
        s.guildName = "mine";
        s.guildIcon = 4;
        // The rank answer is empty here, so the guild group comes from the sources alone.
        const nlohmann::json data = buildRankData(nlohmann::json::object(), s);
        const nlohmann::json& guild = data[key(RankType::Guild)]["subList"];
        ASSERT_EQ(guild.size(), 1u) << c.what;
        EXPECT_EQ(guild[0].contains("myRank"), c.own) << c.what;
        if (c.own) {
            EXPECT_EQ(guild[0]["myRank"]["name"], "mine");
        }
    }
}

TEST(ArenaRankData, TheAwakeGroupHoldsOnlyTheListsThatCame) {
    const nlohmann::json ranks = {{"force_rank",
                                   {{"awake_list", nlohmann::json::array()},
                                    {"practice_list", {{{"player_name", "p"}}}},
                                    {"my_rank", {{"practice", {{"rank", 2}, {"score", 30}}}}}}}};
    const nlohmann::json data = buildRankData(ranks, noGuild());
    const nlohmann::json& awake = data[key(RankType::Awake)]["subList"];
    // The empty awake_list files no sub-list, which leaves the practice list at index 0.
    ASSERT_EQ(awake.size(), 1u);
    EXPECT_EQ(awake[0]["info_text"], "PRACTICE_NUM");
    // The point value comes from the score, 30, and not from the rank, 2.
    EXPECT_EQ(awake[0]["myRank"]["point"], 30);
}

}  // namespace
}  // namespace ozu::rank_groups
