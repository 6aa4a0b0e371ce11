#include "lib/battle/entity/battle_cli.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/battle/component/pawn.h"
#include "lib/battle/component/row_check.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/entity/admin_server.h"
#include "lib/battle/entity/batch_runner.h"
#include "lib/battle/entity/input_check.h"
#include "lib/battle/entity/replay_runner.h"

namespace battle {

namespace {

const char* usage =
    "usage: ozu-battle [options] [FILE]\n"
    "  Reads a fight request {\"battle_type\": 1|2|3, \"team_1\": [...], \"team_2\": [...], \"seed\": N}\n"
    "  from FILE or standard input and writes the result as JSON.\n"
    "  --batch          JSON Lines in and out, tables loaded once\n"
    "  --threads N      worker threads for --batch (default 1)\n"
    "  --replay FILE    replay a battle report and print each pawn's final state\n"
    "  --seed N         seed for requests that carry none (default: from the clock)\n"
    "  --bench N        run N seeded battles of the request (or of two shipped teams) and\n"
    "                   print battles per second with and without the report\n"
    "  --tables DIR     folder of the data tables (default: found from here upwards)\n";

struct options {
    bool batch = false;
    int threads = 1;
    std::string replay;
    std::optional<int64_t> seed;
    std::optional<int> bench;
    std::string tables;
    std::string input;
};

bool parse_int(const char* s, long long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s, &end, 10);
    return end != s && *end == 0 && errno == 0;
}

std::filesystem::path find_tables(const options& o, const char* argv0) {
    if (!o.tables.empty()) return o.tables;
    if (const char* env = std::getenv("OZU_TABLES_DIR")) return env;
    std::vector<std::filesystem::path> starts = {std::filesystem::current_path()};
    std::error_code ec;
    auto exe = std::filesystem::canonical(argv0, ec);
    if (!ec) starts.push_back(exe.parent_path());
    for (auto dir : starts) {
        for (int up = 0; up < 6 && !dir.empty(); ++up) {
            auto candidate = dir / "src" / "data" / "tables";
            if (std::filesystem::exists(candidate / "battle_partner.json")) return candidate;
            if (dir == dir.parent_path()) break;
            dir = dir.parent_path();
        }
    }
    return "src/data/tables";
}

// At most `most` bytes of a stream; more is refused.
std::string read_all(std::istream& in, const std::string& name, size_t most) {
    std::string text;
    char buf[1 << 16];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<size_t>(in.gcount()));
        if (text.size() > most)
            throw battle_error(name + " is longer than " + std::to_string(most) + " bytes");
    }
    return text;
}

// A file that can be read as a stream: a folder opens but reads as nothing.
void check_readable(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw battle_error("cannot read " + path + ": it is a folder");
}

bool read_input(const std::string& path, std::string& text, size_t most = std::string::npos) {
    if (path.empty() || path == "-") {
        text = read_all(std::cin, "standard input", most);
        return true;
    }
    check_readable(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text = read_all(in, path, most);
    return true;
}

int run_replay(const tables_ptr& tables, const std::string& path) {
    std::string text;
    if (!read_input(path, text, limits::report_bytes)) throw battle_error("cannot read " + path);
    const std::string out = replay_report(tables, text, path);
    std::printf("%s\n", out.c_str());
    return 0;
}

// Two teams of five from the first ten heroes of the table, fully equipped.
nlohmann::json shipped_request(const battle_tables& t) {
    nlohmann::json teams[2] = {nlohmann::json::array(), nlohmann::json::array()};
    int k = 0;
    for (const auto& [id, row] : t.partner.rows()) {
        if (k >= 10) break;
        teams[k / 5].push_back(
            {{"table_id", id}, {"star", 5}, {"lev", 60}, {"color", 7}, {"equips", {1, 1, 1, 1, 1, 1}}});
        ++k;
    }
    if (k < 10) throw battle_error("the hero table holds fewer than ten heroes");
    return {{"battle_type", 1}, {"team_1", teams[0]}, {"team_2", teams[1]}};
}

int run_bench(const tables_ptr& tables, const options& o, const std::string& text) {
    nlohmann::json request =
        text.empty() ? shipped_request(*tables) : nlohmann::json::parse(text, nullptr, false);
    if (request.is_discarded() || !request.is_object())
        throw battle_error("the fight request is not valid JSON");
    const int n = std::max(1, *o.bench);
    const int type = request.value("battle_type", 1);
    size_t bytes = 0;
    long frames = 0;
    // CPU time of this thread beside the wall time: on a shared machine the wall clock
    // also counts the time the scheduler gave to others.
    auto cpu_now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    double cpu[2] = {0, 0};
    // One buffer for every report and one arena for every world, as a batch worker keeps.
    text_buffer report;
    world_arena arena;
    auto timed = [&](bool with_report) {
        const double cpu_start = cpu_now();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 1; i <= n; ++i) {
            arena.reset();  // the last battle's world is gone
            admin_server server(tables, type, request["team_1"], request["team_2"], i, &arena);
            collected_diagnostics log(severity::error);
            server.world().set_diagnostics(&log);
            null_sink none;
            if (!with_report) server.world().set_sink(&none);
            report.clear();
            auto r = with_report ? server.run(report) : server.run();
            if (!r) throw battle_error(log.text);
            frames += r->frames;
            bytes += report.size();
        }
        cpu[with_report ? 1 : 0] = cpu_now() - cpu_start;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const double without = timed(false);
    const double with = timed(true);
    std::printf(
        "{\"battles\":%d,\"mean_frames\":%.1f,\"per_second_without_report\":%.1f,"
        "\"per_second_with_report\":%.1f,\"per_cpu_second_without_report\":%.1f,"
        "\"per_cpu_second_with_report\":%.1f,\"mean_report_bytes\":%zu}\n",
        n, static_cast<double>(frames) / (2.0 * n), n / without, n / with, n / cpu[0], n / cpu[1],
        bytes / static_cast<size_t>(n));
    return 0;
}

}  // namespace

int battle_main(int argc, char** argv, tables_ptr* keep_tables) {
    options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) throw battle_error(std::string(what) + " needs a value");
            return argv[++i];
        };
        long long n = 0;
        try {
            if (a == "--help" || a == "-h") {
                std::fputs(usage, stdout);
                return 0;
            } else if (a == "--batch") {
                o.batch = true;
            } else if (a == "--threads") {
                if (!parse_int(value("--threads"), n) || n < 1 || n > 256)
                    throw battle_error("--threads needs a whole number from 1 to 256");
                o.threads = static_cast<int>(n);
            } else if (a == "--replay") {
                o.replay = value("--replay");
            } else if (a == "--seed") {
                if (!parse_int(value("--seed"), n)) throw battle_error("--seed needs a whole number");
                o.seed = n;
            } else if (a == "--bench") {
                if (!parse_int(value("--bench"), n) || n < 1)
                    throw battle_error("--bench needs a positive number");
                o.bench = static_cast<int>(n);
            } else if (a == "--tables") {
                o.tables = value("--tables");
            } else if (!a.empty() && a[0] == '-' && a != "-") {
                throw battle_error("unknown option " + a);
            } else {
                o.input = a;
            }
        } catch (const battle_error& e) {
            std::fprintf(stderr, "ozu-battle: %s\n%s", e.what(), usage);
            return 2;
        }
    }
    try {
        const tables_ptr tables = load_checked_battle_tables(find_tables(o, argv[0]));
        if (keep_tables) *keep_tables = tables;
        if (!o.replay.empty()) return run_replay(tables, o.replay);
        std::string text;
        if (o.bench) {
            if (!o.input.empty() && !read_input(o.input, text)) throw battle_error("cannot read " + o.input);
            return run_bench(tables, o, text);
        }
        if (o.batch) {
            // Lines are answered as they arrive: the server may keep the pipe open.
            std::ios::sync_with_stdio(false);
            // Tied, reading standard input flushes standard output, from the reader's thread.
            std::cin.tie(nullptr);
            std::ifstream file;
            if (!o.input.empty() && o.input != "-") {
                check_readable(o.input);
                file.open(o.input, std::ios::binary);
                if (!file) throw battle_error("cannot read " + o.input);
            }
            std::istream& in = file.is_open() ? static_cast<std::istream&>(file) : std::cin;
            return run_batch(tables, {o.threads, o.seed}, in, std::cout, std::cerr) ? 0 : 1;
        }
        if (!read_input(o.input, text, limits::report_bytes)) throw battle_error("cannot read " + o.input);
        // A failed request is answered like a batch line, so the caller always reads JSON.
        bool failed = false;
        std::string diagnostics;
        const std::string out = answer_request(tables, text, o.seed, failed, diagnostics);
        std::fputs(diagnostics.c_str(), stderr);
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fputc('\n', stdout);
        return failed ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ozu-battle: %s\n", e.what());
        if (!o.batch && o.replay.empty() && !o.bench)
            std::printf("%s\n", nlohmann::json{{"error", e.what()}}.dump().c_str());
        return 1;
    }
}

}  // namespace battle
