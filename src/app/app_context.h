#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/features.h"
#include "app/script_error_handler.h"
#include "app/seed_source.h"
#include "app/tables/app_tables.h"
#include "config.h"
#include "engine/base/clock.h"
#include "lib/battle/tables/battle_tables.h"
#include "lib/battle/utils/random.h"

namespace ozu {

class AssetLoader;
class Backend;
class BackendUi;
class ErrorLogPoster;
class Database;
class EventDispatcher;
class Game;
class LoadingProxy;
class ModelManager;
class SelfPlayer;
class ServerTime;
class WindowManager;

// What the start-up leaves for the rest of the client, kept for the life of the process.
struct StartupValues {
    // <support dir><package name>/: hot updates land here and win over the package.
    std::string versionUpdatePath;
    // The store page of the package; none on the desktop build.
    std::optional<std::string> versionUpdateURL;
    // The package information file; an empty object when it is absent.
    nlohmann::json packageInfos = nlohmann::json::object();
    // Directory prefixes, earlier ones win: where logic files and data tables are found.
    std::vector<std::string> scriptSearchPaths;
    // The design size, from the misc table.
    float STAGE_WIDTH = 1280;
    float STAGE_HEIGHT = 720;
    double contentScaleFactor = 1;
    // The game server's web address from --server or OZU_SERVER_URL; before the misc table's.
    std::string serverUrl;
    // From --login: the account the login window logs in with once it knows a region.
    std::string loginAccount;
    // What a run watches for: the main scene reached (with its player), or why the login failed.
    std::optional<long long> mainScenePlayer;
    std::optional<std::string> loginFailure;
};

// The runtime services of the client, built by the namespace fill in its fixed order. The program
// owns one; tests build their own and throw it away. Code reaches the installed one through app().
class AppContext {
public:
    explicit AppContext(Platform platform = {});
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    const Platform& platform() const { return platform_; }
    const Switches& switches() const { return switches_; }
    // Set before use (a developer turning the commands off).
    Switches& switches() { return switches_; }
    StartupValues& startup() { return startup_; }
    const StartupValues& startup() const { return startup_; }

    // The script roots as directories, relative ones taken from the engine's resource root.
    std::vector<std::filesystem::path> scriptRoots() const;

    // What the parts of the client registered (the fill's first step).
    const Features& features() const { return features_; }

    // The services; each throws a ScriptError when asked for before the fill made it.
    const AppTables& tables() const;
    const battle::battle_tables& battleTables() const;
    // Waits for the fill's check of the battle tables to end; a bad table's ScriptError, each time.
    void awaitBattleTablesCheck() const;
    EventDispatcher& dispatcher();
    AssetLoader& assets();
    Backend& backend();
    WindowManager& windowManager();
    ServerTime& serverTime();
    LoadingProxy& loadingProxy();
    // The model registry of the logged-in account.
    ModelManager& models();
    Database& db();
    ScriptErrorHandler& errorHandler();
    bool hasErrorHandler() const { return errorHandler_ != nullptr; }
    bool hasBackend() const { return backend_ != nullptr; }
    bool hasWindowManager() const { return windowManager_ != nullptr; }
    // The clock every service that counts wall time reads.
    engine::Clock& clock() { return *clock_; }
    void setClock(std::unique_ptr<engine::Clock> clock) { clock_ = std::move(clock); }
    // The client's own random generator (battle worlds draw from their own). Seeded by the game
    // object and again once the battle tables are loaded, from the seed source.
    battle::Random& random() { return random_; }
    const SeedSource& seedSource() const { return seedSource_; }
    void setSeedSource(SeedSource source) { seedSource_ = std::move(source); }

    // The text of a translation key, with the "COLON" text after it when asked.
    std::string translate(std::string_view key, bool withColon) const;

    // Creates the game object and runs it (the hand-over at the end of the boot step).
    void startGame();
    Game* game() const { return game_.get(); }

    // Dumps posted as CRASH notices in this process, so a second login scene does not post them again.
    std::set<std::string>& postedCrashDumps() { return postedCrashDumps_; }

private:
    friend class NamespaceFill;

    Platform platform_;
    Switches switches_;
    StartupValues startup_;
    std::unique_ptr<engine::Clock> clock_;
    SeedSource seedSource_ = SeedSource::system();
    battle::Random random_;

    bool filled_ = false;
    bool translationBound_ = false;
    bool handlerInstalled_ = false;
    Features features_;
    AppTables tables_;
    // Read when first asked for, once the fill has checked them.
    mutable battle::tables_ptr battleTables_;
    // The fill's check of the battle tables, running beside the rest of start-up, and the hero rows
    // it read, until the hero reader takes them.
    std::shared_future<void> battleTablesCheck_;
    std::shared_ptr<std::optional<battle::table_hero>> checkedHeroRows_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    std::unique_ptr<AssetLoader> assets_;
    std::unique_ptr<BackendUi> backendUi_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<WindowManager> windowManager_;
    std::unique_ptr<ServerTime> serverTime_;
    std::unique_ptr<LoadingProxy> loadingProxy_;
    // After the services the models use, so the models go first.
    std::unique_ptr<ModelManager> models_;
    std::unique_ptr<ScriptErrorHandler> errorHandler_;
    std::unique_ptr<ErrorLogPoster> errorLogPoster_;
    std::set<std::string> postedCrashDumps_;
    // Last, so it goes first: its handlers reach the services above.
    std::unique_ptr<Game> game_;
};

// The installed context; a ScriptError when none is.
AppContext& app();
bool hasApp();
// The app's own player, loaded on first need; nothing without an app.
SelfPlayer* selfPlayer();

// Installs a context as app() for its lifetime and puts the previous one back afterwards.
class AppInstall {
public:
    explicit AppInstall(AppContext& context);
    ~AppInstall();
    AppInstall(const AppInstall&) = delete;
    AppInstall& operator=(const AppInstall&) = delete;

private:
    AppContext* previous_;
};

}  // namespace ozu
