// The seasoned player's stored arena and peak records against a development server: each names a
// report the battle library fought with the player's own heroes, the report replays to the outcome
// the record shows, and the unseen keys light the marks at login.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "dev_player_fixture.h"
#include "lib/battle/entity/replay_runner.h"
#include "lib/battle/tables/battle_tables.h"

namespace ozu::test {
namespace {

using ArenaReportsAgainstServerTest = DevPlayerTest;

TEST_F(ArenaReportsAgainstServerTest, TheStoredRecordsReplayTheFightsTheirFlagsShow) {
    EXPECT_TRUE(self->arenaRedMarkEnable) << "the seeded record is unseen";
    EXPECT_TRUE(self->peakArenaRedMarkEnable);
    std::set<long long> ownHeroes;
    for (const auto& hero : *self->getHeros()) ownHeroes.insert(hero->getTableID());
    const battle::tables_ptr tables =
        battle::load_battle_tables(std::filesystem::path(OZU_SOURCE_DIR) / "src/data/tables");

    const nlohmann::json arena = send(mid::LOAD_ARENA_FIGHT_RECORDS, nlohmann::json::object())["records"];
    const nlohmann::json peak = send(mid::PEAK_RECORDS, nlohmann::json::object())["records"];
    ASSERT_EQ(arena.size(), 1u);
    ASSERT_EQ(peak.size(), 1u);
    EXPECT_TRUE(arena[0].contains("attacker_name"));
    const nlohmann::json reports[] = {
        send(mid::LOAD_ARENA_FIGHT_REPORT,
             {{"player_id", self->playerID.value_or(0)}, {"report_key", arena[0]["report_key"]}})["report"],
        send(mid::PEAK_REPORTS, {{"report_key", peak[0]["report_key"]}})["reports"]};
    ASSERT_EQ(reports[0].size(), 1u) << arena.dump();
    ASSERT_EQ(reports[1].size(), 1u) << reports[1].dump();
    const std::string texts[] = {reports[0][0].value("content", ""), reports[1][0].get<std::string>()};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "arena" : "peak");
        const nlohmann::json replayed =
            nlohmann::json::parse(battle::replay_report(tables, texts[i], "report"));
        std::set<long long> attackers;
        for (const auto& pawn : replayed["pawns"])
            if (pawn.value("team_type", 0) == 1) attackers.insert(pawn.value("table_id", 0LL));
        EXPECT_EQ(attackers, ownHeroes);
    }
    // The arena's win is the defender's fall.
    const nlohmann::json pawns =
        nlohmann::json::parse(battle::replay_report(tables, texts[0], "arena"))["pawns"];
    const bool defenderStands = std::any_of(pawns.begin(), pawns.end(), [](const nlohmann::json& p) {
        return p.value("team_type", 0) == 2 && p.value("alive", false);
    });
    EXPECT_EQ(arena[0].value("win", -1), defenderStands ? 0 : 1);

    // Only the player's own keys hold a report: another's arena report is an empty one (the client
    // calls it out of date), a peak one is refused.
    for (const char* key : {"arena-1-1", "", "peak-999-1"}) {
        const nlohmann::json answer = send(mid::LOAD_ARENA_FIGHT_REPORT, {{"report_key", key}});
        EXPECT_FALSE(answer.contains("error_code")) << key;
        EXPECT_EQ(answer["report"], nlohmann::json::array()) << key;
        EXPECT_EQ(send(mid::PEAK_REPORTS, {{"report_key", key}}).value("error_code", 0), 20002) << key;
    }
}

}  // namespace
}  // namespace ozu::test
