/*
 * Builds up, hands out and takes down the shared services of the client, with one installed
 * context that free functions such as app() reach. The namespace fill makes the services, and
 * until then their accessors throw a ScriptError instead of returning an empty reference. The
 * destructor takes the services down in an order set by which of them call into which. AppInstall
 * decides which context is the installed one, so a second context can stand in for a while and
 * give way again.
 */
#include "app/app_context.h"

#include "app/namespace_fill.h"

#include "app/core/event_dispatcher.h"
#include "app/core/script_error.h"
#include "app/core/server_time.h"
#include "app/core/time_helpers.h"
#include "app/game.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/error_log_poster.h"
#include "app/storage/database.h"
#include "app/tables/translation_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/loading_proxy.h"
#include "app/ui/window_manager.h"
#include "engine/base/callback_guard.h"
#include "engine/io/file_utils.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// A function-local static is made on first use, so the pointer is ready even for code that runs
// during static initialisation. It is returned by reference because AppInstall and the destructor
// assign through it.
AppContext*& installed() {
    static AppContext* context = nullptr;
    return context;
}

[[noreturn]] void notYet(const char* what) {
    throw ScriptError(std::string(what) + " asked for before the namespace fill made it");
}

}  // namespace

namespace {

// The layers below the models reach the installed client only through these.
void lendInstalledClient() {
    // The lambdas capture nothing and look the app up at each call, so they follow whichever
    // context is installed then, and making a second context just sets the same functions again.
    setModelRegistryLookup([](ModelType type) -> RegisteredModel* {
        return hasApp() ? app().models().loadModel(type) : nullptr;
    });
    setClientTimeSources({
        .translate = [](std::string_view key) -> std::optional<std::string> {
            // An empty optional tells the time helpers that there is no client to ask, which
            // differs from a key that has an empty text.
            if (!hasApp()) return std::nullopt;
            return app().translate(key, false);
        },
        .serverTime = []() -> std::optional<double> {
            if (!hasApp()) return std::nullopt;
            try {
                if (auto t = app().serverTime().getServerTime()) return static_cast<double>(*t);
            } catch (const ScriptError&) {
                // No server clock made yet: the device's time stands in.
            }
            return std::nullopt;
        },
    });
}

}  // namespace

AppContext::AppContext(Platform platform)
    : platform_(platform), clock_(std::make_unique<engine::SteadyClock>()) {
    lendInstalledClient();
}

// What the body leaves alone, such as the dispatcher, the database and the tables, is destroyed
// after it, in reverse order of declaration.
AppContext::~AppContext() {
    game_.reset();
    // The models listen on the dispatcher and send through the connection.
    models_.reset();
    // The uploader and the connection answer into the services below; they go first.
    errorLogPoster_.reset();
    backend_.reset();
    // The server clock unschedules itself from the engine; it goes before the dispatcher it raises on.
    serverTime_.reset();
    loadingProxy_.reset();
    // The scenes on stage reach the window manager; they go first.
    if (windowManager_) engine::Director::getInstance().purge();
    windowManager_.reset();
    backendUi_.reset();
    assets_.reset();
    if (handlerInstalled_) engine::setCallbackErrorHandler({});
    // This comes last so that app() still answers for an installed context while its services go
    // down. Another context that is installed is left in place.
    if (installed() == this) installed() = nullptr;
}

std::vector<std::filesystem::path> AppContext::scriptRoots() const {
    std::filesystem::path root = engine::FileUtils::getInstance().getResourceRoot();
    std::vector<std::filesystem::path> out;
    for (const std::string& p : startup_.scriptSearchPaths) {
        std::filesystem::path path(p);
        // With a root of /opt/client, "scripts" gives /opt/client/scripts. The order is kept,
        // because earlier entries win.
        out.push_back(path.is_absolute() ? path : root / path);
    }
    return out;
}

const AppTables& AppContext::tables() const {
    // buildAppTables makes the translation table first, so its absence shows that no table has
    // been built.
    if (!tables_.translation) notYet("the data tables");
    return tables_;
}

const battle::battle_tables& AppContext::battleTables() const {
    if (!battleTables_) {
        // An invalid future means the check was not even started. If the check failed, the wait
        // below throws and battleTables_ stays empty, so a later call throws again too.
        if (!battleTablesCheck_.valid()) notYet("the battle tables");
        awaitBattleTablesCheck();
        battleTables_ = NamespaceFill::loadBattleTables(*this);
    }
    return *battleTables_;
}

void AppContext::awaitBattleTablesCheck() const {
    // get() on a shared future may be called repeatedly and rethrows the stored error each time.
    // Without a started check this returns at once.
    if (battleTablesCheck_.valid()) battleTablesCheck_.get();
}

EventDispatcher& AppContext::dispatcher() {
    if (!dispatcher_) notYet("the event dispatcher");
    return *dispatcher_;
}

ModelManager& AppContext::models() {
    if (!models_) notYet("the model registry");
    return *models_;
}

AssetLoader& AppContext::assets() {
    if (!assets_) notYet("the asset loader");
    return *assets_;
}

Backend& AppContext::backend() {
    if (!backend_) notYet("the server connection");
    return *backend_;
}

WindowManager& AppContext::windowManager() {
    if (!windowManager_) notYet("the window manager");
    return *windowManager_;
}

LoadingProxy& AppContext::loadingProxy() {
    if (!loadingProxy_) notYet("the loading proxy");
    return *loadingProxy_;
}

ServerTime& AppContext::serverTime() {
    if (!serverTime_) notYet("the server clock");
    return *serverTime_;
}

Database& AppContext::db() {
    if (!db_) notYet("the local database");
    return *db_;
}

ScriptErrorHandler& AppContext::errorHandler() {
    if (!errorHandler_) notYet("the script-error handler");
    return *errorHandler_;
}

std::string AppContext::translate(std::string_view key, bool withColon) const {
    if (!translationBound_) notYet("the translation function");
    return withColon ? tables_.translation->transWithColon(key) : tables_.translation->translation(key);
}

void AppContext::startGame() {
    // The object is stored before it runs, so game() already finds it for code called from run().
    game_ = std::make_unique<Game>(*this);
    game_->run();
}

AppContext& app() {
    if (!installed()) throw ScriptError("no app context is installed");
    return *installed();
}

bool hasApp() {
    return installed() != nullptr;
}

SelfPlayer* selfPlayer() {
    return hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
}

// Installs nest: with A installed and then B, app() gives B until B's install ends, then A. They
// must end in reverse order, and the earlier context must still be alive by then.
AppInstall::AppInstall(AppContext& context) : previous_(installed()) {
    installed() = &context;
}

AppInstall::~AppInstall() {
    installed() = previous_;
}

}  // namespace ozu
