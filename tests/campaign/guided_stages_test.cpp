// The guided stages of the first chapter against the team a new account has when the guide leads
// it there: the three level-1 heroes of the name step and the first summons, plus the assist
// heroes the team window adds. A real new player has no way to level up before these fights, so
// each must be won on every seed.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/tables/battle_table.h"
#include "app/tables/campaign_table.h"
#include "app/tables/dropbox_table.h"
#include "app/tables/guide_assist.h"
#include "campaign/wave_fight.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/entity/model_admin_normal.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/tables/battle_tables.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using nlohmann::json;

constexpr int GUIDED_FRAME_LIMIT = 2700;

struct GuidedData {
    battle::tables_ptr battleTables = battle::load_checked_battle_tables(test::LoadedTables::shippedDir());
    TableParser parser = test::shippedTables();
    TranslationTable translation{parser};
    BattleTable battles{parser};
    CampaignTable stages{parser, translation};
    GuideAssist assists{parser};
    DropboxTable pools{parser};
};

const GuidedData& guidedData() {
    static const GuidedData d;
    return d;
}

constexpr int64_t FIRST_HERO = 10001018;
// The pools of the guide's first gold pull and first free crystal pull.
constexpr int64_t FIRST_GOLD_POOL = 200005, FIRST_CRYSTAL_POOL = 200006;
constexpr int LESSON_HERO = 1;

json newHero(const battle::battle_tables& t, int64_t tableId) {
    return {{"table_id", tableId},
            {"star", static_cast<long long>(t.hero.star(static_cast<int>(tableId)))},
            {"lev", 1},
            {"color", 1},
            {"skills", {1, 1, 1, 1}}};
}

// Every team a new account can have at the guided stages: the name step's hero and one hero of
// each first pull, at level 1 and their base star as the store keeps them.
std::vector<std::vector<json>> newPlayerTeams(const GuidedData& d) {
    std::vector<std::vector<json>> teams;
    for (int64_t gold : d.pools.itemsFromDropbox(FIRST_GOLD_POOL))
        for (int64_t crystal : d.pools.itemsFromDropbox(FIRST_CRYSTAL_POOL))
            teams.push_back({newHero(*d.battleTables, FIRST_HERO), newHero(*d.battleTables, gold),
                             newHero(*d.battleTables, crystal)});
    return teams;
}

// The assist rows the team window adds on its stages.
const std::map<int64_t, std::vector<int64_t>> STAGE_ASSISTS = {{100002, {1001}}, {100005, {1002, 1003}}};

json assistRecord(const GuideAssist& rows, int64_t id) {
    return {{"table_id", static_cast<long long>(rows.getPartnerID(id))},
            {"star", static_cast<long long>(rows.getStar(id))},
            {"lev", static_cast<long long>(rows.getLevle(id))},
            {"color", static_cast<long long>(rows.getQuality(id))},
            {"equips", rows.getEquips(id)},
            {"skills", rows.getSkillLev(id)}};
}

// The stage's world as the stage sets it up, with the team and the assist heroes of the stage.
std::unique_ptr<battle::model_admin_normal> guidedWorld(const GuidedData& d, int64_t stage,
                                                        const std::vector<json>& team) {
    const auto& t = d.battleTables;
    const auto fight = static_cast<int64_t>(d.stages.fightID(stage));
    battle::model_lists lists(2);
    for (const json& hero : team) lists[1].push_back(std::make_shared<battle::pawn_model>(*t, hero));
    if (auto it = STAGE_ASSISTS.find(stage); it != STAGE_ASSISTS.end()) {
        for (int64_t id : it->second)
            lists[1].push_back(std::make_shared<battle::pawn_model>(*t, assistRecord(d.assists, id)));
    }
    for (auto& wave : test::enemyWaves(*t, d.battles, fight)) lists.push_back(std::move(wave));
    return std::make_unique<battle::model_admin_normal>(t, std::move(lists));
}

// Fights the stage's battle wave after wave as the stage world does: empty when every wave falls,
// else how the fight was lost.
std::string newTeamLoses(const GuidedData& d, int64_t stage, const std::vector<json>& team, int64_t seed) {
    auto made = guidedWorld(d, stage, team);
    battle::model_admin_normal& world = *made;
    world.seed(seed);
    world.auto_mp = 1;
    world.setupEntities();
    const test::WaveFight fight = test::fightWaveAfterWave(world, GUIDED_FRAME_LIMIT);
    if (fight.won) return "";
    return (fight.heroesFell ? "the heroes fell" : "the time ran out") + std::string(" in wave ") +
           std::to_string(fight.wave);
}

TEST(GuidedStages, ANewPlayersTeamWinsEveryGuidedStageOfTheFirstChapter) {
    const GuidedData& d = guidedData();
    const auto teams = newPlayerTeams(d);
    ASSERT_EQ(teams.size(), 12u);
    for (const auto& team : teams) {
        for (int64_t stage = 100001; stage <= 100006; ++stage) {
            for (int64_t seed : {1, 7, 20240601, 20260101, 987654321}) {
                EXPECT_EQ(newTeamLoses(d, stage, team, seed), "")
                    << "stage " << stage << ", seed " << seed << ", pulls " << team[1]["table_id"] << " and "
                    << team[2]["table_id"];
            }
        }
    }
}

// The second stage's lesson drags hero 1's aiming circle onto the boss: whatever the first pulls
// brought, hero 1 must be the lent hero (the team's shortest reach) with an aimed big skill, and
// the lent hero must not be kept out by an own hero of its kind.
TEST(GuidedStages, TheAimingLessonsHeroIsTheLentOneWithAnAimedBigSkillForEveryFirstPull) {
    const GuidedData& d = guidedData();
    const auto lent = static_cast<int>(d.assists.getPartnerID(1001));
    for (const auto& team : newPlayerTeams(d)) {
        SCOPED_TRACE(team[1].dump() + " " + team[2].dump());
        for (const json& hero : team) EXPECT_NE(hero["table_id"], lent) << "an own hero of the lent kind";
        auto world = guidedWorld(d, 100002, team);
        world->seed(1);
        world->setupEntities();
        const auto& hero = world->c.pawn_entity.at(LESSON_HERO);
        ASSERT_TRUE(hero);
        EXPECT_EQ(hero->table_id, lent);
        const int big = d.battleTables->hero.getSkill(lent, 1).value_or(0);
        EXPECT_NE(d.battleTables->skill.circleType(big), 0) << "big skill " << big << " is not aimed";
    }
}

}  // namespace
}  // namespace ozu
