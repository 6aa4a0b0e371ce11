/*
 * Builds one battle at a time, drives it frame by frame and takes it down again. create registers
 * the admin as the running one, and loadAdmin picks a setup by battle mode; most setups make a
 * world from the two teams and the battle tables, then a scene on top of it. startRun pushes the
 * scene once its characters are loaded, and run installs two scheduler handlers: one steps the
 * world, the other passes its commands to the scene. Pausing, speed and the end of a fight work by
 * removing or swapping those handlers, and exit frees the place for the next battle.
 */
#include "app/battle/world_admin.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/battle/arena_battle_scene.h"
#include "app/battle/battle_scene.h"
#include "app/battle/boss_battle_scene.h"
#include "app/battle/campaign_battle_scene.h"
#include "app/battle/guild_battle_scene.h"
#include "app/battle/march_battle_scene.h"
#include "app/battle/prologue_battle_scene.h"
#include "app/battle/prophesy_battle_scene.h"
#include "app/battle/test_battle_scene.h"
#include "app/battle/tutorial_battle_scene.h"
#include "app/core/script_error.h"
#include "app/helpers/asset_download.h"
#include "app/helpers/window_openers.h"
#include "app/storage/database.h"
#include "app/storage/settings.h"
#include "app/tables/battle_table.h"
#include "app/tables/hero_table.h"
#include "app/ui/window_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/scene/director.h"
#include "lib/battle/config/battle_config.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/entity/admin_server.h"
#include "lib/battle/entity/model_admin_normal.h"
#include "lib/battle/entity/model_admin_output.h"
#include "lib/battle/utils/random.h"

namespace ozu {
namespace {

// The battle rows of the daily challenge stages.
constexpr int PROPHESY_MODE = 8;
constexpr int TEST_MODE = -2;
// Counts as the batch only when params is the number 0; a battle row of type 0 ends in loadAdmin's
// "no scene" error.
constexpr int BATCH_MODE = 0;
// Batch heroes have consecutive table ids from here on, so hero number i is this value plus i - 1.
constexpr int FIRST_BATCH_HERO = 10001001;
// Three picked companions join the pair under test, which makes its side five, as many as
// BATCH_SIDE opposite.
constexpr int BATCH_COMPANY = 3;
constexpr int BATCH_SIDE = 5;
constexpr int ARENA_MODE = 3;
constexpr int SUPER_ARENA_MODE = 5;
constexpr int WORLD_BOSS_MODE = 6;
constexpr int NEW_YEAR_MODE = 9;
constexpr int NEW_YEAR_CURE_MODE = 10;
// The friendly boss of the healing battle enters with this HP.
constexpr double CURE_BOSS_HP = 10000000;
// The march's stage battles.
constexpr int MARCH_MODE = 4;
// A guild copy: the server's waves, from the wave it names.
constexpr int GUILD_MODE = 7;

// At most one battle runs: create refuses while running is set, and exit moves it over to left.
struct Battles {
    std::shared_ptr<WorldAdmin> running;
    // An admin that was left lives on until the next battle: exit may be called from inside its scene.
    std::shared_ptr<WorldAdmin> left;
};

// Made on first use, after the director, so at process exit it goes before the director does: a
// left admin's scene unschedules its timers from the director's scheduler as it goes.
Battles& battles() {
    static Battles b;
    return b;
}

engine::Scheduler& worldScheduler() {
    return engine::Director::getInstance().getScheduler();
}

// The record the developer battles make their heroes from: full skills, first equipment, no fumo.
nlohmann::json developerHero(int tableId, int color, int lev) {
    return {{"table_id", tableId},
            {"color", color},
            {"lev", lev},
            {"star", 3},
            {"skills", {80, 80, 60, 40}},
            {"equips", {1, 1, 1, 1, 1, 1}},
            {"fumos", {0, 0, 0, 0, 0, 0}},
            {"fumo_levels", {0, 0, 0, 0, 0, 0}}};
}

// The context owns the battle tables for the life of the process; the world only borrows them.
battle::tables_ptr borrowedTables() {
    // The aliasing constructor with an empty owner gives a pointer that counts nothing and deletes
    // nothing, so dropping a world leaves the tables alone.
    return battle::tables_ptr(battle::tables_ptr(), &app().battleTables());
}

}  // namespace

WorldAdmin* WorldAdmin::running() {
    return battles().running.get();
}

// Only stores its arguments. The setup waits for create, because weak_from_this and
// shared_from_this work only once a shared pointer owns the admin.
WorldAdmin::WorldAdmin(int battleId, nlohmann::json team1, nlohmann::json team2, nlohmann::json params)
    : battleId_(battleId), team1_(std::move(team1)), team2_(std::move(team2)), params_(std::move(params)) {}

WorldAdmin::~WorldAdmin() {
    // The scheduled functions hold a bare this, so they must be gone before the object is.
    if (battleHandler_) worldScheduler().unscheduleGlobal(battleHandler_);
    if (viewHandler_) worldScheduler().unscheduleGlobal(viewHandler_);
}

std::shared_ptr<WorldAdmin> WorldAdmin::create(int battleId, nlohmann::json team1, nlohmann::json team2,
                                               nlohmann::json params, std::optional<int64_t> seed) {
    if (battles().running)
        throw ScriptError("battle " + std::to_string(battleId) + ": another battle is running");
    std::shared_ptr<WorldAdmin> admin(
        new WorldAdmin(battleId, std::move(team1), std::move(team2), std::move(params)));
    // The scene reaches the admin while it is built.
    battles().running = admin;
    // If loading throws, the registration is taken back; otherwise create would refuse each later
    // battle. The admin that was left is released only after a successful load.
    try {
        admin->loadAdmin(seed);
    } catch (...) {
        battles().running.reset();
        throw;
    }
    battles().left.reset();
    // The batch is over once made: nothing runs, so the next battle may start.
    if (!admin->world_ && !admin->scene_) battles().running.reset();
    return admin;
}

// Numeric params name the mode themselves and win over the row: params of -2 run the test duel
// even for a battle id without a row. The seed goes to the setups that can use one; the replay and
// the batch ignore it.
void WorldAdmin::loadAdmin(std::optional<int64_t> seed) {
    const BattleTable& rows = *app().tables().battle;
    const std::optional<double> rowType = rows.campaignType(battleId_);
    if (!rowType && !params_.is_number())
        throw ScriptError("battle " + std::to_string(battleId_) + ": no such battle");
    const int type = params_.is_number() ? params_.get<int>() : static_cast<int>(*rowType);
    if (type == -1) return setupPrologue(seed);
    if (type == TEST_MODE) return setupTest(seed);
    if (type == BATCH_MODE && params_.is_number()) return setupBatch();
    if (type == ARENA_MODE || type == SUPER_ARENA_MODE) return setupReplay(type);
    if (type == WORLD_BOSS_MODE || type == NEW_YEAR_MODE || type == NEW_YEAR_CURE_MODE)
        return setupBoss(type, seed);
    if (type == MARCH_MODE) return setupMarch(seed);
    if (type == GUILD_MODE) return setupGuild(seed);
    // Modes 1, 2 and 8 share the campaign setup; a mode that matched nothing above is refused
    // here, before a world is made.
    if (type != 1 && type != 2 && type != PROPHESY_MODE)
        throw ScriptError("battle " + std::to_string(battleId_) + ": no scene for battle mode " +
                          std::to_string(type));
    setupCampaign(type, seed);
}

battle::model_lists WorldAdmin::ownTeam(const battle::battle_tables& tables) {
    // The worlds take their sides by position: index 0 stays empty, index 1 is the player's team,
    // and the callers append enemy waves from index 2 on. A team that is not an array leaves index
    // 1 empty.
    battle::model_lists lists(2);
    if (team1_.is_array()) {
        for (const auto& params : team1_) {
            auto model = std::make_shared<battle::pawn_model>(tables, params);
            loadHeroId_.push_back(model->getTableID());
            lists[1].push_back(std::move(model));
        }
    }
    return lists;
}

void WorldAdmin::setupCampaign(int type, std::optional<int64_t> seed) {
    const battle::tables_ptr tables = borrowedTables();
    const BattleTable& rows = *app().tables().battle;
    battle::model_lists lists = ownTeam(*tables);
    // A prophesy stage leaves its one wave to the world's placement, in the row's order.
    const bool byWorld = type == PROPHESY_MODE;
    // Three ways to line up a wave: listed stages use the row's order and its cells, prophesy
    // stages the row's order with no cells, and the others take their ids from waveByDistance and
    // ignore the cells.
    const bool listed = !byWorld && rows.usesListedCells(battleId_);
    const BattleTable::Cells* cells = rows.coordinates(battleId_);
    const BattleTable::Waves* waves = rows.monsters(battleId_);
    // A prophesy stage is fought in one wave, from the row's first monster list.
    const int lastWave = type == PROPHESY_MODE ? 1 : 3;
    for (int wave = 1; wave <= lastWave && waves; ++wave) {
        std::vector<int> ids;
        if (listed || byWorld) {
            for (double id : (*waves)[wave - 1]) ids.push_back(static_cast<int>(id));
        } else {
            ids = rows.waveByDistance(battleId_, wave, tables->hero);
        }
        // The first empty wave ends the stage: with wave sizes 3, 0 and 4 only the first is
        // fought.
        if (ids.empty()) break;
        std::vector<battle::model_ptr> side;
        for (std::size_t k = 0; k < ids.size(); ++k) {
            auto monster = std::make_shared<battle::monster_model>(*tables, ids[k]);
            // A monster without a listed cell of two numbers gets 0, 0 like those of unlisted
            // stages.
            if (listed && cells && k < (*cells)[wave - 1].size() && (*cells)[wave - 1][k].size() >= 2) {
                monster->pos_x = (*cells)[wave - 1][k][0];
                monster->pos_y = (*cells)[wave - 1][k][1];
            } else {
                monster->pos_x = monster->pos_y = 0;
            }
            // Noted for preloadList, so that the monster's skeleton is loaded before the scene
            // appears.
            loadHeroId_.push_back(ids[k]);
            side.push_back(std::move(monster));
        }
        lists.push_back(std::move(side));
    }
    // Keeps an enemy list at index 2 even when the row names no monsters.
    if (lists.size() < 3) lists.emplace_back();
    // Mode 2 gets a null here; its params reach only the scene.
    const nlohmann::json worldParams =
        (type == 1 || type == PROPHESY_MODE) && params_.is_object() ? params_ : nlohmann::json();
    world_ = std::make_unique<battle::model_admin_normal>(tables, std::move(lists), battle::pawn_states{},
                                                          worldParams);
    // A given seed wins, otherwise the process clock supplies one, and seed_ keeps the value used.
    // Seeding comes before setupEntities, so draws made while the fighters are set up follow it
    // too.
    seed_ = seed ? *seed : static_cast<int64_t>(app().seedSource().processClock());
    world_->seed(seed_);
    world_->setupEntities();
    std::shared_ptr<CampaignBattleScene> scene;
    if (type == 1 && TutorialBattleScene::wanted(battleId_))
        scene = std::make_shared<TutorialBattleScene>(app().windowManager(), *this, battleId_, params_);
    else if (type == PROPHESY_MODE)
        scene = std::make_shared<ProphesyBattleScene>(app().windowManager(), *this, battleId_, params_);
    else
        scene = std::make_shared<CampaignBattleScene>(app().windowManager(), *this, battleId_, params_);
    // The scene is kept only after init returns. While init runs, scene_ is still null, and if it
    // throws the admin holds no scene.
    scene->init();
    scene_ = scene;
}

// Nothing is noted in loadHeroId_ here, so preloadList comes out empty for the prologue.
void WorldAdmin::setupPrologue(std::optional<int64_t> seed) {
    const battle::tables_ptr tables = borrowedTables();
    const BattleTable& rows = *app().tables().battle;
    battle::model_lists lists(2);
    // The world places the heroes; the player's own team plays no part here.
    for (int id : PROLOGUE_HEROES) lists[1].push_back(std::make_shared<battle::monster_model>(*tables, id));
    const BattleTable::Cells* cells = rows.coordinates(battleId_);
    const BattleTable::Waves* waves = rows.monsters(battleId_);
    // All three waves are appended, empty ones included, unlike the campaign, which stops at the
    // first empty wave.
    for (int wave = 1; wave <= 3; ++wave) {
        std::vector<battle::model_ptr> side;
        if (waves) {
            const auto& ids = (*waves)[wave - 1];
            for (std::size_t k = 0; k < ids.size(); ++k) {
                auto monster = std::make_shared<battle::monster_model>(*tables, static_cast<int>(ids[k]));
                // Without a cell the monster keeps whatever position its model starts with.
                if (cells && k < (*cells)[wave - 1].size() && (*cells)[wave - 1][k].size() >= 2) {
                    monster->pos_x = (*cells)[wave - 1][k][0];
                    monster->pos_y = (*cells)[wave - 1][k][1];
                }
                side.push_back(std::move(monster));
            }
        }
        lists.push_back(std::move(side));
    }
    world_ = std::make_unique<battle::model_admin_start>(tables, std::move(lists));
    seed_ = seed ? *seed : static_cast<int64_t>(app().seedSource().processClock());
    world_->seed(seed_);
    world_->setupEntities();
    auto scene = std::make_shared<PrologueBattleScene>(app().windowManager(), *this, battleId_);
    scene->init();
    scene_ = scene;
}

// The fight is fully given by the report, so this setup takes no seed and no teams. It accepts the
// report as text or decoded, with or without a "battle_report" wrapper.
void WorldAdmin::setupReplay(int type) {
    const std::string what = "battle " + std::to_string(battleId_) + ": ";
    const nlohmann::json* given =
        params_.is_object() && params_.contains("report") ? &params_["report"] : nullptr;
    if (!given) throw ScriptError(what + "no report to replay");
    // The server hands the report over as JSON text; a stored record may hold it decoded.
    report_ = given->is_string() ? nlohmann::json::parse(given->get_ref<const std::string&>(), nullptr, false)
                                 : *given;
    if (report_.is_discarded()) throw ScriptError(what + "the report is not valid JSON");
    // The inner report is copied into a temporary before the assignment, because it is a part of
    // the very value being replaced.
    if (report_.is_object() && report_.contains("battle_report"))
        report_ = nlohmann::json(report_["battle_report"]);
    // The world has to stand before the scene is made, since the scene is built on this admin.
    replayReport(what);
    std::shared_ptr<ArenaBattleScene> scene;
    if (type == SUPER_ARENA_MODE)
        scene = std::make_shared<SuperArenaBattleScene>(app().windowManager(), *this, params_);
    else
        scene = std::make_shared<ArenaBattleScene>(app().windowManager(), *this, params_);
    scene->init();
    scene_ = scene;
}

// One enemy list at index 2 serves all three boss modes. They differ in which monster list of the
// row they read, what state the fighters enter with, and which world and scene they get.
void WorldAdmin::setupBoss(int type, std::optional<int64_t> seed) {
    const battle::tables_ptr tables = borrowedTables();
    const BattleTable& rows = *app().tables().battle;
    const std::string what = "battle " + std::to_string(battleId_) + ": ";
    battle::model_lists lists = ownTeam(*tables);
    const BattleTable::Waves* waves = rows.monsters(battleId_);
    const BattleTable::Cells* cells = rows.coordinates(battleId_);
    // The healing battle's monsters are the row's second list; its first names the friendly boss.
    const std::size_t list = type == NEW_YEAR_CURE_MODE ? 1 : 0;
    std::vector<battle::model_ptr> side;
    if (waves) {
        const auto& ids = (*waves)[list];
        for (std::size_t k = 0; k < ids.size(); ++k) {
            auto monster = std::make_shared<battle::monster_model>(*tables, static_cast<int>(ids[k]));
            // Only the healing battle reads cells; in the other two modes each monster gets 0, 0.
            const bool placed = type == NEW_YEAR_CURE_MODE && cells && k < (*cells)[list].size() &&
                                (*cells)[list][k].size() >= 2;
            monster->pos_x = placed ? (*cells)[list][k][0] : 0;
            monster->pos_y = placed ? (*cells)[list][k][1] : 0;
            loadHeroId_.push_back(static_cast<int>(ids[k]));
            side.push_back(std::move(monster));
        }
    }
    lists.push_back(std::move(side));
    battle::pawn_states states;
    nlohmann::json worldParams = params_.is_object() ? params_ : nlohmann::json::object();
    if (type == WORLD_BOSS_MODE) {
        // The boss enters with what earlier fights left of it.
        const nlohmann::json status = worldParams.value("hero_status", nlohmann::json::object());
        // States are keyed by the model's address. Moving the lists into the world moves the
        // shared pointers, not the models, so the keys stay valid.
        if (status.is_object() && status.value("health", 0) == 1)
            for (const auto& monster : lists[2])
                states[monster.get()] =
                    battle::pawn_state{status.value("hp", 0.0), status.value("mp", 0.0), {}};
    }
    seed_ = seed ? *seed : static_cast<int64_t>(app().seedSource().processClock());
    if (type == NEW_YEAR_CURE_MODE) {
        if (!waves || (*waves)[0].empty())
            throw ScriptError(what + "no friendly boss in the first monster list");
        // The friendly boss is in neither side's list: the summoning world takes it as a separate
        // argument. Its id is noted by hand so that its skeleton is preloaded too.
        const int bossId = static_cast<int>((*waves)[0].front());
        auto boss = std::make_shared<battle::monster_model>(*tables, bossId);
        loadHeroId_.push_back(bossId);
        states[boss.get()] = battle::pawn_state{CURE_BOSS_HP, {}, {}};
        const std::vector<double>* ex = rows.exParams(battleId_);
        if (!ex || ex->size() < 4)
            throw ScriptError(what + "ex_params needs the interval, the waves and a cell");
        // The order in the row is fixed: {5, 3, 200, 100} means interval 5, waves 3 and the cell
        // 200, 100.
        worldParams["summon_interval"] = (*ex)[0];
        worldParams["summon_waves"] = (*ex)[1];
        worldParams["summon_pos"] = {(*ex)[2], (*ex)[3]};
        world_ = std::make_unique<battle::model_admin_summon>(tables, std::move(lists), std::move(states),
                                                              worldParams, boss);
    } else {
        world_ =
            std::make_unique<battle::model_admin>(tables, std::move(lists), std::move(states), worldParams);
    }
    world_->seed(seed_);
    world_->setupEntities();
    std::shared_ptr<BossBattleScene> scene;
    // The plain new-year scene is handed a fixed boss index of 1 instead of the params; the other
    // two get the params as they came.
    if (type == WORLD_BOSS_MODE)
        scene = std::make_shared<BossBattleScene>(app().windowManager(), *this, battleId_, params_);
    else if (type == NEW_YEAR_MODE)
        scene = std::make_shared<NewYearBattleScene>(app().windowManager(), *this, battleId_,
                                                     nlohmann::json{{"boss_index", 1}});
    else
        scene = std::make_shared<NewYearCureBattleScene>(app().windowManager(), *this, battleId_, params_);
    scene->init();
    scene_ = scene;
}

// Builds the replay world from report_, which the caller must have filled. A failure drops the
// half-made world and is thrown again as a script error that names the battle.
void WorldAdmin::replayReport(const std::string& what, bool preload) {
    try {
        world_ = std::make_unique<battle::model_admin_input>(borrowedTables(), 1, report_);
        world_->setupEntities();
    } catch (const std::exception& e) {
        // The replay world's input checks name the field that is wrong.
        world_.reset();
        throw ScriptError(what + e.what());
    }
    if (!preload) return;
    // The report carries the fighters, so their ids are read back from the finished world. The
    // upper bound is exclusive: with a bound of 11, entities 1 to 10 are read. Each table id is
    // noted once.
    for (int id = 1; id < world_->c.max_pawn_entity; ++id) {
        const int tableId = world_->model_of(id)->getTableID();
        if (std::find(loadHeroId_.begin(), loadHeroId_.end(), tableId) == loadHeroId_.end())
            loadHeroId_.push_back(tableId);
    }
}

// Fights a duel without a scene on the battle server, turns its report into text, then plays that
// text back through the replay world. What is watched is therefore the report and not the first
// fight.
void WorldAdmin::setupTest(std::optional<int64_t> seed) {
    const std::string what = "battle " + std::to_string(battleId_) + ": ";
    auto hero = [](int tableId) { return developerHero(tableId, 7, 80); };
    const nlohmann::json team1 = {hero(10001047)}, team2 = {hero(10001025)};
    std::optional<battle::fight_result> fought;
    std::string text;
    try {
        battle::admin_server server(borrowedTables(), 1, team1, team2, seed);
        fought = server.run();
        // Written inside the block because the server goes at its end, and the report still needs
        // the server's world.
        if (fought) text = battle::to_json_text(fought->report);
    } catch (const std::exception& e) {
        throw ScriptError(what + "the test duel did not run: " + e.what());
    }
    if (!fought) throw ScriptError(what + "the test duel did not run");
    seed_ = fought->seed;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = files.getWritablePath() + TestBattleScene::REPORT_PATH;
    // The directory is the path up to its last slash and has to exist before the file is written.
    // A failed write is only logged, because the replay uses the text in memory.
    files.createDirectory(path.substr(0, path.rfind('/')));
    if (!files.writeFile(path, text))
        engine::log("ozu: the test duel's report could not be written to " + path);
    report_ = nlohmann::json::parse(text, nullptr, false);
    // The developer duel preloads nothing.
    replayReport(what, false);
    auto scene = std::make_shared<TestBattleScene>(app().windowManager(), *this);
    scene->init();
    scene_ = scene;
}

// Fights each ordered pair of heroes once, a hero paired with itself included: 3 heroes give 9
// fights. Nothing is scheduled, so the call returns only when the last one is done. The first
// fight or write that fails ends the batch with an error naming its pair.
int WorldAdmin::runBatchTest(const battle::tables_ptr& tables, int heroes, std::uint64_t clockMs,
                             const std::function<bool(const std::string&)>& write) {
    auto hero = [](int tableId) { return developerHero(tableId, 10, 25); };
    // Seeded from the clock's digits read backwards, so runs a moment apart differ at once.
    std::string digits = std::to_string(clockMs);
    std::reverse(digits.begin(), digits.end());
    // Takes at most six digits: a clock of 1234567 reads backwards as 7654321 and gives the seed
    // 765432.
    battle::Random random(std::stoull(digits.substr(0, 6)));
    // The clock is raised to at least 1, so the range is valid for a clock of 0 as well.
    const int64_t base = random.range(1, static_cast<int64_t>(std::max<std::uint64_t>(clockMs, 1)));
    auto pick = [&](int j) {
        // Each pick reseeds from a fresh draw whose range grows with the slot number j. The draw
        // after it runs from 1 to heroes, so a 1 gives the first batch hero.
        random.reseed(static_cast<uint64_t>(random.range(1, base * 100 * j)));
        return FIRST_BATCH_HERO + static_cast<int>(random.range(1, heroes)) - 1;
    };
    int fights = 0;
    for (int i = 1; i <= heroes; ++i)
        for (int k = 1; k <= heroes; ++k) {
            nlohmann::json team1 = {hero(FIRST_BATCH_HERO + i - 1), hero(FIRST_BATCH_HERO + k - 1)};
            for (int j = 1; j <= BATCH_COMPANY; ++j) team1.push_back(hero(pick(j)));
            nlohmann::json team2 = nlohmann::json::array();
            for (int j = 1; j <= BATCH_SIDE; ++j) team2.push_back(hero(pick(j)));
            const std::string what =
                "developer batch, pair " + std::to_string(i) + "," + std::to_string(k) + ": ";
            std::string text;
            try {
                // The report reads its commands from the server's world: written while it stands.
                battle::admin_server server(tables, 1, team1, team2);
                const std::optional<battle::fight_result> fought = server.run();
                if (!fought) throw ScriptError(what + "the fight did not run");
                text = battle::to_json_text(fought->report);
            } catch (const ScriptError&) {
                throw;
            } catch (const std::exception& e) {
                throw ScriptError(what + e.what());
            }
            if (!write(text)) throw ScriptError(what + "the report could not be written");
            ++fights;
        }
    return fights;
}

// Runs the whole batch inside create and leaves both world_ and scene_ empty, which is how create
// knows to free the running place at once. All reports go to one path, so each overwrites the one
// before.
void WorldAdmin::setupBatch() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = files.getWritablePath() + TestBattleScene::REPORT_PATH;
    files.createDirectory(path.substr(0, path.rfind('/')));
    const int fights = runBatchTest(borrowedTables(), BATCH_HEROES, app().seedSource().processClock(),
                                    [&](const std::string& text) { return files.writeFile(path, text); });
    engine::log("developer batch: " + std::to_string(fights) + " fights, the last report in " + path);
}

namespace {

// The carried-over state a record's `hero_status` gives: unhurt heroes enter fresh, the wounded
// with their hit points and mana; a rebirth once used stays used.
std::optional<battle::pawn_state> marchState(const nlohmann::json& record) {
    // The record is tested first because value() throws on anything but an object.
    const nlohmann::json status =
        record.is_object() ? record.value("hero_status", nlohmann::json()) : nlohmann::json();
    if (!status.is_object()) return std::nullopt;
    // Hit points and mana are filled only for health 1. A hero with health 0 and is_reborn 1 gets
    // a state that carries the used rebirth alone; with neither, no state is returned and the
    // world gets no entry.
    battle::pawn_state state;
    bool any = false;
    if (status.value("health", 0) == 1) {
        state.hp = status.value("hp", 0.0);
        state.mp = status.value("mp", 0.0);
        any = true;
    }
    if (status.value("is_reborn", 0) == 1) {
        state.is_reborn = 1;
        any = true;
    }
    return any ? std::optional(state) : std::nullopt;
}

}  // namespace

// One enemy team of heroes, both sides entering with what the march left them.
void WorldAdmin::setupMarch(std::optional<int64_t> seed) {
    const battle::tables_ptr tables = borrowedTables();
    battle::model_lists lists(2);
    battle::pawn_states states;
    auto addSide = [&](const nlohmann::json& team, std::vector<battle::model_ptr>& side) {
        if (!team.is_array()) return;
        for (const auto& params : team) {
            // The model is built from a copy without hero_status; the state is read from the
            // untouched record and stored under the model's address.
            nlohmann::json clean = params;
            clean.erase("hero_status");
            auto model = std::make_shared<battle::pawn_model>(*tables, clean);
            loadHeroId_.push_back(model->getTableID());
            if (auto state = marchState(params)) states[model.get()] = *state;
            side.push_back(std::move(model));
        }
    };
    addSide(team1_, lists[1]);
    // Gathered apart and appended afterwards, so the enemies land at index 2 and no reference into
    // lists is held while it grows.
    std::vector<battle::model_ptr> enemies;
    addSide(team2_, enemies);
    lists.push_back(std::move(enemies));
    // One wave of heroes: the plain world, which orders both sides by reach.
    world_ = std::make_unique<battle::model_admin>(tables, std::move(lists), std::move(states),
                                                   params_.is_object() ? params_ : nlohmann::json::object());
    seed_ = seed ? *seed : static_cast<int64_t>(app().seedSource().processClock());
    world_->seed(seed_);
    world_->setupEntities();
    auto scene = std::make_shared<MarchBattleScene>(app().windowManager(), *this, battleId_);
    scene->init();
    scene_ = scene;
}

// Each wave of the server's records (at most three) with the hit points earlier fights left: a
// wounded monster enters with them, a dead one with none, so it lies dead from the start.
void WorldAdmin::setupGuild(std::optional<int64_t> seed) {
    const battle::tables_ptr tables = borrowedTables();
    const BattleTable& rows = *app().tables().battle;
    battle::model_lists lists = ownTeam(*tables);
    const bool listed = rows.usesListedCells(battleId_);
    const BattleTable::Cells* cells = rows.coordinates(battleId_);
    battle::pawn_states states;
    const nlohmann::json waves = team2_.is_array() ? team2_ : nlohmann::json::array();
    for (std::size_t w = 0; w < waves.size() && w < 3; ++w) {
        std::vector<nlohmann::json> records;
        // Records without a positive table id are dropped before sorting and placing, so cells are
        // counted over the records kept: if the first is dropped, the second takes the first cell.
        if (waves[w].is_array())
            for (const auto& r : waves[w])
                if (r.is_object() && r.value("table_id", 0) > 0) records.push_back(r);
        // A wave without a usable record ends the list, whatever follows it.
        if (records.empty()) break;
        auto distance = [&](const nlohmann::json& r) {
            const int id = r.value("table_id", 0);
            // An id the hero table lacks counts as distance 0 and sorts to the front. The stable
            // sort keeps the server's order among equal distances.
            return tables->hero.hasID(id) ? tables->hero.distance(id) : 0.0;
        };
        if (!listed)
            std::stable_sort(
                records.begin(), records.end(),
                [&](const nlohmann::json& a, const nlohmann::json& b) { return distance(a) < distance(b); });
        std::vector<battle::model_ptr> side;
        for (std::size_t k = 0; k < records.size(); ++k) {
            const nlohmann::json& r = records[k];
            const int partner = r.value("partner_id", 0);
            auto monster = std::make_shared<battle::monster_model>(
                *tables, r.value("table_id", 0), partner > 0 ? std::optional<int>(partner) : std::nullopt);
            const bool placed = listed && cells && k < (*cells)[w].size() && (*cells)[w][k].size() >= 2;
            monster->pos_x = placed ? (*cells)[w][k][0] : 0;
            monster->pos_y = placed ? (*cells)[w][k][1] : 0;
            const int health = r.value("health", 0);
            // Health 1 brings the stored values and 2 brings zeros. Any other value makes no
            // entry, so the monster enters fresh and its is_reborn is not read.
            if (health == 1)
                states[monster.get()] =
                    battle::pawn_state{r.value("hp", 0.0), r.value("mp", 0.0), r.value("is_reborn", 0)};
            else if (health == 2)
                states[monster.get()] = battle::pawn_state{0.0, 0.0, r.value("is_reborn", 0)};
            loadHeroId_.push_back(r.value("table_id", 0));
            side.push_back(std::move(monster));
        }
        lists.push_back(std::move(side));
    }
    if (lists.size() < 3) lists.emplace_back();
    const nlohmann::json worldParams = params_.is_object() ? params_ : nlohmann::json::object();
    world_ =
        std::make_unique<battle::model_admin_guild>(tables, std::move(lists), std::move(states), worldParams);
    seed_ = seed ? *seed : static_cast<int64_t>(app().seedSource().processClock());
    world_->seed(seed_);
    world_->setupEntities();
    auto scene = std::make_shared<GuildBattleScene>(app().windowManager(), *this, battleId_, params_);
    scene->init();
    scene_ = scene;
}

void WorldAdmin::startRun() {
    if (scene_) pushScene();
}

// Lists each noted fighter followed by its summons, and each id once, in order of first
// appearance. Noted ids 5, 7, 5, where 7 summons 9, give 5, 7, 9.
std::vector<long long> WorldAdmin::preloadList() const {
    std::vector<long long> list;
    for (int id : loadHeroId_) {
        std::vector<long long> withSummons{id};
        pushSummonMonsterID(withSummons, id);
        for (long long each : withSummons)
            if (std::find(list.begin(), list.end(), each) == list.end()) list.push_back(each);
    }
    return list;
}

void WorldAdmin::pushScene() {
    // The scene is ours until exit; the push waits for every fighter's skeleton, summons included.
    std::weak_ptr<WorldAdmin> self = weak_from_this();
    std::weak_ptr<BattleScene> scene = scene_;
    // The callback may come after the admin has gone. It holds weak pointers, so a pending load
    // keeps nothing alive, and it pushes only if the admin still has the scene the load was
    // started for.
    assetDownload().preloadCharacters(preloadList(), [self, scene] {
        auto admin = self.lock();
        if (!admin || !admin->scene_ || admin->scene_ != scene.lock()) return;
        WindowManager& windows = app().windowManager();
        windows.closeWindow("select_team");
        windows.closeWindow("select_team_mercenary");
        windows.restoreWindow();
        engine::Director::getInstance().pushScene(admin->scene_);
    });
}

void WorldAdmin::run() {
    switchLogicLoop(1);
    if (scene_) scene_->run();
    installViewHandler();
}

void WorldAdmin::installViewHandler() {
    // A handle of 0 means nothing is scheduled. The test lets run, resume and pauseBtnResume all
    // call this without ending up with two view handlers.
    if (viewHandler_) return;
    viewHandler_ = worldScheduler().scheduleGlobal(
        [this](float) {
            if (!scene_) return;
            // Commands the world has queued are handled before the per-frame update, so the update
            // sees their effect in the same frame.
            scene_->handleCommand();
            scene_->updatePerFrames();
        },
        0);
}

// Index 1 is the normal loop and 2 the mp phase. At speed 2 they become 3 and 4, which step twice
// per frame. currentLoop_ keeps the index without the speed, so resume can choose again by the
// speed then set.
void WorldAdmin::switchLogicLoop(int index) {
    inModelAdminPause_ = false;
    currentLoop_ = index;
    installLoop(gameSpeed_ == 2 && (index == 1 || index == 2) ? index + 2 : index);
}

void WorldAdmin::installLoop(int loop) {
    // The old handler goes first; two at once would step the world twice per frame.
    if (battleHandler_) worldScheduler().unscheduleGlobal(battleHandler_);
    battleHandler_ = 0;
    installedLoop_ = 0;
    // Once ended, only the next wave runs the battle again: a second end would send a second result.
    if (ended_) return;
    // Loop 1 is one normal step, 2 one mp step, 3 two normal steps and 4 two mp steps.
    const bool mpPhase = loop == 2 || loop == 4;
    const int steps = loop >= 3 ? 2 : 1;
    installedLoop_ = loop;
    battleHandler_ = worldScheduler().scheduleGlobal(
        [this, mpPhase, steps](float) {
            // At double speed the second step is dropped when the first one finds the battle over.
            for (int i = 0; i < steps; ++i)
                if (!step(mpPhase)) return;
        },
        0);
}

bool WorldAdmin::step(bool mpPhase) {
    if (ended_) return false;
    // The end is looked for before stepping, so a fight decided by one step is closed on the next.
    // battleEnd may let the admin go, so nothing after it here touches a member.
    if (world_->isBattleEnd()) {
        battleEnd();
        return false;
    }
    if (mpPhase)
        world_->mpLoop();
    else
        world_->loop();
    return true;
}

void WorldAdmin::battleEnd() {
    if (ended_) return;
    // Set before the scene is called, so a call that comes back here during the closing steps
    // returns at once.
    ended_ = true;
    ++battleEnds_;
    // Held: the end may leave the battle, which lets the admin go.
    auto self = shared_from_this();
    // The scene handles the last commands before the queue is cleared; in the other order the
    // final blows would never be shown.
    scene_->handleCommand();
    scene_->updatePerFrames();
    world_->clearQueue();
    stop();
    scene_->removeViewMap();
    // Reaching the loop limit is a defeat even with own fighters still standing. On defeat the
    // result is sent from here; otherwise the scene decides what follows.
    if (world_->c.original_alive_pawn_1.empty() || world_->count >= battle::consts::game_loops) {
        scene_->showDefeat();
        scene_->sendResult();
    } else {
        scene_->todoAfterCombat();
    }
}

// Takes away both handlers and zeroes the handles, which the install functions test. It leaves
// inModelAdminPause_ alone, so a later resume starts the logic again unless it was paused
// separately.
void WorldAdmin::stop() {
    if (battleHandler_) worldScheduler().unscheduleGlobal(battleHandler_);
    if (viewHandler_) worldScheduler().unscheduleGlobal(viewHandler_);
    battleHandler_ = viewHandler_ = 0;
    installedLoop_ = 0;
}

// Halts only the world; the view handler goes on running. With no logic loop installed it does
// nothing, so the flag is raised only when there was a loop to halt.
void WorldAdmin::pauseModelAdmin() {
    if (!battleHandler_) return;
    worldScheduler().unscheduleGlobal(battleHandler_);
    battleHandler_ = 0;
    installedLoop_ = 0;
    inModelAdminPause_ = true;
}

void WorldAdmin::resume() {
    // A world halted by pauseModelAdmin stays halted here: only switchLogicLoop clears that flag.
    // The scene and the view start again either way.
    if (!inModelAdminPause_) switchLogicLoop(currentLoop_);
    if (scene_) scene_->run();
    installViewHandler();
}

void WorldAdmin::pauseBtnClick() {
    // Pauses are counted: after two clicks the first resume brings the count to 1 and returns, and
    // the second reaches 0 and restarts the battle.
    pauseTag_ = pauseTag_.value_or(0) + 1;
    stop();
    if (scene_) scene_->pauseBtnClick();
}

void WorldAdmin::pauseBtnResume() {
    // Without an earlier pause there is no count, and the call is ignored.
    if (!pauseTag_) return;
    pauseTag_ = *pauseTag_ - 1;
    if (*pauseTag_ > 0) return;
    // Restarts in the normal loop, whichever loop ran before. After the battle has ended
    // installLoop refuses, so only the scene and the view start again.
    switchLogicLoop(1);
    if (scene_) scene_->run();
    installViewHandler();
    if (scene_) scene_->pauseBtnResume();
}

void WorldAdmin::undoPause() {
    // Takes back one pause without restarting anything, and does not go below zero.
    if (pauseTag_ && *pauseTag_ > 0) pauseTag_ = *pauseTag_ - 1;
}

void WorldAdmin::setGameSpeed(double speed, bool isSet) {
    // The scene's speed is compared separately from the admin's, so a scene that differs is
    // brought into line even when the admin already has this speed.
    if (scene_ && scene_->gameSpeed() != speed) scene_->setGameSpeed(speed);
    if (gameSpeed_ == speed) return;
    gameSpeed_ = speed;
    // Only a call with isSet stores the speed in the settings; other calls change just this
    // battle.
    if (isSet && hasApp() && app().db().settings()) app().db().settings()->setBattleSpeed(speed);
    // Speed 1.5 works through the director's frame interval, while speed 2 keeps the normal
    // interval and relies on the doubled steps of loops 3 and 4.
    engine::Director::getInstance().setAnimationInterval(speed == 1.5 ? FAST_FRAME_INTERVAL : FRAME_INTERVAL);
}

bool WorldAdmin::checkBattleEnd() const {
    return world_->isBattleEnd();
}

// Stops the handlers, gives up the running place and pops the scene. From the moment the place is
// given up, create accepts a new battle.
void WorldAdmin::exit() {
    stop();
    // Holds the admin until this function returns, whatever the steps below release.
    auto self = shared_from_this();
    if (scene_ && scene_->isRunning()) engine::audio().stopAllEffects();
    // Only the admin that is running moves to left, so a repeated exit does not disturb a battle
    // started since.
    if (battles().running.get() == this) {
        battles().left = battles().running;
        battles().running.reset();
    }
    engine::Director& director = engine::Director::getInstance();
    // The frame interval belongs to the director and would outlast the battle, so a fight at speed
    // 1.5 has to set it back.
    director.setAnimationInterval(FRAME_INTERVAL);
    // Pops only when this scene is the one on show; popping otherwise would remove someone else's
    // scene.
    if (scene_ && director.getRunningScene() == scene_) director.popScene();
}

}  // namespace ozu
