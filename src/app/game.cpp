/*
 * Starts the game and passes engine events on to the rest of the client. run installs the
 * notification and app state handlers, sets up the screen from the misc table, and then puts the
 * loading scene on the director. Later the handlers turn background and foreground changes into
 * dispatcher events, store crash and error reports, and free caches when memory is low.
 */
#include "app/game.h"

#include <cstdio>

#include "app/app_context.h"
#include "app/core/constants.h"
#include "app/core/event_dispatcher.h"
#include "app/core/script_error.h"
#include "app/core/startup_trace.h"
#include "app/namespace_fill.h"
#include "app/net/crash_reports.h"
#include "app/scenes/loading_scene.h"
#include "app/storage/database.h"
#include "app/tables/misc_table.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

double miscNumber(const MiscTable& misc, std::string_view key) {
    std::optional<double> value = misc.getNumber(key);
    // Zero is refused as well as a missing value, since fps ends up as a divisor in setupScreen.
    if (!value || *value <= 0)
        throw ScriptError("misc table: \"" + std::string(key) + "\" must be a positive number");
    return *value;
}

}  // namespace

Game::Game(AppContext& context) : context_(context) {
    context_.random().reseed(context_.seedSource().wallSeconds());
}

Game::~Game() {
    *alive_ = false;
    // The handler captures this, so it is replaced with an empty one before the object goes. The
    // app state handler stays with the director and relies on alive_ instead.
    engine::EngineNotificationCenter::get().setHandler({});
}

void Game::run() {
    NamespaceFill::run(context_, [](std::string_view step) {
        // A string_view need not end in a zero byte, so its length is given to printf.
        std::printf("ozu: fill: %.*s\n", static_cast<int>(step.size()), step.data());
    });

    engine::EngineNotificationCenter::get().setHandler(
        [this](engine::EngineNotificationType type, const nlohmann::json& params) {
            handleEngineNotification(type, params);
        });
    std::weak_ptr<bool> alive = alive_;
    engine::Director::getInstance().addAppStateHandler([this, alive](engine::AppState state) {
        // The flag is tested before this is used: it is either gone or false once the game is
        // destroyed.
        if (alive.expired() || !*alive.lock()) return;
        if (state == engine::AppState::BACKGROUND)
            onEnterBackground();
        else
            onEnterForeground();
    });

    // Design size and frame rate are in place before the first scene is created.
    setupScreen();

    engine::Director& director = engine::Director::getInstance();
    auto scene = LoadingScene::create(false);
    // The director may already be running a scene, which is then replaced instead of started
    // beside it.
    if (director.getRunningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
    // Start-up stops on a bad battle table before anything is drawn.
    context_.awaitBattleTablesCheck();
    traceStartup("battle tables checked");
}

void Game::onEnterBackground() {
    context_.dispatcher().dispatchEvent(Event(APP_ENTER_BACKGROUND_EVENT));
}

void Game::onEnterForeground() {
    context_.dispatcher().dispatchEvent(Event(APP_ENTER_FOREGROUND_EVENT));
}

void Game::handleEngineNotification(engine::EngineNotificationType type, const nlohmann::json& params) {
    // A key that is missing or is not a string reads as empty text, so an incomplete report is
    // still logged.
    auto text = [&](const char* key) {
        auto it = params.find(key);
        return it != params.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    switch (type) {
        case engine::EngineNotificationType::CRASH: {
            context_.errorHandler().handle("game crash");
            ErrorLog* log = context_.db().errorLog();
            // Returns without marking the dump as reported when the log is not open.
            if (!log || !context_.db().openLogData()) return;
            std::string dump = text("dump_file");
            log->add(text("traceback"), true, dump);
            // Marked only now that the rows are stored: a crash seen before the log opened comes again.
            if (!dump.empty()) markCrashReported(dump);
            return;
        }
        case engine::EngineNotificationType::ERROR_REPORT:
            if (ErrorLog* log = context_.db().errorLog()) log->add(text("traceback"));
            return;
        case engine::EngineNotificationType::LOW_MEMORY:
            engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
            engine::TextureCache::instance().removeUnusedTextures();
            return;
    }
}

void Game::setupScreen() {
    const MiscTable& misc = *context_.tables().misc;
    StartupValues& values = context_.startup();
    values.STAGE_WIDTH = static_cast<float>(miscNumber(misc, "design_width"));
    values.STAGE_HEIGHT = static_cast<float>(miscNumber(misc, "design_height"));
    double fps = miscNumber(misc, "fps");
    // The table holds this ratio and the content scale multiplied by DECIMAL_BASE; the design size
    // and fps are used as they stand.
    double narrowRatio = miscNumber(misc, "min_resolution_ratio") / DECIMAL_BASE;
    values.contentScaleFactor = miscNumber(misc, "content_scale_factor") / DECIMAL_BASE;

    engine::Director& director = engine::Director::getInstance();
    director.setDisplayStats(context_.platform().debug);
    // The director takes seconds per frame: 60 fps gives about 0.0167.
    director.setAnimationInterval(1.0 / fps);
    director.setDesignResolution(engine::Size{values.STAGE_WIDTH, values.STAGE_HEIGHT},
                                 static_cast<float>(narrowRatio));
    // Read after the design resolution is set, so that the printed size reflects it.
    engine::Size visible = director.getVisibleSize();
    std::printf("ozu: screen: design %gx%g, visible %gx%g, %g fps\n", values.STAGE_WIDTH, values.STAGE_HEIGHT,
                static_cast<double>(visible.width), static_cast<double>(visible.height), fps);
}

}  // namespace ozu
