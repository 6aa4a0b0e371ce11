#include "app/driver/client_session.h"

#include <cstdio>

#include "app/app_context.h"
#include "app/net/backend.h"
#include "app/update/update_scene.h"
#include "engine/layout/layout_loader.h"
#include "engine/render/display.h"
#include "engine/scene/director.h"
#include "entry.h"

namespace ozu {

namespace {

// The session's clock as the context's: count-downs and the server time then run on the loop's
// time, virtual in headless runs and tests, instead of wall time beside it.
class LoopClock : public engine::Clock {
public:
    explicit LoopClock(engine::Clock& loop) : loop_(loop) {}
    double now() const override { return loop_.now(); }
    void sleepUntil(double when) override { loop_.sleepUntil(when); }

private:
    engine::Clock& loop_;
};

}  // namespace

ClientSession::ClientSession(engine::Display& display, engine::Clock& clock, SessionOptions options)
    : display_(display),
      clock_(clock),
      options_(std::move(options)),
      director_(engine::Director::getInstance()) {}

ClientSession::~ClientSession() {
    finish();
}

bool ClientSession::start() {
    startFailed_ = !startOnce();
    return !startFailed_;
}

bool ClientSession::startOnce() {
    finish();
    install_.reset();
    context_.reset();
    director_.reset();
    // The screen's shape decides how the stage fits it.
    director_.setFrameSize(
        {static_cast<float>(display_.renderer().width()), static_cast<float>(display_.renderer().height())});
    director_.setAnimationInterval(1.0 / 30);
    director_.setRenderer(options_.drawEveryFrame ? &display_.renderer() : nullptr);
    // A fresh context each time: a restart runs the entry again.
    context_ = std::make_unique<AppContext>();
    context_->setClock(std::make_unique<LoopClock>(clock_));
    install_ = std::make_unique<AppInstall>(*context_);
    if (options_.prepareContext) options_.prepareContext(*context_);
    loop_ = std::make_unique<engine::FrameLoop>(clock_);
    loop_->setFrameStart([this] {
        display_.pumpEvents();
        waitForNetwork();
    });
    finished_ = false;
    if (!options_.layout.empty()) {
        // A layout shown on its own, for looking at it (and taking its screenshot).
        auto layout = engine::LayoutLoader::load(options_.layout);
        if (!layout) {
            std::fprintf(stderr, "ozu: cannot load layout %s\n", options_.layout.c_str());
            return false;
        }
        auto scene = engine::Scene::create();
        scene->addChild(layout);
        director_.runWithScene(scene);
        return true;
    }
    try {
        runEntry(*context_);
        return true;
    } catch (const std::exception& e) {
        // Until the fill installs its handler, the entry's first handler is in force.
        if (context_->hasErrorHandler())
            context_->errorHandler().handle(e.what());
        else
            runFirstHandler(e.what());
        std::fprintf(stderr, "ozu: start-up failed: %s\n", e.what());
        return false;
    }
}

void ClientSession::waitForNetwork() {
    if (options_.networkWaitMs <= 0 || !context_) return;
    // Transfers keep real time, so virtual frames must not outrun them.
    if (waitForUpdateActivity(options_.networkWaitMs)) return;
    if (!context_->hasBackend()) return;
    Backend& backend = context_->backend();
    if (backend.liveRequests() > 0) backend.waitForActivity(options_.networkWaitMs);
}

bool ClientSession::frame() {
    if (startFailed_ || !loop_) return false;
    while (!loop_->runFrame()) {
        if (!director_.isRestartRequested() || engine::FrameLoop::stopSignalled()) return false;
        if (!start()) return false;
    }
    ++frames_;
    return true;
}

bool ClientSession::screenshot(const std::string& path) {
    engine::ScenePtr scene = director_.getRunningScene();
    if (!scene) return false;
    display_.renderer().renderScene(*scene);
    return display_.renderer().saveScreenshot(path);
}

void ClientSession::finish() {
    if (finished_) return;
    finished_ = true;
    if (loop_) loop_->finish();
}

}  // namespace ozu
