#include "app/client_runner.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/common/script_error.h"
#include "engine/base/clock.h"
#include "engine/layout/layout_loader.h"
#include "engine/native/crash_handler.h"
#include "engine/native/url_opener.h"
#include "engine/render/display.h"
#include "engine/scene/director.h"
#include "engine/scene/frame_loop.h"
#include "entry.h"

namespace ozu {

namespace {

struct Options {
    bool headless = false;
    long long frames = -1;
    std::string screenshot;
    std::string layout;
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
        } else {
            std::fprintf(stderr,
                         "ozu: unknown option %s\nusage: ozu [--headless] [--frames N] [--layout FILE.json] "
                         "[--screenshot FILE.png]\n",
                         arg.c_str());
            return false;
        }
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) out.headless = true;
    return true;
}

// Entry, boot and the game object; a start-up error ends the program with its message.
bool start(AppContext& context) {
    try {
        runEntry(context);
        return true;
    } catch (const std::exception& e) {
        // Until the fill installs its handler, the entry's first handler is in force.
        if (context.hasErrorHandler())
            context.errorHandler().handle(e.what());
        else
            runFirstHandler(e.what());
        std::fprintf(stderr, "ozu: start-up failed: %s\n", e.what());
        return false;
    }
}

}  // namespace

int runClient(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return 2;

    engine::FrameLoop::installStopSignals();
    engine::installCrashHandler();
    engine::Director& director = engine::Director::getInstance();
    // A headless run of a fixed number of frames keeps virtual time: each frame lasts exactly one
    // interval, without waiting. Everything else paces itself by the steady clock.
    engine::SteadyClock steady;
    engine::ManualClock manual;
    bool virtualTime = options.headless && options.frames >= 0;
    engine::Clock& clock = virtualTime ? static_cast<engine::Clock&>(manual) : steady;

    auto display = engine::Display::open(options.headless, "ozu", 1280, 720);
    // Links start the browser only where someone sees the window; headless runs record them.
    engine::setURLLaunching(display->isWindow());
    engine::FrameLoop::Outcome outcome;
    do {
        director.reset();
        director.setAnimationInterval(1.0 / 30);
        director.setRenderer(&display->renderer());
        // A fresh context each time round: a restart runs the entry again.
        AppContext context;
        AppInstall install(context);
        if (!options.layout.empty()) {
            // A layout shown on its own, for looking at it (and taking its screenshot).
            auto layout = engine::LayoutLoader::load(options.layout);
            if (!layout) {
                std::fprintf(stderr, "ozu: cannot load layout %s\n", options.layout.c_str());
                return 1;
            }
            auto scene = engine::Scene::create();
            scene->addChild(layout);
            director.runWithScene(scene);
        } else if (!start(context)) {
            return 1;
        }
        engine::FrameLoop loop(clock);
        loop.setFrameLimit(options.frames);
        loop.setFrameStart([&] { display->pumpEvents(); });
        outcome = loop.run();
    } while (outcome == engine::FrameLoop::Outcome::RESTART && !engine::FrameLoop::stopSignalled());
    // The last frame drawn is what the screen shows.
    if (!options.screenshot.empty()) {
        if (director.getTotalFrames() == 0 || !display->renderer().saveScreenshot(options.screenshot)) {
            std::fprintf(stderr, "ozu: no screenshot written to %s (it needs at least one frame)\n",
                         options.screenshot.c_str());
            return 1;
        }
        std::printf("ozu: screenshot %s\n", options.screenshot.c_str());
    }
    std::printf("ozu: stopped after %llu frames\n",
                static_cast<unsigned long long>(director.getTotalFrames()));
    return 0;
}

}  // namespace ozu
