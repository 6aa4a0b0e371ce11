// Frame cost of the headless renderer at the design size: a scene drawn whole ("Drawn"), a running
// scene's frame drawn over the one before ("Frame"), and a frame's logic alone ("Update").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/app_context.h"
#include "app/driver/client_session.h"
#include "app/driver/screen_driver.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_server.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/io/file_utils.h"
#include "engine/nodes/label.h"
#include "engine/nodes/panel.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/nodes/sprite.h"
#include "engine/render/display.h"
#include "engine/render/software_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr float FRAME = 1.0f / 30;

// An opaque ground of tiles with some variation, like a city map.
engine::TexturePtr mapTexture() {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(WIDTH) * HEIGHT * 4);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * WIDTH + x) * 4];
            const bool road = (x % 160) < 12 || (y % 120) < 10;
            p[0] = static_cast<std::uint8_t>(road ? 90 : 40 + (x * 7 + y * 3) % 50);
            p[1] = static_cast<std::uint8_t>(road ? 88 : 80 + (x * 5 + y * 11) % 60);
            p[2] = static_cast<std::uint8_t>(road ? 84 : 36 + (x + y) % 30);
            p[3] = 255;
        }
    }
    return std::make_shared<engine::Texture>(WIDTH, HEIGHT, std::move(px), "bench-map");
}

// A round figure with a soft rim: transparent corners, a few translucent texels, an opaque body.
engine::TexturePtr figureTexture(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4, 0);
    const float c = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            if (d > 1) continue;
            p[0] = r, p[1] = g, p[2] = b;
            p[3] = static_cast<std::uint8_t>(d > 0.9f ? (1 - d) * 10 * 255 : 255);
        }
    }
    return std::make_shared<engine::Texture>(size, size, std::move(px));
}

// A full-screen map, 30 sprites (a few scaled, flipped or turned), 200 glyphs and two panels
// that clip what they hold.
engine::ScenePtr busyScene() {
    auto scene = engine::Scene::create();
    auto map = engine::Sprite::createWithTexture(mapTexture());
    map->setPosition({WIDTH / 2.0f, HEIGHT / 2.0f});
    scene->addChild(map);
    const engine::TexturePtr figures[] = {figureTexture(96, 200, 80, 60), figureTexture(64, 70, 120, 210),
                                          figureTexture(128, 230, 210, 90)};
    for (int i = 0; i < 30; ++i) {
        auto s = engine::Sprite::createWithTexture(figures[i % 3]);
        s->setPosition({80.0f + (i % 10) * 120, 140.0f + (i / 10) * 200});
        if (i % 10 == 3) s->setScale(1.5f);
        if (i % 10 == 7) s->setFlippedX(true);
        if (i == 12 || i == 25) s->setRotation(30);
        scene->addChild(s);
    }
    for (int i = 0; i < 2; ++i) {
        auto panel = engine::Panel::create();
        panel->setContentSize({420, 260});
        panel->setPosition({100.0f + i * 660, 300});
        panel->setBackGroundColor({30, 26, 22, 220});
        panel->setClippingEnabled(true);
        for (int k = 0; k < 4; ++k) {
            auto s = engine::Sprite::createWithTexture(figures[k % 3]);
            // Two of them hang over the edge and get cut.
            s->setPosition({60.0f + k * 110, k % 2 ? 250.0f : 120.0f});
            panel->addChild(s);
        }
        scene->addChild(panel);
    }
    // Ten lines of twenty letters over everything.
    for (int i = 0; i < 10; ++i) {
        auto label =
            engine::Label::createWithTTF("Supplies ready: " + std::to_string(10000 + i * 371) + ".", {}, 22);
        label->setPosition({200.0f + (i % 2) * 640, 60.0f + i * 62});
        scene->addChild(label);
    }
    return scene;
}

void BM_BusySceneDrawn(benchmark::State& state) {
    engine::Director::getInstance().reset();
    engine::SoftwareRenderer renderer(WIDTH, HEIGHT);
    renderer.setRedrawOnlyChanges(false);
    auto scene = busyScene();
    renderer.renderScene(*scene);  // glyphs rasterised once, as in a running client
    if (const char* dir = std::getenv("OZU_SCREENSHOT_DIR"))
        renderer.saveScreenshot((std::filesystem::path(dir) / "busy_scene.png").string());
    for (auto _ : state) {
        renderer.renderScene(*scene);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BusySceneDrawn)->Unit(benchmark::kMillisecond);

// One frame of the busy scene with every sprite on the move, nothing drawn.
void BM_BusySceneUpdate(benchmark::State& state) {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    auto scene = busyScene();
    for (const auto& child : scene->getChildren()) {
        if (!dynamic_cast<engine::Sprite*>(child.get())) continue;
        child->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(1, {40, 0}), engine::MoveBy::create(1, {-40, 0})})));
    }
    director.runWithScene(scene);
    director.step(FRAME);
    for (auto _ : state) director.step(FRAME);
    director.reset();
}
BENCHMARK(BM_BusySceneUpdate)->Unit(benchmark::kMicrosecond);

// A fight in the middle: the stage's backdrop, five heroes on the left and five monsters on the
// right as the battle places them (their shipped skeletons at the model scale, the right side
// mirrored), striking, running, hit and falling, each with its bars, and effects in flight and
// landing. The files come from the resource root, so the same scene measures older art.
engine::ScenePtr battleScene() {
    auto scene = engine::Scene::create();
    auto map = engine::Sprite::create("images/stage/jy_01.png");
    const engine::Size ms = map->getContentSize();
    map->setPosition({WIDTH / 2.0f, HEIGHT / 2.0f});
    if (ms.width > 0) {
        map->setScaleX(WIDTH / ms.width);
        map->setScaleY(HEIGHT / ms.height);
    }
    scene->addChild(map);
    const char* heroes[] = {"character/kaluoer/kaluoer.json", "character/hero_002/hero_002.json",
                            "character/hero_003/hero_003.json", "character/hero_004/hero_004.json",
                            "character/hero_005/hero_005.json"};
    const char* monsters[] = {"monster/monster_01/monster_01.json", "monster/monster_02/monster_02.json",
                              "monster/monster_04/monster_04.json", "monster/monster_09/monster_09.json",
                              "monster/monster_14/monster_14.json"};
    const char* clips[] = {"attack", "run", "skill1", "hurt", "wait3"};
    const auto bar = engine::Texture::solid(60, 6, {200, 40, 40, 255});
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 5; ++i) {
            auto fighter = engine::SkeletonNode::create(side ? monsters[i] : heroes[i], {},
                                                        i == 4 && side ? 0.6f : 0.45f);
            fighter->setPosition(
                {side ? 760.0f + (i % 3) * 110 : 220.0f + (i % 3) * 110, 160.0f + (i % 2) * 90 + i * 12});
            fighter->setFlippedX(side == 1);
            fighter->setAnimation(0, side && i == 2 ? "dead" : clips[i], true);
            fighter->getAnimation().update(0.3f + i * 0.07f);  // mid-clip
            scene->addChild(fighter);
            auto hp = engine::Sprite::createWithTexture(bar);
            hp->setPosition(fighter->getPosition() + engine::Vec2{0, 100});
            scene->addChild(hp);
        }
    }
    const char* effects[] = {"skill/kaluoer/fx_kaluoer_bullet.json", "skill/common/fx_hit02.json",
                             "skill/kaluoer/fx_kaluoer_cast01.json", "skill/common/fx_ground01.json"};
    for (int i = 0; i < 6; ++i) {
        auto fx = engine::SkeletonNode::create(effects[i % 4], {}, 1);
        fx->setPosition({400.0f + i * 90, 200.0f + (i % 3) * 60});
        fx->setAnimation(0, "texiao01", true);
        fx->getAnimation().update(0.15f);
        scene->addChild(fx);
    }
    return scene;
}

void BM_BattleDrawn(benchmark::State& state) {
    engine::Director::getInstance().reset();
    setenv("OZU_RESOURCE_ROOT", OZU_SOURCE_DIR, 0);
    engine::FileUtils::getInstance().reset();
    engine::FileUtils::getInstance().setNotifyMissingFile(false);
    engine::SoftwareRenderer renderer(WIDTH, HEIGHT);
    renderer.setRedrawOnlyChanges(false);
    auto scene = battleScene();
    renderer.renderScene(*scene);  // pictures loaded once, as in a running fight
    if (const char* dir = std::getenv("OZU_SCREENSHOT_DIR"))
        renderer.saveScreenshot((std::filesystem::path(dir) / "bench_battle.png").string());
    for (auto _ : state) {
        renderer.renderScene(*scene);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BattleDrawn)->Unit(benchmark::kMillisecond);

// A frame of the fight as it runs: every figure a frame on in its clip, then the frame drawn over
// the one before.
void BM_BattleFrame(benchmark::State& state) {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    setenv("OZU_RESOURCE_ROOT", OZU_SOURCE_DIR, 0);
    engine::FileUtils::getInstance().reset();
    engine::FileUtils::getInstance().setNotifyMissingFile(false);
    engine::SoftwareRenderer renderer(WIDTH, HEIGHT);
    auto scene = battleScene();
    director.runWithScene(scene);
    director.step(FRAME);
    renderer.renderScene(*scene);
    for (auto _ : state) {
        for (const auto& child : scene->getChildren())
            if (auto* fighter = dynamic_cast<engine::SkeletonNode*>(child.get()))
                fighter->getAnimation().update(FRAME);
        renderer.renderScene(*scene);
        benchmark::ClobberMemory();
    }
    director.reset();
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);

// The client as `ozu --headless --server URL [--login dev]` runs it, in a data directory of its
// own, against a development server in this process: on the login scene with its login window, or
// (with an account) in the city.
class ClientRun {
public:
    // With `closeWindows`, the daily sign-in the login opens over the city is closed first, as a
    // player does, so the city itself is measured.
    explicit ClientRun(const std::string& account, bool closeWindows = false) {
        dir_ = std::filesystem::temp_directory_path() / ("ozu-render-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        setenv("OZU_DATA_DIR", (dir_ / "data").c_str(), 1);
        setenv("OZU_RESOURCE_ROOT", OZU_SOURCE_DIR, 0);
        engine::FileUtils::getInstance().reset();
        engine::FileUtils::getInstance().setNotifyMissingFile(false);
        server_ = std::make_unique<ozu::dev::DevServer>(
            ozu::dev::DevServerOptions{.db = ":memory:",
                                       .reset = false,
                                       .tables = std::filesystem::path(OZU_SOURCE_DIR) / "src/data/tables",
                                       .clock = nullptr,
                                       .log = [](std::string_view) {}});
        server_->listen(0);
        display_ = engine::Display::open(true, "ozu", WIDTH, HEIGHT);
        session_ = std::make_unique<ozu::ClientSession>(
            *display_, clock_,
            ozu::SessionOptions{.layout = {},
                                .drawEveryFrame = false,
                                .networkWaitMs = 20,
                                .prepareContext = [url = server_->url(), account](ozu::AppContext& c) {
                                    c.startup().serverUrl = url;
                                    c.startup().loginAccount = account;
                                }});
        if (!session_->start()) return;
        ozu::ScreenDriver driver(*session_);
        const ozu::Condition reached =
            account.empty() ? ozu::Condition::window("login") : ozu::Condition::scene("MainScene");
        // Then the answers in, and a second and a half for the windows to settle.
        ready_ = driver.waitFor(reached, 1800) && driver.waitFor(ozu::Condition::networkIdle(), 600) &&
                 driver.frames(45);
        if (ready_ && closeWindows) {
            session_->context().windowManager().closeWindow("sign_in");
            ready_ = static_cast<bool>(driver.frames(45));
        }
    }
    ~ClientRun() {
        session_.reset();
        display_.reset();
        server_.reset();
        std::filesystem::remove_all(dir_);
    }
    bool ready() const { return ready_; }
    engine::Director& director() { return session_->director(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<ozu::dev::DevServer> server_;
    engine::ManualClock clock_;
    std::unique_ptr<engine::Display> display_;
    std::unique_ptr<ozu::ClientSession> session_;
    bool ready_ = false;
};

// The scene drawn whole each time.
void sceneDrawn(benchmark::State& state, const std::string& account, bool closeWindows = false) {
    ClientRun run(account, closeWindows);
    if (!run.ready()) {
        state.SkipWithError("the client did not get there");
        return;
    }
    engine::SoftwareRenderer renderer(WIDTH, HEIGHT);
    renderer.setRedrawOnlyChanges(false);
    for (auto _ : state) {
        renderer.renderScene(*run.director().getRunningScene());
        benchmark::ClobberMemory();
    }
    if (const char* dir = std::getenv("OZU_SCREENSHOT_DIR"))
        renderer.saveScreenshot((std::filesystem::path(dir) / (account.empty() ? "bench_login.png"
                                                               : closeWindows  ? "bench_city_alone.png"
                                                                               : "bench_city.png"))
                                    .string());
}

// A frame of the running scene, as a window shows it: its timers and actions a frame on, then the
// frame drawn over the one before (what moved, counted, blinked or opened).
void sceneFrame(benchmark::State& state, const std::string& account) {
    ClientRun run(account);
    if (!run.ready()) {
        state.SkipWithError("the client did not get there");
        return;
    }
    engine::SoftwareRenderer renderer(WIDTH, HEIGHT);
    renderer.renderScene(*run.director().getRunningScene());
    double redrawn = 0;
    for (auto _ : state) {
        run.director().step(FRAME);
        renderer.renderScene(*run.director().getRunningScene());
        for (const engine::PixelBox& b : renderer.redrawnBoxes())
            redrawn += double(b.x1 - b.x0) * (b.y1 - b.y0);
        benchmark::ClobberMemory();
    }
    state.counters["redrawn_share"] =
        benchmark::Counter(redrawn / (double(WIDTH) * HEIGHT), benchmark::Counter::kAvgIterations);
}

// One frame of the scene's timers, actions and network polling, nothing drawn.
void sceneUpdate(benchmark::State& state, const std::string& account) {
    ClientRun run(account);
    if (!run.ready()) {
        state.SkipWithError("the client did not get there");
        return;
    }
    for (auto _ : state) run.director().step(FRAME);
}

void BM_LoginSceneDrawn(benchmark::State& state) {
    sceneDrawn(state, "");
}
BENCHMARK(BM_LoginSceneDrawn)->Unit(benchmark::kMillisecond);

void BM_LoginFrameUpdate(benchmark::State& state) {
    sceneUpdate(state, "");
}
BENCHMARK(BM_LoginFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_LoginFrame(benchmark::State& state) {
    sceneFrame(state, "");
}
BENCHMARK(BM_LoginFrame)->Unit(benchmark::kMillisecond);

void BM_CityDrawn(benchmark::State& state) {
    sceneDrawn(state, "dev");
}
BENCHMARK(BM_CityDrawn)->Unit(benchmark::kMillisecond);

void BM_CityAloneDrawn(benchmark::State& state) {
    sceneDrawn(state, "dev", true);
}
BENCHMARK(BM_CityAloneDrawn)->Unit(benchmark::kMillisecond);

void BM_CityFrameUpdate(benchmark::State& state) {
    sceneUpdate(state, "dev");
}
BENCHMARK(BM_CityFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_CityFrame(benchmark::State& state) {
    sceneFrame(state, "dev");
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
