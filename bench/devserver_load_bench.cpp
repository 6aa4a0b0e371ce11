// The development server under load over loopback HTTP: each client keeps one connection open,
// as the game client does, and sends a read and a write by turns, back to back. Reported per
// number of clients: requests per second, the 50th and 99th percentile and the worst latency,
// and the requests that failed. Traffic goes to 127.0.0.1 only; each run is bounded in requests
// and in time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <httplib.h>

#include "app/net/message_ids.h"
#include "devserver/dev_server.h"

namespace {

using Clock = std::chrono::steady_clock;

// About ten thousand requests at the most clients, fewer each at one.
long long requestsPerClient(int clients) {
    return clients == 1 ? 2000 : clients <= 8 ? 500 : 200;
}
constexpr auto TIME_LIMIT = std::chrono::seconds(60);

void BM_DevServerLoad(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    const auto dir =
        std::filesystem::temp_directory_path() / ("ozu-load-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    ozu::dev::DevServerOptions options;
    options.db = dir / "load.db";
    options.tables = std::filesystem::path(OZU_SOURCE_DIR) / "src" / "data" / "tables";
    options.log = [](std::string_view) {};
    auto server = std::make_unique<ozu::dev::DevServer>(options);
    const int port = server->listen(0);

    // Every client its own player, logged in before the clock runs.
    std::vector<std::string> tokens;
    for (int c = 0; c < clients; ++c) {
        httplib::Client http("127.0.0.1", port);
        nlohmann::json login = {
            {"mid", ozu::mid::RETRIEVE_TOKEN}, {"sid", "load" + std::to_string(c)}, {"region", 1}};
        auto res = http.Post("/api", httplib::Params{{"payload", login.dump()}});
        tokens.push_back(res ? nlohmann::json::parse(res->body, nullptr, false).value("token", "") : "");
    }

    std::vector<double> latencies;
    std::atomic<long long> failed{0};
    std::mutex mutex;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c) {
            threads.emplace_back([&, c] {
                httplib::Client http("127.0.0.1", port);
                http.set_keep_alive(true);
                // As libcurl does for the game client.
                http.set_tcp_nodelay(true);
                http.set_read_timeout(10);
                std::vector<double> own;
                for (long long i = 0; i < requestsPerClient(clients) && Clock::now() - start < TIME_LIMIT;
                     ++i) {
                    nlohmann::json payload = i % 2 == 0
                                                 ? nlohmann::json{{"mid", ozu::mid::LOAD_PLAYER_INFO}}
                                                 : nlohmann::json{{"mid", ozu::mid::BACKPACK_SORT_TYPE},
                                                                  {"sort_type", i % 4 == 1 ? 1 : 2}};
                    payload["token"] = tokens[static_cast<size_t>(c)];
                    const auto sent = Clock::now();
                    auto res = http.Post("/api", httplib::Params{{"payload", payload.dump()}});
                    own.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    if (!res || res->status != 200 || res->body.find("error_code") != std::string::npos)
                        ++failed;
                }
                std::lock_guard lock(mutex);
                latencies.insert(latencies.end(), own.begin(), own.end());
            });
        }
        for (auto& t : threads) t.join();
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::sort(latencies.begin(), latencies.end());
    auto quantile = [&](double q) {
        return latencies.empty()
                   ? 0.0
                   : latencies[static_cast<size_t>(q * static_cast<double>(latencies.size() - 1))];
    };
    state.counters["requests"] = static_cast<double>(latencies.size());
    state.counters["req_per_s"] = static_cast<double>(latencies.size()) / seconds;
    state.counters["p50_ms"] = quantile(0.50);
    state.counters["p99_ms"] = quantile(0.99);
    state.counters["max_ms"] = latencies.empty() ? 0.0 : latencies.back();
    state.counters["failed"] = static_cast<double>(failed.load());
    server.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

BENCHMARK(BM_DevServerLoad)
    ->Arg(1)
    ->Arg(8)
    ->Arg(50)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
