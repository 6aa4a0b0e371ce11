#include "lib/battle/entity/batch_runner.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <istream>
#include <ostream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/entity/admin_server.h"

namespace battle {

std::string answer_request(const tables_ptr& tables, const std::string& text, std::optional<int64_t> seed,
                           bool& failed) {
    nlohmann::json request = nlohmann::json::parse(text, nullptr, false);
    try {
        if (request.is_discarded()) throw battle_error("the fight request is not valid JSON");
        std::string diagnostic;
        std::string out = run_fight_request(tables, request, seed, &diagnostic, [](const std::string&) {});
        if (out.empty()) {
            std::fputs(diagnostic.c_str(), stderr);
            failed = true;
            return nlohmann::json{{"error", "the battle failed"}}.dump();
        }
        return out;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ozu-battle: %s\n", e.what());
        failed = true;
        return nlohmann::json{{"error", e.what()}}.dump();
    }
}

bool run_batch(const tables_ptr& tables, const batch_options& options, std::istream& in, std::ostream& out) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
    std::vector<std::string> answers(lines.size());
    std::vector<char> failed(lines.size(), 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < lines.size();) {
            bool f = false;
            answers[i] = answer_request(tables, lines[i], options.seed, f);
            failed[i] = f;
        }
    };
    const int n = std::max(1, std::min<int>(options.threads, static_cast<int>(lines.size())));
    std::vector<std::thread> pool;
    for (int t = 1; t < n; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    bool any = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        out.write(answers[i].data(), static_cast<std::streamsize>(answers[i].size()));
        out.put('\n');
        any = any || failed[i];
    }
    out.flush();
    return !any;
}

}  // namespace battle
