// The guided stages of the first chapter against the team a new account has when the guide leads
// it there: the three level-1 heroes of the name step and the first summons, plus the assist
// heroes the team window adds. A real new player has no way to level up before these fights, so
// each must be won on every seed.
#include <gtest/gtest.h>

#include <cmath>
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
#include "lib/battle/utils/id_snapshot.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using nlohmann::json;

constexpr int GUIDED_FRAME_LIMIT = 2700;
constexpr int64_t SEEDS = 100;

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

// What a player who does only what the hand shows gives a guided battle: no big skill of their own
// (a new player's battle has no automatic casting), only the casts the guide prompts.
enum class GuideInputs {
    NONE,
    // The first hero whose mana fills casts at the hand, once; the boss's last wave ends when the
    // helicopter's strike comes, at a low enough life.
    FIRST_BATTLE,
    // Hero 1's aimed big skill, its mana filled by the lesson, dropped onto the boss.
    AIMING_LESSON,
};

GuideInputs inputsOf(int64_t stage) {
    if (stage == 100001) return GuideInputs::FIRST_BATTLE;
    if (stage == 100002) return GuideInputs::AIMING_LESSON;
    return GuideInputs::NONE;
}

// The boss of the last wave as the guided battle finds it: 0 before the last wave.
int lastWaveBoss(const battle::model_admin_normal& world) {
    if (world.now_wave() < world.total_wave()) return 0;
    int last = 0;
    for (int id : world.c.pawn_entity_2) {
        const battle::pawn* p = world.c.pawn_entity[id].get();
        if (!p) continue;
        if (p->pawnType() == battle::enums::pawn_type::boss) return id;
        last = std::max(last, id);
    }
    return last;
}

bool alive(const battle::model_admin_normal& world, int id) {
    return id > 0 && id < static_cast<int>(world.c.hp.size()) && world.c.pawn_entity[id] &&
           world.c.hp[id] > 0;
}

// The lesson's drop: the enemies within the aim's reach of the boss, the boss first for a
// single-target skill.
std::vector<int> aimedAtBoss(const battle::model_admin_normal& world, int caster, int boss) {
    constexpr double CIRCLE_REACH = 128;
    const battle::pawn& p = *world.c.pawn_entity[caster];
    if (p.getCircleType() == 1) return {boss};
    std::vector<int> hit;
    const double reach = p.getCircleSize() * CIRCLE_REACH;
    for (int enemy : world.c.alive_pawn_2)
        if (std::fabs(world.c.pos_x[enemy] - world.c.pos_x[boss]) +
                2 * std::fabs(world.c.pos_y[enemy] - world.c.pos_y[boss]) <=
            reach)
            hit.push_back(enemy);
    return hit;
}

class HandFollower {
public:
    HandFollower(battle::model_admin_normal& world, GuideInputs inputs) : world_(world), inputs_(inputs) {}

    // The player's inputs of this frame; true when the battle ends won (the strike).
    bool frame(int frame) {
        if (inputs_ == GuideInputs::FIRST_BATTLE) {
            prompt();
            return frame % GUIDE_CHECK_FRAMES == 0 && struck();
        }
        if (inputs_ == GuideInputs::AIMING_LESSON && frame % GUIDE_CHECK_FRAMES == 0) lesson();
        return false;
    }

    // The wave in which the guide's cast was made, 0 for none (and for a battle that prompts none).
    int taughtInWave() const { return taughtIn_; }
    // Whether the strike came at once, the last wave's boss entering with no more life than it.
    bool struckAtOnce() const { return bossEntered_ >= 0 && bossEntered_ <= STRIKE_AT_HP; }

private:
    static constexpr int GUIDE_CHECK_FRAMES = 30;
    static constexpr double STRIKE_AT_HP = 600;
    static constexpr double LESSON_BOSS_MP = 500;
    static constexpr double LESSON_BOSS_MP_GAIN = 0.1;

    void prompt() {
        auto& c = world_.c;
        for (int id = 1; id <= 3 && taughtIn_ == 0; ++id) {
            if (!alive(world_, id) || c.mp[id] < battle::consts::mp_limit) continue;
            if (!c.pawn_entity[id]->canInputMpSkill()) continue;
            c.pawn_entity[id]->inputMPSkill();
            taughtIn_ = world_.now_wave();
        }
    }

    bool struck() {
        const int boss = lastWaveBoss(world_);
        if (boss && bossEntered_ < 0) bossEntered_ = world_.c.hp[boss];
        return alive(world_, boss) && world_.c.hp[boss] <= STRIKE_AT_HP &&
               !world_.c.original_alive_pawn_1.empty();
    }

    void lesson() {
        auto& c = world_.c;
        const int boss = lastWaveBoss(world_);
        if (!alive(world_, boss) || !alive(world_, LESSON_HERO)) return;
        if (!lessonStarted_ && c.mp[boss] <= LESSON_BOSS_MP) {
            c.mp[LESSON_HERO] = battle::consts::mp_limit;
            if (alive(world_, 2)) c.mp[2] = 0;
            c.mp_get[boss] = LESSON_BOSS_MP_GAIN;
            lessonStarted_ = true;
        } else if (lessonStarted_ && taughtIn_ == 0 && c.mp[LESSON_HERO] >= battle::consts::mp_limit &&
                   c.pawn_entity[LESSON_HERO]->canInputMpSkill()) {
            c.pawn_entity[LESSON_HERO]->circle_target = aimedAtBoss(world_, LESSON_HERO, boss);
            c.pawn_entity[LESSON_HERO]->inputMPSkill();
            taughtIn_ = world_.now_wave();
        }
    }

    battle::model_admin_normal& world_;
    GuideInputs inputs_;
    bool lessonStarted_ = false;
    int taughtIn_ = 0;
    double bossEntered_ = -1;
};

struct GuidedFight {
    std::string lost;  // how, empty when won
    int taughtInWave = 0;
    bool struckAtOnce = false;
};

// Fights the stage's battle wave after wave as the guided battle does, with a hand-follower's
// inputs.
GuidedFight handFollowerFight(const GuidedData& d, int64_t stage, const std::vector<json>& team,
                              int64_t seed) {
    auto made = guidedWorld(d, stage, team);
    battle::model_admin_normal& world = *made;
    world.seed(seed);
    world.setupEntities();
    HandFollower player(world, inputsOf(stage));
    auto ended = [&](std::string how) {
        return GuidedFight{std::move(how), player.taughtInWave(), player.struckAtOnce()};
    };
    for (;;) {
        for (int frames = 0; !world.isBattleEnd(); ++frames) {
            if (player.frame(frames)) return ended("");
            if (frames == GUIDED_FRAME_LIMIT)
                return ended("the time ran out in wave " + std::to_string(world.now_wave()));
            world.mp_protect.value_or(0) > 0 ? world.mpLoop() : world.loop();
        }
        if (world.c.original_alive_pawn_1.empty())
            return ended("the heroes fell in wave " + std::to_string(world.now_wave()));
        if (world.now_wave() >= world.total_wave()) return ended("");
        world.todoAfterCombat();
        for (int id : battle::id_snapshot(world.c.alive_pawn_1)) {
            if (world.c.pawn_entity[id]->pawnType() == battle::enums::pawn_type::summon) world.clearPawn(id);
        }
        world.set_now_wave(world.now_wave() + 1);
        world.nextWaveAction();
    }
}

// A new player cannot grow a hero before these battles, nor cast a big skill the guide does not
// ask for: every team of the first pulls wins each guided stage on every seed. The first battle
// prompts its cast while the first wave stands (the hand then leads on by the next-wave arrow) and
// its strike comes once the heroes have worn its boss down.
TEST(GuidedStages, AHandFollowerWinsEveryGuidedStageWithEveryTeamOfTheFirstPulls) {
    const GuidedData& d = guidedData();
    const auto teams = newPlayerTeams(d);
    ASSERT_EQ(teams.size(), 12u);
    std::map<std::string, int> faults;
    for (const auto& team : teams) {
        const std::string pulls =
            "pulls " + team[1]["table_id"].dump() + " and " + team[2]["table_id"].dump();
        for (int64_t stage = 100001; stage <= 100006; ++stage) {
            const std::string where = "stage " + std::to_string(stage) + ", " + pulls + ": ";
            for (int64_t seed = 1; seed <= SEEDS; ++seed) {
                const GuidedFight fight = handFollowerFight(d, stage, team, seed * 7919);
                if (!fight.lost.empty()) ++faults[where + fight.lost];
                const int taughtIn = inputsOf(stage) == GuideInputs::FIRST_BATTLE    ? 1
                                     : inputsOf(stage) == GuideInputs::AIMING_LESSON ? 2
                                                                                     : 0;
                if (fight.struckAtOnce) ++faults[where + "the strike came as the boss entered"];
                if (fight.taughtInWave != taughtIn)
                    ++faults[where + "the guide's cast came in wave " + std::to_string(fight.taughtInWave)];
            }
        }
    }
    for (const auto& [what, seeds] : faults)
        ADD_FAILURE() << what << " (" << seeds << " seeds of " << SEEDS << ")";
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
