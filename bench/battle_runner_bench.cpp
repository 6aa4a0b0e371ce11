// Battles per second on one core: a seeded five-against-five battle between shipped
// heroes, without the report, recorded, and recorded with the report written as JSON.
// Then the batch runner on 1 to 16 threads: requests answered per second of wall time,
// to read how it scales with the cores.
#include <benchmark/benchmark.h>

#include <ctime>
#include <sstream>
#include <thread>

#include "lib/battle/component/row_check.h"
#include "lib/battle/entity/admin_server.h"
#include "lib/battle/entity/batch_runner.h"

namespace {

using namespace battle;

const tables_ptr& tables() {
    static const tables_ptr t = load_checked_battle_tables(std::string(OZU_SOURCE_DIR) + "/src/data/tables");
    return t;
}

nlohmann::json team(int first) {
    nlohmann::json t = nlohmann::json::array();
    int k = 0;
    for (const auto& [id, row] : tables()->partner.rows()) {
        if (k >= first && k < first + 5)
            t.push_back(
                {{"table_id", id}, {"star", 5}, {"lev", 60}, {"color", 7}, {"equips", {1, 1, 1, 1, 1, 1}}});
        ++k;
    }
    return t;
}

enum class mode { no_report, recorded, json };

void run(benchmark::State& state, mode m) {
    const auto t1 = team(0), t2 = team(5);
    int64_t seed = 1;
    size_t bytes = 0;
    // Written into one kept buffer, as a batch worker writes its answers.
    text_buffer report;
    for (auto _ : state) {
        admin_server server(tables(), 1, t1, t2, seed++);
        null_diagnostics quiet;
        server.world().set_diagnostics(&quiet);
        null_sink none;
        if (m == mode::no_report) server.world().set_sink(&none);
        report.clear();
        auto r = m == mode::json ? server.run(report) : server.run();
        if (!r) {
            state.SkipWithError("battle failed");
            break;
        }
        bytes += report.size();
        benchmark::DoNotOptimize(r->star);
    }
    state.counters["battles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (m == mode::json)
        state.counters["report_bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

void BM_BattleWithoutReport(benchmark::State& s) {
    run(s, mode::no_report);
}
void BM_BattleRecorded(benchmark::State& s) {
    run(s, mode::recorded);
}
void BM_BattleWithReport(benchmark::State& s) {
    run(s, mode::json);
}
BENCHMARK(BM_BattleWithoutReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleRecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleWithReport)->Unit(benchmark::kMillisecond);

// The report text alone, of one recorded battle. The record holds its commands as text
// already, so this is their copy, the model list and the config.
void BM_ReportText(benchmark::State& state) {
    admin_server server(tables(), 1, team(0), team(5), 1);
    null_diagnostics quiet;
    server.world().set_diagnostics(&quiet);
    const auto r = server.run();
    if (!r) {
        state.SkipWithError("battle failed");
        return;
    }
    size_t bytes = 0;
    text_buffer text;
    for (auto _ : state) {
        text.clear();
        append_json_text(text, r->report);
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ReportText)->Unit(benchmark::kMicrosecond);

// Output thrown away, as to /dev/null: a string stream growing to the answers' 22 MB would make
// the writer the one every worker waits for.
class discard : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int overflow(int c) override { return traits_type::not_eof(c); }
};

// 200 seeded requests of the battle above as JSON Lines through the batch runner.
void BM_Batch(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    const auto t1 = team(0), t2 = team(5);
    std::string input;
    constexpr int lines = 200;
    for (int seed = 1; seed <= lines; ++seed)
        input +=
            nlohmann::json{{"battle_type", 1}, {"team_1", t1}, {"team_2", t2}, {"seed", seed}}.dump() + "\n";
    // Process CPU time beside the wall time: on a machine other sessions share, the wall
    // time of many threads is bounded by this session's share of the cores, while battles
    // per CPU second show whether the workers get in each other's way.
    // Where the threads waited: the workers for a line (the reader is behind, or the ring is
    // full behind a held-back line), the writer for the next answer in order, the reader for
    // room in the ring.
    double wall = 0, worker_wait = 0, worker_time = 0, writer_wait = 0, reader_wait = 0;
    const std::clock_t cpu_start = std::clock();
    for (auto _ : state) {
        std::istringstream in(input);
        discard sink;
        std::ostream out(&sink);
        std::ostringstream err;
        batch_stats stats;
        if (!run_batch(tables(), {threads, std::nullopt, &stats}, in, out, err)) {
            state.SkipWithError("a batch line failed");
            break;
        }
        wall += stats.wall;
        writer_wait += stats.writer_wait;
        reader_wait += stats.reader_wait;
        for (size_t t = 0; t < stats.worker_busy.size(); ++t) {
            worker_wait += stats.worker_wait[t];
            worker_time += stats.worker_busy[t] + stats.worker_wait[t];
        }
    }
    const double cpu_seconds = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    const double battles = static_cast<double>(state.iterations() * lines);
    state.counters["battles/s"] = benchmark::Counter(battles, benchmark::Counter::kIsRate);
    if (cpu_seconds > 0) state.counters["battles/cpu_s"] = battles / cpu_seconds;
    if (worker_time > 0) state.counters["worker_wait_%"] = 100 * worker_wait / worker_time;
    if (wall > 0) {
        state.counters["writer_wait_%"] = 100 * writer_wait / wall;
        state.counters["reader_wait_%"] = 100 * reader_wait / wall;
    }
}
BENCHMARK(BM_Batch)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
