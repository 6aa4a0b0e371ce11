#include "app/client_runner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app_context.h"
#include "app/core/startup_trace.h"
#include "app/driver/client_session.h"
#include "app/driver/driver_script.h"
#include "app/driver/screen_driver.h"
#include "app/net/backend.h"
#include "app/resource_root.h"
#include "app/tables/app_tables.h"
#include "app/update/update_scene.h"
#include "app/update/web_assets_setup.h"
#include "engine/base/clock.h"
#include "engine/native/crash_handler.h"
#include "engine/native/free_memory.h"
#include "engine/native/platform_info.h"
#include "engine/native/url_opener.h"
#include "engine/nodes/clip_captions.h"
#include "engine/render/display.h"
#include "engine/scene/director.h"
#include "engine/scene/frame_loop.h"

namespace ozu {

namespace {

// While a request is in flight, each frame of a virtual-time run waits this long at most for it.
constexpr int NETWORK_WAIT_MS = 20;

// A run with --login waits this many frames after the main scene, so its windows settle.
constexpr int SETTLE_FRAMES = 45;
// And gives up on the main scene after this many frames (two minutes of virtual time).
constexpr long long LOGIN_FRAME_LIMIT = 3600;

constexpr const char* USAGE =
    "usage: ozu [--headless] [--frames N | --script FILE.json] [--layout FILE.json] [--screenshot "
    "FILE.png] [--server URL] [--login ACCOUNT] [--trace-startup] [--update [--center URL] [--fetch-marked] "
    "[--back-update]"
#ifdef OZU_DEBUG
    " [--update-key FILE.pub]"
#endif
    "]\n";

struct Options {
    bool headless = false;
    long long frames = -1;
    std::string screenshot;
    std::string layout;
    std::string script;
    std::string server;
    std::string login;
    bool update = false;
    bool fetchMarked = false;
    bool backUpdate = false;
    std::string center;
    std::string updateKey;
    bool traceStartup = false;
};

bool parse(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            out.frames = std::strtoll(argv[++i], &end, 10);
            if (!end || *end != '\0' || out.frames < 0) {
                std::fprintf(stderr, "ozu: --frames needs a whole number >= 0\n");
                return false;
            }
        } else if (arg == "--screenshot" && i + 1 < argc) {
            out.screenshot = argv[++i];
        } else if (arg == "--layout" && i + 1 < argc) {
            out.layout = argv[++i];
        } else if (arg == "--script" && i + 1 < argc) {
            out.script = argv[++i];
        } else if (arg == "--server" && i + 1 < argc) {
            out.server = argv[++i];
        } else if (arg == "--login" && i + 1 < argc) {
            out.login = argv[++i];
        } else if (arg == "--trace-startup") {
            out.traceStartup = true;
        } else if (arg == "--update") {
            out.update = true;
        } else if (arg == "--fetch-marked") {
            out.fetchMarked = true;
        } else if (arg == "--back-update") {
            out.backUpdate = true;
        } else if (arg == "--center" && i + 1 < argc) {
            out.center = argv[++i];
#ifdef OZU_DEBUG
        } else if (arg == "--update-key" && i + 1 < argc) {
            out.updateKey = argv[++i];
#endif
        } else {
            std::fprintf(stderr, "ozu: unknown option %s\n%s", arg.c_str(), USAGE);
            return false;
        }
    }
    if (!out.script.empty() && out.frames >= 0) {
        std::fprintf(stderr, "ozu: --script runs its own frames; leave out --frames\n%s", USAGE);
        return false;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) out.headless = true;
    return true;
}

// What the connection last failed at, for the line that ends a run without the main scene.
std::string lastFailure(ClientSession& session) {
    const std::string& failure = session.context().backend().lastFailure();
    return failure.empty() ? std::string() : "; the last request that failed: " + failure;
}

// A run with --login: frames until the main scene has settled, or until the login failed.
int loginRun(ClientSession& session) {
    long long settled = -1;
    while (session.frame()) {
        const StartupValues& run = session.context().startup();
        if (run.loginFailure) {
            std::fprintf(stderr, "ozu: login failed: %s\n", run.loginFailure->c_str());
            return 1;
        }
        if (run.mainScenePlayer && settled < 0) settled = session.framesRun() + SETTLE_FRAMES;
        if (settled >= 0 && session.framesRun() >= settled &&
            session.context().backend().liveRequests() == 0) {
            traceStartup("main scene settled");
            if (StartupTrace::get().enabled()) {
                std::string read;
                for (std::string_view name : session.context().tables().readNames())
                    read += (read.empty() ? "" : " ") + std::string(name);
                StartupTrace::get().note("tables read: " + read);
                StartupTrace::get().noteResidentMappings();
                StartupTrace::get().noteDecodedPictures();
            }
            return 0;
        }
        if (settled < 0 && session.framesRun() >= LOGIN_FRAME_LIMIT) {
            std::fprintf(stderr, "ozu: no main scene after %lld frames%s\n", LOGIN_FRAME_LIMIT,
                         lastFailure(session).c_str());
            return 1;
        }
    }
    if (session.startFailed()) return 1;
    std::fprintf(stderr, "ozu: the client ended before reaching the main scene%s\n",
                 lastFailure(session).c_str());
    return 1;
}

}  // namespace

int runClient(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return 2;
    if (options.traceStartup) StartupTrace::get().enable();
    engine::keepLargeBlocksSeparate();
    findPackagedFiles();
    // The stand-in figures' clip names, for a developer reading a debug build's screen.
    if (const char* captions = std::getenv("OZU_CLIP_CAPTIONS"))
        engine::setClipCaptions(engine::isDebug() && std::string(captions) == "1");
    // A script is read in full first, so a mistake in it stops the run before start-up.
    std::optional<DriverScript> script;
    if (!options.script.empty()) {
        std::string error;
        script = DriverScript::load(options.script, error);
        if (!script) {
            std::fprintf(stderr, "ozu: script %s\n", error.c_str());
            return 2;
        }
    }

    // The update switches hold for every start of this run, restarts included.
    UpdateSwitches& update = updateSwitches();
    update.WINDOWS_UPDATE = options.update;
    fetchMarkedAtStart() = options.update && options.fetchMarked;
    backUpdateAtStart() = options.update && options.backUpdate;
    update.centerUrl = options.center;
    if (update.centerUrl.empty()) {
        if (const char* env = std::getenv("OZU_CENTER_URL")) update.centerUrl = env;
    }
    update.updateKeyFile = options.updateKey;
    updateStartFailure().reset();

    engine::FrameLoop::installStopSignals();
    engine::installCrashHandler();
    // A headless run of a fixed number of frames, and a scripted run, keep virtual time: each frame
    // lasts exactly one interval, without waiting. Everything else paces itself by the steady clock.
    engine::SteadyClock steady;
    engine::ManualClock manual;
    const bool virtualTime = options.headless && (options.frames >= 0 || script || !options.login.empty());
    engine::Clock& clock = virtualTime ? static_cast<engine::Clock&>(manual) : steady;

    auto display = engine::Display::open(options.headless, "ozu", 1280, 720);
    traceStartup("display");
    // Links start the browser only where someone sees the window; headless runs record them.
    engine::setURLLaunching(display->isWindow());
    ClientSession session(*display, clock,
                          {.layout = options.layout,
                           .drawEveryFrame = display->isWindow(),
                           .networkWaitMs = virtualTime ? NETWORK_WAIT_MS : 0,
                           .prepareContext = [server = options.server, login = options.login](AppContext& c) {
                               c.startup().serverUrl = server;
                               c.startup().loginAccount = login;
                           }});
    if (!session.start()) return 1;
    int status = 0;
    if (script) {
        ScreenDriver driver(session);
        const StepResult result = script->run(driver);
        if (result) {
            std::printf("ozu: script %s passed\n", options.script.c_str());
        } else {
            std::fflush(stdout);
            std::fprintf(stderr, "ozu: script %s failed at %s\n", options.script.c_str(),
                         result.message.c_str());
            status = 1;
        }
    } else if (!options.login.empty() && options.frames < 0) {
        status = loginRun(session);
    } else {
        while ((options.frames < 0 || session.framesRun() < options.frames) && session.frame()) {
        }
    }
    if (session.startFailed()) return 1;
    // A fill that failed on the frame loop, after the update scene handed over.
    if (updateStartFailure()) return 1;
    // The screen as the last frame left it.
    if (!options.screenshot.empty()) {
        std::error_code ec;
        std::filesystem::path shot(options.screenshot);
        if (shot.has_parent_path()) std::filesystem::create_directories(shot.parent_path(), ec);
        if (session.framesRun() == 0 || !session.screenshot(options.screenshot)) {
            std::fprintf(stderr, "ozu: no screenshot written to %s (it needs at least one frame)\n",
                         options.screenshot.c_str());
            return 1;
        }
        std::printf("ozu: screenshot %s\n", options.screenshot.c_str());
        traceStartup("screenshot");
    }
    session.finish();
    std::printf("ozu: stopped after %lld frames\n", session.framesRun());
    return status;
}

}  // namespace ozu
