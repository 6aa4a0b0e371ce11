// The guided stages of the first chapter against the team a new account has when the guide leads
// it there: the three level-1 heroes of the name step and the first summons, plus the assist
// heroes the team window adds. A real new player has no way to level up before these fights, so
// each must be won on every seed.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/tables/battle_table.h"
#include "app/tables/campaign_table.h"
#include "app/tables/guide_assist.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/entity/model_admin_normal.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/tables/battle_tables.h"
#include "lib/battle/utils/id_snapshot.h"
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
};

const GuidedData& guidedData() {
    static const GuidedData d;
    return d;
}

// The name step's hero and the two the first gold and crystal pulls give, as the store holds them.
const std::vector<json> NEW_PLAYER_TEAM = {
    {{"table_id", 10001018}, {"star", 1}, {"lev", 1}, {"color", 1}, {"skills", {1, 1, 1, 1}}},
    {{"table_id", 10001009}, {"star", 2}, {"lev", 1}, {"color", 1}, {"skills", {1, 1, 1, 1}}},
    {{"table_id", 10001002}, {"star", 3}, {"lev", 1}, {"color", 1}, {"skills", {1, 1, 1, 1}}},
};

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

// Fights the stage's battle wave after wave as the stage world does; true when every wave falls.
bool newTeamWins(const GuidedData& d, int64_t stage, int64_t seed) {
    const auto& t = d.battleTables;
    const auto fight = static_cast<int64_t>(d.stages.fightID(stage));
    battle::model_lists lists(2);
    for (const json& hero : NEW_PLAYER_TEAM)
        lists[1].push_back(std::make_shared<battle::pawn_model>(*t, hero));
    if (auto it = STAGE_ASSISTS.find(stage); it != STAGE_ASSISTS.end()) {
        for (int64_t id : it->second)
            lists[1].push_back(std::make_shared<battle::pawn_model>(*t, assistRecord(d.assists, id)));
    }
    const auto& waves = *d.battles.monsters(fight);
    const auto& cells = *d.battles.coordinates(fight);
    for (int w = 0; w < 3 && !waves[w].empty(); ++w) {
        lists.emplace_back();
        for (size_t k = 0; k < waves[w].size(); ++k) {
            auto m = std::make_shared<battle::monster_model>(*t, static_cast<int>(waves[w][k]));
            m->pos_x = cells[w][k][0];
            m->pos_y = cells[w][k][1];
            lists.back().push_back(m);
        }
    }
    battle::model_admin_normal world(t, std::move(lists));
    world.seed(seed);
    world.auto_mp = 1;
    world.setupEntities();
    for (;;) {
        for (int frames = 0; !world.isBattleEnd() && frames <= GUIDED_FRAME_LIMIT; ++frames)
            world.mp_protect.value_or(0) > 0 ? world.mpLoop() : world.loop();
        if (world.c.original_alive_pawn_1.empty() || !world.c.original_alive_pawn_2.empty()) return false;
        if (world.now_wave() >= world.total_wave()) return true;
        world.todoAfterCombat();
        for (int id : battle::id_snapshot(world.c.alive_pawn_1)) {
            if (world.c.pawn_entity[id]->pawnType() == battle::enums::pawn_type::summon) world.clearPawn(id);
        }
        world.set_now_wave(world.now_wave() + 1);
        world.nextWaveAction();
    }
}

TEST(GuidedStages, ANewPlayersTeamWinsEveryGuidedStageOfTheFirstChapter) {
    const GuidedData& d = guidedData();
    for (int64_t stage = 100001; stage <= 100006; ++stage) {
        for (int64_t seed : {1, 7, 20240601, 20260101, 987654321}) {
            EXPECT_TRUE(newTeamWins(d, stage, seed)) << "stage " << stage << ", seed " << seed;
        }
    }
}

}  // namespace
}  // namespace ozu
