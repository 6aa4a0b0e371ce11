// The update's two costs: files over loopback with eight chains, and writing the marks of a list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/update/store_publish.h"
#include "app/update/update_installer.h"
#include "app/update/update_keys.h"
#include "app/update/version_records.h"
#include "devserver/dev_server.h"
#include "engine/io/file_utils.h"
#include "engine/io/signing.h"
#include "engine/io/user_default.h"

namespace {

namespace fs = std::filesystem;

// Gives a benchmark its own folder under the temp directory, named by process id so that two runs
// at once do not share files. Anything left under the same id is deleted first.
struct Sandbox {
    fs::path dir = fs::temp_directory_path() / ("ozu-update-bench-" + std::to_string(::getpid()));
    Sandbox() {
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // Set before the two singletons are reset and reloaded, so the sandbox path is already in
        // place when they run.
        setenv("OZU_DATA_DIR", (dir / "data").c_str(), 1);
        engine::FileUtils::getInstance().reset();
        engine::UserDefault::getInstance().reload();
    }
    ~Sandbox() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string updatePath() const { return (dir / "data" / "update").string() + "/"; }
};

// Each call builds a new object over the one shared UserDefault. The packaged list path names a
// file the sandbox never creates.
ozu::VersionRecords makeRecords(const Sandbox& box) {
    ozu::VersionRecords::Options o;
    o.updatePath = box.updatePath();
    o.packagedListPath = (box.dir / "none.json").string();
    o.packageVersion = "1.0.0";
    return ozu::VersionRecords(engine::UserDefault::getInstance(), o);
}

void BM_LoopbackEightChains(benchmark::State& state) {
    // Declared first, so destroyed last: the store folder outlives the server that is pointed at
    // it.
    Sandbox box;
    const int files = 32;
    const std::size_t size = 4u << 20;
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 2654435761u >> 13);
    for (int i = 0; i < files; ++i) {
        fs::create_directories(box.dir / "root" / "res");
        // Only the first byte changes, from 0 to 31, which is enough to make all 32 files differ.
        bytes[0] = static_cast<char>(i);
        std::ofstream(box.dir / "root" / "res" / ("f" + std::to_string(i) + ".bin"), std::ios::binary)
            << bytes;
    }
    auto keys = *engine::generateSigningKeys();
    ozu::writeKeyFile(box.dir / "update.key", keys.privateKey, true);
    ozu::PublishOptions p;
    p.root = box.dir / "root";
    // This version has to match the list's file name, the parse call and the plan below.
    p.version = "1.0.1";
    p.keyFile = box.dir / "update.key";
    p.store = box.dir / "store";
    if (!ozu::publishStore(p).ok) {
        state.SkipWithError("publish failed");
        return;
    }
    ozu::dev::DevServerOptions o;
    o.tables = fs::path(OZU_SOURCE_DIR) / "src" / "data" / "tables";
    o.log = [](std::string_view) {};
    ozu::dev::DevServer server(o);
    ozu::dev::UpdateStoreOptions store;
    store.store = p.store;
    server.setUpdateStore(store);
    // Port 0 lets the system pick a free port, so the base URL can be built only after this call.
    server.listen(0);

    std::ifstream in(p.store / "android" / "version1.0.1.json");
    std::string list((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ozu::InstallPlan plan;
    plan.version = "1.0.1";
    plan.listBytes = list;
    plan.kept = ozu::parseVersionList(list, "1.0.1").entries;
    plan.fetch = plan.kept;
    plan.baseUrl = "http://127.0.0.1:" + std::to_string(server.port()) + "/res/";
    std::int64_t moved = 0;
    for (auto _ : state) {
        // Emptied inside the timed loop: each pass starts without the files of the last one, and
        // the deletion counts toward the time.
        fs::remove_all(box.updatePath());
        auto records = makeRecords(box);
        ozu::UpdateInstaller::Options io;
        io.updatePath = box.updatePath();
        io.chains = 8;
        ozu::UpdateInstaller installer(records, io);
        bool done = false;
        ozu::InstallFailure failure = ozu::InstallFailure::NONE;
        installer.start(plan, {}, [&](ozu::InstallFailure f, const std::string&) {
            done = true;
            failure = f;
        });
        // This thread drives the installer by polling. The callback holds done and failure by
        // reference, so they must outlive the wait.
        while (!done) {
            installer.poll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (failure != ozu::InstallFailure::NONE) {
            state.SkipWithError("install failed");
            return;
        }
        // 32 files of 4,194,304 bytes add 134,217,728 bytes a pass.
        moved += static_cast<std::int64_t>(files * size);
    }
    state.SetBytesProcessed(moved);
}
// Measured in real time, because the loop sleeps between polls and CPU time would leave that out.
BENCHMARK(BM_LoopbackEightChains)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_SeedMarks(benchmark::State& state) {
    Sandbox box;
    std::vector<ozu::VersionEntry> entries;
    // The entries, 2000 with the Arg below, are built before the timed loop, so only the records
    // and their call are measured.
    for (int i = 0; i < state.range(0); ++i) {
        ozu::VersionEntry e;
        e.path = "res/lazy/file" + std::to_string(i) + ".png";
        e.md5 = std::string(32, 'a');
        e.size = 100;
        e.force = 0;
        e.version = "1.0.1";
        entries.push_back(e);
    }
    for (auto _ : state) {
        auto records = makeRecords(box);
        benchmark::DoNotOptimize(records.getUpdateVersionInfos(entries));
    }
}
BENCHMARK(BM_SeedMarks)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
