#include "app/namespace_fill.h"

#include <cstdlib>
#include <filesystem>
#include <future>
#include <system_error>

#include "app/app_context.h"
#include "app/battle/battle_scene.h"
#include "app/core/enum_value.h"
#include "app/core/enums/new_guide_version.h"
#include "app/core/event_dispatcher.h"
#include "app/core/script_error.h"
#include "app/core/server_time.h"
#include "app/core/startup_trace.h"
#include "app/features.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/platform_bridge.h"
#include "app/helpers/player_functions.h"
#include "app/helpers/sounds.h"
#include "app/model/mission.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/error_log_poster.h"
#include "app/storage/database.h"
#include "app/tables/message_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/table_parser.h"
#include "app/tables/table_source.h"
#include "app/tables/window_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_scene.h"
#include "app/ui/city_host.h"
#include "app/ui/loading_proxy.h"
#include "app/ui/stand_in_window.h"
#include "app/ui/window_backend_ui.h"
#include "app/ui/window_manager.h"
#include "engine/base/callback_guard.h"
#include "engine/io/file_utils.h"
#include "engine/io/user_default.h"
#include "engine/native/free_memory.h"
#include "engine/native/platform_info.h"
#include "engine/native/url_opener.h"
#include "engine/scene/director.h"
#include "lib/battle/component/row_check.h"
#include "lib/battle/config/battle_error.h"

namespace ozu {

// The vocabulary (colours, font types, constants, enumerations, guide ids, error codes, event
// names, message ids, window names, state keys and the small helpers) is compile-time and needs no
// step; what follows is built at run time, in this order.
const std::vector<FillStep>& NamespaceFill::steps() {
    static const std::vector<FillStep> list = {
        // Registration only records classes, so every later step may read what was registered.
        {"features", &NamespaceFill::features},
        {"local database", &NamespaceFill::database},
        {"battle tables", &NamespaceFill::battleTables},
        {"data tables", &NamespaceFill::dataTables},
        // The classes and singletons, built where their constructors' needs allow: the dispatcher
        // first (the others report on it), the server connection after the windows it shows.
        {"event dispatcher", &NamespaceFill::eventDispatcher},
        {"asset loader", &NamespaceFill::assetLoader},
        {"window manager", &NamespaceFill::windowManager},
        {"server clock", &NamespaceFill::serverClock},
        {"loading proxy", &NamespaceFill::loadingProxy},
        {"server connection", &NamespaceFill::backend},
        {"model registry", &NamespaceFill::modelRegistry},
        {"translation function", &NamespaceFill::translation},
        {"script-error handler", &NamespaceFill::errorHandler},
        {"error-log uploader", &NamespaceFill::errorLogUploader},
    };
    return list;
}

void NamespaceFill::run(AppContext& context, const StepObserver& onStep) {
    if (context.filled_) return;
    // Marked first: a fill that failed half-way is not tried again.
    context.filled_ = true;
    for (const FillStep& step : steps()) {
        if (onStep) onStep(step.name);
        step.run(context);
        if (StartupTrace::get().enabled()) traceStartup("fill: " + std::string(step.name));
    }
}

void NamespaceFill::features(AppContext& c) {
    registerFeatures(c.features_);
}

// The records themselves are made by init, which the login scene runs.
void NamespaceFill::database(AppContext& c) {
    StorageHooks hooks;
    hooks.serverTime = [&c]() -> std::int64_t {
        if (!c.serverTime_) return 0;
        return c.serverTime_->getServerTime().value_or(0);
    };
    hooks.appVersion = [] { return engine::getVersionName(); };
    // The package's own on the desktop build, whatever the stored key holds.
    hooks.resourceVersion = [] { return version(); };
    // The records of the logged-in player are kept under their id.
    hooks.selfPlayerId = [&c]() -> std::optional<std::int64_t> {
        if (!c.models_) return std::nullopt;
        auto* self = dynamic_cast<SelfPlayer*>(c.models_->existing(ModelType::SELF_PLAYER));
        if (!self || !self->playerID) return std::nullopt;
        return *self->playerID;
    };
    c.db_ = std::make_unique<Database>(std::move(hooks));
}

// Each battle table comes from the first script root that has it, as the other tables do, so an
// update may carry any one of them. The fill checks them (a bad one stops start-up) and lets them
// go: the city needs none, and they are read again for the first battle or team screen. Checking
// them reseeds the client's generator from the processor clock.
namespace {
battle::table_source battleTableSource(const AppContext& c) {
    std::vector<std::filesystem::path> dirs;
    for (const std::filesystem::path& root : c.scriptRoots()) dirs.push_back(root / "data" / "tables");
    return battle::table_source(std::move(dirs));
}

battle::tables_ptr loadChecked(const battle::table_source& source) {
    try {
        return battle::load_checked_battle_tables(source);
    } catch (const battle::battle_error& e) {
        throw ScriptError(std::string("battle tables: ") + e.what());
    }
}
}  // namespace

const std::vector<std::string_view>& NamespaceFill::battleTableNames() {
    static const std::vector<std::string_view> names = {
        "auro",         "battle_partner",  "buff",  "buff_attr",   "buff_hp_mp", "buff_shield",
        "buff_state",   "buff_view",       "item",  "model",       "monster",    "partner",
        "partner_attr", "prologue_battle", "skill", "skill_model", "skill_state"};
    return names;
}

battle::tables_ptr NamespaceFill::loadBattleTables(const AppContext& c) {
    return loadChecked(battleTableSource(c));
}

// Reading and checking them takes longer than any other step before the first frame and no
// screen before a battle needs them, so the check runs beside the rest of start-up; the game
// waits for it before its first frame (AppContext::awaitBattleTablesCheck).
void NamespaceFill::battleTables(AppContext& c) {
    battle::table_source source = battleTableSource(c);
    for (std::string_view name : battleTableNames()) {
        const std::string leaf = std::string(name) + ".json";
        bool found = false;
        std::error_code ec;
        for (const std::filesystem::path& dir : source.dirs())
            found = found || std::filesystem::exists(dir / leaf, ec);
        if (!found)
            throw ScriptError("battle tables: data table not found: " +
                              (source.dirs().empty() ? leaf : (source.dirs().back() / leaf).string()));
    }
    // The hero reader, which the city reads, takes the hero rows the check read instead of
    // reading those tables again.
    auto heroRows = std::make_shared<std::optional<battle::table_hero>>();
    c.checkedHeroRows_ = heroRows;
    c.battleTablesCheck_ = std::async(std::launch::async, [source = std::move(source), heroRows] {
                               heroRows->emplace(loadChecked(source)->hero.rows(), battle::monster_rows{});
                               // The tables were read on threads of their own, whose heaps keep what they
                               // freed.
                               engine::releaseFreeMemory();
                           }).share();
    c.random_.reseed(c.seedSource_.processClock());
}

void NamespaceFill::dataTables(AppContext& c) {
    buildAppTables(c.tables_, TableParser(TableSource::fromDirectories(c.scriptRoots())),
                   battleTableSource(c), [&c]() -> std::optional<battle::table_hero> {
                       std::shared_ptr<std::optional<battle::table_hero>> rows =
                           std::move(c.checkedHeroRows_);
                       if (!rows) return std::nullopt;
                       // A failed check leaves none: the reader reads the tables and reports their error
                       // itself.
                       try {
                           c.awaitBattleTablesCheck();
                       } catch (const ScriptError&) {
                           return std::nullopt;
                       }
                       return std::move(*rows);
                   });
}

void NamespaceFill::eventDispatcher(AppContext& c) {
    c.dispatcher_ = std::make_unique<EventDispatcher>();
}

void NamespaceFill::assetLoader(AppContext& c) {
    c.assets_ = std::make_unique<AssetLoader>(TableParser(TableSource::fromDirectories(c.scriptRoots())),
                                              c.dispatcher_.get());
}

// Its dialogs are the window manager's; the hooks read services only when a reply arrives.
void NamespaceFill::backend(AppContext& c) {
    c.backendUi_ = std::make_unique<WindowBackendUi>(*c.windowManager_, *c.loadingProxy_);
    BackendHooks hooks;
    hooks.translate = [&c](std::string_view key) { return c.translate(key, false); };
    hooks.messageContent = [&c](std::int64_t code) { return c.tables().message->getContent(code); };
    hooks.resetServerTime = [&c](double serverTime) {
        if (c.serverTime_) c.serverTime_->resetServerTime(serverTime);
    };
    hooks.restartGame = [] { engine::restart_game(); };
    // The package's own on the desktop build, whatever the stored key holds.
    hooks.resourceVersion = [] { return version(); };
    hooks.appVersion = [] { return engine::getVersionName(); };
    hooks.checkPing = [](const std::string& url) { checkPing(url, false); };
    // The player model takes the functions an answer opens.
    hooks.onNewFuncOpen = [&c](const nlohmann::json& list) {
        if (!c.models_) return;
        if (auto* self = c.models_->load<SelfPlayer>(ModelType::SELF_PLAYER)) self->onNewFuncOpen(list);
    };
    hooks.openUrl = [](const std::string& url) { engine::openURL(url); };
    // A tapped zombie's reward is still flying to the city's counter.
    hooks.takeMainCityDelay = [&c] {
        if (!c.windowManager_) return false;
        auto city = std::dynamic_pointer_cast<CityHost>(c.windowManager_->getWindow("main_building_main"));
        return city && city->takeDelay();
    };
    // The mission blocks of any answer go to the missions.
    hooks.onMissionEvent = [&c](const nlohmann::json& list) {
        if (!c.models_) return;
        if (auto* missions = c.models_->load<Mission>(ModelType::MISSION)) missions->onMissionEvent(list);
    };
    hooks.versionUpdateUrl = [&c] { return c.startup().versionUpdateURL.value_or(""); };
    // --server and OZU_SERVER_URL come before the table's setting.
    hooks.webApiUrl = [&c] {
        if (!c.startup().serverUrl.empty()) return c.startup().serverUrl;
        if (const char* env = std::getenv("OZU_SERVER_URL"); env && *env) return std::string(env);
        const std::string* url = c.tables().misc->getText("web_api_url");
        return url ? *url : std::string();
    };
    c.backend_ = std::make_unique<Backend>(*c.dispatcher_, engine::Director::getInstance().getScheduler(),
                                           *c.backendUi_, std::move(hooks));
}

// The manager keeps its own copy of the registered window classes.
void NamespaceFill::windowManager(AppContext& c) {
    WindowHooks hooks;
    hooks.translate = [&c](std::string_view key) { return c.translate(key, false); };
    hooks.playButtonSound = [] { playButtonSound(); };
    hooks.playExitButtonSound = [] { playExitButtonSound(); };
    hooks.forcedGuideActive = [] { return isDuringForceGuide(); };
    // Rows whose screens are not built yet open the titled stand-in, never nothing.
    addStandInWindows(c.features_.windows, *c.tables_.windows);
    c.windowManager_ =
        std::make_unique<WindowManager>(engine::Director::getInstance(), *c.tables_.windows, *c.assets_,
                                        *c.dispatcher_, c.features_.windows, std::move(hooks));
}

void NamespaceFill::loadingProxy(AppContext& c) {
    c.loadingProxy_ = std::make_unique<LoadingProxy>(*c.windowManager_);
}

// Models are made on first use; the scenes ask for them.
void NamespaceFill::modelRegistry(AppContext& c) {
    ModelServices services;
    services.dispatcher = c.dispatcher_.get();
    services.backend = c.backend_.get();
    services.tables = &c.tables_;
    services.serverTime = c.serverTime_.get();
    services.windows = c.windowManager_.get();
    services.db = c.db_.get();
    services.guideWindowsOff = c.switches().GUIDE_WINDOW_NOT_SHOW;
    services.runningSceneName = [] {
        auto scene = std::dynamic_pointer_cast<BaseScene>(engine::Director::getInstance().getRunningScene());
        // Every battle mode's scene is the one battle scene the models hold windows back for.
        if (std::dynamic_pointer_cast<BattleScene>(scene)) return std::string(SelfPlayer::BATTLE_SCENE_NAME);
        return scene ? scene->sceneClassName() : std::string();
    };
    c.models_ = std::make_unique<ModelManager>(std::move(services), c.features_.models);
}

// No account is logged in yet, so the clock reads no model.
void NamespaceFill::serverClock(AppContext& c) {
    c.serverTime_ = std::make_unique<ServerTime>(
        *c.dispatcher_, engine::Director::getInstance().getScheduler(), c.clock(), nullptr);
}

void NamespaceFill::translation(AppContext& c) {
    c.translationBound_ = true;
}

void NamespaceFill::errorHandler(AppContext& c) {
    c.errorHandler_ =
        std::make_unique<ScriptErrorHandler>([&c]() { return c.db_ ? c.db_->errorLog() : nullptr; });
    ScriptErrorHandler* handler = c.errorHandler_.get();
    // The login token the connection holds never reaches the log.
    handler->addSecretSource([&c]() -> std::vector<std::string> {
        if (!c.backend_) return {};
        const nlohmann::json& token = c.backend_->token();
        if (token.is_string()) return {token.get<std::string>()};
        if (token.is_null()) return {};
        return {token.dump()};
    });
    engine::setCallbackErrorHandler([handler](const std::exception& e) { handler->handle(e.what()); });
    c.handlerInstalled_ = true;
}

// Its first uploads come 30 seconds later.
void NamespaceFill::errorLogUploader(AppContext& c) {
    c.errorLogPoster_ = std::make_unique<ErrorLogPoster>(
        *c.backend_, engine::Director::getInstance().getScheduler(),
        [&c]() { return c.db_ ? c.db_->errorLog() : nullptr; },
        [] { return engine::FileUtils::getInstance().getSupportPath(); });
    c.errorLogPoster_->run();
}

}  // namespace ozu
