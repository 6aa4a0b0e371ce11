// Every battle the tables name builds its pawn models, and every campaign and guild battle runs in
// the stage world with one reference team to its end. The win rate per chapter is printed so the
// difficulty curve can be seen.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "app/tables/battle_table.h"
#include "app/tables/campaign_table.h"
#include "app/tables/team_campaign_tables.h"
#include "campaign/wave_fight.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/component/row_check.h"
#include "lib/battle/entity/model_admin_normal.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/tables/battle_tables.h"
#include "support/table_check.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using nlohmann::json;

// Given to fightWaveAfterWave as the limit; the test below allows the longest count to pass it by
// one.
constexpr int GAME_LOOPS = 2700;
// Fixed, so that the win rates can be compared between runs and a failing battle can be repeated.
constexpr int64_t SEED = 20240601;
// Five heroes of the three rows at star 5, level 60, colour 10, fully equipped.
const std::vector<int> REFERENCE_TEAM = {10001011, 10001033, 10001023, 10001007, 10001018};

// Members are initialised in the order of declaration: parser has to stand before the tables built
// from it, and translation before those that take it.
struct Data {
    battle::tables_ptr battleTables = battle::load_checked_battle_tables(test::LoadedTables::shippedDir());
    TableParser parser = test::shippedTables();
    TranslationTable translation{parser};
    BattleTable battles{parser};
    CampaignTable stages{parser, translation};
    ChapterTable chapters{parser, translation};
    TeamCampaignTable guild{parser, translation};
};

// Loaded at first use and shared by both tests; const keeps one from changing it for the other.
const Data& data() {
    static const Data d;
    return d;
}

TEST(CampaignBattles, EveryWaveOfEveryBattleBuildsItsPawnModels) {
    const Data& d = data();
    size_t built = 0;
    for (int64_t fight : d.battles.ids()) {
        // Caught inside the loop, so a bad battle is reported by its ID and the rest are still
        // built.
        try {
            for (const auto& wave : test::enemyWaves(*d.battleTables, d.battles, fight)) built += wave.size();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "battle " << fight << ": " << e.what();
        }
    }
    // With an empty battle table the loop would find no fault, so at least one pawn must have been
    // built.
    EXPECT_GT(built, 0u);
}

test::WaveFight run(const Data& d, int64_t fight, bool guildCopy) {
    const auto& t = d.battleTables;
    // List 0 stays empty, list 1 takes the heroes, and the enemy waves are appended from index 2
    // on.
    battle::model_lists lists(2);
    for (int id : REFERENCE_TEAM) {
        lists[1].push_back(std::make_shared<battle::pawn_model>(
            *t,
            json{{"table_id", id}, {"star", 5}, {"lev", 60}, {"color", 10}, {"equips", {1, 1, 1, 1, 1, 1}}}));
    }
    for (auto& wave : test::enemyWaves(*t, d.battles, fight)) lists.push_back(std::move(wave));
    std::unique_ptr<battle::model_admin_normal> w =
        guildCopy ? std::make_unique<battle::model_admin_guild>(t, std::move(lists), battle::pawn_states{},
                                                                json{{"index", 1}})
                  : std::make_unique<battle::model_admin_normal>(t, std::move(lists));
    // Seeded before setupEntities(), so random numbers drawn during the setup would be repeatable
    // too.
    w->seed(SEED);
    w->auto_mp = 1;
    w->setupEntities();
    return test::fightWaveAfterWave(*w, GAME_LOOPS);
}

TEST(CampaignBattles, EveryCampaignAndGuildBattleEndsWithinTheFrameLimit) {
    const Data& d = data();
    struct Tally {
        int won = 0, fought = 0;
        long frames = 0;
    };
    std::map<int64_t, Tally> wins;  // by chapter
    for (int64_t c : d.chapters.ids()) {
        std::vector<std::pair<int64_t, bool>> fights;
        for (double s : d.chapters.normal(c))
            fights.emplace_back(static_cast<int64_t>(d.stages.fightID(int64_t(s))), false);
        for (double s : d.chapters.super(c))
            fights.emplace_back(static_cast<int64_t>(d.stages.fightID(int64_t(s))), false);
        for (double s : d.chapters.guild(c)) {
            // Guild entries of 0 or less name no stage and are passed over.
            if (s > 0) fights.emplace_back(static_cast<int64_t>(d.guild.fightID(int64_t(s))), true);
        }
        for (const auto& [fight, guildCopy] : fights) {
            // A battle without monsters ends the whole test, while one that throws is reported and
            // left out of the tally.
            ASSERT_TRUE(d.battles.monsters(fight)) << "battle " << fight;
            test::WaveFight o;
            try {
                o = run(d, fight, guildCopy);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "battle " << fight << ": " << e.what();
                continue;
            }
            EXPECT_LE(o.longest, GAME_LOOPS + 1) << "battle " << fight << " ran past the frame limit";
            // Reached after a fight that did not throw, so a chapter in the map has fought at
            // least 1 and the divisions below are never by zero.
            Tally& tally = wins[c];
            tally.won += o.won;
            ++tally.fought;
            tally.frames += o.total;
        }
    }
    std::string curve;
    for (const auto& [c, tally] : wins) {
        char line[96];
        // Multiplied by 100 before the integer division, which rounds down: 7 won of 9 prints 77%.
        std::snprintf(line, sizeof line, "chapter %2lld: %3d of %3d won (%3d%%), %5ld frames a battle\n",
                      static_cast<long long>(c), tally.won, tally.fought, 100 * tally.won / tally.fought,
                      tally.frames / tally.fought);
        curve += line;
    }
    std::printf("win rate of the reference team by chapter:\n%s", curve.c_str());
    ::testing::Test::RecordProperty("win_rate", curve);
    // Each of the twelve chapters needs at least one finished fight. The win rate itself is
    // printed and recorded but never makes the test fail.
    EXPECT_EQ(wins.size(), 12u);
}

}  // namespace
}  // namespace ozu
